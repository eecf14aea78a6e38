/*
 * Builds a record-editing dialog over an EditorFichas and keeps its controls in step with it.
 * importe and lista create the field controls and register each one in campos_ under its field
 * name. mostrar copies the editor's texts into those controls. ponerEstado then enables either the
 * navigation and record buttons, or the data panel with Confirmar and Cancelar, depending on
 * whether the editor is editing. Each button calls the editor and then mostrar. VentanaMensual
 * adds a month and year key, editable only while the record is new, and sends every change of it
 * to the editor.
 */
#include "ui/ventanafichas.h"

#include "ui/controlcampo.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>

namespace qv {

namespace {

// Text of a registered control; any other kind of widget gives an empty string.
QString textoDe(QWidget* control)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit->text();
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->currentText();
    return QString();
}

}  // namespace

VentanaFichas::VentanaFichas(std::unique_ptr<EditorFichas> editor, Dialogos& dialogos, const Ayudas& ayudas,
                             QWidget* parent)
    : QDialog(parent)
    , propio_(std::move(editor))
    , editor_(*propio_)
    , dialogos_(dialogos)
    , datos_(nombrado(new QWidget, "PanelDatos"))
    , navegador_(new Navegador("DBNavigator1", {Navegador::Boton::Primero, Navegador::Boton::Anterior,
                                                Navegador::Boton::Siguiente, Navegador::Boton::Ultimo}))
    , BotNuevo_(boton(QStringLiteral("&Nuevo"), "BotNuevo", ayudas.nuevo))
    , BotModificar_(boton(QStringLiteral("&Modificar"), "BotModificar", ayudas.modificar))
    , BotConfirmar_(
          boton(QStringLiteral("C&onfirmar"), "BotConfirmar", QStringLiteral("Confirmar los datos introducidos")))
    , BotCancelar_(boton(QStringLiteral("&Cancelar"), "BotCancelar", QStringLiteral("Cancelar y no guardar")))
    , BotBorrar_(boton(QStringLiteral("&Borrar"), "BotBorrar", ayudas.borrar))
    , BotSalir_(boton(QStringLiteral("&Salir"), "BotSalir", ayudas.salir))
    , teclas_(new TeclasNumero(this))
{
    connect(BotNuevo_, &QPushButton::clicked, this, &VentanaFichas::nuevo);
    connect(BotModificar_, &QPushButton::clicked, this, &VentanaFichas::modificar);
    connect(BotConfirmar_, &QPushButton::clicked, this, &VentanaFichas::confirmar);
    connect(BotCancelar_, &QPushButton::clicked, this, &VentanaFichas::cancelar);
    connect(BotBorrar_, &QPushButton::clicked, this, &VentanaFichas::borrar);
    // Salir closes the dialog as accepted.
    connect(BotSalir_, &QPushButton::clicked, this, &QDialog::accept);
    connect(navegador_, &Navegador::pulsado, this, &VentanaFichas::navegar);
}

VentanaFichas::~VentanaFichas() = default;

QLineEdit* VentanaFichas::importe(const QString& campo)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(campo);
    edit->setAlignment(Qt::AlignRight);
    teclas_->instalar(edit);
    // Registration order is the order in which confirmar sends the texts, and it decides which
    // field comes first.
    campos_.emplace_back(campo, edit);
    return edit;
}

QComboBox* VentanaFichas::lista(const QString& campo, const QStringList& opciones)
{
    auto* combo = new QComboBox;
    combo->setObjectName(campo);
    combo->addItems(opciones);
    teclas_->instalar(combo);
    campos_.emplace_back(campo, combo);
    return combo;
}

QWidget* VentanaFichas::panelBotones()
{
    auto* panel = new QWidget;
    auto* fila = new QHBoxLayout(panel);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->addWidget(navegador_);
    fila->addStretch(1);
    // These are the buttons made in the constructor, so ponerEstado still reaches them once they
    // sit in this panel.
    for (QPushButton* b : {BotNuevo_, BotModificar_, BotConfirmar_, BotCancelar_, BotBorrar_})
        fila->addWidget(b);
    fila->addSpacing(12);
    fila->addWidget(BotSalir_);
    return panel;
}

void VentanaFichas::mostrar()
{
    for (const auto& [campo, control] : campos_) {
        const QString texto = editor_.texto(campo);
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            edit->setText(texto);
        else if (auto* combo = qobject_cast<QComboBox*>(control))
            combo->setCurrentIndex(combo->findText(texto));
    }
    ponerEstado();
}

void VentanaFichas::ponerEstado()
{
    const bool editando = editor_.estado() == EditorFichas::Estado::Edicion;
    // While editing, only the data panel, Confirmar and Cancelar are usable; otherwise only the
    // other buttons and the navigator are.
    datos_->setEnabled(editando);
    navegador_->setEnabled(!editando);
    for (QPushButton* b : {BotNuevo_, BotModificar_, BotBorrar_})
        b->setEnabled(!editando);
    BotConfirmar_->setEnabled(editando);
    BotCancelar_->setEnabled(editando);
}

