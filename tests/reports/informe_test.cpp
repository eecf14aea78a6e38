// The report as data: what each band says for a case and its result record.
#include "reports/informe.h"

#include "common/texts.h"
#include "support/caso_informe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace qv;

namespace {

// Fixed report date, so the dated fields are stable: the title test expects it as "01/02/2024".
const QDate kHoy(2024, 2, 1);

// Every report in these tests goes through here with the fixed date; configuration and estimate
// row default to value-initialized objects unless a test passes its own.
InformeCalculo informe(const Supuesto& caso, const ResultadoCalculo& r, const Configuracion& config = {},
                       const refdata::EstimaLinealRow& est = {})
{
    return ConstruirInforme(caso, r, config, est, kHoy);
}

// Builds the report from the result the support helper computes for this same case, so a test that
// edits the case gets a result matching its edits.
InformeCalculo informe(const Supuesto& caso)
{
    return informe(caso, qvtest::resultadoCalculado(caso));
}

}  // namespace

// Months after the first 24 fill three columns per page: page 1 holds 3 × 36 = 108 rows and later
// pages 3 × 48 = 144. For example, 300 months leave 276 rows, split 108 + 144 + 24.
TEST(InformePaginas, UpdatedMonthsFillThreeColumnsPageAfterPage)
{
    // meses is the case length; filasPorPagina is the expected row count of each page, in page
    // order.
    struct Caso {
        int meses;
        std::vector<int> filasPorPagina;
    };
    // Boundary cases: 24 gives one empty page, 25 one row, 132 exactly fills page 1, and 133
    // spills one row onto page 2.
    const Caso casos[] = {
        {24, {0}}, {25, {1}}, {132, {108}}, {133, {108, 1}}, {276, {108, 144}}, {300, {108, 144, 24}}, {420, {108, 144, 144}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.meses);
        const InformeCalculo in = informe(qvtest::casoCalculado(c.meses));
        ASSERT_EQ(in.paginas.size(), qsizetype(c.filasPorPagina.size()));
        // Listed rows start at month 25, because the first 24 months go to the separate
        // last-two-years list.
        int siguiente = 25;
        for (const PaginaInforme& p : in.paginas) {
            SCOPED_TRACE(p.numero);
            // Page 1 columns hold 36 rows, later ones 48.
            const int filas = p.numero == 1 ? 36 : 48;
            int total = 0;
            for (const QList<FilaMes>& columna : p.columnas) {
                ASSERT_LE(columna.size(), filas);
                for (const FilaMes& f : columna) {
                    ASSERT_EQ(f.mes, siguiente++);
                    // Every twelfth month closes a year.
                    EXPECT_EQ(f.finAnyo, f.mes % 12 == 0);
                }
                // A column is full before the next one starts.
                if (columna.size() < filas) {
                    // A short column may only occur once every month has been placed.
                    EXPECT_EQ(siguiente, c.meses + 1);
                }
                // Rows are summed across the page's columns and compared with the expected count
                // for that page.
                total += int(columna.size());
            }
            EXPECT_EQ(total, c.filasPorPagina[p.numero - 1]);
            // Only the last page carries the sum; the others say that more follows.
            const bool ultima = !(c.meses > 132 && p.numero <= std::ceil((c.meses - 132) / 144.0));
            EXPECT_EQ(ultima, p.numero == int(in.paginas.size()));
            // The expected sum takes 1050 per listed month, the updated value the row test also
            // reads. For example, 300 months give 1050 × 276 = 289,800.
            EXPECT_EQ(p.pieSuma, ultima ? QStringLiteral("(B) Resto años: ")
                                               + formatNumber(1050.0 * std::max(c.meses - 24, 0), u"#,##0.00")
                                         : QStringLiteral("Cont. pág. siguiente .../..."));
        }
        // No month is skipped or repeated across pages; with 24 months nothing is listed and the
        // counter stays at 25.
        EXPECT_EQ(siguiente, std::max(c.meses, 24) + 1);
    }
}

