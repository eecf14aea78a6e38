#pragma once
// "Pensiones mínimas": minimum pensions by family situation, the SOVI or the
// non-contributory amounts and the maximum pension, one row per month from
// which they apply. Also the read-only viewer of the main window.

#include "app/modulodatos.h"
#include "ui/ventanafichas.h"

namespace qv {

class TFormManPension : public VentanaMensual {
    Q_OBJECT
public:
    TFormManPension(ModuloDatos& md, Dialogos& dialogos, QWidget* parent = nullptr);

    // Before showing: only browsing, with the prior / next navigator.
    void soloVer();
    // Before showing: the row of `anyimes` ("yyyymm"); the last row when none has it.
    void posicionar(const QString& anyimes);

protected:
    void mostrar() override;
    void desdeCambiado() override;

private:
    void mostrarSOVI();

    QLabel* LSOVI_;
    QWidget* filaSOVI_;
    QWidget* filasNoContributiva_;
};

}  // namespace qv
