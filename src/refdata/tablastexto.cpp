/*
 * Converts reference tables between SQLite rows and lists of cell texts, so that a table read from
 * the file and one read from CSV give rows that compare equal. readTableRows selects every field
 * in key order and turns each value into text with cellText. rowsFromCsv maps the CSV header onto
 * the fields, converts each cell with cellValue and then cellText, and sorts by keyLess, refusing
 * repeated keys. tableCsv writes rows back as CSV, and replaceTables empties and refills whole
 * tables. WriteTransaction wraps such work in BEGIN IMMEDIATE and COMMIT, rolling back when it is
 * not committed.
 */
#include "refdata/tablastexto.h"

#include "refdata/builder.h"
#include "refdata/refdata.h"

#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <numeric>

namespace qv::refdata {

namespace {

// The text of a stored value, the same whether it was read from the file or
// converted from a CSV cell.
QString cellText(const FieldDef& field, const QVariant& v)
{
    if (v.isNull())
        return QString();
    switch (field.kind) {
    case FieldDef::Kind::Integer:
        // Integers go through toLongLong, so a stored 42 gives "42".
        return QString::number(v.toLongLong());
    case FieldDef::Kind::Double:
        // The shortest text that reads back as the same double, e.g. 4909.5 gives "4909.5".
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    case FieldDef::Kind::Boolean: {
        // Only "1" or "true", in any case and with blanks trimmed, become "true"; every other
        // text, such as "0" or "yes", becomes "false".
        const QString t = v.toString().trimmed().toLower();
        return (t == QLatin1String("1") || t == QLatin1String("true")) ? QStringLiteral("true")
                                                                       : QStringLiteral("false");
    }
    case FieldDef::Kind::Date:
    case FieldDef::Kind::Text:
        break;
    }
    return v.toString();
}

QString quoted(const QString& name)
{
    // Double quotes make SQL read the table or field name as a name.
    return QLatin1Char('"') + name + QLatin1Char('"');
}

QString csvCell(const QString& text)
{
    // A cell is quoted only when it holds a comma, quote or line break, with inner quotes doubled:
    // a"b,c becomes "a""b,c".
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    QString t = text;
    t.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

QList<int> keyColumns(const TableDef& table)
{
    // Field positions of the key, in key order; with fields [table, ANY, ...] and key ANY this
    // gives [1].
    QList<int> columns;
    for (const QString& k : table.key) {
        for (int c = 0; c < table.fields.size(); ++c) {
            if (table.fields[c].name.compare(k, Qt::CaseInsensitive) == 0)
                columns << c;
        }
    }
    return columns;
}

// Key order as the file's index keeps it: numbers by value, texts as text.
bool keyLess(const TableDef& table, const QList<int>& columns, const QStringList& a, const QStringList& b)
{
    // The first key column that differs decides. Integers compare by value when both cells are
    // non-empty, so "9" comes before "10"; other cells compare as text. Equal keys give false,
    // which the duplicate check relies on.
    for (int c : columns) {
        if (a[c] == b[c])
            continue;
        if (table.fields[c].kind == FieldDef::Kind::Integer && !a[c].isEmpty() && !b[c].isEmpty())
            return a[c].toLongLong() < b[c].toLongLong();
        return a[c] < b[c];
    }
    return false;
}

}  // namespace

TableRows readTableRows(const QSqlDatabase& db, const TableDef& table)
{
    QStringList fields;
    for (const FieldDef& f : table.fields)
        fields << quoted(f.name);
    QStringList order;
    for (const QString& k : table.key)
        order << quoted(k);
    // A table without key keeps rowid order, that is, its stored order.
    if (order.isEmpty())
        order << QStringLiteral("rowid");
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                    .arg(fields.join(QLatin1Char(',')), quoted(table.name), order.join(QLatin1Char(',')))))
        throw DatabaseError(table.name + QStringLiteral(": ") + q.lastError().text());
    TableRows rows;
    while (q.next()) {
        QStringList row;
        for (int c = 0; c < table.fields.size(); ++c)
            row << cellText(table.fields[c], q.value(c));
        rows << row;
    }
    return rows;
}

QString tableCsv(const TableDef& table, const TableRows& rows)
{
    QStringList header;
    for (const FieldDef& f : table.fields)
        header << f.name;
    QString text = header.join(QLatin1Char(',')) + QLatin1Char('\n');
    for (const QStringList& row : rows) {
        QStringList cells;
        for (const QString& c : row)
            cells << csvCell(c);
        text += cells.join(QLatin1Char(',')) + QLatin1Char('\n');
    }
    return text;
}

