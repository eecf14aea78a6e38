/*
 * Turns an evaluation into the texts and colour the result panel and the simulation report show;
 * small helpers format ages, percentages, rates and the gain or loss per 1000 euros. Nothing is
 * filled in unless the evaluation ran its complete pass.
 */
#include "simulator/simulacionmostrada.h"

#include "common/redondeo.h"
#include "common/texts.h"
#include "presentacion/evaluacionmostrada.h"

namespace qv::simulador {

namespace {

QString edadMostrada(const Intervalo& edad)
{
    // Months padded to two digits: 67 years and 3 months gives "67,03".
    return QStringLiteral("%1,%2").arg(edad.anys).arg(edad.meses, 2, 10, QLatin1Char('0'));
}

QString porcentajeMostrado(double porcentaje)
{
    return formatNumber(porcentaje, u"#0.00##");
}

void tiempoHastaJubilacion(const Evaluacion& e, SimulacionMostrada& m)
{
    // An empty remaining-time text shows as "HOY" and leaves the caption LTFaltan empty.
    if (e.faltan.texto.isEmpty()) {
        m.LFaltan = QStringLiteral("HOY");
        return;
    }
    m.LFaltan = e.faltan.texto;
    // A date already past is captioned with the ordinary date, as day/month/two-digit year.
    m.LTFaltan = e.jubilacionPasada ? QStringLiteral("Pasa desde la edad legal de jubilación: (")
                                          + e.FHCauFicticia.toString(QStringLiteral("dd/MM/yy")) + QStringLiteral(")")
                                    : QStringLiteral("Falta hasta la jubilación");
}

}  // namespace

SimulacionMostrada MostrarSimulacion(const Evaluacion& e)
{
    SimulacionMostrada m;
    if (!e.completa)
        return m;
    m.EditEdad = edadMostrada(e.edad);
    m.LJubilacionLegal = LiteralAnysMesos(e.EdadOrdinaria);
    tiempoHastaJubilacion(e, m);
    m.LWCoef = porcentajeMostrado(e.CoefEdad);
    m.LWPorcen = porcentajeMostrado(e.PorcenCot);
    m.LPA = PorcentajeAdicionalMostrado(e.PorcenAdicional);
    // The band's rate and percentage are filled only when there is an additional percentage.
    if (e.PorcenAdicional > 0) {
        m.LPorPA = TextoTasa(e.TasaAdicional);
        m.LPA2 = m.LPA;
    }
    m.LiteralMas65 = ExplicacionMas65(e.Mas65L27Cotizacion);
    m.verAdicional = e.anysPosteriores >= 1;
    m.LCoefResul = PorcentajeFinalMostrado(e.PorcenFinal);
    m.LCuentas = TextoCuentas(e.PorcenFinal);
    return m;
}

Cuentas TextoCuentas(double porcenFinal)
{
    // Zero means no right, shown in red.
    if (porcenFinal == 0)
        return {QStringLiteral("NO TIENE DERECHO"), ColorImporte::Rojo};
    // Rounded so that a binary remainder does not show as a gain or a loss.
    const double g = roundHalfAway(porcenFinal * 10 - 1000, 6);
    if (g > 0)
        return {QStringLiteral("(Por cada 1000 Eur. gana: ") + formatNumber(g, u"#,##0.##") + QStringLiteral(")"),
                ColorImporte::Verde};
    if (g < 0)
        return {QStringLiteral("(Por cada 1000 Eur. pierde: ") + formatNumber(-g, u"#,##0.##") + QStringLiteral(")"),
                ColorImporte::Rojo};
    return {};
}

QString TextoTasa(double tasa)
{
    // The general number form with a decimal comma turned into a point.
    return generalNumber(tasa).replace(QLatin1Char(','), QLatin1Char('.')) + QStringLiteral("%");
}

QString PorcentajeAdicionalMostrado(double porcentaje)
{
    return formatNumber(porcentaje, u"#0.00");
}

}  // namespace qv::simulador
