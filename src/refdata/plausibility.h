#pragma once
// Reference values no published table can hold: a CPI, a base or a pension that
// is not positive, an amount far out of the range of the rows around it (a
// slipped decimal point, 1e308), an empty maximum pension. The start-up check
// refuses a database holding one, and the table editors refuse to store one.

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <optional>

namespace qv::refdata {

class RefData;

struct ImplausibleValue {
    QString table;
    QString row;  // the row's key ("202401", "2022"); "1" for a one-row table
    QString field;
    QString value;  // as read, empty when missing
    QString reason;
    // "tabla MIN, fila 201901, campo GEN: -5 no es un valor posible"
    QString text() const;
};

// The worst implausible value among `rows`, every row of `table` (any order):
// a missing or impossible value first, then the one furthest from its
// neighbours. Nothing for a table without checks or with none found.
std::optional<ImplausibleValue> implausibleValueIn(const QString& table, const QList<QSqlRecord>& rows);

// The same over the checked tables of the database (the CPI tables, MIN,
// PENSIONES, INDICOR, FACTORS, EstimaLineal), the first table with one.
// Throws DatabaseError when a table cannot be read.
std::optional<ImplausibleValue> implausibleValue(const RefData& db);

}  // namespace qv::refdata
