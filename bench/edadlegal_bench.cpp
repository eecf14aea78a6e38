// The legal-age rules, called by every early- and delayed-retirement rule and many
// times by the simulator's searches.
#include "engine/edadlegal.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

struct Caso {
    double dias;
    QDate nacimiento;
    QDate datos;
};

// Threshold met at 65, reached during the search, never reached (67), before 2013,
// a 29/02 birth and a legal age that moves on with the year.
const std::array<Caso, 6> kCasos = {{
    {14053, QDate(1962, 1, 1), QDate(2027, 1, 1)},
    {14000, QDate(1962, 1, 1), QDate(2027, 1, 1)},
    {5000, QDate(1962, 5, 31), QDate(2024, 3, 1)},
    {9000, QDate(1947, 10, 10), QDate(2010, 1, 1)},
    {13000, QDate(1960, 2, 29), QDate(2023, 6, 1)},
    {9000, QDate(1958, 8, 15), QDate(2020, 1, 1)},
}};

void BM_CumpleEdadOrdL27(benchmark::State& state)
{
    std::size_t i = 0;
    for (auto _ : state) {
        const Caso& c = kCasos[i++ % kCasos.size()];
        benchmark::DoNotOptimize(qv::CumpleEdadOrdL27(c.dias, {66, 4}, c.datos));
    }
}
BENCHMARK(BM_CumpleEdadOrdL27);

void BM_Calculjubord(benchmark::State& state)
{
    std::size_t i = 0;
    for (auto _ : state) {
        const Caso& c = kCasos[i++ % kCasos.size()];
        benchmark::DoNotOptimize(qv::Calculjubord(c.dias, qv::CotizacionContinua, c.nacimiento, c.datos));
    }
}
BENCHMARK(BM_Calculjubord)->Unit(benchmark::kMicrosecond);

// The longest search: a short career that only meets 67.
void BM_CalculjubordHasta67(benchmark::State& state)
{
    const Caso& c = kCasos[2];
    for (auto _ : state)
        benchmark::DoNotOptimize(qv::Calculjubord(c.dias, qv::CotizacionContinua, c.nacimiento, c.datos));
}
BENCHMARK(BM_CalculjubordHasta67)->Unit(benchmark::kMicrosecond);

void BM_CalcularEdadJubilacionAnticipada(benchmark::State& state)
{
    std::size_t i = 0;
    for (auto _ : state) {
        const Caso& c = kCasos[i++ % kCasos.size()];
        benchmark::DoNotOptimize(qv::CalcularEdadJubilacionAnticipada(c.dias, c.datos, c.nacimiento));
    }
}
BENCHMARK(BM_CalcularEdadJubilacionAnticipada)->Unit(benchmark::kMicrosecond);

void BM_calcularDchoJubLegal(benchmark::State& state)
{
    std::size_t i = 0;
    for (auto _ : state) {
        const Caso& c = kCasos[i++ % kCasos.size()];
        benchmark::DoNotOptimize(qv::calcularDchoJubLegal(c.dias, c.datos, c.nacimiento));
    }
}
BENCHMARK(BM_calcularDchoJubLegal)->Unit(benchmark::kMicrosecond);

}  // namespace
