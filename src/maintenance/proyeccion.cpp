/*
 * Turns the history of the reference tables into estimates: average yearly growth percentages, and
 * estimated CPI rows. The CPI growth and the CPI estimates both use the table named by the last
 * Indicor, found through `tablaActual`. The MIN and pension growths compare the latest row with
 * the one in force in January ten years earlier. Every growth ends in `tendencia`, which needs a
 * past value above 0. `PrepararGeneracion` only builds the rows and the confirmation text; it
 * writes nothing.
 */
#include "maintenance/proyeccion.h"

#include "bases/minimos.h"
#include "common/texts.h"
#include "engine/ipc.h"
#include "refdata/refdata.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

const QString kSinPublicado = QStringLiteral("ERROR: No hay ningún índice provisional o definitivo");

constexpr int kAnysIPC = 2;
constexpr int kAnysTablas = 10;

QString errorLectura(int anys)
{
    return QStringLiteral("Error al leeer ") + QString::number(anys) + QStringLiteral(" años menos");
}

// The growth from `antes` to `ahora` over `anys` years, or 0 with `negativo`
// told when the series fell. `antes` is above 0.
Tendencia crecimiento(double ahora, double antes, int anys, const QString& negativo)
{
    // Example: ahora 110, antes 100, anys 2 gives r = 1.1, so the result is 10 / 2 = 5.0000.
    // Formatting to "#0.0000" and reading back rounds the result to four decimals.
    const double r = ahora / antes;
    if (r < 1)
        return {0.0, {negativo}};
    return {readNumber(formatNumber((r - 1) * 100 / anys, u"#0.0000")), {}};
}

// Without a past amount there is nothing to compare with (an empty amount
// would give an endless growth).
Tendencia tendencia(refdata::Amount ahora, refdata::Amount antes, int anys, const QString& negativo)
{
    if (!antes || !(*antes > 0))
        return {std::nullopt, {errorLectura(anys)}};
    // An empty current amount reads as 0, so it is told as a falling series rather than as a read
    // error.
    return crecimiento(ahora.value_or(0.0), *antes, anys, negativo);
}

// The key of January ten years before a row's key.
QString eneroDiezAnysAntes(const QString& anyimes)
{
    // Example: "202407" gives 2014, padded to four digits, so the key is "201401".
    return QStringLiteral("%1").arg(anyimes.left(4).toInt() - kAnysTablas, 4, 10, QLatin1Char('0'))
           + QStringLiteral("01");
}

std::optional<QString> tablaActual(const refdata::RefData& bd, QString& error)
{
    Indicor indicor;
    // A set result is a refusal; its message is handed back through `error`.
    if (const ResultadoRegla r = CargarIndicor(bd.lastIndicor(), indicor)) {
        error = r->mensaje;
        return std::nullopt;
    }
    return indicor.BASE;
}

}  // namespace

std::optional<IndicePublicado> UltimoIndicePublicado(const QList<refdata::IpcRow>& anyos)
{
    // Years are walked from the last one, and each year from December, so the first P or D found
    // is the latest published month. An empty value reads as 0.
    for (auto fila = anyos.rbegin(); fila != anyos.rend(); ++fila) {
        for (int m = 12; m >= 1; --m) {
            const QString& estado = fila->status[m - 1];
            if (estado == QLatin1String("P") || estado == QLatin1String("D"))
                return IndicePublicado{fila->ANY, m, fila->value[m - 1].value_or(0.0)};
        }
    }
    return std::nullopt;
}

Tendencia TendenciaIPC(const refdata::RefData& bd)
{
    QString error;
    const auto tabla = tablaActual(bd, error);
    if (!tabla)
        return {std::nullopt, {error}};
    const auto ultimo = UltimoIndicePublicado(bd.cpiYears(*tabla));
    if (!ultimo)
        return {std::nullopt, {kSinPublicado}};
    // The same month `kAnysIPC` years earlier; a missing year leaves the past amount empty, which
    // `tendencia` reports as a read error.
    const auto antes = bd.cpiYear(*tabla, ultimo->any - kAnysIPC);
    return tendencia(ultimo->valor, antes ? antes->value[ultimo->mes - 1] : std::nullopt, kAnysIPC,
                     QStringLiteral("es negativo"));
}

Tendencia TendenciaMinimo(const refdata::RefData& bd, int tipo)
{
    const auto ultima = bd.lastMin();
    if (!ultima)
        return {std::nullopt, {errorLectura(kAnysTablas)}};
    const auto anterior = bd.minInForce(eneroDiezAnysAntes(ultima->ANYIMES));
    // The amounts as the fill tools carry them: in euros, at most 7 characters.
    const refdata::EstimaLinealRow sinProyectar;
    Minimos minimos(bd, sinProyectar);
    minimos.LeerMin(*ultima, true);
    const double ahora = readNumber(minimos.MinimosFila()[std::size_t(tipo)]);
    // Reloading overwrites the same `Minimos`, so the current amount must be read before this
    // call.
    minimos.LeerMin(*anterior, true);
    const double antes = readNumber(minimos.MinimosFila()[std::size_t(tipo)]);
    return tendencia(ahora, antes, kAnysTablas, QStringLiteral("es negativo"));
}

