// The regulatory base of a retirement from 2026 (RDL 2/2023): the rule of DT 40ª
// against the rule of 2023 while DT 4ª.7 lasts, the more favourable applied.

#include "engine/basereguladora.h"
#include "engine/resultadopartes.h"

#include <algorithm>
#include <vector>

namespace qv::resultado {

namespace {

// Four decimals with the program's separators: 1234,5 is logged as "1.234,5000".
QString cuatroDecimales(double v)
{
    return formatNumber(v, u"#,##0.0000");
}

// The base is suma / divisor passed through RedondeAdos. The rule name and the division line go to
// the log as each base is built, the new rule first.
BaseComparada baseComparada(const QString& regla, double suma, double divisor, const Moneda& moneda,
                            Historial* historial)
{
    BaseComparada c{regla, suma, divisor, RedondeAdos(suma / divisor)};
    linea(historial, regla);
    linea(historial, QStringLiteral("Suma bases actualizadas: ") + cuatroDecimales(suma) + QStringLiteral(" / ")
                         + cuatroDecimales(divisor) + QStringLiteral(" = ") + moneda.texto(c.base));
    return c;
}

// The updated bases of the window of RDL 2/2023 with the gap months of DT 41ª
// integrated anew (the grid holds them as art. 209.1.b does).
std::vector<double> actualizadasConLagunasDT41(const Supuesto& caso, int meses, const Moneda& moneda,
                                               const BaseMinimaMes& minimoGeneral, ResultadoCalculo& r,
                                               Historial* historial)
{
    // BaseAct is numbered from 1, the last month first, so actualizadas[k - 1] holds month k.
    std::vector<double> actualizadas(caso.BaseAct.begin() + 1, caso.BaseAct.begin() + 1 + meses);
    if (!caso.CKLagunasDT41)
        return actualizadas;
    int orden = 0;
    int integradas = 0;
    for (int k = 1; k <= meses; ++k) {
        // Only months whose TipoBase is 9 count, and orden numbers them from the last month back,
        // whether they are recomputed or not.
        if (!caso.TipoBase[k].es(9))
            continue;
        const double parte = ParteDeLaguna(++orden, true);
        // Only orders 49 to 84 change under DT 41ª (order 50: 1 against 0,5; order 70: 0,8 against
        // 0,5); every other month keeps its grid value.
        if (parte == ParteDeLaguna(orden, false))
            continue;
        const QString mes = caso.AnyMesBase[k].texto();
        const QString minimo = minimoGeneral ? minimoGeneral(mes) : QString();
        // With no minimum for the month, a message is added, the grid value is kept and the loop
        // goes on.
        if (minimo.isEmpty()) {
            r.mensajes << QStringLiteral("No hay mínimos anteriores a: ") + mes;
            continue;
        }
        // The minimum's last character is a marker that is cut before reading; whether it is 'P'
        // is passed to ActualizarBase.
        const double base = fijo(readNumber(minimo.chopped(1)) * parte, 2);
        actualizadas[std::size_t(k - 1)] =
            ActualizarBase(k, base, minimo.endsWith(QLatin1Char('P')), caso.IndiceAct[k].value_or(0.0), moneda.euros)
                .actualizada;
        ++integradas;
    }
    if (integradas > 0)
        linea(historial, QStringLiteral("Lagunas DT 41ª: %1 meses integrados con el 100 % o el 80 % de la base mínima")
                             .arg(integradas));
    return actualizadas;
}

}  // namespace

double baseRDL2_2023(const Supuesto& caso, const Moneda& moneda, double divisor, const BaseMinimaMes& minimoGeneral,
                     ResultadoCalculo& r, Historial* historial)
{
    // Both dereferences need BaseReguladoraRDL2_2023(caso) to hold: a valid causing date with a
    // row in force.
    const QDate fhcau = *caso.FHCau.fecha();
    const FilaBaseReguladora& fila = *BaseReguladoraDe(fhcau);
    // The window is capped by the months held, and the best bases by the window: a row of 302 best
    // of 304 with 250 months held sums all 250.
    const int meses = std::min(caso.NumMeses, fila.valores.meses);
    const int mejores = std::min(fila.valores.mejores, meses);
    const std::vector<double> actualizadas =
        actualizadasConLagunasDT41(caso, meses, moneda, minimoGeneral, r, historial);
    r.baseNueva = baseComparada(QStringLiteral("Base reguladora ") + ReglaBaseNueva(fila, mejores, meses),
                                SumaMejores(actualizadas, mejores), divisor, moneda, historial);
    const BaseComparada* aplicada = &*r.baseNueva;
    if (const BaseAnteriorDelAnyo* anterior = BaseAnteriorDe(fhcau)) {
        const int mesesAnterior = std::min(caso.NumMeses, anterior->meses);
        double suma = 0;
        // The 2023 rule sums the grid bases as they stand, without the DT 41ª months recomputed
        // above.
        for (int k = 1; k <= mesesAnterior; ++k)
            suma += caso.BaseAct[k];
        r.baseAnterior = baseComparada(QStringLiteral("Base reguladora ") + ReglaBaseAnterior(mesesAnterior), suma,
                                       anterior->divisor, moneda, historial);
        // The comparison is strictly greater, so on a tie the new rule applies.
        r.baseAnteriorAplicada = r.baseAnterior->base > r.baseNueva->base;
        if (r.baseAnteriorAplicada)
            aplicada = &*r.baseAnterior;
        linea(historial, r.baseAnteriorAplicada ? QStringLiteral("Se aplica la base más favorable: DT 4ª.7")
                                                : QStringLiteral("Se aplica la base más favorable: art. 209.1"));
    }
    return aplicada->base;
}

}  // namespace qv::resultado
