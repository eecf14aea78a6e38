/*
 * Adapts QSqlTableModel to one reference table with manual submit, rows sorted by key and all read
 * at once. Typed text is turned into stored values by convertir, which checks it against the
 * schema: its kind, negative numbers, the key's form, the allowed values and the length. The
 * grid's setData and the record editor both use convertir. guardar checks the changed rows' keys,
 * checks the plausibility of every row, and then writes in one transaction through escribir. A
 * failed write reads the file again. borrarFila also writes at once, through the same path.
 */
#include "maintenance/modelotabla.h"

#include "common/texts.h"
#include "refdata/plausibility.h"
#include "refdata/refdata.h"
#include "refdata/schema.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlRecord>
#include <map>

namespace qv {

namespace {

using Kind = refdata::FieldDef::Kind;

bool esMes(const QString& t)
{
    // Year and month as aaaamm with a month of 01–12: "202412" matches; "202413" and "20241" do
    // not.
    static const QRegularExpression mes(QStringLiteral("^[0-9]{4}(0[1-9]|1[0-2])$"));
    return mes.match(t).hasMatch();
}

}  // namespace

QString MensajeNoGrabado(const QString& tabla, const QString& error)
{
    // The driver's error text follows on its own line.
    return QStringLiteral("No se ha podido grabar en la tabla %1; no se ha cambiado nada.\n%2").arg(tabla, error);
}

ModeloTabla::ModeloTabla(refdata::RefData& bd, DefinicionTabla definicion, QObject* parent)
    : QSqlTableModel(parent, bd.database())
    , bd_(bd)
    , def_(std::move(definicion))
{
    setTable(def_.tabla);
    // Edits wait in the model's buffer until escribir calls submitAll.
    setEditStrategy(QSqlTableModel::OnManualSubmit);
    // Rows are found by their key: the tables have a unique index on it, not a
    // primary key the driver would report.
    QSqlIndex clave(def_.tabla, def_.clave);
    clave.append(record().field(def_.clave));
    setPrimaryKey(clave);
    // An ascending key sort makes the last row the highest key, which EditorFichas::ultimaClave
    // relies on.
    setSort(fieldIndex(def_.clave), Qt::AscendingOrder);
    if (def_.alInsertar)
        connect(this, &QSqlTableModel::primeInsert, this, [this](int, QSqlRecord& r) { def_.alInsertar(r); });
    select();
}

QString ModeloTabla::titulo(const QString& campo) const
{
    const auto it = def_.titulos.find(campo);
    // A field with no caption shows its own name.
    return it == def_.titulos.end() ? campo : it->second;
}

bool ModeloTabla::select()
{
    const bool ok = QSqlTableModel::select();
    // Every row at once: a half-read query would keep the file locked for reading.
    while (canFetchMore())
        fetchMore();
    leidas_ = rowCount();
    return ok;
}

int ModeloTabla::filaDeClave(const QVariant& clave) const
{
    const int col = fieldIndex(def_.clave);
    // Keys are compared as trimmed text in the edit role, so a stored 2024 matches the typed "2024
    // " and display formatting plays no part.
    const QString buscada = clave.toString().trimmed();
    for (int i = 0; i < rowCount(); ++i) {
        if (QSqlTableModel::data(index(i, col), Qt::EditRole).toString().trimmed() == buscada)
            return i;
    }
    return -1;
}

QSqlRecord ModeloTabla::registroNuevo() const
{
    QSqlRecord r = record();
    if (def_.alInsertar)
        def_.alInsertar(r);
    return r;
}

int ModeloTabla::anyadirFila(const QSqlRecord& fila)
{
    // A new row goes to the end of the buffer, so its index is rowCount() - 1; -1 means the insert
    // was refused.
    return insertRecord(-1, fila) ? rowCount() - 1 : -1;
}

ResultadoRegla ModeloTabla::convertir(const QString& campo, const QString& texto, QVariant& valor) const
{
    const refdata::TableDef* tabla = refdata::schemaTable(def_.tabla);
    const refdata::FieldDef* f = tabla ? tabla->field(campo) : nullptr;
    const int col = fieldIndex(campo);
    // A field missing from either the schema or the model's record is refused by name.
    if (!f || col < 0)
        return Rechazo{QStringLiteral("La tabla %1 no tiene el campo %2").arg(def_.tabla, campo), Campo::ColumnaTabla,
                       campo};
    const QString t = texto.trimmed();
    const QMetaType tipo = record().field(col).metaType();
    const bool esClave = campo == def_.clave;
    auto rechazo = [&](const QString& que) {
        return Rechazo{QStringLiteral("%1: \"%2\" %3").arg(titulo(campo), t, que), Campo::ColumnaTabla, campo};
    };

    // An empty text clears a non-key field to a null of the column's type. An empty key goes on
    // and is refused by the year or month check.
    if (t.isEmpty() && !esClave) {
        valor = QVariant(tipo);
        return std::nullopt;
    }
    switch (f->kind) {
    case Kind::Double: {
        const auto n = parseNumber(t);
        if (!n)
            return rechazo(QStringLiteral("no es un número"));
        // No index, base, pension or coefficient of these tables is negative.
        if (*n < 0)
            return rechazo(QStringLiteral("no puede ser negativo"));
        valor = *n;
        return std::nullopt;
    }
    case Kind::Integer:
    case Kind::Boolean: {
        bool ok = false;
        const int n = t.toInt(&ok);
        // An integer key must be a four-digit year: "999" and "10000" are refused as "no es un
        // año".
        if (esClave && (!ok || n < 1000 || n > 9999))
            return rechazo(QStringLiteral("no es un año"));
        if (!ok)
            return rechazo(QStringLiteral("no es un número entero"));
        // Boolean fields share the integer path, so any integer is accepted for them.
        valor = n;
        return std::nullopt;
    }
    case Kind::Text:
    case Kind::Date:
        break;
    }
    // Text keys must be months in aaaamm form.
    if (esClave && !esMes(t))
        return rechazo(QStringLiteral("no es un mes de la forma aaaamm"));
    const auto permitidos = def_.valores.find(campo);
    // Allowed values match the trimmed text exactly, so "e" is refused where "E" is allowed.
    if (permitidos != def_.valores.end() && !permitidos->second.contains(t))
        return rechazo(QStringLiteral("no es ninguno de: ") + permitidos->second.join(QStringLiteral(", ")));
    // A maxLength of 0 or less means no limit.
    if (f->maxLength > 0 && t.size() > f->maxLength)
        return rechazo(QStringLiteral("tiene más de %1 caracteres").arg(f->maxLength));
    valor = t;
    return std::nullopt;
}

QString ModeloTabla::texto(const QString& campo, const QVariant& valor) const
{
    // Null values show as blank, not as "0".
    if (valor.isNull())
        return QString();
    const refdata::TableDef* tabla = refdata::schemaTable(def_.tabla);
    const refdata::FieldDef* f = tabla ? tabla->field(campo) : nullptr;
    if (f && f->kind == Kind::Double)
        return generalNumber(valor.toDouble());
    return valor.toString();
}

QVariant ModeloTabla::data(const QModelIndex& index, int role) const
{
    // The edit role keeps the stored value: record(row) is read through it.
    if (role != Qt::DisplayRole)
        return QSqlTableModel::data(index, role);
    // The display text is built from the raw stored value, the same way the record editor formats
    // it.
    return texto(record().fieldName(index.column()), QSqlTableModel::data(index, Qt::EditRole));
}

bool ModeloTabla::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // A null value is no typed text: the blank cells of a new row.
    if (role != Qt::EditRole || value.typeId() != QMetaType::QString || value.isNull())
        return QSqlTableModel::setData(index, value, role);
    QVariant convertido;
    // The typed cell is checked the same way as in the record editor; a refusal is emitted as
    // rechazado and the cell stays unchanged.
    if (const ResultadoRegla r = convertir(record().fieldName(index.column()), value.toString(), convertido)) {
        emit rechazado(r->mensaje);
        return false;
    }
    return QSqlTableModel::setData(index, convertido, role);
}

