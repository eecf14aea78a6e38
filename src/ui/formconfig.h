#pragma once
// "Configuración   (para los supuestos nuevos)": the user's settings, shown
// from the data module's values and written back to the configuration store.

#include "app/modulodatos.h"
#include "ui/dialogos.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;

namespace qv {

class TFormConfig : public QDialog {
    Q_OBJECT
public:
    TFormConfig(ModuloDatos& md, Dialogos& dialogos, QWidget* parent = nullptr);

private:
    void mostrar();
    void aceptar();
    void predeterminados();
    void elegirPrograma(QLineEdit* edit, const QString& carpeta);

    ModuloDatos& md_;
    Dialogos& dialogos_;
    QTabWidget* paginas_;
    QComboBox* C_EntEdad_;
    QComboBox* C_EntCot_;
    QComboBox* C_Ascendente_;
    QCheckBox* C_InicialEnEuros_;
    QCheckBox* c_MinimosEnEuros_;
    QCheckBox* C_MonedaColor_;
    QCheckBox* C_AvisarTopeMax_;
    QCheckBox* C_CambPorMax_;
    QCheckBox* C_PenMin_;
    QLineEdit* C_Sub_Datos_;
    QLineEdit* C_Sub_Calcu_;
    QLineEdit* C_Sub_Reten_;
    QCheckBox* C_VerCamino_;
    QLineEdit* C_Linea1_;
    QLineEdit* C_Linea2_;
    QLineEdit* C_ISub_Actu_;
    QCheckBox* CK_AvisActu_;
};

}  // namespace qv
