/*
 * Tests the update check and the update action against local ServidorHttp servers. The fixture
 * builds a toolbar action and its button, then creates a temporary database whose DATOS row names
 * the download location, with all dialogs recorded instead of shown. comprobar starts a check and
 * waits for its terminada signal. The button's text colour and tooltip show the outcome, with
 * disenio holding the starting colour. UpdateAction adds an HTTPS server. The version file it
 * publishes gives, per line, a version and a date, and for the tables also the bundle's name and
 * SHA-256. The bundle is built from the database in use.
 */
#include "ui/actualizacion.h"

#include "support/dialogos_grabados.h"
#include "support/servidor_http.h"
#include "support/testing.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QtTest/QTest>

#include "common/archivozip.h"

using namespace qv;

namespace {

// Expected texts are compared exactly, including their "\n\r" pairs and leading spaces.
const QString kHayActualizaciones = QStringLiteral(
    "                    ¡Hay actualizaciones disponibles!\n\r\n\r"
    "     Si quiere omitir esta comprobación, desactive la opción\n\r"
    "Aviso actualizaciones. (Archivo->Configuración->Actualizaciones)");
const QString kSinConexion = QStringLiteral(
    "¡¡¡ No se ha podido establecer conexión con internet !!!\n\r"
    "No es posible comprobar la existencia de actualizaciones\n\r"
    "Si quiere omitir esta comprobación. Desactive la opción\n\r"
    "Aviso actualizaciones.\n\r"
    "     (Archivo->Configuración->Actualizaciones)");
const QString kPistaNovedades = QStringLiteral("Existen actualizaciones disponibles");
const QString kPistaSinNovedades = QStringLiteral("Actualización del programa y las tablas");
const QColor kVerde(0x00, 0x80, 0x00);

// The installed versions are 7.7.13 and the tables "test-1".
const QByteArray kTablasNuevas = "7.7.13 01/11/2023\r\ntest-2 01/12/2026\r\n";
// The tables version matches the installed "test-1", so nothing is new.
const QByteArray kIguales = "7.7.13 01/11/2023\r\ntest-1 01/11/2026\r\n";

class UpdateButton : public ::testing::Test {
protected:
    // Settings live in the test's temporary folder, so the user's own settings are never read or
    // changed.
    UpdateButton()
        : settings(dir.filePath(QStringLiteral("config.ini")), QSettings::IniFormat)
    {
        accion = barra.addAction(QStringLiteral("Actual."));
        accion->setObjectName(QStringLiteral("BotActualiza"));
        accion->setToolTip(QStringLiteral("Actual."));
        // The toolbar creates a QToolButton for the action, and its starting text colour is kept
        // in disenio to show later that a check left the look unchanged.
        boton = qobject_cast<QToolButton*>(barra.widgetForAction(accion));
        disenio = boton->palette().color(QPalette::ButtonText);
    }

    void arrancar(const QString& ubicacion)
    {
        // The previous ModuloDatos is released before makeDatabase rewrites the database in the
        // same folder.
        md.reset();
        auto tablas = qvtest::minimalTables();
        tablas[QStringLiteral("DATOS")] =
            QStringLiteral("NUM,NOMBRE,HOST,USUARIO,PASSWORD,DIRECTORIO,PAG_WEB,DIR_CORREO,PAG_WEB_DOWN\n1,Quorvan,,,,,,,")
            + ubicacion + QLatin1Char('\n');
        const Paths paths{dir.path() + QLatin1Char('/'), dir.path(), dir.path(), {}, {}};
        md = std::make_unique<ModuloDatos>(paths, settings, avisos, qvtest::makeDatabase(dir.path(), tablas));
        md->DataModuleCreate();
        ASSERT_FALSE(md->BDErronea);
    }

    // Runs the check to its end, as the main window starts it.
    void comprobar(bool alArrancar)
    {
        // A null result means no check was started (see
        // NoCheckWhenNoticesAreOffOrNoServerIsNamed).
        ComprobacionActualizaciones* c = ComprobarActualizaciones(*md, dialogos, accion, alArrancar);
        ASSERT_TRUE(c);
        QSignalSpy fin(c, &ComprobacionActualizaciones::terminada);
        ASSERT_TRUE(fin.wait(60000));
    }

    QColor colorBoton() const { return boton->palette().color(QPalette::ButtonText); }

    QTemporaryDir dir;
    QSettings settings;
    qvtest::RecordingAvisos avisos;
    std::unique_ptr<ModuloDatos> md;
    qvtest::DialogosGrabados dialogos;
    qvtest::ServidorHttp servidor;
    QToolBar barra;
    QAction* accion = nullptr;
    QToolButton* boton = nullptr;
    QColor disenio;
};

}  // namespace

