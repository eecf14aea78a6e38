#pragma once
// The grid of the bases tab ("Tabla"): shows the grid model of the bases and
// passes the user's keys and clicks on to it.

#include "bases/tablabases.h"

#include <QTableWidget>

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

signals:
    void modificado();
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

    TablaBases& tabla_;
    Dialogos& dialogos_;
    bool monedaColor_ = true;
    bool editando_ = false;     // typing goes on in the current cell
    bool redibujando_ = false;  // selection changes made by the redraw itself
};

}  // namespace qv
