/*
 * Checks the dates and flags of a retirement or incapacity case and runs the evaluation that fills
 * Estado and the Historial log. FHCauExit validates the causing event, picks the legislation for
 * its date and then calls prepararSupuesto, which derives the age, the last month and the years
 * contributed. evaluar writes the log header, finds the ordinary date and then either the
 * incapacity percentage or the coefficient, percentage, FEI factor and final figure. The Cambio
 * handlers keep dependent flags consistent: the DT 8 exception forces an involuntary cese and
 * clears CKAplicaL40, R.E. Mar needs Mutualista, and ProrrateoCoef follows R.E. Mar.
 */
#include "engine/evaluacion.h"

#include "common/texts.h"
#include "engine/coeficientes.h"
#include "engine/cotizacion.h"
#include "engine/edadlegal.h"
#include "engine/fechas.h"
#include "engine/incapacidad.h"
#include "engine/limites.h"
#include "engine/parametroslegales.h"
#include "engine/periodo.h"

namespace qv {

namespace {

// How far ahead a causing event may lie: a retirement is planned a few years
// ahead, never further than this.
constexpr int kAnysFuturoMaximo = 15;

// Builds a Rechazo for a field from a UTF-8 literal, since the messages contain accented letters.
Rechazo rechazo(const char* mensaje, Campo campo)
{
    return Rechazo{QString::fromUtf8(mensaje), campo};
}

}  // namespace

// Leaves EditEdad untouched when either date cannot be read; the days of the age are dropped,
// keeping years and months.
void LLenarDatosEdad(Supuesto& caso)
{
    const auto fnac = caso.FNac.fecha();
    const auto fhcau = caso.FHCau.fecha();
    if (!fnac || !fhcau)
        return;
    const Edad e = CalculaEdad(*fhcau, *fnac);
    caso.EditEdad = AnysMeses{e.anys, e.meses};
}

// The tests run in order and the first failure wins: before the causing event, then not before
// 1900, then at least 16 at the event. Without a causing event only the 1900 test runs. Example:
// born 01/05/2010 with the event on 30/04/2026 gives age 15, which is refused.
ResultadoRegla ComprobarFechaNacimiento(const QDate& fnac, const std::optional<QDate>& fhcau)
{
    if (fhcau && fnac >= *fhcau)
        return rechazo("La fecha de nacimiento debe ser anterior al hecho causante", Campo::FechaNacimiento);
    if (fnac < QDate(1900, 1, 1))
        return rechazo("La fecha de nacimiento debe ser posterior 1899", Campo::FechaNacimiento);
    if (fhcau && CalculaEdad(*fhcau, fnac).anys < 16)
        return rechazo("No puede tener menos de 16 años", Campo::FechaNacimiento);
    return std::nullopt;
}

// The limit is today plus kAnysFuturoMaximo years; a date falling exactly on the limit is
// accepted.
ResultadoRegla ComprobarFechaFutura(const QDate& fhcau, const QDate& hoy)
{
    const QDate limite = hoy.addYears(kAnysFuturoMaximo);
    if (fhcau <= limite)
        return std::nullopt;
    return Rechazo{QStringLiteral("Fecha de hecho causante inválida. No puede ser posterior a ") + formatDate(limite),
                   Campo::HechoCausante};
}

// An unreadable birth date blanks the field before refusing; a valid one is stored back as a
// FechaIndicada built from the parsed date.
ResultadoRegla SalirFNac(Supuesto& caso)
{
    const auto fnac = caso.FNac.fecha();
    if (!fnac) {
        caso.FNac = FechaIndicada::enBlanco();
        return rechazo("Fecha nacimiento inválida", Campo::FechaNacimiento);
    }
    if (ResultadoRegla r = ComprobarFechaNacimiento(*fnac, caso.FHCau.fecha()))
        return r;
    caso.FNac = FechaIndicada(*fnac);
    return std::nullopt;
}

// The order matters: the age and last month are filled before DesdeMesChange, and the years are
// derived only when it does not refuse. A refusal leaves the earlier steps' changes in the case.
ResultadoRegla prepararSupuesto(Supuesto& caso, Estado& estado)
{
    const auto fnac = caso.FNac.fecha();
    if (!fnac)
        return rechazo("Fecha de nacimiento inválida", Campo::FechaNacimiento);
    const auto fhcau = caso.FHCau.fecha();
    if (!fhcau)
        return rechazo("Fecha de hecho causante inválida", Campo::HechoCausante);
    if (*fhcau <= *fnac)
        return rechazo("La fecha de nacimiento no puede ser mayor que la del hecho causante", Campo::FechaNacimiento);
    LLenarDatosEdad(caso);
    CalculoUltimoMes(caso);
    if (ResultadoRegla r = DesdeMesChange(caso))
        return r;
    DerivarAnysCotizacion(caso, estado);
    return std::nullopt;
}

// The log is cleared first so each run starts fresh; a refusal after the first lines still leaves
// those header lines in the log.
ResultadoRegla evaluar(Supuesto& caso, Estado& estado, Historial& historial, const refdata::RefData& bd)
{
    historial.limpiar();
    historial.linea(caso.ComboPresta == 0 ? QStringLiteral("Jubilación") : QStringLiteral("Incapacidad derivada CC"));
    historial.linea(Legisla(caso.legislacion).texto);
    const auto fnac = caso.FNac.fecha();
    const auto fhcau = caso.FHCau.fecha();
    if (!fnac)
        return rechazo("Fecha de nacimiento inválida", Campo::FechaNacimiento);
    if (!fhcau)
        return rechazo("Fecha de hecho causante inválida", Campo::HechoCausante);

    const Edad edad = CalculaEdad(*fhcau, *fnac);
    historial.linea(QStringLiteral("Fecha nacimiento: ") + caso.FNac.texto());
    historial.linea(QStringLiteral("Fecha H.Causante: ") + caso.FHCau.texto());
    historial.linea(QStringLiteral("Edad: %1 años  %2 meses  %3 dias. ").arg(edad.anys).arg(edad.meses).arg(edad.dias));

    // The ordinary date assumes the days read at the causing event keep growing by one a day after
    // it (CotizacionContinua).
    const JubilacionOrdinaria ordinaria = Calculjubord(caso.EditDiasCot.leido(), CotizacionContinua, *fnac, *fhcau);
    estado.EdadOrdinaria = ordinaria.edad;
    estado.FechaOrdinaria = ordinaria.fecha;
    if (caso.legislacion == Legislacion::L27)
        historial.linea(QStringLiteral("Edad legal jubilación a H.C.:  ") + LiteralAnysMesos(estado.EdadOrdinaria));
    else
        historial.linea(QStringLiteral("Edad legal jubilación 65 años"));
    historial.linea(QStringLiteral("Cotización real: ") + caso.EditDiasCot.texto() + QStringLiteral(" dias    =  ")
                    + caso.EditAnysCotL40.texto() + QStringLiteral(" años  ") + caso.EditMesosCotL40.texto()
                    + QStringLiteral(" meses"));

    // Incapacity stops here, so neither the coefficient nor FEI nor PorcenFinal is set by this
    // run.
    if (caso.ComboPresta == 1) {
        CalculoPorcentajeInvalidez(caso, estado, historial);
        return std::nullopt;
    }
    if (caso.Mutualista)
        historial.linea(QStringLiteral("Condición de mutualista"));
    // Cleared so that only a refusal from this run can impose its minimum age on the case.
    estado.EdadMinimaExigida.reset();
    if (ResultadoRegla r = CalculoCoeficiente(caso, estado, historial)) {
        // Below the minimum age of the rule the case's age becomes that age.
        if (estado.EdadMinimaExigida)
            caso.EditEdad = AnysMeses{*estado.EdadMinimaExigida, 0};
        return r;
    }
    calculoporcentaje(caso, estado, historial);
    estado.FactorFEI = BuscarFei(bd, *fhcau);
    if (estado.FactorFEI != 1)
        historial.linea(QStringLiteral("F.E.I.: ") + formatNumber(estado.FactorFEI, u"0.###"));
    // CoefEdad and PorcenCot are both percentages. Example: 100 × 50 × 1 / 100 gives 50.
    estado.PorcenFinal = estado.CoefEdad * estado.PorcenCot * estado.FactorFEI / 100;
    historial.linea(QStringLiteral("Coeficiente resultante: ") + formatNumber(*estado.PorcenFinal, u"#,##0.####")
                    + QStringLiteral("%"));
    // Only a warning for an L27 case whose ordinary date falls before kInicioLey27_2011; the
    // result stands.
    if (caso.legislacion == Legislacion::L27 && estado.FechaOrdinaria < kInicioLey27_2011)
        historial.lineaEInfo(QStringLiteral(
            "Comprobar si tiene derecho por legislación anterior. Para optar, en su caso, si fuera más favorable"));
    return std::nullopt;
}

// On each refused date FHCau is reset to today. PonerMesPension and HabilitarCompMat run before
// the checks, so they also act on a date that is then refused. avisos may be null, and in that
// case no warning is added.
ResultadoRegla FHCauExit(Supuesto& caso, Estado& estado, const QDate& hoy, QStringList* avisos)
{
    const auto fhcau = caso.FHCau.fecha();
    const auto fnac = caso.FNac.fecha();
    const QString invalida = QStringLiteral("Fecha de hecho causante inválida. ");
    if (!fhcau || !fnac)
        return Rechazo{invalida, Campo::HechoCausante};
    PonerMesPension(caso);
    HabilitarCompMat(caso, *fhcau);
    if (ResultadoRegla r = ComprobarFechaFutura(*fhcau, hoy)) {
        caso.FHCau = FechaIndicada(hoy);
        return r;
    }
    // At least sixteen years of 365 days after the birth.
    if (*fhcau <= fnac->addDays(qint64(16 * DiasAnyo))) {
        caso.FHCau = FechaIndicada(hoy);
        return Rechazo{invalida + QStringLiteral("No puede ser anterior al nacimiento"), Campo::HechoCausante};
    }
    // 01/01/1986 itself is refused, because the test uses <=.
    if (*fhcau <= QDate(1986, 1, 1)) {
        caso.FHCau = FechaIndicada(hoy);
        return Rechazo{invalida + QStringLiteral("No puede ser anterior a 1-1-1986"), Campo::HechoCausante};
    }
    if (caso.CKAplicaL40 && *fhcau >= kFinDT4_5 && avisos)
        *avisos << QStringLiteral(
            "Tenga en cuenta los supuestos mencionados en la DT4 Pto.5 LGSS, deben ser anteriores a 1/1/2022");
    caso.FHCau = FechaIndicada(*fhcau);
    // The result of ElegirLegislacion is discarded here; the case then goes through
    // prepararSupuesto with the legislation it left.
    ElegirLegislacion(caso, LegislacionPorFecha(*fhcau, caso.CKAplicaL40));
    return prepararSupuesto(caso, estado);
}

// Returns true only when a checked complement was removed. Disabling the complement also resets
// the number of children to 0.
bool HabilitarCompMat(Supuesto& caso, const QDate& fhcau)
{
    caso.CompMatHabilitado = fhcau >= kInicioComplementoMaternidad;
    const bool quitado = !caso.CompMatHabilitado && caso.CKCompMat;
    if (!caso.CompMatHabilitado) {
        caso.CKCompMat = false;
        caso.EditNumHijos = NumeroIndicado(0);
    }
    return quitado;
}

// Applies the field rules to a case as it is opened and returns one message per change. It sets
// Modificado only when something changed. The two flags are copied before ElegirLegislacion so
// that whatever it clears can be reported.
QStringList ReglasDeCamposAlAbrir(Supuesto& caso)
{
    QStringList cambios;
    const auto fhcau = caso.FHCau.fecha();
    if (!fhcau)
        return cambios;
    if (HabilitarCompMat(caso, *fhcau))
        cambios << QStringLiteral(
            "El complemento de maternidad o de brecha de género no existe para un hecho causante "
            "anterior a 1/1/2016: se ha quitado");

    const bool aplicaL40 = caso.CKAplicaL40;
    const bool excep162 = caso.CKExcep162;
    if (ResultadoRegla r = ElegirLegislacion(caso, caso.legislacion))
        cambios << r->mensaje;
    if (aplicaL40 && !caso.CKAplicaL40)
        cambios << QStringLiteral(
            "\"Supuesto aplicable L40/2007\" no cabe con la legislación y la fecha del hecho "
            "causante: se ha quitado");
    if (excep162 && !caso.CKExcep162)
        cambios << QStringLiteral("La excepción DT 8 pto.3 LGSS no cabe con la legislación del caso: se ha quitado");

    // Runs after ElegirLegislacion, which may already have cleared CKExcep162.
    if (caso.Cese == 0 && caso.CKExcep162) {
        if (ResultadoRegla r = CambioCese(caso))
            cambios << r->mensaje + QStringLiteral(": se ha puesto involuntario");
    }
    // Turning R.E. Mar off through CambioREMar also clears ProrrateoCoef, so the else branch only
    // checks prorating when R.E. Mar was already off.
    if (!caso.Mutualista && caso.REMar) {
        caso.REMar = false;
        CambioREMar(caso);
        cambios << QStringLiteral("El R.E. Mar sólo cabe con la condición de mutualista: se ha quitado");
    } else if (!caso.REMar && caso.ProrrateoCoef) {
        caso.ProrrateoCoef = false;
        cambios << QStringLiteral("El prorrateo del coeficiente sólo cabe con el R.E. Mar: se ha quitado");
    }
    if (!cambios.isEmpty())
        caso.Modificado = true;
    return cambios;
}

// Non-retirement cases are refused. Before kInicioLey27_2011 with ComboRegimen other than 0, the
// case is marked as having no early retirement and the age is not checked. Otherwise an age under
// 60 is refused.
AccesoJubilacionAnticipada ComprobarAccesoAnticipada(const Supuesto& caso)
{
    AccesoJubilacionAnticipada acceso;
    if (caso.ComboPresta != 0) {
        acceso.rechazo = Rechazo{QStringLiteral("Este apartado es únicamente para jubilaciones")};
        return acceso;
    }
    const auto fhcau = caso.FHCau.fecha();
    if (fhcau && *fhcau < kInicioLey27_2011 && caso.ComboRegimen != 0)
        acceso.anticipada = false;
    else if (caso.EditEdad < AnysMeses{60, 0})
        acceso.rechazo = Rechazo{QStringLiteral("Tiene menos de 60 años")};
    return acceso;
}

// Sets Modificado even when nothing changes. A voluntary cese (0) together with the exception is
// forced to 1 and refused.
ResultadoRegla CambioCese(Supuesto& caso)
{
    caso.Modificado = true;
    if (caso.Cese == 0 && caso.CKExcep162) {
        caso.Cese = 1;
        return rechazo("El cese no puede ser voluntario con la excepción DT 8 pto.3 LGSS", Campo::Cese);
    }
    return std::nullopt;
}

// Turning the exception on clears CKAplicaL40 and forces cese 1; turning it off changes nothing
// else.
void CambioExcep162(Supuesto& caso)
{
    caso.Modificado = true;
    if (caso.CKExcep162) {
        caso.CKAplicaL40 = false;
        caso.Cese = 1;
    }
}

void CambioMutualista(Supuesto& caso)
{
    caso.Modificado = true;
    if (!caso.Mutualista) {
        caso.REMar = false;
        CambioREMar(caso);
    }
}

// ProrrateoCoef follows REMar, and the coefficient goes back to 7 on every toggle.
void CambioREMar(Supuesto& caso)
{
    caso.ProrrateoCoef = caso.REMar;
    caso.EditCoefREM = NumeroIndicado(7);
}

// An unreadable coefficient is reset to 7 and refused; a readable one is kept as it is.
ResultadoRegla CambioEditCoefREM(Supuesto& caso)
{
    if (caso.EditCoefREM.numero())
        return std::nullopt;
    caso.EditCoefREM = NumeroIndicado(7);
    return rechazo("Coeficiente erróneo", Campo::CoeficienteMar);
}

// With no date or a date before kInicioLey27_2011, the flag is cleared and the legislation is left
// as it was. Otherwise the exception is cleared and the legislation follows the flag.
void CambioAplicaL40(Supuesto& caso, QStringList* avisos)
{
    caso.Modificado = true;
    const auto fhcau = caso.FHCau.fecha();
    if (!fhcau || *fhcau < kInicioLey27_2011) {
        caso.CKAplicaL40 = false;
        return;
    }
    caso.CKExcep162 = false;
    if (caso.CKAplicaL40) {
        caso.legislacion = Legislacion::L40;
        if (*fhcau >= kFinDT4_5 && avisos)
            *avisos << QStringLiteral(
                "Tenga en cuenta los supuestos mencionados en la DT4 Pto.5, deben ser anteriores a 1/1/2022");
    } else {
        caso.legislacion = Legislacion::L27;
    }
}

// The requested legislation is set first and, on failure, replaced by the one for the date. The
// flags are then cleaned against the final legislation, so even a refused choice leaves a
// consistent case. Example: L40 for a 2015 event without CKAplicaL40 falls back to
// LegislacionPorFecha(2015, false).
ResultadoRegla ElegirLegislacion(Supuesto& caso, Legislacion legislacion)
{
    const auto fhcau = caso.FHCau.fecha();
    if (!fhcau)
        return rechazo("Fecha de hecho causante inválida", Campo::HechoCausante);
    caso.legislacion = legislacion;
    QString fallo;
    if (legislacion == Legislacion::L27 && *fhcau < kInicioLey27_2011) {
        fallo =
            QStringLiteral("No puede aplicarse lo introducido por Ley 27/2011 a un hecho causante anterior a 1/1/2013");
    } else if (legislacion == Legislacion::L40 && *fhcau >= kInicioLey27_2011 && !caso.CKAplicaL40) {
        fallo = QStringLiteral(
            "No puede aplicarse la Ley 40/2007 a un hecho causante posterior a 31/12/2012\n\r"
            "salvo que exista un supuesto aplicable (Marque: \"Supuesto aplicable L40\")");
    } else if (legislacion == Legislacion::L40 && *fhcau < kInicioLey40_2007) {
        // Cleared before the fallback so that LegislacionPorFecha sees the flag as false.
        caso.CKAplicaL40 = false;
        fallo = QStringLiteral("No puede aplicarse la Ley 40/2007 a un hecho causante anterior a 1/1/2008");
    } else if (legislacion == Legislacion::L40 && *fhcau < kInicioLey27_2011) {
        caso.CKAplicaL40 = false;
    } else if (legislacion == Legislacion::LA40 && *fhcau >= kInicioLey40_2007) {
        fallo = QStringLiteral("No puede aplicarse esta legislación a un hecho causante posterior a 31/12/2007");
    }
    if (!fallo.isEmpty())
        caso.legislacion = LegislacionPorFecha(*fhcau, caso.CKAplicaL40);
    // The flags that only make sense under some legislations.
    if (caso.legislacion == Legislacion::L27) {
        caso.CKAplicaL40 = false;
    } else if (caso.legislacion == Legislacion::L40) {
        caso.CKExcep162 = false;
    } else {
        caso.CKExcep162 = false;
        caso.CKAplicaL40 = false;
    }
    if (!fallo.isEmpty())
        return Rechazo{fallo, Campo::HechoCausante};
    return std::nullopt;
}

// True only for a retirement under L27 with a readable causing event on or after
// kInicioLey21_2021.
bool OpcionesLeyDesde2022(const Supuesto& caso)
{
    const auto fhcau = caso.FHCau.fecha();
    return caso.ComboPresta == 0 && caso.legislacion == Legislacion::L27 && fhcau && *fhcau >= kInicioLey21_2021;
}

}  // namespace qv
