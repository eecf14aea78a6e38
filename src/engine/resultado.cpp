/*
 * Computes the result of a case: it updates each monthly base, derives the regulatory base, loads
 * the reference amounts of the causing month, and then works out a retirement or an incapacity
 * pension. CalculaResultado is the entry point and runs the steps in order. It clears the
 * per-month work arrays of the case, asks LlenarIndices for the update indices, forces index 1 on
 * the oldest SinAct months, updates and sums the bases, and chooses a manual base, the RDL 2/2023
 * comparison or the plain sum over the divisor. Each step writes into one ResultadoCalculo. When
 * the run ends invalid, anular sets every amount to zero. An optional Historial receives trace
 * lines through linea.
 */
#include "engine/resultado.h"

#include "common/redondeo.h"
#include "common/texts.h"
#include "engine/basereguladora.h"
#include "engine/evaluacion.h"
#include "engine/fechas.h"
#include "engine/incapacidad.h"
#include "engine/ipc.h"
#include "engine/limites.h"
#include "engine/periodo.h"
#include "refdata/refdata.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// Month indices count back from the most recent, month 1. Months 1..24 go into suma24 without
// updating, and their updated base is rounded. Older months are truncated to the cent.
constexpr int kMesesSinActualizar = 24;

// "Fixed" texts of a given precision and decimals, read back: the roundings of
// the stored per-month texts.
double fijo(double v, int decimales)
{
    // Rounds halves away from zero, so fijo(-1.5, 0) gives -2.
    return roundHalfAway(v, decimales);
}

// The updated base of an old month keeps four decimals and then loses the last
// two: it is truncated to the cent, not rounded.
double truncadaAlCentimo(double v)
{
    // At most four decimals: the millionth added only undoes the binary error.
    const double cuatro = fijo(v, 4);
    // Example: 123.456789 keeps four decimals as 123.4568, then floor(12345.68) / 100 gives
    // 123.45, not the rounded 123.46.
    return std::floor(cuatro * 100 + 1e-6) / 100;
}

// Money as the result shows it: euros with cents, pesetas whole.
struct Moneda {
    // Set from CKTodoEuros; false means the whole result is in pesetas.
    bool euros = true;
    QString texto(double v) const { return formatAmount(v, euros); }
    Importe importe(double v) const { return Importe{v}; }
    // A yearly amount: the monthly amount as shown times 14 payments.
    Importe anual(const Importe& mes) const { return importe(RedondeoMostrado(mes.cantidad(), euros) * 14); }
};

// Where an amount stands against its minimum, by how far it is over it (`d`).
FrenteAlMinimo frenteAlMinimo(double d)
{
    // `d` is the margin ComprobarPension2 returns; -12,5 gives Inferior and exactly 0 gives Igual.
    return d > 0 ? FrenteAlMinimo::Superior : d == 0 ? FrenteAlMinimo::Igual : FrenteAlMinimo::Inferior;
}

// The reference values for the month of the causing event.
struct Referencias {
    double maximo = 0;      // M, maximum pension
    double porHijo = 0;     // K, per-child amount of the gender-gap complement
    double tope = 0;        // T, maximum base over 14 payments
    double baseMinima = 0;  // G, minimum base of the general regime
    // Set when the pension row is from an earlier year and its amounts were carried forward with
    // the estimated rates.
    bool maximoEstimado = false;
    bool sinMaximo = false;  // no maximum pension to cap with: nothing can be computed
};

Referencias referencias(const QDate& fhcau, const refdata::RefData& bd, const refdata::EstimaLinealRow& e,
                        const Moneda& moneda, QStringList& mensajes)
{
    Referencias r;
    // March 2024 gives the key "202403", used for both table lookups.
    const QString clave = fhcau.toString(QStringLiteral("yyyyMM"));
    const auto pensiones = bd.pensionsInForce(clave);
    if (!pensiones) {
        mensajes << QStringLiteral("Error al buscar la pensión máxima");
        r.sinMaximo = true;
    } else if (!pensiones->PENMAX || !(*pensiones->PENMAX > 0)) {
        // An empty or zero maximum would cap every pension at nothing.
        mensajes << QStringLiteral("Falta la pensión máxima: tabla PENSIONES, fila %1, campo PENMAX")
                        .arg(pensiones->ANYIMES);
        r.sinMaximo = true;
    } else {
        r.maximo = pensiones->PENMAX.value_or(0);
        r.porHijo = pensiones->SMI.value_or(0);
        // Example: a row "202201" and an event in 2024 give 2 years, so the maximum and the
        // per-child amount are revalued with the estimates.
        const int anys = fhcau.year() - pensiones->ANYIMES.left(4).toInt();
        if (anys > 0) {
            r.maximo = Revalorizar(r.maximo, anys, e.EstTopePension);
            r.porHijo = Revalorizar(r.porHijo, anys, e.EstMinPension);
            r.maximoEstimado = true;
        }
    }
    const auto minimos = bd.minInForce(clave);
    if (!minimos) {
        mensajes << QStringLiteral("Error al buscar bases mínimas");
    } else if (minimos->ANYIMES > clave) {
        // The first row is of a later year: its figures are not those of the event.
        mensajes << QStringLiteral("No hay mínimos anteriores a: ") + clave;
    } else {
        // Rows before 2002 are in pesetas; the references are taken in euros.
        const double aEuros = minimos->EURO ? 1 : 1 / kPesetasEuro;
        double tope = minimos->TOPE.value_or(0) * aEuros;
        const int anys = fhcau.year() - minimos->ANYIMES.left(4).toInt();
        if (anys > 0)
            tope = Revalorizar(tope, anys, e.EstTopeCot);
        // The yearly ceiling of 12 monthly caps spread over 14 payments; a cap of 4.000 gives
        // 3.428,57.
        r.tope = tope * 12 / 14;
        r.baseMinima = minimos->GEN.value_or(0) * aEuros;
    }
    // The pension tables are in euros; a result in pesetas is compared in pesetas.
    if (!moneda.euros) {
        // Only the maximum is rounded to whole pesetas; the other references keep their decimals.
        r.maximo = std::round(r.maximo * kPesetasEuro);
        r.porHijo *= kPesetasEuro;
        r.tope *= kPesetasEuro;
        r.baseMinima *= kPesetasEuro;
    }
    return r;
}

