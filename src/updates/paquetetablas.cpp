/*
 * Reads, checks, imports and exports table bundles. A folder or a zip becomes a name→bytes map
 * (leerCarpeta, LeerPaqueteZip), and paqueteDe checks that map against the manifest's SHA-256 sums
 * before any CSV is parsed. ImportarTablas then parses every file against the schema and refuses
 * impossible values and a version that is not newer. It lists the row changes, tries the new
 * tables on a temporary copy of the database, and only then replaces them in the real file, after
 * a .bak copy, all while holding one write transaction. Export goes the other way:
 * PaqueteDeBaseDatos reads every schema table, FicherosDelPaquete adds the manifest, and
 * ExportarTablas writes a zip or a folder.
 */
#include "updates/paquetetablas.h"

#include "app/modulodatos.h"
#include "common/archivozip.h"
#include "common/guardado.h"
#include "common/texts.h"
#include "refdata/csv.h"
#include "refdata/refdata.h"
#include "refdata/schema.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QUuid>

#include <set>

namespace qv {

// Defined outside the anonymous namespace because the header declares it extern. The same name is
// looked for at the top of a folder and, in a zip, at the top or under one folder.
const QString kManifiesto = QStringLiteral("manifiesto.json");

namespace {

// Limits on what is read into memory: 16 MiB per file and 64 MiB for a whole folder (manifest
// included) or zip file. A zip's entries are bounded by the same two values through LimitesZip.
constexpr qint64 kMaxFichero = 16 * 1024 * 1024;
constexpr qint64 kMaxPaquete = 64 * 1024 * 1024;
// Longest version text accepted, both in the manifest and in the database's CONTROL table.
constexpr int kMaxVersion = 20;  // CONTROL.VERSIONDB
// For each changed row, at most this many field differences are spelt out; any further one becomes
// a single «…».
constexpr int kMaxDetalles = 6;  // changed fields named per row

// The manifest's «formato» must equal this exactly, and FicherosDelPaquete writes the same text,
// so exported bundles read back.
const QString kFormato = QStringLiteral("Quorvan tablas 1");

// Failure result with an empty bundle, so a caller never gets half-read files together with a
// failing fin.
LecturaPaquete fallo(FinTablas fin, const QString& mensaje)
{
    LecturaPaquete l;
    l.fin = fin;
    l.mensaje = mensaje;
    return l;
}

// Takes the result by value, so the versions and changes gathered before the refusal are still
// reported with it.
ImportacionTablas rechazo(ImportacionTablas i, FinTablas fin, const QString& mensaje)
{
    i.fin = fin;
    i.mensaje = mensaje;
    return i;
}

// "MIN.csv" -> the table MIN as the schema names it; null for any other name.
const refdata::TableDef* tablaDeFichero(const QString& nombre)
{
    // Case-sensitive and with no path part: «MIN.CSV», «a/MIN.csv» or «MIN.csv.bak» give null
    // before the schema is asked.
    static const QRegularExpression forma(QStringLiteral("^([A-Za-z0-9]+)\\.csv$"));
    const auto m = forma.match(nombre);
    if (!m.hasMatch())
        return nullptr;
    return refdata::schemaTable(m.captured(1));
}

bool esCsv(const QString& nombre)
{
    // Case-insensitive, unlike tablaDeFichero. A stray «MIN.CSV» therefore still counts as a table
    // file, and it is refused when the manifest does not list it under that exact name.
    return nombre.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive);
}

bool esVersion(const QString& v)
{
    // A version must be 1 to 20 characters with no blank or control character, so «1 a» and an
    // empty text both fail.
    if (v.isEmpty() || v.size() > kMaxVersion)
        return false;
    for (QChar c : v) {
        if (c.isSpace() || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

// The manifest's fields, and the files it lists with their checksums.
LecturaPaquete leerManifiesto(const QByteArray& texto, std::map<QString, QString>& sumas)
{
    QJsonParseError error;
    // Any JSON that is not an object, including text that does not parse at all, is refused here;
    // the parse error itself is not reported.
    const QJsonDocument doc = QJsonDocument::fromJson(texto, &error);
    if (!doc.isObject())
        return fallo(FinTablas::NoValido, kManifiesto + QStringLiteral(" no es un manifiesto de tablas"));
    const QJsonObject o = doc.object();
    if (o.value(QStringLiteral("formato")).toString() != kFormato)
        return fallo(FinTablas::NoValido, kManifiesto + QStringLiteral(": formato desconocido"));
    LecturaPaquete l;
    l.paquete.version = o.value(QStringLiteral("version")).toString();
    if (!esVersion(l.paquete.version))
        return fallo(FinTablas::NoValido, kManifiesto + QStringLiteral(": la versión de las tablas no es válida"));
    // Only an ISO date (yyyy-MM-dd) is valid, which is the form FicherosDelPaquete writes.
    l.paquete.fecha = QDate::fromString(o.value(QStringLiteral("fecha")).toString(), Qt::ISODate);
    if (!l.paquete.fecha.isValid())
        return fallo(FinTablas::NoValido, kManifiesto + QStringLiteral(": la fecha no es válida"));
    // A missing or non-object «ficheros» reads as empty and then fails the CONTROL check below.
    const QJsonObject ficheros = o.value(QStringLiteral("ficheros")).toObject();
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{64}$"));
    for (auto it = ficheros.begin(); it != ficheros.end(); ++it) {
        const refdata::TableDef* tabla = tablaDeFichero(it.key());
        // The second test refuses a name the schema lookup accepted in another spelling: the key
        // must be the table's own name plus «.csv».
        if (!tabla || it.key() != tabla->name + QStringLiteral(".csv"))
            return fallo(FinTablas::NoValido,
                         kManifiesto + QStringLiteral(": ") + it.key() + QStringLiteral(" no es un fichero de tablas"));
        // Lower-cased so that an upper-case hex sum still matches the lower-case output of Sha256.
        const QString suma = it.value().toString().toLower();
        if (!hex.match(suma).hasMatch())
            return fallo(FinTablas::NoValido, kManifiesto + QStringLiteral(": la suma SHA-256 de ") + it.key()
                                                  + QStringLiteral(" no es válida"));
        sumas[it.key()] = suma;
    }
    // CONTROL is required because ImportarTablas checks its single row against the manifest
    // version.
    if (!sumas.count(QStringLiteral("CONTROL.csv")))
        return fallo(FinTablas::NoValido, kManifiesto + QStringLiteral(": falta la tabla CONTROL"));
    // On success the bundle has its version and date but no files yet; paqueteDe adds them after
    // checking each sum.
    return l;
}

// The bundle from its files by name (the manifest among them).
LecturaPaquete paqueteDe(const std::map<QString, QByteArray>& ficheros)
{
    const auto manifiesto = ficheros.find(kManifiesto);
    if (manifiesto == ficheros.end())
        return fallo(FinTablas::NoValido, QStringLiteral("No es un paquete de tablas: falta ") + kManifiesto);
    std::map<QString, QString> sumas;
    LecturaPaquete l = leerManifiesto(manifiesto->second, sumas);
    if (l.fin != FinTablas::Hecho)
        return l;
    // First pass: a CSV the manifest omits refuses the whole bundle rather than being ignored.
    // Files that are neither CSV nor listed are skipped.
    for (const auto& [nombre, datos] : ficheros) {
        if (esCsv(nombre) && !sumas.count(nombre))
            return fallo(FinTablas::NoValido, nombre + QStringLiteral(" no figura en el manifiesto"));
    }
    // Second pass: every listed file must be present with a matching sum. Only the listed files,
    // not the manifest, end up in the bundle.
    for (const auto& [nombre, suma] : sumas) {
        const auto f = ficheros.find(nombre);
        if (f == ficheros.end())
            return fallo(FinTablas::NoValido, QStringLiteral("Falta el fichero ") + nombre);
        if (Sha256(f->second) != suma)
            return fallo(FinTablas::NoValido,
                         nombre + QStringLiteral(": la suma SHA-256 no coincide con la del manifiesto"));
        l.paquete.ficheros[nombre] = f->second;
    }
    return l;
}

LecturaPaquete leerCarpeta(const QString& ruta)
{
    QDir dir(ruta);
    std::map<QString, QByteArray> ficheros;
    qint64 total = 0;
    // Hidden files are listed too, so a hidden CSV must also appear in the manifest. Subfolders
    // are not read.
    const QStringList nombres = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& nombre : nombres) {
        if (!esCsv(nombre) && nombre != kManifiesto)
            continue;
        QFile f(dir.filePath(nombre));
        // The size on disk is checked before opening. The total grows only when the per-file test
        // passes, and it includes the manifest. For example, five 15 MiB CSVs each pass the file
        // test, but the fifth brings the total to 75 MiB and is refused.
        if (f.size() > kMaxFichero || (total += f.size()) > kMaxPaquete)
            return fallo(FinTablas::NoValido, nombre + QStringLiteral(": el fichero es demasiado grande"));
        if (!f.open(QIODevice::ReadOnly))
            return fallo(FinTablas::Ilegible, QStringLiteral("No se puede leer ") + f.fileName());
        // Reading one byte past the limit catches a file that grew after its size was checked.
        ficheros[nombre] = f.read(kMaxFichero + 1);
        if (ficheros[nombre].size() > kMaxFichero)
            return fallo(FinTablas::NoValido, nombre + QStringLiteral(": el fichero es demasiado grande"));
    }
    return paqueteDe(ficheros);
}

// A field whose value must be above zero (or at least zero) when it is given.
struct Limite {
    const char* tabla;   // a name, or "IPC" for every CPI table
    const char* campos;  // blank-separated; empty = every number of the table
    // When true a value of 0 passes; a negative value never does.
    bool ceroValido;
    const char* que;  // "importe", "índice", "coeficiente", "factor"
};

// Only these tables have value limits; the fields of any other table are checked for month keys
// alone.
const Limite kLimites[] = {
    {"IPC", "", false, "índice"},        {"INDICOR", "", false, "coeficiente"}, {"MIN", "", false, "importe"},
    {"PENSIONES", "", false, "importe"}, {"FACTORS", "FACTOR", true, "factor"},  // a zero factor counts as 1
};

// Fields that hold a month "yyyymm".
const char* const kClavesMes[] = {"ANYIMES", "ANYMES", "DESDE"};

// Returns null for a table without limits, which then has only its month keys checked.
const Limite* limiteDe(const QString& tabla)
{
    for (const Limite& l : kLimites) {
        const QString nombre = QLatin1String(l.tabla);
        // The second test lets the «IPC» entry cover every table for which
        // refdata::RefData::cpiTableName returns the table's own name.
        if (tabla == nombre || (nombre == QLatin1String("IPC") && refdata::RefData::cpiTableName(tabla) == tabla))
            return &l;
    }
    return nullptr;
}

bool esMes(const QString& texto)
{
    // A four-digit year and a month 01–12: «202601» passes, while «202613», «20261» and an empty
    // value fail.
    static const QRegularExpression forma(QStringLiteral("^[0-9]{4}(0[1-9]|1[0-2])$"));
    return forma.match(texto).hasMatch();
}

// Values no real table holds: a negative or zero pension, base or index, a month
// key that is not a month. The row is named by its key.
QString valoresImposibles(const refdata::TableDef& t, const refdata::TableRows& filas)
{
    const Limite* limite = limiteDe(t.name);
    // An empty campos, as in every entry except FACTORS, gives an empty list, which means every
    // Double field of the table is checked.
    const QStringList campos =
        limite ? QString::fromLatin1(limite->campos).split(QLatin1Char(' '), Qt::SkipEmptyParts) : QStringList();
    for (int r = 0; r < filas.size(); ++r) {
        // Built for each row so the first impossible value can be returned with its table, row key
        // and field.
        const QString fila =
            t.name + QStringLiteral(".csv, fila ") + refdata::rowKey(t, filas, r) + QStringLiteral(": ");
        for (int c = 0; c < t.fields.size(); ++c) {
            const refdata::FieldDef& f = t.fields[c];
            const QString& v = filas[r][c];
            // Month keys are checked in every table, whether or not it has a Limite, and an empty
            // value there fails too.
            for (const char* clave : kClavesMes) {
                if (f.name == QLatin1String(clave) && !esMes(v))
                    return fila + f.name + QStringLiteral(" = «") + v + QStringLiteral("» no es un mes (aaaamm)");
            }
            // Empty numbers are allowed, because the limits apply only to values that are given.
            if (!limite || f.kind != refdata::FieldDef::Kind::Double || v.isEmpty())
                continue;
            if (!campos.isEmpty() && !campos.contains(f.name))
                continue;
            // For MIN, «0» or «-3» is refused; for FACTORS.FACTOR, «0» passes and «-1» is refused.
            // Only the first such value in a table is reported.
            const double d = v.toDouble();
            if (d < 0 || (d == 0 && !limite->ceroValido))
                return fila + f.name + QStringLiteral(" = ") + v + QStringLiteral(" no es un ")
                       + QString::fromUtf8(limite->que) + QStringLiteral(" válido");
        }
    }
    return QString();
}

CambiosTabla comparar(const refdata::TableDef& t, const refdata::TableRows& antes, const refdata::TableRows& despues)
{
    CambiosTabla c;
    c.tabla = t.name;
    std::map<QString, int> viejas;
    // Rows are matched by key, not by position. If antes repeats a key, the last row with that key
    // is the one compared.
    for (int i = 0; i < antes.size(); ++i)
        viejas[refdata::rowKey(t, antes, i)] = i;
    std::set<QString> vistas;
    for (int i = 0; i < despues.size(); ++i) {
        const QString clave = refdata::rowKey(t, despues, i);
        // Records the keys of the new rows, so the last loop can list as removed every old row
        // whose key is gone.
        vistas.insert(clave);
        const auto v = viejas.find(clave);
        if (v == viejas.end()) {
            c.anadidas << clave;
            continue;
        }
        const QStringList& a = antes[v->second];
        const QStringList& d = despues[i];
        // Rows equal in every field are neither counted as changed nor detailed.
        if (a == d)
            continue;
        c.cambiadas << clave;
        QStringList campos;
        // Fields are compared by position, since both rows follow the same TableDef t.
        for (int f = 0; f < t.fields.size(); ++f) {
            if (a[f] == d[f])
                continue;
            // With 8 differing fields, six are spelt out and then «…»; the last two are not named.
            if (campos.size() == kMaxDetalles) {
                campos << QStringLiteral("…");
                break;
            }
            // An empty side is shown as «(vacío)», so a field that was cleared or newly filled
            // still reads clearly in the text.
            campos << QStringLiteral("%1 %2 → %3")
                          .arg(t.fields[f].name, a[f].isEmpty() ? QStringLiteral("(vacío)") : a[f],
                               d[f].isEmpty() ? QStringLiteral("(vacío)") : d[f]);
        }
        // Adds one detail per changed row, in the same order as cambiadas.
        c.detalles << clave + QStringLiteral(": ") + campos.join(QStringLiteral(", "));
    }
    for (int i = 0; i < antes.size(); ++i) {
        const QString clave = refdata::rowKey(t, antes, i);
        if (!vistas.count(clave))
            c.quitadas << clave;
    }
    return c;
}

bool actualizaEstimaciones(refdata::RefData& bd)
{
    // A database without estimates counts as not updating them, so EstimaLineal is kept.
    const auto e = bd.estimates();
    return e && e->Actualizar;
}

// The database as it would become: a copy of the file with the tables replaced,
// checked as the program checks a database at start-up. Empty when it passes.
QString comprobarCandidata(const QString& origen, const std::map<QString, refdata::TableRows>& tablas)
{
    // QTemporaryDir removes the copy and its folder when the function returns.
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("Quorvan.candidato.ABS"));
    if (!dir.isValid() || !QFile::copy(origen, ruta))
        return QStringLiteral("no se puede hacer una copia de prueba de la base de datos");
    // The connection gets a name of its own, so it never takes over the program's open connection
    // to the real database.
    const QString conexion = QStringLiteral("qv-candidata-") + QUuid::createUuid().toString();
    QString error;
    {
        // The enclosing block destroys db before removeDatabase, which expects no live
        // QSqlDatabase for that connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexion);
        db.setDatabaseName(ruta);
        if (!db.open())
            error = QStringLiteral("no se puede abrir la copia de prueba");
        else {
            try {
                refdata::WriteTransaction t(db);
                // This is the same replacement ImportarTablas performs, so the start-up checks see
                // exactly the database the import would leave.
                refdata::replaceTables(db, tablas);
                t.commit();
            } catch (const refdata::DatabaseError& e) {
                error = e.message();
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(conexion);
    if (!error.isEmpty())
        return error;
    // ComprobarBaseDatos is the check run at start-up. Each warning, trimmed, becomes a line of
    // the refusal, and no warning gives the empty text that means the candidate passes.
    const QStringList avisos = ComprobarBaseDatos(ruta);
    QStringList lineas;
    for (const QString& a : avisos)
        lineas << a.trimmed();
    return lineas.join(QLatin1Char('\n'));
}

QString nombreCopia(const QString& bd, const QDateTime& ahora)
{
    // Resolution is one second: «<bd>.yyyyMMdd-HHmmss.bak». A second import within the same second
    // finds the name taken, and QFile::copy does not overwrite, so that import fails as Escritura.
    return bd + ahora.toString(QStringLiteral(".yyyyMMdd-HHmmss")) + QStringLiteral(".bak");
}

}  // namespace

QString Sha256(const QByteArray& datos)
{
    // Produces lower-case hex, the form leerManifiesto normalises manifest sums to before they are
    // compared.
    return QString::fromLatin1(QCryptographicHash::hash(datos, QCryptographicHash::Sha256).toHex());
}

LecturaPaquete LeerPaqueteTablas(const QString& ruta)
{
    const QFileInfo info(ruta);
    // A folder is read file by file; anything else is taken to be a zip archive.
    if (info.isDir())
        return leerCarpeta(ruta);
    if (!info.exists())
        return fallo(FinTablas::Ilegible, QStringLiteral("No existe ") + ruta);
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return fallo(FinTablas::Ilegible, QStringLiteral("No se puede leer ") + ruta);
    // A file over kMaxPaquete is refused before reading, and the read below takes at most
    // kMaxPaquete bytes in any case.
    if (f.size() > kMaxPaquete)
        return fallo(FinTablas::NoValido, ruta + QStringLiteral(": el fichero es demasiado grande"));
    return LeerPaqueteZip(f.read(kMaxPaquete));
}

LecturaPaquete LeerPaqueteZip(const QByteArray& zip)
{
    QString error;
    // leerZip applies the per-file and total limits before any entry reaches the bundle.
    const auto entradas = leerZip(zip, error, LimitesZip{256, kMaxFichero, kMaxPaquete});
    if (!entradas)
        return fallo(FinTablas::NoValido, QStringLiteral("El paquete no se puede abrir: ") + error);
    // The files at the top or all inside one folder, as a zipped folder holds them.
    QString carpeta;
    for (const FicheroZip& e : *entradas) {
        // The folder is the prefix of the manifest's name: «tablas/manifiesto.json» gives
        // «tablas/», and a top-level manifest gives an empty prefix. With several manifests the
        // last entry wins; with none, carpeta stays empty and paqueteDe reports the missing
        // manifest.
        if (e.nombre.endsWith(QLatin1Char('/') + kManifiesto) || e.nombre == kManifiesto)
            carpeta = e.nombre.left(e.nombre.size() - kManifiesto.size());
    }
    std::map<QString, QByteArray> ficheros;
    for (const FicheroZip& e : *entradas) {
        // Only entries directly inside that folder are kept. With «tablas/», «tablas/MIN.csv»
        // becomes «MIN.csv», while «tablas/viejo/MIN.csv» and entries outside the folder are
        // dropped.
        if (!e.nombre.startsWith(carpeta))
            continue;
        const QString nombre = e.nombre.mid(carpeta.size());
        if (nombre.contains(QLatin1Char('/')) || nombre.contains(QLatin1Char('\\')))
            continue;
        ficheros[nombre] = e.datos;
    }
    return paqueteDe(ficheros);
}

ImportacionTablas ImportarTablas(refdata::RefData& bd, const PaqueteTablas& paquete,
                                 const OpcionesImportacion& opciones, const QDateTime& ahora)
{
    ImportacionTablas r;
    r.versionPaquete = paquete.version;
    std::map<QString, refdata::TableRows> tablas;
    bool estimacionesConservadas = false;
    try {
        // The database must already have CONTROL, because its VERSIONDB is the version the bundle
        // is compared with and reported against.
        const auto control = bd.control();
        if (!control)
            return rechazo(r, FinTablas::BaseDatos, QStringLiteral("La base de datos no tiene la tabla CONTROL"));
        r.versionInstalada = control->VERSIONDB;

        // A bundle may reach this function from any caller, so each name is checked again and
        // every file is parsed against its schema before anything is compared.
        for (const auto& [nombre, datos] : paquete.ficheros) {
            const refdata::TableDef* t = tablaDeFichero(nombre);
            if (!t)
                return rechazo(r, FinTablas::NoValido, nombre + QStringLiteral(" no es un fichero de tablas"));
            refdata::CsvTable csv;
            QString error;
            refdata::TableRows filas;
            if (!refdata::parseCsv(QString::fromUtf8(datos), csv, error)
                || !refdata::rowsFromCsv(*t, csv, filas, error))
                return rechazo(r, FinTablas::NoValido, nombre + QStringLiteral(": ") + error);
            const QString imposible = valoresImposibles(*t, filas);
            if (!imposible.isEmpty())
                return rechazo(r, FinTablas::NoValido, imposible);
            // Keyed by table name, the form that replaceTables and the candidate check receive.
            tablas[t->name] = filas;
        }
        // operator[] yields an empty table when the bundle has no CONTROL.csv, and an empty table
        // then fails the one-row test.
        const refdata::TableRows& control2 = tablas[QStringLiteral("CONTROL")];
        // value(0) reads the first field and gives an empty text when the row has none, so a short
        // row fails the test instead of being read out of range.
        if (control2.size() != 1 || control2[0].value(0) != paquete.version)
            return rechazo(r, FinTablas::NoValido,
                           QStringLiteral("CONTROL.csv debe tener una fila con la versión del manifiesto (")
                               + paquete.version + QStringLiteral(")"));
        // Versions are compared as text, as the program compares them everywhere.
        if (!opciones.forzar && !(paquete.version > r.versionInstalada))
            return rechazo(
                r, FinTablas::NoValido,
                QStringLiteral("La versión de las tablas del paquete (%1) no es posterior a la instalada (%2)")
                    .arg(paquete.version, r.versionInstalada));

        const QSqlDatabase db = bd.database();
        // When the user's estimates are not to be updated, the bundle's EstimaLineal rows are
        // swapped for the database's own, so the replacement rewrites them unchanged. The bundle's
        // rows were still checked above.
        if (tablas.count(QStringLiteral("EstimaLineal")) && !actualizaEstimaciones(bd)) {
            tablas[QStringLiteral("EstimaLineal")] =
                refdata::readTableRows(db, *refdata::schemaTable(QStringLiteral("EstimaLineal")));
            estimacionesConservadas = true;
        }
        // Every name here passed tablaDeFichero in the first loop, so t is not null. The map is
        // ordered by file name, which gives the order of cambios.
        for (const auto& [nombre, datos] : paquete.ficheros) {
            const refdata::TableDef* t = tablaDeFichero(nombre);
            // Compares the current rows with the rows to be written. For a kept EstimaLineal the
            // two are equal, so a note is shown instead of counts.
            CambiosTabla c = comparar(*t, refdata::readTableRows(db, *t), tablas[t->name]);
            if (estimacionesConservadas && t->name == QLatin1String("EstimaLineal"))
                c.nota = QStringLiteral(
                    "se conservan los porcentajes de esta base de datos "
                    "(«¿Actualizar con las tablas?» no está marcado)");
            r.cambios << c;
        }
    } catch (const refdata::DatabaseError& e) {
        // Failures while reading, before anything is written, end here as BaseDatos.
        return rechazo(r, FinTablas::BaseDatos, QStringLiteral("Error al leer la base de datos: ") + e.message());
    }

    try {
        // Nobody else writes to the file from here on: the copies below hold
        // exactly the data the replacement starts from.
        refdata::WriteTransaction escritura(bd.database());
        // The candidate is a copy of the file taken while the write transaction is held. The
        // transaction is never committed on any return before the commit below.
        const QString candidata = comprobarCandidata(bd.path(), tablas);
        if (!candidata.isEmpty())
            return rechazo(
                r, FinTablas::NoValido,
                QStringLiteral("Las tablas del paquete no pasan la comprobación de la base de datos: ") + candidata);
        // A simulation returns Hecho with the versions and changes filled in, and makes no copy.
        if (opciones.simular) {
            r.mensaje = QStringLiteral("Comprobado; no se ha cambiado nada.");
            return r;
        }
        r.copia = nombreCopia(bd.path(), ahora);
        // The .bak copy is made before the replacement, and nothing is replaced if the copy cannot
        // be written. r.copia is then cleared so a refused result never names a copy that does not
        // exist; its name is kept only for the message.
        if (!QFile::copy(bd.path(), r.copia)) {
            const QString copia = r.copia;
            r.copia.clear();
            return rechazo(r, FinTablas::Escritura,
                           QStringLiteral("No se puede guardar la copia de la base de datos en ") + copia);
        }
        try {
            refdata::replaceTables(bd.database(), tablas);
            escritura.commit();
        } catch (const refdata::DatabaseError&) {
            // A failed replacement removes the copy just made and rethrows to the outer handler,
            // which reports the database as unchanged.
            QFile::remove(r.copia);
            r.copia.clear();
            throw;
        }
    } catch (const refdata::DatabaseError& e) {
        // Every DatabaseError of the block above ends here, including the rethrow. tablesChanged
        // runs on this path as it does on success.
        bd.tablesChanged();
        return rechazo(r, FinTablas::BaseDatos,
                       QStringLiteral("No se han podido grabar las tablas (%1); la base de datos queda como estaba")
                           .arg(e.message()));
    }
    bd.tablesChanged();
    // The copy's path is shown with the platform's separators.
    r.mensaje = QStringLiteral("Tablas actualizadas a la versión %1. Copia de la base de datos anterior: %2")
                    .arg(r.versionPaquete, QDir::toNativeSeparators(r.copia));
    return r;
}

QStringList TextoCambios(const ImportacionTablas& im)
{
    QStringList l;
    // The first line gives the installed and bundle versions, which are filled in even when the
    // import was refused.
    l << QStringLiteral("Tablas instaladas: %1; tablas del paquete: %2").arg(im.versionInstalada, im.versionPaquete);
    QStringList sinCambios;
    for (const CambiosTabla& c : im.cambios) {
        // A note replaces the counts for its table.
        if (!c.nota.isEmpty()) {
            l << c.tabla + QStringLiteral(": ") + c.nota;
            continue;
        }
        if (c.anadidas.isEmpty() && c.cambiadas.isEmpty() && c.quitadas.isEmpty()) {
            // Unchanged tables are gathered into one line at the end instead of one line each.
            sinCambios << c.tabla;
            continue;
        }
        l << QStringLiteral("%1: %2 añadidas, %3 cambiadas, %4 quitadas")
                 .arg(c.tabla)
                 .arg(c.anadidas.size())
                 .arg(c.cambiadas.size())
                 .arg(c.quitadas.size());
        for (const QString& k : c.anadidas)
            l << QStringLiteral("  + ") + k;
        // Changed rows are listed through detalles, each holding the key and the differing fields.
        for (const QString& d : c.detalles)
            l << QStringLiteral("  ~ ") + d;
        for (const QString& k : c.quitadas)
            l << QStringLiteral("  - ") + k;
    }
    if (!sinCambios.isEmpty())
        l << QStringLiteral("Sin cambios: ") + sinCambios.join(QStringLiteral(", "));
    return l;
}

FinTablas PaqueteDeBaseDatos(refdata::RefData& bd, const QDate& hoy, PaqueteTablas& paquete, QString& mensaje)
{
    try {
        const auto control = bd.control();
        // A version that esVersion refuses could not be read back from the exported manifest, so
        // the export stops here.
        if (!control || !esVersion(control->VERSIONDB)) {
            mensaje = QStringLiteral("La base de datos no tiene una versión de tablas válida en CONTROL");
            return FinTablas::BaseDatos;
        }
        paquete.version = control->VERSIONDB;
        // The manifest date is the date passed in, not a date stored in the database.
        paquete.fecha = hoy;
        // Cleared first, so files already in the out parameter do not end up in the export.
        paquete.ficheros.clear();
        // Every schema table is written as «<name>.csv», the only form leerManifiesto accepts.
        for (const refdata::TableDef& t : refdata::schemaTables())
            paquete.ficheros[t.name + QStringLiteral(".csv")] =
                refdata::tableCsv(t, refdata::readTableRows(bd.database(), t)).toUtf8();
    } catch (const refdata::DatabaseError& e) {
        mensaje = QStringLiteral("Error al leer la base de datos: ") + e.message();
        return FinTablas::BaseDatos;
    }
    return FinTablas::Hecho;
}

QList<std::pair<QString, QByteArray>> FicherosDelPaquete(const PaqueteTablas& paquete)
{
    QList<std::pair<QString, QByteArray>> r;
    QJsonObject sumas;
    for (const auto& [nombre, datos] : paquete.ficheros) {
        r << std::make_pair(nombre, datos);
        // The sums use the same Sha256 that paqueteDe checks them with.
        sumas.insert(nombre, Sha256(datos));
    }
    QJsonObject m;
    m.insert(QStringLiteral("formato"), kFormato);
    m.insert(QStringLiteral("version"), paquete.version);
    m.insert(QStringLiteral("fecha"), paquete.fecha.toString(Qt::ISODate));
    m.insert(QStringLiteral("ficheros"), sumas);
    // The manifest is appended last, and the folder export relies on this order.
    r << std::make_pair(kManifiesto, QJsonDocument(m).toJson(QJsonDocument::Indented));
    return r;
}

Exportacion ExportarTablas(refdata::RefData& bd, const QString& destino, const QDate& hoy)
{
    Exportacion e;
    PaqueteTablas paquete;
    // Only a Hecho result goes on to writing; otherwise the message from PaqueteDeBaseDatos is
    // returned as it is.
    e.fin = PaqueteDeBaseDatos(bd, hoy, paquete, e.mensaje);
    if (e.fin != FinTablas::Hecho)
        return e;
    e.version = paquete.version;
    // version and ficheros stay set even when a write fails below.
    e.ficheros = int(paquete.ficheros.size());
    const auto ficheros = FicherosDelPaquete(paquete);
    auto escribir = [](const QString& ruta, const QByteArray& datos) {
        // guardarSeguro receives a writer that succeeds only when every byte was written.
        return guardarSeguro(ruta, [&datos](QIODevice& d) { return d.write(datos) == datos.size(); });
    };
    // The test is case-insensitive, so «tablas.ZIP» gives a zip file; any other destination is
    // taken as a folder.
    if (destino.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive)) {
        QList<FicheroZip> entradas;
        for (const auto& [nombre, datos] : ficheros)
            entradas << FicheroZip{nombre, datos};
        QString error;
        const QByteArray zip = escribirZip(entradas, error);
        // An empty result from escribirZip counts as a failure, and its error text is not passed
        // on.
        if (zip.isEmpty() || !escribir(destino, zip)) {
            e.fin = FinTablas::Escritura;
            e.mensaje = QStringLiteral("No se puede escribir ") + destino;
        }
        return e;
    }
    if (!QDir().mkpath(destino)) {
        e.fin = FinTablas::Escritura;
        e.mensaje = QStringLiteral("No se puede crear la carpeta ") + destino;
        return e;
    }
    // The manifest last: a folder cut short by a failure is not a bundle.
    for (const auto& [nombre, datos] : ficheros) {
        const QString ruta = QDir(destino).filePath(nombre);
        // Stops at the first failure, so the manifest, last in the list, is written only after
        // every table file.
        if (!escribir(ruta, datos)) {
            e.fin = FinTablas::Escritura;
            e.mensaje = QStringLiteral("No se puede escribir ") + ruta;
            return e;
        }
    }
    return e;
}

}  // namespace qv
