// The retirement part of the result run: the pension from the regulatory base,
// its coefficient and percentage, the maximum, the complements and the minimum.

#include "engine/fechas.h"
#include "engine/limites.h"
#include "engine/resultadopartes.h"
#include "refdata/refdata.h"

#include <algorithm>
#include <cmath>

namespace qv::resultado {

namespace {

// Art. 210.3 from 2024: a voluntary early pension that is over the maximum before
// the reduction is reduced on the maximum instead. The rules of 2021 are its
// floor in 2024 and 2025 (DT 34ª.1) and for the people of DT 34ª.3; from 2026 the
// reading of DT 34ª.1 (the table of the year, never below 2021) is only told.
double reducidaSobreMaximo(const Estado::ReduccionSobreMaximo& s, double b, double p, double f, double m,
                           double pension, const Moneda& moneda, ResultadoCalculo& r, Historial* historial)
{
    using Regla2021 = Estado::ReduccionSobreMaximo::Regla2021;
    // This is the pension with a full age coefficient. If it is not over the maximum, the pension
    // computed with the coefficient comes back unchanged.
    const double sinReducir = RedondeAdos(b * p * f / 100);
    if (sinReducir <= m)
        return pension;
    // For example, m = 2800 and a coefficient of 90 give 2520.
    double reducida = RedondeAdos(m * s.coefMaximo / 100);
    linea(historial, QStringLiteral("Pensión sin coeficiente ") + moneda.texto(sinReducir)
                         + QStringLiteral(" superior a la máxima ") + moneda.texto(m)
                         + QStringLiteral(" (art. 210.3)"));
    linea(historial, s.linea + QStringLiteral(" = ") + moneda.texto(reducida));
    if (!s.coef2021)
        return reducida;
    // Each 2021 quarter lowers the maximum by 0,5 %, so 8 quarters leave 96 % of m. The 2021
    // pension is b with the 2021 coefficient, capped there.
    const double maximo2021 = roundHalfAway((100 - s.trimestres2021 * 0.5) * m / 100, 2);
    const double pension2021 = std::min(RedondeAdos(b * *s.coef2021 * p * f / 10000), maximo2021);
    linea(historial, (s.regla2021 == Regla2021::Protegido ? QStringLiteral("Normas de 2021 (DT 34ª.3): coeficiente ")
                                                          : QStringLiteral("Normas de 2021 (DT 34ª.1): coeficiente "))
                         + generalNumber(*s.coef2021) + QStringLiteral(", máxima reducida ") + moneda.texto(maximo2021)
                         + QStringLiteral(" = ") + moneda.texto(pension2021));
    // In the disputed reading the returned pension is untouched. Only the higher of the 2021
    // pension and the table amount is stored as criterioDT34. In the other reading the 2021
    // pension is a floor.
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
    // The formula runs in euros. A pesetas result is converted back and rounded to whole pesetas.
    const double enEuros = moneda.euros ? pensionInicial : pensionInicial / kPesetasEuro;
    const bool larga = estado.CotizacionEdadOrdinaria >= kCarreraLarga;
    // For example, 1000 euros a month gives 800 × 28 ^ (1/1,65), about 6028 a year, or about 6631
    // with the long career.
    double porAnyo = kTantoAlzadoFactor * std::pow(enEuros * 14 / kTantoAlzadoDivisor, kTantoAlzadoExponente);
    if (larga)
        porAnyo *= 1.1;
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

}  // namespace

void jubilacion(Supuesto& caso, const Estado& estado, const refdata::RefData& bd, const refdata::EstimaLinealRow& e,
                const Moneda& moneda, const QDate& fhcau, double b, Referencias ref, ResultadoCalculo& r,
                Historial* historial)
{
    double c = estado.CoefEdad;
    const double p = estado.PorcenCot;
    const double a = estado.PorcenAdicional;
    // Both start at zero and not applying, so the early return below still leaves them defined.
    r.complementoDemora = moneda.importe(0);
    r.complementoDemora.aplica = false;
    r.tantoAlzado = moneda.importe(0);
    r.tantoAlzado.aplica = false;
    const AnysMeses& edad = caso.EditEdad;
    // Fewer than 15 years marks the result invalid, but the run goes on and still shows figures.
    if (estado.AnysCoef < 15) {
        r.mensajes << QStringLiteral("No tiene 15 años de cotización");
        r.valido = false;
    }
    // Without an age or contributed years nothing more is written; coefficient, percentage and
    // pension stay empty.
    if (!(edad > AnysMeses{} && caso.EditAnysCot.leido() > 0))
        return;
    if (edad < AnysMeses{60, 0}) {
        r.mensajes << QStringLiteral("Tiene menos de 60 años");
        // A zero coefficient makes pn zero and skips every later step that needs c > 0.
        c = 0;
        r.valido = false;
    }
    // An early retirement lowers the maximum 0,5 % a quarter (RDLeg 8/2015 art. 210.3).
    bool maximoReducido = false;
    // ref is a copy, so the lowered maximum lives only in this run. For example, 8 quarters leave
    // 96 % of the maximum.
    if (estado.NumTrimestres > 0 && caso.legislacion == Legislacion::L27 && !caso.Mutualista && c < 100) {
        ref.maximo = roundHalfAway((100 - estado.NumTrimestres * 0.5) * ref.maximo / 100, 2);
        maximoReducido = true;
    }
    const double m = ref.maximo;
    const double f = BuscarFei(bd, fhcau);
    // For example, b = 2000, c = 90, p = 100 and f = 1 give 1800.
    double pn = RedondeAdos(b * c * p * f / 10000);
    if (estado.SobreMaximo && c > 0 && c < 100)
        pn = reducidaSobreMaximo(*estado.SobreMaximo, b, p, f, m, pn, moneda, r, historial);

    const int hijos = int(caso.EditNumHijos.leido());
    double pc = 0;
    double cm = 0;
    if (caso.CKCompMat) {
        pc = PorCompMat(hijos);
        // An early retirement without cessation (Cese 0), outside a mutualist, computes the
        // complement with a zero percentage.
        if (c < 100 && caso.Cese == 0 && !caso.Mutualista)
            pc = 0;
        cm = RedondeAdos(CalculaCM(TipoCM::SobrePension, hijos, fhcau, pc, m, pn, ref.porHijo));
    }

    bool limitada = false;
    bool superaTope = false;  // the delay complement is cut by the contribution ceiling
    double u = 0;
    if (a > 0 && caso.legislacion != Legislacion::LA40 && pn > m) {
        limitada = true;
        cm = RedondeAdos(CalculaCM(TipoCM::SobreMaximo, hijos, fhcau, pc, m, pn, ref.porHijo));
        // The pension without the additional percentage decides the delay complement.
        const double w = b * c * (p - a) / 10000;
        if (w > m) {
            u = m * a / 100;
        } else if (w < m) {
            const double resto = a - (m - w) * 100 / w;
            u = m * std::trunc(resto + 0.999999) / 100;
        }
        // The delay complement is cut so that m + u never passes the contribution ceiling.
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
        // Once the ceiling has cut the delay complement, its warning is kept, but the pension is
        // still capped.
        if (!superaTope) {
            r.mensajes << QStringLiteral("Supera la pensión máxima");
            r.aviso = AvisoJubilacion::PensionMaxima;
            if (ref.maximoEstimado)
                r.incrementoMaximoEstimado = e.EstTopePension;
        }
        r.pensionMaxima = true;
        cm = RedondeAdos(LimiteCompMat(fhcau, cm));
        pn = m;
    } else if (pn + cm > m) {
        limitada = true;
        r.aviso = AvisoJubilacion::MaternidadSuperaMaxima;
        cm = RedondeAdos(CalculaCM(TipoCM::Reparto, hijos, fhcau, pc, m, pn, ref.porHijo));
    }
    // The maternity complement shrinks to fit pension plus delay complement under the ceiling,
    // never below zero. The warning then becomes the ceiling one.
    if (pn + cm + u > ref.tope) {
        limitada = true;
        r.aviso = AvisoJubilacion::TopeCotizacion;
        cm = std::max(ref.tope - pn - u, 0.0);
    }

    if (estado.AnysTantoAlzado > 0 && c > 0) {
        // On the pension the worker would have had without the delay percentage.
        const double inicial = std::min(RedondeAdos(b * c * (p - a) * f / 10000), m);
        r.tantoAlzado = tantoAlzado(estado, inicial, moneda, historial);
    }

    // This is rerun whenever pn changes, so pension, final and yearly amounts stay consistent with
    // cm and u.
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
        if (c * p > 0)
            r.aviso = AvisoJubilacion::NoLlegaMinima;
        // A voluntary early pension under the minimum at 65 is voided: totals are rewritten on
        // zero and the result is invalid.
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
        // With CKPenMin the totals are rebuilt on pn raised by the shortfall. The complement
        // applies only when c × p is positive, so a voided zero pension shows it as not applying.
        const double d = ComprobarPension2(caso, *tabla, TipoMinimo::Jubilacion, pn, m);
        r.pension.minimo = frenteAlMinimo(d);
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
    // This is told only when the reduced maximum actually limited some amount.
    if (maximoReducido && limitada)
        r.mensajes << QStringLiteral("Límite de pensión reducido a : ") + generalNumber(m)
                          + QStringLiteral(" pto.3 art. 210");
    // LA40 with no coefficient zeroes the pension and yearly total, clears the under-minimum flag
    // and invalidates, leaving the complements as written.
    if (caso.legislacion == Legislacion::LA40 && c == 0) {
        r.pension = moneda.importe(0);
        r.totalAnual = moneda.importe(0);
        r.inferiorMinimo = false;
        r.valido = false;
    }
}

}  // namespace qv::resultado
