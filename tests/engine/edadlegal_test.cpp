/*
 * Checks the legal-age engine: reading contributed days as years and months, the yearly scale of
 * age and contribution threshold, the age check on a date, the search for the first day the
 * ordinary age is met, the early-retirement age, and the date of the right. Fixed rows come from
 * the published scale. The last test compares the engine's searches with the plain day-by-day
 * searches written here, over 3000 cases drawn from a fixed seed, so every run sees the same
 * cases.
 */
#include "engine/edadlegal.h"

#include "common/texts.h"
#include "engine/fechas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using namespace qv;

namespace {

// Takes day, month and year in the order the rows write dates, and builds QDate from them in its
// year-first order.
QDate d(int day, int month, int year)
{
    return QDate(year, month, day);
}

// Dates are compared as formatted text, so failures print them readable and an invalid date
// compares by its formatted form.
std::string t(const QDate& date)
{
    return formatDate(date).toStdString();
}

}  // namespace

TEST(EdadLegalCotizacion, DaysReadAsYearsAndMonths)
{
    struct Case {
        double dias;
        double anysMesos;
    };
    // The packed value is years plus months / 100. A whole 365 days alone reads 0,12, while 366
    // reads 1. Negative counts read 0. A half day past 14052 reads like 14053.
    const Case cases[] = {
        {0, 0},        {30, 0},        {31, 0.01},     {364, 0.11},   {365, 0.12},  // a whole year alone reads 0,12
        {366, 1},      {730, 2},       {12866, 35.02}, {12867, 35.03}, {14052, 38.05},
        {14053, 38.06}, {14052.5, 38.06}, {-10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dias);
        EXPECT_EQ(CotizacionAnysMeses(c.dias).empaquetado(), c.anysMesos);
    }
}

// Figures of the scale in RDLeg 8/2015 (TRLGSS), DT 7ª ("Aplicación paulatina de la
// edad de jubilación y de los años de cotización").
TEST(EdadLegalTabla, AgreesWithThePublishedScale)
{
    struct Case {
        int anyo;
        int cotAnys, cotMeses;    // contribution that keeps 65
        int edadAnys, edadMeses;  // age otherwise
    };
    const Case ley[] = {
        {2013, 35, 3, 65, 1}, {2018, 36, 6, 65, 6}, {2019, 36, 9, 65, 8}, {2021, 37, 3, 66, 0},
        {2025, 38, 3, 66, 8}, {2026, 38, 3, 66, 10}, {2027, 38, 6, 67, 0}, {2040, 38, 6, 67, 0},
    };
    for (const Case& c : ley) {
        SCOPED_TRACE(c.anyo);
        // For each row, the threshold days keep the age at 65, and one day fewer gives the row's
        // own age. Before 2013 any count keeps 65.
        const double dias = CalcularDiasAAMM(c.cotMeses, c.cotAnys);
        EXPECT_EQ(EdadLegal(dias, c.anyo), (AnysMeses{65, 0}));
        EXPECT_EQ(EdadLegal(dias - 1, c.anyo), (AnysMeses{c.edadAnys, c.edadMeses}));
    }
    EXPECT_EQ(EdadLegal(0, 2012), (AnysMeses{65, 0}));
    EXPECT_EQ(EdadLegal(20000, 2012), (AnysMeses{65, 0}));
}

TEST(EdadLegalTabla, DaysColumnIsTheFirstWholeCountOfTheThreshold)
{
    ASSERT_EQ(TablaEdadLegal.front().desde, QDate(2013, 1, 1));
    ASSERT_EQ(TablaEdadLegal.back().desde, QDate(2027, 1, 1));
    int anyo = 2012;
    // Rows run one a year from 2013 to 2027. The days column is the smallest whole count whose
    // years-and-months reading reaches the row's contribution.
    for (const FilaLegal<EdadLegalDelAnyo>& f : TablaEdadLegal) {
        SCOPED_TRACE(f.desde.year());
        EXPECT_EQ(f.desde, QDate(++anyo, 1, 1));
        EXPECT_GE(CotizacionAnysMeses(f.valores.diasCotizacion65), f.valores.cotizacion65);
        EXPECT_LT(CotizacionAnysMeses(f.valores.diasCotizacion65 - 1), f.valores.cotizacion65);
    }
}

