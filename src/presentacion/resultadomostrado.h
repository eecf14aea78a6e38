#pragma once
// The result of a run as it is shown: the texts, colours and visibility of its
// amounts and captions, named after the labels of the result tab. The tab, the
// calculation report and the command line's JSON all take them from here.

#include "engine/resultado.h"
#include "presentacion/colorimporte.h"

#include <QString>
#include <optional>

namespace qv {

// One amount as shown: its text and the number behind it.
struct ImporteMostrado {
    QString texto;
    double valor = 0;
    ColorImporte color = ColorImporte::Azul;
    bool visible = true;
};

struct GradoMostrado {
    ImporteMostrado pension;     // LInv40_55, LInv40_75, LInv40_100, LInv40_GI
    ImporteMostrado compMinimo;  // LCompMin40_*
    ImporteMostrado compMat;     // LCompMat40_* (the grand invalidity has none of its own)
    ImporteMostrado mes;         // LInv40_*Mes
    ImporteMostrado anyo;        // LInv40_*Any
};

struct BaseComparadaMostrada {
    QString regla;
    QString LSumaBases;  // "#,##0.0000"
    QString LDivisor;    // "#,##0.0000"
    ImporteMostrado LBase;
};

struct ResultadoMostrado {
    QString LImportesEuros;
    QString LSumaBasesCot;
    QString LSumaBasesAct;  // of the base applied
    QString LDivisor;
    ImporteMostrado LBaseReguladora;
    std::optional<BaseComparadaMostrada> LBaseNueva;
    std::optional<BaseComparadaMostrada> LBaseAnterior;

    QString LWCoef, LWPorcen, LWFEI, LCoefResultado;
    QString Label33;  // the caption of the pension
    ImporteMostrado Lpension;
    ImporteMostrado LComp;
    ImporteMostrado LCompMat;
    ImporteMostrado LPensionFinal;
    ImporteMostrado LTotAny;
    ImporteMostrado LComplementoMinimo;
    ImporteMostrado LTantoAlzado;
    QString LCriterioDT34;
    QString LAvisoJubil;
    QString LNohayTablaPensiones;

    ImporteMostrado LInv55, LInv55Any, LInv75, LInv75Any, LInv100, LInv100Any, LInv150, LInv150Any;
    QString LWPorcenInv;
    ImporteMostrado LBaseRegul2, LBaseRegul3;
    GradoMostrado inv55, inv75, inv100, invGI;
    ImporteMostrado LCompGI;
};

ResultadoMostrado MostrarResultado(const ResultadoCalculo& r);

}  // namespace qv
