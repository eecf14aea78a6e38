/*
 * Tests the table bundle: exporting a reference database to a folder or a zip, reading it back
 * with manifest and SHA-256 checks, and importing it into another database. The helpers build a
 * small database from the test tables and derive a bundle by editing PENSIONES in a temporary
 * copy, then exporting it with PaqueteDeBaseDatos. `contenido` reopens a database and reads every
 * schema table as text rows, so two databases compare with ==. Every case works in fresh temporary
 * folders, and imports get the fixed clock kAhora so the backup name can be predicted. Refused or
 * failed imports must leave the file byte for byte as it was and must create no .bak file.
 */
#include "updates/paquetetablas.h"

#include "common/archivozip.h"
#include "refdata/refdata.h"
#include "refdata/schema.h"
#include "support/testing.h"

#include <gtest/gtest.h>

#include <functional>

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace qv;

namespace {

// Fixed "now" passed to ImportarTablas. In the first test the backup suffix ".20270115-103005.bak"
// is this moment written as yyyyMMdd-HHmmss.
const QDateTime kAhora(QDate(2027, 1, 15), QTime(10, 30, 5));

// Every table of a database as rows of text, to compare two databases.
std::map<QString, refdata::TableRows> contenido(const QString& path)
{
    // The map is keyed by table name, so comparing two results compares every schema table row by
    // row. A failed open is reported through the EXPECT together with the error text.
    QString error;
    auto bd = refdata::RefData::open(path, error);
    EXPECT_TRUE(bd) << error.toStdString();
    std::map<QString, refdata::TableRows> r;
    for (const refdata::TableDef& t : refdata::schemaTables())
        r[t.name] = refdata::readTableRows(bd->database(), t);
    return r;
}

std::unique_ptr<refdata::RefData> abrir(const QString& path)
{
    QString error;
    auto bd = refdata::RefData::open(path, error);
    EXPECT_TRUE(bd) << error.toStdString();
    return bd;
}

// Returns an empty array when the file cannot be opened, so a missing backup never equals the
// non-empty content it should hold.
QByteArray leer(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A small database of the tables a bundle touches, version `version`.
QString baseDatos(const QString& dir, const QString& version, bool actualizarEstimaciones = false)
{
    // Starts from the minimal test tables and overrides four of them. The CONTROL row carries the
    // given version with VERMINPROG 7.0.00. EstimaLineal's Actualizar flag decides whether an
    // import may replace the percentages.
    QMap<QString, QString> t = qvtest::minimalTables();
    t[QStringLiteral("CONTROL")] = QStringLiteral("VERSIONDB,VERMINPROG,TIPO\n%1,7.0.00,QRV\n").arg(version);
    t[QStringLiteral("EstimaLineal")] = QStringLiteral(
        "EstIPC,EstMinCot,EstTopeCot,EstTopePension,EstMinPension,Actualizar\n2,3,4,5,6,%1\n")
                                            .arg(actualizarEstimaciones ? QStringLiteral("true") : QStringLiteral("false"));
    // Two rows, 202401 and 202501; paqueteNuevo deletes the first, changes PENMAX of the second
    // and adds 202601.
    t[QStringLiteral("PENSIONES")] = QStringLiteral("ANYIMES,JUB65CC,PENMAX\n202401,1000,3175.04\n202501,1033.3,3267.6\n");
    t[QStringLiteral("IRPF")] = QStringLiteral("ANY,WEBAEAT\n2026,https://example.org/2026\n");
    return qvtest::makeDatabase(dir, t);
}

// The bundle of that database with its tables changed: PENSIONES gets a row for
// 2026, changes 2025 and loses 2024.
PaqueteTablas paqueteNuevo(const QString& version)
{
    // `origen` and its file are deleted when the function returns. The returned bundle keeps its
    // files as bytes in p.ficheros, so it outlives the folder.
    QTemporaryDir origen;
    const QString path = baseDatos(origen.path(), version);
    {
        // The edits go through a connection that closes at the end of this block, before the
        // database is opened again for the export.
        auto bd = abrir(path);
        QSqlQuery q(bd->database());
        EXPECT_TRUE(q.exec(QStringLiteral("DELETE FROM PENSIONES WHERE ANYIMES = '202401'")));
        EXPECT_TRUE(q.exec(QStringLiteral("UPDATE PENSIONES SET PENMAX = 3359.6 WHERE ANYIMES = '202501'")));
        EXPECT_TRUE(q.exec(QStringLiteral("INSERT INTO PENSIONES (ANYIMES, JUB65CC, PENMAX) VALUES ('202601', 1050, 3359.6)")));
    }
    auto bd = abrir(path);
    PaqueteTablas p;
    QString mensaje;
    // The bundle is dated 2027-01-10, the date the first test expects back from LeerPaqueteTablas.
    EXPECT_EQ(PaqueteDeBaseDatos(*bd, QDate(2027, 1, 10), p, mensaje), FinTablas::Hecho) << mensaje.toStdString();
    return p;
}

void escribirCarpeta(const QString& dir, const PaqueteTablas& p)
{
    // Writes each name/bytes pair of the bundle, manifiesto.json included, so the folder can be
    // read back as a bundle.
    for (const auto& [nombre, datos] : FicherosDelPaquete(p))
        qvtest::writeFile(dir + QLatin1Char('/') + nombre, datos);
}

// A CSV of the bundle replaced, the manifest made again to match it.
PaqueteTablas conFichero(PaqueteTablas p, const QString& nombre, const QString& csv)
{
    // Only the in-memory bytes of this one file change.
    p.ficheros[nombre] = csv.toUtf8();
    return p;
}

ImportacionTablas importar(const QString& path, const PaqueteTablas& p, OpcionesImportacion o = {})
{
    auto bd = abrir(path);
    // The connection opened here is released at return, before the caller reads the file or its
    // backup again.
    return ImportarTablas(*bd, p, o, kAhora);
}

QStringList copias(const QString& dir)
{
    // Backups are counted by the .bak suffix in the database's folder only.
    return QDir(dir).entryList({QStringLiteral("*.bak")}, QDir::Files);
}

}  // namespace

TEST(TableBundle, ExportThenImportGivesTheSameDatabaseFromAFolderAndFromAZip)
{
    // The same round trip runs twice. A destination ending in .zip is written as a zip, any other
    // as a folder, and LeerPaqueteTablas reads both.
    for (const bool zip : {false, true}) {
        SCOPED_TRACE(zip ? "zip" : "folder");
        QTemporaryDir dir;
        const QString enviada = dir.filePath(QStringLiteral("enviada.ABS"));
        // The shipped database is copied first, so exporting never touches the original file.
        ASSERT_TRUE(QFile::copy(QStringLiteral(QV_SHIPPED_DB), enviada));
        const QString destino = dir.filePath(zip ? QStringLiteral("tablas.zip") : QStringLiteral("tablas"));
        {
            auto bd = abrir(enviada);
            const Exportacion e = ExportarTablas(*bd, destino, QDate(2027, 1, 10));
            ASSERT_EQ(e.fin, FinTablas::Hecho) << e.mensaje.toStdString();
            // The reported count must equal the number of schema tables, one file per table.
            EXPECT_EQ(e.ficheros, refdata::schemaTables().size());
        }
        const LecturaPaquete l = LeerPaqueteTablas(destino);
        ASSERT_EQ(l.fin, FinTablas::Hecho) << l.mensaje.toStdString();
        EXPECT_EQ(l.paquete.fecha, QDate(2027, 1, 10));

        QTemporaryDir destinoBd;
        // Version 2000.01.01 is older than the bundle's, so the import is not refused. Actualizar
        // set to true lets EstimaLineal be replaced too; without it the final contents would
        // differ from the shipped ones.
        const QString vieja = baseDatos(destinoBd.path(), QStringLiteral("2000.01.01"), true);
        const QByteArray antes = leer(vieja);
        const ImportacionTablas im = importar(vieja, l.paquete);
        ASSERT_EQ(im.fin, FinTablas::Hecho) << im.mensaje.toStdString();
        EXPECT_EQ(contenido(vieja), contenido(enviada));
        // The backup is the full database path plus the kAhora suffix, and it must hold the bytes
        // from before the import.
        EXPECT_EQ(im.copia, vieja + QStringLiteral(".20270115-103005.bak"));
        EXPECT_EQ(leer(im.copia), antes);
    }
}

TEST(TableBundle, TheChangesAreToldPerTableAndASimulationWritesNothing)
{
    QTemporaryDir dir;
    const QString path = baseDatos(dir.path(), QStringLiteral("2026.01.01"));
    const QByteArray antes = leer(path);
    // The options are {simulation, force}. A simulation still computes the changes but leaves the
    // file unchanged and makes no backup.
    const ImportacionTablas im = importar(path, paqueteNuevo(QStringLiteral("2027.01.01")), {true, false});
    ASSERT_EQ(im.fin, FinTablas::Hecho) << im.mensaje.toStdString();
    EXPECT_EQ(leer(path), antes);
    EXPECT_TRUE(copias(dir.path()).isEmpty());

    const QStringList texto = TextoCambios(im);
    // The first line of the text compares the installed version with the bundle's version.
    EXPECT_EQ(texto.value(0), QStringLiteral("Tablas instaladas: 2026.01.01; tablas del paquete: 2027.01.01"));
    EXPECT_TRUE(texto.contains(QStringLiteral("PENSIONES: 1 añadidas, 1 cambiadas, 1 quitadas")));
    EXPECT_TRUE(texto.contains(QStringLiteral("  + 202601")));
    // A changed row is shown by its key, then the field with its old and new value, traced from
    // paqueteNuevo's PENMAX update on 202501.
    EXPECT_TRUE(texto.contains(QStringLiteral("  ~ 202501: PENMAX 3267.6 → 3359.6")));
    EXPECT_TRUE(texto.contains(QStringLiteral("  - 202401")));
    EXPECT_TRUE(texto.contains(QStringLiteral("CONTROL: 0 añadidas, 1 cambiadas, 0 quitadas")));
    EXPECT_TRUE(texto.contains(QStringLiteral("  ~ 1: VERSIONDB 2026.01.01 → 2027.01.01")));
    // The user's own estimation percentages stay unless the user lets updates replace them.
    EXPECT_TRUE(texto.contains(QStringLiteral("EstimaLineal: se conservan los porcentajes de esta base de datos "
                                              "(«¿Actualizar con las tablas?» no está marcado)")));
    EXPECT_TRUE(texto.last().startsWith(QStringLiteral("Sin cambios: ")));
}

TEST(TableBundle, AVersionThatIsNotNewerIsRefusedUnlessForced)
{
    struct Caso {
        const char* paquete;
        bool forzar;
        FinTablas fin;
    };
    // An older or equal version is refused unless forced, and the next day, 2026.01.02, is
    // accepted without forcing.
    const Caso casos[] = {
        {"2025.12.01", false, FinTablas::NoValido},
        {"2026.01.01", false, FinTablas::NoValido},
        {"2026.01.01", true, FinTablas::Hecho},
        {"2025.12.01", true, FinTablas::Hecho},
        {"2026.01.02", false, FinTablas::Hecho},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.paquete) + (c.forzar ? " forced" : ""));
        QTemporaryDir dir;
        const QString path = baseDatos(dir.path(), QStringLiteral("2026.01.01"));
        const ImportacionTablas im = importar(path, paqueteNuevo(QString::fromLatin1(c.paquete)), {false, c.forzar});
        EXPECT_EQ(im.fin, c.fin) << im.mensaje.toStdString();
        auto bd = abrir(path);
        // After a refusal VERSIONDB stays 2026.01.01. After success it becomes the bundle's
        // version, even an older one such as a forced 2025.12.01.
        EXPECT_EQ(bd->control()->VERSIONDB, c.fin == FinTablas::Hecho ? QString::fromLatin1(c.paquete)
                                                                       : QStringLiteral("2026.01.01"));
        if (c.fin == FinTablas::NoValido) {
            EXPECT_EQ(im.mensaje, QStringLiteral("La versión de las tablas del paquete (%1) no es posterior a la "
                                                 "instalada (2026.01.01)")
                                      .arg(QString::fromLatin1(c.paquete)));
        }
    }
}

