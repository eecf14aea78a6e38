#pragma once
// The reference database: opening it, checking it against the schema, and every
// lookup of a reference row. No SQL is written outside this layer; every value
// that comes from outside is bound, never pasted into a statement.

#include "refdata/rows.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

class QSqlError;
class QSqlQuery;

namespace qv::refdata {

// A read of the database failed (damaged file, missing table, another program
// holding it locked). `what()` is UTF-8.
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const QString& message);
    explicit DatabaseError(const QSqlError& error);
    QString message() const { return QString::fromUtf8(what()); }
    bool locked() const { return locked_; }

private:
    bool locked_ = false;
};

// Whether the database engine failed because another connection holds the file.
bool isLockError(const QSqlError& error);

class RefData {
public:
    // Opens an existing database file for reading and writing, shared with other
    // programs. Null, with `error` set, when the file is missing or not a
    // database, or (`locked` set) while another program keeps it locked.
    static std::unique_ptr<RefData> open(const QString& path, QString& error, bool* locked = nullptr);
    ~RefData();
    RefData(const RefData&) = delete;
    RefData& operator=(const RefData&) = delete;

    const QString& path() const { return path_; }
    QSqlDatabase database() const;

    // What the file lacks of the schema ("tabla MIN", "campo MIN.TOPE"); empty
    // when every table and field is there.
    QStringList missingFromSchema() const;
    // Whether the file has a table of that name (case-insensitive).
    bool hasTable(const QString& name) const;

    // First row of CONTROL / EstimaLineal; nothing when the table is empty.
    std::optional<ControlRow> control() const;
    std::optional<EstimaLinealRow> estimates() const;

    // The row in force for month `month` ("yyyymm"): the row with the greatest key
    // not after it; the first row when the month lies before every row; nothing
    // when the table is empty.
    std::optional<MinRow> minInForce(const QString& month) const;
    std::optional<PensionesRow> pensionsInForce(const QString& month) const;
    std::optional<FactorRow> factorInForce(const QString& month) const;
    std::optional<IndicorRow> indicorInForce(const QString& month) const;
    std::optional<MinRow> lastMin() const;
    std::optional<PensionesRow> lastPensions() const;
    std::optional<IndicorRow> lastIndicor() const;

    // The one rule of the row in force, on keys in ascending order: the index of
    // the greatest key not after `month`, 0 when `month` lies before every key,
    // -1 when there are no keys.
    static int indexInForce(const QStringList& keys, const QString& month);

    // CPI tables by name ("IPC92", "IPC01" ... "IPC21"; blanks and case ignored).
    static std::optional<QString> cpiTableName(const QString& name);
    std::optional<IpcRow> cpiYear(const QString& table, int year) const;
    std::optional<IpcRow> lastCpiYear(const QString& table) const;
    // Every year of a CPI table, in year order.
    QList<IpcRow> cpiYears(const QString& table) const;

    std::optional<IrpfRow> irpfLink(int year) const;
    QList<DatosRow> servers() const;

    // Writes. Each one is a single transaction: when it fails, DatabaseError says
    // why and the table is left as it was. The next lookup sees what was written.
    //
    // The years of a CPI table from the first year of `years` on become `years`:
    // later years that `years` does not hold are gone.
    void replaceCpiYears(const QString& table, const QList<IpcRow>& years);
    // The first row of EstimaLineal becomes `row` (added when the table is empty).
    void saveEstimates(const EstimaLinealRow& row);

    // Month-keyed and CPI rows are kept in memory once read. Call this after
    // writing reference rows through database(): the next lookup reads them
    // again. Rows changed by another program sharing the file are seen within a
    // quarter of a second.
    void tablesChanged() const;

private:
    struct Cache;

    RefData(const QString& path, const QString& connection);
    QSqlQuery& prepared(const QString& sql) const;
    Cache& fresh() const;
    const std::map<int, IpcRow>& cpiRows(const QString& name) const;
    template <class Rows, class Convert>
    const Rows& monthRows(Rows& rows, const char* table, const char* key, Convert convert) const;

    QString path_;
    QString connection_;
    mutable std::map<QString, std::unique_ptr<QSqlQuery>> queries_;
    std::unique_ptr<Cache> cache_;
};

}  // namespace qv::refdata
