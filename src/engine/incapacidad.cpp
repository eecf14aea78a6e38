#include "engine/incapacidad.h"

#include "engine/fechas.h"

#include <algorithm>

namespace qv {

namespace {

// Whole years since the n-th birthday in months, a remainder of six months or
// more counting as half a year.
int mesesDesdeEdad(int n, const QDate& fhcau, const QDate& fnac)
{
    const Intervalo t = CalculoDMAentrefechas(fhcau, CalcularFechaXXanys(n, fnac));
    return t.anys * 12 + (t.meses >= 6 ? 6 : 0);
}

int conLimites(SelectorCarencia s, int meses, bool mayor)
{
    if (mayor)
        meses = std::max(meses, 60);
    if (s == SelectorCarencia::BR)
        meses = std::min(meses, 96);
    return meses;
}

}  // namespace

int CalculaCarencia40meses(SelectorCarencia s, const QDate& fhcau, const QDate& fnac)
{
    const Intervalo edad = CalculoDMAentrefechas(fhcau, fnac);
    int meses;
    if (edad.anys >= 31)
        meses = mesesDesdeEdad(20, fhcau, fnac) / 4;
    else if (edad.anys == 16 && edad.meses < 6)
        meses = edad.meses >= 4 ? 2 : 0;
    else
        meses = mesesDesdeEdad(16, fhcau, fnac) / 3;
    return conLimites(s, meses, edad.anys >= 31);
}

int CalculaCarenciaLA40meses(SelectorCarencia s, const QDate& fhcau, const QDate& fnac)
{
    const Intervalo edad = CalculoDMAentrefechas(fhcau, fnac);
    int meses;
    if (edad.anys >= 26)
        meses = mesesDesdeEdad(20, fhcau, fnac) / 4;
    else if (edad.anys == 16 && edad.meses < 6)
        meses = edad.meses >= 4 ? 2 : 1;
    else
        meses = mesesDesdeEdad(16, fhcau, fnac) / 2;
    return conLimites(s, meses, edad.anys >= 26);
}

int CumpleCarenciaIncapacidad(Legislacion legislacion, const QDate& fhcau, const QDate& fnac)
{
    return legislacion == Legislacion::LA40 ? CalculaCarenciaLA40meses(SelectorCarencia::CAR, fhcau, fnac)
                                            : CalculaCarencia40meses(SelectorCarencia::CAR, fhcau, fnac);
}

int CalculaMesesBRIncapacidad(Legislacion legislacion, const QDate& fhcau, const QDate& fnac)
{
    return legislacion == Legislacion::LA40 ? CalculaCarenciaLA40meses(SelectorCarencia::BR, fhcau, fnac)
                                            : CalculaCarencia40meses(SelectorCarencia::BR, fhcau, fnac);
}

}  // namespace qv