// A minimum pension the table lacks (a gap of its year) is compared as 0: the run says so, once.
void avisarSinMinimo(const Supuesto& caso, const TablaPensiones& tabla, TipoMinimo tipo, ResultadoCalculo& r)
{
    // The text depends only on the year, so checking several minimum types of one table adds the
    // warning at most once.
    const QString aviso = QStringLiteral("No hay pensiones mínimas del año: %1").arg(tabla.anyo);
    if (!hayMinimoPension(caso, tabla, tipo) && !r.mensajes.contains(aviso))
        r.mensajes << aviso;
}

// The currency and the updating of every month (BaseCalculo, BaseAct).
void actualizarBases(Supuesto& caso, const Moneda& moneda)
{
    for (int i = 1; i <= caso.NumMeses; ++i) {
        // A month without an index is updated with 0, so its updated base is 0.
        const BaseDelMes b = ActualizarBase(i, caso.Bases[i].leido(), caso.MonedaBase[i].esPesetas(),
                                            caso.IndiceAct[i].value_or(0.0), moneda.euros);
        caso.BaseCalculo[i] = b.calculo;
        caso.BaseAct[i] = b.actualizada;
    }
}

// The last contribution base for the grand-invalidity complement, when the case
// holds none set by hand.
double baseGranInvalidez(const Supuesto& caso)
{
    double base = caso.BaseCalculo[1];
    const TipoBaseMes& tipo = caso.TipoBase[1];
    // When month 1 has one of these types or a zero base, the search below replaces it.
    const bool sinBaseReal = tipo.es(1) || tipo.es(3) || tipo.es(5) || tipo.es(8) || tipo.es(9);
    if (!sinBaseReal && base != 0)
        return base;
    // Takes the first month whose base beats month 1, raises it to the oldest month's base if that
    // is higher, and stops. Example: [1]=0, [2]=1200 and an oldest month of 1300 give 1300. With
    // no higher month, month 1's base is returned.
    for (int i = 1; i <= caso.NumMeses; ++i) {
        if (caso.BaseCalculo[i] > base) {
            base = caso.BaseCalculo[i];
            base = std::max(base, caso.BaseCalculo[caso.NumMeses]);
            break;
        }
    }
    return base;
}

void linea(Historial* historial, const QString& texto)
{
    // A null history is allowed; every trace call goes through here.
    if (historial)
        historial->linea(texto);
}

// Art. 210.3 from 2024: a voluntary early pension that is over the maximum before
// the reduction is reduced on the maximum instead. The rules of 2021 are its
// floor in 2024 and 2025 (DT 34ª.1) and for the people of DT 34ª.3; from 2026 the
// reading of DT 34ª.1 (the table of the year, never below 2021) is only told.
double reducidaSobreMaximo(const Estado::ReduccionSobreMaximo& s, double b, double p, double f, double m,
                           double pension, const Moneda& moneda, ResultadoCalculo& r, Historial* historial)
{
    using Regla2021 = Estado::ReduccionSobreMaximo::Regla2021;
    // The pension before the age coefficient, set against the maximum `m`, which the caller may
    // already have lowered by quarters.
    const double sinReducir = RedondeAdos(b * p * f / 100);
    if (sinReducir <= m)
        return pension;
    // Without the 2021 coefficient the result is the maximum times the coefficient of the maximum.
    double reducida = RedondeAdos(m * s.coefMaximo / 100);
    linea(historial, QStringLiteral("Pensión sin coeficiente ") + moneda.texto(sinReducir)
                         + QStringLiteral(" superior a la máxima ") + moneda.texto(m)
                         + QStringLiteral(" (art. 210.3)"));
    linea(historial, s.linea + QStringLiteral(" = ") + moneda.texto(reducida));
    if (!s.coef2021)
        return reducida;
    // The maximum lowered 0,5 % a quarter of the 2021 count: 3.000 with 8 quarters gives 2.880.
    const double maximo2021 = roundHalfAway((100 - s.trimestres2021 * 0.5) * m / 100, 2);
    const double pension2021 = std::min(RedondeAdos(b * *s.coef2021 * p * f / 10000), maximo2021);
    linea(historial, (s.regla2021 == Regla2021::Protegido ? QStringLiteral("Normas de 2021 (DT 34ª.3): coeficiente ")
                                                          : QStringLiteral("Normas de 2021 (DT 34ª.1): coeficiente "))
                         + generalNumber(*s.coef2021) + QStringLiteral(", máxima reducida ") + moneda.texto(maximo2021)
                         + QStringLiteral(" = ") + moneda.texto(pension2021));
    // Under the disputed reading the larger figure is only stored in criterioDT34 and traced; the
    // returned pension is not changed.
    if (s.regla2021 == Regla2021::Discutida) {
        double otra = pension2021;
        if (s.coefTablaDT34) {
            const double tabla = RedondeAdos(m * *s.coefTablaDT34 / 100);
            linea(historial, s.lineaTablaDT34 + QStringLiteral(" = ") + moneda.texto(tabla));
            otra = std::max(otra, tabla);
        }
        r.criterioDT34 = otra;
        linea(historial, TextoCriterioDT34(otra, moneda.euros));
    } else if (pension2021 > reducida) {
        reducida = pension2021;
        linea(historial, QStringLiteral("Se aplica la pensión de las normas de 2021"));
    }
    return reducida;
}

