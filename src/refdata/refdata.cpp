/*
 * Opens an SQLite reference file under a connection name of its own, converts its rows into the
 * structs of rows.h, and keeps the month-keyed and CPI tables in memory once read. Lookups go
 * through fresh(), which may drop that memory when another program has committed to the file, then
 * through monthRows() or cpiRows(), which read a whole table in key order through a prepared query
 * kept in queries_. The writes run in a Transaction and call tablesChanged() after committing,
 * because the data version only changes for writes from other connections. Unknown CPI table names
 * and failed statements become DatabaseError.
 */
#include "refdata/refdata.h"

#include "refdata/schema.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

#include <algorithm>
#include <vector>

namespace qv::refdata {

namespace {

const char* const kCpiTables[] = {"IPC92", "IPC01", "IPC06", "IPC11", "IPC16", "IPC21"};
const char* const kCpiMonths[] = {"GEN", "FEB", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OCT", "NOV", "DES"};
const char* const kIndicorMonths[] = {"ENE", "FEB", "MAR", "ABR", "MAY", "JUN",
                                      "JUL", "AGO", "SET", "OCT", "NOV", "DIC"};

// Null, or a value that does not convert to a number, gives nothing, so an empty cell and a text
// cell read the same.
Amount amount(const QSqlRecord& r, const char* field)
{
    const QVariant v = r.value(QLatin1String(field));
    if (v.isNull())
        return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return d;
}

QString text(const QSqlRecord& r, const char* field)
{
    return r.value(QLatin1String(field)).toString();
}

// Only "1" or "true", in any case and with blanks around it, count as set; null and any other text
// read as false.
bool flag(const QSqlRecord& r, const char* field)
{
    const QVariant v = r.value(QLatin1String(field));
    if (v.isNull())
        return false;
    const QString t = v.toString().trimmed().toLower();
    return t == QLatin1String("1") || t == QLatin1String("true");
}

MinRow toMin(const QSqlRecord& r)
{
    MinRow m;
    m.ANYIMES = text(r, "ANYIMES");
    m.GEN = amount(r, "GEN");
    m.AUT = amount(r, "AUT");
    m.ACA = amount(r, "ACA");
    m.ACP = amount(r, "ACP");
    m.EHO = amount(r, "EHO");
    m.AUT55 = amount(r, "AUT55");
    m.OT1 = amount(r, "OT1");
    m.OT2 = amount(r, "OT2");
    m.OT3 = amount(r, "OT3");
    m.MIN1 = amount(r, "MIN1");
    m.MIN2 = amount(r, "MIN2");
    m.MIN3 = amount(r, "MIN3");
    m.TOPE = amount(r, "TOPE");
    m.EURO = flag(r, "EURO");
    return m;
}

PensionesRow toPensiones(const QSqlRecord& r)
{
    PensionesRow p;
    p.ANYIMES = text(r, "ANYIMES");
    p.JUB65CC = amount(r, "JUB65CC");
    p.JUB65SC = amount(r, "JUB65SC");
    p.JUB65UNI = amount(r, "JUB65UNI");
    p.JUBMEN65CC = amount(r, "JUBMEN65CC");
    p.JUBMEN65SC = amount(r, "JUBMEN65SC");
    p.JUBMEN65UNI = amount(r, "JUBMEN65UNI");
    p.INCAPGICC = amount(r, "INCAPGICC");
    p.INCAPGISC = amount(r, "INCAPGISC");
    p.INCAPGIUNI = amount(r, "INCAPGIUNI");
    p.INCAPABSCC = amount(r, "INCAPABSCC");
    p.INCAPABSSC = amount(r, "INCAPABSSC");
    p.INCAPABSUNI = amount(r, "INCAPABSUNI");
    p.INCAPTOT6064CC = amount(r, "INCAPTOT6064CC");
    p.INCAPTOT6064SC = amount(r, "INCAPTOT6064SC");
    p.INCAPTOT6064UNI = amount(r, "INCAPTOT6064UNI");
    p.INCAPTOTM60CC = amount(r, "INCAPTOTM60CC");
    p.INCAPTOTM60SC = amount(r, "INCAPTOTM60SC");
    p.INCAPTOTM60UNI = amount(r, "INCAPTOTM60UNI");
    p.SOVI = amount(r, "SOVI");
    p.PENMAX = amount(r, "PENMAX");
    p.SMI = amount(r, "SMI");
    p.NOCONTRIB1 = amount(r, "NOCONTRIB1");
    p.NOCONTRIB2 = amount(r, "NOCONTRIB2");
    return p;
}

IndicorRow toIndicor(const QSqlRecord& r)
{
    IndicorRow i;
    // Months the row leaves empty or non-numeric become 0 rather than nothing.
    i.BASE = text(r, "BASE").trimmed();
    i.DESDE = text(r, "DESDE");
    for (int m = 0; m < 12; ++m)
        i.K[m] = amount(r, kIndicorMonths[m]).value_or(0.0);
    return i;
}

IpcRow toIpc(const QString& table, const QSqlRecord& r)
{
    IpcRow row;
    row.table = table;
    row.ANY = r.value(QStringLiteral("ANY")).toInt();
    // Every CPI table but IPC92 carries a status column per month, named "C" plus the month
    // ("CGEN" beside "GEN").
    const bool withStatus = table != QLatin1String("IPC92");
    for (int m = 0; m < 12; ++m) {
        row.value[m] = amount(r, kCpiMonths[m]);
        if (withStatus)
            row.status[m] = text(r, (QByteArray("C") + kCpiMonths[m]).constData()).trimmed();
    }
    return row;
}

}  // namespace

DatabaseError::DatabaseError(const QString& message)
    : std::runtime_error(message.toStdString())
{
}

// Keeps whether the engine refused because of a lock, so callers can tell a busy file from a
// broken one.
DatabaseError::DatabaseError(const QSqlError& error)
    : std::runtime_error(error.text().toStdString())
    , locked_(isLockError(error))
{
}

bool isLockError(const QSqlError& error)
{
    // SQLITE_BUSY and SQLITE_LOCKED, with their extended codes.
    bool ok = false;
    // The low byte of an extended result code is its primary code: 517 & 0xff gives 5, a busy
    // file. A code that is not an integer never counts as a lock.
    const int code = error.nativeErrorCode().toInt(&ok) & 0xff;
    return ok && (code == 5 || code == 6);
}

std::unique_ptr<RefData> RefData::open(const QString& path, QString& error, bool* locked)
{
    if (!QFileInfo(path).isFile()) {
        error = QStringLiteral("No existe el fichero %1").arg(path);
        return nullptr;
    }
    // A fresh name per opening lets several RefData objects share the process without taking each
    // other's connection.
    const QString connection = QStringLiteral("qv-refdata-") + QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        // A locked file is retried for up to 5000 ms before a statement fails.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        bool ok = db.open();
        if (ok) {
            // SQLite opens any file lazily; the first read tells whether it is a database.
            QSqlQuery probe(db);
            ok = probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
            if (!ok) {
                error = probe.lastError().text();
                // `locked` is written only when the probe fails; on success or on a failed open()
                // it is left as the caller set it.
                if (locked)
                    *locked = isLockError(probe.lastError());
            }
        } else {
            error = db.lastError().text();
        }
        // On success the connection stays registered and is removed by the destructor.
        if (ok)
            return std::unique_ptr<RefData>(new RefData(path, connection));
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return nullptr;
}

// Rows of a month-keyed table in key order, read once.
template <class Row>
struct MonthRows {
    bool loaded = false;
    QStringList keys;
    std::vector<Row> rows;
};

// Shared by every lookup; replaced as a whole by tablesChanged(). A table whose `loaded` is false,
// or a CPI name absent from `cpi`, is read on its next lookup.
struct RefData::Cache {
    quint64 dataVersion = 0;
    QElapsedTimer lastCheck;
    MonthRows<MinRow> min;
    MonthRows<PensionesRow> pensiones;
    MonthRows<FactorRow> factors;
    MonthRows<IndicorRow> indicor;
    std::map<QString, std::map<int, IpcRow>> cpi;  // by table, then year
};

RefData::RefData(const QString& path, const QString& connection)
    : path_(path)
    , connection_(connection)
    , cache_(std::make_unique<Cache>())
{
}

RefData::~RefData()
{
    // The prepared queries are destroyed before the connection is closed and removed, because
    // removing a connection that queries still use makes Qt warn.
    queries_.clear();
    {
        QSqlDatabase db = QSqlDatabase::database(connection_, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connection_);
}

QSqlDatabase RefData::database() const
{
    return QSqlDatabase::database(connection_, false);
}

// One query per distinct SQL text, prepared once and reused; callers share the returned object, so
// each use must exec and finish it before another use of the same text. A statement that fails to
// prepare throws and is not kept.
QSqlQuery& RefData::prepared(const QString& sql) const
{
    auto it = queries_.find(sql);
    if (it == queries_.end()) {
        auto q = std::make_unique<QSqlQuery>(database());
        q->setForwardOnly(true);
        if (!q->prepare(sql))
            throw DatabaseError(q->lastError());
        it = queries_.emplace(sql, std::move(q)).first;
    }
    return *it->second;
}

namespace {

// Runs a prepared query and returns its first row (empty record when none).
QSqlRecord firstRow(QSqlQuery& q)
{
    if (!q.exec())
        throw DatabaseError(q.lastError());
    QSqlRecord r;
    if (q.next())
        r = q.record();
    q.finish();  // releases the read lock for other programs sharing the file
    return r;
}

// Every row of a query, converted.
template <class Row, class Convert>
void readAll(QSqlQuery& q, MonthRows<Row>& out, const char* key, Convert convert)
{
    if (!q.exec())
        throw DatabaseError(q.lastError());
    // Reset only after exec succeeds, so a failing read throws and leaves the previous rows and
    // `loaded` unchanged.
    out = MonthRows<Row>();
    while (q.next()) {
        const QSqlRecord r = q.record();
        out.keys << r.value(QLatin1String(key)).toString();
        out.rows.push_back(convert(r));
    }
    q.finish();
    out.loaded = true;
}

// Returns a copy of the row, so it stays valid after a later tablesChanged() replaces the cache.
template <class Row>
std::optional<Row> inForce(const MonthRows<Row>& table, const QString& month)
{
    const int i = RefData::indexInForce(table.keys, month);
    return i < 0 ? std::nullopt : std::optional<Row>(table.rows[i]);
}

template <class Row>
std::optional<Row> lastOf(const MonthRows<Row>& table)
{
    return table.rows.empty() ? std::nullopt : std::optional<Row>(table.rows.back());
}

FactorRow toFactor(const QSqlRecord& r)
{
    return FactorRow{text(r, "ANYMES"), amount(r, "FACTOR"), flag(r, "DEFINITIVO")};
}

}  // namespace

int RefData::indexInForce(const QStringList& keys, const QString& month)
{
    if (keys.isEmpty())
        return -1;
    // Keys are compared as strings, which keeps time order for fixed-width "yyyymm" keys. With
    // keys "201901" and "202001": month "201906" gives index 0, "202003" gives 1, and "201801",
    // before every key, gives 0.
    const auto after = std::upper_bound(keys.begin(), keys.end(), month);
    return after == keys.begin() ? 0 : int(after - keys.begin()) - 1;
}

void RefData::tablesChanged() const
{
    // The version survives the reset so fresh() does not clear again for a change already handled;
    // lastCheck becomes invalid, so the next fresh() asks the file at once.
    const quint64 version = cache_->dataVersion;
    *cache_ = Cache();
    cache_->dataVersion = version;
}

// Drops the rows read when another program has written to the file since;
// asking the file costs a query, so it is asked at most every quarter second.
RefData::Cache& RefData::fresh() const
{
    Cache& c = *cache_;
    // First call: lastCheck is invalid, so the version is only recorded and nothing is dropped.
    if (c.lastCheck.isValid() && c.lastCheck.elapsed() < 250)
        return c;
    const QSqlRecord r = firstRow(prepared(QStringLiteral("PRAGMA data_version")));
    const quint64 version = r.value(0).toULongLong();
    // tablesChanged() assigns into *cache_ in place, so `c` still refers to the live cache
    // afterwards.
    if (c.lastCheck.isValid() && version != c.dataVersion)
        tablesChanged();
    c.dataVersion = version;
    c.lastCheck.start();
    return c;
}

QStringList RefData::missingFromSchema() const
{
    QStringList missing;
    const QSqlDatabase db = database();
    const QStringList present = db.tables();
    // A missing table is reported once and its fields are not listed; the rest follow schema
    // order.
    for (const TableDef& table : schemaTables()) {
        QString found;
        for (const QString& p : present) {
            // Table names are matched case-insensitively; the name as the file spells it is used
            // to read its fields.
            if (p.compare(table.name, Qt::CaseInsensitive) == 0)
                found = p;
        }
        if (found.isEmpty()) {
            missing << QStringLiteral("tabla %1").arg(table.name);
            continue;
        }
        const QSqlRecord fields = db.record(found);
        for (const FieldDef& f : table.fields) {
            if (fields.indexOf(f.name) < 0)
                missing << QStringLiteral("campo %1.%2").arg(table.name, f.name);
        }
    }
    return missing;
}

bool RefData::hasTable(const QString& name) const
{
    const QStringList present = database().tables();
    return std::any_of(present.begin(), present.end(),
                       [&](const QString& t) { return t.compare(name, Qt::CaseInsensitive) == 0; });
}

std::optional<ControlRow> RefData::control() const
{
    // Not cached: CONTROL and EstimaLineal are queried on every call.
    const QSqlRecord r = firstRow(prepared(QStringLiteral("SELECT * FROM \"CONTROL\" LIMIT 1")));
    if (r.isEmpty())
        return std::nullopt;
    return ControlRow{text(r, "VERSIONDB"), text(r, "VERMINPROG"), text(r, "TIPO")};
}

std::optional<EstimaLinealRow> RefData::estimates() const
{
    const QSqlRecord r = firstRow(prepared(QStringLiteral("SELECT * FROM \"EstimaLineal\" LIMIT 1")));
    if (r.isEmpty())
        return std::nullopt;
    EstimaLinealRow e;
    // Empty or non-numeric estimates read as 0.
    e.EstIPC = amount(r, "EstIPC").value_or(0.0);
    e.EstMinCot = amount(r, "EstMinCot").value_or(0.0);
    e.EstTopeCot = amount(r, "EstTopeCot").value_or(0.0);
    e.EstTopePension = amount(r, "EstTopePension").value_or(0.0);
    e.EstMinPension = amount(r, "EstMinPension").value_or(0.0);
    e.Actualizar = flag(r, "Actualizar");
    return e;
}

template <class Rows, class Convert>
const Rows& RefData::monthRows(Rows& rows, const char* table, const char* key, Convert convert) const
{
    // ORDER BY the key gives the ascending keys indexInForce() needs; the rows are read once until
    // the cache is reset.
    if (!rows.loaded) {
        // Table and key are names of this file, never text from the data.
        QSqlQuery& q = prepared(
            QStringLiteral("SELECT * FROM \"%1\" ORDER BY \"%2\"").arg(QLatin1String(table), QLatin1String(key)));
        readAll(q, rows, key, convert);
    }
    return rows;
}

std::optional<MinRow> RefData::minInForce(const QString& month) const
{
    // fresh() runs first so that rows changed by another program are dropped before the cached
    // table is used.
    return inForce(monthRows(fresh().min, "MIN", "ANYIMES", toMin), month);
}

std::optional<PensionesRow> RefData::pensionsInForce(const QString& month) const
{
    return inForce(monthRows(fresh().pensiones, "PENSIONES", "ANYIMES", toPensiones), month);
}

std::optional<FactorRow> RefData::factorInForce(const QString& month) const
{
    return inForce(monthRows(fresh().factors, "FACTORS", "ANYMES", toFactor), month);
}

std::optional<IndicorRow> RefData::indicorInForce(const QString& month) const
{
    return inForce(monthRows(fresh().indicor, "INDICOR", "DESDE", toIndicor), month);
}

std::optional<MinRow> RefData::lastMin() const
{
    return lastOf(monthRows(fresh().min, "MIN", "ANYIMES", toMin));
}

std::optional<PensionesRow> RefData::lastPensions() const
{
    return lastOf(monthRows(fresh().pensiones, "PENSIONES", "ANYIMES", toPensiones));
}

std::optional<IndicorRow> RefData::lastIndicor() const
{
    return lastOf(monthRows(fresh().indicor, "INDICOR", "DESDE", toIndicor));
}

std::optional<QString> RefData::cpiTableName(const QString& name)
{
    // Returns the canonical spelling, so "ipc01 " and "IPC01" use the same cache entry and the
    // same statement.
    const QString wanted = name.trimmed();
    for (const char* t : kCpiTables) {
        if (wanted.compare(QLatin1String(t), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(t);
    }
    return std::nullopt;
}

namespace {

QString knownCpiTable(const QString& table)
{
    const auto name = RefData::cpiTableName(table);
    // An unknown name throws instead of returning nothing, so cpiYear(), lastCpiYear() and
    // cpiYears() throw for it too.
    if (!name)
        throw DatabaseError(QStringLiteral("Tabla de IPC desconocida: %1").arg(table));
    return *name;
}

}  // namespace

const std::map<int, IpcRow>& RefData::cpiRows(const QString& name) const
{
    Cache& c = fresh();
    auto rows = c.cpi.find(name);
    if (rows == c.cpi.end()) {
        // The name is one of the known tables, never text from the data.
        QSqlQuery& q = prepared(QStringLiteral("SELECT * FROM \"%1\" ORDER BY \"ANY\"").arg(name));
        if (!q.exec())
            throw DatabaseError(q.lastError());
        std::map<int, IpcRow> years;
        while (q.next()) {
            IpcRow row = toIpc(name, q.record());
            // The map orders the rows by year; if two rows share a year, the later one read
            // replaces the earlier.
            years[row.ANY] = row;
        }
        q.finish();
        rows = c.cpi.emplace(name, std::move(years)).first;
    }
    return rows->second;
}

std::optional<IpcRow> RefData::cpiYear(const QString& table, int year) const
{
    // The reference points into the cache and is used before any other lookup could reset it.
    const auto& years = cpiRows(knownCpiTable(table));
    const auto it = years.find(year);
    return it == years.end() ? std::nullopt : std::optional<IpcRow>(it->second);
}

std::optional<IpcRow> RefData::lastCpiYear(const QString& table) const
{
    const auto& years = cpiRows(knownCpiTable(table));
    return years.empty() ? std::nullopt : std::optional<IpcRow>(years.rbegin()->second);
}

QList<IpcRow> RefData::cpiYears(const QString& table) const
{
    QList<IpcRow> rows;
    for (const auto& [year, row] : cpiRows(knownCpiTable(table)))
        rows << row;
    return rows;
}

namespace {

// One transaction; rolled back unless committed.
class Transaction {
public:
    // Keeps its own handle to the connection; a constructor that throws leaves no transaction
    // open.
    explicit Transaction(const QSqlDatabase& db)
        : db_(db)
    {
        if (!db_.transaction())
            throw DatabaseError(db_.lastError());
    }
    ~Transaction()
    {
        // Reached without commit() when a statement throws, so nothing of a failed write stays in
        // the file.
        if (!committed_)
            db_.rollback();
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit()
    {
        // A failed commit throws with committed_ still false, so the destructor rolls back.
        if (!db_.commit())
            throw DatabaseError(db_.lastError());
        committed_ = true;
    }

private:
    QSqlDatabase db_;
    bool committed_ = false;
};

void run(QSqlQuery& q)
{
    if (!q.exec())
        throw DatabaseError(q.lastError());
}

QVariant orNull(const Amount& a)
{
    // A null of type double, so the cell is bound as NULL rather than as a number.
    return a ? QVariant(*a) : QVariant(QMetaType(QMetaType::Double));
}

}  // namespace

void RefData::replaceCpiYears(const QString& table, const QList<IpcRow>& years)
{
    // An empty list changes nothing: there is no first year to delete from.
    if (years.isEmpty())
        return;
    const QString name = knownCpiTable(table);
    const bool withStatus = name != QLatin1String("IPC92");
    // Column order here fixes the bind order below: ANY, the twelve months, then the twelve status
    // columns, 25 marks in all, or 13 for IPC92.
    QStringList fields{QStringLiteral("\"ANY\"")};
    for (const char* m : kCpiMonths)
        fields << QStringLiteral("\"%1\"").arg(QLatin1String(m));
    if (withStatus) {
        for (const char* m : kCpiMonths)
            fields << QStringLiteral("\"C%1\"").arg(QLatin1String(m));
    }
    QStringList marks;
    for (qsizetype i = 0; i < fields.size(); ++i)
        marks << QStringLiteral("?");
    {
        Transaction t(database());
        QSqlQuery drop(database());
        // Every year from the first given one on is removed: with 2020 to 2024 stored and years
        // 2023 and 2024 given, 2023 and 2024 are deleted and written again while 2020 to 2022
        // stay.
        drop.prepare(QStringLiteral("DELETE FROM \"%1\" WHERE \"ANY\" >= ?").arg(name));
        drop.addBindValue(years.first().ANY);
        run(drop);
        QSqlQuery add(database());
        add.prepare(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                        .arg(name, fields.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
        for (const IpcRow& row : years) {
            add.addBindValue(row.ANY);
            for (const Amount& v : row.value)
                add.addBindValue(orNull(v));
            if (withStatus) {
                for (const QString& s : row.status)
                    add.addBindValue(s.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s));
            }
            run(add);
        }
        t.commit();
    }
    // After commit only: a throw above skips it, and the cache still matches the unchanged table.
    tablesChanged();
}

void RefData::saveEstimates(const EstimaLinealRow& row)
{
    const QVariantList values = {row.EstIPC,         row.EstMinCot,     row.EstTopeCot,
                                 row.EstTopePension, row.EstMinPension, row.Actualizar ? 1 : 0};
    Transaction t(database());
    QSqlQuery q(database());
    q.prepare(
        QStringLiteral("UPDATE \"EstimaLineal\" SET \"EstIPC\" = ?, \"EstMinCot\" = ?, \"EstTopeCot\" = ?, "
                       "\"EstTopePension\" = ?, \"EstMinPension\" = ?, \"Actualizar\" = ? "
                       "WHERE rowid = (SELECT min(rowid) FROM \"EstimaLineal\")"));
    for (const QVariant& v : values)
        q.addBindValue(v);
    run(q);
    // No row updated means the table is empty; the values are bound again because the query is
    // prepared anew.
    if (q.numRowsAffected() == 0) {
        q.prepare(
            QStringLiteral("INSERT INTO \"EstimaLineal\" (\"EstIPC\", \"EstMinCot\", \"EstTopeCot\", "
                           "\"EstTopePension\", \"EstMinPension\", \"Actualizar\") VALUES (?, ?, ?, ?, ?, ?)"));
        for (const QVariant& v : values)
            q.addBindValue(v);
        run(q);
    }
    t.commit();
}

std::optional<IrpfRow> RefData::irpfLink(int year) const
{
    QSqlQuery& q = prepared(QStringLiteral("SELECT * FROM \"IRPF\" WHERE \"ANY\" = ?"));
    // The year is bound as text, not as a number.
    q.bindValue(0, QString::number(year));
    const QSqlRecord r = firstRow(q);
    if (r.isEmpty())
        return std::nullopt;
    return IrpfRow{text(r, "ANY"), text(r, "WEBAEAT").trimmed()};
}

// Not cached: every call reads DATOS again, ordered by NUM.
QList<DatosRow> RefData::servers() const
{
    QSqlQuery& q = prepared(QStringLiteral("SELECT * FROM \"DATOS\" ORDER BY \"NUM\""));
    if (!q.exec())
        throw DatabaseError(q.lastError());
    QList<DatosRow> rows;
    while (q.next()) {
        const QSqlRecord r = q.record();
        DatosRow d;
        d.NUM = r.value(QStringLiteral("NUM")).toInt();
        d.NOMBRE = text(r, "NOMBRE");
        d.HOST = text(r, "HOST");
        d.USUARIO = text(r, "USUARIO");
        d.PASSWORD = text(r, "PASSWORD");
        d.DIRECTORIO = text(r, "DIRECTORIO");
        d.PAG_WEB = text(r, "PAG_WEB");
        d.DIR_CORREO = text(r, "DIR_CORREO");
        d.PAG_WEB_DOWN = text(r, "PAG_WEB_DOWN");
        rows << d;
    }
    q.finish();
    return rows;
}

}  // namespace qv::refdata
