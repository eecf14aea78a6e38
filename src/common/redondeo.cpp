#include "common/redondeo.h"

#include "common/texts.h"

namespace qv {

double RedondeAdos(double importe)
{
    return roundHalfEven(importe, 2);
}

double RedondeA4(double importe)
{
    return roundHalfEven(importe + 0.000001, 4);
}

}  // namespace qv
