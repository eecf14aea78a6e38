// The simulation report text, and the hand-over of a
// simulation to a case of the main window.
#include "simulator/informe.h"
#include "simulator/traspaso.h"

#include "app/configstore.h"
#include "cases/nuevo.h"
#include "common/texts.h"
#include "presentacion/evaluacionmostrada.h"
#include "simulator/simulacionmostrada.h"

#include <gtest/gtest.h>


using namespace qv;
using namespace qv::simulador;

namespace {

// Serves both as the simulation's creation date and as the report and evaluation date, so the
// "Fecha informe" and "Cot. a" lines below read 01/06/2024.
const QDate kHoy(2024, 6, 1);

// 12000 days on 01/06/2024, contributing on, retiring on 01/06/2026: 12730 days.
Simulacion simulacion()
{
    Simulacion s = NuevaSimulacion(kHoy);
    s.FNac = FechaIndicada::leer(QStringLiteral("10/05/1960"));
    s.EditDiasCot = NumeroIndicado(12000);
    CambioDiasCot(s);
    s.ECotAdicional = NumeroIndicado(15);
    s.ENumHijos = NumeroIndicado(1);
    s.ECotDiasCH = NumeroIndicado(200);
    // With the military box ticked and no days typed, the report line shows 365 days.
    s.CKMili = true;
    s.Cese = 1;
    // Set directly rather than through a change handler, so no date rule runs on it.
    s.FHCau = QDate(2026, 6, 1);
    return s;
}

}  // namespace

TEST(InformeSimulacion, SectionsInOrder)
{
    Simulacion s = simulacion();
    s.RCot = ModoCotizacion::DiasMas;
    s.ECotDiasMas = NumeroIndicado(400);
    const Evaluacion e = evaluar(s, kHoy);
    // An extra message is appended so that the "A tener en cuenta" section is written and can be
    // found between the result and the summary.
    const QStringList memInfo = e.historial.memInfo + QStringList{QStringLiteral("No se puede alcanzar el 100%")};
    const QStringList l = GenerarInforme(s, e, memInfo, kHoy);
    const SimulacionMostrada m = MostrarSimulacion(e);
    const QString separador(130, QLatin1Char('-'));

    // Guards the fixed indexes below, which would otherwise run past the end of a short report.
    ASSERT_GE(l.size(), 20);
    EXPECT_EQ(l[0], QStringLiteral("Simulador Jubilación RDLeg. 8/2015 (L 27/2011)"));
    EXPECT_TRUE(l[1].startsWith(QStringLiteral("Ver.: 7.")));
    EXPECT_EQ(l[4], QStringLiteral(" Datos   "));
    EXPECT_EQ(l[5], separador);
    // These are the nine lines after the heading and its separator. 12000 days are 32 years (11680
    // days) plus 320, shown as 10 months.
    EXPECT_EQ(l.mid(6, 9), QStringList({
                               QStringLiteral("Fecha de nacimiento: 10/05/1960"),
                               QStringLiteral("Fecha informe: 01/06/2024"),
                               QStringLiteral("Cot. a 01/06/2024 : 12000 días    32 a.  10 m."),
                               QStringLiteral("Cotización adicional: 15"),
                               QStringLiteral("Cuidados de hijos:  nº hijos: 1 /  días interrupción: 200"),
                               QStringLiteral("Cotización hasta la jubilación:  400 días más desde la fecha del informe (continuados)"),
                               QStringLiteral("Servicio Militar o Prestac. S.S.: 365 días"),
                               QStringLiteral("Cese en el trabajo involuntario"),
                               QStringLiteral("  "),
                           }));
    // indexOf gives -1 for a missing heading, and the ASSERT_GT checks below turn that into a
    // stop.
    const int resultado = int(l.indexOf(QStringLiteral(" Resultado   ")));
    const int cuenta = int(l.indexOf(QStringLiteral(" A tener en cuenta ")));
    const int resumen = int(l.indexOf(QStringLiteral(" Resúmen   ")));
    ASSERT_GT(resultado, 0);
    ASSERT_GT(cuenta, resultado);
    ASSERT_GT(resumen, cuenta);
    // This is two lines past the heading, as in the data section, where the separator sits in
    // between.
    EXPECT_EQ(l[resultado + 2], QStringLiteral("Fecha nacimiento: 10/05/1960"));
    EXPECT_TRUE(l.mid(cuenta, resumen - cuenta).contains(QStringLiteral("No se puede alcanzar el 100%")));
    // The summary reuses the captions from MostrarSimulacion, so the report and the panel show the
    // same figures. From 01/06/2024 to 01/06/2026 gives the "2 años".
    EXPECT_EQ(l.mid(resumen + 2), QStringList({
                                      QStringLiteral("Fecha jubilación (Hecho Causante): 01/06/2026"),
                                      QStringLiteral("Edad: ") + e.edad.texto,
                                      QStringLiteral("A fecha 01/06/2024   falta hasta la jubilación: 2 años"),
                                      QStringLiteral("Coeficiente reductor edad: ") + m.LWCoef,
                                      QStringLiteral("Porcentaje x cotización: ") + m.LWPorcen,
                                      QStringLiteral("Porcentaje adicional: ") + m.LPA,
                                      QStringLiteral("Porcentaje final: ") + m.LCoefResul,
                                  }));

    // Without messages there is no such section; the other modes and options.
    s.RCot = ModoCotizacion::Ninguna;
    s.Mutualista = true;
    s.CKMili = false;
    s.Cese = 0;
    // The evaluation e is not recomputed, so these checks show that the data section reads the
    // mode, mutualist and ending options from the simulation itself. An empty message list drops
    // the whole section.
    const QStringList sin = GenerarInforme(s, e, {}, kHoy);
    EXPECT_FALSE(sin.contains(QStringLiteral(" A tener en cuenta ")));
    EXPECT_TRUE(sin.contains(QStringLiteral("Cotización hasta la jubilación:  Ninguna más")));
    EXPECT_TRUE(sin.contains(QStringLiteral("Con condición de mutualista")));
    EXPECT_TRUE(sin.contains(QStringLiteral("Cese en el trabajo voluntario")));
    s.RCot = ModoCotizacion::Continuada;
    EXPECT_TRUE(GenerarInforme(s, e, {}, kHoy).contains(QStringLiteral("Cotización hasta la jubilación:  Continuada")));
}

