#include "engine/limites.h"

#include "refdata/refdata.h"

namespace qv {

double BuscarFei(const refdata::RefData& bd, const QDate& fecha)
{
    const auto fila = bd.factorInForce(fecha.toString(QStringLiteral("yyyyMM")));
    if (!fila || !fila->FACTOR || *fila->FACTOR == 0)
        return 1;
    return *fila->FACTOR;
}

}  // namespace qv
