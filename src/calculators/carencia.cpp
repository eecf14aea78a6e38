/*
 * Checks the typed contribution period, computes its preview figures and turns it into a row; also
 * builds the listings and holds the state the calculators share. Entered periods (PC) are filtered
 * by regime and merged by a rule into PC2, and every Calcular* reads only PC2. calcular merges by
 * the Carencia rule for the generic and specific periods, by the Sovi rule for the pre-1967 totals
 * and by the Porcentaje rule for the summary, so each total sees the list its rule built.
 * CuadroRegimenes reruns calcular once per regime, and totals are replaced only when every stage
 * succeeds.
 */
#include "calculators/carencia.h"

#include "common/texts.h"
#include "engine/cotizacion.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// Last day before kInicioSistema1967, closing every pre-1967 window below.
const QDate kFin1966 = kInicioSistema1967.addDays(-1);
const QDate kInicio1960(1960, 1, 1);

// A whole part that the sums, held in binary just under it, keep.
int entero(double v)
{
    // The small epsilon keeps a sum meant to be 15 but held as 14.9999999 at 15, not 14.
    return int(std::floor(v + 1e-7));
}

QString dias(double v)
{
    return formatNumber(v, u"#####0.0");
}

QString total(double v)
{
    return formatNumber(v, u"######0.0");
}

QString entreParentesis(double v)
{
    // Shows the full extra-payment days next to the counted ones when the two differ.
    return QStringLiteral("( ") + dias(v) + QStringLiteral(" )");
}

// A whole number typed in a field; nothing when it is not one.
std::optional<int> entera(const QString& texto)
{
    bool ok = false;
    // Surrounding spaces are accepted; empty text or a decimal such as "1000.5" fails toInt and
    // gives nullopt.
    const int v = texto.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

// The part of a row between two dates (either may be invalid: no limit).
struct Tramo {
    QDate desde;
    QDate hasta;
};
Tramo recorte(const PeriodoCotizado& p, const QDate& desde, const QDate& hasta)
{
    // A row lying wholly outside the limits gives a Tramo whose desde is after its hasta.
    return {desde.isValid() ? std::max(p.FINI, desde) : p.FINI, hasta.isValid() ? std::min(p.FFIN, hasta) : p.FFIN};
}

}  // namespace

// --- Entry ---

QString CifrasPeriodo::textoDies1() const
{
    return formatNumber(dies1, u"#####0.00");
}

QString CifrasPeriodo::textoDiesCuo1() const
{
    return formatNumber(DiesCuo1, u"#####0.00");
}

QString CifrasPeriodo::textoDies1act() const
{
    return formatNumber(dies1act, u"####0.0");
}

QString CifrasPeriodo::textoDiescuo1act() const
{
    return formatNumber(diescuo1act, u"####0.0");
}

ResultadoRegla SalirF1ini(EntradaPeriodo& entrada)
{
    // An empty field is neither checked nor rewritten.
    if (entrada.F1ini.trimmed().isEmpty())
        return std::nullopt;
    const auto fecha = parseDate(entrada.F1ini);
    if (!fecha)
        return Rechazo{QStringLiteral("Fecha inicial incorrecta"), Campo::InicioPeriodo};
    entrada.F1ini = formatDate(*fecha);
    return std::nullopt;
}

ResultadoRegla SalirF1fin(EntradaPeriodo& entrada, const QDate& fhcau, CifrasPeriodo& cifras)
{
    if (entrada.F1fin.trimmed().isEmpty())
        return std::nullopt;
    const auto fin = parseDate(entrada.F1fin);
    if (!fin)
        return Rechazo{QStringLiteral("Fecha hasta incorrecta"), Campo::FinPeriodo};
    // With no valid causing date this check is skipped.
    if (fhcau.isValid() && *fin > fhcau)
        return Rechazo{QStringLiteral("Fecha hasta superior al hecho causante"), Campo::FinPeriodo};
    const auto inicio = parseDate(entrada.F1ini);
    // A start that does not parse is not refused here; the figures are then computed from an
    // invalid QDate.
    if (inicio && *inicio > *fin)
        return Rechazo{QStringLiteral("Fecha inicial mayor que la final"), Campo::FinPeriodo};
    entrada.F1fin = formatDate(*fin);
    const QDate desde = inicio.value_or(QDate());
    // Figures at full time; SalirCoef1 applies the coefficient to them afterwards.
    cifras.dies1 = CalcularDias(desde, *fin, kCoefCompleto);
    cifras.DiesCuo1 = DiasCuota(entrada.regimen, desde, *fin, kCoefCompleto);
    return std::nullopt;
}

