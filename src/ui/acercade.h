#pragma once
// "Acerca de ...": the program, its version and its maker.

#include "refdata/rows.h"

class QWidget;

namespace qv {

class ModuloDatos;

// The maker's addresses from the reference database (empty when none).
refdata::DatosRow datosFabricante(const ModuloDatos& md);

// "Acerca de ...".
void MostrarAcercaDe(ModuloDatos& md, QWidget* padre);

}  // namespace qv
