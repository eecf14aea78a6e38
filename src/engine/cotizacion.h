#pragma once
// The contribution record of a case: days, whole years and months, decimal
// years, kept in step with each other; the childcare credit; the percentage by
// years of contribution under each legislation.

#include "cases/supuesto.h"
#include "engine/rechazo.h"

#include <QDate>

namespace qv {

// The days were edited: the decimal years and the years and months follow.
void CambioDiasCot(Supuesto& caso);

// The years or the months were edited: the days follow. Months above 11 are set
// back to 11 and refused.
ResultadoRegla CambioAnysMesesCot(Supuesto& caso);

}  // namespace qv