QVariant ModeloTabla::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columnCount())
        return titulo(record().fieldName(section));
    return QSqlTableModel::headerData(section, orientation, role);
}

bool ModeloTabla::filaCambiada(int fila) const
{
    for (int c = 0; c < columnCount(); ++c) {
        if (isDirty(index(fila, c)))
            return true;
    }
    return false;
}

// Only the rows being stored are judged: a row as the file holds it never
// stops another from being stored.
ResultadoRegla ModeloTabla::comprobarClaves() const
{
    const int col = fieldIndex(def_.clave);
    QStringList claves;
    // Keys are collected from every row as the buffer holds them, edited ones included.
    for (int i = 0; i < rowCount(); ++i)
        claves << QSqlTableModel::data(index(i, col), Qt::EditRole).toString().trimmed();
    for (int i = 0; i < rowCount(); ++i) {
        if (!filaCambiada(i))
            continue;
        QVariant valor;
        // Duplicates are counted among all rows: a new "2024" beside a stored "2024" gives a count
        // of 2 and is refused.
        if (const ResultadoRegla r = convertir(def_.clave, claves[i], valor))
            return r;
        if (claves.count(claves[i]) > 1)
            return Rechazo{def_.mensajeDuplicado, Campo::ColumnaTabla, def_.clave};
    }
    return std::nullopt;
}

