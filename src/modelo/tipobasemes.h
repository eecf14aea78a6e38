#pragma once
// How a month's base was set: typed by hand ("-") or filled from the tables
// with base type 0..9 ("0".."9"). A case file may hold another text: it is kept
// as written, so the file gives it back; the grid still reads a base type in it
// (" 3" is type 3), the rules that ask for a type as the fill writes it do not.

#include <QString>
#include <optional>

namespace qv {

class TipoBaseMes {
public:
    // Typed by hand.
    TipoBaseMes() = default;
    // Filled with base type `tipo` (0..9).
    static TipoBaseMes rellena(int tipo)
    {
        TipoBaseMes t;
        t.relleno_ = tipo;
        return t;
    }

    // The edges (case file, JSON) read what was written here, and only here.
    static TipoBaseMes leer(const QString& texto)
    {
        if (texto == QLatin1String("-"))
            return {};
        if (texto.size() == 1 && texto[0] >= QLatin1Char('0') && texto[0] <= QLatin1Char('9'))
            return rellena(texto[0].digitValue());
        TipoBaseMes t;
        t.otro_ = true;
        t.texto_ = texto;
        bool ok = false;
        const int tipo = texto.trimmed().toInt(&ok);
        if (ok && tipo >= 0 && tipo <= 9)
            t.relleno_ = tipo;
        return t;
    }

    // The base type the grid and the fill tools read; nothing when typed by hand.
    const std::optional<int>& relleno() const { return relleno_; }
    // Filled with `tipo`, written as the fill writes it.
    bool es(int tipo) const { return !otro_ && relleno_ == tipo; }
    // As stored: "-", "0".."9" or the other text.
    QString texto() const
    {
        if (otro_)
            return texto_;
        return relleno_ ? QString(QChar(char16_t(u'0' + *relleno_))) : QStringLiteral("-");
    }

    bool operator==(const TipoBaseMes&) const = default;

private:
    std::optional<int> relleno_;
    bool otro_ = false;
    QString texto_;  // the other text, as the file held it
};

}  // namespace qv
