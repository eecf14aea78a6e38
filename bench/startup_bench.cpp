// Start-up of the data module and the row-in-force lookup, on the shipped database.
#include "app/modulodatos.h"
#include "refdata/refdata.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

namespace {

// Discards every message, so start-up warnings produce no output while the benchmark is timed.
class Silent : public qv::Avisos {
public:
    void mensaje(const QString&) override {}
};

void BM_DataModuleStartUp(benchmark::State& state)
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("c.ini")), QSettings::IniFormat);
    Silent avisos;
    // All three folder paths point at one temporary folder, the first with a trailing slash added;
    // the last two fields are left empty.
    const qv::Paths paths{dir.path() + QLatin1Char('/'), dir.path(), dir.path(), {}, {}};
    for (auto _ : state) {
        // A new module is built and started on each iteration, always with the same settings
        // object; BDErronea flags a start-up that failed.
        qv::ModuloDatos md(paths, settings, avisos, QStringLiteral(QV_SHIPPED_DB));
        md.DataModuleCreate();
        if (md.BDErronea)
            state.SkipWithError("start-up failed");
    }
}
BENCHMARK(BM_DataModuleStartUp)->Unit(benchmark::kMillisecond);

void BM_RowInForce(benchmark::State& state)
{
    QString error;
    auto db = qv::refdata::RefData::open(QStringLiteral(QV_SHIPPED_DB), error);
    // Four months, used in turn, so that each lookup asks for a different month from the one
    // before it.
    const QStringList months = {QStringLiteral("199001"), QStringLiteral("200507"), QStringLiteral("201808"),
                                QStringLiteral("203012")};
    int i = 0;
    for (auto _ : state) {
        auto row = db->minInForce(months[i++ % months.size()]);
        benchmark::DoNotOptimize(row);
    }
}
BENCHMARK(BM_RowInForce)->Unit(benchmark::kMicrosecond);

}  // namespace