TEST(InformeFilas, MonthsWithTheirMarksAndTheBaseInTheChosenCurrency)
{
    // Rows run backwards in time from month 25, so indexes 25, 26 and 27 are the first three rows
    // of page 1, column 1.
    Supuesto caso = qvtest::casoCalculado(30);
    caso.AnyMesBase[25].marcar(ClaveMes::Marca::Provisional);
    caso.AnyMesBase[26].marcar(ClaveMes::Marca::Estimado);
    // Month 27 is entered in pesetas, while BaseCalculo holds the figure the row shows by default.
    caso.Bases[27] = NumeroIndicado::leer(QStringLiteral("  200000"));
    caso.MonedaBase[27] = MonedaMes::pesetas();
    caso.BaseCalculo[27] = 1202.02;
    caso.BaseAct[27] = 1262.12;

    const QList<FilaMes> filas = informe(caso).paginas[0].columnas[0];
    // The key gets "-P" or "-E" from the month's mark, or two spaces when unmarked. The index
    // shows seven decimals.
    EXPECT_EQ(filas[0].clave, QStringLiteral("202112-P"));
    EXPECT_EQ(filas[1].clave, QStringLiteral("202111-E"));
    EXPECT_EQ(filas[2].clave, QStringLiteral("202110  "));
    EXPECT_EQ(filas[0].indice, QStringLiteral("1,0500000"));
    EXPECT_EQ(filas[0].actualizada, QStringLiteral("1.050,00"));
    EXPECT_EQ(filas[2].base, QStringLiteral("1.202,02"));
    EXPECT_EQ(filas[2].actualizada, QStringLiteral("1.262,12"));

    // "Imprimir bases en ptas/euros": each base as it was entered, in its own currency.
    caso.CKVerPtasEuros = true;
    const QList<FilaMes> entradas = informe(caso).paginas[0].columnas[0];
    EXPECT_EQ(entradas[2].base, QStringLiteral("200.000"));
    EXPECT_EQ(entradas[3].base, QStringLiteral("1.000,00"));
    EXPECT_EQ(entradas[2].actualizada, QStringLiteral("1.262,12"));

    // A result in pesetas: whole pesetas.
    caso.CKVerPtasEuros = false;
    caso.CKTodoEuros = false;
    caso.BaseCalculo[27] = 200000;
    caso.BaseAct[27] = 210000;
    const InformeCalculo ptas = informe(caso);
    EXPECT_EQ(ptas.paginas[0].columnas[0][2].base, QStringLiteral("200.000"));
    EXPECT_EQ(ptas.paginas[0].columnas[0][2].actualizada, QStringLiteral("210.000"));
    EXPECT_TRUE(ptas.baseReguladora.endsWith(QStringLiteral(" ptas.")));
}

TEST(InformeTitulo, CaseDataCaptionsAndTheLastTwoYears)
{
    // The name and age checked below are not set here, so they come from the helper case.
    Supuesto caso = qvtest::casoCalculado(300);
    caso.Dni = QStringLiteral("12345678Z");
    caso.Naf = QStringLiteral("281234567840");
    caso.ComboRegimen = 4;
    caso.legislacion = Legislacion::L27;
    caso.PrimMes = MesIndicado::leer(QStringLiteral("01/1999"));
    caso.EditDiasCot = NumeroIndicado(13500);
    caso.EditAnysCotL40 = NumeroIndicado(36);
    caso.EditMesosCotL40 = NumeroIndicado(11);
    caso.ENumHijos = NumeroIndicado(2);
    caso.ECotDiasCH = NumeroIndicado(540);
    caso.Observaciones2 = QStringLiteral("Revisar años €");
    caso.BaseCalculo[1] = 1234.5;
    const InformeCalculo in = informe(caso);

    EXPECT_EQ(in.fecha, QStringLiteral("01/02/2024"));
    EXPECT_EQ(in.titulo, QStringLiteral("Íñigo Muñoz Güell"));
    EXPECT_EQ(in.nombre.valor, QStringLiteral("Íñigo Muñoz Güell"));
    EXPECT_EQ(in.afiliacion.etiqueta, QStringLiteral("Nº. Afil."));
    EXPECT_EQ(in.edad.valor, QStringLiteral("65 años y 3 meses."));
    EXPECT_EQ(in.prestacion, QStringLiteral("JUBILACIÓN"));
    EXPECT_EQ(in.legislacion, QStringLiteral("Ley 27/2011"));
    EXPECT_EQ(in.regimen, QStringLiteral("Régimen: Empl. Hogar"));
    EXPECT_EQ(in.periodo, QStringLiteral("Desde : 01/1999    hasta : 12/2023"));
    EXPECT_EQ(in.cotizaciones, QStringLiteral("Cotizaciones: 13500 días    =  36 años  11 meses"));
    // Without CKCompMat, the maternity complement reads "No " with its trailing space.
    EXPECT_EQ(in.complementoMat.valor, QStringLiteral("No "));
    EXPECT_EQ(in.hijosCuidado.valor, QStringLiteral("2"));
    EXPECT_EQ(in.diasCuidado.valor, QStringLiteral("540"));
    EXPECT_EQ(in.observaciones, QStringLiteral("Revisar años €"));

    // The last-two-years list starts at BaseCalculo[1] (December 2023) and goes back to January
    // 2022. Its sum stays 24 × 1000 although that first base was changed.
    ASSERT_EQ(in.ultimos24.size(), 24);
    EXPECT_EQ(in.ultimos24[0].clave, QStringLiteral("202312"));
    EXPECT_EQ(in.ultimos24[0].base, QStringLiteral("1.234,50"));
    EXPECT_EQ(in.ultimos24[23].clave, QStringLiteral("202201"));
    EXPECT_EQ(in.sumaUltimos.valor, QStringLiteral("24.000,00"));
    EXPECT_EQ(in.sumaActualizadas, QStringLiteral("999.999,0000"));
    EXPECT_EQ(in.divisor, QStringLiteral("350,0000"));
    // 999,999 / 350 = 2,857.14, in euros.
    EXPECT_EQ(in.baseReguladora, QStringLiteral("2.857,14 €"));

    // For incapacity under LA40 the legislation caption is empty. The complement line takes the
    // children from EditNumHijos (3), not ENumHijos (2).
    caso.ComboPresta = 1;
    caso.legislacion = Legislacion::LA40;
    caso.CKCompMat = true;
    caso.EditNumHijos = NumeroIndicado(3);
    const InformeCalculo inc = informe(caso);
    EXPECT_EQ(inc.prestacion, QStringLiteral("INCAPACIDAD"));
    EXPECT_EQ(inc.legislacion, QString());
    EXPECT_EQ(inc.complementoMat.valor, QStringLiteral("Si     3 hijos"));
}

