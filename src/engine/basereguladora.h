#pragma once
// The regulatory base of a retirement under Law 27/2011 caused from 2026 (RDL
// 2/2023): the highest updated bases of a window that widens every year (DT 40ª,
// art. 209.1 in full from 2037), the gap months of DT 41ª, and, while DT 4ª.7
// keeps it, the rule of 1 January 2023 (the last 300 months over 350), the more
// favourable of the two bases being the one applied.

#include "engine/parametroslegales.h"
#include "modelo/supuesto.h"

#include <QDate>
#include <QString>
#include <vector>

namespace qv {

using FilaBaseReguladora = FilaLegal<BaseReguladoraDelAnyo>;

// The row in force for a causing event (TablaBaseReguladora): none before 2026,
// the last one after it.
const FilaBaseReguladora* BaseReguladoraDe(const QDate& fhcau);
// The rule of 2023 compared with it (TablaBaseAnterior), outside DT 4ª.7 none.
const BaseAnteriorDelAnyo* BaseAnteriorDe(const QDate& fhcau);

// The rules as the log and the result name them: "art. 209.1 (DT 40ª año 2026):
// 302 mejores bases de 304 meses" and "DT 4ª.7 (art. 209.1 a 1/1/2023): 300 meses".
QString ReglaBaseNueva(const FilaBaseReguladora& fila, int mejores, int meses);
QString ReglaBaseAnterior(int meses);

// Whether the regulatory base of the case is that of RDL 2/2023.
bool BaseReguladoraRDL2_2023(const Supuesto& caso);

// Under Law 27/2011 the first 48 gap months take the whole minimum (art. 209.1.b).
inline constexpr int kLagunasEnteras = 48;

// The share of the general minimum base a gap month takes by its order counted
// from the last month: the first 48 whole, the rest half (art. 209.1.b); under
// DT 41ª the 49th to 60th whole and the 61st to 84th at 80 %.
double ParteDeLaguna(int orden, bool dt41);

// The sum of the `mejores` highest of `bases`.
double SumaMejores(std::vector<double> bases, int mejores);

}  // namespace qv
