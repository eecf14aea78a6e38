/*
 * Tests the legal parameter tables: a three-row int table pins down how enVigor picks the row in
 * force at a date, and loops over the named tables check their date order, their sources and the
 * figures that must agree between tables. Each row is a FilaLegal with a start date desde, its
 * valores and a fuente. enVigor returns a pointer to the row in force, or nullptr when no row
 * applies.
 */
#include "engine/parametroslegales.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace qv;

namespace {

// The second field of the source is left empty; the rows start on 1 Jan 2013, 17 Mar 2013 and the
// leap day 29 Feb 2020, so each boundary case below falls on a real day.
constexpr FuenteLegal kPrueba{"prueba", ""};
constexpr FilaLegal<int> kTabla[] = {
    {Dia(2013, 1, 1), 1, kPrueba},
    {Dia(2013, 3, 17), 2, kPrueba},
    {Dia(2020, 2, 29), 3, kPrueba},
};

// Returns the int of the row in force, or 0 when enVigor finds none.
int valorEn(const QDate& fecha)
{
    const auto* fila = enVigor(TablaLegal<int>{kTabla}, fecha);
    return fila ? fila->valores : 0;
}

}  // namespace

TEST(ParametrosLegales, ConstantDatesAreTheCalendarOnes)
{
    for (const QDate& d : {QDate(1997, 8, 5), QDate(2000, 2, 29), QDate(2013, 3, 17), QDate(2026, 12, 31)})
        EXPECT_EQ(Dia(d.year(), d.month(), d.day()), d) << d.toString(Qt::ISODate).toStdString();
}

