// The simulator's projection of the contribution and its evaluation at a date:
// figures worked out from the rules, and the same coefficient and percentages as
// the main calculation of the same case.
#include "common/redondeo.h"
#include "simulator/simulador.h"
#include "simulator/simulacionmostrada.h"

#include "common/texts.h"
#include "engine/cotizacion.h"
#include "engine/evaluacion.h"
#include "refdata/refdata.h"
#include "support/simulacion.h"
#include "support/testing.h"

#include <gtest/gtest.h>

using namespace qv;
using namespace qv::simulador;

namespace {

// The date passed to evaluar; each simulation's report date is set case by case.
const QDate kHoy = qvtest::kHoySimulacion;
using qvtest::simulacion;

// Joins the pass's lines and messages with '|' so that a failed check prints the whole trace on
// one line.
std::string lineas(const Evaluacion& e)
{
    return (e.historial.lineas + e.historial.memInfo).join(QLatin1Char('|')).toStdString();
}

}  // namespace

TEST(SimuladorTotal, ProjectedToTheRetirementDateByTheContributionMode)
{
    struct Case {
        ModoCotizacion modo;
        QDate fhcau;
        int ficticia, total, anys, meses;
    };
    const QDate informe(2024, 6, 1);
    // From 01/06/2024 to 01/06/2026 is 730 days, and back to 01/06/2023 is 366, since 29/02/2024
    // falls inside. Continuada adds all 730. DiasMas adds the 100 typed days: 12100 is 33 years
    // and 55 days, so 1 month. Ninguna adds none, though EditCotFicticia still reports 730.
    const Case cases[] = {
        {ModoCotizacion::Continuada, QDate(2026, 6, 1), 730, 12730, 34, 10},
        {ModoCotizacion::DiasMas, QDate(2026, 6, 1), 730, 12100, 33, 1},
        {ModoCotizacion::Ninguna, QDate(2026, 6, 1), 730, 12000, 32, 10},
        // Before the report date the days between are taken away, whatever the mode.
        {ModoCotizacion::Ninguna, QDate(2023, 6, 1), -366, 11634, 31, 10},
        {ModoCotizacion::DiasMas, QDate(2023, 6, 1), -366, 11634, 31, 10},
        {ModoCotizacion::Continuada, QDate(2023, 6, 1), -366, 11634, 31, 10},
        // Fewer days to come than days to the date.
        {ModoCotizacion::DiasMas, QDate(2024, 7, 1), 30, 12030, 32, 11},
    };
    for (const Case& c : cases) {
        // Labels each case by date and mode number, since several cases share a date.
        SCOPED_TRACE(formatDate(c.fhcau).toStdString() + " mode " + std::to_string(int(c.modo)));
        Simulacion s = simulacion("10/05/1962", informe, 12000, c.modo);
        // Read only in DiasMas mode.
        s.ECotDiasMas = NumeroIndicado(100);
        const TotalCotizacion t = CalculaTotalCotizacion2(s, c.fhcau);
        EXPECT_EQ(t.EditCotFicticia, c.ficticia);
        EXPECT_EQ(t.EditTotDiesCot, c.total);
        EXPECT_EQ(t.EditTotAnysCot, c.anys);
        EXPECT_EQ(t.EditTotMesosCot, c.meses);
        // The continuous total ignores the mode and always adds the days to the date, the negative
        // ones included.
        EXPECT_EQ(CalculaTotalCotizacionContinua(s, c.fhcau).EditTotDiesCot, 12000 + c.ficticia);
    }
}

