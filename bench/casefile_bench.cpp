// Reading a case file whole, and only the header the case search lists.
#include "cases/fichero.h"

#include <benchmark/benchmark.h>

#include <QFile>

namespace {

// The fixture path is built once, when the program loads, from QV_FIXTURES_DIR, so both benchmarks
// read the same file.
const QString kFichero = QStringLiteral(QV_FIXTURES_DIR "/cases/actual_completo.BCO");

void BM_ReadCaseFile(benchmark::State& state)
{
    qv::Configuracion config;
    qv::Supuesto caso;
    const QDate hoy(2024, 3, 10);
    for (auto _ : state) {
        // The same case object, configuration and date are passed to every iteration; a failed
        // read marks the run as skipped.
        const qv::Apertura a = qv::AbrirSupuesto(caso, kFichero, config, hoy);
        if (!a.leido)
            state.SkipWithError("not read");
    }
}
BENCHMARK(BM_ReadCaseFile)->Unit(benchmark::kMicrosecond);

void BM_ReadCaseHeader(benchmark::State& state)
{
    for (auto _ : state) {
        QFile f(kFichero);
        f.open(QIODevice::ReadOnly);
        // Only the first kLargoCabecera bytes are read and parsed, and the file is opened anew
        // each iteration, so the open is part of the measured time.
        auto c = qv::leerCabecera(f.read(qv::kLargoCabecera));
        benchmark::DoNotOptimize(c);
    }
}
BENCHMARK(BM_ReadCaseHeader)->Unit(benchmark::kMicrosecond);

}  // namespace