TendenciasPension TendenciaPensiones(const refdata::RefData& bd)
{
    const auto ultima = bd.lastPensions();
    if (!ultima)
        return {{std::nullopt, {errorLectura(kAnysTablas)}}, {std::nullopt, {errorLectura(kAnysTablas)}}};
    const auto anterior = bd.pensionsInForce(eneroDiezAnysAntes(ultima->ANYIMES));
    return {tendencia(ultima->PENMAX, anterior->PENMAX, kAnysTablas, QStringLiteral("es negativo pmax")),
            tendencia(ultima->JUB65SC, anterior->JUB65SC, kAnysTablas, QStringLiteral("es negativo pmin"))};
}

int EscalaRedondeo(int decimales)
{
    // Beyond nine decimals the scale would not fit; below none it would be 0.
    int escala = 1;
    // Example: 2 decimals give 100, and 12 are clamped to 9.
    for (int i = std::clamp(decimales, 0, 9); i > 0; --i)
        escala *= 10;
    return escala;
}

QList<refdata::IpcRow> GenerarIPCEstimados(const refdata::IpcRow& primera, int primerMes, double base,
                                           double porcentaje, int anyos, int escala)
{
    QList<refdata::IpcRow> filas;
    refdata::IpcRow fila = primera;
    double v0 = base;
    int k = 0;
    int desde = primerMes;
    // The loop covers `anyos` years from `primera.ANY`; `anyos` 0 gives an empty list.
    for (int c = primera.ANY; c <= primera.ANY + anyos - 1; ++c) {
        fila.ANY = c;
        for (int i = desde; i <= 12; ++i) {
            ++k;
            // Whole steps of the scale, halves to even.
            const double valor = v0 + std::nearbyint(porcentaje / 100 * k / 12 * v0 * escala) / escala;
            fila.value[i - 1] = valor;
            fila.status[i - 1] = QStringLiteral("E");
            // January resets the base, so February counts one month from January's value. The
            // growth is linear within a year and compounds only from year to year.
            if (i == 1) {
                v0 = valor;
                k = 0;
            }
        }
        // `fila` is reused across years, so only the first year keeps months of `primera`; later
        // years have all twelve months overwritten.
        filas << fila;
        desde = 1;
    }
    return filas;
}

Generacion PrepararGeneracion(const refdata::RefData& bd, const QString& porcentaje, int anyos, int escala)
{
    Generacion g;
    QString error;
    const auto tabla = tablaActual(bd, error);
    if (!tabla) {
        g.rechazo = Rechazo{error, {}};
        return g;
    }
    g.tabla = *tabla;
    // A refusal naming the percentage field keeps the window open on it.
    const auto p = parseNumber(porcentaje);
    if (!p) {
        g.rechazo = Rechazo{QStringLiteral("El porcentaje introducido no es correcto"), Campo::PorcentajeProyeccion};
        return g;
    }
    const auto ultimo = UltimoIndicePublicado(bd.cpiYears(g.tabla));
    if (!ultimo) {
        g.rechazo = Rechazo{kSinPublicado, {}};
        return g;
    }
    // After a published December the estimates start in January of the next year.
    refdata::IpcRow primera;
    // After a published November, the estimates start with December of the same year.
    int primerMes = ultimo->mes + 1;
    if (ultimo->mes == 12) {
        primera.table = g.tabla;
        primera.ANY = ultimo->any + 1;
        primerMes = 1;
    } else {
        primera = *bd.cpiYear(g.tabla, ultimo->any);
    }
    g.pregunta = QStringLiteral("Seguro que quiere estimar IPC,s desde: ") + QString::number(primerMes)
                 + QLatin1Char('/') + QString::number(primera.ANY) + QStringLiteral("  hasta: 12/")
                 + QString::number(primera.ANY + anyos - 1) + QStringLiteral("  con un incremento de un ") + porcentaje
                 + QStringLiteral("% anual ?");
    g.filas = GenerarIPCEstimados(primera, primerMes, ultimo->valor, *p, anyos, escala);
    return g;
}

QString NormalizarPorcentaje(const QString& texto)
{
    // Unreadable text reads as 0 and comes back as "0".
    return generalNumber(readNumber(texto));
}

std::optional<QChar> TeclaPorcentaje(QChar tecla, bool conSigno)
{
    // The point becomes the decimal comma that `readNumber` expects.
    if (tecla == QLatin1Char('.'))
        return QChar(u',');
    if ((tecla >= QLatin1Char('0') && tecla <= QLatin1Char('9')) || tecla == QLatin1Char(',')
        || (conSigno && tecla == QLatin1Char('-')))
        return tecla;
    return std::nullopt;
}

}  // namespace qv
