#include "cli/json.h"

#include "common/texts.h"
#include "engine/periodo.h"

#include <QJsonArray>

namespace qv::cli {

namespace {

QString nombreLegislacion(Legislacion l)
{
    switch (l) {
    case Legislacion::L27:
        return QStringLiteral("CKL27");
    case Legislacion::L40:
        return QStringLiteral("CKL40");
    case Legislacion::LA40:
        break;
    }
    return QStringLiteral("CKLA40");
}

QJsonValue opcional(const std::optional<double>& v)
{
    return v ? QJsonValue(*v) : QJsonValue();
}

}  // namespace

QJsonObject casoJson(const Supuesto& c)
{
    QJsonObject o{
        {QStringLiteral("numexp"), c.numexp},
        {QStringLiteral("Nombre"), c.Nombre},
        {QStringLiteral("Dni"), c.Dni},
        {QStringLiteral("Naf"), c.Naf},
        {QStringLiteral("FNac"), c.FNac},
        {QStringLiteral("EditEdad"), c.EditEdad},
        {QStringLiteral("ComboPresta"), c.ComboPresta},
        {QStringLiteral("ComboRegimen"), c.ComboRegimen},
        {QStringLiteral("ComboSitFamiliar"), c.ComboSitFamiliar},
        {QStringLiteral("Observaciones"), c.Observaciones},
        {QStringLiteral("Observaciones2"), c.Observaciones2},
        {QStringLiteral("FHCau"), c.FHCau},
        {QStringLiteral("DesdeMes"), c.DesdeMes},
        {QStringLiteral("DesdeAny"), c.DesdeAny},
        {QStringLiteral("UltMes"), c.UltMes},
        {QStringLiteral("NumMeses"), c.NumMeses},
        {QStringLiteral("PrimMes"), c.PrimMes},
        {QStringLiteral("SinAct"), c.SinAct},
        {QStringLiteral("Divisor"), c.Divisor},
        {QStringLiteral("EditDiasCot"), c.EditDiasCot},
        {QStringLiteral("EditAnysCot"), c.EditAnysCot},
        {QStringLiteral("EditAnysCotL40"), c.EditAnysCotL40},
        {QStringLiteral("EditMesosCotL40"), c.EditMesosCotL40},
        {QStringLiteral("ESumCar"), c.ESumCar},
        {QStringLiteral("legislacion"), nombreLegislacion(c.legislacion)},
        {QStringLiteral("CKAplicaL40"), c.CKAplicaL40},
        {QStringLiteral("CKExcep162"), c.CKExcep162},
        {QStringLiteral("Cese"), c.Cese},
        {QStringLiteral("Mutualista"), c.Mutualista},
        {QStringLiteral("REMar"), c.REMar},
        {QStringLiteral("ProrrateoCoef"), c.ProrrateoCoef},
        {QStringLiteral("EditCoefREM"), c.EditCoefREM},
        {QStringLiteral("CKMili"), c.CKMili},
        {QStringLiteral("EditMili"), c.EditMili},
        {QStringLiteral("ValeMasde65"), c.ValeMasde65},
        {QStringLiteral("Mas65"), c.Mas65},
        {QStringLiteral("Mas65L40"), c.Mas65L40},
        {QStringLiteral("R65L40"), c.R65L40},
        {QStringLiteral("Mas65L27"), c.Mas65L27},
        {QStringLiteral("R65L27"), c.R65L27},
        {QStringLiteral("CKCompMat"), c.CKCompMat},
        {QStringLiteral("EditNumHijos"), c.EditNumHijos},
        {QStringLiteral("ENumHijos"), c.ENumHijos},
        {QStringLiteral("ECotDiasCH"), c.ECotDiasCH},
        {QStringLiteral("ImporteCompGI"), c.ImporteCompGI},
        {QStringLiteral("ComboMinReg"), c.ComboMinReg},
        {QStringLiteral("EPensionF"), c.EPensionF},
        {QStringLiteral("EIRPFPOR"), c.EIRPFPOR},
        {QStringLiteral("EIRPF"), c.EIRPF},
        {QStringLiteral("ELiquido"), c.ELiquido},
        {QStringLiteral("EAnyPen"), c.EAnyPen},
        {QStringLiteral("EMesPen"), c.EMesPen},
        {QStringLiteral("CKConyuge"), c.CKConyuge},
        {QStringLiteral("Rentas"), c.Rentas},
        {QStringLiteral("LPA"), c.LPA},
        {QStringLiteral("LComp"), opcional(c.LComp)},
        {QStringLiteral("LPensionFinal"), opcional(c.LPensionFinal)},
        {QStringLiteral("CKTodoEuros"), c.CKTodoEuros},
        {QStringLiteral("NombreFichero"), c.NombreFichero},
        {QStringLiteral("DirectorioFichero"), c.DirectorioFichero},
        {QStringLiteral("FCrea"), c.FCrea},
        {QStringLiteral("FUAct"), c.FUAct},
    };
    QJsonArray meses;
    for (int k = 1; k <= std::min(c.NumMeses, kMaxMeses); ++k) {
        meses.append(QJsonObject{
            {QStringLiteral("k"), k},
            {QStringLiteral("AnyMesBase"), c.AnyMesBase[k]},
            {QStringLiteral("Bases"), c.Bases[k]},
            {QStringLiteral("TipoBase"), c.TipoBase[k]},
            {QStringLiteral("MonedaBase"), c.MonedaBase[k]},
        });
    }
    o.insert(QStringLiteral("meses"), meses);
    return o;
}

QJsonObject periodoJson(const Supuesto& c)
{
    const TextoLegislacion l = Legisla(c.legislacion);
    return QJsonObject{
        {QStringLiteral("UltMes"), c.UltMes},
        {QStringLiteral("PrimMes"), c.PrimMes},
        {QStringLiteral("NumMeses"), c.NumMeses},
        {QStringLiteral("SinAct"), c.SinAct},
        {QStringLiteral("Divisor"), c.Divisor},
        {QStringLiteral("legislacion"), l.texto},
        {QStringLiteral("codigoLegislacion"), l.codigo},
    };
}

QJsonObject estadoJson(const Estado& e)
{
    return QJsonObject{
        {QStringLiteral("CoefEdad"), e.CoefEdad},
        {QStringLiteral("PorcenCot"), e.PorcenCot},
        {QStringLiteral("PorcenAdicional"), e.PorcenAdicional},
        {QStringLiteral("PorcenInv"), e.PorcenInv},
        {QStringLiteral("NumTrimestres"), e.NumTrimestres},
        {QStringLiteral("EdadOrdinaria"), e.EdadOrdinaria},
        {QStringLiteral("FechaOrdinaria"), e.FechaOrdinaria.isValid() ? formatDate(e.FechaOrdinaria) : QString()},
        {QStringLiteral("FactorFEI"), e.FactorFEI},
        {QStringLiteral("AnysPorcen"), e.AnysPorcen},
        {QStringLiteral("AnysCoef"), e.AnysCoef},
        {QStringLiteral("EditCoef"), e.EditCoef},
        {QStringLiteral("EditPorcen"), e.EditPorcen},
        {QStringLiteral("LCoefResul"), e.LCoefResul},
        {QStringLiteral("LPA"), e.LPA},
    };
}

namespace {

QJsonValue importe(const Importe& i)
{
    return QJsonObject{{QStringLiteral("texto"), i.texto}, {QStringLiteral("valor"), i.valor},
                       {QStringLiteral("visible"), i.visible}};
}

QJsonObject grado(const GradoIncapacidad& g)
{
    return QJsonObject{{QStringLiteral("pension"), importe(g.pension)}, {QStringLiteral("compMinimo"), importe(g.compMinimo)},
                       {QStringLiteral("compMat"), importe(g.compMat)},   {QStringLiteral("mes"), importe(g.mes)},
                       {QStringLiteral("anyo"), importe(g.anyo)},         {QStringLiteral("inferiorMinimo"), g.inferiorMinimo}};
}

QJsonObject resultadoJson(const ResultadoCalculo& r)
{
    return QJsonObject{
        {QStringLiteral("LImportesEuros"), r.LImportesEuros},
        {QStringLiteral("LSumaBasesCot"), r.LSumaBasesCot},
        {QStringLiteral("LSumaBasesAct"), r.LSumaBasesAct},
        {QStringLiteral("LDivisor"), r.LDivisor},
        {QStringLiteral("LBaseReguladora"), importe(r.LBaseReguladora)},
        {QStringLiteral("LWCoef"), r.LWCoef},
        {QStringLiteral("LWPorcen"), r.LWPorcen},
        {QStringLiteral("LWFEI"), r.LWFEI},
        {QStringLiteral("LCoefResultado"), r.LCoefResultado},
        {QStringLiteral("Label33"), r.Label33},
        {QStringLiteral("Lpension"), importe(r.Lpension)},
        {QStringLiteral("LComp"), importe(r.LComp)},
        {QStringLiteral("LCompMat"), importe(r.LCompMat)},
        {QStringLiteral("LPensionFinal"), importe(r.LPensionFinal)},
        {QStringLiteral("LTotAny"), importe(r.LTotAny)},
        {QStringLiteral("LComplementoMinimo"), importe(r.LComplementoMinimo)},
        {QStringLiteral("LAvisoJubil"), r.LAvisoJubil},
        {QStringLiteral("inferiorMinimo"), r.inferiorMinimo},
        {QStringLiteral("LNohayTablaPensiones"), r.LNohayTablaPensiones},
        {QStringLiteral("sumaBases"), r.sumaBases},
        {QStringLiteral("sumaActualizadas"), r.sumaActualizadas},
        {QStringLiteral("suma24"), r.suma24},
        {QStringLiteral("sumaAntiguas"), r.sumaAntiguas},
        {QStringLiteral("baseGranInvalidez"), r.baseGranInvalidez},
        {QStringLiteral("baseIPC"), r.baseIPC},
        {QStringLiteral("LInv55"), importe(r.LInv55)},
        {QStringLiteral("LInv55Any"), importe(r.LInv55Any)},
        {QStringLiteral("LInv75"), importe(r.LInv75)},
        {QStringLiteral("LInv75Any"), importe(r.LInv75Any)},
        {QStringLiteral("LInv100"), importe(r.LInv100)},
        {QStringLiteral("LInv100Any"), importe(r.LInv100Any)},
        {QStringLiteral("LInv150"), importe(r.LInv150)},
        {QStringLiteral("LInv150Any"), importe(r.LInv150Any)},
        {QStringLiteral("LWPorcenInv"), r.LWPorcenInv},
        {QStringLiteral("LBaseRegul2"), importe(r.LBaseRegul2)},
        {QStringLiteral("LBaseRegul3"), importe(r.LBaseRegul3)},
        {QStringLiteral("Inv40_55"), grado(r.inv55)},
        {QStringLiteral("Inv40_75"), grado(r.inv75)},
        {QStringLiteral("Inv40_100"), grado(r.inv100)},
        {QStringLiteral("Inv40_GI"), grado(r.invGI)},
        {QStringLiteral("LCompGI"), importe(r.LCompGI)},
        {QStringLiteral("LGarantia55"), r.LGarantia55},
        {QStringLiteral("LAvisoIncap"), r.LAvisoIncap},
    };
}

}  // namespace

QJsonObject calculoJson(const Supuesto& caso, const Estado& estado, const Calculo& calculo)
{
    QJsonArray meses;
    for (int k = 1; k <= std::min(caso.NumMeses, kMaxMeses); ++k) {
        meses.append(QJsonObject{
            {QStringLiteral("k"), k},
            {QStringLiteral("AnyMesBase"), caso.AnyMesBase[k]},
            {QStringLiteral("Bases"), caso.Bases[k]},
            {QStringLiteral("MonedaBase"), caso.MonedaBase[k]},
            {QStringLiteral("IndiceAct"), caso.IndiceAct[k]},
            {QStringLiteral("BaseCalculo"), caso.BaseCalculo[k]},
            {QStringLiteral("BaseAct"), caso.BaseAct[k]},
        });
    }
    QJsonObject resumen = periodoJson(caso);
    resumen.insert(QStringLiteral("EditEdad"), caso.EditEdad);
    const ResultadoCalculo& r = calculo.resultado;
    QStringList mensajes = r.mensajes;
    if (calculo.rechazo)
        mensajes.prepend(calculo.rechazo->mensaje);
    const bool valido = r.valido && !calculo.rechazo;
    return QJsonObject{
        {QStringLiteral("result"), resultadoJson(r)},
        {QStringLiteral("months"), meses},
        {QStringLiteral("state"), estadoJson(estado)},
        {QStringLiteral("case"), resumen},
        {QStringLiteral("Historial"), QJsonArray::fromStringList(calculo.historial.lineas)},
        {QStringLiteral("mensajes"), QJsonArray::fromStringList(mensajes)},
        {QStringLiteral("valid"), valido},
        {QStringLiteral("reason"), valido ? QJsonValue() : QJsonValue(mensajes.value(0))},
    };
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
                                         .arg(caso.PrimMes, caso.UltMes).arg(caso.NumMeses).arg(caso.SinAct));
    l << r.LImportesEuros;
    linea(QStringLiteral("Suma de bases"), r.LSumaBasesCot);
    linea(QStringLiteral("Suma de bases actualizadas"), r.LSumaBasesAct);
    linea(QStringLiteral("Divisor"), r.LDivisor);
    linea(QStringLiteral("Base reguladora"), r.LBaseReguladora.texto);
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
