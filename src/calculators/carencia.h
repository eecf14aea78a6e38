#pragma once
// The qualifying-period calculators: the entry of a contribution period, the
// lists of periods with their regime filter and priorities, the per-regime table
// and the listings, shared by the retirement calculator (generic and specific
// qualifying periods, SOVI, percentage) and the incapacity one.

#include "calculators/horizonte.h"
#include "calculators/periodos.h"
#include "engine/fechas.h"
#include "engine/parametroslegales.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace qv {

// The group "Período cotizado" as typed.
struct EntradaPeriodo {
    int regimen = kRegGeneral;
    QString F1ini;
    QString F1fin;
    QString Coef1 = QStringLiteral("1000");
    bool X15 = true;
};

// The figures of the entry labels: days and extra-payment days of the period at
// full time (dies1, DiesCuo1) and with the coefficient (dies1act, diescuo1act).
struct CifrasPeriodo {
    double dies1 = 0;
    double DiesCuo1 = 0;
    double dies1act = 0;
    double diescuo1act = 0;

    QString textoDies1() const;  // "#####0.00"
    QString textoDiesCuo1() const;
    QString textoDies1act() const;  // "####0.0"
    QString textoDiescuo1act() const;
};

// Leaving the start date: rewritten "dd/mm/yyyy" when it is a date.
ResultadoRegla SalirF1ini(EntradaPeriodo& entrada);
// Leaving the end date (not empty): checked against the start and the causing
// date; the full-time figures follow.
ResultadoRegla SalirF1fin(EntradaPeriodo& entrada, const QDate& fhcau, CifrasPeriodo& cifras);
// Leaving the coefficient: a whole number 0..1000, else back to "1000".
ResultadoRegla SalirCoef1(EntradaPeriodo& entrada, CifrasPeriodo& cifras);
// The days under the 1,5 rule as the entry previews them.
void Previsualizar15(const EntradaPeriodo& entrada, const QDate& fhcau, CifrasPeriodo& cifras);
// "+": the checks, the labels recomputed, and the row to add.
ResultadoRegla PeriodoDeEntrada(const EntradaPeriodo& entrada, const QDate& fhcau, CifrasPeriodo& cifras,
                                PeriodoCotizado& periodo);

// The manual days ("Sumando manual"): a whole number of at most 5 digits; empty is 0.
ResultadoRegla LeerDies0(const QString& texto, int& dias);

// One row of the per-regime table: days with the raw coefficient, days with the
// 1,5 rule, extra-payment days.
struct FilaRegimen {
    double dias = 0;
    double dias15 = 0;
    double cuota = 0;
};
using CuadroRegimen = std::array<FilaRegimen, kNumRegimenes>;
// A figure of the table: "##0.0", blank for zero.
QString TextoCuadro(double valor);

// A listing: its title, the column captions and one row of texts per period.
struct Listado {
    QString titulo;
    QStringList columnas;
    QList<QStringList> filas;
};
Listado ListadoPeriodos(const QString& titulo, const QList<PeriodoCotizado>& periodos);

// Days of the old-age insurance before 1967 (SOVI) the retirement calculator
// asks; the qualifying periods are the law's (DiasCarencia, DiasCarenciaEspecifica).
inline constexpr double kDiasSovi = 1800;

// The last causing date both calculators serve (31 December of the last year).
QDate UltimoHechoCalculadoras(const QDate& hoy);
// The notice of a later date set back to the last one ("Sólo válido para hechos
// causantes anteriores a 1-1-" and the year after it; `Hechos` capitalised as
// the field's own message has it).
QString AvisoUltimoHecho(const QDate& ultimo, bool mayuscula);

// Art. 247.1 and 248.3 TRLGSS (RDL 2/2023, from 1 October 2023): a period of
// part-time work counts every day in alta, whatever the hours worked.
bool ParcialComoCompleto(const QDate& fhcau);

// What both calculators hold while their window is open.
class CalculadoraCarencia {
public:
    CalculadoraCarencia();
    virtual ~CalculadoraCarencia() = default;
    CalculadoraCarencia(const CalculadoraCarencia&) = delete;
    CalculadoraCarencia& operator=(const CalculadoraCarencia&) = delete;

    TablaPeriodos PC{QStringLiteral("PERCOT")};    // the periods entered
    TablaPeriodos PC2{QStringLiteral("PERCOT2")};  // the merged list last built
    QStringList ListaPrior;                        // regime names, highest priority first
    std::array<bool, kNumRegimenes> ListaReg{};    // the regime filter; none ticked: all
    int Dies0 = 0;
    QDate FHCau;
    QDate FNac;
    bool CKL40 = false;
    QDate Hoy = QDate::currentDate();  // the last causing date served follows it

    // Position of the name in ListaPrior; kPrioridadFuera when absent.
    int prioridad(const QString& nombre) const;
    // Dragging an item to another position.
    void moverPrioridad(int desde, int hasta);

    // The entered periods the filter lets through, in start order, as the law of
    // the causing date counts them (part-time whole from October 2023).
    QList<PeriodoCotizado> periodos() const;
    qint64 anyadir(const PeriodoCotizado& periodo) { return PC.alta(periodo); }
    void borrar(qint64 id) { PC.baja(id); }

