#include "engine/resultado.h"

#include "engine/basereguladora.h"
#include "engine/ipc.h"
#include "engine/limites.h"
#include "engine/periodo.h"
#include "engine/resultadopartes.h"
#include "refdata/refdata.h"

#include <algorithm>
#include <cmath>

namespace qv {

using namespace resultado;

namespace {

constexpr int kMesesSinActualizar = 24;

// The updated base of an old month keeps four decimals and then loses the last
// two: it is truncated to the cent, not rounded.
double truncadaAlCentimo(double v)
{
    // At most four decimals: the millionth added only undoes the binary error.
    const double cuatro = fijo(v, 4);
    return std::floor(cuatro * 100 + 1e-6) / 100;
}

Referencias referencias(const QDate& fhcau, const refdata::RefData& bd, const refdata::EstimaLinealRow& e,
                        const Moneda& moneda, QStringList& mensajes)
{
    Referencias r;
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
        r.tope = tope * 12 / 14;
        r.baseMinima = minimos->GEN.value_or(0) * aEuros;
    }
    // The pension tables are in euros; a result in pesetas is compared in pesetas.
    if (!moneda.euros) {
        r.maximo = std::round(r.maximo * kPesetasEuro);
        r.porHijo *= kPesetasEuro;
        r.tope *= kPesetasEuro;
        r.baseMinima *= kPesetasEuro;
    }
    return r;
}

// The currency and the updating of every month (BaseCalculo, BaseAct).
void actualizarBases(Supuesto& caso, const Moneda& moneda)
{
    for (int i = 1; i <= caso.NumMeses; ++i) {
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
    const bool sinBaseReal = tipo.es(1) || tipo.es(3) || tipo.es(5) || tipo.es(8) || tipo.es(9);
    if (!sinBaseReal && base != 0)
        return base;
    for (int i = 1; i <= caso.NumMeses; ++i) {
        if (caso.BaseCalculo[i] > base) {
            base = caso.BaseCalculo[i];
            base = std::max(base, caso.BaseCalculo[caso.NumMeses]);
            break;
        }
    }
    return base;
}

// A run that is not valid shows every amount as 0.
void anular(ResultadoCalculo& r, const Moneda& moneda)
{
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

namespace resultado {

void avisarSinMinimo(const Supuesto& caso, const TablaPensiones& tabla, TipoMinimo tipo, ResultadoCalculo& r)
{
    const QString aviso = QStringLiteral("No hay pensiones mínimas del año: %1").arg(tabla.anyo);
    if (!hayMinimoPension(caso, tabla, tipo) && !r.mensajes.contains(aviso))
        r.mensajes << aviso;
}

}  // namespace resultado

BaseDelMes ActualizarBase(int mes, double base, bool enPesetas, double indice, bool resultadoEnEuros)
{
    BaseDelMes b;
    if (resultadoEnEuros) {
        b.calculo = enPesetas ? fijo(base / kPesetasEuro, 2) : base;
        b.actualizada = mes > kMesesSinActualizar ? truncadaAlCentimo(b.calculo * indice) : fijo(b.calculo * indice, 2);
    } else {
        b.calculo = enPesetas ? base : fijo(base * kPesetasEuro, 0);
        b.actualizada = fijo(b.calculo * indice, 0);
    }
    return b;
}

void SumasPeriodo::sumar(int mes, const BaseDelMes& base)
{
    sumaBases += base.calculo;
    sumaActualizadas += base.actualizada;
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
    for (const QString& m : mensajes)
        texto += QStringLiteral("\n\r") + m;
    return texto;
}

ResultadoCalculo CalculaResultado(Supuesto& caso, const Estado& estado, const refdata::RefData& bd,
                                  const refdata::EstimaLinealRow& estimaciones, Historial* historial,
                                  const BaseMinimaMes& minimoGeneral)
{
    ResultadoCalculo r;
    const Moneda moneda{caso.CKTodoEuros};
    r.enEuros = moneda.euros;
    for (int k = caso.NumMeses + 1; k <= kMaxMeses; ++k) {
        caso.TipoBase[k] = TipoBaseMes();
        caso.MonedaBase[k] = {};
    }
    caso.IndiceAct.fill(std::nullopt);
    caso.BaseCalculo.fill(0);
    caso.BaseAct.fill(0);

    const IndicesDelPeriodo indices = LlenarIndices(caso, bd, estimaciones.EstIPC, r.mensajes);
    r.baseIPC = indices.baseIPC;
    if (indices.rechazo) {
        r.mensajes << indices.rechazo->mensaje;
        r.valido = false;
        return r;
    }
    for (int k = std::max(caso.NumMeses - caso.SinAct + 1, 1); k <= caso.NumMeses; ++k)
        caso.IndiceAct[k] = 1.0;

    actualizarBases(caso, moneda);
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
    if (caso.ComboPresta == 0)
        jubilacion(caso, estado, bd, estimaciones, moneda, *fhcau, b, ref, r, historial);
    else
        incapacidad(caso, estado, bd, estimaciones, moneda, *fhcau, *fnac, b, ref, r);
    if (const auto meses = MesesDelHecho(caso); meses && *meses > caso.NumMeses) {
        r.mesesDelHecho = *meses;
        r.mensajes << QStringLiteral(
                          "Periodo de %1 meses, más corto que el de %2 meses que corresponde al hecho "
                          "causante: se calcula con el guardado")
                          .arg(caso.NumMeses)
                          .arg(*meses);
    }
    if (!r.valido)
        anular(r, moneda);
    return r;
}

}  // namespace qv
