#include "engine/coeficientes.h"

#include "common/texts.h"
#include "engine/cotizacion.h"
#include "engine/edadlegal.h"
#include "engine/fechas.h"

#include <QStringView>
#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// Law 27/2011 (TRLGSS art. 208): percent per quarter of anticipation by the
// contribution, for voluntary and involuntary cessation.
struct TramoTrimestral {
    double desde;  // contribution, AnysMesos
    double voluntario;
    double involuntario;
    QStringView lineaVoluntario;
    QStringView lineaInvoluntario;
};
constexpr TramoTrimestral kCoefTrimestre[] = {
    {0, 2.000, 1.875, u"Menos de 38 años 6 meses  se aplica: 2.000", u"Menos de 38 años 6 meses  se aplica: 1.875"},
    {38.06, 1.875, 1.750, u"Entre 38 a. y 6 meses hasta 41 a. y 6 meses  se aplica: 1.875",
     u"Entre 38 a. y 6 meses hasta 41 a. y 6 meses  se aplica: 1.750"},
    {41.06, 1.750, 1.625, u"Entre 41 a. y 6 meses hasta 44 a. y 6 meses  se aplica: 1.750",
     u"Entre 41 a. y 6 meses hasta 44 a. y 6 meses  se aplica: 1.625"},
    {44.06, 1.625, 1.500, u"A partir de 44 años y 6 meses se aplica: 1.625",
     u"A partir de 44 años y 6 meses se aplica: 1.500"},
};

// Percent per year of anticipation by the years counted. A band starts at `desde`,
// itself included unless `desdeExcluido`.
struct TramoAnual {
    double desde;
    bool desdeExcluido;
    double mutualista;
    double otros;
};
// Law 40/2007 (LGSS 1994, art. 161 bis.2), 8 for mutualists below 30 years (DT 3ª).
// As kept for Law 27/2011 cases: over 39 years is 6.
constexpr TramoAnual kCoefAnualL4027[] = {
    {0, false, 8, 0}, {30, false, 7.5, 7.5}, {35, false, 7, 7}, {38, false, 6.5, 6.5}, {39, true, 6, 6},
};
// Law 40/2007 and the legislation before it: 40 years and over is 6.
constexpr TramoAnual kCoefAnualL40[] = {
    {0, false, 8, 0}, {30, false, 7.5, 7.5}, {35, false, 7, 7}, {38, false, 6.5, 6.5}, {40, false, 6, 6},
};
// The old mutualist rule inside the Law 27/2011 rule, by whole years of days; 30 to
// 34 years keep the 8 of fewer years.
constexpr TramoAnual kCoefAnualMutualistaL27[] = {
    {0, false, 8, 8}, {35, false, 7, 7}, {38, false, 6.5, 6.5}, {40, false, 6, 6},
};

constexpr double kCoefMutualistaVoluntario = 8;
constexpr double kAnysDias35 = 35 * DiasAnyo;
constexpr double kAnysDias33 = 33 * DiasAnyo;

bool desdeExcluido(const TramoTrimestral&)
{
    return false;
}

bool desdeExcluido(const TramoAnual& t)
{
    return t.desdeExcluido;
}

// The last band the value reaches (the first one below them all).
template <class Tramo, std::size_t N>
const Tramo& tramoDe(const Tramo (&tabla)[N], double valor)
{
    const Tramo* tramo = &tabla[0];
    for (const Tramo& t : tabla) {
        if (valor > t.desde || (valor == t.desde && !desdeExcluido(t)))
            tramo = &t;
    }
    return *tramo;
}

QDate fecha(const QString& texto)
{
    return parseDate(texto).value_or(QDate());
}

ResultadoRegla rechazo(const QString& texto)
{
    return Rechazo{texto, QString()};
}

// The coefficient cleared by a missing qualifying period.
ResultadoRegla sinQuinceAnys(Estado& estado, Historial& historial)
{
    const QString texto = QStringLiteral("No tiene 15 años de cotización");
    historial.info(texto);
    estado.CoefEdad = 0;
    estado.EditCoef = QStringLiteral("0");
    estado.EditPorcen = QStringLiteral("0");
    return rechazo(texto);
}

// Below the minimum age of the per-year rules: the age input is set to that age.
ResultadoRegla sinEdadMinima(Supuesto& caso, Estado& estado, Historial& historial, int edad,
                             const QString& texto)
{
    estado.EditCoef = QStringLiteral("0");
    estado.CoefEdad = 0;
    estado.SpinEdad = edad;
    caso.EditEdad = QString::number(edad);
    historial.linea(texto);
    return rechazo(texto);
}

void mostrarCoef(Estado& estado)
{
    estado.EditCoef = generalNumber(estado.CoefEdad);
    estado.LWCoef = estado.EditCoef;
}

