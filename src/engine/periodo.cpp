/*
 * Works out the period of the regulatory base for a `Supuesto`: its legislation, its last and
 * first months, its length in months and its divisor. A retirement case takes its months from the
 * dated tables of `parametroslegales.h`, an incapacity case from `CalculaMesesBRIncapacidad`. A
 * change flows down a fixed chain: the last month (`DesdeMesChange`) feeds `calculanummeses`,
 * which sets `NumMeses`. `NumMesesChange` then clamps `SinAct`, recomputes the divisor and moves
 * `PrimMes` back from `UltMes`. `MesesDelHecho` gives the same count without touching the case.
 */
#include "engine/periodo.h"

#include "common/texts.h"
#include "engine/basereguladora.h"
#include "engine/incapacidad.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// The value of the row in force on `fecha`, or `antes` when no row is in force yet.
int mesesPorFecha(TablaLegal<int> tabla, const QDate& fecha, int antes)
{
    const auto* fila = enVigor(tabla, fecha);
    return fila ? fila->valores : antes;
}

// Twelve months and two extra payments a year, to nine decimals.
constexpr double kFactorDivisor = 0.857142857;

// `absoluto` counts months as year * 12 + month - 1, so 24287 gives 01/12/2023.
QDate primeroDeMes(int absoluto)
{
    return QDate(absoluto / 12, absoluto % 12 + 1, 1);
}

}  // namespace

// Before 2008 the old law applies and until 2012 Law 40/2007; from 2013 the case's choice of Law
// 40/2007 applies, otherwise Law 27/2011.
Legislacion LegislacionPorFecha(const QDate& fhcau, bool aplicaL40)
{
    if (fhcau < kInicioLey40_2007)
        return Legislacion::LA40;
    if (fhcau < kInicioLey27_2011)
        return Legislacion::L40;
    return aplicaL40 ? Legislacion::L40 : Legislacion::L27;
}

TextoLegislacion Legisla(Legislacion legislacion)
{
    switch (legislacion) {
    case Legislacion::L40:
        return {QStringLiteral("Ley 40/2007"), QStringLiteral("0")};
    case Legislacion::LA40:
        return {QStringLiteral("Legislación anterior Ley 40/2007"), QStringLiteral("1")};
    case Legislacion::L27:
        break;
    }
    return {QStringLiteral("RDLeg 8/2015"), QStringLiteral("2")};
}

QString TextoPeriodo(const Supuesto& caso)
{
    return QStringLiteral("Desde : ") + caso.PrimMes.texto() + QStringLiteral("    hasta : ") + caso.UltMes.texto();
}

// Slot 1 holds the last month and each later slot the month before it. Slots past `NumMeses`, or
// every slot when no last month is set, get an empty key; slot 0 is not written.
void ClavesDelPeriodo(Supuesto& caso)
{
    const auto& ultimo = caso.UltMes.absoluto();
    for (int k = 1; k <= kMaxMeses; ++k)
        caso.AnyMesBase[k] = ultimo && k <= caso.NumMeses ? ClaveMes(*ultimo - (k - 1)) : ClaveMes();
}

void CalculoUltimoMes(Supuesto& caso)
{
    const auto d = caso.FHCau.fecha();
    if (!d)
        return;
    int mes;
    // Before 2010 the last month is the month before the event, or its own month when the event
    // falls on the month's last day. From 2010 it is two months back; 15/02/2012 wraps to December
    // 2011.
    if (*d < kUltimoMesAnteriorAlPrevio)
        mes = d->day() == d->daysInMonth() ? d->month() : d->month() - 1;
    else
        mes = d->month() - 2;
    int any = d->year();
    if (mes <= 0) {
        mes += 12;
        --any;
    }
    // `DesdeMes` is zero-based.
    caso.DesdeMes = mes - 1;
    caso.DesdeAny = any;
}

int mesesJubilacion(Legislacion legislacion, bool excep162, const QDate& fhcau)
{
    if (legislacion != Legislacion::L27)
        return mesesPorFecha(TablaMesesL40, fhcau, kMesesL40AntesDeTabla);
    // The exception table yields 0 from 2022, so the case falls through to the Law 27/2011 months.
    if (excep162) {
        if (const int meses = mesesPorFecha(TablaMesesExcepcion162, fhcau, 0); meses > 0)
            return meses;
    }
    return mesesPorFecha(TablaMesesL27, fhcau, kMesesL27AntesDeTabla);
}

int mesesPeriodoJubilacion(Legislacion legislacion, bool excep162, const QDate& fhcau)
{
    const int meses = mesesJubilacion(legislacion, excep162, fhcau);
    // Under Law 27/2011 a row of the RDL 2/2023 period can only lengthen the period.
    const FilaBaseReguladora* fila = legislacion == Legislacion::L27 ? BaseReguladoraDe(fhcau) : nullptr;
    return fila ? std::max(meses, fila->valores.meses) : meses;
}

void calculanummesesjubil(Supuesto& caso)
{
    const auto d = caso.FHCau.fecha();
    // Only retirement (`ComboPresta` 0) with a valid causing date is counted here.
    if (caso.ComboPresta != 0 || !d)
        return;
    caso.NumMeses = mesesPeriodoJubilacion(caso.legislacion, caso.CKExcep162, *d);
    NumMesesChange(caso);
}

