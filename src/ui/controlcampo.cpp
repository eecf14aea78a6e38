/*
 * Maps each input a rule can refuse to the objectName of the control that shows it, so a refusal
 * can be matched to its control by name in whichever window is open. Each case returns a fixed
 * name.
 */
#include "ui/controlcampo.h"

namespace qv {

QString nombreDeControl(Campo campo)
{
    switch (campo) {
    case Campo::Ninguno:
    // A table column carries its own name, so like Ninguno it maps to no control.
    case Campo::ColumnaTabla:
        return {};
    case Campo::FechaNacimiento:
        return QStringLiteral("FNac");
    case Campo::HechoCausante:
        return QStringLiteral("FHCau");
    case Campo::Divisor:
        return QStringLiteral("Divisor");
    case Campo::DiasCotizados:
        return QStringLiteral("EditDiasCot");
    case Campo::AnyosCotizados:
        return QStringLiteral("EditAnysCotL40");
    case Campo::MesesCotizados:
        return QStringLiteral("EditMesosCotL40");
    case Campo::HijosCotizacion:
        return QStringLiteral("ENumHijos");
    case Campo::DiasCotizadosPorHijos:
        return QStringLiteral("ECotDiasCH");
    case Campo::HijosComplemento:
        return QStringLiteral("EditNumHijos");
    case Campo::DiasServicioMilitar:
        return QStringLiteral("EditMili");
    case Campo::CoeficienteMar:
        return QStringLiteral("EditCoefREM");
    case Campo::Cese:
        return QStringLiteral("Cese");
    case Campo::TieneMasDe65:
        return QStringLiteral("ValeMasde65");
    case Campo::AnyosDemora:
        return QStringLiteral("Mas65");
    case Campo::Rentas:
        return QStringLiteral("Rentas");
    case Campo::DatosGenerales:
        return QStringLiteral("DatosGen");
    // A refusal of the contribution bases points at the whole grid "Tabla", not at one cell.
    case Campo::BasesCotizacion:
        return QStringLiteral("Tabla");
    case Campo::FechaInformeVidaLaboral:
        return QStringLiteral("Fecha2Hoy");
    case Campo::DiasHastaJubilacion:
        return QStringLiteral("EditTotDiesCot");
    case Campo::InicioPeriodo:
        return QStringLiteral("F1ini");
    case Campo::FinPeriodo:
        return QStringLiteral("F1fin");
    case Campo::CoeficientePeriodo:
        return QStringLiteral("Coef1");
    case Campo::DiasManuales:
        return QStringLiteral("Dies0");
    case Campo::Ley40:
        return QStringLiteral("CKL40");
    case Campo::MesFila:
        return QStringLiteral("Mes");
    case Campo::PorcentajeProyeccion:
        return QStringLiteral("EPorcentaje");
    }
    // Reached only for a value outside the listed enumerators, such as a cast integer; like
    // Ninguno, it yields no name.
    return {};
}

}  // namespace qv
