/*
 * Checks TablaBases, the grid that shows a Supuesto's months with one row per calendar month and
 * one column per year. It also checks how the grid keeps the case's Bases, TipoBase and MonedaBase
 * arrays in step with the cells. Keys go through TablaKeyPress and TablaKeyDown as the fixture's
 * teclear sends them, and Enter or leaving a cell commits through AjustarCifra. RefrescarBases
 * recomputes filled months after the period or the law changes. Month index 1 is UltMes, and
 * celdaDe and indice translate between an index and a cell in both orders.
 */
#include "bases/tablabases.h"
#include "tabla_fixture.h"

using namespace qv;

namespace {

using Grid = qvtest::TablaTest;

}  // namespace

TEST_F(Grid, ColumnsHeadersAndCaptionOfThePeriod)
{
    struct Caso {
        const char* ultMes;
        int meses;
        bool descendente;
        int columnas;  // the month names and one per year
        const char* primMes;
        const char* primeraColumna;
        const char* ultimaColumna;
    };
    // 420 months ending at 12/2024 start at 01/1990 and cover 35 years, which with the month-name
    // column makes 36 columns. Ending at 01/2025 they start at 02/1990 and reach into 2025, making
    // 37. Descending order puts the latest year in column 1 and December on row 1.
    const Caso casos[] = {
        {"03/2025", 1, true, 2, "03/2025", "2025", "2025"},
        {"12/2024", 420, true, 36, "01/1990", "2024", "1990"},
        {"01/2025", 420, true, 37, "02/1990", "2025", "1990"},
        {"01/2025", 420, false, 37, "02/1990", "1990", "2025"},
        {"03/2025", 15, false, 3, "01/2024", "2024", "2025"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.ultMes) + " " + std::to_string(c.meses));
        TablaBases& t = periodo(c.ultMes, c.meses, c.descendente);
        EXPECT_EQ(t.columnas(), c.columnas);
        EXPECT_EQ(caso.PrimMes.texto(), QString::fromLatin1(c.primMes));
        EXPECT_EQ(t.celda(1, 0), QString::fromLatin1(c.primeraColumna));
        EXPECT_EQ(t.celda(t.columnas() - 1, 0), QString::fromLatin1(c.ultimaColumna));
        EXPECT_EQ(t.etiquetaPeriodo(),
                  QStringLiteral("Desde : ") + caso.PrimMes.texto() + QStringLiteral("    hasta : ") + caso.UltMes.texto());
        EXPECT_EQ(t.celda(0, 1), QString::fromLatin1(c.descendente ? "Dic" : "Ene"));
        EXPECT_EQ(t.celda(0, 12), QString::fromLatin1(c.descendente ? "Ene" : "Dic"));
    }
}

TEST_F(Grid, EveryMonthHasOneCellInBothOrders)
{
    struct Caso {
        const char* ultMes;
        int meses;
    };
    const Caso casos[] = {{"03/2025", 420}, {"12/2024", 420}, {"01/2025", 1}, {"06/2025", 13}};
    for (const Caso& c : casos) {
        for (const bool descendente : {true, false}) {
            SCOPED_TRACE(std::string(c.ultMes) + (descendente ? " D" : " A"));
            TablaBases& t = periodo(c.ultMes, c.meses, descendente);
            // Counting the in-period cells and checking that celdaDe and indice invert each other
            // shows that each month index has exactly one cell. claveCelda matches the case's
            // AnyMesBase key for that index.
            int celdas = 0;
            for (int col = 1; col < t.columnas(); ++col) {
                for (int fila = 1; fila <= 12; ++fila)
                    celdas += t.enPeriodo(col, fila);
            }
            EXPECT_EQ(celdas, c.meses);
            for (int k = 1; k <= c.meses; ++k) {
                const auto celda = t.celdaDe(k);
                ASSERT_TRUE(celda) << k;
                ASSERT_EQ(t.indice(celda->col, celda->fila), k);
                ASSERT_EQ(t.claveCelda(celda->col, celda->fila), caso.AnyMesBase[std::size_t(k)].texto()) << k;
            }
        }
    }
}

