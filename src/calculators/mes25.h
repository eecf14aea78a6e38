#pragma once
// "Estudio variación Base Reguladora según IPC (mes 25)": the regulatory base of
// a case as if the causing event fell on the first day of each month of a year,
// since each month moves the reference month of the CPI updating and the window
// of bases; and the average update index of each month. Works on a copy of the
// case's bases and changes nothing in the case.

#include "cases/supuesto.h"
#include "engine/rechazo.h"

#include <QChar>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace qv {

namespace refdata {
class RefData;
}

// ComboMinReg of the window: 0 the case's own bases, then the base types 0 to 6
// (the maximum base first).
inline constexpr int kBasesPropias = 0;
const QStringList& OpcionesBasesMes25();

// No year after this one is shown.
inline constexpr int kUltimoAnyoMes25 = 2023;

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
// D - 26 months, the months by the date and the divisor (months x 14 / 12).
struct PeriodoMes25 {
    QDate fecha;
    int ultimoMes = 0;  // absolute months
    int mes25 = 0;
    int meses = 0;
    double divisor = 0;
    QString textoUltimoMes() const;  // "MMMM - YYYY"
    QString textoMes25() const;
    QString textoAnys() const;       // "(25 años)"
};
PeriodoMes25 PeriodoDeFecha(const QDate& fecha);

// One view of a year: column captions, twelve rows of texts, the values the
// chart draws (one per month computed) and its title.
struct TablaAnyo {
    QStringList cabecera;
    QList<QStringList> filas;
    QList<double> grafico;
    QString titulo;
};

class EstudioMes25 {
public:
    EstudioMes25(const refdata::RefData& bd, const Supuesto& caso);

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

    // The choice the window opens with: the case's bases when its last month has one.
    int opcionInicial() const;
    // "Bases propias" chosen while months 1 and 10 of the case have no base.
    bool sinBasesPropias() const;

    // Rebuilds the series with the current percentage.
    void reconstruirSerie();
    // The base of an absolute month under the current choice.
    double base(int mes) const;

    // The regulatory base for reference date `fecha`; `estado` the status of the
    // reference month's CPI ('P', 'E' or null).
    ResultadoRegla BaseReguladora(const QDate& fecha, double& b, QChar& estado) const;
    // The average update index of the months of the period from the 25th, x 1000.
    ResultadoRegla PromedioIndices(const QDate& fecha, double& promedio, QChar& estado) const;

    // The views of year Y; `paso` hears each month done. A refusal stops at the
    // month that fails and keeps the rows done.
    using Paso = std::function<void(int mes)>;
    ResultadoRegla TablaDelAnyo(TablaAnyo& tabla, const Paso& paso = {}) const;
    ResultadoRegla TablaPromedio(TablaAnyo& tabla, const Paso& paso = {}) const;

    // "<" and ">": another year within the limits; D becomes its 1 January.
    ResultadoRegla irAnyo(int anyo);

private:
    double porcentaje() const;
    double baseDeTipo(int tipo, int mes) const;

    const refdata::RefData& bd_;
    const Supuesto& caso_;
    SerieBases serie_;
    int anyoHecho_ = 0;
    QString captionFEI_;
    bool feiProvisional_ = true;
};

}  // namespace qv
