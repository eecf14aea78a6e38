#include "app/datamodule.h"
#include "support/testing.h"

#include <gtest/gtest.h>

#include <QSqlQuery>

#include <QTemporaryDir>

using namespace qv;

namespace {

class StartUp : public ::testing::Test {
protected:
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
        const QString path = dbPath.isEmpty() ? qvtest::makeDatabase(dir.path(), tables) : dbPath;
        md = std::make_unique<TMD>(paths, settings, avisos, path);
        md->DataModuleCreate();
    }

    static QMap<QString, QString> withControl(const QString& row)
    {
        auto t = qvtest::minimalTables();
        t[QStringLiteral("CONTROL")] = QStringLiteral("VERSIONDB,VERMINPROG,TIPO\n") + row + QLatin1Char('\n');
        return t;
    }

    QTemporaryDir dir;
    QSettings settings;
    Paths paths;
    qvtest::RecordingAvisos avisos;
    std::unique_ptr<TMD> md;
};

const QString kErrorConexion = QStringLiteral("Error al conectar con la base de datos");

}  // namespace

TEST_F(StartUp, GoodDatabaseOnAFreshMachineStartsSilently)
{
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
    EXPECT_TRUE(avisos.mensajes[0].startsWith(QStringLiteral("La base de datos de Quorvan está dañada")));
    EXPECT_TRUE(avisos.mensajes[0].contains(QStringLiteral("tabla PENSIONES")));
}

TEST(Paths, WindowsDocumentsFolder)
{
    EXPECT_EQ(windowsDocumentsFolder(QStringLiteral("C:\\Users\\ana"), true), QStringLiteral("C:\\Users\\ana\\documents"));
    EXPECT_EQ(windowsDocumentsFolder(QStringLiteral("C:\\Users\\ana"), false),
              QStringLiteral("C:\\Users\\ana\\Mis documentos"));
}