TEST(SimuladorTotal, AdditionalAndChildcareDays)
{
    Simulacion s = simulacion("10/05/1962", QDate(2024, 6, 1), 12000);
    s.ECotAdicional = NumeroIndicado(30);
    s.ENumHijos = NumeroIndicado(2);
    // A falsy result means the child count was accepted; the call also fills ECotDiasCH, with 540
    // for two children.
    ASSERT_FALSE(CambioNumHijos(s));
    EXPECT_EQ(s.ECotDiasCH.texto(), QStringLiteral("540"));
    const TotalCotizacion t = CalculaTotalCotizacion2(s, QDate(2026, 6, 1));
    // 12730 projected days plus 30 additional; the childcare days stay out of this total.
    EXPECT_EQ(t.EditTotDiesCot, 12760);
    EXPECT_EQ(t.diasCH, 540);
    // 12760 + 540 = 13300, which is 36 years (13140 days) and 160 days, shown as 5 months.
    EXPECT_EQ(t.LTotDiasCH, 13300);
    EXPECT_EQ(t.LTotAnysCH, 36);
    EXPECT_EQ(t.LTotMesosCH, 5);
}

TEST(SimuladorCarencia, TwoYearsWithinTheLastFifteen)
{
    const QDate fhcau(2030, 6, 1);
    struct Case {
        ModoCotizacion modo;
        QDate informe;
        int diasMas;
        bool cumple;
    };
    // The window ends on 01/06/2030 and begins on 01/06/2015, and 01/06/2015 to 01/08/2015 gives
    // the 61 days. With 729 failing and 730 passing, the threshold is 730 days.
    const Case cases[] = {
        {ModoCotizacion::Continuada, QDate(2000, 1, 1), 0, true},
        {ModoCotizacion::Ninguna, QDate(2017, 6, 1), 0, true},   // 13 years before: two inside
        {ModoCotizacion::Ninguna, QDate(2016, 6, 1), 0, false},  // 14 years before: one
        {ModoCotizacion::DiasMas, QDate(2015, 8, 1), 0, false},  // 14 years 10 months before
        {ModoCotizacion::DiasMas, QDate(2015, 8, 1), 700, true}, // 61 days inside and 700 more
        {ModoCotizacion::DiasMas, QDate(2010, 1, 1), 730, true}, // only the days to come count
        {ModoCotizacion::DiasMas, QDate(2010, 1, 1), 729, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(formatDate(c.informe).toStdString());
        Simulacion s = simulacion("10/05/1963", c.informe, 10000, c.modo);
        s.ECotDiasMas = NumeroIndicado(c.diasMas);
        EXPECT_EQ(CarenciaEspecifica(s, fhcau), c.cumple);
    }
}

// A worker born on 29/02/1960 with 40 years at the report date of 01/01/2023,
// contributing every day after it: 65 on 01/03/2025 as the legal-age rules count
// a 29 February birthday, with 42 years, the ordinary age of 2025 with 38 years 3
// months.
TEST(SimuladorEvaluacion, AroundTheLegalAgeOfA29FebruaryBirthday)
{
    struct Case {
        QDate fhcau;
        int cese;
        double coef, adicional, final;
    };
    // 70 is 100 - 16 × 1,875 = 100 - 30. Each day just before a threshold gives a coefficient of
    // 0.
    const Case cases[] = {
        // Involuntary: 4 years before, quarterly rule of 2021, 16 quarters at 1,875 (under 38 y 6 m).
        {QDate(2021, 2, 28), 1, 0, 0, 0},
        {QDate(2021, 3, 1), 1, 70, 0, 70},
        // Voluntary: 2 years before, 24 months of the 2022 table, band 38 y 6 m to 41 y 6 m.
        {QDate(2023, 2, 28), 0, 0, 0, 0},
        {QDate(2023, 3, 1), 0, 81, 0, 81},
        // One day before the legal age: one month, band 41 y 6 m to 44 y 6 m.
        {QDate(2025, 2, 28), 0, 97.04, 0, 97.04},
        {QDate(2025, 3, 1), 0, 100, 0, 100},
        // A year after it: 4 % of delay.
        {QDate(2026, 2, 28), 0, 100, 0, 100},
        {QDate(2026, 3, 1), 0, 100, 4, 104},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(formatDate(c.fhcau).toStdString());
        // 14600 days make 40 years at the report date of 01/01/2023.
        Simulacion s = simulacion("29/02/1960", QDate(2023, 1, 1), 14600);
        s.Cese = c.cese;
        // EvaluarEn takes the retirement date as an argument instead of s.FHCau. Pase::Completo
        // asks for the full pass, additional percentage included.
        const Evaluacion e = EvaluarEn(s, c.fhcau, kHoy, Pase::Completo);
        EXPECT_FALSE(e.rechazo);
        // The legal date is 01/03/2025 for every retirement date tried, with the 29 February
        // birthday counted on 1 March.
        EXPECT_EQ(e.FHCauFicticia, QDate(2025, 3, 1));
        EXPECT_NEAR(e.CoefEdad, c.coef, 1e-9) << lineas(e);
        // The contribution percentage stays at 100 for every date tried.
        EXPECT_NEAR(e.PorcenCot, 100, 1e-9) << lineas(e);
        EXPECT_NEAR(e.PorcenAdicional, c.adicional, 1e-9);
        EXPECT_NEAR(e.PorcenFinal, c.final, 1e-9);
        // Early retirement is open exactly for the dates before the legal date.
        EXPECT_EQ(e.anticipadaHabilitada, c.fhcau < QDate(2025, 3, 1));
    }
}

TEST(SimuladorEvaluacion, CaptionsAndLinesOfThePass)
{
    Simulacion s = simulacion("29/02/1960", QDate(2023, 1, 1), 14600, ModoCotizacion::DiasMas);
    // These are far more days than remain to the date, so the total is capped at the days between.
    s.ECotDiasMas = NumeroIndicado(2000);
    s.FHCau = QDate(2026, 3, 1);
    const Evaluacion e = evaluar(s, kHoy);
    const SimulacionMostrada m = MostrarSimulacion(e);
    EXPECT_EQ(m.EditEdad, QStringLiteral("66,00"));
    EXPECT_EQ(m.LJubilacionLegal, QStringLiteral("65 años"));
    EXPECT_EQ(m.LWCoef, QStringLiteral("100,00"));
    EXPECT_EQ(m.LPA, QStringLiteral("4,00"));
    EXPECT_EQ(m.LPA2, QStringLiteral("4,00"));
    EXPECT_EQ(m.LPorPA, QStringLiteral("4%"));
    EXPECT_TRUE(m.verAdicional);
    EXPECT_EQ(m.LCoefResul, QStringLiteral("104%"));
    EXPECT_EQ(m.LCuentas.texto, QStringLiteral("(Por cada 1000 Eur. gana: 40)"));
    EXPECT_EQ(m.LTFaltan, QStringLiteral("Falta hasta la jubilación"));
    EXPECT_EQ(m.LFaltan, QStringLiteral("1 año y 9 meses "));
    const QStringList& h = e.historial.lineas;
    ASSERT_GE(h.size(), 4);
    EXPECT_EQ(h[0], QStringLiteral("Fecha nacimiento: 29/02/1960"));
    EXPECT_EQ(h[1], QStringLiteral("Fecha H.Causante: 01/03/2026"));
    // From 01/01/2023 to 01/03/2026 is 365 + 366 + 365 + 59 = 1155 days, and 14600 + 1155 = 15755,
    // not 14600 + 2000.
    EXPECT_EQ(h[3], QStringLiteral("Total cotización: 15755 días"));
    EXPECT_TRUE(h.contains(QStringLiteral("Porcentaje Adicional: 1 x 4% = 4,00")));
    EXPECT_EQ(h.last(), QStringLiteral("Coeficiente resultante: 104%"));
    // The messages come in this order: the DiasMas note first, then the specific-period reminder.
    EXPECT_EQ(e.historial.memInfo,
              QStringList({QStringLiteral("Los días adicionales (2000) se consideran continuados desde la fecha del informe."),
                           QStringLiteral("Debe tener la carencia específica de 2 años en los 15 últimos.")}));

    // The day itself, and a date already gone.
    s.FHCau = kHoy;
    // A retirement date equal to the evaluation date shows "HOY" instead of a time left.
    EXPECT_EQ(MostrarSimulacion(evaluar(s, kHoy)).LFaltan, QStringLiteral("HOY"));
    s.FHCau = QDate(2024, 1, 1);
    // 01/01/2024 takes the passed-date caption that names the legal date 01/03/25.
    EXPECT_EQ(MostrarSimulacion(evaluar(s, kHoy)).LTFaltan, QStringLiteral("Pasa desde la edad legal de jubilación: (01/03/25)"));
}

TEST(SimuladorEvaluacion, WithoutTheSpecificPeriodThereIsNoRight)
{
    // Nothing contributed in the last fourteen years: 0 instead of 100.
    Simulacion s = simulacion("10/05/1955", QDate(2008, 1, 1), 14600, ModoCotizacion::Ninguna);
    // Contributions end on 01/01/2008 and the window begins on 01/06/2007, so only 214 days fall
    // inside, well short of 730.
    s.FHCau = QDate(2022, 6, 1);
    const Evaluacion e = evaluar(s, kHoy);
    EXPECT_FALSE(e.carenciaEspecifica);
    // Without the period the final percentage is 0, even though the pass is not refused.
    EXPECT_EQ(e.PorcenFinal, 0);
    EXPECT_EQ(MostrarSimulacion(e).LCuentas.texto, QStringLiteral("NO TIENE DERECHO"));
    EXPECT_TRUE(e.historial.memInfo.contains(
        QStringLiteral("Por los datos suministrados no tiene la carencia específica 2 años en los últimos 15")));
}

TEST(SimuladorEvaluacion, FifteenYearsAreNeededWithoutARefusal)
{
    // 5000 days are short of 15 years (5475 days), and Ninguna mode adds no more.
    Simulacion s = simulacion("10/05/1958", QDate(2024, 6, 1), 5000, ModoCotizacion::Ninguna);
    s.FHCau = QDate(2026, 6, 1);
    const Evaluacion e = evaluar(s, kHoy);
    EXPECT_FALSE(e.rechazo);
    // Falling short of fifteen years gives a coefficient of 0 and a history line, not a refusal.
    EXPECT_EQ(e.CoefEdad, 0);
    EXPECT_EQ(e.PorcenFinal, 0);
    EXPECT_TRUE(e.historial.lineas.contains(QStringLiteral("No tiene 15 años de cotización.")));
}

TEST(SimuladorEvaluacion, RuleOfMarch2013ByMutualistAndEndedEmployment)
{
    // Involuntary, 40 years, 64 years 2 months on 20/03/2013: 4 quarters at 1,75
    // under Law 27/2011; one year at 6 under Law 40/2007.
    struct Case {
        bool mutualista, relacionLaboral;
        double coef;
    };
    // Only the case with neither box ticked takes the quarterly figure of 93; either box gives 94.
    const Case cases[] = {{false, false, 93}, {false, true, 94}, {true, false, 94}, {true, true, 94}};
    for (const Case& c : cases) {
        // Turning 65 on 01/01/2014, the worker is 9 months and 12 days short of it on 20/03/2013,
        // which counts as 4 quarters.
        Simulacion s = simulacion("01/01/1949", QDate(2013, 3, 20), 14600);
        s.FHCau = QDate(2013, 3, 20);
        s.Cese = 1;
        s.Mutualista = c.mutualista;
        s.CKRelacionLaboral = c.relacionLaboral;
        const Evaluacion e = evaluar(s, kHoy);
        EXPECT_NEAR(e.CoefEdad, c.coef, 1e-9) << c.mutualista << c.relacionLaboral << lineas(e);
        EXPECT_FALSE(e.suspensionArt5);
    }
    // From 31/03/2013 the ended employment no longer matters.
    Simulacion s = simulacion("01/01/1949", QDate(2013, 4, 1), 14600);
    s.FHCau = QDate(2013, 4, 1);
    s.Cese = 1;
    s.CKRelacionLaboral = true;
    const Evaluacion e = evaluar(s, kHoy);
    // 01/04/2013 is exactly 9 months before 01/01/2014: 3 quarters, so 100 - 5,25 = 94,75.
    EXPECT_NEAR(e.CoefEdad, 100 - 3 * 1.75, 1e-9) << lineas(e);
    EXPECT_FALSE(e.suspensionArt5);
    s.FHCau = QDate(2013, 3, 16);
    // 16/03/2013 with the relation box ticked sets suspensionArt5, which neither 20/03 nor 01/04
    // did.
    EXPECT_TRUE(evaluar(s, kHoy).suspensionArt5);
}

TEST(SimuladorEvaluacion, ManualAdditionalPercentageWithinItsBound)
{
    // Born 1948, 45 years, retiring in 2016: three complete years after the
    // ordinary date (65 on 10/01/2013), the band of 37 years and over (4 %).
    Simulacion s = simulacion("10/01/1948", QDate(2016, 3, 1), 16425);
    s.FHCau = QDate(2016, 3, 1);
    Evaluacion e = evaluar(s, kHoy);
    // 16425 days are 45 years. From 10/01/2013 to 01/03/2016 there are three complete years, and
    // these bound the manual count.
    EXPECT_EQ(e.Mas65L27Max, 3);
    EXPECT_EQ(e.Mas65L27, 3);
    EXPECT_EQ(e.R65L27, 3);
    // 3 years × 4 % = 12.
    EXPECT_NEAR(e.PorcenAdicional, 12, 1e-9);
    EXPECT_EQ(MostrarSimulacion(e).LPorPA, QStringLiteral("4%"));

    s.AdicionalManual = true;
    // The manual count is clamped to Mas65L27Max (3), and R65L27 = 1 picks the 2 % rate: 3 × 2 =
    // 6, and 100 + 6 = 106.
    s.Mas65L27 = 9;  // above the bound
    s.R65L27 = 1;
    e = evaluar(s, kHoy);
    EXPECT_EQ(e.Mas65L27, 3);
    EXPECT_EQ(MostrarSimulacion(e).LPorPA, QStringLiteral("2%"));
    EXPECT_NEAR(e.PorcenAdicional, 6, 1e-9);
    EXPECT_NEAR(e.PorcenFinal, 106, 1e-9);

    // The searches' test leaves it out.
    EXPECT_EQ(evaluar(s, kHoy, Pase::Busqueda).PorcenAdicional, 0);
}

TEST(SimuladorEvaluacion, RefusalsOfTheDates)
{
    Simulacion s = NuevaSimulacion(kHoy);
    EXPECT_EQ(s.FHCau, kHoy);
    // A creation date before 2013 moves the retirement date up to 01/01/2013.
    EXPECT_EQ(NuevaSimulacion(QDate(2012, 5, 1)).FHCau, QDate(2013, 1, 1));
    // A new simulation has no birth date, so its evaluation is refused.
    EXPECT_EQ(evaluar(s, kHoy).rechazo->mensaje, QStringLiteral("Fecha de nacimiento inválida"));

    struct FNacCase {
        const char* texto;
        const char* mensaje;  // "" accepted
        const char* queda;
    };
    // Empty or impossible dates clear the field, dates out of range keep their text, and an
    // accepted date is rewritten with a two-digit day and month.
    const FNacCase fnacs[] = {
        {"", "Debe introducir la fecha de nacimiento", ""},
        {"31/02/1960", "Fecha nacimiento inválida", ""},
        {"02/06/2024", "La fecha de nacimiento debe ser anterior al hecho causante", "02/06/2024"},
        {"31/12/1899", "La fecha de nacimiento debe ser posterior 1899", "31/12/1899"},
        {"1/2/1960", "", "01/02/1960"},
    };
    for (const FNacCase& c : fnacs) {
        s.FNac = FechaIndicada::leer(QString::fromLatin1(c.texto));
        const ResultadoRegla r = SalirFNac(s);
        EXPECT_EQ(r ? r->mensaje.toStdString() : std::string(), c.mensaje) << c.texto;
        EXPECT_EQ(s.FNac.texto().toStdString(), c.queda);
    }

    // A refused retirement date leaves FHCau as it was, as the check after these two shows.
    EXPECT_EQ(CambioFHCau(s, QDate(1960, 1, 1))->mensaje,
              QStringLiteral("La fecha de nacimiento debe ser mayor que la del hecho causante"));
    EXPECT_EQ(CambioFHCau(s, QDate(2012, 12, 31))->mensaje, QStringLiteral("El hecho causante debe ser posterior a 31/12/2012"));
    EXPECT_EQ(s.FHCau, kHoy);

    // FNac here is 01/02/1960, left by the last loop case.
    EXPECT_EQ(CambioFecha2Hoy(s, QStringLiteral("32/01/2020"), kHoy)->mensaje, QStringLiteral("Fecha incorrecta"));
    // 5840 days after 01/02/1960 is 28/01/1976.
    EXPECT_EQ(CambioFecha2Hoy(s, QStringLiteral("28/01/1976"), kHoy)->mensaje, QStringLiteral("Debe ser mayor de 16 años"));
    // 5840 is 16 × 365, and the date must fall after that day; the refused 28/01/1976 leaves
    // Fecha2Hoy at its previous value.
    EXPECT_EQ(s.Fecha2Hoy, kHoy);
    // 29/01/1976 is the first accepted date, and it is stored.
    EXPECT_FALSE(CambioFecha2Hoy(s, QStringLiteral("29/01/1976"), kHoy));
    EXPECT_EQ(s.Fecha2Hoy, QDate(1976, 1, 29));

    s.EditMili = NumeroIndicado(400);
    // More than a year is refused and the field is clamped to 365 days; unreadable text gets its
    // own message.
    EXPECT_EQ(CambioEditMili(s)->mensaje, QStringLiteral("Máximo un año"));
    EXPECT_EQ(s.EditMili.texto(), QStringLiteral("365"));
    s.EditMili = NumeroIndicado::leer(QStringLiteral("x"));
    EXPECT_EQ(CambioEditMili(s)->mensaje, QStringLiteral("Núm. de dias no válido"));
}

TEST(SimuladorEvaluacion, StepButtonsOfTheRetirementDate)
{
    struct Case {
        QDate desde;
        Paso paso;
        QDate hasta;
        bool rechazo;
    };
    // A month step onto a day the month lacks goes to the 1st of the next month (31/01 to 01/03,
    // and 31/03 back to 01/03). A year step from 29/02 stays in February on the 28th. Any step
    // below 01/01/2013 stops there and is refused.
    const Case cases[] = {
        {QDate(2024, 12, 31), Paso::MasDia, QDate(2025, 1, 1), false},
        {QDate(2024, 1, 31), Paso::MasMes, QDate(2024, 3, 1), false},
        {QDate(2024, 12, 15), Paso::MasMes, QDate(2025, 1, 15), false},
        {QDate(2024, 2, 29), Paso::MasAnyo, QDate(2025, 2, 28), false},
        {QDate(2024, 3, 31), Paso::MenosMes, QDate(2024, 3, 1), false},
        {QDate(2024, 1, 15), Paso::MenosMes, QDate(2023, 12, 15), false},
        {QDate(2024, 2, 29), Paso::MenosAnyo, QDate(2023, 2, 28), false},
        {QDate(2013, 1, 1), Paso::MenosDia, QDate(2013, 1, 1), true},
        {QDate(2013, 1, 15), Paso::MenosMes, QDate(2013, 1, 1), true},
        {QDate(2013, 6, 1), Paso::MenosAnyo, QDate(2013, 1, 1), true},
    };
    for (const Case& c : cases) {
        Simulacion s = simulacion("10/05/1950", kHoy, 10000);
        s.FHCau = c.desde;
        const ResultadoRegla r = MoverFHCau(s, c.paso);
        EXPECT_EQ(s.FHCau, c.hasta) << formatDate(c.desde).toStdString() << int(c.paso);
        // The result carries a refusal only for the steps stopped at 01/01/2013.
        EXPECT_EQ(r.has_value(), c.rechazo);
        if (r) {
            EXPECT_EQ(r->mensaje, QStringLiteral("El hecho causante no puede ser anterior a 1/1/2013"));
        }
    }
}

// The simulator's figures against the main calculation of the same case: the
// total at the date as the case's contribution.
TEST(SimuladorEvaluacion, AgreesWithTheMainCalculation)
{
    // The temporary folder holds the database and is removed when the test ends.
    QTemporaryDir dir;
    QString error;
    // The main engine reads its reference tables from this database.
    const auto bd = refdata::RefData::open(qvtest::makeDatabase(dir.path(), qvtest::minimalTables()), error);
    ASSERT_TRUE(bd) << error.toStdString();
    struct Case {
        const char* fnac;
        QDate informe;
        int dias;
        QDate fhcau;
        int cese;
        bool mili;
        int hijos;
    };
    const Case cases[] = {
        {"29/02/1960", QDate(2023, 1, 1), 14600, QDate(2025, 2, 28), 0, false, 0},
        {"29/02/1960", QDate(2023, 1, 1), 14600, QDate(2021, 3, 1), 1, false, 0},
        {"29/02/1960", QDate(2023, 1, 1), 14600, QDate(2026, 3, 1), 0, false, 0},
        {"10/05/1959", QDate(2020, 1, 1), 11800, QDate(2023, 5, 10), 0, true, 2},
        {"10/05/1959", QDate(2020, 1, 1), 11800, QDate(2022, 1, 1), 1, false, 1},
        {"15/07/1956", QDate(2015, 1, 1), 12000, QDate(2017, 7, 15), 1, false, 3},
        {"15/07/1956", QDate(2015, 1, 1), 12000, QDate(2019, 10, 1), 0, false, 0},
        {"15/07/1956", QDate(2015, 1, 1), 12000, QDate(2024, 2, 1), 0, false, 0},
        {"01/12/1964", QDate(2024, 6, 1), 9000, QDate(2031, 12, 1), 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fnac) + " " + formatDate(c.fhcau).toStdString());
        Simulacion s = simulacion(c.fnac, c.informe, c.dias);
        s.Cese = c.cese;
        s.CKMili = c.mili;
        s.ENumHijos = NumeroIndicado(c.hijos);
        ASSERT_FALSE(CambioNumHijos(s));
        s.FHCau = c.fhcau;
        const Evaluacion e = evaluar(s, kHoy);

        Supuesto caso;
        // Uses the same legislation that the transfer sets on a case.
        caso.legislacion = Legislacion::L27;
        caso.FNac = FechaIndicada::leer(QString::fromLatin1(c.fnac));
        caso.FHCau = FechaIndicada(c.fhcau);
        // The simulator's projected total becomes the case's contribution, so both calculations
        // start from the same days.
        caso.EditDiasCot = NumeroIndicado::leer(QString::number(e.total.EditTotDiesCot));
        // Qualified with qv:: to call the case's handler rather than the simulator's handler of
        // the same name, since both namespaces are in use.
        qv::CambioDiasCot(caso);
        caso.Cese = c.cese;
        caso.CKMili = c.mili;
        caso.ENumHijos = s.ENumHijos;
        // The childcare days filled in by CambioNumHijos are copied so that both sides see the
        // same figure.
        caso.ECotDiasCH = s.ECotDiasCH;
        Estado estado;
        // A falsy result means the case was accepted.
        ASSERT_FALSE(qv::prepararSupuesto(caso, estado));
        Historial h;
        qv::evaluar(caso, estado, h, *bd);
        EXPECT_EQ(e.CoefEdad, estado.CoefEdad) << lineas(e);
        // The main calculation folds the additional percentage into its PorcenCot, so the
        // simulator's two parts are added before comparing.
        EXPECT_EQ(e.PorcenCot + e.PorcenAdicional, estado.PorcenCot);
        EXPECT_EQ(e.PorcenAdicional, estado.PorcenAdicional);
        // The simulator's final percentage equals the main coefficient times the main percentage
        // over 100, rounded with RedondeA4.
        EXPECT_EQ(e.PorcenFinal, RedondeA4(estado.CoefEdad * estado.PorcenCot / 100));
    }
}
