/*
 * Checks the paste-and-import path for month bases. EvaluarExpresion reads one line as an amount.
 * PalabraSeleccionada and PegarTexto pick one word from each clipboard line into the paste area.
 * Importacion places those lines on consecutive months of the grid, and Aplicar writes them into
 * the case. Fixture tests build a period with periodo and move with ir before constructing
 * Importacion, because its starting month (LMes) comes from the grid's current cell. PegarEnTabla
 * runs the whole path at once, sending dated lines to their own months and the others on from the
 * current one.
 */
#include "bases/importar.h"
#include "common/texts.h"
#include "tabla_fixture.h"

using namespace qv;

namespace {

using Import = qvtest::TablaTest;

// Reads the test literals as UTF-8 so that accented text compares correctly.
QString q(const char* s)
{
    return QString::fromUtf8(s);
}

// Builds an expected QStringList from literals, keeping empty strings as empty lines.
QStringList lineas(std::initializer_list<const char*> ls)
{
    QStringList r;
    for (const char* l : ls)
        r << q(l);
    return r;
}

}  // namespace

TEST(Expression, OperatorsInTheirOrderLeftToRight)
{
    struct Caso {
        const char* linea;
        const char* valor;  // general number text
    };
    // Operators on one level are applied left to right, so "2^3^2" is (2^3)^2 = 64. A leading
    // minus binds before the power, so "-2^2" is 4. A dot is a thousands separator and the comma
    // is the decimal one. "1/3*3" gives 0,9999999999 rather than 1, so the quotient carries only
    // ten decimals into the next step. "(1,123456789012)" likewise ends at 1,123456789.
    const Caso casos[] = {
        {"1234,56", "1234,56"},
        {"1.234,56", "1234,56"},
        {"2+3*4", "14"},
        {"8/2*4", "16"},
        {"8*2/4", "4"},
        {"1000+250,5", "1250,5"},
        {"10-2-3", "5"},
        {"10-2+3", "11"},
        {"1+2-3", "0"},
        {"2*(3+4)", "14"},
        {"((1+2)*(3+1))^2", "144"},
        {"5-(1-3)", "7"},
        {"2^10", "1024"},
        {"2^3^2", "64"},
        {"2^-1", "0,5"},
        {"-5+3", "-2"},
        {"2*-3", "-6"},
        {"1+2*-3", "-5"},
        {"1-2*-3", "7"},
        {"1+2+-5", "-2"},
        {"-2^2", "4"},
        {"1000 + 250", "1250"},
        {" ( 2 + 3 ) * 2 ", "10"},
        {"1/3", "0,3333333333"},
        {"1/3*3", "0,9999999999"},
        {"(1,123456789012)", "1,123456789"},
        {"+5", "5"},
        {"--5", "5"},
        {"-(1-3)", "2"},
        {"5---2", "3"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linea);
        // EvaluarExpresion returns an empty optional for a line it cannot read. ASSERT stops the
        // case before that optional is dereferenced.
        const auto v = EvaluarExpresion(q(c.linea));
        ASSERT_TRUE(v);
        // The expected texts drop trailing zeros and use a comma, so 1250,50 compares as "1250,5".
        EXPECT_EQ(generalNumber(*v), q(c.valor));
    }
}

TEST(Expression, LinesWithoutAValueAreRefused)
{
    // Nothing unreadable counts as 0: a line that is not all numbers and
    // operators gives no value.
    for (const char* linea : {"5/0", "0/0", "1000/(2-2)", "3+7/0*2", "10^400", "@REDONDEA(1250,55)", "@TRIM(5)", "",
                              "abc", "abc+5", "12a*3+1", "()", "(1+2", "1+2)", "5+", "*5", "1E20", "2(3)", "(2)3",
                              "1 000", "1,2,3"}) {
        SCOPED_TRACE(linea);
        // Each of these is refused: division by zero, a power that overflows, a function call,
        // unbalanced brackets, a dangling operator, exponent notation, a number written against a
        // bracket, a space inside a number and two decimal commas.
        EXPECT_FALSE(EvaluarExpresion(q(linea)));
    }
}

