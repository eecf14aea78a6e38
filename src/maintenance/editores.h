#pragma once
// The record editors of the reference tables: one row shown at a time, browsed
// first / prior / next / last, changed by New or Modify and then Confirm or
// Cancel, or deleted. What is typed waits in the editor until Confirm stores
// it; a refused Confirm keeps it there.

#include "maintenance/modelotabla.h"

#include <QSqlRecord>
#include <QString>
#include <QStringView>
#include <array>
#include <memory>
#include <utility>

namespace qv {

// Asked before a row is deleted.
inline constexpr QStringView kPreguntaBorrar = u"¿Seguro que quiere borrar este registro?";

// "Enero" .. "Diciembre" for 1 .. 12.
QString NombreMes(int mes);

// The new-row event of table MIN: new rows of minimum bases are in euros.
void MinNewRecord(QSqlRecord& fila);

// The tables the editors work on, with the captions of their fields.
DefinicionTabla DefinicionIPC(const QString& tabla);  // IPC16, IPC21
DefinicionTabla DefinicionMIN();
DefinicionTabla DefinicionPENSIONES();
DefinicionTabla DefinicionINDICOR();

// The amounts of a MIN row as the editor groups them.
struct CampoMin {
    QStringView campo;
    QStringView titulo;
    QStringView grupo;
};
inline constexpr std::array<CampoMin, 11> CamposMIN{{
    {u"GEN", u"Rég. General", u" Mínimos  "},
    {u"AUT", u"Autónomos", u" Mínimos  "},
    {u"ACA", u"Agrario C.A.", u" Mínimos  "},
    {u"ACP", u"Agrario C.P.", u" Mínimos  "},
    {u"EHO", u"Empl. Hogar", u" Mínimos  "},
    {u"AUT55", u"Autón. 47 (50 años) ", u" Otros  "},
    {u"OT1", u"Ag. C.P. nuevo", u" Otros  "},
    {u"MIN1", u"Min Gral. Gr.1", u" Otros  "},
    {u"MIN2", u"Min Gral. Gr.2", u" Otros  "},
    {u"MIN3", u"Min Gral. Gr.3", u" Otros  "},
    {u"TOPE", u"Tope cotización", u" Tope cotización    "},
}};

// The minimum pensions of a PENSIONES row: one line per kind of pension, one
// column per family situation; the field is the line's prefix and the column's
// suffix (JUB65 + CC).
struct LineaPensiones {
    QStringView grupo;  // caption above the line, when it opens a group
    QStringView titulo;
    QStringView prefijo;
};
inline constexpr std::array<LineaPensiones, 6> LineasPensiones{{
    {u"Jubilación: ", u"Con 65 años:", u"JUB65"},
    {u"", u"Menor de 65 años", u"JUBMEN65"},
    {u"Incapacidad", u"Gran invalidez", u"INCAPGI"},
    {u"", u"Absoluta o 65 años", u"INCAPABS"},
    {u"", u"Total de 60 a 64 años", u"INCAPTOT6064"},
    {u"", u"Total derif E.C. menor de 60 años", u"INCAPTOTM60"},
}};
struct ColumnaPensiones {
    QStringView sufijo;
    QStringView titulo;
    QStringView titulo2;  // second line of the caption
};
inline constexpr std::array<ColumnaPensiones, 3> ColumnasPensiones{{
    {u"CC", u"con cónyuge", u"a cargo"},
    {u"UNI", u"Unipersonal", u""},
    {u"SC", u"con cónyuge", u"no a cargo"},
}};

// Rows of years before 2013 show the SOVI amount; later ones the two
// non-contributory amounts instead.
bool MuestraSOVI(const QString& anyimes);

class EditorFichas {
public:
    enum class Estado { Consulta, Edicion };

    EditorFichas(refdata::RefData& bd, DefinicionTabla definicion);
    virtual ~EditorFichas();
    EditorFichas(const EditorFichas&) = delete;
    EditorFichas& operator=(const EditorFichas&) = delete;

    ModeloTabla& modelo() { return *modelo_; }
    Estado estado() const { return estado_; }
    bool nueva() const { return nueva_; }
    // The row shown (while a new row is typed, the last one); -1 when the table is empty.
    int actual() const { return actual_; }

    // Browsing; nothing moves while editing.
    void primero();
    void anterior();
    void siguiente();
    void ultimo();
    // Shows the row of that key; false, and nothing moves, when none has it.
    bool irA(const QVariant& clave);

    // A field of the row shown, or of the row being typed while editing.
    QVariant valor(const QString& campo) const;
    QString texto(const QString& campo) const;

    // A new row after the last one, with the key and values it starts with.
    void nuevo();
    // Edits the row shown.
    void modificar();
    // A typed text into a field of the row being edited.
    ResultadoRegla poner(const QString& campo, const QString& texto);
    // The typed texts (field, text) into the row, the table's own check, and the
    // row stored. Refused with the row still in edit; the refusal names the
    // column (or the input) to put the focus on.
    ResultadoRegla confirmar(const QList<std::pair<QString, QString>>& textos);
    void cancelar();
    // Deletes the row shown (the question is the window's).
    ResultadoRegla borrar();
    // Reads the table again (another window wrote it) and shows the last row.
    void releer();

protected:
    virtual QSqlRecord filaNueva() const;
    virtual ResultadoRegla comprobar(const QSqlRecord& fila) const;
    // The input a refusal names when the column is not typed in a control of
    // its own.
    virtual void ajustarCampo(Rechazo&) const {}
    // Whether Confirm and Cancel end on the last row instead of the edited one.
    virtual bool terminaEnUltimo() const { return false; }

    QSqlRecord& pendiente() { return pendiente_; }
    // The key of the last row; nothing when the table is empty.
    QVariant ultimaClave() const;

private:
    void mostrarTrasEditar(const QVariant& clave);

    std::unique_ptr<ModeloTabla> modelo_;
    Estado estado_ = Estado::Consulta;
    bool nueva_ = false;
    int actual_ = -1;
    QSqlRecord pendiente_;
};

// A CPI table (IPC16, IPC21): one row per year, twelve indices and their status.
class EditorIPC : public EditorFichas {
public:
    EditorIPC(refdata::RefData& bd, const QString& tabla);

protected:
    // The year after the last, every month "E".
    QSqlRecord filaNueva() const override;
    // January must be provisional or definitive.
    ResultadoRegla comprobar(const QSqlRecord& fila) const override;
    bool terminaEnUltimo() const override { return true; }
};

// MIN and PENSIONES: one row per month from which its amounts apply.
class EditorMensual : public EditorFichas {
public:
    EditorMensual(refdata::RefData& bd, DefinicionTabla definicion);

    // Month (1..12) and year of the row shown; 0 when there is none.
    int mes() const;
    int any() const;
    // "Desde:" of the new row: the key becomes the year and the month.
    void ponerDesde(int mes, int any);

protected:
    // January of the year after the last row.
    QSqlRecord filaNueva() const override;
    void ajustarCampo(Rechazo& r) const override;
};

}  // namespace qv
