/*
 * Tests the start-up of ModuloDatos: DataModuleCreate opens the reference database, reads the
 * settings, checks the CONTROL row, loads the EstimaLineal estimates and checks the reference
 * tables. Any failure sets BDErronea and reports through RecordingAvisos, whose mensajes list the
 * tests compare word for word, so a changed message text breaks them. The StartUp fixture builds a
 * new ModuloDatos on each start call over the same settings file. One test can therefore start
 * twice and see what the first start left stored.
 */
#include "app/modulodatos.h"
#include "support/testing.h"

#include <gtest/gtest.h>

#include <QSqlQuery>

#include <QTemporaryDir>

using namespace qv;

namespace {

class StartUp : public ::testing::Test {
protected:
    // As in the configuration tests, dir precedes settings so the INI path exists; every path
    // lives inside the temporary folder.
    StartUp()
        : settings(dir.filePath(QStringLiteral("config.ini")), QSettings::IniFormat)
    {
        paths.program = dir.path() + QLatin1Char('/');
        paths.temp = dir.filePath(QStringLiteral("tmp"));
        paths.documents = dir.filePath(QStringLiteral("docs"));
    }

    // Runs start-up on a database made of `tables` (or on `dbPath` when given).
    void start(const QMap<QString, QString>& tables, const QString& dbPath = QString())
    {
        // Tables are CSV texts keyed by table name, a header line then rows; an empty dbPath
        // builds a fresh database from them.
        const QString path = dbPath.isEmpty() ? qvtest::makeDatabase(dir.path(), tables) : dbPath;
        md = std::make_unique<ModuloDatos>(paths, settings, avisos, path);
        md->DataModuleCreate();
    }

    static QMap<QString, QString> withControl(const QString& row)
    {
        auto t = qvtest::minimalTables();
        // An empty row leaves CONTROL with a header and no data rows, which start-up reports as a
        // connection error.
        t[QStringLiteral("CONTROL")] = QStringLiteral("VERSIONDB,VERMINPROG,TIPO\n") + row + QLatin1Char('\n');
        return t;
    }

    QTemporaryDir dir;
    QSettings settings;
    Paths paths;
    qvtest::RecordingAvisos avisos;
    std::unique_ptr<ModuloDatos> md;
};

const QString kErrorConexion = QStringLiteral("Error al conectar con la base de datos");

}  // namespace

TEST_F(StartUp, GoodDatabaseOnAFreshMachineStartsSilently)
{
    // minimalTables is a database start-up accepts, with version test-1 and estimates 2 to 6.
    start(qvtest::minimalTables());
    EXPECT_FALSE(md->BDErronea);
    EXPECT_TRUE(avisos.mensajes.isEmpty());
    EXPECT_EQ(md->VersionDB, QStringLiteral("test-1"));
    EXPECT_DOUBLE_EQ(md->estimaciones.EstIPC, 2);
    EXPECT_DOUBLE_EQ(md->estimaciones.EstMinCot, 3);
    EXPECT_DOUBLE_EQ(md->estimaciones.EstTopeCot, 4);
    EXPECT_DOUBLE_EQ(md->estimaciones.EstTopePension, 5);
    EXPECT_DOUBLE_EQ(md->estimaciones.EstMinPension, 6);
    EXPECT_EQ(md->config().Sub_Datos, QDir::toNativeSeparators(paths.documents + QStringLiteral("/Quorvan 7")));
    EXPECT_EQ(md->config().ISub_Actu, paths.temp);
    ASSERT_NE(md->BD(), nullptr);
}

TEST_F(StartUp, DamagedConfigurationIsRewrittenWithAMessage)
{
    start(qvtest::minimalTables());
    // The first start stored the defaults. Removing RedonIPC makes the next read fail, so the
    // second start rewrites them, and EntCot, set to 1 here, is back to 0.
    settings.remove(QStringLiteral("RedonIPC"));
    settings.setValue(QStringLiteral("EntCot"), 1);
    avisos.mensajes.clear();
    start(qvtest::minimalTables());
    EXPECT_FALSE(md->BDErronea);
    EXPECT_EQ(avisos.mensajes, QStringList{QStringLiteral("Por una actualización se ha grabado la configuración inicial")});
    EXPECT_EQ(md->config().RedonIPC, 3);
    EXPECT_EQ(md->config().EntCot, 0);
    EXPECT_EQ(settings.value(QStringLiteral("RedonIPC")).toInt(), 3);
}