TEST(WordSelection, FromTheEndOrFromTheStartWithinTheWords)
{
    struct Caso {
        const char* linea;
        int desplazamiento;
        bool desdeElFinal;
        const char* palabra;
    };
    // The offset counts words from the end or from the start and stops at the far word. Offset 5
    // on a two-word line therefore gives "Enero" from the end and "1.234,56" from the start. Runs
    // of spaces never form empty words, and an empty line gives an empty word.
    const Caso casos[] = {
        {"Enero 1.234,56", 0, true, "1.234,56"},
        {"Enero 1.234,56", 0, false, "Enero"},
        {"Enero 1.234,56", 1, false, "1.234,56"},
        {"Enero 1.234,56", 1, true, "Enero"},
        {"Enero 1.234,56", 5, true, "Enero"},
        {"Enero 1.234,56", 5, false, "1.234,56"},
        {"   a    b  c   ", 1, true, "b"},
        {"   a    b  c   ", 1, false, "b"},
        {"", 0, true, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.linea) + " " + std::to_string(c.desplazamiento));
        EXPECT_EQ(PalabraSeleccionada(q(c.linea), {c.desplazamiento, c.desdeElFinal}), q(c.palabra));
    }
}

TEST(WordSelection, TheExampleAndItsOffsets)
{
    // The largest offset the initial example allows is 9. PalabraElegida maps a word count and a
    // selection to a word index. With 10 words, offset 3 from the end is index 6 and offset 3 from
    // the start is index 3. With no words the result is -1.
    const QString ejemplo = kEjemploInicial.toString();
    EXPECT_EQ(DesplazamientoMaximo(ejemplo), 9);
    EXPECT_EQ(PalabraElegida(10, {0, true}), 9);
    EXPECT_EQ(PalabraElegida(10, {3, true}), 6);
    EXPECT_EQ(PalabraElegida(10, {3, false}), 3);
    EXPECT_EQ(PalabraElegida(0, {0, true}), -1);
    EXPECT_EQ(DesplazamientoMaximo(QString()), 0);

    // The example is the first clipboard line, with its spaces collapsed and trimmed. A one-line
    // text ending in a bare newline gives no example, and neither does empty text.
    EXPECT_EQ(EjemploDelPortapapeles(q("  Enero   1.234,56 \r\nFebrero 1.300,00\r\n")), q("Enero 1.234,56"));
    EXPECT_FALSE(EjemploDelPortapapeles(q("Enero 1.234,56\n")));
    EXPECT_FALSE(EjemploDelPortapapeles(QString()));
}

TEST(Paste, MonthNamesWithAmountsGiveTheAmounts)
{
    const QString portapapeles = q("Enero 1.234,56\r\nFebrero 1.300,00\r\n");
    // Offset 0 from the end and offset 1 from the start both pick the amount. "1.300,00" is
    // written as "1300", and the lines are joined with a newline.
    EXPECT_EQ(PegarTexto(QString(), portapapeles, {0, true}).texto, q("1234,56\n1300"));
    EXPECT_EQ(PegarTexto(QString(), portapapeles, {1, false}).texto, q("1234,56\n1300"));
    // The first word is the month name: no base, so nothing is pasted.
    const Pegado nombres = PegarTexto(QString(), portapapeles, {0, false});
    EXPECT_EQ(nombres.texto, QString());
    EXPECT_EQ(nombres.descartadas, lineas({"Enero 1.234,56", "Febrero 1.300,00"}));
}

