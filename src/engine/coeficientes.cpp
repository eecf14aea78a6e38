#include "engine/coeficientes.h"

#include "common/redondeo.h"
#include "common/texts.h"
#include "engine/cotizacion.h"
#include "engine/edadlegal.h"
#include "engine/fechas.h"

#include <QStringView>
#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// Law 27/2011 (TRLGSS art. 208): percent per quarter of anticipation by the
// contribution, for voluntary and involuntary cessation.
struct TramoTrimestral {
    double desde;  // contribution, AnysMesos
    double voluntario;
    double involuntario;
    QStringView lineaVoluntario;
    QStringView lineaInvoluntario;
};
constexpr TramoTrimestral kCoefTrimestre[] = {
    {0, 2.000, 1.875, u"Menos de 38 años 6 meses  se aplica: 2.000", u"Menos de 38 años 6 meses  se aplica: 1.875"},
    {38.06, 1.875, 1.750, u"Entre 38 a. y 6 meses hasta 41 a. y 6 meses  se aplica: 1.875",
     u"Entre 38 a. y 6 meses hasta 41 a. y 6 meses  se aplica: 1.750"},
    {41.06, 1.750, 1.625, u"Entre 41 a. y 6 meses hasta 44 a. y 6 meses  se aplica: 1.750",
     u"Entre 41 a. y 6 meses hasta 44 a. y 6 meses  se aplica: 1.625"},
    {44.06, 1.625, 1.500, u"A partir de 44 años y 6 meses se aplica: 1.625",
     u"A partir de 44 años y 6 meses se aplica: 1.500"},
};

