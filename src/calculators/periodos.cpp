#include "calculators/periodos.h"

#include "common/texts.h"
#include "engine/parametroslegales.h"
#include "refdata/schema.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace qv {

namespace {

// Days per year that the extra payments add, by regime and date band; a band
// without end runs on. General regime: Orders of 1940 to 1980; the other
// regimes from the dates their extra payments began.
struct Banda {
    QDate desde;
    QDate hasta;  // invalid: open-ended
    int diasAnyo;
};

const QList<Banda>& bandas(int regimen)
{
    static const QList<Banda> general = {
        {QDate(1940, 1, 1), QDate(1949, 12, 31), 36},
        {QDate(1950, 1, 1), QDate(1959, 12, 31), 44},
        {QDate(1960, 1, 1), QDate(1969, 12, 31), 49},
        {QDate(1970, 1, 1), QDate(1979, 12, 31), 56},
        {QDate(1980, 1, 1), QDate(), 60},
    };
    static const QList<Banda> desde1986 = {{QDate(1986, 1, 1), QDate(), 60}};
    static const QList<Banda> agrarioCA = {
        {QDate(1973, 4, 1), QDate(1975, 6, 30), 30},
        {QDate(1975, 7, 1), QDate(1983, 12, 31), 50},
        {QDate(1984, 1, 1), QDate(), 60},
    };
    static const QList<Banda> agrarioCP = {
        {QDate(1973, 4, 1), QDate(1983, 12, 31), 30},
        {QDate(1984, 1, 1), QDate(), 60},
    };
    static const QList<Banda> ninguna;
    switch (regimen) {
    case kRegGeneral:
        return general;
    case kRegAutonomos:
    case kRegHogar:
        return desde1986;
    case kRegAgrarioCA:
        return agrarioCA;
    case kRegAgrarioCP:
        return agrarioCP;
    default:
        return ninguna;
    }
}

// A whole part that a product meant to be whole, held in binary just under it, keeps.
double entero(double v)
{
    return std::trunc(v + 1e-7);
}

// One side of an overlap: the row already merged or the period coming in.
struct Lado {
    int regimen = 0;
    int prioridad = 0;
    double coef = 0;      // raw
    double coefDias = 0;  // with the 1,5 rule
};

const QDate kFin1966 = kInicioSistema1967.addDays(-1);

}  // namespace

const QStringList& NombresRegimen()
{
    static const QStringList nombres = {
        QStringLiteral("General     "), QStringLiteral("Autónomos   "), QStringLiteral("Agrario C.A."),
        QStringLiteral("Agrario C.P."), QStringLiteral("E.Hogar     "), QStringLiteral("Otros       "),
    };
    return nombres;
}

QString NombreRegimen(int regimen)
{
    return regimen >= 0 && regimen < kNumRegimenes ? NombresRegimen()[regimen] : QString();
}

double CalcularDias(const QDate& desde, const QDate& hasta, double coef)
{
    if (!desde.isValid() || !hasta.isValid() || hasta < desde)
        return 0;
    return roundHalfAway(double(desde.daysTo(hasta) + 1) * coef / 1000, 1);
}

double DiasCuota(int regimen, const QDate& desde, const QDate& hasta, double coef)
{
    double suma = 0;
    for (const Banda& b : bandas(regimen)) {
        const QDate inicio = std::max(desde, b.desde);
        const QDate fin = b.hasta.isValid() ? std::min(hasta, b.hasta) : hasta;
        // Days times days-per-year first: a whole year gives the whole figure.
        suma += CalcularDias(inicio, fin, kCoefCompleto) * b.diasAnyo / DiasAnyo;
    }
    return suma * coef / 1000;
}

int MinimDies(const QDate& fhcau)
{
    const FilaLegal<int>* fila = enVigor(TablaMinimoDiasCarencia, fhcau);
    return fila ? fila->valores : 0;
}

double CoefDias(double coef, bool p15)
{
    return p15 ? std::min(coef * 1.5, kCoefCompleto) : coef;
}

// --- TablaPeriodos ---

struct TablaPeriodos::Impl {
    bool conPrioridad = false;
    // In the list's order: by FINI, rows of one start by their keys.
    std::vector<PeriodoCotizado> filas;
};

TablaPeriodos::TablaPeriodos(const QString& plantilla)
    : d_(std::make_unique<Impl>())
{
    const refdata::TableDef* def = refdata::schemaTable(plantilla);
    if (!def)
        throw std::runtime_error("unknown period table template");
    d_->conPrioridad = def->field(QStringLiteral("PRIOR")) != nullptr;
}

TablaPeriodos::~TablaPeriodos() = default;

qint64 TablaPeriodos::alta(const PeriodoCotizado& periodo)
{
    // The key follows the highest one held, 1 for an empty list: a key freed
    // at the top is given again, as the row numbers of a table were.
    qint64 id = 1;
    for (const PeriodoCotizado& f : d_->filas)
        id = std::max(id, f.id + 1);
    PeriodoCotizado p = periodo;
    p.id = id;
    if (!d_->conPrioridad)
        p.PRIOR = 0;
    // The highest key goes after every row of its start.
    const auto despues = std::upper_bound(d_->filas.begin(), d_->filas.end(), p.FINI,
                                          [](const QDate& d, const PeriodoCotizado& f) { return d < f.FINI; });
    d_->filas.insert(despues, p);
    return id;
}

void TablaPeriodos::baja(qint64 id)
{
    std::erase_if(d_->filas, [id](const PeriodoCotizado& f) { return f.id == id; });
}

void TablaPeriodos::vaciar()
{
    d_->filas.clear();
}

int TablaPeriodos::cuenta() const
{
    return int(d_->filas.size());
}