// The age reaches the ordinary age less the margin, both read at two decimals.
bool tieneEdadAnticipada(double edad, double edadOrdinaria, int margen)
{
    const auto dosDecimales = [](double v) { return readNumber(formatNumber(v, u"##.##")); };
    return dosDecimales(edad) >= dosDecimales(RedondeAdos(edadOrdinaria - margen));
}

// Years before the ordinary age, a started year counting whole: the AnysMesos
// difference plus 0,99, taken in hundredths so that binary fractions do not lose
// a year (65,05 - 65,04 + 0,99 falls just below 1 in binary).
int anysAnticipacion(double edadOrdinaria, double edad)
{
    const long centesimas = std::lround((edadOrdinaria - edad) * 100);
    return int((centesimas + 99) / 100);
}

}  // namespace

ResultadoRegla CalculoCoeficiente(Supuesto& caso, Estado& estado, Historial& historial)
{
    // Art. 5 of Law 27/2011 was suspended until 16/03/2013; until 30/03/2013 only the
    // self-employed regimes take the quarterly rule.
    static const QDate kFinSuspension(2013, 3, 17);
    static const QDate kTrimestralTodos(2013, 3, 31);
    estado.LSuspension = false;
    if (caso.legislacion != Legislacion::L27)
        return CalculoCoeficienteL40(caso, estado, historial);
    const QDate fhcau = fecha(caso.FHCau);
    if (fhcau < kFinSuspension) {
        estado.LSuspension = !caso.Mutualista;
        return CalculoCoeficienteL4027(caso, estado, historial);
    }
    if (caso.Mutualista)
        return CalculoCoeficienteL4027(caso, estado, historial);
    if (fhcau < kTrimestralTodos && caso.ComboRegimen != 1 && caso.ComboRegimen != 3)
        return CalculoCoeficienteL4027(caso, estado, historial);
    return CalculoCoeficienteL27_2(caso, estado, historial);
}

