#include "engine/basereguladora.h"

#include "common/texts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace qv;

namespace {

QDate d(const char* texto)
{
    return *parseDate(QString::fromLatin1(texto));
}

}  // namespace

// RDL 2/2023, DT 40ª: the best months, the window and the divisor of each year;
// art. 209.1 from 2037.
TEST(BaseReguladora2026, RowOfTheYear)
{
    struct Fila {
        int anyo;
        BaseReguladoraDelAnyo valores;
    };
    struct Caso {
        const char* fhcau;
        std::optional<Fila> fila;
    };
    const Caso casos[] = {
        {"31/12/2025", {}},
        {"01/01/2026", Fila{2026, {302, 304, 352.33}}},
        {"31/12/2027", Fila{2027, {304, 308, 354.67}}},
        {"15/06/2036", Fila{2036, {322, 344, 375.67}}},
        {"01/01/2037", Fila{2037, {324, 348, 378}}},
        {"15/06/2050", Fila{2037, {324, 348, 378}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fhcau);
        const FilaBaseReguladora* f = BaseReguladoraDe(d(c.fhcau));
        ASSERT_EQ(f != nullptr, c.fila.has_value());
        if (f) {
            EXPECT_EQ(f->desde.year(), c.fila->anyo);
            EXPECT_EQ(f->valores.mejores, c.fila->valores.mejores);
            EXPECT_EQ(f->valores.meses, c.fila->valores.meses);
            EXPECT_DOUBLE_EQ(f->valores.divisor, c.fila->valores.divisor);
        }
    }
}

// The law writes every divisor as its best months over twelve fourteenths, to
// two decimals: a row mistyped would not be.
TEST(BaseReguladora2026, EachDivisorIsItsBestMonthsInFourteenPayments)
{
    for (const FilaBaseReguladora& f : TablaBaseReguladora) {
        SCOPED_TRACE(f.desde.year());
        const BaseReguladoraDelAnyo& v = f.valores;
        EXPECT_NEAR(v.divisor, std::round(v.mejores * 14 / 12.0 * 100) / 100, 1e-9);
        EXPECT_EQ(v.meses - v.mejores, 2 * (f.desde.year() - 2025));
    }
    for (const FilaLegal<BaseAnteriorDelAnyo>& f : TablaBaseAnterior) {
        SCOPED_TRACE(f.desde.year());
        EXPECT_NEAR(f.valores.divisor, f.valores.meses * 14 / 12.0, 1e-9);
    }
}

// DT 4ª.7: the rule of 1 January 2023 is compared until 2043.
TEST(BaseReguladora2026, RuleOf2023WhileDT4Lasts)
{
    struct Caso {
        const char* fhcau;
        int meses;  // 0: not compared
        double divisor;
    };
    const Caso casos[] = {
        {"31/12/2025", 0, 0},     {"01/01/2026", 300, 350}, {"31/12/2040", 300, 350}, {"01/01/2041", 306, 357},
        {"15/06/2042", 312, 364}, {"31/12/2043", 318, 371}, {"01/01/2044", 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fhcau);
        const BaseAnteriorDelAnyo* f = BaseAnteriorDe(d(c.fhcau));
        ASSERT_EQ(f != nullptr, c.meses > 0);
        if (f) {
            EXPECT_EQ(f->meses, c.meses);
            EXPECT_DOUBLE_EQ(f->divisor, c.divisor);
        }
    }
}

// Art. 209.1.b and DT 41ª: the share of the minimum base of each gap month.
TEST(BaseReguladora2026, ShareOfTheMinimumOfEachGapMonth)
{
    struct Caso {
        int orden;
        double articulo, dt41;
    };
    const Caso casos[] = {
        {1, 1, 1}, {48, 1, 1}, {49, 0.5, 1}, {60, 0.5, 1}, {61, 0.5, 0.8}, {84, 0.5, 0.8}, {85, 0.5, 0.5},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.orden);
        EXPECT_DOUBLE_EQ(ParteDeLaguna(c.orden, false), c.articulo);
        EXPECT_DOUBLE_EQ(ParteDeLaguna(c.orden, true), c.dt41);
    }
}

TEST(BaseReguladora2026, SumOfTheBestMonths)
{
    EXPECT_DOUBLE_EQ(SumaMejores({500, 2000, 0, 1500, 2000}, 3), 5500);
    EXPECT_DOUBLE_EQ(SumaMejores({500, 2000}, 5), 2500);  // fewer months than asked: all
    EXPECT_DOUBLE_EQ(SumaMejores({500, 2000}, 0), 0);
}
