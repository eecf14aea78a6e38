/*
 * Works out the qualifying days an incapacity case needs from the age at the causing date, then
 * checks the merged periods against them. The required days (requerida) come from one of two age
 * scales chosen by CKL40; tomarDelCaso, SalirFNac and ponerL40 recompute them. calcular merges by
 * the Carencia rule into PC2, then sums the generic totals, then the ten-year specific window,
 * then the verdict, which reads both. An assimilated row can be added after the latest period and
 * removed again by its regime name.
 */
#include "calculators/carenciainc.h"

#include "common/texts.h"
#include "engine/parametroslegales.h"

#include <algorithm>

namespace qv {

namespace {

constexpr int kAnysEspecifica = 10;
constexpr int kMesesAsimilada = 18;

QString dias(double v)
{
    return formatNumber(v, u"#####0.0");
}

// The common scale: a young worker needs a share of the time since 16, from
// `hastaJoven` years a fixed 5 years (1 within the last 10), and from 40 and a
// half a quarter of the time since 20 (a fifth of that within the last 10).
ResultadoRegla carenciaPorEdad(int anys, int meses, int hastaJoven, int divisor, CarenciaRequerida& requerida)
{
    // Refused before anything is computed; on any refusal requerida keeps its previous value.
    if (anys < 16)
        return Rechazo{QStringLiteral("Es menor de 16 años"), Campo::FechaNacimiento};
    CarenciaRequerida r;
    // Example: 16 years 5 months gives 5/2 = 2, so 60 days.
    if (anys == 16 && meses < 7) {
        r.generica = meses / 2 * 30;
    } else if (anys < hastaJoven) {
        // A half year counts only past 5 months. Example on the 26/2 scale: 20 years 8 months
        // gives (1460 + 180)/2 + 1 = 821.
        const int h = meses > 5 ? 6 : 0;
        r.generica = ((anys - 16) * 365 + h * 30) / divisor + (h == 6 ? 1 : 0);
    } else if (anys < 40 || (anys == 40 && meses < 6)) {
        r.generica = 1825;
        r.especifica = 365;
    } else if (anys > 70) {
        return Rechazo{QStringLiteral("Es mayor de 70 años. Carencia no disponible"), Campo::FechaNacimiento};
    } else {
        // Example: 45 years 7 months gives 9125/4 = 2281 in integer division, plus 30 makes 2311,
        // and the specific period is 462.
        r.generica = (anys - 20) * 365 / 4 + (meses >= 6 ? 30 : 0);
        r.especifica = r.generica / 5;
    }
    requerida = r;
    return std::nullopt;
}

}  // namespace

ResultadoRegla CarenciaInvalidez(int anys, int meses, CarenciaRequerida& requerida)
{
    // The two scales differ only in where the young band ends and its divisor.
    return carenciaPorEdad(anys, meses, 26, 2, requerida);
}

ResultadoRegla CarenciaInvalidez40(int anys, int meses, CarenciaRequerida& requerida)
{
    return carenciaPorEdad(anys, meses, 31, 3, requerida);
}

void CarenciaIncapacidad::tomarDelCaso(const QString& fhcau, const QString& fnac, QStringList& avisos)
{
    FHCau = parseDate(fhcau).value_or(QDate());
    FNac = parseDate(fnac).value_or(QDate());
    const QDate ultimo = UltimoHechoCalculadoras(Hoy);
    if (FHCau > ultimo) {
        FHCau = ultimo;
        avisos << AvisoUltimoHecho(ultimo, false);
    }
    CKL40 = FHCau >= kInicioLey40_2007;
    // Any age refusal is not reported here.
    calcularRequerida();
}

ResultadoRegla CarenciaIncapacidad::SalirFHCau(QString& texto, QStringList& avisos,
                                               const std::function<bool(const QString&)>& pregunta)
{
    auto fecha = parseDate(texto);
    if (!fecha)
        return Rechazo{QStringLiteral("Fecha incorrecta"), Campo::HechoCausante};
    const QDate ultimo = UltimoHechoCalculadoras(Hoy);
    if (*fecha > ultimo) {
        fecha = ultimo;
        avisos << AvisoUltimoHecho(ultimo, true);
    }
    texto = formatDate(*fecha);
    // Moving to a pre-2008 date while Law 40/2007 is on asks first; declining refuses and leaves
    // FHCau as it was.
    if (CKL40 && *fecha < kInicioLey40_2007) {
        if (!pregunta(QStringLiteral("Quieres aplicar la legislación anterior a Ley 40/2007")))
            return Rechazo{QStringLiteral("No puede ser anterior a la entrada en vigor de la Ley 40/2007"),
                           Campo::HechoCausante};
        FHCau = *fecha;
        // Also recomputes requerida on the older scale.
        ponerL40(false);
        return std::nullopt;
    }
    FHCau = *fecha;
    return std::nullopt;
}

ResultadoRegla CarenciaIncapacidad::SalirFNac(QString& texto)
{
    if (texto.trimmed().isEmpty())
        return std::nullopt;
    if (ResultadoRegla r = leerFNac(texto))
        return r;
    return calcularRequerida();
}

ResultadoRegla CarenciaIncapacidad::ponerL40(bool on)
{
    if (on && FHCau.isValid() && FHCau < kInicioLey40_2007) {
        CKL40 = false;
        return Rechazo{QStringLiteral("No puede ser anterior a la entrada en vigor de la Ley 40/2007"), Campo::Ley40};
    }
    CKL40 = on;
    calcularRequerida();
    return std::nullopt;
}

QString CarenciaIncapacidad::textoEdad() const
{
    const Edad e = edad();
    return QStringLiteral("Edad: %1 años %2 meses").arg(e.anys).arg(e.meses);
}

ResultadoRegla CarenciaIncapacidad::calcularRequerida()
{
    // Nothing is computed until both dates are known.
    if (!FHCau.isValid() || !FNac.isValid())
        return std::nullopt;
    const Edad e = edad();
    return CKL40 ? CarenciaInvalidez40(e.anys, e.meses, requerida) : CarenciaInvalidez(e.anys, e.meses, requerida);
}

ResultadoRegla CarenciaIncapacidad::calcular(const Etapa& etapa)
{
    if (!FHCau.isValid())
        return Rechazo{QStringLiteral("Debe introducir la fecha del hecho causante"), Campo::HechoCausante};
    if (!FNac.isValid())
        return Rechazo{QStringLiteral("Debe introducir la fecha de nacimiento"), Campo::FechaNacimiento};
    ResultadoRegla fallo;
    TotalesIncapacidad t;
    try {
        if (etapa)
            etapa(QStringLiteral("Cálculo carencia genérica"));
        fallo = OmplirListBonaCar();
        if (!fallo) {
            t = CalcularCarencia();
            if (etapa)
                etapa(QStringLiteral("Cálculo carencia especif."));
            // Reads t.T's sibling fields from CalcularCarencia; Veredicto then needs both results.
            CalcularCarenciaEsp(t);
            Veredicto(t);
        }
    } catch (const std::exception&) {
        fallo = Rechazo{};
    }
    if (fallo) {
        const QString antes = fallo->mensaje;
        fallo->mensaje = (antes.isEmpty() ? QString() : antes + QLatin1Char('\n')) + QStringLiteral("Error");
        // The refusal points at no field.
        fallo->campo = Campo::Ninguno;
        return fallo;
    }
    totales = t;
    return std::nullopt;
}

void CarenciaIncapacidad::totalesACero()
{
    PC2.vaciar();
    const int manual = Dies0;
    Dies0 = 0;
    // Each verdict is forced off, even when a zero requirement would let the empty totals pass.
    totales = CalcularCarencia();
    totales.verde = false;
    CalcularCarenciaEsp(totales);
    totales.verdeEsp = false;
    Dies0 = manual;
}

TotalesIncapacidad CarenciaIncapacidad::CalcularCarencia() const
{
    TotalesIncapacidad t;
    for (const PeriodoCotizado& p : PC2.filas()) {
        t.D += p.DIAS;
        t.C += p.DIASCUOTA;
    }
    t.M = Dies0;
    // Every extra-payment day counts here, with no cap.
    t.T = t.M + t.D + t.C;
    t.verde = t.T >= requerida.generica;
    t.LDias = dias(t.D);
    t.LCuota = dias(t.C);
    t.LManual = QString::number(t.M).rightJustified(6);
    t.LTotal = formatNumber(t.T, u"######0.0");
    return t;
}

void CarenciaIncapacidad::CalcularCarenciaEsp(TotalesIncapacidad& t) const
{
    t.dEsp = t.cEsp = 0;
    // With no causing date the window has no valid start.
    t.desde = FHCau.isValid() ? CalcularFechaXXanys(-kAnysEspecifica, FHCau).addDays(1) : QDate();
    t.hasta = FHCau;
    for (const PeriodoCotizado& p : PC2.filas()) {
        const QDate desde = std::max(p.FINI, t.desde);
        const QDate hasta = std::min(p.FFIN, t.hasta);
        t.dEsp += CalcularDias(desde, hasta, p.coefDias());
        t.cEsp += DiasCuota(p.REGIMEN, desde, hasta, p.coefDias());
    }
    t.totalEsp = t.dEsp + t.cEsp;
    t.verdeEsp = t.totalEsp >= requerida.especifica;
    t.LVentana = t.desde.isValid() ? formatDate(t.desde) + QStringLiteral(" a ") + formatDate(t.hasta) : QString();
    t.LDiasEsp = dias(t.dEsp);
    t.LCuotaEsp = dias(t.cEsp);
    t.LTotalEsp = dias(t.totalEsp);
}

void CarenciaIncapacidad::Veredicto(TotalesIncapacidad& t) const
{
    // Example: 1825 required and 1500 held leaves 325.0 days missing.
    t.faltanGenerica = std::max(requerida.generica - t.T, 0.0);
    t.faltanEspecifica = std::max(requerida.especifica - t.totalEsp, 0.0);
    t.cumple = t.verde && t.verdeEsp;
    if (t.cumple) {
        t.LVeredicto = QStringLiteral("CUMPLE");
        return;
    }
    QStringList faltan;
    if (!t.verde)
        faltan << dias(t.faltanGenerica) + QStringLiteral(" días de la genérica");
    if (!t.verdeEsp)
        faltan << dias(t.faltanEspecifica) + QStringLiteral(" días de la específica (")
                      + (CKL40 ? QStringLiteral("art. 195.3.b LGSS)") : QStringLiteral("art. 138.2.b LGSS 1994)"));
    t.LVeredicto = QStringLiteral("NO CUMPLE: faltan ") + faltan.join(QStringLiteral(" y "));
}

ResultadoRegla CarenciaIncapacidad::CalcularCotAsim()
{
    if (!CheckAsim)
        return std::nullopt;
    const QList<PeriodoCotizado> todos = PC.filas();
    // With no merged list or no rows, the option switches itself off silently.
    if (PC2.cuenta() == 0 || todos.isEmpty()) {
        CheckAsim = false;
        return std::nullopt;
    }
    // The latest start; of equal starts, the one entered last.
    const PeriodoCotizado ultimo =
        *std::max_element(todos.begin(), todos.end(), [](const PeriodoCotizado& a, const PeriodoCotizado& b) {
            // Among equal starts the larger id, the row entered last, wins.
            return a.FINI < b.FINI || (a.FINI == b.FINI && a.id < b.id);
        });
    // Day before the date kMesesAsimilada months after the latest start.
    const QDate limite = SumarXXMeses(kMesesAsimilada, ultimo.FINI).addDays(-1);
    if (ultimo.FFIN >= limite) {
        CheckAsim = false;
        return Rechazo{QStringLiteral("El último periodo es de más de 18 meses"), Campo::InicioPeriodo};
    }
    FAsim = limite;
    PeriodoCotizado asimilado;
    asimilado.FINI = ultimo.FFIN.addDays(1);
    asimilado.FFIN = limite;
    asimilado.COEF = ultimo.COEF;
    asimilado.P15 = false;
    // Days at the last coefficient, with no extra-payment days and no 1,5 rule.
    asimilado.DIAS = CalcularDias(asimilado.FINI, asimilado.FFIN, ultimo.COEF);
    asimilado.DIASCUOTA = 0;
    asimilado.REGIMEN = ultimo.REGIMEN;
    asimilado.NOMREGIM = kCotAsimilada;
    // Added to PC, so it takes part in the next merge.
    PC.alta(asimilado);
    return std::nullopt;
}

void CarenciaIncapacidad::QuitarCotAsim()
{
    CheckAsim = false;
    FAsim = QDate();
    for (const PeriodoCotizado& p : PC.filas()) {
        // Names are compared trimmed, so padded names match too.
        if (p.NOMREGIM.trimmed() == kCotAsimilada)
            PC.baja(p.id);
    }
}

}  // namespace qv
