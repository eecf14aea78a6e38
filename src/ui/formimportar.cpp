/*
 * Builds the clipboard-import window: a paste area on the left, the month summary kept by
 * Importacion on the right, and a word selector that picks which word of each pasted line is
 * taken. Text comes into the paste area through pegar, which sends dated lines straight to
 * Importacion, and leaves it through colocar, which hands all of the area's lines to Importacion
 * at once. After each change, mostrar rebuilds the list from Importacion. The offset spin box and
 * the checkbox together form the SeleccionPalabra that both pegar and the example label read.
 * MImportarBasesExecute runs the window modally and changes the table only when the window is
 * accepted.
 */
#include "ui/formimportar.h"

#include "ui/controles.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv {

namespace {

// Reads the clipboard's plain text; used when pasting and, in showEvent, to take a new example
// line.
QString portapapeles()
{
    return QGuiApplication::clipboard()->text();
}

// The paste area: whatever way text comes in (typed, Ctrl+V, the context menu,
// dropped, composed), it passes the one filter of the area's keys.
class AreaPegado : public QPlainTextEdit {
protected:
    // Only printable text typed without Ctrl or Alt goes through FiltrarTextoPegado; other keys
    // such as arrows, Backspace and shortcuts take the normal path. When the filter leaves the
    // text unchanged, the key is handled normally. When the filter alters the text, the filtered
    // text is inserted instead. When the filter removes everything, the key is dropped.
    void keyPressEvent(QKeyEvent* e) override
    {
        const QString texto = e->text();
        const bool escrita =
            !texto.isEmpty() && texto.front().isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (!escrita) {
            QPlainTextEdit::keyPressEvent(e);
            return;
        }
        const QString filtrado = FiltrarTextoPegado(texto);
        if (filtrado == texto)
            QPlainTextEdit::keyPressEvent(e);
        else if (!filtrado.isEmpty())
            insertPlainText(filtrado);
    }

    // Paste, drop and the context menu's paste all arrive here; data without text is ignored, and
    // text goes through the same filter as typed keys.
    void insertFromMimeData(const QMimeData* origen) override
    {
        if (origen->hasText())
            insertPlainText(FiltrarTextoPegado(origen->text()));
    }

    // While only preedit text changes, the event passes through unchanged. Once text is committed,
    // a new event is built with the same preedit and attributes and the filtered commit string,
    // keeping the replacement range.
    void inputMethodEvent(QInputMethodEvent* e) override
    {
        if (e->commitString().isEmpty()) {
            QPlainTextEdit::inputMethodEvent(e);
            return;
        }
        QInputMethodEvent filtrado(e->preeditString(), e->attributes());
        filtrado.setCommitString(FiltrarTextoPegado(e->commitString()), e->replacementStart(), e->replacementLength());
        QPlainTextEdit::inputMethodEvent(&filtrado);
    }
};

}  // namespace

