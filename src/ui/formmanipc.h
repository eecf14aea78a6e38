#pragma once
// The editors of the CPI table of the current base ("Fichero de IPC,s"): one
// year a row, twelve indices with their status, and the correction-index grid
// (INDICOR) behind Ctrl+Shift+F12 or Ctrl+Shift+F8.

#include "app/modulodatos.h"
#include "ui/ventanafichas.h"

class QLabel;
class QTableView;

namespace qv {

class TFormManIPC : public VentanaFichas {
    Q_OBJECT
public:
    TFormManIPC(ModuloDatos& md, Dialogos& dialogos, const QString& tabla, const QString& titulo, QWidget* parent);

    // The correction-index grid; afterwards "&Estimar" shows.
    void abrirIndicor();

protected:
    void showEvent(QShowEvent* event) override;
    void mostrar() override;
    void ponerEstado() override;

private:
    void estimar();

    ModuloDatos& md_;
    QLineEdit* DBANY_;
    QLabel* LVerAny_;
    QPushButton* BotEstimar_;
};

class TFormManIPC16 : public TFormManIPC {
    Q_OBJECT
public:
    TFormManIPC16(ModuloDatos& md, Dialogos& dialogos, QWidget* parent = nullptr);
};

class TFormManIPC21 : public TFormManIPC {
    Q_OBJECT
public:
    TFormManIPC21(ModuloDatos& md, Dialogos& dialogos, QWidget* parent = nullptr);
};

// "Mantenimiento de Indices correctores.": INDICOR as a grid with the whole
// navigator. A changed row is stored when another row is chosen or with the
// navigator's post.
class TFormManIndicor : public QDialog {
    Q_OBJECT
public:
    TFormManIndicor(ModuloDatos& md, Dialogos& dialogos, QWidget* parent = nullptr);

private:
    void navegar(Navegador::Boton boton);
    void irA(int fila);
    // Stores the pending changes and stays on the row shown.
    void guardar();

    Dialogos& dialogos_;
    ModeloTabla modelo_;
    QTableView* DBGrid1_;
    bool guardando_ = false;
};

}  // namespace qv
