// The incapacity part of the result run: the amounts of every degree, their
// minimums and the grand-invalidity complement.

#include "engine/fechas.h"
#include "engine/incapacidad.h"
#include "engine/limites.h"
#include "engine/resultadopartes.h"
#include "refdata/refdata.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace resultado {

namespace {

// The minimum check of an incapacity degree and what it changes.
void minimoGrado(Supuesto& caso, const TablaPensiones* tabla, TipoMinimo tipo, double maximo, Importe& importe,
                 Importe& compMinimo, bool& inferior, double& total)
{
    // The complement is reset before the table check, so a degree with no pension table still
    // carries a defined zero complement that does not apply, rather than whatever an earlier
    // degree left there.
    compMinimo = Importe{0.0, FrenteAlMinimo::Igual, false};
    if (!tabla)
        return;
    // A negative d is the shortfall to the minimum. For example, d = -40 records a complement of
    // 40, but that 40 is added to the caller's monthly total only when the case asks for minimum
    // pensions (CKPenMin).
    const double d = ComprobarPension2(caso, *tabla, tipo, importe.cantidad(), maximo);
    importe.minimo = frenteAlMinimo(d);
    if (d < 0) {
        inferior = true;
        compMinimo.valor = -d;
        if (caso.CKPenMin) {
            compMinimo.aplica = true;
            total += -d;
        }
    }
}

}  // namespace

