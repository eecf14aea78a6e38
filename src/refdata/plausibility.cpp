#include "refdata/plausibility.h"

#include "common/texts.h"
#include "refdata/refdata.h"
#include "refdata/schema.h"

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

namespace qv::refdata {

namespace {

// A value may lie this many times above or below the median of the values
// around it in its series. Real series move far less: the largest step of a
// minimum base from one row to the next is about a quarter (2012, 2019), a
// CPI month moves by tenths; a slipped decimal point is ten times off.
constexpr double kFactorVecinos = 4;
// Values compared on each side; a series of fewer than three values cannot
// tell which of them is wrong and is not compared.
constexpr int kVecinos = 2;

const char* const kTablasIPC[] = {"IPC92", "IPC01", "IPC06", "IPC11", "IPC16", "IPC21"};
const char* const kMesesIPC[] = {"GEN", "FEB", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OCT", "NOV", "DES"};
const char* const kMesesINDICOR[] = {"ENE", "FEB", "MAR", "ABR", "MAY", "JUN",
                                     "JUL", "AGO", "SET", "OCT", "NOV", "DIC"};
const char* const kEstimaciones[] = {"EstIPC", "EstMinCot", "EstTopeCot", "EstTopePension", "EstMinPension"};

// What a value must be.
enum class Regla {
    Positivo,    // a CPI, a base, a pension, a coefficient
    NoNegativo,  // the equity factor (a zero one counts as 1)
    Porcentaje,  // a yearly growth: between -100 % and 100 %
};

struct Valor {
    QString fila;
    QString campo;
    QString texto;
    double numero = 0;
};

class Revision {
public:
    explicit Revision(QString tabla)
        : tabla_(std::move(tabla))
    {
    }

    // The value of `campo` in row `r` (key `fila`), judged by `regla`; a good
    // one joins the series `serie` (none: it has no neighbours to compare).
    void valor(const QSqlRecord& r, const QString& fila, const QString& campo, Regla regla,
               const QString& serie = QString(), bool obligatorio = false)
    {
        const QVariant v = r.value(campo);
        if (v.isNull() || v.toString().trimmed().isEmpty()) {
            if (obligatorio)
                anotar({fila, campo, QString()}, QStringLiteral("falta el valor"), kImposible);
            return;
        }
        bool ok = false;
        const double d = v.toDouble(&ok);
        Valor x{fila, campo, ok ? generalNumber(d) : v.toString(), d};
        if (!ok || !std::isfinite(d)) {
            anotar(x, QStringLiteral("no es un número"), kImposible);
            return;
        }
        const bool posible = regla == Regla::Positivo     ? d > 0
                             : regla == Regla::NoNegativo ? d >= 0
                                                          : d > -100 && d < 100;
        if (!posible) {
            anotar(x, QStringLiteral("no es un valor posible"), kImposible);
            return;
        }
        if (!serie.isEmpty())
            series_[serie].push_back(std::move(x));
    }

    std::optional<ImplausibleValue> peor()
    {
        for (const auto& [nombre, serie] : series_)
            compararVecinos(serie);
        return peor_;
    }

private:
    static constexpr double kImposible = std::numeric_limits<double>::infinity();

    void anotar(const Valor& x, const QString& motivo, double gravedad)
    {
        if (peor_ && gravedad <= gravedad_)
            return;
        peor_ = ImplausibleValue{tabla_, x.fila, x.campo, x.texto, motivo};
        gravedad_ = gravedad;
    }

    void compararVecinos(const std::vector<Valor>& serie)
    {
        const int n = int(serie.size());
        if (n < 3)
            return;
        for (int i = 0; i < n; ++i) {
            std::vector<double> vecinos;
            for (int j = std::max(i - kVecinos, 0); j <= std::min(i + kVecinos, n - 1); ++j) {
                if (j != i)
                    vecinos.push_back(serie[std::size_t(j)].numero);
            }
            std::sort(vecinos.begin(), vecinos.end());
            const std::size_t m = vecinos.size();
            const double mediana = m % 2 ? vecinos[m / 2] : (vecinos[m / 2 - 1] + vecinos[m / 2]) / 2;
            const double v = serie[std::size_t(i)].numero;
            const double desvio = std::max(v / mediana, mediana / v);
            if (desvio > kFactorVecinos)
                anotar(serie[std::size_t(i)], QStringLiteral("está fuera del rango de las filas vecinas"), desvio);
        }
    }

    QString tabla_;
    std::map<QString, std::vector<Valor>> series_;
    std::optional<ImplausibleValue> peor_;
    double gravedad_ = 0;
};

// The rows in the order of their key: the series run forward in time.
std::vector<QSqlRecord> enOrden(const QList<QSqlRecord>& filas, const QString& clave, bool numerica)
{
    std::vector<QSqlRecord> r(filas.begin(), filas.end());
    std::stable_sort(r.begin(), r.end(), [&](const QSqlRecord& a, const QSqlRecord& b) {
        const QVariant x = a.value(clave);
        const QVariant y = b.value(clave);
        return numerica ? x.toLongLong() < y.toLongLong() : x.toString() < y.toString();
    });
    return r;
}

bool esTablaIPC(const QString& tabla)
{
    return std::any_of(std::begin(kTablasIPC), std::end(kTablasIPC),
                       [&](const char* t) { return tabla.compare(QLatin1String(t), Qt::CaseInsensitive) == 0; });
}

bool enEuros(const QSqlRecord& r)
{
    const QString t = r.value(QStringLiteral("EURO")).toString().trimmed().toLower();
    return t == QLatin1String("1") || t == QLatin1String("true");
}

// The amounts of MIN and PENSIONES: every floating-point field of the table
// but the spare ones no part of the program reads.
QStringList importes(const QString& tabla)
{
    QStringList campos;
    if (const TableDef* def = schemaTable(tabla)) {
        for (const FieldDef& f : def->fields) {
            if (f.kind == FieldDef::Kind::Double && f.name != QLatin1String("OT2") && f.name != QLatin1String("OT3"))
                campos << f.name;
        }
    }
    return campos;
}

bool es(const QString& tabla, const char* nombre)
{
    return tabla.compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0;
}

}  // namespace

QString ImplausibleValue::text() const
{
    QString t = QStringLiteral("tabla %1, fila %2, campo %3: ").arg(table, row, field);
    if (!value.isEmpty())
        t += value + QLatin1Char(' ');
    return t + reason;
}

std::optional<ImplausibleValue> implausibleValueIn(const QString& table, const QList<QSqlRecord>& rows)
{
    Revision revision(table);
    if (esTablaIPC(table)) {
        // The months of every year make one series.
        for (const QSqlRecord& r : enOrden(rows, QStringLiteral("ANY"), true)) {
            for (const char* mes : kMesesIPC)
                revision.valor(r, r.value(QStringLiteral("ANY")).toString(), QLatin1String(mes), Regla::Positivo,
                               QStringLiteral("IPC"));
        }
    } else if (es(table, "MIN") || es(table, "PENSIONES")) {
        // One series per field; in MIN, rows in pesetas apart from rows in euros.
        const bool min = es(table, "MIN");
        const QStringList campos = importes(table);
        for (const QSqlRecord& r : enOrden(rows, QStringLiteral("ANYIMES"), false)) {
            const QString fila = r.value(QStringLiteral("ANYIMES")).toString();
            const QString moneda = min && !enEuros(r) ? QStringLiteral(" P") : QString();
            for (const QString& campo : campos)
                revision.valor(r, fila, campo, Regla::Positivo, campo + moneda,
                               !min && campo == QLatin1String("PENMAX"));
        }
    } else if (es(table, "INDICOR")) {
        for (const QSqlRecord& r : rows) {
            for (const char* mes : kMesesINDICOR)
                revision.valor(r, r.value(QStringLiteral("DESDE")).toString(), QLatin1String(mes), Regla::Positivo);
        }
    } else if (es(table, "FACTORS")) {
        for (const QSqlRecord& r : rows)
            revision.valor(r, r.value(QStringLiteral("ANYMES")).toString(), QStringLiteral("FACTOR"),
                           Regla::NoNegativo);
    } else if (es(table, "EstimaLineal") && !rows.isEmpty()) {
        for (const char* campo : kEstimaciones)
            revision.valor(rows.first(), QStringLiteral("1"), QLatin1String(campo), Regla::Porcentaje);
    }
    return revision.peor();
}

std::optional<ImplausibleValue> implausibleValue(const RefData& db)
{
    QStringList tablas;
    for (const char* t : kTablasIPC)
        tablas << QLatin1String(t);
    tablas << QStringLiteral("MIN") << QStringLiteral("PENSIONES") << QStringLiteral("INDICOR")
           << QStringLiteral("FACTORS") << QStringLiteral("EstimaLineal");
    for (const QString& tabla : tablas) {
        // The names are this list's, never text from the data.
        QSqlQuery q(db.database());
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT * FROM \"%1\"").arg(tabla)))
            throw DatabaseError(q.lastError());
        QList<QSqlRecord> filas;
        while (q.next())
            filas << q.record();
        q.finish();
        if (auto v = implausibleValueIn(tabla, filas))
            return v;
    }
    return std::nullopt;
}

}  // namespace qv::refdata