// TRLGSS as amended by Law 21/2021, for causing events from 2022: percent of
// reduction for each month or fraction of anticipation (row n - 1 is n months),
// by the contribution bands of the quarterly table above (art. 207.2 involuntary,
// art. 208.2 voluntary), and the voluntary reduction taken on the maximum pension
// in the years 2024 to 2033 (DT 34ª.2), the art. 208.2 table from 2034.
constexpr double kReduccionInvoluntaria[48][4] = {
    {0.63, 0.58, 0.54, 0.50},      // 1
    {1.25, 1.17, 1.08, 1.00},      // 2
    {1.88, 1.75, 1.63, 1.50},      // 3
    {2.50, 2.33, 2.17, 2.00},      // 4
    {3.13, 2.92, 2.71, 2.50},      // 5
    {3.75, 3.50, 3.25, 3.00},      // 6
    {4.19, 4.00, 3.81, 3.62},      // 7
    {4.40, 4.20, 4.00, 3.80},      // 8
    {4.63, 4.42, 4.21, 4.00},      // 9
    {4.89, 4.67, 4.44, 4.22},      // 10
    {5.18, 4.94, 4.71, 4.47},      // 11
    {5.50, 5.25, 5.00, 4.75},      // 12
    {5.87, 5.60, 5.33, 5.07},      // 13
    {6.29, 6.00, 5.71, 5.43},      // 14
    {6.77, 6.46, 6.15, 5.85},      // 15
    {7.33, 7.00, 6.67, 6.33},      // 16
    {8.00, 7.64, 7.27, 6.91},      // 17
    {8.80, 8.40, 8.00, 7.60},      // 18
    {9.78, 9.33, 8.89, 8.40},      // 19
    {11.00, 10.50, 10.00, 9.20},   // 20
    {12.57, 12.00, 11.38, 10.00},  // 21
    {13.75, 12.83, 11.92, 11.00},  // 22
    {14.38, 13.42, 12.46, 11.50},  // 23
    {15.00, 14.00, 13.00, 12.00},  // 24
    {15.63, 14.58, 13.54, 12.50},  // 25
    {16.25, 15.17, 14.08, 13.00},  // 26
    {16.88, 15.75, 14.63, 13.50},  // 27
    {17.50, 16.33, 15.17, 14.00},  // 28
    {18.13, 16.92, 15.71, 14.50},  // 29
    {18.75, 17.50, 16.25, 15.00},  // 30
    {19.38, 18.08, 16.79, 15.50},  // 31
    {20.00, 18.67, 17.33, 16.00},  // 32
    {20.63, 19.25, 17.88, 16.50},  // 33
    {21.25, 19.83, 18.42, 17.00},  // 34
    {21.88, 20.42, 18.96, 17.50},  // 35
    {22.50, 21.00, 19.50, 18.00},  // 36
    {23.13, 21.58, 20.04, 18.50},  // 37
    {23.75, 22.17, 20.58, 19.00},  // 38
    {24.38, 22.75, 21.13, 19.50},  // 39
    {25.00, 23.33, 21.67, 20.00},  // 40
    {25.63, 23.92, 22.21, 20.50},  // 41
    {26.25, 24.50, 22.75, 21.00},  // 42
    {26.88, 25.08, 23.29, 21.50},  // 43
    {27.50, 25.67, 23.83, 22.00},  // 44
    {28.13, 26.25, 24.38, 22.50},  // 45
    {28.75, 26.83, 24.92, 23.00},  // 46
    {29.38, 27.42, 25.46, 23.50},  // 47
    {30.00, 28.00, 26.00, 24.00},  // 48
};
constexpr double kReduccionVoluntaria[24][4] = {
    {3.26, 3.11, 2.96, 2.81},      // 1
    {3.38, 3.23, 3.08, 2.92},      // 2
    {3.52, 3.36, 3.20, 3.04},      // 3
    {3.67, 3.50, 3.33, 3.17},      // 4
    {3.83, 3.65, 3.48, 3.30},      // 5
    {4.00, 3.82, 3.64, 3.45},      // 6
    {4.19, 4.00, 3.81, 3.62},      // 7
    {4.40, 4.20, 4.00, 3.80},      // 8
    {4.63, 4.42, 4.21, 4.00},      // 9
    {4.89, 4.67, 4.44, 4.22},      // 10
    {5.18, 4.94, 4.71, 4.47},      // 11
    {5.50, 5.25, 5.00, 4.75},      // 12
    {5.87, 5.60, 5.33, 5.07},      // 13
    {6.29, 6.00, 5.71, 5.43},      // 14
    {6.77, 6.46, 6.15, 5.85},      // 15
    {7.33, 7.00, 6.67, 6.33},      // 16
    {8.00, 7.64, 7.27, 6.91},      // 17
    {8.80, 8.40, 8.00, 7.60},      // 18
    {9.78, 9.33, 8.89, 8.40},      // 19
    {11.00, 10.50, 10.00, 9.20},   // 20
    {12.57, 12.00, 11.43, 10.00},  // 21
    {14.67, 14.00, 13.33, 11.00},  // 22
    {17.60, 16.50, 15.00, 12.00},  // 23
    {21.00, 19.00, 17.00, 13.00},  // 24
};
constexpr int kPrimerAnyoSobreMaximo = 2024;
constexpr int kAnysSobreMaximo = 10;
// From 2026 the Social Security takes the whole art. 208.2 coefficient on the
// maximum and no longer the DT 34ª.2 table (its own simulator says so).
constexpr int kPrimerAnyoCoeficienteEntero = 2026;
constexpr double kReduccionSobreMaximo[4][24][kAnysSobreMaximo] = {
    {
        {0.78, 1.05, 1.33, 1.60, 1.88, 2.16, 2.43, 2.71, 2.98, 3.26},         // 1
        {0.79, 1.08, 1.36, 1.65, 1.94, 2.23, 2.52, 2.80, 3.09, 3.38},         // 2
        {0.80, 1.10, 1.41, 1.71, 2.01, 2.31, 2.61, 2.92, 3.22, 3.52},         // 3
        {1.27, 1.53, 1.80, 2.07, 2.34, 2.60, 2.87, 3.14, 3.40, 3.67},         // 4
        {1.28, 1.57, 1.85, 2.13, 2.42, 2.70, 2.98, 3.26, 3.55, 3.83},         // 5
        {1.30, 1.60, 1.90, 2.20, 2.50, 2.80, 3.10, 3.40, 3.70, 4.00},         // 6
        {1.77, 2.04, 2.31, 2.58, 2.85, 3.11, 3.38, 3.65, 3.92, 4.19},         // 7
        {1.79, 2.08, 2.37, 2.66, 2.95, 3.24, 3.53, 3.82, 4.11, 4.40},         // 8
        {1.81, 2.13, 2.44, 2.75, 3.07, 3.38, 3.69, 4.00, 4.32, 4.63},         // 9
        {2.29, 2.58, 2.87, 3.16, 3.45, 3.73, 4.02, 4.31, 4.60, 4.89},         // 10
        {2.32, 2.64, 2.95, 3.27, 3.59, 3.91, 4.23, 4.54, 4.86, 5.18},         // 11
        {2.35, 2.70, 3.05, 3.40, 3.75, 4.10, 4.45, 4.80, 5.15, 5.50},         // 12
        {2.84, 3.17, 3.51, 3.85, 4.19, 4.52, 4.86, 5.20, 5.53, 5.87},         // 13
        {2.88, 3.26, 3.64, 4.02, 4.40, 4.77, 5.15, 5.53, 5.91, 6.29},         // 14
        {2.93, 3.35, 3.78, 4.21, 4.64, 5.06, 5.49, 5.92, 6.34, 6.77},         // 15
        {3.43, 3.87, 4.30, 4.73, 5.17, 5.60, 6.03, 6.46, 6.90, 7.33},         // 16
        {3.50, 4.00, 4.50, 5.00, 5.50, 6.00, 6.50, 7.00, 7.50, 8.00},         // 17
        {3.58, 4.16, 4.74, 5.32, 5.90, 6.48, 7.06, 7.64, 8.22, 8.80},         // 18
        {4.13, 4.76, 5.38, 6.01, 6.64, 7.27, 7.90, 8.52, 9.15, 9.78},         // 19
        {4.25, 5.00, 5.75, 6.50, 7.25, 8.00, 8.75, 9.50, 10.25, 11.00},       // 20
        {4.41, 5.31, 6.22, 7.13, 8.04, 8.94, 9.85, 10.76, 11.66, 12.57},      // 21
        {5.07, 6.13, 7.20, 8.27, 9.34, 10.40, 11.47, 12.54, 13.60, 14.67},    // 22
        {5.36, 6.72, 8.08, 9.44, 10.80, 12.16, 13.52, 14.88, 16.24, 17.60},   // 23
        {5.70, 7.40, 9.10, 10.80, 12.50, 14.20, 15.90, 17.60, 19.30, 21.00},  // 24
    },
    {
        {0.76, 1.02, 1.28, 1.54, 1.81, 2.07, 2.33, 2.59, 2.85, 3.11},         // 1
        {0.77, 1.05, 1.32, 1.59, 1.87, 2.14, 2.41, 2.68, 2.96, 3.23},         // 2
        {0.79, 1.07, 1.36, 1.64, 1.93, 2.22, 2.50, 2.79, 3.07, 3.36},         // 3
        {1.25, 1.50, 1.75, 2.00, 2.25, 2.50, 2.75, 3.00, 3.25, 3.50},         // 4
        {1.27, 1.53, 1.80, 2.06, 2.33, 2.59, 2.86, 3.12, 3.39, 3.65},         // 5
        {1.28, 1.56, 1.85, 2.13, 2.41, 2.69, 2.97, 3.26, 3.54, 3.82},         // 6
        {1.75, 2.00, 2.25, 2.50, 2.75, 3.00, 3.25, 3.50, 3.75, 4.00},         // 7
        {1.77, 2.04, 2.31, 2.58, 2.85, 3.12, 3.39, 3.66, 3.93, 4.20},         // 8
        {1.79, 2.08, 2.38, 2.67, 2.96, 3.25, 3.54, 3.84, 4.13, 4.42},         // 9
        {2.27, 2.53, 2.80, 3.07, 3.34, 3.60, 3.87, 4.14, 4.40, 4.67},         // 10
        {2.29, 2.59, 2.88, 3.18, 3.47, 3.76, 4.06, 4.35, 4.65, 4.94},         // 11
        {2.33, 2.65, 2.98, 3.30, 3.63, 3.95, 4.28, 4.60, 4.93, 5.25},         // 12
        {2.81, 3.12, 3.43, 3.74, 4.05, 4.36, 4.67, 4.98, 5.29, 5.60},         // 13
        {2.85, 3.20, 3.55, 3.90, 4.25, 4.60, 4.95, 5.30, 5.65, 6.00},         // 14
        {2.90, 3.29, 3.69, 4.08, 4.48, 4.88, 5.27, 5.67, 6.06, 6.46},         // 15
        {3.40, 3.80, 4.20, 4.60, 5.00, 5.40, 5.80, 6.20, 6.60, 7.00},         // 16
        {3.46, 3.93, 4.39, 4.86, 5.32, 5.78, 6.25, 6.71, 7.18, 7.64},         // 17
        {3.54, 4.08, 4.62, 5.16, 5.70, 6.24, 6.78, 7.32, 7.86, 8.40},         // 18
        {4.08, 4.67, 5.25, 5.83, 6.42, 7.00, 7.58, 8.16, 8.75, 9.33},         // 19
        {4.20, 4.90, 5.60, 6.30, 7.00, 7.70, 8.40, 9.10, 9.80, 10.50},        // 20
        {4.35, 5.20, 6.05, 6.90, 7.75, 8.60, 9.45, 10.30, 11.15, 12.00},      // 21
        {5.00, 6.00, 7.00, 8.00, 9.00, 10.00, 11.00, 12.00, 13.00, 14.00},    // 22
        {5.25, 6.50, 7.75, 9.00, 10.25, 11.50, 12.75, 14.00, 15.25, 16.50},   // 23
        {5.50, 7.00, 8.50, 10.00, 11.50, 13.00, 14.50, 16.00, 17.50, 19.00},  // 24
    },
    {
        {0.75, 0.99, 1.24, 1.48, 1.73, 1.98, 2.22, 2.47, 2.71, 2.96},        // 1
        {0.76, 1.02, 1.27, 1.53, 1.79, 2.05, 2.31, 2.56, 2.82, 3.08},        // 2
        {0.77, 1.04, 1.31, 1.58, 1.85, 2.12, 2.39, 2.66, 2.93, 3.20},        // 3
        {1.23, 1.47, 1.70, 1.93, 2.17, 2.40, 2.63, 2.86, 3.10, 3.33},        // 4
        {1.25, 1.50, 1.74, 1.99, 2.24, 2.49, 2.74, 2.98, 3.23, 3.48},        // 5
        {1.26, 1.53, 1.79, 2.06, 2.32, 2.58, 2.85, 3.11, 3.38, 3.64},        // 6
        {1.73, 1.96, 2.19, 2.42, 2.66, 2.89, 3.12, 3.35, 3.58, 3.81},        // 7
        {1.75, 2.00, 2.25, 2.50, 2.75, 3.00, 3.25, 3.50, 3.75, 4.00},        // 8
        {1.77, 2.04, 2.31, 2.58, 2.86, 3.13, 3.40, 3.67, 3.94, 4.21},        // 9
        {2.24, 2.49, 2.73, 2.98, 3.22, 3.46, 3.71, 3.95, 4.20, 4.44},        // 10
        {2.27, 2.54, 2.81, 3.08, 3.36, 3.63, 3.90, 4.17, 4.44, 4.71},        // 11
        {2.30, 2.60, 2.90, 3.20, 3.50, 3.80, 4.10, 4.40, 4.70, 5.00},        // 12
        {2.78, 3.07, 3.35, 3.63, 3.92, 4.20, 4.48, 4.76, 5.05, 5.33},        // 13
        {2.82, 3.14, 3.46, 3.78, 4.11, 4.43, 4.75, 5.07, 5.39, 5.71},        // 14
        {2.87, 3.23, 3.60, 3.96, 4.33, 4.69, 5.06, 5.42, 5.79, 6.15},        // 15
        {3.37, 3.73, 4.10, 4.47, 4.84, 5.20, 5.57, 5.94, 6.30, 6.67},        // 16
        {3.43, 3.85, 4.28, 4.71, 5.14, 5.56, 5.99, 6.42, 6.84, 7.27},        // 17
        {3.50, 4.00, 4.50, 5.00, 5.50, 6.00, 6.50, 7.00, 7.50, 8.00},        // 18
        {4.04, 4.58, 5.12, 5.66, 6.20, 6.73, 7.27, 7.81, 8.35, 8.89},        // 19
        {4.15, 4.80, 5.45, 6.10, 6.75, 7.40, 8.05, 8.70, 9.35, 10.00},       // 20
        {4.29, 5.09, 5.88, 6.67, 7.47, 8.26, 9.05, 9.84, 10.64, 11.43},      // 21
        {4.93, 5.87, 6.80, 7.73, 8.67, 9.60, 10.53, 11.46, 12.40, 13.33},    // 22
        {5.10, 6.20, 7.30, 8.40, 9.50, 10.60, 11.70, 12.80, 13.90, 15.00},   // 23
        {5.30, 6.60, 7.90, 9.20, 10.50, 11.80, 13.10, 14.40, 15.70, 17.00},  // 24
    },
    {
        {0.73, 0.96, 1.19, 1.42, 1.66, 1.89, 2.12, 2.35, 2.58, 2.81},      // 1
        {0.74, 0.98, 1.23, 1.47, 1.71, 1.95, 2.19, 2.44, 2.68, 2.92},      // 2
        {0.75, 1.01, 1.26, 1.52, 1.77, 2.02, 2.28, 2.53, 2.79, 3.04},      // 3
        {1.22, 1.43, 1.65, 1.87, 2.09, 2.30, 2.52, 2.74, 2.95, 3.17},      // 4
        {1.23, 1.46, 1.69, 1.92, 2.15, 2.38, 2.61, 2.84, 3.07, 3.30},      // 5
        {1.25, 1.49, 1.74, 1.98, 2.23, 2.47, 2.72, 2.96, 3.21, 3.45},      // 6
        {1.71, 1.92, 2.14, 2.35, 2.56, 2.77, 2.98, 3.20, 3.41, 3.62},      // 7
        {1.73, 1.96, 2.19, 2.42, 2.65, 2.88, 3.11, 3.34, 3.57, 3.80},      // 8
        {1.75, 2.00, 2.25, 2.50, 2.75, 3.00, 3.25, 3.50, 3.75, 4.00},      // 9
        {2.22, 2.44, 2.67, 2.89, 3.11, 3.33, 3.55, 3.78, 4.00, 4.22},      // 10
        {2.25, 2.49, 2.74, 2.99, 3.24, 3.48, 3.73, 3.98, 4.22, 4.47},      // 11
        {2.28, 2.55, 2.83, 3.10, 3.38, 3.65, 3.93, 4.20, 4.48, 4.75},      // 12
        {2.76, 3.01, 3.27, 3.53, 3.79, 4.04, 4.30, 4.56, 4.81, 5.07},      // 13
        {2.79, 3.09, 3.38, 3.67, 3.97, 4.26, 4.55, 4.84, 5.14, 5.43},      // 14
        {2.84, 3.17, 3.51, 3.84, 4.18, 4.51, 4.85, 5.18, 5.52, 5.85},      // 15
        {3.33, 3.67, 4.00, 4.33, 4.67, 5.00, 5.33, 5.66, 6.00, 6.33},      // 16
        {3.39, 3.78, 4.17, 4.56, 4.96, 5.35, 5.74, 6.13, 6.52, 6.91},      // 17
        {3.46, 3.92, 4.38, 4.84, 5.30, 5.76, 6.22, 6.68, 7.14, 7.60},      // 18
        {3.99, 4.48, 4.97, 5.46, 5.95, 6.44, 6.93, 7.42, 7.91, 8.40},      // 19
        {4.07, 4.64, 5.21, 5.78, 6.35, 6.92, 7.49, 8.06, 8.63, 9.20},      // 20
        {4.15, 4.80, 5.45, 6.10, 6.75, 7.40, 8.05, 8.70, 9.35, 10.00},     // 21
        {4.70, 5.40, 6.10, 6.80, 7.50, 8.20, 8.90, 9.60, 10.30, 11.00},    // 22
        {4.80, 5.60, 6.40, 7.20, 8.00, 8.80, 9.60, 10.40, 11.20, 12.00},   // 23
        {4.90, 5.80, 6.70, 7.60, 8.50, 9.40, 10.30, 11.20, 12.10, 13.00},  // 24
    },
};
const QStringView kNombresTramo[] = {
    u"menos de 38 años 6 meses",
    u"entre 38 a. y 6 meses hasta 41 a. y 6 meses",
    u"entre 41 a. y 6 meses hasta 44 a. y 6 meses",
    u"a partir de 44 años y 6 meses",
};