TEST(InformeTitulo, LiteralLinesOfEachBenefitAndLayout)
{
    const Supuesto base = qvtest::casoCalculado(300);
    const ResultadoCalculo jub = qvtest::resultadoCalculado(base);
    // The retirement first line, shared by every retirement case below.
    const QString primera = QStringLiteral(
        " Base reguladora:  2.857,14  X  100%  ( 100,000 X 100,00 X 1,00 )  =  2.857,14 €");

    ResultadoCalculo conComplementos = jub;
    conComplementos.complementoMaternidad = Importe{142.86};
    conComplementos.complementoDemora = Importe{100.0};
    conComplementos.pensionFinal = Importe{3100.0};
    ResultadoCalculo soloDemora = conComplementos;
    // Clearing aplica drops only the maternity part, leaving the delay complement and the final
    // pension.
    soloDemora.complementoMaternidad.aplica = false;
    ResultadoCalculo tantoAlzado = jub;
    tantoAlzado.tantoAlzado = Importe{12345.67};
    ResultadoCalculo mixta = soloDemora;
    mixta.tantoAlzado = tantoAlzado.tantoAlzado;

    ResultadoCalculo incapacidad = jub;
    incapacidad.baseReguladoraIncapacidad = Importe{2000.0};
    // 2000 × 0.55 = 1100, the product the incapacity line prints.
    incapacidad.porcentajeIncapacidad = 55;
    incapacidad.baseGrados = Importe{1100.0};
    incapacidad.inv55.mes = Importe{605.0};
    incapacidad.inv75.mes = Importe{825.0};
    incapacidad.inv100.mes = Importe{1100.0};
    incapacidad.invGI.mes = Importe{1650.0};
    incapacidad.anterior55.mes = Importe{1100.0};
    incapacidad.anterior75.mes = Importe{1500.0};
    incapacidad.anterior100.mes = Importe{2000.0};
    incapacidad.anterior150.mes = Importe{3000.0};

    struct Caso {
        const char* nombre;
        int presta;
        Legislacion legislacion;
        int grado;
        const ResultadoCalculo* r;
        QStringList lineas;
    };
    // For incapacity, RCompGI 2 under L27 labels the last amount IPA, and 1 under L40 labels it
    // IPTC. Under LA40 only the line of the four older percentages remains.
    const Caso casos[] = {
        {"jubilacion", 0, Legislacion::L27, 0, &jub, {primera}},
        {"complementos", 0, Legislacion::L27, 0, &conComplementos,
         {primera, QStringLiteral("Compl. Matern.: 142,86    Compl. Demora: 100,00       Pensión =  3.100,00 €")}},
        {"demora", 0, Legislacion::L40, 0, &soloDemora,
         {primera, QStringLiteral("Compl. Demora: 100,00       Pensión =  3.100,00 €")}},
        {"tanto alzado", 0, Legislacion::L27, 0, &tantoAlzado,
         {primera, QStringLiteral("Tanto alzado (pago único):  12.345,67 €")}},
        {"mixta", 0, Legislacion::L27, 0, &mixta,
         {primera, QStringLiteral("Tanto alzado (pago único):  12.345,67 €      Compl. Demora: 100,00       Pensión =  "
                                  "3.100,00 €")}},
        {"incapacidad L27", 1, Legislacion::L27, 2, &incapacidad,
         {QStringLiteral(" Base reguladora: 2.000,00  X   0,550  =  1.100,00 €"),
          QStringLiteral("Total = 605,00 / Tot. Cualif. = 825,00 / Absol. = 1.100,00 / G.I.(IPA) = 1.650,00")}},
        {"incapacidad L40 IPTC", 1, Legislacion::L40, 1, &incapacidad,
         {QStringLiteral(" Base reguladora: 2.000,00  X   0,550  =  1.100,00 €"),
          QStringLiteral("Total = 605,00 / Tot. Cualif. = 825,00 / Absol. = 1.100,00 / G.I.(IPTC) = 1.650,00")}},
        {"incapacidad anterior", 1, Legislacion::LA40, 0, &incapacidad,
         {QStringLiteral("55 % = 1.100,00     75% = 1.500,00    100% = 2.000,00     150% = 3.000,00")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Supuesto caso = base;
        caso.ComboPresta = c.presta;
        caso.legislacion = c.legislacion;
        caso.RCompGI = c.grado;
        // Lines are compared as a whole list, so their count and order both matter.
        EXPECT_EQ(informe(caso, *c.r).literales, c.lineas);
    }
}

// From 2026 (RDL 2/2023, DT 4ª.7) the report shows both bases and which applies.
TEST(InformeTitulo, BothBasesOf2026WithTheOneApplied)
{
    // Without the two compared bases, the list is empty.
    const Supuesto caso = qvtest::casoCalculado(300);
    ResultadoCalculo r = qvtest::resultadoCalculado(caso);
    EXPECT_TRUE(informe(caso, r).basesComparadas.isEmpty());

    r.baseNueva = BaseComparada{QStringLiteral("Base reguladora art. 209.1 (DT 40ª año 2026): 302 mejores bases de 304 meses"),
                                1000000, 352.3333, 2838.22};
    r.baseAnterior = BaseComparada{QStringLiteral("Base reguladora DT 4ª.7 (art. 209.1 a 1/1/2023): 300 meses"),
                                   1000000, 350, 2857.14};
    r.baseAnteriorAplicada = true;
    // Each base gives its caption without "Base reguladora ", then a line of dividend / divisor =
    // base, with four decimals. Only the applied base is marked "(aplicada)".
    EXPECT_EQ(informe(caso, r).basesComparadas,
              (QStringList{QStringLiteral("art. 209.1 (DT 40ª año 2026): 302 mejores bases de 304 meses"),
                           QStringLiteral("   1.000.000,0000 / 352,3333 = 2.838,22 €"),
                           QStringLiteral("DT 4ª.7 (art. 209.1 a 1/1/2023): 300 meses"),
                           QStringLiteral("   1.000.000,0000 / 350,0000 = 2.857,14 €   (aplicada)")}));
    Supuesto incapacidad = caso;
    incapacidad.ComboPresta = 1;
    // Incapacity shows no comparison even when both bases are present.
    EXPECT_TRUE(informe(incapacidad, r).basesComparadas.isEmpty());
}

TEST(InformeTitulo, MinimumNoteWarningAndWithholding)
{
    struct Caso {
        bool penMin, inferior, garantia;
        int presta;
        const char* nota;
    };
    // The minimum-pension note needs both CKPenMin and inferiorMinimo. Otherwise garantia55 gives
    // "Garantía 55% ", with "Inferior al mínimo" appended when the result is below the minimum.
    // Without either, the note is empty.
    const Caso casos[] = {
        {true, true, false, 0, "Minimos Pensiones Mín/Máx. del año: 2026 estimadas "},
        {true, true, true, 1, "Minimos Pensiones Mín/Máx. del año: 2026 estimadas "},
        {false, true, true, 1, "Garantía 55% Inferior al mínimo"},
        {false, false, true, 1, "Garantía 55% "},
        {true, false, true, 1, "Garantía 55% "},
        {false, true, false, 0, ""},
        {true, false, false, 0, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nota);
        Supuesto caso = qvtest::casoCalculado(300);
        caso.CKPenMin = c.penMin;
        caso.ComboPresta = c.presta;
        ResultadoCalculo r = qvtest::resultadoCalculado(caso);
        r.inferiorMinimo = c.inferior;
        r.garantia55 = c.garantia;
        // The estimated year appears in the minimum-pension note.
        r.pensionesEstimadas = 2026;
        r.aviso = AvisoJubilacion::PensionMaxima;
        const InformeCalculo in = informe(caso, r);
        EXPECT_EQ(in.notaMinimos, QString::fromUtf8(c.nota));
        // The warning belongs to retirement.
        EXPECT_EQ(in.aviso, c.presta == 0 ? QStringLiteral("Supera la pensión máxima.") : QString());
    }

    Supuesto caso = qvtest::casoCalculado(300);
    // The helper case produces no withholding line.
    EXPECT_EQ(informe(caso).retencion, QString());
    // As a case file is read back: the inputs of the withholding without its results.
    caso.EPensionF = NumeroIndicado::leer(QStringLiteral("1.650,00"));
    caso.EIRPFPOR = NumeroIndicado::leer(QStringLiteral("12,5"));
    caso.EIRPF = ImporteMoneda{};
    caso.ELiquido = ImporteMoneda{};
    EXPECT_EQ(informe(caso).retencion,
              QStringLiteral("   1.650,00   -  (IRPF 12,50%  =  206,25)     Líquido  =  1.443,75 €"));
    caso.CKTodoEuros = false;
    // In pesetas: 200,001 × 10% = 20,000.1, shown as 20.000, leaving 180.001. The pension itself
    // still prints two decimals.
    caso.EPensionF = NumeroIndicado::leer(QStringLiteral("200.001"));
    caso.EIRPFPOR = NumeroIndicado(10);
    EXPECT_EQ(informe(caso).retencion,
              QStringLiteral("   200.001,00   -  (IRPF 10,00%  =  20.000)     Líquido  =  180.001 ptas."));
}

TEST(InformePie, ProgramFileConfigurationLinesAndEstimates)
{
    Configuracion config;
    config.Linea1 = QStringLiteral("Gestoría Ñandú");
    config.Linea2 = QStringLiteral("C/ Mayor 1");
    refdata::EstimaLinealRow est;
    est.EstIPC = 2.5;
    est.EstMinPension = 4.82;
    est.EstTopePension = 0.8;
    const Supuesto caso = qvtest::casoCalculado(300);
    const InformeCalculo in = informe(caso, qvtest::resultadoCalculado(caso), config, est);
    // The program caption is a fixed text; the file name comes from the helper case.
    EXPECT_EQ(in.programa, QStringLiteral("Quorvan v.7.7.13  1/11/23"));
    EXPECT_EQ(in.fichero, QStringLiteral("caso1.bco"));
    EXPECT_EQ(in.linea1, config.Linea1);
    EXPECT_EQ(in.linea2, config.Linea2);
    // A growth under one per cent keeps its leading zero.
    EXPECT_EQ(in.indices, QStringLiteral("Indices: IPC21  E=Estimados 2,5% anual  / P=Provisionales    "
                                         "Pensión min: 4,8% anual   Pensión max.:  0,8% anual"));
}

// The proposed name drops any directory and replaces only the last suffix, whatever its case. A
// name without a suffix gains ".pdf", and an empty name stays empty.
TEST(InformeFichero, ProposedPdfNameNeverTheCaseFile)
{
    struct Caso {
        const char* fichero;
        const char* pdf;
    };
    const Caso casos[] = {
        {"Caso1.BCO", "Caso1.pdf"}, {"caso1.bco", "caso1.pdf"}, {"a.b.BCO", "a.b.pdf"},
        {"sin", "sin.pdf"},         {"", ""},                   {"../fuera/x.BCO", "x.pdf"},
    };
    for (const Caso& c : casos) {
        Supuesto caso;
        caso.NombreFichero = QString::fromUtf8(c.fichero);
        EXPECT_EQ(NombrePDF(caso), QString::fromUtf8(c.pdf)) << c.fichero;
    }
}
