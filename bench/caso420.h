/*
 * Builds the long retirement case and opens the shipped database that the result, report and
 * window benchmarks share, so all three time the same input. casoLargo sets the period with
 * ClavesDelPeriodo and then fills each of the kMaxMeses monthly bases with the same euro amount.
 * Datos opens the database in its constructor and keeps its estimates row, or a
 * default-constructed row when the database has none.
 */
#pragma once
// A retirement case of 420 months of 2.500 euros under Law 27/2011, and the
// shipped database it is calculated on.
#include "engine/periodo.h"
#include "modelo/supuesto.h"
#include "refdata/refdata.h"

#include <memory>

namespace qvbench {

inline qv::Supuesto casoLargo()
{
    qv::Supuesto c;
    c.legislacion = qv::Legislacion::L27;
    c.FNac = qv::FechaIndicada::leer(QStringLiteral("10/09/1958"));
    c.FHCau = qv::FechaIndicada::leer(QStringLiteral("15/02/2026"));
    c.EditDiasCot = qv::NumeroIndicado::leer(QStringLiteral("15330"));
    c.EditAnysCotL40 = qv::NumeroIndicado::leer(QStringLiteral("42"));
    c.EditMesosCotL40 = qv::NumeroIndicado::leer(QStringLiteral("0"));
    c.EditAnysCot = qv::NumeroIndicado::leer(QStringLiteral("42"));
    c.UltMes = qv::MesIndicado::leer(QStringLiteral("12/2025"));
    c.DesdeAny = 2025;
    c.DesdeMes = 11;
    c.NumMeses = qv::kMaxMeses;
    // The divisor text comes from textoDivisor for NumMeses, so changing the month count keeps the
    // two consistent.
    c.Divisor = qv::NumeroIndicado::leer(qv::textoDivisor(c.NumMeses, 0));
    c.EAnyPen = 2026;
    c.EMesPen = qv::NumeroIndicado::leer(QStringLiteral("02"));
    c.Cese = 1;
    qv::ClavesDelPeriodo(c);
    c.TipoBase.fill(qv::TipoBaseMes());
    for (int k = 1; k <= c.NumMeses; ++k) {
        c.Bases[k] = qv::NumeroIndicado::leer(QStringLiteral(" 2500,00"));
        c.MonedaBase[k] = qv::MonedaMes::euros();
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

}  // namespace qvbench
