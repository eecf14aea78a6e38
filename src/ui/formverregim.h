#pragma once
// The days of the qualifying-period windows regime by regime.

#include "calculators/carencia.h"
#include "ui/dialogos.h"

#include <QDialog>

namespace qv {

class ModuloDatos;

// "Cotización separada por regímenes".
class TFormVerRegim : public QDialog {
    Q_OBJECT
public:
    TFormVerRegim(ModuloDatos& md, Dialogos& dialogos, const CuadroRegimen& cuadro, QWidget* parent = nullptr);
};

// The same table for the incapacity calculator.
class TFormVerRegim2 : public TFormVerRegim {
    Q_OBJECT
public:
    TFormVerRegim2(ModuloDatos& md, Dialogos& dialogos, const CuadroRegimen& cuadro, QWidget* parent = nullptr);
};

}  // namespace qv
