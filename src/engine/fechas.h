#pragma once
// Calendar arithmetic of the rules: ages, anniversaries, periods in years and
// months, day counts, and the roundings of money. Where a built date falls on a
// day its month does not have, each operation keeps its own rule (clamp down to
// the month's last day, roll forward to the 1st of the next month, or one day
// back); the rules elsewhere depend on which. An invalid date gives an invalid
// date or a zero count. Ages and contribution periods are years and months (`AnysMeses`).

#include "engine/parametroslegales.h"
#include "modelo/anysmeses.h"

#include <QDate>
#include <QString>

namespace qv {

struct Edad {
    int anys = 0;
    int meses = 0;
    int dias = 0;
};

struct Intervalo {
    int anys = 0;
    int meses = 0;
    int dias = 0;
    bool permutado = false;  // the dates came in as (earlier, later)
    QString texto;
};

// Completed years, months since the last birthday and days since the last
// month-anniversary, at `referencia`, of a person born on `nacimiento`. A
// birthday or month-anniversary on a missing day falls on the month's last day
// (born 29/02 is a year older on 28/02 of a common year). Zero when born after
// `referencia` or when a date is invalid.
Edad CalculaEdad(const QDate& referencia, const QDate& nacimiento);

// 65 years earlier; 29/02 goes to 01/03.
QDate Hace65anyos(const QDate& fecha);

// "65 años y 8 meses", " 1 mes", "" for zero.
QString LiteralAnysMesos(AnysMeses anysMeses);

// The age caption of the general page: "65 años", "65 años y 1 mes.", "65 años y 3 meses.".
QString LiteralEdad(const Edad& edad);

// That many years and months later, same day; a missing day rolls forward to the
// 1st of the next month.
QDate SumarAnysMesFecha(AnysMeses anysMeses, const QDate& fecha);

// The same day `anys` years later; a missing day (29/02) moves one day back.
QDate CalcularFechaXXanys(int anys, const QDate& fecha);
QDate SumarAnysFecha(int anys, const QDate& fecha);

// The same day `meses` months later (earlier when negative); a missing day is
// clamped down to the month's last day.
QDate SumarXXMeses(int meses, const QDate& fecha);

bool EsFindeMes(const QDate& fecha);

// Number of days of the month before the date's month.
int UltimoDiaMesAnterior(const QDate& fecha);

// Years, months and days from the earlier to the later of two dates, in either
// order; texto is "Y años, M meses, D días". A day borrowed from the month before
// the later date's month counts that month's length, so from 31/01 to 15/03 is
// 1 month and 12 days.
Intervalo CalculoDMAentrefechas(const QDate& a, const QDate& b);

// The same, aware of month ends: from a month end to a shorter month's end is
// whole months (31/01 to 28/02 is 1 month), and a borrowed month counts at least
// the earlier date's day (31/01 to 15/03 is 1 month and 15 days). texto reads
// "2 años, 3 meses  y 5 días ", "1 año y 1 mes ", "" for no time.
Intervalo CalculoDMAentrefechas2(const QDate& a, const QDate& b);

// Quarters from `anterior` to `posterior`, a started quarter counting whole; 0
// when `posterior` is not later.
int CalculoTrimDosFechas(const QDate& posterior, const QDate& anterior);

// Months from `anterior` to `posterior`, a started month counting whole; 0 when
// `posterior` is not later.
int CalculoMesesDosFechas(const QDate& posterior, const QDate& anterior);

// Days worth `meses` months and `anys` years by the day constants, one more when
// needed so that the count converts back to at least those years and months.
int CalcularDiasAAMM(int meses, int anys);

}  // namespace qv
