#pragma once
// A case as a result run leaves it, for the report tests: `meses` months up to
// 12/2023, each of 1.000 euros; the months from 25 on updated by 1,05.

#include "modelo/supuesto.h"
#include "engine/periodo.h"
#include "engine/resultado.h"

#include <algorithm>

namespace qvtest {

inline qv::Supuesto casoCalculado(int meses)
{
    qv::Supuesto c;
    c.numexp = QStringLiteral("EXP-7");
    c.Nombre = QStringLiteral("Íñigo Muñoz Güell");
    c.FNac = qv::FechaIndicada::leer(QStringLiteral("14/09/1958"));
    c.FHCau = qv::FechaIndicada::leer(QStringLiteral("20/12/2023"));
    c.UltMes = qv::MesIndicado::leer(QStringLiteral("12/2023"));
    c.NumMeses = meses;
    c.NombreFichero = QStringLiteral("Caso1.BCO");
    c.DirectorioFichero = QStringLiteral("/casos/");
    qv::ClavesDelPeriodo(c);
    for (int k = 1; k <= meses; ++k) {
        c.Bases[k] = qv::NumeroIndicado::leer(QStringLiteral(" 1000,00"));
        c.MonedaBase[k] = qv::MonedaMes::euros();
        c.IndiceAct[k] = k < 25 ? 1.0 : 1.05;
        c.BaseCalculo[k] = 1000;
        c.BaseAct[k] = k < 25 ? 1000 : 1050;
    }
    return c;
}

// The record of a plain retirement of that case.
inline qv::ResultadoCalculo resultadoCalculado(const qv::Supuesto& c)
{
    qv::ResultadoCalculo r;
    r.baseIPC = QStringLiteral("IPC21");
    r.suma24 = 1000.0 * std::min(c.NumMeses, 24);
    r.sumaAntiguas = 1050.0 * std::max(c.NumMeses - 24, 0);
    r.origenBase = qv::OrigenBase::Periodo;
    r.sumaActualizadas = 999999;
    r.divisor = 350;
    r.baseReguladora = qv::Importe{2857.14};
    r.coeficienteEdad = 100;
    r.porcentaje = 100;
    r.fei = 1;
    r.pension = qv::Importe{2857.14};
    r.complementoDemora.aplica = false;
    r.complementoMaternidad.aplica = false;
    r.pensionFinal = qv::Importe{2857.14, qv::FrenteAlMinimo::Superior, false};
    return r;
}

}  // namespace qvtest
