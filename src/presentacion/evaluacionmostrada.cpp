/*
 * Turns the engine's Estado into the texts of the evaluation boxes and captions. MostrarEvaluacion
 * fills an EvaluacionMostrada one field at a time through small formatting helpers. An optional
 * value that is absent leaves its text empty instead of showing a zero. The two years boxes are
 * written only when the state marks its years as derived. PorcentajeFinalMostrado and
 * ExplicacionMas65 are shared, so other views format these texts the same way.
 */
#include "presentacion/evaluacionmostrada.h"

#include "common/texts.h"
#include "engine/demora.h"

namespace qv {

namespace {

QString anys(double v)
{
    return formatNumber(v, u"##0");
}

QString general(const std::optional<double>& v)
{
    return v ? generalNumber(*v) : QString();
}

QString anysCotizados(const std::optional<Estado::AnysConDias>& a)
{
    if (!a)
        return QString();
    // Each figure gets a leading ">" and is formatted with the pattern ##0: the percentage years
    // first, then three spaces and the coefficient years.
    return QStringLiteral(">") + anys(a->porcentaje) + QStringLiteral("   >") + anys(a->coeficiente);
}

QString porcentajeSinAdicional(const Estado& estado)
{
    const std::optional<double> p = PorcentajeSinAdicional(estado);
    return p ? QStringLiteral("(") + formatNumber(*p, u"#,##0.###") + QStringLiteral("%)") : QString();
}

}  // namespace

QString PorcentajeFinalMostrado(double porcentaje)
{
    return formatNumber(porcentaje, u"#,##0.####") + QStringLiteral("%");
}

QString ExplicacionMas65(const std::optional<Estado::CotizacionOrdinaria>& cotizacion)
{
    // Nothing is shown without the record, or while posteriores is under 1, that is, before one
    // complete year past the ordinary age.
    if (!cotizacion || cotizacion->posteriores < 1)
        return QString();
    const Estado::CotizacionOrdinaria& c = *cotizacion;
    const QString fecha = c.fecha.toString(QStringLiteral("dd/MM/yy"));
    // When the contribution requirement is met, the text gives days, years and completed later
    // years. Otherwise it gives only the date, days and years.
    if (c.carencia)
        return generalNumber(c.dias) + QStringLiteral(" d. - ") + QString::number(c.anys)
               + QStringLiteral(" años cot. a ") + fecha + QStringLiteral(" / años comp. post. ")
               + QString::number(c.posteriores);
    return QStringLiteral("No tiene carencia a ") + fecha + QStringLiteral("  ") + generalNumber(c.dias)
           + QStringLiteral(" d. -  ") + QString::number(c.anys) + QStringLiteral(" años");
}

EvaluacionMostrada MostrarEvaluacion(const Estado& estado)
{
    EvaluacionMostrada m;
    // Without derived years, EditAnysPorcen and EditAnysCoef stay empty.
    if (estado.AnysDerivados) {
        m.EditAnysPorcen = anys(estado.AnysPorcen);
        m.EditAnysCoef = anys(estado.AnysCoef);
    }
    m.Label49 = anysCotizados(estado.UltimosAnysConDias);
    m.EditCoef = general(estado.CoefFijado);
    m.EditPorcen = general(estado.PorcenFijado);
    if (estado.PorcenFinal)
        m.LCoefResul = PorcentajeFinalMostrado(*estado.PorcenFinal);
    m.LPA = generalNumber(estado.PorcenAdicional);
    m.LSoloPCot = porcentajeSinAdicional(estado);
    m.LiteralMas65 = ExplicacionMas65(estado.Mas65L27Cotizacion);
    m.LiteralMas6540 = ExplicacionMas65(estado.Mas65L40Cotizacion);
    return m;
}

}  // namespace qv
