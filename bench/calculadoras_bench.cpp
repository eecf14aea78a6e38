// The side calculators the user waits on: the month comparison over five years
// (60 regulatory bases) and a qualifying-period calculation over a long career.
#include "calculators/carencia.h"
#include "calculators/mes25.h"
#include "engine/periodo.h"
#include "refdata/refdata.h"

#include <benchmark/benchmark.h>

namespace {

// A case of 2022 with its 420 months typed.
qv::Supuesto casoCompleto()
{
    qv::Supuesto c;
    c.legislacion = qv::Legislacion::L27;
    c.FNac = qv::FechaIndicada::leer(QStringLiteral("10/09/1958"));
    c.FHCau = qv::FechaIndicada::leer(QStringLiteral("15/01/2022"));
    c.UltMes = qv::MesIndicado::leer(QStringLiteral("11/2021"));
    c.DesdeAny = 2021;
    c.NumMeses = qv::kMaxMeses;
    c.Divisor = qv::NumeroIndicado::leer(qv::textoDivisor(c.NumMeses, 0));
    qv::ClavesDelPeriodo(c);
    c.TipoBase.fill(qv::TipoBaseMes());
    for (int k = 1; k <= c.NumMeses; ++k) {
        c.Bases[k] = qv::NumeroIndicado::leer(QString::number(3000 - 5 * k) + QStringLiteral(",00"));
        c.MonedaBase[k] = qv::MonedaMes::euros();
    }
    return c;
}

void BM_Mes25CincoAnyos(benchmark::State& state)
{
    QString error;
    const auto bd = qv::refdata::RefData::open(QStringLiteral(QV_SHIPPED_DB), error);
    const qv::Supuesto caso = casoCompleto();
    qv::EstudioMes25 estudio(*bd, caso, bd->estimates().value_or(qv::refdata::EstimaLinealRow{}));
    qv::TablaAnyo tabla;
    estudio.TablaDelAnyo(tabla);  // tables read into memory
    // The last of the five years compares both bases of RDL 2/2023 each month.
    for (auto _ : state) {
        for (int y = 2022; y <= 2026; ++y) {
            estudio.Y = y;
            auto r = estudio.TablaDelAnyo(tabla);
            benchmark::DoNotOptimize(r);
        }
    }
}
BENCHMARK(BM_Mes25CincoAnyos)->Unit(benchmark::kMillisecond);

void BM_CarenciaJubilacionCuarentaPeriodos(benchmark::State& state)
{
    qv::CarenciaJubilacion c;
    QStringList avisos;
    c.tomarDelCaso(QStringLiteral("31/12/2012"), QStringLiteral("01/01/1950"), true, avisos);
    // Forty years of two overlapping jobs a year in changing regimes.
    for (int y = 1970; y < 2010; ++y) {
        qv::PeriodoCotizado p;
        p.REGIMEN = y % 3;
        p.NOMREGIM = qv::NombreRegimen(p.REGIMEN);
        p.FINI = QDate(y, 1, 1);
        p.FFIN = QDate(y, 9, 30);
        c.anyadir(p);
        p.REGIMEN = (y + 1) % 5;
        p.NOMREGIM = qv::NombreRegimen(p.REGIMEN);
        p.FINI = QDate(y, 6, 1);
        p.FFIN = QDate(y, 12, 31);
        p.COEF = 500;
        p.P15 = true;
        c.anyadir(p);
    }
    for (auto _ : state) {
        auto r = c.calcular();
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_CarenciaJubilacionCuarentaPeriodos)->Unit(benchmark::kMillisecond);

}  // namespace