// Art. 210.2.b: for each year of delay, 800 x (monthly pension x 14 / 500) ^ (1 / 1,65)
// euros, 10 % more with 44 years 6 months contributed at the ordinary age.
constexpr double kTantoAlzadoFactor = 800;
constexpr double kTantoAlzadoDivisor = 500;
constexpr double kTantoAlzadoExponente = 1 / 1.65;
constexpr AnysMeses kCarreraLarga{44, 6};

Importe tantoAlzado(const Estado& estado, double pensionInicial, const Moneda& moneda, Historial* historial)
{
    const double enEuros = moneda.euros ? pensionInicial : pensionInicial / kPesetasEuro;
    const bool larga = estado.CotizacionEdadOrdinaria >= kCarreraLarga;
    // Example: 1.000 € a month gives 28 ^ (1/1,65) x 800, about 6.027,74 a year, or about 6.630,51
    // with the long career.
    double porAnyo = kTantoAlzadoFactor * std::pow(enEuros * 14 / kTantoAlzadoDivisor, kTantoAlzadoExponente);
    if (larga)
        porAnyo *= 1.1;
    // The yearly amount is rounded to cents before it is multiplied by the years; pesetas are then
    // rounded whole.
    porAnyo = RedondeAdos(porAnyo);
    double total = RedondeAdos(porAnyo * estado.AnysTantoAlzado);
    if (!moneda.euros)
        total = std::round(total * kPesetasEuro);
    linea(historial, QStringLiteral("Cantidad a tanto alzado: 800 x (") + formatNumber(enEuros, u"#,##0.00")
                         + QStringLiteral(" x 14 / 500) ^ (1/1,65)") + (larga ? QStringLiteral(" x 1,1") : QString())
                         + QStringLiteral(" = ") + formatNumber(porAnyo, u"#,##0.00") + QStringLiteral(" por año x ")
                         + generalNumber(estado.AnysTantoAlzado) + QStringLiteral(" = ") + moneda.texto(total));
    return moneda.importe(total);
}

