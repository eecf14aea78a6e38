#include "app/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace qv {

QString windowsDocumentsFolder(const QString& userProfile, bool documentsExists)
{
    return userProfile + (documentsExists ? QStringLiteral("\\documents") : QStringLiteral("\\Mis documentos"));
}

Paths systemPaths(const QString& programDir)
{
    Paths p;
    p.program = QDir::toNativeSeparators(QDir(programDir).absolutePath());
    if (!p.program.endsWith(QDir::separator()))
        p.program += QDir::separator();
#ifdef Q_OS_WIN
    p.temp = qEnvironmentVariable("TEMP");
    const QString profile = qEnvironmentVariable("USERPROFILE");
    p.documents = windowsDocumentsFolder(profile, QFileInfo(profile + QStringLiteral("\\documents")).isDir());
    p.userName = qEnvironmentVariable("USERNAME");
#else
    p.temp = QDir::tempPath();
    p.documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    p.userName = qEnvironmentVariable("USER");
#endif
    return p;
}

}  // namespace qv