QWidget* VentanaFichas::focoNuevo() const
{
    // The first registered field, or null when there are none.
    return campos_.empty() ? nullptr : campos_.front().second;
}

void VentanaFichas::enfocar(const Rechazo& r)
{
    QWidget* w = nullptr;
    if (r.campo == Campo::ColumnaTabla) {
        for (const auto& [campo, control] : campos_) {
            // Table columns are matched by field name, and the last match wins.
            if (campo == r.columna)
                w = control;
        }
    } else if (r.campo != Campo::Ninguno) {
        // Other fields are found by the control name that nombreDeControl gives.
        w = findChild<QWidget*>(nombreDeControl(r.campo));
    }
    // A hidden or missing control leaves the focus where it is.
    if (w && w->isVisible())
        w->setFocus();
}

void VentanaFichas::nuevo()
{
    editor_.nuevo();
    mostrar();
    if (QWidget* w = focoNuevo())
        w->setFocus();
}

void VentanaFichas::modificar()
{
    editor_.modificar();
    mostrar();
    if (!campos_.empty())
        campos_.front().second->setFocus();
}

void VentanaFichas::confirmar()
{
    QList<std::pair<QString, QString>> textos;
    for (const auto& [campo, control] : campos_)
        textos.append({campo, textoDe(control)});
    // A non-empty result is a refusal. The controls are not redrawn, so the typed texts stay, and
    // the focus moves to the refused field before the message shows.
    if (const ResultadoRegla r = editor_.confirmar(textos)) {
        enfocar(*r);
        dialogos_.mensaje(r->mensaje);
        return;
    }
    mostrar();
}

void VentanaFichas::cancelar()
{
    editor_.cancelar();
    mostrar();
}

void VentanaFichas::borrar()
{
    // Nothing happens without a current record, or when the user says no.
    if (editor_.actual() < 0 || !dialogos_.pregunta(kPreguntaBorrar.toString()))
        return;
    const ResultadoRegla r = editor_.borrar();
    mostrar();
    // Any message comes after the redraw.
    if (r)
        dialogos_.mensaje(r->mensaje);
}

void VentanaFichas::navegar(Navegador::Boton boton)
{
    switch (boton) {
    case Navegador::Boton::Primero:
        editor_.primero();
        break;
    case Navegador::Boton::Anterior:
        editor_.anterior();
        break;
    case Navegador::Boton::Siguiente:
        editor_.siguiente();
        break;
    case Navegador::Boton::Ultimo:
        editor_.ultimo();
        break;
    // Any other button does nothing and redraws nothing.
    default:
        return;
    }
    mostrar();
}

VentanaMensual::VentanaMensual(std::unique_ptr<EditorMensual> editor, Dialogos& dialogos, const Ayudas& ayudas,
                               QWidget* parent)
    : VentanaFichas(std::move(editor), dialogos, ayudas, parent)
    , mensual_(static_cast<EditorMensual&>(editor_))
    , LMes_(nombrado(new QLabel, "LMes"))
    , LAny_(nombrado(new QLabel, "LAny"))
    , Mes_(nombrado(new QComboBox, "Mes"))
    , Any_(nombrado(new QSpinBox, "Any"))
{
    for (int m = 1; m <= 12; ++m)
        Mes_->addItem(NombreMes(m));
    Any_->setRange(1980, 2100);
    auto desde = [this] {
        // The combo index counts from 0 and the month from 1.
        mensual_.ponerDesde(Mes_->currentIndex() + 1, Any_->value());
        desdeCambiado();
    };
    // A change to either control sends the whole key again.
    connect(Mes_, &QComboBox::currentIndexChanged, this, desde);
    connect(Any_, &QSpinBox::valueChanged, this, desde);
}

QWidget* VentanaMensual::panelClave()
{
    auto* panel = new QWidget;
    auto* fila = new QHBoxLayout(panel);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->addWidget(new QLabel(QStringLiteral("Desde:")));
    for (QWidget* w : std::initializer_list<QWidget*>{LMes_, LAny_, Mes_, Any_})
        fila->addWidget(w);
    fila->addStretch(1);
    return panel;
}

void VentanaMensual::mostrar()
{
    LMes_->setText(NombreMes(mensual_.mes()));
    // A year of 0 or less shows an empty label.
    LAny_->setText(mensual_.any() > 0 ? QString::number(mensual_.any()) : QString());
    {
        // Blocks the signals, so setting the controls from the editor does not send the key back
        // to it.
        const QSignalBlocker b1(Mes_);
        const QSignalBlocker b2(Any_);
        Mes_->setCurrentIndex(mensual_.mes() - 1);
        Any_->setValue(mensual_.any());
    }
    VentanaFichas::mostrar();
}

void VentanaMensual::ponerEstado()
{
    VentanaFichas::ponerEstado();
    // A new record shows the editable key; an existing one shows it as labels.
    const bool clave = editor_.nueva();
    Mes_->setVisible(clave);
    Any_->setVisible(clave);
    LMes_->setVisible(!clave);
    LAny_->setVisible(!clave);
}

QWidget* VentanaMensual::focoNuevo() const
{
    // A new record starts its typing on the month.
    return Mes_;
}

}  // namespace qv
