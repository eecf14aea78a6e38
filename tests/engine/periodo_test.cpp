/*
 * Tests how the contribution period is laid out: the legislation a date falls under, the last
 * contributed month from the causing event, the length of a retirement or incapacity period, the
 * divisor and first month that follow from it, the month keys of the grid, and the qualifying
 * months of an incapacity. Most tests set a few fields of a Supuesto, call one change handler and
 * check the fields it fills. A handler's ResultadoRegla is empty on success and carries a message
 * and a field on refusal.
 */
#include "engine/incapacidad.h"
#include "engine/periodo.h"

#include <gtest/gtest.h>

using namespace qv;

namespace {

// Parses dd/MM/yyyy; text in any other form gives an invalid QDate.
QDate d(const char* texto)
{
    return QDate::fromString(QString::fromLatin1(texto), QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

TEST(Period, LegislationByDate)
{
    // LA40 up to 2007, L40 from 2008 and L27 from 2013; the flag keeps L40 after 2012.
    EXPECT_EQ(LegislacionPorFecha(d("31/12/2007"), false), Legislacion::LA40);
    EXPECT_EQ(LegislacionPorFecha(d("01/01/2008"), false), Legislacion::L40);
    EXPECT_EQ(LegislacionPorFecha(d("31/12/2012"), true), Legislacion::L40);
    EXPECT_EQ(LegislacionPorFecha(d("01/01/2013"), false), Legislacion::L27);
    EXPECT_EQ(LegislacionPorFecha(d("01/01/2013"), true), Legislacion::L40);
    EXPECT_EQ(Legisla(Legislacion::L27).texto, QStringLiteral("RDLeg 8/2015"));
    EXPECT_EQ(Legisla(Legislacion::L40).codigo, QStringLiteral("0"));
    EXPECT_EQ(Legisla(Legislacion::LA40).codigo, QStringLiteral("1"));
}

TEST(Period, LastMonthFromTheCausingEvent)
{
    struct Caso {
        const char* fhcau;
        int mes;  // 1..12
        int any;
    };
    const Caso casos[] = {
        {"31/12/2009", 12, 2009}, {"30/12/2009", 11, 2009}, {"31/12/2010", 10, 2010},
        {"15/02/2011", 12, 2010}, {"15/01/2008", 12, 2007}, {"31/01/2008", 1, 2008},
        {"01/01/2010", 11, 2009},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fhcau);
        Supuesto caso;
        caso.FHCau = FechaIndicada::leer(QString::fromLatin1(c.fhcau));
        CalculoUltimoMes(caso);
        // DesdeMes is 0-based, hence the + 1.
        EXPECT_EQ(caso.DesdeMes + 1, c.mes);
        EXPECT_EQ(caso.DesdeAny, c.any);
    }
}

TEST(Period, MonthsOfARetirementByLegislationAndDate)
{
    struct Caso {
        Legislacion legislacion;
        bool excep162;
        const char* fhcau;
        int meses;
    };
    // LA40 goes from 96 to 108 on 5 Aug 1997 and keeps rising. L27 starts at 192 in 2013 and adds
    // 12 a year (276 in 2020) up to 300 from 2022. On 31 Dec 2012 the legislation decides, not the
    // date. The exception of 162 gives 240 until 2016 and 300 from 2017.
    const Caso casos[] = {
        {Legislacion::LA40, false, "31/12/1996", 96},  {Legislacion::LA40, false, "04/08/1997", 96},
        {Legislacion::LA40, false, "05/08/1997", 108}, {Legislacion::LA40, false, "31/12/1998", 120},
        {Legislacion::LA40, false, "15/06/2001", 156}, {Legislacion::L40, false, "31/12/2012", 180},
        {Legislacion::L27, false, "31/12/2012", 300},  {Legislacion::L27, false, "01/01/2013", 192},
        {Legislacion::L27, false, "31/12/2020", 276},  {Legislacion::L27, false, "01/01/2021", 288},
        {Legislacion::L27, false, "01/01/2022", 300},  {Legislacion::L27, false, "15/05/2030", 300},
        {Legislacion::L27, true, "01/01/2013", 240},   {Legislacion::L27, true, "31/12/2016", 240},
        {Legislacion::L27, true, "01/01/2017", 300},   {Legislacion::L27, true, "01/01/2022", 300},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fhcau);
        EXPECT_EQ(mesesJubilacion(c.legislacion, c.excep162, d(c.fhcau)), c.meses);
    }
}

// RDL 2/2023: from 2026 a Law 27/2011 retirement lays out the window of DT 40ª,
// whose divisor is the law's; the months of the rule of 2023 stay the table above.
TEST(Period, RetirementWindowFrom2026)
{
    struct Caso {
        Legislacion legislacion;
        const char* fhcau;
        int meses;
    };
    // From 2026 the window grows 4 months a year, 304 then 308, up to 348 from 2037; under L40 it
    // stays at 180.
    const Caso casos[] = {
        {Legislacion::L27, "31/12/2025", 300}, {Legislacion::L27, "01/01/2026", 304},
        {Legislacion::L27, "15/06/2027", 308}, {Legislacion::L27, "15/06/2036", 344},
        {Legislacion::L27, "15/06/2037", 348}, {Legislacion::L27, "15/06/2045", 348},
        {Legislacion::L40, "15/06/2026", 180},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fhcau);
        EXPECT_EQ(mesesPeriodoJubilacion(c.legislacion, false, d(c.fhcau)), c.meses);
    }

