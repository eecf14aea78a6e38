#pragma once
// The contribution record of a case: days, whole years and months, decimal
// years, kept in step with each other; the childcare credit; the percentage by
// years of contribution under each legislation.

#include "engine/parametroslegales.h"
#include "engine/rechazo.h"
#include "modelo/supuesto.h"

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

// A contribution count as typed (the days, the whole years or the months
// beyond them): a whole number that is not negative, or nothing yet.
// Refused with the field's message otherwise.
ResultadoRegla ComprobarCampoCotizacion(Campo campo, const NumeroIndicado& cuenta);

// The days were edited: the decimal years and the years and months follow.
void CambioDiasCot(Supuesto& caso);

// The years or the months were edited: the days follow. Months above 11 are set
// back to 11 and refused.
ResultadoRegla CambioAnysMesesCot(Supuesto& caso);

class Historial;
struct Estado;

// The percentage scale of Law 27/2011 for the year of the causing event
// (TablaEscalaL27); a year before the table takes that of 2027.
EscalaL27 escalaPorcentajeL27(int anyo);
// 50 + the months above fifteen years by the scale; `exceso` gets the months at
// the second rate (0 when none).
double porcentajeEscalaL27(const EscalaL27& escala, int mesesSobre15, int* exceso = nullptr);
// The months above fifteen years of `dias` days of contribution as the scale
// counts them: whole years of 365 days and whole months of 30,41666 (negative
// below fifteen years).
int MesesSobre15L27(double dias);

// The number of children changed: the credited days follow (270 per child, at
// most five years). Refused when the text is not an integer.
ResultadoRegla CambioNumHijos(Supuesto& caso);
// The credited days changed: kept within the children's and the five-year limit.
ResultadoRegla CambioCotDiasCH(Supuesto& caso);
// The days of military service changed: at most a year. `aviso` gets the notice
// shown when a longer period was cut.
ResultadoRegla CambioEditMili(Supuesto& caso, QString* aviso = nullptr);

// The years counted for the percentage and for the coefficient, from the days.
void DerivarAnysCotizacion(Supuesto& caso, Estado& estado);

// The percentage by years of contribution under the legislation of the case,
// with the additional percentage for work after the legal age.
void calculoporcentaje(Supuesto& caso, Estado& estado, Historial& historial);
void calculoporcentajeL27(Supuesto& caso, Estado& estado, Historial& historial);
void calculoporcentajeL40(Supuesto& caso, Estado& estado, Historial& historial);

}  // namespace qv
