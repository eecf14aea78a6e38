/*
 * Computes the age reduction coefficient of a retirement, a percentage where 100 means no
 * reduction, and writes it to Estado.CoefEdad and, once it is final, to CoefFijado.
 * CalculoCoeficiente chooses the rule by legislation, causing date, mutualist status and regime.
 * The choices are the per-year rules (CalculoCoeficienteL40, CalculoCoeficienteL4027), the
 * quarterly rule of Law 27/2011, or, from the start of Law 21/2021, the monthly tables together
 * with the reduction on the maximum pension. Each rule writes explanation lines to the Historial.
 * A refusal is returned only for a missing 15 years or minimum age; other paths that leave 0
 * return empty.
 */
#include "engine/coeficientes.h"

#include "common/redondeo.h"
#include "common/texts.h"
#include "engine/cotizacion.h"
#include "engine/edadlegal.h"
#include "engine/evaluacion.h"
#include "engine/fechas.h"

#include <QStringView>
#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// The explanation lines of the quarterly rule of Law 27/2011 by band.
struct LineasTrimestrales {
    QStringView voluntaria;
    QStringView involuntaria;
};
// Indexed by tramoAnticipada. The rates in these texts are fixed wording, while the rate applied
// is read from TablaReduccionTrimestral.
constexpr LineasTrimestrales kLineasTrimestre[kTramosAnticipada] = {
    {u"Menos de 38 años 6 meses  se aplica: 2.000", u"Menos de 38 años 6 meses  se aplica: 1.875"},
    {u"Entre 38 a. y 6 meses hasta 41 a. y 6 meses  se aplica: 1.875",
     u"Entre 38 a. y 6 meses hasta 41 a. y 6 meses  se aplica: 1.750"},
    {u"Entre 41 a. y 6 meses hasta 44 a. y 6 meses  se aplica: 1.750",
     u"Entre 41 a. y 6 meses hasta 44 a. y 6 meses  se aplica: 1.625"},
    {u"A partir de 44 años y 6 meses se aplica: 1.625", u"A partir de 44 años y 6 meses se aplica: 1.500"},
};
// Band names in the same order as kLineasTrimestre, used in the log line of the monthly tables.
const QStringView kNombresTramo[] = {
    u"menos de 38 años 6 meses",
    u"entre 38 a. y 6 meses hasta 41 a. y 6 meses",
    u"entre 41 a. y 6 meses hasta 44 a. y 6 meses",
    u"a partir de 44 años y 6 meses",
};

// The last band the value reaches (the first one below them all).
const TramoAnual& tramoDe(TramosAnuales tramos, double valor)
{
    // Starts at the first band, so a value below every band still gets one; the loop then keeps
    // the last band reached, which needs the bands in ascending order of desde. A value equal to
    // desde falls in that band unless desdeExcluido is set: with bands from 30 and from 35
    // (excluded), 35 reads the first band and 35,5 the second.
    const TramoAnual* tramo = &tramos.front();
    for (const TramoAnual& t : tramos) {
        if (valor > t.desde || (valor == t.desde && !t.desdeExcluido))
            tramo = &t;
    }
    return *tramo;
}

// The row in force on `fecha`, the first one before it: the rules that read these
// tables are chosen for the dates of their rows, and a date before them is only
// reached by calling a rule directly.
template <class Valores>
const Valores& valoresEn(TablaLegal<Valores> tabla, const QDate& fecha)
{
    const FilaLegal<Valores>* fila = enVigor(tabla, fecha);
    // A date before the table's first row falls back to that first row instead of failing.
    return (fila ? *fila : tabla.front()).valores;
}

QDate fecha(const FechaIndicada& indicada)
{
    // An unreadable date becomes a default QDate.
    return indicada.fecha().value_or(QDate());
}

ResultadoRegla rechazo(const QString& texto)
{
    return Rechazo{texto};
}

// The coefficient cleared by a missing qualifying period.
ResultadoRegla sinQuinceAnys(Estado& estado, Historial& historial)
{
    // Clears the coefficient, the fixed coefficient and the fixed percentage together, so no
    // earlier value survives. The refusal carries the same text as the info line.
    const QString texto = QStringLiteral("No tiene 15 años de cotización");
    historial.info(texto);
    estado.CoefEdad = 0;
    estado.CoefFijado = estado.PorcenFijado = 0;
    return rechazo(texto);
}