TEST(TableBundle, ImpossibleValuesAreRefusedNamingTheRowAndTheDatabaseStaysAsItWas)
{
    const QString cabecera = QStringLiteral("ANYIMES,JUB65CC,PENMAX\n");
    struct Caso {
        const char* fichero;
        QString csv;
        QString mensaje;
    };
    const Caso casos[] = {
        {"PENSIONES.csv", cabecera + QStringLiteral("202501,1033.3,3267.6\n202601,-1050,3359.6\n"),
         QStringLiteral("PENSIONES.csv, fila 202601: JUB65CC = -1050 no es un importe válido")},
        {"PENSIONES.csv", cabecera + QStringLiteral("202613,1033.3,3267.6\n"),
         QStringLiteral("PENSIONES.csv, fila 202613: ANYIMES = «202613» no es un mes (aaaamm)")},
        {"PENSIONES.csv", cabecera + QStringLiteral("202501,mil,3267.6\n"),
         QStringLiteral("PENSIONES.csv: línea 2: JUB65CC = «mil» no es un valor válido del campo")},
        {"PENSIONES.csv", cabecera + QStringLiteral("202501,1,2\n202501,1,2\n"),
         QStringLiteral("PENSIONES.csv: línea 3: la clave 202501 está repetida")},
        {"PENSIONES.csv", QStringLiteral("ANYIMES,JUB65CC,NOEXISTE\n"),
         QStringLiteral("PENSIONES.csv: línea 1: la tabla PENSIONES no tiene el campo NOEXISTE")},
        {"IPC92.csv", QStringLiteral("ANY,GEN,FEB,MAR,ABR,MAI,JUN,JUL,AGO,SET,OCT,NOV,DES\n2001,1,2,0,4,5,6,7,8,9,10,11,12\n"),
         QStringLiteral("IPC92.csv, fila 2001: MAR = 0 no es un índice válido")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje.toStdString());
        QTemporaryDir dir;
        const QString path = baseDatos(dir.path(), QStringLiteral("2026.01.01"));
        const QByteArray antes = leer(path);
        PaqueteTablas p = paqueteNuevo(QStringLiteral("2027.01.01"));
        // A header without some fields of the table is refused too; the cases
        // give the rest of PENSIONES' fields empty.
        QString csv = c.csv;
        // PENSIONES cases other than the unknown-field one get the table's remaining fields
        // appended, empty, so the only fault left is the one the case targets.
        if (QLatin1String(c.fichero) == QLatin1String("PENSIONES.csv") && !csv.contains(QLatin1String("NOEXISTE"))) {
            const refdata::TableDef* t = refdata::schemaTable(QStringLiteral("PENSIONES"));
            QStringList resto;
            for (const refdata::FieldDef& f : t->fields) {
                if (f.name != QLatin1String("ANYIMES") && f.name != QLatin1String("JUB65CC") && f.name != QLatin1String("PENMAX"))
                    resto << f.name;
            }
            QStringList lineas = csv.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            // Example: with two remaining fields F1 and F2, the header gains ",F1,F2" and
            // "202501,1,2" becomes "202501,1,2,,".
            lineas[0] += QLatin1Char(',') + resto.join(QLatin1Char(','));
            for (int i = 1; i < lineas.size(); ++i)
                lineas[i] += QString(resto.size(), QLatin1Char(','));
            csv = lineas.join(QLatin1Char('\n')) + QLatin1Char('\n');
        }
        const ImportacionTablas im = importar(path, conFichero(p, QString::fromLatin1(c.fichero), csv));
        EXPECT_EQ(im.fin, FinTablas::NoValido);
        EXPECT_EQ(im.mensaje, c.mensaje);
        // A refused import must not touch the file nor leave a backup behind.
        EXPECT_EQ(leer(path), antes);
        EXPECT_TRUE(copias(dir.path()).isEmpty());
    }
}