// ejemplo_ starts from kEjemploInicial, so the word selector has a line to show before showEvent
// reads the clipboard.
TFormImportar::TFormImportar(Importacion& importacion, Dialogos& dialogos, QWidget* parent)
    : QDialog(parent)
    , importacion_(importacion)
    , dialogos_(dialogos)
    , ejemplo_(kEjemploInicial.toString())
{
    setObjectName(QStringLiteral("TFormImportar"));
    setWindowTitle(QStringLiteral("Importar datos del portapapeles"));
    const QFont fija = QFontDatabase::systemFont(QFontDatabase::FixedFont);

    // The paste area and its buttons.
    MemoPegado_ = nombrado(new AreaPegado, "MemoPegado");
    MemoPegado_->setFont(fija);
    // Tab moves focus out of the paste area instead of inserting a tab character.
    MemoPegado_->setTabChangesFocus(true);
    auto* BotPegar = boton(QStringLiteral("&pegar desde portapapeles"), "BotPegar");
    auto* BotBorrarPegado = boton(QStringLiteral("Borrar todo"), "BotBorrarPegado");
    auto* BotBorraLinea = boton(QStringLiteral("Borra línea"), "BotBorraLinea");
    auto* botonesPegado = new QHBoxLayout;
    botonesPegado->addWidget(BotBorrarPegado);
    botonesPegado->addWidget(BotBorraLinea);
    auto* pegado = new QVBoxLayout;
    pegado->addWidget(BotPegar);
    pegado->addWidget(MemoPegado_, 1);
    pegado->addLayout(botonesPegado);

    BotColocar_ = boton(QStringLiteral(">>"), "BotColocar");
    // Stays disabled until LineasPegadas finds at least one line in the paste area; the
    // textChanged connection below keeps it up to date.
    BotColocar_->setEnabled(false);

    // The months with their values.
    LMes_ = nombrado(new QLabel, "LMes");
    BotInvertir_ = nombrado(new QToolButton, "BotInvertir");
    ListaResumen_ = nombrado(new QListWidget, "ListaResumen");
    ListaResumen_->setFont(fija);
    auto* BotBorrarValores = boton(QStringLiteral("Borrar todo"), "BotBorrarValores");
    auto* cabecera = new QHBoxLayout;
    cabecera->addWidget(LMes_, 1);
    cabecera->addWidget(BotInvertir_);
    auto* resumen = new QVBoxLayout;
    resumen->addLayout(cabecera);
    resumen->addWidget(ListaResumen_, 1);
    resumen->addWidget(BotBorrarValores);

    auto* listas = new QHBoxLayout;
    listas->addLayout(pegado, 1);
    listas->addWidget(BotColocar_);
    listas->addLayout(resumen, 1);

    // Which word of each pasted line holds the base.
    EDesplazamiento_ = nombrado(new QSpinBox, "EDesplazamiento");
    // The offset is bounded by DesplazamientoMaximo of the current example line; showEvent resets
    // this bound when it takes a new example.
    EDesplazamiento_->setMaximum(DesplazamientoMaximo(ejemplo_));
    CKFinal_ = nombrado(new QCheckBox(QStringLiteral("empezar por el final")), "CKFinal");
    CKFinal_->setChecked(true);
    LEjemplo_ = nombrado(new QLabel, "LEjemplo");
    LEjemplo_->setTextFormat(Qt::RichText);
    auto* palabra = new QGridLayout;
    palabra->addWidget(new QLabel(QStringLiteral("Desplazamiento:")), 0, 0);
    palabra->addWidget(EDesplazamiento_, 0, 1);
    palabra->addWidget(CKFinal_, 0, 2);
    palabra->addWidget(LEjemplo_, 1, 0, 1, 3);

    auto* RadioMoneda = nombrado(new QGroupBox, "RadioMoneda");
    RBEuros_ = nombrado(new QRadioButton(QStringLiteral("Euros")), "RBEuros");
    auto* RBPesetas = nombrado(new QRadioButton(QStringLiteral("Pesetas")), "RBPesetas");
    RBEuros_->setChecked(true);
    auto* moneda = new QHBoxLayout(RadioMoneda);
    moneda->addWidget(RBEuros_);
    moneda->addWidget(RBPesetas);

    auto* BotImportarBases = boton(QStringLiteral("Importar bases"), "BotImportarBases");
    auto* BotSalir = boton(QStringLiteral("&Salir"), "BotSalir");
    auto* pie = new QHBoxLayout;
    pie->addWidget(RadioMoneda);
    pie->addStretch(1);
    pie->addWidget(BotImportarBases);
    pie->addWidget(BotSalir);

    auto* principal = new QVBoxLayout(this);
    principal->addLayout(listas, 1);
    principal->addLayout(palabra);
    principal->addLayout(pie);

    connect(BotPegar, &QPushButton::clicked, this, &TFormImportar::pegar);
    connect(BotColocar_, &QPushButton::clicked, this, &TFormImportar::colocar);
    // Reversing the order and clearing the values change only Importacion's lists, so each action
    // is followed by mostrar to redraw the summary.
    connect(BotInvertir_, &QToolButton::clicked, this, [this] {
        importacion_.Invertir();
        mostrar();
    });
    connect(BotBorrarValores, &QPushButton::clicked, this, [this] {
        importacion_.BorrarTodo();
        mostrar();
    });
    // Clearing the paste area emits textChanged, which disables ">>" again.
    connect(BotBorrarPegado, &QPushButton::clicked, MemoPegado_, &QPlainTextEdit::clear);
    connect(BotBorraLinea, &QPushButton::clicked, this, &TFormImportar::borrarLinea);
    connect(MemoPegado_, &QPlainTextEdit::textChanged, this,
            [this] { BotColocar_->setEnabled(!LineasPegadas(MemoPegado_->toPlainText()).isEmpty()); });
    // A clicked row is passed to Importacion and only the month label is refreshed; the list
    // itself is not rebuilt.
    connect(ListaResumen_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        importacion_.SeleccionarLinea(ListaResumen_->row(item));
        LMes_->setText(importacion_.LMes());
    });
    // A change to either part of the word selection redraws the example with the newly chosen word
    // marked.
    connect(EDesplazamiento_, &QSpinBox::valueChanged, this, &TFormImportar::mostrarEjemplo);
    connect(CKFinal_, &QCheckBox::toggled, this, &TFormImportar::mostrarEjemplo);
    // "Importar bases" accepts the dialog; MImportarBasesExecute applies the import only on that
    // result.
    connect(BotImportarBases, &QPushButton::clicked, this, &QDialog::accept);
    connect(BotSalir, &QPushButton::clicked, this, &QDialog::reject);

    // Draws the example once, so the label is not empty before the first show.
    mostrarEjemplo();
}

