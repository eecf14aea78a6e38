#pragma once
// "Cálculo carencia Incapacidad Total/Absoluta": the days a worker has against
// the generic and specific days the age asks for a total or absolute
// incapacity, with the assimilated contribution after the last period.

#include "calculators/carenciainc.h"
#include "ui/formcarencia.h"

class QLabel;

namespace qv {

class TFormUtils2 : public TFormCarencia {
    Q_OBJECT
public:
    // The case's causing date and birth date.
    TFormUtils2(ModuloDatos& md, Dialogos& dialogos, const QString& fhcau, const QString& fnac,
                QWidget* parent = nullptr);

    const CarenciaIncapacidad& calculadora() const { return carencia_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* event) override;
    void mostrarTotales() override;
    void reiniciar() override;
    void coeficienteLeido() override;
    void mostrarCuadro(const CuadroRegimen& cuadro) override;

private:
    void salirFHCau();
    void salirFNac();
    void mostrarEdad();
    void cambiarAsimilada(bool on);

    CarenciaIncapacidad carencia_;
    QString fhcauCaso_;
    QString fnacCaso_;
    bool validando_ = false;

    QLabel* LEdad_;
    QLabel* LGenDias_;
    QLabel* LGenDiasEsp_;
    QCheckBox* CheckAsim_;
    QLineEdit* FAsim_;
    QLabel* LDiasInc_;
    QLabel* LCuotaInc_;
    QLabel* LManualInc_;
    QLabel* LTotalInc_;
    QLabel* LVentanaEsp_;
    QLabel* LDiasEsp_;
    QLabel* LCuotaEsp_;
    QLabel* LTotalEsp_;
    QLabel* LVeredictoInc_;
};

}  // namespace qv
