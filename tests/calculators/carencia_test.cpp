/*
 * Tests the retirement qualifying-period calculator: the field-exit checks that validate and
 * rewrite typed period fields, the step that turns a typed entry into a stored period, and the
 * full calculation that fills the carencia, specific-window, SOVI and summary totals. The
 * Jubilacion fixture must set the causing date before adding periods, because PeriodoDeEntrada
 * weighs and bounds each period against c.FHCau. Each check returns a value that tests false when
 * the input is accepted and otherwise carries mensaje and campo. Day counts, percentages and
 * verdicts are mostly compared as the label strings, which use a comma as the decimal mark.
 */
#include "calculators/carencia.h"

#include "common/texts.h"

#include <gtest/gtest.h>

using namespace qv;

namespace {

// Dereferences the parse result directly, so it is only given literals that are real dd/mm/yyyy
// dates.
QDate fecha(const char* texto)
{
    return *parseDate(QString::fromLatin1(texto));
}

// The retirement calculator with its causing date and the periods added as "+" adds them.
class Jubilacion : public ::testing::Test {
protected:
    // Passes a fixed birth date and asks for the Law 40 count only when the date is on or after
    // 1/1/2008. The warnings are dropped here; CausingDateAndLaw40 checks them separately.
    void hecho(const char* fhcau)
    {
        QStringList avisos;
        c.tomarDelCaso(QString::fromLatin1(fhcau), QStringLiteral("01/01/1950"), fecha(fhcau) >= QDate(2008, 1, 1),
                       avisos);
    }

    // Puts the entry through the same path a typed period takes, using the current FHCau, so hecho
    // must be called first. The default coefficient 1000 is full weight.
    void anyadir(int regimen, const char* desde, const char* hasta, const char* coef = "1000", bool x15 = false)
    {
        EntradaPeriodo e;
        e.regimen = regimen;
        e.F1ini = QString::fromLatin1(desde);
        e.F1fin = QString::fromLatin1(hasta);
        e.Coef1 = QString::fromLatin1(coef);
        e.X15 = x15;
        CifrasPeriodo cifras;
        PeriodoCotizado p;
        const auto r = PeriodoDeEntrada(e, c.FHCau, cifras, p);
        // A failed ASSERT in a void helper only leaves the helper, not the test, and the rejected
        // period is never added to c.
        ASSERT_FALSE(r) << r->mensaje.toStdString();
        c.anyadir(p);
    }

    void calcular()
    {
        const auto r = c.calcular();
        ASSERT_FALSE(r) << r->mensaje.toStdString();
    }

    // Gtest builds a new fixture for each TEST_F. Tests that try several dates in one run call
    // vaciar instead.
    CarenciaJubilacion c;
};

}  // namespace

TEST(EntradaPeriodo, LeavingTheFieldsChecksAndRewrites)
{
    EntradaPeriodo e;
    e.F1ini = QStringLiteral("1/2/1990");
    // The field is rewritten with two-digit day and month. The impossible day 31/02 is rejected.
    EXPECT_FALSE(SalirF1ini(e));
    EXPECT_EQ(e.F1ini, QStringLiteral("01/02/1990"));
    e.F1ini = QStringLiteral("31/02/1990");
    EXPECT_EQ(SalirF1ini(e)->mensaje, QStringLiteral("Fecha inicial incorrecta"));

    struct Caso {
        const char* desde;
        const char* hasta;
        const char* mensaje;
    } finales[] = {
        {"01/01/1990", "1990", "Fecha hasta incorrecta"},
        {"01/01/1990", "01/01/2011", "Fecha hasta superior al hecho causante"},
        {"02/01/1990", "01/01/1990", "Fecha inicial mayor que la final"},
    };
    // The causing date is the upper bound, so a period ending in 2011 goes past it.
    const QDate fhcau = fecha("31/12/2010");
    for (const Caso& f : finales) {
        EntradaPeriodo p;
        p.F1ini = QString::fromLatin1(f.desde);
        p.F1fin = QString::fromLatin1(f.hasta);
        CifrasPeriodo cifras;
        const auto r = SalirF1fin(p, fhcau, cifras);
        ASSERT_TRUE(r) << f.hasta;
        EXPECT_EQ(r->mensaje, QString::fromUtf8(f.mensaje));
        EXPECT_EQ(r->campo, Campo::FinPeriodo);
    }

    EntradaPeriodo p;
    p.F1ini = QStringLiteral("01/01/1990");
    p.F1fin = QStringLiteral("31/12/1990");
    CifrasPeriodo cifras;
    // One whole year gives 365 days and 60 extra-payment days, shown with two decimals.
    ASSERT_FALSE(SalirF1fin(p, fhcau, cifras));
    EXPECT_EQ(cifras.textoDies1(), QStringLiteral("365,00"));
    EXPECT_EQ(cifras.textoDiesCuo1(), QStringLiteral("60,00"));
}

