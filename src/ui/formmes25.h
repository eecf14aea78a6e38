#pragma once
// "Estudio variación Base Reguladora según IPC (mes 25)": the regulatory base of
// the case across the months of a year, as a table and a line chart. All the
// figures come from qv::EstudioMes25; the window works on its own copy of the case.

#include "calculators/mes25.h"
#include "ui/dialogos.h"

#include <QDialog>

class QChartView;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QTableWidget;

namespace qv {

class ModuloDatos;

class TFormMes25 : public QDialog {
    Q_OBJECT
public:
    TFormMes25(ModuloDatos& md, Dialogos& dialogos, const Supuesto& caso, QWidget* parent = nullptr);

    const EstudioMes25& estudio() const { return estudio_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* event) override;

private:
    void leerEntradas();
    void mostrarFecha();
    void tablaDelAnyo();
    void promedio();
    void mostrar(const TablaAnyo& tabla, const ResultadoRegla& fallo);
    void irAnyo(int anyo);
    void cambiarBases(int opcion);
    void recalcular();

    Dialogos& dialogos_;
    const Supuesto caso_;  // the window's own copy
    EstudioMes25 estudio_;

    QComboBox* ComboMinReg_;
    QLineEdit* EPorIncremento_;
    QLineEdit* EFEI_;
    QLabel* LAnyo_;
    QLabel* LUltimoMes_;
    QLabel* LMes25_;
    QLabel* LNumMeses_;
    QLabel* LAnysMeses_;
    QLabel* LDivisor_;
    QTableWidget* Tabla_;
    QChartView* Grafico_;
    QProgressBar* Progreso_;
};

}  // namespace qv
