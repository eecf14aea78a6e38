#pragma once
// Contribution periods of the qualifying-period calculators: the day counts, the
// days the extra payments add, and the two working lists (the periods typed and
// the merged, non-overlapping ones) with the fields of the reference tables
// PERCOT and PERCOT2.

#include "engine/rechazo.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace qv {

// Regimes of the calculators, by index; each name is padded to 12 characters
// and that padded text is the regime's name everywhere.
inline constexpr int kNumRegimenes = 6;
inline constexpr int kRegGeneral = 0;
inline constexpr int kRegAutonomos = 1;
inline constexpr int kRegAgrarioCA = 2;
inline constexpr int kRegAgrarioCP = 3;
inline constexpr int kRegHogar = 4;
inline constexpr int kRegOtros = 5;
const QStringList& NombresRegimen();
QString NombreRegimen(int regimen);  // empty for an unknown index

// Priority of a period whose name is not in the priority list: the lowest.
inline constexpr int kPrioridadFuera = 9;
// The merged list holds at most this many rows.
inline constexpr int kMaxPeriodosFusionados = 350;
// Full time, in thousandths.
inline constexpr double kCoefCompleto = 1000;

// Days from `desde` to `hasta`, both counted, times `coef` / 1000, to one
// decimal; 0 when `hasta` is before `desde` or a date is invalid.
double CalcularDias(const QDate& desde, const QDate& hasta, double coef);

// Days the extra payments add to the period in regime `regimen`: the days in
// each band of the regime times that band's days per year / 365, times `coef` / 1000.
double DiasCuota(int regimen, const QDate& desde, const QDate& hasta, double coef);

// Days the generic qualifying period asks under Law 40/2007 for a causing date.
int MinimDies(const QDate& fhcau);

// The days coefficient of a period: the raw one times 1,5 under the part-time
// rule, at most full time.
double CoefDias(double coef, bool p15);

// One row of the lists (PC and PC2); PRIOR belongs to PC2 only.
struct PeriodoCotizado {
    qint64 id = 0;  // the row's key in its table
    QDate FINI;
    QDate FFIN;
    double COEF = kCoefCompleto;
    bool P15 = false;
    double DIAS = 0;
    double DIASCUOTA = 0;
    int REGIMEN = 0;
    QString NOMREGIM;
    int PRIOR = 0;

    double coefDias() const { return CoefDias(COEF, P15); }
};

// A list of periods with the fields of the reference table `plantilla`
// ("PERCOT" or "PERCOT2"), ordered by FINI (rows of one start in the order they
// came). A key is one more than the highest held, so a key freed at the top is
// given again.
class TablaPeriodos {
public:
    explicit TablaPeriodos(const QString& plantilla);
    ~TablaPeriodos();
    TablaPeriodos(const TablaPeriodos&) = delete;
    TablaPeriodos& operator=(const TablaPeriodos&) = delete;

    // Adds the row; returns its key.
    qint64 alta(const PeriodoCotizado& periodo);
    void baja(qint64 id);
    void vaciar();
    int cuenta() const;
    // Every row in order; with `regimenes` not all false, only the rows of the
    // regimes marked.
    QList<PeriodoCotizado> filas(const std::array<bool, kNumRegimenes>& regimenes = {}) const;
    // The first row, in order, that does not end before `fecha`.
    std::optional<PeriodoCotizado> primeraDesde(const QDate& fecha) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// How an overlap picks the regime that keeps it.
enum class ReglaFusion { Carencia, Sovi, Porcentaje };

// The merged list of `entrada` by rule `regla` into `fusionada` (emptied first).
// `prioridad` gives the priority of a regime name (lower wins). Refused with
// "Ya no se pueden introducir más periodos" when more than 350 rows would be needed.
ResultadoRegla FusionarPeriodos(const QList<PeriodoCotizado>& entrada, ReglaFusion regla,
                                const std::function<int(const QString&)>& prioridad, TablaPeriodos& fusionada);

}  // namespace qv
