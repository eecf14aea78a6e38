#pragma once
// The month grid of the bases tab as data: one column per calendar year the
// period touches, one row per month, the cell texts the user sees and edits,
// the current cell, and the synchronisation with the case's month arrays. The
// window only shows it and passes the user's keys and answers on.

#include "bases/minimos.h"
#include "engine/rechazo.h"
#include "engine/resultado.h"
#include "modelo/supuesto.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace qv {

// A yes/no question to the user; true is "Yes".
using Pregunta = std::function<bool(const QString&)>;

// What an action of the grid leaves for the window.
struct ResultadoAccion {
    ResultadoRegla rechazo;  // the action stopped with this message
    QStringList avisos;      // notices, shown one after the other
};

struct Celda {
    int col = 1;
    int fila = 1;
    bool operator==(const Celda&) const = default;
};

// Months from the remembered last month to the new one; 0 when either is not a month.
int CalcularVariacion(const MesIndicado& ultMesNuevo, const MesIndicado& ultMesRecordado);

class TablaBases {
public:
    static constexpr int kFilas = 13;  // row 0 the years, rows 1..12 the months

    // The grid edits `caso`'s month arrays and looks minimums up in `minimos`;
    // both must outlive it.
    TablaBases(Supuesto& caso, Minimos& minimos);

    Supuesto& caso() { return caso_; }
    const Supuesto& caso() const { return caso_; }
    Minimos& minimos() { return minimos_; }

    // The configuration's "bases in euros": currency of averages and year tools.
    bool InicialEnEuros = true;

    // Layout: the column headers, the row names, PrimMes and the caption.
    void CabeceraTabla();
    // The month names and one column per year.
    int columnas() const { return int(columnas_.size()); }
    QString celda(int col, int fila) const;
    // What the in-place editor holds; cells outside the period take nothing.
    void PonerTextoCelda(int col, int fila, const QString& texto);
    // TextoPeriodo of the case.
    const QString& etiquetaPeriodo() const { return etiqueta_; }

    // Months of the period laid out (NumMeses within 1..420).
    int meses() const;
    // The base index of a cell (1 = UltMes); outside 1..NumMeses the cell lies
    // outside the period and cannot be selected.
    int indice(int col, int fila) const;
    bool enPeriodo(int col, int fila) const;
    std::optional<Celda> celdaDe(int k) const;
    // The "yyyymm" key of a cell.
    QString claveCelda(int col, int fila) const;

    // The current (remembered) cell, always inside the period when it has months.
    Celda actual() const { return actual_; }
    // Its base index; nothing when it lies outside the period.
    std::optional<int> CalculaPosicion() const;
    // Column 1, at the row of the first month shown.
    void IrAlPrimerMes();
    // TablaSelectCell: cells outside the period are refused and the cursor stays;
    // so does a refusal of the checks on the cell being left.
    ResultadoAccion SeleccionarCelda(int col, int fila);
    // The checks on leaving the current cell (also when the grid loses the focus).
    ResultadoAccion AjustarCifra();

    // Arrays to grid.
    void LlenarTablaPantalla();
    // Grid to arrays, recomputing the filled bases.
    void LlenarTablaBases();
    // After a new last month: the bases move with their calendar months.
    void LlenarTablaBases2();
    // After a new number of months: the months beyond it are emptied.
    void LlenarTablaBases3();
    // Empties every cell and every type and currency mark.
    void LimpiarTablaPantalla();
    // Before the bases or the result are shown: layout, bases moved when the
    // period moved, arrays rebuilt from the grid and the grid redrawn. Returns
    // the minimum lookups' pending notice (empty when none).
    QString RefrescarBases();
    // The same on the arrays alone, when no grid is shown (the command line):
    // filled months take the figure of the tables again, months beyond the
    // period are emptied.
    QString RefrescarArrays();

    // A typed character: what the in-place editor takes (nothing: the key was
    // dropped or was a command), and what the command left.
    struct Pulsacion {
        std::optional<QChar> caracter;
        ResultadoAccion resultado;
    };
    Pulsacion TablaKeyPress(QChar tecla);
    // Up and Ctrl+Up are the same move: one month back in display order.
    enum class Tecla { Arriba, Abajo, Suprimir };
    ResultadoAccion TablaKeyDown(Tecla tecla);
    // Enter: marks the currency of a typed base and moves to the next cell.
    ResultadoAccion Intro();

    // The view "Texto" shows the short label of every filled month.
    bool vistaTexto() const { return vistaTexto_; }
    void RadioMinClick(bool verTexto);
    void VerImporte();
    // BotA (ascending) and BotD (descending).
    void CambiarOrden(bool descendente);
    // After CKMinimosEnEuros or CKCambPorMax changed: filled bases recomputed.
    void CKMinimosEnEurosClick();
    // "&Borrar bases", after its question.
    void MBorrarBasesExecute(const Pregunta& preguntar);

    // What one undo step of the grid puts back: the cells, the month arrays,
    // the current cell and the ceiling warning a tool may have turned off.
    struct Instantanea {
        std::vector<std::array<QString, kFilas>> columnas;
        ArrayMeses<NumeroIndicado> Bases;
        ArrayMeses<TipoBaseMes> TipoBase;
        ArrayMeses<MonedaMes> MonedaBase;
        Celda actual;
        bool CKAvisarTopeMax = true;
        bool operator==(const Instantanea&) const = default;
    };
    Instantanea instantanea() const;
    void restaurar(const Instantanea& i);

    // Fills a cell with the base type of ComboMinReg.
    void PonerMinATabla(int col, int fila);
    // The single-cell fill commands: ComboMinReg = tipo, fill, then Enter.
    ResultadoAccion RellenarCelda(int tipo);

private:
    std::optional<int> ultimoMes() const;
    QString& texto(const Celda& c) { return columnas_[std::size_t(c.col)][std::size_t(c.fila)]; }
    std::optional<Celda> siguiente(const Celda& c) const;
    std::optional<Celda> anterior(const Celda& c) const;
    // "+" and "-": the current cell takes the text and marks of `origen`.
    bool copiarCelda(const std::optional<Celda>& origen);
    // A filled month's base from the tables, its currency going to MonedaBase;
    // months of type 9 are counted, newest first, for the Law 27/2011 rule.
    template <class Poner>
    void recalcularRellenas(Poner poner);

    // What the cell of base `k` shows: the amount in its currency's format, empty
    // for zero, and a text that is no amount (a damaged file) as it stands.
    QString textoDeBase(int k) const;
    // The current cell becomes `c`; its text is remembered for a refusal.
    void entrarEnCelda(const Celda& c);

    Supuesto& caso_;
    Minimos& minimos_;
    std::vector<std::array<QString, kFilas>> columnas_;
    QString etiqueta_;
    Celda actual_;
    QString anterior_;  // the current cell's text when it was entered
    bool vistaTexto_ = false;
};

// The bases of a case with no grid on screen brought up to date for a
// calculation: laid out, then read back so that months filled with a base type
// take the figure of the tables again. Returns the notice of a missing minimum.
QString RefrescarBasesDelCaso(Supuesto& caso, Minimos& minimos);

// The general minimum base of a month, as the gap months of the case take it.
BaseMinimaMes MinimoGeneralDelCaso(Minimos& minimos, const Supuesto& caso);

}  // namespace qv