ResultadoRegla ModeloTabla::guardar()
{
    if (const ResultadoRegla r = comprobarClaves())
        return r;
    if (const ResultadoRegla r = comprobarValores())
        return r;
    return escribir();
}

// The rows as they would be stored: a value the start-up check refuses would
// keep the program from starting on them.
ResultadoRegla ModeloTabla::comprobarValores() const
{
    QList<QSqlRecord> filas;
    for (int i = 0; i < rowCount(); ++i)
        filas << record(i);
    // Every row is checked, not only the changed ones.
    if (const auto v = refdata::implausibleValueIn(def_.tabla, filas))
        return Rechazo{v->text(), Campo::ColumnaTabla, v->field};
    return std::nullopt;
}

ResultadoRegla ModeloTabla::borrarFila(int fila)
{
    if (fila < 0 || fila >= rowCount())
        return std::nullopt;
    if (esNueva(fila)) {
        revertRow(fila);  // never stored: dropping it is all
        return std::nullopt;
    }
    // The key as stored, whatever is being typed over it.
    const QVariant clave = primaryValues(fila).value(0);
    // Every pending change is dropped first, which can shift rows, so the row to remove is found
    // again by its stored key.
    revertAll();
    removeRow(filaDeClave(clave));
    // removeRow only marks the deletion; escribir submits it.
    return escribir();
}

ResultadoRegla ModeloTabla::escribir()
{
    QSqlDatabase db = database();
    QString error;
    // Each failing step keeps its error text; once the transaction has begun, it is rolled back.
    if (!db.transaction()) {
        error = db.lastError().text();
    } else if (!submitAll()) {
        error = lastError().text();
        db.rollback();
    } else if (!db.commit()) {
        error = db.lastError().text();
        db.rollback();
    }
    if (error.isEmpty()) {
        // Reported only after the commit succeeds, so nothing is announced for a failed write.
        bd_.tablesChanged();
        return std::nullopt;
    }
    // After a failed write the model's own record of what it stored is not to be
    // trusted: it shows the file again.
    select();
    return Rechazo{MensajeNoGrabado(def_.tabla, error), {}};
}

}  // namespace qv