TEST(EdadLegalCumple, AgeAgainstTheLegalAgeOfTheDatesYear)
{
    struct Case {
        double dias;
        double edad;
        QDate fecha;
        double esperado;
    };
    // Both functions return the age when it meets the legal age for the date's year, and zero when
    // it does not. With 13961 days, one short of 13962, 2026 asks for 66,10, so 66,09 fails.
    const Case cases[] = {
        {1000, 65, d(31, 12, 2012), 65},        // before the scale, always 65
        {1000, 65, d(1, 1, 2013), 0},           // 65,01 needed
        {1000, 65.01, d(1, 1, 2013), 65.01},
        {12867, 65, d(30, 6, 2013), 65},        // threshold met: 65 stays
        {13962, 65.02, d(1, 1, 2026), 65.02},   // 2026 keeps 38 years 3 months
        {13961, 66.09, d(1, 1, 2026), 0},
        {13961, 66.1, d(1, 1, 2026), 66.1},
        {14052, 66.11, d(1, 1, 2031), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(t(c.fecha) + " " + std::to_string(c.dias));
        const AnysMeses edad = AnysMeses::deEmpaquetado(c.edad);
        EXPECT_EQ(CumpleEdadOrdL27(c.dias, edad, c.fecha).empaquetado(), c.esperado);
        EXPECT_EQ(ComprobarArt161a(c.dias, edad, c.fecha).empaquetado(), c.esperado);
    }
}

TEST(EdadLegalOrdinaria, FirstDayTheLegalAgeIsMet)
{
    // Calculjubord returns the first date and the age reached then. When continua is set, the
    // contribution grows by a day each day from datos. For example, 14100 on 01/04/2027 is 14100 −
    // 90 = 14010 on 01/01/2027. With a fixed contribution the result waits for the 67th birthday.
    struct Case {
        const char* what;
        double dias;
        bool continua;
        QDate nacimiento, datos;
        QDate fecha;
        double edad;
    };
    const Case cases[] = {
        {"threshold met on the 65th birthday", 14053, true, d(1, 1, 1962), d(1, 1, 2027), d(1, 1, 2027), 65},
        {"threshold reached 53 days later", 14000, true, d(1, 1, 1962), d(1, 1, 2027), d(23, 2, 2027), 65.01},
        {"fixed contribution waits for 67", 14000, false, d(1, 1, 1962), d(1, 1, 2027), d(1, 1, 2029), 67},
        {"contribution projected back from a later date", 14100, true, d(1, 1, 1962), d(1, 4, 2027),
         d(13, 2, 2027), 65.01},  // 14100 - 90 = 14010 on 01/01/2027
        {"66,04 in 2024 goes on to 66,06", 9000, true, d(15, 6, 1958), d(1, 1, 2020), d(15, 12, 2024), 66.06},
        {"66,06 in 2025 goes on to 66,08", 9000, true, d(15, 8, 1958), d(1, 1, 2020), d(15, 4, 2025), 66.08},
        {"65 before 2013", 100, true, d(10, 5, 1947), d(1, 1, 2012), d(10, 5, 2012), 65},
        // The row's 65,01 is only counted from 03/03 for a birth on 31/01.
        {"threshold on 01/03 before the row's age", 12867, true, d(31, 1, 1948), d(1, 3, 2013), d(1, 3, 2013), 65},
        {"born 29/02: 65 counted on 01/03", 20000, true, d(29, 2, 1960), d(1, 1, 2025), d(1, 3, 2025), 65},
        {"born 29/02, the 2025 age", 5000, true, d(29, 2, 1960), d(1, 1, 2025), d(29, 12, 2026), 66.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const JubilacionOrdinaria r = Calculjubord(c.dias, c.continua, c.nacimiento, c.datos);
        EXPECT_EQ(t(r.fecha), t(c.fecha));
        EXPECT_EQ(r.edad.empaquetado(), c.edad);
    }
}

TEST(EdadLegalOrdinaria, InvalidDatesGiveTheEmptyResult)
{
    // Without a birth date the result is an invalid date with zero age. Without a data date the
    // result falls on the 67th birthday, 01/01/2029, still with zero age.
    const JubilacionOrdinaria sinNacimiento = Calculjubord(14000, true, QDate(), d(1, 1, 2027));
    EXPECT_FALSE(sinNacimiento.fecha.isValid());
    EXPECT_TRUE(sinNacimiento.edad.esCero());
    const JubilacionOrdinaria sinDatos = Calculjubord(14000, true, d(1, 1, 1962), QDate());
    EXPECT_EQ(t(sinDatos.fecha), "01/01/2029");
    EXPECT_TRUE(sinDatos.edad.esCero());
    EXPECT_TRUE(CalcularEdadJubilacionAnticipada(14000, QDate(), d(1, 1, 1962)).esCero());
    EXPECT_TRUE(CalcularEdadJubilacionAnticipada(14000, d(1, 1, 2027), QDate()).esCero());
}

TEST(EdadLegalAnticipada, AgeAtWhichTheLegalAgeIsMet)
{
    struct Case {
        const char* what;
        double dias;
        QDate datos, nacimiento;
        double edad;
    };
    // Each row gives the early-retirement age expected. After the 67th birthday the answer is 67
    // whatever the days.
    const Case cases[] = {
        {"after the 67th birthday", 1000, d(2, 1, 2029), d(1, 1, 1962), 67},
        {"threshold met at 65", 14053, d(1, 1, 2027), d(1, 1, 1962), 65},
        {"threshold reached during the search", 14000, d(1, 1, 2027), d(1, 1, 1962), 65.01},
        {"data before 65, projected to the birthday", 13000, d(1, 1, 2024), d(1, 1, 1962), 65},
        {"short career waits for 67", 5000, d(1, 1, 2025), d(1, 1, 1962), 67},
        {"born 29/02: 65 on 28/02", 20000, d(28, 2, 2025), d(29, 2, 1960), 65},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CalcularEdadJubilacionAnticipada(c.dias, c.datos, c.nacimiento).empaquetado(), c.edad);
    }
}

TEST(EdadLegalDerecho, DateOfTheRightToOrdinaryRetirement)
{
    struct Case {
        const char* what;
        double dias;
        QDate fecha, nacimiento;
        QDate esperada;
    };
    // The right is dated at the latest of the threshold, the legal age and fifteen years. For the
    // last row, 5000 days need 475 more to reach 5475 (15 × 365), counted from 01/01/2027 through
    // leap 2028 to 20/04/2028.
    const Case cases[] = {
        {"threshold already met", 14053, d(1, 1, 2027), d(1, 1, 1962), d(1, 1, 2027)},
        {"before 2013", 100, d(1, 6, 2012), d(1, 6, 1947), d(1, 6, 2012)},
        {"threshold reached first", 14000, d(1, 1, 2027), d(1, 1, 1962), d(23, 2, 2027)},
        {"legal age reached first", 10000, d(1, 1, 2027), d(1, 7, 1960), d(1, 7, 2027)},
        {"15 years reached last", 5000, d(1, 1, 2027), d(1, 7, 1960), d(20, 4, 2028)},  // 475 days
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(t(calcularDchoJubLegal(c.dias, c.fecha, c.nacimiento)), t(c.esperada));
    }
}

namespace {

// The searches as the rules state them: one day after another.
JubilacionOrdinaria calculjubordDiaADia(double dias, bool continua, const QDate& nacimiento, const QDate& datos)
{
    // The contribution on the 65th birthday is projected from datos by the days between them when
    // continuing. Then each day up to the 99th birthday is tested with the age in whole years and
    // months. If no day passes, the result is the 67th birthday with zero age.
    const QDate f65 = CalcularFechaXXanys(65, nacimiento);
    const QDate f99 = CalcularFechaXXanys(99, nacimiento);
    double k = continua ? dias + double(datos.daysTo(f65)) : dias;
    for (QDate dia = f65; dia <= f99; dia = dia.addDays(1)) {
        const Intervalo i = CalculoDMAentrefechas(nacimiento, dia);
        const AnysMeses r = CumpleEdadOrdL27(k, AnysMeses{i.anys, i.meses}, dia);
        if (!r.esCero())
            return {dia, r};
        if (continua)
            ++k;
    }
    return {CalcularFechaXXanys(67, nacimiento), {}};
}

AnysMeses anticipadaDiaADia(double dias, const QDate& datos, const QDate& nacimiento)
{
    // After the 67th birthday the answer is 67. Otherwise the search starts on the later of datos
    // and the 65th birthday, with the days projected to that start, adding one day of contribution
    // per day. It stops at 67 on the 67th birthday.
    const QDate f65 = CalcularFechaXXanys(65, nacimiento);
    const QDate f67 = CalcularFechaXXanys(67, nacimiento);
    if (datos > f67)
        return {67, 0};
    QDate dia = datos >= f65 ? datos : f65;
    double k = datos >= f65 ? dias : dias + double(datos.daysTo(f65));
    for (;;) {
        const Edad e = CalculaEdad(dia, nacimiento);
        // Builds the packed age through text, e.g. 65 years 1 month becomes "65,01" and reads as
        // 65.01, with two-digit months so that 10 months read as ,10.
        const double edad = readNumber(QStringLiteral("%1,%2").arg(e.anys).arg(e.meses, 2, 10, QLatin1Char('0')));
        const AnysMeses r = ComprobarArt161a(k, AnysMeses::deEmpaquetado(edad), dia);
        if (!r.esCero())
            return r;
        dia = dia.addDays(1);
        ++k;
        if (dia == f67)
            return {67, 0};
    }
}

// Births across the scale, month ends and 29/02 over-represented; contributions
// around the threshold of the 65th birthday's year, some with a fraction of a day.
struct Muestra {
    QDate nacimiento;
    QDate datos;
    double dias;
    bool continua;
};

std::vector<Muestra> muestras(int n)
{
    // The fixed seed makes the samples the same on every run. entre gives an integer in [lo, hi]
    // inclusive.
    std::mt19937 gen(20130101);
    const auto entre = [&](int lo, int hi) { return lo + int(gen() % unsigned(hi - lo + 1)); };
    std::vector<Muestra> r;
    for (int i = 0; i < n; ++i) {
        QDate nacimiento = d(1, 1, 1944).addDays(entre(0, 23 * 365));
        // Every fourth sample is moved to the last day of its month, and some of the others to
        // 29/02 of a leap year from 1948 to 1964.
        if (i % 4 == 1)
            nacimiento = QDate(nacimiento.year(), nacimiento.month(), 1).addMonths(1).addDays(-1);
        if (i % 16 == 2)
            nacimiento = d(29, 2, 1948 + 4 * entre(0, 4));
        const QDate f65 = CalcularFechaXXanys(65, nacimiento);
        // The threshold row is that of the 65th birthday's year, clamped to the table's 2013–2027.
        // The days fall from 900 below it to 500 above it, with some samples drawn across
        // 3000–16000 and some given an extra half day.
        const int anyo = std::clamp(f65.year(), 2013, 2027);
        const EdadLegalDelAnyo& fila = TablaEdadLegal[std::size_t(anyo - 2013)].valores;
        double dias = fila.diasCotizacion65 + entre(-900, 500);
        if (i % 5 == 3)
            dias = entre(3000, 16000);
        if (i % 7 == 4)
            dias += 0.5;
        // The data date falls between 2000 days before and 900 days after the 65th birthday. Two
        // samples in three continue contributing.
        r.push_back({nacimiento, f65.addDays(entre(-2000, 900)), dias, i % 3 != 0});
    }
    return r;
}

}  // namespace

TEST(EdadLegalBusqueda, SameFirstDayAsTheDayByDaySearch)
{
    // ASSERT stops at the first disagreement, and the trace prints the sample that caused it, with
    // " c" when it continues contributing.
    for (const Muestra& m : muestras(3000)) {
        SCOPED_TRACE(t(m.nacimiento) + " " + t(m.datos) + " " + std::to_string(m.dias) + (m.continua ? " c" : ""));
        const JubilacionOrdinaria esperado = calculjubordDiaADia(m.dias, m.continua, m.nacimiento, m.datos);
        const JubilacionOrdinaria r = Calculjubord(m.dias, m.continua, m.nacimiento, m.datos);
        ASSERT_EQ(t(r.fecha), t(esperado.fecha));
        ASSERT_EQ(r.edad, esperado.edad);
        ASSERT_EQ(CalcularEdadJubilacionAnticipada(m.dias, m.datos, m.nacimiento),
                  anticipadaDiaADia(m.dias, m.datos, m.nacimiento));
    }
}
