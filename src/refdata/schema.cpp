#include "refdata/schema.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

namespace qv::refdata {

extern const char* const kSchemaSql;

namespace {

// Maps a declared column type to a kind: "INTEGER" starts with INT and gives Integer, while
// "VARCHAR(40)" gives Text with maxLength 40. A type matching none of the names, such as "TEXT",
// gives Text with maxLength 0.
FieldDef::Kind kindOf(const QString& declared, int& maxLength)
{
    const QString t = declared.trimmed().toUpper();
    maxLength = 0;
    if (t.startsWith(QLatin1String("INT")))
        return FieldDef::Kind::Integer;
    if (t == QLatin1String("DOUBLE") || t == QLatin1String("REAL") || t == QLatin1String("FLOAT"))
        return FieldDef::Kind::Double;
    if (t == QLatin1String("DATE"))
        return FieldDef::Kind::Date;
    if (t == QLatin1String("BOOLEAN"))
        return FieldDef::Kind::Boolean;
    // Static so the pattern is compiled once; the first parenthesised number is taken as the
    // length.
    static const QRegularExpression sized(QStringLiteral("\\((\\d+)\\)"));
    const auto m = sized.match(t);
    if (m.hasMatch())
        maxLength = m.captured(1).toInt();
    return FieldDef::Kind::Text;
}

QList<TableDef> readTables()
{
    QList<TableDef> tables;
    // A named connection of its own, so the program's default connection is left alone.
    const QString connection = QStringLiteral("qv-schema-reader");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(QStringLiteral(":memory:"));
        if (db.open()) {
            QSqlQuery q(db);
            for (const QString& statement : schemaStatements())
                q.exec(statement);
            // Ordering by rowid lists the tables in the order the statements created them.
            q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"));
            QStringList names;
            while (q.next())
                names << q.value(0).toString();
            for (const QString& name : names) {
                TableDef table;
                table.name = name;
                QSqlQuery info(db);
                // table_info gives the column name in column 1 and the declared type in column 2.
                info.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(name));
                while (info.next()) {
                    FieldDef f;
                    f.name = info.value(1).toString();
                    f.kind = kindOf(info.value(2).toString(), f.maxLength);
                    table.fields << f;
                }
                info.exec(QStringLiteral("PRAGMA index_list(\"%1\")").arg(name));
                QString unique;
                while (info.next()) {
                    // index_list gives the index name in column 1 and its unique flag in column 2;
                    // when several unique indexes exist, the last one listed becomes the key.
                    if (info.value(2).toInt() == 1)
                        unique = info.value(1).toString();
                }
                if (!unique.isEmpty()) {
                    // index_info gives the key columns in index order, with the column name in
                    // column 2; a table without a unique index keeps an empty key.
                    info.exec(QStringLiteral("PRAGMA index_info(\"%1\")").arg(unique));
                    while (info.next())
                        table.key << info.value(2).toString();
                }
                tables << table;
            }
        }
        db.close();
    }
    // Runs after the inner scope ends, so no QSqlDatabase or QSqlQuery still uses the connection
    // when it is removed.
    QSqlDatabase::removeDatabase(connection);
    return tables;
}

}  // namespace

const FieldDef* TableDef::field(const QString& fieldName) const
{
    for (const FieldDef& f : fields) {
        if (f.name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return &f;
    }
    return nullptr;
}

QStringList schemaStatements()
{
    // Everything from the first "--" to the end of each line is dropped before the text is split
    // at every ';'.
    QStringList lines = QString::fromUtf8(kSchemaSql).split(QLatin1Char('\n'));
    for (QString& line : lines) {
        const int comment = line.indexOf(QLatin1String("--"));
        if (comment >= 0)
            line.truncate(comment);
    }
    QStringList statements;
    for (const QString& s : lines.join(QLatin1Char('\n')).split(QLatin1Char(';'))) {
        // Pieces that are only blank, such as the one after the last ';', are skipped.
        if (!s.trimmed().isEmpty())
            statements << s.trimmed();
    }
    return statements;
}

const QList<TableDef>& schemaTables()
{
    static const QList<TableDef> tables = readTables();
    return tables;
}

const TableDef* schemaTable(const QString& name)
{
    for (const TableDef& t : schemaTables()) {
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    }
    return nullptr;
}

}  // namespace qv::refdata
