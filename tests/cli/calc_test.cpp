/*
 * Runs the calculator executable at QV_CALC_EXE as a child process and checks its exit codes,
 * standard output and standard error for --version, show and search. Every test goes through calc,
 * which waits for the process and captures both streams as UTF-8. The exit codes seen here are 0
 * for success, 2 for a usage error, 3 for a case file or folder that cannot be read and 4 when the
 * database cannot be opened. Fixtures come from QV_FIXTURES_DIR, and the qvtest helpers build
 * temporary databases and search folders.
 */
#include "support/supuestos.h"
#include "support/testing.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Holds what one run left behind: its exit code and both output streams decoded from UTF-8.
struct CalcRun {
    int exitCode;
    QString out;
    QString err;
};

CalcRun calc(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(QV_CALC_EXE), args);
    // The 30-second wait is only an expectation, so a run that hangs fails the test but still
    // returns whatever was read.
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
    // A 40-byte text with an embedded NUL, repeated 100 times, gives a 4000-byte file that starts
    // like an SQLite file but holds nothing usable; the explicit length keeps the bytes after the
    // NUL.
    qvtest::writeFile(broken, QByteArray("SQLite format 3\0 but then nothing useful", 40).repeated(100));
    // A damaged file and a path that does not exist must both end with the start-up message and
    // exit code 4.
    for (const QString& db : {broken, dir.filePath(QStringLiteral("none.db"))}) {
        const CalcRun r = calc({QStringLiteral("--db"), db, QStringLiteral("--version")});
        EXPECT_EQ(r.exitCode, 4);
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
    // There are 300 months: the first is 202401, and the last, at index 299, has MonedaBase P.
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
    // The file is refused with code 3, and its path is part of the message.
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(r.err.contains(QStringLiteral("Fallo en la lectura: ") + path));
}

// A file that cannot be read says what it is, never "versión anterior" for a
// file that is not one, and exits with code 3.
TEST(CalcExit, UnreadableCaseFilesSayWhatTheyAre)
{
    struct Caso {
        const char* fichero;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"vacio.BCO", "Error final de archivo: el supuesto está vacío"},
        {"version_10.BCO", "Este supuesto es de una versión posterior del programa: 10.0.0"},
        {"no-existe.BCO", "Este supuesto no existe"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fichero);
        const QString path = QStringLiteral(QV_FIXTURES_DIR "/cases/") + QLatin1String(c.fichero);
        // Each file is tried both as a bare argument and after show, and both forms must fail the
        // same way.
        for (const QStringList& args : {QStringList{path}, QStringList{QStringLiteral("show"), path}}) {
            const CalcRun r = calc(args);
            EXPECT_EQ(r.exitCode, 3);
            EXPECT_TRUE(r.out.isEmpty());
            EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.mensaje))) << r.err.toStdString();
            EXPECT_FALSE(r.err.contains(QStringLiteral("versión anterior"))) << r.err.toStdString();
        }
    }
}

TEST(CalcExit, UsageAndOutputCodes)
{
    // No arguments, an unknown option and --pdf together with show are all usage errors, code 2.
    EXPECT_EQ(calc({}).exitCode, 2);
    EXPECT_EQ(calc({QStringLiteral("--nada")}).exitCode, 2);
    EXPECT_EQ(calc({QStringLiteral("--pdf"), QStringLiteral("x.pdf"), QStringLiteral("show"), QStringLiteral("y")}).exitCode, 2);
    // --json alone is refused, and the usage text printed lists the search command.
    const CalcRun uso = calc({QStringLiteral("--json")});
    EXPECT_TRUE(uso.err.contains(QStringLiteral("search CARPETA"))) << uso.err.toStdString();

    QTemporaryDir dir;
    // --all on a folder that does not exist exits with 3, the code for unreadable input, not with
    // 2.
    const CalcRun carpeta = calc({QStringLiteral("--json"), QStringLiteral("--all"), dir.filePath(QStringLiteral("no"))});
    EXPECT_EQ(carpeta.exitCode, 3);
}

