#pragma once
// Bases imported from text: one number per pasted line (a chosen word of it,
// or an arithmetic expression typed by the user), laid on consecutive months
// of the period from a starting month, then written into the case as typed
// bases. The window shows the lists and passes the clipboard text in.

#include "bases/tablabases.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <optional>

namespace qv {

// The example the word selection shows until the clipboard gives a better one.
inline constexpr QStringView kEjemploInicial = u"Eso es un ejemplo de seleccion 1500,23 otro numero 1200,12";

// A value list line with nothing placed.
inline constexpr QStringView kSinValor = u"---";

// Which word of a line holds the base: `desplazamiento` words from the last one
// ("empezar por el final") or from the first.
struct SeleccionPalabra {
    int desplazamiento = 0;
    bool desdeElFinal = true;
};

// The words of a line: surrounding spaces removed, runs of spaces collapsed.
QStringList Palabras(const QString& linea);
// The index of the selected word among `numPalabras` (kept within them);
// -1 when there are none.
int PalabraElegida(int numPalabras, const SeleccionPalabra& seleccion);
// The selected word itself; empty when the line has no words.
QString PalabraSeleccionada(const QString& linea, const SeleccionPalabra& seleccion);
// The largest offset the example allows.
int DesplazamientoMaximo(const QString& ejemplo);
// The first line of a clipboard text of more than one line, spaces collapsed.
std::optional<QString> EjemploDelPortapapeles(const QString& portapapeles);

// The lines of the paste area (a final line break ends the last line).
QStringList LineasPegadas(const QString& area);
// "&pegar desde portapapeles": a dated line keeps its month (above); every
// other clipboard line whose selected word is a base becomes a line of the paste area, the base as a general number
// text, after the lines the area held. The other lines (a heading, a total, "1E20", a negative amount) are left out and
// listed; blank lines are left out too, so that no month is shifted by them. A line that names its month, as the Social
// Security's report of bases lists them: "MM/AAAA importe", "AAAA MM importe", or "AAAAMM ; importe" as the grid copies
// them. Its amount goes to that month, wherever the placing stands.
struct BaseFechada {
    QString clave;  // "yyyymm"
    double base = 0;
    QString linea;  // as pasted, for the messages
};
std::optional<BaseFechada> LeerLineaFechada(const QString& linea);

struct Pegado {
    QString texto;                // the paste area afterwards
    QList<BaseFechada> fechadas;  // the dated lines, in the order pasted
    QStringList descartadas;      // the lines left out, as pasted
};
Pegado PegarTexto(const QString& area, const QString& portapapeles, const SeleccionPalabra& seleccion);
// The notice of the lines left out: the first ten of them and how many more.
QString AvisoDescartadas(const QStringList& descartadas);
// "Borra línea": the area without its line `linea` (from 0).
QString BorrarLinea(const QString& area, int linea);
// A key typed in the paste area: what it writes ("." writes ","), nothing when refused.
std::optional<QChar> TeclaPegado(QChar tecla);
// Text reaching the paste area by any other way (pasted, dropped, composed):
// every character as its key would write it, the refused ones left out; line
// breaks of any kind become "\n".
QString FiltrarTextoPegado(QStringView texto);

// The value of an arithmetic line ("1000+250,5", "2*(3+4)", "2^10"): brackets
// innermost first, then the operators in the order ^ / * - +, each from left
// to right, every step kept to ten decimals; a sign belongs to the number that
// follows it. Read in one pass, in a time proportional to the line. Nothing
// when an operand is not a number, the brackets do not match, the line uses a
// named "@" function or a step has no number as result (a division by zero).
std::optional<double> EvaluarExpresion(const QString& linea);

// The import is refused while the grid shows the "Texto" view.
ResultadoRegla PuedeImportar(const TablaBases& tabla);

class Importacion {
public:
    // The months of `tabla`'s period in its display order, none with a value,
    // starting at the month of its current cell.
    explicit Importacion(const TablaBases& tabla);

    int meses() const { return int(meses_.size()); }
    // Month lines: "yyyymm", followed by "E" or "P" once a value was placed.
    const QStringList& listaMeses() const { return meses_; }
    // Value lines: "---" or the value as a general number text.
    const QStringList& listaValores() const { return valores_; }
    // The overview: month line + " -> " + value.
    QStringList resumen() const;

    // The line of the starting month; meses() when the last placing went past
    // the end of the lists.
    int inicio() const { return inicio_; }
    // LMes: the "yyyymm" key of the starting month; empty past the end.
    QString LMes() const;
    // Whether the lists run newest first.
    bool descendente() const { return descendente_; }

    // A click on line `fila` of the overview.
    void SeleccionarLinea(int fila);
    // The arrow button: the lists in the other order, same starting month.
    void Invertir();
    // ">>": one month per pasted line from the starting month, which then
    // moves past the last month used. Returns "error al importar: " + line for
    // every line that could not be placed: one that is no base (see
    // EvaluarExpresion; a negative one or one over the grid's limit) or that
    // runs past the last month.
    QStringList Colocar(const QStringList& lineas, bool euros);
    // Each dated base on its own month; the starting month does not move.
    // Returns "error al importar: " + line for a month outside the period.
    QStringList ColocarFechadas(const QList<BaseFechada>& fechadas, bool euros);
    // "Borrar todo" of the values.
    void BorrarTodo();

    // "Importar bases": the placed values become typed bases of the grid's case;
    // months without a value keep theirs.
    void Aplicar(TablaBases& tabla) const;

private:
    QStringList meses_;
    QStringList valores_;
    int inicio_ = 0;
    bool descendente_ = true;
};

// Ctrl+V on the grid: the text read as the import reads it (the last word of
// each line, dated lines on their months, the others from the current month
// on, in the grid's order) and applied at once. Returns the messages: the
// lines left out and those that could not be placed.
QStringList PegarEnTabla(TablaBases& tabla, const QString& texto);

}  // namespace qv
