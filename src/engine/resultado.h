#pragma once
// The result run: from the case, its bases and the evaluation state, the
// regulatory base and the pension with its limits and complements (or, for an
// incapacity, the amounts of every degree), as figures; presenting them is not
// the engine's matter.

#include "engine/estado.h"
#include "engine/historial.h"
#include "modelo/supuesto.h"
#include "refdata/rows.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace qv {

namespace refdata {
class RefData;
}

// Where an amount stands against the minimum pension of its kind.
enum class FrenteAlMinimo { Superior, Igual, Inferior };

// One amount of the result, in its currency and rounded as the rules round it;
// empty while the run has not reached it.
struct Importe {
    std::optional<double> valor;
    FrenteAlMinimo minimo = FrenteAlMinimo::Superior;
    bool aplica = true;  // false: the rule that gives it does not apply to the case
    double cantidad() const { return valor.value_or(0); }
};

// The incapacity amounts of one degree of the Law 40/2007 layout.
struct GradoIncapacidad {
    Importe pension;
    Importe compMinimo;  // the complement up to the minimum
    Importe compMat;     // the grand invalidity has none of its own
    Importe mes;         // the monthly total
    Importe anyo;        // the yearly total
    bool inferiorMinimo = false;
};

// One degree of the earlier incapacity layout: the share of the regulatory base.
struct GradoAnterior {
    Importe mes;
    Importe anyo;
};

// One way of computing the regulatory base of a retirement from 2026 (RDL 2/2023).
struct BaseComparada {
    QString regla;    // the rule and its months, as the log names it
    double suma = 0;  // the updated bases added
    double divisor = 0;
    double base = 0;
};

// The warning a retirement shows beside its amounts (the last that applied).
enum class AvisoJubilacion {
    Ninguno,
    TopeComplementoDemora,   // the delay complement is cut by the contribution ceiling
    PensionMaxima,           // the pension is over the maximum
    MaternidadSuperaMaxima,  // the pension with the maternity complement is over it
    TopeCotizacion,          // pension and complements over the contribution ceiling
    NoLlegaMinima,           // a voluntary early pension under the minimum at 65
};

// Where the regulatory base comes from.
enum class OrigenBase { NoCalculada, Manual, Periodo };

// The text that tells the reading of DT 34ª.1 an adviser may argue.
QString TextoCriterioDT34(double importe, bool euros);

struct ResultadoCalculo {
    bool valido = true;
    QStringList mensajes;  // shown together at the end of the run
    QString baseIPC;       // the CPI table the updating rests on
    bool enEuros = true;   // the currency of every amount

    // The regulatory base: the period's sums over the divisor, or a base typed by hand.
    OrigenBase origenBase = OrigenBase::NoCalculada;
    double divisor = 0;
    Importe baseReguladora;

    // Retirement.
    std::optional<double> coeficienteEdad, porcentaje, fei;
    bool pensionMaxima = false;  // the pension is cut to the maximum
    Importe pension;
    Importe complementoDemora;
    Importe complementoMaternidad;
    Importe pensionFinal;  // aplica: there is a complement to add
    Importe totalAnual;
    Importe complementoMinimo;
    // The lump sum of a delayed retirement (art. 210.2.b), paid once.
    Importe tantoAlzado{std::nullopt, FrenteAlMinimo::Superior, false};
    // From 2026 a voluntary early pension over the maximum is reduced on it by the
    // whole art. 208.2 coefficient; this is the amount of the reading of DT 34ª.1
    // that an adviser may argue.
    std::optional<double> criterioDT34;
    AvisoJubilacion aviso = AvisoJubilacion::Ninguno;
    std::optional<double> incrementoMaximoEstimado;  // the yearly rise of an estimated maximum, when told
    bool inferiorMinimo = false;                     // some amount is under its minimum
    std::optional<int> pensionesEstimadas;           // the year whose minimum and maximum pensions are estimated

    // Retirements from 2026: the base of art. 209.1 as DT 40ª phases it in and,
    // while DT 4ª.7 lasts, the base of the rule of 1 January 2023; the more
    // favourable is the regulatory base.
    std::optional<BaseComparada> baseNueva;
    std::optional<BaseComparada> baseAnterior;
    bool baseAnteriorAplicada = false;

    // The months the rule of the causing date lays out when the stored period is
    // shorter (the run uses the stored one and says so); 0 otherwise.
    int mesesDelHecho = 0;

    // Sums for the report and the grand-invalidity base used.
    double sumaBases = 0;
    double sumaActualizadas = 0;
    double suma24 = 0;        // bases of months 1 to 24
    double sumaAntiguas = 0;  // updated bases of months 25 on
    double baseGranInvalidez = 0;
    double baseMinima = 0;  // G: the general minimum base of the causing month

    // Incapacity, earlier layout ("Legislación anterior"): 55, 75, 100 and 150 % of the base.
    GradoAnterior anterior55, anterior75, anterior100, anterior150;
    // Incapacity, Law 40/2007 layout.
    std::optional<double> porcentajeIncapacidad;
    Importe baseReguladoraIncapacidad;
    Importe baseGrados;  // the regulatory base times the percentage
    GradoIncapacidad inv55, inv75, inv100, invGI;
    Importe complementoGranInvalidez;
    bool garantia55 = false;   // a total incapacity raised to its guarantee
    bool sinCarencia = false;  // the qualifying period of the age is not met

    // The messages as one text, each line after a line feed and a carriage return.
    QString textoMensajes() const;
};

// The whole minimum base of the general regime of a month ("yyyymm") as the fill
// tools give it: the amount followed by its currency letter.
using BaseMinimaMes = std::function<QString(const QString& mes)>;

// The base of month `mes` of the period (1 = the last) in the currency of the
// result (`calculo`) and updated by its index (`actualizada`): the 24 latest
// months rounded to the cent, the older ones truncated to it.
struct BaseDelMes {
    double calculo = 0;
    double actualizada = 0;
};
BaseDelMes ActualizarBase(int mes, double base, bool enPesetas, double indice, bool resultadoEnEuros);

// The sums of the period, month by month.
struct SumasPeriodo {
    double sumaBases = 0;
    double sumaActualizadas = 0;
    double suma24 = 0;        // bases of months 1 to 24
    double sumaAntiguas = 0;  // updated bases of months 25 on
    void sumar(int mes, const BaseDelMes& base);
};

// The regulatory base of the sums: the updated bases over the divisor, to cents.
double BaseReguladoraDeSumas(double sumaActualizadas, double divisor);

// CalculaResultado: the run over the case's month arrays as they stand (the
// caller has brought the bases up to date). Fills IndiceAct, BaseCalculo and
// BaseAct of the case. The steps of the law in force from 2022 explain
// themselves in `historial` when one is given; the gap months that DT 41ª
// integrates anew take their minimum from `minimoGeneral`.
ResultadoCalculo CalculaResultado(Supuesto& caso, const Estado& estado, const refdata::RefData& bd,
                                  const refdata::EstimaLinealRow& estimaciones, Historial* historial = nullptr,
                                  const BaseMinimaMes& minimoGeneral = {});

// The grand-invalidity complement of each degree: 45 % of the minimum base plus
// 30 % of the last base, and at least 45 % of the degree's pension.
struct ComplementoGI {
    double parteMinima = 0;  // 45 % of the minimum base
    double parteBase = 0;    // 30 % of the last base
    double comun = 0;        // their sum
    double c55 = 0, c75 = 0, c100 = 0;
};
ComplementoGI CalcularComplemento(double p55, double p75, double p100, double baseMinima, double ultimaBase);

}  // namespace qv
