#pragma once
// A date the user states (birth, causing event): read once from the text typed
// or stored, so the rules see a date or nothing. The text stays as it was
// written, so a half-typed date is neither lost nor taken for a date, and a
// case file gives back what it held.

#include "common/texts.h"

#include <QDate>
#include <QString>
#include <optional>

namespace qv {

class FechaIndicada {
public:
    FechaIndicada() = default;
    // A date the program sets: written "dd/mm/yyyy".
    explicit FechaIndicada(const QDate& fecha) : texto_(formatDate(fecha)), fecha_(parseDate(texto_)) {}

    // The edges (case file, inputs, JSON) read what was written here, and only here.
    static FechaIndicada leer(const QString& texto)
    {
        FechaIndicada f;
        f.texto_ = texto;
        f.fecha_ = parseDate(texto);
        return f;
    }
    // The empty date input, "  /  /    ".
    static FechaIndicada enBlanco() { return leer(mascara()); }

    const std::optional<QDate>& fecha() const { return fecha_; }
    // As written, for the inputs, the file, the JSON and the log.
    const QString& texto() const { return texto_; }
    bool esEnBlanco() const { return texto_ == mascara(); }
    // Nothing written: no text, blanks, or the empty mask.
    bool sinEscribir() const { return esEnBlanco() || texto_.trimmed().isEmpty(); }

private:
    static QString mascara() { return QStringLiteral("  /  /    "); }

    QString texto_;
    std::optional<QDate> fecha_;
};

}  // namespace qv
