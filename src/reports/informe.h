#pragma once
// The calculation report as data: every text of its bands, taken from the case
// and the result record of its last run (nothing is computed again), and the
// updated months laid out in pages of three columns.

#include "app/configstore.h"
#include "engine/resultado.h"
#include "modelo/supuesto.h"
#include "refdata/rows.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace qv {

// Below this many months no base is updated, and the commands print no report.
constexpr int kMesesInforme = 25;
QString TextoSinActualizacion();  // "No requiere actualización de bases por ser inferior a 25 meses"

// A caption and its value, printed side by side.
struct Dato {
    QString etiqueta;
    QString valor;
};

// A month of the last two years, at nominal value.
struct MesNominal {
    QString clave;  // "yyyymm"
    QString base;
};

// An updated month of the detail band.
struct FilaMes {
    int mes = 0;    // index in the period, 25 on
    QString clave;  // "yyyymm" and "-P", "-E" or two spaces
    QString base;
    QString indice;
    QString actualizada;
    bool finAnyo = false;  // a month whose index is a multiple of 12: a taller row
};

// The detail rows of one page and the first line of its footer.
struct PaginaInforme {
    int numero = 1;
    std::array<QList<FilaMes>, 3> columnas;
    QString pieSuma;  // "(B) Resto años: ..." on the last page, "Cont. pág. siguiente .../..." before
};

// Rows in each detail column: the title band leaves room for 36 on the first page.
constexpr int kFilasPrimeraPagina = 36;
constexpr int kFilasPagina = 48;

struct InformeCalculo {
    int numMeses = 0;
    QString titulo;  // the case name, for the preview and the print job

    // Title band.
    QString fecha;  // of printing, "dd/mm/yyyy"
    Dato expediente, nombre, dni, afiliacion;
    Dato fechaCausante, fechaNacimiento, edad;
    QString prestacion, legislacion, regimen, periodo, cotizaciones;
    Dato complementoMat, hijosCuidado, diasCuidado;
    QString notaMinimos;                                // empty: not printed
    QString aviso;                                      // the retirement warning, when shown
    QList<MesNominal> ultimos24;                        // months 1 to 24 of the period
    Dato sumaUltimos;                                   // "(A) Total últimos 2 años:"
    QString sumaActualizadas, divisor, baseReguladora;  // the regulatory base with its currency
    QStringList basesComparadas;  // from 2026, each base of the comparison: its rule, then its figures
    QStringList literales;
    QString retencion;  // empty: no withholding
    QString observaciones;

    QList<PaginaInforme> paginas;

    // Footer of every page besides its first line.
    QString programa;  // "Quorvan v." version and date
    QString fichero;   // the case file name in lower case
    QString linea1, linea2;
    QString indices;
};

// The report of `caso` as its last run left it (`resultado`, and the month arrays
// IndiceAct, BaseCalculo and BaseAct), printed on `hoy`.
InformeCalculo ConstruirInforme(const Supuesto& caso, const ResultadoCalculo& resultado, const Configuracion& config,
                                const refdata::EstimaLinealRow& estimaciones, const QDate& hoy);

// The name of the PDF file proposed for a case: its file name with ".pdf" in place
// of its extension (".BCO"); empty for a case with no file. It goes to the case's folder.
QString NombrePDF(const Supuesto& caso);

}  // namespace qv