TEST_F(Grid, CornersOfThePeriodAndTheFirstSelectableCell)
{
    // Descending: column 1 is 2025, March on row 10; PrimMes (04/2024) on row 9 of 2024.
    TablaBases& d = periodo("03/2025", 12, true);
    EXPECT_EQ(d.indice(1, 10), 1);
    EXPECT_EQ(d.indice(2, 9), 12);
    EXPECT_EQ(d.actual(), (Celda{1, 10}));
    EXPECT_FALSE(d.enPeriodo(1, 9));
    EXPECT_FALSE(d.enPeriodo(2, 10));
    // Selecting a cell outside the period is refused, and the cursor stays on UltMes.
    d.SeleccionarCelda(1, 9);
    EXPECT_EQ(d.actual(), (Celda{1, 10}));

    // Ascending: column 1 is 2024, April on row 4; UltMes on row 3 of 2025.
    TablaBases& a = periodo("03/2025", 12, false);
    EXPECT_EQ(a.indice(1, 4), 12);
    EXPECT_EQ(a.indice(2, 3), 1);
    EXPECT_EQ(a.actual(), (Celda{1, 4}));
    EXPECT_FALSE(a.enPeriodo(1, 3));
    EXPECT_FALSE(a.enPeriodo(2, 4));
}

TEST_F(Grid, TypedAmountsTakeTheFormatOfTheirCurrency)
{
    struct Caso {
        bool enEuros;
        const char* teclas;
        const char* celda;
        const char* moneda;
    };
    // Euro bases show two decimals and peseta bases are rounded to whole units, so 1234,5 becomes
    // 1235. Typing over a filled month makes it a plain typed base, and Enter moves on to month
    // index 3.
    const Caso casos[] = {
        {true, "1234.5", " 1234,50", "E"},
        {false, "1234.5", "    1235", "P"},
        {true, "12", "   12,00", "E"},
        {false, "70000", "   70000", "P"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.teclas);
        periodo("03/2025", 24);
        caso.BasesEnEuros = c.enEuros;
        ir(2);
        // The fill type is set before typing so the case shows that typing replaces it.
        caso.TipoBase[2] = TipoBaseMes::rellena(1);
        teclear(QString::fromLatin1(c.teclas) + QLatin1Char('\r'));
        EXPECT_EQ(celdaDe(2), QString::fromLatin1(c.celda));
        EXPECT_EQ(caso.MonedaBase[2], MonedaMes::leer(QString::fromLatin1(c.moneda)));
        EXPECT_EQ(caso.TipoBase[2], TipoBaseMes());
        EXPECT_TRUE(caso.Modificado);
        EXPECT_EQ(tabla->CalculaPosicion(), 3);
    }
}

TEST_F(Grid, OnlyNumberKeysReachTheCell)
{
    periodo("03/2025", 24);
    // A refused key returns no character and leaves the case unmodified, and a dot is entered as
    // the decimal comma.
    EXPECT_FALSE(tabla->TablaKeyPress(QLatin1Char('a')).caracter);
    EXPECT_FALSE(caso.Modificado);
    EXPECT_EQ(tabla->TablaKeyPress(QLatin1Char('.')).caracter, QChar(u','));
    EXPECT_EQ(tabla->TablaKeyPress(QLatin1Char('7')).caracter, QChar(u'7'));
}