// Only a start-up check shows the message, while later checks just colour the button. A check that
// finds nothing new turns the text black and changes the tooltip; it doesn't restore disenio.
TEST_F(UpdateButton, NewerTablesTurnTheButtonGreenAndOnlyStartUpSaysSo)
{
    arrancar(servidor.ubicacion());
    servidor.responder(200, kTablasNuevas);

    comprobar(true);
    EXPECT_EQ(colorBoton(), kVerde);
    EXPECT_EQ(accion->toolTip(), kPistaNovedades);
    EXPECT_EQ(dialogos.mensajes, QStringList{kHayActualizaciones});

    // After the configuration window: the button only.
    dialogos.mensajes.clear();
    comprobar(false);
    EXPECT_EQ(colorBoton(), kVerde);
    EXPECT_TRUE(dialogos.mensajes.isEmpty());

    // The next check with nothing new turns it back.
    servidor.responder(200, kIguales);
    comprobar(true);
    EXPECT_EQ(colorBoton(), QColor(Qt::black));
    EXPECT_EQ(accion->toolTip(), kPistaSinNovedades);
    EXPECT_TRUE(dialogos.mensajes.isEmpty());
}

TEST_F(UpdateButton, FailedOrUnreadableDownloadsKeepTheButtonsLook)
{
    arrancar(servidor.ubicacion());
    struct Caso {
        const char* caso;
        int estado;
        QByteArray cuerpo;
        QStringList mensajes;
    };
    // An error status counts as a failure even when its body is a valid version file. A readable
    // status whose body holds NUL bytes fails silently.
    const Caso casos[] = {
        {"not found", 404, kTablasNuevas, {QStringLiteral("Fichero no encontrado"), kSinConexion}},
        {"server error", 503, QByteArray(), {QStringLiteral("Error: 503 al descargar el fichero"), kSinConexion}},
        {"binary", 200, QByteArray("7.7.14\0\0\n\n", 10), {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        dialogos.mensajes.clear();
        servidor.responder(c.estado, c.cuerpo);
        // Even with alArrancar false, a failed download still shows both messages.
        comprobar(false);
        EXPECT_EQ(dialogos.mensajes, c.mensajes);
        EXPECT_EQ(colorBoton(), disenio);
        EXPECT_EQ(accion->toolTip(), QStringLiteral("Actual."));
    }
}

TEST_F(UpdateButton, NoServerListeningSaysSoAtStartUp)
{
    // The port has no listener, so the connection is refused and only the no-connection message is
    // shown.
    arrancar(QStringLiteral("http://127.0.0.1:%1/").arg(qvtest::puertoSinServidor()));
    comprobar(true);
    EXPECT_EQ(dialogos.mensajes, QStringList{kSinConexion});
    EXPECT_EQ(accion->toolTip(), QStringLiteral("Actual."));
}

// There are two ways to skip the check: notices turned off, or an empty download location. In both
// cases no request reaches the server.
TEST_F(UpdateButton, NoCheckWhenNoticesAreOffOrNoServerIsNamed)
{
    servidor.responder(200, kTablasNuevas);
    arrancar(servidor.ubicacion());
    md->config().AvisActu = false;
    EXPECT_EQ(ComprobarActualizaciones(*md, dialogos, accion, true), nullptr);

    arrancar(QString());
    md->config().AvisActu = true;
    EXPECT_EQ(ComprobarActualizaciones(*md, dialogos, accion, true), nullptr);

    // Lets any request that had been queued go out before the server's log is checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(servidor.peticiones.isEmpty());
    EXPECT_TRUE(dialogos.mensajes.isEmpty());
    EXPECT_EQ(colorBoton(), disenio);
    EXPECT_EQ(accion->toolTip(), QStringLiteral("Actual."));
}

// The second call returns the running check instead of starting another, so the server sees one
// request and one message appears.
TEST_F(UpdateButton, ASecondRequestWhileOneRunsJoinsIt)
{
    arrancar(servidor.ubicacion());
    servidor.responder(200, kTablasNuevas);
    ComprobacionActualizaciones* primera = ComprobarActualizaciones(*md, dialogos, accion, true);
    EXPECT_EQ(ComprobarActualizaciones(*md, dialogos, accion, false), primera);
    QSignalSpy fin(primera, &ComprobacionActualizaciones::terminada);
    ASSERT_TRUE(fin.wait(60000));
    EXPECT_EQ(servidor.peticiones.size(), 1);
    EXPECT_EQ(dialogos.mensajes, QStringList{kHayActualizaciones});
}

// The update button's own action: the published bundle downloaded over https,
// checked, its changes shown and applied when the user says so.
class UpdateAction : public UpdateButton {
protected:
    // A bundle of the database in use, its tables version set to `version`.
    QByteArray paquete(const QString& version)
    {
        // Packs the current database as of 2027-01-15. The version field and CONTROL.csv are then
        // overwritten so the bundle claims the given tables version.
        PaqueteTablas p;
        QString mensaje;
        EXPECT_EQ(PaqueteDeBaseDatos(*md->BD(), QDate(2027, 1, 15), p, mensaje), FinTablas::Hecho);
        p.version = version;
        p.ficheros[QStringLiteral("CONTROL.csv")] =
            "VERSIONDB,VERMINPROG,TIPO,TEXTOTABLA,TEXTOPROG,TEXTO,CAMPO1,CAMPO2,CAMPO3\n" + version.toUtf8()
            + ",7.0.00,QRV,,,,,,\n";
        QList<FicheroZip> entradas;
        for (const auto& [nombre, datos] : FicherosDelPaquete(p))
            entradas << FicheroZip{nombre, datos};
        QString error;
        return escribirZip(entradas, error);
    }

    // Passing different published and served zips lets a test make the SHA-256 in the version file
    // disagree with the bytes actually downloaded.
    void publicar(qvtest::ServidorHttp& s, const QByteArray& zipPublicado, const QByteArray& zipServido)
    {
        s.responderRuta(QStringLiteral("/d/Verquorv7.txt"), 200,
                        "7.7.13 01/11/2023\r\ntest-2 15/01/2027 tablas-test-2.zip " + Sha256(zipPublicado).toLatin1()
                            + "\r\n");
        s.responderRuta(QStringLiteral("/d/tablas-test-2.zip"), 200, zipServido);
    }

    // Runs the action until it has said something.
    void actualizar()
    {
        // Actualiza returns true once the action has started. Polling then allows up to 600 × 100
        // ms = 60 s for the first message.
        ASSERT_TRUE(Actualiza(*md, dialogos, accion));
        for (int i = 0; i < 600 && dialogos.mensajes.isEmpty(); ++i)
            QTest::qWait(100);
        ASSERT_FALSE(dialogos.mensajes.isEmpty());
    }

    // Building this server creates the certificate on first use, so later https requests in the
    // process trust it.
    qvtest::ServidorHttp seguro{true};
};

TEST_F(UpdateAction, NewerTablesAreDownloadedCheckedAndImportedWhenTheUserSaysSo)
{
    arrancar(seguro.ubicacion());
    const QByteArray zip = paquete(QStringLiteral("test-2"));
    publicar(seguro, zip, zip);
    // The first yes agrees to the download and the second agrees to the import once the changes
    // are shown.
    dialogos.respuestas = {Dialogos::Respuesta::Si, Dialogos::Respuesta::Si};
    actualizar();
    ASSERT_EQ(dialogos.preguntas.size(), 2);
    EXPECT_EQ(dialogos.preguntas[0],
              QStringLiteral("Hay tablas nuevas: versión test-2 (instaladas: test-1).\n¿Desea descargarlas e importarlas?"));
    EXPECT_TRUE(dialogos.preguntas[1].startsWith(
        QStringLiteral("Tablas instaladas: test-1; tablas del paquete: test-2\nCONTROL: 0 añadidas, 1 cambiadas, 0 quitadas\n"
                       "  ~ 1: VERSIONDB test-1 → test-2\n")));
    EXPECT_TRUE(dialogos.preguntas[1].endsWith(QStringLiteral("\n\n¿Desea importar estas tablas?")));
    ASSERT_EQ(dialogos.mensajes.size(), 1);
    EXPECT_TRUE(dialogos.mensajes[0].startsWith(QStringLiteral("Tablas actualizadas a la versión test-2. Copia de la base de datos anterior: ")));
    EXPECT_EQ(md->VersionDB, QStringLiteral("test-2"));
    EXPECT_EQ(md->BD()->control()->VERSIONDB, QStringLiteral("test-2"));
    EXPECT_EQ(colorBoton(), kVerde);
}

TEST_F(UpdateAction, NothingIsImportedWithoutTheUsersYesOrFromABundleThatIsNotThePublishedOne)
{
    arrancar(seguro.ubicacion());
    const QByteArray zip = paquete(QStringLiteral("test-2"));
    QByteArray otro = zip;
    // Flipping one bit of the middle byte keeps the size but changes the SHA-256.
    otro[otro.size() / 2] = char(otro[otro.size() / 2] ^ 1);
    struct Caso {
        const char* caso;
        QByteArray servido;
        std::deque<Dialogos::Respuesta> respuestas;
        QStringList mensajes;
    };
    const Caso casos[] = {
        {"a corrupted download", otro, {Dialogos::Respuesta::Si},
         {QStringLiteral("El paquete descargado no coincide con la suma SHA-256 publicada; no se usa")}},
        {"the changes refused", zip, {Dialogos::Respuesta::Si, Dialogos::Respuesta::No}, {}},
        {"no download", zip, {Dialogos::Respuesta::No}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        publicar(seguro, zip, c.servido);
        // Each case gets a fresh recorder but keeps the same database, so each case also shows the
        // previous ones left the tables at test-1.
        dialogos = qvtest::DialogosGrabados();
        dialogos.respuestas = c.respuestas;
        ASSERT_TRUE(Actualiza(*md, dialogos, accion));
        // Waits until a message appears or every queued answer has been used, then waits 200 ms
        // more so a late step would still show up.
        for (int i = 0; i < 600 && dialogos.mensajes.isEmpty() && dialogos.preguntas.size() < int(c.respuestas.size()); ++i)
            QTest::qWait(100);
        QTest::qWait(200);
        EXPECT_EQ(dialogos.mensajes, c.mensajes);
        EXPECT_EQ(md->BD()->control()->VERSIONDB, QStringLiteral("test-1"));
    }
}

TEST_F(UpdateAction, SaysWhenAllIsUpToDateAndDownloadsTablesOnlyOverHttps)
{
    arrancar(seguro.ubicacion());
    seguro.responder(200, kIguales);
    actualizar();
    EXPECT_EQ(dialogos.mensajes, QStringList{QStringLiteral("El programa y las tablas están al día (tablas test-1)")});

    // A second database points at the plain-http server. The version file is still fetched, but
    // the zip is never requested.
    arrancar(servidor.ubicacion());
    const QByteArray zip = paquete(QStringLiteral("test-2"));
    publicar(servidor, zip, zip);
    dialogos = qvtest::DialogosGrabados();
    dialogos.respuestas = {Dialogos::Respuesta::Si};
    actualizar();
    EXPECT_EQ(dialogos.mensajes, QStringList{QStringLiteral("Las tablas sólo se descargan de una dirección https; "
                                                            "impórtelas con Tablas > Importar tablas…")});
    EXPECT_EQ(servidor.peticiones, QStringList{QStringLiteral("GET /d/Verquorv7.txt HTTP/1.1")});
}

TEST_F(UpdateAction, ABundleChosenByTheUserIsImportedTheSameWay)
{
    // Importing a chosen file needs no download location. The file comes from the recorded file
    // dialog.
    arrancar(QString());
    const QString zip = dir.filePath(QStringLiteral("tablas.zip"));
    qvtest::writeFile(zip, paquete(QStringLiteral("test-2")));
    dialogos.ficheros = {zip};
    dialogos.respuestas = {Dialogos::Respuesta::Si};
    ImportarTablasExecute(*md, dialogos);
    ASSERT_EQ(dialogos.mensajes.size(), 1);
    EXPECT_TRUE(dialogos.mensajes[0].startsWith(QStringLiteral("Tablas actualizadas a la versión test-2.")));
    EXPECT_EQ(md->VersionDB, QStringLiteral("test-2"));

    dialogos = qvtest::DialogosGrabados();
    dialogos.ficheros = {zip};
    // Importing the same bundle again is rejected before any question is asked, because test-2 is
    // not later than the installed test-2.
    ImportarTablasExecute(*md, dialogos);
    EXPECT_EQ(dialogos.mensajes, QStringList{QStringLiteral("No se pueden importar las tablas:\nLa versión de las tablas "
                                                            "del paquete (test-2) no es posterior a la instalada (test-2)")});
    EXPECT_TRUE(dialogos.preguntas.isEmpty());
}

TEST_F(UpdateAction, WithoutADownloadLocationItPointsToTheImportOfABundle)
{
    arrancar(QString());
    // With no location the action doesn't start and points the user to importing a bundle instead.
    EXPECT_FALSE(Actualiza(*md, dialogos, accion));
    EXPECT_EQ(dialogos.mensajes, QStringList{QStringLiteral("La base de datos no tiene dirección de actualizaciones; "
                                                            "importe las tablas con Tablas > Importar tablas…")});
}
