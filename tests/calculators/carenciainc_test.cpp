/*
 * Tests the qualifying-period calculator for incapacity, using one CarenciaIncapacidad held by the
 * Incapacidad fixture. The age scales are checked on their own, before and under Law 40/2007. Case
 * intake is checked through tomarDelCaso, SalirFHCau and SalirFNac, including the cut-off date,
 * the question about the earlier law and the age limits. The remaining tests add periods and run
 * calcular, then read the totals and verdict text from c.totales and the merged lists PC and PC2.
 * The assimilated contribution row is also added and removed. The object keeps its state between
 * calls within a test, so loops call vaciar before each case.
 */
#include "calculators/carenciainc.h"

#include "common/texts.h"

#include <gtest/gtest.h>

using namespace qv;

namespace {

// Dereferences the parsed optional unchecked, so callers must pass a well-formed dd/mm/yyyy text.
QDate fecha(const char* texto)
{
    return *parseDate(QString::fromLatin1(texto));
}

class Incapacidad : public ::testing::Test {
protected:
    // Warnings from intake are discarded here; tests that check them call tomarDelCaso or
    // SalirFHCau themselves.
    void datos(const char* fhcau, const char* fnac)
    {
        QStringList avisos;
        c.tomarDelCaso(QString::fromLatin1(fhcau), QString::fromLatin1(fnac), avisos);
    }

    // A coefficient of 1000 counts each day whole; 500 with p15 counts 365 days as 273,75.
    void anyadir(int regimen, const char* desde, const char* hasta, double coef = 1000, bool p15 = false)
    {
        PeriodoCotizado p;
        p.REGIMEN = regimen;
        p.NOMREGIM = NombreRegimen(regimen);
        p.FINI = fecha(desde);
        p.FFIN = fecha(hasta);
        p.COEF = coef;
        p.P15 = p15;
        c.anyadir(p);
    }

    // An empty result means success; ASSERT inside a helper only leaves the helper, so the calling
    // test carries on after a failure.
    void calcular()
    {
        const auto r = c.calcular();
        ASSERT_FALSE(r) << r->mensaje.toStdString();
    }

    // Shared by every helper call in a test, so periods pile up until vaciar is called.
    CarenciaIncapacidad c;
};

}  // namespace

// From 31 the generic period is the whole years since 20 times 365/4, at least 1825, plus 30 from
// the sixth month on: at 45, 25 x 365/4 = 2281; at 40y6m, 1825 + 30 = 1855. The specific period is
// a fifth of that, truncated: 2281 / 5 gives 456. The earlier scale asks for the specific period
// from 26, Law 40 only from 31.
TEST(CarenciaRequeridaPorEdad, BothLegislations)
{
    struct Caso {
        int anys;
        int meses;
        int generica, especifica;      // before Law 40/2007
        int generica40, especifica40;  // under it
    } casos[] = {
        {16, 0, 0, 0, 0, 0},
        {16, 3, 30, 0, 30, 0},
        {16, 6, 90, 0, 90, 0},
        {16, 7, 91, 0, 61, 0},
        {25, 11, 1733, 0, 1156, 0},
        {26, 0, 1825, 365, 1216, 0},
        {30, 0, 1825, 365, 1703, 0},
        {31, 0, 1825, 365, 1825, 365},
        {40, 5, 1825, 365, 1825, 365},
        {40, 6, 1855, 371, 1855, 371},
        {45, 0, 2281, 456, 2281, 456},
        {70, 6, 4592, 918, 4592, 918},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::to_string(k.anys) + "y " + std::to_string(k.meses) + "m");
        CarenciaRequerida r;
        ASSERT_FALSE(CarenciaInvalidez(k.anys, k.meses, r));
        EXPECT_EQ(r.generica, k.generica);
        EXPECT_EQ(r.especifica, k.especifica);
        ASSERT_FALSE(CarenciaInvalidez40(k.anys, k.meses, r));
        EXPECT_EQ(r.generica, k.generica40);
        EXPECT_EQ(r.especifica, k.especifica40);
    }

    CarenciaRequerida previa{7, 8};
    // Ages under 16 or over 70 are refused, and the refusal points at the birth date field.
    EXPECT_EQ(CarenciaInvalidez(15, 11, previa)->mensaje, QStringLiteral("Es menor de 16 años"));
    EXPECT_EQ(CarenciaInvalidez40(71, 0, previa)->mensaje, QStringLiteral("Es mayor de 70 años. Carencia no disponible"));
    EXPECT_EQ(CarenciaInvalidez(71, 0, previa)->campo, Campo::FechaNacimiento);
    EXPECT_EQ(previa.generica, 7);  // a refusal keeps what was there
}

