// The text import on pastes of up to a megabyte: the paste area's filter, the
// reading of the pasted lines and of one arithmetic line. Each must stay linear,
// a megabyte well under a second (the complexity line shows the growth).
#include "bases/importar.h"

#include <benchmark/benchmark.h>

#include <QString>

namespace {

// `bytes` of the text, its pattern repeated.
QString deLargo(const QString& patron, qsizetype bytes)
{
    return patron.repeated(bytes / patron.size() + 1).left(bytes);
}

void BM_FiltroDelAreaDePegado(benchmark::State& state)
{
    const QString texto = deLargo(QStringLiteral("Enero 1.234,56\t-x\r\n"), state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(qv::FiltrarTextoPegado(texto));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FiltroDelAreaDePegado)
    ->RangeMultiplier(4)
    ->Range(1 << 14, 1 << 20)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

void BM_PegarLineasConBasesYCabeceras(benchmark::State& state)
{
    const QString portapapeles =
        deLargo(QStringLiteral("Mes Base\r\nEnero 1.234,56\r\nTotal 1E20\r\n"), state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(qv::PegarTexto(QString(), portapapeles, {0, true}));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PegarLineasConBasesYCabeceras)
    ->RangeMultiplier(4)
    ->Range(1 << 14, 1 << 20)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// One pasted line of sums and products, as long as the paste.
void BM_ExpresionDeUnaLinea(benchmark::State& state)
{
    QString linea = deLargo(QStringLiteral("1,5*2+3-1+"), state.range(0));
    while (!linea.back().isDigit())
        linea.chop(1);
    for (auto _ : state) {
        const auto v = qv::EvaluarExpresion(linea);
        if (!v)
            state.SkipWithError("the line gave no value");
        benchmark::DoNotOptimize(v);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ExpresionDeUnaLinea)
    ->RangeMultiplier(4)
    ->Range(1 << 14, 1 << 20)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace
