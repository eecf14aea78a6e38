#pragma once
// Comma-separated text as the reference tables are shipped: a header row of field
// names, "," between cells, cells with "," or quotes written between double quotes.

#include <QList>
#include <QString>
#include <QStringList>

namespace qv::refdata {

struct CsvTable {
    QStringList header;
    QList<QStringList> rows;
    QList<int> lines;  // line number in the text of each row, for messages
};

// Returns false and sets `error` ("line N: ...") when a quoted cell is left open
// or a row has another number of cells than the header.
bool parseCsv(const QString& text, CsvTable& table, QString& error);

}  // namespace qv::refdata