TEST(CalcVersion, OtherDatabaseIsUsed)
{
    QTemporaryDir dir;
    // With --db, the version line names the other database, which this helper builds and the
    // program reports as test-1.
    const QString db = qvtest::makeDatabase(dir.path(), qvtest::minimalTables());
    const CalcRun r = calc({QStringLiteral("--db"), db, QStringLiteral("--version")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Base de datos: test-1")));
}

namespace {

// The names (second column) of the lines printed by "search".
QStringList nombresBuscados(const QString& out)
{
    QStringList r;
    for (const QString& linea : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        r << linea.split(QLatin1Char('\t')).value(1);
    return r;
}

}  // namespace

TEST(CalcSearch, PrintsTheMatchingCasesWithTheColumnsOfTheWindow)
{
    QTemporaryDir dir;
    // carpetaBusqueda fills the folder with the cases the search tests count on.
    qvtest::carpetaBusqueda(dir.path());
    // Searching for PÉREZ in capitals still finds José Pérez Núñez, so the match does not depend
    // on letter case.
    const CalcRun r = calc({QStringLiteral("search"), dir.path(), QStringLiteral("PÉREZ")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lineas = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lineas.size(), 1) << r.out.toStdString();
    const QStringList c = lineas[0].split(QLatin1Char('\t'));
    // Each matching case prints one line of 13 tab-separated columns.
    ASSERT_EQ(c.size(), 13);
    EXPECT_EQ(c[0], QStringLiteral("EXP-2024/0031"));
    EXPECT_EQ(c[1], QStringLiteral("José Pérez Núñez"));
    EXPECT_EQ(c[2], QStringLiteral("12345678Z"));
    EXPECT_EQ(c[3], QStringLiteral("65"));
    EXPECT_EQ(c[4], QStringLiteral("15/03/2024"));
    EXPECT_EQ(c[5], QStringLiteral("01/02/2024"));
    EXPECT_EQ(c[6], QStringLiteral("10/03/2024"));
    EXPECT_EQ(c[7], QStringLiteral("14/05/1958"));
    EXPECT_EQ(c[8], QStringLiteral("PEREZ.BCO"));
    EXPECT_EQ(c[9], QStringLiteral("281234567890"));
    EXPECT_EQ(c[10], QStringLiteral("Jubilación anticipada"));
    EXPECT_EQ(c[11], QStringLiteral("Revisar años €"));
    // The last column is the folder with native separators and a trailing separator, in capitals.
    EXPECT_EQ(c[12], QDir::toNativeSeparators(dir.path() + QStringLiteral("/")).toUpper());
}

TEST(CalcSearch, OrdersByNameAscendingUnlessToldOtherwise)
{
    QTemporaryDir dir;
    qvtest::carpetaBusqueda(dir.path());
    // An empty search text matches every case in the folder.
    const CalcRun todos = calc({QStringLiteral("search"), dir.path(), QString()});
    ASSERT_EQ(todos.exitCode, 0) << todos.err.toStdString();
    // In name order Ángel comes after Ana and before Carmen, and Munoz before Muñoz, so accented
    // letters are not pushed to the end.
    EXPECT_EQ(nombresBuscados(todos.out),
              QStringList({QStringLiteral("Ana García Ruiz"), QStringLiteral("Ángel Álvarez"),
                           QStringLiteral("Carmen Previa"), QStringLiteral("Elena Pardo"),
                           QStringLiteral("José Pérez Núñez"), QStringLiteral("Luis Zapata"),
                           QStringLiteral("Pedro Munoz Gil"), QStringLiteral("Pedro Muñoz Gil"),
                           QStringLiteral("Teresa Cuatro")}));
    // Leaving the text out gives the same output as an empty text.
    const CalcRun sinTexto = calc({QStringLiteral("search"), dir.path()});
    EXPECT_EQ(sinTexto.out, todos.out);

    const QStringList porNacimiento = {QStringLiteral("Pedro Muñoz Gil"), QStringLiteral("Pedro Munoz Gil")};
    // Both the column title and the short name choose birth-date order, and --desc reverses it.
    for (const QString& campo : {QStringLiteral("F.Nac."), QStringLiteral("fnac")}) {
        const CalcRun r = calc({QStringLiteral("search"), dir.path(), QStringLiteral("gil"), QStringLiteral("--order"),
                                campo, QStringLiteral("--desc")});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(nombresBuscados(r.out), porNacimiento);
    }
    // Options may come before the command: --order Expediente given first still orders the search.
    const CalcRun exp = calc({QStringLiteral("--order"), QStringLiteral("Expediente"), QStringLiteral("search"),
                              dir.path(), QStringLiteral("EXP-202")});
    EXPECT_EQ(nombresBuscados(exp.out).value(0), QStringLiteral("Ángel Álvarez"));
    // EXP-202 matches six of the nine cases, and Ángel Álvarez sorts first by file number.
    EXPECT_EQ(nombresBuscados(exp.out).size(), 6);
}

TEST(CalcSearch, BadFolderOrOrderExitWithTheirCodesAndNoDatabaseIsNeeded)
{
    QTemporaryDir dir;
    const QString falta = dir.filePath(QStringLiteral("no-existe"));
    const CalcRun r = calc({QStringLiteral("search"), falta, QStringLiteral("X")});
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(r.err.contains(QStringLiteral("No existe la carpeta ") + falta)) << r.err.toStdString();

    // dni is not an order that search accepts, so the run exits with 2 and prints the usage text.
    const CalcRun orden = calc({QStringLiteral("search"), dir.path(), QStringLiteral("X"), QStringLiteral("--order"),
                                QStringLiteral("dni")});
    EXPECT_EQ(orden.exitCode, 2);
    EXPECT_TRUE(orden.err.contains(QStringLiteral("uso:")));
    // --desc without search is a usage error, even together with --version.
    EXPECT_EQ(calc({QStringLiteral("--desc"), QStringLiteral("--version")}).exitCode, 2);

    // The search reads no reference data: a missing database does not stop it.
    const CalcRun db = calc({QStringLiteral("--db"), dir.filePath(QStringLiteral("none.db")), QStringLiteral("search"),
                             dir.path(), QStringLiteral("X")});
    EXPECT_EQ(db.exitCode, 0) << db.err.toStdString();
}

TEST(CalcSearch, AFolderWithoutCasesPrintsNothingAndSaysSo)
{
    QTemporaryDir dir;
    // An empty folder is not an error: the run exits with 0, prints nothing on standard output and
    // says so on standard error.
    const CalcRun r = calc({QStringLiteral("search"), dir.path(), QStringLiteral("X")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(r.err.contains(QStringLiteral("En esta carpeta no hay ningún supuesto")));
}
