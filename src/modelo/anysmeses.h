#pragma once
// Years and months: ages and contribution periods as the law states them. The
// age input and quorvan-calc's JSON pack them into one decimal (65,08 is 65
// years 8 months, 65,1 is 65 years 10 months).

#include "common/texts.h"

#include <QString>
#include <compare>

namespace qv {

// Years and months, as the law states ages and contribution ("65 años y 8
// meses"); months run from 0 to 11.
struct AnysMeses {
    int anys = 0;
    int meses = 0;

    static constexpr AnysMeses deMeses(int total) { return {total / 12, total % 12}; }
    constexpr int enMeses() const { return anys * 12 + meses; }
    constexpr bool esCero() const { return anys == 0 && meses == 0; }
    // `n` whole years earlier.
    constexpr AnysMeses menosAnys(int n) const { return {anys - n, meses}; }
    friend constexpr bool operator==(AnysMeses a, AnysMeses b) { return a.enMeses() == b.enMeses(); }
    friend constexpr auto operator<=>(AnysMeses a, AnysMeses b) { return a.enMeses() <=> b.enMeses(); }

    // The packed decimal (65,08) the age text and the JSON write.
    double empaquetado() const
    {
        // One division, so the result is the double nearest to the decimal (65.08 itself).
        return (anys * 100 + meses) / 100.0;
    }
    // The age input's text: years alone, or years "," and two-digit months (65,08).
    QString textoEmpaquetado() const
    {
        return meses == 0 ? QString::number(anys)
                          : QStringLiteral("%1,%2").arg(anys).arg(meses, 2, 10, QLatin1Char('0'));
    }
    // Unpacks as the user reads it: 65,1 is 10 months, 65,01 one.
    static AnysMeses deEmpaquetado(double anysMesos)
    {
        // Months are the digits the user reads, not a product of the binary value:
        // 65,07 is held as 65,06999... .
        AnysMeses p;
        p.anys = int(anysMesos);
        const QString texto = generalNumber(anysMesos);
        const int coma = texto.indexOf(QLatin1Char(','));
        if (coma < 0 || texto.contains(QLatin1Char('E')))
            return p;
        QString decimales = texto.mid(coma + 1, 2);
        if (decimales.size() == 1)
            decimales += QLatin1Char('0');
        p.meses = decimales.toInt();
        return p;
    }
};

}  // namespace qv