TEST_F(Incapacidad, OpeningTakesTheCaseAndTheAgeGivesTheDaysAsked)
{
    QStringList avisos;
    // Hoy is fixed so that a causing date in 2040 is pulled back to 31/12/2031 with a warning,
    // whatever the real date.
    c.Hoy = fecha("15/06/2026");
    c.tomarDelCaso(QStringLiteral("15/06/2040"), QStringLiteral("01/01/1970"), avisos);
    EXPECT_EQ(c.FHCau, fecha("31/12/2031"));
    EXPECT_EQ(avisos, QStringList{"Sólo válido para hechos causantes anteriores a 1-1-2032"});
    EXPECT_TRUE(c.CKL40);
    // The age is taken at the clamped date: 01/01/1970 to 31/12/2031.
    EXPECT_EQ(c.textoEdad(), QStringLiteral("Edad: 61 años 11 meses"));
    EXPECT_EQ(c.requerida.generica, 3771);  // 41 x 365 / 4 + 30
    // 3771 / 5 = 754,2, truncated.
    EXPECT_EQ(c.requerida.especifica, 754);
    avisos.clear();
    c.tomarDelCaso(QStringLiteral("15/06/2020"), QStringLiteral("01/01/1970"), avisos);
    EXPECT_TRUE(avisos.isEmpty());
    EXPECT_EQ(c.requerida.generica, 2737);  // 30 x 365 / 4
    // 2737 / 5 = 547,4.
    EXPECT_EQ(c.requerida.especifica, 547);

    // Law 40/2007 off: the earlier scale.
    datos("30/06/2007", "30/06/1977");
    // A causing date before Law 40 turns the flag off and uses the earlier scale: at 30 years,
    // 1825.
    EXPECT_FALSE(c.CKL40);
    EXPECT_EQ(c.requerida.generica, 1825);
    // Law 40 cannot be switched on for a date before it, and the flag stays off.
    EXPECT_EQ(c.ponerL40(true)->mensaje, QStringLiteral("No puede ser anterior a la entrada en vigor de la Ley 40/2007"));
    EXPECT_FALSE(c.CKL40);

    QString nacimiento = QStringLiteral("30/12/1990");  // 16 years and 6 months
    ASSERT_FALSE(c.SalirFNac(nacimiento));
    EXPECT_EQ(c.requerida.generica, 90);
    // Rejected at 15 years 11 months; the text is still rewritten with two digits, and the
    // previous requirement of 90 stays.
    nacimiento = QStringLiteral("1/7/1991");
    EXPECT_EQ(c.SalirFNac(nacimiento)->mensaje, QStringLiteral("Es menor de 16 años"));
    EXPECT_EQ(nacimiento, QStringLiteral("01/07/1991"));
    EXPECT_EQ(c.requerida.generica, 90);
}

TEST_F(Incapacidad, CausingDateUnderLaw40AsksForTheEarlierLegislation)
{
    datos("01/06/2010", "01/01/1960");
    QStringList avisos;
    QStringList preguntas;
    // Builds the question callback: it records each question and gives the fixed answer si.
    auto responder = [&](bool si) {
        return [&preguntas, si](const QString& p) {
            preguntas << p;
            return si;
        };
    };

    // A date under Law 40 is taken without any question.
    QString texto = QStringLiteral("01/01/2008");
    ASSERT_FALSE(c.SalirFHCau(texto, avisos, responder(false)));
    EXPECT_TRUE(preguntas.isEmpty());
    EXPECT_TRUE(c.CKL40);

    texto = QStringLiteral("31/12/2007");
    // A date before Law 40 asks once; a "no" returns an error and keeps the previous causing date.
    const auto no = c.SalirFHCau(texto, avisos, responder(false));
    ASSERT_TRUE(no);
    EXPECT_EQ(no->mensaje, QStringLiteral("No puede ser anterior a la entrada en vigor de la Ley 40/2007"));
    EXPECT_EQ(c.FHCau, fecha("01/01/2008"));
    EXPECT_EQ(preguntas, QStringList{"Quieres aplicar la legislación anterior a Ley 40/2007"});

    // A "yes" takes the date and applies the earlier legislation.
    ASSERT_FALSE(c.SalirFHCau(texto, avisos, responder(true)));
    EXPECT_EQ(c.FHCau, fecha("31/12/2007"));
    EXPECT_FALSE(c.CKL40);

    texto = QStringLiteral("junio");
    EXPECT_EQ(c.SalirFHCau(texto, avisos, responder(true))->mensaje, QStringLiteral("Fecha incorrecta"));
    c.Hoy = fecha("15/06/2026");
    texto = QStringLiteral("02/01/2013");
    ASSERT_FALSE(c.SalirFHCau(texto, avisos, responder(true)));
    EXPECT_EQ(texto, QStringLiteral("02/01/2013"));
    EXPECT_TRUE(avisos.isEmpty());
    // Past 2031 the text itself is rewritten to 31/12/2031, and a warning is added.
    texto = QStringLiteral("02/01/2032");
    ASSERT_FALSE(c.SalirFHCau(texto, avisos, responder(true)));
    EXPECT_EQ(texto, QStringLiteral("31/12/2031"));
    EXPECT_EQ(avisos, QStringList{"Sólo válido para Hechos causantes anteriores a 1-1-2032"});
}

