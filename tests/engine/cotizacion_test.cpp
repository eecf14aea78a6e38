/*
 * Exercises the contribution engine: reading contributed days as years and months, the childcare
 * credit and military service inputs, the Law 27 and Law 40 percentage scales, and the addition
 * for retiring after the ordinary date. Each test builds a Supuesto, usually through the
 * jubilacion helper, and runs engine functions on it. Those functions fill an Estado and append
 * text to a Historial. The test then checks the fields, the history lines and, through
 * MostrarEvaluacion, the strings shown to the user. In the delay tests PonerCKMasde65 runs first,
 * setting the ordinary date and the year counts that CalculoMasde65 and CalculoComplementoDemora
 * then turn into an addition.
 */
#include "common/texts.h"
#include "engine/cotizacion.h"
#include "engine/demora.h"
#include "engine/estado.h"
#include "engine/historial.h"
#include "presentacion/evaluacionmostrada.h"

#include <gtest/gtest.h>

#include <string>

using namespace qv;

namespace {

// Builds a retirement case under the given legislation with a birth date of 01/01/1960, the event
// date read from dd/mm/yyyy text and a day count. Tests that need another birth date overwrite
// FNac after this returns.
Supuesto jubilacion(Legislacion legislacion, const char* fhcau, int dias)
{
    Supuesto caso;
    caso.legislacion = legislacion;
    caso.FNac = FechaIndicada::leer(QStringLiteral("01/01/1960"));
    caso.FHCau = FechaIndicada::leer(QString::fromLatin1(fhcau));
    // The count is turned into text and read back with leer, so it goes through the same parsing
    // as typed input.
    caso.EditDiasCot = NumeroIndicado::leer(QString::number(dias));
    // Brings the years and months fields into line with the days, as DaysYearsAndMonthsStayInStep
    // checks, so the engine functions below see consistent inputs.
    CambioDiasCot(caso);
    return caso;
}

}  // namespace

TEST(Contribution, ChildcareDaysCredited)
{
    // One row per DiasxCH call: children, days of interruption, year of the event, mode, and the
    // credited days expected. Examples: 2 × 191 = 382 for 2016 in the event mode; 2 × 270 = 540 in
    // the full mode; nothing for 2012; at most the interruption; at most 1825.
    struct Caso {
        int hijos, interrupcion, anyo;
        ModoDiasCH modo;
        int dias;
    };
    const Caso casos[] = {
        {2, 600, 2016, ModoDiasCH::AlHechoCausante, 382},  // 2 x 191
        {2, 300, 2016, ModoDiasCH::AlHechoCausante, 300},  // at most the interruption
        {8, 3000, 2020, ModoDiasCH::AlHechoCausante, 1825},  // five years at most
        {2, 600, 2016, ModoDiasCH::Completo, 540},         // 270 per child
        {3, 1000, 2012, ModoDiasCH::AlHechoCausante, 0},
        {3, 1000, 2012, ModoDiasCH::Completo, 0},
        {1, 1000, 2013, ModoDiasCH::AlHechoCausante, 112},
        {1, 1000, 2019, ModoDiasCH::AlHechoCausante, 270},
    };
    for (const Caso& c : casos) {
        // Only the year is traced, so a failure among the rows sharing 2016 is told apart by the
        // values printed by EXPECT_EQ.
        SCOPED_TRACE(c.anyo);
        // The event date is always 1 June of the row's year.
        EXPECT_EQ(DiasxCH(c.hijos, c.interrupcion, QDate(c.anyo, 6, 1), c.modo), c.dias);
    }
}

