#pragma once
// The evaluation state: what the rules leave for the result run and for the
// result tab, next to the case.

#include "modelo/anysmeses.h"

#include <QDate>
#include <QString>
#include <optional>

namespace qv {

struct Estado {
    double CoefEdad = 100;       // age reduction coefficient, percent (100 = none)
    double PorcenCot = 0;        // percentage by years, including the additional one
    double PorcenAdicional = 0;  // additional percentage for work after the legal age
    double PorcenInv = 0;        // incapacity percentage
    int NumTrimestres = 0;       // quarters of anticipation that lower the maximum (art. 210.3 or 210.4)
    int MesesAnticipacion = 0;   // months of anticipation of the rules from 2022 (art. 207.2, 208.2)
    AnysMeses EdadOrdinaria;     // legal age at the ordinary date
    QDate FechaOrdinaria;        // ordinary retirement date
    double FactorFEI = 1;        // intergenerational-equity factor
    double AnysPorcen = 0;       // years counted for the percentage
    double AnysCoef = 0;         // years counted for the reduction coefficient

    // Voluntary early retirement from 2024 (art. 210.3): when the pension before
    // the reduction exceeds the maximum, the reduction is taken on the maximum.
    // In 2024 and 2025 by the coefficients of DT 34ª.2, never giving less than the
    // rules of 2021 (DT 34ª.1); from 2026 the Social Security takes the whole
    // coefficient of art. 208.2, and the reading of DT 34ª.1 is only shown. The
    // people of DT 34ª.3 keep the rules of 2021 when they give more.
    struct ReduccionSobreMaximo {
        enum class Regla2021 { Suelo, Protegido, Discutida };
        double coefMaximo = 100;         // percent of the maximum kept
        QString linea;                   // the table row, as the log names it
        std::optional<double> coef2021;  // DT 34ª.1: the quarterly coefficient of 2021
        int trimestres2021 = 0;          // and the quarters that lowered the maximum then
        Regla2021 regla2021 = Regla2021::Suelo;
        // The other reading from 2026 to 2033: the DT 34ª.2 table of the year.
        std::optional<double> coefTablaDT34;
        QString lineaTablaDT34;
    };
    std::optional<ReduccionSobreMaximo> SobreMaximo;

    // The coefficient and percentage the evaluation settled, as its boxes show
    // them: empty until a rule settles them, and each keeps what the last rule
    // left there. A refusal settles 0 and may leave the working figures above.
    std::optional<double> CoefFijado;
    std::optional<double> PorcenFijado;
    std::optional<double> PorcenFinal;  // coefficient x percentage x factor, once the evaluation reaches it
    bool AnysDerivados = false;         // AnysPorcen and AnysCoef were derived from the days
    // The years of the last derivation that found days contributed: the caption
    // beside the days keeps them when the days go back to zero.
    struct AnysConDias {
        double porcentaje = 0;
        double coeficiente = 0;
    };
    std::optional<AnysConDias> UltimosAnysConDias;
    bool SuspensionArt5 = false;           // the rule of 2013 suspended by art. 5 L27/2011 until 16/03/2013
    std::optional<int> EdadMinimaExigida;  // the minimum age a refusing rule puts in the case's age

    // Delayed retirement from 2022 (art. 210.2).
    bool DemoraMedioAnyo = false;       // more than six months after two or more complete years (from 01/04/2025)
    AnysMeses CotizacionEdadOrdinaria;  // contribution at the ordinary date
    double AnysTantoAlzado = 0;         // years the lump sum is paid for; 0 when none is chosen

    // Upper bounds of the years after the ordinary age, set by PonerCKMasde65.
    int Mas65L27Max = 0;
    int Mas65L40Max = 0;
    // The days contributed at the ordinary date and the complete years after it,
    // which explain the years after the ordinary age (Law 27/2011, Law 40/2007).
    struct CotizacionOrdinaria {
        QDate fecha;
        double dias = 0;
        int anys = 0;
        int posteriores = 0;
        bool carencia = false;  // the qualifying period reached at that date
    };
    std::optional<CotizacionOrdinaria> Mas65L27Cotizacion;
    std::optional<CotizacionOrdinaria> Mas65L40Cotizacion;
};

}  // namespace qv