    Supuesto caso;
    caso.legislacion = Legislacion::L27;
    caso.FHCau = FechaIndicada::leer(QStringLiteral("15/03/2026"));
    caso.DesdeMes = 0;
    caso.DesdeAny = 2026;
    // Month 0 of 2026 makes 01/2026 the last month; 304 months ending there start 303 months
    // earlier, at 10/2000, and the divisor is the fixed 352,33.
    ASSERT_FALSE(DesdeMesChange(caso));
    EXPECT_EQ(caso.NumMeses, 304);
    EXPECT_EQ(caso.PrimMes.texto(), QStringLiteral("10/2000"));
    EXPECT_EQ(caso.Divisor.texto(), QStringLiteral("352,3300"));
    caso.SinAct = 24;
    SinActChange(caso);
    EXPECT_EQ(caso.Divisor.texto(), QStringLiteral("352,3300"));  // the law's, whatever the months

    caso.ComboPresta = 1;  // an incapacity keeps the divisor of its months
    caso.NumMeses = 96;
    caso.SinAct = 0;
    NumMesesChange(caso);
    EXPECT_EQ(caso.Divisor.texto(), QStringLiteral("112,0000"));
}

TEST(Period, DivisorAndMonthsWithoutUpdating)
{
    // The divisor is (months - months without updating) x 7 / 6 with four decimals: (96 - 24) x 7
    // / 6 = 84, and 1 month gives 1,1667.
    EXPECT_EQ(textoDivisor(96, 0), QStringLiteral("112,0000"));
    EXPECT_EQ(textoDivisor(180, 0), QStringLiteral("210,0000"));
    EXPECT_EQ(textoDivisor(300, 0), QStringLiteral("350,0000"));
    EXPECT_EQ(textoDivisor(96, 24), QStringLiteral("84,0000"));
    EXPECT_EQ(textoDivisor(1, 0), QStringLiteral("1,1667"));

    Supuesto caso;
    caso.UltMes = MesIndicado::leer(QStringLiteral("01/2024"));
    caso.NumMeses = 300;
    caso.SinAct = 500;
    // SinAct is clamped to NumMeses, 300, which leaves nothing to divide, so the divisor is 0; the
    // first month is 299 months before 01/2024, which is 02/1999, and the case is marked modified.
    NumMesesChange(caso);
    EXPECT_EQ(caso.SinAct, 300);
    EXPECT_EQ(caso.Divisor.texto(), QStringLiteral("0,0000"));
    EXPECT_EQ(caso.PrimMes.texto(), QStringLiteral("02/1999"));
    EXPECT_TRUE(caso.Modificado);
    caso.SinAct = -3;
    // A negative count is clamped to 0, so the divisor goes back to 300 x 7 / 6 = 350.
    SinActChange(caso);
    EXPECT_EQ(caso.SinAct, 0);
    EXPECT_EQ(caso.Divisor.texto(), QStringLiteral("350,0000"));

    // The divisor as typed: empty is "0", a word is refused on its input.
    caso.Divisor = NumeroIndicado::leer(QStringLiteral("  "));
    // Blank text is accepted and rewritten as 0.
    EXPECT_FALSE(SalirDivisor(caso));
    EXPECT_EQ(caso.Divisor.texto(), QStringLiteral("0"));
    caso.Divisor = NumeroIndicado::leer(QStringLiteral("1.234,5"));
    EXPECT_FALSE(SalirDivisor(caso));
    caso.Divisor = NumeroIndicado::leer(QStringLiteral("doce"));
    // A word is refused with the Divisor field named, and the typed text is left as it was.
    const ResultadoRegla r = SalirDivisor(caso);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->mensaje, QStringLiteral("Divisor erróneo"));
    EXPECT_EQ(r->campo, Campo::Divisor);
    EXPECT_EQ(caso.Divisor.texto(), QStringLiteral("doce"));
}

