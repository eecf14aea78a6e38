// The simulator's searches: earliest date, best date, reverse projection, and
// the two helpers of the earliest-date search.
#include "simulator/busquedas.h"

#include "common/texts.h"
#include "support/simulacion.h"

#include <gtest/gtest.h>

using namespace qv;
using namespace qv::simulador;

namespace {

const QDate kHoy = qvtest::kHoySimulacion;
using qvtest::simulacion;

}  // namespace

TEST(BusquedaEdadMinima, FirstDayWithARight)
{
    struct Case {
        const char* fnac;
        QDate informe;
        int dias;
        int cese;
        QDate fecha;
    };
    const Case cases[] = {
        // 2 and 4 years before the ordinary date of a 29 February birthday (01/03/2025).
        {"29/02/1960", QDate(2023, 1, 1), 14600, 0, QDate(2023, 3, 1)},
        {"29/02/1960", QDate(2023, 1, 1), 14600, 1, QDate(2021, 3, 1)},
        // Entitled from the first day the search tries: 1/1/2013 for someone 61 then.
        {"10/05/1951", QDate(2013, 1, 1), 15000, 1, QDate(2013, 1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fnac) + " cese " + std::to_string(c.cese));
        Simulacion s = simulacion(c.fnac, c.informe, c.dias);
        s.Cese = c.cese;
        const ResultadoBusqueda r = BusquedaEdadMinima(s, kHoy);
        EXPECT_EQ(r.fecha, c.fecha) << formatDate(r.fecha).toStdString();
        EXPECT_EQ(s.FHCau, c.fecha);
        EXPECT_FALSE(r.aviso);
        EXPECT_GT(evaluar(s, kHoy).PorcenFinal, 0);
        if (c.fecha > kPrimerDiaL27) {
            EXPECT_EQ(EvaluarEn(s, c.fecha.addDays(-1), kHoy, Pase::Busqueda, true).PorcenFinal, 0);
        }
    }
}

TEST(BusquedaEdadMinima, NoRightBefore100)
{
    // 2000 days and nothing more: fifteen years are never reached.
    Simulacion s = simulacion("10/05/1960", QDate(2024, 1, 1), 2000, ModoCotizacion::DiasMas);
    const ResultadoBusqueda r = BusquedaEdadMinima(s, kHoy);
    EXPECT_EQ(s.RCot, ModoCotizacion::Ninguna);  // no days to come: none more
    EXPECT_EQ(r.aviso->mensaje, QStringLiteral("No tiene cotización suficiente para jubilarse"));
    EXPECT_EQ(r.memInfo, QStringList{QStringLiteral("No tiene cotización suficiente para jubilarse.")});
    EXPECT_EQ(s.FHCau, s.Fecha2Hoy);

    // Born in 1913: the search ends at 99, before anything of 2013.
    Simulacion viejo = simulacion("10/05/1913", QDate(2013, 1, 1), 2000);
    const ResultadoBusqueda v = BusquedaEdadMinima(viejo, kHoy);
    EXPECT_EQ(v.aviso->mensaje, QStringLiteral("Objetivo no alcanzable antes de los 100 años"));
    EXPECT_EQ(v.memInfo, QStringList{QStringLiteral("Objetivo no alcanzable antes de los 100 años.")});
    EXPECT_EQ(viejo.FHCau, viejo.Fecha2Hoy);
}

TEST(BusquedaEdadMinima, ContributionsThatStopMoveTheDate)
{
    // 12500 days and 100 more: never 35 years, so no early retirement; the
    // ordinary date with 34 years 6 months is 67, on 10/05/2027.
    Simulacion s = simulacion("10/05/1960", QDate(2023, 1, 1), 12500, ModoCotizacion::DiasMas);
    s.ECotDiasMas = NumeroIndicado(100);
    const ResultadoBusqueda r = BusquedaEdadMinima(s, kHoy);
    EXPECT_FALSE(r.aviso);
    EXPECT_EQ(r.fecha, QDate(2027, 5, 10));
    const Evaluacion e = evaluar(s, kHoy);
    EXPECT_EQ(e.total.EditTotDiesCot, 12600);
    // 2027: 234 months over fifteen years at 0,19.
    EXPECT_NEAR(e.PorcenFinal, 94.46, 1e-9);
}

TEST(CalculoFechaPuedeJubilar, DayOfTheRightToOrdinaryRetirement)
{
    const Simulacion s = simulacion("01/01/1960", QDate(2020, 1, 1), 0);
    const QDate nacimiento(1960, 1, 1);
    // Never fifteen years, with or without days to come.
    EXPECT_FALSE(CalculoFechaPuedeJubilar(s, 5000, 0, QDate(2020, 1, 1), nacimiento));
    EXPECT_FALSE(CalculoFechaPuedeJubilar(s, 4000, 1000, QDate(2020, 1, 1), nacimiento));
    // Fifteen years only after 67, the days to come going on after it.
    EXPECT_EQ(CalculoFechaPuedeJubilar(s, 4000, 2000, QDate(2026, 1, 1), nacimiento), QDate(2030, 1, 15));
    // Below the threshold of the year: the legal age of the year it falls in
    // (66 y 8 m in 2026 moves on to 66 y 10 m in 2026).
    EXPECT_EQ(CalculoFechaPuedeJubilar(s, 5000, 1000, QDate(2020, 1, 1), nacimiento), QDate(2026, 11, 1));
    // Above it: 65.
    EXPECT_EQ(CalculoFechaPuedeJubilar(s, 14600, 0, QDate(2020, 1, 1), nacimiento), QDate(2025, 1, 1));
}

