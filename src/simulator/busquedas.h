#pragma once
// The simulator's targets: the earliest retirement date with a right to a
// pension, the earliest date with the best final percentage, and the
// contribution at the report date derived from a total at retirement. The
// searches halve the span of dates; each test is one evaluation.

#include "simulator/simulador.h"

#include <QStringList>
#include <optional>

namespace qv::simulador {

// Where a search leaves the retirement date, what it adds to MemInfo after the
// evaluation at that date, and what it tells the user (nothing when empty).
struct ResultadoBusqueda {
    QDate fecha;
    QStringList memInfo;
    ResultadoRegla aviso;
};

// "Edad mínima jubilación": the first day from 60 (and 2013) up to 99 on which
// the final percentage is not zero, moved when the contributions stop before
// it. May change the contribution mode (DiasMas with no days is Ninguna). Sets
// s.FHCau.
ResultadoBusqueda BusquedaEdadMinima(Simulacion& s, const QDate& hoy);

// "Jubilación máxima (edad/cotización)": the first day from 60 (and 2013) up to
// 100 with the final percentage reached at 100. Clears
// Mutualista. Sets s.FHCau.
ResultadoBusqueda BusquedaJubilacionMaxima(Simulacion& s, const QDate& hoy);

// CalculoFechaPuedeJubilar: the day of the right to ordinary retirement with
// `dias` contributed at `informe` and `diasMas` (0 or more) still to come; nothing
// when fifteen years are never reached.
std::optional<QDate> CalculoFechaPuedeJubilar(const Simulacion& s, int dias, int diasMas, const QDate& informe,
                                              const QDate& nacimiento);

// puedejubant: the days still missing on `fecha` for the 35 (voluntary) or 33
// (involuntary) years of early retirement, with `servicio` days of military
// service, `total` days at `fecha` and `diasMas` to come after `informe`; 0 when
// met, -1 when they cannot be reached.
int puedejubant(int cese, int servicio, int diasMas, int total, const QDate& informe, const QDate& fecha);

// The reverse projection: the contribution at the report date that gives
// `total` days at FHCau; the report date becomes FHCau. Refused when the mode
// cannot reach that total.
ResultadoRegla ProyeccionInversa(Simulacion& s, int total);

}  // namespace qv::simulador
