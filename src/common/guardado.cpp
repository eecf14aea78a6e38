#include "common/guardado.h"

#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#endif

namespace qv {

namespace {

#ifdef Q_OS_UNIX
// A file system that cannot sync (EINVAL) has nothing more to write.
bool sincronizar(int fd)
{
    return ::fsync(fd) == 0 || errno == EINVAL;
}

bool sincronizarCarpeta(const QString& path)
{
    const int fd = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    const bool ok = sincronizar(fd);
    ::close(fd);
    return ok;
}
#else
bool sincronizar(int)
{
    return true;
}

bool sincronizarCarpeta(const QString&)
{
    return true;
}
#endif

}  // namespace

bool guardarSeguro(const QString& path, const std::function<bool(QIODevice&)>& escribir)
{
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The last buffered bytes are written by flush(); commit() would ignore their
    // failure (a full disk, a quota, a file-size limit) and rename a truncated
    // file over the old one, so they are written and synced here first.
    const bool escrito =
        escribir(file) && file.error() == QFileDevice::NoError && file.flush() && sincronizar(file.handle());
    if (!escrito) {
        file.cancelWriting();
        file.commit();  // discards the new file, the old one stays
        return false;
    }
    return file.commit() && sincronizarCarpeta(path);
}

}  // namespace qv