ResultadoRegla SalirCoef1(EntradaPeriodo& entrada, CifrasPeriodo& cifras)
{
    const auto coef = entera(entrada.Coef1);
    if (!coef) {
        // The field is set back to a valid value, so the next exit reads a full coefficient.
        entrada.Coef1 = QStringLiteral("1000");
        return Rechazo{QStringLiteral("Coeficiente inválido"), Campo::CoeficientePeriodo};
    }
    if (*coef < 0 || *coef > kCoefCompleto) {
        entrada.Coef1 = QStringLiteral("1000");
        return Rechazo{QStringLiteral("Sólo admite de 0 a 1000"), Campo::CoeficientePeriodo};
    }
    // Example: dies1 365 with coefficient 500 gives 182.5.
    cifras.dies1act = cifras.dies1 * *coef / 1000;
    // Truncated to thousandths: DiesCuo1 30.5 and coefficient 333 give 10156.5, then 10156, then
    // 10.156.
    cifras.diescuo1act = std::trunc(cifras.DiesCuo1 * *coef + 1e-7) / 1000;
    return std::nullopt;
}

void Previsualizar15(const EntradaPeriodo& entrada, const QDate& fhcau, CifrasPeriodo& cifras)
{
    // A coefficient that does not parse previews as full time.
    const double coef = entera(entrada.Coef1).value_or(kCoefCompleto);
    // Without the 1,5 rule, or at full time, the days are plain. In the general regime after
    // kInicioParcialRDL15_1998 they are scaled by coef×1.5 capped at 1: 500 gives 0.75 and 700
    // gives 1.0. In any other case dies1act keeps the value already computed.
    if (!entrada.X15 || coef >= kCoefCompleto)
        cifras.dies1act = cifras.dies1 * coef / 1000;
    else if (entrada.regimen == kRegGeneral && fhcau > kInicioParcialRDL15_1998)
        cifras.dies1act = cifras.dies1 * std::min(coef / 1000 * 1.5, 1.0);
}

// All checks run before anything is written, so a refusal leaves cifras and periodo untouched.
ResultadoRegla PeriodoDeEntrada(const EntradaPeriodo& entrada, const QDate& fhcau, CifrasPeriodo& cifras,
                                PeriodoCotizado& periodo)
{
    const auto inicio = parseDate(entrada.F1ini);
    const auto fin = parseDate(entrada.F1fin);
    if (!inicio)
        return Rechazo{QStringLiteral("Fecha errónea"), Campo::InicioPeriodo};
    if (!fin)
        return Rechazo{QStringLiteral("Fecha errónea"), Campo::FinPeriodo};
    const auto coef = entera(entrada.Coef1);
    if (!coef || *coef < 0 || *coef > kCoefCompleto)
        return Rechazo{QStringLiteral("Coeficiente erróneo"), Campo::CoeficientePeriodo};
    if (*fin < *inicio)
        return Rechazo{QStringLiteral("Fechas erróneas"), Campo::FinPeriodo};

    cifras.dies1 = CalcularDias(*inicio, *fin, kCoefCompleto);
    cifras.DiesCuo1 = DiasCuota(entrada.regimen, *inicio, *fin, kCoefCompleto);
    cifras.dies1act = cifras.dies1 * *coef / 1000;
    cifras.diescuo1act = std::trunc(cifras.DiesCuo1 * *coef + 1e-7) / 1000;
    // The preview overwrites dies1act, so the row's DIAS carries the 1,5-rule days.
    Previsualizar15(entrada, fhcau, cifras);

    // Reset first, so fields not set below keep their defaults.
    periodo = PeriodoCotizado{};
    periodo.FINI = *inicio;
    periodo.FFIN = *fin;
    periodo.COEF = *coef;
    periodo.P15 = entrada.X15;
    periodo.DIAS = cifras.dies1act;
    periodo.DIASCUOTA = cifras.diescuo1act;
    periodo.REGIMEN = entrada.regimen;
    periodo.NOMREGIM = NombreRegimen(entrada.regimen);
    return std::nullopt;
}