// Below the minimum age of the per-year rules: that age is the one required.
ResultadoRegla sinEdadMinima(Estado& estado, Historial& historial, int edad, const QString& texto)
{
    estado.CoefFijado = 0;
    estado.CoefEdad = 0;
    // Records the minimum age required; the coefficient is cleared before returning.
    estado.EdadMinimaExigida = edad;
    historial.linea(texto);
    return rechazo(texto);
}

void fijarCoef(Estado& estado)
{
    // Copies CoefEdad as computed, so each rule calls it only after CoefEdad holds its final
    // value.
    estado.CoefFijado = estado.CoefEdad;
}

// The refusals the per-year rules of Law 40/2007 share, the age measured against
// `edadOrdinaria`: a result when the rule stops there. `sinCondicion` is the
// notice of a voluntary cessation before that age.
std::optional<ResultadoRegla> rechazoReglaAnual(Supuesto& caso, Estado& estado, Historial& historial,
                                                AnysMeses edadOrdinaria, const QString& sinCondicion)
{
    const AnysMeses& edad = caso.EditEdad;
    const int anys = edad.anys;
    const bool mutualista = caso.Mutualista;
    // An engaged optional stops the caller: an empty ResultadoRegla inside means a coefficient of
    // 0 without refusal, and a refusal inside means 15 years or the minimum age is missing;
    // nullopt lets the rule go on. This check comes first, so a non-mutualist below the ordinary
    // age with under 15 years stops here without the refusal of the next check.
    if (!mutualista && estado.AnysCoef < 30 && edad < edadOrdinaria) {
        estado.CoefEdad = 0;
        estado.PorcenCot = 0;
        estado.CoefFijado = estado.PorcenFijado = 0;
        historial.info(QStringLiteral("No tiene 30 años de cotización"));
        return ResultadoRegla{};
    }
    if (estado.AnysCoef < 15)
        return sinQuinceAnys(estado, historial);
    // A voluntary cessation below the ordinary age is open only to mutualists; CoefFijado is
    // cleared here but PorcenFijado is kept.
    if (caso.Cese == 0 && !mutualista && edad < edadOrdinaria) {
        estado.CoefEdad = 0;
        estado.CoefFijado = 0;
        historial.info(sinCondicion);
        return ResultadoRegla{};
    }
    // Non-mutualists reach this point only with 30 years or from the ordinary age on. Mutualists
    // need 60 whole years and the rest 61.
    if (mutualista && anys < 60)
        return sinEdadMinima(estado, historial, 60, QStringLiteral("No se pueden jubilar antes de los 60 años"));
    if (!mutualista && anys < 61)
        return sinEdadMinima(estado, historial, 61, QStringLiteral("No tiene 61 años y no es mutualista"));
    return std::nullopt;
}

// The rate per year of the band of `anysCoef` years in a per-year table.
double tasaReglaAnual(TramosAnuales tabla, double anysCoef, bool mutualista)
{
    const TramoAnual& tramo = tramoDe(tabla, anysCoef);
    return mutualista ? tramo.mutualista : tramo.otros;
}

// The age reaches the ordinary age less the margin.
bool tieneEdadAnticipada(AnysMeses edad, AnysMeses edadOrdinaria, int margen)
{
    return edad >= edadOrdinaria.menosAnys(margen);
}

// Years before the ordinary age, a started year counting whole.
int anysAnticipacion(AnysMeses edadOrdinaria, AnysMeses edad)
{
    // Months short, rounded up to years by adding 11 before the integer division: 24 months give
    // 2, 25 give 3, 1 gives 1 and 0 gives 0.
    return (edadOrdinaria.enMeses() - edad.enMeses() + 11) / 12;
}

// The band of a contribution in the early-retirement tables.
int tramoAnticipada(AnysMeses cotizacion)
{
    int tramo = 0;
    // Keeps the last threshold reached from index 1, so a contribution under
    // kTramosCotizacionAnticipada[1] is band 0, and the result is always an index below
    // kTramosAnticipada.
    for (int i = 1; i < kTramosAnticipada; ++i) {
        if (cotizacion >= kTramosCotizacionAnticipada[i])
            tramo = i;
    }
    return tramo;
}

QString porcentaje(double v)
{
    // Two decimals with a decimal comma: 1.5 is written "1,50 %".
    return formatNumber(v, u"0.00") + QStringLiteral(" %");
}

