// The simulator's searches, each a user's wait: a full simulation is the
// evaluation at the retirement date plus both searches over every candidate
// date, with the report text. Target: under 10 ms.
#include "simulator/busquedas.h"
#include "simulator/informe.h"

#include <benchmark/benchmark.h>

namespace {

using namespace qv::simulador;

const QDate kHoy(2024, 6, 1);

struct Caso {
    const char* fnac;
    int dias;
    ModoCotizacion modo;
    int cese;
};

// A long career, a short one that only reaches the ordinary date at 67, one that
// stops and makes the earliest search move the date, and a 29 February birthday.
const Caso kCasos[] = {
    {"29/02/1960", 14600, ModoCotizacion::Continuada, 0},
    {"10/05/1962", 6000, ModoCotizacion::Continuada, 1},
    {"10/05/1960", 12500, ModoCotizacion::DiasMas, 0},
    {"15/07/1958", 12000, ModoCotizacion::Ninguna, 1},
};

Simulacion simulacion(const Caso& c)
{
    Simulacion s = NuevaSimulacion(kHoy);
    s.FNac = qv::FechaIndicada::leer(QString::fromLatin1(c.fnac));
    s.EditDiasCot = qv::NumeroIndicado(c.dias);
    CambioDiasCot(s);
    s.RCot = c.modo;
    s.ECotDiasMas = qv::NumeroIndicado(100);
    s.Cese = c.cese;
    s.FHCau = QDate(2026, 6, 1);
    return s;
}

void BM_SimulacionCompleta(benchmark::State& state)
{
    const Caso& c = kCasos[state.range(0)];
    for (auto _ : state) {
        Simulacion s = simulacion(c);
        benchmark::DoNotOptimize(evaluar(s, kHoy));
        BusquedaEdadMinima(s, kHoy);
        benchmark::DoNotOptimize(evaluar(s, kHoy));
        BusquedaJubilacionMaxima(s, kHoy);
        const Evaluacion e = evaluar(s, kHoy);
        benchmark::DoNotOptimize(GenerarInforme(s, e, e.historial.memInfo, kHoy));
    }
}
BENCHMARK(BM_SimulacionCompleta)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// One evaluation, the step of every search.
void BM_EvaluacionBusqueda(benchmark::State& state)
{
    const Simulacion s = simulacion(kCasos[0]);
    for (auto _ : state)
        benchmark::DoNotOptimize(EvaluarEn(s, QDate(2024, 3, 1), kHoy, Pase::Busqueda, true));
}
BENCHMARK(BM_EvaluacionBusqueda)->Unit(benchmark::kMicrosecond);

}  // namespace
