// Saves that fail half-way: past a file-size limit and on a full file system. The
// failure is reported and the old file stays exactly as it was.
#include "cases/fichero.h"
#include "cases/nuevo.h"
#include "common/guardado.h"
#include "support/testing.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace qv;

namespace {

const QDate kHoy(2024, 3, 10);
const QString kFallo = QStringLiteral("Fallo en la escritura");

QByteArray contenido(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no se puede leer)");
}

// While it lives, no file of the process may grow past `bytes`: such a write
// fails with EFBIG instead of killing the process with SIGXFSZ.
class LimiteTamano {
public:
    explicit LimiteTamano(rlim_t bytes) : senal_(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &anterior_);
        rlimit r = anterior_;
        r.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &r);
    }
    ~LimiteTamano()
    {
        setrlimit(RLIMIT_FSIZE, &anterior_);
        std::signal(SIGXFSZ, senal_);
    }
    LimiteTamano(const LimiteTamano&) = delete;
    LimiteTamano& operator=(const LimiteTamano&) = delete;

private:
    rlimit anterior_{};
    void (*senal_)(int);
};

Supuesto casoNuevo()
{
    Supuesto caso;
    Nuevo(caso, Configuracion(), kHoy);
    caso.Nombre = QStringLiteral("Caso que no cabe");
    caso.Modificado = true;
    return caso;
}

}  // namespace

TEST(SafeSave, PastTheFileSizeLimitTheSaveFailsAndTheOldCaseStays)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("caso.BCO"));
    const QByteArray viejo("the case as it was saved before");
    qvtest::writeFile(path, viejo);
    Supuesto caso = casoNuevo();
    std::optional<QString> error;
    {
        // The record (6470 bytes) fits the write buffer: only its final flush fails.
        LimiteTamano limite(4096);
        error = Grabar(caso, path, kHoy);
    }
    EXPECT_EQ(error.value_or(QString()), kFallo);
    EXPECT_EQ(contenido(path), viejo);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("caso.BCO")});
    EXPECT_TRUE(caso.Modificado);
    EXPECT_TRUE(caso.NombreFichero.isEmpty());

    // The same save without the limit goes through.
    EXPECT_FALSE(Grabar(caso, path, kHoy));
    EXPECT_EQ(contenido(path).size(), kLargoFicha);
    EXPECT_FALSE(caso.Modificado);
}

TEST(SafeSave, AWriterThatDoesNotCheckItsWritesCannotLeaveATruncatedFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("informe.pdf"));
    qvtest::writeFile(path, "old report");
    // Small pieces, as a PDF is written: the full buffers go out on the way and
    // the limit is met by the last piece, written only when the file is closed.
    const QByteArray pieza(1000, 'x');
    bool guardado = true;
    {
        LimiteTamano limite(40 * pieza.size() - 100);
        guardado = guardarSeguro(path, [&pieza](QIODevice& d) {
            for (int i = 0; i < 40; ++i)
                d.write(pieza);
            return true;
        });
    }
    EXPECT_FALSE(guardado);
    EXPECT_EQ(contenido(path), QByteArray("old report"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("informe.pdf")});
}

namespace {

// Outcomes of the save in the child process.
enum Salida { kBien = 0, kGuardoSinSitio = 1, kViejoCambiado = 2, kQuedaTemporal = 3, kSinDisco = 77 };

// A file system of its own for this process: a 64 KB tmpfs over `carpeta`,
// in a mount namespace (and, when needed, a user namespace) that ends with it.
bool montarDiscoPequeno(const QString& carpeta)
{
    const uid_t uid = getuid();
    const gid_t gid = getgid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0) {
        auto escribir = [](const char* fichero, const QByteArray& texto) {
            const int fd = open(fichero, O_WRONLY);
            const bool ok = fd >= 0 && write(fd, texto.constData(), size_t(texto.size())) == texto.size();
            if (fd >= 0)
                close(fd);
            return ok;
        };
        escribir("/proc/self/setgroups", "deny");
        if (!escribir("/proc/self/uid_map", QByteArray("0 ") + QByteArray::number(uid) + " 1")
            || !escribir("/proc/self/gid_map", QByteArray("0 ") + QByteArray::number(gid) + " 1"))
            return false;
    } else if (unshare(CLONE_NEWNS) != 0) {
        return false;
    }
    mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
    return mount("tmpfs", QFile::encodeName(carpeta).constData(), "tmpfs", 0, "size=64k") == 0;
}

int guardarEnDiscoLleno(const QString& carpeta)
{
    if (!montarDiscoPequeno(carpeta))
        return kSinDisco;
    const QString path = carpeta + QStringLiteral("/caso.BCO");
    Supuesto viejo = casoNuevo();
    viejo.Nombre = QStringLiteral("Caso guardado antes");
    if (Grabar(viejo, path, kHoy))
        return kSinDisco;
    const QByteArray antes = contenido(path);
    {
        QFile relleno(carpeta + QStringLiteral("/relleno"));
        if (!relleno.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return kSinDisco;
        const QByteArray bloque(4096, 'r');
        while (relleno.write(bloque) == bloque.size()) {
        }
    }
    Supuesto caso = casoNuevo();
    if (Grabar(caso, path, kHoy) != kFallo)
        return kGuardoSinSitio;
    if (contenido(path) != antes)
        return kViejoCambiado;
    if (QDir(carpeta).entryList(QDir::Files).size() != 2)
        return kQuedaTemporal;
    return kBien;
}

}  // namespace

TEST(SafeSave, OnAFullFileSystemTheSaveFailsAndTheOldCaseStays)
{
    QTemporaryDir dir;
    const pid_t hijo = fork();
    if (hijo == 0)
        _exit(guardarEnDiscoLleno(dir.path()));
    ASSERT_GT(hijo, 0);
    int estado = 0;
    ASSERT_EQ(waitpid(hijo, &estado, 0), hijo);
    ASSERT_TRUE(WIFEXITED(estado));
    if (WEXITSTATUS(estado) == kSinDisco)
        GTEST_SKIP() << "no small file system can be mounted here";
    EXPECT_EQ(WEXITSTATUS(estado), kBien) << "1: saved with no room, 2: old case changed, 3: temporary file left";
}
