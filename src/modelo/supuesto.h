#pragma once
// The case ("supuesto"): everything the user states about one worker. Each field
// is named after the input that shows it. Dates, months, counts, amounts and the
// marks of each month are values read once from their text (FechaIndicada,
// MesIndicado, NumeroIndicado, MonedaMes, TipoBaseMes) and the month keys are
// set by the rules (ClaveMes); the rest is held as the text the input shows,
// because that is what the case file stores.

#include "modelo/anysmeses.h"
#include "modelo/clavemes.h"
#include "modelo/fechaindicada.h"
#include "modelo/importemoneda.h"
#include "modelo/mesindicado.h"
#include "modelo/monedames.h"
#include "modelo/numeroindicado.h"
#include "modelo/tipobasemes.h"

#include <QString>
#include <array>
#include <optional>

namespace qv {

// The month arrays hold 420 months; index 1 is the last month of the period
// (UltMes), index k the month k - 1 months before it. Index 0 is not used.
constexpr int kMaxMeses = 420;
template <class T>
using ArrayMeses = std::array<T, kMaxMeses + 1>;

// One euro in pesetas.
constexpr double kPesetasEuro = 166.386;

// The largest amount a month's base takes; more is refused ("Base errónea").
constexpr double kBaseMaxima = 999999;

enum class Legislacion { LA40, L40, L27 };  // CKLA40, CKL40, CKL27

// RDemora: an additional percentage (the default), a lump sum, or both halved
// (art. 210.2.a, b and c; RD 371/2023).
constexpr int kDemoraPorcentaje = 0;
constexpr int kDemoraTantoAlzado = 1;
constexpr int kDemoraMixta = 2;

struct Supuesto {
    // Identity and benefit.
    QString numexp;
    QString Nombre;
    QString Dni;
    QString Naf;
    FechaIndicada FNac;
    AnysMeses EditEdad{65, 0};  // the age at the causing event
    int ComboPresta = 0;        // 0 "Jubilación", 1 "Incapacidad P. EC"
    int ComboRegimen = 0;       // 0 "General" .. 4 "Empl. Hogar"
    int ComboSitFamiliar = 0;   // 0 unipersonal, 1 cónyuge a cargo, 2 cónyuge no a cargo
    QString Observaciones;
    QString Observaciones2;

    // Dates and period of the regulatory base.
    FechaIndicada FHCau;
    int DesdeMes = 0;  // month of the last month of the period, 0..11
    int DesdeAny = 0;
    MesIndicado UltMes;
    int NumMeses = 0;
    MesIndicado PrimMes;
    int SinAct = 0;
    NumeroIndicado Divisor;

    // Contribution record.
    NumeroIndicado EditDiasCot;
    NumeroIndicado EditAnysCot;
    NumeroIndicado EditAnysCotL40;
    NumeroIndicado EditMesosCotL40;
    NumeroIndicado ESumCar;

    // Legislation and options.
    // Before the first reset no legislation is chosen; it counts as not Law 27/2011,
    // so the very first reset takes the other contribution defaults.
    Legislacion legislacion = Legislacion::LA40;
    bool CKAplicaL40 = false;
    bool CKExcep162 = false;
    int Cese = 0;  // 0 "Voluntario", 1 "Involuntario"
    bool Mutualista = false;
    bool REMar = false;
    bool ProrrateoCoef = false;
    NumeroIndicado EditCoefREM = NumeroIndicado(7);
    bool CKMili = false;
    NumeroIndicado EditMili = NumeroIndicado(365);
    bool ValeMasde65 = false;
    int Mas65 = 0;
    int Mas65L40 = 0;
    int R65L40 = 0;  // 1..3: R65L40_1..R65L40_3 selected; 0 none
    int Mas65L27 = 0;
    int R65L27 = 0;  // 1..3: R65L27_1..R65L27_3 selected; 0 none
    bool CKCompMat = false;
    NumeroIndicado EditNumHijos = NumeroIndicado(0);
    NumeroIndicado ENumHijos = NumeroIndicado(0);
    NumeroIndicado ECotDiasCH = NumeroIndicado(0);
    double ImporteCompGI = 0;  // the grand-invalidity base set by hand (0: taken from the bases)
    int ComboMinReg = 1;       // base type of the fill tools (TiposBase)

    // Income-tax box and kept results.
    NumeroIndicado EPensionF = NumeroIndicado::leer(QStringLiteral("0,00"));
    NumeroIndicado EIRPFPOR = NumeroIndicado::leer(QStringLiteral("0,00"));
    ImporteMoneda EIRPF;  // the withholding and the net pension worked out from the two above
    ImporteMoneda ELiquido;
    // The year and month (two digits) the pension starts: its minimums are those of that month.
    int EAnyPen = 0;
    NumeroIndicado EMesPen = NumeroIndicado::leer(QStringLiteral("01"));
    bool CKConyuge = false;
    NumeroIndicado Rentas = NumeroIndicado(0);
    double LPA = 0;                       // additional percentage for late retirement
    std::optional<double> LComp;          // delay complement of the last calculation
    std::optional<double> LPensionFinal;  // final pension of the last calculation
    QString BaseReguladoraMostrada;       // result texts as last shown, kept in the file
    QString PensionMostrada;
    bool CKTodoEuros = true;   // result in euros (CKTodoEuros) or pesetas (CKTodoPtas)
    NumeroIndicado EBRManual;  // a regulatory base typed by hand (empty or 0: none)
    int RCompGI = 0;           // degree of the grand-invalidity complement: 0 IPT, 1 IPTC, 2 IPA

    // Options of the law in force from 2022.
    int RDemora = kDemoraPorcentaje;  // how the delay complement is taken (art. 210.2)
    bool CKLagunasDT41 = false;       // gap months integrated by DT 41ª (women; men under art. 60.1.b)
    bool CKSubsidio208 = false;       // three months or more on the unemployment subsidy (art. 208.3)
    bool CKDT34_3 = false;            // employment ended before 2022, or by an ERE or agreement of before (DT 34ª.3)

    // File identity.
    QString NombreFichero;      // file name with extension; empty for a new case
    QString DirectorioFichero;  // folder with trailing separator; empty for a new case
    FechaIndicada FCrea;
    FechaIndicada FUAct;  // of the last save, or empty

    // View options set from the configuration at every reset.
    bool OTemporal = true;  // descending entry order
    bool CKVerPtasEuros = false;
    bool CKMinimosEnEuros = true;
    bool CKAvisarTopeMax = true;
    bool CKCambPorMax = true;
    bool CKPenMin = false;
    bool CKPenMax = true;
    bool BasesEnEuros = true;  // grid currency: BotBasesEuros down

    // The monthly bases and their derived keys.
    ArrayMeses<NumeroIndicado> Bases;  // at most 8 characters, or empty
    ArrayMeses<TipoBaseMes> TipoBase;
    ArrayMeses<MonedaMes> MonedaBase;
    ArrayMeses<ClaveMes> AnyMesBase;  // the key of each month of the period and its CPI mark

    // Kept by the calculation: the CPI update index (nothing until the indices are
    // filled), the base in the currency of the result, and the updated base.
    ArrayMeses<std::optional<double>> IndiceAct{};
    ArrayMeses<double> BaseCalculo{};
    ArrayMeses<double> BaseAct{};

    // Inputs enabled by the rules (what the windows show as available).
    bool CompMatHabilitado = false;  // CKCompMat and EditNumHijos

    bool Modificado = false;
    // The period when the bases were last laid out, to detect that it has moved.
    MesIndicado UltMesMemoria;
    MesIndicado PrimMesMemoria;
};

}  // namespace qv
