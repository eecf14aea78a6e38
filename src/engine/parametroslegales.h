#pragma once
// The law as dated parameters: the day counts, the key dates and every scale or
// threshold of the rules, each table a list of rows "from this date, these
// values" carrying the article and the BOE text that set them, and one lookup
// of the row in force on a date. A figure of the law is written here once.

#include "modelo/anysmeses.h"

#include <QDate>
#include <algorithm>
#include <span>

namespace qv {

// ---------------------------------------------------------------------------
// Rows and the lookup

// Where a row's figures are written. `boe` is empty where the text could not be
// read against the BOE; the article alone is named then.
struct FuenteLegal {
    const char* articulo;
    const char* boe;
};

inline constexpr const char* BoeTRLGSS = "BOE-A-2015-11724";    // RDLeg 8/2015
inline constexpr const char* BoeLGSS1994 = "BOE-A-1994-14960";  // RDLeg 1/1994
inline constexpr const char* BoeLey24_1997 = "BOE-A-1997-15810";
inline constexpr const char* BoeLey40_2007 = "BOE-A-2007-20910";
inline constexpr const char* BoeLey27_2011 = "BOE-A-2011-13242";
inline constexpr const char* BoeLey21_2021 = "BOE-A-2021-21652";
inline constexpr const char* BoeRDL2_2023 = "BOE-A-2023-6967";
inline constexpr const char* BoeRDL11_2024 = "BOE-A-2024-26917";

template <class Valores>
struct FilaLegal {
    QDate desde;
    Valores valores;
    FuenteLegal fuente;
};

template <class Valores>
using TablaLegal = std::span<const FilaLegal<Valores>>;

// The row in force on `fecha`: the last one whose `desde` is not after it; none
// before the first row or for an invalid date. Rows are in date order.
template <class Valores>
const FilaLegal<Valores>* enVigor(TablaLegal<Valores> tabla, const QDate& fecha)
{
    const auto despues =
        std::upper_bound(tabla.begin(), tabla.end(), fecha,
                         [](const QDate& f, const FilaLegal<Valores>& fila) { return f < fila.desde; });
    return despues == tabla.begin() ? nullptr : &*(despues - 1);
}

// A Gregorian date as a constant, so that the tables are built at compile time.
constexpr QDate Dia(int anyo, int mes, int dia)
{
    const int a = (14 - mes) / 12;
    const qint64 y = qint64(anyo) + 4800 - a;
    const qint64 m = mes + 12 * a - 3;
    return QDate::fromJulianDay(dia + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045);
}

// The first of January of `anyo`: the rows of the yearly tables start there.
constexpr QDate PrimeroDeEnero(int anyo)
{
    return Dia(anyo, 1, 1);
}

// ---------------------------------------------------------------------------
// Day counts

constexpr double DiasAnyo = 365.0;
constexpr double DiasMes = 30.41666;  // this decimal, not 365 / 12
// Fifteen years: the general qualifying period of retirement.
constexpr double DiasCarencia = 15 * DiasAnyo;
// Two years within the years before the causing event: the specific qualifying period.
constexpr double DiasCarenciaEspecifica = 2 * DiasAnyo;

// ---------------------------------------------------------------------------
// Key dates

// The Social Security system replaced the old-age insurance (SOVI) from this day.
inline constexpr QDate kInicioSistema1967 = Dia(1967, 1, 1);
// The part-time rule of RDL 15/1998 from this day.
inline constexpr QDate kInicioParcialRDL15_1998 = Dia(1999, 3, 1);
// Law 24/1997 widens the period of the regulatory base from this day.
inline constexpr QDate kInicioLey24_1997 = Dia(1997, 8, 5);
// Law 40/2007 applies to the causing events from this day.
inline constexpr QDate kInicioLey40_2007 = Dia(2008, 1, 1);
// The last month of the period is the one before the causing event up to 2009 and
// the one before that from this day.
inline constexpr QDate kUltimoMesAnteriorAlPrevio = Dia(2010, 1, 1);
// Law 27/2011 applies to the causing events from this day.
inline constexpr QDate kInicioLey27_2011 = Dia(2013, 1, 1);
// Workers born before 1948 kept the ordinary age of 65 and a month for an
// ordinary date before 01/04/2013.
inline constexpr QDate kFinEdad65y1Mes = Dia(2013, 4, 1);
inline constexpr QDate kNacidosAntesEdad65y1Mes = Dia(1948, 1, 1);
// Art. 5 of Law 27/2011 was suspended until 16/03/2013; until 30/03/2013 the
// quarterly rule is only for some (the self-employed regimes in the main
// calculation; those whose employment had not ended in the simulator).
inline constexpr QDate kFinSuspensionArt5 = Dia(2013, 3, 17);
constexpr bool EnSuspensionArt5(const QDate& fecha)
{
    return fecha < kFinSuspensionArt5;
}
inline constexpr QDate kTrimestralTodos = Dia(2013, 3, 31);
// The maternity complement (art. 60, Law 48/2015) for pensions caused from this
// day, until the gender-gap complement replaced it after 03/02/2021 (RDL 3/2021).
inline constexpr QDate kInicioComplementoMaternidad = Dia(2016, 1, 1);
inline constexpr QDate kFinComplementoMaternidad = Dia(2021, 2, 3);
// The total incapacity under 60 keeps the minimum pension of its table from
// this day; before it, 55 % of the minimum base.
inline constexpr QDate kMinimoIncapacidadTotalMenor60 = Dia(2019, 1, 1);
// Law 21/2021 applies to the causing events from this day: the monthly
// early-retirement tables and the new delayed-retirement rule.
inline constexpr QDate kInicioLey21_2021 = Dia(2022, 1, 1);
// The law before 2013 kept by DT 4ª.5 for causing events before this day.
inline constexpr QDate kFinDT4_5 = Dia(2022, 1, 1);
// RDL 2/2023: arts. 247 and 248.3 as worded from this day count part-time work whole.
inline constexpr QDate kParcialCompletoRDL2_2023 = Dia(2023, 10, 1);
// RDL 11/2024: half-years of delay count from this day.
inline constexpr QDate kDemoraMediosAnys = Dia(2025, 4, 1);

// ---------------------------------------------------------------------------
// Ordinary retirement age (TRLGSS DT 7ª)

// A contribution of at least `cotizacion65` (as whole days `diasCotizacion65`)
// keeps the age of 65; otherwise the age is `edad`.
struct EdadLegalDelAnyo {
    AnysMeses cotizacion65;
    int diasCotizacion65;
    AnysMeses edad;
};
// One row a year from 2013; before it the age is 65, after 2027 the last row.
extern const TablaLegal<EdadLegalDelAnyo> TablaEdadLegal;

// ---------------------------------------------------------------------------
// Percentage by years of contribution

// Law 27/2011: 50 at fifteen years, then `a` months at `tasa1` and `b` months
// at `tasa2`, reaching 100.
struct EscalaL27 {
    int a = 0;
    int b = 0;
    double tasa1 = 0;
    double tasa2 = 0;
    bool transitoria = false;  // a row of the transitional years 2013 to 2026
};
// DT 9ª for 2013 to 2026, art. 210.1 from 2027.
extern const TablaLegal<EscalaL27> TablaEscalaL27;

// The scale of the law before 2013: 50 at fifteen years, 3 a year
// up to 25 and 2 a year after; `anysSobre15` counts the years above fifteen.
constexpr double PorcentajeEscalaAnterior(double anysSobre15)
{
    return anysSobre15 <= 10 ? 50 + 3 * anysSobre15 : 80 + 2 * (anysSobre15 - 10);
}

// ---------------------------------------------------------------------------
// Period of the regulatory base of retirement

// Months of the period by the causing-event date: Law 27/2011 (DT 8ª), and Law
// 40/2007 with the law before it (Law 24/1997).
extern const TablaLegal<int> TablaMesesL27;
extern const TablaLegal<int> TablaMesesL40;
// Before the first row of each table.
inline constexpr int kMesesL27AntesDeTabla = 300;
inline constexpr int kMesesL40AntesDeTabla = 96;
// The long-career exception keeps the months of the law before 2013;
// 0 from 2022, when it no longer applies.
extern const TablaLegal<int> TablaMesesExcepcion162;

// RDL 2/2023: the `mejores` highest of the updated bases of the last `meses`
// months over `divisor` (DT 40ª for 2026 to 2036, art. 209.1 from 2037).
struct BaseReguladoraDelAnyo {
    int mejores;
    int meses;
    double divisor;
};
extern const TablaLegal<BaseReguladoraDelAnyo> TablaBaseReguladora;

// The rule of 1 January 2023 compared with it (DT 4ª.7): the bases of the last
// `meses` months over `divisor`; `meses` 0 from 2044, when it no longer applies.
struct BaseAnteriorDelAnyo {
    int meses;
    double divisor;
};
extern const TablaLegal<BaseAnteriorDelAnyo> TablaBaseAnterior;

// ---------------------------------------------------------------------------
// Qualifying periods of retirement

// Days the generic qualifying period asks by the causing-event date under Law
// 40/2007: the extra-payment days leave the count half a year at a time up to
// the fifteen whole years. None before the first row.
extern const TablaLegal<int> TablaMinimoDiasCarencia;

// Years of the window before the causing event in which the specific qualifying
// period is sought, widened by Law 24/1997.
extern const TablaLegal<int> TablaAnysCarenciaEspecifica;
inline constexpr int kAnysCarenciaEspecificaAntesDeTabla = 8;

// ---------------------------------------------------------------------------
// Early retirement

// The contribution bands of the early-retirement tables of Law 27/2011 and of
// Law 21/2021: band n from its figure up to the next one.
inline constexpr int kTramosAnticipada = 4;
inline constexpr AnysMeses kTramosCotizacionAnticipada[kTramosAnticipada] = {{0, 0}, {38, 6}, {41, 6}, {44, 6}};

// Law 27/2011 (arts. 207.1 and 208.1): `anys` years of effective contribution and
// an age at most `margen` years below the ordinary one, by the kind of cessation.
struct RequisitosAnticipada {
    int anysVoluntaria;
    int margenVoluntaria;
    int anysInvoluntaria;
    int margenInvoluntaria;
};
extern const TablaLegal<RequisitosAnticipada> TablaRequisitosAnticipada;

// Law 27/2011 until 2021: percent per quarter of anticipation by band.
struct ReduccionTrimestral {
    double voluntaria[kTramosAnticipada];
    double involuntaria[kTramosAnticipada];
};
extern const TablaLegal<ReduccionTrimestral> TablaReduccionTrimestral;

// Law 21/2021: percent of reduction for each month or fraction of anticipation
// (row n - 1 is n months) by band, art. 207.2 for involuntary cessation and
// art. 208.2 for voluntary.
inline constexpr int kMesesInvoluntaria = 48;
inline constexpr int kMesesVoluntaria = 24;
struct ReduccionMensual {
    double involuntaria[kMesesInvoluntaria][kTramosAnticipada];
    double voluntaria[kMesesVoluntaria][kTramosAnticipada];
};
extern const TablaLegal<ReduccionMensual> TablaReduccionMensual;

// Voluntary cessation from 2024: the reduction taken on the maximum pension
// (art. 210.3), one row a year. `tabla` is the column of the year in the DT 34ª.2
// table (by band, row n - 1 for n months) while `conTabla`; `coeficienteEntero`
// takes the whole art. 208.2 reduction on the maximum instead.
struct SobreMaximoDelAnyo {
    bool conTabla;
    bool coeficienteEntero;
    double tabla[kTramosAnticipada][kMesesVoluntaria];
};
// No row before 2024: the maximum is lowered per quarter then.
extern const TablaLegal<SobreMaximoDelAnyo> TablaSobreMaximo;

// Percent per year of anticipation by the years counted. A band starts at `desde`,
// itself included unless `desdeExcluido`.
struct TramoAnual {
    double desde;
    bool desdeExcluido;
    double mutualista;
    double otros;
};
using TramosAnuales = std::span<const TramoAnual>;
// The per-year rules are chosen by the legislation of the case, not by its date:
// each is a single row. Law 40/2007 as kept for Law 27/2011 cases; Law 40/2007
// and the legislation before it; the old mutualist rule inside Law 27/2011.
extern const FilaLegal<TramosAnuales> TramosAnualesL4027;
extern const FilaLegal<TramosAnuales> TramosAnualesL40;
extern const FilaLegal<TramosAnuales> TramosAnualesMutualistaL27;
// A mutualist's voluntary cessation: percent per year before 65 (LGSS 1994 DT 3ª).
inline constexpr double kCoefMutualistaVoluntario = 8;

// ---------------------------------------------------------------------------
// Childcare credit: days credited per child by the year of the date, the
// credit growing from 112 days in 2013 to 270 from 2019 on.
extern const TablaLegal<int> TablaDiasPorHijo;
inline constexpr int kDiasHijoCompleto = 270;
inline constexpr int kMaxDiasCH = 1825;

}  // namespace qv