ResultadoRegla CalculoCoeficienteL27_2(Supuesto& caso, Estado& estado, Historial& historial)
{
    double coef = 0;
    double coefMutualista = 0;
    bool puede = true;
    estado.CoefEdad = 0;
    estado.NumTrimestres = 0;
    historial.MostrarMensajes = true;
    if (caso.ComboPresta != 0)
        return {};
    if (estado.AnysCoef < 15) {
        estado.PorcenCot = 0;
        return sinQuinceAnys(estado, historial);
    }

    const double diasCot = readNumber(caso.EditDiasCot);
    const double dias = diasCot + DiasxCH(caso, ModoDiasCH::AlHechoCausante);
    const int anysDias = int(dias / DiasAnyo);
    const double cotizacion = AnysMesos(anysDias, int((dias - anysDias * DiasAnyo) / DiasMes));

    const QDate fhcau = fecha(caso.FHCau);
    // The ordinary date is placed with the full childcare credit.
    const JubilacionOrdinaria ordinaria = Calculjubord(diasCot + DiasxCH(caso, ModoDiasCH::Completo),
                                                       CotizacionContinua, fecha(caso.FNac), fhcau);
    estado.EdadOrdinaria = ordinaria.edad;
    const int trimestres = CalculoTrimDosFechas(ordinaria.fecha, fhcau);

    const double edad = readNumber(caso.EditEdad);
    const bool voluntario = caso.Cese == 0;
    const int margen = voluntario ? 2 : 4;
    const QDate fechaMinima = SumarAnysMesFecha(-margen, ordinaria.fecha);
    const double edadMinima = estado.EdadOrdinaria - margen;
    if (fechaMinima > fhcau) {
        puede = false;
        historial.info(
            QStringLiteral("No tiene la cotización/edad necesaria para jubilarse anticipadamente. Faltan : ")
            + QString::number(fhcau.daysTo(fechaMinima)) + QStringLiteral(" dias"));
    } else if (RedondeAdos(edadMinima) > RedondeAdos(edad)) {
        historial.info(QStringLiteral("No puede jubilarse antes de: ") + LiteralAnysMesos(edadMinima));
    }

    if (puede && edad >= estado.EdadOrdinaria && trimestres <= 0) {
        coef = 100;
    } else if (puede) {
        // Military service counts for the 35 or 33 years; the childcare credit does not.
        const double dias35 = diasCot + (caso.CKMili && !caso.Mutualista ? readNumber(caso.EditMili) : 0);
        historial.lineaEInfo(QStringLiteral("Cotización acreditada:  ") + LiteralAnysMesos(cotizacion));
        historial.lineaEInfo(QStringLiteral("Nº trim. hasta fecha hecho causante:  ") + QString::number(trimestres));
        estado.NumTrimestres = trimestres;

        if (caso.Mutualista) {
            if (edad < 60) {
                const QString texto = QStringLiteral("No puede jubilarse antes de los 60 años");
                estado.CoefEdad = 0;
                estado.EditCoef = QStringLiteral("0");
                estado.LWCoef = formatNumber(0, u"#0.00");
                historial.info(texto);
                return rechazo(texto);
            }
            const int anysAntes = std::max(0, 65 - int(edad));
            const double tasa = voluntario ? kCoefMutualistaVoluntario
                                           : tramoDe(kCoefAnualMutualistaL27, anysDias).mutualista;
            coefMutualista = 100 - anysAntes * tasa;
        }

        const TramoTrimestral& tramo = tramoDe(kCoefTrimestre, cotizacion);
        if (voluntario && !caso.Mutualista) {
            historial.linea(QStringLiteral("Cese voluntario"));
            if (tieneEdadAnticipada(edad, estado.EdadOrdinaria, 2) && dias35 >= kAnysDias35) {
                historial.linea(QStringLiteral(
                    "Tiene la edad legal para jubilación anticipada voluntaria y 35 o más años cotización"));
                historial.lineaEInfo(QStringLiteral("La pensión resultante debe ser mayor que la mínima de 65 años"));
                historial.lineaEInfo(tramo.lineaVoluntario.toString());
                coef = 100 - trimestres * tramo.voluntario;
            } else {
                historial.memInfo.clear();
                historial.lineaEInfo(QStringLiteral("Debe tener al menos ") + LiteralAnysMesos(estado.EdadOrdinaria - 2)
                                     + QStringLiteral("  y al menos 35 años cotizados"));
                historial.lineaEInfo(QStringLiteral("Fecha jubilación ordinaria: ") + formatDate(ordinaria.fecha));
            }
        } else if (!voluntario) {
            historial.linea(QStringLiteral("Cese involuntario"));
            if (tieneEdadAnticipada(edad, estado.EdadOrdinaria, 4) && dias35 >= kAnysDias33) {
                historial.linea(QStringLiteral(
                    "Tiene la edad mínima legal para jubilación anticipada involuntaria y 33 o más años cotizados"));
                historial.lineaEInfo(tramo.lineaInvoluntario.toString());
                coef = 100 - trimestres * tramo.involuntario;
            } else if (!caso.Mutualista) {
                historial.memInfo.clear();
                historial.lineaEInfo(QStringLiteral("Debe tener al menos ") + LiteralAnysMesos(estado.EdadOrdinaria - 4)
                                     + QStringLiteral(" y al menos 33 años cotizados"));
                historial.lineaEInfo(QStringLiteral("Fecha posibilidad jubilación: ") + formatDate(ordinaria.fecha));
            }
        }
    }

    // The more favourable of the two rules.
    coef = std::max(std::min(coef, 100.0), coefMutualista);
    estado.CoefEdad = coef;
    mostrarCoef(estado);
    historial.linea(QStringLiteral("Coeficiente reductor: ") + generalNumber(coef));
    return {};
}

ResultadoRegla CalculoCoeficienteL4027(Supuesto& caso, Estado& estado, Historial& historial)
{
    estado.CoefEdad = 0;
    if (caso.ComboPresta != 0)
        return {};
    estado.EdadOrdinaria
        = Calculjubord(readNumber(caso.EditDiasCot), CotizacionContinua, fecha(caso.FNac), fecha(caso.FHCau)).edad;

    const double edad = readNumber(caso.EditEdad);
    const int anys = int(edad);
    const double anysCoef = estado.AnysCoef;
    const double edadOrdinaria = estado.EdadOrdinaria;
    const bool mutualista = caso.Mutualista;

    if (!mutualista && anysCoef < 30 && edad < edadOrdinaria) {
        estado.CoefEdad = 0;
        estado.PorcenCot = 0;
        estado.EditCoef = estado.LWCoef = estado.EditPorcen = QStringLiteral("0");
        historial.info(QStringLiteral("No tiene 30 años de cotización"));
        return {};
    }
    if (anysCoef < 15)
        return sinQuinceAnys(estado, historial);
    if (caso.Cese == 0 && !mutualista && edad < edadOrdinaria) {
        estado.CoefEdad = 0;
        estado.EditCoef = estado.LWCoef = QStringLiteral("0");
        historial.info(QStringLiteral("No puede jubilarse antes de los 65 años si no es mutualista o tiene "
                                      "alguna condición legal  que se lo permita"));
        return {};
    }

    if (mutualista && anys < 60)
        return sinEdadMinima(caso, estado, historial, 60, QStringLiteral("No se pueden jubilar antes de los 60 años"));
    if (!mutualista && anys < 61)
        return sinEdadMinima(caso, estado, historial, 61, QStringLiteral("No tiene 61 años y no es mutualista"));
    const TramoAnual& tramo = tramoDe(kCoefAnualL4027, anysCoef);
    double tasa = mutualista ? tramo.mutualista : tramo.otros;
    if (mutualista) {
        // A mutualist's band is read again on the days with the childcare credit.
        const double dias = readNumber(caso.EditDiasCot) + DiasxCH(caso, ModoDiasCH::AlHechoCausante);
        const int anysDias = int(dias / DiasAnyo);
        if (anysDias >= 30)
            tasa = tramoDe(kCoefAnualL4027, anysDias).mutualista;
        if (caso.Cese == 0)
            tasa = kCoefMutualistaVoluntario;
        estado.CoefEdad = edad > 65 ? 100 : 100 - (65 - anys) * tasa;
        historial.linea(QStringLiteral("Coeficiente reductor : ") + generalNumber(tasa) + QStringLiteral("  por ")
                        + generalNumber(65 - anys) + QStringLiteral(" años = ") + generalNumber(100 - estado.CoefEdad)
                        + QStringLiteral(" > ") + generalNumber(estado.CoefEdad));
    } else {
        estado.CoefEdad = edad > edadOrdinaria ? 100 : 100 - anysAnticipacion(edadOrdinaria, edad) * tasa;
        historial.linea(QStringLiteral("Coeficiente reductor : ") + generalNumber(tasa)
                        + QStringLiteral("  por años coef. ") + generalNumber(anysCoef) + QStringLiteral("  =  ")
                        + generalNumber(estado.CoefEdad));
    }
    mostrarCoef(estado);
    return {};
}

