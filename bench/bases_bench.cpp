// "Todo mínimos" over the longest period, on the shipped database.
#include "bases/herramientas.h"
#include "bases/minimos.h"
#include "bases/tablabases.h"
#include "cases/nuevo.h"
#include "refdata/refdata.h"

#include <benchmark/benchmark.h>

namespace {

// 420 months back from December 2025: rows of every year, and the years
// before the first row.
void BM_TodoMinimos420Meses(benchmark::State& state)
{
    QString error;
    auto db = qv::refdata::RefData::open(QStringLiteral(QV_SHIPPED_DB), error);
    if (!db) {
        state.SkipWithError("no database");
        return;
    }
    const auto estimaciones = db->estimates().value_or(qv::refdata::EstimaLinealRow{});
    qv::Minimos minimos(*db, estimaciones);
    qv::Supuesto caso;
    qv::LimpiarTablaBases(caso);
    caso.UltMes = qv::MesIndicado::leer(QStringLiteral("12/2025"));
    caso.NumMeses = qv::kMaxMeses;
    caso.ComboMinReg = 1;
    qv::TablaBases tabla(caso, minimos);
    tabla.LlenarTablaPantalla();
    qv::MTodoMin(tabla);  // MIN rows read into memory
    for (auto _ : state) {
        qv::MTodoMin(tabla);
        benchmark::DoNotOptimize(caso.Bases);
    }
}
BENCHMARK(BM_TodoMinimos420Meses)->Unit(benchmark::kMicrosecond);

}  // namespace