TEST(TableBundle, TheDatabaseAsItWouldBecomeMustPassTheStartUpChecks)
{
    QTemporaryDir dir;
    const QString path = baseDatos(dir.path(), QStringLiteral("2026.01.01"));
    // The replacement CONTROL asks for program version 9.0.00. The import checks the database as
    // it would become and must refuse it, keeping VERSIONDB at 2026.01.01.
    const PaqueteTablas p = conFichero(paqueteNuevo(QStringLiteral("2027.01.01")), QStringLiteral("CONTROL.csv"),
                                       QStringLiteral("VERSIONDB,VERMINPROG,TIPO,TEXTOTABLA,TEXTOPROG,TEXTO,CAMPO1,CAMPO2,CAMPO3\n"
                                                      "2027.01.01,9.0.00,QRV,,,,,,\n"));
    const ImportacionTablas im = importar(path, p);
    EXPECT_EQ(im.fin, FinTablas::NoValido);
    EXPECT_TRUE(im.mensaje.startsWith(QStringLiteral("Las tablas del paquete no pasan la comprobación de la base de datos: "
                                                     "¡¡¡ Debe actualizar la versión del programa. !!!")))
        << im.mensaje.toStdString();
    EXPECT_EQ(abrir(path)->control()->VERSIONDB, QStringLiteral("2026.01.01"));
}

