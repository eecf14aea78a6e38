#pragma once
// The list of the five most recent cases (Sup1 to Sup5 of the configuration),
// slot 0 the newest.

#include "app/configstore.h"

#include <QString>

namespace qv {

// The longest path a slot keeps.
constexpr int kLargoUltimoArchivo = 200;

// Puts `path`, cut to 200 characters, first: the last slot equal to it (exactly,
// case counts) is taken out and the slots after it move up; then every slot moves
// down one place (the fifth is lost) and the path goes to the first.
void NuevoUltArchivo(UltimosArchivos& ultimos, const QString& path);
// The same on the configuration's list, which is then stored (GrabarUltimosArchivos).
void NuevoUltArchivo(ConfigStore& registro, const QString& path);

// Empties the five slots.
void MBorUltExecute(UltimosArchivos& ultimos);
// The same on the configuration's list, which is then stored.
void MBorUltExecute(ConfigStore& registro);

// Whether the menu shows the list (its separator and "Borrar lista últimos
// supuestos" appear with the first slot).
bool HayUltimosArchivos(const UltimosArchivos& ultimos);

}  // namespace qv
