#pragma once
// The golden corpus: thousands of case files made from a fixed seed, covering
// every input of a case, written byte by byte from the record layout (not with
// the program's writer), so that the corpus does not move when the code does.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace qvgolden {

struct CasoGenerado {
    QString nombre;     // file name, "g0001.BCO" …, in the order of the corpus
    QByteArray bytes;   // the whole record
};

// `n` cases from `semilla`; the same arguments give the same bytes everywhere.
std::vector<CasoGenerado> GenerarCorpus(int n, std::uint32_t semilla);

// Inputs of the qualifying-period calculator from the command line: the dates
// and a periods file ("desde;hasta;coeficiente" lines).
struct CarenciaGenerada {
    QString nombre;     // "p001" …
    QString fnac, fhcau;
    bool incapacidad = false;
    QByteArray periodos;
};
std::vector<CarenciaGenerada> GenerarCarencias(int n, std::uint32_t semilla);

// The corpus of the golden test.
constexpr int kCasosCorpus = 3000;
constexpr std::uint32_t kSemillaCorpus = 20261213;

// Every `kCadaInforme`-th case also has its report exported and read back.
constexpr int kCadaInforme = 25;
// Every `kCadaComparacion`-th case is also compared across retirement months.
constexpr int kCadaComparacion = 50;
constexpr int kCasosCarencia = 120;

}  // namespace qvgolden
