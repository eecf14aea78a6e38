#pragma once
// A new case: every field back to its default.

#include "app/configstore.h"
#include "modelo/supuesto.h"

#include <QDate>

namespace qv {

// Resets the case on day `hoy`: defaults, the user's view options, the
// legislation and period of today, and no file.
void Nuevo(Supuesto& caso, const Configuracion& config, const QDate& hoy);
void LimpiarTodo(Supuesto& caso, const Configuracion& config, const QDate& hoy);
// The configuration's view options of a new case.
void Llenar_campos(Supuesto& caso, const Configuracion& config);
// Empties the month arrays.
void LimpiarTablaBases(Supuesto& caso);

}  // namespace qv