QString textoDivisor(int numMeses, int sinAct)
{
    // Fixed notation with four decimals of the value kept to seven significant digits.
    const double divisor = (numMeses - sinAct) / kFactorDivisor;
    // Rounds to seven significant digits: 300 months give 350.00000012, with three whole digits
    // and so four decimals, 350.0000.
    const int enteras = divisor >= 1 ? int(std::floor(std::log10(divisor))) + 1 : 1;
    return formatNumber(roundHalfAway(divisor, std::max(0, 7 - enteras)), u"0.0000");
}

void Calcular_Divisor(Supuesto& caso)
{
    // The RDL 2/2023 divisor comes from the year's row. Both branches pass through four-decimal
    // text, so the stored value matches what is shown.
    if (BaseReguladoraRDL2_2023(caso))
        caso.Divisor =
            NumeroIndicado::leer(formatNumber(BaseReguladoraDe(*caso.FHCau.fecha())->valores.divisor, u"0.0000"));
    else
        caso.Divisor = NumeroIndicado::leer(textoDivisor(caso.NumMeses, caso.SinAct));
}

ResultadoRegla SalirDivisor(Supuesto& caso)
{
    // An empty divisor is accepted as 0; text that is not a number is rejected on the divisor
    // field.
    if (caso.Divisor.vacio()) {
        caso.Divisor = NumeroIndicado(0);
        return {};
    }
    if (!caso.Divisor.numero())
        return Rechazo{QStringLiteral("Divisor erróneo"), Campo::Divisor};
    return {};
}

void SinActChange(Supuesto& caso)
{
    // The clamp keeps `NumMeses - SinAct` between 0 and `NumMeses` before the divisor is rebuilt.
    caso.SinAct = std::clamp(caso.SinAct, 0, std::max(caso.NumMeses, 0));
    caso.Modificado = true;
    Calcular_Divisor(caso);
}

void NumMesesChange(Supuesto& caso)
{
    if (caso.NumMeses <= 0)
        return;
    SinActChange(caso);
    if (const auto& ult = caso.UltMes.absoluto())
        caso.PrimMes = MesIndicado(*ult - (caso.NumMeses - 1));
}

ResultadoRegla DesdeMesChange(Supuesto& caso)
{
    const auto fhcau = caso.FHCau.fecha();
    if (!fhcau)
        return Rechazo{QStringLiteral("Fecha de hecho causante inválida. "), Campo::HechoCausante};
    const int ultimo = mesAbsoluto(caso.DesdeAny, caso.DesdeMes + 1);
    // A last month starting after the causing event is refused and leaves `UltMes` unchanged.
    if (primeroDeMes(ultimo) > *fhcau)
        return Rechazo{QStringLiteral("Último mes cotizado posterior al hecho causante"), Campo::HechoCausante};
    caso.UltMes = MesIndicado(ultimo);
    const ResultadoRegla r = calculanummeses(caso);
    // Marked modified even when the recount returns a rejection.
    caso.Modificado = true;
    return r;
}

}  // namespace qv

namespace qv {

void PonerMesPension(Supuesto& caso)
{
    const auto d = caso.FHCau.fecha();
    if (!d)
        return;
    // The pension starts in the month of the day after the event: 31/03/2024 gives year 2024 and
    // month "04".
    const QDate siguiente = d->addDays(1);
    caso.EAnyPen = siguiente.year();
    caso.EMesPen = NumeroIndicado::leer(QStringLiteral("%1").arg(siguiente.month(), 2, 10, QLatin1Char('0')));
}

ResultadoRegla calculanummesesincapacidad(Supuesto& caso)
{
    // Set before the date check, so the pension month is set even for a rejected case.
    PonerMesPension(caso);
    const auto fhcau = caso.FHCau.fecha();
    const auto fnac = caso.FNac.fecha();
    if (!fhcau || !fnac || *fhcau <= *fnac)
        return Rechazo{QStringLiteral("Hecho causante anterior o igual a la fecha nacimiento"), Campo::HechoCausante};
    caso.NumMeses = CalculaMesesBRIncapacidad(caso.legislacion, *fhcau, *fnac);
    NumMesesChange(caso);
    return std::nullopt;
}

std::optional<int> MesesDelHecho(const Supuesto& caso)
{
    const auto fhcau = caso.FHCau.fecha();
    if (!fhcau)
        return std::nullopt;
    if (caso.ComboPresta == 0)
        return mesesPeriodoJubilacion(caso.legislacion, caso.CKExcep162, *fhcau);
    const auto fnac = caso.FNac.fecha();
    if (!fnac || *fhcau <= *fnac)
        return std::nullopt;
    return CalculaMesesBRIncapacidad(caso.legislacion, *fhcau, *fnac);
}

ResultadoRegla calculanummeses(Supuesto& caso)
{
    if (caso.ComboPresta == 1)
        return calculanummesesincapacidad(caso);
    // A `ComboPresta` other than 0 or 1 leaves the months as they are.
    calculanummesesjubil(caso);
    return std::nullopt;
}

}  // namespace qv