TEST(Contribution, DaysYearsAndMonthsStayInStep)
{
    Supuesto caso;
    // 5480 / 365 = 15,0137 years, shown with a comma as the decimal separator, which is 15 years
    // and 0 months in the Law 40 fields.
    caso.EditDiasCot = NumeroIndicado(5480);
    CambioDiasCot(caso);
    EXPECT_EQ(caso.EditAnysCot.texto(), QStringLiteral("15,0137"));
    EXPECT_EQ(caso.EditAnysCotL40.texto(), QStringLiteral("15"));
    EXPECT_EQ(caso.EditMesosCotL40.texto(), QStringLiteral("0"));

    caso.EditAnysCotL40 = NumeroIndicado(35);
    caso.EditMesosCotL40 = NumeroIndicado(6);
    // A ResultadoRegla converts to false when the change is accepted. When it is true it carries a
    // mensaje, read through ->.
    EXPECT_FALSE(CambioAnysMesesCot(caso));
    EXPECT_EQ(caso.EditDiasCot.texto(), QStringLiteral("12958"));  // converts back to at least 35 y 6 m

    // Twelve months is out of range: the rule returns its message and writes the field back
    // clamped to 11.
    caso.EditMesosCotL40 = NumeroIndicado(12);
    const ResultadoRegla r = CambioAnysMesesCot(caso);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->mensaje, QStringLiteral("Nº meses no puede ser superior a 11"));
    EXPECT_EQ(caso.EditMesosCotL40.texto(), QStringLiteral("11"));
}

TEST(Contribution, ChildcareAndServiceInputs)
{
    // The childcare and service rules take one field at a time. The test expects each to either
    // clamp the value and return no error, or return a message.
    Supuesto caso;
    caso.ENumHijos = NumeroIndicado(8);
    // With 8 children the credited days are set to the 1825 cap.
    EXPECT_FALSE(CambioNumHijos(caso));
    EXPECT_EQ(caso.ECotDiasCH.texto(), QStringLiteral("1825"));
    caso.ENumHijos = NumeroIndicado(2);
    // 900 requested days with 2 children are cut to 540, that is 270 per child.
    caso.ECotDiasCH = NumeroIndicado(900);
    EXPECT_FALSE(CambioCotDiasCH(caso));
    EXPECT_EQ(caso.ECotDiasCH.texto(), QStringLiteral("540"));
    // Unreadable text gives an error message, and the field is reset to 0.
    caso.ENumHijos = NumeroIndicado::leer(QStringLiteral("dos"));
    EXPECT_EQ(CambioNumHijos(caso)->mensaje, QStringLiteral("número de hijos incorrecto"));
    EXPECT_EQ(caso.ENumHijos.texto(), QStringLiteral("0"));
    // A fractional day count is rejected with a message.
    caso.ECotDiasCH = NumeroIndicado::leer(QStringLiteral("1,5"));
    EXPECT_EQ(CambioCotDiasCH(caso)->mensaje, QStringLiteral("número de incorrecto"));

    QString aviso;
    caso.EditMili = NumeroIndicado(400);
    // With an aviso pointer, the value of 400 is clamped to 365 and the warning text is written
    // there. No error is returned. The later call passes no pointer.
    EXPECT_FALSE(CambioEditMili(caso, &aviso));
    EXPECT_EQ(caso.EditMili.texto(), QStringLiteral("365"));
    EXPECT_EQ(aviso, QStringLiteral("Máximo un año"));
    caso.EditMili = NumeroIndicado::leer(QStringLiteral("1x"));
    EXPECT_EQ(CambioEditMili(caso)->mensaje, QStringLiteral("Núm. de dias no válido"));
}

TEST(Contribution, YearsCountedForPercentageAndCoefficient)
{
    // One Estado is reused across the three derivations, so each call must overwrite what the
    // previous one showed.
    Estado estado;
    EXPECT_EQ(MostrarEvaluacion(estado).EditAnysPorcen, QString());  // nothing derived yet
    Supuesto l40 = jubilacion(Legislacion::L40, "15/06/2012", 5480);
    // Under L40, 5480 days (15,0137 years) give 16 years for the percentage, because a started
    // year counts, and 15 for the coefficient.
    DerivarAnysCotizacion(l40, estado);
    EXPECT_EQ(MostrarEvaluacion(estado).EditAnysPorcen, QStringLiteral("16"));  // a started year counts
    EXPECT_EQ(MostrarEvaluacion(estado).EditAnysCoef, QStringLiteral("15"));
    EXPECT_EQ(MostrarEvaluacion(estado).Label49, QStringLiteral(">16   >15"));
    EXPECT_DOUBLE_EQ(estado.AnysPorcen, 16);

    Supuesto l27 = jubilacion(Legislacion::L27, "15/06/2015", 5480);
    // The same 5480 days under L27 give 15 years for the percentage.
    DerivarAnysCotizacion(l27, estado);
    EXPECT_EQ(MostrarEvaluacion(estado).EditAnysPorcen, QStringLiteral("15"));

    // An empty day count is written back as 0 in both the days and the L40 years fields. The
    // coefficient shows 0, yet Label49 still shows 15, the figure derived from the last days.
    l27.EditDiasCot = NumeroIndicado();
    DerivarAnysCotizacion(l27, estado);
    EXPECT_EQ(l27.EditDiasCot.texto(), QStringLiteral("0"));
    EXPECT_EQ(l27.EditAnysCotL40.texto(), QStringLiteral("0"));
    EXPECT_EQ(MostrarEvaluacion(estado).EditAnysCoef, QStringLiteral("0"));
    EXPECT_EQ(MostrarEvaluacion(estado).Label49, QStringLiteral(">15   >15"));  // the years of the last days
}