TEST_F(Grid, BasesAboveTheCeiling)
{
    struct Caso {
        bool avisar;
        bool cambiar;
        const char* teclas;
        const char* celda;
        bool aviso;
        bool erronea;
    };
    // With CKCambPorMax a base over the 4909,50 ceiling of 03/2025 is cut to it, and with
    // CKAvisarTopeMax a warning is returned either way. When neither is set, 999999 is kept above
    // the ceiling while 1000000 is refused as an erroneous base and the cursor stays.
    const Caso casos[] = {
        {true, true, "6000", " 4909,50", true, false},
        {false, true, "6000", " 4909,50", false, false},
        {true, false, "6000", " 6000,00", true, false},
        {false, false, "1000000", "1000000", false, true},
        {true, true, "1000000", " 4909,50", true, false},
        {false, false, "999999", "999999,00", false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.teclas) + (c.avisar ? " avisar" : "") + (c.cambiar ? " cambiar" : ""));
        periodo("03/2025", 24);
        caso.CKAvisarTopeMax = c.avisar;
        caso.CKCambPorMax = c.cambiar;
        const ResultadoAccion r = teclear(QString::fromLatin1(c.teclas) + QLatin1Char('\r'));
        EXPECT_EQ(celdaDe(1), QString::fromLatin1(c.celda));
        EXPECT_EQ(r.avisos, c.aviso ? QStringList{QStringLiteral("Base 202503 mayor que el tope  4909,50")}
                                    : QStringList());
        EXPECT_EQ(r.rechazo.has_value(), c.erronea);
        if (c.erronea) {
            EXPECT_EQ(r.rechazo->mensaje, QStringLiteral("Base errónea"));
            EXPECT_EQ(tabla->CalculaPosicion(), 1);  // the cursor stays
        }
    }
}

// What is no amount is refused on leaving the cell and the cell gets back what
// it held when it was entered: never a 0, never the amount without its sign.
TEST_F(Grid, AmountsThatAreNoBaseAreRefusedAndTheCellKeepsItsValue)
{
    struct Caso {
        const char* escrito;
        const char* antes;  // the base the month had
    };
    const Caso casos[] = {{"-1000", " 1500,00"}, {"1,2,3", " 1500,00"}, {"-1000", ""}, {"12abc", " 1500,00"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.escrito) + " / " + c.antes);
        periodo("03/2025", 24);
        caso.Bases[2] = NumeroIndicado::leer(QString::fromLatin1(c.antes));
        caso.MonedaBase[2] = *c.antes ? MonedaMes::euros() : MonedaMes();
        tabla->LlenarTablaPantalla();
        ir(2);
        const Celda celda = tabla->actual();
        // The text is put straight into the cell, as the editor would leave it, and AjustarCifra
        // then runs the check made on leaving.
        tabla->PonerTextoCelda(celda.col, celda.fila, QString::fromLatin1(c.escrito));
        const ResultadoAccion r = tabla->AjustarCifra();
        ASSERT_TRUE(r.rechazo);
        EXPECT_EQ(r.rechazo->mensaje, QStringLiteral("Base errónea"));
        EXPECT_EQ(celdaDe(2), QString::fromLatin1(c.antes));
        EXPECT_EQ(tabla->CalculaPosicion(), 2);  // the cursor stays
    }

    // Typed with the keys: the commas of "1,2,3" make no amount either.
    periodo("03/2025", 24);
    ir(1);
    // teclear lets the commas into the cell, and Enter refuses the amount, restoring the empty
    // cell and keeping the cursor on index 1.
    const ResultadoAccion r = teclear(QStringLiteral("1,2,3\r"));
    ASSERT_TRUE(r.rechazo);
    EXPECT_EQ(celdaDe(1), QString());
    EXPECT_EQ(tabla->CalculaPosicion(), 1);
}

