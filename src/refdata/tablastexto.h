#pragma once
// The reference tables as text and back: the rows of a table as the texts of
// their cells, those rows as CSV in the format of data/refdata, and whole tables
// replaced by such rows.

#include "refdata/csv.h"
#include "refdata/schema.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <map>

namespace qv::refdata {

// Rows as the texts of their cells, in the order of the table's fields: numbers
// in their shortest exact form ("4909.5"), Booleans "true"/"false", dates
// "yyyy-mm-dd", NULL (and an empty text) as an empty cell. Two rows are the
// same data when their texts are equal.
using TableRows = QList<QStringList>;

// The rows of a table, in key order (in stored order for a table without key).
// Throws DatabaseError.
TableRows readTableRows(const QSqlDatabase& db, const TableDef& table);

// The rows as CSV text: a header of the table's field names, then one line per row.
QString tableCsv(const TableDef& table, const TableRows& rows);

// The rows of a CSV table, in the table's field order and in key order. False,
// with `error` ("línea N: ..."), when the header lacks a field of the table,
// names one it does not have or names one twice, or a cell is not a value of its
// field; two rows with the same key are refused too.
bool rowsFromCsv(const TableDef& table, const CsvTable& csv, TableRows& rows, QString& error);

// The key of a row ("202601", "2024"); the row number from 1 for a table
// without key.
QString rowKey(const TableDef& table, const TableRows& rows, int row);

// Every row of each named table becomes those rows. Runs inside the caller's
// transaction; throws DatabaseError, naming the table, when a statement fails.
void replaceTables(const QSqlDatabase& db, const std::map<QString, TableRows>& tables);

// A write transaction taken at once (BEGIN IMMEDIATE): from its start nobody else
// writes to the file, so a copy of the file made meanwhile holds the data the
// transaction starts from. Rolled back unless committed. Both throw DatabaseError.
class WriteTransaction {
public:
    explicit WriteTransaction(const QSqlDatabase& db);
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;
    void commit();

private:
    QSqlDatabase db_;
    bool open_ = false;
};

}  // namespace qv::refdata
