#include "support/testing.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace {

struct CalcRun {
    int exitCode;
    QString out;
    QString err;
};

CalcRun calc(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(QV_CALC_EXE), args);
    EXPECT_TRUE(p.waitForFinished(30000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

}  // namespace

TEST(CalcVersion, PrintsProgramAndDatabaseVersions)
{
    const CalcRun r = calc({QStringLiteral("--version")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Programa: 7.7.13 (1/11/23)")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("Base de datos: ")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("Quorvan.ABS")));
}

TEST(CalcVersion, BrokenOrMissingDatabaseExitsWithTheStartUpMessage)
{
    QTemporaryDir dir;
    const QString broken = dir.filePath(QStringLiteral("broken.db"));
    qvtest::writeFile(broken, QByteArray("SQLite format 3\0 but then nothing useful", 40).repeated(100));
    for (const QString& db : {broken, dir.filePath(QStringLiteral("none.db"))}) {
        const CalcRun r = calc({QStringLiteral("--db"), db, QStringLiteral("--version")});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.contains(QStringLiteral("Error al conectar con la base de datos"))) << r.err.toStdString();
    }
}

TEST(CalcShow, PrintsTheCaseAndItsPeriodAsJson)
{
    const CalcRun r = calc({QStringLiteral("show"), QStringLiteral(QV_FIXTURES_DIR "/cases/actual_completo.BCO")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8()).object();
    const QJsonObject caso = o.value(QStringLiteral("case")).toObject();
    EXPECT_EQ(caso.value(QStringLiteral("Nombre")).toString(), QStringLiteral("José Pérez Núñez, Mª Ángeles"));
    EXPECT_EQ(caso.value(QStringLiteral("legislacion")).toString(), QStringLiteral("CKL27"));
    const QJsonArray meses = caso.value(QStringLiteral("meses")).toArray();
    ASSERT_EQ(meses.size(), 300);
    EXPECT_EQ(meses[0].toObject().value(QStringLiteral("AnyMesBase")).toString(), QStringLiteral("202401"));
    EXPECT_EQ(meses[299].toObject().value(QStringLiteral("MonedaBase")).toString(), QStringLiteral("P"));
    const QJsonObject periodo = o.value(QStringLiteral("period")).toObject();
    EXPECT_EQ(periodo.value(QStringLiteral("Divisor")).toString(), QStringLiteral("322,0000"));
    EXPECT_EQ(periodo.value(QStringLiteral("codigoLegislacion")).toString(), QStringLiteral("2"));
    const QJsonObject edad = o.value(QStringLiteral("legalAge")).toObject();
    EXPECT_EQ(edad.value(QStringLiteral("EdadOrdinaria")).toString(), QStringLiteral("66 años y 6 meses"));
    EXPECT_EQ(edad.value(QStringLiteral("FechaOrdinaria")).toString(), QStringLiteral("14/11/2024"));
    const QJsonObject estado = o.value(QStringLiteral("state")).toObject();
    EXPECT_EQ(estado.value(QStringLiteral("PorcenCot")).toDouble(), 100);
    const QJsonArray historial = o.value(QStringLiteral("Historial")).toArray();
    ASSERT_FALSE(historial.isEmpty());
    EXPECT_EQ(historial.last().toString(), QStringLiteral("Coeficiente resultante: 100%"));
}

TEST(CalcShow, BadFileExitsWithItsMessage)
{
    const QString path = QStringLiteral(QV_FIXTURES_DIR "/cases/actual_periodo_posterior.BCO");
    const CalcRun r = calc({QStringLiteral("show"), path});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(r.err.contains(QStringLiteral("Fallo en la lectura: ") + path));
}

TEST(CalcVersion, OtherDatabaseIsUsed)
{
    QTemporaryDir dir;
    const QString db = qvtest::makeDatabase(dir.path(), qvtest::minimalTables());
    const CalcRun r = calc({QStringLiteral("--db"), db, QStringLiteral("--version")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Base de datos: test-1")));
}
