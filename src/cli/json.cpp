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

}  // namespace qv::cli