ResultadoRegla LeerDies0(const QString& texto, int& dias)
{
    if (texto.trimmed().isEmpty()) {
        dias = 0;
        return std::nullopt;
    }
    const auto v = entera(texto);
    if (!v || *v < 0 || *v > 99999)
        return Rechazo{QStringLiteral("Número de dias inválido"), Campo::DiasManuales};
    dias = *v;
    return std::nullopt;
}

QString TextoCuadro(double valor)
{
    // Only an exact zero is left blank.
    return valor == 0 ? QString() : formatNumber(valor, u"##0.0");
}

Listado ListadoPeriodos(const QString& titulo, const QList<PeriodoCotizado>& periodos)
{
    Listado l;
    l.titulo = titulo;
    l.columnas = {QStringLiteral("Desde"),  QStringLiteral("Hasta"), QStringLiteral("Coef."),
                  QStringLiteral("X 1.5"),  QStringLiteral("Dias"),  QStringLiteral("Dias cuota"),
                  QStringLiteral("Régimen")};
    for (const PeriodoCotizado& p : periodos) {
        l.filas << QStringList{formatDate(p.FINI),
                               formatDate(p.FFIN),
                               formatNumber(p.COEF, u"###0.##"),
                               p.P15 ? QStringLiteral("Sí") : QString(),
                               dias(p.DIAS),
                               dias(p.DIASCUOTA),
                               p.NOMREGIM};
    }
    return l;
}

// --- Both calculators ---

QDate UltimoHechoCalculadoras(const QDate& hoy)
{
    return QDate(UltimoAnyoCalculadoras(hoy), 12, 31);
}

QString AvisoUltimoHecho(const QDate& ultimo, bool mayuscula)
{
    return (mayuscula ? QStringLiteral("Sólo válido para Hechos causantes anteriores a 1-1-")
                      : QStringLiteral("Sólo válido para hechos causantes anteriores a 1-1-"))
           + QString::number(ultimo.year() + 1);
}

bool ParcialComoCompleto(const QDate& fhcau)
{
    // An invalid date never counts part-time as full.
    return fhcau.isValid() && fhcau >= kParcialCompletoRDL2_2023;
}

CalculadoraCarencia::CalculadoraCarencia()
    : ListaPrior(NombresRegimen())
{
}

QList<PeriodoCotizado> CalculadoraCarencia::periodos() const
{
    QList<PeriodoCotizado> lista = PC.filas(ListaReg);
    // Only the returned copies change. PC keeps the typed coefficients, so an earlier causing date
    // gets them back; rows with coefficient 0 stay at 0.
    if (ParcialComoCompleto(FHCau)) {
        for (PeriodoCotizado& p : lista) {
            if (p.COEF > 0 && p.COEF < kCoefCompleto) {
                p.COEF = kCoefCompleto;
                p.P15 = false;
            }
        }
    }
    return lista;
}

int CalculadoraCarencia::prioridad(const QString& nombre) const
{
    const int i = ListaPrior.indexOf(nombre);
    return i < 0 ? kPrioridadFuera : i;
}

void CalculadoraCarencia::moverPrioridad(int desde, int hasta)
{
    // Indexes out of range are ignored.
    if (desde < 0 || desde >= ListaPrior.size() || hasta < 0 || hasta >= ListaPrior.size())
        return;
    ListaPrior.move(desde, hasta);
}

