#pragma once
// The case and the calculation as JSON, for the command line.

#include "cases/supuesto.h"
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

}  // namespace qv::cli