// What both early-retirement rules of Law 27/2011 start from.
struct Anticipacion {
    // The days typed, without the childcare credit.
    double diasCot;
    int anysDias;          // whole years at the causing event, with its childcare credit
    AnysMeses cotizacion;  // the same in years and months
    QDate fhcau;
    JubilacionOrdinaria ordinaria;
    RequisitosAnticipada requisitos;
};

Anticipacion anticipacionDelCaso(const Supuesto& caso)
{
    Anticipacion a;
    a.diasCot = caso.EditDiasCot.leido();
    const double dias = a.diasCot + DiasxCH(caso, ModoDiasCH::AlHechoCausante);
    // Whole years by DiasAnyo, then the remaining days turned into whole months by DiasMes; both
    // truncate, so a part month counts nothing.
    a.anysDias = int(dias / DiasAnyo);
    a.cotizacion = {a.anysDias, int((dias - a.anysDias * DiasAnyo) / DiasMes)};
    a.fhcau = fecha(caso.FHCau);
    // The ordinary age is the one reached contributing up to it, with the full childcare credit.
    a.ordinaria =
        Calculjubord(a.diasCot + DiasxCH(caso, ModoDiasCH::Completo), CotizacionContinua, fecha(caso.FNac), a.fhcau);
    // Read on the causing date; the first row is used when the date precedes the table.
    a.requisitos = valoresEn(TablaRequisitosAnticipada, a.fhcau);
    return a;
}

// Military service counts for the 35 or 33 years of effective contribution; the childcare credit does not.
double diasEfectivos(const Supuesto& caso, double diasCot)
{
    // Used only for the years required; the band is read on the contribution with the childcare
    // credit.
    return diasCot + (caso.CKMili && !caso.Mutualista ? caso.EditMili.leido() : 0);
}

// Art. 210.3, second paragraph, for a voluntary cessation from 2024: the
// reduction on the maximum, by the DT 34ª.2 table in 2024 and 2025 and by the
// whole art. 208.2 coefficient (`reduccion`) from 2026; the rules of 2021 as the
// floor of DT 34ª.1 until 2025, as the other reading until 2033, and for the
// people of DT 34ª.3 as the rule they keep when it gives more.
Estado::ReduccionSobreMaximo reduccionSobreMaximo(const Supuesto& caso, const SobreMaximoDelAnyo& delAnyo, int anyo,
                                                  int meses, int trimestres, int tramo, double reduccion,
                                                  const QString& fila)
{
    using Regla2021 = Estado::ReduccionSobreMaximo::Regla2021;
    Estado::ReduccionSobreMaximo s;
    const bool conTabla = delAnyo.conTabla;
    // Row by band and column by months of anticipation capped at kMesesVoluntaria, the reverse of
    // the monthly tables' layout. meses is at least 1 here because the caller stops at 0, and a
    // year without a table reads a reduction of 0.
    const double tabla = conTabla ? delAnyo.tabla[tramo][std::min(meses, kMesesVoluntaria) - 1] : 0;
    const QString lineaTabla = QStringLiteral("Cuadro DT 34ª LGSS año %1: ").arg(anyo) + fila + porcentaje(tabla)
                               + QStringLiteral(" sobre la pensión máxima");
    // A year without the whole coefficient takes the table itself; a year with it takes the art.
    // 208.2 reduction and keeps the table's result beside it.
    if (!delAnyo.coeficienteEntero) {
        s.coefMaximo = 100 - tabla;
        s.linea = lineaTabla;
    } else {
        s.coefMaximo = 100 - reduccion;
        s.linea = QStringLiteral("Art. 210.3 LGSS: ") + fila + porcentaje(reduccion)
                  + QStringLiteral(" sobre la pensión máxima");
        if (conTabla) {
            s.coefTablaDT34 = 100 - tabla;
            s.lineaTablaDT34 = lineaTabla;
        }
    }
    if (conTabla || caso.CKDT34_3) {
        // The quarterly rule as it stood in 2021.
        const ReduccionTrimestral& reglas2021 = valoresEn(TablaReduccionTrimestral, kInicioLey21_2021.addDays(-1));
        // Quarters times the band's 2021 voluntary rate: 8 quarters at 1,5 give 100 - 12 = 88.
        s.coef2021 = 100 - trimestres * reglas2021.voluntaria[tramo];
        s.trimestres2021 = trimestres;
    }
    // DT 34ª.3 comes before the kind of year. Otherwise a table-only year makes the 2021 rule a
    // floor, and a whole-coefficient year a disputed reading. The choice is only recorded here;
    // nothing in this function compares the coefficients.
    s.regla2021 = caso.CKDT34_3                ? Regla2021::Protegido
                  : !delAnyo.coeficienteEntero ? Regla2021::Suelo
                                               : Regla2021::Discutida;
    return s;
}

}  // namespace

