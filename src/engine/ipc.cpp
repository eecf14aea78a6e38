#include "engine/ipc.h"

#include "common/texts.h"
#include "engine/periodo.h"

#include <QLatin1String>
#include <algorithm>
#include <cmath>

namespace qv {

namespace {

using refdata::RefData;

const char* const kColumnasIndicor[] = {"ENE", "FEB", "MAR", "ABR", "MAY", "JUN",
                                        "JUL", "AGO", "SET", "OCT", "NOV", "DIC"};

constexpr int kMesReferencia = 25;  // the 24 latest months are not updated
const QString kIPC92 = QStringLiteral("IPC92");

// The base-1992 link of each calendar month relative to January's. Base 2001
// priced the sales of January and July, so the months of 2001 have a seasonal
// profile of their own: a CPI linked through the reference month's coefficient
// is taken back to January (first link) and out to the month of 2001 (second).
constexpr std::array<double, 12> kPrimerEnlace = {
    1.000000382, 1.003101684, 0.999292962, 0.995690198, 0.995725022, 0.996878185,
    1.006480581, 1.008271516, 1.003107654, 0.996809532, 0.993956971, 0.994963874,
};
constexpr std::array<double, 12> kSegundoEnlace = {
    1.0,         0.996910285, 1.000706925, 1.004329772, 1.004289714, 1.00313194,
    0.993559669, 0.991797397, 0.99690026,  1.003205102, 1.006086261, 1.005057353,
};

// The estimates add whole thousandths rounded to nearest with halves to even,
// the default rounding of the floating-point unit.
double milesimas(double x)
{
    return std::nearbyint(x * 1000) / 1000;
}

double redondea3(double x)
{
    return roundHalfAway(x, 3);
}

double redondea7(double x)
{
    return roundHalfAway(x, 7);
}

// Calendar month (1..12) of the last month published, 0 when there is none.
int ultimoPublicado(const FilaIPC& fila)
{
    for (int m = 12; m >= 1; --m) {
        const QChar e = fila.estado[m - 1];
        if (e == QLatin1Char('D') || e == QLatin1Char('P'))
            return m;
    }
    return 0;
}

struct MesDelPeriodo {
    int any = 0;
    int mes = 0;  // 1..12
    QString texto() const { return textoMes(mesAbsoluto(any, mes)); }
};

MesDelPeriodo mesDelPeriodo(const Supuesto& caso, int k)
{
    const auto& mes = caso.AnyMesBase[k].mes();
    if (!mes)
        throw Rechazo{QStringLiteral("Falta la fecha del mes %1 del periodo").arg(k), {}};
    return MesDelPeriodo{*mes / 12, *mes % 12 + 1};
}

Rechazo faltaIPC(const MesDelPeriodo& m, const QString& tabla)
{
    return Rechazo{QStringLiteral("Falta el IPC de %1 en la tabla %2").arg(m.texto(), tabla), {}};
}

// A CPI that divides or is divided must exist: an empty or zero value would
// give an infinite index, or a zero one that drops the month's base.
double ipcValido(double valor, const MesDelPeriodo& m, const QString& tabla)
{
    if (!(valor > 0))
        throw faltaIPC(m, tabla);
    return valor;
}

// IPC92 during one fill; the months come in order, so one year is kept.
class TablaIPC92 {
public:
    explicit TablaIPC92(const RefData& db)
        : db_(db)
    {
    }
    const std::array<double, 12>* anyo(int any)
    {
        if (any != any_) {
            any_ = any;
            fila_ = LeerIPC92(db_, any);
        }
        return fila_ ? &*fila_ : nullptr;
    }

private:
    const RefData& db_;
    int any_ = -1;
    std::optional<std::array<double, 12>> fila_;
};

// A row exactly as stored: no month completed.
FilaIPC filaGuardada(const refdata::IpcRow& fila)
{
    FilaIPC f;
    f.ANY = fila.ANY;
    for (int m = 0; m < 12; ++m) {
        f.valor[m] = fila.value[m].value_or(0.0);
        f.estado[m] = fila.status[m].isEmpty() ? QChar() : fila.status[m].at(0);
    }
    return f;
}

// The current base table during one fill: the year of the months being read is
// kept, so each year is completed or estimated once (and its warning told once).
class TablaBase {
public:
    TablaBase(const RefData& db, double estIPC, QStringList& mensajes)
        : db_(db)
        , estIPC_(estIPC)
        , mensajes_(mensajes)
    {
    }
    void usar(const QString& nombre)
    {
        if (nombre != nombre_) {
            nombre_ = nombre;
            any_ = -1;
        }
    }
    const QString& nombre() const { return nombre_; }
    const FilaIPC& anyo(int any)
    {
        if (any == any_)
            return fila_;
        if (const auto fila = db_.cpiYear(nombre_, any)) {
            fila_ = LeerIPCXX(*fila, estIPC_);
        } else {
            const auto ultima = db_.lastCpiYear(nombre_);
            if (!ultima)
                throw Rechazo{QStringLiteral("La tabla %1 no tiene ningún año").arg(nombre_), {}};
            // Only the years after the table are estimated; a gap inside it is
            // missing data, not a future year.
            if (any < ultima->ANY)
                throw Rechazo{QStringLiteral("Falta el año %1 en la tabla %2").arg(any).arg(nombre_), {}};
            fila_ = EstimarIPCXX(LeerIPCXX(*ultima, estIPC_), any, estIPC_, mensajes_);
        }
        any_ = any;
        return fila_;
    }

private:
    const RefData& db_;
    double estIPC_;
    QStringList& mensajes_;
    QString nombre_;
    int any_ = -1;
    FilaIPC fila_;
};

ClaveMes::Marca marca(QChar estado)
{
    if (estado == QLatin1Char('P'))
        return ClaveMes::Marca::Provisional;
    if (estado == QLatin1Char('E'))
        return ClaveMes::Marca::Estimado;
    return ClaveMes::Marca::Ninguna;
}

// The status letter of the CPI a mark rests on; null for a final one.
QChar estadoDe(ClaveMes::Marca marca)
{
    if (marca == ClaveMes::Marca::Provisional)
        return QLatin1Char('P');
    if (marca == ClaveMes::Marca::Estimado)
        return QLatin1Char('E');
    return {};
}

// The indices and key marks of one fill, written to the case only when it ends well.
struct Calculo {
    int meses = 0;
    ArrayMeses<double> indices{};
    ArrayMeses<ClaveMes::Marca> marcas{};

