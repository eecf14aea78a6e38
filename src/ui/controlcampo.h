#pragma once
// The control that shows each input a rule can refuse: its objectName, the same
// in every window that has it (the simulator's birth date is "FNac" as the main
// window's is).

#include "engine/rechazo.h"

#include <QString>

namespace qv {

// Empty for Campo::Ninguno and for a table's column (the column is its own name).
QString nombreDeControl(Campo campo);

}  // namespace qv
