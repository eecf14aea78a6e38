#pragma once
// How far ahead the side calculators serve a causing date: to the end of the
// year this many years after today, each date under the law of its own.

#include <QDate>

namespace qv {

inline constexpr int kAnysFuturosCalculadoras = 5;

inline int UltimoAnyoCalculadoras(const QDate& hoy)
{
    return hoy.year() + kAnysFuturosCalculadoras;
}

}  // namespace qv
