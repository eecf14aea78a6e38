/*
 * Tools on a case's grid of monthly contribution bases: fill every month or only the gaps with
 * minimums, fill the rest from a cell, set or raise whole years, average earlier months, sum per
 * year and build a text of the bases. The tools that change months first pull the grid into the
 * case arrays (LlenarTablaBases). They then change Bases, TipoBase and MonedaBase at indices
 * 1..meses() and push the arrays back (LlenarTablaPantalla), marking the case Modificado. Amounts
 * above a month's ceiling are gathered in a TopesSuperados and asked about once at the end; with
 * CKCambPorMax the ceiling replaces the amount.
 */
#include "bases/herramientas.h"

#include "common/texts.h"
#include "engine/periodo.h"

#include <algorithm>

namespace qv {

namespace {

bool esLey27(const Supuesto& caso)
{
    return caso.legislacion == Legislacion::L27;
}

// The amount in euros of a base marked with `moneda`.
double enEuros(double importe, const MonedaMes& moneda)
{
    return moneda.esPesetas() ? importe / kPesetasEuro : importe;
}

// The months a tool run put above their ceiling, told in one question at its
// end rather than one per month.
class TopesSuperados {
public:
    // Keeps a reference to the question function, which must outlive this object.
    explicit TopesSuperados(const Pregunta& preguntar)
        : preguntar_(preguntar)
    {
    }

    // Stores the month key and the ceiling exactly as the minimums table gave it.
    void anotar(const QString& clave, const QString& tope) { meses_ << std::make_pair(clave, tope); }

    // The question, when the case warns and some month was above its ceiling;
    // "Yes" turns the warning off.
    void preguntar(Supuesto& caso) const
    {
        // No question when the warning is already off or no month was above its ceiling.
        if (!caso.CKAvisarTopeMax || meses_.isEmpty())
            return;
        if (preguntar_(texto()))
            caso.CKAvisarTopeMax = false;
    }

private:
    // E.g. 15 months above the ceiling list the first 12 and end with "... y 3 más".
    static constexpr int kMostrados = 12;

    QString texto() const
    {
        // A single month uses a one-line form naming its ceiling.
        if (meses_.size() == 1)
            return QStringLiteral("Base ") + meses_.first().first + QStringLiteral(" mayor que el tope ")
                   + meses_.first().second + QStringLiteral("\n¿Desea desactivar el aviso?");
        QString t = QStringLiteral("Bases mayores que el tope en %1 meses:").arg(meses_.size());
        for (const auto& [clave, tope] : meses_.mid(0, kMostrados))
            t += QStringLiteral("\n   ") + clave + QStringLiteral("  tope ") + tope.trimmed();
        if (meses_.size() > kMostrados)
            t += QStringLiteral("\n   ... y %1 más").arg(meses_.size() - kMostrados);
        return t + QStringLiteral("\n¿Desea desactivar el aviso?");
    }

