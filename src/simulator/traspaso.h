#pragma once
// The hand-over of a simulation to the main window's case.

#include "engine/estado.h"
#include "engine/rechazo.h"
#include "modelo/supuesto.h"
#include "simulator/simulador.h"

#include <QDate>
#include <QList>

namespace qv::simulador {

// DatosTraspaso: what the simulator hands to the main window.
struct DatosTraspaso {
    QDate nacimiento;        // FNac
    QDate fechaJubilacion;   // FHCau
    int diasCotizacion = 0;  // EditTotDiesCot, the total at the retirement date
    bool mutualista = false;
    bool servicioMilitar = false;  // CKMili
    int diasServicio = 365;        // EditMili
    int cese = 0;                  // 0 voluntary, 1 involuntary
    int hijos = 0;                 // ENumHijos
    int diasInterrupcion = 0;      // ECotDiasCH
    bool traspasar = false;        // the user confirmed the hand-over
};

// The record of a simulation evaluated at its retirement date.
DatosTraspaso Traspaso(const Simulacion& s, const Evaluacion& e);

// The record into the case, each field through the rule the main window runs
// when the user leaves it, then the case-data pass; the case is marked modified.
// Returns the refusals met on the way, in order; `avisos` gets the notices.
QList<Rechazo> AplicarTraspaso(Supuesto& caso, Estado& estado, const DatosTraspaso& datos, const QDate& hoy,
                               QStringList* avisos = nullptr);

}  // namespace qv::simulador
