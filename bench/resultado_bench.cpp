// The evaluation pass and the result run of a 420-month case, on the shipped database.
#include "caso420.h"
#include "engine/calculo.h"
#include "engine/evaluacion.h"
#include "engine/resultado.h"

#include <benchmark/benchmark.h>

namespace {

using qvbench::casoLargo;
using qvbench::Datos;

void BM_CalculaResultado420Meses(benchmark::State& state)
{
    Datos d;
    qv::Supuesto caso = casoLargo();
    qv::Estado estado;
    qv::PrepararSupuesto(caso, estado);
    // The first call runs before timing so that the reference tables are already in memory; the
    // loop then measures only the warm calculation.
    qv::CalculaResultado(caso, estado, *d.bd, d.estimaciones);  // tables read into memory
    for (auto _ : state) {
        auto r = qv::CalculaResultado(caso, estado, *d.bd, d.estimaciones);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_CalculaResultado420Meses)->Unit(benchmark::kMicrosecond);

void BM_ActualizaPantaX(benchmark::State& state)
{
    Datos d;
    qv::Supuesto caso = casoLargo();
    qv::Estado estado;
    qv::PrepararSupuesto(caso, estado);
    // Only the evaluation pass, without the result run, on the same prepared case; a new Historial
    // is made each iteration.
    for (auto _ : state) {
        qv::Historial historial;
        // evaluar takes the database but no estimates, unlike CalculaResultado above.
        auto r = qv::evaluar(caso, estado, historial, *d.bd);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_ActualizaPantaX)->Unit(benchmark::kMicrosecond);

}  // namespace
