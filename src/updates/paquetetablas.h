#pragma once
// Table bundles: the yearly figures delivered as data instead of a new build. A
// bundle is a folder, or a zip archive, of the reference tables as CSV files in
// the format of data/refdata, with a manifest ("manifiesto.json": the tables
// version, its date and the SHA-256 of every file). Exported from one database,
// checked in full and imported into another in one transaction. Nothing in a
// bundle is ever run.

#include "refdata/tablastexto.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <map>

namespace qv {

namespace refdata {
class RefData;
}

// How an operation on bundles ended; the command line's exit code follows it.
enum class FinTablas {
    Hecho,
    NoValido,   // the bundle is refused; `mensaje` says why
    Ilegible,   // the bundle cannot be read
    BaseDatos,  // the database cannot be opened, locked or written
    Escritura,  // an output (the exported bundle, the copy of the database) cannot be written
};

extern const QString kManifiesto;  // "manifiesto.json"

struct PaqueteTablas {
    QString version;
    QDate fecha;
    std::map<QString, QByteArray> ficheros;  // "MIN.csv" -> its bytes, each listed in the manifest
};

struct LecturaPaquete {
    FinTablas fin = FinTablas::Hecho;
    QString mensaje;
    PaqueteTablas paquete;
};

// The bundle of a folder or of a zip file: the manifest read, every file it lists
// present with its checksum, every table file listed, CONTROL.csv among them.
LecturaPaquete LeerPaqueteTablas(const QString& ruta);
// The bundle held in the bytes of a zip archive (a download).
LecturaPaquete LeerPaqueteZip(const QByteArray& zip);

// What a bundle changes in one table: the keys of the rows added, changed and
// removed ("202601", "2024"; the row number in a table without key), and for
// each changed row its fields old → new.
struct CambiosTabla {
    QString tabla;
    QStringList anadidas, cambiadas, quitadas;
    QStringList detalles;  // "202601: TOPE 4909.5 → 5101.2"
    QString nota;          // a table kept as it is, and why
};

struct OpcionesImportacion {
    bool simular = false;  // check and tell the changes, write nothing
    bool forzar = false;   // accept a version that is not newer than the installed one
};

struct ImportacionTablas {
    FinTablas fin = FinTablas::Hecho;
    QString mensaje;  // why it was refused, or what was done
    QString versionInstalada;
    QString versionPaquete;
    QList<CambiosTabla> cambios;  // one per table of the bundle, in file order
    QString copia;                // the old database, set aside before applying
};

// Checks the bundle against the database: the schema of every file, every value
// (no impossible amount or index, month keys that are months), the version newer
// than the installed one unless `forzar`, and the start-up checks of the program
// on the database as it would become. Then, unless `simular`, copies the file
// aside as "<file>.AAAAMMDD-HHMMSS.bak" and replaces the tables of the bundle in
// one transaction. Any failure leaves the database as it was. EstimaLineal is
// kept as the user has it unless its "Actualizar" is on.
ImportacionTablas ImportarTablas(refdata::RefData& bd, const PaqueteTablas& paquete,
                                 const OpcionesImportacion& opciones, const QDateTime& ahora);

// The versions and the changes, table by table, as lines of text.
QStringList TextoCambios(const ImportacionTablas& importacion);

struct Exportacion {
    FinTablas fin = FinTablas::Hecho;
    QString mensaje;
    QString version;
    int ficheros = 0;
};

// The bundle of the database dated `hoy`: every table of the schema and its manifest.
FinTablas PaqueteDeBaseDatos(refdata::RefData& bd, const QDate& hoy, PaqueteTablas& paquete, QString& mensaje);

// Writes the bundle into the folder `destino` (made when missing) or, when it
// ends in ".zip", as that zip file.
Exportacion ExportarTablas(refdata::RefData& bd, const QString& destino, const QDate& hoy);

// The files of a bundle with its manifest, as written to a folder or a zip.
QList<std::pair<QString, QByteArray>> FicherosDelPaquete(const PaqueteTablas& paquete);

// The SHA-256 of some bytes in lower-case hexadecimal.
QString Sha256(const QByteArray& datos);

}  // namespace qv
