/*
 * Builds the SQLite reference database from CSV files. buildDatabase opens a uniquely named
 * connection on a ".part" file beside the target. fillDatabase runs the schema statements, then
 * loads, in one transaction, each schema table whose CSV exists. It does this through loadTable,
 * which matches the CSV header against the table's fields and converts every cell with cellValue.
 * Any failure rolls back and deletes the partial file. Success renames it over the target.
 */
#include "refdata/builder.h"

#include "refdata/csv.h"
#include "refdata/schema.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <cmath>

namespace qv::refdata {

bool cellValue(const FieldDef& field, const QString& cell, QVariant& value, QString& error)
{
    // Emptiness is judged on the trimmed text, so a cell of only spaces becomes NULL. Text fields
    // still store the untrimmed cell.
    const QString text = cell.trimmed();
    if (text.isEmpty()) {
        value = QVariant();
        return true;
    }
    bool ok = true;
    switch (field.kind) {
    case FieldDef::Kind::Integer:
        value = text.toLongLong(&ok);
        break;
    case FieldDef::Kind::Double: {
        const double d = text.toDouble(&ok);
        ok = ok && std::isfinite(d);
        value = d;
        break;
    }
    case FieldDef::Kind::Boolean: {
        const QString t = text.toLower();
        ok = t == QLatin1String("true") || t == QLatin1String("false") || t == QLatin1String("1")
             || t == QLatin1String("0");
        // Case is ignored, so "TRUE" is accepted. The value is stored as 1 or 0, and any other
        // word fails.
        value = (t == QLatin1String("true") || t == QLatin1String("1")) ? 1 : 0;
        break;
    }
    case FieldDef::Kind::Date: {
        const QDate d = QDate::fromString(text, Qt::ISODate);
        ok = d.isValid();
        // Dates are stored as ISO text ("yyyy-MM-dd"), not as date values.
        value = d.toString(Qt::ISODate);
        break;
    }
    case FieldDef::Kind::Text:
        // The length counts the untrimmed cell, surrounding spaces included, and a maxLength of 0
        // means no limit. This branch returns its own message so the generic one below does not
        // replace it.
        ok = field.maxLength == 0 || cell.size() <= field.maxLength;
        value = cell;
        if (!ok) {
            error =
                QStringLiteral("%1: \"%2\" is longer than %3 characters").arg(field.name, cell).arg(field.maxLength);
            return false;
        }
        break;
    }
    // The generic message quotes the trimmed text.
    if (!ok)
        error = QStringLiteral("%1: \"%2\" is not a valid value").arg(field.name, text);
    return ok;
}

namespace {

QString loadTable(QSqlDatabase& db, const TableDef& table, const QString& csvPath)
{
    QFile file(csvPath);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("%1: cannot be read").arg(csvPath);
    CsvTable csv;
    QString error;
    if (!parseCsv(QString::fromUtf8(file.readAll()), csv, error))
        return QStringLiteral("%1: %2").arg(csvPath, error);

    QList<const FieldDef*> fields;
    QStringList quoted;
    // Columns follow the CSV header order, not the schema's. An unknown header name fails before
    // any row is read, and fields missing from the header are left out of the INSERT.
    for (const QString& name : csv.header) {
        const FieldDef* f = table.field(name);
        if (!f)
            return QStringLiteral("%1: table %2 has no field %3").arg(csvPath, table.name, name);
        fields << f;
        quoted << QStringLiteral("\"%1\"").arg(f->name);
    }
    QSqlQuery insert(db);
    // For a header "A,B" on table T this gives INSERT INTO "T" ("A","B") VALUES (?,?).
    const QString sql =
        QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
            .arg(table.name, quoted.join(QLatin1Char(',')),
                 QStringList(QList<QString>(fields.size(), QStringLiteral("?"))).join(QLatin1Char(',')));
    if (!insert.prepare(sql))
        return QStringLiteral("%1: %2").arg(csvPath, insert.lastError().text());
    for (int r = 0; r < csv.rows.size(); ++r) {
        for (int c = 0; c < fields.size(); ++c) {
            QVariant value;
            if (!cellValue(*fields[c], csv.rows[r][c], value, error))
                return QStringLiteral("%1:%2: %3").arg(csvPath).arg(csv.lines[r]).arg(error);
            insert.bindValue(c, value);
        }
        if (!insert.exec())
            return QStringLiteral("%1:%2: %3").arg(csvPath).arg(csv.lines[r]).arg(insert.lastError().text());
    }
    return QString();
}

QString fillDatabase(QSqlDatabase& db, const QString& dataDir)
{
    QSqlQuery q(db);
    // A new file written aside and renamed when complete needs no journal or sync.
    q.exec(QStringLiteral("PRAGMA journal_mode = OFF"));
    q.exec(QStringLiteral("PRAGMA synchronous = OFF"));
    for (const QString& statement : schemaStatements()) {
        if (!q.exec(statement))
            return QStringLiteral("schema: %1").arg(q.lastError().text());
    }
    // All tables load in one transaction, so a bad cell in any file leaves no table half loaded.
    if (!db.transaction())
        return db.lastError().text();
    for (const TableDef& table : schemaTables()) {
        const QString csvPath = QDir(dataDir).filePath(table.name + QStringLiteral(".csv"));
        if (!QFileInfo::exists(csvPath))
            continue;
        const QString error = loadTable(db, table, csvPath);
        if (!error.isEmpty()) {
            db.rollback();
            return error;
        }
    }
    if (!db.commit())
        return db.lastError().text();
    return QString();
}

}  // namespace

QString buildDatabase(const QString& dataDir, const QString& outPath)
{
    // A leftover ".part" from an earlier failed run is removed before SQLite opens the path.
    const QString tmpPath = outPath + QStringLiteral(".part");
    QFile::remove(tmpPath);
    // A unique connection name keeps this build from clashing with any other connection of the
    // process.
    const QString connection = QStringLiteral("qv-builder-") + QUuid::createUuid().toString();
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(tmpPath);
        if (!db.open())
            error = QStringLiteral("%1: %2").arg(tmpPath, db.lastError().text());
        else
            error = fillDatabase(db, dataDir);
        // The connection is closed and its handle leaves scope inside the block, since
        // removeDatabase expects no live QSqlDatabase on that name.
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    if (error.isEmpty()) {
        // The old target is removed first because QFile::rename does not overwrite an existing
        // file.
        QFile::remove(outPath);
        if (!QFile::rename(tmpPath, outPath))
            error = QStringLiteral("%1: cannot be written").arg(outPath);
    }
    // On any error, including a failed rename, the partial file is deleted.
    if (!error.isEmpty())
        QFile::remove(tmpPath);
    return error;
}

}  // namespace qv::refdata
