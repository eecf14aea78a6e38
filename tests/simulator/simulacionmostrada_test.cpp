// The simulation as shown: the captions of the result panel and the report
// written from the figures of an evaluation.
#include "simulator/simulacionmostrada.h"

#include <gtest/gtest.h>

using namespace qv;
using namespace qv::simulador;

namespace {

// A complete pass at an age of years and months, the ordinary age of 65 on 01/03/2025.
Evaluacion evaluacion(AnysMeses edad, double coef, double porcen, double adicional, double tasa)
{
    // Only the fields the captions read are filled; setting completa marks the pass as one to
    // show, and the last test clears it.
    Evaluacion e;
    e.completa = true;
    e.edad.anys = edad.anys;
    e.edad.meses = edad.meses;
    // These two give the "65 años" caption and the "(01/03/25)" date of the passed-date caption.
    e.EdadOrdinaria = AnysMeses{65, 0};
    e.FHCauFicticia = QDate(2025, 3, 1);
    e.CoefEdad = coef;
    e.PorcenCot = porcen;
    e.PorcenAdicional = adicional;
    e.TasaAdicional = tasa;
    // This is the same product the captions expect, e.g. (95,25 + 5,5) × 100 / 100 = 100,75.
    e.PorcenFinal = (porcen + adicional) * coef / 100;
    // Copied verbatim into LFaltan.
    e.faltan.texto = QStringLiteral("1 año y 9 meses ");
    return e;
}

}  // namespace

TEST(SimulacionMostrada, CaptionsOfTheFigures)
{
    struct Case {
        const char* nombre;
        Evaluacion e;
        const char *EditEdad, *LWCoef, *LWPorcen, *LPA, *LPorPA, *LPA2, *LCoefResul, *LCuentas;
        ColorImporte color;
    };
    // The gain or loss per 1000 euros is ten times the distance from 100 %: 104 gains 40, 97,04
    // loses 29,6, and 86,1875 loses 138,125, shown rounded as 138,13. The band rate keeps a dot
    // ("2.75%") where the other figures use a comma, and a whole result drops its decimals
    // ("104%").
    const Case cases[] = {
        {"delayed a year", evaluacion({66, 0}, 100, 100, 4, 4), "66,00", "100,00", "100,00", "4,00", "4%", "4,00", "104%",
         "(Por cada 1000 Eur. gana: 40)", ColorImporte::Verde},
        {"a band rate with decimals", evaluacion({67, 3}, 100, 95.25, 5.5, 2.75), "67,03", "100,00", "95,25", "5,50",
         "2.75%", "5,50", "100,75%", "(Por cada 1000 Eur. gana: 7,5)", ColorImporte::Verde},
        // Without an additional percentage the band's rate and second box stay empty.
        {"early", evaluacion({64, 11}, 97.04, 100, 0, 2), "64,11", "97,04", "100,00", "0,00", "", "", "97,04%",
         "(Por cada 1000 Eur. pierde: 29,6)", ColorImporte::Rojo},
        {"coefficient of four decimals", evaluacion({63, 0}, 86.1875, 100, 0, 2), "63,00", "86,1875", "100,00", "0,00",
         "", "", "86,1875%", "(Por cada 1000 Eur. pierde: 138,13)", ColorImporte::Rojo},
        {"at 100 %", evaluacion({65, 0}, 100, 100, 0, 2), "65,00", "100,00", "100,00", "0,00", "", "", "100%", "",
         ColorImporte::Azul},
        {"no right", evaluacion({60, 1}, 0, 100, 0, 2), "60,01", "0,00", "100,00", "0,00", "", "", "0%",
         "NO TIENE DERECHO", ColorImporte::Rojo},
    };
    for (const Case& c : cases) {
        // Names the failing case in the output, since every case shares the loop.
        SCOPED_TRACE(c.nombre);
        const SimulacionMostrada m = MostrarSimulacion(c.e);
        // The age is shown as years and two-digit months after the comma: 67 years 3 months gives
        // "67,03".
        EXPECT_EQ(m.EditEdad.toStdString(), c.EditEdad);
        EXPECT_EQ(m.LJubilacionLegal, QStringLiteral("65 años"));
        EXPECT_EQ(m.LWCoef.toStdString(), c.LWCoef);
        EXPECT_EQ(m.LWPorcen.toStdString(), c.LWPorcen);
        EXPECT_EQ(m.LPA.toStdString(), c.LPA);
        EXPECT_EQ(m.LPorPA.toStdString(), c.LPorPA);
        EXPECT_EQ(m.LPA2.toStdString(), c.LPA2);
        EXPECT_EQ(m.LCoefResul.toStdString(), c.LCoefResul);
        EXPECT_EQ(m.LCuentas.texto.toStdString(), c.LCuentas);
        EXPECT_EQ(m.LCuentas.color, c.color);
    }
}

