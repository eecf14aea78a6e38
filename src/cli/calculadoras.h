#pragma once
// The side calculators from the command line, for batch work and for checking
// them without windows; each answers JSON like the calculation of a case:
//   quorvan-calc [--db FICHERO] comparar SUPUESTO.BCO [--desde AAAAMM] [--hasta AAAAMM]
//   quorvan-calc carencia --fnac DD/MM/AAAA --fhcau DD/MM/AAAA [--incapacidad] PERIODOS.csv
// Bad input gets one message on standard error and its exit code, never a
// partial answer.

#include "app/avisos.h"

#include <QStringList>

namespace qv::cli {

// Exit codes, the same for every command of quorvan-calc.
inline constexpr int kSalidaOk = 0;          // computed
inline constexpr int kSalidaNoValido = 1;    // the case or the input is not valid (the reason printed)
inline constexpr int kSalidaUso = 2;         // the command line itself
inline constexpr int kSalidaEntrada = 3;     // the input file cannot be read
inline constexpr int kSalidaBaseDatos = 4;   // the reference database
inline constexpr int kSalidaEscritura = 5;   // an output cannot be written

// Whether the command line names a side calculator ("comparar", "carencia").
bool EsCalculadora(const QStringList& argumentos);

// Runs it; messages go to `avisos`, the answer to standard output.
int EjecutarCalculadora(const QStringList& argumentos, Avisos& avisos);

}  // namespace qv::cli
