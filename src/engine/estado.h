#pragma once
// The evaluation state: what the rules leave for the result run and for the
// result tab, next to the case.

#include <QDate>
#include <QString>

namespace qv {

struct Estado {
    double CoefEdad = 100;        // age reduction coefficient, percent (100 = none)
    double PorcenCot = 0;         // percentage by years, including the additional one
    double PorcenAdicional = 0;   // additional percentage for work after the legal age
    double PorcenInv = 0;         // incapacity percentage
    int NumTrimestres = 0;        // quarters of anticipation
    double EdadOrdinaria = 0;     // legal age at the ordinary date (AnysMesos)
    QDate FechaOrdinaria;         // ordinary retirement date
    double FactorFEI = 1;         // intergenerational-equity factor
    double AnysPorcen = 0;        // years counted for the percentage
    double AnysCoef = 0;          // years counted for the reduction coefficient

    // Texts of the derived inputs and captions of the evaluation.
    QString EditAnysPorcen;
    QString EditAnysCoef;
    QString EditPorcen;
    QString EditCoef;
    QString Label49;
    QString LCoefResul;
};

}  // namespace qv