ResultadoRegla CalculadoraCarencia::fusionar(ReglaFusion regla)
{
    // The merged result is written to PC2, ranking regimes by their position in ListaPrior.
    return FusionarPeriodos(
        periodos(), regla, [this](const QString& n) { return prioridad(n); }, PC2);
}

ResultadoRegla CalculadoraCarencia::OmplirListBonaCar()
{
    return fusionar(ReglaFusion::Carencia);
}

ResultadoRegla CalculadoraCarencia::OmplirListBonaSovi()
{
    return fusionar(ReglaFusion::Sovi);
}

ResultadoRegla CalculadoraCarencia::OmplirListBonaPor()
{
    return fusionar(ReglaFusion::Porcentaje);
}

ResultadoRegla CalculadoraCarencia::CuadroRegimenes(CuadroRegimen& cuadro)
{
    // The table is built in c, so a failure leaves the caller's cuadro unchanged.
    CuadroRegimen c{};
    ResultadoRegla fallo;
    for (int r = 0; r < kNumRegimenes; ++r) {
        ListaReg.fill(false);
        // With only regime r ticked, calcular merges that regime alone; the REGIMEN test below
        // also skips any other rows.
        ListaReg[r] = true;
        fallo = calcular();
        if (fallo)
            break;
        for (const PeriodoCotizado& p : PC2.filas()) {
            if (p.REGIMEN != r)
                continue;
            // Raw coefficient, not the 1,5-rule days already held in DIAS.
            c[r].dias += CalcularDias(p.FINI, p.FFIN, kCoefCompleto) * p.COEF / 1000;
            c[r].dias15 += p.DIAS;
            c[r].cuota += p.DIASCUOTA;
        }
    }
    // Cleared even after a failure; PC2 and totals still hold the last regime's run.
    ListaReg.fill(false);
    if (!fallo)
        cuadro = c;
    return fallo;
}

ResultadoRegla CalculadoraCarencia::leerFNac(QString& texto)
{
    if (texto.trimmed().isEmpty())
        return std::nullopt;
    const auto fecha = parseDate(texto);
    if (!fecha)
        return Rechazo{QStringLiteral("La fecha ") + texto + QStringLiteral(" es incorrecta"), Campo::FechaNacimiento};
    // Every refusal leaves FNac as it was.
    if (*fecha < QDate(1900, 1, 1))
        return Rechazo{QStringLiteral("La fecha de nacimiento debe ser posterior 1899"), Campo::FechaNacimiento};
    FNac = *fecha;
    texto = formatDate(FNac);
    return std::nullopt;
}

void CalculadoraCarencia::vaciar()
{
    PC.vaciar();
    PC2.vaciar();
    // Priorities return to the default order of NombresRegimen.
    ListaPrior = NombresRegimen();
    ListaReg.fill(false);
    Dies0 = 0;
}

// --- Retirement and SOVI ---

int EdadA1967(const QDate& fnac)
{
    return CalculaEdad(kInicioSistema1967, fnac).anys;
}

Bonificacion Bonif67(int edad)
{
    // The bonus stops growing at 65.
    if (edad > 64)
        return {30, 319};
    // b is in years; ages up to 20 give 0.
    const double b = std::max((edad - 20) * 250.39 / DiasAnyo, 0.0);
    // anys is the whole part of b; the fraction becomes the days below.
    const int anys = int(b);
    // The whole part of the days plus a half, as the rule counts them.
    return {anys, int(b * DiasAnyo - anys * DiasAnyo + 0.5)};  // NOLINT(bugprone-incorrect-roundings)
}

int AnysCarenciaEspecifica(const QDate& fhcau)
{
    // Law 24/1997 widened the window from 05/08/1997, and to 15 years from 1998.
    const FilaLegal<int>* fila = enVigor(TablaAnysCarenciaEspecifica, fhcau);
    // Dates before the first row of the table take the fallback value.
    return fila ? fila->valores : kAnysCarenciaEspecificaAntesDeTabla;
}

