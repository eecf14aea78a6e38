#pragma once
// The key of a month of the period ("yyyymm", as the CPI and minimum-base tables
// name months) and the mark the CPI fill leaves on it. Held as the month, so the
// rules take its number; its text is written only where it is shown.

#include "modelo/mesindicado.h"

#include <QLatin1String>
#include <QString>
#include <optional>

namespace qv {

class ClaveMes {
public:
    // What the CPI fill says of the month's index: nothing (not filled, or a
    // final CPI), updated by the method before 2004, or resting on a provisional
    // or an estimated CPI.
    enum class Marca { Ninguna, MetodoAntiguo, Provisional, Estimado };

    // A month beyond the period: no key.
    ClaveMes() = default;
    // A month before year 0 has no key. The key has four digits of year: a
    // later year wraps, as its text does.
    explicit ClaveMes(int absoluto)
    {
        if (absoluto >= 0)
            mes_ = absoluto % (10000 * 12);
    }

    // The month as mesAbsoluto counts it; nothing beyond the period.
    const std::optional<int>& mes() const { return mes_; }
    // The year of the month, 0 beyond the period.
    int anyo() const { return mes_ ? *mes_ / 12 : 0; }

    Marca marca() const { return marca_; }
    void marcar(Marca marca) { marca_ = marca; }

    // "yyyymm"; empty beyond the period.
    QString texto() const { return mes_ ? claveMes(*mes_) : QString(); }
    // The mark as the fill writes it after the key: "", two blanks, "-P" or "-E".
    static QLatin1String textoMarca(Marca marca)
    {
        switch (marca) {
        case Marca::MetodoAntiguo:
            return QLatin1String("  ");
        case Marca::Provisional:
            return QLatin1String("-P");
        case Marca::Estimado:
            return QLatin1String("-E");
        case Marca::Ninguna:
            break;
        }
        return QLatin1String("");
    }
    // "yyyymm" followed by its mark.
    QString textoConMarca() const { return texto() + textoMarca(marca_); }

    bool operator==(const ClaveMes&) const = default;

private:
    std::optional<int> mes_;
    Marca marca_ = Marca::Ninguna;
};

}  // namespace qv
