/*
 * Builds the simulation report as a list of text lines: a header, the input data, the evaluation's
 * explanation lines, the messages from a search or rule when there are any, and a summary taken
 * from the texts MostrarSimulacion gives the result panel. ConstruirInformeSimulacion adds the
 * date and program caption for the painter, and NombrePDFSimulacion proposes the file name.
 */
#include "simulator/informe.h"

#include "app/modulodatos.h"
#include "common/texts.h"
#include "common/version.h"
#include "simulator/simulacionmostrada.h"

namespace qv::simulador {

namespace {

// The rule of 130 dashes under each section heading.
const QString kSeparador(130, QLatin1Char('-'));

// Every mode has a case; Continuada breaks out to the final return.
QString cotizacionHastaJubilacion(const Simulacion& s)
{
    switch (s.RCot) {
    case ModoCotizacion::Continuada:
        break;
    case ModoCotizacion::DiasMas:
        // Uses the field's text as typed, not the value read from it.
        return QStringLiteral(" ") + s.ECotDiasMas.texto()
               + QStringLiteral(" días más desde la fecha del informe (continuados)");
    case ModoCotizacion::Ninguna:
        return QStringLiteral(" Ninguna más");
    }
    return QStringLiteral(" Continuada");
}

}  // namespace

QStringList GenerarInforme(const Simulacion& s, const Evaluacion& e, const QStringList& memInfo, const QDate& hoy)
{
    // The report date appears in the caption of the contribution at that date.
    const QString informe = formatDate(s.Fecha2Hoy);
    // The summary shares the panel's texts, so an evaluation without its complete pass leaves them
    // empty.
    const SimulacionMostrada m = MostrarSimulacion(e);
    QStringList l;
    l << QStringLiteral("Simulador Jubilación RDLeg. 8/2015 (L 27/2011)") << QStringLiteral("Ver.: ") + kVersionPrograma
      << QStringLiteral(" ") << QStringLiteral(" ");
    l << QStringLiteral(" Datos   ") << kSeparador << QStringLiteral("Fecha de nacimiento: ") + s.FNac.texto()
      << QStringLiteral("Fecha informe: ") + informe
      << QStringLiteral("Cot. a ") + informe + QStringLiteral(" : ") + s.EditDiasCot.texto()
             + QStringLiteral(" días    ") + s.EditAnysCotL40.texto() + QStringLiteral(" a.  ")
             + s.EditMesosCotL40.texto() + QStringLiteral(" m.")
      << QStringLiteral("Cotización adicional: ") + s.ECotAdicional.texto()
      << QStringLiteral("Cuidados de hijos:  nº hijos: ") + s.ENumHijos.texto()
             + QStringLiteral(" /  días interrupción: ") + s.ECotDiasCH.texto()
      << QStringLiteral("Cotización hasta la jubilación: ") + cotizacionHastaJubilacion(s);
    if (s.Mutualista)
        l << QStringLiteral("Con condición de mutualista");
    if (s.CKMili)
        l << QStringLiteral("Servicio Militar o Prestac. S.S.: ") + s.EditMili.texto() + QStringLiteral(" días");
    l << (s.Cese == 0 ? QStringLiteral("Cese en el trabajo voluntario")
                      : QStringLiteral("Cese en el trabajo involuntario"));

    l << QStringLiteral("  ") << QStringLiteral("  ") << QStringLiteral(" Resultado   ") << kSeparador;
    l << e.historial.lineas;
    // The section of messages appears only when a search or the evaluation left any.
    if (!memInfo.isEmpty()) {
        l << QStringLiteral("  ") << QStringLiteral("  ") << QStringLiteral(" A tener en cuenta ") << kSeparador;
        l << memInfo;
    }
    // The retirement date comes from s.FHCau, but the time left or passed is measured from hoy,
    // with the panel's caption lower-cased.
    l << QStringLiteral(" ") << QStringLiteral(" ") << QStringLiteral(" Resúmen   ") << kSeparador
      << QStringLiteral("Fecha jubilación (Hecho Causante): ") + formatDate(s.FHCau)
      << QStringLiteral("Edad: ") + e.edad.texto
      << QStringLiteral("A fecha ") + formatDate(hoy) + QStringLiteral("   ") + m.LTFaltan.toLower()
             + QStringLiteral(": ") + m.LFaltan
      << QStringLiteral("Coeficiente reductor edad: ") + m.LWCoef
      << QStringLiteral("Porcentaje x cotización: ") + m.LWPorcen << QStringLiteral("Porcentaje adicional: ") + m.LPA
      << QStringLiteral("Porcentaje final: ") + m.LCoefResul;
    return l;
}

InformeSimulacion ConstruirInformeSimulacion(const Simulacion& s, const Evaluacion& e, const QStringList& memInfo,
                                             const QDate& hoy)
{
    InformeSimulacion in;
    in.fecha = formatDate(hoy);
    in.programa = QStringLiteral("Quorvan v.") + kVersionPrograma + QStringLiteral("  ") + kFechaPrograma;
    in.lineas = GenerarInforme(s, e, memInfo, hoy);
    return in;
}

QString NombrePDFSimulacion(const QDateTime& ahora)
{
    // Day, month, two-digit year, then hours, minutes and seconds in 24-hour form.
    return QStringLiteral("Supuesto_") + ahora.toString(QStringLiteral("ddMMyy-hhmmss")) + QStringLiteral(".pdf");
}

}  // namespace qv::simulador
