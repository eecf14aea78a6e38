/*
 * Fixes the rounding rules used for amounts.
 */
#include "common/redondeo.h"

#include "common/texts.h"

#include <cmath>

namespace qv {

double RedondeAdos(double importe)
{
    return roundHalfEven(importe, 2);
}

double RedondeA4(double importe)
{
    return roundHalfEven(importe + 0.000001, 4);
}

double RedondeoMostrado(double importe, bool euros)
{
    const double r = roundHalfAway(importe, euros ? 2 : 0);
    // A non-finite result or -0 becomes +0.0.
    return std::isfinite(r) && r != 0 ? r : 0.0;
}

}  // namespace qv
