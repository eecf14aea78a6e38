#pragma once
// The base types of the fill tools and the two lookups behind them: the minimum
// base of a type for a month and the maximum base (the ceiling), each in the
// currency of its MIN row and projected into years the table does not reach.

#include "engine/basereguladora.h"
#include "modelo/monedames.h"
#include "refdata/rows.h"

#include <QString>
#include <QStringView>
#include <array>
#include <optional>

namespace qv {

namespace refdata {
class RefData;
}

struct TipoDeBase {
    QStringView nombre;                       // item of ComboMinReg
    QStringView etiqueta;                     // what the "Texto" view shows
    refdata::Amount refdata::MinRow::*campo;  // null: the type has no figure (0)
};

// Indexed by ComboMinReg and stored in TipoBase as "0".."9".
inline constexpr std::array<TipoDeBase, 10> TiposBase{{
    {u"Tope Máx.", u"Tope Máx", &refdata::MinRow::TOPE},
    {u"General", u"M.Gral.", &refdata::MinRow::GEN},
    {u"Autónomos", u"M.Autón.", &refdata::MinRow::AUT},
    {u"Agrario C.A.", u"M.AgrCA.", &refdata::MinRow::ACA},
    {u"Agrario C.P.", u"M.AgrCP.", &refdata::MinRow::ACP},
    {u"Empl. Hogar", u"Emp.Hog.", &refdata::MinRow::EHO},
    {u"Autónm. > 49", u"Aut.>49 ", &refdata::MinRow::AUT55},
    {u"Agr.CP nuevo", u"Ag.CP nv", &refdata::MinRow::OT1},
    {u"---", u"---", nullptr},
    {u"Laguna", u"Laguna ", &refdata::MinRow::GEN},
}};

inline constexpr int kTipoTope = 0;
inline constexpr int kTipoGeneral = 1;
inline constexpr int kTipoLaguna = 9;

// An amount right-aligned in the 8 characters of a grid cell.
inline constexpr int kAnchoBase = 8;
QString alinearBase(const QString& importe);

// "Todo base (...)": the caption of the fill-everything command for a type.
QString CaptionTodoMin(int tipo);

class Minimos {
public:
    // `estimaciones` is read at every lookup, so percentages read again after
    // they are edited reach the fill tools at once; it must outlive this object.
    Minimos(const refdata::RefData& bd, const refdata::EstimaLinealRow& estimaciones);
    Minimos(const refdata::RefData& bd, refdata::EstimaLinealRow&& estimaciones) = delete;

    // The minimum of type `tipo` (0..9) for month `mes` ("yyyymm"), halved when
    // not `entera`: an amount right-aligned in 8 characters followed by "E" or
    // "P"; "0E" when no row is in force (the table is empty or begins later),
    // 0 when the row lacks the figure; both leave the pending notice.
    // `todosEnEuros`: CKMinimosEnEuros.
    QString PonerMinimo(const QString& mes, int tipo, bool entera, bool todosEnEuros);
    // The currency an amount of PonerMinimo ends with.
    static MonedaMes MonedaDelMinimo(const QString& valor) { return MonedaMes::leer(QStringView(valor).right(1)); }

    // The ceiling of month `mes` in the currency `moneda` (euros or pesetas; with
    // no mark, that of the row), in 8 characters; the row's currency sets the decimals.
    QString TopeMaximo(const QString& mes, const MonedaMes& moneda, bool todosEnEuros);

    // Loads MinimosFila and MinEnEuros from a MIN row.
    void LeerMin(const refdata::MinRow& fila, bool todosEnEuros);

    // The 16 values of the row last read, as texts of at most 7 characters:
    // 0..9 those of TiposBase, then MIN1, MIN2, MIN3 and three zeros.
    const std::array<QString, 16>& MinimosFila() const { return minimosFila_; }
    bool MinEnEuros() const { return minEnEuros_; }
    QStringView FormatoMinimo() const;

    // "No hay mínimos anteriores a: " + month when a lookup found no row in
    // force, "No hay mínimos de " + type + " para: " + month when its row lacks
    // the figure; the first one since PonerMinimo started. The calculation shows it.
    const QString& AvisoPendiente() const { return avisoPendiente_; }

private:
    void avisar(const QString& aviso);
    // The row in force for `mes`; nothing, with the notice, before the first row.
    std::optional<refdata::MinRow> filaEnVigor(const QString& mes);
    // Leaves the notice when `fila` has no figure for `tipo`.
    void comprobarCifra(const QString& mes, const refdata::MinRow& fila, int tipo);
    // The value of `indice` of the row last read, projected to the year of `mes`.
    double valorDelAnyo(const QString& mes, const refdata::MinRow& fila, int indice, double porcentaje) const;

    // Whether MinimosFila already holds the figures of `fila` under that option.
    bool yaLeida(const refdata::MinRow& fila, bool todosEnEuros) const;

    const refdata::RefData& bd_;
    const refdata::EstimaLinealRow& estimaciones_;
    std::optional<refdata::MinRow> leida_;
    bool leidaEnEuros_ = false;
    std::array<QString, 16> minimosFila_;
    bool minEnEuros_ = true;
    QString avisoPendiente_;
};

}  // namespace qv
