/*
 * Dated legal parameters of the pension rules, kept as constant arrays of rows and published as
 * the TablaLegal objects at the end of the file. Each row pairs the first day it applies with its
 * values and a FuenteLegal naming the provision they come from, so a value can be shown with its
 * source. Each array lists its rows in order of start date, one row per change; how a date chooses
 * its row is left to TablaLegal. The three sets of yearly brackets are published as single
 * FilaLegal rows instead of tables.
 */
#include "engine/parametroslegales.h"

namespace qv {

namespace {

// Sources shared by several tables, each the provision's text as shown and the Boe constant it
// goes with. The sources of later tables are declared beside them.
constexpr FuenteLegal kDT7{"TRLGSS DT 7ª", BoeTRLGSS};
constexpr FuenteLegal kDT8{"TRLGSS DT 8ª", BoeTRLGSS};
constexpr FuenteLegal kDT9{"TRLGSS DT 9ª", BoeTRLGSS};
constexpr FuenteLegal kArt210_1{"TRLGSS art. 210.1", BoeTRLGSS};
constexpr FuenteLegal kDT40{"TRLGSS DT 40ª (RDL 2/2023)", BoeRDL2_2023};
constexpr FuenteLegal kArt209_1{"TRLGSS art. 209.1 (RDL 2/2023)", BoeRDL2_2023};
constexpr FuenteLegal kDT4_7{"TRLGSS DT 4ª.7 (RDL 2/2023)", BoeRDL2_2023};
constexpr FuenteLegal kLey24_1997{"Ley 24/1997", BoeLey24_1997};
constexpr FuenteLegal kLey27_2011{"Ley 27/2011", BoeLey27_2011};

// 2026 keeps the threshold of 2025. The days are the first whole count that reads
// as the threshold (35,25 x 365 = 12866,25 -> 12867).
constexpr FilaLegal<EdadLegalDelAnyo> kTablaEdadLegal[] = {
    {PrimeroDeEnero(2013), {{35, 3}, 12867, {65, 1}}, kDT7}, {PrimeroDeEnero(2014), {{35, 6}, 12958, {65, 2}}, kDT7},
    {PrimeroDeEnero(2015), {{35, 9}, 13049, {65, 3}}, kDT7}, {PrimeroDeEnero(2016), {{36, 0}, 13140, {65, 4}}, kDT7},
    {PrimeroDeEnero(2017), {{36, 3}, 13232, {65, 5}}, kDT7}, {PrimeroDeEnero(2018), {{36, 6}, 13323, {65, 6}}, kDT7},
    {PrimeroDeEnero(2019), {{36, 9}, 13414, {65, 8}}, kDT7}, {PrimeroDeEnero(2020), {{37, 0}, 13505, {65, 10}}, kDT7},
    {PrimeroDeEnero(2021), {{37, 3}, 13597, {66, 0}}, kDT7}, {PrimeroDeEnero(2022), {{37, 6}, 13688, {66, 2}}, kDT7},
    {PrimeroDeEnero(2023), {{37, 9}, 13779, {66, 4}}, kDT7}, {PrimeroDeEnero(2024), {{38, 0}, 13870, {66, 6}}, kDT7},
    {PrimeroDeEnero(2025), {{38, 3}, 13962, {66, 8}}, kDT7}, {PrimeroDeEnero(2026), {{38, 3}, 13962, {66, 10}}, kDT7},
    {PrimeroDeEnero(2027), {{38, 6}, 14053, {67, 0}}, kDT7},
};

// Three rows under DT 9ª, from 2013, 2020 and 2023, and one under art. 210.1 from 2027. In that
// last row the two fractions drop from 0.21 and 0.19 to 0.19 and 0.18 and the flag turns false.
// The first two counts of each row add up to six more than the row before: 246, 252, 258, 264.
constexpr FilaLegal<EscalaL27> kTablaEscalaL27[] = {
    {PrimeroDeEnero(2013), {163, 83, 0.21, 0.19, true}, kDT9},
    {PrimeroDeEnero(2020), {106, 146, 0.21, 0.19, true}, kDT9},
    {PrimeroDeEnero(2023), {49, 209, 0.21, 0.19, true}, kDT9},
    {PrimeroDeEnero(2027), {248, 16, 0.19, 0.18, false}, kArt210_1},
};

// Twelve months more each year under DT 8ª: 192 in 2013 is 16 years, and 300 in 2022 is 192 + 9 ×
// 12, 25 years.
constexpr FilaLegal<int> kTablaMesesL27[] = {
    {PrimeroDeEnero(2013), 192, kDT8}, {PrimeroDeEnero(2014), 204, kDT8}, {PrimeroDeEnero(2015), 216, kDT8},
    {PrimeroDeEnero(2016), 228, kDT8}, {PrimeroDeEnero(2017), 240, kDT8}, {PrimeroDeEnero(2018), 252, kDT8},
    {PrimeroDeEnero(2019), 264, kDT8}, {PrimeroDeEnero(2020), 276, kDT8}, {PrimeroDeEnero(2021), 288, kDT8},
    {PrimeroDeEnero(2022), 300, kDT8},
};

// Under Law 24/1997 the count rises by 12 months a year, from 108 (9 years) to 156 in 2001, then
// by 24 to 180 (15 years) in 2002.
constexpr FilaLegal<int> kTablaMesesL40[] = {
    {kInicioLey24_1997, 108, kLey24_1997},    {PrimeroDeEnero(1998), 120, kLey24_1997},
    {PrimeroDeEnero(1999), 132, kLey24_1997}, {PrimeroDeEnero(2000), 144, kLey24_1997},
    {PrimeroDeEnero(2001), 156, kLey24_1997}, {PrimeroDeEnero(2002), 180, kLey24_1997},
};

// 240 months up to 2016, 300 from 2017 (Law 27/2011, preamble IV).
constexpr FilaLegal<int> kTablaMesesExcepcion162[] = {
    {kInicioLey27_2011, 240, kLey27_2011},
    {PrimeroDeEnero(2017), 300, kLey27_2011},
    {kInicioLey21_2021, 0, kLey27_2011},
};

// Art. 209.1 from 2037: 324 of 348 over 378.
constexpr FilaLegal<BaseReguladoraDelAnyo> kTablaBaseReguladora[] = {
    {PrimeroDeEnero(2026), {302, 304, 352.33}, kDT40}, {PrimeroDeEnero(2027), {304, 308, 354.67}, kDT40},
    {PrimeroDeEnero(2028), {306, 312, 357.00}, kDT40}, {PrimeroDeEnero(2029), {308, 316, 359.33}, kDT40},
    {PrimeroDeEnero(2030), {310, 320, 361.67}, kDT40}, {PrimeroDeEnero(2031), {312, 324, 364.00}, kDT40},
    {PrimeroDeEnero(2032), {314, 328, 366.33}, kDT40}, {PrimeroDeEnero(2033), {316, 332, 368.67}, kDT40},
    {PrimeroDeEnero(2034), {318, 336, 371.00}, kDT40}, {PrimeroDeEnero(2035), {320, 340, 373.33}, kDT40},
    {PrimeroDeEnero(2036), {322, 344, 375.67}, kDT40}, {PrimeroDeEnero(2037), {324, 348, 378.00}, kArt209_1},
};

// "After 31 December 2025 and before 31 December 2040" is read as the whole of
// 2040, the next paragraph starting with 2041.
constexpr FilaLegal<BaseAnteriorDelAnyo> kTablaBaseAnterior[] = {
    {PrimeroDeEnero(2026), {300, 350}, kDT4_7}, {PrimeroDeEnero(2041), {306, 357}, kDT4_7},
    {PrimeroDeEnero(2042), {312, 364}, kDT4_7}, {PrimeroDeEnero(2043), {318, 371}, kDT4_7},
    {PrimeroDeEnero(2044), {0, 0}, kDT4_7},
};

constexpr FuenteLegal kLey40DT4{"Ley 40/2007, DT 4ª", BoeLey40_2007};
// 77 days more each half year, from 4700 in January 2008 to 5393 in July 2012 (4700 + 9 × 77).
// From 2013 the value is DiasCarencia taken as an int.
constexpr FilaLegal<int> kTablaMinimoDiasCarencia[] = {
    {PrimeroDeEnero(2008), 4700, kLey40DT4},
    {Dia(2008, 7, 1), 4777, kLey40DT4},
    {PrimeroDeEnero(2009), 4854, kLey40DT4},
    {Dia(2009, 7, 1), 4931, kLey40DT4},
    {PrimeroDeEnero(2010), 5008, kLey40DT4},
    {Dia(2010, 7, 1), 5085, kLey40DT4},
    {PrimeroDeEnero(2011), 5162, kLey40DT4},
    {Dia(2011, 7, 1), 5239, kLey40DT4},
    {PrimeroDeEnero(2012), 5316, kLey40DT4},
    {Dia(2012, 7, 1), 5393, kLey40DT4},
    {PrimeroDeEnero(2013), int(DiasCarencia), kLey40DT4},
};

// 10 years from the start of Law 24/1997, 15 from 1998.
constexpr FilaLegal<int> kTablaAnysCarenciaEspecifica[] = {
    {kInicioLey24_1997, 10, kLey24_1997},
    {PrimeroDeEnero(1998), 15, kLey24_1997},
};

// Sources of the early-retirement, reduction and maximum tables and of the yearly brackets.
constexpr FuenteLegal kLey27Anticipada{"LGSS 1994 art. 161 bis.2 (Ley 27/2011, art. 5)", BoeLey27_2011};
constexpr FuenteLegal kArts207_208{"TRLGSS arts. 207.1 y 208.1", BoeTRLGSS};
constexpr FuenteLegal kArts207_208_2{"TRLGSS arts. 207.2 y 208.2 (Ley 21/2021)", BoeLey21_2021};
constexpr FuenteLegal kDT34_2{"TRLGSS DT 34ª.2 (Ley 21/2021)", BoeLey21_2021};
constexpr FuenteLegal kArt210_3{"TRLGSS art. 210.3 (Ley 21/2021)", BoeLey21_2021};
constexpr FuenteLegal kArt161bis_L40{"LGSS 1994 art. 161 bis.2 y DT 3ª (Ley 40/2007)", BoeLey40_2007};
constexpr FuenteLegal kDT3_LGSS1994{"LGSS 1994 DT 3ª", BoeLGSS1994};

// One row, from the start of Law 27/2011, cited to arts. 207.1 and 208.1 of the TRLGSS.
constexpr FilaLegal<RequisitosAnticipada> kTablaRequisitosAnticipada[] = {
    {kInicioLey27_2011, {35, 2, 33, 4}, kArts207_208},
};

// Two sets of four quarterly coefficients. Within a set each value is 0.125 below the one before,
// and the second set starts 0.125 below the first (1.875 against 2.000).
constexpr FilaLegal<ReduccionTrimestral> kTablaReduccionTrimestral[] = {
    {kInicioLey27_2011, {{2.000, 1.875, 1.750, 1.625}, {1.875, 1.750, 1.625, 1.500}}, kLey27Anticipada},
};

// From Law 21/2021, two tables of four columns whose values fall from left to right in each row;
// the comments number the rows, 48 in the first and 24 in the second. In the first, rows 1 to 6
// and 24 to 48 grow by a fixed step, 0.625 in the first column, so row 48 is 15.00 + 24 × 0.625 =
// 30.00. Rows 7 to 20 are the same in both tables; from row 21 they differ.
constexpr FilaLegal<ReduccionMensual> kTablaReduccionMensual[] = {
    {kInicioLey21_2021,
     {{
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
      },
      {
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
      }},
     kArts207_208_2},
};

// From 2026 the Social Security takes the whole art. 208.2 coefficient on the
// maximum and no longer the DT 34ª.2 table (its own simulator says so); the table
// is kept for the years it has as the other reading. After 2033 it has none.
constexpr FilaLegal<SobreMaximoDelAnyo> kTablaSobreMaximo[] = {
    {PrimeroDeEnero(2024),
     {true,
      false,
      {
          {0.78, 0.79, 0.80, 1.27, 1.28, 1.30, 1.77, 1.79, 1.81, 2.29, 2.32, 2.35,
           2.84, 2.88, 2.93, 3.43, 3.50, 3.58, 4.13, 4.25, 4.41, 5.07, 5.36, 5.70},
          {0.76, 0.77, 0.79, 1.25, 1.27, 1.28, 1.75, 1.77, 1.79, 2.27, 2.29, 2.33,
           2.81, 2.85, 2.90, 3.40, 3.46, 3.54, 4.08, 4.20, 4.35, 5.00, 5.25, 5.50},
          {0.75, 0.76, 0.77, 1.23, 1.25, 1.26, 1.73, 1.75, 1.77, 2.24, 2.27, 2.30,
           2.78, 2.82, 2.87, 3.37, 3.43, 3.50, 4.04, 4.15, 4.29, 4.93, 5.10, 5.30},
          {0.73, 0.74, 0.75, 1.22, 1.23, 1.25, 1.71, 1.73, 1.75, 2.22, 2.25, 2.28,
           2.76, 2.79, 2.84, 3.33, 3.39, 3.46, 3.99, 4.07, 4.15, 4.70, 4.80, 4.90},
      }},
     kDT34_2},
    {PrimeroDeEnero(2025),
     {true,
      false,
      {
          {1.05, 1.08, 1.10, 1.53, 1.57, 1.60, 2.04, 2.08, 2.13, 2.58, 2.64, 2.70,
           3.17, 3.26, 3.35, 3.87, 4.00, 4.16, 4.76, 5.00, 5.31, 6.13, 6.72, 7.40},
          {1.02, 1.05, 1.07, 1.50, 1.53, 1.56, 2.00, 2.04, 2.08, 2.53, 2.59, 2.65,
           3.12, 3.20, 3.29, 3.80, 3.93, 4.08, 4.67, 4.90, 5.20, 6.00, 6.50, 7.00},
          {0.99, 1.02, 1.04, 1.47, 1.50, 1.53, 1.96, 2.00, 2.04, 2.49, 2.54, 2.60,
           3.07, 3.14, 3.23, 3.73, 3.85, 4.00, 4.58, 4.80, 5.09, 5.87, 6.20, 6.60},
          {0.96, 0.98, 1.01, 1.43, 1.46, 1.49, 1.92, 1.96, 2.00, 2.44, 2.49, 2.55,
           3.01, 3.09, 3.17, 3.67, 3.78, 3.92, 4.48, 4.64, 4.80, 5.40, 5.60, 5.80},
      }},
     kDT34_2},
    {PrimeroDeEnero(2026),
     {true,
      true,
      {
          {1.33, 1.36, 1.41, 1.80, 1.85, 1.90, 2.31, 2.37, 2.44, 2.87, 2.95, 3.05,
           3.51, 3.64, 3.78, 4.30, 4.50, 4.74, 5.38, 5.75, 6.22, 7.20, 8.08, 9.10},
          {1.28, 1.32, 1.36, 1.75, 1.80, 1.85, 2.25, 2.31, 2.38, 2.80, 2.88, 2.98,
           3.43, 3.55, 3.69, 4.20, 4.39, 4.62, 5.25, 5.60, 6.05, 7.00, 7.75, 8.50},
          {1.24, 1.27, 1.31, 1.70, 1.74, 1.79, 2.19, 2.25, 2.31, 2.73, 2.81, 2.90,
           3.35, 3.46, 3.60, 4.10, 4.28, 4.50, 5.12, 5.45, 5.88, 6.80, 7.30, 7.90},
          {1.19, 1.23, 1.26, 1.65, 1.69, 1.74, 2.14, 2.19, 2.25, 2.67, 2.74, 2.83,
           3.27, 3.38, 3.51, 4.00, 4.17, 4.38, 4.97, 5.21, 5.45, 6.10, 6.40, 6.70},
      }},
     kDT34_2},
    {PrimeroDeEnero(2027),
     {true,
      true,
      {
          {1.60, 1.65, 1.71, 2.07, 2.13, 2.20, 2.58, 2.66, 2.75, 3.16, 3.27, 3.40,
           3.85, 4.02, 4.21, 4.73, 5.00, 5.32, 6.01, 6.50, 7.13, 8.27, 9.44, 10.80},
          {1.54, 1.59, 1.64, 2.00, 2.06, 2.13, 2.50, 2.58, 2.67, 3.07, 3.18, 3.30,
           3.74, 3.90, 4.08, 4.60, 4.86, 5.16, 5.83, 6.30, 6.90, 8.00, 9.00, 10.00},
          {1.48, 1.53, 1.58, 1.93, 1.99, 2.06, 2.42, 2.50, 2.58, 2.98, 3.08, 3.20,
           3.63, 3.78, 3.96, 4.47, 4.71, 5.00, 5.66, 6.10, 6.67, 7.73, 8.40, 9.20},
          {1.42, 1.47, 1.52, 1.87, 1.92, 1.98, 2.35, 2.42, 2.50, 2.89, 2.99, 3.10,
           3.53, 3.67, 3.84, 4.33, 4.56, 4.84, 5.46, 5.78, 6.10, 6.80, 7.20, 7.60},
      }},
     kDT34_2},
    {PrimeroDeEnero(2028),
     {true,
      true,
      {
          {1.88, 1.94, 2.01, 2.34, 2.42, 2.50, 2.85, 2.95, 3.07, 3.45, 3.59,  3.75,
           4.19, 4.40, 4.64, 5.17, 5.50, 5.90, 6.64, 7.25, 8.04, 9.34, 10.80, 12.50},
          {1.81, 1.87, 1.93, 2.25, 2.33, 2.41, 2.75, 2.85, 2.96, 3.34, 3.47,  3.63,
           4.05, 4.25, 4.48, 5.00, 5.32, 5.70, 6.42, 7.00, 7.75, 9.00, 10.25, 11.50},
          {1.73, 1.79, 1.85, 2.17, 2.24, 2.32, 2.66, 2.75, 2.86, 3.22, 3.36, 3.50,
           3.92, 4.11, 4.33, 4.84, 5.14, 5.50, 6.20, 6.75, 7.47, 8.67, 9.50, 10.50},
          {1.66, 1.71, 1.77, 2.09, 2.15, 2.23, 2.56, 2.65, 2.75, 3.11, 3.24, 3.38,
           3.79, 3.97, 4.18, 4.67, 4.96, 5.30, 5.95, 6.35, 6.75, 7.50, 8.00, 8.50},
      }},
     kDT34_2},
    {PrimeroDeEnero(2029),
     {true,
      true,
      {
          {2.16, 2.23, 2.31, 2.60, 2.70, 2.80, 3.11, 3.24, 3.38, 3.73,  3.91,  4.10,
           4.52, 4.77, 5.06, 5.60, 6.00, 6.48, 7.27, 8.00, 8.94, 10.40, 12.16, 14.20},
          {2.07, 2.14, 2.22, 2.50, 2.59, 2.69, 3.00, 3.12, 3.25, 3.60,  3.76,  3.95,
           4.36, 4.60, 4.88, 5.40, 5.78, 6.24, 7.00, 7.70, 8.60, 10.00, 11.50, 13.00},
          {1.98, 2.05, 2.12, 2.40, 2.49, 2.58, 2.89, 3.00, 3.13, 3.46, 3.63,  3.80,
           4.20, 4.43, 4.69, 5.20, 5.56, 6.00, 6.73, 7.40, 8.26, 9.60, 10.60, 11.80},
          {1.89, 1.95, 2.02, 2.30, 2.38, 2.47, 2.77, 2.88, 3.00, 3.33, 3.48, 3.65,
           4.04, 4.26, 4.51, 5.00, 5.35, 5.76, 6.44, 6.92, 7.40, 8.20, 8.80, 9.40},
      }},
     kDT34_2},
    {PrimeroDeEnero(2030),
     {true,
      true,
      {
          {2.43, 2.52, 2.61, 2.87, 2.98, 3.10, 3.38, 3.53, 3.69, 4.02,  4.23,  4.45,
           4.86, 5.15, 5.49, 6.03, 6.50, 7.06, 7.90, 8.75, 9.85, 11.47, 13.52, 15.90},
          {2.33, 2.41, 2.50, 2.75, 2.86, 2.97, 3.25, 3.39, 3.54, 3.87,  4.06,  4.28,
           4.67, 4.95, 5.27, 5.80, 6.25, 6.78, 7.58, 8.40, 9.45, 11.00, 12.75, 14.50},
          {2.22, 2.31, 2.39, 2.63, 2.74, 2.85, 3.12, 3.25, 3.40, 3.71,  3.90,  4.10,
           4.48, 4.75, 5.06, 5.57, 5.99, 6.50, 7.27, 8.05, 9.05, 10.53, 11.70, 13.10},
          {2.12, 2.19, 2.28, 2.52, 2.61, 2.72, 2.98, 3.11, 3.25, 3.55, 3.73, 3.93,
           4.30, 4.55, 4.85, 5.33, 5.74, 6.22, 6.93, 7.49, 8.05, 8.90, 9.60, 10.30},
      }},
     kDT34_2},
    {PrimeroDeEnero(2031),
     {true,
      true,
      {
          {2.71, 2.80, 2.92, 3.14, 3.26, 3.40, 3.65, 3.82, 4.00,  4.31,  4.54,  4.80,
           5.20, 5.53, 5.92, 6.46, 7.00, 7.64, 8.52, 9.50, 10.76, 12.54, 14.88, 17.60},
          {2.59, 2.68, 2.79, 3.00, 3.12, 3.26, 3.50, 3.66, 3.84,  4.14,  4.35,  4.60,
           4.98, 5.30, 5.67, 6.20, 6.71, 7.32, 8.16, 9.10, 10.30, 12.00, 14.00, 16.00},
          {2.47, 2.56, 2.66, 2.86, 2.98, 3.11, 3.35, 3.50, 3.67, 3.95,  4.17,  4.40,
           4.76, 5.07, 5.42, 5.94, 6.42, 7.00, 7.81, 8.70, 9.84, 11.46, 12.80, 14.40},
          {2.35, 2.44, 2.53, 2.74, 2.84, 2.96, 3.20, 3.34, 3.50, 3.78, 3.98,  4.20,
           4.56, 4.84, 5.18, 5.66, 6.13, 6.68, 7.42, 8.06, 8.70, 9.60, 10.40, 11.20},
      }},
     kDT34_2},
    {PrimeroDeEnero(2032),
     {true,
      true,
      {
          {2.98, 3.09, 3.22, 3.40, 3.55, 3.70, 3.92, 4.11,  4.32,  4.60,  4.86,  5.15,
           5.53, 5.91, 6.34, 6.90, 7.50, 8.22, 9.15, 10.25, 11.66, 13.60, 16.24, 19.30},
          {2.85, 2.96, 3.07, 3.25, 3.39, 3.54, 3.75, 3.93, 4.13,  4.40,  4.65,  4.93,
           5.29, 5.65, 6.06, 6.60, 7.18, 7.86, 8.75, 9.80, 11.15, 13.00, 15.25, 17.50},
          {2.71, 2.82, 2.93, 3.10, 3.23, 3.38, 3.58, 3.75, 3.94,  4.20,  4.44,  4.70,
           5.05, 5.39, 5.79, 6.30, 6.84, 7.50, 8.35, 9.35, 10.64, 12.40, 13.90, 15.70},
          {2.58, 2.68, 2.79, 2.95, 3.07, 3.21, 3.41, 3.57, 3.75, 4.00,  4.22,  4.48,
           4.81, 5.14, 5.52, 6.00, 6.52, 7.14, 7.91, 8.63, 9.35, 10.30, 11.20, 12.10},
      }},
     kDT34_2},
    {PrimeroDeEnero(2033),
     {true,
      true,
      {
          {3.26, 3.38, 3.52, 3.67, 3.83, 4.00, 4.19, 4.40,  4.63,  4.89,  5.18,  5.50,
           5.87, 6.29, 6.77, 7.33, 8.00, 8.80, 9.78, 11.00, 12.57, 14.67, 17.60, 21.00},
          {3.11, 3.23, 3.36, 3.50, 3.65, 3.82, 4.00, 4.20,  4.42,  4.67,  4.94,  5.25,
           5.60, 6.00, 6.46, 7.00, 7.64, 8.40, 9.33, 10.50, 12.00, 14.00, 16.50, 19.00},
          {2.96, 3.08, 3.20, 3.33, 3.48, 3.64, 3.81, 4.00,  4.21,  4.44,  4.71,  5.00,
           5.33, 5.71, 6.15, 6.67, 7.27, 8.00, 8.89, 10.00, 11.43, 13.33, 15.00, 17.00},
          {2.81, 2.92, 3.04, 3.17, 3.30, 3.45, 3.62, 3.80, 4.00,  4.22,  4.47,  4.75,
           5.07, 5.43, 5.85, 6.33, 6.91, 7.60, 8.40, 9.20, 10.00, 11.00, 12.00, 13.00},
      }},
     kDT34_2},
    {PrimeroDeEnero(2034), {false, true, {}}, kArt210_3},
};

// Law 40/2007 with 8 for mutualists below 30 years (DT 3ª). As kept for Law
// 27/2011 cases, over 39 years is 6; otherwise 40 years and over.
constexpr TramoAnual kTramosAnualesL4027[] = {
    {0, false, 8, 0}, {30, false, 7.5, 7.5}, {35, false, 7, 7}, {38, false, 6.5, 6.5}, {39, true, 6, 6},
};
// The same brackets as the L4027 set above except the last, which starts at 40 years with the flag
// false instead of at 39 with it true. Only the first bracket has 8 and 0 as its two values.
constexpr TramoAnual kTramosAnualesL40[] = {
    {0, false, 8, 0}, {30, false, 7.5, 7.5}, {35, false, 7, 7}, {38, false, 6.5, 6.5}, {40, false, 6, 6},
};
// By whole years of days; 30 to 34 years keep the 8 of fewer years.
constexpr TramoAnual kTramosAnualesMutualistaL27[] = {
    {0, false, 8, 8},
    {35, false, 7, 7},
    {38, false, 6.5, 6.5},
    {40, false, 6, 6},
};

constexpr FuenteLegal kCuidadoHijos{"Beneficio por cuidado de hijos", ""};
// Days per child from 2013 to 2019: 158 more over the six years, 26 or 27 each year (112, 138,
// 164, 191, 217, 243, 270).
constexpr FilaLegal<int> kTablaDiasPorHijo[] = {
    {PrimeroDeEnero(2013), 112, kCuidadoHijos}, {PrimeroDeEnero(2014), 138, kCuidadoHijos},
    {PrimeroDeEnero(2015), 164, kCuidadoHijos}, {PrimeroDeEnero(2016), 191, kCuidadoHijos},
    {PrimeroDeEnero(2017), 217, kCuidadoHijos}, {PrimeroDeEnero(2018), 243, kCuidadoHijos},
    {PrimeroDeEnero(2019), 270, kCuidadoHijos},
};

}  // namespace

// Rows from 2013 to 2027 under DT 7ª. Each holds a threshold in years and months, its days, and a
// second years-and-months pair that rises from 65 and 1 to 67 and 0. The threshold goes up three
// months a year, and the days follow the rule above: 35 years and 6 months is 35.5 × 365 =
// 12957.5, so 12958; 37 years and 3 months is 13596.25, so 13597.
const TablaLegal<EdadLegalDelAnyo> TablaEdadLegal{kTablaEdadLegal};
const TablaLegal<EscalaL27> TablaEscalaL27{kTablaEscalaL27};
const TablaLegal<int> TablaMesesL27{kTablaMesesL27};
const TablaLegal<int> TablaMesesL40{kTablaMesesL40};
// 240 months from the start of Law 27/2011 and 300 from 2017. From the start of Law 21/2021 the
// row holds 0, still cited to Law 27/2011.
const TablaLegal<int> TablaMesesExcepcion162{kTablaMesesExcepcion162};
// Rows from 2026 to 2037, in which the first value rises by 2 a year and the second by 4. The
// third value is the first times 14/12: 302 × 14 / 12 = 352.33 and 324 × 14 / 12 = 378. Only the
// 2037 row cites art. 209.1.
const TablaLegal<BaseReguladoraDelAnyo> TablaBaseReguladora{kTablaBaseReguladora};
// A row from 2026 and then one a year from 2041 to 2043; each second value is the first times
// 14/12 (300 gives 350, 318 gives 371). The 2044 row holds zeros.
const TablaLegal<BaseAnteriorDelAnyo> TablaBaseAnterior{kTablaBaseAnterior};
const TablaLegal<int> TablaDiasPorHijo{kTablaDiasPorHijo};
const TablaLegal<int> TablaMinimoDiasCarencia{kTablaMinimoDiasCarencia};
const TablaLegal<int> TablaAnysCarenciaEspecifica{kTablaAnysCarenciaEspecifica};
const TablaLegal<RequisitosAnticipada> TablaRequisitosAnticipada{kTablaRequisitosAnticipada};
const TablaLegal<ReduccionTrimestral> TablaReduccionTrimestral{kTablaReduccionTrimestral};
const TablaLegal<ReduccionMensual> TablaReduccionMensual{kTablaReduccionMensual};
// Rows from 2024 to 2033 under DT 34ª.2, each with four rows of 24 coefficients that grow every
// year; the first coefficient goes from 0.78 to 3.26, 0.27 or 0.28 more each year. In 2033 the
// four rows are exactly the four columns of the second table of TablaReduccionMensual, read from
// its row 1 to 24. The second flag is false only in 2024 and 2025. The 2034 row has the first flag
// off and no coefficients, citing art. 210.3.
const TablaLegal<SobreMaximoDelAnyo> TablaSobreMaximo{kTablaSobreMaximo};
// One row from the start of Law 40/2007: 8 below 30 years with 0 as second value, then 7.5, 7 and
// 6.5, and 6 from 39 years with the flag set.
const FilaLegal<TramosAnuales> TramosAnualesL4027{kInicioLey40_2007, kTramosAnualesL4027, kArt161bis_L40};
// Same start and source as the L4027 brackets; only the last bracket differs.
const FilaLegal<TramosAnuales> TramosAnualesL40{kInicioLey40_2007, kTramosAnualesL40, kArt161bis_L40};
// From the start of Law 27/2011, cited to DT 3ª of the 1994 LGSS. It has 8 in both values below 35
// years, with no bracket at 30, then 7, 6.5, and 6 from 40.
const FilaLegal<TramosAnuales> TramosAnualesMutualistaL27{kInicioLey27_2011, kTramosAnualesMutualistaL27,
                                                          kDT3_LGSS1994};

}  // namespace qv