ResultadoRegla CalculoCoeficiente(Supuesto& caso, Estado& estado, Historial& historial)
{
    // Cleared before any rule, so values from an earlier case do not survive into a rule that does
    // not set them, such as the per-year rules.
    estado.SuspensionArt5 = false;
    estado.MesesAnticipacion = 0;
    estado.SobreMaximo.reset();
    if (caso.legislacion != Legislacion::L27)
        return CalculoCoeficienteL40(caso, estado, historial);
    const QDate fhcau = fecha(caso.FHCau);
    // Every case inside the art. 5 suspension takes those rules; the flag marks only
    // non-mutualists.
    if (EnSuspensionArt5(fhcau)) {
        estado.SuspensionArt5 = !caso.Mutualista;
        return CalculoCoeficienteL4027(caso, estado, historial);
    }
    if (caso.Mutualista)
        return CalculoCoeficienteL4027(caso, estado, historial);
    // Before kTrimestralTodos, only ComboRegimen 1 and 3 take the quarterly rule; other regimes
    // keep the per-year rules.
    if (fhcau < kTrimestralTodos && caso.ComboRegimen != 1 && caso.ComboRegimen != 3)
        return CalculoCoeficienteL4027(caso, estado, historial);
    return CalculoCoeficienteL27(caso, estado, historial);
}

