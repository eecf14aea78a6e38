#pragma once
// Builds the reference database file from the schema and the tables as text.

#include <QString>

namespace qv::refdata {

// Creates the database at `outPath` with every table of the schema and loads each
// table from `<dataDir>/<TABLE>.csv` when that file exists (a table without a file
// stays empty). The file is written aside and renamed over `outPath` only when
// complete. Returns an empty text on success, otherwise what went wrong, naming
// the file and line.
QString buildDatabase(const QString& dataDir, const QString& outPath);

}  // namespace qv::refdata
