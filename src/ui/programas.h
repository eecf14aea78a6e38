#pragma once
// The other programs the main window starts: the desk calculator and the
// withholding program, each by its path, with no shell between.

#include <QString>
#include <QStringList>

namespace qv {

// Desktop calculators looked for, in this order, when none is configured.
inline const QStringList kCalculadorasEscritorio = {
    QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),         QStringLiteral("galculator"),
    QStringLiteral("mate-calc"),        QStringLiteral("qalculate-gtk"), QStringLiteral("xcalc"),
};

// The program to run for "Calculadora": the configured one when it can be run
// (a path, or a name on the PATH); off Windows, when it cannot, the first
// desktop calculator found on the PATH. Empty when there is none.
QString ProgramaCalculadora(const QString& configurada);

// The configured program when it can be run; empty otherwise.
QString ProgramaEjecutable(const QString& programa);

}  // namespace qv
