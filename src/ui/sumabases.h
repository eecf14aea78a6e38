#pragma once
// "Suma Bases": the yearly sums of the contribution bases.

class QWidget;

namespace qv {

struct SumaBases;

// "Suma Bases": the sums of each year, in pesetas too when asked.
void MostrarSumaBases(const SumaBases& suma, QWidget* padre);

}  // namespace qv
