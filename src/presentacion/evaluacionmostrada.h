#pragma once
// The evaluation as it is shown: the texts of the derived boxes and captions of
// the general-data and early/late retirement tabs, named after their controls.
// The tabs, the simulator and the command line's JSON all take them from here.

#include "engine/estado.h"

#include <QString>
#include <optional>

namespace qv {

struct EvaluacionMostrada {
    QString EditAnysPorcen;
    QString EditAnysCoef;
    QString Label49;  // ">years of the percentage   >years of the coefficient"
    QString EditCoef;
    QString EditPorcen;
    QString LCoefResul;
    QString LPA;
    QString LSoloPCot;  // "(x%)", the percentage without the additional one; empty without one
    QString LiteralMas65;
    QString LiteralMas6540;
};

EvaluacionMostrada MostrarEvaluacion(const Estado& estado);

// The final percentage, coefficient x percentage x factor, as the windows, the
// report and the JSON show it ("82,9584%").
QString PorcentajeFinalMostrado(double porcentaje);

// The explanation of the years after the ordinary age: empty before a complete year.
QString ExplicacionMas65(const std::optional<Estado::CotizacionOrdinaria>& cotizacion);

}  // namespace qv
