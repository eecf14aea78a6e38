#pragma once
// Builds the reference database file from the schema and the tables as text.

#include <QString>
#include <QVariant>

namespace qv::refdata {

// Creates the database at `outPath` with every table of the schema and loads each
// table from `<dataDir>/<TABLE>.csv` when that file exists (a table without a file
// stays empty). The file is written aside and renamed over `outPath` only when
// complete. Returns an empty text on success, otherwise what went wrong, naming
// the file and line.
QString buildDatabase(const QString& dataDir, const QString& outPath);

struct FieldDef;

// One cell of a table as text converted to the value stored for the field (empty
// cells are NULL). False with `error` naming the field when the text is not a
// value of the field's type or is too long.
bool cellValue(const FieldDef& field, const QString& cell, QVariant& value, QString& error);

}  // namespace qv::refdata
