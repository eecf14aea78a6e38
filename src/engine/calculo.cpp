/*
 * Checks a case's inputs, derives what follows from them, and runs the calculation.
 * ValidarSupuesto tries the dates, then the contribution and childcare fields, then the bases, and
 * stops at the first refusal. CalcularSupuesto runs that check first, and only when it passes does
 * it run the evaluation pass and the result run. CalcularSupuesto does not call PrepararSupuesto,
 * so the caller must bring the derived years up to date before it.
 */
#include "engine/calculo.h"

#include "common/texts.h"
#include "engine/cotizacion.h"
#include "engine/evaluacion.h"
#include "engine/limites.h"
#include "engine/periodo.h"

#include <algorithm>
#include <utility>

namespace qv {

namespace {

ResultadoRegla validarFechas(const Supuesto& caso, const QDate& hoy)
{
    const auto fnac = caso.FNac.fecha();
    if (!fnac)
        return Rechazo{QStringLiteral("Fecha de nacimiento inválida"), Campo::FechaNacimiento};
    const auto fhcau = caso.FHCau.fecha();
    if (!fhcau)
        return Rechazo{QStringLiteral("Fecha de hecho causante inválida"), Campo::HechoCausante};
    // Both dates are valid here; the birth date is checked against the causing date before the
    // causing date is checked against today.
    if (ResultadoRegla r = ComprobarFechaNacimiento(*fnac, fhcau))
        return r;
    return ComprobarFechaFutura(*fhcau, hoy);
}

ResultadoRegla validarCotizacion(const Supuesto& caso)
{
    const std::pair<Campo, const NumeroIndicado*> campos[] = {{Campo::DiasCotizados, &caso.EditDiasCot},
                                                              {Campo::AnyosCotizados, &caso.EditAnysCotL40},
                                                              {Campo::MesesCotizados, &caso.EditMesosCotL40}};
    for (const auto& [campo, cuenta] : campos) {
        if (ResultadoRegla r = ComprobarCampoCotizacion(campo, *cuenta))
            return r;
    }
    // The three counts passed the field checks above, so leido() reads an accepted value; 12
    // months would already be a year.
    if (caso.EditMesosCotL40.leido() > 11)
        return Rechazo{QStringLiteral("Nº meses no puede ser superior a 11"), Campo::MesesCotizados};
    if (!caso.ENumHijos.cuentaValida())
        return Rechazo{QStringLiteral("número de hijos incorrecto"), Campo::HijosCotizacion};
    if (!caso.ECotDiasCH.cuentaValida())
        return Rechazo{QStringLiteral("número de incorrecto"), Campo::DiasCotizadosPorHijos};
    if (caso.CKCompMat && !caso.EditNumHijos.cuentaValida())
        return Rechazo{QStringLiteral("Núm. hijos inválido"), Campo::HijosComplemento};
    if (caso.CKMili && !caso.EditMili.cuentaValida())
        return Rechazo{QStringLiteral("Núm. de dias no válido"), Campo::DiasServicioMilitar};
    return std::nullopt;
}

// Every base of the period: a number, not negative, within the grid's limit,
// and marked in euros or pesetas (or not marked: euros).
ResultadoRegla validarBases(const Supuesto& caso)
{
    const auto& ultimo = caso.UltMes.absoluto();
    // At most kMaxMeses months are checked, whatever NumMeses says; an empty month is allowed and
    // skipped.
    for (int k = 1; k <= std::min(caso.NumMeses, kMaxMeses); ++k) {
        const QString texto = caso.Bases[k].texto().trimmed();
        if (texto.isEmpty())
            continue;
        const auto& base = caso.Bases[k].numero();
        const MonedaMes& moneda = caso.MonedaBase[k];
        if (base && *base >= 0 && *base <= kBaseMaxima && !moneda.esOtra())
            continue;
        // Months count back from the last one: k = 3 is two months before UltMes. With no last
        // month, the index itself names the month.
        const QString mes = ultimo ? textoMes(*ultimo - (k - 1)) : QString::number(k);
        return Rechazo{QStringLiteral("Base errónea en el mes %1: %2")
                           .arg(mes, moneda.esOtra() ? texto + QLatin1Char(' ') + moneda.texto() : texto),
                       Campo::BasesCotizacion};
    }
    return std::nullopt;
}

}  // namespace

ResultadoRegla ValidarSupuesto(const Supuesto& caso, const QDate& hoy)
{
    if (ResultadoRegla r = validarFechas(caso, hoy))
        return r;
    if (ResultadoRegla r = validarCotizacion(caso))
        return r;
    return validarBases(caso);
}

void PrepararSupuesto(Supuesto& caso, Estado& estado)
{
    LLenarDatosEdad(caso);
    DerivarAnysCotizacion(caso, estado);
    CalcularRetencion(caso);
}

Calculo CalcularSupuesto(Supuesto& caso, Estado& estado, const refdata::RefData& bd,
                         const refdata::EstimaLinealRow& estimaciones, const QString& avisoMinimos,
                         const BaseMinimaMes& minimoGeneral, const QDate& hoy)
{
    Calculo c;
    // A refused case returns with an empty log and both validity flags false; nothing is
    // evaluated.
    if (ResultadoRegla r = ValidarSupuesto(caso, hoy)) {
        c.rechazo = r;
        c.datosValidos = false;
        c.resultado.valido = false;
        return c;
    }
    // The evaluation's refusal does not stop the result run: both are computed and kept.
    c.rechazo = evaluar(caso, estado, c.historial, bd);
    c.resultado = CalculaResultado(caso, estado, bd, estimaciones, &c.historial, minimoGeneral);
    // Prepended so the minimums notice is the first message of the run.
    if (!avisoMinimos.isEmpty())
        c.resultado.mensajes.prepend(avisoMinimos);
    return c;
}

}  // namespace qv
