#pragma once
// "Seleccione fecha": the date picker of the date fields.

#include <QDate>
#include <optional>

class QWidget;

namespace qv {

// "Seleccione fecha": a month calendar on `inicial`; nothing when cancelled.
std::optional<QDate> ElegirFecha(const QDate& inicial, QWidget* padre);

}  // namespace qv
