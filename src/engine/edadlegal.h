#pragma once
// The ordinary retirement age of Law 27/2011, which rises from 65 to 67 between
// 2013 and 2027 unless the contribution reaches the threshold of the year, and
// the searches for the day on which a worker meets it.

#include "engine/parametroslegales.h"

#include <QDate>

namespace qv {

// The hidden option of the callers: the worker keeps contributing every day after
// the date of the data.
constexpr bool CotizacionContinua = true;

// Contribution days in years and months (365 days read as 0 years 12 months).
AnysMeses CotizacionAnysMeses(double dias);

// The legal age for a contribution of `dias` in the year `anyo`.
AnysMeses EdadLegal(double dias, int anyo);

// `edad` when it meets the legal age of the year of `fecha` for a contribution of
// `dias`; otherwise zero.
AnysMeses CumpleEdadOrdL27(double dias, AnysMeses edad, const QDate& fecha);
// The same test, as the simulator's searches call it.
AnysMeses ComprobarArt161a(double dias, AnysMeses edad, const QDate& fecha);

struct JubilacionOrdinaria {
    QDate fecha;
    AnysMeses edad;
};

// The first day from the 65th birthday on which the worker meets the legal age,
// with `dias` contributed at `fechaDatos` (growing by one a day when `continua`),
// and the age then. When none is found up to the 99th birthday: the 67th
// birthday and age 0.
JubilacionOrdinaria Calculjubord(double dias, bool continua, const QDate& nacimiento, const QDate& fechaDatos);

// The age at which the legal age is met, contributing every day after
// `fechaDatos`; 67 from the 67th birthday on.
// Zero when not found (the caller shows "fechajubil en anticipada es cero").
AnysMeses CalcularEdadJubilacionAnticipada(double dias, const QDate& fechaDatos, const QDate& nacimiento);

// The date of the right to ordinary retirement for `dias` contributed on `fecha`,
// contributing every day after it: `fecha` itself when the threshold of its year
// is already reached; otherwise the earlier of the day the threshold is reached
// and the day the legal age is reached with 15 years contributed.
QDate calcularDchoJubLegal(double dias, const QDate& fecha, const QDate& nacimiento);

}  // namespace qv
