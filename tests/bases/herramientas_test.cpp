/*
 * Tests the base-editing tools on the TablaTest fixture, which holds a case (caso) with month
 * arrays indexed from k = 1, the newest month, and a table that shows them. periodo sets the last
 * month, the count and the fill direction; ir moves to a cell and teclear types into it. Tools
 * either write the arrays or act on the current cell, so results are checked both in the arrays
 * and in the cell text from celdaDe. Questions go through responder, which gives the chosen answer
 * and records each text in preguntas.
 */
#include "bases/herramientas.h"
#include "tabla_fixture.h"

using namespace qv;

namespace {

class Tools : public qvtest::TablaTest {
protected:
    // A base straight into the arrays; LlenarTablaPantalla shows it.
    void poner(int k, const char* base, const char* moneda = "E", const char* tipo = "-")
    {
        // The defaults give a typed euro base: "-" reads as the same TipoBaseMes as a
        // default-constructed one, while a digit marks a month filled with that type.
        caso.Bases[std::size_t(k)] = NumeroIndicado::leer(QString::fromLatin1(base));
        caso.MonedaBase[std::size_t(k)] = MonedaMes::leer(QString::fromLatin1(moneda));
        caso.TipoBase[std::size_t(k)] = TipoBaseMes::leer(QString::fromLatin1(tipo));
    }

    // The indices whose cell shows a base.
    QList<int> conBase()
    {
        QList<int> ks;
        for (int k = 1; k <= caso.NumMeses; ++k) {
            // Cells are right-aligned with leading spaces, so the text is trimmed before testing
            // for a base.
            if (!celdaDe(k).trimmed().isEmpty())
                ks << k;
        }
        return ks;
    }

    static QList<int> rango(int desde, int hasta)
    {
        QList<int> ks;
        for (int k = desde; k <= hasta; ++k)
            ks << k;
        return ks;
    }
};

}  // namespace

TEST_F(Tools, EverythingWithOneTypeHalvesGapsAfterTheFirst48UnderLaw27)
{
    struct Caso {
        int tipo;
        Legislacion legislacion;
        int k;
        const char* base;
    };
    // 60 months to 12/2025 put k = 48 at 01/2022 and k = 49 at 12/2021. Type 9 under L27 halves
    // past the 48th, so 1050,00 becomes 525,00, while type 9 under L40 and type 1 under L27 keep
    // 1050,00.
    const Caso casos[] = {
        {9, Legislacion::L27, 48, "1100,00"}, {9, Legislacion::L27, 49, "525,00"},
        {9, Legislacion::L40, 49, "1050,00"}, {1, Legislacion::L27, 49, "1050,00"},
        {0, Legislacion::L27, 1, "4909,50"},  {2, Legislacion::L27, 60, "1150,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.tipo) + " " + std::to_string(c.k));
        periodo("12/2025", 60);
        caso.legislacion = c.legislacion;
        caso.ComboMinReg = c.tipo;
        MTodoMin(*tabla);
        EXPECT_EQ(caso.Bases[std::size_t(c.k)].texto().trimmed(), QString::fromLatin1(c.base));
        EXPECT_EQ(caso.TipoBase[std::size_t(c.k)], TipoBaseMes::rellena(c.tipo));
        EXPECT_EQ(caso.MonedaBase[std::size_t(c.k)], MonedaMes::euros());
        EXPECT_EQ(celdaDe(c.k).trimmed(), QString::fromLatin1(c.base));
        EXPECT_TRUE(caso.Modificado);
    }
}

TEST_F(Tools, GapFillingRegimes)
{
    const QString soloGralAgr = QStringLiteral("El Régimen para llenar lagunas debe ser Gral. o Agrario C.A.");
    const QString conHogar = QStringLiteral("El Régimen para llenar lagunas debe ser Gral. o Agrario C.A. o Hogar > 2018");
    struct Caso {
        Legislacion legislacion;
        int regimen;
        const char* fhcau;
        QString rechazo;
    };
    // Under L27, regimes 0 and 2 are accepted, 4 only with FHCau from 01/01/2019, and 1 and 3 are
    // refused. L40 and LA40 accept 0 and 2, with a message that leaves out Hogar.
    const Caso casos[] = {
        {Legislacion::L27, 0, "15/01/2026", {}},         {Legislacion::L27, 2, "15/01/2026", {}},
        {Legislacion::L27, 4, "01/01/2019", {}},         {Legislacion::L27, 4, "31/12/2018", conHogar},
        {Legislacion::L27, 1, "15/01/2026", conHogar},   {Legislacion::L27, 3, "15/01/2026", conHogar},
        {Legislacion::L40, 0, "15/01/2012", {}},         {Legislacion::L40, 2, "15/01/2012", {}},
        {Legislacion::L40, 4, "15/01/2026", soloGralAgr}, {Legislacion::LA40, 1, "15/01/2007", soloGralAgr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.regimen) + " " + c.fhcau);
        periodo("12/2025", 12);
        caso.legislacion = c.legislacion;
        caso.ComboRegimen = c.regimen;
        caso.FHCau = FechaIndicada::leer(QString::fromLatin1(c.fhcau));
        preguntas.clear();
        // A ResultadoRegla tests true only when it holds a rejection, whose text is in mensaje; a
        // refused regime asks nothing and fills nothing.
        const ResultadoRegla r = MLLenarlagunas(*tabla, responder(true));
        if (c.rechazo.isEmpty()) {
            EXPECT_FALSE(r);
            EXPECT_EQ(preguntas, QStringList{QStringLiteral("¿Seguro que quiere llenar las lagunas?")});
            EXPECT_EQ(conBase(), rango(1, 12));
        } else {
            ASSERT_TRUE(r);
            EXPECT_EQ(r->mensaje, c.rechazo);
            EXPECT_TRUE(preguntas.isEmpty());
            EXPECT_TRUE(conBase().isEmpty());
        }
    }
}

