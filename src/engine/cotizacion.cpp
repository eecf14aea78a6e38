#include "engine/cotizacion.h"

#include "common/texts.h"
#include "engine/fechas.h"

#include <cmath>

namespace qv {

void CambioDiasCot(Supuesto& caso)
{
    const double dias = readNumber(caso.EditDiasCot);
    caso.EditAnysCot = formatNumber(dias / DiasAnyo, u"##0.####");
    const double anys = std::trunc(dias / DiasAnyo);
    caso.EditAnysCotL40 = formatNumber(anys, u"##0");
    caso.EditMesosCotL40 = formatNumber(std::trunc((dias - anys * DiasAnyo) / DiasMes), u"##0");
}

ResultadoRegla CambioAnysMesesCot(Supuesto& caso)
{
    const int anys = int(readNumber(caso.EditAnysCotL40));
    int meses = int(readNumber(caso.EditMesosCotL40));
    ResultadoRegla r;
    if (meses > 11) {
        meses = 11;
        caso.EditMesosCotL40 = QStringLiteral("11");
        r = Rechazo{QStringLiteral("Nº meses no puede ser superior a 11"), QStringLiteral("EditMesosCotL40")};
    }
    const int dias = CalcularDiasAAMM(meses, anys);
    caso.EditDiasCot = generalNumber(dias);
    caso.EditAnysCot = formatNumber(dias / DiasAnyo, u"##0.####");
    return r;
}

}  // namespace qv