// The coefficient scales both figures by coef/1000: at 500, 365 becomes 182,5 and 60 becomes 30.
// At 333, 121,545 and 19,98 are shown as 121,5 and 20,0. A rejected coefficient resets the field
// to 1000.
TEST(EntradaPeriodo, CoefficientAndTheOneAndAHalfPreview)
{
    CifrasPeriodo base;
    base.dies1 = 365;
    base.DiesCuo1 = 60;
    struct Caso {
        const char* coef;
        const char* mensaje;  // null: accepted
        const char* dias;
        const char* cuota;
    } casos[] = {
        {"500", nullptr, "182,5", "30,0"},
        {"333", nullptr, "121,5", "20,0"},  // 121,545 and 19,98
        {"5x", "Coeficiente inválido", nullptr, nullptr},
        {"1200", "Sólo admite de 0 a 1000", nullptr, nullptr},
        {"-1", "Sólo admite de 0 a 1000", nullptr, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.coef);
        EntradaPeriodo e;
        e.Coef1 = QString::fromLatin1(c.coef);
        CifrasPeriodo cifras = base;
        const auto r = SalirCoef1(e, cifras);
        if (c.mensaje) {
            ASSERT_TRUE(r);
            EXPECT_EQ(r->mensaje, QString::fromUtf8(c.mensaje));
            EXPECT_EQ(e.Coef1, QStringLiteral("1000"));
        } else {
            ASSERT_FALSE(r);
            EXPECT_EQ(cifras.textoDies1act(), QString::fromLatin1(c.dias));
            EXPECT_EQ(cifras.textoDiescuo1act(), QString::fromLatin1(c.cuota));
        }
    }

    // The 1,5 preview: a General period after 1/3/1999 at 500 counts 750.
    EntradaPeriodo e;
    e.Coef1 = QStringLiteral("500");
    e.X15 = true;
    CifrasPeriodo cifras = base;
    cifras.dies1act = 182.5;
    // The preview multiplies the days by 1,5 only for X15, General regime and a date after
    // 1/3/1999: 182,5 × 1,5 = 273,75, shown as 273,8. The cases that follow (date exactly
    // 1/3/1999, Autonomos, X15 off) leave the label unchanged.
    Previsualizar15(e, fecha("02/03/1999"), cifras);
    EXPECT_EQ(cifras.textoDies1act(), QStringLiteral("273,8"));
    cifras.dies1act = 182.5;
    Previsualizar15(e, fecha("01/03/1999"), cifras);  // the label keeps its value
    EXPECT_EQ(cifras.textoDies1act(), QStringLiteral("182,5"));
    e.regimen = kRegAutonomos;
    Previsualizar15(e, fecha("02/03/2005"), cifras);
    EXPECT_EQ(cifras.textoDies1act(), QStringLiteral("182,5"));
    e.X15 = false;
    e.regimen = kRegGeneral;
    Previsualizar15(e, fecha("02/03/2005"), cifras);
    EXPECT_EQ(cifras.textoDies1act(), QStringLiteral("182,5"));
}