// Figures of RDLeg 8/2015 DT 9ª (transitional scale) and art. 210.1.
TEST(Percentage, Law27ScaleByYearOfTheEvent)
{
    // Each row holds the event date, the days, the expected percentage and the first history line.
    // The line's terms add up to the result, e.g. 50 + 120 × 0,21 = 75,2 for 2016, and 50 + 163 ×
    // 0,21 + 77 × 0,19 = 98,86 for 2015. From 2027 the rate shown is 0,19, with an 0,18 tier past
    // that. Rows that add up past 100 show a total of 100.
    struct Caso {
        const char* fhcau;
        int dias;
        double porcentaje;
        const char* linea;
    };
    const Caso casos[] = {
        {"15/06/2015", 12775, 98.86, "Porcentaje trans. DT 9 RDLg 8/15  año: 2015  50 +163x 0,21  / 77x 0,19 = 98,86"},
        {"15/06/2021", 9125, 74.92, "Porcentaje trans. DT 9 RDLg 8/15  año: 2021  50 +106x 0,21  / 14x 0,19 = 74,92"},
        {"15/06/2016", 9125, 75.2, "Porcentaje Transitorio DT 9 RDLg 8/15  año: 2016  50 + 120x 0,21 =75,2"},
        {"15/06/2030", 7300, 61.4, "Porcentaje DT 9 RDLg 8/15 a partir año  2027:  50 + 60 x 0,19 = 61,4"},
        {"15/06/2030", 13870, 100, "Porcentaje DT 9 RDLg 8/15 a partir año  2027:  50 + 248x 0,19  / 16x 0,18  =100"},
        {"15/06/2024", 13870, 100, "Porcentaje trans. DT 9 RDLg 8/15  año: 2024  50 +49x 0,21  / 209x 0,19 = 100"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fhcau);
        Supuesto caso = jubilacion(Legislacion::L27, c.fhcau, c.dias);
        Estado estado;
        Historial h;
        calculoporcentajeL27(caso, estado, h);
        EXPECT_NEAR(estado.PorcenCot, c.porcentaje, 1e-9);
        // Guards the two indexed reads below, so a short history fails here instead of reading out
        // of range.
        ASSERT_GE(h.lineas.size(), 2);
        EXPECT_EQ(h.lineas[0], QString::fromUtf8(c.linea));
        // The second line and the shown percentage both use generalNumber, so they format the
        // number the same way.
        EXPECT_EQ(h.lineas[1], QStringLiteral("Porcentaje cotización: ") + generalNumber(c.porcentaje));
        EXPECT_EQ(MostrarEvaluacion(estado).EditPorcen, generalNumber(c.porcentaje));
    }
}

TEST(Percentage, Law27FifteenYearsAreTestedWithoutTheChildcareCredit)
{
    // 5450 days fall short of fifteen years. The 540 credited childcare days are reported in the
    // history, but the expected percentage is still 0.
    Supuesto caso = jubilacion(Legislacion::L27, "15/06/2020", 5450);  // 14 y 11 m
    caso.ENumHijos = NumeroIndicado(2);
    caso.ECotDiasCH = NumeroIndicado(540);
    Estado estado;
    Historial h;
    calculoporcentajeL27(caso, estado, h);
    EXPECT_EQ(estado.PorcenCot, 0);
    EXPECT_EQ(h.lineas, (QStringList{QStringLiteral("Benef. cotización por hijos : 540 días"),
                                     QStringLiteral("Porcentaje cotización: 0")}));
}