ResultadoRegla CalculoCoeficienteL27(Supuesto& caso, Estado& estado, Historial& historial)
{
    // Law 21/2021: the monthly tables for causing events from 2022.
    if (fecha(caso.FHCau) >= kInicioLey21_2021)
        return CalculoCoeficienteL27_2022(caso, estado, historial);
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
    // For any other benefit it returns with CoefEdad 0 and CoefFijado untouched.
    if (caso.ComboPresta != 0)
        return {};
    if (estado.AnysCoef < 15) {
        estado.PorcenCot = 0;
        return sinQuinceAnys(estado, historial);
    }

    const Anticipacion a = anticipacionDelCaso(caso);
    const auto& [diasCot, anysDias, cotizacion, fhcau, ordinaria, req] = a;
    estado.EdadOrdinaria = ordinaria.edad;
    // Quarters between the ordinary date and the causing event. Zero or fewer, once the ordinary
    // age is reached, gives 100 below.
    const int trimestres = CalculoTrimDosFechas(ordinaria.fecha, fhcau);

    const AnysMeses& edad = caso.EditEdad;
    const bool voluntario = caso.Cese == 0;
    const int margen = voluntario ? req.margenVoluntaria : req.margenInvoluntaria;
    // The earliest date is the ordinary date less the margin in years. If it falls after the
    // causing event, puede turns false and coef stays 0, even for a mutualist, whose rule sits
    // inside the puede branch.
    const QDate fechaMinima = SumarAnysMesFecha({-margen, 0}, ordinaria.fecha);
    const AnysMeses edadMinima = estado.EdadOrdinaria.menosAnys(margen);
    if (fechaMinima > fhcau) {
        puede = false;
        historial.info(QStringLiteral("No tiene la cotización/edad necesaria para jubilarse anticipadamente. Faltan : ")
                       + QString::number(fhcau.daysTo(fechaMinima)) + QStringLiteral(" dias"));
    } else if (edadMinima > edad) {
        historial.info(QStringLiteral("No puede jubilarse antes de: ") + LiteralAnysMesos(edadMinima));
    }

    if (puede && edad >= estado.EdadOrdinaria && trimestres <= 0) {
        coef = 100;
    } else if (puede) {
        const double dias35 = diasEfectivos(caso, diasCot);
        historial.lineaEInfo(QStringLiteral("Cotización acreditada:  ") + LiteralAnysMesos(cotizacion));
        historial.lineaEInfo(QStringLiteral("Nº trim. hasta fecha hecho causante:  ") + QString::number(trimestres));
        estado.NumTrimestres = trimestres;

        if (caso.Mutualista) {
            if (edad < AnysMeses{60, 0}) {
                const QString texto = QStringLiteral("No puede jubilarse antes de los 60 años");
                estado.CoefEdad = 0;
                estado.CoefFijado = 0;
                historial.info(texto);
                return rechazo(texto);
            }
            // Whole years under 65, never below 0: 62 years 11 months gives 3, and at a rate of 8
            // the coefficient is 76.
            const int anysAntes = std::max(0, 65 - edad.anys);
            const double tasa = voluntario ? kCoefMutualistaVoluntario
                                           : tramoDe(TramosAnualesMutualistaL27.valores, anysDias).mutualista;
            coefMutualista = 100 - anysAntes * tasa;
        }

        const int tramo = tramoAnticipada(cotizacion);
        const ReduccionTrimestral& reduccion = valoresEn(TablaReduccionTrimestral, fhcau);
        // A voluntary mutualist takes neither branch: coef stays 0 and the mutualist coefficient
        // decides below.
        if (voluntario && !caso.Mutualista) {
            historial.linea(QStringLiteral("Cese voluntario"));
            if (tieneEdadAnticipada(edad, estado.EdadOrdinaria, req.margenVoluntaria)
                && dias35 >= req.anysVoluntaria * DiasAnyo) {
                historial.linea(QStringLiteral(
                    "Tiene la edad legal para jubilación anticipada voluntaria y 35 o más años cotización"));
                historial.lineaEInfo(QStringLiteral("La pensión resultante debe ser mayor que la mínima de 65 años"));
                historial.lineaEInfo(kLineasTrimestre[tramo].voluntaria.toString());
                coef = 100 - trimestres * reduccion.voluntaria[tramo];
            } else {
                // Drops the info lines gathered so far, so the notice shows only the requirements
                // not met.
                historial.memInfo.clear();
                historial.lineaEInfo(QStringLiteral("Debe tener al menos ")
                                     + LiteralAnysMesos(estado.EdadOrdinaria.menosAnys(req.margenVoluntaria))
                                     + QStringLiteral("  y al menos 35 años cotizados"));
                historial.lineaEInfo(QStringLiteral("Fecha jubilación ordinaria: ") + formatDate(ordinaria.fecha));
            }
        } else if (!voluntario) {
            historial.linea(QStringLiteral("Cese involuntario"));
            if (tieneEdadAnticipada(edad, estado.EdadOrdinaria, req.margenInvoluntaria)
                && dias35 >= req.anysInvoluntaria * DiasAnyo) {
                historial.linea(QStringLiteral(
                    "Tiene la edad mínima legal para jubilación anticipada involuntaria y 33 o más años cotizados"));
                historial.lineaEInfo(kLineasTrimestre[tramo].involuntaria.toString());
                coef = 100 - trimestres * reduccion.involuntaria[tramo];
            } else if (!caso.Mutualista) {
                historial.memInfo.clear();
                historial.lineaEInfo(QStringLiteral("Debe tener al menos ")
                                     + LiteralAnysMesos(estado.EdadOrdinaria.menosAnys(req.margenInvoluntaria))
                                     + QStringLiteral(" y al menos 33 años cotizados"));
                historial.lineaEInfo(QStringLiteral("Fecha posibilidad jubilación: ") + formatDate(ordinaria.fecha));
            }
        }
    }

    // The more favourable of the two rules.
    coef = std::max(std::min(coef, 100.0), coefMutualista);
    estado.CoefEdad = coef;
    fijarCoef(estado);
    historial.linea(QStringLiteral("Coeficiente reductor: ") + generalNumber(coef));
    return {};
}

