/*
 * Turns an evaluated simulation into a hand-over record and replays that record into the main
 * window's case. Traspaso only copies values out of the simulation and its evaluation.
 * AplicarTraspaso writes each field into the case and then runs the rule that field's exit runs,
 * in a fixed order: birth date, retirement date, contribution, mutualist, military service,
 * cessation, children and interruption days. It finishes with the case-data pass and collects
 * every refusal along the way.
 */
#include "simulator/traspaso.h"

#include "engine/cotizacion.h"
#include "engine/evaluacion.h"

namespace qv::simulador {

DatosTraspaso Traspaso(const Simulacion& s, const Evaluacion& e)
{
    DatosTraspaso d;
    // A simulation with no birth date hands over a null QDate.
    d.nacimiento = s.FNac.fecha().value_or(QDate());
    d.fechaJubilacion = s.FHCau;
    // The days are the evaluation's total at the retirement date, not the report-date days typed
    // into the simulation.
    d.diasCotizacion = e.total.EditTotDiesCot;
    d.mutualista = s.Mutualista;
    d.servicioMilitar = s.CKMili;
    // The typed numbers are read with leido() and truncated to int by the cast.
    d.diasServicio = int(s.EditMili.leido());
    d.cese = s.Cese;
    d.hijos = int(s.ENumHijos.leido());
    d.diasInterrupcion = int(s.ECotDiasCH.leido());
    d.traspasar = true;
    return d;
}

QList<Rechazo> AplicarTraspaso(Supuesto& caso, Estado& estado, const DatosTraspaso& datos, const QDate& hoy,
                               QStringList* avisos)
{
    QList<Rechazo> rechazos;
    // Only results that carry a refusal are kept, in the order the rules run.
    const auto anotar = [&rechazos](const ResultadoRegla& r) {
        if (r)
            rechazos << *r;
    };
    caso.Modificado = true;
    caso.FNac = FechaIndicada(datos.nacimiento);
    anotar(qv::SalirFNac(caso));
    caso.FHCau = FechaIndicada(datos.fechaJubilacion);
    anotar(FHCauExit(caso, estado, hoy, avisos));

    // Numbers are passed through their text form with NumeroIndicado::leer, the same way as a
    // value typed into the field.
    caso.EditDiasCot = NumeroIndicado::leer(QString::number(datos.diasCotizacion));
    qv::CambioDiasCot(caso);
    caso.Mutualista = datos.mutualista;
    CambioMutualista(caso);
    caso.CKMili = datos.servicioMilitar;
    caso.EditMili = NumeroIndicado::leer(QString::number(datos.diasServicio));
    QString aviso;
    anotar(qv::CambioEditMili(caso, &aviso));
    // The military-service notice is passed on only when it is non-empty and the caller gave a
    // list.
    if (!aviso.isEmpty() && avisos)
        *avisos << aviso;
    caso.Cese = datos.cese;
    anotar(CambioCese(caso));
    caso.ENumHijos = NumeroIndicado::leer(QString::number(datos.hijos));
    anotar(qv::CambioNumHijos(caso));
    caso.ECotDiasCH = NumeroIndicado::leer(QString::number(datos.diasInterrupcion));
    anotar(qv::CambioCotDiasCH(caso));
    // The case-data pass runs last, after every field has been set.
    anotar(prepararSupuesto(caso, estado));
    return rechazos;
}

}  // namespace qv::simulador
