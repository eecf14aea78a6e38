#pragma once
// The detail of the qualifying-period windows: the periods one merging rule
// takes, with the totals of the calling window.

#include "calculators/carencia.h"
#include "ui/dialogos.h"

#include <QDialog>
#include <array>

class QLabel;
class QTableWidget;

namespace qv {

class ModuloDatos;

// "Detalle de los periodos de cotización:": the merged list of one rule, which
// the buttons build again with another.
class TFormVerListBona : public QDialog {
    Q_OBJECT
public:
    // The day and extra-payment-day totals of the calling window, by rule
    // (empty: none shown).
    struct Totales {
        QString dias;
        QString cuota;
    };
    TFormVerListBona(ModuloDatos& md, Dialogos& dialogos, CalculadoraCarencia& calculadora, ReglaFusion regla,
                     std::array<Totales, 3> totales, QWidget* parent = nullptr);

protected:
    void construir(ReglaFusion regla);

    Dialogos& dialogos_;
    CalculadoraCarencia& calc_;
    std::array<Totales, 3> totales_;
    QLabel* LTitulo_;
    QTableWidget* Lista_;
    QLabel* LTotales_;
};

// The incapacity calculator's detail: the carencia list only.
class TFormVerListBona2 : public TFormVerListBona {
    Q_OBJECT
public:
    TFormVerListBona2(ModuloDatos& md, Dialogos& dialogos, CalculadoraCarencia& calculadora, const Totales& totales,
                      QWidget* parent = nullptr);
};

}  // namespace qv