TEST(Paste, LinesWithoutABaseAreListedAndLeftOutSoNoMonthShifts)
{
    // The lines "Febrero 1E20", "Marzo -500" and "Abril 2000000" pick a word that is no base, so
    // they are listed like the header and the total. The blank line is dropped without being
    // listed, and "Junio 0,00" keeps its zero.
    const Pegado p = PegarTexto(
        q("900"),
        q("Mes Base\r\nEnero 1.234,56\r\n\r\nTotal ---\r\nFebrero 1E20\r\nMarzo -500\r\nAbril 2000000\r\n"
          "Mayo 1.300,00\r\nJunio 0,00\r\n"),
        {0, true});
    EXPECT_EQ(p.texto, q("900\n1234,56\n1300\n0"));
    EXPECT_EQ(p.descartadas, lineas({"Mes Base", "Total ---", "Febrero 1E20", "Marzo -500", "Abril 2000000"}));
    EXPECT_EQ(AvisoDescartadas(p.descartadas),
              q("Estas líneas no tienen una base y no se han pegado:\nMes Base\nTotal ---\nFebrero 1E20\nMarzo -500\n"
                "Abril 2000000"));

    QStringList muchas;
    for (int i = 1; i <= 25; ++i)
        muchas << QStringLiteral("línea %1 sin base").arg(i);
    const QString aviso = AvisoDescartadas(muchas);
    EXPECT_TRUE(aviso.contains(q("línea 10 sin base\n... y 15 más"))) << aviso.toStdString();
    EXPECT_FALSE(aviso.contains(q("línea 11 sin base")));
}

TEST(Paste, EveryLineTakesTheSelectedWord)
{
    struct Caso {
        int desplazamiento;
        bool desdeElFinal;
        const char* resultado;
    };
    // On "10 20 30", offset 1 picks the middle word from either side. Offset 5 stops at the far
    // word of each line.
    const Caso casos[] = {
        {0, true, "30\n60"}, {1, true, "20\n50"}, {5, true, "10\n40"},
        {0, false, "10\n40"}, {1, false, "20\n50"}, {5, false, "30\n60"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.desplazamiento) + (c.desdeElFinal ? " final" : " inicio"));
        EXPECT_EQ(PegarTexto(QString(), q("10 20 30\n40 50 60"), {c.desplazamiento, c.desdeElFinal}).texto,
                  q(c.resultado));
    }
}

TEST(Paste, AppendsToTheAreaAndEditsItsLines)
{
    // The area and the pasted lines are joined by a single newline, and an area that already ends
    // in a newline gets none added.
    EXPECT_EQ(PegarTexto(q("1234,56"), q("x 7\n"), {0, true}).texto, q("1234,56\n7"));
    EXPECT_EQ(PegarTexto(q("5\n"), q("6"), {0, true}).texto, q("5\n6"));
    // What the area holds stays as typed: an expression is read when placed.
    EXPECT_EQ(PegarTexto(q("1000+250"), q("7"), {0, true}).texto, q("1000+250\n7"));
    // LineasPegadas keeps an empty line between others but drops the one after the final newline,
    // and empty text gives no lines. BorrarLinea removes the line at a 0-based index and leaves
    // the text unchanged for an index past the end.
    EXPECT_EQ(LineasPegadas(q("1\n\n2\n")), lineas({"1", "", "2"}));
    EXPECT_TRUE(LineasPegadas(QString()).isEmpty());
    EXPECT_EQ(BorrarLinea(q("1\n2\n3"), 1), q("1\n3"));
    EXPECT_EQ(BorrarLinea(q("1\n2"), 7), q("1\n2"));
}

TEST(Paste, KeysOfThePasteArea)
{
    // TeclaPegado lets through digits, the comma, plus, space, carriage return and backspace, and
    // it turns a dot into a comma. Minus, the other operators, brackets, letters, tab and control
    // characters give no key.
    for (const QChar c : q("0123456789,+ \r\b"))
        EXPECT_EQ(TeclaPegado(c), c) << int(c.unicode());
    EXPECT_EQ(TeclaPegado(QLatin1Char('.')), QChar(u','));
    for (const QChar c : q("a-*/^@(\t\x16"))
        EXPECT_FALSE(TeclaPegado(c)) << int(c.unicode());

    // Text that comes in any other way passes the same filter.
    EXPECT_EQ(FiltrarTextoPegado(q("Enero 1.234,56\r\n2-3*4\t5\rx6\u2029" "7")), q(" 1,234,56\n2345\n6\n7"));
    // FiltrarTextoPegado drops what TeclaPegado refuses and turns CRLF, a lone CR and a paragraph
    // separator into newlines. In the check just before, that mixed text becomes "
    // 1,234,56\n2345\n6\n7", while a plus survives here, so the typed expression stays intact.
    EXPECT_EQ(FiltrarTextoPegado(q("1000+250,5")), q("1000+250,5"));
}

