/*
 * Turns a case, the evaluation state and a calculation into JSON through EscritorJson, and the
 * calculation into text lines. `escribirCaso`, `escribirPeriodo` and `escribirEstado` each write
 * one complete object after a key the caller has already written. `escribirCalculo` instead writes
 * its keys into an object the caller has opened, and leaves that object open. Display texts come
 * from `MostrarResultado` and `MostrarEvaluacion`. Raw flags such as `inferiorMinimo`,
 * `garantia55` and the sums are read from the result itself. `calculoTexto` uses the same
 * displayed record but prints only the non-empty lines that apply to the case.
 */
#include "cli/json.h"

#include "common/texts.h"
#include "engine/ipc.h"
#include "engine/periodo.h"
#include "presentacion/evaluacionmostrada.h"
#include "presentacion/resultadomostrado.h"

#include <algorithm>

namespace qv::cli {

namespace {

// Any value that is neither L27 nor L40, LA40 included, leaves the switch and is named "CKLA40".
const char* nombreLegislacion(Legislacion l)
{
    switch (l) {
    case Legislacion::L27:
        return "CKL27";
    case Legislacion::L40:
        return "CKL40";
    case Legislacion::LA40:
        break;
    }
    return "CKLA40";
}

// A missing optional is written as null under its key, so the key is always present.
void opcional(EscritorJson& j, const char* nombre, const std::optional<double>& v)
{
    j.clave(nombre);
    if (v)
        j.valor(*v);
    else
        j.nulo();
}

// Each displayed amount becomes an object holding its formatted text, its number and whether the
// screen shows it.
void importe(EscritorJson& j, const char* nombre, const ImporteMostrado& i)
{
    j.clave(nombre).objeto().campo("texto", i.texto).campo("valor", i.valor).campo("visible", i.visible).finObjeto();
}

// `inferiorMinimo` is passed in separately because it comes from the raw grade result, not from
// the displayed grade.
void grado(EscritorJson& j, const char* nombre, const GradoMostrado& g, bool inferiorMinimo)
{
    j.clave(nombre).objeto();
    importe(j, "pension", g.pension);
    importe(j, "compMinimo", g.compMinimo);
    importe(j, "compMat", g.compMat);
    importe(j, "mes", g.mes);
    importe(j, "anyo", g.anyo);
    j.campo("inferiorMinimo", inferiorMinimo).finObjeto();
}

// A base that was not compared is written as null. Otherwise the rule, the sum, the divisor and
// the base amount are written.
void base(EscritorJson& j, const char* nombre, const std::optional<BaseComparadaMostrada>& b)
{
    j.clave(nombre);
    if (!b) {
        j.nulo();
        return;
    }
    j.objeto().campo("regla", b->regla).campo("LSumaBases", b->LSumaBases).campo("LDivisor", b->LDivisor);
    importe(j, "LBase", b->LBase);
    j.finObjeto();
}

// The keys follow the names of the displayed result fields, so the JSON can be checked label by
// label against the screen.
void escribirResultado(EscritorJson& j, const ResultadoCalculo& r)
{
    const ResultadoMostrado m = MostrarResultado(r);
    j.objeto()
        .campo("LImportesEuros", m.LImportesEuros)
        .campo("LSumaBasesCot", m.LSumaBasesCot)
        .campo("LSumaBasesAct", m.LSumaBasesAct)
        .campo("LDivisor", m.LDivisor);
    importe(j, "LBaseReguladora", m.LBaseReguladora);
    base(j, "LBaseNueva", m.LBaseNueva);
    base(j, "LBaseAnterior", m.LBaseAnterior);
    // Whether the earlier base was applied comes from the raw result; the displayed record only
    // holds the texts.
    j.campo("LBaseAnteriorAplicada", r.baseAnteriorAplicada);
    j.campo("LWCoef", m.LWCoef)
        .campo("LWPorcen", m.LWPorcen)
        .campo("LWFEI", m.LWFEI)
        .campo("LCoefResultado", m.LCoefResultado)
        .campo("Label33", m.Label33);
    importe(j, "Lpension", m.Lpension);
    importe(j, "LComp", m.LComp);
    importe(j, "LCompMat", m.LCompMat);
    importe(j, "LPensionFinal", m.LPensionFinal);
    importe(j, "LTotAny", m.LTotAny);
    importe(j, "LComplementoMinimo", m.LComplementoMinimo);
    importe(j, "LTantoAlzado", m.LTantoAlzado);
    j.campo("LCriterioDT34", m.LCriterioDT34)
        .campo("LAvisoJubil", m.LAvisoJubil)
        .campo("inferiorMinimo", r.inferiorMinimo)
        .campo("LNohayTablaPensiones", m.LNohayTablaPensiones)
        .campo("sumaBases", r.sumaBases)
        .campo("sumaActualizadas", r.sumaActualizadas)
        .campo("suma24", r.suma24)
        .campo("sumaAntiguas", r.sumaAntiguas)
        .campo("baseGranInvalidez", r.baseGranInvalidez)
        .campo("baseIPC", r.baseIPC);
    importe(j, "LInv55", m.LInv55);
    importe(j, "LInv55Any", m.LInv55Any);
    importe(j, "LInv75", m.LInv75);
    importe(j, "LInv75Any", m.LInv75Any);
    importe(j, "LInv100", m.LInv100);
    importe(j, "LInv100Any", m.LInv100Any);
    importe(j, "LInv150", m.LInv150);
    importe(j, "LInv150Any", m.LInv150Any);
    j.campo("LWPorcenInv", m.LWPorcenInv);
    importe(j, "LBaseRegul2", m.LBaseRegul2);
    importe(j, "LBaseRegul3", m.LBaseRegul3);
    // Four grades are written, each with its own below-minimum flag taken from the matching raw
    // grade result.
    grado(j, "Inv40_55", m.inv55, r.inv55.inferiorMinimo);
    grado(j, "Inv40_75", m.inv75, r.inv75.inferiorMinimo);
    grado(j, "Inv40_100", m.inv100, r.inv100.inferiorMinimo);
    grado(j, "Inv40_GI", m.invGI, r.invGI.inferiorMinimo);
    importe(j, "LCompGI", m.LCompGI);
    // `LAvisoIncap` carries `r.sinCarencia`, the raw flag, rather than a display text.
    j.campo("LGarantia55", r.garantia55).campo("LAvisoIncap", r.sinCarencia).finObjeto();
}

}  // namespace

// Writes every field of the case under its own name. Dates and coded values are written through
// their text forms.
void escribirCaso(EscritorJson& j, const Supuesto& c)
{
    j.objeto()
        .campo("numexp", c.numexp)
        .campo("Nombre", c.Nombre)
        .campo("Dni", c.Dni)
        .campo("Naf", c.Naf)
        .campo("FNac", c.FNac.texto())
        .campo("EditEdad", c.EditEdad.textoEmpaquetado())
        .campo("ComboPresta", c.ComboPresta)
        .campo("ComboRegimen", c.ComboRegimen)
        .campo("ComboSitFamiliar", c.ComboSitFamiliar)
        .campo("Observaciones", c.Observaciones)
        .campo("Observaciones2", c.Observaciones2)
        .campo("FHCau", c.FHCau.texto())
        .campo("DesdeMes", c.DesdeMes)
        .campo("DesdeAny", c.DesdeAny)
        .campo("UltMes", c.UltMes.texto())
        .campo("NumMeses", c.NumMeses)
        .campo("PrimMes", c.PrimMes.texto())
        .campo("SinAct", c.SinAct)
        .campo("Divisor", c.Divisor.texto())
        .campo("EditDiasCot", c.EditDiasCot.texto())
        .campo("EditAnysCot", c.EditAnysCot.texto())
        .campo("EditAnysCotL40", c.EditAnysCotL40.texto())
        .campo("EditMesosCotL40", c.EditMesosCotL40.texto())
        .campo("ESumCar", c.ESumCar.texto())
        .clave("legislacion")
        .valor(QString::fromLatin1(nombreLegislacion(c.legislacion)))
        .campo("CKAplicaL40", c.CKAplicaL40)
        .campo("CKExcep162", c.CKExcep162)
        .campo("Cese", c.Cese)
        .campo("Mutualista", c.Mutualista)
        .campo("REMar", c.REMar)
        .campo("ProrrateoCoef", c.ProrrateoCoef)
        .campo("EditCoefREM", c.EditCoefREM.texto())
        .campo("CKMili", c.CKMili)
        .campo("EditMili", c.EditMili.texto())
        .campo("ValeMasde65", c.ValeMasde65)
        .campo("Mas65", c.Mas65)
        .campo("Mas65L40", c.Mas65L40)
        .campo("R65L40", c.R65L40)
        .campo("Mas65L27", c.Mas65L27)
        .campo("R65L27", c.R65L27)
        .campo("CKCompMat", c.CKCompMat)
        .campo("EditNumHijos", c.EditNumHijos.texto())
        .campo("ENumHijos", c.ENumHijos.texto())
        .campo("ECotDiasCH", c.ECotDiasCH.texto())
        .campo("RDemora", c.RDemora)
        .campo("CKLagunasDT41", c.CKLagunasDT41)
        .campo("CKSubsidio208", c.CKSubsidio208)
        .campo("CKDT34_3", c.CKDT34_3)
        .campo("ImporteCompGI", c.ImporteCompGI)
        .campo("ComboMinReg", c.ComboMinReg)
        .campo("EPensionF", c.EPensionF.texto())
        .campo("EIRPFPOR", c.EIRPFPOR.texto())
        .campo("EIRPF", c.EIRPF.texto())
        .campo("ELiquido", c.ELiquido.texto())
        .campo("EAnyPen", c.EAnyPen)
        .campo("EMesPen", c.EMesPen.texto())
        .campo("CKConyuge", c.CKConyuge)
        .campo("Rentas", c.Rentas.texto())
        .campo("LPA", c.LPA);
    // These two are optional in the case and appear as null when absent.
    opcional(j, "LComp", c.LComp);
    opcional(j, "LPensionFinal", c.LPensionFinal);
    j.campo("CKTodoEuros", c.CKTodoEuros)
        .campo("NombreFichero", c.NombreFichero)
        .campo("DirectorioFichero", c.DirectorioFichero)
        .campo("FCrea", c.FCrea.texto())
        .campo("FUAct", c.FUAct.texto());
    j.clave("meses").lista();
    // Month arrays are indexed from 1 and capped at `kMaxMeses`. With `NumMeses` = 3, entries k =
    // 1, 2 and 3 are written. With zero or a negative count, the list is empty.
    for (int k = 1; k <= std::min(c.NumMeses, kMaxMeses); ++k) {
        j.objeto()
            .campo("k", k)
            .campo("AnyMesBase", c.AnyMesBase[k].textoConMarca())
            .campo("Bases", c.Bases[k].texto())
            .campo("TipoBase", c.TipoBase[k].texto())
            .campo("MonedaBase", c.MonedaBase[k].texto())
            .finObjeto();
    }
    j.finLista().finObjeto();
}

void escribirPeriodo(EscritorJson& j, const Supuesto& c)
{
    // `Legisla` supplies both the readable name and the code of the legislation, and both are
    // written.
    const TextoLegislacion l = Legisla(c.legislacion);
    j.objeto()
        .campo("UltMes", c.UltMes.texto())
        .campo("PrimMes", c.PrimMes.texto())
        .campo("NumMeses", c.NumMeses)
        .campo("SinAct", c.SinAct)
        .campo("Divisor", c.Divisor.texto())
        .campo("EditEdad", c.EditEdad.textoEmpaquetado())
        .campo("legislacion", l.texto)
        .campo("codigoLegislacion", l.codigo)
        .finObjeto();
}

void escribirEstado(EscritorJson& j, const Estado& e)
{
    const EvaluacionMostrada m = MostrarEvaluacion(e);
    // `FechaOrdinaria` is written as an empty string when the date is invalid, rather than as a
    // formatted invalid date.
    j.objeto()
        .campo("CoefEdad", e.CoefEdad)
        .campo("PorcenCot", e.PorcenCot)
        .campo("PorcenAdicional", e.PorcenAdicional)
        .campo("PorcenInv", e.PorcenInv)
        .campo("NumTrimestres", e.NumTrimestres)
        .campo("MesesAnticipacion", e.MesesAnticipacion)
        .campo("EdadOrdinaria", e.EdadOrdinaria.empaquetado())
        .campo("FechaOrdinaria", e.FechaOrdinaria.isValid() ? formatDate(e.FechaOrdinaria) : QString())
        .campo("FactorFEI", e.FactorFEI)
        .campo("AnysPorcen", e.AnysPorcen)
        .campo("AnysCoef", e.AnysCoef)
        .campo("EditCoef", m.EditCoef)
        .campo("EditPorcen", m.EditPorcen)
        .campo("LCoefResul", m.LCoefResul)
        .campo("LPA", m.LPA)
        .campo("DemoraMedioAnyo", e.DemoraMedioAnyo)
        .campo("CotizacionEdadOrdinaria", e.CotizacionEdadOrdinaria.empaquetado())
        .campo("AnysTantoAlzado", e.AnysTantoAlzado);
    // The over-maximum details are written only when the state holds them; otherwise the key is
    // null.
    j.clave("SobreMaximo");
    if (e.SobreMaximo) {
        j.objeto().campo("coefMaximo", e.SobreMaximo->coefMaximo).campo("linea", e.SobreMaximo->linea);
        opcional(j, "coef2021", e.SobreMaximo->coef2021);
        opcional(j, "coefTablaDT34", e.SobreMaximo->coefTablaDT34);
        j.campo("trimestres2021", e.SobreMaximo->trimestres2021).finObjeto();
    } else {
        j.nulo();
    }
    j.finObjeto();
}

// No object is opened here. The keys "result", "months", "state", "case", "Historial", "mensajes",
// "valid" and "reason" go into the caller's open object, which the caller must close.
void escribirCalculo(EscritorJson& j, const Supuesto& caso, const Estado& estado, const Calculo& calculo)
{
    const ResultadoCalculo& r = calculo.resultado;
    // The messages are copied so that a refusal can be put first without touching the result.
    QStringList mensajes = r.mensajes;
    if (calculo.rechazo)
        mensajes.prepend(calculo.rechazo->mensaje);
    // A run counts as valid only when the result is valid and no rule refused the case.
    const bool valido = r.valido && !calculo.rechazo;
    j.clave("result");
    escribirResultado(j, r);
    j.clave("months").lista();
    // Unlike `escribirCaso`, these months also carry the update index and the bases used in the
    // calculation.
    for (int k = 1; k <= std::min(caso.NumMeses, kMaxMeses); ++k) {
        j.objeto()
            .campo("k", k)
            .campo("AnyMesBase", caso.AnyMesBase[k].textoConMarca())
            .campo("Bases", caso.Bases[k].texto())
            .campo("MonedaBase", caso.MonedaBase[k].texto())
            .campo("IndiceAct", TextoIndiceAct(caso, k))
            .campo("BaseCalculo", caso.BaseCalculo[k])
            .campo("BaseAct", caso.BaseAct[k])
            .finObjeto();
    }
    j.finLista();
    j.clave("state");
    escribirEstado(j, estado);
    j.clave("case");
    escribirPeriodo(j, caso);
    j.campo("Historial", calculo.historial.lineas).campo("mensajes", mensajes).campo("valid", valido);
    // "reason" is null for a valid run. Otherwise it is the first message, which is the refusal
    // when there is one. It is an empty string if there are no messages at all.
    j.clave("reason");
    if (valido)
        j.nulo();
    else
        j.valor(mensajes.value(0));
}

// Builds the plain-text answer from the same displayed record as the JSON.
QString calculoTexto(const Supuesto& caso, const Calculo& calculo)
{
    const ResultadoCalculo& r = calculo.resultado;
    const ResultadoMostrado m = MostrarResultado(r);
    QStringList l;
    // Lines whose value is empty are left out, so fields that do not apply print nothing.
    auto linea = [&l](const QString& titulo, const QString& valor) {
        if (!valor.isEmpty())
            l << titulo + QStringLiteral(": ") + valor;
    };
    linea(QStringLiteral("Legislación"), Legisla(caso.legislacion).texto);
    linea(QStringLiteral("Período"), QStringLiteral("%1 - %2 (%3 meses, %4 sin actualizar)")
                                         .arg(caso.PrimMes.texto(), caso.UltMes.texto())
                                         .arg(caso.NumMeses)
                                         .arg(caso.SinAct));
    // The currency line is added as is, without a title, even when it is empty.
    l << m.LImportesEuros;
    linea(QStringLiteral("Suma de bases"), m.LSumaBasesCot);
    linea(QStringLiteral("Suma de bases actualizadas"), m.LSumaBasesAct);
    linea(QStringLiteral("Divisor"), m.LDivisor);
    linea(QStringLiteral("Base reguladora"), m.LBaseReguladora.texto);
    if (m.LBaseNueva)
        linea(QStringLiteral("Base reguladora art. 209.1"), m.LBaseNueva->LBase.texto);
    if (m.LBaseAnterior) {
        linea(QStringLiteral("Base reguladora DT 4ª.7"), m.LBaseAnterior->LBase.texto);
        linea(QStringLiteral("Base aplicada"),
              r.baseAnteriorAplicada ? QStringLiteral("DT 4ª.7") : QStringLiteral("art. 209.1"));
    }
    // `ComboPresta` 0 prints the coefficient and pension lines. Any other value prints the four
    // percentage amounts under LA40, or the incapacity grades under the other legislations.
    if (caso.ComboPresta == 0) {
        linea(QStringLiteral("Coeficiente"), m.LWCoef);
        linea(QStringLiteral("Porcentaje"), m.LWPorcen);
        linea(QStringLiteral("F.E.I."), m.LWFEI);
        linea(QStringLiteral("Coeficiente resultante"), m.LCoefResultado);
        linea(m.Label33, m.Lpension.texto);
        if (m.LComp.visible)
            linea(QStringLiteral("Complemento"), m.LComp.texto);
        if (m.LCompMat.visible)
            linea(QStringLiteral("Complemento maternidad"), m.LCompMat.texto);
        if (m.LPensionFinal.visible)
            linea(QStringLiteral("Total"), m.LPensionFinal.texto);
        linea(QStringLiteral("Total anual"), m.LTotAny.texto);
        if (m.LTantoAlzado.visible)
            linea(QStringLiteral("Cantidad a tanto alzado"), m.LTantoAlzado.texto);
        if (!m.LCriterioDT34.isEmpty())
            l << m.LCriterioDT34;
        if (r.inferiorMinimo)
            l << m.LComplementoMinimo.texto;
    } else if (caso.legislacion == Legislacion::LA40) {
        linea(QStringLiteral("55 %"), m.LInv55.texto + QStringLiteral("  anual ") + m.LInv55Any.texto);
        linea(QStringLiteral("75 %"), m.LInv75.texto + QStringLiteral("  anual ") + m.LInv75Any.texto);
        linea(QStringLiteral("100 %"), m.LInv100.texto + QStringLiteral("  anual ") + m.LInv100Any.texto);
        linea(QStringLiteral("150 %"), m.LInv150.texto + QStringLiteral("  anual ") + m.LInv150Any.texto);
    } else {
        linea(QStringLiteral("Porcentaje incapacidad"), m.LWPorcenInv);
        linea(QStringLiteral("Base de los grados"), m.LBaseRegul3.texto);
        // For each grade the title is paired with its displayed record, giving its pension,
        // monthly and yearly amounts.
        const std::pair<const char*, const GradoMostrado*> grados[] = {
            {"TOTAL", &m.inv55}, {"TOTAL CUALIF.", &m.inv75}, {"ABSOLUTA", &m.inv100}, {"G.INV.", &m.invGI}};
        for (const auto& [nombre, g] : grados)
            linea(QString::fromUtf8(nombre), g->pension.texto + QStringLiteral("  mes ") + g->mes.texto
                                                 + QStringLiteral("  anual ") + g->anyo.texto);
        if (r.garantia55)
            l << QStringLiteral("Garantía 55%");
    }
    linea(QStringLiteral("Aviso"), m.LAvisoJubil);
    if (!m.LNohayTablaPensiones.isEmpty())
        l << m.LNohayTablaPensiones;
    // The refusal and then the result messages always come last, after all the figures.
    if (calculo.rechazo)
        l << calculo.rechazo->mensaje;
    for (const QString& mensaje : r.mensajes)
        l << mensaje;
    // The text ends with a newline so it can be printed as is.
    return l.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

}  // namespace qv::cli
