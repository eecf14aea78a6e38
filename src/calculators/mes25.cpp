/*
 * Computes, for each month of a year, the regulatory base a case would get if the causing event
 * fell on that month's first day, and the average CPI update index of each month's period.
 * SerieBases::DelCaso lays the case's bases out as consecutive absolute months. EstudioMes25::base
 * reads either that series or a base type of the minimums table. BaseReguladora updates every
 * month of the period by its index and applies the rule of the date. TablaDelAnyo and
 * TablaPromedio run this over the twelve months of Y to build rows and chart values. The series is
 * built with the percentage of that moment, so reconstruirSerie must run again after
 * EPorIncremento changes.
 */
#include "calculators/mes25.h"

#include "bases/minimos.h"
#include "calculators/horizonte.h"
#include "common/texts.h"
#include "engine/ipc.h"
#include "engine/parametroslegales.h"
#include "engine/periodo.h"
#include "engine/resultado.h"
#include "refdata/refdata.h"

#include <QLocale>
#include <algorithm>
#include <numeric>

namespace qv {

namespace {

// A series longer than this keeps only its newest 432 months (36 years).
constexpr int kMesesSerie = 432;
constexpr int kAnysFuturos = 3;
// The reference month lies this many months before the last month, and PromedioIndices leaves the
// newest 24 indices out of its average.
constexpr int kMesesSinActualizar = 24;
// The FEI column appears with the factor of Law 23/2013, first applied in 2019.
constexpr int kPrimerAnyoFEI = 2019;

const char* const kMeses[] = {"Ene", "Feb", "Mar", "Abr", "May", "Jun", "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"};

// Absolute months are read here as year × 12 + month − 1. For example, 24290 gives 24290 % 12 + 1
// = 3 (March) and 24290 / 12 = 2024.
int mesDelAnyo(int absoluto)
{
    return absoluto % 12 + 1;
}

QString textoMesLargo(int absoluto)
{
    // The locale is built once and supplies the long Spanish month name.
    static const QLocale espanol(QLocale::Spanish, QLocale::Spain);
    return espanol.monthName(mesDelAnyo(absoluto)) + QStringLiteral(" - ") + QString::number(absoluto / 12);
}

// Only the statuses 'P' and 'E' are shown, as in "Mar (P)". A null status shows the bare
// abbreviation. The value of `mes` runs from 1 to 12.
QString filaMes(int mes, QChar estado)
{
    QString texto = QLatin1String(kMeses[mes - 1]);
    if (estado == QLatin1Char('P') || estado == QLatin1Char('E'))
        texto += QStringLiteral(" (") + estado + QLatin1Char(')');
    return texto;
}

// A difference from the best month: "Máx." for that month itself.
QString diferencia(double v)
{
    // The formatted text is compared, so any difference that rounds to zero at two decimals reads
    // "Máx.", whatever its sign.
    const QString texto = formatNumber(v, u"#,##0.00");
    return texto == QLatin1String("0,00") || texto == QLatin1String("-0,00") ? QStringLiteral("Máx.") : texto;
}

QString importe(double v)
{
    return formatNumber(v, u"#,##0.00");
}

}  // namespace

const QStringList& OpcionesBasesMes25()
{
    // "Bases propias" takes index 0 and base types 0 to 6 take indexes 1 to 7, so option i > 0
    // stands for type i − 1, as base() reads it.
    static const QStringList opciones = [] {
        QStringList o{QStringLiteral("Bases propias")};
        for (int t = 0; t <= 6; ++t)
            o << TiposBase[t].nombre.toString();
        return o;
    }();
    return opciones;
}

// --- The series ---

SerieBases SerieBases::DelCaso(const Supuesto& caso, double porcentaje)
{
    SerieBases serie;
    // The last month comes from UltMes, or else from the first base's month. With neither, the
    // series stays empty.
    std::optional<int> mes1 = caso.UltMes.absoluto();
    if (!mes1)
        mes1 = caso.AnyMesBase[1].mes();
    if (!mes1)
        return serie;

    // Newest first, as the case holds them, in euros.
    std::vector<double> s;
    std::size_t conDatos = 0;
    // The bases are held newest first. Pesetas are converted to euros at cents. conDatos counts up
    // to the oldest non-zero base, so trailing zeros drop while gaps between bases stay.
    for (int k = 1; k <= kMaxMeses; ++k) {
        double b = caso.Bases[k].leido();
        if (caso.MonedaBase[k].esPesetas())
            b = roundHalfAway(b / kPesetasEuro, 2);
        s.push_back(b);
        if (b != 0)
            conDatos = s.size();
    }
    s.resize(conDatos);
    if (s.empty())
        return serie;
    int nuevo = *mes1;

    // The rest of the newest year at the base of the last month.
    const int hastaDiciembre = 12 - mesDelAnyo(nuevo);
    // If the newest base is March, nine copies are put in front so that April to December carry
    // it, and nuevo moves to December.
    s.insert(s.begin(), hastaDiciembre, s.front());
    nuevo += hastaDiciembre;

    // The oldest year back to January at its oldest base, and the December
    // before a year's growth less.
    const double masAntigua = s.back();
    // If the oldest base is May, four copies cover April back to January. Then one value,
    // Revalorizar with the percentage negated over one year, stands for the December before.
    const int viejo = nuevo - int(s.size()) + 1;
    s.insert(s.end(), mesDelAnyo(viejo) - 1, masAntigua);
    s.push_back(Revalorizar(masAntigua, 1, -porcentaje));

    // Three years ahead, each a year's growth over the one before.
    std::vector<double> futuro;
    double b = s.front();
    // Each pass grows the value by one more year and puts twelve copies in front, so the third
    // year ends up newest.
    for (int y = 0; y < kAnysFuturos; ++y) {
        b = Revalorizar(b, 1, porcentaje);
        futuro.insert(futuro.begin(), 12, b);
    }
    s.insert(s.begin(), futuro.begin(), futuro.end());
    nuevo += 12 * kAnysFuturos;
    // The front holds the newest months, so resizing drops the oldest ones.
    if (s.size() > kMesesSerie)
        s.resize(kMesesSerie);

    // The oldest year whole.
    const int masViejo = nuevo - int(s.size()) + 1;
    // After the cut, the oldest month may fall mid-year. It is padded back to January with the
    // oldest base kept.
    s.insert(s.end(), mesDelAnyo(masViejo) - 1, s.back());

    // The series is reversed to oldest first, and primero_ is counted back from the newest month.
    serie.bases_.assign(s.rbegin(), s.rend());
    serie.primero_ = nuevo - int(serie.bases_.size()) + 1;
    return serie;
}

double SerieBases::base(int mes) const
{
    const int i = mes - primero_;
    return i >= 0 && i < int(bases_.size()) ? bases_[std::size_t(i)] : 0;
}

// --- One date ---

QString PeriodoMes25::textoUltimoMes() const
{
    return textoMesLargo(ultimoMes);
}

QString PeriodoMes25::textoMes25() const
{
    return textoMesLargo(mes25);
}

QString PeriodoMes25::textoAnys() const
{
    return QStringLiteral("(") + formatNumber(meses / 12.0, u"#0.##") + QStringLiteral(" años)");
}

PeriodoMes25 PeriodoDeFecha(const QDate& fecha)
{
    PeriodoMes25 p;
    p.fecha = fecha;
    // For 1 March 2025, the last month is January 2025 and mes25 is January 2023. Before
    // kInicioLey27_2011 the period is always 180 months.
    p.ultimoMes = mesAbsoluto(fecha.year(), fecha.month()) - 2;
    p.mes25 = p.ultimoMes - kMesesSinActualizar;
    p.meses = fecha < kInicioLey27_2011 ? 180 : mesesPeriodoJubilacion(Legislacion::L27, false, fecha);
    // The earlier rule is only looked up when a new-rule row exists. Without one, the divisor is
    // months × 14 / 12, so 180 months give 210.
    p.nueva = BaseReguladoraDe(fecha);
    p.anterior = p.nueva ? BaseAnteriorDe(fecha) : nullptr;
    p.divisor = p.nueva ? p.nueva->valores.divisor : p.meses * 14 / 12.0;
    return p;
}

QString BaseMes25::reglaCorta() const
{
    if (!nueva)
        return {};
    return anteriorAplicada ? QStringLiteral("DT 4ª.7") : QStringLiteral("art. 209.1");
}

// --- The study ---

EstudioMes25::EstudioMes25(const refdata::RefData& bd, const Supuesto& caso,
                           const refdata::EstimaLinealRow& estimaciones, const QDate& hoy)
    : bd_(bd)
    , caso_(caso)
    , estIPC_(estimaciones.EstIPC)
{
    // With no causing date, D is 1 December of today's year, and the year shown never passes
    // ultimoAnyo_.
    D = caso.FHCau.fecha().value_or(QDate(hoy.year(), 12, 1));
    anyoHecho_ = D.year();
    ultimoAnyo_ = UltimoAnyoCalculadoras(hoy);
    Y = std::min(D.year(), ultimoAnyo_);

    // The last factor of the table (a missing or zero factor counts as 1).
    const auto factor = bd_.factorInForce(QStringLiteral("999912"));
    // A missing or zero factor counts as 1. The factor is provisional unless a row exists and is
    // marked DEFINITIVO. The caption shows the first four characters of ANYMES.
    const double f = factor && factor->FACTOR.value_or(0) != 0 ? *factor->FACTOR : 1.0;
    EFEI = generalNumber(f);
    feiProvisional_ = !(factor && factor->DEFINITIVO);
    captionFEI_ = QStringLiteral("Indice de sostenibilidad (FEI)   ") + (factor ? factor->ANYMES.left(4) : QString());
    ComboMinReg = opcionInicial();
    reconstruirSerie();
}

int EstudioMes25::opcionInicial() const
{
    // The case's own bases are chosen when its newest base is non-zero; otherwise the first base
    // type.
    return caso_.Bases[1].leido() != 0 ? kBasesPropias : 1;
}

bool EstudioMes25::sinBasesPropias() const
{
    return caso_.Bases[1].leido() == 0 && caso_.Bases[10].leido() == 0;
}

double EstudioMes25::porcentaje() const
{
    return readNumber(EPorIncremento);
}

void EstudioMes25::reconstruirSerie()
{
    serie_ = SerieBases::DelCaso(caso_, porcentaje());
}

double EstudioMes25::baseDeTipo(int tipo, int mes) const
{
    const QString clave = claveMes(mes);
    const auto fila = bd_.minInForce(clave);
    // Only a row in force counts: a month before the table has none.
    if (!fila || fila->ANYIMES > clave)
        return 0;
    // The member pointer of TiposBase selects the column. The value then grows by the whole years
    // from the row's year to the month's year, so a 2023 row read for a 2025 month grows two
    // years.
    double v = ((*fila).*TiposBase[std::size_t(tipo)].campo).value_or(0);
    if (!fila->EURO)
        v = roundHalfAway(v / kPesetasEuro, 2);
    const int anys = mes / 12 - fila->ANYIMES.left(4).toInt();
    return anys > 0 ? Revalorizar(v, anys, porcentaje()) : v;
}

double EstudioMes25::base(int mes) const
{
    if (ComboMinReg == kBasesPropias)
        return serie_.base(mes);
    return baseDeTipo(ComboMinReg - 1, mes);
}

ResultadoRegla EstudioMes25::BaseReguladora(const QDate& fecha, BaseMes25& b) const
{
    const PeriodoMes25 p = PeriodoDeFecha(fecha);
    ArrayMeses<double> indices{};
    b = BaseMes25{};
    // If the indices are refused, the refusal is returned with b freshly reset. avisos_ is
    // deduplicated because every month of a table call adds to it.
    if (auto r = IndicesNuevosDelPeriodo(bd_, p.ultimoMes, p.meses, estIPC_, avisos_, indices, b.estado))
        return r;
    avisos_.removeDuplicates();
    // Every base in euros, every month updated, no manual base.
    SumasPeriodo sumas;
    std::vector<double> actualizadas;
    // k = 1 is the last month, and each later k goes one month further back.
    for (int k = 1; k <= p.meses; ++k) {
        const BaseDelMes mes = ActualizarBase(k, base(p.ultimoMes - (k - 1)), false, indices[k], true);
        sumas.sumar(k, mes);
        actualizadas.push_back(mes.actualizada);
    }
    // Without a new-rule row, the base is the sum of every updated base over the divisor.
    if (!p.nueva) {
        b.base = BaseReguladoraDeSumas(sumas.sumaActualizadas, p.divisor);
        b.regla = QStringLiteral("%1 meses").arg(p.meses);
        return std::nullopt;
    }
    // The new rule divides the best months by its own divisor. The earlier rule divides the newest
    // anterior->meses updated bases, capped at the months held, by its divisor. The earlier rule
    // applies only when it is strictly larger, so a tie keeps the new rule.
    b.nueva = BaseReguladoraDeSumas(SumaMejores(actualizadas, p.nueva->valores.mejores), p.nueva->valores.divisor);
    b.base = *b.nueva;
    b.regla = ReglaBaseNueva(*p.nueva, p.nueva->valores.mejores, p.meses);
    if (p.anterior) {
        const auto hasta = actualizadas.begin() + std::min<std::ptrdiff_t>(p.anterior->meses, std::ssize(actualizadas));
        b.anterior = BaseReguladoraDeSumas(std::accumulate(actualizadas.begin(), hasta, 0.0), p.anterior->divisor);
        if (*b.anterior > *b.nueva) {
            b.base = *b.anterior;
            b.anteriorAplicada = true;
            b.regla = ReglaBaseAnterior(p.anterior->meses);
        }
    }
    return std::nullopt;
}

ResultadoRegla EstudioMes25::PromedioIndices(const QDate& fecha, double& promedio, QChar& estado) const
{
    const PeriodoMes25 p = PeriodoDeFecha(fecha);
    ArrayMeses<double> indices{};
    // The period is extended by 24 months, capped at kMaxMeses. The product averages the indices
    // from the 25th month to that end, times 1000.
    const int hasta = std::min(p.meses + kMesesSinActualizar, kMaxMeses);
    if (auto r = IndicesNuevosDelPeriodo(bd_, p.ultimoMes, hasta, estIPC_, avisos_, indices, estado))
        return r;
    avisos_.removeDuplicates();
    double suma = 0;
    for (int k = kMesesSinActualizar + 1; k <= hasta; ++k)
        suma += indices[k];
    promedio = suma / (hasta - kMesesSinActualizar) * 1000;
    return std::nullopt;
}

ResultadoRegla EstudioMes25::TablaDelAnyo(TablaAnyo& tabla, const Paso& paso) const
{
    // The earlier rule of the year's December decides whether the rule column and the two chart
    // lines appear.
    const bool conFEI = Y >= kPrimerAnyoFEI;
    // From 2026 each month says which rule gives its base.
    const bool conRegla = PeriodoDeFecha(QDate(Y, 12, 1)).anterior != nullptr;
    const QString difAnual = QStringLiteral("Dif.anual(€)\ncon Máx)");
    tabla = TablaAnyo{};
    tabla.cabecera = QStringList{QStringLiteral("Mes"), QStringLiteral("B. Reguladora")};
    if (conRegla)
        tabla.cabecera << QStringLiteral("Regla");
    if (conFEI)
        tabla.cabecera << QStringLiteral("Apl. FEI") << QStringLiteral("Dif.c/FEI");
    tabla.cabecera << difAnual;
    tabla.titulo = OpcionesBasesMes25().value(ComboMinReg) + QStringLiteral("  año: ") + QString::number(Y);

    const double fei = readNumber(EFEI);
    const double factor = conFEI ? fei : 1.0;
    QList<BaseMes25> bases;
    ResultadoRegla fallo;
    // The first failing month stops the loop, and the months before it keep their rows.
    for (int mes = 1; mes <= 12; ++mes) {
        BaseMes25 b;
        fallo = BaseReguladora(QDate(Y, mes, 1), b);
        if (fallo)
            break;
        bases << b;
        if (paso)
            paso(mes);
    }
    // The yearly difference is taken on the column the chart draws.
    QList<double> dibujados;
    // Only months with both bases feed the per-rule chart lines, and each value is multiplied by
    // the FEI factor from 2019 on.
    for (const BaseMes25& b : bases) {
        dibujados << factor * b.base;
        if (conRegla && b.nueva && b.anterior) {
            tabla.graficoNueva << factor * *b.nueva;
            tabla.graficoAnterior << factor * *b.anterior;
        }
    }
    // Against the best drawn month, the difference is multiplied by 14 payments. A month drawing
    // 1000 against a best of 1010 shows −140,00.
    const double mejor = dibujados.isEmpty() ? 0 : *std::max_element(dibujados.begin(), dibujados.end());
    for (int i = 0; i < 12; ++i) {
        // A month not computed keeps only its name, with every other cell empty.
        if (i >= bases.size()) {
            tabla.filas << QStringList(tabla.cabecera.size(), QString());
            tabla.filas.last()[0] = QLatin1String(kMeses[i]);
            continue;
        }
        QStringList fila{filaMes(i + 1, bases[i].estado), importe(bases[i].base)};
        if (conRegla)
            fila << bases[i].reglaCorta();
        if (conFEI)
            fila << importe(dibujados[i]) << importe(dibujados[i] - bases[i].base);
        fila << diferencia((dibujados[i] - mejor) * 14);
        tabla.filas << fila;
    }
    tabla.grafico = dibujados;
    return fallo;
}

ResultadoRegla EstudioMes25::TablaPromedio(TablaAnyo& tabla, const Paso& paso) const
{
    tabla = TablaAnyo{};
    tabla.cabecera = {QStringLiteral("Mes"), QStringLiteral("Prom.IPC"), QStringLiteral("Dif.")};
    tabla.titulo = QStringLiteral("Evolución promedio índices actualización del año: ") + QString::number(Y);
    QList<QChar> estados;
    ResultadoRegla fallo;
    for (int mes = 1; mes <= 12; ++mes) {
        double promedio = 0;
        QChar estado;
        fallo = PromedioIndices(QDate(Y, mes, 1), promedio, estado);
        if (fallo)
            break;
        tabla.grafico << promedio;
        estados << estado;
        if (paso)
            paso(mes);
    }
    // Here the difference to the best average is not multiplied.
    const double mejor = tabla.grafico.isEmpty() ? 0 : *std::max_element(tabla.grafico.begin(), tabla.grafico.end());
    for (int i = 0; i < 12; ++i) {
        if (i >= tabla.grafico.size())
            tabla.filas << QStringList{QLatin1String(kMeses[i]), QString(), QString()};
        else
            tabla.filas << QStringList{filaMes(i + 1, estados[i]), formatNumber(tabla.grafico[i], u"#,##0.0000"),
                                       diferencia(tabla.grafico[i] - mejor)};
    }
    return fallo;
}

ResultadoRegla EstudioMes25::AnyoPermitido(int anyo) const
{
    // The two-and-three-year limits around the causing year bind only the case's own bases.
    // ultimoAnyo_ binds every choice.
    if (ComboMinReg == kBasesPropias) {
        if (anyo < anyoHecho_ - 2)
            return Rechazo{QStringLiteral("Con las bases propias no puede retrocederse antes de 2 años del H.C."), {}};
        if (anyo > anyoHecho_ + 3)
            return Rechazo{QStringLiteral("Con las bases propias no puede avanzarse en más de 3 años del H.C."), {}};
    }
    if (anyo > ultimoAnyo_)
        return Rechazo{QStringLiteral("No puede avanzarse más del %1").arg(ultimoAnyo_), {}};
    return std::nullopt;
}

ResultadoRegla EstudioMes25::irAnyo(int anyo)
{
    if (auto r = AnyoPermitido(anyo))
        return r;
    Y = anyo;
    // The reference date moves to the first day of the year shown.
    D = QDate(Y, 1, 1);
    return std::nullopt;
}

}  // namespace qv