// `ref` is taken by value, so lowering the maximum for early retirement stays inside this run.
void jubilacion(Supuesto& caso, const Estado& estado, const refdata::RefData& bd, const refdata::EstimaLinealRow& e,
                const Moneda& moneda, const QDate& fhcau, double b, Referencias ref, ResultadoCalculo& r,
                Historial* historial)
{
    double c = estado.CoefEdad;
    const double p = estado.PorcenCot;
    const double a = estado.PorcenAdicional;
    // Both start at zero and not applying, so the early return below leaves them that way.
    r.complementoDemora = moneda.importe(0);
    r.complementoDemora.aplica = false;
    r.tantoAlzado = moneda.importe(0);
    r.tantoAlzado.aplica = false;
    const AnysMeses& edad = caso.EditEdad;
    // Fewer than 15 years makes the result invalid, but the figures are still computed for
    // display.
    if (estado.AnysCoef < 15) {
        r.mensajes << QStringLiteral("No tiene 15 años de cotización");
        r.valido = false;
    }
    // Without an age or contributed years nothing more is computed.
    if (!(edad > AnysMeses{} && caso.EditAnysCot.leido() > 0))
        return;
    if (edad < AnysMeses{60, 0}) {
        r.mensajes << QStringLiteral("Tiene menos de 60 años");
        // A coefficient of 0 makes every pension below 0.
        c = 0;
        r.valido = false;
    }
    // An early retirement lowers the maximum 0,5 % a quarter (RDLeg 8/2015 art. 210.3).
    bool maximoReducido = false;
    if (estado.NumTrimestres > 0 && caso.legislacion == Legislacion::L27 && !caso.Mutualista && c < 100) {
        // Example: a maximum of 3.000 with 8 quarters becomes 2.880.
        ref.maximo = roundHalfAway((100 - estado.NumTrimestres * 0.5) * ref.maximo / 100, 2);
        maximoReducido = true;
    }
    const double m = ref.maximo;
    const double f = BuscarFei(bd, fhcau);
    // c, p and f as percentages: b=2000, c=100, p=100, f=1 give 2000.
    double pn = RedondeAdos(b * c * p * f / 10000);
    if (estado.SobreMaximo && c > 0 && c < 100)
        pn = reducidaSobreMaximo(*estado.SobreMaximo, b, p, f, m, pn, moneda, r, historial);

    const int hijos = int(caso.EditNumHijos.leido());
    double pc = 0;
    double cm = 0;
    if (caso.CKCompMat) {
        pc = PorCompMat(hijos);
        // An early retirement without Cese and not as Mutualista gets a percentage of 0.
        if (c < 100 && caso.Cese == 0 && !caso.Mutualista)
            pc = 0;
        cm = RedondeAdos(CalculaCM(TipoCM::SobrePension, hijos, fhcau, pc, m, pn, ref.porHijo));
    }

    bool limitada = false;
    bool superaTope = false;  // the delay complement is cut by the contribution ceiling
    double u = 0;
    // The delay complement exists only when the pension with the additional percentage exceeds the
    // maximum; below it the additional percentage is already inside pn.
    if (a > 0 && caso.legislacion != Legislacion::LA40 && pn > m) {
        limitada = true;
        cm = RedondeAdos(CalculaCM(TipoCM::SobreMaximo, hijos, fhcau, pc, m, pn, ref.porHijo));
        // The pension without the additional percentage decides the delay complement.
        const double w = b * c * (p - a) / 10000;
        if (w > m) {
            u = m * a / 100;
        } else if (w < m) {
            // Example: a=10, m=3000, w=2800: reaching m takes 7,142857 points, resto = 2,857143,
            // and truncating after adding 0,999999 gives 3, so u = 90. When w equals m, u stays 0.
            const double resto = a - (m - w) * 100 / w;
            u = m * std::trunc(resto + 0.999999) / 100;
        }
        // The complement cannot push the maximum past the yearly ceiling of the references.
        if (ref.tope - m < u) {
            u = ref.tope - m;
            superaTope = true;
            r.mensajes << QStringLiteral("Supera el tope de cotización");
            r.aviso = AvisoJubilacion::TopeComplementoDemora;
        }
        r.complementoDemora = moneda.importe(u);
    }

    r.coeficienteEdad = c;
    r.porcentaje = p;
    r.fei = f;
    r.pensionMaxima = false;

    if (pn > m) {
        limitada = true;
        if (!superaTope) {
            r.mensajes << QStringLiteral("Supera la pensión máxima");
            r.aviso = AvisoJubilacion::PensionMaxima;
            if (ref.maximoEstimado)
                r.incrementoMaximoEstimado = e.EstTopePension;
        }
        r.pensionMaxima = true;
        // Above the maximum the pension becomes m and the maternity complement is limited by
        // LimiteCompMat.
        cm = RedondeAdos(LimiteCompMat(fhcau, cm));
        pn = m;
    } else if (pn + cm > m) {
        limitada = true;
        r.aviso = AvisoJubilacion::MaternidadSuperaMaxima;
        // The pension fits, but with the complement it exceeds the maximum: the complement is
        // shared out instead.
        cm = RedondeAdos(CalculaCM(TipoCM::Reparto, hijos, fhcau, pc, m, pn, ref.porHijo));
    }
    if (pn + cm + u > ref.tope) {
        limitada = true;
        r.aviso = AvisoJubilacion::TopeCotizacion;
        // The maternity complement gives way first so that pension, complement and delay stay
        // within the ceiling; it is never negative.
        cm = std::max(ref.tope - pn - u, 0.0);
    }

    if (estado.AnysTantoAlzado > 0 && c > 0) {
        // On the pension the worker would have had without the delay percentage.
        const double inicial = std::min(RedondeAdos(b * c * (p - a) * f / 10000), m);
        r.tantoAlzado = tantoAlzado(estado, inicial, moneda, historial);
    }

    // Captures by reference, so each call writes the current cm and u; the yearly total is 14
    // times the displayed final amount.
    auto escribirTotales = [&](double pension) {
        r.pension = moneda.importe(pension);
        r.complementoMaternidad = moneda.importe(cm);
        r.complementoMaternidad.aplica = caso.CKCompMat;
        r.complementoDemora.aplica = u > 0;
        r.pensionFinal = moneda.importe(pension + u + cm);
        r.pensionFinal.aplica = u > 0 || cm > 0;
        r.totalAnual = moneda.anual(r.pensionFinal);
    };
    escribirTotales(pn);

    const auto tabla = PensionesDelAnyo(bd, caso.EAnyPen, int(caso.EMesPen.leido()), e);
    if (tabla && tabla->estimada)
        r.pensionesEstimadas = caso.EAnyPen;
    // A voluntary early retirement needs a pension above the minimum at 65.
    if (tabla && ComprobarPension2(caso, *tabla, TipoMinimo::Jubilacion65, pn, m) < 0 && c < 100
        && caso.legislacion == Legislacion::L27 && !caso.Mutualista && caso.Cese == 0) {
        if (edad >= AnysMeses{60, 0} && c > 0)
            r.mensajes << QStringLiteral("No tiene derecho porque la pensión (") + moneda.texto(pn)
                              + QStringLiteral(") es inferior a la mínima de 65 años");
        // The warning is set only when the coefficient and the percentage both leave a pension.
        if (c * p > 0)
            r.aviso = AvisoJubilacion::NoLlegaMinima;
        pn = 0;
        r.valido = false;
        escribirTotales(pn);
        if (tabla->estimada)
            r.mensajes << QStringLiteral(
                              "      Para poderse jubilar debe superar la pensión mínima de 65 años\n"
                              "   La pensión mínima estimada con un incremento de un ")
                              + formatNumber(e.EstMinPension, u"#.##%") + QStringLiteral(" es de ")
                              + formatNumber(minimoPension(caso, *tabla, TipoMinimo::Jubilacion65), u"#,##0.00");
    }

    if (tabla) {
        avisarSinMinimo(caso, *tabla, TipoMinimo::Jubilacion, r);
        const double d = ComprobarPension2(caso, *tabla, TipoMinimo::Jubilacion, pn, m);
        r.pension.minimo = frenteAlMinimo(d);
        // Below the minimum, the gap is the complement. It is applied only with CKPenMin, which
        // raises the pension to the minimum; with a zero coefficient or percentage it stays not
        // applying.
        if (d < 0) {
            r.inferiorMinimo = true;
            r.complementoMinimo = moneda.importe(-d);
            r.complementoMinimo.aplica = false;
            if (caso.CKPenMin) {
                r.complementoMinimo.aplica = c * p > 0;
                escribirTotales(pn - d);
                r.pension.minimo = FrenteAlMinimo::Igual;
            }
        }
    }
    if (maximoReducido && limitada)
        r.mensajes << QStringLiteral("Límite de pensión reducido a : ") + generalNumber(m)
                          + QStringLiteral(" pto.3 art. 210");
    // Under Law 40 with a zero coefficient, the pension and the yearly total are forced to zero.
    if (caso.legislacion == Legislacion::LA40 && c == 0) {
        r.pension = moneda.importe(0);
        r.totalAnual = moneda.importe(0);
        r.inferiorMinimo = false;
        r.valido = false;
    }
}

// The minimum check of an incapacity degree and what it changes.
void minimoGrado(Supuesto& caso, const TablaPensiones* tabla, TipoMinimo tipo, double maximo, Importe& importe,
                 Importe& compMinimo, bool& inferior, double& total)
{
    // Reset each call; with no table the degree counts as equal to its minimum.
    compMinimo = Importe{0.0, FrenteAlMinimo::Igual, false};
    if (!tabla)
        return;
    const double d = ComprobarPension2(caso, *tabla, tipo, importe.cantidad(), maximo);
    importe.minimo = frenteAlMinimo(d);
    // `inferior` is only ever set to true here, so the caller's flag accumulates; the total grows
    // only with CKPenMin.
    if (d < 0) {
        inferior = true;
        compMinimo.valor = -d;
        if (caso.CKPenMin) {
            compMinimo.aplica = true;
            total += -d;
        }
    }
}