TEST_F(StartUp, ProgramVersionIsComparedAsText)
{
    struct Case {
        const char* minimum;
        bool fatal;
    };
    // The installed version is 7.7.13, and a minimum is refused only when it sorts after that as
    // text. "7.10.0" passes because '1' comes before '7'. "7.7.13a" fails as a longer string with
    // the same start, and "7.8" fails because '8' comes after '7'.
    const Case cases[] = {{"7.7.13", false}, {"7.10.0", false}, {"7.0.00", false},
                          {"7.7.13a", true}, {"7.8", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minimum);
        avisos.mensajes.clear();
        start(withControl(QStringLiteral("v,%1,QRV").arg(QLatin1String(c.minimum))));
        EXPECT_EQ(md->BDErronea, c.fatal);
        if (c.fatal) {
            ASSERT_EQ(avisos.mensajes.size(), 1);
            EXPECT_EQ(avisos.mensajes[0],
                      QStringLiteral("   ¡¡¡ Debe actualizar la versión del programa. !!!   \n"
                                     "  versión instalada: 7.7.13  versión mínima: ")
                          + QLatin1String(c.minimum));
        }
    }
}

TEST_F(StartUp, DatabaseTypeMustBeQrvExactly)
{
    // The type check is case-sensitive: lowercase qrv is refused.
    start(withControl(QStringLiteral("v,7.0,qrv")));
    EXPECT_TRUE(md->BDErronea);
    EXPECT_EQ(avisos.mensajes,
              QStringList{QStringLiteral("   ¡¡¡ Error en el tipo de base de datos Quorvan (qrv)!!!   \n"
                                         "      reinstale la aplicación (sin desinstalar la actual)")});

    avisos.mensajes.clear();
    start(withControl(QStringLiteral("v,9.9,XYZ")));
    EXPECT_TRUE(md->BDErronea);
    EXPECT_EQ(avisos.mensajes.size(), 2);  // both checks run
}

TEST_F(StartUp, UnusableDatabasesAreFatalWithTheirMessage)
{
    // Missing file.
    start({}, dir.filePath(QStringLiteral("missing.ABS")));
    EXPECT_TRUE(md->BDErronea);
    EXPECT_EQ(avisos.mensajes, QStringList{kErrorConexion});

    // A file that is not a database.
    const QString garbage = dir.filePath(QStringLiteral("garbage.ABS"));
    qvtest::writeFile(garbage, QByteArray(4096, '\x7f'));
    avisos.mensajes.clear();
    start({}, garbage);
    EXPECT_TRUE(md->BDErronea);
    EXPECT_EQ(avisos.mensajes, QStringList{kErrorConexion});

    // An empty CONTROL table.
    avisos.mensajes.clear();
    // A CONTROL table with no row gets the same message as a file that cannot be opened.
    start(withControl(QString()));
    EXPECT_TRUE(md->BDErronea);
    EXPECT_EQ(avisos.mensajes, QStringList{kErrorConexion});
}

TEST_F(StartUp, MissingTableIsReportedAsADamagedDatabase)
{
    const QString path = qvtest::makeDatabase(dir.path(), qvtest::minimalTables());
    {
        QString error;
        auto db = refdata::RefData::open(path, error);
        db->database().exec(QStringLiteral("DROP TABLE \"PENSIONES\""));
    }
    start({}, path);
    EXPECT_TRUE(md->BDErronea);
    ASSERT_EQ(avisos.mensajes.size(), 1);
    // A missing PENSIONES is reported as damage, while a missing CONTROL or EstimaLineal gets its
    // own message, as the next test shows.
    EXPECT_TRUE(avisos.mensajes[0].startsWith(QStringLiteral("La base de datos de Quorvan está dañada")));
    EXPECT_TRUE(avisos.mensajes[0].contains(QStringLiteral("tabla PENSIONES")));
}

TEST_F(StartUp, AMissingControlOrEstimatesTableIsNamed)
{
    for (const char* tabla : {"CONTROL", "EstimaLineal"}) {
        SCOPED_TRACE(tabla);
        // A fresh folder each round, so the table dropped in one round does not carry into the
        // next.
        QTemporaryDir otra;
        const QString path = qvtest::makeDatabase(otra.path(), qvtest::minimalTables());
        {
            QString error;
            auto db = refdata::RefData::open(path, error);
            db->database().exec(QStringLiteral("DROP TABLE \"%1\"").arg(QLatin1String(tabla)));
        }
        avisos.mensajes.clear();
        start({}, path);
        EXPECT_TRUE(md->BDErronea);
        EXPECT_EQ(avisos.mensajes, QStringList{QStringLiteral("La base de datos no tiene la tabla ") + QLatin1String(tabla)});
    }
}

TEST_F(StartUp, ADatabaseLockedByAnotherProgramSaysSo)
{
    const QString path = qvtest::makeDatabase(dir.path(), qvtest::minimalTables());
    {
        // A separately named connection, so it does not take the place of the default one; its
        // exclusive transaction keeps start from using the file.
        QSqlDatabase otro = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("otro-programa"));
        otro.setDatabaseName(path);
        ASSERT_TRUE(otro.open());
        QSqlQuery bloqueo(otro);
        ASSERT_TRUE(bloqueo.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        start({}, path);  // waits the busy timeout, then gives up
        EXPECT_TRUE(md->BDErronea);
        EXPECT_EQ(avisos.mensajes,
                  QStringList{QStringLiteral("La base de datos está bloqueada por otro programa. Ciérrelo y vuelva a intentarlo")});
        // Rolling back, destroying md and closing otro first leaves the connection unused when
        // removeDatabase runs after the scope.
        bloqueo.exec(QStringLiteral("ROLLBACK"));
        md.reset();
        otro.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("otro-programa"));
}

