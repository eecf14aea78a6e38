#pragma once
// What a rule returns when it refuses: the fixed Spanish text shown to the user
// and the input it is about, named by what it is; each window puts the focus on
// the control it has for that input.

#include <QString>
#include <optional>

namespace qv {

// The inputs a rule can refuse.
enum class Campo {
    Ninguno,

    // The case
    FechaNacimiento,
    HechoCausante,
    Divisor,
    DiasCotizados,
    AnyosCotizados,   // the whole years of the contribution
    MesesCotizados,   // the months beyond the whole years
    HijosCotizacion,  // children that add contribution days
    DiasCotizadosPorHijos,
    HijosComplemento,  // children of the maternity complement
    DiasServicioMilitar,
    CoeficienteMar,
    Cese,
    TieneMasDe65,
    AnyosDemora,
    Rentas,
    DatosGenerales,   // the page of the general data, as a whole
    BasesCotizacion,  // the grid of the monthly bases

    // The simulator
    FechaInformeVidaLaboral,
    DiasHastaJubilacion,

    // The calculators of the qualifying period
    InicioPeriodo,
    FinPeriodo,
    CoeficientePeriodo,
    DiasManuales,
    Ley40,

    // The table editors
    ColumnaTabla,  // the column named by `Rechazo::columna`
    MesFila,       // the month of a monthly row, chosen from its list
    PorcentajeProyeccion,
};

struct Rechazo {
    QString mensaje;
    Campo campo = Campo::Ninguno;
    QString columna{};  // with Campo::ColumnaTabla: the table's column
};

// No value: the rule went through.
using ResultadoRegla = std::optional<Rechazo>;

}  // namespace qv
