/*
 * Checks how Minimos turns the MIN table into the minimum or ceiling of a month. PonerMinimo picks
 * the figure by type from the row in force and projects later years by the fixture's growth rates.
 * It halves the figure when a half base is asked for and writes it in pesetas or euros with a
 * currency letter. TopeMaximo gives the ceiling in the currency of the base, and AvisoPendiente
 * holds the notice left for a month the table cannot serve. Most tests use the fixture's table,
 * and some replace it through abrir.
 */
#include "bases/minimos.h"
#include "common/texts.h"
#include "tabla_fixture.h"

using namespace qv;

namespace {

using Minimums = qvtest::TablaTest;

}  // namespace

TEST_F(Minimums, EachTypeTakesItsOwnFigure)
{
    // A single row for 202501 gives every column a different figure, so each result shows which
    // column was read. The month 202506 falls under that row.
    abrir(QStringLiteral("ANYIMES,GEN,AUT,ACA,ACP,EHO,AUT55,OT1,OT2,OT3,MIN1,MIN2,MIN3,TOPE,EURO\n"
                         "202501,1001,1002,1003,1004,1005,1006,1007,,,11,12,13,4000,true\n"));
    // Type 0 reads TOPE and types 1 to 7 read GEN through OT1 in order. Type 8 reads the empty OT2
    // and gets 0,00, and type 9 takes the general minimum.
    const char* const esperados[] = {" 4000,00E", " 1001,00E", " 1002,00E", " 1003,00E", " 1004,00E",
                                     " 1005,00E", " 1006,00E", " 1007,00E", "    0,00E", " 1001,00E"};
    for (int tipo = 0; tipo < 10; ++tipo) {
        SCOPED_TRACE(tipo);
        EXPECT_EQ(minimos->PonerMinimo(QStringLiteral("202506"), tipo, true, true), QString::fromUtf8(esperados[tipo]));
    }
    // MinimosFila keeps the row's figures in the table's column order, so MIN1 sits at position 10
    // and MIN3 at 12.
    const auto& fila = minimos->MinimosFila();
    EXPECT_EQ(fila[10], QStringLiteral("11"));
    EXPECT_EQ(fila[12], QStringLiteral("13"));
    EXPECT_EQ(fila[15], QStringLiteral("0"));
}

TEST_F(Minimums, MinimumsByYearCurrencyAndHalf)
{
    struct Caso {
        const char* mes;
        int tipo;
        bool entera;
        bool todosEnEuros;
        const char* valor;
    };
    // 2030 lies five years past the 2025 row, so the general minimum is 1381,20 × 1,03^5 ≈ 1601,19
    // and the ceiling is 4909,50 × 1,04^5 ≈ 5973,16. Passing entera as false halves the figure,
    // turning 1381,20 into 690,60. The 1998 row stays in pesetas unless all minimums are asked in
    // euros, in which case its 80000 becomes 480,81E.
    const Caso casos[] = {
        {"202503", 1, true, true, " 1381,20E"},
        {"202503", 9, false, true, "  690,60E"},    // a gap month takes the general minimum
        {"203003", 1, true, true, " 1601,19E"},     // 2025 grown five times by 3 %
        {"203003", 0, true, true, " 5973,16E"},     // the ceiling grows by 4 %
        {"202312", 2, true, true, " 1250,00E"},
        {"199805", 1, true, false, "   70000P"},    // a peseta row
        {"199805", 1, false, false, "   35000P"},
        {"199805", 2, true, true, "  480,81E"},     // all minimums in euros
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mes);
        EXPECT_EQ(minimos->PonerMinimo(QString::fromLatin1(c.mes), c.tipo, c.entera, c.todosEnEuros),
                  QString::fromLatin1(c.valor));
    }
    // Every month here has its figure, so no notice is left.
    EXPECT_TRUE(minimos->AvisoPendiente().isEmpty());
}

