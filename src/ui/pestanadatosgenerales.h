#pragma once
// The tab of the general data: identity, causing event and period, contribution
// and legislation of the case, with the notices of the last evaluation.

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QCheckBox;
class QSpinBox;
class QToolButton;

namespace qv {

class Dialogos;
class EnlaceCaso;
class TablaBases;
struct Estado;
struct Supuesto;

class PestanaDatosGenerales : public QWidget {
    Q_OBJECT
public:
    // `tabla`: the bases grid that follows the months of the period; none
    // without reference data.
    PestanaDatosGenerales(EnlaceCaso& enlace, TablaBases* tabla);

    // Case to the controls that are not bound to one field.
    void mostrar();
    void mostrarEstado();
    void mostrarAvisos(const QStringList& avisos);
    // The period widened to `meses` months, as if typed.
    void ampliarPeriodo(int meses);

signals:
    // Retirement or incapacity chosen: the early-retirement tab is for a retirement.
    void prestacionCambiada(bool jubilacion);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QGroupBox* crearIdentificacion();
    QGroupBox* crearPeriodo();
    QGroupBox* crearCotizacion();
    QGroupBox* crearLegislacion();

    EnlaceCaso& enlace_;
    TablaBases* tabla_;
    Supuesto& caso_;
    Estado& estado_;
    Dialogos& dialogos_;

    QLineEdit* FNac = nullptr;
    QLineEdit* FHCau = nullptr;
    QLineEdit* EditEdad = nullptr;
    QLabel* LEdad = nullptr;
    QComboBox* ComboPresta = nullptr;
    QComboBox* ComboRegimen = nullptr;
    QComboBox* ComboSitFamiliar = nullptr;
    QComboBox* DesdeMes = nullptr;
    QSpinBox* DesdeAny = nullptr;
    QSpinBox* NumMeses = nullptr;
    QSpinBox* SinAct = nullptr;
    QLineEdit* Divisor = nullptr;
    QLabel* LPeriodo = nullptr;
    QLabel* Label9 = nullptr;
    QPushButton* Botx12 = nullptr;
    QToolButton* BotMas12 = nullptr;
    QToolButton* BotMenos12 = nullptr;
    QLineEdit* EditDiasCot = nullptr;
    QLineEdit* EditAnysCot = nullptr;
    QLineEdit* EditAnysCotL40 = nullptr;
    QLineEdit* EditMesosCotL40 = nullptr;
    QLabel* Label49 = nullptr;
    QRadioButton* CKL27 = nullptr;
    QRadioButton* CKL40 = nullptr;
    QRadioButton* CKLA40 = nullptr;
    QCheckBox* CKAplicaL40 = nullptr;
    QCheckBox* CKExcep162 = nullptr;
    QCheckBox* CKCompMat = nullptr;
    QLineEdit* EditNumHijos = nullptr;
    QLineEdit* ENumHijos = nullptr;
    QLineEdit* ECotDiasCH = nullptr;
    QListWidget* MemInfo = nullptr;
};

}  // namespace qv
