#pragma once
// The reduction coefficient of early retirement, CoefEdad, in percent: 100 is no
// reduction, 0 that the worker cannot retire on FHCau under the rule. One rule per
// legislation; each settles the coefficient shown (CoefFijado) and writes its
// explanation lines.

#include "engine/estado.h"
#include "engine/historial.h"
#include "engine/parametroslegales.h"
#include "engine/rechazo.h"
#include "modelo/supuesto.h"

#include <QDate>

namespace qv {

// Chooses the rule by the legislation, FHCau, Mutualista and the regime, and runs it.
ResultadoRegla CalculoCoeficiente(Supuesto& caso, Estado& estado, Historial& historial);

// The Law 27/2011 rule of the year of FHCau: the monthly tables from 2022, the
// quarterly rule before.
ResultadoRegla CalculoCoeficienteL27(Supuesto& caso, Estado& estado, Historial& historial);

// Law 27/2011: a reduction per quarter of anticipation by contribution band, with
// the old mutualist rule as the alternative when more favourable.
ResultadoRegla CalculoCoeficienteL27_2(Supuesto& caso, Estado& estado, Historial& historial);

// The same law as amended by Law 21/2021, for causing events from 2022: a
// reduction per month of anticipation from the tables of art. 207.2 (involuntary
// cessation, or voluntary after three months on the unemployment subsidy, art.
// 208.3) and art. 208.2 (voluntary), with the maximum lowered 0,50 % a quarter
// (art. 210.4; voluntary also in 2022 and 2023) or, for voluntary cessation from
// 2024, the reduction taken on the maximum (art. 210.3, DT 34ª). Mutualists keep
// the rule of Law 40/2007.
ResultadoRegla CalculoCoeficienteL27_2022(Supuesto& caso, Estado& estado, Historial& historial);

// Law 40/2007 for Law 27/2011 cases that stay under it: a reduction per year
// before the ordinary age.
ResultadoRegla CalculoCoeficienteL4027(Supuesto& caso, Estado& estado, Historial& historial);

// Law 40/2007 and the legislation before it: a reduction per year before 65, and
// the reduction of the sea workers' regime.
ResultadoRegla CalculoCoeficienteL40(Supuesto& caso, Estado& estado, Historial& historial);

}  // namespace qv
