#pragma once
// The help: one HTML page per topic in the "ayuda" folder beside the program,
// shown in a help window that follows the links between pages.

#include <QString>

class QWidget;

namespace qv {

// The page of topic `tema` in `carpetaPrograma`/ayuda (the folder of the shipped files).
QString paginaAyuda(const QString& tema, const QString& carpetaPrograma);

// Shows the topic in the help window (one for the whole run, raised when
// already open). False when the page is missing.
bool MostrarAyuda(const QString& tema, const QString& carpetaPrograma, QWidget* padre);

}  // namespace qv
