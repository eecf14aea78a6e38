/*
 * Implements the window's auxiliary commands and the application-wide F1 help. The constructor
 * installs an event filter on the whole application that sends F1 in any modal window to ayuda,
 * with a topic chosen from that window's objectName. anadirMenuAyuda adds the manual, the current
 * screen's topic, the update check and the maker's pages. Outside programs are started detached by
 * path, and pages open in the desktop browser; each failure is reported through dialogos_.
 * retencionIRPF may first put the last yearly pension into the case, then runs the configured
 * program or falls back to the tax agency page for the causing year.
 */
#include "ui/comandosauxiliares.h"

#include "app/modulodatos.h"
#include "common/texts.h"
#include "engine/calculo.h"
#include "engine/limites.h"
#include "presentacion/resultadomostrado.h"
#include "refdata/refdata.h"
#include "ui/acercade.h"
#include "ui/actualizacion.h"
#include "ui/ayuda.h"
#include "ui/dialogos.h"
#include "ui/enlacecaso.h"
#include "ui/programas.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QMenu>
#include <QProcess>
#include <QUrl>

namespace qv {

namespace {

// F1 in a modal window opens the help page of that window; the main window has
// its own key for it. Windows with no page of their own open the manual.
class AyudaDeVentanas : public QObject {
public:
    AyudaDeVentanas(std::function<void(const QString&)> ayuda, QObject* parent)
        : QObject(parent)
        , ayuda_(std::move(ayuda))
    {
    }

    // Maps a modal window's objectName to a help topic. For example, "TFormUtils2" gives
    // "Utilidades", and any name not listed gives "Introduccion", the manual.
    static QString tema(const QString& ventana)
    {
        static const std::pair<const char*, const char*> temas[] = {
            {"TFormSimulador", "SupuestosL27"}, {"TFormUtils1", "Utilidades"},      {"TFormUtils2", "Utilidades"},
            {"TFormMes25", "Utilidades"},       {"TFormVerListBona", "Utilidades"}, {"TFormVerListBona2", "Utilidades"},
            {"TFormImportar", "EntradaBases"},  {"FormSumaBases", "EntradaBases"},
        };
        for (const auto& [nombre, t] : temas)
            if (ventana == QLatin1String(nombre))
                return QString::fromLatin1(t);
        return QStringLiteral("Introduccion");
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Every other event, and every key other than F1, goes on to the normal handling.
        if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_F1)
            return QObject::eventFilter(o, e);
        QWidget* modal = QApplication::activeModalWidget();
        // With no modal window, F1 is not consumed, so it reaches the main window's own help key.
        if (!modal)
            return false;
        ayuda_(tema(modal->objectName()));
        // F1 is consumed, so the modal window does not also act on it.
        return true;
    }

private:
    std::function<void(const QString&)> ayuda_;
};

}  // namespace

ComandosAuxiliares::ComandosAuxiliares(EnlaceCaso& enlace, ModuloDatos& md, const Calculo& calculo, QWidget* ventana)
    : QObject(ventana)
    , enlace_(enlace)
    , md_(md)
    , calculo_(calculo)
    , ventana_(ventana)
    , caso_(enlace.caso)
    , dialogos_(enlace.dialogos)
{
    // The filter is a child of this object and is deleted with it. Because it is installed on
    // qApp, it sees the key presses of every window.
    qApp->installEventFilter(new AyudaDeVentanas([this](const QString& tema) { ayuda(tema); }, this));
}