TEST(Percentage, Law40ScaleByWholeYears)
{
    // Law 40 is driven by estado.AnysPorcen, which the test sets directly, not by the days. For 16
    // years: 50 + 3 × 1 + 2 × 0 = 53. For 35 years the line adds to 100. For 14 years the result
    // is 0, although the line still shows the formula.
    struct Caso {
        double anys;
        double porcentaje;
        const char* linea;
    };
    const Caso casos[] = {
        {16, 53, "Cálculo porcentaje:  50 + (3 x 1)  + (2 x 0) = 53"},
        {35, 100, "Cálculo porcentaje:  50 + (3 x 10)  + (2 x 10) = 100"},
        {14, 0, "Cálculo porcentaje:  50 + (3 x 0)  + (2 x 0) = 0"},
    };
    for (const Caso& c : casos) {
        Supuesto caso = jubilacion(Legislacion::L40, "15/06/2010", 12000);
        Estado estado;
        estado.AnysPorcen = c.anys;
        Historial h;
        calculoporcentajeL40(caso, estado, h);
        EXPECT_DOUBLE_EQ(estado.PorcenCot, c.porcentaje);
        // value() returns an empty string when the list is too short, so a missing line fails the
        // comparison instead of crashing. The same text is expected in both lineas and memInfo.
        EXPECT_EQ(h.lineas.value(0), QString::fromUtf8(c.linea));
        EXPECT_EQ(h.memInfo.value(0), QString::fromUtf8(c.linea));
    }
    Supuesto caso = jubilacion(Legislacion::L40, "15/06/2010", 13140);
    Estado estado;
    // 36 years go past 100 %, and a second line records the cap.
    estado.AnysPorcen = 36;
    Historial h;
    calculoporcentajeL40(caso, estado, h);
    EXPECT_DOUBLE_EQ(estado.PorcenCot, 100);
    EXPECT_EQ(h.lineas.value(1), QStringLiteral("Porcentaje > 100  = 100"));
}

TEST(Percentage, IncapacityCaseOnlyClearsTheCoefficient)
{
    Supuesto caso = jubilacion(Legislacion::L27, "15/06/2020", 9000);
    // With ComboPresta set to 1, calculoporcentaje is expected to zero CoefEdad only. The preset
    // PorcenCot of 42 stays, and no history line is written.
    caso.ComboPresta = 1;
    Estado estado;
    estado.PorcenCot = 42;
    Historial h;
    calculoporcentaje(caso, estado, h);
    EXPECT_EQ(estado.CoefEdad, 0);
    EXPECT_EQ(estado.PorcenCot, 42);
    EXPECT_TRUE(h.lineas.isEmpty());
}