// Percent per year of anticipation by the years counted. A band starts at `desde`,
// itself included unless `desdeExcluido`.
struct TramoAnual {
    double desde;
    bool desdeExcluido;
    double mutualista;
    double otros;
};
// Law 40/2007 (LGSS 1994, art. 161 bis.2), 8 for mutualists below 30 years (DT 3ª).
// As kept for Law 27/2011 cases: over 39 years is 6.
constexpr TramoAnual kCoefAnualL4027[] = {
    {0, false, 8, 0}, {30, false, 7.5, 7.5}, {35, false, 7, 7}, {38, false, 6.5, 6.5}, {39, true, 6, 6},
};
// Law 40/2007 and the legislation before it: 40 years and over is 6.
constexpr TramoAnual kCoefAnualL40[] = {
    {0, false, 8, 0}, {30, false, 7.5, 7.5}, {35, false, 7, 7}, {38, false, 6.5, 6.5}, {40, false, 6, 6},
};
// The old mutualist rule inside the Law 27/2011 rule, by whole years of days; 30 to
// 34 years keep the 8 of fewer years.
constexpr TramoAnual kCoefAnualMutualistaL27[] = {
    {0, false, 8, 8},
    {35, false, 7, 7},
    {38, false, 6.5, 6.5},
    {40, false, 6, 6},
};

