#pragma once
// The grid of the bases tab ("Tabla"): shows the grid model of the bases and
// passes the user's keys and clicks on to it.

#include "bases/tablabases.h"

#include <QTableWidget>
#include <functional>

class QUndoStack;

namespace qv {

class Dialogos;

class RejillaBases : public QTableWidget {
    Q_OBJECT
public:
    RejillaBases(TablaBases& tabla, Dialogos& dialogos, QWidget* parent = nullptr);

    // Redraws every cell from the model and puts the cursor on its current cell.
    void mostrar();
    // Currency marks of the months in colour (configuration "MonedaColor").
    void setMonedaColor(bool on);
    // The checks on the cell being left, when the grid loses the focus.
    void salir();

    // Every change of the grid (a key, a tool, an import, a paste) is one step
    // of this stack, named `texto`, which undo and redo move through.
    QUndoStack* pilaDeshacer() const { return pila_; }
    // Runs `cambio` and records what it changed as one step.
    void registrar(const QString& texto, const std::function<void()>& cambio);
    // Another case or another period: the steps no longer apply.
    void olvidarCambios();
    // Ctrl+V: the clipboard read as the import reads it.
    void pegar();

signals:
    void modificado();
    // An undo or redo put the grid back: the window shows the case again.
    void restaurado();
    void importarPedido();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void celdaElegida(int fila, int columna);
    // Shows what an action left: its notices, then its refusal.
    void mostrarResultado(const ResultadoAccion& r);
    void ponerCursor();
    // A key on the current cell; false when it is no key of the grid's own.
    bool teclaEnCelda(QKeyEvent* e, ResultadoAccion& r);
    // As registrar(); the steps of one cell being typed merge into one.
    void registrarEn(const QString& texto, bool escritura, const std::function<void()>& cambio);

    // After an undo or a redo.
    void restaurar();

    friend class CambioRejilla;

    TablaBases& tabla_;
    Dialogos& dialogos_;
    bool monedaColor_ = true;
    bool editando_ = false;     // typing goes on in the current cell
    bool redibujando_ = false;  // selection changes made by the redraw itself
    QUndoStack* pila_;
    QString forma_;  // the period the steps belong to
};

}  // namespace qv
