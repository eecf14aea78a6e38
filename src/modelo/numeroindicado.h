#pragma once
// A count or an amount the user states (days contributed, children, the income
// for the withholding…): read once from the text typed or stored, so the rules
// take a number. The text stays as it was written: the inputs show it back as
// typed, the case file gives back what it held, and a text that is not a
// number is told apart from a zero.

#include "common/texts.h"

#include <QString>
#include <optional>

namespace qv {

class NumeroIndicado {
public:
    NumeroIndicado() = default;
    // A whole number the program sets.
    explicit NumeroIndicado(int n)
        : NumeroIndicado(leer(QString::number(n)))
    {
    }

    // The edges (case file, inputs, JSON) read what was written here, and only here.
    static NumeroIndicado leer(const QString& texto)
    {
        NumeroIndicado n;
        n.texto_ = texto;
        n.numero_ = parseNumber(texto);
        bool ok = false;
        const int e = QStringView(texto).trimmed().toInt(&ok);
        if (ok)
            n.entero_ = e;
        return n;
    }

    // The number, "," decimal and "." thousands; nothing when empty or not a number.
    const std::optional<double>& numero() const { return numero_; }
    // The number, or 0 when there is none (the reading of a blank input).
    double leido() const { return numero_.value_or(0.0); }
    // A whole number written as one ("12"; not "12,0" nor "1.200").
    const std::optional<int>& entero() const { return entero_; }
    bool vacio() const { return texto_.trimmed().isEmpty(); }
    // What a count input takes: blank, or a whole number not below zero.
    bool cuentaValida() const { return vacio() || (entero_ && *entero_ >= 0); }
    // As written, for the inputs, the file, the JSON and the log.
    const QString& texto() const { return texto_; }

    bool operator==(const NumeroIndicado&) const = default;

private:
    QString texto_;
    std::optional<double> numero_;
    std::optional<int> entero_;
};

}  // namespace qv
