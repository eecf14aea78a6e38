#pragma once
// A month of the period ("mm/yyyy", as the screens and the case file write the
// first and the last): read once, so the rules count months. The text stays as
// it was stored, so a case file gives back what it held.

#include <QString>
#include <QStringList>
#include <optional>

namespace qv {

// A month as a number: year * 12 + (month - 1).
constexpr int mesAbsoluto(int any, int mes)
{
    return any * 12 + (mes - 1);
}

namespace detalle {
// Writes n in `ancho` digits with leading zeros (month keys are built often).
inline void digitos(char* destino, int n, int ancho)
{
    for (int i = ancho - 1; i >= 0; --i) {
        destino[i] = char('0' + n % 10);
        n /= 10;
    }
}
}  // namespace detalle

// "mm/yyyy" of an absolute month.
inline QString textoMes(int absoluto)
{
    char b[7];
    detalle::digitos(b, absoluto % 12 + 1, 2);
    b[2] = '/';
    detalle::digitos(b + 3, absoluto / 12, 4);
    return QString::fromLatin1(b, 7);
}

// "yyyymm" of an absolute month, the key of the CPI and minimum-base tables.
inline QString claveMes(int absoluto)
{
    char b[6];
    detalle::digitos(b, absoluto / 12, 4);
    detalle::digitos(b + 4, absoluto % 12 + 1, 2);
    return QString::fromLatin1(b, 6);
}

// The absolute month of a "mm/yyyy" text; nothing when it is not one.
inline std::optional<int> leerTextoMes(const QString& mmyyyy)
{
    const QStringList partes = mmyyyy.trimmed().split(QLatin1Char('/'));
    if (partes.size() != 2)
        return std::nullopt;
    bool okMes = false;
    bool okAny = false;
    const int mes = partes[0].toInt(&okMes);
    const int any = partes[1].toInt(&okAny);
    if (!okMes || !okAny || mes < 1 || mes > 12 || any < 1)
        return std::nullopt;
    return mesAbsoluto(any, mes);
}

class MesIndicado {
public:
    MesIndicado() = default;
    // A month the program sets: written "mm/yyyy".
    explicit MesIndicado(int absoluto)
        : texto_(textoMes(absoluto))
        , absoluto_(absoluto)
    {
    }

    // The case file reads what it stored here, and only here.
    static MesIndicado leer(const QString& texto)
    {
        MesIndicado m;
        m.texto_ = texto;
        m.absoluto_ = leerTextoMes(texto);
        return m;
    }

    // The month as mesAbsoluto counts it; nothing when the text is not a month.
    const std::optional<int>& absoluto() const { return absoluto_; }
    // As written, for the captions, the file and the JSON.
    const QString& texto() const { return texto_; }

    friend bool operator==(const MesIndicado&, const MesIndicado&) = default;

private:
    QString texto_;
    std::optional<int> absoluto_;
};

}  // namespace qv
