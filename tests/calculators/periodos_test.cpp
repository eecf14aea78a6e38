/*
 * Tests the contribution-period helpers: day counts and extra-payment days, the Law 40 minimum,
 * the TablaPeriodos list, and the merging of overlapping periods. TablaPeriodos keeps rows in
 * start order, hands out keys, and filters by regime. FusionarPeriodos takes raw periods, a merge
 * rule, and a callback that ranks regime names, and fills a merged table. The Fusion fixture
 * prints each merged row as a line, so whole results compare as string lists. Those lines carry
 * days and extra-payment days, so several cases double as worked examples of the proportional
 * split.
 */
#include "calculators/periodos.h"

#include "common/texts.h"

#include <gtest/gtest.h>

using namespace qv;

namespace {

// Dereferences the parsed optional unchecked; only well-formed dates may be passed.
QDate fecha(const char* texto)
{
    return *parseDate(QString::fromLatin1(texto));
}

// The defaults give a full-time period without the 1,5 rule.
PeriodoCotizado periodo(int regimen, const char* desde, const char* hasta, double coef = 1000, bool p15 = false)
{
    PeriodoCotizado p;
    p.REGIMEN = regimen;
    p.NOMREGIM = NombreRegimen(regimen);
    p.FINI = fecha(desde);
    p.FFIN = fecha(hasta);
    p.COEF = coef;
    p.P15 = p15;
    return p;
}

// A merged row as one line: dates, regime, raw coefficient, 1,5 flag, days and
// extra-payment days.
QString linea(const PeriodoCotizado& p)
{
    // The regime name is trimmed, since names are padded to twelve characters.
    return QStringLiteral("%1-%2 %3 %4%5 %6 %7")
        .arg(formatDate(p.FINI), formatDate(p.FFIN), p.NOMREGIM.trimmed(), generalNumber(p.COEF),
             p.P15 ? QStringLiteral(" x1,5") : QString(), generalNumber(p.DIAS), generalNumber(p.DIASCUOTA));
}

// Fixture that runs one merge and returns its rows as text.
class Fusion : public ::testing::Test {
protected:
    QStringList fusionar(const QList<PeriodoCotizado>& entrada, ReglaFusion regla)
    {
        const auto r = FusionarPeriodos(
            entrada, regla,
            [this](const QString& n) {
                // A lower index in prioridades ranks higher; names missing from the list get
                // kPrioridadFuera.
                const int i = prioridades.indexOf(n);
                return i < 0 ? kPrioridadFuera : i;
            },
            pc2);
        EXPECT_FALSE(r) << r->mensaje.toStdString();
        QStringList lineas;
        for (const PeriodoCotizado& p : pc2.filas())
            lineas << linea(p);
        return lineas;
    }

    // Refilled on every call: a second merge leaves only its own rows. The name PERCOT2 is the one
    // whose rows keep PRIOR.
    TablaPeriodos pc2{QStringLiteral("PERCOT2")};
    // Starts in the default regime order; tests reorder it to change who wins an overlap.
    QStringList prioridades = NombresRegimen();
};

}  // namespace

TEST(Periodos, RegimeNamesArePaddedToTwelve)
{
    ASSERT_EQ(NombresRegimen().size(), kNumRegimenes);
    for (const QString& n : NombresRegimen())
        EXPECT_EQ(n.size(), 12) << n.toStdString();
    EXPECT_EQ(NombreRegimen(kRegHogar), QStringLiteral("E.Hogar     "));
    // Regime 6 has no name.
    EXPECT_TRUE(NombreRegimen(6).isEmpty());
}

// Both ends count, the result is scaled by coef / 1000 and rounded to a tenth: 365 x 333 / 1000 =
// 121,545 gives 121,5. A reversed range counts 0.
TEST(Periodos, DaysCountBothEndsWithTheCoefficientToATenth)
{
    struct Caso {
        const char* desde;
        const char* hasta;
        double coef;
        double dias;
    } casos[] = {
        {"01/01/1990", "31/12/1990", 1000, 365},
        {"01/01/1990", "01/01/1990", 1000, 1},
        {"15/02/2024", "15/03/2024", 1000, 30},   // over 29 February
        {"01/01/2023", "31/12/2024", 1000, 731},
        {"01/01/1990", "31/12/1990", 500, 182.5},
        {"01/01/1990", "31/12/1990", 333, 121.5},  // 121,545
        {"02/01/1990", "01/01/1990", 1000, 0},      // reversed
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.desde + std::string(" ") + c.hasta);
        EXPECT_DOUBLE_EQ(CalcularDias(fecha(c.desde), fecha(c.hasta), c.coef), c.dias);
    }
    // A missing start date also counts 0.
    EXPECT_EQ(CalcularDias(QDate(), fecha("01/01/1990"), 1000), 0);
}

