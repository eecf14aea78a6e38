// The case search over 10 000 case files written by the benchmark in a temporary
// folder (20 subfolders of 500), or in the folder named by QV_BENCH_CARPETA (kept,
// to compare other programs over the same files): the first scan of a new list, a
// second scan, and the query of the loaded list. Targets: the whole search as a
// process (quorvan-calc search) at most the time of `grep -rl` over the same
// folder, a query while typing under 10 ms, the process under 50 MB.
#include "cases/busqueda.h"
#include "cases/ficha.h"
#include "cases/fichero.h"
#include "cases/nuevo.h"
#include "common/texts.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

namespace {

constexpr int kFicheros = 10000;
constexpr int kCarpetas = 20;

const char* const kNombres[] = {"José",  "María",  "Ángel", "Lucía",      "Íñigo", "Ana",
                                "Pedro", "Begoña", "Jesús", "Mª Ángeles", "Óscar", "Rocío"};
const char* const kApellidos[] = {"Pérez",   "Núñez",  "García", "Muñoz",     "Álvarez", "López", "Martín",
                                  "Sánchez", "Ibáñez", "Gómez",  "Fernández", "Ruiz",    "Díaz",  "Peña"};

// The folder of the benchmark, written once per run (or kept from an earlier run).
QString carpeta()
{
    static QTemporaryDir temporal;
    static const QString dada = qEnvironmentVariable("QV_BENCH_CARPETA");
    static const QDir dir(dada.isEmpty() ? temporal.path() : dada);
    static bool escrita =
        !dada.isEmpty() && QFileInfo::exists(dir.filePath(QStringLiteral("carpeta19/supuesto09999.BCO")));
    if (!escrita) {
        escrita = true;
        const QDate hoy(2024, 3, 10);
        qv::Supuesto caso;
        qv::Nuevo(caso, qv::Configuracion(), hoy);
        for (int i = 0; i < kFicheros; ++i) {
            caso.Nombre = QString::fromUtf8(kNombres[i % 12]) + QLatin1Char(' ')
                          + QString::fromUtf8(kApellidos[(i / 12) % 14]) + QLatin1Char(' ')
                          + QString::fromUtf8(kApellidos[(i / 168) % 14]);
            caso.numexp = QStringLiteral("EXP-%1/%2").arg(2000 + i % 25).arg(i, 5, 10, QLatin1Char('0'));
            caso.Dni = QStringLiteral("%1X").arg(10000000 + i * 7919);
            caso.FNac = qv::FechaIndicada(QDate(1950, 1, 1).addDays(i * 3));
            caso.FHCau = qv::FechaIndicada(QDate(2015, 1, 1).addDays(i % 3000));
            caso.FCrea = qv::FechaIndicada(QDate(2014, 1, 1).addDays(i % 3500));
            caso.Observaciones = QStringLiteral("Supuesto de prueba número %1").arg(i);
            const QByteArray bytes = qv::codificarFicha(qv::fichaDeSupuesto(caso, hoy.addDays(-(i % 900))));
            const QString sub = dir.path() + QStringLiteral("/carpeta%1").arg(i % kCarpetas, 2, 10, QLatin1Char('0'));
            QDir().mkpath(sub);
            QFile f(sub + QStringLiteral("/supuesto%1.BCO").arg(i, 5, 10, QLatin1Char('0')));
            if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
                qFatal("cannot write the benchmark's case files");
        }
    }
    return dir.path();
}

// A new list and its first scan: the cold path of the search window.
void BM_SearchFirstScan(benchmark::State& state)
{
    const QString c = carpeta();
    for (auto _ : state) {
        qv::BusquedaSupuestos busqueda;
        const qv::LecturaCarpeta l = busqueda.leerCarpeta(c);
        if (busqueda.Filas() != kFicheros)
            state.SkipWithError("rows missing");
        benchmark::DoNotOptimize(l.ficheros);
    }
    state.counters["files"] = kFicheros;
}
BENCHMARK(BM_SearchFirstScan)->Unit(benchmark::kMillisecond)->Iterations(5);

// Scanning again with the list already made ("Leer carpeta").
void BM_SearchSecondScan(benchmark::State& state)
{
    const QString c = carpeta();
    qv::BusquedaSupuestos busqueda;
    busqueda.leerCarpeta(c);
    for (auto _ : state) {
        const qv::LecturaCarpeta l = busqueda.leerCarpeta(c);
        benchmark::DoNotOptimize(l.ficheros);
    }
}
BENCHMARK(BM_SearchSecondScan)->Unit(benchmark::kMillisecond);

// The parts of a scan: listing the folders, reading the headers.
void BM_SearchListFiles(benchmark::State& state)
{
    const QString c = carpeta();
    for (auto _ : state) {
        const QStringList l = qv::ListarSupuestos(c);
        if (l.size() != kFicheros)
            state.SkipWithError("files missing");
    }
}
BENCHMARK(BM_SearchListFiles)->Unit(benchmark::kMillisecond);

void BM_SearchReadHeaders(benchmark::State& state)
{
    const QString c = carpeta();
    for (auto _ : state) {
        const qv::LecturaCarpeta l = qv::LeerCarpeta(c);
        benchmark::DoNotOptimize(l.filas.data());
    }
}
BENCHMARK(BM_SearchReadHeaders)->Unit(benchmark::kMillisecond);

void BM_SearchFillList(benchmark::State& state)
{
    const qv::LecturaCarpeta l = qv::LeerCarpeta(carpeta());
    qv::BusquedaSupuestos busqueda;
    for (auto _ : state)
        busqueda.llenar(l.filas);
}
BENCHMARK(BM_SearchFillList)->Unit(benchmark::kMillisecond);

// Querying the loaded list: every row (empty text), part of a name with accents
// (about one row in six), a text found nowhere; by name, and by date descending.
void BM_SearchQuery(benchmark::State& state)
{
    static const QString kTextos[] = {QString(), QStringLiteral("PÉREZ"), QStringLiteral("ZZZ")};
    const QString& texto = kTextos[state.range(0)];
    const auto orden = state.range(1) ? qv::OrdenSupuestos::FModif : qv::OrdenSupuestos::Nombre;
    qv::BusquedaSupuestos busqueda;
    busqueda.leerCarpeta(carpeta());
    std::size_t filas = 0;
    for (auto _ : state) {
        const auto r = busqueda.buscar(texto, orden, !state.range(1));
        filas = r.size();
    }
    state.counters["rows"] = double(filas);
}
BENCHMARK(BM_SearchQuery)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->ArgNames({"text", "byDateDesc"})
    ->Unit(benchmark::kMillisecond);

// The search as the user runs it from the command line, against `grep -rl` over
// the same folder, one process each per iteration: a name in some files (grep
// stops at the first match of a file) and a text in none (grep reads every byte).
// "peakMB" is the largest resident size of any child process so far, which is
// the search's (grep is far smaller).
void BM_SearchProcess(benchmark::State& state)
{
    static const char* const kTextos[] = {"Ruiz", "ZZZQ"};
    const QString texto = QString::fromLatin1(kTextos[state.range(1)]);
    const QString c = carpeta();
    const bool grep = state.range(0) == 1;
    const QString programa = grep ? QStringLiteral("grep") : QStringLiteral(QV_CALC_EXE);
    const QStringList args =
        grep ? QStringList{QStringLiteral("-rl"), texto, c} : QStringList{QStringLiteral("search"), c, texto};
    for (auto _ : state) {
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        p.start(programa, args);
        if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit)
            state.SkipWithError("the process did not end");
    }
    rusage uso{};
    getrusage(RUSAGE_CHILDREN, &uso);
    state.counters["peakMB"] = double(uso.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_SearchProcess)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"grep", "none"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