void ComandosAuxiliares::anadirMenuAyuda(QMenu* menu, std::function<QString()> temaPantalla, QAction* actualiza)
{
    menu->addAction(QStringLiteral("Manual ayuda"), this, [this] { ayuda(QStringLiteral("Introduccion")); });
    QAction* pantalla = menu->addAction(QStringLiteral("Ayuda de esta pantalla"), this,
                                        [this, tema = std::move(temaPantalla)] { ayuda(tema()); });
    pantalla->setObjectName(QStringLiteral("MAyudaPantalla"));
    // The standard help key makes this entry the main window's F1, which is the case the filter
    // leaves alone.
    pantalla->setShortcut(QKeySequence::HelpContents);
    menu->addAction(QStringLiteral("C&omprobar actualizaciones"), this,
                    [this, actualiza] { Actualiza(md_, dialogos_, actualiza); });
    // The maker's pages are configured in the reference database; with none
    // there is nothing to open.
    auto pagina = [menu, this](const QString& texto, const QString& url) {
        // An entry whose URL is empty stays disabled.
        menu->addAction(texto, this, [this, url] { abrirPagina(url); })->setEnabled(!url.isEmpty());
    };
    const refdata::DatosRow fabricante = datosFabricante(md_);
    // All three pages take the same PAG_WEB field of the maker's row.
    pagina(QStringLiteral("Descargar Cifrano (Calculadora)"), fabricante.PAG_WEB);
    pagina(QStringLiteral("Programa Tramavita"), fabricante.PAG_WEB);
    menu->addAction(QStringLiteral("Historial versiones"), this,
                    [this] { ayuda(QStringLiteral("Historiaversiones")); });
    menu->addAction(QStringLiteral("Acerca de..."), this, [this] { MostrarAcercaDe(md_, ventana_); });
    pagina(QStringLiteral("&Web"), fabricante.PAG_WEB);
}

void ComandosAuxiliares::ayuda(const QString& tema)
{
    // paginaAyuda supplies the path of the missing page for the message.
    if (!MostrarAyuda(tema, md_.paths().carpetaEnviada(), ventana_))
        dialogos_.mensaje(QStringLiteral("No se encuentra la página de ayuda: ")
                          + paginaAyuda(tema, md_.paths().carpetaEnviada()));
}

void ComandosAuxiliares::ejecutarPrograma(const QString& programa, const QString& mensajeFallo)
{
    // Started by its path with no shell between, so nothing in it is run as a command.
    if (programa.isEmpty() || !QProcess::startDetached(programa, {}))
        dialogos_.mensaje(mensajeFallo);
}

void ComandosAuxiliares::calculadora()
{
    // ProgramaCalculadora turns the configured Sub_Calcu into the program to run. An empty result
    // gets the same message as a failed start.
    ejecutarPrograma(ProgramaCalculadora(md_.config().Sub_Calcu),
                     QStringLiteral("       No es posible ejecutar la calculadora\r\n"
                                    "especifique la ruta en la pantalla de configuración"));
}

void ComandosAuxiliares::abrirPagina(const QString& url)
{
    // An empty or unusable URL fails to open and is reported, like any other failure.
    if (!QDesktopServices::openUrl(QUrl(url)))
        dialogos_.mensaje(QStringLiteral("No se puede abrir la página"));
}

void ComandosAuxiliares::retencionIRPF()
{
    // Only when ComboPresta is 0, the law is not LA40 and the result has a yearly total: the total
    // shown by MostrarResultado is read back with NumeroIndicado::leer into EPensionF, the
    // withholding is recomputed and the case is shown again.
    if (caso_.ComboPresta == 0 && caso_.legislacion != Legislacion::LA40 && calculo_.resultado.totalAnual.valor) {
        caso_.EPensionF = NumeroIndicado::leer(MostrarResultado(calculo_.resultado).LTotAny.texto);
        CalcularRetencion(caso_);
        enlace_.mostrarCaso();
    }
    // A configured program wins over the web page; a path of only blanks counts as none.
    if (!md_.config().Sub_Reten.trimmed().isEmpty()) {
        ejecutarPrograma(ProgramaEjecutable(md_.config().Sub_Reten),
                         QStringLiteral(" No es posible ejecutar el programa retenciones,\r\n"
                                        "especifique la ruta en la pantalla de configuración"));
        return;
    }
    // The year is that of the causing date, or the current year when that date is not set. For
    // example, a causing date in 2021 looks up the 2021 link.
    const int anyo = caso_.FHCau.fecha().value_or(QDate::currentDate()).year();
    // Without the reference database, there is no link, and the message below is shown.
    const auto enlace = md_.BD() ? md_.BD()->irpfLink(anyo) : std::nullopt;
    if (!enlace || enlace->WEBAEAT.isEmpty()) {
        dialogos_.mensaje(QStringLiteral("No se encuentra el enlace con la página de retenciones de ")
                          + QString::number(anyo));
        return;
    }
    // The user is warned, with the year and the address, before the browser opens.
    dialogos_.mensaje(QStringLiteral("Va a conectar con la web de la AEAT, podría no funcionar en este momento  \n\r")
                      + QString::number(anyo) + QStringLiteral("   ") + enlace->WEBAEAT);
    abrirPagina(enlace->WEBAEAT);
}

}  // namespace qv
