#pragma once
// The two passes that run the rules for a case: the case-data pass (dates, age,
// period, contribution years) and the evaluation pass (coefficient, percentage,
// factor and their explanation lines). Also the reactions to the options that
// constrain one another.

#include "engine/estado.h"
#include "engine/historial.h"
#include "engine/rechazo.h"
#include "modelo/supuesto.h"

#include <QDate>
#include <QStringList>

namespace qv {

namespace refdata {
class RefData;
}

// EditEdad: the age at FHCau.
void LLenarDatosEdad(Supuesto& caso);

// A birth date must be before the causing event (when there is one), after 1899
// and at least sixteen years before the event.
ResultadoRegla ComprobarFechaNacimiento(const QDate& fnac, const std::optional<QDate>& fhcau);

// A causing event more than fifteen years after today is a typing slip.
ResultadoRegla ComprobarFechaFutura(const QDate& fhcau, const QDate& hoy);

// Leaving the birth date: the checks above; a valid one is rewritten "dd/mm/yyyy".
ResultadoRegla SalirFNac(Supuesto& caso);

// The case-data pass: checks the dates, sets the age, the period and the years
// counted.
ResultadoRegla prepararSupuesto(Supuesto& caso, Estado& estado);

// The evaluation pass: rebuilds the log and computes the coefficient, the
// percentage and the factor (or the incapacity percentage). A refusing rule ends
// it; the lines written so far stay, and a refusal for the minimum age puts that
// age in EditEdad.
ResultadoRegla evaluar(Supuesto& caso, Estado& estado, Historial& historial, const refdata::RefData& bd);

// A new causing-event date: its consequences and then the case-data pass.
// `avisos` gets the notices to show (the pass goes on after them).
ResultadoRegla FHCauExit(Supuesto& caso, Estado& estado, const QDate& hoy, QStringList* avisos = nullptr);

// The options that constrain one another. Each returns the refusal to show; the
// caller then runs the pass named in its comment.
ResultadoRegla CambioCese(Supuesto& caso);                            // then evaluar
void CambioExcep162(Supuesto& caso);                                  // then prepararSupuesto
void CambioMutualista(Supuesto& caso);                                // then evaluar
void CambioREMar(Supuesto& caso);                                     // ProrrateoCoef: evaluar
ResultadoRegla CambioEditCoefREM(Supuesto& caso);                     // then evaluar
void CambioAplicaL40(Supuesto& caso, QStringList* avisos = nullptr);  // then prepararSupuesto
ResultadoRegla ElegirLegislacion(Supuesto& caso, Legislacion legislacion);

// Whether the tab of early and delayed retirement opens for the case: only for
// a retirement, and from the age of 60, except before 2013 outside the general
// scheme, where it opens with the early retirement closed.
struct AccesoJubilacionAnticipada {
    bool anticipada = true;  // the early-retirement options may be used
    ResultadoRegla rechazo;  // the tab does not open, and why
};
AccesoJubilacionAnticipada ComprobarAccesoAnticipada(const Supuesto& caso);

// The maternity or gender-gap complement exists for causing events from 2016:
// before, the window disables it and clears it. Returns whether a ticked box was cleared.
bool HabilitarCompMat(Supuesto& caso, const QDate& fhcau);

// The field rules the window runs as each input is set, run once on a case read
// from a file: an option its dates or its other options do not allow is changed
// as the window would change it. One message per change; a change marks the
// case modified.
QStringList ReglasDeCamposAlAbrir(Supuesto& caso);

// The choices of the law in force from 2022 (how the delay complement is taken,
// art. 210.2; the unemployment subsidy of art. 208.3) exist for Law 27/2011
// retirements caused from that year.
bool OpcionesLeyDesde2022(const Supuesto& caso);

}  // namespace qv