TEST(Puedejubant, DaysMissingForEarlyRetirement)
{
    const QDate informe(2024, 1, 1);
    struct Case {
        int cese, servicio, diasMas, total;
        QDate fecha;
        int faltan;
    };
    const Case cases[] = {
        {0, 0, 0, 12775, QDate(2025, 1, 1), 0},       // 35 years met
        {1, 0, 0, 12045, QDate(2025, 1, 1), 0},       // 33 years met
        {0, 365, 0, 12410, QDate(2025, 1, 1), 0},     // with the military service
        {0, 0, 700, 12000, QDate(2023, 9, 23), 775},  // 100 days before the report date, 700 to come
        {0, 0, 600, 12000, QDate(2023, 9, 23), -1},
        {0, 0, 900, 12000, QDate(2024, 2, 20), 775},  // 50 days after it, 850 still to come
        {0, 0, 700, 12000, QDate(2024, 2, 20), -1},
        {1, 0, 100, 12000, QDate(2023, 12, 1), 45},
    };
    for (const Case& c : cases)
        EXPECT_EQ(puedejubant(c.cese, c.servicio, c.diasMas, c.total, informe, c.fecha), c.faltan)
            << formatDate(c.fecha).toStdString() << " " << c.diasMas;
}

TEST(BusquedaJubilacionMaxima, FirstDayOfTheBestPercentage)
{
    // Continuous contribution: 100 on the ordinary date, no message.
    Simulacion s = simulacion("29/02/1960", QDate(2023, 1, 1), 14600);
    s.Mutualista = true;
    ResultadoBusqueda r = BusquedaJubilacionMaxima(s, kHoy);
    EXPECT_FALSE(s.Mutualista);
    EXPECT_EQ(r.fecha, QDate(2025, 3, 1));
    EXPECT_TRUE(r.memInfo.isEmpty());
    EXPECT_FALSE(r.aviso);

    // 12000 days and no more: the percentage of 32 years 10 months, from 67.
    s = simulacion("10/05/1962", QDate(2024, 6, 1), 12000, ModoCotizacion::Ninguna);
    r = BusquedaJubilacionMaxima(s, kHoy);
    EXPECT_EQ(r.fecha, QDate(2029, 5, 10));
    EXPECT_EQ(r.memInfo, QStringList{QStringLiteral("No se puede alcanzar el 100%")});

    // A short career contributing on reaches 100 only years after the ordinary date.
    s = simulacion("10/05/1962", QDate(2024, 6, 1), 6000);
    r = BusquedaJubilacionMaxima(s, kHoy);
    const Evaluacion e = evaluar(s, kHoy);
    EXPECT_NEAR(e.PorcenCot, 100, 1e-9);
    EXPECT_LT(EvaluarEn(s, r.fecha.addDays(-1), kHoy, Pase::Busqueda).PorcenFinal, 100);
    EXPECT_TRUE(r.memInfo.isEmpty());

    // Never fifteen years.
    s = simulacion("10/05/1962", QDate(2024, 6, 1), 2000, ModoCotizacion::Ninguna);
    r = BusquedaJubilacionMaxima(s, kHoy);
    EXPECT_EQ(r.aviso->mensaje, QStringLiteral("Objetivo no alcanzable antes de los 100 años"));
}

TEST(ProyeccionInversa, ContributionAtTheReportDateFromATotal)
{
    struct Case {
        ModoCotizacion modo;
        int total;
        const char* dias;  // "" refused
    };
    const Case cases[] = {
        {ModoCotizacion::Continuada, 12730, "12430"},
        {ModoCotizacion::DiasMas, 12730, "12330"},
        {ModoCotizacion::Ninguna, 12730, "12430"},
        {ModoCotizacion::Continuada, 299, ""},
        {ModoCotizacion::DiasMas, 399, ""},
    };
    for (const Case& c : cases) {
        Simulacion s = simulacion("10/05/1962", QDate(2024, 6, 1), 12000, c.modo);
        s.FHCau = QDate(2026, 6, 1);
        s.ECotAdicional = NumeroIndicado(30);
        s.ENumHijos = NumeroIndicado(1);
        ASSERT_FALSE(CambioNumHijos(s));
        s.ECotDiasMas = NumeroIndicado(100);
        const ResultadoRegla r = ProyeccionInversa(s, c.total);
        if (*c.dias == 0) {
            ASSERT_TRUE(r);
            EXPECT_EQ(r->mensaje, QStringLiteral("No es posible este número de días, según lo especificado \n en el "
                                                 "apartado \"Días de cotización hasta la jubilación\""));
            EXPECT_EQ(s.EditDiasCot.texto(), QStringLiteral("12000"));
            EXPECT_EQ(s.Fecha2Hoy, QDate(2024, 6, 1));
            continue;
        }
        ASSERT_FALSE(r);
        EXPECT_EQ(s.EditDiasCot.texto().toStdString(), c.dias);
        EXPECT_EQ(s.Fecha2Hoy, QDate(2026, 6, 1));
        EXPECT_EQ(s.EditAnysCotL40.texto(), QString::number(s.EditDiasCot.leido() >= 12410 ? 34 : 33));
    }
}