// These messages differ from the field-exit ones. The checks run in the order start, end,
// coefficient, date order, and campo names the field that failed.
TEST(EntradaPeriodo, AddingChecksInOrderAndGivesTheRow)
{
    struct Caso {
        const char* desde;
        const char* hasta;
        const char* coef;
        const char* mensaje;
        Campo campo;
    } casos[] = {
        {"", "31/12/1990", "1000", "Fecha errónea", Campo::InicioPeriodo},
        {"01/01/1990", "31/13/1990", "1000", "Fecha errónea", Campo::FinPeriodo},
        {"01/01/1990", "31/12/1990", "medio", "Coeficiente erróneo", Campo::CoeficientePeriodo},
        {"01/01/1990", "31/12/1990", "1001", "Coeficiente erróneo", Campo::CoeficientePeriodo},
        {"31/12/1990", "01/01/1990", "1000", "Fechas erróneas", Campo::FinPeriodo},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje);
        EntradaPeriodo e{kRegGeneral, QString::fromLatin1(c.desde), QString::fromLatin1(c.hasta),
                         QString::fromLatin1(c.coef), false};
        CifrasPeriodo cifras;
        PeriodoCotizado p;
        const auto r = PeriodoDeEntrada(e, fecha("31/12/2010"), cifras, p);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->mensaje, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(r->campo, c.campo);
    }

    EntradaPeriodo e{kRegGeneral, QStringLiteral("01/01/1990"), QStringLiteral("31/12/1990"), QStringLiteral("500"), true};
    CifrasPeriodo cifras;
    PeriodoCotizado p;
    // Days are 365 × 0,5 × 1,5 = 273,75, but the extra-payment days are only 60 × 0,5 = 30 with no
    // 1,5. The regime name is stored padded with spaces.
    ASSERT_FALSE(PeriodoDeEntrada(e, fecha("31/12/2010"), cifras, p));
    EXPECT_EQ(p.FINI, fecha("01/01/1990"));
    EXPECT_EQ(p.COEF, 500);
    EXPECT_TRUE(p.P15);
    EXPECT_DOUBLE_EQ(p.DIAS, 273.75);
    EXPECT_DOUBLE_EQ(p.DIASCUOTA, 30);
    EXPECT_EQ(p.NOMREGIM, QStringLiteral("General     "));
}

// An empty text gives 0 and surrounding spaces are trimmed. Decimals, letters, six digits and
// negatives are rejected and leave the earlier value (365) unchanged.
TEST(EntradaPeriodo, ManualDaysAreAWholeNumberOfFiveDigits)
{
    int dias = -1;
    EXPECT_FALSE(LeerDies0(QStringLiteral(""), dias));
    EXPECT_EQ(dias, 0);
    EXPECT_FALSE(LeerDies0(QStringLiteral(" 365 "), dias));
    EXPECT_EQ(dias, 365);
    for (const char* malo : {"3,5", "abc", "100000", "-3"})
        EXPECT_EQ(LeerDies0(QString::fromLatin1(malo), dias)->mensaje, QStringLiteral("Número de dias inválido")) << malo;
    EXPECT_EQ(dias, 365);
}

// 365 + 60 = 425, split as one 365-day year and 60 left over. It is not green because 15 years are
// not reached.
TEST_F(Jubilacion, OneGeneralYearGivesItsDaysAndSixtyExtraDays)
{
    hecho("01/01/2000");
    anyadir(kRegGeneral, "01/01/1990", "31/12/1990");
    calcular();
    const TotalesCarencia& t = c.totales.carencia;
    EXPECT_DOUBLE_EQ(t.D, 365);
    EXPECT_DOUBLE_EQ(t.C, 60);
    EXPECT_EQ(t.LTotal, QStringLiteral("425,0"));
    EXPECT_EQ(t.LAnys, QStringLiteral("1"));
    EXPECT_EQ(t.LDiasResto, QStringLiteral("60"));
    EXPECT_TRUE(t.LCuotaTotal.isEmpty());
    EXPECT_FALSE(t.verde);
}

