#pragma once
// The tab of the result: the regulatory base, the retirement or incapacity
// amounts of the last calculation, the minimums, the income-tax withholding and
// the print commands. A click on an amount copies it.

#include <QWidget>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace qv {

class Dialogos;
class EnlaceCaso;
class ModuloDatos;
struct Calculo;
struct Supuesto;

class PestanaResultado : public QWidget {
    Q_OBJECT
public:
    // `calculo`: the window's last calculation; the print commands are the window's.
    PestanaResultado(EnlaceCaso& enlace, ModuloDatos& md, const Calculo& calculo, QAction* imprimir,
                     QAction* visualizar, QAction* pdf);

    // The last calculation to the amounts.
    void mostrar();
    // Case to the controls that are not bound to one field.
    void mostrarMoneda();
    void mostrarImpresion(bool visible);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QGroupBox* crearBaseReguladora();
    QGroupBox* crearJubilacion();
    QGroupBox* crearIncapacidadAnterior();
    QGroupBox* crearIncapacidad();
    QHBoxLayout* crearMinimos();
    QGroupBox* crearRetencion();
    QWidget* crearImpresion();
    void granInvalidez();
    void verPensiones();
    void copiarImporte(const QString& texto, double valor, bool esPension);

    EnlaceCaso& enlace_;
    ModuloDatos& md_;
    const Calculo& calculo_;
    Supuesto& caso_;
    Dialogos& dialogos_;
    QAction* imprimir_;
    QAction* visualizar_;
    QAction* pdf_;

    QLabel* LImportesEuros = nullptr;
    QLabel* LSumaBasesCot = nullptr;
    QLabel* LSumaBasesAct = nullptr;
    QLabel* LDivisor = nullptr;
    QLabel* Label30 = nullptr;
    QLabel* LBaseReguladora = nullptr;
    QLineEdit* EBRManual = nullptr;
    QLabel* LWCoef = nullptr;
    QLabel* LWPorcen = nullptr;
    QLabel* LWFEI = nullptr;
    QLabel* LCoefResultado = nullptr;
    QLabel* Label33 = nullptr;
    QLabel* Lpension = nullptr;
    QLabel* LComp = nullptr;
    QLabel* LCompMat = nullptr;
    QLabel* LPensionFinal = nullptr;
    QLabel* LTotAny = nullptr;
    QLabel* LTantoAlzado = nullptr;
    QLabel* LCaptionTantoAlzado = nullptr;
    QLabel* LBaseNueva = nullptr;
    QLabel* LBaseAnterior = nullptr;
    QLabel* LComplementoMinimo = nullptr;
    QLabel* LAvisoJubil = nullptr;
    QLabel* LCriterioDT34 = nullptr;
    QLabel* Lminimo2 = nullptr;
    QLabel* LAnyoMinimos = nullptr;
    QLabel* LNohayTablaPensiones = nullptr;
    QCheckBox* CKPenMin = nullptr;
    QCheckBox* CKPenMax = nullptr;
    QRadioButton* CKTodoEuros = nullptr;
    QRadioButton* CKTodoPtas = nullptr;
    QGroupBox* cajaJubilacion_ = nullptr;
    QGroupBox* cajaIncapacidad_ = nullptr;
    QGroupBox* cajaIncapacidad40_ = nullptr;
    QComboBox* RCompGI = nullptr;
    QLineEdit* EPensionF = nullptr;
    QLineEdit* EIRPFPOR = nullptr;
    QLineEdit* EIRPF = nullptr;
    QLineEdit* ELiquido = nullptr;
    QLineEdit* Rentas = nullptr;
    QWidget* grupoImpresion_ = nullptr;
};

}  // namespace qv