// `source[i]` is the CSV column of field i, or -1 until the header names it.
bool rowsFromCsv(const TableDef& table, const CsvTable& csv, TableRows& rows, QString& error)
{
    // Where each field of the table is among the columns of the file.
    QList<int> source(table.fields.size(), -1);
    for (int c = 0; c < csv.header.size(); ++c) {
        const FieldDef* f = table.field(csv.header[c]);
        if (!f) {
            error = QStringLiteral("línea 1: la tabla %1 no tiene el campo %2").arg(table.name, csv.header[c]);
            return false;
        }
        // field() returns a pointer into table.fields, so the pointer difference is the field's
        // index.
        const int i = int(f - table.fields.constData());
        if (source[i] >= 0) {
            error = QStringLiteral("línea 1: el campo %1 está repetido").arg(f->name);
            return false;
        }
        source[i] = c;
    }
    for (int i = 0; i < table.fields.size(); ++i) {
        if (source[i] < 0) {
            error = QStringLiteral("línea 1: falta el campo %1").arg(table.fields[i].name);
            return false;
        }
    }

    TableRows result;
    for (int r = 0; r < csv.rows.size(); ++r) {
        QStringList row;
        for (int i = 0; i < table.fields.size(); ++i) {
            const FieldDef& f = table.fields[i];
            const QString& cell = csv.rows[r][source[i]];
            QVariant value;
            QString ignored;
            // The cellValue message is not used; the error gives the cell's line from `csv.lines`
            // and at most 40 characters of the trimmed cell.
            if (!cellValue(f, cell, value, ignored)) {
                error = QStringLiteral("línea %1: %2 = «%3» no es un valor válido del campo")
                            .arg(csv.lines[r])
                            .arg(f.name, cell.trimmed().left(40));
                return false;
            }
            // Stored as the text of the converted value, so the CSV cell "4909.50" becomes
            // "4909.5", as it would be read from the file.
            row << cellText(f, value);
        }
        result << row;
    }

    const QList<int> key = keyColumns(table);
    if (!key.isEmpty()) {
        QList<int> order(result.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return keyLess(table, key, result[a], result[b]); });
        TableRows sorted;
        for (int i = 0; i < order.size(); ++i) {
            // In sorted order, a row not greater than the one before has the same key.
            if (i > 0 && !keyLess(table, key, result[order[i - 1]], result[order[i]])) {
                error = QStringLiteral("línea %1: la clave %2 está repetida")
                            .arg(csv.lines[order[i]])
                            .arg(rowKey(table, result, order[i]));
                return false;
            }
            sorted << result[order[i]];
        }
        result = sorted;
    }
    // `rows` is set only on success and is left untouched on any error.
    rows = result;
    return true;
}

QString rowKey(const TableDef& table, const TableRows& rows, int row)
{
    const QList<int> key = keyColumns(table);
    if (key.isEmpty())
        return QString::number(row + 1);
    QStringList parts;
    for (int c : key)
        parts << rows[row][c];
    return parts.join(QLatin1Char(' '));
}

void replaceTables(const QSqlDatabase& db, const std::map<QString, TableRows>& tables)
{
    // Each named table is emptied and refilled; tables not in the map keep their rows.
    for (const auto& [name, rows] : tables) {
        const TableDef* table = schemaTable(name);
        if (!table)
            throw DatabaseError(QStringLiteral("%1: no es una tabla de la base de datos").arg(name));
        QSqlQuery drop(db);
        if (!drop.exec(QStringLiteral("DELETE FROM %1").arg(quoted(table->name))))
            throw DatabaseError(table->name + QStringLiteral(": ") + drop.lastError().text());
        QStringList fields;
        QStringList marks;
        for (const FieldDef& f : table->fields) {
            fields << quoted(f.name);
            marks << QStringLiteral("?");
        }
        QSqlQuery add(db);
        if (!add.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                             .arg(quoted(table->name), fields.join(QLatin1Char(',')), marks.join(QLatin1Char(',')))))
            throw DatabaseError(table->name + QStringLiteral(": ") + add.lastError().text());
        for (const QStringList& row : rows) {
            for (int c = 0; c < table->fields.size(); ++c) {
                QVariant value;
                QString error;
                // row.value(c) gives an empty text for a missing cell instead of reading past the
                // end of the row.
                if (!cellValue(table->fields[c], row.value(c), value, error))
                    throw DatabaseError(table->name + QStringLiteral(": ") + error);
                add.bindValue(c, value);
            }
            if (!add.exec())
                throw DatabaseError(table->name + QStringLiteral(": ") + add.lastError().text());
        }
    }
}

WriteTransaction::WriteTransaction(const QSqlDatabase& db)
    : db_(db)
{
    QSqlQuery q(db_);
    // IMMEDIATE takes the write lock at once; if another connection holds it, the statement fails
    // and the constructor throws.
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")))
        throw DatabaseError(q.lastError().text());
    // Set only after BEGIN succeeds, so the destructor never rolls back a transaction that was not
    // started.
    open_ = true;
}

WriteTransaction::~WriteTransaction()
{
    if (open_)
        QSqlQuery(db_).exec(QStringLiteral("ROLLBACK"));
}

void WriteTransaction::commit()
{
    QSqlQuery q(db_);
    if (!q.exec(QStringLiteral("COMMIT")))
        throw DatabaseError(q.lastError().text());
    // Cleared only after COMMIT succeeds; if COMMIT throws, the destructor still issues ROLLBACK.
    open_ = false;
}

}  // namespace qv::refdata
