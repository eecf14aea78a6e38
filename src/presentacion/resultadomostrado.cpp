/*
 * Turns a ResultadoCalculo into the texts, colours and visibility of the result tab.
 * MostrarResultado builds one Moneda from the run's currency. It passes that Moneda and the same
 * ResultadoMostrado to three helpers in turn, for the regulatory base, the retirement figures and
 * the incapacity figures. Every amount goes through Moneda::importe. So an amount the run did not
 * reach gets empty text, and each colour follows the amount's standing against its minimum.
 */
#include "presentacion/resultadomostrado.h"

#include "common/texts.h"
#include "presentacion/evaluacionmostrada.h"

namespace qv {

namespace {

ColorImporte colorDe(FrenteAlMinimo m)
{
    switch (m) {
    case FrenteAlMinimo::Igual:
        return ColorImporte::Verde;
    case FrenteAlMinimo::Inferior:
        return ColorImporte::Rojo;
    case FrenteAlMinimo::Superior:
        break;
    }
    // Superior falls through to blue, and so does any value the switch does not list.
    return ColorImporte::Azul;
}

QString cuatroDecimales(double v)
{
    return formatNumber(v, u"#,##0.0000");
}

// Money as the result shows it: euros with cents, pesetas whole; an amount the
// run did not reach has no text.
struct Moneda {
    bool euros = true;
    QString texto(const Importe& i) const { return i.valor ? formatAmount(*i.valor, euros) : QString(); }
    ImporteMostrado importe(const Importe& i) const
    {
        // The shown number comes from cantidad(), the colour from the mark against the minimum,
        // and the visibility from aplica.
        return ImporteMostrado{texto(i), i.cantidad(), colorDe(i.minimo), i.aplica};
    }
};

BaseComparadaMostrada base(const BaseComparada& b, const Moneda& moneda)
{
    // The sum and the divisor of a compared base are shown with four decimals. The base itself is
    // shown in the result's currency.
    return {b.regla, cuatroDecimales(b.suma), cuatroDecimales(b.divisor), moneda.importe(Importe{b.base})};
}

GradoMostrado grado(const GradoIncapacidad& g, const Moneda& moneda)
{
    return {moneda.importe(g.pension), moneda.importe(g.compMinimo), moneda.importe(g.compMat), moneda.importe(g.mes),
            moneda.importe(g.anyo)};
}

QString aviso(const ResultadoCalculo& r)
{
    switch (r.aviso) {
    case AvisoJubilacion::Ninguno:
        break;
    case AvisoJubilacion::TopeComplementoDemora:
        return QStringLiteral("Supera el tope de cotización");
    case AvisoJubilacion::PensionMaxima:
        // The estimated yearly increase is added only when the run gives one.
        return QStringLiteral("Supera la pensión máxima.")
               + (r.incrementoMaximoEstimado
                      ? QStringLiteral(" Est. ") + formatNumber(*r.incrementoMaximoEstimado, u"0.##%")
                            + QStringLiteral(" anual")
                      : QString());
    case AvisoJubilacion::MaternidadSuperaMaxima:
        return QStringLiteral("Comp.Mat + Pensión supera máxima");
    case AvisoJubilacion::TopeCotizacion:
        return QStringLiteral("Supera el tope cotización");
    case AvisoJubilacion::NoLlegaMinima:
        return QStringLiteral("No cumple por no llegar a la pensión mínima.");
    }
    // Ninguno, and any value not listed, gives an empty warning.
    return QString();
}

void mostrarBase(const ResultadoCalculo& r, const Moneda& moneda, ResultadoMostrado& m)
{
    m.LImportesEuros = moneda.euros ? QStringLiteral("Importes expresados en euros")
                                    : QStringLiteral("Importes expresados en pesetas");
    // A manual base shows "manual" in all three figures. A base from the period shows its computed
    // sums and divisor. Any other origin leaves the three empty.
    if (r.origenBase == OrigenBase::Manual) {
        m.LSumaBasesCot = m.LSumaBasesAct = m.LDivisor = QStringLiteral("manual");
    } else if (r.origenBase == OrigenBase::Periodo) {
        m.LSumaBasesCot = formatAmount(r.sumaBases, moneda.euros);
        m.LSumaBasesAct = cuatroDecimales(r.sumaActualizadas);
        m.LDivisor = cuatroDecimales(r.divisor);
    }
    m.LBaseReguladora = moneda.importe(r.baseReguladora);
    if (r.baseNueva)
        m.LBaseNueva = base(*r.baseNueva, moneda);
    if (r.baseAnterior)
        m.LBaseAnterior = base(*r.baseAnterior, moneda);
    // The figures shown beside the regulatory base are those of the base applied.
    if (const auto& aplicada = r.baseAnteriorAplicada ? m.LBaseAnterior : m.LBaseNueva) {
        // Only the updated sum and the divisor are replaced. LSumaBasesCot keeps the period's sum,
        // and when the base applied was not compared the figures above stay.
        m.LSumaBasesAct = aplicada->LSumaBases;
        m.LDivisor = aplicada->LDivisor;
    }
}

void mostrarJubilacion(const ResultadoCalculo& r, const Moneda& moneda, ResultadoMostrado& m)
{
    // The factors and the final percentage appear only when all three are present. The final
    // percentage is their product divided by 100.
    if (r.coeficienteEdad && r.porcentaje && r.fei) {
        const double c = *r.coeficienteEdad, p = *r.porcentaje, f = *r.fei;
        m.LWCoef = formatNumber(c, u"##0.000#");
        m.LWPorcen = formatNumber(p, u"##0.00#");
        m.LWFEI = formatNumber(f, u"##0.00##");
        m.LCoefResultado = PorcentajeFinalMostrado(c * p * f / 100);
    }
    // The caption says the maximum pension when the run capped the pension at it.
    m.Label33 = r.pensionMaxima ? QStringLiteral("Pensión Máx.") : QStringLiteral("Pensión");
    m.Lpension = moneda.importe(r.pension);
    m.LComp = moneda.importe(r.complementoDemora);
    m.LCompMat = moneda.importe(r.complementoMaternidad);
    m.LPensionFinal = moneda.importe(r.pensionFinal);
    m.LTotAny = moneda.importe(r.totalAnual);
    m.LComplementoMinimo = moneda.importe(r.complementoMinimo);
    // The prefix is added only to a reached amount, so an absent complement keeps an empty text.
    if (r.complementoMinimo.valor)
        m.LComplementoMinimo.texto.prepend(QStringLiteral("Compl. miním.: "));
    m.LTantoAlzado = moneda.importe(r.tantoAlzado);
    if (r.criterioDT34)
        m.LCriterioDT34 = TextoCriterioDT34(*r.criterioDT34, moneda.euros);
    m.LAvisoJubil = aviso(r);
    if (r.pensionesEstimadas)
        m.LNohayTablaPensiones = QStringLiteral("Pensiones Mín/Máx. del año: %1 estimadas ").arg(*r.pensionesEstimadas);
}

void mostrarIncapacidad(const ResultadoCalculo& r, const Moneda& moneda, ResultadoMostrado& m)
{
    // Each label of the earlier layout is paired with its amount, so one loop fills all eight.
    const std::pair<ImporteMostrado*, const Importe*> anteriores[] = {
        {&m.LInv55, &r.anterior55.mes},     {&m.LInv55Any, &r.anterior55.anyo},  {&m.LInv75, &r.anterior75.mes},
        {&m.LInv75Any, &r.anterior75.anyo}, {&m.LInv100, &r.anterior100.mes},    {&m.LInv100Any, &r.anterior100.anyo},
        {&m.LInv150, &r.anterior150.mes},   {&m.LInv150Any, &r.anterior150.anyo}};
    for (const auto& [mostrado, importe] : anteriores)
        *mostrado = moneda.importe(*importe);
    // The absolute and grand-invalidity amounts of the earlier layout are green
    // unless under their minimum; the zeros of a refused run are plain.
    for (ImporteMostrado* i : {&m.LInv100, &m.LInv150}) {
        // Only the monthly LInv100 and LInv150 are recoloured; their yearly amounts keep the
        // colour from their own mark.
        if (r.valido && !i->texto.isEmpty())
            i->color = i->color == ColorImporte::Rojo ? ColorImporte::Rojo : ColorImporte::Verde;
    }
    if (r.porcentajeIncapacidad)
        m.LWPorcenInv = formatNumber(*r.porcentajeIncapacidad / 100, u"##0.000#");
    m.LBaseRegul2 = moneda.importe(r.baseReguladoraIncapacidad);
    m.LBaseRegul3 = moneda.importe(r.baseGrados);
    m.inv55 = grado(r.inv55, moneda);
    m.inv75 = grado(r.inv75, moneda);
    m.inv100 = grado(r.inv100, moneda);
    m.invGI = grado(r.invGI, moneda);
    m.LCompGI = moneda.importe(r.complementoGranInvalidez);
}

}  // namespace

ResultadoMostrado MostrarResultado(const ResultadoCalculo& r)
{
    // The currency is chosen once per run, so every amount on the tab is in the same money.
    const Moneda moneda{r.enEuros};
    ResultadoMostrado m;
    mostrarBase(r, moneda, m);
    mostrarJubilacion(r, moneda, m);
    mostrarIncapacidad(r, moneda, m);
    return m;
}

}  // namespace qv
