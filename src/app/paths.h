#pragma once
// The folders the program works with.

#include <QString>

namespace qv {

struct Paths {
    QString program;    // folder of the executable, with trailing separator
    QString temp;       // temporary folder
    QString documents;  // the user's documents folder
    QString userName;   // login name, used by the default of Sub_Calcu on Windows
    QString datos;      // folder of the shipped database and help pages, with trailing separator

    // The folder of the shipped files: `datos`, or the program folder when not set.
    QString carpetaEnviada() const { return datos.isEmpty() ? program : datos; }
};

// The folders of this machine for a program living in `programDir`. On Windows the
// temporary folder is %TEMP% and the documents folder %USERPROFILE%\documents (or
// %USERPROFILE%\Mis documentos); elsewhere the platform's own folders.
Paths systemPaths(const QString& programDir);

// The shipped files are beside the executable in the build tree; an installed
// program finds them under its install prefix (share/quorvan beside bin/).
QString carpetaDatos(const QString& programDir);

// The reference database the program works on. Beside a program that carries its
// database (the build tree) it is that file, as it always was. An installed
// program works on the user's own copy in the user's data folder
// (QStandardPaths::AppDataLocation), made from the shipped one on first use, so
// that installing a new version never overwrites tables the user has edited.
// When no copy can be made the shipped file is used as it is.
QString BaseDatosEnUso(const Paths& paths);

// The Windows rule for the documents folder: `<profile>\documents` when that
// folder exists, otherwise `<profile>\Mis documentos` (whether or not it exists).
QString windowsDocumentsFolder(const QString& userProfile, bool documentsExists);

}  // namespace qv
