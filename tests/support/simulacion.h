#pragma once
// A simulation as the window leaves it once the birth date, the report date and
// the days contributed are typed, on a fixed today.

#include "simulator/simulador.h"

namespace qvtest {

inline const QDate kHoySimulacion(2024, 6, 1);

inline qv::simulador::Simulacion simulacion(const char* fnac, const QDate& informe, int dias,
                                            qv::simulador::ModoCotizacion modo = qv::simulador::ModoCotizacion::Continuada)
{
    qv::simulador::Simulacion s = qv::simulador::NuevaSimulacion(kHoySimulacion);
    s.FNac = qv::FechaIndicada::leer(QString::fromLatin1(fnac));
    s.Fecha2Hoy = informe;
    s.EditDiasCot = qv::NumeroIndicado(dias);
    qv::simulador::CambioDiasCot(s);
    s.RCot = modo;
    return s;
}

}  // namespace qvtest