TEST_F(Tools, SixtyGapsUnderLaw27Give48WholeAnd12Half)
{
    // 72 months with the newest 12 typed leave 60 gaps.
    periodo("12/2025", 72);
    for (int k = 1; k <= 12; ++k)
        poner(k, "2000,00");
    tabla->LlenarTablaPantalla();

    // Answering no to the confirmation leaves the gaps empty.
    EXPECT_FALSE(MLLenarlagunas(*tabla, responder(false)));
    EXPECT_EQ(conBase(), rango(1, 12));

    EXPECT_FALSE(MLLenarlagunas(*tabla, responder(true)));
    EXPECT_EQ(caso.Bases[12].texto().trimmed(), QStringLiteral("2000,00"));
    EXPECT_EQ(caso.TipoBase[12], TipoBaseMes());
    EXPECT_EQ(caso.Bases[13].texto().trimmed(), QStringLiteral("1200,00"));  // 12/2024, the newest gap
    EXPECT_EQ(caso.Bases[60].texto().trimmed(), QStringLiteral("1050,00"));  // 01/2021, the 48th
    EXPECT_EQ(caso.Bases[61].texto().trimmed(), QStringLiteral("500,00"));   // 12/2020, the 49th
    EXPECT_EQ(caso.Bases[72].texto().trimmed(), QStringLiteral("500,00"));
    EXPECT_EQ(caso.TipoBase[72], TipoBaseMes::rellena(9));

    // The refresh counts the same gaps.
    tabla->RefrescarBases();
    EXPECT_EQ(caso.Bases[60].texto().trimmed(), QStringLiteral("1050,00"));
    EXPECT_EQ(caso.Bases[61].texto().trimmed(), QStringLiteral("500,00"));
}

TEST_F(Tools, TheRestOfTheYearOrOfThePeriodInBothOrders)
{
    // Descending fills toward older months (higher k) and ascending toward k = 1. Borrar empties
    // the other side, so the current month survives only when descending.
    struct Caso {
        bool descendente;
        Resto resto;
        int k;
        QList<int> conBase;
    };
    // 24 months to 06/2025; k = 3 is 04/2025, k = 10 is 09/2024.
    const Caso casos[] = {
        {true, Resto::Anyo, 3, {3, 4, 5, 6}},       // down to January
        {false, Resto::Anyo, 3, {1, 2, 3}},         // up to June, the last month of 2025
        {true, Resto::Anyo, 10, rango(10, 18)},
        {false, Resto::Anyo, 10, rango(7, 10)},     // up to December
        {true, Resto::Periodo, 3, rango(3, 24)},
        {false, Resto::Periodo, 3, {1, 2, 3}},
        {true, Resto::Borrar, 3, rango(1, 3)},      // the older months are emptied
        {false, Resto::Borrar, 3, rango(4, 24)},    // the newer ones and the current one
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(int(c.resto)) + (c.descendente ? " D " : " A ") + std::to_string(c.k));
        periodo("06/2025", 24, c.descendente);
        if (c.resto == Resto::Borrar) {
            for (int k = 1; k <= 24; ++k)
                poner(k, "1000,00");
            tabla->LlenarTablaPantalla();
        }
        ir(c.k);
        if (c.resto != Resto::Borrar)
            teclear(QStringLiteral("2000"));
        // Cleared so the check below shows that RellenarResto itself marked the case changed.
        caso.Modificado = false;
        const ResultadoAccion r = RellenarResto(*tabla, c.resto, responder(true));
        EXPECT_FALSE(r.rechazo);
        EXPECT_EQ(conBase(), c.conBase);
        EXPECT_TRUE(caso.Modificado);
        if (c.resto != Resto::Borrar) {
            EXPECT_EQ(celdaDe(c.conBase.last()), QStringLiteral(" 2000,00"));
            EXPECT_EQ(caso.MonedaBase[std::size_t(c.conBase.last())], MonedaMes::euros());
        }
    }
}