TEST_F(Import, ThreeValuesFromTheCurrentMonthInBothOrders)
{
    struct Caso {
        bool descendente;
        int indices[3];  // base index of each pasted line
        const char* siguiente;
    };
    // The period ends at 12/2024, so ir(5) is 08/2024. In descending order the later lines go to
    // the older indices 6 and 7, and LMes is left at 202405. In ascending order they go to the
    // newer indices 4 and 3, and LMes is left at 202411.
    const Caso casos[] = {
        {true, {5, 6, 7}, "202405"},
        {false, {5, 4, 3}, "202411"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descendente ? "descendente" : "ascendente");
        periodo("12/2024", 24, c.descendente);
        ir(5);
        Importacion imp(*tabla);
        EXPECT_EQ(imp.descendente(), c.descendente);
        EXPECT_EQ(imp.LMes(), q("202408"));

        // Colocar returns the lines it could not place. The true argument marks the placed months
        // as euros, as MonedaBase shows after Aplicar.
        EXPECT_TRUE(imp.Colocar(lineas({"1000", "1100,5", "1200"}), true).isEmpty());
        EXPECT_EQ(imp.LMes(), q(c.siguiente));
        imp.Aplicar(*tabla);

        const char* valores[] = {"1000", "1100,5", "1200"};
        for (int i = 0; i < 3; ++i) {
            const auto k = std::size_t(c.indices[i]);
            EXPECT_EQ(caso.Bases[k].texto(), q(valores[i])) << k;
            EXPECT_EQ(caso.TipoBase[k], TipoBaseMes());
            EXPECT_EQ(caso.MonedaBase[k], MonedaMes::euros());
        }
        // Aplicar also writes the grid: the euro base shows two decimals, and index 8, past the
        // three lines, stays empty.
        EXPECT_EQ(celdaDe(c.indices[1]), q(" 1100,50"));
        EXPECT_EQ(celdaDe(8), QString());
        EXPECT_TRUE(caso.Modificado);
    }
}

TEST_F(Import, LinesThatCannotBePlacedAreReportedAndTheRestGoOn)
{
    periodo("12/2024", 12);
    ir(1);
    Importacion imp(*tabla);
    // The false argument places amounts in pesetas, as the P after 202412 shows. Every line,
    // whether placed, refused or blank, uses up one month, so later lines keep their place. "300",
    // the sixth line, lands on slot 5, and "200", the tenth, lands on slot 9. inicio() is then 10,
    // and blank lines are not reported.
    const QStringList errores =
        imp.Colocar(lineas({"100", "5/0", "", "2000000", "@TRIM(3)", "300", "abc", "100-500", "1E20", "200"}), false);
    EXPECT_EQ(errores, lineas({"error al importar: 5/0", "error al importar: 2000000", "error al importar: @TRIM(3)",
                               "error al importar: abc", "error al importar: 100-500", "error al importar: 1E20"}));
    // Nothing refused became 0: those months keep no value.
    EXPECT_EQ(imp.listaValores().mid(0, 11),
              lineas({"100", "---", "---", "---", "---", "300", "---", "---", "---", "200", "---"}));
    EXPECT_EQ(imp.listaMeses().mid(0, 2), lineas({"202412P", "202411"}));
    EXPECT_EQ(imp.inicio(), 10);
}

TEST_F(Import, PlacingBeyondTheLastMonthIsReportedPerLine)
{
    periodo("12/2024", 3);
    ir(3);  // the oldest month, the last line in descending order
    Importacion imp(*tabla);
    // With three months and the cursor on the oldest, only the first line fits. Each later
    // non-blank line is reported, inicio() reaches meses() and LMes becomes empty, so a further
    // Colocar reports every line.
    EXPECT_EQ(imp.Colocar(lineas({"10", "20", "", "30"}), true),
              lineas({"error al importar: 20", "error al importar: 30"}));
    EXPECT_EQ(imp.listaValores(), lineas({"---", "---", "10"}));
    EXPECT_EQ(imp.inicio(), imp.meses());
    EXPECT_EQ(imp.LMes(), QString());
    EXPECT_EQ(imp.Colocar(lineas({"40"}), true), lineas({"error al importar: 40"}));
}

