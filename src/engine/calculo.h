#pragma once
// The calculation the result tab shows: the evaluation pass and then the result
// run, on a case whose years counted are up to date.

#include "engine/estado.h"
#include "engine/historial.h"
#include "engine/rechazo.h"
#include "engine/resultado.h"
#include "modelo/supuesto.h"

#include <QDate>

namespace qv {

namespace refdata {
class RefData;
}

struct Calculo {
    Historial historial;
    ResultadoRegla rechazo;  // the refusal of the evaluation pass, shown before the result
    ResultadoCalculo resultado;
    bool datosValidos = true;  // false: the case's inputs were refused and nothing was computed
};

// The inputs every calculation rests on, checked before anything is computed:
// the two dates, the contribution and childcare fields and every base of the
// period (a number, not negative, within the grid's limit, in euros or
// pesetas). What the windows let through passes; a damaged or hand-made case
// file may not, and then no figure is computed from it.
ResultadoRegla ValidarSupuesto(const Supuesto& caso, const QDate& hoy);

// The age, the years counted, the delay years and the withholding of a case
// just opened or typed (the file keeps the inputs, not what follows from them).
void PrepararSupuesto(Supuesto& caso, Estado& estado);

// Runs the evaluation pass and the result run on bases already brought up to
// date; `avisoMinimos` is the notice that left, shown once with the run, and
// `minimoGeneral` the minimum base of a month for the gap months of DT 41ª.
// A case refused by ValidarSupuesto is not run: its refusal is the result.
Calculo CalcularSupuesto(Supuesto& caso, Estado& estado, const refdata::RefData& bd,
                         const refdata::EstimaLinealRow& estimaciones, const QString& avisoMinimos = QString(),
                         const BaseMinimaMes& minimoGeneral = {}, const QDate& hoy = QDate::currentDate());

}  // namespace qv
