/*
 * Works out a pension's limits from the PENSIONES reference table, plus the complements,
 * withholding and equity factor shown beside it. PensionesDelAnyo takes the row in force for a
 * year and month and projects every amount when the year lies beyond that row. minimoPension,
 * hayMinimoPension and ComprobarPension2 then read that row, picking the minimum of a kind by the
 * case's age and family situation. ComprobarPension2, when it caps the final pension, the
 * withholding functions and the change handlers write to the case; the rest only compute.
 */
#include "engine/limites.h"

#include "common/redondeo.h"
#include "common/texts.h"
#include "engine/fechas.h"
#include "engine/ipc.h"
#include "refdata/refdata.h"

#include <algorithm>

namespace qv {

namespace {

using refdata::Amount;
using refdata::PensionesRow;

// An absent amount stays absent, so a gap in the table is not projected into a figure.
Amount proyectar(const Amount& importe, int anys, double porcentaje)
{
    if (!importe)
        return importe;
    return Revalorizar(*importe, anys, porcentaje);
}

// Every minimum, including the non-contributory, SOVI and SMI amounts, grows at EstMinPension;
// only PENMAX grows at EstTopePension. For example, 1000 at 2 % over two years gives 1020 and then
// 1040.40.
void proyectarFila(PensionesRow& f, int anys, const refdata::EstimaLinealRow& e)
{
    for (Amount* a : {&f.JUB65CC,
                      &f.JUB65SC,
                      &f.JUB65UNI,
                      &f.JUBMEN65CC,
                      &f.JUBMEN65SC,
                      &f.JUBMEN65UNI,
                      &f.INCAPGICC,
                      &f.INCAPGISC,
                      &f.INCAPGIUNI,
                      &f.INCAPABSCC,
                      &f.INCAPABSSC,
                      &f.INCAPABSUNI,
                      &f.INCAPTOT6064CC,
                      &f.INCAPTOT6064SC,
                      &f.INCAPTOT6064UNI,
                      &f.INCAPTOTM60CC,
                      &f.INCAPTOTM60SC,
                      &f.INCAPTOTM60UNI,
                      &f.NOCONTRIB1,
                      &f.NOCONTRIB2,
                      &f.SOVI,
                      &f.SMI})
        *a = proyectar(*a, anys, e.EstMinPension);
    f.PENMAX = proyectar(f.PENMAX, anys, e.EstTopePension);
}

// The variant by family situation: single-person, dependent spouse, spouse not dependent.
const Amount& variante(const Supuesto& caso, const Amount& uni, const Amount& cc, const Amount& sc)
{
    // Any value other than 1 or 2, 0 included, gets the single-person amount.
    switch (caso.ComboSitFamiliar) {
    case 1:
        return cc;
    case 2:
        return sc;
    default:
        return uni;
    }
}

// Returns a reference into t.fila, so it is valid only while t lives.
const Amount& importeMinimo(const Supuesto& caso, const TablaPensiones& t, TipoMinimo tipo)
{
    const PensionesRow& f = t.fila;
    const AnysMeses& edad = caso.EditEdad;
    switch (tipo) {
    case TipoMinimo::Jubilacion:
        return edad >= AnysMeses{65, 0} ? variante(caso, f.JUB65UNI, f.JUB65CC, f.JUB65SC)
                                        : variante(caso, f.JUBMEN65UNI, f.JUBMEN65CC, f.JUBMEN65SC);
    case TipoMinimo::Jubilacion65:
        return variante(caso, f.JUB65UNI, f.JUB65CC, f.JUB65SC);
    case TipoMinimo::GranInvalidez:
        return variante(caso, f.INCAPGIUNI, f.INCAPGICC, f.INCAPGISC);
    case TipoMinimo::Absoluta:
        return variante(caso, f.INCAPABSUNI, f.INCAPABSCC, f.INCAPABSSC);
    // Total leaves the switch and is chosen by age below.
    case TipoMinimo::Total:
        break;
    }
    // At 65 or over, the total-incapacity minimum is the absolute one.
    if (edad >= AnysMeses{65, 0})
        return variante(caso, f.INCAPABSUNI, f.INCAPABSCC, f.INCAPABSSC);
    if (edad >= AnysMeses{60, 0})
        return variante(caso, f.INCAPTOT6064UNI, f.INCAPTOT6064CC, f.INCAPTOT6064SC);
    return variante(caso, f.INCAPTOTM60UNI, f.INCAPTOTM60CC, f.INCAPTOTM60SC);
}

}  // namespace

std::optional<TablaPensiones> PensionesDelAnyo(const refdata::RefData& bd, int anyo, int mes,
                                               const refdata::EstimaLinealRow& estimaciones)
{
    // The key is the year in four digits followed by the month in two, e.g. 2024 and 3 give
    // "202403".
    const auto fila =
        bd.pensionsInForce(QStringLiteral("%1%2").arg(anyo, 4, 10, QLatin1Char('0')).arg(mes, 2, 10, QLatin1Char('0')));
    if (!fila)
        return std::nullopt;
    TablaPensiones t;
    t.fila = *fila;
    t.anyo = anyo;
    // For example, asking for 2026 with a row of 2024 projects two years. A row of the same or a
    // later year is taken as stored and estimada stays false.
    const int anys = anyo - fila->ANYIMES.left(4).toInt();
    if (anys > 0) {
        proyectarFila(t.fila, anys, estimaciones);
        t.estimada = true;
    }
    return t;
}

double minimoPension(const Supuesto& caso, const TablaPensiones& t, TipoMinimo tipo)
{
    return importeMinimo(caso, t, tipo).value_or(0);
}

bool hayMinimoPension(const Supuesto& caso, const TablaPensiones& t, TipoMinimo tipo)
{
    return importeMinimo(caso, t, tipo).has_value();
}

double ComprobarPension2(Supuesto& caso, const TablaPensiones& t, TipoMinimo tipo, double importe, double maximo)
{
    // The table is in euros; a result in pesetas is compared in pesetas.
    const double moneda = caso.CKTodoEuros ? 1 : kPesetasEuro;
    // The table's euros are turned into pesetas when the result is in pesetas.
    const double minimo = minimoPension(caso, t, tipo) * moneda;
    // For example, 600 against a minimum of 700 gives -100.
    double d = importe < minimo ? importe - minimo : 0;
    if (tipo == TipoMinimo::Jubilacion && importe > maximo)
        d = maximo - importe;
    // From 2013 (Law 27/2011) the complement to the minimum is at most the non-contributory pension.
    const bool conLimite = tipo == TipoMinimo::Jubilacion || tipo == TipoMinimo::Absoluta || tipo == TipoMinimo::Total;
    // For example, -300 with a non-contributory amount of 250 becomes -250. When that amount is
    // missing the tope is 0, so d becomes 0.
    if (conLimite && t.anyo >= kInicioLey27_2011.year() && d < 0) {
        const double tope = (caso.ComboSitFamiliar == 1 ? t.fila.NOCONTRIB2 : t.fila.NOCONTRIB1).value_or(0) * moneda;
        d = std::max(d, -tope);
    }
    // Besides returning a value, this rewrites the final pension field with the maximum's text.
    if (caso.CKPenMax && caso.legislacion == Legislacion::LA40 && caso.EPensionF.leido() > maximo)
        caso.EPensionF = NumeroIndicado::leer(formatAmount(maximo, caso.CKTodoEuros));
    // Checked last, so a pension over the maximum returns the maximum itself, whatever was worked
    // out above.
    if (caso.CKPenMax && importe > maximo)
        d = maximo;
    return d;
}

double PorCompMat(int hijos)
{
    // Fewer than two children, negatives included, give 0.
    if (hijos >= 4)
        return 15;
    if (hijos == 3)
        return 10;
    if (hijos == 2)
        return 5;
    return 0;
}

double NuevoCM(int hijos, double porHijo)
{
    // For example, 3 children at 30.40 give 91.20; counts above 4 count as 4.
    return RedondeAdos(porHijo * std::clamp(hijos, 0, 4));
}

double CalculaCM(TipoCM tipo, int hijos, const QDate& fhcau, double pc, double maximo, double pension, double porHijo)
{
    // After that date the gender-gap amount applies, whatever the tipo.
    if (fhcau > kFinComplementoMaternidad)
        return NuevoCM(hijos, porHijo);
    switch (tipo) {
    case TipoCM::SobrePension:
        return pc * pension / 100;
    case TipoCM::SobreMaximo:
        return pc * maximo / 100;
    case TipoCM::Reparto:
        // For example, maximum 3000, pension 2800 and pc 15: the complement is 420, of which the
        // 200 under the maximum count in full and half of the remaining 220, 110, for 310.
        return (maximo - pension) + (pc * pension / 100 - (maximo - pension)) / 2;
    }
    // Reached only by a tipo outside the three listed.
    return 0;
}

double LimiteCompMat(const QDate& fhcau, double complemento)
{
    return fhcau > kFinComplementoMaternidad ? complemento : complemento / 2;
}

void CalcularRetencion(Supuesto& caso)
{
    const bool euros = caso.CKTodoEuros;
    const double pension = caso.EPensionF.leido();
    // For example, 1500 at 15 % withholds 225, leaving 1275 net.
    const double retencion = RedondeoMostrado(pension * caso.EIRPFPOR.leido() / 100, euros);
    caso.EIRPF = ImporteMoneda{retencion, euros};
    caso.ELiquido = ImporteMoneda{pension - retencion, euros};
}

void CambioMonedaRetencion(Supuesto& caso)
{
    const double pension = caso.EPensionF.leido();
    // CKTodoEuros is already the new currency, so true means the old figure was in pesetas and is
    // divided.
    caso.EPensionF = NumeroIndicado::leer(
        formatAmount(caso.CKTodoEuros ? pension / kPesetasEuro : pension * kPesetasEuro, caso.CKTodoEuros));
    CalcularRetencion(caso);
}

ResultadoRegla CambioRentas(Supuesto& caso)
{
    if (caso.Rentas.numero())
        return std::nullopt;
    caso.Rentas = NumeroIndicado(0);
    return Rechazo{QStringLiteral("Rentas erróneas"), Campo::Rentas};
}

ResultadoRegla CambioNumHijosCompMat(Supuesto& caso)
{
    // An invalid count resets the field to 0 and clears the complement. A valid one turns the
    // complement on only above 0.
    const std::optional<int> hijos = caso.EditNumHijos.entero();
    if (!hijos) {
        caso.EditNumHijos = NumeroIndicado(0);
        caso.CKCompMat = false;
        return Rechazo{QStringLiteral("Núm. hijos inválido"), Campo::HijosComplemento};
    }
    caso.CKCompMat = *hijos > 0;
    return std::nullopt;
}

double BuscarFei(const refdata::RefData& bd, const QDate& fecha)
{
    const auto fila = bd.factorInForce(fecha.toString(QStringLiteral("yyyyMM")));
    // A missing or zero factor gives 1, which leaves an amount multiplied by it unchanged.
    if (!fila || !fila->FACTOR || *fila->FACTOR == 0)
        return 1;
    return *fila->FACTOR;
}

}  // namespace qv