    // The merged list by each rule.
    ResultadoRegla OmplirListBonaCar();
    ResultadoRegla OmplirListBonaSovi();
    ResultadoRegla OmplirListBonaPor();

    // Every stage of "Calcular"; `etapa` hears the caption of each. On a refusal
    // the messages to show are in the Rechazo and the totals are left as they were.
    using Etapa = std::function<void(const QString&)>;
    virtual ResultadoRegla calcular(const Etapa& etapa = {}) = 0;

    // "Cuadro regímenes": the calculation over each regime alone, summed over
    // the last merged list; afterwards the filter is cleared (the caller recalculates).
    ResultadoRegla CuadroRegimenes(CuadroRegimen& cuadro);

    // Lists, filter, priorities and manual days back to the opening state.
    void vaciar();

protected:
    ResultadoRegla fusionar(ReglaFusion regla);
    // The birth date left in its input: empty leaves it as it was; a date is
    // kept in FNac and given back in the input's form.
    ResultadoRegla leerFNac(QString& texto);
};

// Age bonus of the mutualists of 1/1/1967: years and days.
struct Bonificacion {
    int anys = 0;
    int dias = 0;
};
// Whole years at 1/1/1967 of a person born on `fnac` (0 when born later).
int EdadA1967(const QDate& fnac);
Bonificacion Bonif67(int edad);

// Generic qualifying period.
struct TotalesCarencia {
    double D = 0;         // days
    double C = 0;         // extra-payment days
    double contadas = 0;  // extra-payment days counted
    int M = 0;            // manual days
    double T = 0;         // total
    int anys = 0;
    int dias = 0;
    bool L40 = false;
    bool verde = false;  // 15 years, or the minimum of Law 40/2007
    QString LDias, LCuota, LCuotaTotal, LManual, LTotal, LAnys, LDiasResto, LVeredicto;
};

// Specific qualifying period: 730 days within the window before the causing date.
struct TotalesEspecifica {
    QDate desde;
    QDate hasta;
    double d = 0;
    double c = 0;
    double contadas = 0;
    double total = 0;
    bool verde = false;
    QString LVentana, LDias, LCuota, LCuotaTotal, LTotal;
};

// The old-age insurance before 1967 (SOVI): 1800 days.
struct TotalesSovi {
    double dias = 0;
    double cuota = 0;
    double total = 0;
    bool verde = false;
    QString LDias, LCuota, LTotal;
};

// Percentage by years of contribution.
struct TotalesResumen {
    double antes67 = 0;  // up to 31/12/1966
    double d6066 = 0;    // 1960 to 1966
    double bonificacion = 0;
    double desde67 = 0;  // from 1/1/1967, with the 1,5 rule
    enum class Marca { Ninguna, Bonificacion, Antes67 } marca = Marca::Ninguna;
    double total = 0;
    int anys = 0;
    double resto = 0;
    int anysUsados = 0;
    double porcentaje = 0;
    bool verde = false;
    QString LAntes67, LBonificacion, LDesde67, LTotal, LAnys, LDiasResto, LPorcentaje;
};

struct TotalesJubilacion {
    TotalesCarencia carencia;
    TotalesEspecifica especifica;
    TotalesSovi sovi;
    TotalesResumen resumen;
};

// Window length of the specific qualifying period, in years, by causing date.
int AnysCarenciaEspecifica(const QDate& fhcau);

// The retirement and SOVI calculator ("Cálculo carencia/porcentaje  JUBILACIÓN / SOVI").
class CarenciaJubilacion : public CalculadoraCarencia {
public:
    bool CheckBox1 = false;  // "Abono por edad:"
    TotalesJubilacion totales;

    // The case's dates and legislation, as the window takes them when it opens
    // and when everything is cleared; `avisos` gets what the user is told.
    void tomarDelCaso(const QString& fhcau, const QString& fnac, bool ley40, QStringList& avisos);
    // Leaving the causing date: refused when not a date; a date after the last
    // one served becomes that one with a notice; Law 40/2007 follows the date
    // (from 2013 Law 27/2011 keeps its count).
    ResultadoRegla SalirFHCau(QString& texto, QStringList& avisos);
    // Leaving the birth date (not empty): rewritten; the age and bonus follow.
    ResultadoRegla SalirFNac(QString& texto);
    // Law 40/2007 switched on or off; refused for a causing date before 2008.
    ResultadoRegla ponerL40(bool on);

    // The bonus that counts: nothing unless the box is ticked and the birth date known.
    Bonificacion bonificacion() const;

    ResultadoRegla calcular(const Etapa& etapa = {}) override;
    // Every total as the empty lists give it: zeros, none green.
    void totalesACero();

    // The rules, each on the merged list as it stands.
    TotalesCarencia CalcularCarencia() const;
    TotalesEspecifica CalcularCarenciaEspJub() const;
    TotalesSovi CalcularSOVI() const;
    TotalesResumen CalcularResumen(const TotalesCarencia& carencia, const TotalesEspecifica& especifica) const;
    // From 2013 the percentage of the days by the scale of Law 27/2011 of the year
    // (DT 9ª and art. 210.1), months above fifteen years; 50 at fifteen years.
    static double PorcentajeL27(double dias, int anyo);
};

}  // namespace qv
