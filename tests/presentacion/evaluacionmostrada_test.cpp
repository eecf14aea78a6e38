/*
 * Checks how MostrarEvaluacion turns the evaluation state into the texts of its boxes, and how
 * ExplicacionMas65 words the contributions after the ordinary age.
 */
#include "presentacion/evaluacionmostrada.h"

#include <gtest/gtest.h>

using namespace qv;

// A box the rules have not settled stays empty; a settled one shows its figure
// in the pattern of its box.
TEST(EvaluacionMostrada, BoxesEmptyUntilTheRulesSettleThem)
{
    Estado e;
    // A default Estado leaves every box empty except LPA, which shows 0.
    EvaluacionMostrada m = MostrarEvaluacion(e);
    EXPECT_EQ(m.EditAnysPorcen, QString());
    EXPECT_EQ(m.Label49, QString());
    EXPECT_EQ(m.EditCoef, QString());
    EXPECT_EQ(m.EditPorcen, QString());
    EXPECT_EQ(m.LCoefResul, QString());
    EXPECT_EQ(m.LPA, QStringLiteral("0"));
    EXPECT_EQ(m.LSoloPCot, QString());
    EXPECT_EQ(m.LiteralMas65, QString());

    e.CoefFijado = 84.5;
    e.PorcenFijado = 104;
    e.PorcenAdicional = 4;
    // 84,5 × 104 × 0,9876 / 100 = 86,790288, shown as 86,7903 %.
    e.PorcenFinal = 84.5 * 104 * 0.9876 / 100;
    m = MostrarEvaluacion(e);
    EXPECT_EQ(m.EditCoef, QStringLiteral("84,5"));
    EXPECT_EQ(m.EditPorcen, QStringLiteral("104"));
    EXPECT_EQ(m.LCoefResul, QStringLiteral("86,7903%"));
    EXPECT_EQ(m.LPA, QStringLiteral("4"));
    // LSoloPCot shows the fixed percentage without the additional one: 104 − 4 = 100.
    EXPECT_EQ(m.LSoloPCot, QStringLiteral("(100%)"));
    e.PorcenFinal = 1234.5;
    // Large figures get a thousands dot and no padding zeros.
    EXPECT_EQ(MostrarEvaluacion(e).LCoefResul, QStringLiteral("1.234,5%"));
}

TEST(EvaluacionMostrada, ExplanationOfTheYearsAfterTheOrdinaryAge)
{
    const QDate fecha(2020, 3, 1);
    struct Case {
        std::optional<Estado::CotizacionOrdinaria> cotizacion;
        const char* texto;
    };
    const Case cases[] = {
        {Estado::CotizacionOrdinaria{fecha, 13384, 36, 3, true},
         "13384 d. - 36 años cot. a 01/03/20 / años comp. post. 3"},
        {Estado::CotizacionOrdinaria{fecha, 5000, 13, 2, false}, "No tiene carencia a 01/03/20  5000 d. -  13 años"},
        {Estado::CotizacionOrdinaria{fecha, 13384, 36, 0, true}, ""},  // no complete year after it
        {std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texto);
        // The text from ExplicacionMas65 is the one MostrarEvaluacion puts in LiteralMas6540, and
        // it is empty when there is no figure or no complete year after the age.
        EXPECT_EQ(ExplicacionMas65(c.cotizacion), QString::fromUtf8(c.texto));
        Estado e;
        e.Mas65L40Cotizacion = c.cotizacion;
        EXPECT_EQ(MostrarEvaluacion(e).LiteralMas6540, QString::fromUtf8(c.texto));
    }
}
