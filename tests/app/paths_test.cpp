/*
 * Tests how the program locates its data. carpetaDatos takes the executable's folder and uses it
 * as is when it already holds Quorvan.ABS, and otherwise uses the share/quorvan folder beside bin.
 * For an installed program, BaseDatosEnUso works on a copy in the user's AppDataLocation, made
 * from the shipped file when missing and kept afterwards.
 */
#include "app/paths.h"

#include "support/testing.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

QByteArray leer(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty, so it never matches expected contents.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The user's data folder of a program of its own name, removed afterwards.
class CarpetaUsuario {
public:
    // Renaming the application points AppDataLocation to a folder used by this test alone; it is
    // emptied before and after, and the destructor restores the old name.
    CarpetaUsuario()
        : anterior_(QCoreApplication::applicationName())
    {
        QCoreApplication::setApplicationName(QStringLiteral("quorvan-prueba-rutas"));
        QDir(ruta()).removeRecursively();
    }
    ~CarpetaUsuario()
    {
        QDir(ruta()).removeRecursively();
        QCoreApplication::setApplicationName(anterior_);
    }
    static QString ruta() { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }

private:
    QString anterior_;
};

}  // namespace

TEST(ProgramPaths, TheBuildTreeKeepsItsDatabaseAnInstalledProgramLooksUnderItsPrefix)
{
    QTemporaryDir dir;
    const QString arbol = dir.filePath(QStringLiteral("build/bin"));
    qvtest::writeFile(arbol + QStringLiteral("/Quorvan.ABS"), "db");
    EXPECT_EQ(qv::carpetaDatos(arbol), arbol + QLatin1Char('/'));
    const qv::Paths compilado = qv::systemPaths(arbol);
    // In a build tree the data folder is the program folder itself.
    EXPECT_EQ(compilado.datos, compilado.program);
    EXPECT_EQ(qv::BaseDatosEnUso(compilado), arbol + QStringLiteral("/Quorvan.ABS"));

    const QString bin = dir.filePath(QStringLiteral("usr/bin"));
    QDir().mkpath(bin);
    EXPECT_EQ(qv::carpetaDatos(bin), dir.filePath(QStringLiteral("usr/share/quorvan/")));
}

TEST(ProgramPaths, AnInstalledProgramWorksOnTheUsersOwnCopyWhichANewInstallationNeverReplaces)
{
    CarpetaUsuario usuario;
    QTemporaryDir dir;
    const QString enviada = dir.filePath(QStringLiteral("usr/share/quorvan/Quorvan.ABS"));
    qvtest::writeFile(enviada, "tablas enviadas");
    QDir().mkpath(dir.filePath(QStringLiteral("usr/bin")));
    const qv::Paths paths = qv::systemPaths(dir.filePath(QStringLiteral("usr/bin")));

    const QString propia = qv::BaseDatosEnUso(paths);
    EXPECT_EQ(propia, QDir(CarpetaUsuario::ruta()).filePath(QStringLiteral("Quorvan.ABS")));
    EXPECT_EQ(leer(propia), "tablas enviadas");
    EXPECT_TRUE(QFile::permissions(propia) & QFile::WriteOwner);

    qvtest::writeFile(propia, "tablas del usuario");
    // Both files change, yet the user's copy is kept and not copied again.
    qvtest::writeFile(enviada, "tablas de la versión siguiente");
    EXPECT_EQ(qv::BaseDatosEnUso(paths), propia);
    EXPECT_EQ(leer(propia), "tablas del usuario");
}
