#pragma once
// Limits and complements of a computed pension: minimum and maximum pensions,
// the complement to the minimum, the maternity and gender-gap complements, the
// intergenerational-equity factor, and the withholding.

#include <QDate>

namespace qv {

namespace refdata {
class RefData;
}

// The intergenerational-equity factor of the month of `fecha`: the row in force of
// FACTORS; 1 when the table is empty or the factor is 0.
double BuscarFei(const refdata::RefData& bd, const QDate& fecha);

}  // namespace qv
