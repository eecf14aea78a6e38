#pragma once
// The additional percentage for work after the ordinary retirement age: the
// complete years counted, their band, and the addition to the percentage.

#include "engine/estado.h"
#include "engine/historial.h"
#include "engine/rechazo.h"
#include "modelo/supuesto.h"

namespace qv {

// The complete years after the ordinary date (or 65), their cap and band; sets
// FechaOrdinaria. Run whenever the contribution or the dates change.
void PonerCKMasde65(Supuesto& caso, Estado& estado);

// The delay complement of the law in force on FHCau: the rule of art. 210.2 from
// 2022 for Law 27/2011, CalculoMasde65 otherwise.
void CalculoComplementoDemora(Supuesto& caso, Estado& estado, Historial& historial);

// The additional percentage a complete year of delay earns under Law 27/2011 as
// a percentage: the band's rate (R65L27) before 2022, 4 % from 2022 (art. 210.2.a).
double TasaDemoraL27(const QDate& fhcau, int banda);

// Adds the additional percentage of the chosen band to PorcenCot.
void CalculoMasde65(Supuesto& caso, Estado& estado, Historial& historial);
void CalculoMasde65L27(Supuesto& caso, Estado& estado, Historial& historial, double tasa);
void CalculoMasde65L40(Supuesto& caso, Estado& estado, Historial& historial, double tasa);

// Art. 210.2 as amended by Law 21/2021 (events from 2022) and RDL 11/2024: 4 % a
// complete year, half a year more for a period over six months after the second
// (from 01/04/2025); or a lump sum for those years (its amount is the result
// run's); or, by RD 371/2023, 2 % a year and half the lump sum, for two years or
// more, the lump sum counting ten years at most.
void CalculoMasde65L27_2022(Supuesto& caso, Estado& estado, Historial& historial);

// The user's choices, kept within their bounds (the caller then re-runs the
// evaluation).
void AjustarMas65L27(Supuesto& caso, const Estado& estado);
void ElegirBandaL27(Supuesto& caso, const Estado& estado, int banda);
void ElegirBandaL40(Supuesto& caso, Estado& estado, int banda);
// The percentage by the years contributed alone, without the additional one for
// the years after the ordinary age: nothing when there is no additional one.
std::optional<double> PorcentajeSinAdicional(const Estado& estado);
// Contributions after 65 under the legislation before Law 40/2007.
ResultadoRegla CambioValeMasde65(Supuesto& caso);
ResultadoRegla CambioMas65(Supuesto& caso, const Estado& estado);

}  // namespace qv