TEST_F(Tools, ClearingTheRestAsksFirst)
{
    periodo("06/2025", 24);
    for (int k = 1; k <= 24; ++k)
        poner(k, "1000,00");
    tabla->LlenarTablaPantalla();
    ir(3);
    // Answering no keeps all 24 months; yes empties everything older than k = 3.
    RellenarResto(*tabla, Resto::Borrar, responder(false));
    EXPECT_EQ(preguntas, QStringList{QStringLiteral("¿Seguro que quiere borrar el resto de las bases?")});
    EXPECT_EQ(conBase(), rango(1, 24));
    RellenarResto(*tabla, Resto::Borrar, responder(true));
    EXPECT_EQ(conBase(), rango(1, 3));
}

TEST_F(Tools, TheRestTakesAFilledBaseForEachMonth)
{
    periodo("06/2025", 24);
    ir(3);
    // RellenarCelda(1) fills the current month with type 1. The rest then takes each month's own
    // type-1 amount instead of copying one figure.
    tabla->RellenarCelda(1);
    ir(3);
    RellenarResto(*tabla, Resto::Periodo, responder(true));
    EXPECT_EQ(celdaDe(10), QStringLiteral(" 1200,00"));  // 09/2024
    EXPECT_EQ(celdaDe(24), QStringLiteral(" 1150,00"));  // 07/2023
    EXPECT_EQ(caso.TipoBase[24], TipoBaseMes::rellena(1));
}

TEST_F(Tools, TheRestAboveTheCeilingOfEarlierYears)
{
    struct Caso {
        bool cambiar;
        bool desactivar;
        int preguntas;
        const char* base2024;
    };
    // 4500 typed in 04/2025 is above the 4400,00 ceiling listed for 2024 but not above that of
    // 2025, since k = 4 keeps it. CKCambPorMax decides whether 2024 drops to the ceiling, and a
    // yes to the question turns CKAvisarTopeMax off.
    const Caso casos[] = {
        {true, true, 1, " 4400,00"},
        {false, true, 1, " 4500,00"},
        {true, false, 1, " 4400,00"},  // one question for the run, not one per month
    };
    for (const Caso& c : casos) {
        periodo("06/2025", 24);
        caso.CKCambPorMax = c.cambiar;
        ir(3);
        teclear(QStringLiteral("4500"));
        preguntas.clear();
        RellenarResto(*tabla, Resto::Periodo, responder(c.desactivar));
        EXPECT_EQ(preguntas.size(), c.preguntas);
        // The 18 months of 2024 and 2023, the newest first; twelve listed.
        EXPECT_TRUE(preguntas.first().startsWith(
            QStringLiteral("Bases mayores que el tope en 18 meses:\n   202412  tope 4400,00\n   202411  tope 4400,00")))
            << preguntas.first().toStdString();
        EXPECT_TRUE(preguntas.first().endsWith(QStringLiteral("\n   ... y 6 más\n¿Desea desactivar el aviso?")));
        EXPECT_EQ(caso.CKAvisarTopeMax, !c.desactivar);
        EXPECT_EQ(celdaDe(7), QString::fromLatin1(c.base2024));
        EXPECT_EQ(celdaDe(4), QStringLiteral(" 4500,00"));
    }
}

TEST_F(Tools, PesetaBasesAreCheckedAgainstTheCeilingInPesetas)
{
    // In 12/1998 the bases are in pesetas, so 300000 is copied as pesetas and neither it nor
    // 350000 raises a ceiling question.
    periodo("12/1998", 12);
    caso.BasesEnEuros = false;
    tabla->InicialEnEuros = false;
    teclear(QStringLiteral("300000"));
    RellenarResto(*tabla, Resto::Periodo, responder(true));
    EXPECT_EQ(celdaDe(12), QStringLiteral("  300000"));
    EXPECT_EQ(caso.MonedaBase[12], MonedaMes::pesetas());

    EXPECT_FALSE(MTotAny(*tabla, QStringLiteral("350000"), responder(true)));
    EXPECT_EQ(celdaDe(6), QStringLiteral("  350000"));
    EXPECT_TRUE(preguntas.isEmpty());
}

