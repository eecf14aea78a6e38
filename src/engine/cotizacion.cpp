#include "engine/cotizacion.h"

#include "common/texts.h"
#include "engine/fechas.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// Days credited per child by the year of the date: the credit grew from 112 days
// in 2013 to 270 from 2019 on.
struct FilaDiasHijo {
    int desde;
    int dias;
};
const FilaDiasHijo kDiasPorHijo[] = {
    {2013, 112}, {2014, 138}, {2015, 164}, {2016, 191}, {2017, 217}, {2018, 243}, {2019, 270},
};
constexpr int kDiasHijoCompleto = 270;
constexpr int kMaxDiasCH = 1825;

int diasPorHijo(int anyo)
{
    int dias = 0;
    for (const FilaDiasHijo& f : kDiasPorHijo) {
        if (anyo >= f.desde)
            dias = f.dias;
    }
    return dias;
}

}  // namespace

int DiasxCH(int hijos, int interrupcion, const QDate& fecha, ModoDiasCH modo)
{
    const int porHijo = diasPorHijo(fecha.year());
    int dias = hijos * (modo == ModoDiasCH::Completo && porHijo > 0 ? kDiasHijoCompleto : porHijo);
    dias = std::min(dias, interrupcion);
    return std::min(dias, kMaxDiasCH);
}

int DiasxCH(const Supuesto& caso, ModoDiasCH modo)
{
    const auto fhcau = parseDate(caso.FHCau);
    if (!fhcau)
        return 0;
    return DiasxCH(int(readNumber(caso.ENumHijos)), int(readNumber(caso.ECotDiasCH)), *fhcau, modo);
}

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
