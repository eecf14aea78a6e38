#pragma once
// The legislation of a case and the months of its regulatory base: the last month,
// how many months, how many of the oldest are not updated, and the divisor.

#include "engine/rechazo.h"
#include "modelo/mesindicado.h"
#include "modelo/supuesto.h"

#include <QDate>
#include <QString>

namespace qv {

// The legislation a causing-event date implies.
Legislacion LegislacionPorFecha(const QDate& fhcau, bool aplicaL40);

// Text and code of a legislation, as the case summary and the report show them.
struct TextoLegislacion {
    QString texto;
    QString codigo;
};
TextoLegislacion Legisla(Legislacion legislacion);

// "Desde : … hasta : …", the period of the bases as the tabs, the grid and the
// report show it.
QString TextoPeriodo(const Supuesto& caso);

// AnyMesBase of every month of the period, without a CPI mark; no key beyond it.
void ClavesDelPeriodo(Supuesto& caso);

// DesdeMes/DesdeAny from FHCau (nothing happens when FHCau is not a date).
void CalculoUltimoMes(Supuesto& caso);

// The months of the period of a retirement (table by legislation and date).
int mesesJubilacion(Legislacion legislacion, bool excep162, const QDate& fhcau);
// The months laid out for a retirement: those above or, under Law 27/2011 from
// 2026, the longer window of RDL 2/2023 (DT 40ª), whose best months are taken.
int mesesPeriodoJubilacion(Legislacion legislacion, bool excep162, const QDate& fhcau);
void calculanummesesjubil(Supuesto& caso);
// The months of the period of an incapacity, from the qualifying-period rules;
// also sets the first month of the pension.
ResultadoRegla calculanummesesincapacidad(Supuesto& caso);
// NumMeses for the benefit of the case.
ResultadoRegla calculanummeses(Supuesto& caso);
// The months the rules of the causing date lay out for the benefit of the case,
// without changing it; nothing when its dates cannot be read. A stored period
// may be shorter (a case saved before the rule of its date widened the window).
std::optional<int> MesesDelHecho(const Supuesto& caso);

// EAnyPen and EMesPen: the year and month of the day after FHCau.
void PonerMesPension(Supuesto& caso);

// The divisor text for a number of months and of months not updated.
QString textoDivisor(int numMeses, int sinAct);
// The divisor of the case: from the months, or that of DT 40ª for a retirement
// under Law 27/2011 from 2026.
void Calcular_Divisor(Supuesto& caso);
// Leaving the divisor input: an empty divisor becomes "0"; one that is not a
// number is refused.
ResultadoRegla SalirDivisor(Supuesto& caso);

// After a new number of months: SinAct within 0..NumMeses, the divisor and PrimMes.
void NumMesesChange(Supuesto& caso);
void SinActChange(Supuesto& caso);

// After a new last month: it must not lie after FHCau; sets UltMes and the months.
ResultadoRegla DesdeMesChange(Supuesto& caso);

}  // namespace qv
