#pragma once
// Printing from the side calculators: an image of a window, and listings of
// periods previewed before they go to the printer.

#include "calculators/carencia.h"

#include <QList>

class QWidget;

namespace qv {

// An image of `ventana` on one page, through the print dialog; the widgets in
// `ocultar` are left out of the image.
void ImprimirImagenVentana(QWidget* ventana, const QList<QWidget*>& ocultar = {});

// Each listing in its own print preview, one after the other; every page
// carries the title, the column captions and, with `numerarPaginas`, "Pág. nº ".
void PrevisualizarListado(const Listado& listado, bool numerarPaginas, QWidget* padre);

}  // namespace qv
