#pragma once
// The printing commands of the result page: preview, printing and PDF export of
// the calculation report. Under 25 months there is no report; each command then
// does what the main window does in its place.

#include "modelo/supuesto.h"
#include "reports/informe.h"
#include "reports/informesimulacion.h"

#include <QList>
#include <QPrintPreviewDialog>

class QPrinter;
class QWidget;

namespace qv {

class Dialogos;

// The preview of the report: maximised, at page width, titled with the case name.
class VistaPreviaInforme : public QPrintPreviewDialog {
public:
    VistaPreviaInforme(InformeCalculo informe, QWidget* padre);

private:
    InformeCalculo informe_;
};

// Preview (VisualizarExecute, "&Pantalla"): shows the preview modally; under 25
// months only the message that there is nothing to update.
void VisualizarInforme(const InformeCalculo& informe, QWidget* ventana, Dialogos& dialogos);

// Print (ImprimirExecute, "&Impresora"): prints the report on `impresora`, or
// straight on the default printer when it is null (the print dialog when the
// system has none). Under 25 months it prints `ventana` itself and says why.
void ImprimirInforme(const InformeCalculo& informe, QWidget* ventana, Dialogos& dialogos,
                     QPrinter* impresora = nullptr);

// PDF (BotPDFClick): under 25 months only the message. Otherwise the save dialog
// proposes NombrePDF in the case's folder, the report goes to the file chosen and
// "Generado el fichero: " tells where.
void ExportarInformePDF(const InformeCalculo& informe, const Supuesto& caso, Dialogos& dialogos);

// The simulation report in its preview, from which it is printed.
void VisualizarInforme(const InformeSimulacion& informe, QWidget* ventana);

// The simulation report as a PDF file: the save dialog proposes `propuesto` in
// `carpeta`, and "Generado el fichero: " tells where it went.
void ExportarInformePDF(const InformeSimulacion& informe, const QString& carpeta, const QString& propuesto,
                        Dialogos& dialogos);

// BotImpPant: an image of the window on one page of `impresora` (the default
// printer when null); the widgets in `ocultar` are left out of the image.
void ImprimirVentana(QWidget* ventana, Dialogos& dialogos, QPrinter* impresora = nullptr,
                     const QList<QWidget*>& ocultar = {});

}  // namespace qv
