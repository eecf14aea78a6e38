#include "engine/basereguladora.h"

#include "common/texts.h"

#include <algorithm>
#include <functional>
#include <numeric>

namespace qv {

namespace {

// RDL 2/2023: DT 40ª, and art. 209.1 from 2037 (324 of 348 over 378).
constexpr FilaBaseReguladora kTablaBaseReguladora[] = {
    {2026, 302, 304, 352.33}, {2027, 304, 308, 354.67}, {2028, 306, 312, 357.00}, {2029, 308, 316, 359.33},
    {2030, 310, 320, 361.67}, {2031, 312, 324, 364.00}, {2032, 314, 328, 366.33}, {2033, 316, 332, 368.67},
    {2034, 318, 336, 371.00}, {2035, 320, 340, 373.33}, {2036, 322, 344, 375.67}, {2037, 324, 348, 378.00},
};

// DT 4ª.7: "after 31 December 2025 and before 31 December 2040" is read as the
// whole of 2040, the next paragraph starting with 2041.
constexpr FilaBaseAnterior kTablaBaseAnterior[] = {
    {2026, 2040, 300, 350}, {2041, 2041, 306, 357}, {2042, 2042, 312, 364}, {2043, 2043, 318, 371},
};

constexpr int kLagunasEnterasDT41 = 60;
constexpr int kLagunasOchentaDT41 = 84;

}  // namespace

const std::span<const FilaBaseReguladora> TablaBaseReguladora{kTablaBaseReguladora};
const std::span<const FilaBaseAnterior> TablaBaseAnterior{kTablaBaseAnterior};

const FilaBaseReguladora* BaseReguladoraDe(const QDate& fhcau)
{
    const FilaBaseReguladora* fila = nullptr;
    for (const FilaBaseReguladora& f : kTablaBaseReguladora) {
        if (fhcau.year() >= f.anyo)
            fila = &f;
    }
    return fila;
}

const FilaBaseAnterior* BaseAnteriorDe(const QDate& fhcau)
{
    for (const FilaBaseAnterior& f : kTablaBaseAnterior) {
        if (fhcau.year() >= f.desde && fhcau.year() <= f.hasta)
            return &f;
    }
    return nullptr;
}

QString ReglaBaseNueva(const FilaBaseReguladora& fila, int mejores, int meses)
{
    const QString articulo = fila.anyo < TablaBaseReguladora.back().anyo
        ? QStringLiteral("art. 209.1 (DT 40ª año %1)").arg(fila.anyo)
        : QStringLiteral("art. 209.1");
    return articulo + QStringLiteral(": %1 mejores bases de %2 meses").arg(mejores).arg(meses);
}

QString ReglaBaseAnterior(int meses)
{
    return QStringLiteral("DT 4ª.7 (art. 209.1 a 1/1/2023): %1 meses").arg(meses);
}

bool BaseReguladoraRDL2_2023(const Supuesto& caso)
{
    const auto fhcau = parseDate(caso.FHCau);
    return caso.ComboPresta == 0 && caso.legislacion == Legislacion::L27 && fhcau && BaseReguladoraDe(*fhcau);
}

double ParteDeLaguna(int orden, bool dt41)
{
    if (orden <= kLagunasEnteras || (dt41 && orden <= kLagunasEnterasDT41))
        return 1;
    if (dt41 && orden <= kLagunasOchentaDT41)
        return 0.8;
    return 0.5;
}

double SumaMejores(std::vector<double> bases, int mejores)
{
    const auto n = std::clamp<std::ptrdiff_t>(mejores, 0, std::ssize(bases));
    std::partial_sort(bases.begin(), bases.begin() + n, bases.end(), std::greater<>());
    return std::accumulate(bases.begin(), bases.begin() + n, 0.0);
}

}  // namespace qv
