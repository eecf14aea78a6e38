#pragma once
// The simulation as it is shown: the texts and colour of the result panel's
// captions, named after their labels. The panel and the simulation report both
// take them from here.

#include "presentacion/colorimporte.h"
#include "simulator/simulador.h"

#include <QString>

namespace qv::simulador {

// LCuentas: what a final percentage gains or loses per 1000 euros against 100 %.
struct Cuentas {
    QString texto;
    ColorImporte color = ColorImporte::Azul;
};

struct SimulacionMostrada {
    QString EditEdad;  // years "," two-digit months
    QString LJubilacionLegal;
    QString LTFaltan, LFaltan;
    QString LWCoef, LWPorcen;
    QString LPA;
    QString LPorPA, LPA2;  // the rate and the percentage of the band; empty without one
    QString LiteralMas65;
    bool verAdicional = false;  // the band's captions: a complete year after the ordinary date
    QString LCoefResul;
    Cuentas LCuentas;
};

// Empty texts for an evaluation that did not run its complete pass.
SimulacionMostrada MostrarSimulacion(const Evaluacion& e);

Cuentas TextoCuentas(double porcenFinal);

// The caption of the rate of a band: "2%", "2.75%", "4%".
QString TextoTasa(double tasa);

// The additional percentage as the panel and the log show it: "4,00".
QString PorcentajeAdicionalMostrado(double porcentaje);

}  // namespace qv::simulador