constexpr double kCoefMutualistaVoluntario = 8;
constexpr double kAnysDias35 = 35 * DiasAnyo;
constexpr double kAnysDias33 = 33 * DiasAnyo;

bool desdeExcluido(const TramoTrimestral&)
{
    return false;
}

bool desdeExcluido(const TramoAnual& t)
{
    return t.desdeExcluido;
}

// The last band the value reaches (the first one below them all).
template <class Tramo, std::size_t N>
const Tramo& tramoDe(const Tramo (&tabla)[N], double valor)
{
    const Tramo* tramo = &tabla[0];
    for (const Tramo& t : tabla) {
        if (valor > t.desde || (valor == t.desde && !desdeExcluido(t)))
            tramo = &t;
    }
    return *tramo;
}

QDate fecha(const QString& texto)
{
    return parseDate(texto).value_or(QDate());
}

ResultadoRegla rechazo(const QString& texto)
{
    return Rechazo{texto, QString()};
}

// The coefficient cleared by a missing qualifying period.
ResultadoRegla sinQuinceAnys(Estado& estado, Historial& historial)
{
    const QString texto = QStringLiteral("No tiene 15 años de cotización");
    historial.info(texto);
    estado.CoefEdad = 0;
    estado.EditCoef = QStringLiteral("0");
    estado.EditPorcen = QStringLiteral("0");
    return rechazo(texto);
}

// Below the minimum age of the per-year rules: the age input is set to that age.
ResultadoRegla sinEdadMinima(Supuesto& caso, Estado& estado, Historial& historial, int edad, const QString& texto)
{
    estado.EditCoef = QStringLiteral("0");
    estado.CoefEdad = 0;
    estado.SpinEdad = edad;
    caso.EditEdad = QString::number(edad);
    historial.linea(texto);
    return rechazo(texto);
}

void mostrarCoef(Estado& estado)
{
    estado.EditCoef = generalNumber(estado.CoefEdad);
    estado.LWCoef = estado.EditCoef;
}

