#pragma once
// Rules of the configuration window that do not need a window.

#include <QString>

namespace qv {

// A folder as it is left in its edit: one trailing separator ("\" or "/")
// removed; a second one stays.
QString QuitarBarraFinal(const QString& carpeta);

}  // namespace qv
