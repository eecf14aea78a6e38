#pragma once
// The update button of the main window: the check of what the maker publishes,
// shown in the button's font colour and hint, and the button's own action.

#include "app/modulodatos.h"
#include "ui/dialogos.h"
#include "updates/comprobacion.h"
#include "updates/paquetetablas.h"

class QAction;

namespace qv {

// When AvisActu is on, starts the check and returns it; the window goes on while
// it runs. When it ends, the buttons of `botonActualiza` turn green with the hint
// "Existen actualizaciones disponibles" if something newer is published, black
// with "Actualización del programa y las tablas" if not; a failed download says
// why; at start-up, news are announced in a message. A check that finds no
// location or no version file changes nothing. The check belongs to
// `botonActualiza`; while one runs, it is returned instead of a second one.
// Nothing when no check was started.
ComprobacionActualizaciones* ComprobarActualizaciones(ModuloDatos& md, Dialogos& dialogos, QAction* botonActualiza,
                                                      bool alArrancar);

// The action of the update button and of "C&omprobar actualizaciones": checks
// what the maker publishes and, when newer tables are published as a bundle,
// offers to download it (https only, its checksum from the version file) and
// imports it as ImportarPaquete does. The check belongs to `botonActualiza` and
// is returned; nothing when no check was started (no download location).
ComprobacionActualizaciones* Actualiza(ModuloDatos& md, Dialogos& dialogos, QAction* botonActualiza);

// "Tablas > Importar tablas…": a bundle chosen by the user (a zip, or the
// manifest of a bundle's folder), imported as ImportarPaquete does.
void ImportarTablasExecute(ModuloDatos& md, Dialogos& dialogos);

// Checks the bundle against the database in use, shows what it changes table by
// table and, when the user confirms, applies it; the program goes on with the
// new tables at once. True when applied.
bool ImportarPaquete(ModuloDatos& md, Dialogos& dialogos, const PaqueteTablas& paquete);

}  // namespace qv