// Extra-payment days accrue per day at the yearly rate of each band, scaled by the coefficient:
// 181 days at 30 plus 184 at 50, over 365.
TEST(Periodos, ExtraPaymentDaysFollowTheBandsOfEachRegime)
{
    struct Caso {
        int regimen;
        const char* desde;
        const char* hasta;
        double coef;
        double cuota;
    } casos[] = {
        {kRegGeneral, "01/01/1990", "31/12/1990", 1000, 60},
        {kRegGeneral, "01/01/1990", "31/12/1990", 500, 30},
        // 1955-1959 at 44 a year, 1960-1969 at 49, 1970 at 56.
        {kRegGeneral, "01/01/1955", "31/12/1970", 1000, (1826 * 44 + 3653 * 49) / 365.0 + 56},
        {kRegGeneral, "01/01/1939", "31/12/1939", 1000, 0},
        {kRegAutonomos, "01/01/1985", "31/12/1986", 1000, 60},  // only from 1986
        {kRegHogar, "01/01/1986", "31/12/1986", 1000, 60},
        {kRegAgrarioCA, "01/01/1975", "31/12/1975", 1000, (181 * 30 + 184 * 50) / 365.0},
        {kRegAgrarioCP, "01/01/1973", "31/12/1984", 1000, 3927 * 30 / 365.0 + 60 * 366 / 365.0},
        {kRegOtros, "01/01/1990", "31/12/1990", 1000, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(NombreRegimen(c.regimen).toStdString() + c.desde);
        EXPECT_NEAR(DiasCuota(c.regimen, fecha(c.desde), fecha(c.hasta), c.coef), c.cuota, 1e-9);
    }
}

// 4700 days from 2008, plus 77 each half-year: 01/07/2008 gives 4777, 15/03/2010 gives 4700 + 4 x
// 77 = 5008, and 31/12/2012 gives 4700 + 9 x 77 = 5393. From 2013 it is 15 x 365 = 5475.
TEST(Periodos, MinimumDaysOfLaw40GrowEveryHalfYear)
{
    struct Caso {
        const char* fhcau;
        int dias;
    } casos[] = {
        {"31/12/2007", 0},    {"01/01/2008", 4700}, {"30/06/2008", 4700}, {"01/07/2008", 4777},
        {"15/03/2010", 5008}, {"31/12/2012", 5393}, {"01/01/2013", 5475},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(MinimDies(fecha(c.fhcau)), c.dias) << c.fhcau;
}

TEST(Periodos, TableKeepsStartOrderAndFiltersByRegime)
{
    TablaPeriodos pc(QStringLiteral("PERCOT"));
    pc.alta(periodo(kRegAutonomos, "01/01/1991", "31/12/1991"));
    const qint64 id = pc.alta(periodo(kRegGeneral, "01/01/1990", "31/12/1990", 500, true));
    pc.alta(periodo(kRegHogar, "01/01/1991", "30/06/1991"));
    ASSERT_EQ(pc.cuenta(), 3);

    const auto filas = pc.filas();
    ASSERT_EQ(filas.size(), 3);
    EXPECT_EQ(filas[0].id, id);
    EXPECT_EQ(filas[0].COEF, 500);
    EXPECT_TRUE(filas[0].P15);
    EXPECT_EQ(filas[1].REGIMEN, kRegAutonomos);  // equal starts in the order they came
    EXPECT_EQ(filas[2].NOMREGIM, QStringLiteral("E.Hogar     "));

    // The filter is indexed by regime number; only regimes marked true are returned.
    std::array<bool, kNumRegimenes> soloHogar{};
    soloHogar[kRegHogar] = true;
    ASSERT_EQ(pc.filas(soloHogar).size(), 1);

    // primeraDesde gives the first row in start order that ends on or after the date, so the 1990
    // row is passed over; after 1991 nothing is left.
    EXPECT_EQ(pc.primeraDesde(fecha("01/01/1991"))->REGIMEN, kRegAutonomos);
    EXPECT_FALSE(pc.primeraDesde(fecha("01/01/1992")));
    pc.baja(id);
    EXPECT_EQ(pc.cuenta(), 2);
    pc.vaciar();
    EXPECT_EQ(pc.cuenta(), 0);
    EXPECT_TRUE(pc.filas().isEmpty());
}

// A key freed at the top is given again and sorts after the rows of its start;
// an emptied list starts again at 1; only the merged list keeps a priority.
TEST(Periodos, TableKeysAndPriority)
{
    TablaPeriodos pc(QStringLiteral("PERCOT"));
    PeriodoCotizado conPrioridad = periodo(kRegGeneral, "01/01/1990", "31/12/1990");
    conPrioridad.PRIOR = 3;
    EXPECT_EQ(pc.alta(conPrioridad), 1);
    EXPECT_EQ(pc.alta(periodo(kRegHogar, "01/01/1990", "30/06/1990")), 2);
    EXPECT_EQ(pc.alta(periodo(kRegAutonomos, "01/01/1989", "31/12/1989")), 3);
    pc.baja(3);
    pc.baja(1);
    EXPECT_EQ(pc.alta(periodo(kRegAgrarioCA, "01/01/1990", "31/12/1990")), 3);
    EXPECT_EQ(pc.alta(periodo(kRegOtros, "01/01/1989", "31/12/1989")), 4);
    QList<qint64> ids;
    for (const PeriodoCotizado& f : pc.filas())
        ids << f.id;
    // Start order puts 4 (1989) first, then 2 and 3 with the same start, in key order.
    EXPECT_EQ(ids, (QList<qint64>{4, 2, 3}));
    // Row 2 ends on 30/06/1990, before the date, so row 3 is found.
    EXPECT_EQ(pc.primeraDesde(fecha("01/07/1990"))->id, 3);
    EXPECT_FALSE(pc.primeraDesde(QDate()));
    pc.vaciar();
    EXPECT_EQ(pc.alta(conPrioridad), 1);
    // PERCOT drops PRIOR; only PERCOT2 keeps it.
    EXPECT_EQ(pc.filas().front().PRIOR, 0);

    TablaPeriodos pc2(QStringLiteral("PERCOT2"));
    pc2.alta(conPrioridad);
    EXPECT_EQ(pc2.filas().front().PRIOR, 3);
}

TEST(Periodos, TwoTablesLiveApart)
{
    TablaPeriodos a(QStringLiteral("PERCOT"));
    // Two tables with the same name keep separate rows.
    TablaPeriodos b(QStringLiteral("PERCOT"));
    a.alta(periodo(kRegGeneral, "01/01/1990", "31/12/1990"));
    EXPECT_EQ(b.filas().size(), 0);
}

TEST_F(Fusion, OverlapsAndAdjacentPeriods)
{
    struct Caso {
        const char* nombre;
        QList<PeriodoCotizado> entrada;
        QStringList esperado;
    };
    // In the overlap cases the extra-payment days of each piece are its days times 60 / 365: 90
    // days give 14,794.
    const Caso casos[] = {
        {"two part-time jobs in one year count it once, coefficient capped",
         {periodo(kRegGeneral, "01/01/1990", "31/12/1990", 500), periodo(kRegGeneral, "01/01/1990", "31/12/1990", 700)},
         {"01/01/1990-31/12/1990 General 1000 365 60"}},
        {"adjacent periods stay apart",
         {periodo(kRegGeneral, "01/01/1990", "31/12/1990"), periodo(kRegGeneral, "01/01/1991", "31/12/1991")},
         {"01/01/1990-31/12/1990 General 1000 365 60", "01/01/1991-31/12/1991 General 1000 365 60"}},
        {"part time with the 1,5 rule: days at 750, extra-payment days at 500",
         {periodo(kRegGeneral, "01/01/1990", "31/12/1990", 500, true)},
         {"01/01/1990-31/12/1990 General 500 x1,5 273,75 30"}},
        {"equal totals: the regime higher in the list keeps the overlap",
         {periodo(kRegGeneral, "01/01/1990", "30/06/1990"), periodo(kRegAutonomos, "01/04/1990", "31/12/1990")},
         {"01/01/1990-31/03/1990 General 1000 90 14,794", "01/04/1990-30/06/1990 General 1000 91 14,958",
          "01/07/1990-31/12/1990 Autónomos 1000 184 30,246"}},
        {"self-employed before 1986 have no extra-payment days and lose the overlap",
         {periodo(kRegAutonomos, "01/01/1984", "31/12/1984"), periodo(kRegGeneral, "01/01/1984", "31/12/1984")},
         {"01/01/1984-31/12/1984 General 1000 366 60,164"}},
        {"a period inside another splits it in three",
         {periodo(kRegGeneral, "01/01/1990", "31/12/1990"), periodo(kRegAutonomos, "01/03/1990", "31/05/1990")},
         {"01/01/1990-28/02/1990 General 1000 59 9,698", "01/03/1990-31/05/1990 General 1000 92 15,123",
          "01/06/1990-31/12/1990 General 1000 214 35,178"}},
        {"the rest of a longer period goes on past the row it overlaps",
         {periodo(kRegGeneral, "01/01/1990", "31/12/1990"), periodo(kRegAutonomos, "01/07/1990", "30/06/1991")},
         {"01/01/1990-30/06/1990 General 1000 181 29,753", "01/07/1990-31/12/1990 General 1000 184 30,246",
          "01/01/1991-30/06/1991 Autónomos 1000 181 29,753"}},
        {"a period over two merged rows",
         {periodo(kRegGeneral, "01/01/1990", "31/12/1990"), periodo(kRegAutonomos, "01/06/1990", "31/03/1991"),
          periodo(kRegAgrarioCA, "01/01/1991", "31/12/1991")},
         {"01/01/1990-31/05/1990 General 1000 151 24,821", "01/06/1990-31/12/1990 General 1000 214 35,178",
          "01/01/1991-31/03/1991 Autónomos 1000 90 14,794", "01/04/1991-31/12/1991 Agrario C.A. 1000 275 45,205"}},
        {"a reversed period adds nothing",
         {periodo(kRegGeneral, "31/12/1990", "01/01/1990")},
         {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Carencia gives an overlap to the regime with more total days, and list order breaks
        // ties.
        EXPECT_EQ(fusionar(c.entrada, ReglaFusion::Carencia), c.esperado);
    }
}

TEST_F(Fusion, PercentageRuleLetsTheHigherPriorityTakeAnOverlapItHasFewerDaysIn)
{
    // Equal days; General has more extra-payment days (56 a year against 50).
    const QList<PeriodoCotizado> entrada = {periodo(kRegGeneral, "01/07/1975", "31/12/1975"),
                                            periodo(kRegAgrarioCA, "01/07/1975", "31/12/1975")};
    EXPECT_EQ(fusionar(entrada, ReglaFusion::Porcentaje), QStringList{"01/07/1975-31/12/1975 General 1000 184 28,23"});

    // With Agrario C.A. first, Carencia still keeps General because it has more total days, while
    // Porcentaje follows the new priority.
    prioridades.move(kRegAgrarioCA, 0);
    EXPECT_EQ(fusionar(entrada, ReglaFusion::Carencia), QStringList{"01/07/1975-31/12/1975 General 1000 184 28,23"});
    EXPECT_EQ(fusionar(entrada, ReglaFusion::Porcentaje),
              QStringList{"01/07/1975-31/12/1975 Agrario C.A. 1000 184 25,205"});

    // A period coming in with fewer days leaves the overlap to the row there,
    // whatever its priority.
    const QList<PeriodoCotizado> parcial = {periodo(kRegAgrarioCA, "01/07/1975", "31/12/1975"),
                                            periodo(kRegGeneral, "01/07/1975", "31/12/1975", 300)};
    prioridades = NombresRegimen();
    EXPECT_EQ(fusionar(parcial, ReglaFusion::Porcentaje),
              QStringList{"01/07/1975-31/12/1975 Agrario C.A. 1000 184 25,205"});
}

TEST_F(Fusion, SoviListTakesTheEmployedRegimesUpTo1966)
{
    const QList<PeriodoCotizado> entrada = {
        periodo(kRegGeneral, "01/01/1960", "31/12/1970"),
        periodo(kRegAutonomos, "01/01/1960", "31/12/1965"),
        periodo(kRegAgrarioCP, "01/01/1967", "31/12/1968"),
    };
    // Only 1960 to 1966 count: 2557 days. The self-employed period is left out, and Agrario C.P.
    // starts after 1966.
    EXPECT_EQ(fusionar(entrada, ReglaFusion::Sovi), QStringList{"01/01/1960-31/12/1966 General 1000 2557 343,268"});
}

TEST_F(Fusion, TheMergedListHoldsAtMost350Rows)
{
    QList<PeriodoCotizado> dias;
    // Single days two apart never touch, so none merge and each makes its own row.
    for (int i = 0; i < 351; ++i) {
        const QString d = formatDate(QDate(1990, 1, 1).addDays(2 * i));
        dias << periodo(kRegGeneral, d.toLatin1().constData(), d.toLatin1().constData());
    }
    const auto r = FusionarPeriodos(dias, ReglaFusion::Carencia, [](const QString&) { return 0; }, pc2);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->mensaje, QStringLiteral("Ya no se pueden introducir más periodos"));
    // The list stops at 350 rows, and the error is returned.
    EXPECT_EQ(pc2.cuenta(), 350);
    dias.removeLast();
    // The same table, still full, takes 350 rows without error, because each merge starts the list
    // again.
    EXPECT_FALSE(FusionarPeriodos(dias, ReglaFusion::Carencia, [](const QString&) { return 0; }, pc2));
}
