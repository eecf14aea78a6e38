#pragma once
// A reference table as its editors change it: every row in key order, each typed
// value checked before it reaches a row, and the changes stored together in one
// transaction. The lookups of the reference data see a stored change at once.

#include "engine/rechazo.h"

#include <QSqlTableModel>
#include <QStringList>
#include <functional>
#include <map>

namespace qv {

namespace refdata {
class RefData;
}

struct DefinicionTabla {
    QString tabla;                                // as the schema names it
    QString clave;                                // key field: a year (integer) or a month "yyyymm" (text)
    QString mensajeDuplicado;                     // a key another row holds already
    std::map<QString, QString> titulos;           // caption of a field in messages and headers
    std::map<QString, QStringList> valores;       // the only texts a field accepts
    std::function<void(QSqlRecord&)> alInsertar;  // sets the values every new row starts with
};

// What the user is told when the database refuses a write of `tabla`.
QString MensajeNoGrabado(const QString& tabla, const QString& error);

class ModeloTabla : public QSqlTableModel {
    Q_OBJECT
public:
    // Works on the connection of `bd`; reads the whole table.
    ModeloTabla(refdata::RefData& bd, DefinicionTabla definicion, QObject* parent = nullptr);

    const DefinicionTabla& definicion() const { return def_; }
    // The caption of a field; its name when it has none.
    QString titulo(const QString& campo) const;

    // Reads the whole table again; pending changes are dropped.
    bool select() override;

    // The row holding `clave`; -1 when none does.
    int filaDeClave(const QVariant& clave) const;
    // An empty row with the values a new row starts with.
    QSqlRecord registroNuevo() const;
    // Adds a new row at the end, pending; its index, -1 when a value is refused.
    int anyadirFila(const QSqlRecord& fila);
    // Whether a row is new, not stored yet (new rows are only added at the end).
    bool esNueva(int fila) const { return fila >= leidas_; }
    // Whether a row has changes waiting to be stored.
    bool filaCambiada(int fila) const;

    // The value a typed text gives to a field: amounts as "1234,5" (empty: no
    // amount), whole numbers, a year or a month "yyyymm" for the key, texts within
    // their length. Refused with a message naming the field; the refusal's
    // `columna` is the field.
    ResultadoRegla convertir(const QString& campo, const QString& texto, QVariant& valor) const;
    // How a value of a field is shown and typed ("1234,5").
    QString texto(const QString& campo, const QVariant& valor) const;

    // Stores every pending change in one transaction. Refused, with nothing
    // written and the changes still pending, when the key of a changed row is not
    // valid or is held by another row, or when a value is one no published table
    // holds (the start-up check would refuse it); refused with the database's
    // words when the write fails, and then the table is as it was and the model
    // shows it so.
    ResultadoRegla guardar();
    // Deletes a row at once (its pending changes and any other are dropped).
    ResultadoRegla borrarFila(int fila);

    // Shown as `texto` says.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Text (what a cell editor gives) is converted as `convertir` says; a
    // refused text leaves the cell as it was and is told by `rechazado`.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    void rechazado(const QString& mensaje);

private:
    ResultadoRegla comprobarClaves() const;
    ResultadoRegla comprobarValores() const;
    ResultadoRegla escribir();

    refdata::RefData& bd_;
    DefinicionTabla def_;
    int leidas_ = 0;  // rows read by the last select
};

}  // namespace qv
