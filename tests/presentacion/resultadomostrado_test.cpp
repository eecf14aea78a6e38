/*
 * Checks MostrarResultado, which turns a ResultadoCalculo into the texts, colours and visibility
 * of the result screen. Each test sets only the fields it needs on a default result and reads the
 * matching members back. Together they cover currency formatting, warnings, the regulatory base
 * figures and the earlier incapacity layout.
 */
#include "presentacion/resultadomostrado.h"

#include <gtest/gtest.h>

using namespace qv;

// An amount the run did not reach has no text; one it reached is written in the
// currency of the result, its colour telling where it stands against its minimum.
TEST(ResultadoMostrado, AmountsInTheirCurrencyAndColour)
{
    ResultadoCalculo r;
    // Inferior marks an amount below its minimum and shows red; Igual shows green and the false
    // third argument hides the label; LCompMat, left unset, shows blue.
    r.pension = Importe{1234.565, FrenteAlMinimo::Inferior};
    r.pensionFinal = Importe{1234.565, FrenteAlMinimo::Igual, false};
    r.complementoMinimo = Importe{325.2};
    ResultadoMostrado m = MostrarResultado(r);
    EXPECT_EQ(m.LImportesEuros, QStringLiteral("Importes expresados en euros"));
    // Euros take two decimals and a thousands dot: 1234,565 becomes 1.234,57.
    EXPECT_EQ(m.Lpension.texto, QStringLiteral("1.234,57"));
    EXPECT_EQ(m.Lpension.valor, 1234.565);  // the figure itself, as the clipboard takes it
    EXPECT_EQ(m.Lpension.color, ColorImporte::Rojo);
    EXPECT_EQ(m.LPensionFinal.color, ColorImporte::Verde);
    EXPECT_FALSE(m.LPensionFinal.visible);
    EXPECT_EQ(m.LComplementoMinimo.texto, QStringLiteral("Compl. miním.: 325,20"));
    EXPECT_EQ(m.LTotAny.texto, QString());
    // LTotAny has no value, so its text is empty, but it stays visible.
    EXPECT_TRUE(m.LTotAny.visible);
    EXPECT_FALSE(m.LTantoAlzado.visible);
    EXPECT_EQ(m.LCompMat.color, ColorImporte::Azul);
    EXPECT_EQ(m.LSumaBasesCot, QString());

    r.enEuros = false;
    r.criterioDT34 = 400123.5;
    m = MostrarResultado(r);
    EXPECT_EQ(m.LImportesEuros, QStringLiteral("Importes expresados en pesetas"));
    // In pesetas the same figure is rounded to a whole number: 1.235.
    EXPECT_EQ(m.Lpension.texto, QStringLiteral("1.235"));
    // The DT 34 text follows the currency: whole pesetas with ptas., or euros with two decimals
    // and the € sign.
    EXPECT_EQ(m.LCriterioDT34, QStringLiteral("DT 34ª.1: 400.124 ptas., criterio discutido"));
    r.enEuros = true;
    EXPECT_EQ(MostrarResultado(r).LCriterioDT34, QStringLiteral("DT 34ª.1: 400.123,50 €, criterio discutido"));
}

