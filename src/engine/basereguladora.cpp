/*
 * Reads the regulatory-base tables for a causing date and names the two compared rules for the
 * log. It also gives the share of the minimum a gap month takes and the sum of the best bases, the
 * pieces the RDL 2/2023 calculation combines.
 */
#include "engine/basereguladora.h"

#include "common/texts.h"

#include <algorithm>
#include <functional>
#include <numeric>

namespace qv {

namespace {

constexpr int kLagunasEnterasDT41 = 60;
constexpr int kLagunasOchentaDT41 = 84;

}  // namespace

const FilaBaseReguladora* BaseReguladoraDe(const QDate& fhcau)
{
    return enVigor(TablaBaseReguladora, fhcau);
}

const BaseAnteriorDelAnyo* BaseAnteriorDe(const QDate& fhcau)
{
    const auto* fila = enVigor(TablaBaseAnterior, fhcau);
    // A row in force with 0 months means no comparison, the same as no row at all.
    return fila && fila->valores.meses > 0 ? &fila->valores : nullptr;
}

QString ReglaBaseNueva(const FilaBaseReguladora& fila, int mejores, int meses)
{
    // Rows before the table's last one are DT 40ª transition years and show their year.
    const QString articulo = fila.desde < TablaBaseReguladora.back().desde
                                 ? QStringLiteral("art. 209.1 (DT 40ª año %1)").arg(fila.desde.year())
                                 : QStringLiteral("art. 209.1");
    return articulo + QStringLiteral(": %1 mejores bases de %2 meses").arg(mejores).arg(meses);
}

QString ReglaBaseAnterior(int meses)
{
    return QStringLiteral("DT 4ª.7 (art. 209.1 a 1/1/2023): %1 meses").arg(meses);
}

bool BaseReguladoraRDL2_2023(const Supuesto& caso)
{
    const auto fhcau = caso.FHCau.fecha();
    return caso.ComboPresta == 0 && caso.legislacion == Legislacion::L27 && fhcau && BaseReguladoraDe(*fhcau);
}

double ParteDeLaguna(int orden, bool dt41)
{
    // Order 49 gives 1 under DT 41ª and 0,5 without it; order 61 gives 0,8 under DT 41ª; from
    // order 85 both give 0,5.
    if (orden <= kLagunasEnteras || (dt41 && orden <= kLagunasEnterasDT41))
        return 1;
    if (dt41 && orden <= kLagunasOchentaDT41)
        return 0.8;
    return 0.5;
}

double SumaMejores(std::vector<double> bases, int mejores)
{
    // mejores is clamped to 0..size: a negative value sums nothing and a value over the size sums
    // every base. The copy is sorted, not the caller's vector.
    const auto n = std::clamp<std::ptrdiff_t>(mejores, 0, std::ssize(bases));
    std::partial_sort(bases.begin(), bases.begin() + n, bases.end(), std::greater<>());
    return std::accumulate(bases.begin(), bases.begin() + n, 0.0);
}

}  // namespace qv
