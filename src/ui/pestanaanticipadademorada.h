#pragma once
// The tab of early and delayed retirement: the cessation and the options that
// change the coefficient, the coefficient and percentage of the evaluation, and
// the years after the ordinary age under each legislation.

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QVBoxLayout;

namespace qv {

class Dialogos;
class EnlaceCaso;
struct Estado;
struct Supuesto;

class PestanaAnticipadaDemorada : public QWidget {
    Q_OBJECT
public:
    explicit PestanaAnticipadaDemorada(EnlaceCaso& enlace);

    // Case to the controls that are not bound to one field.
    void mostrar();
    void mostrarEstado();
    // The early-retirement options closed when the case has none.
    void habilitarAnticipada(bool habilitada);

private:
    QGroupBox* crearAnticipada();
    QGroupBox* crearCoeficiente();
    void crearDemora(QVBoxLayout* v);
    QGroupBox* crearLegislacionAnterior();

    EnlaceCaso& enlace_;
    Supuesto& caso_;
    Estado& estado_;
    Dialogos& dialogos_;

    QComboBox* Cese = nullptr;
    QCheckBox* Mutualista = nullptr;
    QCheckBox* REMar = nullptr;
    QCheckBox* ProrrateoCoef = nullptr;
    QLineEdit* EditCoefREM = nullptr;
    QCheckBox* CKMili = nullptr;
    QLineEdit* EditMili = nullptr;
    QLabel* LSuspension = nullptr;
    QLabel* LAnys = nullptr;
    QLineEdit* EditAnysPorcen = nullptr;
    QLineEdit* EditAnysCoef = nullptr;
    QLineEdit* EditCoef = nullptr;
    QLineEdit* EditPorcen = nullptr;
    QLabel* LCoefResul = nullptr;
    QLabel* LSoloPCot = nullptr;
    QLabel* LPA = nullptr;
    QGroupBox* grupoL27_ = nullptr;
    QGroupBox* grupoL40_ = nullptr;
    QGroupBox* grupoLA40_ = nullptr;
    QGroupBox* grupoAnticipada_ = nullptr;
    QSpinBox* Mas65L27 = nullptr;
    QRadioButton* R65L27[3] = {};
    QLabel* LiteralMas65 = nullptr;
    QSpinBox* Mas65L40 = nullptr;
    QRadioButton* R65L40[3] = {};
    QLabel* LiteralMas6540 = nullptr;
    QCheckBox* ValeMasde65 = nullptr;
    QCheckBox* CKSubsidio208 = nullptr;
    QCheckBox* CKDT34_3 = nullptr;
    QComboBox* RDemora = nullptr;
    QLabel* LRDemora = nullptr;
    QSpinBox* Mas65 = nullptr;
};

}  // namespace qv
