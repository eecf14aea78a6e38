/*
 * Builds the calculation report record from a case, its last result and that result's displayed
 * texts (`MostrarResultado`). `ConstruirInforme` fills the title band from case fields and
 * displayed texts, and lists months 1 to 24 at nominal value. It hands months from `kMesesInforme`
 * on to `paginar`, which fills each page's three columns in turn. The only figures worked out here
 * are the withholding and net of the withholding line, from two case inputs. `NombrePDF` derives
 * the proposed PDF name from the case file name.
 */
#include "reports/informe.h"

#include "app/modulodatos.h"
#include "bases/minimos.h"
#include "common/redondeo.h"
#include "common/texts.h"
#include "common/version.h"
#include "engine/fechas.h"
#include "engine/ipc.h"
#include "engine/periodo.h"
#include "presentacion/resultadomostrado.h"

#include <QFileInfo>
#include <algorithm>

namespace qv {

namespace {

// Months 1 to this go to the nominal block of the title band; the detail pages start at the next
// one, `kMesesInforme`.
constexpr int kMesesNominales = 24;

// Holds the report currency once, so that every amount and its suffix agree: `true` gives euros,
// `false` pesetas.
struct Moneda {
    bool euros = true;
    QString texto(double v) const { return formatAmount(v, euros); }
    QString sufijo() const { return euros ? QStringLiteral(" €") : QStringLiteral(" ptas."); }
};

// With its leading zero: a growth of 0,8 % reads "0,8% anual", not ",8% anual".
QString porcentajeAnual(double porcentaje)
{
    return formatNumber(porcentaje, u"0.0% anual");
}

QString textoEdad(const Supuesto& caso)
{
    const auto fnac = caso.FNac.fecha();
    const auto fhcau = caso.FHCau.fecha();
    // A missing or unreadable date on either side leaves the age empty, not a wrong figure.
    if (!fnac || !fhcau)
        return {};
    return LiteralEdad(CalculaEdad(*fhcau, *fnac));
}

QString textoLegislacion(Legislacion l)
{
    switch (l) {
    case Legislacion::L27:
        return QStringLiteral("Ley 27/2011");
    case Legislacion::L40:
        return QStringLiteral("Ley 40/2007");
    // `LA40` has no caption and yields an empty string, as does any value outside the enum.
    case Legislacion::LA40:
        break;
    }
    return {};
}

QString textoRegimen(int regimen)
{
    // The regimes are the entries after the maximum base in the list of base types.
    const int tipo = regimen + 1;
    // Regime 0 to 4 maps to base types 1 to 5; for example regime 2 reads `TiposBase[3]`. Any
    // other value gets the caption alone, never an out-of-range index.
    if (tipo < 1 || tipo > 5)
        return QStringLiteral("Régimen: ");
    return QStringLiteral("Régimen: ") + TiposBase[tipo].nombre.toString();
}

QString textoNotaMinimos(const Supuesto& caso, const ResultadoCalculo& r, const ResultadoMostrado& m)
{
    // The minimum-pension note takes precedence. The 55% guarantee note is only reached when that
    // note is not shown.
    if (caso.CKPenMin && r.inferiorMinimo)
        return QStringLiteral("Minimos ") + m.LNohayTablaPensiones;
    if (r.garantia55)
        return QStringLiteral("Garantía 55% ") + (r.inferiorMinimo ? QStringLiteral("Inferior al mínimo") : QString());
    return {};
}

QStringList lineasLiterales(const Supuesto& caso, const ResultadoMostrado& m, const Moneda& moneda)
{
    // Retirement gives the formula line, then at most one more line for the complements and the
    // lump sum.
    if (caso.ComboPresta == 0) {
        QStringList l{QStringLiteral(" Base reguladora:  ") + m.LBaseReguladora.texto + QStringLiteral("  X  ")
                      + m.LCoefResultado + QStringLiteral("  ( ") + m.LWCoef + QStringLiteral(" X ") + m.LWPorcen
                      + QStringLiteral(" X ") + m.LWFEI + QStringLiteral(" )  =  ") + m.Lpension.texto
                      + moneda.sufijo()};
        if (m.LCompMat.visible || m.LComp.visible) {
            QString segunda;
            if (m.LCompMat.visible)
                segunda += QStringLiteral("Compl. Matern.: ") + m.LCompMat.texto + QStringLiteral("    ");
            if (m.LComp.visible)
                segunda += QStringLiteral("Compl. Demora: ") + m.LComp.texto + QStringLiteral("    ");
            l << segunda + QStringLiteral("   Pensión =  ") + m.LPensionFinal.texto + moneda.sufijo();
        }
        if (m.LTantoAlzado.visible) {
            const QString tanto =
                QStringLiteral("Tanto alzado (pago único):  ") + m.LTantoAlzado.texto + moneda.sufijo();
            // With no complement line, the lump sum takes its own second line; otherwise it goes
            // in front of the complement line. Either way there are at most two lines.
            if (l.size() == 1)
                l << tanto;
            else
                l.last().prepend(tanto + QStringLiteral("      "));
        }
        return l;
    }
    // Incapacity under `LA40` gives a single line with the four percentage amounts.
    if (caso.legislacion == Legislacion::LA40)
        return {QStringLiteral("55 % = ") + m.LInv55.texto + QStringLiteral("     75% = ") + m.LInv75.texto
                + QStringLiteral("    100% = ") + m.LInv100.texto + QStringLiteral("     150% = ") + m.LInv150.texto};
    static const char* const grados[] = {"IPT", "IPTC", "IPA"};
    // The clamp keeps any `RCompGI` inside the table; for example 5 reads "IPA" and -1 reads
    // "IPT".
    const char* grado = grados[std::clamp(caso.RCompGI, 0, 2)];
    return {QStringLiteral(" Base reguladora: ") + m.LBaseRegul2.texto + QStringLiteral("  X   ") + m.LWPorcenInv
                + QStringLiteral("  =  ") + m.LBaseRegul3.texto + moneda.sufijo(),
            QStringLiteral("Total = ") + m.inv55.mes.texto + QStringLiteral(" / Tot. Cualif. = ") + m.inv75.mes.texto
                + QStringLiteral(" / Absol. = ") + m.inv100.mes.texto + QStringLiteral(" / G.I.(")
                + QLatin1String(grado) + QStringLiteral(") = ") + m.invGI.mes.texto};
}

// The two bases of a retirement from 2026, the one applied marked.
QStringList lineasBasesComparadas(const ResultadoCalculo& r, const ResultadoMostrado& m, const Moneda& moneda)
{
    QStringList l;
    // Each base present adds two lines: its rule without the "Base reguladora " prefix, then sum /
    // divisor = base. An absent base adds nothing.
    const auto lineas = [&](const std::optional<BaseComparadaMostrada>& b, bool aplicada) {
        if (!b)
            return;
        l << QString(b->regla).remove(QStringLiteral("Base reguladora "));
        l << QStringLiteral("   ") + b->LSumaBases + QStringLiteral(" / ") + b->LDivisor + QStringLiteral(" = ")
                 + b->LBase.texto + moneda.sufijo() + (aplicada ? QStringLiteral("   (aplicada)") : QString());
    };
    // The new base comes first and is marked only when the previous base was not applied. With no
    // new base and `baseAnteriorAplicada` false, no line is marked.
    lineas(m.LBaseNueva, m.LBaseNueva && !r.baseAnteriorAplicada);
    lineas(m.LBaseAnterior, r.baseAnteriorAplicada);
    return l;
}

QString lineaRetencion(const Supuesto& caso, const Moneda& moneda)
{
    const double pension = caso.EPensionF.leido();
    // Written as a negated comparison so that a NaN pension is rejected along with zero and
    // negative ones.
    if (!(pension > 0))
        return {};
    // The withholding and the net follow from the two inputs as the result page
    // computes them: a case file keeps the inputs only.
    const double porcentaje = caso.EIRPFPOR.leido();
    // For example, a pension of 1000 at 15% gives a withholding of 150 and a net of 850, after
    // `RedondeoMostrado` for the currency.
    const double retencion = RedondeoMostrado(pension * porcentaje / 100, moneda.euros);
    return QStringLiteral("   ") + formatNumber(pension, u"#,##0.00") + QStringLiteral("   -  (IRPF ")
           + formatNumber(porcentaje, u"#,##0.00") + QStringLiteral("%  =  ") + moneda.texto(retencion)
           + QStringLiteral(")     Líquido  =  ") + moneda.texto(pension - retencion) + moneda.sufijo();
}

FilaMes filaMes(const Supuesto& caso, int k, const Moneda& moneda)
{
    FilaMes f;
    f.mes = k;
    // Every month shows a mark: one without any has the blanks of the method before 2004.
    const ClaveMes& clave = caso.AnyMesBase[k];
    const ClaveMes::Marca marca =
        clave.marca() == ClaveMes::Marca::Ninguna ? ClaveMes::Marca::MetodoAntiguo : clave.marca();
    f.clave = clave.texto() + ClaveMes::textoMarca(marca);
    // With `CKVerPtasEuros`, the month shows the base as entered, in its own currency. Otherwise
    // it shows the calculation base in the report currency.
    if (caso.CKVerPtasEuros) {
        f.base = formatAmount(caso.Bases[k].leido(), !caso.MonedaBase[k].esPesetas());
    } else {
        f.base = moneda.texto(caso.BaseCalculo[k]);
    }
    f.indice = TextoIndiceAct(caso, k);
    f.actualizada = moneda.texto(caso.BaseAct[k]);
    // Months 36, 48 and so on set this flag, and the painter gives them a taller row.
    f.finAnyo = k % 12 == 0;
    return f;
}

// Months 25 on, down the three columns of each page.
QList<PaginaInforme> paginar(const Supuesto& caso, int numMeses, double restoAnyos, const Moneda& moneda)
{
    QList<PaginaInforme> paginas;
    int k = kMesesInforme;
    // A do-while always yields at least one page, even when `numMeses` is below 25. That keeps
    // `paginas.last()` valid below.
    do {
        PaginaInforme p;
        p.numero = int(paginas.size()) + 1;
        // Columns are filled top to bottom, left first. For example, 300 months put 25–132 on page
        // 1 (3×36), 133–276 on page 2 (3×48) and 277–300 on page 3.
        const int filas = p.numero == 1 ? kFilasPrimeraPagina : kFilasPagina;
        for (QList<FilaMes>& columna : p.columnas) {
            for (int i = 0; i < filas && k <= numMeses; ++i)
                columna << filaMes(caso, k++, moneda);
        }
        paginas << p;
    } while (k <= numMeses);
    // Every page first gets the continuation footer; the last one is then overwritten with the
    // remainder sum (B).
    for (PaginaInforme& p : paginas)
        p.pieSuma = QStringLiteral("Cont. pág. siguiente .../...");
    paginas.last().pieSuma = QStringLiteral("(B) Resto años: ") + formatNumber(restoAnyos, u"#,##0.00");
    return paginas;
}

}  // namespace

QString TextoSinActualizacion()
{
    return QStringLiteral("No requiere actualización de bases por ser inferior a 25 meses");
}

InformeCalculo ConstruirInforme(const Supuesto& caso, const ResultadoCalculo& r, const Configuracion& config,
                                const refdata::EstimaLinealRow& estimaciones, const QDate& hoy)
{
    const Moneda moneda{caso.CKTodoEuros};
    const ResultadoMostrado m = MostrarResultado(r);
    InformeCalculo in;
    // The clamp bounds both loops that index the month arrays, whatever `NumMeses` a case file
    // holds.
    in.numMeses = std::clamp(caso.NumMeses, 0, kMaxMeses);
    in.titulo = caso.Nombre;

    in.fecha = formatDate(hoy);
    in.expediente = {QStringLiteral("Núm. Expte.:"), caso.numexp};
    in.nombre = {QStringLiteral("Nombre:"), caso.Nombre};
    in.dni = {QStringLiteral("D.N.I.:"), caso.Dni};
    in.afiliacion = {QStringLiteral("Nº. Afil."), caso.Naf};
    in.fechaCausante = {QStringLiteral("Fecha hecho causante:"), caso.FHCau.texto()};
    in.fechaNacimiento = {QStringLiteral("Fecha nacimiento"), caso.FNac.texto()};
    in.edad = {QStringLiteral("Edad:"), textoEdad(caso)};
    in.prestacion = caso.ComboPresta == 0 ? QStringLiteral("JUBILACIÓN") : QStringLiteral("INCAPACIDAD");
    in.legislacion = textoLegislacion(caso.legislacion);
    in.regimen = textoRegimen(caso.ComboRegimen);
    in.periodo = TextoPeriodo(caso);
    in.cotizaciones = QStringLiteral("Cotizaciones: ") + caso.EditDiasCot.texto() + QStringLiteral(" días    =  ")
                      + caso.EditAnysCotL40.texto() + QStringLiteral(" años  ") + caso.EditMesosCotL40.texto()
                      + QStringLiteral(" meses");
    in.complementoMat = {QStringLiteral("Compl. Mat."),
                         caso.CKCompMat
                             ? QStringLiteral("Si     ") + caso.EditNumHijos.texto() + QStringLiteral(" hijos")
                             : QStringLiteral("No ")};
    in.hijosCuidado = {QStringLiteral("Benef. C.Hijos"), caso.ENumHijos.texto()};
    in.diasCuidado = {QStringLiteral("Dias:"), caso.ECotDiasCH.texto()};
    in.notaMinimos = textoNotaMinimos(caso, r, m);
    // The warning exists only for retirement. The DT34 criterion is appended with a two-space
    // separator, or stands alone when there is no warning.
    if (caso.ComboPresta == 0) {
        in.aviso = m.LAvisoJubil;
        if (!m.LCriterioDT34.isEmpty())
            in.aviso += (in.aviso.isEmpty() ? QString() : QStringLiteral("  ")) + m.LCriterioDT34;
    }

    // At most 24 months; a shorter period lists only the months it has.
    for (int k = 1; k <= std::min(kMesesNominales, in.numMeses); ++k)
        in.ultimos24 << MesNominal{caso.AnyMesBase[k].texto(), moneda.texto(caso.BaseCalculo[k])};
    in.sumaUltimos = {QStringLiteral("(A) Total últimos 2 años:"), formatNumber(r.suma24, u"#,##0.00")};
    in.sumaActualizadas = m.LSumaBasesAct;
    in.divisor = m.LDivisor;
    in.baseReguladora = m.LBaseReguladora.texto + moneda.sufijo();
    // The base comparison applies to retirement only; incapacity leaves this list empty.
    if (caso.ComboPresta == 0)
        in.basesComparadas = lineasBasesComparadas(r, m, moneda);
    in.literales = lineasLiterales(caso, m, moneda);
    in.retencion = lineaRetencion(caso, moneda);
    in.observaciones = caso.Observaciones2;

    // `r.sumaAntiguas` is printed as the remainder (B) in the last page's footer.
    in.paginas = paginar(caso, in.numMeses, r.sumaAntiguas, moneda);

    in.programa = QStringLiteral("Quorvan v.") + kVersionPrograma + QStringLiteral("  ") + kFechaPrograma;
    in.fichero = caso.NombreFichero.toLower();
    in.linea1 = config.Linea1;
    in.linea2 = config.Linea2;
    // Each estimated growth is printed with its leading zero through `porcentajeAnual`.
    in.indices = QStringLiteral("Indices: ") + r.baseIPC + QStringLiteral("  E=Estimados ")
                 + porcentajeAnual(estimaciones.EstIPC) + QStringLiteral("  / P=Provisionales    Pensión min: ")
                 + porcentajeAnual(estimaciones.EstMinPension) + QStringLiteral("   Pensión max.:  ")
                 + porcentajeAnual(estimaciones.EstTopePension);
    return in;
}

QString NombrePDF(const Supuesto& caso)
{
    // Only the name: the file goes to the case's own folder. Any extension gives
    // way, so that a case file saved as ".bco" is not proposed for overwriting.
    const QFileInfo fichero(QFileInfo(caso.NombreFichero).fileName());
    // A case with no file name gets an empty name, so no PDF name is proposed.
    if (fichero.fileName().isEmpty())
        return {};
    const QString suffix = fichero.suffix();
    // For example, "CASO.BCO" gives "CASO.pdf". "a.b.bco" gives "a.b.pdf", since `suffix` takes
    // only the part after the last dot.
    const QString base = suffix.isEmpty() ? fichero.fileName() : fichero.fileName().chopped(suffix.size() + 1);
    return base + QStringLiteral(".pdf");
}

}  // namespace qv
