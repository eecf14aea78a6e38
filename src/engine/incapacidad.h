#pragma once
// Permanent incapacity from common illness: the qualifying period the age asks
// for, which also gives the months of the regulatory base.

#include "cases/supuesto.h"

#include <QDate>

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

}  // namespace qv
