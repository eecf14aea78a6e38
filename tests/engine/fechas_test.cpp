/*
 * Tests for the date and rounding helpers. They cover age as completed years, months and days, and
 * adding years or months, where each operation keeps its own rule for a missing day (roll forward,
 * step back or clamp to month end). They also cover packed years.months values and their captions,
 * month-end and month-length queries, and two ways of splitting an interval. The rest are
 * started-quarter counts, days from years and months, rounding to two and four decimals, and the
 * zero or invalid results on invalid dates. `d` takes day, month, year, and `t` formats through
 * `formatDate`, so failures show dates as the user reads them.
 */
#include "common/redondeo.h"
#include "engine/fechas.h"

#include "common/texts.h"

#include <gtest/gtest.h>

#include <string>

using namespace qv;

namespace {

// Arguments in the order the user types them, reversed for QDate.
QDate d(int day, int month, int year)
{
    return QDate(year, month, day);
}

// Dates compared and reported as the user reads them.
std::string t(const QDate& date)
{
    return formatDate(date).toStdString();
}

}  // namespace

TEST(FechasEdad, CompletedYearsMonthsAndDays)
{
    struct Case {
        QDate referencia;
        QDate nacimiento;
        int anys, meses, dias;
    };
    // Reference first, birth second. Born 29/02, the birthday falls on 28/02 in a common year but
    // waits for 29/02 in a leap year. A birth after the reference gives all zeros.
    const Case cases[] = {
        {d(28, 2, 2025), d(29, 2, 1960), 65, 0, 0},  // birthday of a common year on 28/02
        {d(27, 2, 2025), d(29, 2, 1960), 64, 11, 29},
        {d(28, 2, 2024), d(29, 2, 1960), 63, 11, 30},  // a leap year waits for 29/02
        {d(29, 2, 2024), d(29, 2, 1960), 64, 0, 0},
        {d(1, 3, 2023), d(29, 2, 1960), 63, 0, 1},
        {d(29, 2, 2024), d(31, 1, 1960), 64, 1, 0},  // month-anniversary on February's last day
        {d(30, 3, 2023), d(31, 1, 1960), 63, 1, 30},
        {d(15, 6, 2023), d(10, 3, 1958), 65, 3, 5},
        {d(9, 3, 2023), d(10, 3, 1958), 64, 11, 27},
        {d(5, 1, 2024), d(20, 12, 2023), 0, 0, 16},
        {d(1, 1, 2024), d(1, 1, 2024), 0, 0, 0},
        {d(1, 1, 2024), d(2, 1, 2024), 0, 0, 0},  // born after the reference
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(t(c.referencia) + " " + t(c.nacimiento));
        // The reference date is the first argument.
        const Edad e = CalculaEdad(c.referencia, c.nacimiento);
        EXPECT_EQ(e.anys, c.anys);
        EXPECT_EQ(e.meses, c.meses);
        EXPECT_EQ(e.dias, c.dias);
    }
}

