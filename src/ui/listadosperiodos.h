#pragma once
// Printing from the side calculators: listings of periods previewed before
// they go to the printer.

#include "calculators/carencia.h"

#include <QList>

class QWidget;

namespace qv {

// Each listing in its own print preview, one after the other; every page
// carries the title, the column captions and, with `numerarPaginas`, "Pág. nº ".
void PrevisualizarListado(const Listado& listado, bool numerarPaginas, QWidget* padre);

}  // namespace qv