void incapacidad(Supuesto& caso, const Estado& estado, const refdata::RefData& bd, const refdata::EstimaLinealRow& e,
                 const Moneda& moneda, const QDate& fhcau, const QDate& fnac, double b, const Referencias& ref,
                 ResultadoCalculo& r)
{
    const double m = ref.maximo;
    double pi = estado.PorcenInv;
    const AnysMeses& edad = caso.EditEdad;
    // From the ordinary age, except under Law 40, the percentage drops to 50 and the explanation
    // is queued.
    const bool edadLegal = edad >= estado.EdadOrdinaria && caso.legislacion != Legislacion::LA40;
    if (edadLegal) {
        r.mensajes << QStringLiteral(" No se puede acceder a la Incapacidad una vez superada ")
                   << QStringLiteral(" la edad legal de jubilación, salvo que no cumpla  los ")
                   << QStringLiteral("          requisitos necesarios para la jubilación.    ") << QStringLiteral(" ")
                   << QStringLiteral("              El porcentaje se reduce al 50%");
        pi = 50;
    }
    const auto tablaPensiones = PensionesDelAnyo(bd, caso.EAnyPen, int(caso.EMesPen.leido()), e);
    // A null table skips every minimum check below.
    const TablaPensiones* tabla = tablaPensiones ? &*tablaPensiones : nullptr;
    if (tabla && tabla->estimada)
        r.pensionesEstimadas = caso.EAnyPen;
    if (tabla) {
        avisarSinMinimo(caso, *tabla, TipoMinimo::Absoluta, r);
        avisarSinMinimo(caso, *tabla, TipoMinimo::GranInvalidez, r);
        // Under 60 with a spouse not dependent the minimum of total incapacity is
        // no figure but 55 % of the minimum base, which the guarantee below applies.
        if (edad >= AnysMeses{60, 0} || caso.ComboSitFamiliar != 2)
            avisarSinMinimo(caso, *tabla, TipoMinimo::Total, r);
    }

    // Earlier layout: fixed shares of the regulatory base.
    auto alMaximo = [&](double v) { return caso.CKPenMax && v > m ? m : v; };
    r.anterior55.mes = moneda.importe(alMaximo(b * 0.55));
    r.anterior75.mes = moneda.importe(alMaximo(b * 0.75));
    r.anterior100.mes = moneda.importe(alMaximo(b));
    r.anterior150.mes = moneda.importe(RedondeAdos(b * 1.5));
    // Only the 100 % and 150 % amounts of the earlier layout are checked against minimums.
    for (auto [importe, tipo] : {std::pair{&r.anterior100.mes, TipoMinimo::Absoluta},
                                 std::pair{&r.anterior150.mes, TipoMinimo::GranInvalidez}}) {
        if (!tabla)
            continue;
        const double d = ComprobarPension2(caso, *tabla, tipo, importe->cantidad(), m);
        if (d < 0) {
            r.inferiorMinimo = true;
            if (caso.CKPenMin)
                *importe = moneda.importe(importe->cantidad() - d);
            importe->minimo = caso.CKPenMin ? FrenteAlMinimo::Igual : FrenteAlMinimo::Inferior;
        }
    }
    for (GradoAnterior* g : {&r.anterior55, &r.anterior75, &r.anterior100, &r.anterior150})
        g->anyo = moneda.anual(g->mes);

    // Law 40/2007 layout: the percentage first turns the base into the base of the degrees.
    const double bi = RedondeAdos(b * pi / 100);
    r.porcentajeIncapacidad = pi;
    r.baseReguladoraIncapacidad = moneda.importe(b);
    r.baseGrados = moneda.importe(bi);
    double i55 = RedondeAdos(bi * 0.55);
    double i75 = RedondeAdos(bi * 0.75);
    double i100 = RedondeAdos(bi);

    // The total incapacity keeps at least 55 % of the minimum base (the minimum
    // pension of total incapacity under 60 after 2018).
    const QDate siguiente = fhcau.addDays(1);
    // Example: a minimum base of 1.260 gives 1.080 over 14 payments, and 55 % of that is 594. From
    // the listed date the figure comes from the row of the day after the event, or 0 without a
    // row.
    double garantia = ref.baseMinima * 12 / 14 * 0.55;
    if (siguiente >= kMinimoIncapacidadTotalMenor60) {
        const auto fila = bd.pensionsInForce(siguiente.toString(QStringLiteral("yyyyMM")));
        garantia = fila ? fila->INCAPTOTM60SC.value_or(0) * (moneda.euros ? 1 : kPesetasEuro) : 0;
    }
    if (i55 < garantia) {
        i55 = RedondeAdos(garantia);
        // The flag is shown only outside Law 40, but the guarantee raises both degrees under any
        // law.
        r.garantia55 = caso.legislacion != Legislacion::LA40;
    }
    if (i75 < garantia) {
        i75 = RedondeAdos(garantia);
        r.garantia55 = caso.legislacion != Legislacion::LA40;
    }

    const int hijos = int(caso.EditNumHijos.leido());
    const double pc = caso.CKCompMat ? PorCompMat(hijos) : 0;
    auto complemento = [&](double v) {
        return caso.CKCompMat ? RedondeAdos(CalculaCM(TipoCM::SobrePension, hijos, fhcau, pc, m, v, ref.porHijo)) : 0.0;
    };

    struct Calculo {
        GradoIncapacidad* salida;
        double importe;
        TipoMinimo tipo;
    };
    // Each degree is tied to its output and to the minimum type it is checked against.
    Calculo grados[] = {{&r.inv55, i55, TipoMinimo::Total},
                        {&r.inv75, i75, TipoMinimo::Total},
                        {&r.inv100, i100, TipoMinimo::Absoluta}};
    for (Calculo& g : grados) {
        GradoIncapacidad& s = *g.salida;
        double cm = complemento(g.importe);
        s.pension = moneda.importe(g.importe);
        double total = g.importe + cm;
        // The minimum is checked on the uncapped amount before the maximum is applied.
        minimoGrado(caso, tabla, g.tipo, m, s.pension, s.compMinimo, s.inferiorMinimo, total);
        if (g.importe > m) {
            cm = RedondeAdos(LimiteCompMat(fhcau, cm));
            s.pension = moneda.importe(m);
            // Capped at the maximum, the total drops any minimum complement.
            total = m + cm;
        } else if (g.importe + cm > m) {
            cm = RedondeAdos(CalculaCM(TipoCM::Reparto, hijos, fhcau, pc, m, g.importe, ref.porHijo));
            // When the complement is shared out, the minimum complement is added back only with
            // CKPenMin.
            total = g.importe + cm + (caso.CKPenMin ? s.compMinimo.cantidad() : 0);
        }
        s.compMat = moneda.importe(cm);
        s.compMat.aplica = caso.CKCompMat;
        s.mes = moneda.importe(total);
        s.anyo = moneda.anual(s.mes);
        r.inferiorMinimo = r.inferiorMinimo || s.inferiorMinimo;
    }

    // Art. 196.4: the pension of the degree plus a complement never below 45 % of
    // the pension received without it, that is after the maximum. At the legal
    // age that pension is BI, the base at 50 %, whatever the degree (art. 196.5).
    const GradoIncapacidad* elegidos[] = {&r.inv55, &r.inv75, &r.inv100};
    double percibidas[] = {r.inv55.pension.cantidad(), r.inv75.pension.cantidad(), r.inv100.pension.cantidad()};
    // This uses the ordinary age without the Law 40 exception applied to pi above.
    if (edad >= estado.EdadOrdinaria)
        std::fill(std::begin(percibidas), std::end(percibidas), std::min(bi, m));
    // A hand-set amount wins; otherwise the last base CalculaResultado stored before calling this
    // is used.
    const double ultimaBase = caso.ImporteCompGI > 0 ? caso.ImporteCompGI : r.baseGranInvalidez;
    const ComplementoGI cgi =
        CalcularComplemento(percibidas[0], percibidas[1], percibidas[2], ref.baseMinima, ultimaBase);
    const double complementos[] = {cgi.c55, cgi.c75, cgi.c100};
    // RCompGI picks the degree 55, 75 or 100; values outside 0..2 are clamped.
    const int grado = std::clamp(caso.RCompGI, 0, 2);
    const double gi = complementos[grado] + percibidas[grado];
    r.complementoGranInvalidez = moneda.importe(complementos[grado]);
    GradoIncapacidad& s = r.invGI;
    s.pension = moneda.importe(gi);
    // The total adds the maternity complement of the chosen degree.
    double total = gi + elegidos[grado]->compMat.cantidad();
    minimoGrado(caso, tabla, TipoMinimo::GranInvalidez, m, s.pension, s.compMinimo, s.inferiorMinimo, total);
    s.mes = moneda.importe(total);
    s.anyo = moneda.anual(s.mes);
    r.inferiorMinimo = r.inferiorMinimo || s.inferiorMinimo;

    // The qualifying period of the age.
    const int requeridos = CumpleCarenciaIncapacidad(caso.legislacion, fhcau, fnac);
    const MesesAcreditados acreditados = mesesAcreditados(caso);
    if (requeridos > acreditados.meses + acreditados.extra) {
        // Assignment rather than append: without the qualifying period, this message replaces all
        // earlier ones.
        r.mensajes = QStringList{
            QStringLiteral(
                "No reúne la carencia necesaria: %1 meses. Solo acredita %2  (%3+%4 (por dias cuota))  meses. ")
                .arg(requeridos)
                .arg(acreditados.meses + acreditados.extra)
                .arg(acreditados.meses)
                .arg(acreditados.extra)};
        r.valido = false;
        r.sinCarencia = true;
    } else if (const auto quinta = QuintaParteCarencia(caso.legislacion, fhcau, fnac)) {
        r.mensajes << TextoQuintaParteCarencia(caso.legislacion, *quinta);
    }
}