TEST(ResultadoMostrado, CaptionsAndWarningsOfARetirement)
{
    struct Caso {
        AvisoJubilacion aviso;
        std::optional<double> incremento;
        const char* texto;
    };
    // Only the PensionMaxima warning gains the estimated yearly increase, and only when one is
    // given; the other warnings ignore it.
    const Caso casos[] = {
        {AvisoJubilacion::Ninguno, 2.0, ""},
        {AvisoJubilacion::TopeComplementoDemora, std::nullopt, "Supera el tope de cotización"},
        {AvisoJubilacion::PensionMaxima, std::nullopt, "Supera la pensión máxima."},
        {AvisoJubilacion::PensionMaxima, 2.5, "Supera la pensión máxima. Est. 2,5% anual"},
        {AvisoJubilacion::MaternidadSuperaMaxima, 2.0, "Comp.Mat + Pensión supera máxima"},
        {AvisoJubilacion::TopeCotizacion, 2.0, "Supera el tope cotización"},
        {AvisoJubilacion::NoLlegaMinima, std::nullopt, "No cumple por no llegar a la pensión mínima."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        ResultadoCalculo r;
        r.aviso = c.aviso;
        r.incrementoMaximoEstimado = c.incremento;
        EXPECT_EQ(MostrarResultado(r).LAvisoJubil, QString::fromUtf8(c.texto));
    }

    ResultadoCalculo r;
    // A default result is labelled Pensión and has no coefficient text.
    EXPECT_EQ(MostrarResultado(r).Label33, QStringLiteral("Pensión"));
    EXPECT_EQ(MostrarResultado(r).LWCoef, QString());
    r.pensionMaxima = true;
    r.coeficienteEdad = 84;
    r.porcentaje = 100;
    r.fei = 0.9876;
    r.pensionesEstimadas = 2027;
    const ResultadoMostrado m = MostrarResultado(r);
    EXPECT_EQ(m.Label33, QStringLiteral("Pensión Máx."));
    EXPECT_EQ(m.LWCoef, QStringLiteral("84,000"));
    EXPECT_EQ(m.LWPorcen, QStringLiteral("100,00"));
    EXPECT_EQ(m.LWFEI, QStringLiteral("0,9876"));
    // 84 × 100 × 0,9876 / 100 = 82,9584, shown as a percentage; the three inputs take three, two
    // and four decimals.
    EXPECT_EQ(m.LCoefResultado, QStringLiteral("82,9584%"));
    EXPECT_EQ(m.LNohayTablaPensiones, QStringLiteral("Pensiones Mín/Máx. del año: 2027 estimadas "));
}

// Beside the regulatory base: its sums and divisor, "manual" for a base typed by
// hand, and from 2026 those of the base applied.
TEST(ResultadoMostrado, FiguresOfTheRegulatoryBase)
{
    ResultadoCalculo r;
    r.origenBase = OrigenBase::Manual;
    // A base typed by hand shows manual in place of a divisor.
    EXPECT_EQ(MostrarResultado(r).LDivisor, QStringLiteral("manual"));

    r.origenBase = OrigenBase::Periodo;
    r.sumaBases = 96000;
    r.sumaActualizadas = 98765.4321;
    r.divisor = 112;
    ResultadoMostrado m = MostrarResultado(r);
    // LSumaBasesCot uses two decimals, while the updated sum and the divisor use four.
    EXPECT_EQ(m.LSumaBasesCot, QStringLiteral("96.000,00"));
    EXPECT_EQ(m.LSumaBasesAct, QStringLiteral("98.765,4321"));
    EXPECT_EQ(m.LDivisor, QStringLiteral("112,0000"));

    r.baseNueva = BaseComparada{QStringLiteral("nueva"), 496000, 352.33, 1407.77};
    r.baseAnterior = BaseComparada{QStringLiteral("anterior"), 489000, 350, 1397.14};
    // Whichever base is applied supplies the sum and the divisor, while LBaseNueva keeps the new
    // base's own 1.407,77 (496000 / 352,33) in both cases.
    for (const bool anterior : {false, true}) {
        r.baseAnteriorAplicada = anterior;
        m = MostrarResultado(r);
        EXPECT_EQ(m.LSumaBasesAct, anterior ? QStringLiteral("489.000,0000") : QStringLiteral("496.000,0000"));
        EXPECT_EQ(m.LDivisor, anterior ? QStringLiteral("350,0000") : QStringLiteral("352,3300"));
        EXPECT_EQ(m.LBaseNueva->LBase.texto, QStringLiteral("1.407,77"));
    }
}

// The absolute and grand-invalidity amounts of the earlier layout are green unless
// under their minimum; the zeros of a refused run are plain.
TEST(ResultadoMostrado, EarlierIncapacityLayoutColours)
{
    ResultadoCalculo r;
    r.anterior100.mes = Importe{2000.0};
    r.anterior150.mes = Importe{3000.0, FrenteAlMinimo::Inferior};
    r.anterior55.mes = Importe{1100.0};
    ResultadoMostrado m = MostrarResultado(r);
    // Here a plain amount is green, not blue; Inferior still turns it red, and the 55 amount keeps
    // the usual blue.
    EXPECT_EQ(m.LInv100.color, ColorImporte::Verde);
    EXPECT_EQ(m.LInv150.color, ColorImporte::Rojo);
    EXPECT_EQ(m.LInv55.color, ColorImporte::Azul);
    // When the run is not valid, a zero amount is shown blue instead of green.
    r.valido = false;
    r.anterior100.mes = Importe{0.0};
    EXPECT_EQ(MostrarResultado(r).LInv100.color, ColorImporte::Azul);
}
