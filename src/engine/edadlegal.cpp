#include "engine/edadlegal.h"

#include "engine/fechas.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace qv {

namespace {

constexpr AnysMeses kEdadSinTabla{65, 0};
constexpr int kMeses65 = 65 * 12;

// The row of the year: none before 2013, the last one after 2027.
const EdadLegalDelAnyo* filaDelAnyo(int anyo)
{
    const auto* fila = enVigor(TablaEdadLegal, PrimeroDeEnero(anyo));
    return fila ? &fila->valores : nullptr;
}

// The first day, counting from `inicio`, on which `dias` (plus one a day when
// `continua`) reads as the threshold of the row.
std::optional<QDate> alcanzaUmbral(const EdadLegalDelAnyo& fila, double dias, bool continua, const QDate& inicio)
{
    const auto alcanza = [&](double n) { return CotizacionAnysMeses(dias + n) >= fila.cotizacion65; };
    if (alcanza(0))
        return inicio;
    if (!continua)
        return std::nullopt;
    // The whole-day threshold is exact for whole counts; a fraction of a day moves it by one.
    double n = std::max(1.0, std::ceil(fila.diasCotizacion65 - dias));
    while (n > 1 && alcanza(n - 1))
        --n;
    while (!alcanza(n))
        ++n;
    return inicio.addDays(qint64(n));
}

struct Busqueda {
    QDate desde;
    QDate hasta;  // last day tried
    double dias;  // contribution on `desde`
    bool continua;
    QDate nacimiento;
};

struct DiaEdad {
    QDate fecha;
    int meses;  // age in months on that day
};

// The first day of [desde, hasta] on which the age (in months, by `mesesEdad`)
// meets the legal age of that day's year, or nothing. Within one year the test
// turns true on the first day with the row's age, or on the first day with 65
// once the contribution reads as the threshold; the earlier of the two is the
// answer, and a year where neither can fall is skipped untried.
template <class MesesEdad>
std::optional<DiaEdad> primerDia(const Busqueda& b, const MesesEdad& mesesEdad)
{
    // The age never runs ahead of the month-anniversary clamped to the month's end,
    // so no day before it can have the age.
    const auto cota = [&](int meses, const QDate& desde) { return std::max(desde, SumarXXMeses(meses, b.nacimiento)); };
    // From a day no later than the first with the age, the first with it.
    const auto alcanza = [&](int meses, QDate d) {
        for (;; d = d.addDays(1)) {
            const int m = mesesEdad(d);
            if (m >= meses)
                return DiaEdad{d, m};
        }
    };
    struct Candidato {
        int meses;
        QDate desde;
    };
    for (QDate inicio = b.desde; inicio <= b.hasta;) {
        const QDate fin = std::min(QDate(inicio.year(), 12, 31), b.hasta);
        const EdadLegalDelAnyo* fila = filaDelAnyo(inicio.year());
        const int mesesEdadLegal = fila ? fila->edad.enMeses() : kMeses65;
        Candidato candidatos[2] = {{mesesEdadLegal, cota(mesesEdadLegal, inicio)}, {}};
        int n = 1;
        if (fila) {
            const double dias = b.dias + (b.continua ? double(b.desde.daysTo(inicio)) : 0.0);
            if (const auto umbral = alcanzaUmbral(*fila, dias, b.continua, inicio)) {
                candidatos[n++] = {kMeses65, cota(kMeses65, *umbral)};
                if (candidatos[1].desde < candidatos[0].desde)
                    std::swap(candidatos[0], candidatos[1]);
            }
        }
        std::optional<DiaEdad> primero;
        for (int i = 0; i < n && candidatos[i].desde <= fin; ++i) {
            if (primero && primero->fecha <= candidatos[i].desde)
                break;
            const DiaEdad r = alcanza(candidatos[i].meses, candidatos[i].desde);
            if (!primero || r.fecha < primero->fecha)
                primero = r;
        }
        if (primero && primero->fecha <= fin)
            return primero;
        inicio = fin.addDays(1);
    }
    return std::nullopt;
}

}  // namespace

AnysMeses CotizacionAnysMeses(double dias)
{
    const int anys = dias > DiasAnyo ? int(dias / DiasAnyo) : 0;
    const double resto = dias - anys * DiasAnyo;
    const int meses = resto > 0 ? int(resto / DiasMes) : 0;
    return {anys, meses};
}

AnysMeses EdadLegal(double dias, int anyo)
{
    const EdadLegalDelAnyo* fila = filaDelAnyo(anyo);
    if (!fila || CotizacionAnysMeses(dias) >= fila->cotizacion65)
        return kEdadSinTabla;
    return fila->edad;
}

AnysMeses CumpleEdadOrdL27(double dias, AnysMeses edad, const QDate& fecha)
{
    return edad >= EdadLegal(dias, fecha.year()) ? edad : AnysMeses{};
}

AnysMeses ComprobarArt161a(double dias, AnysMeses edad, const QDate& fecha)
{
    return CumpleEdadOrdL27(dias, edad, fecha);
}

JubilacionOrdinaria Calculjubord(double dias, bool continua, const QDate& nacimiento, const QDate& fechaDatos)
{
    JubilacionOrdinaria r{CalcularFechaXXanys(67, nacimiento), {}};
    if (!nacimiento.isValid() || (continua && !fechaDatos.isValid()))
        return r;
    const QDate f65 = CalcularFechaXXanys(65, nacimiento);
    const double k = continua ? dias + double(fechaDatos.daysTo(f65)) : dias;
    const auto meses = [&](const QDate& d) {
        const Intervalo i = CalculoDMAentrefechas(nacimiento, d);
        return i.anys * 12 + i.meses;
    };
    if (const auto d = primerDia(Busqueda{f65, CalcularFechaXXanys(99, nacimiento), k, continua, nacimiento}, meses))
        r = {d->fecha, AnysMeses::deMeses(d->meses)};
    return r;
}

AnysMeses CalcularEdadJubilacionAnticipada(double dias, const QDate& fechaDatos, const QDate& nacimiento)
{
    if (!nacimiento.isValid() || !fechaDatos.isValid())
        return {};
    const QDate f65 = CalcularFechaXXanys(65, nacimiento);
    const QDate f67 = CalcularFechaXXanys(67, nacimiento);
    if (fechaDatos > f67)
        return {67, 0};
    const QDate desde = std::max(fechaDatos, f65);
    const double k = dias + double(fechaDatos.daysTo(desde));
    const auto meses = [&](const QDate& d) {
        const Edad e = CalculaEdad(d, nacimiento);
        return e.anys * 12 + e.meses;
    };
    // The 67th birthday itself is not tried: reaching it gives 67.
    if (const auto d = primerDia(Busqueda{desde, f67.addDays(-1), k, true, nacimiento}, meses))
        return AnysMeses::deMeses(d->meses);
    return {67, 0};
}

QDate calcularDchoJubLegal(double dias, const QDate& fecha, const QDate& nacimiento)
{
    const EdadLegalDelAnyo* fila = filaDelAnyo(fecha.year());
    if (!fila || !nacimiento.isValid() || CotizacionAnysMeses(dias) >= fila->cotizacion65)
        return fecha;
    const double hastaEdad =
        std::max(double(fecha.daysTo(SumarAnysMesFecha(fila->edad, nacimiento))), DiasCarencia - dias);
    const double hastaUmbral = fila->diasCotizacion65 - dias;
    return fecha.addDays(qint64(std::min(hastaEdad, hastaUmbral)));
}

}  // namespace qv