TEST_F(Import, OverviewReverseAndClearing)
{
    periodo("03/2025", 3);
    Importacion imp(*tabla);
    // resumen writes one "month -> value" line per slot. It shows --- where there is no value and
    // adds the currency letter after a placed month.
    EXPECT_EQ(imp.resumen(), lineas({"202503 -> ---", "202502 -> ---", "202501 -> ---"}));
    imp.SeleccionarLinea(1);
    imp.Colocar(lineas({"1300"}), true);
    EXPECT_EQ(imp.resumen(), lineas({"202503 -> ---", "202502E -> 1300", "202501 -> ---"}));
    EXPECT_EQ(imp.LMes(), q("202501"));

    // Invertir reverses the slot order but keeps each month's value and keeps LMes on the same
    // month. An index past the list in SeleccionarLinea is ignored. BorrarTodo then clears values
    // and currency marks but keeps the reversed order.
    imp.Invertir();
    EXPECT_FALSE(imp.descendente());
    EXPECT_EQ(imp.resumen(), lineas({"202501 -> ---", "202502E -> 1300", "202503 -> ---"}));
    EXPECT_EQ(imp.LMes(), q("202501"));
    imp.SeleccionarLinea(7);
    EXPECT_EQ(imp.LMes(), q("202501"));

    imp.BorrarTodo();
    EXPECT_EQ(imp.resumen(), lineas({"202501 -> ---", "202502 -> ---", "202503 -> ---"}));
}

TEST_F(Import, ApplyingReversedListsWritesNewestFirstAndKeepsTheOtherMonths)
{
    periodo("03/2025", 6);
    // Index 2 is 02/2025 and index 6 is 10/2024, with bases in different currencies.
    caso.Bases[2] = NumeroIndicado::leer(q(" 1500,00"));
    caso.MonedaBase[2] = MonedaMes::euros();
    caso.Bases[6] = NumeroIndicado::leer(q("   90000"));
    caso.MonedaBase[6] = MonedaMes::pesetas();
    tabla->LlenarTablaPantalla();
    // A base typed on the grid and not yet read back into the arrays.
    ir(3);
    teclear(q("1777"));
    ir(1);

    Importacion imp(*tabla);
    imp.Invertir();  // oldest first: line 0 is index 6
    imp.SeleccionarLinea(4);
    imp.Colocar(lineas({"1234,56789"}), false);
    EXPECT_EQ(imp.listaMeses()[4], q("202502P"));
    imp.Aplicar(*tabla);

    // The pasted base keeps three decimals, cut from "1234,56789", and replaces both the amount
    // and the currency of 02/2025. The grid shows it rounded to whole pesetas. The base typed into
    // 01/2025 before Importacion was built survives Aplicar, and months with nothing placed keep
    // their amount and currency.
    EXPECT_EQ(caso.Bases[2].texto(), q("1234,567"));
    EXPECT_EQ(caso.MonedaBase[2], MonedaMes::pesetas());
    EXPECT_EQ(caso.Bases[3].texto().trimmed(), q("1777,00"));
    EXPECT_EQ(caso.Bases[6].texto().trimmed(), q("90000"));
    EXPECT_EQ(caso.MonedaBase[6], MonedaMes::pesetas());
    EXPECT_EQ(celdaDe(2), q("    1235"));
}

TEST_F(Import, NothingPlacedLeavesTheCaseAsItWas)
{
    periodo("03/2025", 6);
    caso.Bases[1] = NumeroIndicado::leer(q(" 1500,00"));
    caso.MonedaBase[1] = MonedaMes::euros();
    tabla->LlenarTablaPantalla();
    caso.Modificado = false;
    // A temporary Importacion applied with nothing placed leaves Modificado false and the cell
    // unchanged.
    Importacion(*tabla).Aplicar(*tabla);
    EXPECT_EQ(caso.Bases[1].texto().trimmed(), q("1500,00"));
    EXPECT_EQ(celdaDe(1), q(" 1500,00"));
    EXPECT_FALSE(caso.Modificado);
}

