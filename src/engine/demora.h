#pragma once
// The additional percentage for work after the ordinary retirement age: the
// complete years counted, their band, and the addition to the percentage.

#include "cases/supuesto.h"
#include "engine/estado.h"
#include "engine/historial.h"
#include "engine/rechazo.h"

namespace qv {

// The complete years after the ordinary date (or 65), their cap and band; sets
// FechaOrdinaria. Run whenever the contribution or the dates change.
void PonerCKMasde65(Supuesto& caso, Estado& estado);

// Adds the additional percentage of the chosen band to PorcenCot.
void CalculoMasde65(Supuesto& caso, Estado& estado, Historial& historial);
void CalculoMasde65L27(Supuesto& caso, Estado& estado, Historial& historial, double tasa);
void CalculoMasde65L40(Supuesto& caso, Estado& estado, Historial& historial, double tasa);

// The user's choices, kept within their bounds (the caller then re-runs the
// evaluation).
void AjustarMas65L27(Supuesto& caso, const Estado& estado);
void ElegirBandaL27(Supuesto& caso, const Estado& estado, int banda);
void ElegirBandaL40(Supuesto& caso, Estado& estado, int banda);
// Contributions after 65 under the legislation before Law 40/2007.
ResultadoRegla CambioValeMasde65(Supuesto& caso);
ResultadoRegla CambioMas65(Supuesto& caso, const Estado& estado);

}  // namespace qv