ResultadoRegla CalculoCoeficienteL27_2022(Supuesto& caso, Estado& estado, Historial& historial)
{
    estado.CoefEdad = 0;
    estado.NumTrimestres = 0;
    estado.MesesAnticipacion = 0;
    estado.SobreMaximo.reset();
    historial.MostrarMensajes = true;
    // For any other benefit it returns with CoefEdad 0 and CoefFijado untouched.
    if (caso.ComboPresta != 0)
        return {};
    if (estado.AnysCoef < 15) {
        estado.PorcenCot = 0;
        return sinQuinceAnys(estado, historial);
    }

    const Anticipacion a = anticipacionDelCaso(caso);
    const auto& [diasCot, anysDias, cotizacion, fhcau, ordinaria, req] = a;
    estado.EdadOrdinaria = ordinaria.edad;
    // Months pick the table row; quarters are only kept where the reduction on the maximum is
    // counted by quarters or for the 2021 comparison.
    const int meses = CalculoMesesDosFechas(ordinaria.fecha, fhcau);
    const int trimestres = CalculoTrimDosFechas(ordinaria.fecha, fhcau);

    const AnysMeses& edad = caso.EditEdad;
    const bool voluntario = caso.Cese == 0;
    const int margen = voluntario ? req.margenVoluntaria : req.margenInvoluntaria;
    const QDate fechaMinima = SumarAnysMesFecha({-margen, 0}, ordinaria.fecha);
    // Unlike the quarterly rule, a causing event before the earliest date ends here with
    // coefficient 0 and no refusal.
    if (fechaMinima > fhcau) {
        historial.info(QStringLiteral("No tiene la cotización/edad necesaria para jubilarse anticipadamente. Faltan : ")
                       + QString::number(fhcau.daysTo(fechaMinima)) + QStringLiteral(" dias"));
        fijarCoef(estado);
        historial.linea(QStringLiteral("Coeficiente reductor: 0"));
        return {};
    }
    const AnysMeses edadMinima = estado.EdadOrdinaria.menosAnys(margen);
    if (edadMinima > edad)
        historial.info(QStringLiteral("No puede jubilarse antes de: ") + LiteralAnysMesos(edadMinima));
    // From here the margin of the actual cessation is used, voluntary or involuntary.
    const bool edadAlcanzada = tieneEdadAnticipada(edad, estado.EdadOrdinaria, margen);
    // With no months of anticipation the coefficient is 100 when the age reaches the early
    // minimum, and 0 otherwise.
    if (meses <= 0) {
        estado.CoefEdad = edadAlcanzada ? 100 : 0;
        fijarCoef(estado);
        historial.linea(QStringLiteral("Coeficiente reductor: ") + generalNumber(estado.CoefEdad));
        return {};
    }

    const double dias35 = diasEfectivos(caso, diasCot);
    historial.lineaEInfo(QStringLiteral("Cotización acreditada:  ") + LiteralAnysMesos(cotizacion));
    historial.lineaEInfo(QStringLiteral("Nº meses hasta fecha hecho causante:  ") + QString::number(meses));
    estado.MesesAnticipacion = meses;

    const int tramo = tramoAnticipada(cotizacion);
    const QString fila = QString::number(meses) + QStringLiteral(" meses de anticipación, ")
                         + kNombresTramo[tramo].toString() + QStringLiteral(": ");
    // Art. 208.3: after three months on the unemployment subsidy, the involuntary table.
    const bool cuadroInvoluntario = !voluntario || caso.CKSubsidio208;
    if (voluntario) {
        historial.linea(QStringLiteral("Cese voluntario"));
        if (!edadAlcanzada || dias35 < req.anysVoluntaria * DiasAnyo) {
            historial.memInfo.clear();
            historial.lineaEInfo(QStringLiteral("Debe tener al menos ")
                                 + LiteralAnysMesos(estado.EdadOrdinaria.menosAnys(req.margenVoluntaria))
                                 + QStringLiteral("  y al menos 35 años cotizados"));
            historial.lineaEInfo(QStringLiteral("Fecha jubilación ordinaria: ") + formatDate(ordinaria.fecha));
            fijarCoef(estado);
            historial.linea(QStringLiteral("Coeficiente reductor: 0"));
            return {};
        }
        historial.linea(
            QStringLiteral("Tiene la edad legal para jubilación anticipada voluntaria y 35 o más años cotización"));
        historial.lineaEInfo(QStringLiteral("La pensión resultante debe ser mayor que la mínima de 65 años"));
        if (caso.CKSubsidio208)
            historial.lineaEInfo(
                QStringLiteral("Subsidio por desempleo 3 meses o más: coeficientes del art. 207 (art. 208.3)"));
    } else {
        historial.linea(QStringLiteral("Cese involuntario"));
        if (!edadAlcanzada || dias35 < req.anysInvoluntaria * DiasAnyo) {
            historial.memInfo.clear();
            historial.lineaEInfo(QStringLiteral("Debe tener al menos ")
                                 + LiteralAnysMesos(estado.EdadOrdinaria.menosAnys(req.margenInvoluntaria))
                                 + QStringLiteral(" y al menos 33 años cotizados"));
            historial.lineaEInfo(QStringLiteral("Fecha posibilidad jubilación: ") + formatDate(ordinaria.fecha));
            fijarCoef(estado);
            historial.linea(QStringLiteral("Coeficiente reductor: 0"));
            return {};
        }
        historial.linea(QStringLiteral(
            "Tiene la edad mínima legal para jubilación anticipada involuntaria y 33 o más años cotizados"));
    }

    // Within the tables by the margins checked above (24 or 48 months).
    const ReduccionMensual& tablas = valoresEn(TablaReduccionMensual, fhcau);
    // Rows by months of anticipation, capped at each table's length, and columns by band: 10
    // months voluntary in band 2 reads row 9, column 2.
    const double reduccion = cuadroInvoluntario ? tablas.involuntaria[std::min(meses, kMesesInvoluntaria) - 1][tramo]
                                                : tablas.voluntaria[std::min(meses, kMesesVoluntaria) - 1][tramo];
    historial.lineaEInfo(
        (cuadroInvoluntario ? QStringLiteral("Cuadro art. 207.2 LGSS: ") : QStringLiteral("Cuadro art. 208.2 LGSS: "))
        + fila + porcentaje(reduccion));
    estado.CoefEdad = 100 - reduccion;

    const FilaLegal<SobreMaximoDelAnyo>* sobreMaximo = enVigor(TablaSobreMaximo, fhcau);
    // The involuntary table, or a year with no SobreMaximo row, leaves SobreMaximo empty and
    // counts quarters instead. Otherwise NumTrimestres stays 0 and the quarters serve only the
    // 2021 comparison.
    if (cuadroInvoluntario || !sobreMaximo) {
        // Art. 210.4, and art. 210.3 as it stood until 2023 (DT 34ª.2): the
        // maximum lowered 0,50 % a quarter or fraction of anticipation.
        estado.NumTrimestres = trimestres;
        historial.lineaEInfo(QStringLiteral("Nº trim. hasta fecha hecho causante:  ") + QString::number(trimestres));
    } else {
        estado.SobreMaximo =
            reduccionSobreMaximo(caso, sobreMaximo->valores, fhcau.year(), meses, trimestres, tramo, reduccion, fila);
        if (estado.SobreMaximo->regla2021 == Estado::ReduccionSobreMaximo::Regla2021::Protegido)
            historial.linea(QStringLiteral(
                "Extinción del contrato anterior a 2022 (DT 34ª.3): normas de 2021 si son más favorables"));
    }
    fijarCoef(estado);
    historial.linea(QStringLiteral("Coeficiente reductor: ") + generalNumber(estado.CoefEdad));
    return {};
}

