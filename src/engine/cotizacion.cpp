/*
 * Keeps a case's contribution days, whole years and months, and decimal years in step whenever one
 * of them is edited. It checks the children, childcare-credit and military-service inputs, and
 * derives the years used for the percentage and for the coefficient. It then computes the
 * contribution percentage under the case's legislation. DerivarAnysCotizacion must run before
 * calculoporcentajeL40, which reads estado.AnysPorcen, and it ends by calling PonerCKMasde65 so
 * the deferral data follows the new days. Every percentage path that does not return early
 * finishes in terminarPorcentaje, which adds the deferral percentage and copies the total into
 * PorcenFijado.
 */
#include "engine/cotizacion.h"

#include "common/texts.h"
#include "engine/demora.h"
#include "engine/estado.h"
#include "engine/fechas.h"
#include "engine/historial.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// Takes the TablaDiasPorHijo row in force on January 1 of the year; with no such row the credit is
// 0.
int diasPorHijo(int anyo)
{
    const auto* fila = enVigor(TablaDiasPorHijo, PrimeroDeEnero(anyo));
    return fila ? fila->valores : 0;
}

}  // namespace

int DiasxCH(int hijos, int interrupcion, const QDate& fecha, ModoDiasCH modo)
{
    const int porHijo = diasPorHijo(fecha.year());
    // Completo uses kDiasHijoCompleto only when the year grants some credit at all, so a year
    // without a row yields 0 in both modes. For example, 2 children at 270 days give 540, which
    // 400 interrupted days cut to 400.
    int dias = hijos * (modo == ModoDiasCH::Completo && porHijo > 0 ? kDiasHijoCompleto : porHijo);
    dias = std::min(dias, interrupcion);
    return std::min(dias, kMaxDiasCH);
}

int DiasxCH(const Supuesto& caso, ModoDiasCH modo)
{
    const auto fhcau = caso.FHCau.fecha();
    // Without a causing date there is no year to look up, so no credit is given.
    if (!fhcau)
        return 0;
    return DiasxCH(int(caso.ENumHijos.leido()), int(caso.ECotDiasCH.leido()), *fhcau, modo);
}

ResultadoRegla ComprobarCampoCotizacion(Campo campo, const NumeroIndicado& cuenta)
{
    if (cuenta.cuentaValida())
        return std::nullopt;
    // Any field other than years or months gets the days message.
    const QString mensaje = campo == Campo::AnyosCotizados   ? QStringLiteral("Núm. de años no válido")
                            : campo == Campo::MesesCotizados ? QStringLiteral("Núm. de meses no válido")
                                                             : QStringLiteral("Núm. de dias no válido");
    return Rechazo{mensaje, campo};
}

// Each derived box is written as formatted text and read back, so it holds the displayed rounding.
// For example, 5000 days give 13.6986 decimal years and 13 whole years; the remaining 255 days
// divided by 30,41666 give 8 months.
void CambioDiasCot(Supuesto& caso)
{
    const double dias = caso.EditDiasCot.leido();
    caso.EditAnysCot = NumeroIndicado::leer(formatNumber(dias / DiasAnyo, u"##0.####"));
    const double anys = std::trunc(dias / DiasAnyo);
    caso.EditAnysCotL40 = NumeroIndicado::leer(formatNumber(anys, u"##0"));
    caso.EditMesosCotL40 = NumeroIndicado::leer(formatNumber(std::trunc((dias - anys * DiasAnyo) / DiasMes), u"##0"));
}

ResultadoRegla CambioAnysMesesCot(Supuesto& caso)
{
    const int anys = int(caso.EditAnysCotL40.leido());
    int meses = int(caso.EditMesosCotL40.leido());
    ResultadoRegla r;
    // The value is capped rather than left as typed: the days are still recomputed with 11 months,
    // and the refusal is returned together with the corrected boxes.
    if (meses > 11) {
        meses = 11;
        caso.EditMesosCotL40 = NumeroIndicado(11);
        r = Rechazo{QStringLiteral("Nº meses no puede ser superior a 11"), Campo::MesesCotizados};
    }
    const int dias = CalcularDiasAAMM(meses, anys);
    caso.EditDiasCot = NumeroIndicado::leer(generalNumber(dias));
    caso.EditAnysCot = NumeroIndicado::leer(formatNumber(dias / DiasAnyo, u"##0.####"));
    return r;
}

}  // namespace qv