// 1980 to 1993 has four leap years: 14 × 365 + 4 = 5114. Of 840,657 extra-payment days, only 5475
// − 5114 = 361 are used, exactly enough for 15 years and 50 %. The full amount is shown in
// brackets.
TEST_F(Jubilacion, ExtraPaymentDaysOnlyFillUpToFifteenYears)
{
    // 14 years of days (5114) and 840,657 extra-payment days.
    hecho("01/01/2000");
    anyadir(kRegGeneral, "01/01/1980", "31/12/1993");
    calcular();
    const TotalesCarencia& t = c.totales.carencia;
    EXPECT_EQ(t.LDias, QStringLiteral("5114,0"));
    EXPECT_EQ(t.LCuota, QStringLiteral("361,0"));
    EXPECT_EQ(t.LCuotaTotal, QStringLiteral("( 840,7 )"));
    EXPECT_EQ(t.LTotal, QStringLiteral("5475,0"));
    EXPECT_EQ(t.anys, 15);
    EXPECT_EQ(t.dias, 0);
    EXPECT_TRUE(t.verde);
    EXPECT_EQ(c.totales.resumen.porcentaje, 50);

    // Under Law 40/2007 they do not count.
    QString texto = QStringLiteral("15/03/2010");
    QStringList avisos;
    // Under Law 40 (CKL40) no extra-payment days are counted, so the total falls back to 5114.
    ASSERT_FALSE(c.SalirFHCau(texto, avisos));
    EXPECT_TRUE(c.CKL40);
    calcular();
    EXPECT_DOUBLE_EQ(c.totales.carencia.contadas, 0);
    EXPECT_EQ(c.totales.carencia.LTotal, QStringLiteral("5114,0"));
    EXPECT_EQ(c.totales.carencia.LVeredicto, QStringLiteral("SUFICIENTE"));  // 5008 needed
}

// Dies0 alone decides the verdict here, one day below and exactly at the minimum.
TEST_F(Jubilacion, Law40VerdictAgainstTheMinimumOfTheDate)
{
    hecho("15/03/2010");
    for (int dias : {5007, 5008}) {
        c.Dies0 = dias;
        calcular();
        EXPECT_EQ(c.totales.carencia.LVeredicto, dias >= 5008 ? QStringLiteral("SUFICIENTE") : QStringLiteral("NO CUMPLE"));
        // The verdict decides the percentage: 14 years used give the least, 50 %.
        EXPECT_EQ(c.totales.resumen.porcentaje, dias >= 5008 ? 50 : 0) << dias;
    }
}

// At 15 years the percentage is 50. Each further year adds 3 % up to 25 years (80), then 2 % a
// year up to 100 at 35, with nothing above that. Any leftover day rounds up to a whole year, so
// 5476 counts as 16 years, 53 %. One day short gives 0.
TEST_F(Jubilacion, PercentageByYears)
{
    hecho("01/01/2000");
    struct Caso {
        int dias;
        int porcentaje;
    } casos[] = {
        {5474, 0},            // no qualifying period
        {5475, 50},           // 15 years exactly
        {5476, 53},           // 15 years and a day count as 16
        {25 * 365, 80},
        {30 * 365, 90},
        {35 * 365, 100},
        {40 * 365, 100},
    };
    for (const Caso& k : casos) {
        c.Dies0 = k.dias;
        calcular();
        EXPECT_EQ(c.totales.resumen.porcentaje, k.porcentaje) << k.dias;
    }
}

// The window runs from the day after the causing date minus AnysCarenciaEspecifica years, up to
// the causing date. For example, 8 years before 04/08/1997 is 04/08/1989, so the window starts
// 05/08/1989. Fifteen years before 29/02/2000 is clamped to 28/02, so it starts 01/03/1985.
TEST_F(Jubilacion, SpecificWindowByCausingDate)
{
    struct Caso {
        const char* fhcau;
        const char* ventana;
    } casos[] = {
        {"04/08/1997", "05/08/1989 a 04/08/1997"},
        {"05/08/1997", "06/08/1987 a 05/08/1997"},
        {"31/12/1997", "01/01/1988 a 31/12/1997"},
        {"01/01/1998", "02/01/1983 a 01/01/1998"},
        {"29/02/2000", "01/03/1985 a 29/02/2000"},  // 29/02/1985 does not exist: 28/02
    };
    for (const Caso& k : casos) {
        hecho(k.fhcau);
        EXPECT_EQ(c.CalcularCarenciaEspJub().LVentana, QString::fromLatin1(k.ventana)) << k.fhcau;
    }
}

