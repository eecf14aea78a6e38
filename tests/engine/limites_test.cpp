/*
 * Checks the pension limits against a small reference database built in the fixture: a PENSIONES
 * table with a 2012 row and a 2024 row, plus yearly growth rates for projecting later years. Each
 * fixture test fetches the year's table through tabla() and passes it, with a Supuesto, to the
 * minimum, the check against minimum and maximum, or the projection. The maternity, gender-gap and
 * withholding tests work on plain figures or on the Supuesto alone and need no table.
 */
#include "engine/calculo.h"
#include "engine/limites.h"
#include "refdata/refdata.h"
#include "support/testing.h"

#include <gtest/gtest.h>

using namespace qv;

namespace {

class Limits : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto tablas = qvtest::minimalTables();
        // The 2012 row leaves SMI and NOCONTRIB2 empty; the 2024 row holds every figure the tests
        // below expect, read by column name.
        tablas[QStringLiteral("PENSIONES")] = QStringLiteral(
            "ANYIMES,JUB65CC,JUB65SC,JUB65UNI,JUBMEN65CC,JUBMEN65SC,JUBMEN65UNI,INCAPTOT6064UNI,INCAPTOTM60UNI,"
            "INCAPABSUNI,PENMAX,SMI,NOCONTRIB1,NOCONTRIB2\n"
            "201201,763.60,587.00,618.90,715.60,547.00,578.90,578.90,384.90,618.90,2522.89,,357.70,\n"
            "202401,1033.30,783.30,825.20,1033.30,729.70,772.00,772.00,608.30,825.20,3175.04,33.20,500,880.43\n");
        QString error;
        bd = refdata::RefData::open(qvtest::makeDatabase(dir.path(), tablas), error);
        ASSERT_TRUE(bd) << error.toStdString();
        // Yearly growth used past the last row: 2 % for the minimums and 3 % for the maximum, as
        // the projection test traces.
        estimaciones.EstMinPension = 2;
        estimaciones.EstTopePension = 3;
    }
    TablaPensiones tabla(int anyo) { return PensionesDelAnyo(*bd, anyo, 3, estimaciones).value(); }

    QTemporaryDir dir;
    std::unique_ptr<refdata::RefData> bd;
    refdata::EstimaLinealRow estimaciones;
};

}  // namespace

TEST_F(Limits, MinimumByAgeFamilyAndKind)
{
    Supuesto caso;
    caso.ComboSitFamiliar = 1;  // dependent spouse
    caso.EditEdad = AnysMeses{64, 11};
    EXPECT_DOUBLE_EQ(minimoPension(caso, tabla(2024), TipoMinimo::Jubilacion), 1033.30);  // under 65
    caso.ComboSitFamiliar = 0;
    // Without a spouse under 65 the figure is JUBMEN65UNI, 772.00; the Jubilacion65 kind reads
    // JUB65UNI, 825.20, even at 64 years 11 months.
    EXPECT_DOUBLE_EQ(minimoPension(caso, tabla(2024), TipoMinimo::Jubilacion), 772.00);
    EXPECT_DOUBLE_EQ(minimoPension(caso, tabla(2024), TipoMinimo::Jubilacion65), 825.20);
    EXPECT_DOUBLE_EQ(minimoPension(caso, tabla(2024), TipoMinimo::Total), 772.00);  // 60 to 64
    caso.EditEdad = AnysMeses{65, 0};
    EXPECT_DOUBLE_EQ(minimoPension(caso, tabla(2024), TipoMinimo::Jubilacion), 825.20);
    EXPECT_DOUBLE_EQ(minimoPension(caso, tabla(2024), TipoMinimo::Total), 825.20);
    caso.EditEdad = AnysMeses{58, 0};
    // Under 60 a total incapacity takes INCAPTOTM60UNI, 608.30.
    EXPECT_DOUBLE_EQ(minimoPension(caso, tabla(2024), TipoMinimo::Total), 608.30);
}