// Art. 195.3.b: from 31 the qualifying period is a quarter of the time since 20,
// at least five years, and a fifth of it must lie in the ten years before the
// causing event. At 50 years: 2.737 days (30 x 365 / 4), 547 of them in the
// window. Fifteen years (5.479 days and 900,7 of extra payments) ending more
// than ten years before meet the first; nothing in the last ten years, so there
// is no qualifying period. The same in 2013 (at 43 years 2.098 and 419 days)
// and 2022 (at 48 years 2.555 and 511).
TEST_F(Incapacidad, TheFifthWithinTheLastTenYearsArt195_3b)
{
    struct Caso {
        const char* fhcau;
        const char* fnac;
        const char* desde;
        const char* hasta;
        const char* veredicto;
    } casos[] = {
        {"15/01/2013", "15/01/1970", "01/01/1988", "31/12/2002",
         "NO CUMPLE: faltan 419,0 días de la específica (art. 195.3.b LGSS)"},
        {"15/06/2022", "15/06/1974", "01/01/1996", "31/12/2010",
         "NO CUMPLE: faltan 511,0 días de la específica (art. 195.3.b LGSS)"},
        {"15/06/2026", "15/06/1976", "01/01/1996", "31/12/2010",
         "NO CUMPLE: faltan 547,0 días de la específica (art. 195.3.b LGSS)"},
    };
    // Hoy is fixed, since the 2026 case sits in the year the intake compares against it.
    c.Hoy = fecha("15/06/2026");
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.fhcau);
        // Without this reset the periods of the earlier case would still count.
        c.vaciar();
        datos(k.fhcau, k.fnac);
        anyadir(kRegGeneral, k.desde, k.hasta);
        calcular();
        EXPECT_TRUE(c.totales.verde);
        EXPECT_EQ(c.totales.LTotal, QStringLiteral("6379,7"));
        EXPECT_EQ(c.totales.LTotalEsp, QStringLiteral("0,0"));
        EXPECT_FALSE(c.totales.cumple);
        EXPECT_EQ(c.totales.LVeredicto, QString::fromUtf8(k.veredicto));
    }

    // A year in the window (365 days and 60 of extra payments) is not enough;
    // two are.
    anyadir(kRegGeneral, "01/01/2025", "31/12/2025");
    // 365 days plus 60 extra-payment days make 425 of the 547 asked, leaving 122 short.
    calcular();
    EXPECT_EQ(c.totales.LVeredicto, QStringLiteral("NO CUMPLE: faltan 122,0 días de la específica (art. 195.3.b LGSS)"));
    // 2024 adds 366 days and its extra-payment days, which takes the window past 547.
    anyadir(kRegGeneral, "01/01/2024", "31/12/2024");
    calcular();
    EXPECT_TRUE(c.totales.cumple);
    EXPECT_EQ(c.totales.LVeredicto, QStringLiteral("CUMPLE"));

    // Under 31 only the generic period, a third of the time since 16: 1.216 days
    // at 26, of which a year and its extra payments leave 791.
    c.vaciar();
    datos("15/06/2026", "15/06/2000");
    anyadir(kRegGeneral, "01/01/2021", "31/12/2021");
    calcular();
    // At 26 no specific period is asked.
    EXPECT_EQ(c.requerida.especifica, 0);
    EXPECT_EQ(c.totales.LVeredicto, QStringLiteral("NO CUMPLE: faltan 791,0 días de la genérica"));
}

// The dates are set directly, without intake; the causing date is checked before the birth date.
TEST_F(Incapacidad, BothDatesAreNeeded)
{
    c.FNac = fecha("01/01/1970");
    EXPECT_EQ(c.calcular()->mensaje, QStringLiteral("Debe introducir la fecha del hecho causante"));
    c.FHCau = fecha("01/01/2010");
    c.FNac = QDate();
    const auto r = c.calcular();
    EXPECT_EQ(r->mensaje, QStringLiteral("Debe introducir la fecha de nacimiento"));
    EXPECT_EQ(r->campo, Campo::FechaNacimiento);
}

