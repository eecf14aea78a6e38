#pragma once
// "Aviso inicial": the notice shown at start.

#include <QString>

class QWidget;

namespace qv {

// "Aviso inicial". False when the user chose the sibling program's page, which
// ends the application; `pagina` empty hides that choice. `noVolverAMostrar`
// tells whether "No volver a mostrar" was ticked.
bool MostrarAvisoInicial(const QString& pagina, QWidget* padre, bool* noVolverAMostrar = nullptr);

}  // namespace qv
