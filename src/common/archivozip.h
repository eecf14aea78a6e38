#pragma once
// Zip archives read and written whole in memory (libzip). Nothing in an archive
// is ever written to disk by reading it.

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace qv {

struct FicheroZip {
    QString nombre;  // as stored: "MIN.csv", "tablas/MIN.csv"
    QByteArray datos;
};

struct LimitesZip {
    int ficheros = 256;
    qint64 porFichero = 16 * 1024 * 1024;
    qint64 total = 64 * 1024 * 1024;
};

// The files of the archive (folders left out). Nothing, with `error` set, when
// the bytes are not a zip archive, a file is damaged (its checksum does not
// match) or the archive goes past the limits, whatever sizes it declares.
std::optional<QList<FicheroZip>> leerZip(const QByteArray& zip, QString& error, const LimitesZip& limites = {});

// The archive holding these files, compressed. Empty with `error` set when it
// cannot be made.
QByteArray escribirZip(const QList<FicheroZip>& ficheros, QString& error);

}  // namespace qv
