// The waits of the main window: start-up to the first shown window, and the
// result tab of a 420-month case. Offscreen, so that the figures do not depend
// on a display.
#include "app/modulodatos.h"
#include "cases/fichero.h"
#include "caso420.h"
#include "support/dialogos_grabados.h"
#include "ui/comandosarchivo.h"
#include "ui/formprincipal.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

namespace {

struct Entorno {
    QTemporaryDir dir;
    QSettings settings{dir.filePath(QStringLiteral("c.ini")), QSettings::IniFormat};
    qv::Paths paths{dir.path() + QLatin1Char('/'), dir.path(), dir.path(), {}, {}};
    qvtest::DialogosGrabados dialogos;
};

void BM_ArranqueHastaVentana(benchmark::State& state)
{
    Entorno e;
    for (auto _ : state) {
        qv::ModuloDatos md(e.paths, e.settings, e.dialogos, QStringLiteral(QV_SHIPPED_DB));
        md.DataModuleCreate();
        qv::TFormPrincipal w(md, e.dialogos);
        w.show();
        if (!w.arrancar(false))
            state.SkipWithError("start-up failed");
        w.repaint();
    }
}
BENCHMARK(BM_ArranqueHastaVentana)->Unit(benchmark::kMillisecond);

// The long case of the result benchmark, saved as a file to open in the window.
QString casoLargo(const QString& carpeta)
{
    qv::Supuesto c = qvbench::casoLargo();
    c.Nombre = QStringLiteral("Caso largo");
    const QString path = carpeta + QStringLiteral("/LARGO.BCO");
    qv::Grabar(c, path, QDate(2026, 2, 15));
    return path;
}

void BM_PestanaResultado420Meses(benchmark::State& state)
{
    Entorno e;
    qv::ModuloDatos md(e.paths, e.settings, e.dialogos, QStringLiteral(QV_SHIPPED_DB));
    md.DataModuleCreate();
    qv::TFormPrincipal w(md, e.dialogos);
    w.show();
    w.arrancar(false);
    w.archivo().AbrirSupMenu(casoLargo(e.dir.path()));
    if (w.caso().NumMeses != qv::kMaxMeses)
        state.SkipWithError("case not opened");
    for (auto _ : state) {
        state.PauseTiming();
        w.irAPestana(0);
        w.repaint();
        state.ResumeTiming();
        w.irAPestana(3);
        w.repaint();
    }
    if (!w.calculo().resultado.baseReguladora.valor)
        state.SkipWithError("no result");
}
BENCHMARK(BM_PestanaResultado420Meses)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