TEST(FechasSuma, EachOperationKeepsItsRuleForAMissingDay)
{
    struct Case {
        const char* what;
        QDate got;
        QDate expected;
    };
    // From 29/02/2024, `Hace65anyos` rolls forward to 01/03/1959, while `CalcularFechaXXanys` and
    // `SumarAnysFecha` step back to 28/02. `SumarXXMeses` clamps to the target month's last day,
    // also for negative counts: −13 from 31/03/2024 gives 28/02/2023. `SumarAnysMesFecha` rolls
    // forward instead, so 31/03 plus one month gives 01/05.
    const Case cases[] = {
        {"Hace65anyos rolls forward", Hace65anyos(d(29, 2, 2024)), d(1, 3, 1959)},
        {"Hace65anyos", Hace65anyos(d(15, 6, 2024)), d(15, 6, 1959)},
        {"Hace65anyos month end", Hace65anyos(d(31, 12, 2024)), d(31, 12, 1959)},
        {"CalcularFechaXXanys one day back", CalcularFechaXXanys(1, d(29, 2, 2024)), d(28, 2, 2025)},
        {"CalcularFechaXXanys", CalcularFechaXXanys(65, d(31, 12, 1959)), d(31, 12, 2024)},
        {"SumarAnysFecha one day back", SumarAnysFecha(3, d(29, 2, 2024)), d(28, 2, 2027)},
        {"SumarAnysFecha leap to leap", SumarAnysFecha(4, d(29, 2, 2024)), d(29, 2, 2028)},
        {"SumarXXMeses clamps down", SumarXXMeses(1, d(31, 1, 2023)), d(28, 2, 2023)},
        {"SumarXXMeses clamps to 29/02", SumarXXMeses(1, d(31, 1, 2024)), d(29, 2, 2024)},
        {"SumarXXMeses 30 days", SumarXXMeses(3, d(31, 1, 2024)), d(30, 4, 2024)},
        {"SumarXXMeses a year", SumarXXMeses(12, d(15, 5, 2023)), d(15, 5, 2024)},
        {"SumarXXMeses to December", SumarXXMeses(7, d(31, 5, 2023)), d(31, 12, 2023)},
        {"SumarXXMeses from December", SumarXXMeses(24, d(10, 12, 2023)), d(10, 12, 2025)},
        {"SumarXXMeses zero", SumarXXMeses(0, d(31, 3, 2023)), d(31, 3, 2023)},
        {"SumarXXMeses back to December", SumarXXMeses(-1, d(15, 1, 2024)), d(15, 12, 2023)},
        {"SumarXXMeses back past a year", SumarXXMeses(-13, d(31, 3, 2024)), d(28, 2, 2023)},
        {"SumarXXMeses back to the year's start", SumarXXMeses(-14, d(10, 3, 2024)), d(10, 1, 2023)},
        {"SumarAnysMesFecha into next year", SumarAnysMesFecha({0, 10}, d(31, 3, 2023)), d(31, 1, 2024)},
        {"SumarAnysMesFecha rolls forward", SumarAnysMesFecha({0, 1}, d(31, 3, 2023)), d(1, 5, 2023)},
        {"SumarAnysMesFecha 29/02 rolls forward", SumarAnysMesFecha({1, 0}, d(29, 2, 2024)), d(1, 3, 2025)},
        {"SumarAnysMesFecha", SumarAnysMesFecha({65, 8}, d(29, 2, 1960)), d(29, 10, 2025)},
        {"SumarAnysMesFecha ten months", SumarAnysMesFecha({65, 10}, d(15, 3, 1960)), d(15, 1, 2026)},
        {"SumarAnysMesFecha to December", SumarAnysMesFecha({66, 4}, d(31, 8, 1958)), d(31, 12, 2024)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(t(c.got), t(c.expected));
    }
}

TEST(FechasAnysMesos, PackedYearsAndMonths)
{
    struct Case {
        double valor;
        int anys, meses;
        const char* literal;
    };
    // The packed value is years plus months over 100, so 65.1 is 65 years 10 months and 65.01 is 1
    // month. Zero gives an empty caption, and a months-only caption starts with a space.
    const Case cases[] = {
        {65.1, 65, 10, "65 años y 10 meses"}, {65.01, 65, 1, "65 años y 1 mes"},
        {65.08, 65, 8, "65 años y 8 meses"},  {2, 2, 0, "2 años"},
        {0.01, 0, 1, " 1 mes"},               {0.11, 0, 11, " 11 meses"},
        {0, 0, 0, ""},                        {38.07, 38, 7, "38 años y 7 meses"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.literal);
        const AnysMeses p = AnysMeses::deEmpaquetado(c.valor);
        EXPECT_EQ(p.anys, c.anys);
        EXPECT_EQ(p.meses, c.meses);
        EXPECT_EQ(LiteralAnysMesos(p).toStdString(), c.literal);
        // Exact double comparison: packing 65 and 10 must yield the same double as the literal
        // 65.1.
        EXPECT_EQ((AnysMeses{c.anys, c.meses}.empaquetado()), c.valor);
    }
    // Packing and unpacking agree for every value the rules hold.
    for (int anys = 0; anys <= 120; ++anys) {
        for (int meses = 0; meses < 12; ++meses) {
            const AnysMeses p = AnysMeses::deEmpaquetado(AnysMeses{anys, meses}.empaquetado());
            ASSERT_EQ(p.anys, anys) << meses;
            ASSERT_EQ(p.meses, meses) << anys;
        }
    }
}

TEST(FechasAnysMesos, AgeCaptionEndsWithAPointOnlyAfterMonths)
{
    struct Case {
        Edad edad;
        const char* literal;
    };
    // Days never appear in the caption, and the final point is written only when months are
    // present.
    const Case cases[] = {
        {{65, 0, 12}, "65 años"},
        {{65, 1, 0}, "65 años y 1 mes."},
        {{65, 3, 29}, "65 años y 3 meses."},
        {{0, 11, 0}, "0 años y 11 meses."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LiteralEdad(c.edad).toStdString(), c.literal);
}

TEST(FechasMes, MonthEndsAndPreviousMonthLength)
{
    struct Case {
        QDate fecha;
        bool finDeMes;
        int diasMesAnterior;
    };
    // `UltimoDiaMesAnterior` gives the previous month's length. On 10 March that is 28 in 1900 and
    // 29 in 2000, per the Gregorian century rule.
    const Case cases[] = {
        {d(29, 2, 2024), true, 31},  {d(28, 2, 2024), false, 31}, {d(28, 2, 2023), true, 31},
        {d(31, 12, 2023), true, 30}, {d(15, 1, 2024), false, 31}, {d(30, 4, 2023), true, 31},
        {d(10, 3, 2024), false, 29}, {d(10, 3, 2023), false, 28}, {d(10, 3, 1900), false, 28},
        {d(10, 3, 2000), false, 29}, {d(1, 5, 2023), false, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(t(c.fecha));
        EXPECT_EQ(EsFindeMes(c.fecha), c.finDeMes);
        EXPECT_EQ(UltimoDiaMesAnterior(c.fecha), c.diasMesAnterior);
    }
}

namespace {

// One interval case: later and earlier dates, the expected parts and the expected text.
struct IntervaloCase {
    QDate a, b;
    int anys, meses, dias;
    const char* texto;
};

// Values and text must not depend on argument order; only `permutado` records that the dates came
// reversed.
void expectIntervalo(const Intervalo& r, const IntervaloCase& c, bool permutado)
{
    EXPECT_EQ(r.anys, c.anys);
    EXPECT_EQ(r.meses, c.meses);
    EXPECT_EQ(r.dias, c.dias);
    EXPECT_EQ(r.permutado, permutado);
    EXPECT_EQ(r.texto.toStdString(), c.texto);
}

}  // namespace

TEST(FechasIntervalo, YearsMonthsDaysBetweenDates)
{
    // Days are borrowed from February's length: 15 − 31 + 28 gives 12. Before the overflowed
    // February anniversary the count stays in days from January's, so 2/3 after 31/1 gives 30
    // days.
    const IntervaloCase cases[] = {
        {d(15, 3, 2023), d(31, 1, 2023), 0, 1, 12, "0 años, 1 meses, 12 días"},  // 15 - 31 + 28
        {d(10, 6, 2023), d(10, 6, 2020), 3, 0, 0, "3 años, 0 meses, 0 días"},
        {d(9, 6, 2023), d(10, 6, 2020), 2, 11, 30, "2 años, 11 meses, 30 días"},
        {d(20, 5, 2023), d(10, 8, 2020), 2, 9, 10, "2 años, 9 meses, 10 días"},
        {d(3, 3, 2023), d(31, 1, 2023), 0, 1, 0, "0 años, 1 meses, 0 días"},
        // Before February's overflowed anniversary: counted from January's, never negative.
        {d(2, 3, 2023), d(31, 1, 2023), 0, 0, 30, "0 años, 0 meses, 30 días"},
        {d(1, 3, 2023), d(31, 1, 2023), 0, 0, 29, "0 años, 0 meses, 29 días"},
        {d(1, 3, 2024), d(31, 1, 2024), 0, 0, 30, "0 años, 0 meses, 30 días"},
        {d(1, 3, 2023), d(31, 3, 2022), 0, 10, 29, "0 años, 10 meses, 29 días"},
        {d(1, 1, 2024), d(1, 1, 2024), 0, 0, 0, "0 años, 0 meses, 0 días"},
    };
    for (const IntervaloCase& c : cases) {
        SCOPED_TRACE(c.texto);
        expectIntervalo(CalculoDMAentrefechas(c.a, c.b), c, false);
        // Equal dates are not swapped, because there is no order to record.
        if (c.a != c.b)
            expectIntervalo(CalculoDMAentrefechas(c.b, c.a), c, true);
    }
}

TEST(FechasIntervalo, MonthEndAwareVariant)
{
    // This variant borrows from the earlier month's length, so 15 − 31 + 31 gives 15. It counts
    // month end to month end as one whole month. The text drops zero parts, uses singulars, and is
    // empty for equal dates.
    const IntervaloCase cases[] = {
        {d(15, 3, 2023), d(31, 1, 2023), 0, 1, 15, "1 mes  y 15 días "},  // 15 - 31 + 31
        {d(1, 3, 2023), d(31, 1, 2023), 0, 1, 1, "1 mes  y 1 día "},
        {d(28, 2, 2023), d(31, 1, 2023), 0, 1, 0, "1 mes "},  // month end to month end
        {d(30, 4, 2023), d(31, 3, 2023), 0, 1, 0, "1 mes "},
        {d(31, 3, 2023), d(28, 2, 2023), 0, 1, 3, "1 mes  y 3 días "},
        {d(10, 6, 2023), d(10, 6, 2020), 3, 0, 0, "3 años"},
        {d(9, 6, 2023), d(10, 6, 2020), 2, 11, 30, "2 años, 11 meses  y 30 días "},
        {d(15, 3, 2025), d(29, 2, 2024), 1, 0, 15, "1 año y 15 días "},
        {d(11, 7, 2024), d(10, 5, 2023), 1, 2, 1, "1 año, 2 meses  y 1 día "},
        {d(10, 7, 2024), d(10, 6, 2023), 1, 1, 0, "1 año y 1 mes "},
        {d(12, 1, 2024), d(10, 1, 2024), 0, 0, 2, "2 días "},
        {d(1, 1, 2024), d(1, 1, 2024), 0, 0, 0, ""},
    };
    for (const IntervaloCase& c : cases) {
        SCOPED_TRACE(c.texto);
        expectIntervalo(CalculoDMAentrefechas2(c.a, c.b), c, false);
        if (c.a != c.b)
            expectIntervalo(CalculoDMAentrefechas2(c.b, c.a), c, true);
    }
}

TEST(FechasIntervalo, QuartersAStartedOneCountingWhole)
{
    struct Case {
        QDate posterior, anterior;
        int trimestres;
    };
    // Any started quarter counts whole: a single day gives 1, 1/1 to 1/4 gives 1, and one day more
    // gives 2. Thirty-four years give 136, and one day more gives 137. An earlier first date gives
    // 0.
    const Case cases[] = {
        {d(1, 1, 2024), d(1, 1, 2024), 0},  {d(1, 1, 2024), d(2, 1, 2024), 0},
        {d(2, 1, 2024), d(1, 1, 2024), 1},  {d(1, 4, 2024), d(1, 1, 2024), 1},
        {d(2, 4, 2024), d(1, 1, 2024), 2},  {d(31, 3, 2024), d(31, 12, 2023), 1},
        {d(1, 4, 2024), d(31, 12, 2023), 2}, {d(29, 2, 2024), d(30, 11, 2023), 1},
        {d(1, 3, 2024), d(30, 11, 2023), 2}, {d(1, 1, 2024), d(1, 1, 1990), 136},
        {d(2, 1, 2024), d(1, 1, 1990), 137},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(t(c.posterior) + " " + t(c.anterior));
        EXPECT_EQ(CalculoTrimDosFechas(c.posterior, c.anterior), c.trimestres);
    }
}

TEST(FechasDias, DaysOfYearsAndMonthsConvertBack)
{
    struct Case {
        int meses, anys, dias;
    };
    // Months come first. The expected days match 365/12 per month rounded up: 6 months are 182.5,
    // expected 183. 65 years and 3 months give 23725 + 92 = 23817.
    const Case cases[] = {
        {0, 0, 0}, {0, 1, 365}, {1, 0, 31}, {2, 0, 61}, {6, 0, 183}, {11, 0, 335}, {12, 0, 365},
        {3, 65, 23817},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.meses) + " " + std::to_string(c.anys));
        EXPECT_EQ(CalcularDiasAAMM(c.meses, c.anys), c.dias);
    }
    // Whole years come back from the days by `DiasAnyo`, and the remainder holds at least the
    // months in `DiasMes` units.
    for (int anys = 0; anys <= 50; ++anys) {
        for (int meses = 0; meses < 12; ++meses) {
            const int dias = CalcularDiasAAMM(meses, anys);
            const int anysVuelta = int(dias / DiasAnyo);
            ASSERT_EQ(anysVuelta, anys) << meses;
            ASSERT_GE(int((dias - anysVuelta * DiasAnyo) / DiasMes), meses) << anys;
        }
    }
}

TEST(FechasRedondeo, HalvesToEvenOnTheDecimalTheUserReads)
{
    struct Case {
        double valor, dos;
    };
    // Ties go to the even digit: 0.125 becomes 0.12 and 0.375 becomes 0.38. Just over a tie,
    // 1.00500001 goes up to 1.01. 10.1 × 3, whose double sits just below 30.3, still reads 30.3.
    const Case dos[] = {
        {0.125, 0.12}, {0.375, 0.38}, {-0.125, -0.12}, {1.005, 1.0},   {1.015, 1.02},
        {1.025, 1.02}, {2.675, 2.68}, {0.005, 0.0},    {0.015, 0.02},  {1234.565, 1234.56},
        {1.00500001, 1.01}, {1234.5651, 1234.57}, {10.1 * 3, 30.3}, {12.0, 12.0}, {0.0, 0.0},
    };
    for (const Case& c : dos) {
        SCOPED_TRACE(std::to_string(c.valor));
        EXPECT_EQ(RedondeAdos(c.valor), c.dos);
    }
    // −0.00005 is expected to give 0.0. Comparing doubles with `EXPECT_EQ` accepts −0.0 as equal
    // to 0.0.
    const Case cuatro[] = {
        {0.12345, 0.1235}, {0.12344, 0.1234}, {0.123449, 0.1234},  // + 0,000001 makes the last a half
        {1.99995, 2.0},    {0.12355, 0.1236}, {-0.00005, 0.0},
    };
    for (const Case& c : cuatro) {
        SCOPED_TRACE(std::to_string(c.valor));
        EXPECT_EQ(RedondeA4(c.valor), c.dos);
    }
}

TEST(FechasInvalidas, GiveNoDateAndZeroCounts)
{
    // Every helper is given one invalid QDate: counts come back as 0, dates as invalid, and text
    // as empty.
    const QDate valida = d(15, 3, 2024);
    const Edad e = CalculaEdad(valida, QDate());
    EXPECT_EQ(e.anys + e.meses + e.dias, 0);
    EXPECT_FALSE(EsFindeMes(QDate()));
    EXPECT_EQ(CalculoTrimDosFechas(valida, QDate()), 0);
    EXPECT_EQ(CalculoDMAentrefechas(valida, QDate()).anys, 0);
    EXPECT_TRUE(CalculoDMAentrefechas2(QDate(), valida).texto.isEmpty());
    EXPECT_FALSE(Hace65anyos(QDate()).isValid());
    EXPECT_FALSE(SumarXXMeses(1, QDate()).isValid());
    EXPECT_FALSE(SumarAnysMesFecha({1, 1}, QDate()).isValid());
}