TEST_F(Grid, ABaseOfADamagedFileIsShownAsItStandsForTheCalculationToRefuse)
{
    periodo("03/2025", 24);
    caso.Bases[2] = NumeroIndicado::leer(QStringLiteral("   -1000"));
    caso.MonedaBase[2] = MonedaMes::euros();
    caso.Bases[3] = NumeroIndicado::leer(QStringLiteral("     abc"));
    caso.MonedaBase[3] = MonedaMes::euros();
    tabla->LlenarTablaPantalla();
    // A stored base that is no amount is shown as stored. RefrescarBases keeps its trimmed text
    // instead of turning it into 0.
    EXPECT_EQ(celdaDe(2), QStringLiteral("   -1000"));
    EXPECT_EQ(celdaDe(3), QStringLiteral("     abc"));
    tabla->RefrescarBases();
    EXPECT_EQ(caso.Bases[2].texto(), QStringLiteral("-1000"));
    EXPECT_EQ(caso.Bases[3].texto(), QStringLiteral("abc"));
}

TEST_F(Grid, AMonthWithoutACeilingFigureIsNotCapped)
{
    // The row has no TOPE, so 3000 is kept and no warning is given.
    abrir(QStringLiteral("ANYIMES,GEN,AUT,ACA,ACP,EHO,AUT55,OT1,OT2,OT3,MIN1,MIN2,MIN3,TOPE,EURO\n"
                         "202501,1381.20,,,,,,,,,,,,,true\n"));
    periodo("03/2025", 24);
    const ResultadoAccion r = teclear(QStringLiteral("3000\r"));
    EXPECT_EQ(celdaDe(1), QStringLiteral(" 3000,00"));
    EXPECT_TRUE(r.avisos.isEmpty());
}

TEST_F(Grid, CopyingAFilledMinimumFollowsItsMonth)
{
    periodo("03/2025", 24);
    ir(3);  // 01/2025
    // RellenarCelda(1) fills 01/2025 with the 2025 general minimum and moves to 12/2024. A "+"
    // then copies the fill type of the month before, and the filled month reads its own 2024
    // figure, 1200,00, not the copied amount.
    tabla->RellenarCelda(1);
    EXPECT_EQ(celdaDe(3), QStringLiteral(" 1381,20"));
    EXPECT_EQ(tabla->CalculaPosicion(), 4);  // 12/2024
    teclear(QStringLiteral("+"));
    EXPECT_EQ(celdaDe(4), QStringLiteral(" 1200,00"));
    EXPECT_EQ(caso.TipoBase[4], TipoBaseMes::rellena(1));
    EXPECT_EQ(caso.MonedaBase[4], MonedaMes::euros());
    EXPECT_EQ(tabla->CalculaPosicion(), 5);

    // "-" takes the next cell and steps back.
    ir(7);
    teclear(QStringLiteral("1500\r"));
    ir(6);
    // A typed base copied with "-" stays a plain base, and the cursor then moves to the newer
    // month, index 5.
    teclear(QStringLiteral("-"));
    EXPECT_EQ(celdaDe(6), QStringLiteral(" 1500,00"));
    EXPECT_EQ(caso.TipoBase[6], TipoBaseMes());
    EXPECT_EQ(tabla->CalculaPosicion(), 5);

    // Nothing to copy before the first month.
    ir(1);
    // At index 1 there is no earlier month, so "+" changes nothing and the cursor stays.
    teclear(QStringLiteral("+"));
    EXPECT_EQ(celdaDe(1), QString());
    EXPECT_EQ(tabla->CalculaPosicion(), 1);
}