TEST_F(Limits, DistanceToTheMinimumAndTheMaximum)
{
    Supuesto caso;
    caso.EditEdad = AnysMeses{66, 0};
    caso.CKPenMax = false;
    // From 2013 the complement to the minimum is at most the non-contributory pension.
    EXPECT_DOUBLE_EQ(ComprobarPension2(caso, tabla(2024), TipoMinimo::Jubilacion, 100, 3175.04), -500);
    // The 2012 row has no cap, so the full gap applies: 100 - 618.90 = -518.90.
    EXPECT_DOUBLE_EQ(ComprobarPension2(caso, tabla(2012), TipoMinimo::Jubilacion, 100, 2522.89), -518.90);
    EXPECT_DOUBLE_EQ(ComprobarPension2(caso, tabla(2024), TipoMinimo::Jubilacion, 900, 3175.04), 0);
    // Over the maximum the result is the excess as a negative, 3175.04 - 3200; EXPECT_NEAR because
    // that difference is not exact in binary.
    EXPECT_NEAR(ComprobarPension2(caso, tabla(2024), TipoMinimo::Jubilacion, 3200, 3175.04), -24.96, 1e-9);
    caso.CKPenMax = true;
    // With CKPenMax set, the same pension returns the maximum itself instead of the distance.
    EXPECT_DOUBLE_EQ(ComprobarPension2(caso, tabla(2024), TipoMinimo::Jubilacion, 3200, 3175.04), 3175.04);
}

TEST_F(Limits, YearsBeyondTheTableAreProjected)
{
    const TablaPensiones t = tabla(2026);
    EXPECT_TRUE(t.estimada);
    EXPECT_DOUBLE_EQ(t.fila.JUB65UNI.value(), 858.54);   // 825,20 grown twice by 2 %
    EXPECT_DOUBLE_EQ(t.fila.PENMAX.value(), 3368.40);    // 3175,04 grown twice by 3 %
    EXPECT_FALSE(tabla(2024).estimada);
    EXPECT_TRUE(tabla(2020).estimada);   // projected from the 2012 row in force
    EXPECT_FALSE(tabla(2005).estimada);  // before the first row: that row unchanged
}

TEST_F(Limits, MaternityAndGenderGapComplements)
{
    // One child gives nothing, two 5, three 10, and four or more 15 (checked at 7).
    EXPECT_DOUBLE_EQ(PorCompMat(1), 0);
    EXPECT_DOUBLE_EQ(PorCompMat(2), 5);
    EXPECT_DOUBLE_EQ(PorCompMat(3), 10);
    EXPECT_DOUBLE_EQ(PorCompMat(7), 15);
    const QDate maternidad(2021, 2, 3);
    const QDate brecha(2021, 2, 4);
    // Before the gap date the complement is a percentage: 10 % of the 2000 pension, 200;
    // SobreMaximo takes 10 % of the 2700 maximum, 270.
    EXPECT_DOUBLE_EQ(CalculaCM(TipoCM::SobrePension, 3, maternidad, 10, 2700, 2000, 28), 200);
    EXPECT_DOUBLE_EQ(CalculaCM(TipoCM::SobreMaximo, 3, maternidad, 10, 2700, 3000, 28), 270);
    EXPECT_DOUBLE_EQ(CalculaCM(TipoCM::Reparto, 3, maternidad, 10, 2700, 2600, 28), 180);  // 100 + (260 - 100) / 2
    // From the gap date the amount is 28 per child whatever the pension: 3 x 28 = 84.
    EXPECT_DOUBLE_EQ(CalculaCM(TipoCM::SobrePension, 3, brecha, 10, 2700, 2000, 28), 84);
    EXPECT_DOUBLE_EQ(CalculaCM(TipoCM::SobrePension, 6, brecha, 10, 2700, 2000, 28), 112);  // four children at most
    // The maternity complement of 200 comes back limited to 100; the gap complement of 84 passes
    // unchanged.
    EXPECT_DOUBLE_EQ(LimiteCompMat(maternidad, 200), 100);
    EXPECT_DOUBLE_EQ(LimiteCompMat(brecha, 84), 84);
}

