/*
 * Checks the number and date text helpers against the program's convention, which uses a comma for
 * decimals, dots for thousands and dd/mm/yyyy dates. Each test walks a table of inputs through one
 * helper and names the failing row with SCOPED_TRACE. The last test ties formatAmount to
 * RedondeoMostrado, so that an amount rounded as shown equals the double that its shown text reads
 * back as.
 */
#include "common/redondeo.h"
#include "common/texts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

using namespace qv;

TEST(NumberReading, TypedTextsAsTheUserWritesThem)
{
    // A typed text and the value it must read as; nullopt marks a text that must be refused.
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // Accepted forms include dots between thousands, a lone leading or trailing comma, spaces
    // around the number and one leading sign. Refused forms include an exponent, a second comma,
    // an inner space, a doubled or trailing sign and a bare '.' or '-'.
    const Case cases[] = {
        {"1.234,5", 1234.5},  {" 7 ", 7.0},     {"-3,25", -3.25}, {"+4", 4.0},
        {",5", 0.5},          {"5,", 5.0},      {"0,00", 0.0},    {"1.000.000", 1e6},
        {"12a", std::nullopt}, {"", std::nullopt}, {"   ", std::nullopt}, {".", std::nullopt},
        {"1,2,3", std::nullopt}, {"1e3", std::nullopt}, {"-", std::nullopt}, {"7 7", std::nullopt},
        {"++4", std::nullopt}, {"-+4", std::nullopt}, {"4-", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto v = parseNumber(QString::fromUtf8(c.text));
        // ASSERT ends the row before *v is read when acceptance differs.
        ASSERT_EQ(v.has_value(), c.value.has_value());
        if (v) {
            EXPECT_DOUBLE_EQ(*v, *c.value);
        }
        // readNumber behaves as parseNumber with a refusal turned into 0, so "12a" reads as 0.0,
        // just as "0,00" does.
        EXPECT_DOUBLE_EQ(readNumber(QString::fromUtf8(c.text)), c.value.value_or(0.0));
    }
}

TEST(NumberFormat, PicturesOfTheProgram)
{
    struct Case {
        double value;
        const char* picture;
        const char* text;
    };
    // Pictures use ',' to group and '.' for the decimal point, and the text comes out the other
    // way round; a '#' after the point is an optional digit. Rounding works on the value cut to 15
    // significant digits: 1.004999999999999 becomes 1.00500000000000 and rounds up, and
    // 123456789.123456789 keeps six decimals, padded to seven.
    const Case cases[] = {
        {1234567.891, "#,##0.00", "1.234.567,89"},
        {0.0, "#,##0.00", "0,00"},
        {-1234.5, "#,##0.00", "-1.234,50"},
        {1.005, "#,##0.00", "1,01"},  // the decimal the user sees rounds up
        {2.675, "0.00", "2,68"},
        {-2.675, "0.00", "-2,68"},  // halves away from zero
        {-0.004, "0.00", "0,00"},   // no sign on a zero
        {166386.0, "#,##0", "166.386"},
        {999.5, "#,##0", "1.000"},
        {12.0, "#,##0", "12"},
        {1.5, "##0.00#", "1,50"},
        {1.2345, "##0.00#", "1,235"},
        {1234.5678, "##0.00#", "1234,568"},
        {0.12345678, "0.0000000", "0,1234568"},
        {1.0, "0.0000000", "1,0000000"},
        {12.3, "#,##0.0000", "12,3000"},
        {1040.4, "##0.00", "1040,40"},
        {7.0, "0.00 %", "7,00 %"},
        {1.00499999999999, "0.00", "1,00"},   // 15 digits: below the half
        {1.004999999999999, "0.00", "1,01"},  // 16 digits: the 15-digit form is the half
        {123456789.123456789, "0.0000000", "123456789,1234570"},  // only 15 digits count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.picture) + " " + std::to_string(c.value));
        EXPECT_EQ(formatNumber(c.value, QString::fromUtf8(c.picture)), QString::fromUtf8(c.text));
    }
    // Money: euros with cents, pesetas whole.
    EXPECT_EQ(formatAmount(1234.565, true), QStringLiteral("1.234,57"));
    EXPECT_EQ(formatAmount(205423.4, false), QStringLiteral("205.423"));
}

TEST(NumberFormat, GeneralText)
{
    struct Case {
        double value;
        const char* text;
    };
    // generalNumber gives at most 15 significant digits with no grouping, so 0.1 + 0.2 shows
    // "0,3". Very large or small values switch to 'E' form, while a 15-digit integer stays plain.
    const Case cases[] = {
        {0.1 + 0.2, "0,3"}, {100.0, "100"},   {1234.5, "1234,5"}, {-0.5, "-0,5"},
        {1.0 / 3.0, "0,333333333333333"}, {65.08, "65,08"}, {0.0, "0"},
        {1e20, "1E20"}, {0.0000015, "1,5E-6"}, {123456789012345.0, "123456789012345"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(generalNumber(c.value), QString::fromUtf8(c.text));
    }
}

TEST(NumberFormat, RoundingHalfAwayFromZero)
{
    EXPECT_DOUBLE_EQ(roundHalfAway(2.345, 2), 2.35);
    EXPECT_DOUBLE_EQ(roundHalfAway(-2.345, 2), -2.35);
    EXPECT_DOUBLE_EQ(roundHalfAway(101.1665, 3), 101.167);
    EXPECT_DOUBLE_EQ(roundHalfAway(0.4, 0), 0.0);
    // 99.96 to one decimal carries into the integer part and gives 100.
    EXPECT_DOUBLE_EQ(roundHalfAway(99.96, 1), 100.0);
}

TEST(DateTexts, ReadingAndWriting)
{
    struct Case {
        const char* text;
        QDate date;
    };
    // Day and month may have one digit, and a two-digit year lands in 2000s ("1/11/23" is 2023).
    // Impossible dates, the blank masks with spaces or underscores, empty text and the ISO form
    // give nullopt; an invalid QDate() in the table marks a refusal.
    const Case cases[] = {
        {"01/01/1900", QDate(1900, 1, 1)},
        {"29/02/2024", QDate(2024, 2, 29)},
        {"1/2/2020", QDate(2020, 2, 1)},
        {" 05/06/2010 ", QDate(2010, 6, 5)},
        {"1/11/23", QDate(2023, 11, 1)},
        {"29/02/2023", QDate()},
        {"31/04/2020", QDate()},
        {"01/13/2020", QDate()},
        {"  /  /    ", QDate()},
        {"__/__/____", QDate()},
        {"", QDate()},
        {"2020-01-01", QDate()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto d = parseDate(QString::fromUtf8(c.text));
        ASSERT_EQ(d.has_value(), c.date.isValid());
        if (d) {
            EXPECT_EQ(*d, c.date);
        }
    }
    // Day and month are padded to two digits.
    EXPECT_EQ(formatDate(QDate(2024, 2, 9)), QStringLiteral("09/02/2024"));
}

// The yearly amounts are the shown monthly amount times 14: the rounding to what
// is shown must give the very double that reading the shown text back gives (for
// any amount a pension can reach: a text of over 60 digits reads as no number).
TEST(Rounding, AsShownEqualsTheShownTextReadBack)
{
    // Fixed edge values come first: halves of a cent, negative zero, a carry at 999999.995, 1e15,
    // NaN and both infinities. ASSERT_EQ fails on NaN, so these entries pass only if both sides
    // give the same ordinary number.
    std::vector<double> valores = {0.005,   -0.004, -0.005, 1.005,     2.675,    1234.565, 0.0,
                                   -0.0,    0.5,    1.5,    2.5,       -2.5,     999999.995,
                                   1e15,    -1e15,  std::nan(""), HUGE_VAL, -HUGE_VAL};
    // Seed of a xorshift generator; with a fixed seed, each run checks the same 400000 values.
    std::uint64_t x = 88172645463325252ULL;
    for (int i = 0; i < 200000; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        // x % 9 picks a scale from 10^0 to 10^8.
        const double escala = std::pow(10.0, double(x % 9));
        // The top 53 bits over 2^53 give a fraction in [0, 1); taking 0.3 away makes about three
        // in ten values negative.
        valores.push_back((double(x >> 11) / double(1ULL << 53) - 0.3) * escala);
        // Thousandth steps from -1000 to 18999.999, plus 0.005, land each value on or near a half
        // cent.
        valores.push_back(double(std::int64_t(x % 20000000) - 1000000) / 1000 + 0.005);
    }
    for (const bool euros : {true, false}) {
        for (const double v : valores) {
            const double leido = readNumber(formatAmount(v, euros));
            const double redondeado = RedondeoMostrado(v, euros);
            // Exact equality: the two paths must give the same double, not a close one.
            ASSERT_EQ(leido, redondeado) << v << (euros ? " euros" : " pesetas");
            // ASSERT_EQ counts -0.0 equal to 0.0, so the sign bit is compared on its own; for
            // -0.004, the text "0,00" reads back with no sign, and RedondeoMostrado must match it.
            ASSERT_EQ(std::signbit(leido), std::signbit(redondeado)) << v;
        }
    }
}