TEST(InformeSimulacion, PdfFileName)
{
    // Date and time are written as ddMMyy-hhmmss with zero padding: 01/06/2024 09:05:07 gives
    // 010624-090507.
    EXPECT_EQ(NombrePDFSimulacion(QDateTime(QDate(2024, 6, 1), QTime(9, 5, 7))), QStringLiteral("Supuesto_010624-090507.pdf"));
}

TEST(TraspasoSimulacion, IntoANewCaseThroughTheMainWindowRules)
{
    Simulacion s = simulacion();
    s.Mutualista = true;
    s.EditMili = NumeroIndicado(200);
    const Evaluacion e = evaluar(s, kHoy);
    const DatosTraspaso d = Traspaso(s, e);
    EXPECT_TRUE(d.traspasar);
    // The projected 12730 days plus the 15 additional days; the 200 military days travel apart in
    // EditMili.
    EXPECT_EQ(d.diasCotizacion, 12745);

    Supuesto caso;
    // The case starts fresh from a default configuration, so every field checked below comes from
    // the transfer.
    Nuevo(caso, Configuracion(), kHoy);
    Estado estado;
    QStringList avisos;
    const QList<Rechazo> rechazos = AplicarTraspaso(caso, estado, d, kHoy, &avisos);
    // The streamed message is only built when the check fails, so first() is never called on an
    // empty list.
    EXPECT_TRUE(rechazos.isEmpty()) << rechazos.first().mensaje.toStdString();
    EXPECT_EQ(caso.FNac.texto(), QStringLiteral("10/05/1960"));
    EXPECT_EQ(caso.FHCau.texto(), QStringLiteral("01/06/2026"));
    EXPECT_EQ(caso.EditDiasCot.texto(), QStringLiteral("12745"));
    // 12745 days are 34 years (12410 days) with 335 left, shown as 11 months.
    EXPECT_EQ(caso.EditAnysCotL40.texto(), QStringLiteral("34"));
    EXPECT_EQ(caso.EditMesosCotL40.texto(), QStringLiteral("11"));
    EXPECT_TRUE(caso.Mutualista);
    EXPECT_TRUE(caso.CKMili);
    EXPECT_EQ(caso.EditMili.texto(), QStringLiteral("200"));
    EXPECT_EQ(caso.Cese, 1);
    EXPECT_EQ(caso.ENumHijos.texto(), QStringLiteral("1"));
    EXPECT_EQ(caso.ECotDiasCH.texto(), QStringLiteral("200"));
    EXPECT_EQ(caso.legislacion, Legislacion::L27);
    // Born 10/05/1960 and retiring on 01/06/2026, the case's age is 66.
    EXPECT_EQ(caso.EditEdad.textoEmpaquetado(), QStringLiteral("66"));
    // The transfer also updates the evaluation state, not only the case fields.
    EXPECT_EQ(MostrarEvaluacion(estado).EditAnysCoef, QStringLiteral("34"));
    EXPECT_TRUE(caso.Modificado);
}

TEST(TraspasoSimulacion, TotalOf12730Days)
{
    Simulacion s = simulacion();
    // Without the 15 additional days, the transferred total is the projection alone.
    s.ECotAdicional = NumeroIndicado(0);
    const DatosTraspaso d = Traspaso(s, evaluar(s, kHoy));
    Supuesto caso;
    Nuevo(caso, Configuracion(), kHoy);
    Estado estado;
    AplicarTraspaso(caso, estado, d, kHoy);
    EXPECT_EQ(caso.EditDiasCot.texto(), QStringLiteral("12730"));
    EXPECT_EQ(caso.EditAnysCotL40.texto(), QStringLiteral("34"));
    // 12730 - 12410 leaves 320 days, one month fewer than the 335 days of the test above.
    EXPECT_EQ(caso.EditMesosCotL40.texto(), QStringLiteral("10"));
}
