#pragma once
// The simulation report: its text (MemoInforme) and the report the painter
// prints from it.

#include "reports/informesimulacion.h"
#include "simulator/simulador.h"

#include <QDateTime>

namespace qv::simulador {

// GenerarInforme: the inputs, the explanation lines, the short messages and the
// summary of an evaluation at s.FHCau (`e`), written on `hoy`. `memInfo` is what
// MemInfo shows, which a search may have added to.
QStringList GenerarInforme(const Simulacion& s, const Evaluacion& e, const QStringList& memInfo, const QDate& hoy);

InformeSimulacion ConstruirInformeSimulacion(const Simulacion& s, const Evaluacion& e, const QStringList& memInfo,
                                             const QDate& hoy);

// The PDF file proposed at `ahora`: "Supuesto_" ddmmyy-hhmmss ".pdf".
QString NombrePDFSimulacion(const QDateTime& ahora);

}  // namespace qv::simulador