TEST_F(Jubilacion, SpecificPeriodCountsExtraDaysOnlyUpToTwoYears)
{
    hecho("01/01/2000");
    // 184 days of 1998 plus 365 of 1999 give 549, and 549 + 90,2 = 639,2, short of two years
    // (730).
    anyadir(kRegGeneral, "01/07/1998", "31/12/1999");  // 549 days, 90,2 extra-payment days
    anyadir(kRegGeneral, "01/01/1970", "31/12/1970");  // outside the window
    calcular();
    const TotalesEspecifica& t = c.totales.especifica;
    EXPECT_EQ(t.LDias, QStringLiteral("549,0"));
    EXPECT_EQ(t.LCuota, QStringLiteral("90,2"));
    EXPECT_EQ(t.LTotal, QStringLiteral("639,2"));
    EXPECT_FALSE(t.verde);

    // The 181 days added bring the work days alone to 730. The extra-payment days (120 in
    // brackets) then add nothing to the total.
    anyadir(kRegGeneral, "01/01/1998", "30/06/1998");
    calcular();
    EXPECT_EQ(c.totales.especifica.LTotal, QStringLiteral("730,0"));
    EXPECT_EQ(c.totales.especifica.LCuotaTotal, QStringLiteral("( 120,0 )"));
    EXPECT_TRUE(c.totales.especifica.verde);
}

TEST_F(Jubilacion, SoviAndTheYearsBeforeAndAfter1967)
{
    hecho("01/01/2000");
    // The overlapping 1955–1966 periods count once: 12 × 365 + 3 leap days = 4383. The 1967–1970
    // part of the General period is 4 × 365 + 1 = 1461.
    anyadir(kRegGeneral, "01/01/1955", "31/12/1970");
    anyadir(kRegAutonomos, "01/01/1955", "31/12/1966");
    calcular();
    const TotalesSovi& s = c.totales.sovi;
    EXPECT_EQ(s.LDias, QStringLiteral("4383,0"));
    EXPECT_EQ(s.LCuota, QStringLiteral("563,4"));  // 1955-1959 at 44, 1960-1966 at 49
    EXPECT_EQ(s.LTotal, QStringLiteral("4946,4"));
    EXPECT_TRUE(s.verde);
    const TotalesResumen& r = c.totales.resumen;
    EXPECT_EQ(r.LAntes67, QStringLiteral("4383,0"));
    // d6066 is 1960–1966 alone: 7 × 365 + 2 = 2557.
    EXPECT_DOUBLE_EQ(r.d6066, 2557);
    EXPECT_EQ(r.LDesde67, QStringLiteral("1461,0"));
    EXPECT_EQ(r.marca, TotalesResumen::Marca::Antes67);
}

TEST_F(Jubilacion, AgeBonusOfTheMutualists)
{
    struct Caso {
        int edad;
        int anys;
        int dias;
    } casos[] = {{19, 0, 0}, {20, 0, 0}, {40, 13, 263}, {64, 30, 67}, {65, 30, 319}, {70, 30, 319}};
    for (const Caso& k : casos) {
        const Bonificacion b = Bonif67(k.edad);
        EXPECT_EQ(b.anys, k.anys) << k.edad;
        EXPECT_EQ(b.dias, k.dias) << k.edad;
    }
    // Age means completed years at 1/1/1967: someone born a day after 1/1/1902 is still 64.
    EXPECT_EQ(EdadA1967(fecha("01/01/1902")), 65);
    EXPECT_EQ(EdadA1967(fecha("02/01/1902")), 64);
    EXPECT_EQ(EdadA1967(fecha("02/01/1967")), 0);

    // The bonus with the years 1960-1966 against the days before 1967.
    hecho("01/01/1980");
    QString nacimiento = QStringLiteral("1/1/1900");
    ASSERT_FALSE(c.SalirFNac(nacimiento));
    EXPECT_EQ(nacimiento, QStringLiteral("01/01/1900"));
    anyadir(kRegGeneral, "01/01/1955", "31/12/1966");
    calcular();
    EXPECT_EQ(c.totales.resumen.marca, TotalesResumen::Marca::Antes67);
    // CheckBox1 switches the summary to the bonus: 30 × 365 + 319 = 11269, plus the 2557 days of
    // 1960–1966, gives 13826.
    c.CheckBox1 = true;
    calcular();
    EXPECT_EQ(c.totales.resumen.marca, TotalesResumen::Marca::Bonificacion);
    EXPECT_EQ(c.totales.resumen.LBonificacion, QStringLiteral("13826,0"));  // 30 y 319 d + 2557
}