TEST(Delay, Law27YearsAfterTheOrdinaryDateAndTheirBand)
{
    // Born 01/05/1954: ordinary date 01/03/2020 at 65 y 10 m with 36 y 8 m
    // contributed then; 40 years contributed at the event 15/06/2023.
    Supuesto caso = jubilacion(Legislacion::L27, "15/06/2023", 14585);
    caso.FNac = FechaIndicada::leer(QStringLiteral("01/05/1954"));
    caso.EditAnysCotL40 = NumeroIndicado(40);
    Estado estado;
    // PonerCKMasde65 fills the ordinary date, the whole years after it (3, from 01/03/2020 to
    // 15/06/2023), their maximum, and the band for 36 years at that date (2).
    PonerCKMasde65(caso, estado);
    EXPECT_EQ(estado.FechaOrdinaria, QDate(2020, 3, 1));
    EXPECT_EQ(caso.Mas65L27, 3);
    EXPECT_EQ(estado.Mas65L27Max, 3);
    EXPECT_EQ(caso.R65L27, 2);
    EXPECT_EQ(MostrarEvaluacion(estado).LiteralMas65, QStringLiteral("13384 d. - 36 años cot. a 01/03/20 / años comp. post. 3"));

    estado.PorcenCot = 100;
    Historial h;
    CalculoMasde65(caso, estado, h);
    // In the band path CalculoMasde65 adds 2,75 × 3 = 8,25 to the 100 set just above, for this
    // 2023 event. The Delay2022 tests expect 4 % a year for this person.
    EXPECT_DOUBLE_EQ(estado.PorcenCot, 108.25);
    EXPECT_DOUBLE_EQ(estado.PorcenAdicional, 8.25);
    EXPECT_EQ(MostrarEvaluacion(estado).LPA, QStringLiteral("8,25"));
    EXPECT_EQ(h.lineas, QStringList{QStringLiteral("P. adicional: 2,75 x 3 años  = 8,25")});

    // A year count above the maximum set by PonerCKMasde65 is clamped back to it.
    caso.Mas65L27 = 7;
    AjustarMas65L27(caso, estado);
    EXPECT_EQ(caso.Mas65L27, 3);
    ElegirBandaL27(caso, estado, 3);  // 36 years at the ordinary date
    EXPECT_EQ(caso.R65L27, 2);
}

TEST(Delay, PercentageOfTheYearsContributedAlone)
{
    Estado estado;
    // The result is an optional: empty while no percentage is fixed or the addition is 0.
    // Otherwise it is the fixed percentage minus the addition, here 108,25 − 8,25 = 100.
    EXPECT_FALSE(PorcentajeSinAdicional(estado));
    estado.PorcenFijado = 108.25;
    estado.PorcenAdicional = 8.25;
    EXPECT_DOUBLE_EQ(PorcentajeSinAdicional(estado).value_or(-1), 100);
    EXPECT_EQ(MostrarEvaluacion(estado).LSoloPCot, QStringLiteral("(100%)"));
    estado.PorcenAdicional = 0;
    EXPECT_FALSE(PorcentajeSinAdicional(estado));
    EXPECT_EQ(MostrarEvaluacion(estado).LSoloPCot, QString());
}

TEST(Delay, NothingBeforeTheOrdinaryDate)
{
    Supuesto caso = jubilacion(Legislacion::L27, "15/06/2023", 14585);
    // Born 1960, this person has no ordinary date before the 2023 event, so no years after it are
    // counted and no literal is shown.
    caso.FNac = FechaIndicada::leer(QStringLiteral("01/05/1960"));
    Estado estado;
    PonerCKMasde65(caso, estado);
    EXPECT_EQ(caso.Mas65L27, 0);
    EXPECT_TRUE(MostrarEvaluacion(estado).LiteralMas65.isEmpty());
}

TEST(Delay, Law40YearsAfter65AndTheQualifyingYears)
{
    // Born 01/01/1944, the ordinary date is 01/01/2009, so the event on 15/06/2012 gives three
    // complete years. The expected addition for them is 9.
    Supuesto caso = jubilacion(Legislacion::L40, "15/06/2012", 16425);  // 45 years
    caso.FNac = FechaIndicada::leer(QStringLiteral("01/01/1944"));
    caso.EditAnysCotL40 = NumeroIndicado(45);
    Estado estado;
    estado.AnysCoef = 45;
    PonerCKMasde65(caso, estado);
    EXPECT_EQ(estado.FechaOrdinaria, QDate(2009, 1, 1));
    EXPECT_EQ(caso.Mas65L40, 3);
    EXPECT_EQ(caso.R65L40, 3);  // 41 years at 65
    Historial h;
    CalculoMasde65(caso, estado, h);
    EXPECT_DOUBLE_EQ(estado.PorcenAdicional, 9);

    // CalculoMasde65 also writes back to the case: with a coefficient of 14 years it zeroes
    // Mas65L40 as well as the addition.
    estado.AnysCoef = 14;  // fewer than 15 years: no addition
    CalculoMasde65(caso, estado, h);
    EXPECT_EQ(caso.Mas65L40, 0);
    EXPECT_DOUBLE_EQ(estado.PorcenAdicional, 0);
}

