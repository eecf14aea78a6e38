#pragma once
// The side calculators from the command line, for batch work and for checking
// them without windows; each answers JSON like the calculation of a case:
//   quorvan-calc [--db FICHERO] comparar SUPUESTO.BCO [--desde AAAAMM] [--hasta AAAAMM]
//   quorvan-calc carencia --fnac DD/MM/AAAA --fhcau DD/MM/AAAA [--incapacidad] PERIODOS.csv
// Bad input gets one message on standard error and its exit code, never a
// partial answer.

#include "app/avisos.h"
#include "cli/salida.h"

#include <QStringList>

namespace qv::cli {

// Whether the command line names a side calculator ("comparar", "carencia").
bool EsCalculadora(const QStringList& argumentos);

// Runs it; messages go to `avisos`, the answer to standard output.
int EjecutarCalculadora(const QStringList& argumentos, Avisos& avisos);

}  // namespace qv::cli