TEST(Withholding, NetPensionAndInputs)
{
    Supuesto caso;
    caso.EPensionF = NumeroIndicado::leer(QStringLiteral("1.000,00"));
    caso.EIRPFPOR = NumeroIndicado(15);
    // Texts use a dot for thousands and a comma for decimals: 15 % of 1.000,00 is 150,00 withheld
    // and 850,00 net.
    CalcularRetencion(caso);
    EXPECT_EQ(caso.EIRPF.texto(), QStringLiteral("150,00"));
    EXPECT_EQ(caso.ELiquido.texto(), QStringLiteral("850,00"));

    // The box follows the currency of the result.
    Supuesto enPesetas = caso;
    enPesetas.CKTodoEuros = false;
    EXPECT_EQ(enPesetas.EIRPF.texto(), QStringLiteral("150,00"));  // in euros until worked out again
    // Pesetas have no decimals: 150 x 166,386 = 24.958 withheld and 166.386 - 24.958 = 141.428
    // net.
    CambioMonedaRetencion(enPesetas);
    EXPECT_EQ(enPesetas.EPensionF.texto(), QStringLiteral("166.386"));
    EXPECT_EQ(enPesetas.EIRPF.texto(), QStringLiteral("24.958"));
    EXPECT_EQ(enPesetas.ELiquido.texto(), QStringLiteral("141.428"));
    enPesetas.CKTodoEuros = true;
    CambioMonedaRetencion(enPesetas);
    EXPECT_EQ(enPesetas.EPensionF.texto(), QStringLiteral("1.000,00"));

    // A case just opened keeps the inputs only; the amounts follow from them.
    Supuesto abierto;
    abierto.FNac = FechaIndicada::leer(QStringLiteral("01/06/1956"));
    abierto.FHCau = FechaIndicada::leer(QStringLiteral("15/06/2019"));
    abierto.EPensionF = NumeroIndicado::leer(QStringLiteral("1.650,00"));
    abierto.EIRPFPOR = NumeroIndicado::leer(QStringLiteral("12,50"));
    Estado estado;
    // 12,50 % of 1.650,00 = 206,25 withheld, 1.443,75 net, worked out from the stored inputs.
    PrepararSupuesto(abierto, estado);
    EXPECT_EQ(abierto.EIRPF.texto(), QStringLiteral("206,25"));
    EXPECT_EQ(abierto.ELiquido.texto(), QStringLiteral("1.443,75"));

    caso.Rentas = NumeroIndicado::leer(QStringLiteral("12x"));
    // Text that is not a number is refused with a message, and the box is reset to 0.
    EXPECT_EQ(CambioRentas(caso)->mensaje, QStringLiteral("Rentas erróneas"));
    EXPECT_EQ(caso.Rentas.texto(), QStringLiteral("0"));

    caso.EditNumHijos = NumeroIndicado(3);
    EXPECT_FALSE(CambioNumHijosCompMat(caso));
    EXPECT_TRUE(caso.CKCompMat);
    caso.EditNumHijos = NumeroIndicado(0);
    CambioNumHijosCompMat(caso);
    EXPECT_FALSE(caso.CKCompMat);
    caso.EditNumHijos = NumeroIndicado::leer(QStringLiteral("2,5"));
    caso.CKCompMat = true;
    // A fractional count is refused, the box is reset to 0, and the complement is cleared even
    // though it was set.
    EXPECT_EQ(CambioNumHijosCompMat(caso)->mensaje, QStringLiteral("Núm. hijos inválido"));
    EXPECT_FALSE(caso.CKCompMat);
    EXPECT_EQ(caso.EditNumHijos.texto(), QStringLiteral("0"));
}