TEST(SimulacionMostrada, TimeLeftToRetirement)
{
    Evaluacion e = evaluacion({66, 0}, 100, 100, 0, 2);
    SimulacionMostrada m = MostrarSimulacion(e);
    EXPECT_EQ(m.LTFaltan, QStringLiteral("Falta hasta la jubilación"));
    EXPECT_EQ(m.LFaltan, QStringLiteral("1 año y 9 meses "));

    // A date already gone names the legal date.
    e.jubilacionPasada = true;
    // jubilacionPasada swaps the caption for one naming FHCauFicticia as dd/MM/yy, while the time
    // left stays as given.
    m = MostrarSimulacion(e);
    EXPECT_EQ(m.LTFaltan, QStringLiteral("Pasa desde la edad legal de jubilación: (01/03/25)"));
    EXPECT_EQ(m.LFaltan, QStringLiteral("1 año y 9 meses "));

    // Today itself: no caption.
    e.faltan = Intervalo{};
    m = MostrarSimulacion(e);
    EXPECT_EQ(m.LTFaltan, QString());
    EXPECT_EQ(m.LFaltan, QStringLiteral("HOY"));
}

TEST(SimulacionMostrada, YearsAfterTheOrdinaryAge)
{
    Evaluacion e = evaluacion({66, 0}, 100, 100, 4, 4);
    // A nonzero additional percentage alone does not show the panel; anysPosteriores must also be
    // set.
    EXPECT_FALSE(MostrarSimulacion(e).verAdicional);
    EXPECT_EQ(MostrarSimulacion(e).LiteralMas65, QString());
    e.anysPosteriores = 1;
    // Both anysPosteriores and this record's fourth field are 1, so the trailing 1 of the caption
    // does not tell which of them it reads.
    e.Mas65L27Cotizacion = Estado::CotizacionOrdinaria{QDate(2025, 3, 1), 14600, 40, 1, true};
    const SimulacionMostrada m = MostrarSimulacion(e);
    EXPECT_TRUE(m.verAdicional);
    EXPECT_EQ(m.LiteralMas65, QStringLiteral("14600 d. - 40 años cot. a 01/03/25 / años comp. post. 1"));
}

// A refused date or a search's test: nothing of it is shown, and the report
// leaves its summary blank.
TEST(SimulacionMostrada, NothingForAnIncompletePass)
{
    Evaluacion e = evaluacion({66, 0}, 100, 100, 4, 4);
    e.anysPosteriores = 1;
    e.completa = false;
    const SimulacionMostrada m = MostrarSimulacion(e);
    // With completa false every caption is blank, even with anysPosteriores set.
    for (const QString& t : {m.EditEdad, m.LJubilacionLegal, m.LTFaltan, m.LFaltan, m.LWCoef, m.LWPorcen, m.LPA,
                             m.LPorPA, m.LPA2, m.LiteralMas65, m.LCoefResul, m.LCuentas.texto})
        EXPECT_EQ(t, QString());
    EXPECT_FALSE(m.verAdicional);
}
