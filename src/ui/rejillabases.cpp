/*
 * Shows the bases grid model as a table and turns every key, click and cell change into a model
 * call that is recorded on an undo stack. Each action snapshots the model before and after it in
 * registrarEn. A CambioRejilla keeps both snapshots, and an undo or redo restores one of them into
 * the model and calls back into restaurar to redraw. mostrar rebuilds every item from the model,
 * shifted by one row and one column because the model's row 0 and column 0 hold the headers. While
 * it runs it sets redibujando_, so that its own cursor moves are not taken for the user's choices.
 * DelegadoMoneda marks each month's currency, which it reads from a data role that the redraw
 * fills.
 */
#include "ui/rejillabases.h"

#include "bases/herramientas.h"
#include "bases/importar.h"
#include "ui/dialogos.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QUndoStack>

namespace qv {

namespace {

// Item data role under which mostrar stores the month's currency text; an empty value means no
// mark.
constexpr int kRolMoneda = Qt::UserRole + 1;

// Paints the cell and, when asked, a small block of the month's currency on
// its right: green for euros, red for pesetas.
class DelegadoMoneda : public QStyledItemDelegate {
public:
    DelegadoMoneda(const bool& activo, QObject* parent)
        : QStyledItemDelegate(parent)
        , activo_(activo)
    {
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QString moneda = index.data(kRolMoneda).toString();
        // Falls back to plain painting when the colours are off or the item has no currency, as
        // for months outside the period.
        if (!activo_ || moneda.isEmpty()) {
            QStyledItemDelegate::paint(p, option, index);
            return;
        }
        // The text keeps clear of the block.
        QStyleOptionViewItem opcion(option);
        initStyleOption(&opcion, index);
        const QString texto = opcion.text;
        opcion.text.clear();
        const QWidget* vista = opcion.widget;
        // Uses the view's own style when there is one, so the cell looks like its neighbours.
        QStyle* estilo = vista ? vista->style() : QApplication::style();
        estilo->drawControl(QStyle::CE_ItemViewItem, &opcion, p, vista);
        const QRect r = option.rect;
        p->save();
        p->setPen(
            opcion.palette.color(opcion.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        p->setFont(opcion.font);
        p->drawText(r.adjusted(2, 0, -8, 0), int(opcion.displayAlignment), texto);
        p->restore();
        // A bar 3 px wide that ends 2 px inside the right edge, inset 3 px at top and bottom: in a
        // 20 px row it is 14 px tall, and it sits inside the 8 px the text leaves free.
        const QRect marca(r.right() - 4, r.top() + 3, 3, r.height() - 6);
        // Any currency text other than "P" gets green.
        p->fillRect(marca, moneda == QLatin1String("P") ? QColor(200, 0, 0) : QColor(0, 150, 0));
    }

private:
    // Refers to the grid's monedaColor_ and is read at each paint, so setMonedaColor needs only a
    // repaint.
    const bool& activo_;
};

}  // namespace

// One step of the grid: what it held before and after.
class CambioRejilla : public QUndoCommand {
public:
    // Id shared by the typing steps; QUndoStack only asks steps with equal ids, and never -1, to
    // merge.
    static constexpr int kEscritura = 1;

    CambioRejilla(RejillaBases& rejilla, const QString& texto, TablaBases::Instantanea antes,
                  TablaBases::Instantanea despues, bool escritura)
        : QUndoCommand(texto)
        , rejilla_(rejilla)
        , antes_(std::move(antes))
        , despues_(std::move(despues))
        , celda_(antes_.actual)
        , escritura_(escritura)
    {
    }

