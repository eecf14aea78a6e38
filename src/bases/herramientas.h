#pragma once
// The tools that fill the monthly bases besides typing: minimums of a type for
// the whole period, the gaps of the career, the rest of a year or of the period
// with the current base, averages, yearly amounts and increases, the sums by
// year and the copy to the clipboard. Each works on the grid's current cell and
// on the case's arrays; questions are asked through `preguntar`, and the
// answers to prompts come as the text the user typed (empty: cancelled).

#include "bases/tablabases.h"

#include <QList>
#include <QString>

namespace qv {

// "Todo mínimos": every month of the period with the type of ComboMinReg.
void MTodoMin(TablaBases& tabla);

// "Llenar lagunas": the months without a base get the general minimum.
ResultadoRegla MLLenarlagunas(TablaBases& tabla, const Pregunta& preguntar);

// Indices `primero`..`ultimo` (within the period) take the base of index `origen`,
// or are emptied when `borrar`.
void LlenarResto(TablaBases& tabla, int origen, int primero, int ultimo, bool borrar, const Pregunta& preguntar);

// "Rellenar resto año igual", "Rellenar resto igual", "B&orrar resto bases".
enum class Resto { Anyo, Periodo, Borrar };
ResultadoAccion RellenarResto(TablaBases& tabla, Resto resto, const Pregunta& preguntar);

// "Promedio ult. 6 meses" (n = 6): the current month takes the average of the
// n months before it.
ResultadoAccion Promedio(TablaBases& tabla, int n);
// "Promedio últ. X meses", with the number of months the user typed.
ResultadoAccion PromedioMeses(TablaBases& tabla, const QString& respuesta);

// Every month of year `anyo` takes amount `x` (or the ceiling when above it and
// the case replaces by the maximum), with type `tipo` and currency `moneda`.
void CanviarAny(TablaBases& tabla, int anyo, const TipoBaseMes& tipo, const MonedaMes& moneda, double x,
                const Pregunta& preguntar);
// The same for index `k` and the later months of its year `anyo`.
void CanviarResteAny(TablaBases& tabla, int k, int anyo, const MonedaMes& moneda, const TipoBaseMes& tipo, double x,
                     const Pregunta& preguntar);

// "Todo el año X", "Increm, sig. año  X%" and "Incrementar % resto años", with
// the amount or percentage the user typed.
ResultadoRegla MTotAny(TablaBases& tabla, const QString& respuesta, const Pregunta& preguntar);
ResultadoRegla MIncrem(TablaBases& tabla, const QString& respuesta, const Pregunta& preguntar);
ResultadoRegla MIncremResto(TablaBases& tabla, const QString& respuesta, const Pregunta& preguntar);

// "Suma Bases": one row per year column, in euros and in pesetas.
struct SumaAnyo {
    QString anyo;     // "   " + the year
    QString euros;    // "#,###,##0.00", right-aligned to 9 characters
    QString pesetas;  // "#,###,##0"
};
struct SumaBases {
    QList<SumaAnyo> anyos;
    QString totalEuros;    // "###,###,##0.00"
    QString totalPesetas;  // "###,###,##0"
};
SumaBases MSumBasesExecute(TablaBases& tabla);

// The bases as clipboard text and the notice shown once it is there.
struct BasesCopiadas {
    QString texto;
    QString aviso;
};
BasesCopiadas CopiarBasesPP(TablaBases& tabla, const Pregunta& preguntar);
// Ctrl + click on the grid: the copy after its question.
std::optional<BasesCopiadas> TablaClick(TablaBases& tabla, bool ctrl, const Pregunta& preguntar);

}  // namespace qv
