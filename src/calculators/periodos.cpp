#include "calculators/periodos.h"

#include "common/texts.h"
#include "refdata/schema.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <atomic>
#include <cmath>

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

// Minimum days of the generic qualifying period by causing date (Law 40/2007,
// DT 4ª: the extra-payment days leave the count half a year at a time).
struct MinimoDias {
    QDate desde;
    int dias;
};
const MinimoDias kMinimos[] = {
    {QDate(2008, 1, 1), 4700}, {QDate(2008, 7, 1), 4777}, {QDate(2009, 1, 1), 4854}, {QDate(2009, 7, 1), 4931},
    {QDate(2010, 1, 1), 5008}, {QDate(2010, 7, 1), 5085}, {QDate(2011, 1, 1), 5162}, {QDate(2011, 7, 1), 5239},
    {QDate(2012, 1, 1), 5316}, {QDate(2012, 7, 1), 5393}, {QDate(2013, 1, 1), 5475},
};

// A whole part that a product meant to be whole, held in binary just under it, keeps.
double entero(double v)
{
    return std::trunc(v + 1e-7);
}

QString tipoSql(const refdata::FieldDef& f)
{
    switch (f.kind) {
    case refdata::FieldDef::Kind::Integer:
        return QStringLiteral("INTEGER");
    case refdata::FieldDef::Kind::Double:
        return QStringLiteral("DOUBLE");
    case refdata::FieldDef::Kind::Date:
        return QStringLiteral("DATE");
    case refdata::FieldDef::Kind::Boolean:
        return QStringLiteral("BOOLEAN");
    case refdata::FieldDef::Kind::Text:
        break;
    }
    return f.maxLength > 0 ? QStringLiteral("VARCHAR(%1)").arg(f.maxLength) : QStringLiteral("VARCHAR");
}

QString textoFecha(const QDate& d)
{
    return d.toString(Qt::ISODate);
}

// One side of an overlap: the row already merged or the period coming in.
struct Lado {
    int regimen = 0;
    int prioridad = 0;
    double coef = 0;      // raw
    double coefDias = 0;  // with the 1,5 rule
};

const QDate kFin1966(1966, 12, 31);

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
        suma += CalcularDias(inicio, fin, kCoefCompleto) * b.diasAnyo / 365.0;
    }
    return suma * coef / 1000;
}

int MinimDies(const QDate& fhcau)
{
    int dias = 0;
    for (const MinimoDias& m : kMinimos) {
        if (fhcau >= m.desde)
            dias = m.dias;
    }
    return dias;
}

double CoefDias(double coef, bool p15)
{
    return p15 ? std::min(coef * 1.5, kCoefCompleto) : coef;
}

// --- TablaPeriodos ---

struct TablaPeriodos::Impl {
    QString conexion;
    QString tabla;
    bool conPrioridad = false;
    int filas = 0;
    std::unique_ptr<QSqlQuery> insertar, borrar, vaciar, todas, desde;

    QString columnas() const
    {
        return QStringLiteral(
                   "\"FINI\", \"FFIN\", \"COEF\", \"P15\", \"DIAS\", \"DIASCUOTA\", \"REGIMEN\", \"NOMREGIM\"")
               + (conPrioridad ? QStringLiteral(", \"PRIOR\"") : QString());
    }

    std::unique_ptr<QSqlQuery> preparar(const QString& sql) const
    {
        auto q = std::make_unique<QSqlQuery>(QSqlDatabase::database(conexion, false));
        if (!q->prepare(sql))
            throw std::runtime_error(q->lastError().text().toStdString());
        return q;
    }

    static void ejecutar(QSqlQuery& q)
    {
        if (!q.exec())
            throw std::runtime_error(q.lastError().text().toStdString());
    }

    PeriodoCotizado leer(const QSqlQuery& q) const
    {
        PeriodoCotizado p;
        p.id = q.value(0).toLongLong();
        p.FINI = QDate::fromString(q.value(1).toString(), Qt::ISODate);
        p.FFIN = QDate::fromString(q.value(2).toString(), Qt::ISODate);
        p.COEF = q.value(3).toDouble();
        p.P15 = q.value(4).toBool();
        p.DIAS = q.value(5).toDouble();
        p.DIASCUOTA = q.value(6).toDouble();
        p.REGIMEN = q.value(7).toInt();
        p.NOMREGIM = q.value(8).toString();
        if (conPrioridad)
            p.PRIOR = q.value(9).toInt();
        return p;
    }
};

