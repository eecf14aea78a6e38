#pragma once
// The side calculators as the main window opens them: each a modal window over
// the current case, which none of them changes.

#include "engine/resultado.h"
#include "modelo/supuesto.h"

#include <optional>

class QWidget;

namespace qv {

class ModuloDatos;
class Dialogos;

// "Carencia Jubilación": window "Cálculo carencia/porcentaje  JUBILACIÓN / SOVI"
// on the case's causing date, birth date and Law 40/2007 choice.
void MCarenciaJubExecute(ModuloDatos& md, Dialogos& dialogos, const Supuesto& caso, QWidget* parent);

// "Carencia Incapacidad": window "Cálculo carencia Incapacidad Total/Absoluta"
// on the case's causing date and birth date.
void MCarenciaIncExecute(ModuloDatos& md, Dialogos& dialogos, const Supuesto& caso, QWidget* parent);

// "Estudio variación Base Reguladora según IPC (mes 25)" on a copy of the case.
void MMes25Execute(ModuloDatos& md, Dialogos& dialogos, const Supuesto& caso, QWidget* parent);

// "Cálculo complemento Gran Invalidez" with the three incapacity amounts of the
// Law 40/2007 box, the minimum base of the run and the last base: the case's
// `importeCompGI` when set, else the one the run took from the bases. Returns the
// new last base when the user confirms another one (0: none set by hand), nothing
// otherwise.
std::optional<double> ComplementoGranInvalidez(ModuloDatos& md, Dialogos& dialogos, const ResultadoCalculo& resultado,
                                               double importeCompGI, QWidget* parent);

}  // namespace qv
