#pragma once
// The retirement simulator: from the contribution of a work-life report at a
// report date, the contribution projected to a retirement date and the
// coefficient, percentages and final percentage that the rules of Law 27/2011
// give on that date. The rules themselves are the engine's, run on a case made
// from the simulation; only what is the simulator's own lives here.

#include "engine/estado.h"
#include "engine/fechas.h"
#include "engine/historial.h"
#include "engine/rechazo.h"
#include "modelo/fechaindicada.h"
#include "modelo/numeroindicado.h"

#include <QDate>
#include <QString>
#include <optional>

namespace qv::simulador {

// How the worker contributes from the report date to retirement.
enum class ModoCotizacion {
    Continuada = 1,  // RCot_1 "Suponer cotización continuada"
    DiasMas = 2,     // RCot_2 "Nº de dias que se cotizarán "
    Ninguna = 3,     // RCot_3 "Ninguno más"
};

// The simulator's inputs, named after the inputs that hold them.
struct Simulacion {
    FechaIndicada FNac;
    QDate Fecha2Hoy;                                 // date of the work-life report
    NumeroIndicado EditDiasCot = NumeroIndicado(0);  // contribution at the report date
    NumeroIndicado EditAnysCotL40 = NumeroIndicado(0);
    NumeroIndicado EditMesosCotL40 = NumeroIndicado(0);
    NumeroIndicado ECotAdicional = NumeroIndicado(0);  // days to add
    ModoCotizacion RCot = ModoCotizacion::Continuada;
    NumeroIndicado ECotDiasMas = NumeroIndicado(0);  // days still to come (DiasMas)
    QDate FHCau;                                     // retirement date
    NumeroIndicado ENumHijos = NumeroIndicado(0);
    NumeroIndicado ECotDiasCH = NumeroIndicado(0);
    bool Mutualista = false;
    int Cese = 0;  // 0 voluntary, 1 involuntary
    bool CKMili = false;
    NumeroIndicado EditMili = NumeroIndicado(365);
    bool CKRelacionLaboral = false;  // employment ended (events 17/03/2013 to 30/03/2013)
    // The additional percentage as the user chose it; applied once by the next
    // evaluation, which then clears AdicionalManual.
    int Mas65L27 = 0;
    int R65L27 = 1;  // band 1..3 (R65L27_1..R65L27_3)
    bool AdicionalManual = false;
};

// The first day of Law 27/2011 the simulator takes.
inline const QDate kPrimerDiaL27{2013, 1, 1};

// A new simulation on `hoy`: report date today, retirement date the later of
// today and 01/01/2013, no birth date.
Simulacion NuevaSimulacion(const QDate& hoy);

// The contribution at a date.
struct TotalCotizacion {
    int EditCotFicticia = 0;  // days from the report date (negative when before it)
    int EditTotDiesCot = 0;
    int EditTotAnysCot = 0;
    int EditTotMesosCot = 0;
    int diasCH = 0;      // childcare days credited at the date
    int LTotDiasCH = 0;  // the total with them
    int LTotAnysCH = 0;
    int LTotMesosCH = 0;
};

// CalculaTotalCotizacion2: the report-date contribution and the additional days,
// projected to `fecha` by the contribution mode.
TotalCotizacion CalculaTotalCotizacion2(const Simulacion& s, const QDate& fecha);
// The same assuming continuous contribution whatever the mode (the earliest-date search).
TotalCotizacion CalculaTotalCotizacionContinua(const Simulacion& s, const QDate& fecha);

// Two years contributed within the fifteen before `fecha`, as far as the
// contribution mode tells.
bool CarenciaEspecifica(const Simulacion& s, const QDate& fecha);

// What an evaluation computes.
enum class Pase {
    Completo,  // the evaluation pass with its lines, the additional percentage and the specific period
    Busqueda,  // the searches' test: coefficient, percentage and final percentage only, no lines
};

struct Evaluacion {
    QDate FHCau;
    TotalCotizacion total;
    Intervalo edad;  // at FHCau: AnysiMesos, LEdatAnys, LEdatMesos
    AnysMeses EdadOrdinaria;
    QDate FHCauFicticia;                // the ordinary retirement date
    bool anticipadaHabilitada = false;  // the panel of Cese, Mutualista and CKMili
    bool demoraHabilitada = false;      // the panel of Mas65L27 and its bands
    bool suspensionArt5 = false;        // before 17/03/2013, while art. 5 L27/2011 suspended the rule of 2013

    double CoefEdad = 0;
    double PorcenCot = 0;  // without the additional percentage
    double PorcenAdicional = 0;
    double PorcenFinal = 0;
    bool carenciaEspecifica = true;

    int Mas65L27 = 0;  // years of the additional percentage and their bound
    int Mas65L27Max = 0;
    int R65L27 = 1;

    // The complete pass past the dates: what only it works out, and what the
    // window and the report show.
    bool completa = false;
    double TasaAdicional = 0;                                       // the rate of the band, percent a year
    int anysPosteriores = 0;                                        // complete years after the ordinary date
    std::optional<Estado::CotizacionOrdinaria> Mas65L27Cotizacion;  // what explains them
    Intervalo faltan;                                               // from today to FHCau
    bool jubilacionPasada = false;                                  // FHCau before today

    Historial historial;     // Historial and MemInfo
    ResultadoRegla rechazo;  // a refusal of the rules, to show
};

// The evaluation pass at s.FHCau; `hoy` places the time left to retirement.
// With a manual additional percentage the choice is applied (the caller clears
// AdicionalManual afterwards).
Evaluacion evaluar(const Simulacion& s, const QDate& hoy, Pase pase = Pase::Completo);
// The same at another date, for the searches; the total is projected as `continua` says.
Evaluacion EvaluarEn(const Simulacion& s, const QDate& fecha, const QDate& hoy, Pase pase, bool continua = false);

// Leaving FNac: it must be given, a date, before FHCau and after 1899. A valid
// one is rewritten "dd/mm/yyyy"; an invalid one is emptied.
ResultadoRegla SalirFNac(Simulacion& s);

// A new retirement date: after the birth date and not before 2013. Nothing
// changes when refused.
ResultadoRegla CambioFHCau(Simulacion& s, const QDate& fecha);

// The step buttons.
enum class Paso { MasDia, MasMes, MasAnyo, MenosDia, MenosMes, MenosAnyo };
// Moves FHCau: a month step landing on a missing day rolls to the 1st of the
// next month, a year step moves it back to the month's last day. A backward step
// before 2013 stops on 01/01/2013 and is refused.
ResultadoRegla MoverFHCau(Simulacion& s, Paso paso);

// Leaving the report date typed as `texto`: a date more than sixteen years
// (5840 days) after the birth. Otherwise it goes back to `hoy` and is refused.
ResultadoRegla CambioFecha2Hoy(Simulacion& s, const QString& texto, const QDate& hoy);

// The contribution fields kept in step: days typed, or years and months typed.
void CambioDiasCot(Simulacion& s);
ResultadoRegla CambioAnysMesesCot(Simulacion& s);
// The childcare fields and the days of military service, as in the main window.
ResultadoRegla CambioNumHijos(Simulacion& s);
ResultadoRegla CambioCotDiasCH(Simulacion& s);
ResultadoRegla CambioEditMili(Simulacion& s);

}  // namespace qv::simulador
