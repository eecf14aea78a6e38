/*
 * Computes the incapacity qualifying period from the age at the causing event, and the percentage
 * PorcenInv under each legislation. The period functions measure months from the 16th or 20th
 * birthday through CalculoDMAentrefechas and divide them by a divisor chosen by age. They then
 * apply conLimites, which sets the 60-month floor and the 96-month cap. The Law 27/2011 and Law
 * 40/2007 percentage functions add the days left to an ordinary age, write each step to the
 * Historial and store the result in Estado, while the LA40 one only checks the period. When the
 * dates are present, each percentage function ends in comprobarCarencia, which may overwrite
 * PorcenInv with 0.
 */
#include "engine/incapacidad.h"

#include "common/texts.h"
#include "engine/cotizacion.h"
#include "engine/edadlegal.h"
#include "engine/fechas.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// Whole years since the n-th birthday in months, a remainder of six months or
// more counting as half a year.
int mesesDesdeEdad(int n, const QDate& fhcau, const QDate& fnac)
{
    // The n-th birthday comes from CalcularFechaXXanys, so 29/02 becomes 28/02 in a common year.
    // The remaining months count as 6 only from six upward, so 25 years and 7 months give 306.
    const Intervalo t = CalculoDMAentrefechas(fhcau, CalcularFechaXXanys(n, fnac));
    return t.anys * 12 + (t.meses >= 6 ? 6 : 0);
}

