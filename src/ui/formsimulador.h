#pragma once
// "Simulador Jubilación Ley 27/2011": the coefficient and percentages of Law
// 27/2011 on a retirement date, from the contribution of a work-life report.
// The figures come from qv::simulador; the window holds the simulation, shows
// the evaluation and hands the data to the main window when asked.

#include "reports/informesimulacion.h"
#include "simulator/busquedas.h"
#include "simulator/traspaso.h"
#include "ui/dialogos.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;

namespace qv {

class ModuloDatos;
class PanelResultadoSimulador;

class TFormSimulador : public QDialog {
    Q_OBJECT
public:
    TFormSimulador(ModuloDatos& md, Dialogos& dialogos, QWidget* parent = nullptr);
    ~TFormSimulador() override;

    // What the user handed over; `traspasar` false when the window closed otherwise.
    const simulador::DatosTraspaso& traspaso() const { return traspaso_; }
    const simulador::Simulacion& simulacion() const { return sim_; }

    // Closing ("Cerrar esta pantalla", Esc) asks first when a birth date was entered.
    void reject() override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QWidget* crearDatos();
    // The groups of the input side, top to bottom.
    QGroupBox* crearDatosVidaLaboral();
    QGroupBox* crearModoCotizacion();
    QGroupBox* crearFechaJubilacion();
    QGroupBox* crearAnticipada();
    QGroupBox* crearDemora();
    // The typed inputs: to the simulation when left, and their keys.
    void conectarEntradas();
    QWidget* crearBotones();

    // The evaluation at FHCau, shown; with `desdeFNac` the report date is opened for input.
    void reevaluar(bool desdeFNac = false);
    void Calcular();
    void limpiarResultados();
    void mostrarEntradas();
    void mostrar(const simulador::Evaluacion& e);
    void rechazar(const ResultadoRegla& r);
    void busqueda(simulador::ResultadoBusqueda (*buscar)(simulador::Simulacion&, const QDate&));
    void cambioFHCau(const QDate& fecha);
    void mover(simulador::Paso paso);
    void proyeccionInversa();
    // The retirement date moved to the legal one.
    void irAEdadLegal();
    void adicionalManual();
    void BorrarTodo();
    void traspasar();
    simulador::Evaluacion evaluacionActual();
    InformeSimulacion informe();
    void ayuda(const QString& tema);

    ModuloDatos& md_;
    Dialogos& dialogos_;
    simulador::Simulacion sim_;
    simulador::DatosTraspaso traspaso_;
    bool cargando_ = false;
    bool avisando_ = false;  // a message is up: the inputs it takes the focus from do nothing

    QLineEdit* FNac;
    QLineEdit* Fecha2Hoy;
    QLabel* LHoy;
    QLabel* Label2;
    QLineEdit* EditDiasCot;
    QLineEdit* EditAnysCotL40;
    QLineEdit* EditMesosCotL40;
    QLineEdit* ECotAdicional;
    QRadioButton* RCot[3];
    QLineEdit* ECotDiasMas;
    QLineEdit* FHCau;
    QLineEdit* ENumHijos;
    QLineEdit* ECotDiasCH;
    QGroupBox* panelAnticipada_;
    QCheckBox* Mutualista;
    QComboBox* Cese;
    QCheckBox* CKMili;
    QLineEdit* EditMili;
    QCheckBox* CKRelacionLaboral;
    QGroupBox* panelDemora_;
    QSpinBox* Mas65L27;
    QRadioButton* R65L27[3];
    QLabel* LSuspension;

    PanelResultadoSimulador* resultado_;
};

}  // namespace qv
