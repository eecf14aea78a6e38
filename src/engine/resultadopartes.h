#pragma once
// The pieces the files of the result run share: money as the result shows it,
// the reference values of the causing month, and the parts of the run (the
// retirement, the incapacity, the regulatory base of RDL 2/2023).

#include "common/redondeo.h"
#include "common/texts.h"
#include "engine/limites.h"
#include "engine/resultado.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace qv::resultado {

// "Fixed" texts of a given precision and decimals, read back: the roundings of
// the stored per-month texts.
inline double fijo(double v, int decimales)
{
    return roundHalfAway(v, decimales);
}

// Money as the result shows it: euros with cents, pesetas whole.
struct Moneda {
    bool euros = true;
    QString texto(double v) const { return formatAmount(v, euros); }
    Importe importe(double v) const { return Importe{v}; }
    // A yearly amount: the monthly amount as shown times 14 payments.
    Importe anual(const Importe& mes) const { return importe(RedondeoMostrado(mes.cantidad(), euros) * 14); }
};

// Where an amount stands against its minimum, by how far it is over it (`d`).
inline FrenteAlMinimo frenteAlMinimo(double d)
{
    return d > 0 ? FrenteAlMinimo::Superior : d == 0 ? FrenteAlMinimo::Igual : FrenteAlMinimo::Inferior;
}

// The reference values for the month of the causing event.
struct Referencias {
    double maximo = 0;      // M, maximum pension
    double porHijo = 0;     // K, per-child amount of the gender-gap complement
    double tope = 0;        // T, maximum base over 14 payments
    double baseMinima = 0;  // G, minimum base of the general regime
    bool maximoEstimado = false;
    bool sinMaximo = false;  // no maximum pension to cap with: nothing can be computed
};

inline void linea(Historial* historial, const QString& texto)
{
    if (historial)
        historial->linea(texto);
}

// A minimum pension the table lacks (a gap of its year) is compared as 0: the run says so, once.
void avisarSinMinimo(const Supuesto& caso, const TablaPensiones& tabla, TipoMinimo tipo, ResultadoCalculo& r);

// The amounts of a retirement from its regulatory base `b`.
void jubilacion(Supuesto& caso, const Estado& estado, const refdata::RefData& bd, const refdata::EstimaLinealRow& e,
                const Moneda& moneda, const QDate& fhcau, double b, Referencias ref, ResultadoCalculo& r,
                Historial* historial);

// The amounts of every incapacity degree from the regulatory base `b`.
void incapacidad(Supuesto& caso, const Estado& estado, const refdata::RefData& bd, const refdata::EstimaLinealRow& e,
                 const Moneda& moneda, const QDate& fhcau, const QDate& fnac, double b, const Referencias& ref,
                 ResultadoCalculo& r);

// RDL 2/2023: the highest bases of the window of the year (DT 40ª, art. 209.1)
// and, while DT 4ª.7 lasts, the last months over the divisor of the rule of
// 2023; the more favourable is applied. The new rule takes the case's divisor.
double baseRDL2_2023(const Supuesto& caso, const Moneda& moneda, double divisor, const BaseMinimaMes& minimoGeneral,
                     ResultadoCalculo& r, Historial* historial);

}  // namespace qv::resultado