    void undo() override
    {
        rejilla_.tabla_.restaurar(antes_);
        rejilla_.restaurar();
    }
    void redo() override
    {
        // Pushed once the change is made: only a redo puts it back.
        if (hecho_) {
            hecho_ = false;
            return;
        }
        // Later redos, after an undo, apply despues_ again.
        rejilla_.tabla_.restaurar(despues_);
        rejilla_.restaurar();
    }
    // Only typing steps share an id; -1 keeps tools, imports and pastes as separate steps.
    int id() const override { return escritura_ ? kEscritura : -1; }
    // The keys typed into one cell, and the Enter that ends it, undo together.
    bool mergeWith(const QUndoCommand* otro) override
    {
        // The cast holds because only steps with this class's id reach mergeWith.
        const auto* o = static_cast<const CambioRejilla*>(otro);
        if (o->celda_ != celda_)
            return false;
        // The merged step keeps its own before-state and takes the newer after-state, so one undo
        // goes back to before the first key.
        despues_ = o->despues_;
        return true;
    }

private:
    RejillaBases& rejilla_;
    TablaBases::Instantanea antes_;
    TablaBases::Instantanea despues_;
    Celda celda_;
    bool escritura_;
    // True until the first redo, which QUndoStack::push calls at once.
    bool hecho_ = true;
};

RejillaBases::RejillaBases(TablaBases& tabla, Dialogos& dialogos, QWidget* parent)
    : QTableWidget(parent)
    , tabla_(tabla)
    , dialogos_(dialogos)
    , pila_(new QUndoStack(this))
{
    setObjectName(QStringLiteral("Tabla"));
    // There is no item editor, so every key goes through keyPressEvent to the model.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont fuente = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fuente.setPointSize(9);
    setFont(fuente);
    horizontalHeader()->setDefaultSectionSize(72);
    verticalHeader()->setDefaultSectionSize(20);
    // The delegate is owned by the grid and reads monedaColor_ through a reference.
    setItemDelegate(new DelegadoMoneda(monedaColor_, this));
    // Each change of the current cell, by mouse or by Qt's own keys, reaches celdaElegida unless a
    // redraw is under way.
    connect(this, &QTableWidget::currentCellChanged, this,
            [this](int fila, int columna, int, int) { celdaElegida(fila, columna); });
}

void RejillaBases::setMonedaColor(bool on)
{
    monedaColor_ = on;
    // Repaint only; the delegate reads the flag itself.
    viewport()->update();
}

void RejillaBases::mostrar()
{
    // The steps of another period would put bases on other months.
    const QString forma = tabla_.caso().UltMes.texto() + QLatin1Char('/') + QString::number(tabla_.caso().NumMeses);
    // A change of either the last month or the number of months empties the undo stack.
    if (forma != forma_) {
        pila_->clear();
        forma_ = forma;
    }
    // Keeps the item and selection changes below from reaching celdaElegida.
    redibujando_ = true;
    const int columnas = tabla_.columnas() - 1;  // column 0 holds the month names
    setColumnCount(std::max(columnas, 0));
    // Model row 0 holds the year headers, so the grid shows kFilas - 1 month rows.
    setRowCount(TablaBases::kFilas - 1);
    QStringList anyos;
    for (int c = 1; c <= columnas; ++c)
        anyos << tabla_.celda(c, 0);
    setHorizontalHeaderLabels(anyos);
    QStringList meses;
    for (int f = 1; f < TablaBases::kFilas; ++f)
        meses << tabla_.celda(0, f);
    setVerticalHeaderLabels(meses);
    const QBrush fuera = palette().brush(QPalette::Disabled, QPalette::Window);
    for (int c = 1; c <= columnas; ++c) {
        for (int f = 1; f < TablaBases::kFilas; ++f) {
            // Model cell (c, f) goes to grid row f - 1, column c - 1; e.g. model column 3, row 2
            // lands at grid row 1, column 2.
            auto* item = new QTableWidgetItem(tabla_.celda(c, f));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (tabla_.enPeriodo(c, f)) {
                // The currency comes from MonedaBase at the month's index in the case, and the
                // delegate draws its mark from it.
                item->setData(kRolMoneda, tabla_.caso().MonedaBase[std::size_t(tabla_.indice(c, f))].texto());
            } else {
                // Months outside the period are grey and cannot be chosen.
                item->setBackground(fuera);
                item->setFlags(Qt::NoItemFlags);
            }
            setItem(f - 1, c - 1, item);
        }
    }
    // The cursor goes where the model says, which may not be the cell the user picked.
    ponerCursor();
    redibujando_ = false;
}

void RejillaBases::ponerCursor()
{
    const Celda c = tabla_.actual();
    // Saves the flag so that a call from inside mostrar leaves it set.
    const bool antes = redibujando_;
    redibujando_ = true;
    setCurrentCell(c.fila - 1, c.col - 1);
    redibujando_ = antes;
}

void RejillaBases::mostrarResultado(const ResultadoAccion& r)
{
    // Notices first, in order, then the refusal if there is one.
    for (const QString& aviso : r.avisos)
        dialogos_.mensaje(aviso);
    if (r.rechazo)
        dialogos_.mensaje(r.rechazo->mensaje);
}

void RejillaBases::celdaElegida(int fila, int columna)
{
    // Qt reports -1 when there is no current cell, and moves made by a redraw are ignored.
    if (redibujando_ || fila < 0 || columna < 0)
        return;
    // Leaving the cell ends the typing, so the next key in the new cell replaces its amount.
    editando_ = false;
    ResultadoAccion r;
    // Grid to model is one more on each axis. The call is recorded as typing, so the checks on
    // leaving merge with the keys typed in the cell being left.
    registrarEn(QStringLiteral("escribir base"), true, [&] { r = tabla_.SeleccionarCelda(columna + 1, fila + 1); });
    // The model may have refused the move or changed amounts; the redraw shows its answer.
    mostrar();
    mostrarResultado(r);
    emit modificado();
}

void RejillaBases::salir()
{
    editando_ = false;
    ResultadoAccion r;
    // Checks the amount in the current cell; as a typing step it merges with the keys that wrote
    // that amount.
    registrarEn(QStringLiteral("escribir base"), true, [&] { r = tabla_.AjustarCifra(); });
    mostrar();
    mostrarResultado(r);
}

void RejillaBases::registrar(const QString& texto, const std::function<void()>& cambio)
{
    registrarEn(texto, false, cambio);
}

void RejillaBases::registrarEn(const QString& texto, bool escritura, const std::function<void()>& cambio)
{
    // Snapshots are taken around cambio; a change that leaves the model equal leaves no step.
    TablaBases::Instantanea antes = tabla_.instantanea();
    cambio();
    TablaBases::Instantanea despues = tabla_.instantanea();
    if (despues != antes)
        pila_->push(new CambioRejilla(*this, texto, std::move(antes), std::move(despues), escritura));
}

void RejillaBases::olvidarCambios()
{
    pila_->clear();
}

void RejillaBases::restaurar()
{
    // Typing after an undo or redo starts a fresh amount.
    editando_ = false;
    mostrar();
    emit restaurado();
    emit modificado();
}

void RejillaBases::pegar()
{
    QStringList avisos;
    // Not a typing step, so a paste is undone on its own.
    registrar(QStringLiteral("pegar bases"),
              [&] { avisos = PegarEnTabla(tabla_, QGuiApplication::clipboard()->text()); });
    // Redraws first, then shows the notices the paste left.
    mostrar();
    for (const QString& a : avisos)
        dialogos_.mensaje(a);
    emit modificado();
}

void RejillaBases::focusOutEvent(QFocusEvent* e)
{
    QTableWidget::focusOutEvent(e);
    // Focus taken by a popup or by another window does not count as leaving the grid; any other
    // loss of focus runs the checks on the cell.
    if (e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason)
        salir();
}

void RejillaBases::keyPressEvent(QKeyEvent* e)
{
    // Paste is handled before the cell keys, so Ctrl+V never reaches the model as text.
    if (e->matches(QKeySequence::Paste)) {
        pegar();
        return;
    }
    ResultadoAccion r;
    bool pasar = false;
    // teclaEnCelda runs inside the recording, so whatever it changes becomes one typing step.
    registrarEn(QStringLiteral("escribir base"), true, [&] { pasar = !teclaEnCelda(e, r); });
    if (pasar) {
        // Keys the grid does not handle go to QTableWidget, and the cell moves it makes then reach
        // celdaElegida.
        QTableWidget::keyPressEvent(e);
        return;
    }
    mostrar();
    mostrarResultado(r);
    emit modificado();
}

bool RejillaBases::teclaEnCelda(QKeyEvent* e, ResultadoAccion& r)
{
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    switch (e->key()) {
    case Qt::Key_Up:
        r = tabla_.TablaKeyDown(TablaBases::Tecla::Arriba);
        break;
    case Qt::Key_Down:
        // Ctrl+Down is taken here and changes nothing in the model.
        if (ctrl)
            return true;
        r = tabla_.TablaKeyDown(TablaBases::Tecla::Abajo);
        break;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const Celda c = tabla_.actual();
        // Left and right move one column along the same row; the model decides whether the move is
        // allowed.
        r = tabla_.SeleccionarCelda(c.col + (e->key() == Qt::Key_Left ? -1 : 1), c.fila);
        break;
    }
    case Qt::Key_Delete:
        r = tabla_.TablaKeyDown(TablaBases::Tecla::Suprimir);
        break;
    case Qt::Key_Backspace: {
        const Celda c = tabla_.actual();
        // Drops the surrounding spaces and the last character: "1.500" becomes "1.50".
        tabla_.PonerTextoCelda(c.col, c.fila, tabla_.celda(c.col, c.fila).trimmed().chopped(1));
        // Typing goes on, so the next key appends instead of replacing.
        editando_ = true;
        tabla_.caso().Modificado = true;
        break;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter goes to the model as a carriage return and ends the typing.
        r = tabla_.TablaKeyPress(QLatin1Char('\r')).resultado;
        editando_ = false;
        break;
    default: {
        const QString texto = e->text();
        // Keys with no single character, or with Ctrl held, pass on to the table.
        if (texto.size() != 1 || ctrl)
            return false;
        const TablaBases::Pulsacion p = tabla_.TablaKeyPress(texto[0]);
        r = p.resultado;
        if (p.caracter) {
            // The first key typed in a cell replaces its amount, as in an editor
            // that selects its text on entering.
            const Celda c = tabla_.actual();
            const QString anterior = editando_ ? tabla_.celda(c.col, c.fila).trimmed() : QString();
            // E.g. on "1.500" with typing not yet begun, "2" leaves "2", and a following "5"
            // leaves "25".
            tabla_.PonerTextoCelda(c.col, c.fila, anterior + *p.caracter);
            editando_ = true;
        } else {
            // A key the model takes without returning a character ends the typing.
            editando_ = false;
        }
        break;
    }
    }
    return true;
}

void RejillaBases::mousePressEvent(QMouseEvent* e)
{
    // Ctrl+left click copies through TablaClick, asking the user through the dialogs, and does not
    // move the cursor.
    if (e->button() == Qt::LeftButton && (e->modifiers() & Qt::ControlModifier)) {
        const auto copia = TablaClick(tabla_, true, [this](const QString& t) { return dialogos_.pregunta(t); });
        if (copia) {
            // The clipboard changes and the notice shows only when TablaClick returns something.
            QGuiApplication::clipboard()->setText(copia->texto);
            dialogos_.mensaje(copia->aviso);
        }
        return;
    }
    QTableWidget::mousePressEvent(e);
}

void RejillaBases::mouseDoubleClickEvent(QMouseEvent* e)
{
    // The base class runs first, so the cell under the pointer is current before the import is
    // requested.
    QTableWidget::mouseDoubleClickEvent(e);
    emit importarPedido();
}

}  // namespace qv
