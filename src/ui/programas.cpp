#include "ui/programas.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace qv {

QString ProgramaEjecutable(const QString& programa)
{
    const QString p = programa.trimmed();
    if (p.isEmpty())
        return {};
    const QFileInfo f(p);
    if (f.isAbsolute() || p.contains(QLatin1Char('/')))
        return f.isFile() && f.isExecutable() ? f.absoluteFilePath() : QString();
    return QStandardPaths::findExecutable(p);
}

QString ProgramaCalculadora(const QString& configurada)
{
    if (const QString p = ProgramaEjecutable(configurada); !p.isEmpty())
        return p;
#ifndef Q_OS_WIN
    // The default of the configuration is a Windows path: here the desktop's
    // own calculator serves.
    for (const QString& nombre : kCalculadorasEscritorio)
        if (const QString p = QStandardPaths::findExecutable(nombre); !p.isEmpty())
            return p;
#endif
    return {};
}

}  // namespace qv