// The refusals the per-year rules of Law 40/2007 share, the age measured against
// `edadOrdinaria`: a result when the rule stops there. `sinCondicion` is the
// notice of a voluntary cessation before that age.
std::optional<ResultadoRegla> rechazoReglaAnual(Supuesto& caso, Estado& estado, Historial& historial,
                                                double edadOrdinaria, const QString& sinCondicion)
{
    const double edad = readNumber(caso.EditEdad);
    const int anys = int(edad);
    const bool mutualista = caso.Mutualista;
    if (!mutualista && estado.AnysCoef < 30 && edad < edadOrdinaria) {
        estado.CoefEdad = 0;
        estado.PorcenCot = 0;
        estado.EditCoef = estado.LWCoef = estado.EditPorcen = QStringLiteral("0");
        historial.info(QStringLiteral("No tiene 30 años de cotización"));
        return ResultadoRegla{};
    }
    if (estado.AnysCoef < 15)
        return sinQuinceAnys(estado, historial);
    if (caso.Cese == 0 && !mutualista && edad < edadOrdinaria) {
        estado.CoefEdad = 0;
        estado.EditCoef = estado.LWCoef = QStringLiteral("0");
        historial.info(sinCondicion);
        return ResultadoRegla{};
    }
    if (mutualista && anys < 60)
        return sinEdadMinima(caso, estado, historial, 60, QStringLiteral("No se pueden jubilar antes de los 60 años"));
    if (!mutualista && anys < 61)
        return sinEdadMinima(caso, estado, historial, 61, QStringLiteral("No tiene 61 años y no es mutualista"));
    return std::nullopt;
}

// The rate per year of the band of `anysCoef` years in a per-year table.
template <std::size_t N>
double tasaReglaAnual(const TramoAnual (&tabla)[N], double anysCoef, bool mutualista)
{
    const TramoAnual& tramo = tramoDe(tabla, anysCoef);
    return mutualista ? tramo.mutualista : tramo.otros;
}

// The age reaches the ordinary age less the margin, both read at two decimals.
bool tieneEdadAnticipada(double edad, double edadOrdinaria, int margen)
{
    const auto dosDecimales = [](double v) { return readNumber(formatNumber(v, u"##.##")); };
    return dosDecimales(edad) >= dosDecimales(RedondeAdos(edadOrdinaria - margen));
}

// Years before the ordinary age, a started year counting whole: the AnysMesos
// difference plus 0,99, taken in hundredths so that binary fractions do not lose
// a year (65,05 - 65,04 + 0,99 falls just below 1 in binary).
int anysAnticipacion(double edadOrdinaria, double edad)
{
    const long centesimas = std::lround((edadOrdinaria - edad) * 100);
    return int((centesimas + 99) / 100);
}

// The band of a contribution (AnysMesos) in the tables: 0 to 3.
int tramoMensual(double cotizacion)
{
    return int(&tramoDe(kCoefTrimestre, cotizacion) - kCoefTrimestre);
}

QString porcentaje(double v)
{
    return formatNumber(v, u"0.00") + QStringLiteral(" %");
}

// What both early-retirement rules of Law 27/2011 start from.
struct Anticipacion {
    double diasCot;
    int anysDias;       // whole years at the causing event, with its childcare credit
    double cotizacion;  // the same in AnysMesos
    QDate fhcau;
    JubilacionOrdinaria ordinaria;
};

Anticipacion anticipacionDelCaso(const Supuesto& caso)
{
    Anticipacion a;
    a.diasCot = readNumber(caso.EditDiasCot);
    const double dias = a.diasCot + DiasxCH(caso, ModoDiasCH::AlHechoCausante);
    a.anysDias = int(dias / DiasAnyo);
    a.cotizacion = AnysMesos(a.anysDias, int((dias - a.anysDias * DiasAnyo) / DiasMes));
    a.fhcau = fecha(caso.FHCau);
    // The ordinary age is the one reached contributing up to it, with the full childcare credit.
    a.ordinaria =
        Calculjubord(a.diasCot + DiasxCH(caso, ModoDiasCH::Completo), CotizacionContinua, fecha(caso.FNac), a.fhcau);
    return a;
}

// Military service counts for the 35 or 33 years of effective contribution; the childcare credit does not.
double diasEfectivos(const Supuesto& caso, double diasCot)
{
    return diasCot + (caso.CKMili && !caso.Mutualista ? readNumber(caso.EditMili) : 0);
}

// Art. 210.3, second paragraph, for a voluntary cessation from 2024: the
// reduction on the maximum, by the DT 34ª.2 table in 2024 and 2025 and by the
// whole art. 208.2 coefficient (`reduccion`) from 2026; the rules of 2021 as the
// floor of DT 34ª.1 until 2025, as the other reading until 2033, and for the
// people of DT 34ª.3 as the rule they keep when it gives more.
Estado::ReduccionSobreMaximo reduccionSobreMaximo(const Supuesto& caso, int anyo, int meses, int trimestres, int tramo,
                                                  double reduccion, const QString& fila)
{
    using Regla2021 = Estado::ReduccionSobreMaximo::Regla2021;
    Estado::ReduccionSobreMaximo s;
    const int columna = anyo - kPrimerAnyoSobreMaximo;
    const bool conTabla = columna < kAnysSobreMaximo;
    const double tabla = conTabla ? kReduccionSobreMaximo[tramo][std::min(meses, 24) - 1][columna] : 0;
    const QString lineaTabla = QStringLiteral("Cuadro DT 34ª LGSS año %1: ").arg(anyo) + fila + porcentaje(tabla)
                               + QStringLiteral(" sobre la pensión máxima");
    if (anyo < kPrimerAnyoCoeficienteEntero) {
        s.coefMaximo = 100 - tabla;
        s.linea = lineaTabla;
    } else {
        s.coefMaximo = 100 - reduccion;
        s.linea = QStringLiteral("Art. 210.3 LGSS: ") + fila + porcentaje(reduccion)
                  + QStringLiteral(" sobre la pensión máxima");
        if (conTabla) {
            s.coefTablaDT34 = 100 - tabla;
            s.lineaTablaDT34 = lineaTabla;
        }
    }
    if (conTabla || caso.CKDT34_3) {
        s.coef2021 = 100 - trimestres * kCoefTrimestre[tramo].voluntario;
        s.trimestres2021 = trimestres;
    }
    s.regla2021 = caso.CKDT34_3                         ? Regla2021::Protegido
                  : anyo < kPrimerAnyoCoeficienteEntero ? Regla2021::Suelo
                                                        : Regla2021::Discutida;
    return s;
}

}  // namespace