// Values no published table holds stop the start-up like a damaged file,
// naming the table, the row and the field; real history does not.
TEST_F(StartUp, ImpossibleReferenceValuesAreRefusedNamingTableRowAndField)
{
    const QString cabeceraIPC = QStringLiteral("ANY,GEN,FEB,MAR,ABR,MAI,JUN,JUL,AGO,SET,OCT,NOV,DES\n");
    const QString cabeceraMin = QStringLiteral("ANYIMES,GEN,TOPE,EURO\n");
    const QString cabeceraPensiones = QStringLiteral("ANYIMES,JUB65CC,PENMAX\n");
    struct Caso {
        const char* tabla;
        QString csv;
        const char* detalle;  // empty: the database is good
    };
    const Caso casos[] = {
        {"IPC92", cabeceraIPC + QStringLiteral("2000,128.7,128.9,1e308,129.9,130.2,130.6,131.3,131.9,132.2,132.6,132.9,133.4\n"),
         "tabla IPC92, fila 2000, campo MAR: 1E308 está fuera del rango de las filas vecinas"},
        {"IPC92", cabeceraIPC + QStringLiteral("2000,128.7,128.9,129.4,129.9,130.2,130.6,131.3,131.9,132.2,1326,132.9,133.4\n"),
         "tabla IPC92, fila 2000, campo OCT: 1326 está fuera del rango de las filas vecinas"},
        {"IPC92", cabeceraIPC + QStringLiteral("2000,128.7,-128.9,,,,,,,,,,\n"),
         "tabla IPC92, fila 2000, campo FEB: -128,9 no es un valor posible"},
        {"MIN", cabeceraMin + QStringLiteral("202301,1260,4495.5,true\n202401,0,4720.5,true\n"),
         "tabla MIN, fila 202401, campo GEN: 0 no es un valor posible"},
        {"PENSIONES", cabeceraPensiones + QStringLiteral("202301,966.2,3058.81\n202401,1033.3,\n"),
         "tabla PENSIONES, fila 202401, campo PENMAX: falta el valor"},
        {"PENSIONES", cabeceraPensiones + QStringLiteral("202301,-966.2,3058.81\n"),
         "tabla PENSIONES, fila 202301, campo JUB65CC: -966,2 no es un valor posible"},
        {"EstimaLineal", QStringLiteral("EstIPC,EstMinCot,EstTopeCot,EstTopePension,EstMinPension,Actualizar\n"
                                        "1e308,3,4,5,6,false\n"),
         "tabla EstimaLineal, fila 1, campo EstIPC: 1E308 no es un valor posible"},
        // Pesetas rows hold amounts 166 times those of euro rows; the 2019
        // minimum rose by 22 %, the 2022 CPI by 10 %: none of it is refused.
        {"MIN", cabeceraMin + QStringLiteral("199901,70380,325710,false\n200001,70980,334290,false\n200101,72120,"
                                             "345000,false\n200201,442.2,2574.9,true\n200301,451.2,2652,true\n"
                                             "201801,858.6,3751.2,true\n201901,1050,4070.1,true\n"
                                             "202001,1108.33,4070.1,true\n"),
         ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.detalle);
        QTemporaryDir otra;
        auto tablas = qvtest::minimalTables();
        tablas[QLatin1String(c.tabla)] = c.csv;
        avisos.mensajes.clear();
        start({}, qvtest::makeDatabase(otra.path(), tablas));
        // An empty detalle marks a table start-up must accept; the messages are printed if it
        // refuses it anyway.
        if (!*c.detalle) {
            EXPECT_FALSE(md->BDErronea) << avisos.mensajes.join(QLatin1Char('|')).toStdString();
            continue;
        }
        EXPECT_TRUE(md->BDErronea);
        // Whatever the table, the detail is wrapped in the same damaged-database text.
        EXPECT_EQ(avisos.mensajes, QStringList{QStringLiteral("La base de datos de Quorvan está dañada (")
                                               + QString::fromUtf8(c.detalle)
                                               + QStringLiteral(").\nPóngase en contacto con su proveedor.")});
    }
}

TEST(Paths, WindowsDocumentsFolder)
{
    // A true second argument gives the folder named documents, false gives Mis documentos.
    EXPECT_EQ(windowsDocumentsFolder(QStringLiteral("C:\\Users\\ana"), true), QStringLiteral("C:\\Users\\ana\\documents"));
    EXPECT_EQ(windowsDocumentsFolder(QStringLiteral("C:\\Users\\ana"), false),
              QStringLiteral("C:\\Users\\ana\\Mis documentos"));
}
