#pragma once
// The program's name, version and date, and the oldest case-file version it reads.

#include <QString>

namespace qv {

inline const QString kVersionPrograma = QStringLiteral("7.7.13");
inline const QString kVersionMinSupuestos = QStringLiteral("7.0.00");
inline const QString kFechaPrograma = QStringLiteral("1/11/23");
inline const QString kTituloAplicacion = QStringLiteral("Cálculo bases reguladoras");

}  // namespace qv
