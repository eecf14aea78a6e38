#pragma once
// The pattern the record editors of the reference tables share: a data area
// over one row, the buttons New, Modify, Confirm, Cancel, Delete and Exit and a
// first / prior / next / last navigator. Browsing: navigator, New, Modify,
// Delete and Exit enabled, data area not; editing: data area, Confirm and
// Cancel. The rules live in the EditorFichas; the window shows its row.

#include "maintenance/editores.h"
#include "ui/controles.h"
#include "ui/dialogos.h"

#include <QDialog>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace qv {

class VentanaFichas : public QDialog {
    Q_OBJECT
public:
    // Hints of the buttons, which differ between the windows.
    struct Ayudas {
        QString nuevo, modificar, borrar, salir;
    };

protected:
    VentanaFichas(std::unique_ptr<EditorFichas> editor, Dialogos& dialogos, const Ayudas& ayudas, QWidget* parent);
    ~VentanaFichas() override;

    // An amount of a field (named as the field) in the data area.
    QLineEdit* importe(const QString& campo);
    // A fixed list for a field (named as the field).
    QComboBox* lista(const QString& campo, const QStringList& opciones);
    // The buttons and the navigator, for the subclass's layout.
    QWidget* panelBotones();

    // Fills every control from the editor and sets the state of the buttons.
    virtual void mostrar();
    virtual void ponerEstado();
    // The control New puts the focus on (Modify: the first amount).
    virtual QWidget* focoNuevo() const;
    void enfocar(const Rechazo& r);

    std::unique_ptr<EditorFichas> propio_;
    EditorFichas& editor_;
    Dialogos& dialogos_;
    QWidget* datos_;
    Navegador* navegador_;
    QPushButton* BotNuevo_;
    QPushButton* BotModificar_;
    QPushButton* BotConfirmar_;
    QPushButton* BotCancelar_;
    QPushButton* BotBorrar_;
    QPushButton* BotSalir_;
    std::vector<std::pair<QString, QWidget*>> campos_;

private:
    void nuevo();
    void modificar();
    void confirmar();
    void cancelar();
    void borrar();
    void navegar(Navegador::Boton boton);

    TeclasNumero* teclas_;
};

// MIN and PENSIONES: a row per month from which it applies, shown "Desde:" as
// month name and year, typed with the drop-down `Mes` and the spinner `Any`
// while a new row is entered.
class VentanaMensual : public VentanaFichas {
    Q_OBJECT
protected:
    VentanaMensual(std::unique_ptr<EditorMensual> editor, Dialogos& dialogos, const Ayudas& ayudas, QWidget* parent);

    // "Desde:" with the key, for the subclass's layout.
    QWidget* panelClave();
    void mostrar() override;
    void ponerEstado() override;
    QWidget* focoNuevo() const override;
    // The key of the new row has changed.
    virtual void desdeCambiado() {}

    EditorMensual& mensual_;

private:
    QLabel* LMes_;
    QLabel* LAny_;
    QComboBox* Mes_;
    QSpinBox* Any_;
};

}  // namespace qv
