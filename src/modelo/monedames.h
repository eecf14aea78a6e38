#pragma once
// The currency mark of a month's base: none (taken as euros), euros or pesetas.
// A case file may hold another letter: it is kept as written, so the file gives
// it back and the calculation refuses the base naming the letter.

#include <QString>
#include <QStringView>

namespace qv {

class MonedaMes {
public:
    enum Marca { SinMarca, Euros, Pesetas, Otra };

    MonedaMes() = default;
    static MonedaMes euros() { return MonedaMes(Euros); }
    static MonedaMes pesetas() { return MonedaMes(Pesetas); }
    // Euros or pesetas, as a currency switch of the case says.
    static MonedaMes de(bool euros) { return MonedaMes(euros ? Euros : Pesetas); }

    // The edges (case file, import, the tables' amounts) read the mark here, and only here.
    static MonedaMes leer(QStringView texto)
    {
        if (texto.isEmpty())
            return {};
        if (texto == u"E")
            return euros();
        if (texto == u"P")
            return pesetas();
        MonedaMes m(Otra);
        m.otra_ = texto.toString();
        return m;
    }

    Marca marca() const { return marca_; }
    bool sinMarca() const { return marca_ == SinMarca; }
    bool esPesetas() const { return marca_ == Pesetas; }
    bool esOtra() const { return marca_ == Otra; }
    // As stored: "", "E", "P" or the other letter.
    QString texto() const
    {
        switch (marca_) {
        case Euros:
            return QStringLiteral("E");
        case Pesetas:
            return QStringLiteral("P");
        case Otra:
            return otra_;
        case SinMarca:
            break;
        }
        return {};
    }

    bool operator==(const MonedaMes&) const = default;

private:
    explicit MonedaMes(Marca marca)
        : marca_(marca)
    {
    }

    Marca marca_ = SinMarca;
    QString otra_;  // the letter of an Otra, as the file held it
};

}  // namespace qv
