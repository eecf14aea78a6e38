#pragma once
// The layout of every reference table, taken from the schema text that ships with
// the data (data/refdata/schema.sql, compiled into the program).

#include <QList>
#include <QString>
#include <QStringList>

namespace qv::refdata {

struct FieldDef {
    enum class Kind { Integer, Double, Text, Date, Boolean };
    QString name;
    Kind kind = Kind::Text;
    int maxLength = 0;  // texts only; 0 = no limit
};

struct TableDef {
    QString name;
    QList<FieldDef> fields;
    QStringList key;                                   // fields of its unique index; empty when rows have no key
    const FieldDef* field(const QString& name) const;  // case-insensitive
};

// The schema as SQL statements (comments removed), in their order.
QStringList schemaStatements();

// Every table of the schema with its fields, in the order of the schema.
const QList<TableDef>& schemaTables();

// The table of that name (case-insensitive), or null.
const TableDef* schemaTable(const QString& name);

}  // namespace qv::refdata
