// The CPI update indices of the longest period, on the shipped database.
#include "engine/ipc.h"
#include "engine/periodo.h"
#include "refdata/refdata.h"

#include <benchmark/benchmark.h>

namespace {

// 420 months back from December 2025: every path, base 2021, IPC92 and 2001.
void BM_LlenarIndices420Meses(benchmark::State& state)
{
    QString error;
    auto db = qv::refdata::RefData::open(QStringLiteral(QV_SHIPPED_DB), error);
    if (!db) {
        state.SkipWithError("no database");
        return;
    }
    QStringList mensajes;
    qv::Supuesto caso;
    caso.UltMes = qv::MesIndicado::leer(QStringLiteral("12/2025"));
    caso.DesdeAny = 2025;
    caso.NumMeses = qv::kMaxMeses;
    qv::ClavesDelPeriodo(caso);
    qv::LlenarIndices(caso, *db, 2.5, mensajes);  // tables read into memory
    for (auto _ : state) {
        auto r = qv::LlenarIndices(caso, *db, 2.5, mensajes);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_LlenarIndices420Meses)->Unit(benchmark::kMicrosecond);

}  // namespace
