#pragma once
// The folders the program works with.

#include <QString>

namespace qv {

struct Paths {
    QString program;    // folder of the executable, with trailing separator
    QString temp;       // temporary folder
    QString documents;  // the user's documents folder
    QString userName;   // login name, used by the default of Sub_Calcu on Windows
};

// The folders of this machine for a program living in `programDir`. On Windows the
// temporary folder is %TEMP% and the documents folder %USERPROFILE%\documents (or
// %USERPROFILE%\Mis documentos); elsewhere the platform's own folders.
Paths systemPaths(const QString& programDir);

// The Windows rule for the documents folder: `<profile>\documents` when that
// folder exists, otherwise `<profile>\Mis documentos` (whether or not it exists).
QString windowsDocumentsFolder(const QString& userProfile, bool documentsExists);

}  // namespace qv
