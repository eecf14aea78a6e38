// The calculation report of a 420-month case (three pages) written as a PDF file.
#include "caso420.h"
#include "engine/calculo.h"
#include "reports/pintorinforme.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

namespace {

void BM_ExportarPDF420Meses(benchmark::State& state)
{
    qvbench::Datos d;
    qv::Supuesto caso = qvbench::casoLargo();
    qv::Estado estado;
    // The case is prepared and calculated once, outside the loop, so the timing covers only
    // building the report and writing the PDF.
    qv::PrepararSupuesto(caso, estado);
    const qv::Calculo c = qv::CalcularSupuesto(caso, estado, *d.bd, d.estimaciones);
    const qv::Configuracion config;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("informe.pdf"));
    for (auto _ : state) {
        const qv::InformeCalculo informe =
            qv::ConstruirInforme(caso, c.resultado, config, d.estimaciones, QDate(2026, 2, 20));
        // Each iteration writes over the same path in the temporary folder; a returned message
        // skips the run with that text.
        const auto fallo = qv::ExportarPDF(informe, path);
        if (fallo)
            state.SkipWithError(fallo->toUtf8().constData());
    }
}
BENCHMARK(BM_ExportarPDF420Meses)->Unit(benchmark::kMillisecond);

}  // namespace
