#pragma once
// The case and the calculation as JSON and as text, for the command line.

#include "cli/escritorjson.h"
#include "engine/calculo.h"
#include "engine/estado.h"
#include "modelo/supuesto.h"

namespace qv::cli {

// Every field of the case by its name; the month arrays as a list of the months
// of the period.
void escribirCaso(EscritorJson& j, const Supuesto& caso);

// The period of the regulatory base and the legislation.
void escribirPeriodo(EscritorJson& j, const Supuesto& caso);

// The evaluation state left by the rules.
void escribirEstado(EscritorJson& j, const Estado& estado);

// The whole calculation of a case: result record, months, state, case, log,
// messages and whether the run is valid; then the keys of `extra`.
void escribirCalculo(EscritorJson& j, const Supuesto& caso, const Estado& estado, const Calculo& calculo);

// The result record as lines of text, one item a line.
QString calculoTexto(const Supuesto& caso, const Calculo& calculo);

}  // namespace qv::cli
