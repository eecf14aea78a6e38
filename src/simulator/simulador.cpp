/*
 * Evaluates a simulated retirement at a date and keeps the simulator's fields valid as the user
 * edits them. EvaluarEn totals the contribution under the chosen mode, builds a Law 27/2011
 * Supuesto for the engine, and runs its coefficient and percentage rules on it, collecting
 * explanation lines in the Historial; the Completo pass adds display data and messages, the
 * Busqueda pass only what the searches need. The Cambio and Mover functions check one field each
 * and return a Rechazo naming it, and the contribution and childcare edits reuse the main window's
 * rules through a temporary Supuesto.
 */
#include "simulator/simulador.h"

#include "common/redondeo.h"
#include "common/texts.h"
#include "engine/coeficientes.h"
#include "engine/cotizacion.h"
#include "engine/demora.h"
#include "engine/edadlegal.h"
#include "engine/evaluacion.h"
#include "engine/parametroslegales.h"
#include "modelo/supuesto.h"
#include "presentacion/evaluacionmostrada.h"
#include "simulator/simulacionmostrada.h"

#include <algorithm>
#include <cmath>

namespace qv::simulador {

namespace {

constexpr int kAnysCarencia = 15;

int diasEntre(const QDate& desde, const QDate& hasta)
{
    return int(desde.daysTo(hasta));
}

// Years and months are truncated divisions by DiasAnyo and DiasMes, done once on the total and
// once with childcare days at the causal date added. EditCotFicticia is negative when fecha is
// before the report date.
TotalCotizacion totalDe(const Simulacion& s, const QDate& fecha, int total)
{
    TotalCotizacion t;
    t.EditCotFicticia = diasEntre(s.Fecha2Hoy, fecha);
    t.EditTotDiesCot = total;
    t.EditTotAnysCot = int(total / DiasAnyo);
    t.EditTotMesosCot = int((total - t.EditTotAnysCot * DiasAnyo) / DiasMes);
    t.diasCH = DiasxCH(int(s.ENumHijos.leido()), int(s.ECotDiasCH.leido()), fecha, ModoDiasCH::AlHechoCausante);
    t.LTotDiasCH = total + t.diasCH;
    t.LTotAnysCH = int(t.LTotDiasCH / DiasAnyo);
    t.LTotMesosCH = int((t.LTotDiasCH - t.LTotAnysCH * DiasAnyo) / DiasMes);
    return t;
}

// The case the engine's rules run on: a Law 27/2011 retirement with the total
// at the date as its contribution.
Supuesto casoDe(const Simulacion& s, const QDate& fecha, const TotalCotizacion& total)
{
    // The total becomes the case's days, then the day-change rule and the age data are applied in
    // that order.
    Supuesto c;
    c.legislacion = Legislacion::L27;
    c.ComboPresta = 0;
    c.FNac = s.FNac;
    c.FHCau = FechaIndicada(fecha);
    c.EditDiasCot = NumeroIndicado(total.EditTotDiesCot);
    qv::CambioDiasCot(c);
    c.Mutualista = s.Mutualista;
    c.Cese = s.Cese;
    c.CKMili = s.CKMili;
    c.EditMili = s.EditMili;
    c.ENumHijos = s.ENumHijos;
    c.ECotDiasCH = s.ECotDiasCH;
    LLenarDatosEdad(c);
    return c;
}

// Lines of the short messages that are not explanation lines: always written.
void aviso(Historial& h, const QString& texto)
{
    h.memInfo << texto;
}

// The coefficient: the Law 27/2011 rule, or the rule of Law 40/2007 for the
// mutualists and, until 30/03/2013, for those whose employment had ended.
ResultadoRegla coeficiente(const Simulacion& s, Supuesto& c, Estado& e, Historial& h, const QDate& fecha)
{
    // Not a refusal: the coefficient is zero and no rule runs, so the final percentage comes out
    // zero.
    if (e.AnysCoef < kAnysCarencia) {
        e.CoefEdad = 0;
        h.linea(QStringLiteral("No tiene 15 años de cotización."));
        return std::nullopt;
    }
    const bool reglaL27 =
        fecha >= kFinSuspensionArt5 && !s.Mutualista && (fecha >= kTrimestralTodos || !s.CKRelacionLaboral);
    return reglaL27 ? CalculoCoeficienteL27(c, e, h) : CalculoCoeficienteL4027(c, e, h);
}

}  // namespace

Simulacion NuevaSimulacion(const QDate& hoy)
{
    Simulacion s;
    s.Fecha2Hoy = hoy;
    // Starts at hoy, never before kPrimerDiaL27.
    s.FHCau = std::max(hoy, kPrimerDiaL27);
    return s;
}

TotalCotizacion CalculaTotalCotizacion2(const Simulacion& s, const QDate& fecha)
{
    // Days from the report date to fecha, negative before it. Continuada adds them all, DiasMas at
    // most ECotDiasMas of them, and Ninguna none, though every mode still takes off the gap before
    // the report date: 40 days before it gives the days minus 40.
    const int ficticia = diasEntre(s.Fecha2Hoy, fecha);
    int total = int(s.EditDiasCot.leido()) + int(s.ECotAdicional.leido());
    switch (s.RCot) {
    case ModoCotizacion::Continuada:
        total += ficticia;
        break;
    case ModoCotizacion::DiasMas:
        total += std::min(int(s.ECotDiasMas.leido()), ficticia);
        break;
    case ModoCotizacion::Ninguna:
        total += std::min(ficticia, 0);
        break;
    }
    return totalDe(s, fecha, total);
}

TotalCotizacion CalculaTotalCotizacionContinua(const Simulacion& s, const QDate& fecha)
{
    // Continuada's total whatever the mode, which is never less than the mode's own.
    return totalDe(s, fecha, int(s.EditDiasCot.leido()) + int(s.ECotAdicional.leido()) + diasEntre(s.Fecha2Hoy, fecha));
}

// Days contributed in the 15 years before fecha, by mode. E.g. under DiasMas with the window
// starting 100 days before the report, 300 days to come and fecha 500 days after: 300 + 100 = 400.
// Under Ninguna a window starting after the report date gives a negative count and fails.
bool CarenciaEspecifica(const Simulacion& s, const QDate& fecha)
{
    const QDate& informe = s.Fecha2Hoy;
    const QDate inicio = SumarAnysFecha(-15, fecha);
    int medida = 0;
    switch (s.RCot) {
    case ModoCotizacion::Continuada:
        return true;
    case ModoCotizacion::Ninguna:
        medida = diasEntre(inicio, std::min(fecha, informe));
        break;
    case ModoCotizacion::DiasMas:
        if (fecha < informe) {
            medida = diasEntre(inicio, fecha);
        } else {
            const int mas = std::clamp(int(s.ECotDiasMas.leido()), 0, diasEntre(informe, fecha));
            medida = informe < inicio ? mas : mas + diasEntre(inicio, informe);
        }
        break;
    }
    return medida >= DiasCarenciaEspecifica;
}

Evaluacion evaluar(const Simulacion& s, const QDate& hoy, Pase pase)
{
    return EvaluarEn(s, s.FHCau, hoy, pase);
}

Evaluacion EvaluarEn(const Simulacion& s, const QDate& fecha, const QDate& hoy, Pase pase, bool continua)
{
    Evaluacion r;
    r.FHCau = fecha;
    Historial& h = r.historial;
    // Lines are shown only in the complete pass; the flag is set again after the coefficient
    // rules.
    h.MostrarMensajes = pase == Pase::Completo;
    const auto fnac = s.FNac.fecha();
    if (!fnac) {
        r.rechazo = Rechazo{QStringLiteral("Fecha de nacimiento inválida"), Campo::FechaNacimiento};
        return r;
    }
    // A birth on or after the date is refused before any rule runs, with only FHCau set in r.
    if (*fnac >= fecha) {
        r.rechazo = Rechazo{QStringLiteral("La fecha de nacimiento no puede ser mayor que la del hecho causante"),
                            Campo::FechaNacimiento};
        return r;
    }
    r.edad = CalculoDMAentrefechas2(*fnac, fecha);
    r.total = continua ? CalculaTotalCotizacionContinua(s, fecha) : CalculaTotalCotizacion2(s, fecha);
    r.suspensionArt5 = EnSuspensionArt5(fecha);

    if (s.RCot == ModoCotizacion::DiasMas && int(s.ECotDiasMas.leido()) > 0)
        h.info(QStringLiteral("Los días adicionales (") + s.ECotDiasMas.texto()
               + QStringLiteral(") se consideran continuados desde la fecha del informe."));
    h.linea(QStringLiteral("Fecha nacimiento: ") + s.FNac.texto());
    h.linea(QStringLiteral("Fecha H.Causante: ") + formatDate(fecha));
    h.linea(QStringLiteral("Edad: ") + r.edad.texto);

    Supuesto c = casoDe(s, fecha, r.total);
    Estado e;
    DerivarAnysCotizacion(c, e);
    const JubilacionOrdinaria ordinaria =
        Calculjubord(r.total.EditTotDiesCot + DiasxCH(c, ModoDiasCH::Completo), CotizacionContinua, *fnac, fecha);
    r.EdadOrdinaria = ordinaria.edad;
    r.FHCauFicticia = ordinaria.fecha;
    // By the dates, as the rules count the anticipation (a 29 February birthday
    // reaches an age of years and months on 1 March).
    r.anticipadaHabilitada = fecha < r.FHCauFicticia;
    r.demoraHabilitada = fecha > r.FHCauFicticia;
    // Only the complete pass measures the time from hoy to the date.
    if (pase == Pase::Completo) {
        r.completa = true;
        r.faltan = CalculoDMAentrefechas2(hoy, fecha);
        r.jubilacionPasada = fecha < hoy;
    }
    h.linea(QStringLiteral("Total cotización: ") + QString::number(r.total.EditTotDiesCot) + QStringLiteral(" días"));

    // A refusal from the coefficient rule is kept, but the percentages are still worked out.
    r.rechazo = coeficiente(s, c, e, h, fecha);
    r.CoefEdad = e.CoefEdad;
    h.MostrarMensajes = pase == Pase::Completo;  // the Law 27/2011 rules switch the lines on

    // The additional percentage: none in the searches, the user's choice, or the
    // years and band the rules find.
    r.Mas65L27Max = e.Mas65L27Max;
    // The searches zero the additional years; a manual choice puts the user's years and band,
    // clamped to 1..3, in place of what the rules find.
    if (pase == Pase::Busqueda) {
        c.Mas65L27 = 0;
    } else if (s.AdicionalManual) {
        c.Mas65L27 = s.Mas65L27;
        ElegirBandaL27(c, e, std::clamp(s.R65L27, 1, 3));
    }
    calculoporcentajeL27(c, e, h);
    r.PorcenAdicional = e.PorcenAdicional;
    // e.PorcenCot includes the additional part; r keeps them apart.
    r.PorcenCot = e.PorcenCot - e.PorcenAdicional;
    r.Mas65L27 = c.Mas65L27;
    r.R65L27 = std::clamp(c.R65L27, 1, 3);

    if (pase == Pase::Completo) {
        r.TasaAdicional = TasaDemoraL27(fecha, r.R65L27);
        // Full years after the ordinary date, 0 on or before it.
        r.anysPosteriores = fecha > e.FechaOrdinaria ? CalculaEdad(fecha, e.FechaOrdinaria).anys : 0;
        r.Mas65L27Cotizacion = e.Mas65L27Cotizacion;
        if (r.PorcenAdicional > 0)
            h.linea(QStringLiteral("Porcentaje Adicional: ") + QString::number(r.Mas65L27) + QStringLiteral(" x ")
                    + TextoTasa(r.TasaAdicional) + QStringLiteral(" = ")
                    + PorcentajeAdicionalMostrado(r.PorcenAdicional));
        r.carenciaEspecifica = CarenciaEspecifica(s, fecha);
        // Without the specific period a positive coefficient drops to zero, which zeroes the final
        // percentage.
        if (!r.carenciaEspecifica && r.CoefEdad > 0) {
            aviso(h, QStringLiteral(
                         "Por los datos suministrados no tiene la carencia específica 2 años en los últimos 15"));
            r.CoefEdad = 0;
        }
    }

    // E.g. 100 contributed, 4 additional and coefficient 92: 104 × 92 / 100 = 95.68, then
    // RedondeA4.
    r.PorcenFinal = RedondeA4((r.PorcenCot + r.PorcenAdicional) * r.CoefEdad / 100);
    if (pase == Pase::Completo) {
        if (r.PorcenFinal != 0 && s.RCot != ModoCotizacion::Continuada)
            aviso(h, QStringLiteral("Debe tener la carencia específica de 2 años en los 15 últimos."));
        h.linea(QStringLiteral("Coeficiente resultante: ") + PorcentajeFinalMostrado(r.PorcenFinal));
        if (r.FHCauFicticia < kPrimerDiaL27)
            h.info(
                QStringLiteral("Comprobar si tiene derecho por legislación anterior. Para optar, en su caso, si fuera "
                               "más favorable."));
    }
    return r;
}

ResultadoRegla SalirFNac(Simulacion& s)
{
    // An empty text is refused without touching the field; an unreadable one also clears it.
    if (s.FNac.texto().trimmed().isEmpty())
        return Rechazo{QStringLiteral("Debe introducir la fecha de nacimiento"), Campo::FechaNacimiento};
    const auto fnac = s.FNac.fecha();
    if (!fnac) {
        s.FNac = FechaIndicada();
        return Rechazo{QStringLiteral("Fecha nacimiento inválida"), Campo::FechaNacimiento};
    }
    if (*fnac >= s.FHCau)
        return Rechazo{QStringLiteral("La fecha de nacimiento debe ser anterior al hecho causante"),
                       Campo::FechaNacimiento};
    // The date is compared only after the causal-date check.
    if (*fnac < QDate(1900, 1, 1))
        return Rechazo{QStringLiteral("La fecha de nacimiento debe ser posterior 1899"), Campo::FechaNacimiento};
    // The field is rebuilt from the parsed date.
    s.FNac = FechaIndicada(*fnac);
    return std::nullopt;
}

ResultadoRegla CambioFHCau(Simulacion& s, const QDate& fecha)
{
    const auto fnac = s.FNac.fecha();
    // With no valid birth date only validity and the kPrimerDiaL27 bound are checked.
    if (!fecha.isValid() || (fnac && fecha <= *fnac))
        return Rechazo{QStringLiteral("La fecha de nacimiento debe ser mayor que la del hecho causante"),
                       Campo::HechoCausante};
    if (fecha < kPrimerDiaL27)
        return Rechazo{QStringLiteral("El hecho causante debe ser posterior a 31/12/2012"), Campo::HechoCausante};
    s.FHCau = fecha;
    return std::nullopt;
}

ResultadoRegla MoverFHCau(Simulacion& s, Paso paso)
{
    const QDate& f = s.FHCau;
    // A month step on a day the month lacks goes on to the 1st of the next month.
    const auto mes = [&f](int meses) {
        // Months carried as year × 12 + month − 1, so steps across a year come out right. E.g. 31
        // January plus one month: February lacks day 31, so 1 March.
        const int m = f.year() * 12 + f.month() - 1 + meses;
        const QDate primero(m / 12, m % 12 + 1, 1);
        return f.day() <= primero.daysInMonth() ? QDate(primero.year(), primero.month(), f.day())
                                                : primero.addMonths(1);
    };
    QDate nueva;
    switch (paso) {
    case Paso::MasDia:
        nueva = f.addDays(1);
        break;
    case Paso::MasMes:
        nueva = mes(1);
        break;
    case Paso::MasAnyo:
        nueva = SumarAnysFecha(1, f);
        break;
    case Paso::MenosDia:
        nueva = f.addDays(-1);
        break;
    case Paso::MenosMes:
        nueva = mes(-1);
        break;
    case Paso::MenosAnyo:
        nueva = SumarAnysFecha(-1, f);
        break;
    }
    // A step below kPrimerDiaL27 clamps FHCau there and still returns the refusal; other steps go
    // through CambioFHCau's checks.
    if (nueva < kPrimerDiaL27) {
        s.FHCau = kPrimerDiaL27;
        return Rechazo{QStringLiteral("El hecho causante no puede ser anterior a 1/1/2013"), Campo::HechoCausante};
    }
    return CambioFHCau(s, nueva);
}

ResultadoRegla CambioFecha2Hoy(Simulacion& s, const QString& texto, const QDate& hoy)
{
    // An unreadable text, or a date within 5840 days of a known birth date, resets Fecha2Hoy to
    // hoy and is refused.
    const auto fecha = parseDate(texto);
    if (!fecha) {
        s.Fecha2Hoy = hoy;
        return Rechazo{QStringLiteral("Fecha incorrecta"), Campo::FechaInformeVidaLaboral};
    }
    const auto fnac = s.FNac.fecha();
    if (fnac && fnac->daysTo(*fecha) <= 5840) {
        s.Fecha2Hoy = hoy;
        return Rechazo{QStringLiteral("Debe ser mayor de 16 años"), Campo::FechaInformeVidaLaboral};
    }
    s.Fecha2Hoy = *fecha;
    return std::nullopt;
}

namespace {

// The contribution and childcare rules of the main window, on the simulator's fields.
template <class Regla>
ResultadoRegla enCaso(Simulacion& s, Regla regla)
{
    // Each pair maps a Simulacion field to the same field of Supuesto; all six go into a blank
    // case, the rule runs, and all six come back even when it refuses, so any change the rule
    // makes reaches s.
    const std::pair<NumeroIndicado Simulacion::*, NumeroIndicado Supuesto::*> campos[] = {
        {&Simulacion::EditDiasCot, &Supuesto::EditDiasCot},
        {&Simulacion::EditAnysCotL40, &Supuesto::EditAnysCotL40},
        {&Simulacion::EditMesosCotL40, &Supuesto::EditMesosCotL40},
        {&Simulacion::ENumHijos, &Supuesto::ENumHijos},
        {&Simulacion::ECotDiasCH, &Supuesto::ECotDiasCH},
        {&Simulacion::EditMili, &Supuesto::EditMili},
    };
    Supuesto c;
    for (const auto& [simulacion, caso] : campos)
        c.*caso = s.*simulacion;
    ResultadoRegla r = regla(c);
    for (const auto& [simulacion, caso] : campos)
        s.*simulacion = c.*caso;
    return r;
}

}  // namespace

void CambioDiasCot(Simulacion& s)
{
    enCaso(s, [](Supuesto& c) -> ResultadoRegla {
        qv::CambioDiasCot(c);
        return std::nullopt;
    });
}

ResultadoRegla CambioAnysMesesCot(Simulacion& s)
{
    return enCaso(s, [](Supuesto& c) { return qv::CambioAnysMesesCot(c); });
}

ResultadoRegla CambioNumHijos(Simulacion& s)
{
    // An empty number of children sets it and the interruption days to 0 without running the rule.
    if (s.ENumHijos.vacio()) {
        s.ENumHijos = s.ECotDiasCH = NumeroIndicado(0);
        return std::nullopt;
    }
    return enCaso(s, [](Supuesto& c) { return qv::CambioNumHijos(c); });
}

ResultadoRegla CambioCotDiasCH(Simulacion& s)
{
    // An empty interruption field becomes 0 before the rule runs.
    if (s.ECotDiasCH.vacio())
        s.ECotDiasCH = NumeroIndicado(0);
    return enCaso(s, [](Supuesto& c) { return qv::CambioCotDiasCH(c); });
}

ResultadoRegla CambioEditMili(Simulacion& s)
{
    return enCaso(s, [](Supuesto& c) -> ResultadoRegla {
        QString aviso;
        // The rule's own refusal comes first; a notice it leaves is then returned as a refusal on
        // the military service field.
        if (ResultadoRegla r = qv::CambioEditMili(c, &aviso))
            return r;
        if (!aviso.isEmpty())
            return Rechazo{aviso, Campo::DiasServicioMilitar};
        return std::nullopt;
    });
}

}  // namespace qv::simulador