ResultadoRegla CalculoCoeficienteL4027(Supuesto& caso, Estado& estado, Historial& historial)
{
    estado.CoefEdad = 0;
    if (caso.ComboPresta != 0)
        return {};
    // The ordinary age is taken on the days typed alone, without the childcare credit that the Law
    // 27/2011 rules add.
    estado.EdadOrdinaria =
        Calculjubord(caso.EditDiasCot.leido(), CotizacionContinua, fecha(caso.FNac), fecha(caso.FHCau)).edad;

    const AnysMeses& edad = caso.EditEdad;
    const int anys = edad.anys;
    const double anysCoef = estado.AnysCoef;
    const AnysMeses edadOrdinaria = estado.EdadOrdinaria;
    const bool mutualista = caso.Mutualista;
    // Stops on an engaged result, which is either a refusal or a coefficient of 0.
    if (const auto r = rechazoReglaAnual(caso, estado, historial, edadOrdinaria,
                                         QStringLiteral("No puede jubilarse antes de los 65 años si no es mutualista o "
                                                        "tiene alguna condición legal  que se lo permita")))
        return *r;
    // The band comes from AnysCoef first; a mutualist's rate may be replaced below.
    double tasa = tasaReglaAnual(TramosAnualesL4027.valores, anysCoef, mutualista);
    if (mutualista) {
        // A mutualist's band is read again on the days with the childcare credit.
        const double dias = caso.EditDiasCot.leido() + DiasxCH(caso, ModoDiasCH::AlHechoCausante);
        const int anysDias = int(dias / DiasAnyo);
        // The band is reread only from 30 years by days; below that the AnysCoef band stands. A
        // voluntary cessation then overrides both with the fixed rate.
        if (anysDias >= 30)
            tasa = tramoDe(TramosAnualesL4027.valores, anysDias).mutualista;
        if (caso.Cese == 0)
            tasa = kCoefMutualistaVoluntario;
        // Years under 65 are counted by whole years: exactly 65 y 0 m gives 65 - 65 = 0 and so
        // 100, while 63 y 8 m gives 2 years.
        estado.CoefEdad = edad > AnysMeses{65, 0} ? 100 : 100 - (65 - anys) * tasa;
        historial.linea(QStringLiteral("Coeficiente reductor : ") + generalNumber(tasa) + QStringLiteral("  por ")
                        + generalNumber(65 - anys) + QStringLiteral(" años = ") + generalNumber(100 - estado.CoefEdad)
                        + QStringLiteral(" > ") + generalNumber(estado.CoefEdad));
    } else {
        // Above the ordinary age the coefficient is 100, and at it anysAnticipacion gives 0, so
        // also 100. Otherwise started years count: an ordinary age of 65 y 6 m against 63 y 2 m is
        // 28 months, so 3 years.
        estado.CoefEdad = edad > edadOrdinaria ? 100 : 100 - anysAnticipacion(edadOrdinaria, edad) * tasa;
        historial.linea(QStringLiteral("Coeficiente reductor : ") + generalNumber(tasa)
                        + QStringLiteral("  por años coef. ") + generalNumber(anysCoef) + QStringLiteral("  =  ")
                        + generalNumber(estado.CoefEdad));
    }
    fijarCoef(estado);
    return {};
}