TEST(Delay, ContributionsAfter65BeforeLaw40)
{
    Supuesto caso;
    // At 64 years 11 months the flag is refused: the message is returned, the flag is cleared and
    // the years are zeroed.
    caso.EditEdad = AnysMeses{64, 11};
    caso.ValeMasde65 = true;
    caso.Mas65 = 2;
    EXPECT_EQ(CambioValeMasde65(caso)->mensaje, QStringLiteral("Debe tener más de 65 años"));
    EXPECT_FALSE(caso.ValeMasde65);
    EXPECT_EQ(caso.Mas65, 0);

    caso.EditEdad = AnysMeses{67, 2};
    caso.ValeMasde65 = true;
    caso.Mas65 = 3;
    Estado estado;
    estado.AnysPorcen = 40;
    // Three years claimed at 67,02 are more complete years after 65 than the age allows.
    EXPECT_EQ(CambioMas65(caso, estado)->mensaje,
              QStringLiteral("Deben ser años completos a partir de los 65 y sólo tiene 67,02 años"));
    caso.ValeMasde65 = true;
    caso.Mas65 = 2;
    // Two years now fit the age, but with 36 years contributed the message expects whole
    // contributed years from 35.
    estado.AnysPorcen = 36;
    EXPECT_EQ(CambioMas65(caso, estado)->mensaje,
              QStringLiteral("Deben ser años cotizados completos a partir de los 35 y sólo tiene 36 años"));
}

// Art. 210.2 as amended by Law 21/2021 (events from 2022): 4 % a complete year
// whatever the years contributed; from 01/04/2025 (RDL 11/2024) a period of more
// than six months after the second complete year adds half a year. Born
// 15/08/1957 with 45 years at the event, the ordinary age is 65 on 15/08/2022.
// Art. 210.2.a: the band's rate until 2021, 4 % for every band from 2022.
TEST(Delay2022, RateOfAYearByTheDateOfTheEvent)
{
    // Before 2022 the rate follows the band: 2, 2,75 and 4 for bands 1 to 3. From 01/01/2022 every
    // band gives 4.
    EXPECT_DOUBLE_EQ(TasaDemoraL27(QDate(2021, 12, 31), 1), 2);
    EXPECT_DOUBLE_EQ(TasaDemoraL27(QDate(2021, 12, 31), 2), 2.75);
    EXPECT_DOUBLE_EQ(TasaDemoraL27(QDate(2021, 12, 31), 3), 4);
    EXPECT_DOUBLE_EQ(TasaDemoraL27(QDate(2022, 1, 1), 1), 4);
    EXPECT_DOUBLE_EQ(TasaDemoraL27(QDate(2022, 1, 1), 2), 4);
}

TEST(Delay2022, FourPercentAYearAndTheHalfYear)
{
    // Each row holds birth, event, expected complete years, the half-year flag, the addition, and
    // a history line to compare when one is given. Born 15/08/1957, the ordinary date is
    // 15/08/2022. Up to 31/03/2025 or 01/04/2025 there are two complete years plus about seven and
    // a half months. Only the later date adds the half year: 4 × 2 + 2 = 10. On 15/02/2027 the
    // remainder after four years is exactly six months, so no half is added.
    struct Caso {
        const char* fnac;
        const char* fhcau;
        int anys;
        bool medio;
        double adicional;
        const char* linea;
    };
    const Caso casos[] = {
        // The person of the test of the bands above, now 4 % a year instead of 2,75.
        {"01/05/1954", "15/06/2023", 3, false, 12, "P. adicional art. 210.2.a: 4 x 3 años  = 12"},
        {"15/08/1957", "31/03/2025", 2, false, 8, "P. adicional art. 210.2.a: 4 x 2 años  = 8"},
        {"15/08/1957", "01/04/2025", 2, true, 10, "P. adicional art. 210.2.a: 4 x 2 años + 2 (más de 6 meses)  = 10"},
        {"15/08/1957", "15/02/2027", 4, false, 16, nullptr},  // six months exactly are not more than six
        {"15/08/1957", "16/02/2027", 4, true, 18, nullptr},
        {"15/08/1959", "16/03/2026", 1, false, 4, nullptr},   // only from the second complete year
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.fnac) + " " + c.fhcau);
        // The 1954 person keeps the 14585 days of the band test. The others get 16425 (45 × 365).
        Supuesto caso = jubilacion(Legislacion::L27, c.fhcau, c.fnac == std::string("01/05/1954") ? 14585 : 16425);
        caso.FNac = FechaIndicada::leer(QString::fromLatin1(c.fnac));
        caso.EditAnysCotL40 = NumeroIndicado(45);
        Estado estado;
        PonerCKMasde65(caso, estado);
        EXPECT_EQ(caso.Mas65L27, c.anys);
        EXPECT_EQ(estado.DemoraMedioAnyo, c.medio);
        estado.PorcenCot = 100;
        Historial h;
        CalculoComplementoDemora(caso, estado, h);
        EXPECT_DOUBLE_EQ(estado.PorcenAdicional, c.adicional);
        EXPECT_DOUBLE_EQ(estado.PorcenCot, 100 + c.adicional);
        // RDemora is left as constructed, and the expected lump sum is none.
        EXPECT_EQ(estado.AnysTantoAlzado, 0);
        if (c.linea) {
            EXPECT_EQ(h.lineas, QStringList{QString::fromUtf8(c.linea)});
        }
    }
}

