#pragma once
// Values of years nobody has published yet: the five yearly growth percentages
// of EstimaLineal, estimated from the history of the tables, and estimated CPI
// indices written into the current CPI table from its last published month on.

#include "engine/rechazo.h"
#include "refdata/rows.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace qv {

namespace refdata {
class RefData;
}

// The latest month whose index is provisional or definitive: the years from the
// last one back, each from December to January.
struct IndicePublicado {
    int any = 0;
    int mes = 0;  // 1..12
    double valor = 0;
};
std::optional<IndicePublicado> UltimoIndicePublicado(const QList<refdata::IpcRow>& anyos);

// A yearly growth estimated from the history, as a simple average per year with
// four decimals; 0 for a falling series. Nothing when it cannot be computed (the
// window leaves its edit as it was). The messages are shown in their order.
struct Tendencia {
    std::optional<double> porcentaje;
    QStringList mensajes;
};
// The CPI of the current table over two years.
Tendencia TendenciaIPC(const refdata::RefData& bd);
// A MIN amount over ten years: `tipo` is kTipoGeneral (minimum) or kTipoTope.
Tendencia TendenciaMinimo(const refdata::RefData& bd, int tipo);
// The maximum pension (PENMAX) and the minimum one (JUB65SC) over ten years.
struct TendenciasPension {
    Tendencia maxima;
    Tendencia minima;
};
TendenciasPension TendenciaPensiones(const refdata::RefData& bd);

// The scale estimated indices are rounded to: 10 to the number of decimals.
int EscalaRedondeo(int decimales);

// `anyos` years of estimated indices from month `primerMes` of the year of
// `primera`: from `base`, the index of the month before, it grows by
// `porcentaje` / 12 % of that value a month until January, and each January is
// the base of its own year; every value rounded to 1 / `escala`, every month
// estimated ("E"). The months of `primera` before `primerMes` are kept.
QList<refdata::IpcRow> GenerarIPCEstimados(const refdata::IpcRow& primera, int primerMes, double base,
                                           double porcentaje, int anyos, int escala);

// What "Generar" would write into the current CPI table: the years from that of
// the first month after the last published one, `anyos` of them, replacing
// every later year. When it cannot, `rechazo` says why; a refusal with a
// `campo` (the percentage) leaves the window open on it, any other ends the window.
struct Generacion {
    ResultadoRegla rechazo;
    QString tabla;
    QString pregunta;  // the confirmation asked before writing
    QList<refdata::IpcRow> filas;
};
Generacion PrepararGeneracion(const refdata::RefData& bd, const QString& porcentaje, int anyos, int escala);

// A percentage as it is left in its edit: the number it reads as (unreadable
// text is 0) in its shortest form.
QString NormalizarPorcentaje(const QString& texto);

// A character typed into a percentage: "." becomes ","; digits and "," pass, "-"
// too when `conSigno`; nothing for anything else.
std::optional<QChar> TeclaPorcentaje(QChar tecla, bool conSigno);

}  // namespace qv
