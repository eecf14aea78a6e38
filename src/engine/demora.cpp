/*
 * Works out the whole years worked after the ordinary retirement date and the additional
 * percentage, or lump-sum years, they earn. PonerCKMasde65 resets the deferral state and assumes
 * contribution ran continuously back from FHCau to estimate its start. It then finds the ordinary
 * date for the legislation and tests the minimum contribution days there. From that test it sets
 * the band and the maximum deferral years in both Supuesto and Estado. CalculoComplementoDemora
 * runs after the base percentage and adds the deferral share to PorcenCot, relying on the
 * DemoraMedioAnyo flag and the Mas65L27Max cap that PonerCKMasde65 left in Estado. The remaining
 * functions apply the user's choice of band and years, keeping them within the computed maximum,
 * the age and the years contributed.
 */
#include "engine/demora.h"

#include "common/texts.h"
#include "engine/cotizacion.h"
#include "engine/edadlegal.h"
#include "engine/fechas.h"

#include <algorithm>

namespace qv {

namespace {

// Art. 210.2 as amended by Law 21/2021 (kInicioLey21_2021), and by RDL 11/2024
// from kDemoraMediosAnys.
constexpr double kTasaDemora = 4;
constexpr double kTasaDemoraMixta = 2;  // RD 371/2023
// In the mixed option the period is capped at this before it is halved: for example, 12 years give
// 5 lump-sum years.
constexpr double kMaxAnysTantoAlzadoMixto = 10;

// Rates per complete year of each band (RDLeg 8/2015 art. 210.2; Law 40/2007).
constexpr double kTasasL27[] = {0, 2, 2.75, 4};  // R65L27_1 .. R65L27_3
// Band 1 of Law 40/2007 earns no additional percentage.
constexpr double kTasasL40[] = {0, 0, 2, 3};     // R65L40_1 .. R65L40_3

// The days contributed at the ordinary date and what follows from them.
struct CotizacionAlaFecha {
    QDate fecha;          // F
    double dias = 0;      // T
    int anys = 0;         // N
    int posteriores = 0;  // P: complete years from F to the causing event
};

CotizacionAlaFecha cotizacionA(const QDate& fecha, const QDate& inicio, double extra, const QDate& fhcau)
{
    CotizacionAlaFecha c;
    c.fecha = fecha;
    // The count is inclusive of both ends, plus the extra credited days: for example, 1 January to
    // 31 December 2000 gives 366 days.
    c.dias = inicio.daysTo(fecha) + 1 + extra;
    c.anys = int(c.dias / DiasAnyo);
    // When the event is not after the date, there are no posterior years.
    c.posteriores = fhcau > fecha ? CalculaEdad(fhcau, fecha).anys : 0;
    return c;
}

Estado::CotizacionOrdinaria cotizacionOrdinaria(const CotizacionAlaFecha& c, bool carencia)
{
    return {c.fecha, c.dias, c.anys, c.posteriores, carencia};
}

int tope(const Supuesto& caso, int posteriores)
{
    // Deferral years may not exceed the years contributed beyond fifteen: for example, 5 posterior
    // years with 18 years contributed give 3.
    return std::min(posteriores, std::max(int(caso.EditAnysCotL40.leido()) - 15, 0));
}

// The ordinary date of Law 27/2011 with the childcare days placed at 270 per child.
QDate fechaOrdinariaL27(const Supuesto& caso, const QDate& fnac, const QDate& fhcau)
{
    // The date is placed with the full credit, while PonerCKMasde65L27 counts the days at that
    // date with the credit of the causing event.
    const double dias = caso.EditDiasCot.leido() + DiasxCH(caso, ModoDiasCH::Completo);
    return Calculjubord(dias, CotizacionContinua, fnac, fhcau).fecha;
}

int bandaL27(int anys)
{
    // Under 26 years is band 1, 26 to 36 is band 2, and 37 or more is band 3.
    return anys < 26 ? 1 : anys < 37 ? 2 : 3;
}

void PonerCKMasde65L27(Supuesto& caso, Estado& estado, const QDate& fnac, const QDate& fhcau, const QDate& inicio)
{
    const int ch0 = DiasxCH(caso, ModoDiasCH::AlHechoCausante);
    CotizacionAlaFecha c = cotizacionA(fechaOrdinariaL27(caso, fnac, fhcau), inicio, ch0, fhcau);
    int s = 0;
    bool carencia = c.dias >= DiasCarencia;
    // When the minimum is not met at the ordinary date, people born before
    // kNacidosAntesEdad65y1Mes whose ordinary date falls before kFinEdad65y1Mes are tested again
    // at 65 years and 1 month, this time without the childcare credit.
    if (!carencia && c.fecha < kFinEdad65y1Mes && fnac < kNacidosAntesEdad65y1Mes) {
        c = cotizacionA(SumarAnysMesFecha({65, 1}, fnac), inicio, 0, fhcau);
        carencia = c.dias >= DiasCarencia;
    }
    if (carencia) {
        s = tope(caso, c.posteriores);
        caso.R65L27 = bandaL27(c.anys);
    }
    // Always written, so without the minimum the maximum and the chosen years are 0 and the band
    // keeps its previous value.
    estado.Mas65L27Cotizacion = cotizacionOrdinaria(c, carencia);
    estado.FechaOrdinaria = c.fecha;
    estado.Mas65L27Max = s;
    caso.Mas65L27 = s;
    if (carencia && fhcau >= kInicioLey21_2021) {
        estado.CotizacionEdadOrdinaria = CotizacionAnysMeses(c.dias);
        // The part of a year after the complete ones counts when over six months.
        const Edad resto = fhcau > c.fecha ? CalculaEdad(fhcau, c.fecha) : Edad{};
        // Six months and one day qualify; exactly six months do not.
        const bool masDeSeisMeses = resto.meses > 6 || (resto.meses == 6 && resto.dias > 0);
        // The half year is granted only when no year was cut by tope.
        estado.DemoraMedioAnyo = fhcau >= kDemoraMediosAnys && s >= 2 && s == c.posteriores && masDeSeisMeses;
    }
}

void PonerCKMasde65L40(Supuesto& caso, Estado& estado, const QDate& fnac, const QDate& fhcau, const QDate& inicio)
{
    // The ordinary date is always 65, with no childcare credit. The band is only ever set to 2 or
    // 3 here.
    const CotizacionAlaFecha c = cotizacionA(CalcularFechaXXanys(65, fnac), inicio, 0, fhcau);
    const bool carencia = c.dias >= DiasCarencia;
    int s = 0;
    if (carencia) {
        s = tope(caso, c.posteriores);
        caso.R65L40 = c.anys < 40 ? 2 : 3;
    }
    estado.Mas65L40Cotizacion = cotizacionOrdinaria(c, carencia);
    estado.FechaOrdinaria = c.fecha;
    estado.Mas65L40Max = s;
    caso.Mas65L40 = s;
}

void sumarAdicional(Supuesto& caso, Estado& estado, Historial& historial, double tasa, int anys)
{
    // A negative product counts as 0. For example, rate 3 over 2 years adds 6.
    const double adicional = std::max(tasa * anys, 0.0);
    estado.PorcenCot += adicional;
    estado.PorcenAdicional = adicional;
    caso.LPA = adicional;
    if (adicional > 0)
        historial.linea(QStringLiteral("P. adicional: ") + generalNumber(tasa) + QStringLiteral(" x ")
                        + QString::number(anys) + QStringLiteral(" años  = ") + generalNumber(adicional));
}

}  // namespace

void PonerCKMasde65(Supuesto& caso, Estado& estado)
{
    // These fields are cleared on every call, so the early return for missing dates or LA40 leaves
    // them at zero. Mas65L27 and Mas65L40 keep their previous values in that case.
    estado.PorcenAdicional = 0;
    estado.DemoraMedioAnyo = false;
    estado.CotizacionEdadOrdinaria = {};
    estado.AnysTantoAlzado = 0;
    const auto fnac = caso.FNac.fecha();
    const auto fhcau = caso.FHCau.fecha();
    if (!fnac || !fhcau || caso.legislacion == Legislacion::LA40)
        return;
    // The day contributions would have started if continuous up to the event.
    const QDate inicio = fhcau->addDays(qint64(1 - caso.EditDiasCot.leido()));
    if (caso.legislacion == Legislacion::L27)
        PonerCKMasde65L27(caso, estado, *fnac, *fhcau, inicio);
    else
        PonerCKMasde65L40(caso, estado, *fnac, *fhcau, inicio);
}

void CalculoComplementoDemora(Supuesto& caso, Estado& estado, Historial& historial)
{
    estado.AnysTantoAlzado = 0;
    const auto fhcau = caso.FHCau.fecha();
    // Under LA40 the older path adds nothing.
    if (caso.legislacion == Legislacion::L27 && fhcau && *fhcau >= kInicioLey21_2021)
        CalculoMasde65L27_2022(caso, estado, historial);
    else
        CalculoMasde65(caso, estado, historial);
}

double TasaDemoraL27(const QDate& fhcau, int banda)
{
    // From kInicioLey21_2021 the rate is flat whatever the band; before that, the band is clamped
    // into the table.
    return fhcau >= kInicioLey21_2021 ? kTasaDemora : kTasasL27[std::clamp(banda, 0, 3)];
}

void CalculoMasde65L27_2022(Supuesto& caso, Estado& estado, Historial& historial)
{
    const int anys = std::max(caso.Mas65L27, 0);
    // The extra half year applies only when the user takes the full maximum of years.
    const bool medio = estado.DemoraMedioAnyo && anys == estado.Mas65L27Max;
    const double periodo = anys + (medio ? 0.5 : 0.0);
    int opcion = caso.RDemora;
    // The two-year test uses the whole years, without the half year. The notice appears only when
    // there is some deferral to apply.
    if (opcion == kDemoraMixta && anys < 2) {
        if (anys > 0)
            historial.lineaEInfo(
                QStringLiteral("La opción mixta exige dos años de demora: se aplica el porcentaje adicional"));
        opcion = kDemoraPorcentaje;
    }
    double tasa = 0;
    estado.AnysTantoAlzado = 0;
    // A lump sum alone leaves the rate at 0, so no percentage is added. Any option other than the
    // lump sum or the mixed one gets the full rate.
    if (opcion == kDemoraTantoAlzado) {
        estado.AnysTantoAlzado = periodo;
    } else if (opcion == kDemoraMixta) {
        tasa = kTasaDemoraMixta;
        // For example, 3 years plus a half year under the mixed option add 2 x 3,5 = 7 and give
        // 1,75 lump-sum years.
        estado.AnysTantoAlzado = std::min(periodo, kMaxAnysTantoAlzadoMixto) / 2;
    } else {
        tasa = kTasaDemora;
    }
    const double adicional = tasa * periodo;
    estado.PorcenCot += adicional;
    estado.PorcenAdicional = adicional;
    caso.LPA = adicional;
    if (adicional > 0) {
        QString linea = QStringLiteral("P. adicional art. 210.2.a: ") + generalNumber(tasa) + QStringLiteral(" x ")
                        + QString::number(anys) + QStringLiteral(" años");
        if (medio)
            linea += QStringLiteral(" + ") + generalNumber(tasa / 2) + QStringLiteral(" (más de 6 meses)");
        historial.linea(linea + QStringLiteral("  = ") + generalNumber(adicional));
    }
    if (estado.AnysTantoAlzado > 0)
        historial.linea((opcion == kDemoraMixta
                             ? QStringLiteral("Opción mixta RD 371/2023, cantidad a tanto alzado por ")
                             : QStringLiteral("Cantidad a tanto alzado art. 210.2.b por "))
                        + generalNumber(estado.AnysTantoAlzado) + QStringLiteral(" años"));
}

void CalculoMasde65(Supuesto& caso, Estado& estado, Historial& historial)
{
    // The band is clamped into the rate table. Legislations other than L27 and L40 add nothing.
    if (caso.legislacion == Legislacion::L27)
        CalculoMasde65L27(caso, estado, historial, kTasasL27[std::clamp(caso.R65L27, 0, 3)]);
    else if (caso.legislacion == Legislacion::L40)
        CalculoMasde65L40(caso, estado, historial, kTasasL40[std::clamp(caso.R65L40, 0, 3)]);
}

void CalculoMasde65L27(Supuesto& caso, Estado& estado, Historial& historial, double tasa)
{
    sumarAdicional(caso, estado, historial, tasa, caso.Mas65L27);
}

void CalculoMasde65L40(Supuesto& caso, Estado& estado, Historial& historial, double tasa)
{
    // With fewer than fifteen years for the coefficient, the chosen years are cleared in the case
    // and the additional percentage is 0.
    if (estado.AnysCoef < 15)
        caso.Mas65L40 = 0;
    sumarAdicional(caso, estado, historial, tasa, caso.Mas65L40);
}

void AjustarMas65L27(Supuesto& caso, const Estado& estado)
{
    caso.Mas65L27 = std::clamp(caso.Mas65L27, 0, std::max(estado.Mas65L27Max, 0));
}

void ElegirBandaL27(Supuesto& caso, const Estado& estado, int banda)
{
    caso.R65L27 = banda;
    const auto fnac = caso.FNac.fecha();
    const auto fhcau = caso.FHCau.fecha();
    if (fnac && fhcau) {
        const QDate inicio = fhcau->addDays(qint64(1 - caso.EditDiasCot.leido()));
        // Repeats the count of PonerCKMasde65L27 at the ordinary date, without the fallback to 65
        // years and 1 month. Bands 1 and 2 fall to 1 under 25 years, and band 3 falls to 2 under
        // 37. Without dates the chosen band stands.
        const int anys = cotizacionA(fechaOrdinariaL27(caso, *fnac, *fhcau), inicio,
                                     DiasxCH(caso, ModoDiasCH::AlHechoCausante), *fhcau)
                             .anys;
        if (banda <= 2 && anys < 25)
            caso.R65L27 = 1;
        else if (banda == 3 && anys < 37)
            caso.R65L27 = 2;
    }
    AjustarMas65L27(caso, estado);
}

void ElegirBandaL40(Supuesto& caso, Estado& estado, int banda)
{
    // Band 3 needs 40 decimal years; short of that it becomes 2.
    caso.R65L40 = banda == 3 && caso.EditAnysCot.leido() < 40 ? 2 : banda;
    const AnysMeses& edad = caso.EditEdad;
    // The whole years past 65 (under 65 the clamp below makes it 0).
    caso.Mas65L40 = std::min(caso.Mas65L40, edad.anys - 65);
    caso.Mas65L40 = std::clamp(caso.Mas65L40, 0, std::max(estado.Mas65L40Max, 0));
    // Below 65, when Cese is 0 and the worker is not a mutualist, the coefficient and both settled
    // values are cleared.
    if (caso.Cese == 0 && !caso.Mutualista && edad < AnysMeses{65, 0}) {
        estado.CoefEdad = 0;
        estado.CoefFijado = estado.PorcenFijado = 0;
    }
}

std::optional<double> PorcentajeSinAdicional(const Estado& estado)
{
    // The figures as their boxes show them, as this difference was always taken.
    const double adicional = generalRounded(estado.PorcenAdicional);
    if (!(adicional > 0))
        return std::nullopt;
    // A missing PorcenFijado counts as 0: for example, 104 shown with 4 additional gives 100.
    return (estado.PorcenFijado ? generalRounded(*estado.PorcenFijado) : 0) - adicional;
}

ResultadoRegla CambioValeMasde65(Supuesto& caso)
{
    // Under 65 the tick is refused, and the box and its years are cleared.
    if (caso.EditEdad < AnysMeses{65, 0}) {
        caso.ValeMasde65 = false;
        caso.Mas65 = 0;
        return Rechazo{QStringLiteral("Debe tener más de 65 años"), Campo::TieneMasDe65};
    }
    if (!caso.ValeMasde65)
        caso.Mas65 = 0;
    return std::nullopt;
}

ResultadoRegla CambioMas65(Supuesto& caso, const Estado& estado)
{
    if (!caso.ValeMasde65)
        return std::nullopt;
    QString mensaje;
    // Age is tested before years contributed. For example, 3 years need age 68 and 38 years
    // contributed.
    if (AnysMeses{caso.Mas65 + 65, 0} > caso.EditEdad)
        mensaje = QStringLiteral("Deben ser años completos a partir de los 65 y sólo tiene ")
                  + caso.EditEdad.textoEmpaquetado() + QStringLiteral(" años");
    else if (caso.Mas65 + 35 > estado.AnysPorcen)
        mensaje = QStringLiteral("Deben ser años cotizados completos a partir de los 35 y sólo tiene ")
                  + generalNumber(estado.AnysPorcen) + QStringLiteral(" años");
    if (mensaje.isEmpty())
        return std::nullopt;
    // On a refusal both the years and the tick are cleared.
    caso.Mas65 = 0;
    caso.ValeMasde65 = false;
    return Rechazo{mensaje, Campo::AnyosDemora};
}

}  // namespace qv
