// The case search over 10 000 case files written by the benchmark in a temporary
// folder (20 subfolders of 500): the first scan of a new list, a second scan, and
// the query of the loaded list. Targets: first scan under 1 s, second scan and
// query under 0.25 s.
#include "cases/busqueda.h"
#include "cases/ficha.h"
#include "cases/fichero.h"
#include "cases/nuevo.h"
#include "common/texts.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

constexpr int kFicheros = 10000;
constexpr int kCarpetas = 20;

const char* const kNombres[] = {"José", "María", "Ángel", "Lucía", "Íñigo", "Ana", "Pedro", "Begoña",
                                "Jesús", "Mª Ángeles", "Óscar", "Rocío"};
const char* const kApellidos[] = {"Pérez", "Núñez", "García", "Muñoz", "Álvarez", "López", "Martín",
                                  "Sánchez", "Ibáñez", "Gómez", "Fernández", "Ruiz", "Díaz", "Peña"};

// The folder of the benchmark, written once per run.
QString carpeta()
{
    static QTemporaryDir dir;
    static bool escrita = false;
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
            caso.FNac = qv::formatDate(QDate(1950, 1, 1).addDays(i * 3));
            caso.FHCau = qv::formatDate(QDate(2015, 1, 1).addDays(i % 3000));
            caso.FCrea = qv::formatDate(QDate(2014, 1, 1).addDays(i % 3500));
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
        const qv::LecturaCarpeta l = busqueda.BotVerListaClick(c);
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
    busqueda.BotVerListaClick(c);
    for (auto _ : state) {
        const qv::LecturaCarpeta l = busqueda.BotVerListaClick(c);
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
        busqueda.BotLlenarTablaClick(l.filas);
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
    busqueda.BotVerListaClick(carpeta());
    std::size_t filas = 0;
    for (auto _ : state) {
        const auto r = busqueda.BotBuscarClick(texto, orden, !state.range(1));
        filas = r.size();
    }
    state.counters["rows"] = double(filas);
}
BENCHMARK(BM_SearchQuery)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->ArgNames({"text", "byDateDesc"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