    const Pregunta& preguntar_;
    QList<std::pair<QString, QString>> meses_;
};

// The ceiling of month `clave` for an amount in currency `moneda`, when `importe`
// lies above it. A month with no ceiling figure has nothing to exceed.
std::optional<double> topeSuperado(TablaBases& tabla, const QString& clave, const MonedaMes& moneda, double importe,
                                   TopesSuperados& topes)
{
    // The ceiling is asked for in the month's own currency, under the case's CKMinimosEnEuros
    // choice.
    const QString tope = tabla.minimos().TopeMaximo(clave, moneda, tabla.caso().CKMinimosEnEuros);
    const double maximo = readNumber(tope);
    // A ceiling of zero or less counts as none, and an amount equal to the ceiling is not above
    // it; e.g. 4000 against 3751.2 returns 3751.2.
    if (maximo <= 0 || importe <= maximo)
        return std::nullopt;
    // Noted even when CKCambPorMax is off, so the question still lists the month.
    topes.anotar(clave, tope);
    return maximo;
}

// Month i takes the amount `x` of a year's tools, or the ceiling when it is
// above it and the case asks so.
void ponerImporte(TablaBases& tabla, std::size_t i, const TipoBaseMes& tipo, const MonedaMes& moneda, double x,
                  TopesSuperados& topes)
{
    Supuesto& caso = tabla.caso();
    const auto tope = topeSuperado(tabla, caso.AnyMesBase[i].texto(), moneda, x, topes);
    // With CKCambPorMax the month takes the ceiling, otherwise x; e.g. x = 4000 with ceiling
    // 3751.2 stores 3751.2.
    caso.Bases[i] = NumeroIndicado::leer(generalNumber(tope && caso.CKCambPorMax ? *tope : x));
    caso.TipoBase[i] = tipo;
    caso.MonedaBase[i] = moneda;
}

void canviarAny(TablaBases& tabla, int anyo, const TipoBaseMes& tipo, const MonedaMes& moneda, double x,
                TopesSuperados& topes)
{
    Supuesto& caso = tabla.caso();
    // Indices run from 1 to meses(); every month whose year matches is set.
    for (int a = 1; a <= tabla.meses(); ++a) {
        const auto i = std::size_t(a);
        if (caso.AnyMesBase[i].anyo() == anyo)
            ponerImporte(tabla, i, tipo, moneda, x, topes);
    }
}

void canviarResteAny(TablaBases& tabla, int k, int anyo, const MonedaMes& moneda, const TipoBaseMes& tipo, double x,
                     TopesSuperados& topes)
{
    Supuesto& caso = tabla.caso();
    // Covers cell k and every lower index of the same year, which are the newer months of that
    // year.
    for (int a = std::min(k, tabla.meses()); a >= 1; --a) {
        const auto i = std::size_t(a);
        if (caso.AnyMesBase[i].anyo() == anyo)
            ponerImporte(tabla, i, tipo, moneda, x, topes);
    }
}

// A number typed at a prompt: "." is read as ",".
std::optional<double> leerRespuesta(const QString& respuesta)
{
    QString t = respuesta;
    // E.g. "12.5" becomes "12,5" before parsing.
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return parseNumber(t);
}

// The year tools: read the answer, then change the arrays between the two
// synchronisations with the grid.
template <class Cambio>
ResultadoRegla herramientaAnual(TablaBases& tabla, const QString& respuesta, const Pregunta& preguntar, Cambio cambio)
{
    // An empty answer cancels without any rejection.
    if (respuesta.trimmed().isEmpty())
        return std::nullopt;
    const auto x = leerRespuesta(respuesta);
    if (!x)
        return Rechazo{QStringLiteral("Importe de la base erróneo")};
    const auto k = tabla.CalculaPosicion();
    if (!k)
        return std::nullopt;
    // The grid is pulled first so that the change works on the values typed on screen.
    tabla.LlenarTablaBases();
    TopesSuperados topes(preguntar);
    cambio(*k, *x, topes);
    tabla.LlenarTablaPantalla();
    tabla.caso().Modificado = true;
    // The question comes after the grid has been refreshed, so the changed values are already
    // shown when it is asked.
    topes.preguntar(tabla.caso());
    return std::nullopt;
}

}  // namespace

void MTodoMin(TablaBases& tabla)
{
    Supuesto& caso = tabla.caso();
    tabla.LlenarTablaBases();
    const int tipo = caso.ComboMinReg;
    // An out-of-range ComboMinReg changes nothing, but the grid is still pulled and pushed back.
    if (tipo >= 0 && tipo < int(TiposBase.size())) {
        for (int k = 1; k <= tabla.meses(); ++k) {
            const auto i = std::size_t(k);
            // Under L27 the gap minimum is whole only for the first kLagunasEnteras months; every
            // other type and legislation is whole.
            const bool entera = !(tipo == kTipoLaguna && k > kLagunasEnteras && esLey27(caso));
            const QString valor =
                tabla.minimos().PonerMinimo(caso.AnyMesBase[i].texto(), tipo, entera, caso.CKMinimosEnEuros);
            // The text from PonerMinimo ends in one character that is not part of the number; it
            // is cut off for the base, while MonedaDelMinimo reads the currency from the full
            // text.
            caso.Bases[i] = NumeroIndicado::leer(valor.chopped(1));
            caso.MonedaBase[i] = Minimos::MonedaDelMinimo(valor);
            caso.TipoBase[i] = TipoBaseMes::rellena(tipo);
        }
        caso.Modificado = true;
    }
    tabla.LlenarTablaPantalla();
}

ResultadoRegla MLLenarlagunas(TablaBases& tabla, const Pregunta& preguntar)
{
    Supuesto& caso = tabla.caso();
    const int regimen = caso.ComboRegimen;
    if (esLey27(caso)) {
        const auto fhcau = caso.FHCau.fecha();
        // Regime 4 is allowed only under L27 with a cause date after 2018; e.g. 2019 passes and
        // 2018 is rejected, and a missing date never passes.
        const bool hogar = regimen == 4 && fhcau && fhcau->year() > 2018;
        if (regimen != 0 && regimen != 2 && !hogar)
            return Rechazo{
                QStringLiteral("El Régimen para llenar lagunas debe ser Gral. o Agrario C.A. o Hogar > 2018"),
                Campo::BasesCotizacion};
    } else if (regimen != 0 && regimen != 2) {
        return Rechazo{QStringLiteral("El Régimen para llenar lagunas debe ser Gral. o Agrario C.A."),
                       Campo::BasesCotizacion};
    }
    // A "No" answer cancels without rejection.
    if (!preguntar(QStringLiteral("¿Seguro que quiere llenar las lagunas?")))
        return std::nullopt;

    tabla.LlenarTablaBases();
    int lagunas = 0;
    for (int k = 1; k <= tabla.meses(); ++k) {
        const auto i = std::size_t(k);
        // A month whose read value is zero counts as a gap.
        if (caso.Bases[i].leido() != 0)
            continue;
        ++lagunas;
        // Gaps are counted in index order, so under L27 only the first kLagunasEnteras gaps found
        // get the whole minimum.
        const bool entera = !esLey27(caso) || lagunas <= kLagunasEnteras;
        const QString valor =
            tabla.minimos().PonerMinimo(caso.AnyMesBase[i].texto(), kTipoGeneral, entera, caso.CKMinimosEnEuros);
        caso.Bases[i] = NumeroIndicado::leer(valor.chopped(1));
        caso.MonedaBase[i] = Minimos::MonedaDelMinimo(valor);
        caso.TipoBase[i] = TipoBaseMes::rellena(kTipoLaguna);
    }
    caso.Modificado = true;
    tabla.LlenarTablaPantalla();
    return std::nullopt;
}

void LlenarResto(TablaBases& tabla, int origen, int primero, int ultimo, bool borrar, const Pregunta& preguntar)
{
    Supuesto& caso = tabla.caso();
    tabla.LlenarTablaBases();
    // The source may lie in the range: its values are taken before any change.
    const NumeroIndicado base = caso.Bases[std::size_t(origen)];
    const TipoBaseMes tipoBase = caso.TipoBase[std::size_t(origen)];
    const MonedaMes moneda = caso.MonedaBase[std::size_t(origen)];
    const auto tipo = tipoBase.relleno();
    const double importe = base.leido();
    TopesSuperados topes(preguntar);

    // The range is clamped to 1..meses().
    for (int k = std::max(primero, 1); k <= std::min(ultimo, tabla.meses()); ++k) {
        const auto i = std::size_t(k);
        if (borrar) {
            caso.Bases[i] = {};
            caso.TipoBase[i] = TipoBaseMes();
            caso.MonedaBase[i] = {};
        } else if (tipo) {
            caso.ComboMinReg = *tipo;
            const bool entera = !(*tipo == kTipoLaguna && k > kLagunasEnteras && esLey27(caso));
            const QString valor =
                tabla.minimos().PonerMinimo(caso.AnyMesBase[i].texto(), *tipo, entera, caso.CKMinimosEnEuros);
            caso.MonedaBase[i] = Minimos::MonedaDelMinimo(valor);
            caso.Bases[i] = NumeroIndicado::leer(valor.chopped(1));
            caso.TipoBase[i] = tipoBase;
        } else {
            const auto tope = topeSuperado(tabla, caso.AnyMesBase[i].texto(), moneda, importe, topes);
            // Otherwise the source amount is copied, replaced by the ceiling written with two
            // decimals when it is above it and CKCambPorMax is set.
            caso.Bases[i] = tope && caso.CKCambPorMax ? NumeroIndicado::leer(formatNumber(*tope, u"0.00")) : base;
            caso.MonedaBase[i] = moneda;
            caso.TipoBase[i] = tipoBase;
        }
    }
    tabla.LlenarTablaPantalla();
    // Set even when the clamped range is empty.
    caso.Modificado = true;
    topes.preguntar(caso);
}

ResultadoAccion RellenarResto(TablaBases& tabla, Resto resto, const Pregunta& preguntar)
{
    // AjustarCifra runs first, and its rejection ends the tool.
    ResultadoAccion r = tabla.AjustarCifra();
    const auto k = tabla.CalculaPosicion();
    if (r.rechazo || !k)
        return r;
    // Like every tool that empties months, it asks first.
    if (resto == Resto::Borrar && !preguntar(QStringLiteral("¿Seguro que quiere borrar el resto de las bases?")))
        return r;
    const Celda c = tabla.actual();
    // The month number is read from the last two characters of the cell's key; e.g. a key ending
    // in "03" gives 3.
    const int mes = tabla.claveCelda(c.col, c.fila).right(2).toInt();
    // The rest is what follows the cell on screen: older months when the newest
    // come first, newer ones (lower indices) otherwise.
    const bool descendente = tabla.caso().OTemporal;
    int primero = 1;
    int ultimo = *k;
    if (resto == Resto::Anyo) {
        // E.g. k = 50 and mes = 3: descending gives 51..52 (the older months of that year),
        // ascending gives 41..50 (the cell and its newer months).
        primero = descendente ? *k + 1 : *k - (12 - mes);
        ultimo = descendente ? *k + mes - 1 : *k;
    } else if (descendente) {
        primero = *k + 1;
        ultimo = tabla.meses();
    }
    LlenarResto(tabla, *k, primero, ultimo, resto == Resto::Borrar, preguntar);
    return r;
}

ResultadoAccion Promedio(TablaBases& tabla, int n)
{
    ResultadoAccion r;
    Supuesto& caso = tabla.caso();
    const auto k = tabla.CalculaPosicion();
    if (!k)
        return r;
    // The n months after k must exist; e.g. k = 10 with n = 12 and 20 months is rejected.
    if (*k + n > tabla.meses()) {
        r.rechazo = Rechazo{QStringLiteral("No existen tantos meses para realizar este promedio")};
        return r;
    }
    tabla.LlenarTablaBases();
    double suma = 0;
    // Averages indices k+1..k+n with each amount converted to euros first, so months in mixed
    // currencies combine.
    for (int i = *k + 1; i <= *k + n; ++i)
        suma += enEuros(caso.Bases[std::size_t(i)].leido(), caso.MonedaBase[std::size_t(i)]);
    const double media = suma / n;

    const auto i = std::size_t(*k);
    caso.TipoBase[i] = TipoBaseMes();
    caso.MonedaBase[i] = MonedaMes::de(tabla.InicialEnEuros);
    // The mean is stored in the currency chosen by InicialEnEuros; pesetas are shown without
    // decimals.
    caso.Bases[i] = NumeroIndicado::leer(tabla.InicialEnEuros ? formatNumber(media, u"##0.00")
                                                              : formatNumber(media * kPesetasEuro, u"##0"));
    r.avisos << QStringLiteral("El valor promedio de los %1 meses anteriores es de ").arg(n)
                    + generalNumber(caso.Bases[i].leido()) + QLatin1Char(' ') + caso.MonedaBase[i].texto();
    tabla.LlenarTablaPantalla();
    caso.Modificado = true;
    return r;
}

ResultadoAccion PromedioMeses(TablaBases& tabla, const QString& respuesta)
{
    if (respuesta.trimmed().isEmpty())
        return {};
    bool ok = false;
    const int n = respuesta.trimmed().toInt(&ok);
    const auto k = tabla.CalculaPosicion();
    // Without a position only n ≥ 1 is checked, and Promedio then returns without doing anything.
    if (!ok || n < 1 || (k && *k + n > tabla.meses()))
        return {Rechazo{QStringLiteral("Número de meses erróneo")}, {}};
    return Promedio(tabla, n);
}

void CanviarAny(TablaBases& tabla, int anyo, const TipoBaseMes& tipo, const MonedaMes& moneda, double x,
                const Pregunta& preguntar)
{
    TopesSuperados topes(preguntar);
    canviarAny(tabla, anyo, tipo, moneda, x, topes);
    topes.preguntar(tabla.caso());
}

void CanviarResteAny(TablaBases& tabla, int k, int anyo, const MonedaMes& moneda, const TipoBaseMes& tipo, double x,
                     const Pregunta& preguntar)
{
    TopesSuperados topes(preguntar);
    canviarResteAny(tabla, k, anyo, moneda, tipo, x, topes);
    topes.preguntar(tabla.caso());
}

ResultadoRegla MTotAny(TablaBases& tabla, const QString& respuesta, const Pregunta& preguntar)
{
    return herramientaAnual(tabla, respuesta, preguntar, [&](int k, double x, TopesSuperados& topes) {
        // Every month of cell k's year takes x with no type and the currency from InicialEnEuros.
        canviarAny(tabla, tabla.caso().AnyMesBase[std::size_t(k)].anyo(), TipoBaseMes(),
                   MonedaMes::de(tabla.InicialEnEuros), x, topes);
    });
}

ResultadoRegla MIncrem(TablaBases& tabla, const QString& respuesta, const Pregunta& preguntar)
{
    return herramientaAnual(tabla, respuesta, preguntar, [&](int k, double p, TopesSuperados& topes) {
        const Supuesto& caso = tabla.caso();
        const auto i = std::size_t(k);
        const double c = caso.Bases[i].leido();
        const int anyo = caso.AnyMesBase[i].anyo();
        const MonedaMes moneda = caso.MonedaBase[i];
        const TipoBaseMes tipo = caso.TipoBase[i];
        // The cell and the newer months of its year keep the cell's amount, and the whole next
        // year gets it raised by p percent; e.g. 1000 at 3 gives 1030.
        canviarResteAny(tabla, k, anyo, moneda, tipo, c, topes);
        canviarAny(tabla, anyo + 1, TipoBaseMes(), moneda, c + c * p / 100, topes);
    });
}

ResultadoRegla MIncremResto(TablaBases& tabla, const QString& respuesta, const Pregunta& preguntar)
{
    return herramientaAnual(tabla, respuesta, preguntar, [&](int k, double p, TopesSuperados& topes) {
        const Supuesto& caso = tabla.caso();
        const auto i = std::size_t(k);
        double e = caso.Bases[i].leido();
        const int anyo = caso.AnyMesBase[i].anyo();
        const MonedaMes moneda = caso.MonedaBase[i];
        const TipoBaseMes tipo = caso.TipoBase[i];
        canviarResteAny(tabla, k, anyo, moneda, tipo, e, topes);
        // Compounds the raise each year up to the year of index 1; e.g. 1000 at 2 over two years
        // gives 1020, then 1040.4.
        for (int y = anyo + 1; y <= caso.AnyMesBase[1].anyo(); ++y) {
            e += e * p / 100;
            canviarAny(tabla, y, TipoBaseMes(), moneda, e, topes);
        }
    });
}

SumaBases MSumBasesExecute(TablaBases& tabla)
{
    tabla.VerImporte();
    const Supuesto& caso = tabla.caso();
    SumaBases suma;
    double totalEuros = 0;
    double totalPesetas = 0;
    // Column 0 and row 0 hold headings; row 0 of each column gives the year label.
    for (int col = 1; col < tabla.columnas(); ++col) {
        double euros = 0;
        double pesetas = 0;
        for (int fila = 1; fila < TablaBases::kFilas; ++fila) {
            const QString t = tabla.celda(col, fila).trimmed();
            // Empty cells and cells outside the case's period are skipped.
            if (t.isEmpty() || !tabla.enPeriodo(col, fila))
                continue;
            const double v = readNumber(t);
            // Each amount adds to both totals, converted by kPesetasEuro according to its month's
            // currency.
            if (caso.MonedaBase[std::size_t(tabla.indice(col, fila))].esPesetas()) {
                euros += v / kPesetasEuro;
                pesetas += v;
            } else {
                euros += v;
                pesetas += v * kPesetasEuro;
            }
        }
        suma.anyos.append({QStringLiteral("   ") + tabla.celda(col, 0),
                           formatNumber(euros, u"#,###,##0.00").rightJustified(9, QLatin1Char(' ')),
                           formatNumber(pesetas, u"#,###,##0")});
        totalEuros += euros;
        totalPesetas += pesetas;
    }
    suma.totalEuros = formatNumber(totalEuros, u"###,###,##0.00");
    suma.totalPesetas = formatNumber(totalPesetas, u"###,###,##0");
    return suma;
}

BasesCopiadas CopiarBasesPP(TablaBases& tabla, const Pregunta& preguntar)
{
    const Supuesto& caso = tabla.caso();
    tabla.LlenarTablaBases();
    QString texto = QStringLiteral("Periodo hasta: ") + caso.UltMes.texto() + QStringLiteral(" desde: ")
                    + caso.PrimMes.texto() + QLatin1Char('\n');
    // "Yes" writes only the base on each line; "No" writes "month ; base".
    const bool soloBases = preguntar(QStringLiteral("Si, sólo bases de cotización. No, meses y bases? "));
    for (int k = 1; k <= tabla.meses(); ++k) {
        const auto i = std::size_t(k);
        if (!soloBases)
            texto += caso.AnyMesBase[i].texto() + QStringLiteral(" ; ");
        texto += caso.Bases[i].texto().trimmed() + QLatin1Char('\n');
    }
    return {texto, QStringLiteral("¡Bases copiadas al portapapeles!")};
}

std::optional<BasesCopiadas> TablaClick(TablaBases& tabla, bool ctrl, const Pregunta& preguntar)
{
    // The question is asked only on a ctrl-click, and CopiarBasesPP then asks its own question.
    if (!ctrl || !preguntar(QStringLiteral("Desea copiar las bases al portapapeles?")))
        return std::nullopt;
    return CopiarBasesPP(tabla, preguntar);
}

}  // namespace qv
