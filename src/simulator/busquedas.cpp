/*
 * Finds the retirement date for the simulator's two targets and derives ordinary and early
 * retirement dates from day counts. Both searches bisect a span of dates with primerDia, each test
 * being one EvaluarEn in the Busqueda pass, and write the chosen day into s.FHCau; the caller then
 * evaluates at that day and shows memInfo and aviso. BusquedaEdadMinima falls back to
 * CalculoFechaPuedeJubilar and puedejubant when the contributions stop before the first day with a
 * right. ProyeccionInversa goes the other way, turning a total at FHCau into days at the report
 * date.
 */
#include "simulator/busquedas.h"

#include "engine/cotizacion.h"
#include "engine/edadlegal.h"
#include "engine/parametroslegales.h"

#include <algorithm>

namespace qv::simulador {

namespace {

constexpr int kDiasCarencia = int(DiasCarencia);
// Year counts turned into days with DiasAnyo and truncated to whole days; puedejubant compares
// totals against them.
constexpr int kDiasVoluntaria = int(35 * DiasAnyo);
constexpr int kDiasInvoluntaria = int(33 * DiasAnyo);
// The fixed point of the ordinary date settles within a few rounds; this bounds it.
constexpr int kMaxVueltas = 64;

// Shared by the refusal shown to the user and, with a full stop added, the MemInfo line.
QString noAlcanzable()
{
    return QStringLiteral("Objetivo no alcanzable antes de los 100 años");
}

// The first day of [desde, hasta] that passes `cumple`, which is taken as false
// before some day and true from it on; nothing when none passes.
template <class Prueba>
std::optional<QDate> primerDia(const QDate& desde, const QDate& hasta, Prueba cumple)
{
    // Testing the last day first keeps the bisection sound: if even hasta fails, no day in the
    // span can pass under the false-then-true assumption.
    if (hasta < desde || !cumple(hasta))
        return std::nullopt;
    if (cumple(desde))
        return desde;
    // Invariant: day `no` fails and day `si` passes; the loop narrows them until they are
    // adjacent, so `si` is the first passing day. A span of about 14,000 days takes about 14
    // tests.
    qint64 no = desde.toJulianDay();
    qint64 si = hasta.toJulianDay();
    while (si - no > 1) {
        // Written as an offset from `no`; while the gap exceeds 1 the midpoint lies strictly
        // between the two ends, so the loop always shrinks the gap.
        const qint64 medio = no + (si - no) / 2;
        (cumple(QDate::fromJulianDay(medio)) ? si : no) = medio;
    }
    return QDate::fromJulianDay(si);
}

}  // namespace

ResultadoBusqueda BusquedaEdadMinima(Simulacion& s, const QDate& hoy)
{
    ResultadoBusqueda r;
    // DiasMas with zero days counts nothing after the report date, as Ninguna does, so the mode
    // itself is switched in s and stays switched.
    if (s.RCot == ModoCotizacion::DiasMas && int(s.ECotDiasMas.leido()) == 0)
        s.RCot = ModoCotizacion::Ninguna;
    const auto fnac = s.FNac.fecha();
    if (!fnac) {
        r.fecha = s.FHCau;
        r.aviso = Rechazo{QStringLiteral("Debe introducir la fecha de nacimiento"), Campo::FechaNacimiento};
        return r;
    }
    // A day has a right when its final percentage is not zero; `continua` counts contributions as
    // going on to that day, which is never less than what any mode adds.
    const auto derecho = [&](const QDate& fecha, bool continua) {
        return EvaluarEn(s, fecha, hoy, Pase::Busqueda, continua).PorcenFinal != 0;
    };
    // From 60 years of age but never before kPrimerDiaL27, up to 99.
    const QDate desde = std::max(SumarAnysFecha(60, *fnac), kPrimerDiaL27);
    const QDate hasta = SumarAnysFecha(99, *fnac);
    const auto primero = primerDia(desde, hasta, [&](const QDate& f) { return derecho(f, true); });
    if (!primero) {
        // No day up to 99 has a right even with continued contributions: the retirement date goes
        // back to the report date and the message goes to both MemInfo and the user.
        r.fecha = s.FHCau = s.Fecha2Hoy;
        r.memInfo << noAlcanzable() + QStringLiteral(".");
        r.aviso = Rechazo{noAlcanzable()};
        return r;
    }
    QDate fecha = *primero;
    // Under Continuada the day found is already the answer; the other modes check it again with
    // their own total.
    if (s.RCot != ModoCotizacion::Continuada) {
        // From here Ninguna is handled as DiasMas with zero days, and s.ECotDiasMas is overwritten
        // with 0.
        if (s.RCot == ModoCotizacion::Ninguna)
            s.ECotDiasMas = NumeroIndicado(0);
        const int diasMas = int(s.ECotDiasMas.leido());
        // Within diasMas days of the report date the mode's total equals the continued one, so the
        // day found stands; the fallback runs only beyond that and when the mode gives no right
        // there.
        if (s.Fecha2Hoy.daysTo(fecha) > diasMas && !derecho(fecha, false)) {
            // The contributions stop before that day: from the right to ordinary
            // retirement, back by the margin of early retirement as far as the
            // days contributed allow.
            const auto ordinaria = CalculoFechaPuedeJubilar(
                s, int(s.EditDiasCot.leido()) + int(s.ECotAdicional.leido()), diasMas, s.Fecha2Hoy, *fnac);
            if (!ordinaria) {
                r.fecha = s.FHCau = s.Fecha2Hoy;
                r.memInfo << QStringLiteral("No tiene cotización suficiente para jubilarse.");
                r.aviso = Rechazo{QStringLiteral("No tiene cotización suficiente para jubilarse")};
                return r;
            }
            // Early retirement may start 2 years before the ordinary date when Cese is 0, 4 years
            // otherwise, and never before kPrimerDiaL27.
            const int margen = s.Cese == 0 ? 2 : 4;
            fecha = std::max(SumarAnysFecha(-margen, *ordinaria), kPrimerDiaL27);
            // The days still missing on that earliest day: 0 keeps it, n moves it n days later,
            // and -1 falls back to the ordinary date. Military service counts only with CKMili
            // set.
            const int n = puedejubant(s.Cese, s.CKMili ? int(s.EditMili.leido()) : 0, diasMas,
                                      CalculaTotalCotizacion2(s, fecha).EditTotDiesCot, s.Fecha2Hoy, fecha);
            if (n < 0)
                fecha = *ordinaria;
            else
                fecha = fecha.addDays(n);
        }
    }
    r.fecha = s.FHCau = fecha;
    return r;
}

ResultadoBusqueda BusquedaJubilacionMaxima(Simulacion& s, const QDate& hoy)
{
    ResultadoBusqueda r;
    const auto fnac = s.FNac.fecha();
    if (!fnac) {
        r.fecha = s.FHCau;
        r.aviso = Rechazo{QStringLiteral("Debe introducir la fecha de nacimiento"), Campo::FechaNacimiento};
        return r;
    }
    // The search runs without the mutualist condition; the change stays in s and so shows in the
    // report.
    s.Mutualista = false;
    // From the same first day as the earliest-date search: no day before it has a
    // percentage, and the legal age of a 29 February birthday falls on the 28th.
    const QDate desde = std::max(SumarAnysFecha(60, *fnac), kPrimerDiaL27);
    const QDate hasta = SumarAnysFecha(100, *fnac);
    // In the Busqueda pass the additional percentage is zeroed, so the search compares percentages
    // without it.
    const auto final = [&](const QDate& fecha) { return EvaluarEn(s, fecha, hoy, Pase::Busqueda).PorcenFinal; };
    // The percentage at 100 years is taken as the target; the first day with exactly that value is
    // chosen, and hasta itself when the search finds none.
    const double mejor = final(hasta);
    r.fecha = primerDia(desde, hasta, [&](const QDate& f) { return final(f) == mejor; }).value_or(hasta);
    s.FHCau = r.fecha;

    // A second evaluation at the chosen day with evaluar's default pass decides the message: zero
    // or less means no right, below 100 a note worded by the mode.
    const Evaluacion e = evaluar(s, hoy);
    if (e.PorcenFinal <= 0) {
        r.memInfo << noAlcanzable() + QStringLiteral(".");
        r.aviso = Rechazo{noAlcanzable()};
    } else if (e.PorcenFinal < 100) {
        r.memInfo << (s.RCot == ModoCotizacion::Continuada ? QStringLiteral("Importe máximo antes de los 100 años")
                                                           : QStringLiteral("No se puede alcanzar el 100%"));
    }
    return r;
}

std::optional<QDate> CalculoFechaPuedeJubilar(const Simulacion& s, int dias, int diasMas, const QDate& informe,
                                              const QDate& nacimiento)
{
    // Not fifteen years even with every day still to come: there is no date.
    if (dias + diasMas < kDiasCarencia)
        return std::nullopt;
    // The days at a given day: after the report date at most diasMas are added, before it the gap
    // is taken off. E.g. dias 5000, diasMas 100: 30 days after gives 5030, 200 days after 5100, 10
    // days before 4990.
    const auto total = [&](const QDate& fecha) {
        const int g = int(informe.daysTo(fecha));
        return dias + (g >= 0 ? std::min(diasMas, g) : g);
    };
    // Still short of the minimum at 67 years and 0 months: the right comes as many days later as
    // are missing, e.g. 30 short gives 67 years plus 30 days.
    const QDate f67 = SumarAnysMesFecha({67, 0}, nacimiento);
    if (const int t67 = total(f67); t67 < kDiasCarencia)
        return f67.addDays(kDiasCarencia - t67);
    // Otherwise a fixed point from 65 years: each round takes the legal date for the days at the
    // current date plus childcare days, until the date stops changing or kMaxVueltas rounds pass;
    // the last date is returned either way.
    QDate fecha = CalcularFechaXXanys(65, nacimiento);
    for (int vuelta = 0; vuelta < kMaxVueltas; ++vuelta) {
        const int ch = DiasxCH(int(s.ENumHijos.leido()), int(s.ECotDiasCH.leido()), fecha, ModoDiasCH::Completo);
        const QDate siguiente = calcularDchoJubLegal(total(fecha) + ch, fecha, nacimiento);
        if (siguiente == fecha)
            break;
        fecha = siguiente;
    }
    return fecha;
}

int puedejubant(int cese, int servicio, int diasMas, int total, const QDate& informe, const QDate& fecha)
{
    // Cese 0 needs the voluntary years, any other value the involuntary ones.
    const int requisito = cese == 0 ? kDiasVoluntaria : kDiasInvoluntaria;
    const int tiene = total + servicio;
    if (tiene >= requisito)
        return 0;
    // The days before the report date that the total at an earlier day leaves
    // out, and those still to come after the day.
    const int g = int(informe.daysTo(fecha));
    // E.g. diasMas 300 and fecha 100 days after the report: g 100, porVenir 200; fecha 50 days
    // before: g -50, porVenir 50 + 300 = 350.
    const int porVenir = (g < 0 ? -g : 0) + std::max(diasMas - std::max(g, 0), 0);
    // Only a sum strictly above the requirement returns the shortfall on fecha as days to wait;
    // anything else gives -1.
    return tiene + porVenir > requisito ? requisito - tiene : -1;
}

ResultadoRegla ProyeccionInversa(Simulacion& s, int total)
{
    // The days at the report date: additional and childcare interruption days come off the total,
    // and under DiasMas also the days to come up to FHCau. Moving the report date to FHCau below
    // makes the gap zero, so Continuada needs no subtraction.
    int dias = total - int(s.ECotAdicional.leido()) - int(s.ECotDiasCH.leido());
    if (s.RCot == ModoCotizacion::DiasMas)
        dias -= std::min(int(s.ECotDiasMas.leido()), int(s.Fecha2Hoy.daysTo(s.FHCau)));
    // A negative result is refused and s is left as it was.
    if (dias < 0)
        return Rechazo{QStringLiteral("No es posible este número de días, según lo especificado \n"
                                      " en el apartado \"Días de cotización hasta la jubilación\""),
                       Campo::DiasHastaJubilacion};
    s.Fecha2Hoy = s.FHCau;
    s.EditDiasCot = NumeroIndicado(dias);
    // Applies the same handling as an edit of the days field to the new value.
    CambioDiasCot(s);
    return std::nullopt;
}

}  // namespace qv::simulador
