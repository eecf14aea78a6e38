#include "cli/json.h"

#include "common/texts.h"
#include "engine/periodo.h"

#include <algorithm>

namespace qv::cli {

namespace {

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

void opcional(EscritorJson& j, const char* nombre, const std::optional<double>& v)
{
    j.clave(nombre);
    if (v)
        j.valor(*v);
    else
        j.nulo();
}

void importe(EscritorJson& j, const char* nombre, const Importe& i)
{
    j.clave(nombre).objeto().campo("texto", i.texto).campo("valor", i.valor).campo("visible", i.visible).finObjeto();
}

void grado(EscritorJson& j, const char* nombre, const GradoIncapacidad& g)
{
    j.clave(nombre).objeto();
    importe(j, "pension", g.pension);
    importe(j, "compMinimo", g.compMinimo);
    importe(j, "compMat", g.compMat);
    importe(j, "mes", g.mes);
    importe(j, "anyo", g.anyo);
    j.campo("inferiorMinimo", g.inferiorMinimo).finObjeto();
}

void base(EscritorJson& j, const char* nombre, const std::optional<BaseComparada>& b)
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

void escribirResultado(EscritorJson& j, const ResultadoCalculo& r)
{
    j.objeto()
        .campo("LImportesEuros", r.LImportesEuros)
        .campo("LSumaBasesCot", r.LSumaBasesCot)
        .campo("LSumaBasesAct", r.LSumaBasesAct)
        .campo("LDivisor", r.LDivisor);
    importe(j, "LBaseReguladora", r.LBaseReguladora);
    base(j, "LBaseNueva", r.LBaseNueva);
    base(j, "LBaseAnterior", r.LBaseAnterior);
    j.campo("LBaseAnteriorAplicada", r.LBaseAnteriorAplicada);
    j.campo("LWCoef", r.LWCoef)
        .campo("LWPorcen", r.LWPorcen)
        .campo("LWFEI", r.LWFEI)
        .campo("LCoefResultado", r.LCoefResultado)
        .campo("Label33", r.Label33);
    importe(j, "Lpension", r.Lpension);
    importe(j, "LComp", r.LComp);
    importe(j, "LCompMat", r.LCompMat);
    importe(j, "LPensionFinal", r.LPensionFinal);
    importe(j, "LTotAny", r.LTotAny);
    importe(j, "LComplementoMinimo", r.LComplementoMinimo);
    importe(j, "LTantoAlzado", r.LTantoAlzado);
    j.campo("LCriterioDT34", r.LCriterioDT34)
        .campo("LAvisoJubil", r.LAvisoJubil)
        .campo("inferiorMinimo", r.inferiorMinimo)
        .campo("LNohayTablaPensiones", r.LNohayTablaPensiones)
        .campo("sumaBases", r.sumaBases)
        .campo("sumaActualizadas", r.sumaActualizadas)
        .campo("suma24", r.suma24)
        .campo("sumaAntiguas", r.sumaAntiguas)
        .campo("baseGranInvalidez", r.baseGranInvalidez)
        .campo("baseIPC", r.baseIPC);
    importe(j, "LInv55", r.LInv55);
    importe(j, "LInv55Any", r.LInv55Any);
    importe(j, "LInv75", r.LInv75);
    importe(j, "LInv75Any", r.LInv75Any);
    importe(j, "LInv100", r.LInv100);
    importe(j, "LInv100Any", r.LInv100Any);
    importe(j, "LInv150", r.LInv150);
    importe(j, "LInv150Any", r.LInv150Any);
    j.campo("LWPorcenInv", r.LWPorcenInv);
    importe(j, "LBaseRegul2", r.LBaseRegul2);
    importe(j, "LBaseRegul3", r.LBaseRegul3);
    grado(j, "Inv40_55", r.inv55);
    grado(j, "Inv40_75", r.inv75);
    grado(j, "Inv40_100", r.inv100);
    grado(j, "Inv40_GI", r.invGI);
    importe(j, "LCompGI", r.LCompGI);
    j.campo("LGarantia55", r.LGarantia55).campo("LAvisoIncap", r.LAvisoIncap).finObjeto();
}

}  // namespace

void escribirCaso(EscritorJson& j, const Supuesto& c)
{
    j.objeto()
        .campo("numexp", c.numexp)
        .campo("Nombre", c.Nombre)
        .campo("Dni", c.Dni)
        .campo("Naf", c.Naf)
        .campo("FNac", c.FNac)
        .campo("EditEdad", c.EditEdad)
        .campo("ComboPresta", c.ComboPresta)
        .campo("ComboRegimen", c.ComboRegimen)
        .campo("ComboSitFamiliar", c.ComboSitFamiliar)
        .campo("Observaciones", c.Observaciones)
        .campo("Observaciones2", c.Observaciones2)
        .campo("FHCau", c.FHCau)
        .campo("DesdeMes", c.DesdeMes)
        .campo("DesdeAny", c.DesdeAny)
        .campo("UltMes", c.UltMes)
        .campo("NumMeses", c.NumMeses)
        .campo("PrimMes", c.PrimMes)
        .campo("SinAct", c.SinAct)
        .campo("Divisor", c.Divisor)
        .campo("EditDiasCot", c.EditDiasCot)
        .campo("EditAnysCot", c.EditAnysCot)
        .campo("EditAnysCotL40", c.EditAnysCotL40)
        .campo("EditMesosCotL40", c.EditMesosCotL40)
        .campo("ESumCar", c.ESumCar)
        .clave("legislacion")
        .valor(QString::fromLatin1(nombreLegislacion(c.legislacion)))
        .campo("CKAplicaL40", c.CKAplicaL40)
        .campo("CKExcep162", c.CKExcep162)
        .campo("Cese", c.Cese)
        .campo("Mutualista", c.Mutualista)
        .campo("REMar", c.REMar)
        .campo("ProrrateoCoef", c.ProrrateoCoef)
        .campo("EditCoefREM", c.EditCoefREM)
        .campo("CKMili", c.CKMili)
        .campo("EditMili", c.EditMili)
        .campo("ValeMasde65", c.ValeMasde65)
        .campo("Mas65", c.Mas65)
        .campo("Mas65L40", c.Mas65L40)
        .campo("R65L40", c.R65L40)
        .campo("Mas65L27", c.Mas65L27)
        .campo("R65L27", c.R65L27)
        .campo("CKCompMat", c.CKCompMat)
        .campo("EditNumHijos", c.EditNumHijos)
        .campo("ENumHijos", c.ENumHijos)
        .campo("ECotDiasCH", c.ECotDiasCH)
        .campo("RDemora", c.RDemora)
        .campo("CKLagunasDT41", c.CKLagunasDT41)
        .campo("CKSubsidio208", c.CKSubsidio208)
        .campo("CKDT34_3", c.CKDT34_3)
        .campo("ImporteCompGI", c.ImporteCompGI)
        .campo("ComboMinReg", c.ComboMinReg)
        .campo("EPensionF", c.EPensionF)
        .campo("EIRPFPOR", c.EIRPFPOR)
        .campo("EIRPF", c.EIRPF)
        .campo("ELiquido", c.ELiquido)
        .campo("EAnyPen", c.EAnyPen)
        .campo("EMesPen", c.EMesPen)
        .campo("CKConyuge", c.CKConyuge)
        .campo("Rentas", c.Rentas)
        .campo("LPA", c.LPA);
    opcional(j, "LComp", c.LComp);
    opcional(j, "LPensionFinal", c.LPensionFinal);
    j.campo("CKTodoEuros", c.CKTodoEuros)
        .campo("NombreFichero", c.NombreFichero)
        .campo("DirectorioFichero", c.DirectorioFichero)
        .campo("FCrea", c.FCrea)
        .campo("FUAct", c.FUAct);
    j.clave("meses").lista();
    for (int k = 1; k <= std::min(c.NumMeses, kMaxMeses); ++k) {
        j.objeto()
            .campo("k", k)
            .campo("AnyMesBase", c.AnyMesBase[k])
            .campo("Bases", c.Bases[k])
            .campo("TipoBase", c.TipoBase[k])
            .campo("MonedaBase", c.MonedaBase[k])
            .finObjeto();
    }
    j.finLista().finObjeto();
}

void escribirPeriodo(EscritorJson& j, const Supuesto& c)
{
    const TextoLegislacion l = Legisla(c.legislacion);
    j.objeto()
        .campo("UltMes", c.UltMes)
        .campo("PrimMes", c.PrimMes)
        .campo("NumMeses", c.NumMeses)
        .campo("SinAct", c.SinAct)
        .campo("Divisor", c.Divisor)
        .campo("EditEdad", c.EditEdad)
        .campo("legislacion", l.texto)
        .campo("codigoLegislacion", l.codigo)
        .finObjeto();
}

void escribirEstado(EscritorJson& j, const Estado& e)
{
    j.objeto()
        .campo("CoefEdad", e.CoefEdad)
        .campo("PorcenCot", e.PorcenCot)
        .campo("PorcenAdicional", e.PorcenAdicional)
        .campo("PorcenInv", e.PorcenInv)
        .campo("NumTrimestres", e.NumTrimestres)
        .campo("MesesAnticipacion", e.MesesAnticipacion)
        .campo("EdadOrdinaria", e.EdadOrdinaria)
        .campo("FechaOrdinaria", e.FechaOrdinaria.isValid() ? formatDate(e.FechaOrdinaria) : QString())
        .campo("FactorFEI", e.FactorFEI)
        .campo("AnysPorcen", e.AnysPorcen)
        .campo("AnysCoef", e.AnysCoef)
        .campo("EditCoef", e.EditCoef)
        .campo("EditPorcen", e.EditPorcen)
        .campo("LCoefResul", e.LCoefResul)
        .campo("LPA", e.LPA)
        .campo("DemoraMedioAnyo", e.DemoraMedioAnyo)
        .campo("CotizacionEdadOrdinaria", e.CotizacionEdadOrdinaria)
        .campo("AnysTantoAlzado", e.AnysTantoAlzado);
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

void escribirCalculo(EscritorJson& j, const Supuesto& caso, const Estado& estado, const Calculo& calculo)
{
    const ResultadoCalculo& r = calculo.resultado;
    QStringList mensajes = r.mensajes;
    if (calculo.rechazo)
        mensajes.prepend(calculo.rechazo->mensaje);
    const bool valido = r.valido && !calculo.rechazo;
    j.clave("result");
    escribirResultado(j, r);
    j.clave("months").lista();
    for (int k = 1; k <= std::min(caso.NumMeses, kMaxMeses); ++k) {
        j.objeto()
            .campo("k", k)
            .campo("AnyMesBase", caso.AnyMesBase[k])
            .campo("Bases", caso.Bases[k])
            .campo("MonedaBase", caso.MonedaBase[k])
            .campo("IndiceAct", caso.IndiceAct[k])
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
    j.clave("reason");
    if (valido)
        j.nulo();
    else
        j.valor(mensajes.value(0));
}

QString calculoTexto(const Supuesto& caso, const Calculo& calculo)
{
    const ResultadoCalculo& r = calculo.resultado;
    QStringList l;
    auto linea = [&l](const QString& titulo, const QString& valor) {
        if (!valor.isEmpty())
            l << titulo + QStringLiteral(": ") + valor;
    };
    linea(QStringLiteral("Legislación"), Legisla(caso.legislacion).texto);
    linea(QStringLiteral("Período"), QStringLiteral("%1 - %2 (%3 meses, %4 sin actualizar)")
                                         .arg(caso.PrimMes, caso.UltMes)
                                         .arg(caso.NumMeses)
                                         .arg(caso.SinAct));
    l << r.LImportesEuros;
    linea(QStringLiteral("Suma de bases"), r.LSumaBasesCot);
    linea(QStringLiteral("Suma de bases actualizadas"), r.LSumaBasesAct);
    linea(QStringLiteral("Divisor"), r.LDivisor);
    linea(QStringLiteral("Base reguladora"), r.LBaseReguladora.texto);
    if (r.LBaseNueva)
        linea(QStringLiteral("Base reguladora art. 209.1"), r.LBaseNueva->LBase.texto);
    if (r.LBaseAnterior) {
        linea(QStringLiteral("Base reguladora DT 4ª.7"), r.LBaseAnterior->LBase.texto);
        linea(QStringLiteral("Base aplicada"),
              r.LBaseAnteriorAplicada ? QStringLiteral("DT 4ª.7") : QStringLiteral("art. 209.1"));
    }
    if (caso.ComboPresta == 0) {
        linea(QStringLiteral("Coeficiente"), r.LWCoef);
        linea(QStringLiteral("Porcentaje"), r.LWPorcen);
        linea(QStringLiteral("F.E.I."), r.LWFEI);
        linea(QStringLiteral("Coeficiente resultante"), r.LCoefResultado);
        linea(r.Label33, r.Lpension.texto);
        if (r.LComp.visible)
            linea(QStringLiteral("Complemento"), r.LComp.texto);
        if (r.LCompMat.visible)
            linea(QStringLiteral("Complemento maternidad"), r.LCompMat.texto);
        if (r.LPensionFinal.visible)
            linea(QStringLiteral("Total"), r.LPensionFinal.texto);
        linea(QStringLiteral("Total anual"), r.LTotAny.texto);
        if (r.LTantoAlzado.visible)
            linea(QStringLiteral("Cantidad a tanto alzado"), r.LTantoAlzado.texto);
        if (!r.LCriterioDT34.isEmpty())
            l << r.LCriterioDT34;
        if (r.inferiorMinimo)
            l << r.LComplementoMinimo.texto;
    } else if (caso.legislacion == Legislacion::LA40) {
        linea(QStringLiteral("55 %"), r.LInv55.texto + QStringLiteral("  anual ") + r.LInv55Any.texto);
        linea(QStringLiteral("75 %"), r.LInv75.texto + QStringLiteral("  anual ") + r.LInv75Any.texto);
        linea(QStringLiteral("100 %"), r.LInv100.texto + QStringLiteral("  anual ") + r.LInv100Any.texto);
        linea(QStringLiteral("150 %"), r.LInv150.texto + QStringLiteral("  anual ") + r.LInv150Any.texto);
    } else {
        linea(QStringLiteral("Porcentaje incapacidad"), r.LWPorcenInv);
        linea(QStringLiteral("Base de los grados"), r.LBaseRegul3.texto);
        const std::pair<const char*, const GradoIncapacidad*> grados[] = {
            {"TOTAL", &r.inv55}, {"TOTAL CUALIF.", &r.inv75}, {"ABSOLUTA", &r.inv100}, {"G.INV.", &r.invGI}};
        for (const auto& [nombre, g] : grados)
            linea(QString::fromUtf8(nombre), g->pension.texto + QStringLiteral("  mes ") + g->mes.texto
                                                 + QStringLiteral("  anual ") + g->anyo.texto);
        if (r.LGarantia55)
            l << QStringLiteral("Garantía 55%");
    }
    linea(QStringLiteral("Aviso"), r.LAvisoJubil);
    if (!r.LNohayTablaPensiones.isEmpty())
        l << r.LNohayTablaPensiones;
    if (calculo.rechazo)
        l << calculo.rechazo->mensaje;
    for (const QString& m : r.mensajes)
        l << m;
    return l.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

}  // namespace qv::cli