QList<PeriodoCotizado> TablaPeriodos::filas(const std::array<bool, kNumRegimenes>& regimenes) const
{
    const bool todos = std::none_of(regimenes.begin(), regimenes.end(), [](bool b) { return b; });
    QList<PeriodoCotizado> filas;
    for (const PeriodoCotizado& p : d_->filas) {
        if (todos || (p.REGIMEN >= 0 && p.REGIMEN < kNumRegimenes && regimenes[p.REGIMEN]))
            filas << p;
    }
    return filas;
}

std::optional<PeriodoCotizado> TablaPeriodos::primeraDesde(const QDate& fecha) const
{
    // No date, no row; a row without an end never reaches a date.
    if (!fecha.isValid())
        return std::nullopt;
    const auto it = std::find_if(d_->filas.begin(), d_->filas.end(),
                                 [&fecha](const PeriodoCotizado& f) { return f.FFIN.isValid() && f.FFIN >= fecha; });
    if (it == d_->filas.end())
        return std::nullopt;
    return *it;
}

// --- Merging ---

namespace {

class Fusion {
public:
    Fusion(ReglaFusion regla, TablaPeriodos& tabla)
        : regla_(regla)
        , tabla_(tabla)
    {
    }

    // AltaPC2: one merged row; its days with the days coefficient, its
    // extra-payment days with the raw one, cut to thousandths.
    void alta(const Lado& l, const QDate& desde, const QDate& hasta)
    {
        if (tabla_.cuenta() >= kMaxPeriodosFusionados)
            throw Rechazo{QStringLiteral("Ya no se pueden introducir más periodos"), {}};
        PeriodoCotizado p;
        p.FINI = desde;
        p.FFIN = hasta;
        p.DIAS = CalcularDias(desde, hasta, kCoefCompleto) * l.coefDias / 1000;
        p.DIASCUOTA = entero(DiasCuota(l.regimen, desde, hasta, kCoefCompleto) * l.coef) / 1000;
        p.COEF = l.coef;
        p.P15 = l.coefDias != l.coef;
        p.REGIMEN = l.regimen;
        p.NOMREGIM = NombreRegimen(l.regimen);
        p.PRIOR = l.prioridad;
        tabla_.alta(p);
    }

    // The period `n` from `s` to `e` into the list.
    void fusionar(const Lado& n, QDate s, const QDate& e)
    {
        for (;;) {
            const std::optional<PeriodoCotizado> r = tabla_.primeraDesde(s);
            if (!r) {
                alta(n, s, e);
                return;
            }
            // The row reached covers s: the rows kept before it leave no gap from s on.
            const Lado viejo{r->REGIMEN, r->PRIOR, r->COEF, r->coefDias()};
            tabla_.baja(r->id);
            if (r->FINI < s)
                alta(viejo, r->FINI, s.addDays(-1));
            const QDate fin = std::min(e, r->FFIN);
            Lado comun = elegir(viejo, n, s, fin);
            comun.coef = std::min(n.coef + viejo.coef, kCoefCompleto);
            comun.coefDias = std::min(n.coefDias + viejo.coefDias, kCoefCompleto);
            alta(comun, s, fin);
            if (e <= r->FFIN) {
                if (r->FFIN > e)
                    alta(viejo, e.addDays(1), r->FFIN);
                return;
            }
            s = r->FFIN.addDays(1);
        }
    }

private:
    // The side whose regime and priority the overlap keeps.
    Lado elegir(const Lado& viejo, const Lado& nuevo, const QDate& s, const QDate& fin) const
    {
        const double diasViejo = CalcularDias(s, fin, viejo.coefDias);
        const double diasNuevo = CalcularDias(s, fin, nuevo.coefDias);
        const double totalViejo = diasViejo + DiasCuota(viejo.regimen, s, fin, viejo.coefDias);
        const double totalNuevo = diasNuevo + DiasCuota(nuevo.regimen, s, fin, nuevo.coefDias);
        const Lado& porPrioridad = nuevo.prioridad < viejo.prioridad ? nuevo : viejo;
        if (regla_ == ReglaFusion::Porcentaje) {
            if (diasNuevo < diasViejo)
                return viejo;
            return totalNuevo > totalViejo ? nuevo : porPrioridad;
        }
        if (totalViejo != totalNuevo)
            return totalViejo > totalNuevo ? viejo : nuevo;
        return porPrioridad;
    }

    ReglaFusion regla_;
    TablaPeriodos& tabla_;
};

bool regimenSovi(int regimen)
{
    return regimen == kRegGeneral || regimen == kRegAgrarioCA || regimen == kRegAgrarioCP;
}

}  // namespace

ResultadoRegla FusionarPeriodos(const QList<PeriodoCotizado>& entrada, ReglaFusion regla,
                                const std::function<int(const QString&)>& prioridad, TablaPeriodos& fusionada)
{
    fusionada.vaciar();
    Fusion fusion(regla, fusionada);
    try {
        for (const PeriodoCotizado& p : entrada) {
            QDate fin = p.FFIN;
            if (regla == ReglaFusion::Sovi) {
                // The old-age insurance counts the employed regimes before 1967 only.
                if (!regimenSovi(p.REGIMEN) || p.FINI > kFin1966)
                    continue;
                fin = std::min(fin, kFin1966);
            }
            if (!p.FINI.isValid() || !fin.isValid() || fin < p.FINI)
                continue;
            fusion.fusionar(Lado{p.REGIMEN, prioridad(p.NOMREGIM), p.COEF, p.coefDias()}, p.FINI, fin);
        }
    } catch (const Rechazo& r) {
        return r;
    }
    return std::nullopt;
}

}  // namespace qv
