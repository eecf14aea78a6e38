#pragma once
// The case and the calculation as JSON, for the command line.

#include "cases/supuesto.h"
#include "engine/calculo.h"
#include "engine/estado.h"

#include <QJsonObject>

namespace qv::cli {

// Every field of the case by its name; the month arrays as a list of the months
// of the period.
QJsonObject casoJson(const Supuesto& caso);

// The period of the regulatory base and the legislation.
QJsonObject periodoJson(const Supuesto& caso);

// The evaluation state left by the rules.
QJsonObject estadoJson(const Estado& estado);

// The whole calculation of a case: result record, months, state, case, log,
// messages and whether the run is valid.
QJsonObject calculoJson(const Supuesto& caso, const Estado& estado, const Calculo& calculo);

// The result record as lines of text, one item a line.
QString calculoTexto(const Supuesto& caso, const Calculo& calculo);

}  // namespace qv::cli
