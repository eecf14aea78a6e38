/*
 * Builds the table definitions for the reference tables and runs the one-row-at-a-time editors
 * over them. Each DefinicionX names the table, its key field, the captions and allowed values, and
 * an optional new-row hook. EditorFichas wraps a ModeloTabla and has two states. In Consulta it
 * moves the row index actual_. In Edicion it holds a pending record that nuevo or modificar fill,
 * poner changes field by field, and confirmar checks and writes through the model. EditorIPC and
 * EditorMensual override the seeding of a new row, the row check, the focus of a refusal and the
 * row shown after an edit.
 */
#include "maintenance/editores.h"

#include "refdata/refdata.h"

#include <QDate>

namespace qv {

namespace {

// Index m holds month m+1, and NombreMes reads it that way, so the order must stay January to
// December.
const char* const kMeses[] = {"Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
                              "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};

// The CPI field names, one per month in the same order as kMeses; each has a status field named
// with a leading 'C'.
const char* const kColumnasIPC[] = {"GEN", "FEB", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OCT", "NOV", "DES"};

// The refusal EditorIPC::comprobar gives when January's status is neither "D" nor "P".
const QString kMesIPCPublicado = QStringLiteral("Debe haber al menos un mes con ipc definitivo o provisional");

// An empty table has no last year: a new row starts in the current one.
int anyoTrasElUltimo(const QVariant& ultimo)
{
    // The key is read as text and its first four characters are taken as the year: the monthly key
    // "202401" gives 2024 + 1 = 2025, and the CPI key 2023 gives 2024.
    return ultimo.isValid() ? ultimo.toString().left(4).toInt() + 1 : QDate::currentDate().year();
}

}  // namespace

QString NombreMes(int mes)
{
    // Out-of-range months such as 0 or 13 give an empty string and never index past the array.
    return mes >= 1 && mes <= 12 ? QString::fromUtf8(kMeses[mes - 1]) : QString();
}

void MinNewRecord(QSqlRecord& fila)
{
    // Installed as alInsertar, so it runs both for the editor's registroNuevo and for the model's
    // primeInsert.
    fila.setValue(QStringLiteral("EURO"), 1);
}

DefinicionTabla DefinicionIPC(const QString& tabla)
{
    DefinicionTabla d;
    d.tabla = tabla;
    d.clave = QStringLiteral("ANY");
    d.mensajeDuplicado = QStringLiteral("ERROR: Este año ya existe");
    d.titulos[QStringLiteral("ANY")] = QStringLiteral("Año");
    // For each month this adds the caption of the index column, the caption of its status column
    // and the status values E/P/D, which ModeloTabla::convertir enforces.
    for (int m = 0; m < 12; ++m) {
        const QString columna = QLatin1String(kColumnasIPC[m]);
        d.titulos[columna] = NombreMes(m + 1);
        d.titulos[QLatin1Char('C') + columna] = QStringLiteral("Estado de ") + NombreMes(m + 1);
        d.valores[QLatin1Char('C') + columna] = {QStringLiteral("E"), QStringLiteral("P"), QStringLiteral("D")};
    }
    return d;
}

DefinicionTabla DefinicionMIN()
{
    DefinicionTabla d;
    d.tabla = QStringLiteral("MIN");
    d.clave = QStringLiteral("ANYIMES");
    d.mensajeDuplicado = QStringLiteral("ERROR: Este años ya existe");
    d.titulos[QStringLiteral("ANYIMES")] = QStringLiteral("Desde");
    // Captions are trimmed because CamposMIN pads them for its group layout.
    for (const CampoMin& c : CamposMIN)
        d.titulos[c.campo.toString()] = c.titulo.trimmed().toString();
    d.titulos[QStringLiteral("EURO")] = QStringLiteral("Euros");
    d.alInsertar = MinNewRecord;
    return d;
}

DefinicionTabla DefinicionPENSIONES()
{
    DefinicionTabla d;
    d.tabla = QStringLiteral("PENSIONES");
    d.clave = QStringLiteral("ANYIMES");
    d.mensajeDuplicado = QStringLiteral("ERROR: Esta fecha ya existe");
    d.titulos[QStringLiteral("ANYIMES")] = QStringLiteral("Desde");
    // Each field is a line prefix plus a column suffix. "JUB65" + "CC" gives "JUB65CC", captioned
    // "Con 65 años: (con cónyuge a cargo)". With the empty second line, "UNI" trims to
    // "(Unipersonal)".
    for (const LineaPensiones& l : LineasPensiones) {
        for (const ColumnaPensiones& c : ColumnasPensiones) {
            const QString situacion = (c.titulo.toString() + QLatin1Char(' ') + c.titulo2.toString()).trimmed();
            d.titulos[l.prefijo.toString() + c.sufijo.toString()] =
                l.titulo.toString() + QStringLiteral(" (") + situacion + QLatin1Char(')');
        }
    }
    d.titulos[QStringLiteral("SOVI")] = QStringLiteral("SOVI");
    d.titulos[QStringLiteral("NOCONTRIB1")] = QStringLiteral("No contributiva sin cónyuge");
    d.titulos[QStringLiteral("NOCONTRIB2")] = QStringLiteral("No contributiva con cónyuge");
    d.titulos[QStringLiteral("PENMAX")] = QStringLiteral("Pensión máxima");
    return d;
}

// No captions, so ModeloTabla::titulo falls back to the raw field names.
DefinicionTabla DefinicionINDICOR()
{
    DefinicionTabla d;
    d.tabla = QStringLiteral("INDICOR");
    d.clave = QStringLiteral("DESDE");
    d.mensajeDuplicado = QStringLiteral("ERROR: Esta fecha ya existe");
    return d;
}

bool MuestraSOVI(const QString& anyimes)
{
    // "201212" gives 2012 and shows SOVI; "201301" gives 2013 and does not. A key that does not
    // start with a number reads as 0 and so shows SOVI.
    return anyimes.left(4).toInt() < 2013;
}

EditorFichas::EditorFichas(refdata::RefData& bd, DefinicionTabla definicion)
    : modelo_(std::make_unique<ModeloTabla>(bd, std::move(definicion)))
{
    // Opens on the last row; an empty table leaves actual_ at -1.
    ultimo();
}

EditorFichas::~EditorFichas() = default;

void EditorFichas::primero()
{
    // On an empty table actual_ stays -1 instead of pointing at a missing row 0.
    if (estado_ == Estado::Consulta && modelo_->rowCount() > 0)
        actual_ = 0;
}

void EditorFichas::anterior()
{
    if (estado_ == Estado::Consulta && actual_ > 0)
        --actual_;
}

void EditorFichas::siguiente()
{
    if (estado_ == Estado::Consulta && actual_ + 1 < modelo_->rowCount())
        ++actual_;
}

void EditorFichas::ultimo()
{
    // rowCount() - 1 is -1 for an empty table, the "no row" value that actual() reports.
    if (estado_ == Estado::Consulta)
        actual_ = modelo_->rowCount() - 1;
}

bool EditorFichas::irA(const QVariant& clave)
{
    const int fila = modelo_->filaDeClave(clave);
    if (estado_ != Estado::Consulta || fila < 0)
        return false;
    actual_ = fila;
    return true;
}

QVariant EditorFichas::valor(const QString& campo) const
{
    // While editing, fields come from the pending record, so the window shows what is typed. With
    // no row shown, the result is an invalid QVariant.
    if (estado_ == Estado::Edicion)
        return pendiente_.value(campo);
    return actual_ >= 0 ? modelo_->record(actual_).value(campo) : QVariant();
}

QString EditorFichas::texto(const QString& campo) const
{
    // Formatting goes through the model, so a Double shows the same here as in the grid.
    return modelo_->texto(campo, valor(campo));
}

QVariant EditorFichas::ultimaClave() const
{
    const int n = modelo_->rowCount();
    // Rows are sorted ascending by key in the model's constructor, so the last row holds the
    // highest key.
    return n > 0 ? modelo_->record(n - 1).value(modelo_->definicion().clave) : QVariant();
}

QSqlRecord EditorFichas::filaNueva() const
{
    return modelo_->registroNuevo();
}

ResultadoRegla EditorFichas::comprobar(const QSqlRecord&) const
{
    // The base class accepts every row; the subclasses add their table's rules.
    return std::nullopt;
}

void EditorFichas::nuevo()
{
    if (estado_ != Estado::Consulta)
        return;
    // Moves to the last row so that actual() points there while the new row is typed.
    ultimo();
    // The virtual filaNueva lets each table seed its own key and defaults.
    pendiente_ = filaNueva();
    nueva_ = true;
    estado_ = Estado::Edicion;
}

void EditorFichas::modificar()
{
    if (estado_ != Estado::Consulta || actual_ < 0)
        return;
    // This is a copy; the model is not touched until confirmar writes.
    pendiente_ = modelo_->record(actual_);
    nueva_ = false;
    estado_ = Estado::Edicion;
}

ResultadoRegla EditorFichas::poner(const QString& campo, const QString& texto)
{
    if (estado_ != Estado::Edicion)
        return std::nullopt;
    QVariant v;
    // On a conversion failure the field keeps its previous pending value, and the refusal is
    // retargeted by ajustarCampo before it is returned.
    if (ResultadoRegla r = modelo_->convertir(campo, texto, v)) {
        ajustarCampo(*r);
        return r;
    }
    pendiente_.setValue(campo, v);
    return std::nullopt;
}

ResultadoRegla EditorFichas::confirmar(const QList<std::pair<QString, QString>>& textos)
{
    if (estado_ != Estado::Edicion)
        return std::nullopt;
    // Texts are applied in order and the first refusal stops the loop; fields set before it stay
    // changed in the pending row.
    for (const auto& [campo, texto] : textos) {
        if (ResultadoRegla r = poner(campo, texto))
            return r;
    }
    // The table's own check sees the whole pending row only after every text has been applied.
    if (ResultadoRegla r = comprobar(pendiente_)) {
        ajustarCampo(*r);
        return r;
    }
    // The row is appended or overwritten only in the model's buffer; guardar then checks keys and
    // values and writes the buffer in a transaction.
    const bool puesta = nueva_ ? modelo_->anyadirFila(pendiente_) >= 0 : modelo_->setRecord(actual_, pendiente_);
    ResultadoRegla r =
        puesta ? modelo_->guardar()
               : Rechazo{QStringLiteral("No se ha podido grabar en la tabla %1").arg(modelo_->definicion().tabla), {}};
    if (r) {
        modelo_->revertAll();  // the row stays in the editor, as typed
        ajustarCampo(*r);
        return r;
    }
    // The stored row is found again by its key, because this code does not know where it now sits
    // among the sorted rows.
    mostrarTrasEditar(pendiente_.value(modelo_->definicion().clave));
    return std::nullopt;
}

void EditorFichas::cancelar()
{
    if (estado_ != Estado::Edicion)
        return;
    // Returns to the row shown before editing. On an empty table the invalid key fails irA, and
    // ultimo sets -1.
    mostrarTrasEditar(modelo_->rowCount() > 0 && actual_ >= 0
                          ? modelo_->record(actual_).value(modelo_->definicion().clave)
                          : QVariant());
}

void EditorFichas::mostrarTrasEditar(const QVariant& clave)
{
    estado_ = Estado::Consulta;
    nueva_ = false;
    pendiente_ = QSqlRecord();
    // Editors that end on the last row skip the key lookup; elsewhere a key that is not found also
    // falls back to the last row.
    if (terminaEnUltimo() || !irA(clave))
        ultimo();
}

ResultadoRegla EditorFichas::borrar()
{
    if (estado_ != Estado::Consulta || actual_ < 0)
        return std::nullopt;
    const int fila = actual_;
    // borrarFila writes at once; the refusal, if any, is passed back after the index is corrected.
    const ResultadoRegla r = modelo_->borrarFila(fila);
    // The row after the deleted one, or the new last.
    actual_ = std::min(fila, modelo_->rowCount() - 1);
    return r;
}

void EditorFichas::releer()
{
    // Any edit in progress is dropped together with the rows read before.
    modelo_->select();
    estado_ = Estado::Consulta;
    nueva_ = false;
    pendiente_ = QSqlRecord();
    ultimo();
}

EditorIPC::EditorIPC(refdata::RefData& bd, const QString& tabla)
    : EditorFichas(bd, DefinicionIPC(tabla))
{
}

QSqlRecord EditorIPC::filaNueva() const
{
    QSqlRecord r = EditorFichas::filaNueva();
    // The new year is the last key + 1, or the current year on an empty table; the month indices
    // stay as the blank record gives them.
    r.setValue(QStringLiteral("ANY"), anyoTrasElUltimo(ultimaClave()));
    for (const char* columna : kColumnasIPC)
        r.setValue(QLatin1Char('C') + QLatin1String(columna), QStringLiteral("E"));
    return r;
}

ResultadoRegla EditorIPC::comprobar(const QSqlRecord& fila) const
{
    const QString enero = fila.value(QStringLiteral("CGEN")).toString();
    // Only January is checked, so a row left with every status "E" by filaNueva is refused until
    // January is set.
    if (enero != QLatin1String("D") && enero != QLatin1String("P"))
        return Rechazo{kMesIPCPublicado, Campo::ColumnaTabla, QStringLiteral("GEN")};
    return std::nullopt;
}

EditorMensual::EditorMensual(refdata::RefData& bd, DefinicionTabla definicion)
    : EditorFichas(bd, std::move(definicion))
{
}

int EditorMensual::mes() const
{
    // The key has the form aaaamm, so characters 4–5 are the month: "202407" gives 7. With no row
    // the key is empty and the result is 0.
    return valor(QStringLiteral("ANYIMES")).toString().mid(4, 2).toInt();
}

int EditorMensual::any() const
{
    return valor(QStringLiteral("ANYIMES")).toString().left(4).toInt();
}

void EditorMensual::ponerDesde(int mes, int any)
{
    // Only a new row's key can be set; a modified row keeps its stored key.
    if (estado() == Estado::Edicion && nueva())
        pendiente().setValue(
            QStringLiteral("ANYIMES"),
            QStringLiteral("%1%2").arg(any, 4, 10, QLatin1Char('0')).arg(mes, 2, 10, QLatin1Char('0')));
}

QSqlRecord EditorMensual::filaNueva() const
{
    QSqlRecord r = EditorFichas::filaNueva();
    r.setValue(
        QStringLiteral("ANYIMES"),
        QStringLiteral("%1").arg(anyoTrasElUltimo(ultimaClave()), 4, 10, QLatin1Char('0')) + QStringLiteral("01"));
    return r;
}

void EditorMensual::ajustarCampo(Rechazo& r) const
{
    // The key is typed with the month drop-down.
    if (r.campo == Campo::ColumnaTabla && r.columna == QLatin1String("ANYIMES"))
        r = Rechazo{r.mensaje, Campo::MesFila};
}

}  // namespace qv
