#pragma once
// "Estudio variación Base Reguladora según IPC (mes 25)": the regulatory base of
// a case as if the causing event fell on the first day of each month of a year,
// since each month moves the reference month of the CPI updating and the window
// of bases; and the average update index of each month. Works on a copy of the
// case's bases and changes nothing in the case.

#include "engine/basereguladora.h"
#include "engine/rechazo.h"
#include "modelo/supuesto.h"
#include "refdata/rows.h"

#include <QChar>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace qv {

namespace refdata {
class RefData;
}

// ComboMinReg of the window: 0 the case's own bases, then the base types 0 to 6
// (the maximum base first).
inline constexpr int kBasesPropias = 0;
const QStringList& OpcionesBasesMes25();

// The case's bases as a run of consecutive months, in euros, extended to the
// January of the oldest year and December of the newest one, with the December
// before at `porcentaje` % less, and with three more years grown `porcentaje` %
// a year.
class SerieBases {
public:
    static SerieBases DelCaso(const Supuesto& caso, double porcentaje);
    // The base of an absolute month (mesAbsoluto); 0 outside the run.
    double base(int mes) const;
    bool vacia() const { return bases_.empty(); }
    int primero() const { return primero_; }
    int ultimo() const { return primero_ + int(bases_.size()) - 1; }

private:
    int primero_ = 0;            // absolute month of bases_[0]
    std::vector<double> bases_;  // oldest first
};

// The period of a reference date D: last month D - 2 months, reference month
// D - 26 months, and the months of the rule of the date: before 2026 the last
// months over months x 14 / 12; from 2026 (RDL 2/2023) the best months of a
// wider window over the divisor of DT 40ª (art. 209.1 from 2037), compared while
// DT 4ª.7 lasts with the rule of 1 January 2023.
struct PeriodoMes25 {
    QDate fecha;
    int ultimoMes = 0;  // absolute months
    int mes25 = 0;
    int meses = 0;  // the months laid out
    double divisor = 0;
    const FilaBaseReguladora* nueva = nullptr;
    const BaseAnteriorDelAnyo* anterior = nullptr;
    QString textoUltimoMes() const;  // "MMMM - YYYY"
    QString textoMes25() const;
    QString textoAnys() const;  // "(25 años)"
};
PeriodoMes25 PeriodoDeFecha(const QDate& fecha);

// The regulatory base of one reference date: the one applied and, from 2026,
// both bases and the rule that gives it.
struct BaseMes25 {
    double base = 0;
    QChar estado;                    // status of the reference month's CPI ('P', 'E' or null)
    QString regla;                   // the rule applied, as the log names it
    std::optional<double> nueva;     // art. 209.1 (DT 40ª)
    std::optional<double> anterior;  // DT 4ª.7
    bool anteriorAplicada = false;
    QString reglaCorta() const;  // "art. 209.1", "DT 4ª.7", empty before 2026
};

// One view of a year: column captions, twelve rows of texts, the values the
// chart draws (one per month computed) and its title. From 2026 the chart draws
// each rule, so that the one that wins each month shows.
struct TablaAnyo {
    QStringList cabecera;
    QList<QStringList> filas;
    QList<double> grafico;
    QList<double> graficoNueva;     // art. 209.1, when the rules are compared
    QList<double> graficoAnterior;  // DT 4ª.7
    QString titulo;
};

class EstudioMes25 {
public:
    // The months not published yet take their CPI estimated by `estimaciones`.
    EstudioMes25(const refdata::RefData& bd, const Supuesto& caso, const refdata::EstimaLinealRow& estimaciones,
                 const QDate& hoy = QDate::currentDate());

    // The window's inputs.
    int ComboMinReg = kBasesPropias;
    QString EPorIncremento = QStringLiteral("1,5");
    QString EFEI;

    // The factor's caption, "(provisional estimado)" unless it is final.
    QString captionFEI() const { return captionFEI_; }
    bool feiProvisional() const { return feiProvisional_; }

    // The reference date and the year shown.
    QDate D;
    int Y = 0;
    int anyoHecho() const { return anyoHecho_; }
    // The last year that may be shown.
    int ultimoAnyo() const { return ultimoAnyo_; }

    // The choice the window opens with: the case's bases when its last month has one.
    int opcionInicial() const;
    // "Bases propias" chosen while months 1 and 10 of the case have no base.
    bool sinBasesPropias() const;

    // Rebuilds the series with the current percentage.
    void reconstruirSerie();
    // The base of an absolute month under the current choice.
    double base(int mes) const;

    // The regulatory base for reference date `fecha` by the rule of that date.
    ResultadoRegla BaseReguladora(const QDate& fecha, BaseMes25& b) const;
    // The average update index of the months of the period from the 25th, x 1000.
    ResultadoRegla PromedioIndices(const QDate& fecha, double& promedio, QChar& estado) const;

    // The views of year Y; `paso` hears each month done. A refusal stops at the
    // month that fails and keeps the rows done.
    using Paso = std::function<void(int mes)>;
    ResultadoRegla TablaDelAnyo(TablaAnyo& tabla, const Paso& paso = {}) const;
    ResultadoRegla TablaPromedio(TablaAnyo& tabla, const Paso& paso = {}) const;

    // Whether a year may be shown: with the case's bases two years before and
    // three after the causing event, and never after the last year.
    ResultadoRegla AnyoPermitido(int anyo) const;
    // "<" and ">": another year within the limits; D becomes its 1 January.
    ResultadoRegla irAnyo(int anyo);

    // What the estimate of the CPI told, once each.
    const QStringList& avisos() const { return avisos_; }

private:
    double porcentaje() const;
    double baseDeTipo(int tipo, int mes) const;

    const refdata::RefData& bd_;
    const Supuesto& caso_;
    double estIPC_ = 0;
    SerieBases serie_;
    int anyoHecho_ = 0;
    int ultimoAnyo_ = 0;
    mutable QStringList avisos_;
    QString captionFEI_;
    bool feiProvisional_ = true;
};

}  // namespace qv
