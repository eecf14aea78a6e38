/*
 * Builds the minimum and ceiling base texts for a month from the reference row in force at that
 * month. filaEnVigor finds the row, and LeerMin turns its figures into short texts indexed like
 * TiposBase followed by MIN1 to MIN3, converting to euros when all bases must be in euros. Those
 * texts are cached until a row with different figures arrives. valorDelAnyo revalues a figure for
 * each year between the row and the month, and any missing row or figure leaves one warning
 * pending.
 */
#include "bases/minimos.h"

#include "common/texts.h"
#include "engine/ipc.h"
#include "modelo/supuesto.h"
#include "refdata/refdata.h"

namespace qv {

namespace {

// The row keeps at most 7 characters of each figure.
constexpr int kAnchoMinimo = 7;

// Figures of MinimosFila after those of TiposBase.
constexpr refdata::Amount refdata::MinRow::*kOtrosMinimos[] = {
    &refdata::MinRow::MIN1,
    &refdata::MinRow::MIN2,
    &refdata::MinRow::MIN3,
};

int anyoDe(const QString& clave)
{
    return clave.left(4).toInt();
}

}  // namespace

QString alinearBase(const QString& importe)
{
    return importe.rightJustified(kAnchoBase, QLatin1Char(' '));
}

QString CaptionTodoMin(int tipo)
{
    // Types 1 to 3 are minimum kinds and get "Min. " before their name.
    const QString nombre = TiposBase.at(tipo).nombre.toString();
    const bool minimo = tipo >= 1 && tipo <= 3;
    return QStringLiteral("Todo base (") + (minimo ? QStringLiteral("Min. ") : QString()) + nombre + QLatin1Char(')');
}

Minimos::Minimos(const refdata::RefData& bd, const refdata::EstimaLinealRow& estimaciones)
    : bd_(bd)
    , estimaciones_(estimaciones)
{
    // Until a row is read, every figure reads as "0".
    minimosFila_.fill(QStringLiteral("0"));
}

// ANYIMES is not compared, since two rows with the same figures and currency produce the same
// texts whatever their month.
bool Minimos::yaLeida(const refdata::MinRow& fila, bool todosEnEuros) const
{
    if (!leida_ || leidaEnEuros_ != todosEnEuros || leida_->EURO != fila.EURO)
        return false;
    for (const TipoDeBase& tipo : TiposBase) {
        if (tipo.campo && (*leida_).*tipo.campo != fila.*tipo.campo)
            return false;
    }
    for (auto campo : kOtrosMinimos) {
        if ((*leida_).*campo != fila.*campo)
            return false;
    }
    return true;
}

void Minimos::LeerMin(const refdata::MinRow& fila, bool todosEnEuros)
{
    // Consecutive months mostly share their row: its texts are made once.
    if (yaLeida(fila, todosEnEuros))
        return;
    leida_ = fila;
    leidaEnEuros_ = todosEnEuros;
    // A peseta row is converted only when all bases must be in euros, keeping up to two decimals.
    // Each text is then cut to kAnchoMinimo characters, and later computations read it back from
    // there.
    const bool convertir = todosEnEuros && !fila.EURO;
    auto texto = [&](refdata::Amount refdata::MinRow::*campo) {
        const double v = campo ? (fila.*campo).value_or(0.0) : 0.0;
        const QString t = convertir ? formatNumber(v / kPesetasEuro, u"###0.##") : generalNumber(v);
        return t.left(kAnchoMinimo);
    };
    std::size_t i = 0;
    for (const TipoDeBase& tipo : TiposBase)
        minimosFila_[i++] = texto(tipo.campo);
    for (auto campo : kOtrosMinimos)
        minimosFila_[i++] = texto(campo);
    for (; i < minimosFila_.size(); ++i)
        minimosFila_[i] = QStringLiteral("0");
    minEnEuros_ = fila.EURO || convertir;
}

QStringView Minimos::FormatoMinimo() const
{
    return minEnEuros_ ? u"###0.00" : u"####";
}

void Minimos::avisar(const QString& aviso)
{
    // Only the first warning since the last clear is kept; PonerMinimo clears it on entry.
    if (avisoPendiente_.isEmpty())
        avisoPendiente_ = aviso;
}

std::optional<refdata::MinRow> Minimos::filaEnVigor(const QString& mes)
{
    auto fila = bd_.minInForce(mes);
    // The first row is of a later year: its figures are not those of the month.
    if (fila && fila->ANYIMES > mes.left(6))
        fila.reset();
    if (!fila)
        avisar(QStringLiteral("No hay mínimos anteriores a: ") + mes);
    return fila;
}

void Minimos::comprobarCifra(const QString& mes, const refdata::MinRow& fila, int tipo)
{
    const TipoDeBase& t = TiposBase.at(std::size_t(tipo));
    if (t.campo && !(fila.*t.campo))
        avisar(QStringLiteral("No hay mínimos de ") + t.nombre.toString() + QStringLiteral(" para: ") + mes);
}

double Minimos::valorDelAnyo(const QString& mes, const refdata::MinRow& fila, int indice, double porcentaje) const
{
    const QString& valor = minimosFila_[std::size_t(indice)];
    // Earlier years keep the row's figure; later ones grow once a year.
    const int anys = anyoDe(mes) - anyoDe(fila.ANYIMES);
    const double figura = readNumber(valor);
    // A row of 2020 used for a month of 2023 is revalued three times, starting from its truncated
    // text.
    return anys > 0 ? Revalorizar(figura, anys, porcentaje) : figura;
}

QString Minimos::PonerMinimo(const QString& mes, int tipo, bool entera, bool todosEnEuros)
{
    avisoPendiente_.clear();
    // Gaps take the general minimum.
    if (tipo == kTipoLaguna)
        tipo = kTipoGeneral;
    const auto fila = filaEnVigor(mes);
    // Without a row the result is "0E", unaligned.
    if (!fila)
        return QStringLiteral("0E");
    LeerMin(*fila, todosEnEuros);
    comprobarCifra(mes, *fila, tipo);
    // The ceiling grows by the ceiling estimate, and every other type by the minimum estimate.
    const double porcentaje = tipo == kTipoTope ? estimaciones_.EstTopeCot : estimaciones_.EstMinCot;
    double v = valorDelAnyo(mes, *fila, tipo, porcentaje);
    if (!entera)
        v /= 2;
    return alinearBase(formatNumber(v, FormatoMinimo())) + (minEnEuros_ ? u'E' : u'P');
}

QString Minimos::TopeMaximo(const QString& mes, const MonedaMes& moneda, bool todosEnEuros)
{
    double b = 0;
    if (const auto fila = filaEnVigor(mes)) {
        LeerMin(*fila, todosEnEuros);
        comprobarCifra(mes, *fila, kTipoTope);
        b = valorDelAnyo(mes, *fila, kTipoTope, estimaciones_.EstTopeCot);
    }
    // The ceiling is turned into the month's currency when it differs from the row's, while
    // FormatoMinimo still follows the row's currency.
    if (b != 0 && minEnEuros_ && moneda.esPesetas())
        b *= kPesetasEuro;
    else if (b != 0 && !minEnEuros_ && moneda.marca() == MonedaMes::Euros)
        b /= kPesetasEuro;
    return alinearBase(formatNumber(b, FormatoMinimo()));
}

}  // namespace qv
