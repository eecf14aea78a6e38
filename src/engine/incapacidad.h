#pragma once
// Permanent incapacity from common illness: the qualifying period the age asks
// for, which also gives the months of the regulatory base.

#include "engine/estado.h"
#include "engine/historial.h"
#include "modelo/supuesto.h"

#include <QDate>
#include <QString>

#include <optional>

namespace qv {

// What the months are counted for: the qualifying period ("CAR") or the months of
// the regulatory base ("BR", at most 96).
enum class SelectorCarencia { CAR, BR };

// Law 27/2011 and Law 40/2007.
int CalculaCarencia40meses(SelectorCarencia s, const QDate& fhcau, const QDate& fnac);
// The legislation before Law 40/2007.
int CalculaCarenciaLA40meses(SelectorCarencia s, const QDate& fhcau, const QDate& fnac);

// The qualifying period in months under the legislation of the case.
int CumpleCarenciaIncapacidad(Legislacion legislacion, const QDate& fhcau, const QDate& fnac);
// The months of the regulatory base under the legislation of the case.
int CalculaMesesBRIncapacidad(Legislacion legislacion, const QDate& fhcau, const QDate& fnac);

// The incapacity percentage PorcenInv under the legislation of the case: the
// contribution counts the years left to the ordinary age; a missing qualifying
// period makes it 0.
void CalculoPorcentajeInvalidez(Supuesto& caso, Estado& estado, Historial& historial);
void CalculoPorcentajeInvalidezL27(Supuesto& caso, Estado& estado, Historial& historial);
void CalculoPorcentajeInvalidezL40(Supuesto& caso, Estado& estado, Historial& historial);
void CalculoPorcentajeInvalidezLA40(Supuesto& caso, Estado& estado, Historial& historial);

// Art. 195.3.b: from 31 (26 before Law 40/2007) a fifth of the qualifying period
// must lie within the ten years before the causing event. Those months, or
// nothing when the age asks for no such part. The case holds only the total,
// so the main calculation cannot check it and says so (`TextoQuintaParteCarencia`).
std::optional<double> QuintaParteCarencia(Legislacion legislacion, const QDate& fhcau, const QDate& fnac);
QString TextoQuintaParteCarencia(Legislacion legislacion, double meses);

// The months of contribution accredited for the qualifying period, and those
// added by the days of the two extra payments (30,41666 days a month, 30 before
// Law 40/2007).
struct MesesAcreditados {
    int meses = 0;
    int extra = 0;
};
MesesAcreditados mesesAcreditados(const Supuesto& caso);

}  // namespace qv