ResultadoRegla CalculoCoeficienteL40(Supuesto& caso, Estado& estado, Historial& historial)
{
    estado.CoefEdad = 0;
    if (caso.ComboPresta != 0)
        return {};

    const AnysMeses& edad = caso.EditEdad;
    const int anys = edad.anys;
    const bool mutualista = caso.Mutualista;
    // The ordinary age is fixed at 65 y 0 m under this law.
    if (const auto r = rechazoReglaAnual(caso, estado, historial, {65, 0},
                                         QStringLiteral("No puede jubilarse antes de los 65 años si no es mutualista o "
                                                        "tiene alguna condición legalque se lo permita")))
        return *r;
    double tasa = tasaReglaAnual(TramosAnualesL40.valores, estado.AnysCoef, mutualista);
    if (mutualista && caso.Cese == 0)
        tasa = kCoefMutualistaVoluntario;
    // Whole years under 65: 63 y 9 m counts 2.
    const int anysAntes = edad > AnysMeses{65, 0} ? 0 : 65 - anys;
    estado.CoefEdad = 100 - anysAntes * tasa;

    // Only a coefficient strictly between 0 and 100 is replaced, so a case stopped at 0, or with
    // no reduction, keeps its coefficient.
    if (caso.REMar && estado.CoefEdad > 0 && estado.CoefEdad < 100) {
        // Sea workers: a reduction per year below 65 instead, a started year prorated.
        const Edad e = CalculaEdad(fecha(caso.FHCau), fecha(caso.FNac));
        if (e.anys >= 65) {
            estado.CoefEdad = 100;
        } else {
            const double coefREM = caso.EditCoefREM.leido();
            int anysMar = e.anys;
            double reduccion = 0;
            // A started year is prorated at 7 a year over the months left, and then counted whole:
            // 62 y 4 m gives (12 - 4) × 7 / 12 = 4,666… through RedondeAdos, and 63 as the year
            // counted.
            if (caso.ProrrateoCoef && e.meses > 0) {
                reduccion = RedondeAdos((12 - e.meses) * 7 / 12.0);
                ++anysMar;
            }
            // A zero sea coefficient drops the whole reduction, the prorated part included. When
            // the prorated year reaches 65, only the prorated part stays: 64 y 6 m gives 3,5 and a
            // coefficient of 96,5.
            if (anysMar < 65)
                reduccion = coefREM == 0 ? 0 : reduccion + coefREM * (65 - anysMar);
            estado.CoefEdad = 100 - reduccion;
        }
    }
    // Logged only when there is a reduction; the line shows the general rate and years even where
    // the sea rule set the coefficient.
    if (estado.CoefEdad < 100)
        historial.lineaEInfo(QStringLiteral("Coeficiente reductor : ") + generalNumber(tasa) + QStringLiteral("  por ")
                             + generalNumber(anysAntes) + QStringLiteral(" años coef.   =  ")
                             + generalNumber(estado.CoefEdad));
    fijarCoef(estado);
    return {};
}

}  // namespace qv
