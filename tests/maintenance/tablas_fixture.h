/*
 * Supplies the fixture for the maintenance and projection tests. tablasMantenimiento lays CSV text
 * for each table over minimalTables, and TablasTest turns such a map into a new SQLite file opened
 * as RefData. A test that needs other contents calls abrir again with a changed map. The helpers
 * then read counts and cells from the file through connections of their own, so they see what was
 * stored rather than what RefData returns.
 */
#pragma once
// A small reference database for the table editors and the projection: the
// CPI of base 2021 with its status letters, MIN, PENSIONES and INDICOR.

#include "refdata/refdata.h"
#include "support/testing.h"

#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>
#include <memory>

namespace qvtest {

// Header shared by the CPI tables: the year, twelve month values, and twelve status columns
// prefixed with C, all in month order.
inline const char* const kCabeceraIPC =
    "ANY,GEN,FEB,MAR,ABR,MAI,JUN,JUL,AGO,SET,OCT,NOV,DES,CGEN,CFEB,CMAR,CABR,CMAI,CJUN,CJUL,CAGO,CSET,COCT,CNOV,CDES\n";

// October 2023 is the last published month (provisional); 2024, 2025 and 2027
// hold old estimates.
inline const char* const kIPC21 =
    "2021,95,95,95,95,95,95,95,95,95,95,95,95,D,D,D,D,D,D,D,D,D,D,D,D\n"
    "2022,97,97,97,97,97,97,97,97,97,97,97,97,D,D,D,D,D,D,D,D,D,D,D,D\n"
    "2023,99,99,99,99,99,99,99,99,99,100,,120,D,D,D,D,D,D,D,D,D,P,E,E\n"
    "2024,121,121,121,121,121,121,121,121,121,121,121,121,E,E,E,E,E,E,E,E,E,E,E,E\n"
    "2025,122,122,122,122,122,122,122,122,122,122,122,122,E,E,E,E,E,E,E,E,E,E,E,E\n"
    "2027,123,123,123,123,123,123,123,123,123,123,123,123,E,E,E,E,E,E,E,E,E,E,E,E\n";

// Rows of the MIN table; the 200101 row has EURO false, so its amounts are in pesetas, while the
// later rows are in euros.
inline const char* const kMinTablas =
    "ANYIMES,GEN,AUT,ACA,ACP,EHO,AUT55,OT1,OT2,OT3,MIN1,MIN2,MIN3,TOPE,EURO\n"
    "200101,70000,,,,,,,,,,,,400000,false\n"
    "201401,1000,1100,,,,,,,,,,,3200,true\n"
    "202301,1150,1250,,,,,,,,,,,4300,true\n"
    "202407,1200,1300,,,,,,,,,,,4000,true\n";

// Pension rows for 2012, 2014 and 2024; the trend tests compare 2024 with the row ten years
// earlier, 201401.
inline const char* const kPensionesTablas =
    "ANYIMES,JUB65CC,JUB65SC,JUB65UNI,SOVI,PENMAX,NOCONTRIB1,NOCONTRIB2\n"
    "201201,700,600,650,400,2500,,\n"
    "201401,750,1000,700,,2500,350,500\n"
    "202401,1033.30,800,825.20,,3000,517.90,880.43\n";

inline QMap<QString, QString> tablasMantenimiento()
{
    // Starts from minimalTables and overrides only the tables these tests read, adding an IPC16
    // table with one 2021 row.
    auto t = minimalTables();
    t[QStringLiteral("INDICOR")] = QStringLiteral(
        "BASE,DESDE,ENE,FEB,MAR,ABR,MAY,JUN,JUL,AGO,SET,OCT,NOV,DIC\n"
        "IPC21,200201,1.5,1.5,1.5,1.5,1.5,1.5,1.5,1.5,1.5,1.5,1.5,1.5\n");
    t[QStringLiteral("IPC21")] = QString::fromLatin1(kCabeceraIPC) + QString::fromLatin1(kIPC21);
    t[QStringLiteral("IPC16")] = QString::fromLatin1(kCabeceraIPC)
        + QStringLiteral("2021,104,104,104,104,104,104,104,104,104,104,104,104,D,D,D,D,D,D,D,D,D,D,D,D\n");
    t[QStringLiteral("MIN")] = QString::fromLatin1(kMinTablas);
    t[QStringLiteral("PENSIONES")] = QString::fromLatin1(kPensionesTablas);
    return t;
}

class TablasTest : public ::testing::Test {
protected:
    void SetUp() override { abrir(tablasMantenimiento()); }

    void abrir(const QMap<QString, QString>& tablas)
    {
        // The previous RefData is closed before a new file is made, so no earlier instance keeps a
        // connection open.
        bd.reset();
        QString error;
        // Each call writes a new numbered file in the temporary directory, so a reopened database
        // never reuses a path an earlier RefData had open.
        ruta = makeDatabase(dir.path() + QStringLiteral("/%1").arg(++bases), tablas);
        bd = qv::refdata::RefData::open(ruta, error);
        ASSERT_TRUE(bd) << error.toStdString();
    }

    // A value as the file holds it, read through a connection of its own;
    // an invalid value when no row has that key.
    QVariant enFichero(const QString& tabla, const QString& clave, const QVariant& valorClave, const QString& campo)
    {
        // A unique connection name keeps this connection apart from RefData's own and from earlier
        // calls.
        const QString nombre = QUuid::createUuid().toString();
        QVariant v;
        {
            // This connection and its query live in an inner block, so they are gone before
            // removeDatabase runs, which Qt needs to release the connection.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
            db.setDatabaseName(ruta);
            EXPECT_TRUE(db.open());
            QSqlQuery q(db);
            q.prepare(QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE \"%3\" = ?").arg(campo, tabla, clave));
            q.addBindValue(valorClave);
            EXPECT_TRUE(q.exec());
            // Only the first matching row is read; with no match, v stays invalid.
            if (q.next())
                v = q.value(0);
        }
        QSqlDatabase::removeDatabase(nombre);
        return v;
    }

    int filasEnFichero(const QString& tabla)
    {
        const QString nombre = QUuid::createUuid().toString();
        // Stays -1 if the count cannot be read.
        int n = -1;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
            db.setDatabaseName(ruta);
            EXPECT_TRUE(db.open());
            QSqlQuery q(db);
            EXPECT_TRUE(q.exec(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(tabla)));
            if (q.next())
                n = q.value(0).toInt();
        }
        QSqlDatabase::removeDatabase(nombre);
        return n;
    }

    // Makes every write of `tabla` fail the way a refusing database does.
    void fallarEscrituras(const QString& tabla)
    {
        QSqlQuery q(bd->database());
        // One trigger per kind of write, each named after the table and the operation, so several
        // tables can be blocked without clashing names.
        for (const char* op : {"INSERT", "UPDATE", "DELETE"}) {
            ASSERT_TRUE(q.exec(QStringLiteral("CREATE TRIGGER \"falla_%1_%2\" BEFORE %2 ON \"%1\" "
                                              "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END")
                                   .arg(tabla, QLatin1String(op))));
        }
    }

    // Holds every database file the test makes, and removes them when the fixture ends.
    QTemporaryDir dir;
    // Counter that numbers the files made by abrir.
    int bases = 0;
    // Path of the file opened last, which enFichero and filasEnFichero read.
    QString ruta;
    // Current reference database, reset and replaced by each abrir.
    std::unique_ptr<qv::refdata::RefData> bd;
};

}  // namespace qvtest