    // The latest months are taken as they are; a base is never updated downwards.
    double indiceFinal(int k) const
    {
        if (k < kMesReferencia)
            return 1.0;
        return indices[k] > 0 && indices[k] < 1 ? 1.0 : indices[k];
    }

    void escribir(Supuesto& caso) const
    {
        for (int k = 1; k <= meses; ++k)
            caso.IndiceAct[k] = indiceFinal(k);
        // A mark left by an earlier fill does not stay.
        for (int k = kMesReferencia; k <= meses; ++k)
            caso.AnyMesBase[k].marcar(marcas[k]);
    }
};

int mesesDelPeriodo(const Supuesto& caso)
{
    return std::clamp(caso.NumMeses, 0, kMaxMeses);
}

QString baseActual(const RefData& db)
{
    const auto ultima = db.lastIndicor();
    if (!ultima)
        return {};
    return RefData::cpiTableName(ultima->BASE).value_or(ultima->BASE);
}

void calcularAntiguos(const Supuesto& caso, const RefData& db, Calculo& c)
{
    TablaIPC92 ipc92(db);
    ArrayMeses<MesDelPeriodo> meses{};
    ArrayMeses<double> ipc{};
    for (int k = kMesReferencia; k <= c.meses; ++k) {
        meses[k] = mesDelPeriodo(caso, k);
        const auto* fila = ipc92.anyo(meses[k].any);
        if (!fila)
            throw Rechazo{QStringLiteral("Error en fichero IPC 92 del año: %1").arg(meses[k].any),
                          Campo::DatosGenerales};
        ipc[k] = (*fila)[meses[k].mes - 1];
        c.marcas[k] = ClaveMes::Marca::MetodoAntiguo;
    }
    // The reference CPI as stored; the CPI of each month to three decimals.
    const double referencia = ipcValido(ipc[kMesReferencia], meses[kMesReferencia], kIPC92);
    for (int k = kMesReferencia; k <= c.meses; ++k)
        c.indices[k] = redondea7(referencia / ipcValido(redondea3(ipc[k]), meses[k], kIPC92));
}

// `mesDe(k)`: the calendar month of month k of the period.
template <class MesDe>
void calcularNuevos(const MesDe& mesDe, const RefData& db, TablaBase& tabla, Calculo& c, QString& baseIPC)
{
    const MesDelPeriodo m25 = mesDe(kMesReferencia);
    const int t = m25.mes - 1;
    const QString clave25 = claveMes(mesAbsoluto(m25.any, m25.mes));

    // The reference CPI in base 1992, through the INDICOR row in force then.
    Indicor enlace;
    if (auto r = CargarIndicor(db.indicorInForce(clave25), enlace))
        throw *r;
    tabla.usar(enlace.BASE);
    const double v = tabla.anyo(m25.any).valor[t];
    const double l92 = v * enlace.K[t];
    const double l01 = l92 / kPrimerEnlace[std::size_t(t)];
    // Needed only by months before 2002: checked when one comes.
    std::optional<Rechazo> faltaEnlace;
    if (!(v > 0))
        faltaEnlace = faltaIPC(m25, enlace.BASE);
    else if (!(enlace.K[t] > 0))
        faltaEnlace = Rechazo{QStringLiteral("Falta el coeficiente %1 de la fila %2 de INDICOR")
                                  .arg(QLatin1String(kColumnasIndicor[t]), enlace.DESDE),
                              {}};

    // After November 2009 the months from 2002 are updated with the last base.
    Indicor actual = enlace;
    if (clave25 > QLatin1String("200911")) {
        if (auto r = CargarIndicor(db.lastIndicor(), actual))
            throw *r;
    }
    tabla.usar(actual.BASE);
    const double referencia = ipcValido(tabla.anyo(m25.any).valor[t], m25, tabla.nombre());

    TablaIPC92 ipc92(db);
    for (int k = kMesReferencia; k <= c.meses; ++k) {
        const MesDelPeriodo m = mesDe(k);
        const int i = m.mes - 1;
        if (m.any >= 2002) {
            const FilaIPC& fila = tabla.anyo(m.any);
            c.indices[k] = redondea7(referencia / ipcValido(fila.valor[i], m, tabla.nombre()));
            c.marcas[k] = marca(fila.estado[i]);
            continue;
        }
        const auto* fila = ipc92.anyo(m.any);
        if (!fila)
            throw Rechazo{QStringLiteral("Error no encontrado %1 en 92").arg(m.any), {}};
        if (faltaEnlace)
            throw *faltaEnlace;
        const double referencia92 = m.any == 2001 ? l01 / kSegundoEnlace[std::size_t(i)] : l92;
        c.indices[k] = redondea7(redondea3(referencia92) / ipcValido((*fila)[i], m, kIPC92));
        c.marcas[k] = ClaveMes::Marca::Ninguna;
    }
    baseIPC = actual.BASE;
}

}  // namespace

FilaIPC LeerIPCXX(const refdata::IpcRow& fila, double estIPC)
{
    FilaIPC f = filaGuardada(fila);
    const int p = ultimoPublicado(f);
    if (p >= 1 && p <= 11) {
        const double vp = f.valor[p - 1];
        for (int mes = p + 1; mes <= 12; ++mes) {
            f.valor[mes - 1] = vp + milesimas(estIPC / 100 * (mes - p) / 12 * vp);
            f.estado[mes - 1] = QLatin1Char('E');
        }
    }
    return f;
}

FilaIPC EstimarIPCXX(const FilaIPC& ultima, int any, double estIPC, QStringList& mensajes)
{
    const int p = ultimoPublicado(ultima);
    if (p == 0) {
        mensajes.append(QStringLiteral("no encuentro último ipc definitivo"));
        return ultima;
    }
    const double a = estIPC / 100;
    const double vp = ultima.valor[p - 1];
    double enero = vp + milesimas(a * (13 - p) / 12 * vp);  // of the year after the table
    for (int y = ultima.ANY + 2; y <= any; ++y)
        enero += milesimas(a * enero);
    FilaIPC f;
    f.ANY = any;
    f.valor[0] = redondea3(enero);
    for (int mes = 2; mes <= 12; ++mes)
        f.valor[mes - 1] = redondea3(enero + milesimas(a * enero * (mes - 1) / 12));
    f.estado.fill(QLatin1Char('E'));
    return f;
}

std::optional<std::array<double, 12>> LeerIPC92(const RefData& db, int any)
{
    const auto fila = db.cpiYear(kIPC92, any);
    if (!fila)
        return std::nullopt;
    std::array<double, 12> valores{};
    for (int m = 0; m < 12; ++m)
        valores[m] = fila->value[m].value_or(0.0);
    return valores;
}

ResultadoRegla CargarIndicor(const std::optional<refdata::IndicorRow>& fila, Indicor& indicor)
{
    if (!fila)
        return Rechazo{QStringLiteral("La tabla INDICOR está vacía"), {}};
    const auto nombre = RefData::cpiTableName(fila->BASE);
    if (!nombre)
        return Rechazo{QStringLiteral("Tabla de IPC desconocida en INDICOR: %1").arg(fila->BASE), {}};
    indicor = Indicor{*nombre, fila->DESDE, fila->K};
    return std::nullopt;
}

double Revalorizar(double importe, int anys, double porcentaje)
{
    double a = generalRounded(importe);
    for (int i = 0; i < anys; ++i)
        a += porcentaje * a / 100;
    return roundHalfAway(a, 2);
}

ResultadoRegla LlenarIndicesAntiguos(Supuesto& caso, const RefData& db)
{
    Calculo c;
    c.meses = mesesDelPeriodo(caso);
    if (c.meses >= kMesReferencia) {
        try {
            calcularAntiguos(caso, db, c);
        } catch (const Rechazo& r) {
            return r;
        }
    }
    c.escribir(caso);
    return std::nullopt;
}

ResultadoRegla LlenarIndicesNuevos(Supuesto& caso, const RefData& db, double estIPC, QStringList& mensajes,
                                   QString& baseIPC)
{
    Calculo c;
    c.meses = mesesDelPeriodo(caso);
    if (c.meses >= kMesReferencia) {
        try {
            TablaBase tabla(db, estIPC, mensajes);
            calcularNuevos([&caso](int k) { return mesDelPeriodo(caso, k); }, db, tabla, c, baseIPC);
        } catch (const Rechazo& r) {
            return r;
        }
    }
    c.escribir(caso);
    return std::nullopt;
}

ResultadoRegla IndicesNuevosDelPeriodo(const RefData& db, int ultimoMes, int meses, double estIPC,
                                       QStringList& mensajes, ArrayMeses<double>& indices, QChar& estadoMes25)
{
    Calculo c;
    c.meses = std::clamp(meses, 0, kMaxMeses);
    estadoMes25 = QChar();
    if (c.meses >= kMesReferencia) {
        try {
            TablaBase tabla(db, estIPC, mensajes);
            QString base;
            calcularNuevos(
                [ultimoMes](int k) {
                    const int absoluto = ultimoMes - (k - 1);
                    return MesDelPeriodo{absoluto / 12, absoluto % 12 + 1};
                },
                db, tabla, c, base);
        } catch (const Rechazo& r) {
            return r;
        }
        estadoMes25 = estadoDe(c.marcas[kMesReferencia]);
    }
    for (int k = 1; k <= c.meses; ++k)
        indices[k] = c.indiceFinal(k);
    return std::nullopt;
}

QString TextoIndiceAct(const Supuesto& caso, int k)
{
    const std::optional<double>& indice = caso.IndiceAct[k];
    if (!indice)
        return {};
    if (k < kMesReferencia && k <= caso.NumMeses - caso.SinAct)
        return QStringLiteral("1");
    return formatNumber(*indice, u"0.0000000");
}

IndicesDelPeriodo LlenarIndices(Supuesto& caso, const RefData& db, double estIPC, QStringList& mensajes)
{
    IndicesDelPeriodo r{std::nullopt, baseActual(db)};
    r.rechazo = caso.DesdeAny < 2004 ? LlenarIndicesAntiguos(caso, db)
                                     : LlenarIndicesNuevos(caso, db, estIPC, mensajes, r.baseIPC);
    return r;
}

}  // namespace qv
