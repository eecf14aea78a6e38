/*
 * Works out the folders of this machine: the program folder, the folder of shipped files, the
 * temporary and documents folders and the login name. It also chooses the database file, copying
 * the shipped one into the user's data folder on first use. Every folder built by conSeparador is
 * absolute, cleaned, native-separated and ends in a separator, so callers append file names
 * directly, as BaseDatosEnUso does with carpetaEnviada().
 */
#include "app/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace qv {

QString windowsDocumentsFolder(const QString& userProfile, bool documentsExists)
{
    return userProfile + (documentsExists ? QStringLiteral("\\documents") : QStringLiteral("\\Mis documentos"));
}

namespace {

const QString kBaseDatos = QStringLiteral("Quorvan.ABS");

QString conSeparador(const QString& carpeta)
{
    QString c = QDir::toNativeSeparators(QDir::cleanPath(QDir(carpeta).absolutePath()));
    if (!c.endsWith(QDir::separator()))
        c += QDir::separator();
    return c;
}

}  // namespace

QString carpetaDatos(const QString& programDir)
{
    // A database beside the executable marks the build tree, whose shipped files are then the
    // program folder itself.
    if (QFileInfo::exists(QDir(programDir).filePath(kBaseDatos)))
        return conSeparador(programDir);
    return conSeparador(QDir(programDir).filePath(QStringLiteral(QV_DATOS_INSTALADOS)));
}

QString BaseDatosEnUso(const Paths& paths)
{
    const QString enviada = paths.carpetaEnviada() + kBaseDatos;
    // Both values come from conSeparador, so the text comparison holds for the same folder.
    if (paths.carpetaEnviada() == paths.program)
        return enviada;
    const QString carpeta = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // No writable data folder: the shipped file is used as it is.
    if (carpeta.isEmpty())
        return enviada;
    const QString propia = QDir(carpeta).filePath(kBaseDatos);
    if (QFileInfo::exists(propia))
        return propia;
    // Copied aside and renamed when complete: a copy cut short is never used.
    const QString parte = propia + QStringLiteral(".part");
    // A leftover part from an interrupted copy is removed first, because QFile::copy fails when
    // the target already exists.
    QFile::remove(parte);
    if (!QDir().mkpath(carpeta) || !QFile::copy(enviada, parte))
        return enviada;
    // The copy is made writable by its owner, whatever the permissions of the shipped file.
    QFile::setPermissions(parte, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    if (!QFile::rename(parte, propia)) {
        QFile::remove(parte);
        // QFile::rename fails when the target exists, so a copy completed meanwhile by another
        // process is still used.
        return QFileInfo::exists(propia) ? propia : enviada;
    }
    return propia;
}

Paths systemPaths(const QString& programDir)
{
    Paths p;
    p.program = conSeparador(programDir);
    p.datos = carpetaDatos(programDir);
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
