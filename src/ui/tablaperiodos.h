#pragma once
// The periods of the qualifying-period windows on the screen: one row each,
// with the columns of their printed listing.

#include "calculators/carencia.h"

#include <QList>

class QTableWidget;

namespace qv {

// An empty read-only table of periods named `nombre`, rows selected whole.
QTableWidget* tablaPeriodos(const char* nombre);

// `periodos` in `t`, each row carrying its period's id.
void llenarTablaPeriodos(QTableWidget* t, const QList<PeriodoCotizado>& periodos);

}  // namespace qv