TEST_F(Minimums, CeilingInTheCurrencyOfTheBase)
{
    struct Caso {
        const char* mes;
        const char* moneda;
        bool todosEnEuros;
        const char* tope;
    };
    // TopeMaximo writes no currency letter, and an empty currency reads as euros, as the 203003
    // case shows. When all minimums are in euros the ceiling keeps two decimals even in pesetas.
    // Otherwise the 1998 row gives whole units in either currency.
    const Caso casos[] = {
        {"202503", "E", true, " 4909,50"},
        {"203003", "", true, " 5973,16"},
        {"202503", "P", true, "816872,07"},   // a euro row for a peseta base keeps its decimals
        {"199805", "P", false, "  400000"},
        {"199805", "E", false, "    2404"},   // a peseta row for a euro base has none
        {"199805", "E", true, " 2404,05"},
        {"199805", "P", true, "400000,26"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.mes) + c.moneda);
        EXPECT_EQ(minimos->TopeMaximo(QString::fromLatin1(c.mes), MonedaMes::leer(QString::fromLatin1(c.moneda)), c.todosEnEuros),
                  QString::fromLatin1(c.tope));
    }
}

TEST_F(Minimums, AnEmptyTableGivesZeroAndANotice)
{
    abrir(QString());
    // With no rows every figure is 0 and the notice names the month. Reading the notice does not
    // clear it, and the later TopeMaximo call leaves it naming 202503.
    EXPECT_EQ(minimos->PonerMinimo(QStringLiteral("202503"), 1, true, true), QStringLiteral("0E"));
    EXPECT_EQ(minimos->AvisoPendiente(), QStringLiteral("No hay mínimos anteriores a: 202503"));
    EXPECT_EQ(minimos->TopeMaximo(QStringLiteral("202504"), MonedaMes::euros(), true), QStringLiteral("    0,00"));
    EXPECT_EQ(minimos->AvisoPendiente(), QStringLiteral("No hay mínimos anteriores a: 202503"));
}

// A month the table has no figure for gets 0 and the notice, never the figure
// of another year: before the first row no row is in force.
TEST_F(Minimums, AMonthWithoutItsFigureGetsZeroAndTheNotice)
{
    struct Caso {
        const char* mes;
        int tipo;
        const char* valor;
        const char* aviso;
    };
    // Each PonerMinimo call sets or clears the notice, so the last two cases, one with a figure
    // and one with a "---" column, read it empty. For 202705 the 2025 row is projected, but its
    // empty ACP still gives 0 and the notice.
    const Caso casos[] = {
        {"199712", 1, "0E", "No hay mínimos anteriores a: 199712"},
        {"199712", 0, "0E", "No hay mínimos anteriores a: 199712"},
        {"199805", 3, "        P", "No hay mínimos de Agrario C.A. para: 199805"},  // "####" writes no 0
        {"202705", 4, "    0,00E", "No hay mínimos de Agrario C.P. para: 202705"},  // projected from 2025
        {"202503", 8, "    0,00E", ""},  // "---" has no figure by design
        {"202503", 2, " 1400,00E", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.mes) + " " + std::to_string(c.tipo));
        EXPECT_EQ(minimos->PonerMinimo(QString::fromLatin1(c.mes), c.tipo, true, false), QString::fromLatin1(c.valor));
        EXPECT_EQ(minimos->AvisoPendiente(), QString::fromUtf8(c.aviso));
    }

    // The ceiling before the first row is none, with the notice: nothing to cut a base to.
    minimos->PonerMinimo(QStringLiteral("202503"), 1, true, true);
    // The PonerMinimo call just before, on a month that has its figure, cleared the notice, so
    // what is read here is the ceiling's own notice.
    EXPECT_EQ(readNumber(minimos->TopeMaximo(QStringLiteral("199712"), MonedaMes::euros(), true)), 0.0);
    EXPECT_EQ(minimos->AvisoPendiente(), QStringLiteral("No hay mínimos anteriores a: 199712"));
    // From 199801 the peseta row is in force, and its ceiling comes out in whole pesetas.
    EXPECT_EQ(minimos->TopeMaximo(QStringLiteral("199801"), MonedaMes::pesetas(), false), QStringLiteral("  400000"));
}

TEST(BaseTypes, CaptionOfTheFillEverythingCommand)
{
    EXPECT_EQ(CaptionTodoMin(0), QStringLiteral("Todo base (Tope Máx.)"));
    EXPECT_EQ(CaptionTodoMin(1), QStringLiteral("Todo base (Min. General)"));
    EXPECT_EQ(CaptionTodoMin(3), QStringLiteral("Todo base (Min. Agrario C.A.)"));
    EXPECT_EQ(CaptionTodoMin(4), QStringLiteral("Todo base (Agrario C.P.)"));
    EXPECT_EQ(CaptionTodoMin(9), QStringLiteral("Todo base (Laguna)"));
}
