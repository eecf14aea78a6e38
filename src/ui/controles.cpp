/*
 * Widget helpers shared by the windows: named push buttons, amount colours as style sheets, a
 * navigator bar built from a fixed table of buttons, and a key filter for number inputs. The
 * navigator keeps its buttons in a map keyed by Boton and reports every click through the single
 * pulsado signal. TeclasNumero is installed as an event filter on each input it governs. For each
 * key press it decides whether to pass the key on, swallow it or insert a different character.
 */
#include "ui/controles.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

namespace qv {

namespace {

struct BotonNavegador {
    Navegador::Boton boton;
    const char* nombre;
    const char* texto;
    const char* ayuda;
};

// The order of this table fixes the order on screen, whatever order the caller lists the buttons
// in.
const BotonNavegador kBotones[] = {
    {Navegador::Boton::Primero, "nbFirst", "|◀", "Primer registro"},
    {Navegador::Boton::Anterior, "nbPrior", "◀", "Registro Anterior"},
    {Navegador::Boton::Siguiente, "nbNext", "▶", "Siguiente Registro"},
    {Navegador::Boton::Ultimo, "nbLast", "▶|", "Ultimo registro"},
    {Navegador::Boton::Insertar, "nbInsert", "+", "Insertar registro"},
    {Navegador::Boton::Borrar, "nbDelete", "−", "Borrar registro"},
    {Navegador::Boton::Editar, "nbEdit", "▲", "Modificar registro"},
    {Navegador::Boton::Grabar, "nbPost", "✔", "Grabar cambios"},
    {Navegador::Boton::Cancelar, "nbCancel", "✖", "Cancelar cambios"},
    {Navegador::Boton::Refrescar, "nbRefresh", "↻", "Refrescar datos"},
};

}  // namespace

QString estiloColor(ColorImporte color)
{
    switch (color) {
    case ColorImporte::Verde:
        return QStringLiteral("color: #008000;");
    case ColorImporte::Rojo:
        return QStringLiteral("color: #c00000;");
    case ColorImporte::Azul:
        break;
    }
    // Azul, and any value outside the enumeration, paints blue.
    return QStringLiteral("color: #0000c0;");
}

QPushButton* boton(const QString& texto, const char* nombre, const QString& ayuda)
{
    auto* b = nombrado(new QPushButton(texto), nombre);
    // With autoDefault off, the button does not become the dialog's default when focused, so Enter
    // reaches the input handlers instead.
    b->setAutoDefault(false);
    if (!ayuda.isEmpty())
        b->setToolTip(ayuda);
    return b;
}

Navegador::Navegador(const char* nombre, std::initializer_list<Boton> botones, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QLatin1String(nombre));
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(0);
    for (const BotonNavegador& d : kBotones) {
        // Buttons not asked for are never created, and boton() returns null for them.
        if (std::find(botones.begin(), botones.end(), d.boton) == botones.end())
            continue;
        auto* b = nombrado(new QToolButton, d.nombre);
        b->setText(QString::fromUtf8(d.texto));
        b->setToolTip(QString::fromUtf8(d.ayuda));
        // Taking the focus ends the typing of a grid cell before the button acts.
        b->setFocusPolicy(Qt::ClickFocus);
        fila->addWidget(b);
        botones_[d.boton] = b;
        const Boton cual = d.boton;
        // The button is captured by value, so each lambda reports its own button.
        connect(b, &QToolButton::clicked, this, [this, cual] { emit pulsado(cual); });
    }
}

QToolButton* Navegador::boton(Boton b) const
{
    const auto it = botones_.find(b);
    return it == botones_.end() ? nullptr : it->second;
}

TeclasNumero::TeclasNumero(QObject* parent, Tecla tecla, int largo, bool intro)
    : QObject(parent)
    , tecla_(std::move(tecla))
    , largo_(largo)
    , intro_(intro)
{
}

void TeclasNumero::instalar(QWidget* control)
{
    control->installEventFilter(this);
}

bool TeclasNumero::eventFilter(QObject* objeto, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(objeto, event);
    const auto* tecla = static_cast<QKeyEvent*>(event);
    if (intro_ && (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter)) {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        // The Tab press is sent to the same control, so the focus moves as if the user had pressed
        // Tab.
        QCoreApplication::sendEvent(objeto, &tab);
        return true;
    }
    // Moves, deletions and shortcuts go through.
    const QString texto = tecla->text();
    // Text with no printable first character, or a key held with Ctrl or Alt, is not treated as
    // typing.
    if (texto.isEmpty() || !texto.front().isPrint() || (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    const QChar escrita = texto.front();
    const std::optional<QChar> aceptada =
        tecla_ ? tecla_(escrita) : std::optional<QChar>(escrita == QLatin1Char('.') ? QChar(u',') : escrita);
    if (!aceptada)
        return true;
    auto* edit = qobject_cast<QLineEdit*>(objeto);
    // At the cap, a key is refused unless text is selected, since typing would replace the
    // selection. For example, with largo 4, "1234" refuses a fifth digit. The cap applies only to
    // a QLineEdit.
    if (edit && largo_ > 0 && !edit->hasSelectedText() && edit->text().size() >= largo_)
        return true;
    // An unchanged character goes on to the control's own handling.
    if (*aceptada == escrita)
        return false;
    // A rewritten character is inserted here and the original key is swallowed. On a control that
    // is not a QLineEdit, the key is swallowed and nothing is inserted.
    if (edit)
        edit->insert(QString(*aceptada));
    return true;
}

}  // namespace qv