// The row in force: none before the first row, each row from its own day on.
TEST(ParametrosLegales, RowInForceAroundEachRowsDay)
{
    struct Caso {
        QDate fecha;
        int valor;  // 0: no row
    };
    // Each row's day is tried the day before, on the day and the day after; the invalid default
    // QDate gets no row.
    const Caso casos[] = {
        {QDate(1900, 1, 1), 0}, {QDate(2012, 12, 31), 0}, {QDate(2013, 1, 1), 1},  {QDate(2013, 1, 2), 1},
        {QDate(2013, 3, 16), 1}, {QDate(2013, 3, 17), 2}, {QDate(2013, 3, 18), 2},  {QDate(2020, 2, 28), 2},
        {QDate(2020, 2, 29), 3}, {QDate(2020, 3, 1), 3},  {QDate(2099, 1, 1), 3},   {QDate(), 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fecha.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(valorEn(c.fecha), c.valor);
    }
    // An empty table yields nullptr for any date.
    EXPECT_EQ(enVigor(TablaLegal<int>{}, QDate(2020, 1, 1)), nullptr);
}

// Every table is in date order and names where its figures are written.
TEST(ParametrosLegales, TablesAreOrderedAndSourced)
{
    // A generic lambda, so each table's own row type works; the ASSERT on an empty table only
    // returns from the lambda, and the next table is still checked.
    const auto comprobar = [](auto tabla, const char* nombre) {
        SCOPED_TRACE(nombre);
        ASSERT_FALSE(tabla.empty());
        for (std::size_t i = 0; i < tabla.size(); ++i) {
            EXPECT_TRUE(tabla[i].desde.isValid());
            EXPECT_GT(std::strlen(tabla[i].fuente.articulo), 0u);
            if (i > 0) {
                // The check is strictly less-than, so two rows starting on the same day fail.
                EXPECT_LT(tabla[i - 1].desde, tabla[i].desde);
            }
        }
    };
    comprobar(TablaEdadLegal, "edad legal");
    comprobar(TablaEscalaL27, "escala L27");
    comprobar(TablaMesesL27, "meses L27");
    comprobar(TablaMesesL40, "meses L40");
    comprobar(TablaMesesExcepcion162, "meses excepción");
    comprobar(TablaBaseReguladora, "DT 40ª");
    comprobar(TablaBaseAnterior, "DT 4ª.7");
    comprobar(TablaDiasPorHijo, "días por hijo");
    comprobar(TablaRequisitosAnticipada, "requisitos anticipada");
    comprobar(TablaReduccionTrimestral, "reducción trimestral");
    comprobar(TablaReduccionMensual, "reducción mensual");
    comprobar(TablaSobreMaximo, "DT 34ª");
    comprobar(TablaMinimoDiasCarencia, "carencia Ley 40/2007");
    comprobar(TablaAnysCarenciaEspecifica, "carencia específica");
}

// DT 9ª and art. 210.1: each row of the scale reaches 100 % with its months.
TEST(ParametrosLegales, EachPercentageScaleReachesOneHundred)
{
    for (const FilaLegal<EscalaL27>& f : TablaEscalaL27) {
        SCOPED_TRACE(f.desde.year());
        const EscalaL27& e = f.valores;
        // A base of 50 % plus a months at tasa1 and b months at tasa2 must land on 100 within
        // rounding.
        EXPECT_NEAR(50 + e.a * e.tasa1 + e.b * e.tasa2, 100, 1e-9);
    }
    // The count a drops from 106 to 49 on 1 Jan 2023 and holds through 2026; from 2027 the row in
    // force is no longer transitional.
    EXPECT_EQ(enVigor(TablaEscalaL27, QDate(2022, 12, 31))->valores.a, 106);
    EXPECT_EQ(enVigor(TablaEscalaL27, QDate(2023, 1, 1))->valores.a, 49);
    EXPECT_EQ(enVigor(TablaEscalaL27, QDate(2026, 12, 31))->valores.a, 49);
    EXPECT_FALSE(enVigor(TablaEscalaL27, QDate(2027, 1, 1))->valores.transitoria);
}

// The scale before 2013: 3 a year to 25 years, 2 after, 100 at 35.
TEST(ParametrosLegales, ScaleBefore2013)
{
    // The first 10 steps add 3 each (50 to 80), the later steps add 2 each, so 20 reaches 100.
    EXPECT_EQ(PorcentajeEscalaAnterior(0), 50);
    EXPECT_EQ(PorcentajeEscalaAnterior(10), 80);
    EXPECT_EQ(PorcentajeEscalaAnterior(11), 82);
    EXPECT_EQ(PorcentajeEscalaAnterior(20), 100);
}

// The monthly tables grow with the months and fall with the contribution band;
// the DT 34ª.2 columns grow year by year up to the art. 208.2 table in 2033.
TEST(ParametrosLegales, EarlyRetirementTablesAreConsistent)
{
    // The monthly tables index by month first and band second, while SobreMaximo's tabla indexes
    // by band first; the loops below swap the indices to match.
    const ReduccionMensual& m = TablaReduccionMensual.front().valores;
    for (int t = 0; t < kTramosAnticipada; ++t) {
        SCOPED_TRACE(t);
        for (int i = 1; i < kMesesInvoluntaria; ++i)
            EXPECT_LT(m.involuntaria[i - 1][t], m.involuntaria[i][t]) << i + 1 << " months";
        for (int i = 1; i < kMesesVoluntaria; ++i)
            EXPECT_LT(m.voluntaria[i - 1][t], m.voluntaria[i][t]) << i + 1 << " months";
        // Within the same month, a higher band never reduces more than the band before it.
        for (int i = 0; t > 0 && i < kMesesVoluntaria; ++i)
            EXPECT_LE(m.voluntaria[i][t], m.voluntaria[i][t - 1]) << i + 1 << " months";
    }

    // Rows without a table are skipped; each year that has a table must be above the previous such
    // year in every cell, and the last one must equal the monthly voluntary table.
    const SobreMaximoDelAnyo* anterior = nullptr;
    for (const FilaLegal<SobreMaximoDelAnyo>& f : TablaSobreMaximo) {
        if (!f.valores.conTabla)
            continue;
        SCOPED_TRACE(f.desde.year());
        for (int t = 0; t < kTramosAnticipada; ++t) {
            for (int i = 0; anterior && i < kMesesVoluntaria; ++i)
                EXPECT_LT(anterior->tabla[t][i], f.valores.tabla[t][i]) << t << ", " << i + 1 << " months";
        }
        anterior = &f.valores;
    }
    ASSERT_NE(anterior, nullptr);
    for (int t = 0; t < kTramosAnticipada; ++t) {
        for (int i = 0; i < kMesesVoluntaria; ++i)
            EXPECT_DOUBLE_EQ(anterior->tabla[t][i], m.voluntaria[i][t]) << t << ", " << i + 1 << " months";
    }
    // No DT 34ª row is in force at 31 Dec 2023; coeficienteEntero turns on from 2026, and by 2034
    // the row has no table.
    EXPECT_EQ(enVigor(TablaSobreMaximo, QDate(2023, 12, 31)), nullptr);
    EXPECT_FALSE(enVigor(TablaSobreMaximo, QDate(2025, 12, 31))->valores.coeficienteEntero);
    EXPECT_TRUE(enVigor(TablaSobreMaximo, QDate(2026, 1, 1))->valores.coeficienteEntero);
    EXPECT_FALSE(enVigor(TablaSobreMaximo, QDate(2034, 1, 1))->valores.conTabla);
}