TEST_F(Jubilacion, BirthDateChecks)
{
    for (const char* malo : {"30/02/1950", "hoy"}) {
        QString texto = QString::fromLatin1(malo);
        // The message repeats the text as it was typed. An empty birth date is accepted.
        EXPECT_EQ(c.SalirFNac(texto)->mensaje, QStringLiteral("La fecha ") + texto + QStringLiteral(" es incorrecta"));
    }
    QString viejo = QStringLiteral("31/12/1899");
    EXPECT_EQ(c.SalirFNac(viejo)->mensaje, QStringLiteral("La fecha de nacimiento debe ser posterior 1899"));
    QString vacio;
    EXPECT_FALSE(c.SalirFNac(vacio));
}

TEST_F(Jubilacion, CausingDateAndLaw40)
{
    // Causing dates up to the end of the fifth year after today.
    c.Hoy = fecha("15/06/2026");
    QStringList avisos;
    c.tomarDelCaso(QStringLiteral("15/03/2015"), QStringLiteral("01/01/1950"), false, avisos);
    EXPECT_EQ(c.FHCau, fecha("15/03/2015"));
    EXPECT_TRUE(c.CKL40);  // Law 27/2011 keeps the count of Law 40/2007
    EXPECT_TRUE(avisos.isEmpty());
    c.tomarDelCaso(QStringLiteral("15/03/2040"), QStringLiteral("01/01/1950"), false, avisos);
    EXPECT_EQ(c.FHCau, fecha("31/12/2031"));
    EXPECT_EQ(avisos, QStringList{"Sólo válido para hechos causantes anteriores a 1-1-2032"});

    avisos.clear();
    // Asking for the Law 40 count with a date before 2008 is refused with a warning, and CKL40
    // stays false.
    c.tomarDelCaso(QStringLiteral("10/10/2005"), QStringLiteral("01/01/1950"), true, avisos);
    EXPECT_FALSE(c.CKL40);
    EXPECT_EQ(avisos, QStringList{"No puede ser un hecho causante anterior a 1/1/2008"});

    QString texto = QStringLiteral("fecha");
    avisos.clear();
    EXPECT_EQ(c.SalirFHCau(texto, avisos)->mensaje, QStringLiteral("Fecha incorrecta"));
    texto = QStringLiteral("1/1/2013");
    ASSERT_FALSE(c.SalirFHCau(texto, avisos));
    EXPECT_EQ(texto, QStringLiteral("01/01/2013"));
    EXPECT_TRUE(avisos.isEmpty());
    EXPECT_TRUE(c.CKL40);
    texto = QStringLiteral("1/1/2032");
    ASSERT_FALSE(c.SalirFHCau(texto, avisos));
    EXPECT_EQ(texto, QStringLiteral("31/12/2031"));
    // SalirFHCau gives the same limit, but its warning text is capitalised differently from
    // tomarDelCaso's.
    EXPECT_EQ(avisos, QStringList{"Sólo válido para Hechos causantes anteriores a 1-1-2032"});
    texto = QStringLiteral("31/12/2007");
    ASSERT_FALSE(c.SalirFHCau(texto, avisos));
    EXPECT_FALSE(c.CKL40);
}

// Each causing date under the law of its date: 30 full years (10.958 days, 8 of
// them leap days) give 92 % before 2013 (31 years counted, 80 + 2 x 6), and from
// 2013 the months above 15 years (180) by the scale of DT 9ª of the year:
// 2013 163 at 0,21 and 17 at 0,19 = 87,46; 2022 106 at 0,21 and 74 at 0,19 =
// 86,32; 2026 49 at 0,21 and 131 at 0,19 = 85,18. The qualifying period is
// 5.393 days at the end of 2012, 5.475 (15 years) from 2013 (art. 205.1.b).
TEST_F(Jubilacion, PercentageOfTheYearFromDT9)
{
    struct Caso {
        const char* fhcau;
        const char* desde;
        const char* hasta;
        const char* porcentaje;
    } casos[] = {
        {"31/12/2012", "01/01/1983", "31/12/2012", "92"},
        {"01/01/2013", "01/01/1983", "31/12/2012", "87,46"},
        {"01/01/2022", "01/01/1992", "31/12/2021", "86,32"},
        {"15/03/2026", "01/01/1996", "31/12/2025", "85,18"},
    };
    // Hoy is fixed so that the 2026 causing date is inside the five-year limit, and vaciar clears
    // the periods from the previous case.
    c.Hoy = fecha("15/06/2026");
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.fhcau);
        c.vaciar();
        hecho(k.fhcau);
        EXPECT_TRUE(c.CKL40);
        anyadir(kRegGeneral, k.desde, k.hasta);
        calcular();
        EXPECT_EQ(c.totales.carencia.LTotal, QStringLiteral("10958,0"));
        EXPECT_EQ(c.totales.carencia.LVeredicto, QStringLiteral("SUFICIENTE"));
        EXPECT_TRUE(c.totales.especifica.verde);
        EXPECT_EQ(c.totales.resumen.LPorcentaje, QString::fromLatin1(k.porcentaje));
    }

    // Fourteen years and eleven months in 2026: no qualifying period, no percentage.
    c.vaciar();
    hecho("15/03/2026");
    // February 2011 to December 2025 is 14 years and 11 months, under the 5475 days needed.
    anyadir(kRegGeneral, "01/02/2011", "31/12/2025");
    calcular();
    EXPECT_EQ(c.totales.carencia.LVeredicto, QStringLiteral("NO CUMPLE"));
    EXPECT_EQ(c.totales.resumen.LPorcentaje, QStringLiteral("0"));
}

