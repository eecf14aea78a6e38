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

using namespace qv;

namespace {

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
const QByteArray kIguales = "7.7.13 01/11/2023\r\ntest-1 01/11/2026\r\n";

class UpdateButton : public ::testing::Test {
protected:
    UpdateButton()
        : settings(dir.filePath(QStringLiteral("config.ini")), QSettings::IniFormat)
    {
        accion = barra.addAction(QStringLiteral("Actual."));
        accion->setObjectName(QStringLiteral("BotActualiza"));
        accion->setToolTip(QStringLiteral("Actual."));
        boton = qobject_cast<QToolButton*>(barra.widgetForAction(accion));
        disenio = boton->palette().color(QPalette::ButtonText);
    }

    void arrancar(const QString& ubicacion)
    {
        md.reset();
        auto tablas = qvtest::minimalTables();
        tablas[QStringLiteral("DATOS")] =
            QStringLiteral("NUM,NOMBRE,HOST,USUARIO,PASSWORD,DIRECTORIO,PAG_WEB,DIR_CORREO,PAG_WEB_DOWN\n1,Quorvan,,,,,,,")
            + ubicacion + QLatin1Char('\n');
        const Paths paths{dir.path() + QLatin1Char('/'), dir.path(), dir.path(), {}};
        md = std::make_unique<TMD>(paths, settings, avisos, qvtest::makeDatabase(dir.path(), tablas));
        md->DataModuleCreate();
        ASSERT_FALSE(md->BDErronea);
    }

    // Runs the check to its end, as the main window starts it.
    void comprobar(bool alArrancar)
    {
        ComprobacionActualizaciones* c = ComprobarActualizaciones(*md, dialogos, accion, alArrancar);
        ASSERT_TRUE(c);
        QSignalSpy fin(c, &ComprobacionActualizaciones::terminada);
        ASSERT_TRUE(fin.wait(60000));
    }

    QColor colorBoton() const { return boton->palette().color(QPalette::ButtonText); }

    QTemporaryDir dir;
    QSettings settings;
    qvtest::RecordingAvisos avisos;
    std::unique_ptr<TMD> md;
    qvtest::DialogosGrabados dialogos;
    qvtest::ServidorHttp servidor;
    QToolBar barra;
    QAction* accion = nullptr;
    QToolButton* boton = nullptr;
    QColor disenio;
};

}  // namespace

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
    const Caso casos[] = {
        {"not found", 404, kTablasNuevas, {QStringLiteral("Fichero no encontrado"), kSinConexion}},
        {"server error", 503, QByteArray(), {QStringLiteral("Error: 503 al descargar el fichero"), kSinConexion}},
        {"binary", 200, QByteArray("7.7.14\0\0\n\n", 10), {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        dialogos.mensajes.clear();
        servidor.responder(c.estado, c.cuerpo);
        comprobar(false);
        EXPECT_EQ(dialogos.mensajes, c.mensajes);
        EXPECT_EQ(colorBoton(), disenio);
        EXPECT_EQ(accion->toolTip(), QStringLiteral("Actual."));
    }
}

TEST_F(UpdateButton, NoServerListeningSaysSoAtStartUp)
{
    arrancar(QStringLiteral("http://127.0.0.1:%1/").arg(qvtest::puertoSinServidor()));
    comprobar(true);
    EXPECT_EQ(dialogos.mensajes, QStringList{kSinConexion});
    EXPECT_EQ(accion->toolTip(), QStringLiteral("Actual."));
}

TEST_F(UpdateButton, NoCheckWhenNoticesAreOffOrNoServerIsNamed)
{
    servidor.responder(200, kTablasNuevas);
    arrancar(servidor.ubicacion());
    md->config().AvisActu = false;
    EXPECT_EQ(ComprobarActualizaciones(*md, dialogos, accion, true), nullptr);

    arrancar(QString());
    md->config().AvisActu = true;
    EXPECT_EQ(ComprobarActualizaciones(*md, dialogos, accion, true), nullptr);

    QCoreApplication::processEvents();
    EXPECT_TRUE(servidor.peticiones.isEmpty());
    EXPECT_TRUE(dialogos.mensajes.isEmpty());
    EXPECT_EQ(colorBoton(), disenio);
    EXPECT_EQ(accion->toolTip(), QStringLiteral("Actual."));
}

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

TEST(UpdateAction, OnlyPointsToTheSiblingProgram)
{
    qvtest::DialogosGrabados dialogos;
    Actualiza(dialogos);
    EXPECT_EQ(dialogos.mensajes, QStringList{QStringLiteral("Actualice las tablas a través del programa Tramavita")});
}
