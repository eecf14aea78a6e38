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

// The corpus of the golden test.
constexpr int kCasosCorpus = 3000;
constexpr std::uint32_t kSemillaCorpus = 20261213;

// Every `kCadaInforme`-th case also has its report exported and read back.
constexpr int kCadaInforme = 25;

}  // namespace qvgolden