QString cuatroDecimales(double v)
{
    return formatNumber(v, u"#,##0.0000");
}

BaseComparada baseComparada(const QString& regla, double suma, double divisor, const Moneda& moneda,
                            Historial* historial)
{
    // Example: 300.000 over 350 gives 857,14.
    BaseComparada c{regla, suma, divisor, RedondeAdos(suma / divisor)};
    linea(historial, regla);
    linea(historial, QStringLiteral("Suma bases actualizadas: ") + cuatroDecimales(suma) + QStringLiteral(" / ")
                         + cuatroDecimales(divisor) + QStringLiteral(" = ") + moneda.texto(c.base));
    return c;
}

// The updated bases of the window of RDL 2/2023 with the gap months of DT 41ª
// integrated anew (the grid holds them as art. 209.1.b does).
std::vector<double> actualizadasConLagunasDT41(const Supuesto& caso, int meses, const Moneda& moneda,
                                               const BaseMinimaMes& minimoGeneral, ResultadoCalculo& r,
                                               Historial* historial)
{
    // A zero-based copy of BaseAct[1..meses]: month k sits at k - 1.
    std::vector<double> actualizadas(caso.BaseAct.begin() + 1, caso.BaseAct.begin() + 1 + meses);
    if (!caso.CKLagunasDT41)
        return actualizadas;
    int orden = 0;
    int integradas = 0;
    for (int k = 1; k <= meses; ++k) {
        if (!caso.TipoBase[k].es(9))
            continue;
        // `orden` counts every gap month of the window in order, even the ones skipped after it.
        const double parte = ParteDeLaguna(++orden, true);
        if (parte == ParteDeLaguna(orden, false))
            continue;
        const QString mes = caso.AnyMesBase[k].texto();
        // An empty lookup function means no minimum, and the month keeps its base.
        const QString minimo = minimoGeneral ? minimoGeneral(mes) : QString();
        if (minimo.isEmpty()) {
            r.mensajes << QStringLiteral("No hay mínimos anteriores a: ") + mes;
            continue;
        }
        // The last character of the minimum text marks its currency, 'P' for pesetas. The rest is
        // read as a number, scaled by the share and rounded to cents.
        const double base = fijo(readNumber(minimo.chopped(1)) * parte, 2);
        actualizadas[std::size_t(k - 1)] =
            ActualizarBase(k, base, minimo.endsWith(QLatin1Char('P')), caso.IndiceAct[k].value_or(0.0), moneda.euros)
                .actualizada;
        ++integradas;
    }
    if (integradas > 0)
        linea(historial, QStringLiteral("Lagunas DT 41ª: %1 meses integrados con el 100 % o el 80 % de la base mínima")
                             .arg(integradas));
    return actualizadas;
}

