#pragma once
// Limits and complements of a computed pension: minimum and maximum pensions,
// the complement to the minimum, the maternity and gender-gap complements, the
// intergenerational-equity factor, and the withholding.

#include "engine/rechazo.h"
#include "modelo/supuesto.h"
#include "refdata/rows.h"

#include <QDate>
#include <optional>

namespace qv {

namespace refdata {
class RefData;
}

// The pension table of a year: the PENSIONES row in force for the month the
// pension starts, every amount projected when the year lies beyond the table.
struct TablaPensiones {
    refdata::PensionesRow fila;
    int anyo = 0;           // the year asked for
    bool estimada = false;  // the amounts were projected from an earlier year
};
// Nothing when the table is empty.
std::optional<TablaPensiones> PensionesDelAnyo(const refdata::RefData& bd, int anyo, int mes,
                                               const refdata::EstimaLinealRow& estimaciones);

// Which minimum a pension is compared with.
enum class TipoMinimo {
    Jubilacion = 0,  // at 65 or more the one of 65, else the one under 65
    GranInvalidez = 1,
    Absoluta = 2,
    Total = 3,  // by age: 65 or more, 60 to 64, under 60
    Jubilacion65 = 9,
};

// The minimum of the kind for the case's family situation and age; 0 when the
// table lacks it (see hayMinimoPension).
double minimoPension(const Supuesto& caso, const TablaPensiones& tabla, TipoMinimo tipo);
// Whether the table holds that minimum (some years' minimum pensions are gaps).
bool hayMinimoPension(const Supuesto& caso, const TablaPensiones& tabla, TipoMinimo tipo);

// The distance of `importe` to the minimum (negative: below it by that much,
// limited to the non-contributory pension from 2013) or, when the case limits
// pensions to the maximum and `importe` exceeds it, the maximum itself (positive).
// 0 otherwise. `maximo` is the maximum in the currency of the result.
double ComprobarPension2(Supuesto& caso, const TablaPensiones& tabla, TipoMinimo tipo, double importe, double maximo);

// Percentage of the maternity complement for a number of children.
double PorCompMat(int hijos);
// The gender-gap complement: `porHijo` for each child, at most four.
double NuevoCM(int hijos, double porHijo);

// How the maternity complement is taken: on the pension, on the maximum, or the
// part under the maximum in full and half of the rest.
enum class TipoCM { SobrePension = 0, SobreMaximo = 1, Reparto = 2 };
// The complement for a causing event on or before 03/02/2021 (maternity) or after
// it (gender gap, `porHijo` per child).
double CalculaCM(TipoCM tipo, int hijos, const QDate& fhcau, double pc, double maximo, double pension, double porHijo);
// The complement of a pension over the maximum: halved for the maternity one.
double LimiteCompMat(const QDate& fhcau, double complemento);

// Withholding and net pension of the income-tax box.
void CalcularRetencion(Supuesto& caso);
// The result's currency changed (CKTodoEuros already set): the pension of the
// income-tax box follows it, and the withholding with it.
void CambioMonedaRetencion(Supuesto& caso);
// `Rentas` must be a number.
ResultadoRegla CambioRentas(Supuesto& caso);
// Leaving the number of children of the complement: it switches the complement.
ResultadoRegla CambioNumHijosCompMat(Supuesto& caso);

// The intergenerational-equity factor of the month of `fecha`: the row in force of
// FACTORS; 1 when the table is empty or the factor is 0.
double BuscarFei(const refdata::RefData& bd, const QDate& fecha);

}  // namespace qv
