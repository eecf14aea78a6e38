#pragma once
// The buttons of the main window's tool bar: the platform's icon where it has
// one, otherwise a glyph drawn on a coloured plate.

#include <QString>

class QAction;
class QToolBar;

namespace qv {

// The tool bar of the main window, text under the icons.
void prepararBarra(QToolBar* barra);

// A button named `nombre`, with its icon, its text and `hint` as tip and status tip.
QAction* anadirBoton(QToolBar* barra, const char* nombre, const QString& texto, const QString& hint);

}  // namespace qv