void CarenciaJubilacion::tomarDelCaso(const QString& fhcau, const QString& fnac, bool ley40, QStringList& avisos)
{
    FHCau = parseDate(fhcau).value_or(QDate());
    FNac = parseDate(fnac).value_or(QDate());
    CKL40 = ley40;
    const QDate ultimo = UltimoHechoCalculadoras(Hoy);
    if (FHCau > ultimo) {
        FHCau = ultimo;
        avisos << AvisoUltimoHecho(ultimo, false);
    }
    // A case of 2013 on is under Law 27/2011, which keeps the count of Law 40/2007.
    if (FHCau >= kInicioLey27_2011)
        CKL40 = true;
    // A refusal here only turns Law 40/2007 off and is passed on as a notice.
    if (auto r = ponerL40(CKL40))
        avisos << r->mensaje;
}

ResultadoRegla CarenciaJubilacion::SalirFHCau(QString& texto, QStringList& avisos)
{
    auto fecha = parseDate(texto);
    if (!fecha)
        return Rechazo{QStringLiteral("Fecha incorrecta"), Campo::HechoCausante};
    const QDate ultimo = UltimoHechoCalculadoras(Hoy);
    if (*fecha > ultimo) {
        fecha = ultimo;
        avisos << AvisoUltimoHecho(ultimo, true);
    }
    FHCau = *fecha;
    // The law follows the date, overriding whatever was ticked before.
    CKL40 = FHCau >= kInicioLey40_2007;
    texto = formatDate(FHCau);
    return std::nullopt;
}

ResultadoRegla CarenciaJubilacion::SalirFNac(QString& texto)
{
    return leerFNac(texto);
}

ResultadoRegla CarenciaJubilacion::ponerL40(bool on)
{
    // An unknown causing date lets the switch go on.
    if (on && FHCau.isValid() && FHCau < kInicioLey40_2007) {
        CKL40 = false;
        return Rechazo{QStringLiteral("No puede ser un hecho causante anterior a 1/1/2008"), Campo::Ley40};
    }
    CKL40 = on;
    return std::nullopt;
}

Bonificacion CarenciaJubilacion::bonificacion() const
{
    if (!CheckBox1 || !FNac.isValid())
        return {};
    return Bonif67(EdadA1967(FNac));
}

ResultadoRegla CarenciaJubilacion::calcular(const Etapa& etapa)
{
    auto avisar = [&](const char* texto) {
        if (etapa)
            etapa(QString::fromUtf8(texto));
    };
    TotalesJubilacion t;
    ResultadoRegla fallo;
    try {
        avisar("Cálculo carencia      ");
        fallo = OmplirListBonaCar();
        if (!fallo) {
            // Order matters: each total reads PC2 as the preceding merge left it.
            t.carencia = CalcularCarencia();
            avisar("Cálculo carencia esp. ");
            t.especifica = CalcularCarenciaEspJub();
            avisar("Cálculo SOVI          ");
            fallo = OmplirListBonaSovi();
        }
        if (!fallo) {
            t.sovi = CalcularSOVI();
            avisar("Cálculo RESUMEN       ");
            fallo = OmplirListBonaPor();
        }
        if (!fallo)
            t.resumen = CalcularResumen(t.carencia, t.especifica);
    } catch (const std::exception&) {
        // An exception becomes an empty refusal, whose message ends up as just "Error".
        fallo = Rechazo{};
    }
    if (fallo) {
        const QString antes = fallo->mensaje;
        // "Error" goes on a new line after any message the stage gave.
        fallo->mensaje = (antes.isEmpty() ? QString() : antes + QLatin1Char('\n')) + QStringLiteral("Error");
        return fallo;
    }
    totales = t;
    return std::nullopt;
}

