#pragma once
// The result run: from the case, its bases and the evaluation state, the
// regulatory base and the pension with its limits and complements (or, for an
// incapacity, the amounts of every degree), as the result record shows them.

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

// How an amount of the record is coloured: over the minimum, at it, below it.
enum class ColorImporte { Azul, Verde, Rojo };

// One amount of the record: its text and the number behind it.
struct Importe {
    QString texto;
    double valor = 0;
    ColorImporte color = ColorImporte::Azul;
    bool visible = true;
};

// The incapacity amounts of one degree of the Law 40/2007 layout.
struct GradoIncapacidad {
    Importe pension;     // LInv40_55, LInv40_75, LInv40_100, LInv40_GI
    Importe compMinimo;  // LCompMin40_*
    Importe compMat;     // LCompMat40_* (the grand invalidity has none of its own)
    Importe mes;         // LInv40_*Mes
    Importe anyo;        // LInv40_*Any
    bool inferiorMinimo = false;
};

// One way of computing the regulatory base of a retirement from 2026 (RDL 2/2023).
struct BaseComparada {
    QString regla;       // the rule and its months, as the log names it
    QString LSumaBases;  // the updated bases added ("#,##0.0000")
    QString LDivisor;    // "#,##0.0000"
    Importe LBase;
};

struct ResultadoCalculo {
    bool valido = true;
    QStringList mensajes;  // shown together at the end of the run
    QString baseIPC;       // the CPI table the updating rests on

    // Retirement and common items.
    QString LImportesEuros;
    QString LSumaBasesCot;
    QString LSumaBasesAct;
    QString LDivisor;
    Importe LBaseReguladora;
    QString LWCoef, LWPorcen, LWFEI, LCoefResultado;
    QString Label33 = QStringLiteral("Pensión");
    Importe Lpension;
    Importe LComp;
    Importe LCompMat;
    Importe LPensionFinal;
    Importe LTotAny;
    Importe LComplementoMinimo;
    Importe LTantoAlzado{QString(), 0, ColorImporte::Azul,
                         false};  // lump sum of a delayed retirement (art. 210.2.b), paid once
    // From 2026 a voluntary early pension over the maximum is reduced on it by the
    // whole art. 208.2 coefficient; this is the reading of DT 34ª.1 that an
    // adviser may argue ("DT 34ª.1: X €, criterio discutido"), empty otherwise.
    QString LCriterioDT34;
    QString LAvisoJubil;
    bool inferiorMinimo = false;  // Lminimo2, LAnyoMinimos and CKPenMin shown
    QString LNohayTablaPensiones;

    // Retirements from 2026: the base of art. 209.1 as DT 40ª phases it in and,
    // while DT 4ª.7 lasts, the base of the rule of 1 January 2023; the more
    // favourable is the regulatory base, and LSumaBasesAct and LDivisor are its.
    std::optional<BaseComparada> LBaseNueva;
    std::optional<BaseComparada> LBaseAnterior;
    bool LBaseAnteriorAplicada = false;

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

    // Incapacity, earlier layout ("Legislación anterior").
    Importe LInv55, LInv55Any, LInv75, LInv75Any, LInv100, LInv100Any, LInv150, LInv150Any;
    // Incapacity, Law 40/2007 layout.
    QString LWPorcenInv;
    Importe LBaseRegul2, LBaseRegul3;
    GradoIncapacidad inv55, inv75, inv100, invGI;
    Importe LCompGI;
    bool LGarantia55 = false;
    bool LAvisoIncap = false;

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
