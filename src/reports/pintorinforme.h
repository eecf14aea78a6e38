#pragma once
// The calculation report laid out on paper: one painter for the printer, the
// preview and the PDF file. Painting needs a GUI application (for the fonts),
// never a screen.

#include "reports/informe.h"
#include "reports/informesimulacion.h"

#include <QPageLayout>
#include <QString>
#include <optional>

class QPagedPaintDevice;

namespace qv {

// A4 portrait; margins of 13 mm left, 7 mm right, 10 mm top and bottom.
QPageLayout DisposicionInforme();

// Paints every page of the report on `dispositivo`, after giving it the report's
// page layout. False when the device cannot be painted on.
bool PintarInforme(const InformeCalculo& informe, QPagedPaintDevice& dispositivo);

// The simulation report: its title on every page and its lines one under the
// other, as many pages as they take.
bool PintarInforme(const InformeSimulacion& informe, QPagedPaintDevice& dispositivo);

// Writes the report as a PDF file. The file at `path` is replaced only by a
// complete report. Returns the failure message.
std::optional<QString> ExportarPDF(const InformeCalculo& informe, const QString& path);
std::optional<QString> ExportarPDF(const InformeSimulacion& informe, const QString& path);

}  // namespace qv
