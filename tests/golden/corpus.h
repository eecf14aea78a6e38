#pragma once
// Recording the golden corpus: what the program answers, from the command line,
// for every generated case (the calculation as JSON) and for a sample of them
// (the report read back from its PDF). Texts are normalised for what changes by
// itself (the folder of the run, today's date, the program's version) and kept
// as a SHA-256 per entry, so the check does not depend on the code's shape.

#include <QByteArray>
#include <QMap>
#include <QString>

namespace qvgolden {

struct Programas {
    QString calc;       // quorvan-calc
    QString mkdb;       // quorvan-mkdb
    QString refdata;    // the folder of tables the corpus is computed on
};

// Entry name ("json/g0001", "pdf/g0025", …) → normalised text. Works in `carpeta`.
// An empty map with `error` set when a program could not be run.
QMap<QString, QByteArray> RegistrarCorpus(const Programas& p, const QString& carpeta, QString& error);

// "name sha256" lines, sorted by name.
QByteArray Resumen(const QMap<QString, QByteArray>& entradas);
QMap<QString, QByteArray> LeerResumen(const QByteArray& texto);

}  // namespace qvgolden