TEST_F(Import, RefusedInTheTextView)
{
    periodo("03/2025", 6);
    // PuedeImportar returns nothing when import is allowed, and in the text view it returns a
    // refusal carrying its message.
    EXPECT_FALSE(PuedeImportar(*tabla));
    tabla->RadioMinClick(true);
    const auto r = PuedeImportar(*tabla);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->mensaje, q("En el modo \"ver texto\" no puede acceder a esta funcionalidad"));
}

TEST(Paste, DatedLinesNameTheirMonth)
{
    struct Caso {
        const char* linea;
        const char* clave;  // null: not a dated line
        double base;
    };
    // Accepted forms are month/year, year then month, and the six-digit key followed by a
    // semicolon, with an optional euro sign after the amount. A month outside 1 to 12, a negative
    // amount, an extra word, a month name or a bare amount gives no dated line.
    const Caso casos[] = {
        {"03/2024 1.500,25", "202403", 1500.25},
        {" 3/2024   1500 ", "202403", 1500},
        {"2024 04 1.600,00", "202404", 1600},
        {"2024 4 1600 €", "202404", 1600},
        {"202405 ; 1700,5", "202405", 1700.5},  // as the grid copies its bases
        {"13/2024 1500", nullptr, 0},
        {"2024 00 1500", nullptr, 0},
        {"03/2024 -500", nullptr, 0},
        {"03/2024 1500 extra", nullptr, 0},
        {"Marzo 1.500,00", nullptr, 0},
        {"1500", nullptr, 0},
    };
    for (const Caso& c : casos) {
        const auto f = LeerLineaFechada(q(c.linea));
        EXPECT_EQ(f.has_value(), c.clave != nullptr) << c.linea;
        if (f && c.clave) {
            EXPECT_EQ(f->clave, q(c.clave)) << c.linea;
            EXPECT_DOUBLE_EQ(f->base, c.base) << c.linea;
        }
    }
    // Dated lines go into fechadas instead of the text, so only "Enero 900" yields a pasted
    // amount.
    const Pegado p = PegarTexto(QString(), q("Bases\n03/2024 1.500,25\nEnero 900\n2024 04 1600\n"), {0, true});
    EXPECT_EQ(p.texto, q("900"));
    ASSERT_EQ(p.fechadas.size(), 2);
    EXPECT_EQ(p.fechadas[1].clave, q("202404"));
    EXPECT_EQ(p.descartadas, lineas({"Bases"}));
}

TEST_F(Import, DatedLinesGoToTheirMonthsTheOthersFromTheCurrentOne)
{
    for (const bool descendente : {true, false}) {
        SCOPED_TRACE(descendente ? "descendente" : "ascendente");
        // The period runs from 01/2023 to 12/2024 in either order. The dated lines for 03/2024 and
        // 04/2024 land on indices 10 and 9 whatever the order, and "1700" goes to the current
        // month. The line for 11/2020, outside the period, is reported like a line Colocar
        // refuses, after the notice of discarded lines.
        periodo("12/2024", 24, descendente);
        ir(5);  // 08/2024
        const QStringList avisos =
            PegarEnTabla(*tabla, q("Informe de bases\n03/2024 1.500,00\n2024 04 1600\n11/2020 900\n1700\n"));
        EXPECT_EQ(caso.Bases[10].texto(), q("1500"));  // 03/2024
        EXPECT_EQ(caso.Bases[9].texto(), q("1600"));   // 04/2024
        EXPECT_EQ(caso.Bases[5].texto(), q("1700"));   // the current month
        EXPECT_EQ(caso.MonedaBase[10], MonedaMes::euros());
        EXPECT_EQ(celdaDe(9), q(" 1600,00"));
        EXPECT_EQ(avisos, lineas({"Estas líneas no tienen una base y no se han pegado:\nInforme de bases",
                                  "error al importar: 11/2020 900"}));
    }
    // In the text view PegarEnTabla returns only the refusal.
    tabla->RadioMinClick(true);
    EXPECT_EQ(PegarEnTabla(*tabla, q("1000")),
              lineas({"En el modo \"ver texto\" no puede acceder a esta funcionalidad"}));
}