// Art. 247.1 and 248.3 (RDL 2/2023): from 1 October 2023 a part-time period
// counts every day in alta. 59 days at half time in 2026 add 59 days (30 years
// and 67 days: 182 months above 15 years, 85,56 %), not 44,25 under the 1,5 rule.
TEST_F(Jubilacion, PartTimeCountsWholeFromOctober2023)
{
    c.Hoy = fecha("15/06/2026");
    hecho("15/03/2026");
    anyadir(kRegGeneral, "01/01/1996", "31/12/2025");
    anyadir(kRegGeneral, "01/01/2026", "28/02/2026", "500", true);
    calcular();
    EXPECT_EQ(c.totales.carencia.LTotal, QStringLiteral("11017,0"));
    EXPECT_EQ(c.totales.resumen.LPorcentaje, QStringLiteral("85,56"));
    // The stored row keeps the coefficient as typed, even though the days are counted in full.
    EXPECT_EQ(c.PC.filas().last().COEF, 500);  // the period as typed

    c.vaciar();
    // Before the part-time change the 1,5 rule still applies: 60 days × 0,5 × 1,5 = 45.
    hecho("30/09/2023");
    anyadir(kRegGeneral, "01/01/2023", "01/03/2023", "500", true);
    calcular();
    EXPECT_EQ(c.totales.carencia.LTotal, QStringLiteral("45,0"));  // 60 days at 750
}

TEST_F(Jubilacion, RegimeFilterAndPerRegimeTable)
{
    hecho("01/01/2000");
    anyadir(kRegGeneral, "01/01/1990", "31/12/1990", "500", true);
    anyadir(kRegAutonomos, "01/01/1991", "31/12/1991");
    // With Autonomos marked, D is 365, which is that regime's days alone. The General period's
    // 273,75 is not counted.
    c.ListaReg[kRegAutonomos] = true;
    calcular();
    EXPECT_DOUBLE_EQ(c.totales.carencia.D, 365);

    CuadroRegimen cuadro;
    // The table gives each regime its plain days, its days with 1,5 applied and its extra-payment
    // days, and clears ListaReg. TextoCuadro leaves zero blank and shows other values with one
    // decimal.
    ASSERT_FALSE(c.CuadroRegimenes(cuadro));
    EXPECT_DOUBLE_EQ(cuadro[kRegGeneral].dias, 182.5);
    EXPECT_DOUBLE_EQ(cuadro[kRegGeneral].dias15, 273.75);
    EXPECT_DOUBLE_EQ(cuadro[kRegGeneral].cuota, 30);
    EXPECT_DOUBLE_EQ(cuadro[kRegAutonomos].dias, 365);
    EXPECT_DOUBLE_EQ(cuadro[kRegAutonomos].cuota, 60);
    EXPECT_DOUBLE_EQ(cuadro[kRegHogar].dias, 0);
    EXPECT_FALSE(c.ListaReg[kRegAutonomos]);  // the filter is cleared
    EXPECT_EQ(TextoCuadro(0), QString());
    EXPECT_EQ(TextoCuadro(273.75), QStringLiteral("273,8"));
}