TEST_F(Incapacidad, EveryExtraPaymentDayCountsAndTheSpecificWindowIsTenYears)
{
    datos("30/06/2012", "01/01/1970");
    anyadir(kRegGeneral, "01/01/1990", "31/12/1990");
    anyadir(kRegGeneral, "01/01/2003", "31/12/2003", 500, true);
    QStringList etapas;
    // The callback gets each stage name in order, the generic one first.
    ASSERT_FALSE(c.calcular([&](const QString& e) { etapas << e; }));
    EXPECT_EQ(etapas, (QStringList{"Cálculo carencia genérica", "Cálculo carencia especif."}));
    const TotalesIncapacidad& t = c.totales;
    EXPECT_EQ(t.LDias, QStringLiteral("638,8"));  // 365 + 273,75
    EXPECT_EQ(t.LCuota, QStringLiteral("90,0"));  // 60 + 30
    EXPECT_EQ(t.LTotal, QStringLiteral("728,8"));
    EXPECT_FALSE(t.verde);  // 2007 asked at 42 years and 5 months
    // The window is the ten years ending on the causing date.
    EXPECT_EQ(t.LVentana, QStringLiteral("01/07/2002 a 30/06/2012"));
    // Inside the window both with the days coefficient: 273,8 and 45.
    EXPECT_EQ(t.LDiasEsp, QStringLiteral("273,8"));
    EXPECT_EQ(t.LCuotaEsp, QStringLiteral("45,0"));
    EXPECT_EQ(t.LTotalEsp, QStringLiteral("318,8"));
    EXPECT_FALSE(t.verdeEsp);
}

TEST_F(Incapacidad, AssimilatedContributionFollowsTheLastPeriod)
{
    datos("30/06/2012", "01/01/1980");
    anyadir(kRegGeneral, "01/01/2005", "31/12/2005");
    anyadir(kRegGeneral, "01/01/2011", "30/06/2011");

    // With no merged list yet the tick goes.
    c.CheckAsim = true;
    EXPECT_FALSE(c.CalcularCotAsim());
    EXPECT_FALSE(c.CheckAsim);

    // calcular builds the merged list, after which the assimilated row can be added.
    calcular();
    c.CheckAsim = true;
    ASSERT_FALSE(c.CalcularCotAsim());
    // The row runs from the day after the last period ends up to the causing date: 01/07/2011 to
    // 30/06/2012, 366 days because of 29/02/2012, with no extra-payment days.
    EXPECT_EQ(c.FAsim, fecha("30/06/2012"));
    const auto filas = c.PC.filas();
    ASSERT_EQ(filas.size(), 3);
    EXPECT_EQ(filas[2].FINI, fecha("01/07/2011"));
    EXPECT_EQ(filas[2].FFIN, fecha("30/06/2012"));
    EXPECT_EQ(filas[2].NOMREGIM, kCotAsimilada);
    EXPECT_DOUBLE_EQ(filas[2].DIAS, 366);
    EXPECT_DOUBLE_EQ(filas[2].DIASCUOTA, 0);

    // It counts in the window like any period, with its regime's extra-payment days.
    calcular();
    EXPECT_EQ(c.PC2.filas().last().NOMREGIM, NombreRegimen(kRegGeneral));
    EXPECT_DOUBLE_EQ(c.totales.dEsp, 365 + 181 + 366);
    EXPECT_EQ(c.totales.LTotalEsp, QStringLiteral("1061,9"));  // 912 + 149,9

    // Removing it drops the row from PC and clears FAsim.
    c.QuitarCotAsim();
    EXPECT_EQ(c.PC.cuenta(), 2);
    EXPECT_FALSE(c.FAsim.isValid());
}

TEST_F(Incapacidad, AssimilatedContributionRefusedAfterEighteenMonths)
{
    datos("30/06/2012", "01/01/1980");
    anyadir(kRegGeneral, "01/01/2011", "30/06/2012");
    calcular();
    c.CheckAsim = true;
    // A last period of 01/01/2011 to 30/06/2012 is refused; the tick is cleared and no row is
    // added.
    const auto r = c.CalcularCotAsim();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->mensaje, QStringLiteral("El último periodo es de más de 18 meses"));
    EXPECT_EQ(r->campo, Campo::InicioPeriodo);
    EXPECT_FALSE(c.CheckAsim);
    EXPECT_EQ(c.PC.cuenta(), 1);
}