int conLimites(SelectorCarencia s, int meses, bool mayor)
{
    // The 60-month floor applies only in the older age bracket. The 96-month cap applies only to
    // the months of the regulatory base, so a qualifying period above 96 is kept.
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
    // At 45 years and 7 months, the 306 months since the 20th birthday, divided by 4, give 76
    // after integer division. Under 31, at 25 years and 2 months, 108 months since the 16th
    // birthday give 36. Just past 16, the period is 2 months from the fourth month onward and 0
    // before that.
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
    // Before Law 40/2007 the older bracket starts at 26, and the younger one divides by 2. At 22
    // years and 8 months, 78 months since the 16th birthday give 39. In the first half year after
    // 16, the period is 1 month, or 2 from the fourth month onward.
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

std::optional<double> QuintaParteCarencia(Legislacion legislacion, const QDate& fhcau, const QDate& fnac)
{
    // These thresholds match the older brackets of the period functions. So a fifth is only taken
    // of a period that has the 60-month floor, and 76 months give 15.2.
    const int desde = legislacion == Legislacion::LA40 ? 26 : 31;
    if (CalculoDMAentrefechas(fhcau, fnac).anys < desde)
        return std::nullopt;
    return CumpleCarenciaIncapacidad(legislacion, fhcau, fnac) / 5.0;
}

QString TextoQuintaParteCarencia(Legislacion legislacion, double meses)
{
    const QString articulo = legislacion == Legislacion::LA40 ? QStringLiteral("art. 138.2.b LGSS 1994")
                                                              : QStringLiteral("art. 195.3.b LGSS");
    return QStringLiteral(
               "Sin comprobar la quinta parte de la carencia (%1 meses) en los diez años anteriores al hecho "
               "causante (%2): véase Utilidades, Carencia Incapacidad")
        .arg(formatNumber(meses, u"#0.#"), articulo);
}

MesesAcreditados mesesAcreditados(const Supuesto& caso)
{
    // The year and month fields are truncated to whole numbers before counting.
    const int anys = int(caso.EditAnysCotL40.leido());
    const int meses = int(caso.EditMesosCotL40.leido());
    const double diasMes = caso.legislacion == Legislacion::LA40 ? 30.0 : DiasMes;
    MesesAcreditados m;
    m.meses = anys * 12 + meses;
    // Contributed time is turned into days, 60 days of extra payments are taken per DiasAnyo days,
    // and the result is turned into months and truncated. Since DiasAnyo cancels out, 10 whole
    // years give 600 days, which is 20 extra months under LA40.
    m.extra = int(((anys * DiasAnyo + meses * diasMes) * 60 / DiasAnyo) / diasMes);
    return m;
}

namespace {

// The qualifying period against the months accredited: a shortfall writes its
// line and leaves no percentage.
void comprobarCarencia(const Supuesto& caso, Estado& estado, Historial& historial, const QDate& fhcau,
                       const QDate& fnac)
{
    const int requeridos = CumpleCarenciaIncapacidad(caso.legislacion, fhcau, fnac);
    const MesesAcreditados m = mesesAcreditados(caso);
    // Extra months count toward the period. When the period is met, the fifth-part notice is
    // written only in the older brackets, and PorcenInv is left as the caller set it.
    if (requeridos <= m.meses + m.extra) {
        if (const auto quinta = QuintaParteCarencia(caso.legislacion, fhcau, fnac))
            historial.linea(TextoQuintaParteCarencia(caso.legislacion, *quinta));
        return;
    }
    historial.linea(
        QStringLiteral("No reúne la carencia necesaria: %1 meses. Solo acredita %2   (%3+%4 (por dias cuota))  meses. ")
            .arg(requeridos)
            .arg(m.meses + m.extra)
            .arg(m.meses)
            .arg(m.extra));
    // This overwrites the percentage the caller has already stored, so the check must run after
    // it.
    estado.PorcenInv = 0;
}

}  // namespace

void CalculoPorcentajeInvalidez(Supuesto& caso, Estado& estado, Historial& historial)
{
    switch (caso.legislacion) {
    case Legislacion::L27:
        CalculoPorcentajeInvalidezL27(caso, estado, historial);
        break;
    case Legislacion::L40:
        CalculoPorcentajeInvalidezL40(caso, estado, historial);
        break;
    case Legislacion::LA40:
        CalculoPorcentajeInvalidezLA40(caso, estado, historial);
        break;
    }
}

void CalculoPorcentajeInvalidezL27(Supuesto& caso, Estado& estado, Historial& historial)
{
    // Any ComboPresta other than 1 zeroes CoefEdad and returns before PorcenInv or the log is
    // touched.
    if (caso.ComboPresta != 1) {
        estado.CoefEdad = 0;
        return;
    }
    const auto fnac = caso.FNac.fecha();
    const auto fhcau = caso.FHCau.fecha();
    // Without both dates nothing is computed, and Estado keeps its earlier values.
    if (!fnac || !fhcau)
        return;
    const JubilacionOrdinaria ordinaria = Calculjubord(caso.EditDiasCot.leido(), CotizacionContinua, *fnac, *fhcau);
    estado.EdadOrdinaria = ordinaria.edad;
    double dias = caso.EditDiasCot.leido();
    if (*fhcau < ordinaria.fecha) {
        // The years left to the ordinary date count as contributed.
        const qint64 ficticios = fhcau->daysTo(ordinaria.fecha);
        historial.linea(QStringLiteral("Cotización ficticia (dif. hasta jubil. ficticia):  ")
                        + formatNumber(double(ficticios), u"####") + QStringLiteral(" días"));
        dias += ficticios;
    }
    // Child-care days are added after the fictitious days and before the conversion to years and
    // months.
    const int ch = DiasxCH(caso, ModoDiasCH::AlHechoCausante);
    if (ch > 0) {
        historial.linea(QStringLiteral("Benef. cotización cuidado hijos):  ") + formatNumber(ch, u"####")
                        + QStringLiteral(" días"));
        dias += ch;
    }
    const int t = int(dias / DiasAnyo);
    const int m = int((dias - t * DiasAnyo) / DiasMes);
    historial.linea(QStringLiteral("Total cotización :  ") + formatNumber(dias, u"####")
                    + QStringLiteral(" días.   =  ") + LiteralAnysMesos({t, m}));
    // Months beyond 15 years: 20 years and 3 months give k = 243 - 180 = 63.
    const int k = t * 12 + m - 180;
    double porcentaje = 50;
    // Below 15 years the minimum of 50 stays, and no scale is read.
    if (k < 0) {
        historial.linea(QStringLiteral("Porcentaje  por cotización mínimo (<15 años) = 50"));
    } else {
        const int anyo = fhcau->year();
        const EscalaL27 e = escalaPorcentajeL27(anyo);
        int exceso = 0;
        // The scale is chosen by the year of the causing event. A positive `exceso` makes the log
        // line show e.a, a second rate and `exceso` instead of k alone.
        porcentaje = porcentajeEscalaL27(e, k, &exceso);
        const QString inicio = e.transitoria ? QStringLiteral("Porcentaje Transitorio DT 9 RDLg 8/15  año:")
                                             : QStringLiteral("Porcentaje  DT 9 RDLg 8/15  año:");
        const QString tasa1 = e.transitoria ? QStringLiteral("0,21") : QStringLiteral("0,19");
        QString linea = inicio + QString::number(anyo) + QStringLiteral("   50 +  ") + tasa1 + QStringLiteral(" x ");
        if (exceso > 0)
            linea += QString::number(e.a) + QStringLiteral(" / ")
                     + (e.transitoria ? QStringLiteral("0,19") : QStringLiteral("0,18")) + QStringLiteral(" x ")
                     + QString::number(exceso);
        else
            linea += QString::number(k);
        historial.linea(linea);
        historial.linea(QStringLiteral("Porcentaje  = ") + generalNumber(porcentaje));
    }
    // The cap comes after the scale, so the log shows the uncapped percentage before the capped
    // one.
    if (porcentaje > 100) {
        porcentaje = 100;
        historial.linea(QStringLiteral("Porcentaje  > 100  = 100"));
    }
    estado.PorcenInv = porcentaje;
    comprobarCarencia(caso, estado, historial, *fhcau, *fnac);
}

void CalculoPorcentajeInvalidezL40(Supuesto& caso, Estado& estado, Historial& historial)
{
    const auto fnac = caso.FNac.fecha();
    const auto fhcau = caso.FHCau.fecha();
    if (!fnac || !fhcau)
        return;
    // Under Law 40/2007 the fictitious contribution runs to the 65th birthday, with 29/02 becoming
    // 28/02, instead of to a date from Calculjubord.
    const QDate f65 = CalcularFechaXXanys(65, *fnac);
    double dias = caso.EditDiasCot.leido();
    if (*fhcau < f65)
        dias += fhcau->daysTo(f65);
    // The days are truncated before the division. A quotient of 15.2 years becomes 16 below, so
    // the scale is read with 1.
    const double anysDecimales = std::trunc(dias) / DiasAnyo;
    historial.linea(QStringLiteral("Cotización ficticia (dif. hasta edad jubil.): dias= ") + generalNumber(dias)
                    + QStringLiteral("  años: ") + formatNumber(anysDecimales, u"#.##"));
    // A started year counts whole.
    const double anys = std::ceil(anysDecimales);
    double porcentaje = 50;
    // From 15 years upward, the scale gets the years beyond 15 and is capped at 100; fewer years
    // keep 50.
    if (anys >= 15) {
        const double v = anys - 15;
        porcentaje = std::min(PorcentajeEscalaAnterior(v), 100.0);
    }
    historial.linea(QStringLiteral("Porcentaje: ") + generalNumber(porcentaje));
    estado.PorcenInv = porcentaje;
    comprobarCarencia(caso, estado, historial, *fhcau, *fnac);
}

void CalculoPorcentajeInvalidezLA40(Supuesto& caso, Estado& estado, Historial& historial)
{
    const auto fnac = caso.FNac.fecha();
    const auto fhcau = caso.FHCau.fecha();
    // Only the qualifying period is checked here, so PorcenInv changes only when a shortfall sets
    // it to 0.
    if (fnac && fhcau)
        comprobarCarencia(caso, estado, historial, *fhcau, *fnac);
}

}  // namespace qv
