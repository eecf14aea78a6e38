#pragma once
// quorvan-calc tablas: table bundles from the command line.
//   quorvan-calc tablas exportar CARPETA|FICHERO.zip [--db FICHERO]
//   quorvan-calc tablas importar CARPETA|FICHERO.zip [--db FICHERO] [--simular] [--forzar]

#include <QStringList>
#include <optional>

namespace qv::cli {

// The exit code of a "tablas" command: 0 done, 1 the bundle is refused (the
// reason printed), 2 usage, 3 the bundle cannot be read, 4 the reference
// database, 5 an output cannot be written. Nothing when `args` (the arguments
// after the program's name) are not a "tablas" command.
std::optional<int> ordenTablas(const QStringList& args);

}  // namespace qv::cli
