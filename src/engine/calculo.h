#pragma once
// The calculation the result tab shows: the evaluation pass and then the result
// run, on a case whose years counted are up to date.

#include "cases/supuesto.h"
#include "engine/estado.h"
#include "engine/historial.h"
#include "engine/rechazo.h"
#include "engine/resultado.h"

namespace qv {

namespace refdata {
class RefData;
}

struct Calculo {
    Historial historial;
    ResultadoRegla rechazo;       // the refusal of the evaluation pass, shown before the result
    ResultadoCalculo resultado;
};

// The age, the years counted, the delay years and the withholding of a case
// just opened or typed (the file keeps the inputs, not what follows from them).
void PrepararSupuesto(Supuesto& caso, Estado& estado);

// Runs the evaluation pass and the result run on bases already brought up to
// date; `avisoMinimos` is the notice that left, shown once with the run, and
// `minimoGeneral` the minimum base of a month for the gap months of DT 41ª.
Calculo CalcularSupuesto(Supuesto& caso, Estado& estado, const refdata::RefData& bd,
                         const refdata::EstimaLinealRow& estimaciones, const QString& avisoMinimos = QString(),
                         const BaseMinimaMes& minimoGeneral = {});

}  // namespace qv
