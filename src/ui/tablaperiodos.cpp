/*
 * Builds and fills the read-only tables of periods, taking both the headers and the cell texts
 * from ListadoPeriodos.
 */
#include "ui/tablaperiodos.h"

#include "ui/controles.h"

#include <QHeaderView>
#include <QTableWidget>

namespace qv {

// A table of periods, one row each, read-only.
QTableWidget* tablaPeriodos(const char* nombre)
{
    auto* t = nombrado(new QTableWidget(0, 7), nombre);
    // An empty listing is used only for its column names.
    t->setHorizontalHeaderLabels(ListadoPeriodos(QString(), {}).columnas);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return t;
}

void llenarTablaPeriodos(QTableWidget* t, const QList<PeriodoCotizado>& periodos)
{
    const Listado l = ListadoPeriodos(QString(), periodos);
    // The listing's rows are taken as one per period, in the order of periodos.
    t->setRowCount(int(l.filas.size()));
    for (int f = 0; f < l.filas.size(); ++f) {
        for (int c = 0; c < l.filas[f].size(); ++c) {
            auto* item = new QTableWidgetItem(l.filas[f][c]);
            // Every cell carries the period's id, so any selected cell identifies the period.
            item->setData(Qt::UserRole, periodos[f].id);
            if (c >= 2 && c <= 5)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            t->setItem(f, c, item);
        }
    }
}

}  // namespace qv
