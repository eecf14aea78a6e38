/*
 * Checks ConfigStore, which keeps the program's settings in a QSettings object, here an INI file
 * inside a temporary folder. Each test calls Leer_Registro first. On an empty file that call
 * writes the defaults and reports Creada; the test then edits keys straight through settings to
 * see how later reads react. A read reports Correcta, Creada or Fallida, and after Fallida,
 * Grabar_Predeterminados rewrites the defaults. The recent-file list and the case folder are saved
 * by their own writers.
 */
#include "app/configstore.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace qv;

namespace {

class ConfigStoreTest : public ::testing::Test {
protected:
    // dir is declared before settings, and members are built in declaration order, so the folder
    // exists when the INI path is taken from it.
    ConfigStoreTest()
        : settings(dir.filePath(QStringLiteral("config.ini")), QSettings::IniFormat)
    {
        paths.program = QStringLiteral("/opt/quorvan/");
        paths.temp = QStringLiteral("/tmp/qv");
        // The default Sub_Datos is built from this folder: documents plus "/Quorvan 7", as the
        // first test checks.
        paths.documents = QStringLiteral("/home/ana/Documentos");
    }
    QTemporaryDir dir;
    QSettings settings;
    Paths paths;
};

}  // namespace

TEST_F(ConfigStoreTest, FirstRunCreatesTheKeyWithTheDefaults)
{
    ConfigStore store(settings, paths);
    EXPECT_EQ(store.Leer_Registro(), ConfigStore::Lectura::Creada);
    const Configuracion& v = store.valores;
    EXPECT_EQ(v.Ascendente, 1);
    EXPECT_TRUE(v.MinimosEnEuros);
    EXPECT_TRUE(v.InicialEnEuros);
    EXPECT_FALSE(v.ImpBasesMoneda);
    EXPECT_TRUE(v.AvisarTopeMax);
    EXPECT_TRUE(v.CambPorMax);
    EXPECT_FALSE(v.VerCamino);
    EXPECT_FALSE(v.PenMin);
    EXPECT_TRUE(v.PenMax);
    EXPECT_TRUE(v.MonedaColor);
    EXPECT_EQ(v.Sub_Datos, QStringLiteral("/home/ana/Documentos/Quorvan 7"));
    EXPECT_EQ(v.RedonIPC, 3);
    EXPECT_EQ(v.EntEdad, 0);
    EXPECT_EQ(v.EntCot, 0);
    EXPECT_EQ(v.ITipoProxy, 1);
    EXPECT_TRUE(v.AvisActu);
    EXPECT_FALSE(v.ActuAuto);
    // Booleans are stored as numbers: PenMax true reads back as 1.
    EXPECT_EQ(settings.value(QStringLiteral("RedonIPC")).toInt(), 3);
    EXPECT_EQ(settings.value(QStringLiteral("PenMax")).toInt(), 1);

    ConfigStore again(settings, paths);
    EXPECT_EQ(again.Leer_Registro(), ConfigStore::Lectura::Correcta);
}

TEST_F(ConfigStoreTest, MissingOrMistypedNumberFailsTheReadingFromThatValueOn)
{
    ConfigStore store(settings, paths);
    store.Leer_Registro();
    settings.setValue(QStringLiteral("Linea1"), QStringLiteral("Despacho Pérez"));
    settings.setValue(QStringLiteral("EntCot"), 1);
    settings.setValue(QStringLiteral("AvisActu"), 0);
    settings.remove(QStringLiteral("RedonIPC"));

    ConfigStore reader(settings, paths);
    // Set to 7 so the test can tell whether the read got this far. It stops at the missing
    // RedonIPC, and fields read after it keep their old values.
    reader.valores.EntCot = 7;
    EXPECT_EQ(reader.Leer_Registro(), ConfigStore::Lectura::Fallida);
    EXPECT_EQ(reader.valores.Linea1, QStringLiteral("Despacho Pérez"));  // read before RedonIPC
    EXPECT_EQ(reader.valores.EntCot, 7);                                // after it: untouched

    // A text that is not a number fails just like a missing key.
    settings.setValue(QStringLiteral("RedonIPC"), QStringLiteral("tres"));
    EXPECT_EQ(reader.Leer_Registro(), ConfigStore::Lectura::Fallida);

    // Rewriting the defaults also undoes the EntCot and AvisActu written above, so the next read
    // succeeds.
    EXPECT_TRUE(reader.Grabar_Predeterminados());
    EXPECT_EQ(reader.valores.RedonIPC, 3);
    EXPECT_TRUE(reader.valores.AvisActu);
    EXPECT_EQ(reader.Leer_Registro(), ConfigStore::Lectura::Correcta);
}

TEST_F(ConfigStoreTest, MissingStringReadsEmptyWithoutFailing)
{
    ConfigStore store(settings, paths);
    store.Leer_Registro();
    settings.remove(QStringLiteral("Linea1"));
    settings.remove(QStringLiteral("Sub_Reten"));
    EXPECT_EQ(store.Leer_Registro(), ConfigStore::Lectura::Correcta);
    EXPECT_TRUE(store.valores.Linea1.isEmpty());
}

TEST_F(ConfigStoreTest, DownloadFolderInUseIsAlwaysTheTemporaryFolder)
{
    ConfigStore store(settings, paths);
    store.Leer_Registro();
    // Whatever is stored, each read sets ISub_Actu to paths.temp.
    settings.setValue(QStringLiteral("ISub_Actu"), QStringLiteral("/somewhere/else"));
    store.Leer_Registro();
    EXPECT_EQ(store.valores.ISub_Actu, paths.temp);
}

TEST_F(ConfigStoreTest, RecentListAndCaseFolderAreWrittenOnTheirOwn)
{
    ConfigStore store(settings, paths);
    store.Leer_Registro();
    store.ultimos = {QStringLiteral("/c/a.BCO"), QStringLiteral("/c/b.BCO")};
    store.GrabarUltimosArchivos();
    store.valores.Sub_Datos = QStringLiteral("/c");
    store.GrabarPathSupuestos();

    ConfigStore reader(settings, paths);
    reader.Leer_Registro();
    reader.LeerUltimosArchivos();
    EXPECT_EQ(reader.ultimos[0], QStringLiteral("/c/a.BCO"));
    EXPECT_EQ(reader.ultimos[1], QStringLiteral("/c/b.BCO"));
    EXPECT_TRUE(reader.ultimos[2].isEmpty());
    EXPECT_EQ(reader.valores.Sub_Datos, QStringLiteral("/c"));

    // Sup1 is read into ultimos[0]; a 300-character value comes back cut to 200.
    settings.setValue(QStringLiteral("Sup1"), QString(300, QLatin1Char('x')));
    reader.LeerUltimosArchivos();
    EXPECT_EQ(reader.ultimos[0].size(), 200);
}

TEST_F(ConfigStoreTest, ProxyPasswordIsNeverStored)
{
    settings.setValue(QStringLiteral("IPassword"), QStringLiteral("old-secret"));
    ConfigStore store(settings, paths);
    store.Leer_Registro();
    store.valores.IPassword = QStringLiteral("secret");
    // The key written before the store existed is removed by the save, not merely left as it was.
    store.Grabar_Campos();
    EXPECT_FALSE(settings.contains(QStringLiteral("IPassword")));
}