TEST(Period, NewLastMonthIsCheckedAndLaysOutThePeriod)
{
    Supuesto caso;
    caso.FHCau = FechaIndicada::leer(QStringLiteral("15/03/2024"));
    caso.legislacion = Legislacion::L27;
    caso.DesdeMes = 3;  // April: after the event
    caso.DesdeAny = 2024;
    // A last month after the event's month is refused, and the refusal names the event field.
    const ResultadoRegla r = DesdeMesChange(caso);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->mensaje, QStringLiteral("Último mes cotizado posterior al hecho causante"));
    EXPECT_EQ(r->campo, Campo::HechoCausante);

    caso.DesdeMes = 2;  // March: the month of the event is allowed
    EXPECT_FALSE(DesdeMesChange(caso));
    // Once accepted, UltMes is set and 300 months are laid out back to 04/1999.
    EXPECT_EQ(caso.UltMes.texto(), QStringLiteral("03/2024"));
    EXPECT_EQ(caso.NumMeses, 300);
    EXPECT_EQ(caso.PrimMes.texto(), QStringLiteral("04/1999"));
    ClavesDelPeriodo(caso);
    // Key 1 is the last month and key 300 the first, both as yyyyMM; past the period the key is an
    // empty ClaveMes.
    EXPECT_EQ(caso.AnyMesBase[1].texto(), QStringLiteral("202403"));
    EXPECT_EQ(caso.AnyMesBase[300].texto(), QStringLiteral("199904"));
    EXPECT_EQ(caso.AnyMesBase[301], ClaveMes());
}

TEST(Period, MonthsOfAnIncapacity)
{
    Supuesto caso;
    caso.ComboPresta = 1;
    caso.legislacion = Legislacion::L40;
    caso.FNac = FechaIndicada::leer(QStringLiteral("01/01/1970"));
    caso.FHCau = FechaIndicada::leer(QStringLiteral("15/08/2015"));  // 45 years and 7 months
    caso.UltMes = MesIndicado::leer(QStringLiteral("06/2015"));
    // At 45 years 7 months the incapacity takes 76 months, the figure the qualifying table below
    // also gives. The pension year and month come from the event, and the first month is 75 months
    // before 06/2015, which is 03/2009.
    EXPECT_FALSE(calculanummeses(caso));
    EXPECT_EQ(caso.NumMeses, 76);
    EXPECT_EQ(caso.EAnyPen, 2015);
    EXPECT_EQ(caso.EMesPen.texto(), QStringLiteral("08"));
    EXPECT_EQ(caso.PrimMes.texto(), QStringLiteral("03/2009"));

    caso.FHCau = caso.FNac;
    // An event on the birth date itself is refused.
    const ResultadoRegla r = calculanummeses(caso);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->mensaje, QStringLiteral("Hecho causante anterior o igual a la fecha nacimiento"));
}

TEST(Incapacity, QualifyingMonthsByAge)
{
    struct Caso {
        const char* fnac;
        const char* fhcau;
        SelectorCarencia selector;
        int l40;   // Law 27/2011 and Law 40/2007
        int la40;  // before Law 40/2007
    };
    const Caso casos[] = {
        {"01/01/1970", "15/08/2015", SelectorCarencia::CAR, 76, 76},   // 45 y 7 m
        {"01/01/1970", "15/08/2015", SelectorCarencia::BR, 76, 76},
        {"01/01/1980", "15/03/2015", SelectorCarencia::CAR, 60, 60},   // 35 y 2 m: 45 raised to 60
        {"01/01/1953", "15/03/2015", SelectorCarencia::CAR, 126, 126}, // 62: 42 years since 20
        {"01/01/1953", "15/03/2015", SelectorCarencia::BR, 96, 96},
        {"01/01/1990", "15/09/2014", SelectorCarencia::CAR, 34, 51},   // 24 y 8 m
        {"01/01/1998", "15/06/2014", SelectorCarencia::CAR, 2, 2},     // 16 y 5 m
        {"01/01/1998", "15/03/2014", SelectorCarencia::CAR, 0, 1},     // 16 y 2 m
        {"01/01/1988", "15/03/2015", SelectorCarencia::CAR, 44, 60},   // 27 y 2 m: a third since 16, or 60 before Law 40/2007
    };
    // Both rules run on the same inputs: they agree in every case at 35 and over, and where they
    // differ the rule before Law 40/2007 gives more months.
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.fnac) + " " + c.fhcau);
        EXPECT_EQ(CalculaCarencia40meses(c.selector, d(c.fhcau), d(c.fnac)), c.l40);
        EXPECT_EQ(CalculaCarenciaLA40meses(c.selector, d(c.fhcau), d(c.fnac)), c.la40);
    }
}
