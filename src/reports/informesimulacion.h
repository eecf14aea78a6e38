#pragma once
// The simulation report as the painter takes it: a title and one block of text.

#include <QString>
#include <QStringList>

namespace qv {

struct InformeSimulacion {
    QString titulo = QStringLiteral("Informe de simulación");
    QString fecha;     // of printing, "dd/mm/yyyy"
    QString programa;  // "Quorvan v." and the version
    QStringList lineas;
};

}  // namespace qv
