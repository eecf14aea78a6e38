#pragma once
// "Fichero mínimos, tope, y otros": the minimum contribution bases of each
// regime and the maximum base, one row per month from which they apply.

#include "app/modulodatos.h"
#include "ui/ventanafichas.h"

class QCheckBox;

namespace qv {

class TFormManMin : public VentanaMensual {
    Q_OBJECT
public:
    TFormManMin(ModuloDatos& md, Dialogos& dialogos, QWidget* parent = nullptr);

protected:
    void mostrar() override;

private:
    QCheckBox* EURO_;
};

}  // namespace qv
