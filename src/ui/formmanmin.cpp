/*
 * Builds the minimums editor on VentanaMensual over an EditorMensual with the MIN definition. The
 * data fields come from CamposMIN, grouped into one box per distinct group name, and the EURO flag
 * goes into the group of the last entry. mostrar sets the flag from the record before the base
 * class fills the rest.
 */
#include "ui/formmanmin.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace qv {

TFormManMin::TFormManMin(ModuloDatos& md, Dialogos& dialogos, QWidget* parent)
    : VentanaMensual(std::make_unique<EditorMensual>(*md.BD(), DefinicionMIN()), dialogos,
                     {QStringLiteral("Nuevo registro"), QStringLiteral("Modificar registro"),
                      QStringLiteral("Eliminar registro"), QStringLiteral("Regresar al menú")},
                     parent)
    , EURO_(nombrado(new QCheckBox(QStringLiteral("Euros")), "EURO"))
{
    setObjectName(QStringLiteral("TFormManMin"));
    setWindowTitle(QStringLiteral("Fichero mínimos, tope, y otros"));
    // Shown only: new rows are in euros and stay so.
    EURO_->setAttribute(Qt::WA_TransparentForMouseEvents);
    EURO_->setFocusPolicy(Qt::NoFocus);

    auto* grupos = new QHBoxLayout(datos_);
    // std::map creates a null entry the first time a group name is met, and that is when the
    // group's box is made; boxes are laid out in the order in which their groups first appear.
    std::map<QString, QFormLayout*> formularios;
    for (const CampoMin& c : CamposMIN) {
        const QString grupo = c.grupo.toString();
        auto& formulario = formularios[grupo];
        if (!formulario) {
            auto* caja = new QGroupBox(grupo);
            formulario = new QFormLayout(caja);
            grupos->addWidget(caja);
        }
        // The ceiling's group is its caption.
        QLineEdit* edit = importe(c.campo.toString());
        if (c.campo == u"TOPE")
            formulario->addRow(edit);
        else
            formulario->addRow(c.titulo.toString(), edit);
    }
    // The last entry's group already has a layout from the loop, so this lookup finds it instead
    // of creating a new one.
    formularios[CamposMIN.back().grupo.toString()]->addRow(EURO_);

    auto* principal = new QVBoxLayout(this);
    principal->addWidget(panelClave());
    principal->addWidget(datos_);
    principal->addWidget(panelBotones());
    mostrar();
}

void TFormManMin::mostrar()
{
    EURO_->setChecked(editor_.valor(QStringLiteral("EURO")).toBool());
    VentanaMensual::mostrar();
}

}  // namespace qv