ResultadoRegla CalculoCoeficienteL40(Supuesto& caso, Estado& estado, Historial& historial)
{
    estado.CoefEdad = 0;
    if (caso.ComboPresta != 0)
        return {};

    const double edad = readNumber(caso.EditEdad);
    const int anys = int(edad);
    const double anysCoef = estado.AnysCoef;
    const bool mutualista = caso.Mutualista;

    if (!mutualista && anysCoef < 30 && edad < 65) {
        estado.CoefEdad = 0;
        estado.PorcenCot = 0;
        estado.EditCoef = estado.LWCoef = estado.EditPorcen = QStringLiteral("0");
        historial.info(QStringLiteral("No tiene 30 años de cotización"));
        return {};
    }
    if (anysCoef < 15)
        return sinQuinceAnys(estado, historial);
    if (caso.Cese == 0 && !mutualista && edad < 65) {
        estado.CoefEdad = 0;
        estado.EditCoef = estado.LWCoef = QStringLiteral("0");
        historial.info(QStringLiteral("No puede jubilarse antes de los 65 años si no es mutualista o tiene "
                                      "alguna condición legalque se lo permita"));
        return {};
    }

    if (mutualista && anys < 60)
        return sinEdadMinima(caso, estado, historial, 60, QStringLiteral("No se pueden jubilar antes de los 60 años"));
    if (!mutualista && anys < 61)
        return sinEdadMinima(caso, estado, historial, 61, QStringLiteral("No tiene 61 años y no es mutualista"));
    const TramoAnual& tramo = tramoDe(kCoefAnualL40, anysCoef);
    double tasa = mutualista ? tramo.mutualista : tramo.otros;
    if (mutualista && caso.Cese == 0)
        tasa = kCoefMutualistaVoluntario;
    const int anysAntes = edad > 65 ? 0 : 65 - anys;
    estado.CoefEdad = 100 - anysAntes * tasa;

    if (caso.REMar && estado.CoefEdad > 0 && estado.CoefEdad < 100) {
        // Sea workers: a reduction per year below 65 instead, a started year prorated.
        const Edad e = CalculaEdad(fecha(caso.FHCau), fecha(caso.FNac));
        if (e.anys >= 65) {
            estado.CoefEdad = 100;
        } else {
            const double coefREM = readNumber(caso.EditCoefREM);
            int anysMar = e.anys;
            double reduccion = 0;
            if (caso.ProrrateoCoef && e.meses > 0) {
                reduccion = RedondeAdos((12 - e.meses) * 7 / 12.0);
                ++anysMar;
            }
            if (anysMar < 65)
                reduccion = coefREM == 0 ? 0 : reduccion + coefREM * (65 - anysMar);
            estado.CoefEdad = 100 - reduccion;
        }
    }
    if (estado.CoefEdad < 100)
        historial.lineaEInfo(QStringLiteral("Coeficiente reductor : ") + generalNumber(tasa) + QStringLiteral("  por ")
                             + generalNumber(anysAntes) + QStringLiteral(" años coef.   =  ")
                             + generalNumber(estado.CoefEdad));
    mostrarCoef(estado);
    return {};
}

}  // namespace qv