void CarenciaJubilacion::totalesACero()
{
    // The totals are of an empty list. Dies0 is zeroed so the manual days do not count, then
    // restored so the field keeps its value.
    PC2.vaciar();
    const int manual = Dies0;
    Dies0 = 0;
    totales.carencia = CalcularCarencia();
    totales.especifica = CalcularCarenciaEspJub();
    totales.sovi = CalcularSOVI();
    totales.resumen = CalcularResumen(totales.carencia, totales.especifica);
    Dies0 = manual;
}

TotalesCarencia CarenciaJubilacion::CalcularCarencia() const
{
    TotalesCarencia t;
    for (const PeriodoCotizado& p : PC2.filas()) {
        t.D += p.DIAS;
        t.C += p.DIASCUOTA;
    }
    t.M = Dies0;
    t.L40 = CKL40;
    // Before Law 40/2007 the extra-payment days fill up to 15 years and no further.
    if (!t.L40)
        t.contadas = t.D + t.M >= DiasCarencia ? 0 : std::min(t.C, DiasCarencia - (t.D + t.M));
    t.T = t.M + t.D + t.contadas;
    // T split into whole years and the days left over.
    t.anys = entero(t.T / DiasAnyo);
    t.dias = entero(t.T - t.anys * DiasAnyo);

    t.LDias = dias(t.D);
    t.LCuota = dias(t.contadas);
    // Under Law 40/2007 contadas stays 0, so any extra-payment days show in brackets.
    t.LCuotaTotal = t.contadas != t.C ? entreParentesis(t.C) : QString();
    t.LManual = QString::number(t.M).rightJustified(6);
    t.LTotal = total(t.T);
    t.LAnys = formatNumber(t.anys, u"##0");
    t.LDiasResto = QString::number(t.dias);
    if (t.L40) {
        t.verde = t.T >= MinimDies(FHCau);
        t.LVeredicto = t.verde ? QStringLiteral("SUFICIENTE") : QStringLiteral("NO CUMPLE");
    } else {
        // No verdict text on this path.
        t.verde = t.anys >= 15;
    }
    return t;
}

TotalesEspecifica CarenciaJubilacion::CalcularCarenciaEspJub() const
{
    TotalesEspecifica t;
    if (FHCau.isValid()) {
        // The window starts the day after the date AnysCarenciaEspecifica years before the causing
        // date.
        t.desde = CalcularFechaXXanys(-AnysCarenciaEspecifica(FHCau), FHCau).addDays(1);
        t.hasta = FHCau;
        for (const PeriodoCotizado& p : PC2.filas()) {
            const Tramo tramo = recorte(p, t.desde, t.hasta);
            // Days use coefDias, while the extra-payment days use the raw COEF.
            t.d += CalcularDias(tramo.desde, tramo.hasta, p.coefDias());
            t.c += DiasCuota(p.REGIMEN, tramo.desde, tramo.hasta, p.COEF);
        }
        t.LVentana = formatDate(t.desde) + QStringLiteral(" a ") + formatDate(t.hasta);
    }
    if (!CKL40)
        t.contadas = t.d >= DiasCarenciaEspecifica ? 0 : std::min(t.c, DiasCarenciaEspecifica - t.d);
    t.total = t.d + t.contadas;
    t.verde = t.total >= DiasCarenciaEspecifica;
    t.LDias = dias(t.d);
    t.LCuota = CKL40 ? QString() : dias(t.contadas);
    t.LCuotaTotal = t.contadas != t.c ? entreParentesis(t.c) : QString();
    t.LTotal = total(t.total);
    return t;
}

TotalesSovi CarenciaJubilacion::CalcularSOVI() const
{
    TotalesSovi t;
    for (const PeriodoCotizado& p : PC2.filas()) {
        // Only the general and the two agrarian regimes count; rows starting after 1966 are
        // skipped and rows crossing into 1967 are clipped.
        if (p.REGIMEN != kRegGeneral && p.REGIMEN != kRegAgrarioCA && p.REGIMEN != kRegAgrarioCP)
            continue;
        if (p.FINI > kFin1966)
            continue;
        const QDate fin = std::min(p.FFIN, kFin1966);
        t.dias += CalcularDias(p.FINI, fin, p.COEF);
        t.cuota += DiasCuota(p.REGIMEN, p.FINI, fin, p.COEF);
    }
    t.total = t.dias + t.cuota;
    t.verde = t.total >= kDiasSovi;
    t.LDias = dias(t.dias);
    t.LCuota = dias(t.cuota);
    t.LTotal = total(t.total);
    return t;
}

