/*
 * Shows the lines of text it is given in one list widget: mostrar replaces the whole list, while
 * anotar appends a single line after the existing ones.
 */
#include "ui/pestanainformacion.h"

#include <QListWidget>
#include <QVBoxLayout>

namespace qv {

PestanaInformacion::PestanaInformacion()
{
    setObjectName(QStringLiteral("Resumen"));
    auto* v = new QVBoxLayout(this);
    Historial = new QListWidget(this);
    Historial->setObjectName(QStringLiteral("Historial"));
    v->addWidget(Historial);
}

void PestanaInformacion::mostrar(const QStringList& lineas)
{
    // Clearing first means a second call never leaves lines from the previous one behind.
    Historial->clear();
    Historial->addItems(lineas);
}

void PestanaInformacion::anotar(const QString& linea)
{
    Historial->addItem(linea);
}

}  // namespace qv