TEST_F(Tools, AveragesOfThePreviousMonths)
{
    struct Caso {
        int k;
        const char* respuesta;  // null: "Promedio ult. 6 meses"
        bool enEuros;
        const char* rechazo;
        const char* aviso;
        const char* celda;
    };
    // k = 18 is 07/2024, and k = 19 to 24 before it hold 1000 to 1400 plus 166386 pesetas, counted
    // as 1000,00. Six months average 7000 / 6 = 1166,67 euros, shown as 194117 in pesetas, and
    // three give (1000 + 1100 + 1200) / 3 = 1100. From k = 19 only five months remain, and an
    // empty answer does nothing.
    const Caso casos[] = {
        {18, nullptr, true, nullptr, "El valor promedio de los 6 meses anteriores es de 1166,67 E", " 1166,67"},
        {18, nullptr, false, nullptr, "El valor promedio de los 6 meses anteriores es de 194117 P", "  194117"},
        {19, nullptr, true, "No existen tantos meses para realizar este promedio", nullptr, ""},
        {18, "3", true, nullptr, "El valor promedio de los 3 meses anteriores es de 1100 E", " 1100,00"},
        {18, "7", true, "Número de meses erróneo", nullptr, ""},
        {18, "tres", true, "Número de meses erróneo", nullptr, ""},
        {18, "0", true, "Número de meses erróneo", nullptr, ""},
        {18, "", true, nullptr, nullptr, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.k) + (c.respuesta ? c.respuesta : " 6"));
        periodo("12/2025", 24);
        tabla->InicialEnEuros = c.enEuros;
        poner(19, "1000,00");
        poner(20, "1100,00");
        poner(21, "1200,00");
        poner(22, "1300,00");
        poner(23, "1400,00");
        poner(24, "166386", "P");
        poner(18, "0", "E", "1");
        tabla->LlenarTablaPantalla();
        ir(c.k);
        const ResultadoAccion r = c.respuesta ? PromedioMeses(*tabla, QString::fromLatin1(c.respuesta))
                                              : Promedio(*tabla, 6);
        EXPECT_EQ(r.rechazo ? r.rechazo->mensaje : QString(), QString::fromUtf8(c.rechazo));
        EXPECT_EQ(r.avisos, c.aviso ? QStringList{QString::fromLatin1(c.aviso)} : QStringList());
        EXPECT_EQ(celdaDe(c.k), c.k == 18 ? QString::fromLatin1(c.celda) : QStringLiteral(" 1000,00"));
        // A filled month becomes typed once it holds the average.
        EXPECT_EQ(caso.TipoBase[18], TipoBaseMes::leer(QString::fromLatin1(c.aviso && c.k == 18 ? "-" : "1")));
    }
}

TEST_F(Tools, TheWholeYearWithOneAmount)
{
    struct Caso {
        const char* respuesta;
        const char* rechazo;
        const char* celda2024;
        int preguntas;
    };
    // The current cell is in 2024, so 2024 (k = 7 to 18) gets the amount while 2025 and 2023 stay
    // empty. A decimal point is accepted and shown as a comma.
    const Caso casos[] = {
        {"1500.5", nullptr, " 1500,50", 0},
        {"5000", nullptr, " 4400,00", 1},  // one question for the twelve months
        {"12a", "Importe de la base erróneo", "", 0},
        {"", nullptr, "", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.respuesta);
        periodo("06/2025", 24);
        ir(8);  // 11/2024
        preguntas.clear();
        const ResultadoRegla r = MTotAny(*tabla, QString::fromLatin1(c.respuesta), responder(false));
        EXPECT_EQ(r ? r->mensaje : QString(), QString::fromUtf8(c.rechazo));
        EXPECT_EQ(preguntas.size(), c.preguntas);
        EXPECT_EQ(celdaDe(7), QString::fromLatin1(c.celda2024));
        EXPECT_EQ(celdaDe(18), QString::fromLatin1(c.celda2024));
        EXPECT_EQ(celdaDe(6), QString());   // 01/2025
        EXPECT_EQ(celdaDe(19), QString());  // 12/2023
    }
}