ResultadoRegla CalculoCoeficiente(Supuesto& caso, Estado& estado, Historial& historial)
{
    estado.LSuspension = false;
    estado.MesesAnticipacion = 0;
    estado.SobreMaximo.reset();
    if (caso.legislacion != Legislacion::L27)
        return CalculoCoeficienteL40(caso, estado, historial);
    const QDate fhcau = fecha(caso.FHCau);
    if (fhcau < kFinSuspensionArt5) {
        estado.LSuspension = !caso.Mutualista;
        return CalculoCoeficienteL4027(caso, estado, historial);
    }
    if (caso.Mutualista)
        return CalculoCoeficienteL4027(caso, estado, historial);
    if (fhcau < kTrimestralTodos && caso.ComboRegimen != 1 && caso.ComboRegimen != 3)
        return CalculoCoeficienteL4027(caso, estado, historial);
    return CalculoCoeficienteL27(caso, estado, historial);
}

ResultadoRegla CalculoCoeficienteL27(Supuesto& caso, Estado& estado, Historial& historial)
{
    // Law 21/2021: the monthly tables for causing events from 2022.
    if (fecha(caso.FHCau) >= kInicioLey21_2021)
        return CalculoCoeficienteL27_2022(caso, estado, historial);
    return CalculoCoeficienteL27_2(caso, estado, historial);
}

ResultadoRegla CalculoCoeficienteL27_2(Supuesto& caso, Estado& estado, Historial& historial)
{
    double coef = 0;
    double coefMutualista = 0;
    bool puede = true;
    estado.CoefEdad = 0;
    estado.NumTrimestres = 0;
    historial.MostrarMensajes = true;
    if (caso.ComboPresta != 0)
        return {};
    if (estado.AnysCoef < 15) {
        estado.PorcenCot = 0;
        return sinQuinceAnys(estado, historial);
    }

    const Anticipacion a = anticipacionDelCaso(caso);
    const auto& [diasCot, anysDias, cotizacion, fhcau, ordinaria] = a;
    estado.EdadOrdinaria = ordinaria.edad;
    const int trimestres = CalculoTrimDosFechas(ordinaria.fecha, fhcau);

    const double edad = readNumber(caso.EditEdad);
    const bool voluntario = caso.Cese == 0;
    const int margen = voluntario ? 2 : 4;
    const QDate fechaMinima = SumarAnysMesFecha(-margen, ordinaria.fecha);
    const double edadMinima = estado.EdadOrdinaria - margen;
    if (fechaMinima > fhcau) {
        puede = false;
        historial.info(QStringLiteral("No tiene la cotización/edad necesaria para jubilarse anticipadamente. Faltan : ")
                       + QString::number(fhcau.daysTo(fechaMinima)) + QStringLiteral(" dias"));
    } else if (RedondeAdos(edadMinima) > RedondeAdos(edad)) {
        historial.info(QStringLiteral("No puede jubilarse antes de: ") + LiteralAnysMesos(edadMinima));
    }

    if (puede && edad >= estado.EdadOrdinaria && trimestres <= 0) {
        coef = 100;
    } else if (puede) {
        const double dias35 = diasEfectivos(caso, diasCot);
        historial.lineaEInfo(QStringLiteral("Cotización acreditada:  ") + LiteralAnysMesos(cotizacion));
        historial.lineaEInfo(QStringLiteral("Nº trim. hasta fecha hecho causante:  ") + QString::number(trimestres));
        estado.NumTrimestres = trimestres;

        if (caso.Mutualista) {
            if (edad < 60) {
                const QString texto = QStringLiteral("No puede jubilarse antes de los 60 años");
                estado.CoefEdad = 0;
                estado.EditCoef = QStringLiteral("0");
                estado.LWCoef = formatNumber(0, u"#0.00");
                historial.info(texto);
                return rechazo(texto);
            }
            const int anysAntes = std::max(0, 65 - int(edad));
            const double tasa =
                voluntario ? kCoefMutualistaVoluntario : tramoDe(kCoefAnualMutualistaL27, anysDias).mutualista;
            coefMutualista = 100 - anysAntes * tasa;
        }

        const TramoTrimestral& tramo = tramoDe(kCoefTrimestre, cotizacion);
        if (voluntario && !caso.Mutualista) {
            historial.linea(QStringLiteral("Cese voluntario"));
            if (tieneEdadAnticipada(edad, estado.EdadOrdinaria, 2) && dias35 >= kAnysDias35) {
                historial.linea(QStringLiteral(
                    "Tiene la edad legal para jubilación anticipada voluntaria y 35 o más años cotización"));
                historial.lineaEInfo(QStringLiteral("La pensión resultante debe ser mayor que la mínima de 65 años"));
                historial.lineaEInfo(tramo.lineaVoluntario.toString());
                coef = 100 - trimestres * tramo.voluntario;
            } else {
                historial.memInfo.clear();
                historial.lineaEInfo(QStringLiteral("Debe tener al menos ") + LiteralAnysMesos(estado.EdadOrdinaria - 2)
                                     + QStringLiteral("  y al menos 35 años cotizados"));
                historial.lineaEInfo(QStringLiteral("Fecha jubilación ordinaria: ") + formatDate(ordinaria.fecha));
            }
        } else if (!voluntario) {
            historial.linea(QStringLiteral("Cese involuntario"));
            if (tieneEdadAnticipada(edad, estado.EdadOrdinaria, 4) && dias35 >= kAnysDias33) {
                historial.linea(QStringLiteral(
                    "Tiene la edad mínima legal para jubilación anticipada involuntaria y 33 o más años cotizados"));
                historial.lineaEInfo(tramo.lineaInvoluntario.toString());
                coef = 100 - trimestres * tramo.involuntario;
            } else if (!caso.Mutualista) {
                historial.memInfo.clear();
                historial.lineaEInfo(QStringLiteral("Debe tener al menos ") + LiteralAnysMesos(estado.EdadOrdinaria - 4)
                                     + QStringLiteral(" y al menos 33 años cotizados"));
                historial.lineaEInfo(QStringLiteral("Fecha posibilidad jubilación: ") + formatDate(ordinaria.fecha));
            }
        }
    }

    // The more favourable of the two rules.
    coef = std::max(std::min(coef, 100.0), coefMutualista);
    estado.CoefEdad = coef;
    mostrarCoef(estado);
    historial.linea(QStringLiteral("Coeficiente reductor: ") + generalNumber(coef));
    return {};
}