TotalesResumen CarenciaJubilacion::CalcularResumen(const TotalesCarencia& carencia,
                                                   const TotalesEspecifica& especifica) const
{
    TotalesResumen t;
    for (const PeriodoCotizado& p : PC2.filas()) {
        // Three windows: all before 1967, 1960 to 1966, and 1967 on. The first two use the raw
        // COEF and the last uses coefDias.
        const Tramo antes = recorte(p, QDate(), kFin1966);
        const Tramo sesenta = recorte(p, kInicio1960, kFin1966);
        const Tramo despues = recorte(p, kInicioSistema1967, QDate());
        t.antes67 += CalcularDias(antes.desde, antes.hasta, p.COEF);
        t.d6066 += CalcularDias(sesenta.desde, sesenta.hasta, p.COEF);
        t.desde67 += CalcularDias(despues.desde, despues.hasta, p.coefDias());
    }
    const Bonificacion b = bonificacion();
    t.bonificacion = b.anys * DiasAnyo + b.dias;
    const double conBonificacion = t.bonificacion + t.d6066;
    // marca shows which pre-1967 figure was taken; equal figures leave it at Ninguna.
    if (conBonificacion > t.antes67)
        t.marca = TotalesResumen::Marca::Bonificacion;
    else if (t.antes67 > conBonificacion)
        t.marca = TotalesResumen::Marca::Antes67;
    // Every count is in tenths of a day: the total is too.
    t.total = roundHalfAway(Dies0 + std::max(conBonificacion, t.antes67) + t.desde67, 1);
    t.anys = entero(t.total / DiasAnyo);
    t.resto = t.total - t.anys * DiasAnyo;
    // A part year counts as a whole one: 20 years and 10 days use 21.
    t.anysUsados = t.anys + (t.resto > 0 ? 1 : 0);

    // Without the qualifying period there is no pension. Under Law 40/2007 the
    // qualifying period is the verdict on the days, not the years.
    const bool cumple = carencia.L40 ? carencia.verde : carencia.anys >= 15;
    if (!cumple) {
        t.porcentaje = 0;
    } else if (FHCau >= kInicioLey27_2011) {
        t.porcentaje = PorcentajeL27(t.total, FHCau.year());
    } else if (t.anysUsados < 15) {
        t.porcentaje = 50;
    } else {
        const int x = t.anysUsados - 15;
        // Example: 20 years gives x = 5 and 65; 30 years gives x = 15 and 90; 35 or more reach the
        // cap of 100.
        t.porcentaje = std::min(x <= 10 ? 50 + 3 * x : 80 + 2 * (x - 10), 100);
    }
    // SOVI has no part in this verdict.
    t.verde = carencia.verde && especifica.verde;

    t.LAntes67 = dias(t.antes67);
    t.LBonificacion = dias(conBonificacion);
    t.LDesde67 = dias(t.desde67);
    t.LTotal = total(t.total);
    t.LAnys = formatNumber(t.anys, u"##0");
    t.LDiasResto = formatNumber(t.resto, u"##0.#");
    t.LPorcentaje = generalNumber(t.porcentaje);
    return t;
}

double CarenciaJubilacion::PorcentajeL27(double dias, int anyo)
{
    const int meses = MesesSobre15L27(dias);
    // A negative count of months, below fifteen years, gives 50.
    if (meses < 0)
        return 50;
    return std::min(porcentajeEscalaL27(escalaPorcentajeL27(anyo), meses), 100.0);
}

}  // namespace qv