TEST_F(Jubilacion, FailedCalculationKeepsThePreviousTotals)
{
    hecho("01/01/2000");
    anyadir(kRegGeneral, "01/01/1990", "31/12/1990");
    calcular();
    // The 351 one-day rows added to the year already stored are too many for the period table. The
    // calculation then fails and the totals from the previous run stay.
    for (int i = 0; i < 351; ++i) {
        PeriodoCotizado p;
        p.FINI = p.FFIN = QDate(1970, 1, 1).addDays(2 * i);
        p.NOMREGIM = NombreRegimen(kRegGeneral);
        c.anyadir(p);
    }
    const auto r = c.calcular();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->mensaje, QStringLiteral("Ya no se pueden introducir más periodos\nError"));
    EXPECT_DOUBLE_EQ(c.totales.carencia.D, 365);
}

TEST_F(Jubilacion, StagesAndPriorities)
{
    hecho("01/01/2000");
    anyadir(kRegGeneral, "01/01/1990", "30/06/1990");
    anyadir(kRegAutonomos, "01/04/1990", "31/12/1990");
    QStringList etapas;
    // calcular reports each stage to the callback, in order, as a padded label.
    ASSERT_FALSE(c.calcular([&](const QString& e) { etapas << e; }));
    EXPECT_EQ(etapas, (QStringList{"Cálculo carencia      ", "Cálculo carencia esp. ", "Cálculo SOVI          ",
                                   "Cálculo RESUMEN       "}));
    // The overlapping General (January–June) and Autonomos (April–December) periods become three
    // rows. The overlap in the middle goes to the regime first in ListaPrior, which is General by
    // default.
    ASSERT_EQ(c.PC2.filas().size(), 3);
    EXPECT_EQ(c.PC2.filas()[1].REGIMEN, kRegGeneral);

    // After Autonomos is moved to priority 0 the overlap goes to it. A name not in the list gets
    // kPrioridadFuera.
    c.moverPrioridad(kRegAutonomos, 0);
    EXPECT_EQ(c.prioridad(NombreRegimen(kRegAutonomos)), 0);
    EXPECT_EQ(c.prioridad(QStringLiteral("Cot.Asimilada")), kPrioridadFuera);
    calcular();
    EXPECT_EQ(c.PC2.filas()[1].REGIMEN, kRegAutonomos);

    c.vaciar();
    // vaciar restores the default priority order and empties PC.
    EXPECT_EQ(c.ListaPrior, NombresRegimen());
    EXPECT_EQ(c.PC.cuenta(), 0);
}

TEST(Listados, ColumnsAndOneRowPerPeriod)
{
    PeriodoCotizado p;
    p.FINI = fecha("01/01/1990");
    p.FFIN = fecha("31/12/1990");
    p.COEF = 500;
    p.P15 = true;
    p.DIAS = 273.75;
    p.DIASCUOTA = 30;
    p.NOMREGIM = NombreRegimen(kRegGeneral);
    // There is one row per period under fixed headings. X15 shows as "Sí" and the days have one
    // decimal.
    const Listado l = ListadoPeriodos(QStringLiteral("Periodos cotizados"), {p});
    EXPECT_EQ(l.columnas, (QStringList{"Desde", "Hasta", "Coef.", "X 1.5", "Dias", "Dias cuota", "Régimen"}));
    ASSERT_EQ(l.filas.size(), 1);
    EXPECT_EQ(l.filas[0], (QStringList{"01/01/1990", "31/12/1990", "500", "Sí", "273,8", "30,0", "General     "}));
}

// Law 24/1997 widened the window of the specific period on 05/08/1997 and again
// with 1998.
TEST(Carencia, YearsOfTheSpecificWindowByCausingDate)
{
    // The window length in years changes with the causing date: 8, then 10 from 05/08/1997, then
    // 15 from 1998.
    const std::pair<const char*, int> casos[] = {
        {"04/08/1997", 8}, {"05/08/1997", 10}, {"31/12/1997", 10}, {"01/01/1998", 15}, {"01/01/2026", 15},
    };
    for (const auto& [fhcau, anys] : casos)
        EXPECT_EQ(AnysCarenciaEspecifica(fecha(fhcau)), anys) << fhcau;
}