// RDL 2/2023: the highest bases of the window of the year (DT 40ª, art. 209.1)
// and, while DT 4ª.7 lasts, the last months over the divisor of the rule of
// 2023; the more favourable is applied. The new rule takes the case's divisor.
double baseRDL2_2023(const Supuesto& caso, const Moneda& moneda, double divisor, const BaseMinimaMes& minimoGeneral,
                     ResultadoCalculo& r, Historial* historial)
{
    // Called only after BaseReguladoraRDL2_2023 accepts the case; the date and the row are
    // dereferenced without checks.
    const QDate fhcau = *caso.FHCau.fecha();
    const FilaBaseReguladora& fila = *BaseReguladoraDe(fhcau);
    // Example: a window of 300 months and 270 best months sum the 270 highest of the first 300.
    const int meses = std::min(caso.NumMeses, fila.valores.meses);
    const int mejores = std::min(fila.valores.mejores, meses);
    const std::vector<double> actualizadas =
        actualizadasConLagunasDT41(caso, meses, moneda, minimoGeneral, r, historial);
    r.baseNueva = baseComparada(QStringLiteral("Base reguladora ") + ReglaBaseNueva(fila, mejores, meses),
                                SumaMejores(actualizadas, mejores), divisor, moneda, historial);
    const BaseComparada* aplicada = &*r.baseNueva;
    if (const BaseAnteriorDelAnyo* anterior = BaseAnteriorDe(fhcau)) {
        const int mesesAnterior = std::min(caso.NumMeses, anterior->meses);
        double suma = 0;
        // The earlier rule sums the most recent months as stored, without the gap integration,
        // over its own divisor.
        for (int k = 1; k <= mesesAnterior; ++k)
            suma += caso.BaseAct[k];
        r.baseAnterior = baseComparada(QStringLiteral("Base reguladora ") + ReglaBaseAnterior(mesesAnterior), suma,
                                       anterior->divisor, moneda, historial);
        // On a tie the new rule is kept.
        r.baseAnteriorAplicada = r.baseAnterior->base > r.baseNueva->base;
        if (r.baseAnteriorAplicada)
            aplicada = &*r.baseAnterior;
        linea(historial, r.baseAnteriorAplicada ? QStringLiteral("Se aplica la base más favorable: DT 4ª.7")
                                                : QStringLiteral("Se aplica la base más favorable: art. 209.1"));
    }
    return aplicada->base;
}

// A run that is not valid shows every amount as 0.
void anular(ResultadoCalculo& r, const Moneda& moneda)
{
    // Amounts go to zero but keep their applies flag, so the view still shows which lines exist.
    const auto aCero = [&moneda](Importe& i) {
        const bool aplica = i.aplica;
        i = moneda.importe(0);
        i.aplica = aplica;
    };
    for (Importe* i : {&r.pension, &r.complementoDemora, &r.complementoMaternidad, &r.pensionFinal, &r.totalAnual,
                       &r.tantoAlzado, &r.baseGrados, &r.complementoGranInvalidez})
        aCero(*i);
    for (GradoAnterior* g : {&r.anterior55, &r.anterior75, &r.anterior100, &r.anterior150}) {
        aCero(g->mes);
        aCero(g->anyo);
    }
    for (GradoIncapacidad* g : {&r.inv55, &r.inv75, &r.inv100, &r.invGI}) {
        for (Importe* i : {&g->pension, &g->compMinimo, &g->compMat, &g->mes, &g->anyo})
            aCero(*i);
        g->inferiorMinimo = false;
    }
    r.inferiorMinimo = false;
    r.garantia55 = false;
    r.complementoMinimo.aplica = false;
    r.criterioDT34.reset();
}

}  // namespace

BaseDelMes ActualizarBase(int mes, double base, bool enPesetas, double indice, bool resultadoEnEuros)
{
    BaseDelMes b;
    if (resultadoEnEuros) {
        // Example in euros: 1.000 with an index of 1,234567 gives 1.234,56 for month 30
        // (truncated) but 1.234,57 for month 10 (rounded).
        b.calculo = enPesetas ? fijo(base / kPesetasEuro, 2) : base;
        b.actualizada = mes > kMesesSinActualizar ? truncadaAlCentimo(b.calculo * indice) : fijo(b.calculo * indice, 2);
    } else {
        // A result in pesetas works in whole pesetas at both steps.
        b.calculo = enPesetas ? base : fijo(base * kPesetasEuro, 0);
        b.actualizada = fijo(b.calculo * indice, 0);
    }
    return b;
}

void SumasPeriodo::sumar(int mes, const BaseDelMes& base)
{
    sumaBases += base.calculo;
    sumaActualizadas += base.actualizada;
    // suma24 adds the months as contributed, not updated; sumaAntiguas adds the older months
    // updated.
    if (mes <= kMesesSinActualizar)
        suma24 += base.calculo;
    else
        sumaAntiguas += base.actualizada;
}

double BaseReguladoraDeSumas(double sumaActualizadas, double divisor)
{
    return RedondeAdos(sumaActualizadas / divisor);
}