TEST(TableBundle, AFailureHalfWayLeavesTheDatabaseAsItWas)
{
    QTemporaryDir dir;
    const QString path = baseDatos(dir.path(), QStringLiteral("2026.01.01"));
    {
        // The disk of the real file "fails" on the last table written; the check's
        // copy of the file, made elsewhere, passes.
        auto bd = abrir(path);
        QSqlQuery q(bd->database());
        // The trigger aborts inserts into PENSIONES unless the main file's path contains
        // "candidato". A copy whose path contains that word accepts the rows, but writing the real
        // file fails part way through the import.
        ASSERT_TRUE(q.exec(QStringLiteral(
            "CREATE TRIGGER fallo BEFORE INSERT ON PENSIONES "
            "WHEN (SELECT file FROM pragma_database_list WHERE name = 'main') NOT LIKE '%candidato%' "
            "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END")))
            << q.lastError().text().toStdString();
    }
    // Compared by table contents, read through a fresh connection, before and after the failed
    // import.
    const auto antes = contenido(path);
    const ImportacionTablas im = importar(path, paqueteNuevo(QStringLiteral("2027.01.01")));
    // A failed write is reported as FinTablas::BaseDatos, distinct from NoValido for a bundle that
    // is refused.
    EXPECT_EQ(im.fin, FinTablas::BaseDatos);
    EXPECT_TRUE(im.mensaje.startsWith(QStringLiteral("No se han podido grabar las tablas (")));
    EXPECT_TRUE(im.mensaje.endsWith(QStringLiteral("la base de datos queda como estaba")));
    EXPECT_EQ(contenido(path), antes);
    EXPECT_TRUE(copias(dir.path()).isEmpty());
}

