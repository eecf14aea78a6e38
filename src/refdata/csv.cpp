/*
 * Parses CSV text into a header and rows, each row keeping the source line where it begins.
 * splitRecords walks the text one character at a time, tracking whether it is inside quotes.
 * parseCsv then takes the first record as the header, trims its names and rejects any row whose
 * cell count differs from the header's.
 */
#include "refdata/csv.h"

namespace qv::refdata {

namespace {

// Splits the text into rows of cells; quoted cells may hold commas, quotes ("")
// and line breaks.
bool splitRecords(const QString& text, QList<QStringList>& records, QList<int>& lines, QString& error)
{
    QStringList row;
    QString cell;
    bool quoted = false;
    bool cellStarted = false;
    int line = 1;
    int rowLine = 1;
    auto endRow = [&] {
        row << cell;
        // An empty line is skipped. A line holding only a quoted empty cell ("") is kept, because
        // cellStarted is set.
        const bool blank = row.size() == 1 && row[0].isEmpty() && !cellStarted;
        if (!blank) {
            records << row;
            lines << rowLine;
        }
        row.clear();
        cell.clear();
        cellStarted = false;
    };
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // A doubled quote inside a quoted cell is one literal quote, so "a""b" gives a"b.
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                    cell += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                // Lines are still counted inside quotes so later rows keep their true line, while
                // rowLine stays at the row's start.
                if (c == QLatin1Char('\n'))
                    ++line;
                cell += c;
            }
            continue;
        }
        // A quote opens a quoted cell only at the start of a cell. Elsewhere it is kept as text,
        // so ab"c stays ab"c.
        if (c == QLatin1Char('"') && cell.isEmpty()) {
            quoted = true;
            cellStarted = true;
        } else if (c == QLatin1Char(',')) {
            row << cell;
            cell.clear();
            cellStarted = true;
        } else if (c == QLatin1Char('\n')) {
            endRow();
            ++line;
            rowLine = line;
        } else if (c != QLatin1Char('\r')) {
            cell += c;
            cellStarted = true;
        }
    }
    if (quoted) {
        error = QStringLiteral("line %1: quoted cell not closed").arg(rowLine);
        return false;
    }
    // A last line with no trailing line break still becomes a row.
    if (!cell.isEmpty() || !row.isEmpty() || cellStarted)
        endRow();
    return true;
}

}  // namespace

bool parseCsv(const QString& text, CsvTable& table, QString& error)
{
    QList<QStringList> records;
    QList<int> lines;
    if (!splitRecords(text, records, lines, error))
        return false;
    table = CsvTable();
    // Empty text, or text with only blank lines, has no header.
    if (records.isEmpty()) {
        error = QStringLiteral("line 1: no header row");
        return false;
    }
    table.header = records.takeFirst();
    lines.removeFirst();
    for (QString& name : table.header)
        name = name.trimmed();
    for (int r = 0; r < records.size(); ++r) {
        if (records[r].size() != table.header.size()) {
            error = QStringLiteral("line %1: %2 cells, the header has %3")
                        .arg(lines[r])
                        .arg(records[r].size())
                        .arg(table.header.size());
            return false;
        }
    }
    table.rows = records;
    table.lines = lines;
    return true;
}

}  // namespace qv::refdata
