/*
 * Sends the calculation and simulation reports to a print preview, a printer or a PDF file, and
 * prints an image of a window when there is no report. Each printing path first picks a printer
 * with elegirImpresora, which keeps any printer it creates in the caller's unique_ptr for the
 * length of that call. Painting is left to PintarInforme or to a grab of the widget. Calculation
 * reports with fewer than kMesesInforme months fall back to a message or a window image instead.
 */
#include "ui/impresion.h"

#include "reports/pintorinforme.h"
#include "ui/dialogos.h"

#include <QAction>
#include <QDir>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

#include <memory>

namespace qv {

namespace {

const QString kFalloImpresion = QStringLiteral("Error al imprimir");

// The printer given, else the default one, else the one the user picks; null
// when the user cancels. `propia` keeps a printer made here.
QPrinter* elegirImpresora(QPrinter* dada, std::unique_ptr<QPrinter>& propia, QWidget* padre)
{
    if (dada)
        return dada;
    // The printer is made even when a default printer exists, and is then used as constructed,
    // with no dialog. The dialog appears only when the system has no default printer.
    propia = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (QPrinterInfo::defaultPrinter().isNull()) {
        QPrintDialog dialogo(propia.get(), padre);
        if (dialogo.exec() != QDialog::Accepted)
            return nullptr;
    }
    return propia.get();
}

// The window as the screen shows it, as large as the page allows.
bool pintarVentana(QWidget& ventana, QPrinter& impresora, const QList<QWidget*>& ocultar)
{
    QList<QWidget*> ocultos;
    for (QWidget* w : ocultar) {
        // Only widgets visible now are hidden and later shown again, so a widget that was already
        // hidden stays hidden after the grab.
        if (w->isVisible()) {
            w->hide();
            ocultos << w;
        }
    }
    const QPixmap imagen = ventana.grab();
    for (QWidget* w : ocultos)
        w->show();
    QPainter p;
    if (!p.begin(&impresora))
        return false;
    const QRect area = p.viewport();
    // The image is scaled to fit the page while keeping its shape. For example, a 640×420 grab on
    // a 4800×6800 viewport is drawn 4800×3150 from the top-left corner.
    p.drawPixmap(QRect(area.topLeft(), imagen.size().scaled(area.size(), Qt::KeepAspectRatio)), imagen);
    return p.end();
}

// The report written as a PDF file where the user chose (nothing when they
// cancelled), and what came of it said.
template <class Informe>
void exportarA(const Informe& informe, const QString& path, Dialogos& dialogos)
{
    // An empty path means no file was chosen, so nothing is written and no message is shown.
    if (path.isEmpty())
        return;
    if (const auto fallo = ExportarPDF(informe, path)) {
        dialogos.mensaje(*fallo);
        return;
    }
    dialogos.mensaje(QStringLiteral("Generado el fichero: ") + QDir::toNativeSeparators(path));
}

}  // namespace

VistaPreviaInforme::VistaPreviaInforme(InformeCalculo informe, QWidget* padre)
    : QPrintPreviewDialog(padre)
    , informe_(std::move(informe))
{
    setWindowTitle(informe_.titulo);
    printer()->setDocName(informe_.titulo);
    printer()->setPageLayout(DisposicionInforme());
    // The report is kept as a member, so the paint handler, which runs each time the preview
    // repaints, reads a copy that lives as long as the dialog.
    connect(this, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* impresora) { PintarInforme(informe_, *impresora); });
    // The dialog's own action when it has one, so that its tool bar shows the mode too.
    if (auto* ancho = findChild<QAction*>(QStringLiteral("fitWidthAction")))
        ancho->trigger();
    else if (auto* vista = findChild<QPrintPreviewWidget*>())
        vista->fitToWidth();
    setWindowState(windowState() | Qt::WindowMaximized);
}

void VisualizarInforme(const InformeCalculo& informe, QWidget* ventana, Dialogos& dialogos)
{
    if (informe.numMeses < kMesesInforme) {
        dialogos.mensaje(TextoSinActualizacion()
                         + QStringLiteral(" \n\r pulse sobre la impresora si quiere una copia de la pantalla"));
        return;
    }
    VistaPreviaInforme vista(informe, ventana);
    vista.exec();
}

void VisualizarInforme(const InformeSimulacion& informe, QWidget* ventana)
{
    QPrintPreviewDialog vista(ventana);
    vista.setWindowTitle(informe.titulo);
    vista.printer()->setDocName(informe.titulo);
    vista.printer()->setPageLayout(DisposicionInforme());
    QObject::connect(&vista, &QPrintPreviewDialog::paintRequested, &vista,
                     [&informe](QPrinter* impresora) { PintarInforme(informe, *impresora); });
    vista.exec();
}

void ExportarInformePDF(const InformeSimulacion& informe, const QString& carpeta, const QString& propuesto,
                        Dialogos& dialogos)
{
    exportarA(informe, dialogos.ficheroGuardar(carpeta, QStringLiteral("Pdf (*.pdf);;Todos (*.*)"), propuesto),
              dialogos);
}

void ImprimirVentana(QWidget* ventana, Dialogos& dialogos, QPrinter* impresora, const QList<QWidget*>& ocultar)
{
    std::unique_ptr<QPrinter> propia;
    QPrinter* destino = elegirImpresora(impresora, propia, ventana);
    if (!destino || !ventana)
        return;
    if (!pintarVentana(*ventana, *destino, ocultar))
        dialogos.mensaje(kFalloImpresion);
}

void ImprimirInforme(const InformeCalculo& informe, QWidget* ventana, Dialogos& dialogos, QPrinter* impresora)
{
    if (informe.numMeses < kMesesInforme) {
        // Below the month minimum the window image is printed first, then the message explains why
        // there is no report.
        ImprimirVentana(ventana, dialogos, impresora);
        dialogos.mensaje(TextoSinActualizacion());
        return;
    }
    std::unique_ptr<QPrinter> propia;
    QPrinter* destino = elegirImpresora(impresora, propia, ventana);
    if (!destino)
        return;
    // The document name is set on whichever printer was chosen, so a printer supplied by the
    // caller is renamed too.
    destino->setDocName(informe.titulo);
    if (!PintarInforme(informe, *destino))
        dialogos.mensaje(kFalloImpresion);
}

void ExportarInformePDF(const InformeCalculo& informe, const Supuesto& caso, Dialogos& dialogos)
{
    if (informe.numMeses < kMesesInforme) {
        dialogos.mensaje(TextoSinActualizacion());
        return;
    }
    exportarA(informe, dialogos.ficheroGuardar(caso.DirectorioFichero, QStringLiteral("pdf (*.pdf)"), NombrePDF(caso)),
              dialogos);
}

}  // namespace qv