ResultadoRegla CalculoCoeficienteL27_2022(Supuesto& caso, Estado& estado, Historial& historial)
{
    estado.CoefEdad = 0;
    estado.NumTrimestres = 0;
    estado.MesesAnticipacion = 0;
    estado.SobreMaximo.reset();
    historial.MostrarMensajes = true;
    if (caso.ComboPresta != 0)
        return {};
    if (estado.AnysCoef < 15) {
        estado.PorcenCot = 0;
        return sinQuinceAnys(estado, historial);
    }

    const Anticipacion a = anticipacionDelCaso(caso);
    const auto& [diasCot, anysDias, cotizacion, fhcau, ordinaria] = a;
    estado.EdadOrdinaria = ordinaria.edad;
    const int meses = CalculoMesesDosFechas(ordinaria.fecha, fhcau);
    const int trimestres = CalculoTrimDosFechas(ordinaria.fecha, fhcau);

    const double edad = readNumber(caso.EditEdad);
    const bool voluntario = caso.Cese == 0;
    const int margen = voluntario ? 2 : 4;
    const QDate fechaMinima = SumarAnysMesFecha(-margen, ordinaria.fecha);
    if (fechaMinima > fhcau) {
        historial.info(QStringLiteral("No tiene la cotización/edad necesaria para jubilarse anticipadamente. Faltan : ")
                       + QString::number(fhcau.daysTo(fechaMinima)) + QStringLiteral(" dias"));
        mostrarCoef(estado);
        historial.linea(QStringLiteral("Coeficiente reductor: 0"));
        return {};
    }
    const double edadMinima = estado.EdadOrdinaria - margen;
    if (RedondeAdos(edadMinima) > RedondeAdos(edad))
        historial.info(QStringLiteral("No puede jubilarse antes de: ") + LiteralAnysMesos(edadMinima));
    const bool edadAlcanzada = tieneEdadAnticipada(edad, estado.EdadOrdinaria, margen);
    if (meses <= 0) {
        estado.CoefEdad = edadAlcanzada ? 100 : 0;
        mostrarCoef(estado);
        historial.linea(QStringLiteral("Coeficiente reductor: ") + generalNumber(estado.CoefEdad));
        return {};
    }

    const double dias35 = diasEfectivos(caso, diasCot);
    historial.lineaEInfo(QStringLiteral("Cotización acreditada:  ") + LiteralAnysMesos(cotizacion));
    historial.lineaEInfo(QStringLiteral("Nº meses hasta fecha hecho causante:  ") + QString::number(meses));
    estado.MesesAnticipacion = meses;

    const int tramo = tramoMensual(cotizacion);
    const QString fila = QString::number(meses) + QStringLiteral(" meses de anticipación, ")
                         + kNombresTramo[tramo].toString() + QStringLiteral(": ");
    // Art. 208.3: after three months on the unemployment subsidy, the involuntary table.
    const bool cuadroInvoluntario = !voluntario || caso.CKSubsidio208;
    if (voluntario) {
        historial.linea(QStringLiteral("Cese voluntario"));
        if (!edadAlcanzada || dias35 < kAnysDias35) {
            historial.memInfo.clear();
            historial.lineaEInfo(QStringLiteral("Debe tener al menos ") + LiteralAnysMesos(estado.EdadOrdinaria - 2)
                                 + QStringLiteral("  y al menos 35 años cotizados"));
            historial.lineaEInfo(QStringLiteral("Fecha jubilación ordinaria: ") + formatDate(ordinaria.fecha));
            mostrarCoef(estado);
            historial.linea(QStringLiteral("Coeficiente reductor: 0"));
            return {};
        }
        historial.linea(
            QStringLiteral("Tiene la edad legal para jubilación anticipada voluntaria y 35 o más años cotización"));
        historial.lineaEInfo(QStringLiteral("La pensión resultante debe ser mayor que la mínima de 65 años"));
        if (caso.CKSubsidio208)
            historial.lineaEInfo(
                QStringLiteral("Subsidio por desempleo 3 meses o más: coeficientes del art. 207 (art. 208.3)"));
    } else {
        historial.linea(QStringLiteral("Cese involuntario"));
        if (!edadAlcanzada || dias35 < kAnysDias33) {
            historial.memInfo.clear();
            historial.lineaEInfo(QStringLiteral("Debe tener al menos ") + LiteralAnysMesos(estado.EdadOrdinaria - 4)
                                 + QStringLiteral(" y al menos 33 años cotizados"));
            historial.lineaEInfo(QStringLiteral("Fecha posibilidad jubilación: ") + formatDate(ordinaria.fecha));
            mostrarCoef(estado);
            historial.linea(QStringLiteral("Coeficiente reductor: 0"));
            return {};
        }
        historial.linea(QStringLiteral(
            "Tiene la edad mínima legal para jubilación anticipada involuntaria y 33 o más años cotizados"));
    }

    // Within the tables by the margins checked above (24 or 48 months).
    const double reduccion = cuadroInvoluntario ? kReduccionInvoluntaria[std::min(meses, 48) - 1][tramo]
                                                : kReduccionVoluntaria[std::min(meses, 24) - 1][tramo];
    historial.lineaEInfo(
        (cuadroInvoluntario ? QStringLiteral("Cuadro art. 207.2 LGSS: ") : QStringLiteral("Cuadro art. 208.2 LGSS: "))
        + fila + porcentaje(reduccion));
    estado.CoefEdad = 100 - reduccion;

    const int anyo = fhcau.year();
    if (cuadroInvoluntario || anyo < kPrimerAnyoSobreMaximo) {
        // Art. 210.4, and art. 210.3 as it stood until 2023 (DT 34ª.2): the
        // maximum lowered 0,50 % a quarter or fraction of anticipation.
        estado.NumTrimestres = trimestres;
        historial.lineaEInfo(QStringLiteral("Nº trim. hasta fecha hecho causante:  ") + QString::number(trimestres));
    } else {
        estado.SobreMaximo = reduccionSobreMaximo(caso, anyo, meses, trimestres, tramo, reduccion, fila);
        if (estado.SobreMaximo->regla2021 == Estado::ReduccionSobreMaximo::Regla2021::Protegido)
            historial.linea(QStringLiteral(
                "Extinción del contrato anterior a 2022 (DT 34ª.3): normas de 2021 si son más favorables"));
    }
    mostrarCoef(estado);
    historial.linea(QStringLiteral("Coeficiente reductor: ") + generalNumber(estado.CoefEdad));
    return {};
}