void incapacidad(Supuesto& caso, const Estado& estado, const refdata::RefData& bd, const refdata::EstimaLinealRow& e,
                 const Moneda& moneda, const QDate& fhcau, const QDate& fnac, double b, const Referencias& ref,
                 ResultadoCalculo& r)
{
    const double m = ref.maximo;
    double pi = estado.PorcenInv;
    const AnysMeses& edad = caso.EditEdad;
    // At or past the ordinary age, outside the LA40 layout, the run still goes on, but with the
    // percentage forced to 50.
    const bool edadLegal = edad >= estado.EdadOrdinaria && caso.legislacion != Legislacion::LA40;
    if (edadLegal) {
        r.mensajes << QStringLiteral(" No se puede acceder a la Incapacidad una vez superada ")
                   << QStringLiteral(" la edad legal de jubilación, salvo que no cumpla  los ")
                   << QStringLiteral("          requisitos necesarios para la jubilación.    ") << QStringLiteral(" ")
                   << QStringLiteral("              El porcentaje se reduce al 50%");
        pi = 50;
    }
    // A null table means no minimum-pension figures for the pension year and month. In that case
    // every minimum check below is skipped and no degree is marked under its minimum.
    const auto tablaPensiones = PensionesDelAnyo(bd, caso.EAnyPen, int(caso.EMesPen.leido()), e);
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
    // alMaximo cuts to the maximum only when CKPenMax is set, and the 150 % degree never goes
    // through it. With b = 2000 and m = 1500, the 100 % degree shows 1500 while the 150 % one
    // shows 3000.
    r.anterior55.mes = moneda.importe(alMaximo(b * 0.55));
    r.anterior75.mes = moneda.importe(alMaximo(b * 0.75));
    r.anterior100.mes = moneda.importe(alMaximo(b));
    r.anterior150.mes = moneda.importe(RedondeAdos(b * 1.5));
    // In this layout only the 100 % degree (against the absolute minimum) and the 150 % degree
    // (against the grand-invalidity minimum) are checked. With CKPenMin they are raised to the
    // minimum and marked equal to it; without it they stay and are marked inferior.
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
    // The yearly amounts are taken only after the raise to the minimum, so the raise carries into
    // the year.
    for (GradoAnterior* g : {&r.anterior55, &r.anterior75, &r.anterior100, &r.anterior150})
        g->anyo = moneda.anual(g->mes);

    // Law 40/2007 layout: the percentage first turns the base into the base of the degrees.
    const double bi = RedondeAdos(b * pi / 100);
    r.porcentajeIncapacidad = pi;
    r.baseReguladoraIncapacidad = moneda.importe(b);
    r.baseGrados = moneda.importe(bi);
    // For example, b = 1000 and pi = 100 give bi = 1000, so i55 = 550, i75 = 750 and i100 = 1000.
    // At the legal age pi = 50 halves all three.
    double i55 = RedondeAdos(bi * 0.55);
    double i75 = RedondeAdos(bi * 0.75);
    double i100 = RedondeAdos(bi);

    // The total incapacity keeps at least 55 % of the minimum base (the minimum
    // pension of total incapacity under 60 after 2018).
    const QDate siguiente = fhcau.addDays(1);
    // For example, a minimum base of 1400 gives 1400 × 12 / 14 × 0,55 = 660. From the date the
    // constant marks, the guarantee is the INCAPTOTM60SC figure instead, converted for pesetas. It
    // is 0 when no row is in force, which leaves both total degrees unraised.
    double garantia = ref.baseMinima * 12 / 14 * 0.55;
    if (siguiente >= kMinimoIncapacidadTotalMenor60) {
        const auto fila = bd.pensionsInForce(siguiente.toString(QStringLiteral("yyyyMM")));
        garantia = fila ? fila->INCAPTOTM60SC.value_or(0) * (moneda.euros ? 1 : kPesetasEuro) : 0;
    }
    // The 55 % and 75 % degrees are raised alike, but garantia55 is only set outside LA40.
    if (i55 < garantia) {
        i55 = RedondeAdos(garantia);
        r.garantia55 = caso.legislacion != Legislacion::LA40;
    }
    if (i75 < garantia) {
        i75 = RedondeAdos(garantia);
        r.garantia55 = caso.legislacion != Legislacion::LA40;
    }

    const int hijos = int(caso.EditNumHijos.leido());
    // The children's percentage is looked up only when the maternity complement is asked for.
    // Otherwise complemento returns 0 for every degree.
    const double pc = caso.CKCompMat ? PorCompMat(hijos) : 0;
    auto complemento = [&](double v) {
        return caso.CKCompMat ? RedondeAdos(CalculaCM(TipoCM::SobrePension, hijos, fhcau, pc, m, v, ref.porHijo)) : 0.0;
    };

    struct Calculo {
        GradoIncapacidad* salida;
        double importe;
        TipoMinimo tipo;
    };
    Calculo grados[] = {{&r.inv55, i55, TipoMinimo::Total},
                        {&r.inv75, i75, TipoMinimo::Total},
                        {&r.inv100, i100, TipoMinimo::Absoluta}};
    for (Calculo& g : grados) {
        GradoIncapacidad& s = *g.salida;
        double cm = complemento(g.importe);
        s.pension = moneda.importe(g.importe);
        double total = g.importe + cm;
        // The minimum is checked before the maximum, on the uncapped amount, and total already
        // holds pension plus maternity complement when the minimum complement is added.
        minimoGrado(caso, tabla, g.tipo, m, s.pension, s.compMinimo, s.inferiorMinimo, total);
        // Over the maximum, the total is rebuilt as m plus the limited complement, which drops any
        // minimum complement just added. In the shared-out case below, that minimum complement is
        // added back only under CKPenMin.
        if (g.importe > m) {
            cm = RedondeAdos(LimiteCompMat(fhcau, cm));
            s.pension = moneda.importe(m);
            total = m + cm;
        } else if (g.importe + cm > m) {
            cm = RedondeAdos(CalculaCM(TipoCM::Reparto, hijos, fhcau, pc, m, g.importe, ref.porHijo));
            total = g.importe + cm + (caso.CKPenMin ? s.compMinimo.cantidad() : 0);
        }
        s.compMat = moneda.importe(cm);
        s.compMat.aplica = caso.CKCompMat;
        s.mes = moneda.importe(total);
        s.anyo = moneda.anual(s.mes);
        // The flag is only ever set here, never cleared, so one degree under its minimum marks the
        // whole result.
        r.inferiorMinimo = r.inferiorMinimo || s.inferiorMinimo;
    }

    // Art. 196.4: the pension of the degree plus a complement never below 45 % of
    // the pension received without it, that is after the maximum. At the legal
    // age that pension is BI, the base at 50 %, whatever the degree (art. 196.5).
    const GradoIncapacidad* elegidos[] = {&r.inv55, &r.inv75, &r.inv100};
    // These are the pensions after the cut to the maximum. From the ordinary age, in any layout
    // including LA40, all three become min(bi, m).
    double percibidas[] = {r.inv55.pension.cantidad(), r.inv75.pension.cantidad(), r.inv100.pension.cantidad()};
    if (edad >= estado.EdadOrdinaria)
        std::fill(std::begin(percibidas), std::end(percibidas), std::min(bi, m));
    // An amount typed in ImporteCompGI takes precedence; zero or less falls back to the run's
    // grand-invalidity base.
    const double ultimaBase = caso.ImporteCompGI > 0 ? caso.ImporteCompGI : r.baseGranInvalidez;
    const ComplementoGI cgi =
        CalcularComplemento(percibidas[0], percibidas[1], percibidas[2], ref.baseMinima, ultimaBase);
    const double complementos[] = {cgi.c55, cgi.c75, cgi.c100};
    // The clamp keeps the index inside the three arrays: 0 picks 55 %, 1 picks 75 % and 2 picks
    // 100 %. Any other value takes the nearer end.
    const int grado = std::clamp(caso.RCompGI, 0, 2);
    // The grand-invalidity pension is the chosen degree's received pension plus its complement.
    // That degree's maternity complement is added to the total before the grand-invalidity minimum
    // is checked.
    const double gi = complementos[grado] + percibidas[grado];
    r.complementoGranInvalidez = moneda.importe(complementos[grado]);
    GradoIncapacidad& s = r.invGI;
    s.pension = moneda.importe(gi);
    double total = gi + elegidos[grado]->compMat.cantidad();
    minimoGrado(caso, tabla, TipoMinimo::GranInvalidez, m, s.pension, s.compMinimo, s.inferiorMinimo, total);
    s.mes = moneda.importe(total);
    s.anyo = moneda.anual(s.mes);
    r.inferiorMinimo = r.inferiorMinimo || s.inferiorMinimo;

    // The qualifying period of the age.
    const int requeridos = CumpleCarenciaIncapacidad(caso.legislacion, fhcau, fnac);
    const MesesAcreditados acreditados = mesesAcreditados(caso);
    // Accredited months count whole months plus the extra ones from contribution days. Falling
    // short makes the result invalid and flags sinCarencia.
    if (requeridos > acreditados.meses + acreditados.extra) {
        // Assignment, not append, so every earlier message of the run is replaced by this one.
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

}  // namespace resultado

// For example, a minimum base of 1000 and a last base of 2000 give 450 + 600 = 1050. A pension of
// 3000 then takes 1350, because 45 % of it is more, while a pension of 2000 keeps 1050.
ComplementoGI CalcularComplemento(double p55, double p75, double p100, double baseMinima, double ultimaBase)
{
    ComplementoGI c;
    c.parteMinima = RedondeAdos(baseMinima * 0.45);
    c.parteBase = RedondeAdos(ultimaBase * 0.30);
    c.comun = c.parteMinima + c.parteBase;
    auto porGrado = [&](double pension) { return c.comun < pension * 0.45 ? RedondeAdos(pension * 0.45) : c.comun; };
    c.c100 = porGrado(p100);
    c.c75 = porGrado(p75);
    c.c55 = porGrado(p55);
    return c;
}

}  // namespace qv
