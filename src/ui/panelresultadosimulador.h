#pragma once
// The right-hand side of the simulator: the contribution totalled at the
// retirement date, the age and the legal retirement date, the coefficient and
// percentages of the evaluation, its trace and its notes.

#include <QDate>
#include <QStringList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace qv {

namespace simulador {
struct Evaluacion;
struct TotalCotizacion;
}  // namespace simulador

class PanelResultadoSimulador : public QWidget {
    Q_OBJECT
public:
    PanelResultadoSimulador();

    // The figures of `e`; `cuidadoHijos`: the days for caring for children
    // count, and their totals show.
    void mostrar(const simulador::Evaluacion& e, bool cuidadoHijos);
    // The totals of a new simulation and its retirement date, as the window opens.
    void mostrarInicio(const simulador::TotalCotizacion& total, const QDate& fecha);
    void limpiar();
    // Notes added to the evaluation's (a search's).
    void anotar(const QStringList& notas);
    // The notes as shown.
    const QStringList& memInfo() const { return memInfo_; }

    // The total days typed to project the contribution back to the report date.
    int diasTotales() const;
    void cerrarProyeccion();

signals:
    // The total days typed are to be projected back ("Calcular cotización a fecha informe", Enter).
    void proyeccionPedida();
    // "Edad legal jubilación" clicked: the retirement date goes to the legal one.
    void edadLegalPulsada();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QWidget* crearTotal();
    QWidget* crearEdad();
    QWidget* crearResultado();

    QStringList memInfo_;

    QLineEdit* EditCotFicticia;
    QLabel* LTotalDias_;
    QLineEdit* EditTotDiesCot;
    QLineEdit* EditTotAnysCot;
    QLineEdit* EditTotMesosCot;
    QPushButton* BotCalculReverso;
    QLabel* LTotDiasCH;
    QLabel* LTotAnysCH;
    QLabel* LTotMesosCH;
    QLineEdit* EditAnysCoef;
    QLineEdit* EditAnysPorcen;
    QLineEdit* EditEdad;
    QLabel* AnysiMesos;
    QLabel* LEdatAnys;
    QLabel* LEdatMesos;
    QLabel* LEdadLegal_;
    QLineEdit* FHCauFicticia;
    QLabel* LJubilacionLegal;
    QLabel* LTFaltan;
    QLabel* LFaltan;
    QLineEdit* EditCoef;
    QLineEdit* EditPorcen;
    QLabel* LWCoef;
    QLabel* LWPorcen;
    QLabel* LPAdic_;
    QLabel* LPA;
    QLabel* LPA2;
    QLabel* LPorPA;
    QLabel* LiteralMas65;
    QLabel* LCoefResul;
    QLabel* LCuentas;
    QListWidget* Historial;
    QListWidget* MemInfo;
};

}  // namespace qv