TEST_F(Tools, YearlyIncreases)
{
    periodo("06/2026", 36);  // 07/2023 to 06/2026
    ir(12);                  // 07/2025
    teclear(QStringLiteral("1000\r"));
    ir(12);
    // MIncrem keeps the amount for the rest of 2025 and raises the next year by 10 %, while older
    // months stay empty.
    EXPECT_FALSE(MIncrem(*tabla, QStringLiteral("10"), responder(true)));
    EXPECT_EQ(celdaDe(7), QStringLiteral(" 1000,00"));   // 12/2025
    EXPECT_EQ(celdaDe(1), QStringLiteral(" 1100,00"));   // 06/2026
    EXPECT_EQ(celdaDe(13), QString());                   // 06/2025

    periodo("06/2026", 36);
    ir(31);  // 12/2023
    teclear(QStringLiteral("1000\r"));
    ir(31);
    // MIncremResto compounds each later year: 1000 × 1.1 = 1100, then 1210, then 1331.
    EXPECT_FALSE(MIncremResto(*tabla, QStringLiteral("10"), responder(true)));
    EXPECT_EQ(celdaDe(31), QStringLiteral(" 1000,00"));
    EXPECT_EQ(celdaDe(19), QStringLiteral(" 1100,00"));  // 12/2024
    EXPECT_EQ(celdaDe(7), QStringLiteral(" 1210,00"));   // 12/2025
    EXPECT_EQ(celdaDe(1), QStringLiteral(" 1331,00"));   // 06/2026
    EXPECT_EQ(celdaDe(32), QString());                   // 11/2023
}

TEST_F(Tools, SumsByYearInBothCurrencies)
{
    periodo("03/2025", 15);
    poner(1, "1000,00");
    poner(2, "166386", "P");
    poner(4, "2500,00");
    tabla->LlenarTablaPantalla();
    tabla->RadioMinClick(true);
    // Years come newest first, each totalled in both currencies. 2025 is 1000,00 plus 166386
    // pesetas counted as 1000,00, giving 2.000,00 and 332.772 pesetas, and the grand total
    // 4.500,00 is 748.737 pesetas.
    const SumaBases s = MSumBasesExecute(*tabla);
    EXPECT_FALSE(tabla->vistaTexto());
    ASSERT_EQ(s.anyos.size(), 2);
    EXPECT_EQ(s.anyos[0].anyo, QStringLiteral("   2025"));
    EXPECT_EQ(s.anyos[0].euros, QStringLiteral(" 2.000,00"));
    EXPECT_EQ(s.anyos[0].pesetas, QStringLiteral("332.772"));
    EXPECT_EQ(s.anyos[1].anyo, QStringLiteral("   2024"));
    EXPECT_EQ(s.anyos[1].euros, QStringLiteral(" 2.500,00"));
    EXPECT_EQ(s.totalEuros, QStringLiteral("4.500,00"));
    EXPECT_EQ(s.totalPesetas, QStringLiteral("748.737"));
}

TEST_F(Tools, CopyToTheClipboard)
{
    periodo("03/2025", 3);
    poner(1, "1000,00");
    poner(3, "0", "E", "1");
    tabla->LlenarTablaPantalla();
    // After the refresh the type-1 month 01/2025 holds its minimum, 1381,20, and the empty 02/2025
    // is copied as 0.
    tabla->RefrescarBases();

    const BasesCopiadas solo = CopiarBasesPP(*tabla, responder(true));
    EXPECT_EQ(preguntas.last(), QStringLiteral("Si, sólo bases de cotización. No, meses y bases? "));
    EXPECT_EQ(solo.texto, QStringLiteral("Periodo hasta: 03/2025 desde: 01/2025\n1000,00\n0\n1381,20\n"));
    EXPECT_EQ(solo.aviso, QStringLiteral("¡Bases copiadas al portapapeles!"));

    // Answering no copies each month with its YYYYMM label before the base.
    EXPECT_EQ(CopiarBasesPP(*tabla, responder(false)).texto,
              QStringLiteral("Periodo hasta: 03/2025 desde: 01/2025\n202503 ; 1000,00\n202502 ; 0\n202501 ; 1381,20\n"));

    EXPECT_FALSE(TablaClick(*tabla, false, responder(true)));
    preguntas.clear();
    // Only a true second argument asks before copying.
    EXPECT_FALSE(TablaClick(*tabla, true, responder(false)));
    EXPECT_EQ(preguntas, QStringList{QStringLiteral("Desea copiar las bases al portapapeles?")});
}
