#include <benchmark/benchmark.h>

#include <QGuiApplication>

int main(int argc, char** argv)
{
    // The report benchmarks paint with fonts, which need a GUI application but no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