QString TextoCriterioDT34(double importe, bool euros)
{
    return QStringLiteral("DT 34ª.1: ") + formatAmount(importe, euros)
           + (euros ? QStringLiteral(" €") : QStringLiteral(" ptas.")) + QStringLiteral(", criterio discutido");
}

QString ResultadoCalculo::textoMensajes() const
{
    QString texto;
    // Each message is preceded by "\n\r", so the text starts with a break, and an empty list gives
    // an empty string.
    for (const QString& m : mensajes)
        texto += QStringLiteral("\n\r") + m;
    return texto;
}

ComplementoGI CalcularComplemento(double p55, double p75, double p100, double baseMinima, double ultimaBase)
{
    ComplementoGI c;
    // Each part is rounded to cents before they are added.
    c.parteMinima = RedondeAdos(baseMinima * 0.45);
    c.parteBase = RedondeAdos(ultimaBase * 0.30);
    c.comun = c.parteMinima + c.parteBase;
    // Example: a minimum base of 1.200 and a last base of 2.000 give 540 + 600 = 1.140; a pension
    // of 3.000 needs 1.350, which is higher and is taken.
    auto porGrado = [&](double pension) { return c.comun < pension * 0.45 ? RedondeAdos(pension * 0.45) : c.comun; };
    c.c100 = porGrado(p100);
    c.c75 = porGrado(p75);
    c.c55 = porGrado(p55);
    return c;
}

ResultadoCalculo CalculaResultado(Supuesto& caso, const Estado& estado, const refdata::RefData& bd,
                                  const refdata::EstimaLinealRow& estimaciones, Historial* historial,
                                  const BaseMinimaMes& minimoGeneral)
{
    ResultadoCalculo r;
    const Moneda moneda{caso.CKTodoEuros};
    r.enEuros = moneda.euros;
    // Months beyond the period lose their type and currency, so a shorter period leaves no old
    // marks.
    for (int k = caso.NumMeses + 1; k <= kMaxMeses; ++k) {
        caso.TipoBase[k] = TipoBaseMes();
        caso.MonedaBase[k] = {};
    }
    // The work arrays start empty, so nothing carries over from an earlier run.
    caso.IndiceAct.fill(std::nullopt);
    caso.BaseCalculo.fill(0);
    caso.BaseAct.fill(0);

    const IndicesDelPeriodo indices = LlenarIndices(caso, bd, estimaciones.EstIPC, r.mensajes);
    r.baseIPC = indices.baseIPC;
    // A refused index lookup ends the run before any amount is computed.
    if (indices.rechazo) {
        r.mensajes << indices.rechazo->mensaje;
        r.valido = false;
        return r;
    }
    // The oldest SinAct months keep their base: NumMeses 180 with SinAct 24 sets months 157..180
    // to 1; the max guards against SinAct above NumMeses.
    for (int k = std::max(caso.NumMeses - caso.SinAct + 1, 1); k <= caso.NumMeses; ++k)
        caso.IndiceAct[k] = 1.0;

    actualizarBases(caso, moneda);
    // Must come before the benefit, since incapacidad reads it.
    r.baseGranInvalidez = baseGranInvalidez(caso);
    SumasPeriodo sumas;
    for (int i = 1; i <= caso.NumMeses; ++i)
        sumas.sumar(i, BaseDelMes{caso.BaseCalculo[i], caso.BaseAct[i]});
    r.sumaBases = sumas.sumaBases;
    r.sumaActualizadas = sumas.sumaActualizadas;
    r.suma24 = sumas.suma24;
    r.sumaAntiguas = sumas.sumaAntiguas;

    const double divisor = caso.Divisor.leido();
    double b = 0;
    const double manual = caso.EBRManual.leido();
    // A manual base overrides the period, and the divisor is then not recorded.
    if (manual > 0) {
        b = manual;
        r.origenBase = OrigenBase::Manual;
    } else {
        r.origenBase = OrigenBase::Periodo;
        r.divisor = divisor;
        if (divisor > 0 && BaseReguladoraRDL2_2023(caso)) {
            b = baseRDL2_2023(caso, moneda, divisor, minimoGeneral, r, historial);
        } else if (divisor > 0) {
            b = BaseReguladoraDeSumas(r.sumaActualizadas, divisor);
        } else {
            r.mensajes << QStringLiteral("Divisor erróneo");
            r.valido = false;
        }
    }
    r.baseReguladora = moneda.importe(b);

    const auto fhcau = caso.FHCau.fecha();
    const auto fnac = caso.FNac.fecha();
    // Invalid dates end the run with every amount already computed set to zero.
    if (!fhcau || !fnac) {
        r.mensajes << QStringLiteral("Fecha de hecho causante inválida");
        r.valido = false;
        anular(r, moneda);
        return r;
    }
    const Referencias ref = referencias(*fhcau, bd, estimaciones, moneda, r.mensajes);
    if (ref.sinMaximo) {
        r.valido = false;
        anular(r, moneda);
        return r;
    }
    r.baseMinima = ref.baseMinima;
    // ComboPresta 0 is retirement; any other value is incapacity.
    if (caso.ComboPresta == 0)
        jubilacion(caso, estado, bd, estimaciones, moneda, *fhcau, b, ref, r, historial);
    else
        incapacidad(caso, estado, bd, estimaciones, moneda, *fhcau, *fnac, b, ref, r);
    // A warning only: the stored shorter period is still the one used.
    if (const auto meses = MesesDelHecho(caso); meses && *meses > caso.NumMeses) {
        r.mesesDelHecho = *meses;
        r.mensajes << QStringLiteral(
                          "Periodo de %1 meses, más corto que el de %2 meses que corresponde al hecho "
                          "causante: se calcula con el guardado")
                          .arg(caso.NumMeses)
                          .arg(*meses);
    }
    // Any step that marked the run invalid leaves every amount shown as zero.
    if (!r.valido)
        anular(r, moneda);
    return r;
}

}  // namespace qv
