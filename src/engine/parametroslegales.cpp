#include "engine/parametroslegales.h"

namespace qv {

namespace {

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
    {PrimeroDeEnero(2013), {35.03, 12867, 65.01}, kDT7}, {PrimeroDeEnero(2014), {35.06, 12958, 65.02}, kDT7},
    {PrimeroDeEnero(2015), {35.09, 13049, 65.03}, kDT7}, {PrimeroDeEnero(2016), {36.00, 13140, 65.04}, kDT7},
    {PrimeroDeEnero(2017), {36.03, 13232, 65.05}, kDT7}, {PrimeroDeEnero(2018), {36.06, 13323, 65.06}, kDT7},
    {PrimeroDeEnero(2019), {36.09, 13414, 65.08}, kDT7}, {PrimeroDeEnero(2020), {37.00, 13505, 65.10}, kDT7},
    {PrimeroDeEnero(2021), {37.03, 13597, 66.00}, kDT7}, {PrimeroDeEnero(2022), {37.06, 13688, 66.02}, kDT7},
    {PrimeroDeEnero(2023), {37.09, 13779, 66.04}, kDT7}, {PrimeroDeEnero(2024), {38.00, 13870, 66.06}, kDT7},
    {PrimeroDeEnero(2025), {38.03, 13962, 66.08}, kDT7}, {PrimeroDeEnero(2026), {38.03, 13962, 66.10}, kDT7},
    {PrimeroDeEnero(2027), {38.06, 14053, 67.00}, kDT7},
};

constexpr FilaLegal<EscalaL27> kTablaEscalaL27[] = {
    {PrimeroDeEnero(2013), {163, 83, 0.21, 0.19, true}, kDT9},
    {PrimeroDeEnero(2020), {106, 146, 0.21, 0.19, true}, kDT9},
    {PrimeroDeEnero(2023), {49, 209, 0.21, 0.19, true}, kDT9},
    {PrimeroDeEnero(2027), {248, 16, 0.19, 0.18, false}, kArt210_1},
};

constexpr FilaLegal<int> kTablaMesesL27[] = {
    {PrimeroDeEnero(2013), 192, kDT8}, {PrimeroDeEnero(2014), 204, kDT8}, {PrimeroDeEnero(2015), 216, kDT8},
    {PrimeroDeEnero(2016), 228, kDT8}, {PrimeroDeEnero(2017), 240, kDT8}, {PrimeroDeEnero(2018), 252, kDT8},
    {PrimeroDeEnero(2019), 264, kDT8}, {PrimeroDeEnero(2020), 276, kDT8}, {PrimeroDeEnero(2021), 288, kDT8},
    {PrimeroDeEnero(2022), 300, kDT8},
};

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

constexpr FuenteLegal kCuidadoHijos{"Beneficio por cuidado de hijos", ""};
constexpr FilaLegal<int> kTablaDiasPorHijo[] = {
    {PrimeroDeEnero(2013), 112, kCuidadoHijos}, {PrimeroDeEnero(2014), 138, kCuidadoHijos},
    {PrimeroDeEnero(2015), 164, kCuidadoHijos}, {PrimeroDeEnero(2016), 191, kCuidadoHijos},
    {PrimeroDeEnero(2017), 217, kCuidadoHijos}, {PrimeroDeEnero(2018), 243, kCuidadoHijos},
    {PrimeroDeEnero(2019), 270, kCuidadoHijos},
};

}  // namespace

const TablaLegal<EdadLegalDelAnyo> TablaEdadLegal{kTablaEdadLegal};
const TablaLegal<EscalaL27> TablaEscalaL27{kTablaEscalaL27};
const TablaLegal<int> TablaMesesL27{kTablaMesesL27};
const TablaLegal<int> TablaMesesL40{kTablaMesesL40};
const TablaLegal<int> TablaMesesExcepcion162{kTablaMesesExcepcion162};
const TablaLegal<BaseReguladoraDelAnyo> TablaBaseReguladora{kTablaBaseReguladora};
const TablaLegal<BaseAnteriorDelAnyo> TablaBaseAnterior{kTablaBaseAnterior};
const TablaLegal<int> TablaDiasPorHijo{kTablaDiasPorHijo};

}  // namespace qv