TEST_F(Grid, AGapCellBeyondTheFirst48MonthsTakesHalfUnderLaw27)
{
    struct Caso {
        Legislacion legislacion;
        int k;
        const char* celda;
    };
    // The period runs from 01/2021 to 12/2025. Index 48 is 01/2022 and gets the full 2022 minimum.
    // Index 49 is 12/2021, whose 1050,00 is halved under L27 and kept whole under L40. ComboMinReg
    // 9 selects the gap type that "*" fills.
    const Caso casos[] = {
        {Legislacion::L27, 48, " 1100,00"},
        {Legislacion::L27, 49, "  525,00"},
        {Legislacion::L40, 49, " 1050,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.k);
        periodo("12/2025", 60);
        caso.legislacion = c.legislacion;
        caso.ComboMinReg = 9;
        ir(c.k);
        teclear(QStringLiteral("*"));
        EXPECT_EQ(celdaDe(c.k), QString::fromLatin1(c.celda));
        EXPECT_EQ(caso.TipoBase[std::size_t(c.k)], TipoBaseMes::rellena(9));
        EXPECT_EQ(tabla->CalculaPosicion(), c.k + 1);
    }
}

TEST_F(Grid, DeleteLeavesTheMonthWithoutCurrency)
{
    periodo("03/2025", 24);
    ir(2);
    teclear(QStringLiteral("1500\r"));
    ir(2);
    // Delete clears the cell, leaves the month without a currency and moves to index 3. A later
    // base there takes the currency that BasesEnEuros gives at that moment.
    tabla->TablaKeyDown(TablaBases::Tecla::Suprimir);
    EXPECT_EQ(celdaDe(2), QString());
    EXPECT_EQ(caso.MonedaBase[2], MonedaMes());
    EXPECT_EQ(tabla->CalculaPosicion(), 3);

    // A base typed there later takes the currency of that moment.
    caso.BasesEnEuros = false;
    ir(2);
    teclear(QStringLiteral("50000\r"));
    EXPECT_EQ(celdaDe(2), QStringLiteral("   50000"));
    EXPECT_EQ(caso.MonedaBase[2], MonedaMes::pesetas());
}

TEST_F(Grid, UpAndDownCrossYearColumns)
{
    periodo("03/2025", 24);
    ir(3);  // January 2025, last row of column 1
    // Down from row 12 of column 1 moves to row 1 of column 2, and Up moves back. Up on UltMes has
    // no earlier month to go to.
    tabla->TablaKeyDown(TablaBases::Tecla::Abajo);
    EXPECT_EQ(tabla->actual(), (Celda{2, 1}));
    tabla->TablaKeyDown(TablaBases::Tecla::Arriba);
    EXPECT_EQ(tabla->actual(), (Celda{1, 12}));
    ir(1);
    tabla->TablaKeyDown(TablaBases::Tecla::Arriba);  // nothing before the first month
    EXPECT_EQ(tabla->CalculaPosicion(), 1);
}

TEST(GridShift, MonthsBetweenLastMonths)
{
    // CalcularVariacion counts the months from the old last month, the second argument, to the new
    // one, and the count is negative when the period moves back. An unreadable new month gives 0.
    EXPECT_EQ(CalcularVariacion(MesIndicado::leer(QStringLiteral("04/2025")), MesIndicado::leer(QStringLiteral("03/2025"))), 1);
    EXPECT_EQ(CalcularVariacion(MesIndicado::leer(QStringLiteral("01/2025")), MesIndicado::leer(QStringLiteral("12/2024"))), 1);
    EXPECT_EQ(CalcularVariacion(MesIndicado::leer(QStringLiteral("03/2024")), MesIndicado::leer(QStringLiteral("03/2025"))), -12);
    EXPECT_EQ(CalcularVariacion(MesIndicado::leer(QString()), MesIndicado::leer(QStringLiteral("03/2025"))), 0);
}

TEST_F(Grid, BasesKeepTheirCalendarMonthWhenThePeriodMoves)
{
    struct Caso {
        const char* nuevoUltMes;
        int kMarzo2025;  // where the base of 03/2025 lands (0: out of the period)
        int kAbril2024;  // where the base of the old first month lands
    };
    // The period runs from 04/2024 to 03/2025, with 100 on 03/2025 (index 1) and 1200 on 04/2024
    // (index 12). Moving UltMes to 04/2025 shifts 03/2025 to index 2 and drops 04/2024. Moving it
    // to 02/2025 drops 03/2025 and shifts 04/2024 to index 11.
    const Caso casos[] = {{"04/2025", 2, 0}, {"02/2025", 0, 11}, {"03/2025", 1, 12}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nuevoUltMes);
        periodo("03/2025", 12);
        teclear(QStringLiteral("100\r"));
        ir(12);
        teclear(QStringLiteral("1200\r"));
        tabla->AjustarCifra();      // the grid loses the focus
        tabla->LlenarTablaBases();  // and the general tab takes the bases from it

        caso.UltMes = MesIndicado::leer(QString::fromLatin1(c.nuevoUltMes));
        // RefrescarBases shifts the arrays by the months between UltMesMemoria and the new UltMes,
        // then records the new month in UltMesMemoria.
        tabla->RefrescarBases();
        EXPECT_EQ(caso.UltMesMemoria.texto(), caso.UltMes.texto());
        QStringList conBase;
        for (int k = 1; k <= 12; ++k) {
            if (!celdaDe(k).trimmed().isEmpty())
                conBase << caso.AnyMesBase[std::size_t(k)].texto() + QLatin1Char('=') + celdaDe(k).trimmed();
        }
        QStringList esperado;
        if (c.kMarzo2025)
            esperado << QStringLiteral("202503=100,00");
        if (c.kAbril2024)
            esperado << QStringLiteral("202404=1200,00");
        EXPECT_EQ(conBase, esperado);
        if (c.kMarzo2025) {
            EXPECT_EQ(caso.Bases[std::size_t(c.kMarzo2025)].texto(), QStringLiteral("100,00"));
        }
        if (c.kAbril2024) {
            EXPECT_EQ(caso.Bases[std::size_t(c.kAbril2024)].texto(), QStringLiteral("1200,00"));
        }
        // Index 13, past the twelve months, holds nothing after the shift.
        EXPECT_TRUE(caso.Bases[13].texto().isEmpty());
    }
}

