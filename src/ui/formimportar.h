#pragma once
// "Importar datos del portapapeles": pasted text laid onto the months of the
// period. The lists and every rule live in qv::Importacion; this window shows
// them and reads the clipboard.

#include "bases/importar.h"
#include "ui/dialogos.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;

namespace qv {

class TFormImportar : public QDialog {
    Q_OBJECT
public:
    TFormImportar(Importacion& importacion, Dialogos& dialogos, QWidget* parent = nullptr);

    // Whether the window was closed with "Importar bases".
    bool importar() const { return result() == QDialog::Accepted; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    SeleccionPalabra seleccion() const;
    void mostrar();
    void mostrarEjemplo();
    void pegar();
    void colocar();
    void borrarLinea();

    Importacion& importacion_;
    Dialogos& dialogos_;
    QString ejemplo_;

    QLabel* LMes_;
    QListWidget* ListaResumen_;
    QToolButton* BotInvertir_;
    QPlainTextEdit* MemoPegado_;
    QPushButton* BotColocar_;
    QSpinBox* EDesplazamiento_;
    QCheckBox* CKFinal_;
    QLabel* LEjemplo_;
    QRadioButton* RBEuros_;
};

// Opens the window over the grid's period; on "Importar bases" the values
// become bases of the case and the grid is redrawn. Refused in the "Texto"
// view. Returns whether the import was applied.
bool MImportarBasesExecute(TablaBases& tabla, Dialogos& dialogos, QWidget* parent);

}  // namespace qv
