#pragma once
// "Cálculo carencia/porcentaje  JUBILACIÓN / SOVI": the generic and specific
// qualifying periods, SOVI and the percentage by years from a list of periods,
// for causing dates before 2013.

#include "calculators/carencia.h"
#include "ui/formcarencia.h"

class QLabel;

namespace qv {

class TFormUtils1 : public TFormCarencia {
    Q_OBJECT
public:
    // The case's causing date, birth date and Law 40/2007 choice.
    TFormUtils1(ModuloDatos& md, Dialogos& dialogos, const QString& fhcau, const QString& fnac, bool ley40,
                QWidget* parent = nullptr);

    const CarenciaJubilacion& calculadora() const { return carencia_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* event) override;
    void mostrarTotales() override;
    void reiniciar() override;
    void regimenElegido(int regimen) override;

private:
    void salirFHCau();
    void salirFNac();
    void mostrarBonificacion();
    void verDetalle(ReglaFusion regla);

    CarenciaJubilacion carencia_;
    QString fhcauCaso_;
    QString fnacCaso_;
    bool ley40Caso_;
    bool validando_ = false;

    QCheckBox* CheckBox1_;
    QLabel* LEdad67_;
    QLabel* LBonifAnys_;
    QLabel* LBonifDias_;
    QLabel* LDiasCar_;
    QLabel* LCuotaCar_;
    QLabel* LCuotaCarTotal_;
    QLabel* LManualCar_;
    QLabel* LTotalCar_;
    QLabel* LAnysCar_;
    QLabel* LDiasRestoCar_;
    QLabel* LCaptionAnys_;
    QLabel* LCaptionDias_;
    QLabel* LVeredicto_;
    QLabel* LVentanaEsp_;
    QLabel* LDiasEsp_;
    QLabel* LCuotaEsp_;
    QLabel* LCuotaEspTotal_;
    QLabel* LTotalEsp_;
    QLabel* LDiasSovi_;
    QLabel* LCuotaSovi_;
    QLabel* LTotalSovi_;
    QLabel* LAntes67_;
    QLabel* LMarcaAntes67_;
    QLabel* LBonif67_;
    QLabel* LMarcaBonif67_;
    QLabel* LDesde67_;
    QLabel* LManualPor_;
    QLabel* LTotalPor_;
    QLabel* LAnysPor_;
    QLabel* LDiasPor_;
    QLabel* LPorcentaje_;
};

}  // namespace qv