TEST_F(Grid, RefreshRecomputesFilledMonthsAndGapsUnderLaw27)
{
    struct Caso {
        Legislacion legislacion;
        int desde;  // type 9 from this index to the oldest month
        int k;
        const char* base;
    };
    // Gaps are counted from UltMes back, and only those beyond the 48th are halved under L27. With
    // type 9 only from index 50 there are 11 gaps, so index 60, which is 01/2021, keeps the full
    // 1050,00. Index 70 lies outside the 60-month period, and refreshing clears both its base and
    // its fill type.
    const Caso casos[] = {
        {Legislacion::L27, 1, 48, "1100,00"},   // 01/2022, the 48th gap
        {Legislacion::L27, 1, 49, "525,00"},    // 12/2021, the 49th: half
        {Legislacion::L27, 1, 60, "525,00"},
        {Legislacion::L40, 1, 60, "1050,00"},
        {Legislacion::L27, 50, 60, "1050,00"},  // only 11 gaps: counted, not indexed
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.k);
        periodo("12/2025", 60);
        caso.legislacion = c.legislacion;
        for (int k = c.desde; k <= 60; ++k)
            caso.TipoBase[std::size_t(k)] = TipoBaseMes::rellena(9);
        caso.Bases[70] = NumeroIndicado::leer(QStringLiteral("999,00"));
        caso.TipoBase[70] = TipoBaseMes::rellena(1);
        // RefrescarBases returns the pending notice, which is empty when every filled month had
        // its figure.
        EXPECT_EQ(tabla->RefrescarBases(), QString());
        EXPECT_EQ(caso.Bases[std::size_t(c.k)].texto().trimmed(), QString::fromLatin1(c.base));
        EXPECT_EQ(celdaDe(c.k).trimmed(), QString::fromLatin1(c.base));
        EXPECT_TRUE(caso.Bases[70].texto().isEmpty());
        EXPECT_EQ(caso.TipoBase[70], TipoBaseMes());
    }
}

