/*
 * Checks that Nuevo turns a filled Supuesto back into a new case, dated by the QDate it is given,
 * and which fields the reset leaves alone. Each test sets some fields, calls Nuevo and then
 * compares fields through their text forms. The second test calls Nuevo twice on the same case,
 * because the contribution defaults depend on the legislation the case holds before the call.
 */
#include "cases/nuevo.h"

#include <gtest/gtest.h>

using namespace qv;

TEST(NewCase, DefaultsOfAReset)
{
    Configuracion config;
    config.Ascendente = 0;
    config.InicialEnEuros = false;
    config.PenMin = true;
    Supuesto caso;
    // ESumCar is set before the reset so the test can show that Nuevo keeps it, while Nombre,
    // TipoBase and MonedaBase are cleared.
    caso.ESumCar = NumeroIndicado::leer(QStringLiteral("kept"));
    caso.Nombre = QStringLiteral("old");
    caso.TipoBase[7] = TipoBaseMes::rellena(3);
    caso.MonedaBase[7] = MonedaMes::euros();
    // 29/02/2024 is a leap day, and the birth date taken 65 years back falls in a year without
    // one; the check below shows it moving on to 01/03/1959.
    Nuevo(caso, config, QDate(2024, 2, 29));

    EXPECT_TRUE(caso.Nombre.isEmpty());
    EXPECT_EQ(caso.ESumCar.texto(), QStringLiteral("kept"));
    EXPECT_EQ(caso.FHCau.texto(), QStringLiteral("29/02/2024"));
    EXPECT_EQ(caso.FNac.texto(), QStringLiteral("01/03/1959"));  // 29/02/1959 does not exist
    EXPECT_EQ(caso.EAnyPen, 2024);
    EXPECT_EQ(caso.EMesPen.texto(), QStringLiteral("03"));  // the day after the event
    EXPECT_EQ(caso.DesdeMes, 1);
    EXPECT_EQ(caso.DesdeAny, 2024);
    EXPECT_EQ(caso.UltMes.texto(), QStringLiteral("02/2024"));
    EXPECT_EQ(caso.legislacion, Legislacion::L27);
    EXPECT_EQ(caso.NumMeses, 300);
    // 300 months are 25 years, so a period ending in 02/2024 starts 299 months earlier, in
    // 03/1999.
    EXPECT_EQ(caso.PrimMes.texto(), QStringLiteral("03/1999"));
    EXPECT_EQ(caso.Divisor.texto(), QStringLiteral("350,0000"));
    EXPECT_EQ(caso.ComboMinReg, 1);
    EXPECT_EQ(caso.FCrea.texto(), QStringLiteral("29/02/2024"));
    EXPECT_TRUE(caso.FUAct.texto().isEmpty());
    EXPECT_EQ(caso.EPensionF.texto(), QStringLiteral("0,00"));
    EXPECT_EQ(caso.EditCoefREM.texto(), QStringLiteral("7"));
    EXPECT_EQ(caso.EditMili.texto(), QStringLiteral("365"));
    EXPECT_TRUE(caso.CKTodoEuros);
    EXPECT_TRUE(caso.CompMatHabilitado);
    EXPECT_FALSE(caso.CKCompMat);
    EXPECT_FALSE(caso.OTemporal);
    EXPECT_FALSE(caso.BasesEnEuros);
    // config.PenMin was set true above, and the new case shows it as CKPenMin.
    EXPECT_TRUE(caso.CKPenMin);
    EXPECT_FALSE(caso.Modificado);
    // The loop runs to kMaxMeses inclusive, so every slot up to that index must be back to its
    // default, month 7 included.
    for (int k = 0; k <= kMaxMeses; ++k) {
        ASSERT_EQ(caso.TipoBase[k], TipoBaseMes()) << k;
        ASSERT_TRUE(caso.MonedaBase[k].sinMarca()) << k;
    }
}

TEST(NewCase, ContributionDefaultsFollowTheLegislationBeforeTheReset)
{
    Configuracion config;
    Supuesto caso;
    Nuevo(caso, config, QDate(2024, 6, 1));  // nothing chosen yet: not Law 27/2011
    // 12775 days are 35 x 365.
    EXPECT_EQ(caso.EditDiasCot.texto(), QStringLiteral("12775"));
    EXPECT_EQ(caso.EditAnysCotL40.texto(), QStringLiteral("35"));
    EXPECT_EQ(caso.EditMesosCotL40.texto(), QStringLiteral("0"));
    EXPECT_EQ(caso.EditAnysCot.texto(), QStringLiteral("35"));
    Nuevo(caso, config, QDate(2024, 6, 1));  // now Law 27/2011 is chosen
    // 38 years 6 months are 38,5 x 365 = 14052,5, rounded to 14053 days; 14053 / 365 = 38,50137,
    // shown to four decimals as 38,5014.
    EXPECT_EQ(caso.EditDiasCot.texto(), QStringLiteral("14053"));
    EXPECT_EQ(caso.EditAnysCotL40.texto(), QStringLiteral("38"));
    EXPECT_EQ(caso.EditMesosCotL40.texto(), QStringLiteral("6"));
    EXPECT_EQ(caso.EditAnysCot.texto(), QStringLiteral("38,5014"));
}

TEST(NewCase, ResetClearsTheOptionsOf2022)
{
    Configuracion config;
    Supuesto caso;
    // Each 2022 option is first moved away from its reset value, so each expectation below passes
    // only if Nuevo clears it.
    caso.RDemora = kDemoraMixta;
    caso.CKLagunasDT41 = true;
    caso.CKSubsidio208 = true;
    caso.CKDT34_3 = true;
    Nuevo(caso, config, QDate(2026, 6, 1));
    EXPECT_EQ(caso.RDemora, kDemoraPorcentaje);
    EXPECT_FALSE(caso.CKLagunasDT41);
    EXPECT_FALSE(caso.CKSubsidio208);
    EXPECT_FALSE(caso.CKDT34_3);
}