TablaPeriodos::TablaPeriodos(const QString& plantilla)
    : d_(std::make_unique<Impl>())
{
    static std::atomic<int> siguiente{0};
    const refdata::TableDef* def = refdata::schemaTable(plantilla);
    if (!def)
        throw std::runtime_error("unknown period table template");
    d_->tabla = def->name;
    d_->conPrioridad = def->field(QStringLiteral("PRIOR")) != nullptr;
    d_->conexion = QStringLiteral("qv-periodos-%1").arg(siguiente++);

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), d_->conexion);
    db.setDatabaseName(QStringLiteral(":memory:"));
    if (!db.open())
        throw std::runtime_error(db.lastError().text().toStdString());
    QStringList campos;
    for (const refdata::FieldDef& f : def->fields)
        campos << QStringLiteral("\"%1\" %2").arg(f.name, tipoSql(f));
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("CREATE TABLE \"%1\" (%2)").arg(d_->tabla, campos.join(QStringLiteral(", "))))
        || !q.exec(QStringLiteral("CREATE INDEX \"%1_FINI\" ON \"%1\" (\"FINI\")").arg(d_->tabla)))
        throw std::runtime_error(q.lastError().text().toStdString());

    const QString t = QStringLiteral("\"%1\"").arg(d_->tabla);
    const QString seleccion = QStringLiteral("SELECT rowid, ") + d_->columnas() + QStringLiteral(" FROM ") + t;
    d_->insertar = d_->preparar(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(t, d_->columnas(),
                 d_->conPrioridad ? QStringLiteral("?,?,?,?,?,?,?,?,?") : QStringLiteral("?,?,?,?,?,?,?,?")));
    d_->borrar = d_->preparar(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(t));
    d_->vaciar = d_->preparar(QStringLiteral("DELETE FROM %1").arg(t));
    d_->todas = d_->preparar(seleccion + QStringLiteral(" ORDER BY \"FINI\", rowid"));
    d_->desde = d_->preparar(seleccion + QStringLiteral(" WHERE \"FFIN\" >= ? ORDER BY \"FINI\", rowid LIMIT 1"));
}

TablaPeriodos::~TablaPeriodos()
{
    const QString conexion = d_->conexion;
    d_.reset();
    {
        QSqlDatabase db = QSqlDatabase::database(conexion, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(conexion);
}

qint64 TablaPeriodos::alta(const PeriodoCotizado& p)
{
    QSqlQuery& q = *d_->insertar;
    q.bindValue(0, textoFecha(p.FINI));
    q.bindValue(1, textoFecha(p.FFIN));
    q.bindValue(2, p.COEF);
    q.bindValue(3, p.P15);
    q.bindValue(4, p.DIAS);
    q.bindValue(5, p.DIASCUOTA);
    q.bindValue(6, p.REGIMEN);
    q.bindValue(7, p.NOMREGIM);
    if (d_->conPrioridad)
        q.bindValue(8, p.PRIOR);
    Impl::ejecutar(q);
    ++d_->filas;
    return q.lastInsertId().toLongLong();
}

void TablaPeriodos::baja(qint64 id)
{
    QSqlQuery& q = *d_->borrar;
    q.bindValue(0, id);
    Impl::ejecutar(q);
    d_->filas -= q.numRowsAffected();
}

void TablaPeriodos::vaciar()
{
    Impl::ejecutar(*d_->vaciar);
    d_->filas = 0;
}

int TablaPeriodos::cuenta() const
{
    return d_->filas;
}

QList<PeriodoCotizado> TablaPeriodos::filas(const std::array<bool, kNumRegimenes>& regimenes) const
{
    const bool todos = std::none_of(regimenes.begin(), regimenes.end(), [](bool b) { return b; });
    QSqlQuery& q = *d_->todas;
    Impl::ejecutar(q);
    QList<PeriodoCotizado> filas;
    while (q.next()) {
        PeriodoCotizado p = d_->leer(q);
        if (todos || (p.REGIMEN >= 0 && p.REGIMEN < kNumRegimenes && regimenes[p.REGIMEN]))
            filas << p;
    }
    q.finish();
    return filas;
}

std::optional<PeriodoCotizado> TablaPeriodos::primeraDesde(const QDate& fecha) const
{
    QSqlQuery& q = *d_->desde;
    q.bindValue(0, textoFecha(fecha));
    Impl::ejecutar(q);
    std::optional<PeriodoCotizado> p;
    if (q.next())
        p = d_->leer(q);
    q.finish();
    return p;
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