ResultadoRegla CalculoCoeficienteL4027(Supuesto& caso, Estado& estado, Historial& historial)
{
    estado.CoefEdad = 0;
    if (caso.ComboPresta != 0)
        return {};
    estado.EdadOrdinaria =
        Calculjubord(readNumber(caso.EditDiasCot), CotizacionContinua, fecha(caso.FNac), fecha(caso.FHCau)).edad;

    const double edad = readNumber(caso.EditEdad);
    const int anys = int(edad);
    const double anysCoef = estado.AnysCoef;
    const double edadOrdinaria = estado.EdadOrdinaria;
    const bool mutualista = caso.Mutualista;
    if (const auto r = rechazoReglaAnual(caso, estado, historial, edadOrdinaria,
                                         QStringLiteral("No puede jubilarse antes de los 65 años si no es mutualista o "
                                                        "tiene alguna condición legal  que se lo permita")))
        return *r;
    double tasa = tasaReglaAnual(kCoefAnualL4027, anysCoef, mutualista);
    if (mutualista) {
        // A mutualist's band is read again on the days with the childcare credit.
        const double dias = readNumber(caso.EditDiasCot) + DiasxCH(caso, ModoDiasCH::AlHechoCausante);
        const int anysDias = int(dias / DiasAnyo);
        if (anysDias >= 30)
            tasa = tramoDe(kCoefAnualL4027, anysDias).mutualista;
        if (caso.Cese == 0)
            tasa = kCoefMutualistaVoluntario;
        estado.CoefEdad = edad > 65 ? 100 : 100 - (65 - anys) * tasa;
        historial.linea(QStringLiteral("Coeficiente reductor : ") + generalNumber(tasa) + QStringLiteral("  por ")
                        + generalNumber(65 - anys) + QStringLiteral(" años = ") + generalNumber(100 - estado.CoefEdad)
                        + QStringLiteral(" > ") + generalNumber(estado.CoefEdad));
    } else {
        estado.CoefEdad = edad > edadOrdinaria ? 100 : 100 - anysAnticipacion(edadOrdinaria, edad) * tasa;
        historial.linea(QStringLiteral("Coeficiente reductor : ") + generalNumber(tasa)
                        + QStringLiteral("  por años coef. ") + generalNumber(anysCoef) + QStringLiteral("  =  ")
                        + generalNumber(estado.CoefEdad));
    }
    mostrarCoef(estado);
    return {};
}

ResultadoRegla CalculoCoeficienteL40(Supuesto& caso, Estado& estado, Historial& historial)
{
    estado.CoefEdad = 0;
    if (caso.ComboPresta != 0)
        return {};

    const double edad = readNumber(caso.EditEdad);
    const int anys = int(edad);
    const bool mutualista = caso.Mutualista;
    if (const auto r = rechazoReglaAnual(caso, estado, historial, 65,
                                         QStringLiteral("No puede jubilarse antes de los 65 años si no es mutualista o "
                                                        "tiene alguna condición legalque se lo permita")))
        return *r;
    double tasa = tasaReglaAnual(kCoefAnualL40, estado.AnysCoef, mutualista);
    if (mutualista && caso.Cese == 0)
        tasa = kCoefMutualistaVoluntario;
    const int anysAntes = edad > 65 ? 0 : 65 - anys;
    estado.CoefEdad = 100 - anysAntes * tasa;

    if (caso.REMar && estado.CoefEdad > 0 && estado.CoefEdad < 100) {
        // Sea workers: a reduction per year below 65 instead, a started year prorated.
        const Edad e = CalculaEdad(fecha(caso.FHCau), fecha(caso.FNac));
        if (e.anys >= 65) {
            estado.CoefEdad = 100;
        } else {
            const double coefREM = readNumber(caso.EditCoefREM);
            int anysMar = e.anys;
            double reduccion = 0;
            if (caso.ProrrateoCoef && e.meses > 0) {
                reduccion = RedondeAdos((12 - e.meses) * 7 / 12.0);
                ++anysMar;
            }
            if (anysMar < 65)
                reduccion = coefREM == 0 ? 0 : reduccion + coefREM * (65 - anysMar);
            estado.CoefEdad = 100 - reduccion;
        }
    }
    if (estado.CoefEdad < 100)
        historial.lineaEInfo(QStringLiteral("Coeficiente reductor : ") + generalNumber(tasa) + QStringLiteral("  por ")
                             + generalNumber(anysAntes) + QStringLiteral(" años coef.   =  ")
                             + generalNumber(estado.CoefEdad));
    mostrarCoef(estado);
    return {};
}

}  // namespace qv
