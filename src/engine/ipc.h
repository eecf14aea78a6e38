#pragma once
// The CPI update index of every month of the regulatory-base period: the CPI of
// the reference month (month 25) over the CPI of the month, chaining the series
// of each base year and estimating the months not published yet. Also the yearly
// projection of amounts of years after the last one in the tables.

#include "engine/rechazo.h"
#include "modelo/supuesto.h"
#include "refdata/refdata.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace qv {

// One year of a CPI table as the indices read it; month 0 is January and a
// missing value counts as 0.
struct FilaIPC {
    int ANY = 0;
    std::array<double, 12> valor{};
    std::array<QChar, 12> estado{};  // 'D', 'P', 'E' or null
};

// The row as stored, with every month after the last published one ("D" or "P")
// estimated at `estIPC` % a year from it and marked 'E'. A row with no published
// month, or with December published, is kept as it is.
FilaIPC LeerIPCXX(const refdata::IpcRow& fila, double estIPC);

// Year `any`, after the last year of its table, estimated at `estIPC` % a year
// from `ultima` (that last year, already read with LeerIPCXX); every month 'E'.
// With no published month to start from, the message goes to `mensajes` and `ultima` comes back.
FilaIPC EstimarIPCXX(const FilaIPC& ultima, int any, double estIPC, QStringList& mensajes);

// The twelve values of year `any` of IPC92; nothing when the table lacks it.
std::optional<std::array<double, 12>> LeerIPC92(const refdata::RefData& db, int any);

// An INDICOR row as the indices use it: the CPI table in force from DESDE and
// the twelve coefficients that bring a CPI of that table to base 1992.
struct Indicor {
    QString BASE;  // a CPI table name as the database spells it
    QString DESDE;
    std::array<double, 12> K{};
};
// Refuses when there is no row or when its BASE names no CPI table.
ResultadoRegla CargarIndicor(const std::optional<refdata::IndicorRow>& fila, Indicor& indicor);

// `importe` grown `anys` times by `porcentaje` % a year, to the cent. The amount
// is first taken to its 15 significant digits, as a figure written and read back
// would be, so that a table's figure and its shown text grow alike.
double Revalorizar(double importe, int anys, double porcentaje);

// IndiceAct of months 1 to NumMeses ("1" for months 1 to 24, the index with
// seven decimals from month 25 on, never below 1 when above 0) and the marks
// of the month keys of AnyMesBase (set by ClavesDelPeriodo) from month 25 on.
// On a refusal the case is left as it was.
//
// Last month before 2004: every month against IPC92; keys are marked MetodoAntiguo.
ResultadoRegla LlenarIndicesAntiguos(Supuesto& caso, const refdata::RefData& db);
// Last month in 2004 or later: months from 2002 against the CPI table INDICOR
// names, older months against IPC92 through the link to base 1992 (a month of
// 2001 through the link of its own calendar month); keys of indices resting on
// a provisional or estimated CPI are marked Provisional or Estimado.
// `baseIPC` becomes the table the months from 2002 were updated with.
ResultadoRegla LlenarIndicesNuevos(Supuesto& caso, const refdata::RefData& db, double estIPC, QStringList& mensajes,
                                   QString& baseIPC);

// The indices of the new method for the months 1 to `meses` of a period whose
// month 1 is `ultimoMes` (an absolute month, mesAbsoluto), as the calculation of
// a case takes them: the months not published yet estimated at `estIPC` % a
// year (the warnings of the estimate go to `mensajes`). `estadoMes25` is the
// status letter ('P', 'E') of the reference month's CPI, null when it is final.
// On a refusal `indices` is left as it was.
ResultadoRegla IndicesNuevosDelPeriodo(const refdata::RefData& db, int ultimoMes, int meses, double estIPC,
                                       QStringList& mensajes, ArrayMeses<double>& indices, QChar& estadoMes25);

// The index of month k as written beside the month: blank until the indices are
// filled, "1" for the latest months, which are never updated, and seven decimals
// for the rest, the months the case leaves without updating (SinAct) included.
QString TextoIndiceAct(const Supuesto& caso, int k);

struct IndicesDelPeriodo {
    ResultadoRegla rechazo;  // the calculation stops when set
    QString baseIPC;         // the current CPI base, which the report names
};
// The method of the case's last year (DesdeAny). The current CPI base is the
// table of the last INDICOR row unless the new method updated with another.
IndicesDelPeriodo LlenarIndices(Supuesto& caso, const refdata::RefData& db, double estIPC, QStringList& mensajes);

}  // namespace qv