namespace qv {

EscalaL27 escalaPorcentajeL27(int anyo)
{
    const auto* fila = enVigor(TablaEscalaL27, PrimeroDeEnero(anyo));
    // When no row is in force on January 1 of that year, the last row of TablaEscalaL27 applies.
    return (fila ? *fila : TablaEscalaL27.back()).valores;
}

double porcentajeEscalaL27(const EscalaL27& e, int mesesSobre15, int* exceso)
{
    // The first e.a months count at tasa1 and at most e.b more at tasa2; months beyond a+b add
    // nothing. For example, with a=248 at 0,19 and tasa2 0,18, 260 months give 50 + 47,12 + 2,16 =
    // 99,28, provided b is at least 12.
    const int resto = mesesSobre15 - e.a;
    // The products in extended precision, as the published figures are exact sums.
    long double p;
    if (resto > 0) {
        const int segundo = std::min(resto, e.b);
        p = 50.0L + e.a * static_cast<long double>(e.tasa1) + segundo * static_cast<long double>(e.tasa2);
        if (exceso)
            *exceso = segundo;
    } else {
        p = 50.0L + mesesSobre15 * static_cast<long double>(e.tasa1);
        if (exceso)
            *exceso = 0;
    }
    return static_cast<double>(p);
}

int MesesSobre15L27(double dias)
{
    const int t = int(dias / DiasAnyo);
    const int m = int((dias - t * DiasAnyo) / DiasMes);
    // For example, 5000 days are 13 years and 8 months, so 156 + 8 - 180 = -16.
    return t * 12 + m - 180;
}

ResultadoRegla CambioNumHijos(Supuesto& caso)
{
    if (caso.ENumHijos.vacio())
        return std::nullopt;
    const std::optional<int> hijos = caso.ENumHijos.entero();
    if (!hijos) {
        // A text that is not an integer resets the children to 0 and is refused.
        caso.ENumHijos = NumeroIndicado(0);
        return Rechazo{QStringLiteral("número de hijos incorrecto"), Campo::HijosCotizacion};
    }
    // The credited days are overwritten with the full credit for the children, whatever was typed
    // there before.
    caso.ECotDiasCH = NumeroIndicado::leer(QString::number(std::min(*hijos * kDiasHijoCompleto, kMaxDiasCH)));
    return std::nullopt;
}

ResultadoRegla CambioCotDiasCH(Supuesto& caso)
{
    const std::optional<int> dias = caso.ECotDiasCH.entero();
    if (!dias) {
        caso.ECotDiasCH = NumeroIndicado(0);
        return Rechazo{QStringLiteral("número de incorrecto"), Campo::DiasCotizadosPorHijos};
    }
    const int maximo = std::min(int(caso.ENumHijos.leido()) * kDiasHijoCompleto, kMaxDiasCH);
    // A value above the maximum is lowered without a refusal; only a non-integer value is refused.
    if (*dias > maximo)
        caso.ECotDiasCH = NumeroIndicado::leer(QString::number(maximo));
    return std::nullopt;
}

ResultadoRegla CambioEditMili(Supuesto& caso, QString* aviso)
{
    const auto dias = caso.EditMili.numero();
    if (!dias)
        return Rechazo{QStringLiteral("Núm. de dias no válido"), Campo::DiasServicioMilitar};
    // Values up to 366 are kept as typed; any larger value becomes 365.
    if (*dias > 366) {
        caso.EditMili = NumeroIndicado(365);
        if (aviso)
            *aviso = QStringLiteral("Máximo un año");
    }
    return std::nullopt;
}

void DerivarAnysCotizacion(Supuesto& caso, Estado& estado)
{
    // Days that are not a number stay as they are, for the calculation to refuse.
    if (!caso.EditDiasCot.vacio() && !caso.EditDiasCot.numero())
        return;
    const double dias = caso.EditDiasCot.leido();
    // Zero days clear all four boxes and both year counts, and return without calling
    // PonerCKMasde65.
    if (dias == 0) {
        caso.EditDiasCot = caso.EditAnysCotL40 = caso.EditMesosCotL40 = caso.EditAnysCot = NumeroIndicado(0);
        estado.AnysPorcen = estado.AnysCoef = 0;
        estado.AnysDerivados = true;
        return;
    }
    // Whole years as their boxes show them, read back (a -0 reads as 0).
    const auto anysMostrados = [](double v) { return readNumber(formatNumber(v, u"##0")); };
    const double anys = std::trunc(dias / DiasAnyo);
    // Under Law 27/2011 the percentage counts months; before it a started year counted whole.
    const bool anyoEmpezado = caso.legislacion != Legislacion::L27 && std::fmod(dias, DiasAnyo) > 0;
    estado.AnysPorcen = anysMostrados(anys + (anyoEmpezado ? 1 : 0));
    estado.AnysCoef = anysMostrados(anys);
    estado.AnysDerivados = true;
    estado.UltimosAnysConDias = Estado::AnysConDias{estado.AnysPorcen, estado.AnysCoef};
    // Recomputes the ordinary date and the deferral years from the new days, so the deferral
    // limits follow every change of days.
    PonerCKMasde65(caso, estado);
}

void calculoporcentaje(Supuesto& caso, Estado& estado, Historial& historial)
{
    if (caso.legislacion == Legislacion::L27)
        calculoporcentajeL27(caso, estado, historial);
    else
        calculoporcentajeL40(caso, estado, historial);
}

namespace {

// The additional percentage and the percentage settled, common to both scales.
void terminarPorcentaje(Supuesto& caso, Estado& estado, Historial& historial)
{
    // Runs after the percentage has been capped at 100, so the added deferral percentage can take
    // PorcenFijado above 100.
    CalculoComplementoDemora(caso, estado, historial);
    estado.PorcenFijado = estado.PorcenCot;
}

}  // namespace

void calculoporcentajeL27(Supuesto& caso, Estado& estado, Historial& historial)
{
    // With a nonzero ComboPresta no percentage is computed: PorcenCot keeps its previous value,
    // and terminarPorcentaje is not run.
    if (caso.ComboPresta != 0) {
        estado.CoefEdad = 0;
        return;
    }
    estado.PorcenCot = 0;
    const auto fhcau = caso.FHCau.fecha();
    const int anyo = fhcau ? fhcau->year() : 0;
    const int ch = DiasxCH(caso, ModoDiasCH::AlHechoCausante);
    if (ch > 0)
        historial.linea(QStringLiteral("Benef. cotización por hijos : ") + QString::number(ch)
                        + QStringLiteral(" días"));
    // The childcare credit counted at the causing event raises the months that the scale pays.
    const int k = MesesSobre15L27(caso.EditDiasCot.leido() + ch);
    // The fifteen years are tested on the years and months, without the childcare credit.
    const int meses15 = int(caso.EditAnysCotL40.leido()) * 12 + int(caso.EditMesosCotL40.leido()) - 180;
    // Below fifteen years PorcenCot stays 0, yet the 0 is logged and the deferral step still runs.
    if (meses15 >= 0) {
        const EscalaL27 e = escalaPorcentajeL27(anyo);
        int exceso = 0;
        estado.PorcenCot = porcentajeEscalaL27(e, k, &exceso);
        const QString pct = generalNumber(estado.PorcenCot);
        if (e.transitoria && exceso > 0)
            historial.linea(QStringLiteral("Porcentaje trans. DT 9 RDLg 8/15  año: %1  50 +%2x 0,21  / %3x 0,19 = %4")
                                .arg(anyo)
                                .arg(e.a)
                                .arg(exceso)
                                .arg(pct));
        else if (e.transitoria)
            historial.linea(QStringLiteral("Porcentaje Transitorio DT 9 RDLg 8/15  año: %1  50 + %2x 0,21 =%3")
                                .arg(anyo)
                                .arg(k)
                                .arg(pct));
        else if (exceso > 0)
            historial.linea(
                QStringLiteral("Porcentaje DT 9 RDLg 8/15 a partir año  2027:  50 + 248x 0,19  / %1x 0,18  =%2")
                    .arg(exceso)
                    .arg(pct));
        else
            historial.linea(
                QStringLiteral("Porcentaje DT 9 RDLg 8/15 a partir año  2027:  50 + %1 x 0,19 = %2").arg(k).arg(pct));
    }
    historial.linea(QStringLiteral("Porcentaje cotización: ") + generalNumber(estado.PorcenCot));
    // The cap applies to the scale percentage only, before any additional percentage is added.
    if (estado.PorcenCot > 100) {
        estado.PorcenCot = 100;
        historial.linea(QStringLiteral("Porcentaje  > 100  = 100"));
    }
    terminarPorcentaje(caso, estado, historial);
}

void calculoporcentajeL40(Supuesto& caso, Estado& estado, Historial& historial)
{
    if (caso.ComboPresta != 0) {
        estado.CoefEdad = 0;
        return;
    }
    const double y = std::max(estado.AnysPorcen, 0.0);
    double pct = 0;
    // Below fifteen years the percentage is 0.
    if (y >= 15) {
        const double v = y - 15;
        pct = PorcentajeEscalaAnterior(v);
    }
    const double c = estado.AnysPorcen;
    int p3 = 0;
    int p2 = 0;
    // p3 and p2 feed only the history line, as the years from 16 to 25 and those beyond 25. For
    // example, 30 years print 3 x 10 and 2 x 5, while the percentage shown comes from
    // PorcentajeEscalaAnterior.
    if (c > 15) {
        p3 = c > 25 ? 10 : int(c) - 15;
        p2 = c > 25 ? int(c) - 25 : 0;
    }
    historial.lineaEInfo(
        QStringLiteral("Cálculo porcentaje:  50 + (3 x %1)  + (2 x %2) = %3").arg(p3).arg(p2).arg(generalNumber(pct)));
    if (pct > 100) {
        pct = 100;
        historial.lineaEInfo(QStringLiteral("Porcentaje > 100  = 100"));
    }
    estado.PorcenCot = pct;
    terminarPorcentaje(caso, estado, historial);
}

}  // namespace qv