// The word selection shared by pegar and the example: the spin box offset and whether it counts
// from the end.
SeleccionPalabra TFormImportar::seleccion() const
{
    return {EDesplazamiento_->value(), CKFinal_->isChecked()};
}

// On every show the summary is redrawn. When EjemploDelPortapapeles finds a usable line in the
// clipboard, that line becomes the example, the offset goes back to 0 and the maximum is set for
// the new line.
void TFormImportar::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    mostrar();
    if (const auto ejemplo = EjemploDelPortapapeles(portapapeles())) {
        ejemplo_ = *ejemplo;
        EDesplazamiento_->setValue(0);
        EDesplazamiento_->setMaximum(DesplazamientoMaximo(ejemplo_));
        mostrarEjemplo();
    }
}

// Rebuilds the list from Importacion and makes inicio() the current row only when that row exists,
// so an empty list leaves no current row. The month label and the invert button's arrow follow the
// current order.
void TFormImportar::mostrar()
{
    ListaResumen_->clear();
    ListaResumen_->addItems(importacion_.resumen());
    if (importacion_.inicio() < ListaResumen_->count())
        ListaResumen_->setCurrentRow(importacion_.inicio());
    LMes_->setText(importacion_.LMes());
    BotInvertir_->setArrowType(importacion_.descendente() ? Qt::UpArrow : Qt::DownArrow);
}

// Splits the example into words, asks PalabraElegida which index the selection picks, and joins
// the HTML-escaped words with single spaces, the chosen one bold on yellow. For example, with
// words "a b c" and index 2, only "c" is wrapped; an index outside the list marks no word.
void TFormImportar::mostrarEjemplo()
{
    const QStringList palabras = Palabras(ejemplo_);
    const int elegida = PalabraElegida(int(palabras.size()), seleccion());
    QStringList html;
    for (int i = 0; i < palabras.size(); ++i) {
        const QString palabra = palabras[i].toHtmlEscaped();
        html << (i == elegida ? QStringLiteral("<span style=\"background-color:#ffff00\"><b>%1</b></span>").arg(palabra)
                              : palabra);
    }
    LEjemplo_->setText(html.join(QLatin1Char(' ')));
}

// PegarTexto merges the clipboard into the area's text using the current selection and returns the
// remaining text, the dated lines and the discarded lines. The dated lines go straight to their
// months in the chosen currency. The list is redrawn before any message, then discarded lines are
// reported first and placement errors second, one per line.
void TFormImportar::pegar()
{
    const Pegado p = PegarTexto(MemoPegado_->toPlainText(), portapapeles(), seleccion());
    MemoPegado_->setPlainText(p.texto);
    // Dated lines go straight to their months.
    const QStringList errores = importacion_.ColocarFechadas(p.fechadas, RBEuros_->isChecked());
    mostrar();
    if (!p.descartadas.isEmpty())
        dialogos_.mensaje(AvisoDescartadas(p.descartadas));
    if (!errores.isEmpty())
        dialogos_.mensaje(errores.join(QLatin1Char('\n')));
}

// Hands the area's lines to Importacion in the chosen currency and redraws the list. It then
// empties the area, which disables ">>", and gives the area focus for the next paste; errors are
// shown afterwards, one per line.
void TFormImportar::colocar()
{
    const QStringList errores = importacion_.Colocar(LineasPegadas(MemoPegado_->toPlainText()), RBEuros_->isChecked());
    mostrar();
    MemoPegado_->clear();
    MemoPegado_->setFocus();
    if (!errores.isEmpty())
        dialogos_.mensaje(errores.join(QLatin1Char('\n')));
}

void TFormImportar::borrarLinea()
{
    // The cursor's block number is the line index that BorrarLinea drops from the text.
    MemoPegado_->setPlainText(BorrarLinea(MemoPegado_->toPlainText(), MemoPegado_->textCursor().blockNumber()));
}

// PuedeImportar yields a result only when importing is refused; its message is shown and no window
// opens. Otherwise the window works on an Importacion built from the table, and the table changes
// only through Aplicar after an accept. Returns false on refusal or on Salir.
bool MImportarBasesExecute(TablaBases& tabla, Dialogos& dialogos, QWidget* parent)
{
    if (const ResultadoRegla r = PuedeImportar(tabla)) {
        dialogos.mensaje(r->mensaje);
        return false;
    }
    Importacion importacion(tabla);
    TFormImportar form(importacion, dialogos, parent);
    if (form.exec() != QDialog::Accepted)
        return false;
    importacion.Aplicar(tabla);
    return true;
}

}  // namespace qv