TEST_F(Grid, RefreshWithoutMinimumsLeavesTheNotice)
{
    abrir(QString());
    periodo("03/2025", 12);
    caso.TipoBase[2] = TipoBaseMes::rellena(1);
    // With no rows the filled month gets "0" in euros along with the notice, while its cell stays
    // empty.
    EXPECT_EQ(tabla->RefrescarBases(), QStringLiteral("No hay mínimos anteriores a: 202502"));
    EXPECT_EQ(caso.Bases[2].texto(), QStringLiteral("0"));
    EXPECT_EQ(caso.MonedaBase[2], MonedaMes::euros());
    EXPECT_EQ(celdaDe(2), QString());
}

TEST_F(Grid, TextViewShowsLabelsAndRefusesTyping)
{
    periodo("03/2025", 12);
    ir(2);
    tabla->RellenarCelda(2);
    ir(1);
    teclear(QStringLiteral("1500\r"));
    tabla->RadioMinClick(true);
    // In the text view a filled month shows the label of its type and a typed base shows its
    // amount, and keys are refused with a message. Switching back with CKMinimosEnEuros set shows
    // the 2025 AUT minimum again.
    EXPECT_EQ(celdaDe(2), QStringLiteral("M.Autón."));
    EXPECT_EQ(celdaDe(1), QStringLiteral(" 1500,00"));

    const auto p = tabla->TablaKeyPress(QLatin1Char('5'));
    EXPECT_FALSE(p.caracter);
    ASSERT_TRUE(p.resultado.rechazo);
    EXPECT_EQ(p.resultado.rechazo->mensaje, QStringLiteral("En el modo \"ver texto\" no puede introducir bases"));

    caso.CKMinimosEnEuros = true;
    tabla->RadioMinClick(false);
    EXPECT_EQ(celdaDe(2), QStringLiteral(" 1400,00"));
}

TEST_F(Grid, ChangingTheOrderKeepsTheBases)
{
    periodo("03/2025", 12);
    ir(5);
    teclear(QStringLiteral("1500\r"));
    // CambiarOrden keeps each base on its month index and puts the cursor on the first cell of the
    // new order.
    tabla->CambiarOrden(false);
    EXPECT_FALSE(caso.OTemporal);
    EXPECT_EQ(celdaDe(5), QStringLiteral(" 1500,00"));
    EXPECT_EQ(tabla->actual(), (Celda{1, 4}));  // 04/2024, the first month
}

TEST_F(Grid, DeletingAllBasesAsksFirst)
{
    periodo("03/2025", 12);
    teclear(QStringLiteral("1500\r"));
    tabla->RellenarCelda(1);
    tabla->LlenarTablaBases();
    caso.Modificado = false;

    // A "no" answer leaves the bases and Modificado as they were. A "yes" clears the amount, fill
    // type and currency of every month but keeps each month's key and returns the cursor to
    // UltMes.
    tabla->MBorrarBasesExecute(responder(false));
    EXPECT_EQ(celdaDe(1), QStringLiteral(" 1500,00"));
    EXPECT_FALSE(caso.Modificado);

    tabla->MBorrarBasesExecute(responder(true));
    EXPECT_EQ(preguntas.last(), QStringLiteral("¿Seguro que quiere borrar todas las bases introducidas?"));
    EXPECT_TRUE(caso.Modificado);
    for (int k = 1; k <= 12; ++k) {
        EXPECT_EQ(celdaDe(k), QString());
        EXPECT_TRUE(caso.Bases[std::size_t(k)].texto().isEmpty());
        EXPECT_EQ(caso.TipoBase[std::size_t(k)], TipoBaseMes());
        EXPECT_TRUE(caso.MonedaBase[std::size_t(k)].sinMarca());
    }
    EXPECT_EQ(caso.AnyMesBase[1].texto(), QStringLiteral("202503"));
    EXPECT_EQ(tabla->CalculaPosicion(), 1);
}
