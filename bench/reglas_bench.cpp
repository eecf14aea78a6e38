// The rules of a typical case, one by one.
#include "engine/coeficientes.h"
#include "engine/cotizacion.h"
#include "engine/evaluacion.h"
#include "engine/incapacidad.h"
#include "engine/periodo.h"

#include <benchmark/benchmark.h>

namespace {

// A single case under Law 27 with its contributed days typed and CambioDiasCot applied; each
// benchmark below calls this for its own copy, so no benchmark sees another's changes.
qv::Supuesto tipico()
{
    qv::Supuesto c;
    c.legislacion = qv::Legislacion::L27;
    c.FNac = qv::FechaIndicada::leer(QStringLiteral("10/09/1960"));
    c.FHCau = qv::FechaIndicada::leer(QStringLiteral("15/02/2025"));
    c.EditDiasCot = qv::NumeroIndicado::leer(QStringLiteral("13500"));
    c.Cese = 1;
    qv::CambioDiasCot(c);
    return c;
}

void BM_calculoporcentajeL27(benchmark::State& state)
{
    qv::Supuesto c = tipico();
    qv::Estado e;
    for (auto _ : state) {
        // A new Historial is made each iteration, so its construction is part of the measured
        // time, while the Estado is shared by all iterations.
        qv::Historial h;
        qv::calculoporcentajeL27(c, e, h);
        benchmark::DoNotOptimize(e.PorcenCot);
    }
}
BENCHMARK(BM_calculoporcentajeL27)->Unit(benchmark::kMicrosecond);

void BM_CalculoCoeficienteL27_2(benchmark::State& state)
{
    qv::Supuesto c = tipico();
    // The age of 64 years and 5 months and AnysCoef of 36 are set directly, so the coefficient
    // rule runs without the steps that come before it.
    c.EditEdad = qv::AnysMeses{64, 5};
    qv::Estado e;
    e.AnysCoef = 36;
    for (auto _ : state) {
        qv::Historial h;
        auto r = qv::CalculoCoeficienteL27_2(c, e, h);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_CalculoCoeficienteL27_2)->Unit(benchmark::kMicrosecond);

void BM_ActualizaPanta1(benchmark::State& state)
{
    qv::Supuesto c = tipico();
    qv::Estado e;
    for (auto _ : state) {
        auto r = qv::prepararSupuesto(c, e);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_ActualizaPanta1)->Unit(benchmark::kMicrosecond);

void BM_CalculaCarencia40meses(benchmark::State& state)
{
    // Fixed dates, so every iteration asks for the same calculation.
    const QDate fhcau(2025, 2, 15);
    const QDate fnac(1970, 1, 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(qv::CalculaCarencia40meses(qv::SelectorCarencia::BR, fhcau, fnac));
}
BENCHMARK(BM_CalculaCarencia40meses)->Unit(benchmark::kMicrosecond);

}  // namespace
