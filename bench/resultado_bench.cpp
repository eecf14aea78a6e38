// The evaluation pass and the result run of a 420-month case, on the shipped database.
#include "engine/calculo.h"
#include "engine/evaluacion.h"
#include "engine/periodo.h"
#include "engine/resultado.h"
#include "refdata/refdata.h"

#include <benchmark/benchmark.h>

namespace {

qv::Supuesto casoLargo()
{
    qv::Supuesto c;
    c.legislacion = qv::Legislacion::L27;
    c.FNac = QStringLiteral("10/09/1958");
    c.FHCau = QStringLiteral("15/02/2026");
    c.EditDiasCot = QStringLiteral("15330");
    c.EditAnysCotL40 = QStringLiteral("42");
    c.EditMesosCotL40 = QStringLiteral("0");
    c.EditAnysCot = QStringLiteral("42");
    c.UltMes = QStringLiteral("12/2025");
    c.DesdeAny = 2025;
    c.DesdeMes = 11;
    c.NumMeses = qv::kMaxMeses;
    c.Divisor = qv::textoDivisor(c.NumMeses, 0);
    c.EAnyPen = 2026;
    c.EMesPen = QStringLiteral("02");
    c.Cese = 1;
    qv::ClavesDelPeriodo(c);
    c.TipoBase.fill(QStringLiteral("-"));
    for (int k = 1; k <= c.NumMeses; ++k) {
        c.Bases[k] = QStringLiteral(" 2500,00");
        c.MonedaBase[k] = QStringLiteral("E");
    }
    return c;
}

struct Datos {
    std::unique_ptr<qv::refdata::RefData> bd;
    qv::refdata::EstimaLinealRow estimaciones;
    Datos()
    {
        QString error;
        bd = qv::refdata::RefData::open(QStringLiteral(QV_SHIPPED_DB), error);
        estimaciones = bd->estimates().value_or(qv::refdata::EstimaLinealRow{});
    }
};

void BM_CalculaResultado420Meses(benchmark::State& state)
{
    Datos d;
    qv::Supuesto caso = casoLargo();
    qv::Estado estado;
    qv::PrepararSupuesto(caso, estado);
    qv::CalculaResultado(caso, estado, *d.bd, d.estimaciones);  // tables read into memory
    for (auto _ : state) {
        auto r = qv::CalculaResultado(caso, estado, *d.bd, d.estimaciones);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_CalculaResultado420Meses)->Unit(benchmark::kMicrosecond);

void BM_ActualizaPantaX(benchmark::State& state)
{
    Datos d;
    qv::Supuesto caso = casoLargo();
    qv::Estado estado;
    qv::PrepararSupuesto(caso, estado);
    for (auto _ : state) {
        qv::Historial historial;
        auto r = qv::ActualizaPantaX(caso, estado, historial, *d.bd);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_ActualizaPantaX)->Unit(benchmark::kMicrosecond);

}  // namespace