TEST(TableBundle, AFileThatDoesNotMatchItsChecksumOrTheManifestIsRefused)
{
    QTemporaryDir dir;
    const PaqueteTablas p = paqueteNuevo(QStringLiteral("2027.01.01"));
    struct Caso {
        const char* caso;
        std::function<void(const QString&)> estropear;
        QString mensaje;
    };
    // Each case damages a freshly written folder in one way and expects the exact message from
    // LeerPaqueteTablas.
    const Caso casos[] = {
        {"a changed byte",
         [](const QString& d) {
             // 3359.6 appears in PENSIONES after paqueteNuevo, so changing one digit alters the
             // bytes without breaking the CSV, leaving only the checksum to catch it.
             QByteArray b = leer(d + QStringLiteral("/PENSIONES.csv"));
             b.replace("3359.6", "3359.7");
             qvtest::writeFile(d + QStringLiteral("/PENSIONES.csv"), b);
         },
         QStringLiteral("PENSIONES.csv: la suma SHA-256 no coincide con la del manifiesto")},
        {"a file missing", [](const QString& d) { QFile::remove(d + QStringLiteral("/MIN.csv")); },
         QStringLiteral("Falta el fichero MIN.csv")},
        {"a table file not listed",
         [](const QString& d) { qvtest::writeFile(d + QStringLiteral("/OTRA.csv"), "A\n1\n"); },
         QStringLiteral("OTRA.csv no figura en el manifiesto")},
        {"no manifest", [](const QString& d) { QFile::remove(d + QStringLiteral("/manifiesto.json")); },
         QStringLiteral("No es un paquete de tablas: falta manifiesto.json")},
        {"a manifest that is not one",
         [](const QString& d) { qvtest::writeFile(d + QStringLiteral("/manifiesto.json"), "[1, 2]"); },
         QStringLiteral("manifiesto.json no es un manifiesto de tablas")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        QTemporaryDir carpeta;
        // Every case starts from an intact copy of the same bundle, so one damage never leaks into
        // the next.
        escribirCarpeta(carpeta.path(), p);
        c.estropear(carpeta.path());
        const LecturaPaquete l = LeerPaqueteTablas(carpeta.path());
        EXPECT_EQ(l.fin, FinTablas::NoValido);
        EXPECT_EQ(l.mensaje, c.mensaje);
    }
    // The same checks hold inside a zip, here a zipped folder.
    QList<FicheroZip> entradas;
    for (const auto& [nombre, datos] : FicherosDelPaquete(p))
        entradas << FicheroZip{QStringLiteral("tablas-2027/") + nombre,
                               nombre == QLatin1String("MIN.csv") ? datos + "\n" : datos};
    QString error;
    const LecturaPaquete l = LeerPaqueteZip(escribirZip(entradas, error));
    EXPECT_EQ(l.fin, FinTablas::NoValido);
    EXPECT_EQ(l.mensaje, QStringLiteral("MIN.csv: la suma SHA-256 no coincide con la del manifiesto"));
    // Bytes that begin like a zip but are not one are refused as NoValido.
    EXPECT_EQ(LeerPaqueteZip("PK\x03\x04 not really").fin, FinTablas::NoValido);
    // A path that does not exist is reported as Ilegible, kept apart from a bundle that was read
    // but is not valid.
    EXPECT_EQ(LeerPaqueteTablas(dir.filePath(QStringLiteral("no-existe.zip"))).fin, FinTablas::Ilegible);
}