// The choice of art. 210.2: the percentage, a lump sum for the same years, or by
// RD 371/2023 2 % a year and half the lump sum (two years at least, the lump sum
// counting ten at most).
TEST(Delay2022, PercentageLumpSumOrBoth)
{
    // Each row pairs birth and event with a choice, the expected percentage addition and the
    // lump-sum years. Born 15/08/1950, 12 complete years pass to 20/08/2027. The mixed choice
    // gives 12 × 2 = 24 % and a lump sum capped at ten, halved to 5. The lump sum alone gives all
    // 12 years.
    struct Caso {
        const char* fnac;
        const char* fhcau;
        int opcion;
        double adicional;
        double anysTantoAlzado;
    };
    const Caso casos[] = {
        {"15/08/1957", "01/04/2025", kDemoraPorcentaje, 10, 0},
        {"15/08/1957", "01/04/2025", kDemoraTantoAlzado, 0, 2.5},
        {"15/08/1957", "01/04/2025", kDemoraMixta, 5, 1.25},
        {"15/08/1959", "16/03/2026", kDemoraMixta, 4, 0},     // one year: the percentage
        {"15/08/1950", "20/08/2027", kDemoraMixta, 24, 5},    // twelve years: the lump sum of ten halved
        {"15/08/1950", "20/08/2027", kDemoraTantoAlzado, 0, 12},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.fhcau) + " " + std::to_string(c.opcion));
        Supuesto caso = jubilacion(Legislacion::L27, c.fhcau, 18250);
        caso.FNac = FechaIndicada::leer(QString::fromLatin1(c.fnac));
        caso.EditAnysCotL40 = NumeroIndicado(50);
        caso.RDemora = c.opcion;
        Estado estado;
        PonerCKMasde65(caso, estado);
        Historial h;
        CalculoComplementoDemora(caso, estado, h);
        EXPECT_DOUBLE_EQ(estado.PorcenAdicional, c.adicional);
        EXPECT_DOUBLE_EQ(estado.AnysTantoAlzado, c.anysTantoAlzado);
        // The case's LPA field is expected to carry the same addition as the Estado.
        EXPECT_DOUBLE_EQ(caso.LPA, c.adicional);
    }

    // Before 2022 the bands of the law as it was, whatever the choice: one year
    // after 01/03/2020 with 36 years contributed then.
    Supuesto caso = jubilacion(Legislacion::L27, "15/06/2021", 13855);
    caso.FNac = FechaIndicada::leer(QStringLiteral("01/05/1954"));
    caso.EditAnysCotL40 = NumeroIndicado(37);
    caso.RDemora = kDemoraTantoAlzado;
    Estado estado;
    PonerCKMasde65(caso, estado);
    Historial h;
    CalculoComplementoDemora(caso, estado, h);
    EXPECT_DOUBLE_EQ(estado.PorcenAdicional, 2.75);
    EXPECT_EQ(estado.AnysTantoAlzado, 0);
}
