#pragma once
// The contribution record of a case: days, whole years and months, decimal
// years, kept in step with each other; the childcare credit; the percentage by
// years of contribution under each legislation.

#include "cases/supuesto.h"
#include "engine/rechazo.h"

#include <QDate>

namespace qv {

// How the childcare credit is counted: at the causing event (days per child of
// its year), or at 270 days per child, used to place the ordinary retirement date.
enum class ModoDiasCH { AlHechoCausante = 0, Completo = 1 };

// Days credited for childcare to `hijos` children, at most the `interrupcion` days
// the career was interrupted and never more than five years.
int DiasxCH(int hijos, int interrupcion, const QDate& fecha, ModoDiasCH modo);
// The same from the case's inputs (ENumHijos, ECotDiasCH) at FHCau.
int DiasxCH(const Supuesto& caso, ModoDiasCH modo);

// The days were edited: the decimal years and the years and months follow.
void CambioDiasCot(Supuesto& caso);

// The years or the months were edited: the days follow. Months above 11 are set
// back to 11 and refused.
ResultadoRegla CambioAnysMesesCot(Supuesto& caso);

}  // namespace qv
