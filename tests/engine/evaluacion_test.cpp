/*
 * Tests for the evaluation engine. The fixture opens a reference database built from minimal
 * tables in a temporary directory. Its helper `caso` builds a case from a legislation, a birth
 * date, a causing-event date and a count of contributed days. Retirement tests run
 * `prepararSupuesto` before `evaluar` and then check the history lines and the `Estado` fields
 * those two calls fill. Other tests call single field rules directly and check both the refusal
 * message and how the rule rewrites the case. Refusals from `ValidarSupuesto` must also stop
 * `CalcularSupuesto`.
 */
#include "common/texts.h"
#include "engine/calculo.h"
#include "engine/cotizacion.h"
#include "engine/evaluacion.h"
#include "engine/incapacidad.h"
#include "engine/limites.h"
#include "presentacion/evaluacionmostrada.h"
#include "refdata/refdata.h"
#include "support/testing.h"

#include <gtest/gtest.h>

#include <functional>

using namespace qv;

namespace {

// Each test gets a fresh temporary directory and database. `dir` is declared before `bd`, so `bd`
// is destroyed before the directory is removed. `dir` also already exists when `SetUp` builds the
// database inside it.
class Evaluation : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto tablas = qvtest::minimalTables();
        QString error;
        bd = refdata::RefData::open(qvtest::makeDatabase(dir.path(), tablas), error);
        // A fatal failure here makes gtest skip the test body, so no test dereferences a null
        // `bd`; the error text from `open` is printed with the failure.
        ASSERT_TRUE(bd) << error.toStdString();
    }

    // Dates go in as dd/mm/yyyy text and the days as text, so both are parsed the same way typed
    // fields are. The days field's change rule runs once the days are set. Cese is then fixed at
    // 1, which the field-rule tests below treat as the involuntary cessation.
    Supuesto caso(Legislacion legislacion, const char* fnac, const char* fhcau, int dias)
    {
        Supuesto c;
        c.legislacion = legislacion;
        c.FNac = FechaIndicada::leer(QString::fromLatin1(fnac));
        c.FHCau = FechaIndicada::leer(QString::fromLatin1(fhcau));
        c.EditDiasCot = NumeroIndicado::leer(QString::number(dias));
        CambioDiasCot(c);
        c.Cese = 1;
        return c;
    }

    QTemporaryDir dir;
    std::unique_ptr<refdata::RefData> bd;
};

}  // namespace

TEST_F(Evaluation, RetirementRunsTheRulesInOrderAndExplainsThem)
{
    // 14600 days is 40 × 365.
    Supuesto c = caso(Legislacion::L27, "10/05/1958", "15/03/2024", 14600);  // 40 years
    Estado estado;
    // `prepararSupuesto` returns no refusal for a valid case. It fills the derived fields: the age
    // packed as years,months (65 years 10 months becomes "65,10"), the last month 01/2024 and 300
    // months.
    ASSERT_FALSE(prepararSupuesto(c, estado));
    EXPECT_EQ(c.EditEdad.textoEmpaquetado(), QStringLiteral("65,10"));
    EXPECT_EQ(c.UltMes.texto(), QStringLiteral("01/2024"));
    EXPECT_EQ(c.NumMeses, 300);
    EXPECT_EQ(MostrarEvaluacion(estado).EditAnysCoef, QStringLiteral("40"));

    Historial h;
    // `evaluar` appends one history line per step, so the fixed indices below also check the order
    // of the rules.
    ASSERT_FALSE(evaluar(c, estado, h, *bd));
    // Guards the indexed reads that follow.
    ASSERT_GE(h.lineas.size(), 6);
    // Prints every history line joined by '|' when any expectation below fails.
    SCOPED_TRACE(h.lineas.join(QLatin1Char('|')).toStdString());
    EXPECT_EQ(h.lineas[0], QStringLiteral("Jubilación"));
    EXPECT_EQ(h.lineas[1], QStringLiteral("RDLeg 8/2015"));
    EXPECT_EQ(h.lineas[2], QStringLiteral("Fecha nacimiento: 10/05/1958"));
    EXPECT_EQ(h.lineas[3], QStringLiteral("Fecha H.Causante: 15/03/2024"));
    EXPECT_EQ(h.lineas[4], QStringLiteral("Edad: 65 años  10 meses  5 dias. "));
    EXPECT_EQ(h.lineas[5], QStringLiteral("Edad legal jubilación a H.C.:  65 años"));  // 40 years keep 65
    EXPECT_DOUBLE_EQ(estado.CoefEdad, 100);
    EXPECT_DOUBLE_EQ(estado.PorcenCot, 100);
    EXPECT_DOUBLE_EQ(estado.FactorFEI, 1);
    // With a factor of 1 no F.E.I. line is written.
    EXPECT_FALSE(h.lineas.join(QLatin1Char('|')).contains(QStringLiteral("F.E.I.")));
    EXPECT_EQ(MostrarEvaluacion(estado).LCoefResul, QStringLiteral("100%"));
    EXPECT_EQ(h.lineas.last(), QStringLiteral("Coeficiente resultante: 100%"));
}

// Born in 1947, the person reached 65 in 2012, before 2013.
TEST_F(Evaluation, AdviceWhenTheOrdinaryDateFellBefore2013)
{
    Supuesto c = caso(Legislacion::L27, "10/05/1947", "15/03/2013", 14600);
    Estado estado;
    ASSERT_FALSE(prepararSupuesto(c, estado));
    Historial h;
    ASSERT_FALSE(evaluar(c, estado, h, *bd));
    const QString consejo = QStringLiteral(
        "Comprobar si tiene derecho por legislación anterior. Para optar, en su caso, si fuera más favorable");
    // The advice must reach both the history and `memInfo`.
    EXPECT_TRUE(h.lineas.contains(consejo));
    EXPECT_TRUE(h.memInfo.contains(consejo));
}

TEST_F(Evaluation, RefusalBelowTheMinimumAgePutsThatAgeInTheCase)
{
    // 12775 days is 35 × 365. From 10/05/1951 to 20/04/2012 the person is 60 years, 11 months and
    // 10 days old, packed "60,11".
    Supuesto c = caso(Legislacion::L40, "10/05/1951", "20/04/2012", 12775);  // 35 years
    Estado estado;
    ASSERT_FALSE(prepararSupuesto(c, estado));
    EXPECT_EQ(c.EditEdad.textoEmpaquetado(), QStringLiteral("60,11"));
    Historial h;
    // A refusal is a value whose presence is tested with `ASSERT_TRUE` and whose text is read
    // through `->mensaje`.
    const ResultadoRegla r = evaluar(c, estado, h, *bd);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->mensaje, QStringLiteral("No tiene 61 años y no es mutualista"));
    EXPECT_EQ(estado.EdadMinimaExigida, 61);
    // The refusal overwrites the case's age with the minimum it requires.
    EXPECT_EQ(c.EditEdad.textoEmpaquetado(), QStringLiteral("61"));
}

TEST_F(Evaluation, IncapacityRunsOnlyItsOwnRule)
{
    Supuesto c = caso(Legislacion::L40, "01/01/1960", "15/06/2010", 3650);
    // ComboPresta 1 selects incapacity, as its "Incapacidad derivada CC" heading shows.
    c.ComboPresta = 1;
    c.EditAnysCotL40 = NumeroIndicado(10);
    c.EditMesosCotL40 = NumeroIndicado(0);
    Estado estado;
    // A marker value: if the retirement rules ran, `CoefEdad` would no longer be 42.
    estado.CoefEdad = 42;
    Historial h;
    ASSERT_FALSE(evaluar(c, estado, h, *bd));
    EXPECT_EQ(h.lineas[0], QStringLiteral("Incapacidad derivada CC"));
    EXPECT_EQ(h.lineas[1], QStringLiteral("Ley 40/2007"));
    EXPECT_EQ(estado.CoefEdad, 42);  // not recomputed
    // Born 01/01/1960, the person reaches 65 on 01/01/2025. From 15/06/2010 that is 5314 days, and
    // 3650 + 5314 = 8964 days, which divided by 365 gives 24,56 years.
    const qint64 ficticios = QDate(2010, 6, 15).daysTo(QDate(2025, 1, 1));
    EXPECT_TRUE(h.lineas.contains(QStringLiteral("Cotización ficticia (dif. hasta edad jubil.): dias= %1  años: 24,56")
                                      .arg(3650 + ficticios)));
    // The percentage is the line before last because the qualifying-period note always follows it.
    EXPECT_EQ(h.lineas.value(h.lineas.size() - 2), QStringLiteral("Porcentaje: 80"));
    EXPECT_DOUBLE_EQ(estado.PorcenInv, 80);
    // Art. 195.3.b: a fifth of the 90 months within the last ten years, which
    // the total days cannot tell.
    EXPECT_EQ(h.lineas.last(), QStringLiteral("Sin comprobar la quinta parte de la carencia (18 meses) en los diez años "
                                              "anteriores al hecho causante (art. 195.3.b LGSS): véase Utilidades, "
                                              "Carencia Incapacidad"));
}

TEST_F(Evaluation, IncapacityWithoutTheQualifyingPeriodHasNoPercentage)
{
    // 1825 days is 5 × 365.
    Supuesto c = caso(Legislacion::L40, "01/01/1960", "15/06/2010", 1825);
    c.ComboPresta = 1;
    c.EditAnysCotL40 = NumeroIndicado(5);
    c.EditMesosCotL40 = NumeroIndicado(0);
    Estado estado;
    Historial h;
    // Called directly, without `prepararSupuesto`, so only the percentage rule is exercised.
    CalculoPorcentajeInvalidez(c, estado, h);
    EXPECT_EQ(estado.PorcenInv, 0);
    // 5 years are 60 months, plus 9 from the days, giving 69 months, short of 90. The percentage
    // then stays 0.
    EXPECT_EQ(h.lineas.last(),
              QStringLiteral("No reúne la carencia necesaria: 90 meses. Solo acredita 69   (60+9 (por dias cuota))  meses. "));
}

TEST_F(Evaluation, IncapacityLaw27CountsTheYearsUpToTheOrdinaryAge)
{
    // 5476 days is one day over 15 × 365, and the total line shows 15 years.
    Supuesto c = caso(Legislacion::L27, "01/01/1954", "15/06/2020", 5476);
    c.ComboPresta = 1;
    c.EditAnysCotL40 = NumeroIndicado(15);
    c.EditMesosCotL40 = NumeroIndicado(0);
    Estado estado;
    Historial h;
    CalculoPorcentajeInvalidez(c, estado, h);
    EXPECT_DOUBLE_EQ(estado.PorcenInv, 50);
    // The whole history is compared. Under Law 27 the percentage comes from the transitional scale
    // for the event's year, and the fifth here is 27,6 months, a fifth of 138.
    EXPECT_EQ(h.lineas, (QStringList{
                            QStringLiteral("Total cotización :  5476 días.   =  15 años"),
                            QStringLiteral("Porcentaje Transitorio DT 9 RDLg 8/15  año:2020   50 +  0,21 x 0"),
                            QStringLiteral("Porcentaje  = 50"),
                            QStringLiteral("Sin comprobar la quinta parte de la carencia (27,6 meses) en los diez años "
                                           "anteriores al hecho causante (art. 195.3.b LGSS): véase Utilidades, "
                                           "Carencia Incapacidad"),
                        }));
}

TEST_F(Evaluation, DatesAreCheckedByTheCaseDataPass)
{
    Estado estado;
    Supuesto c = caso(Legislacion::L27, "31/02/1960", "15/06/2020", 9000);
    // `prepararSupuesto` also checks that the date is real (31 February is not) and that the birth
    // date is not after the causing event.
    EXPECT_EQ(prepararSupuesto(c, estado)->mensaje, QStringLiteral("Fecha de nacimiento inválida"));
    c.FNac = FechaIndicada::leer(QStringLiteral("15/06/2021"));
    EXPECT_EQ(prepararSupuesto(c, estado)->mensaje,
              QStringLiteral("La fecha de nacimiento no puede ser mayor que la del hecho causante"));

    // Sixteen years of 365 days: the day is refused, the next one accepted.
    c.FNac = FechaIndicada::leer(QStringLiteral("01/01/2000"));
    // 5840 is 16 × 365. Because the 16 years hold leap days, this date falls a few days before the
    // 16th birthday by the calendar.
    c.FHCau = FechaIndicada(QDate(2000, 1, 1).addDays(5840));
    // The third argument is today. A refused causing date is replaced by it, as the next check
    // shows.
    const ResultadoRegla r = FHCauExit(c, estado, QDate(2024, 5, 5));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->mensaje, QStringLiteral("Fecha de hecho causante inválida. No puede ser anterior al nacimiento"));
    EXPECT_EQ(c.FHCau.texto(), QStringLiteral("05/05/2024"));
    c.FHCau = FechaIndicada(QDate(2000, 1, 1).addDays(5841));
    // One day past 16 × 365 days is accepted.
    EXPECT_FALSE(FHCauExit(c, estado, QDate(2024, 5, 5)));

    // Fifteen years ahead at most: a later date is a typing slip.
    c.FNac = FechaIndicada::leer(QStringLiteral("01/01/1980"));
    // 05/05/2039 is exactly 15 years after today, 05/05/2024, and is still accepted.
    c.FHCau = FechaIndicada::leer(QStringLiteral("05/05/2039"));
    EXPECT_FALSE(FHCauExit(c, estado, QDate(2024, 5, 5)));
    c.FHCau = FechaIndicada::leer(QStringLiteral("06/05/2039"));
    const ResultadoRegla lejana = FHCauExit(c, estado, QDate(2024, 5, 5));
    ASSERT_TRUE(lejana);
    EXPECT_EQ(lejana->mensaje, QStringLiteral("Fecha de hecho causante inválida. No puede ser posterior a 05/05/2039"));
    // The too-distant date is also replaced by today.
    EXPECT_EQ(c.FHCau.texto(), QStringLiteral("05/05/2024"));
}

// What a calculation refuses to rest on, whatever way the case came in.
TEST_F(Evaluation, TheInputsOfACalculationAreCheckedFirst)
{
    const QDate hoy(2024, 5, 5);
    // Builds a case that passes validation. UltMes 01/2024 with three bases makes `Bases[1]`
    // January 2024, `Bases[2]` December 2023 and `Bases[3]` November 2023, as the messages below
    // name them.
    auto valido = [this] {
        Supuesto c = caso(Legislacion::L27, "10/05/1958", "15/03/2024", 14600);
        c.UltMes = MesIndicado::leer(QStringLiteral("01/2024"));
        c.NumMeses = 3;
        for (int k = 1; k <= 3; ++k) {
            c.Bases[k] = NumeroIndicado::leer(QStringLiteral(" 1500,00"));
            c.MonedaBase[k] = MonedaMes::euros();
        }
        return c;
    };
    // Proves the base case is valid, so every refusal below comes from the one fault each entry
    // adds.
    EXPECT_FALSE(ValidarSupuesto(valido(), hoy));

    // Each entry names a fault, a mutation that spoils a valid case, and the message and field the
    // refusal must carry.
    struct Caso {
        const char* nombre;
        std::function<void(Supuesto&)> estropear;
        const char* mensaje;
        Campo campo;
    };
    const Caso casos[] = {
        {"birth before 1900", [](Supuesto& c) { c.FNac = FechaIndicada::leer(QStringLiteral("31/12/1899")); },
         "La fecha de nacimiento debe ser posterior 1899", Campo::FechaNacimiento},
        {"birth after the event", [](Supuesto& c) { c.FNac = FechaIndicada::leer(QStringLiteral("16/03/2024")); },
         "La fecha de nacimiento debe ser anterior al hecho causante", Campo::FechaNacimiento},
        {"no birth date", [](Supuesto& c) { c.FNac = FechaIndicada::leer(QStringLiteral("  /  /    ")); }, "Fecha de nacimiento inválida", Campo::FechaNacimiento},
        {"event too far ahead", [](Supuesto& c) { c.FHCau = FechaIndicada::leer(QStringLiteral("06/05/2039")); },
         "Fecha de hecho causante inválida. No puede ser posterior a 05/05/2039", Campo::HechoCausante},
        {"letters in the days", [](Supuesto& c) { c.EditDiasCot = NumeroIndicado::leer(QStringLiteral("14a00")); }, "Núm. de dias no válido",
         Campo::DiasCotizados},
        {"negative days", [](Supuesto& c) { c.EditDiasCot = NumeroIndicado::leer(QStringLiteral("-500")); }, "Núm. de dias no válido",
         Campo::DiasCotizados},
        {"junk years", [](Supuesto& c) { c.EditAnysCotL40 = NumeroIndicado::leer(QStringLiteral("x3")); }, "Núm. de años no válido",
         Campo::AnyosCotizados},
        {"negative months", [](Supuesto& c) { c.EditMesosCotL40 = NumeroIndicado::leer(QStringLiteral("-4")); }, "Núm. de meses no válido",
         Campo::MesesCotizados},
        {"negative childcare days", [](Supuesto& c) { c.ECotDiasCH = NumeroIndicado::leer(QStringLiteral("-500")); }, "número de incorrecto",
         Campo::DiasCotizadosPorHijos},
        {"negative base", [](Supuesto& c) { c.Bases[2] = NumeroIndicado::leer(QStringLiteral("-1000")); }, "Base errónea en el mes 12/2023: -1000",
         Campo::BasesCotizacion},
        {"base that is no number", [](Supuesto& c) { c.Bases[3] = NumeroIndicado::leer(QStringLiteral("NaN")); },
         "Base errónea en el mes 11/2023: NaN", Campo::BasesCotizacion},
        {"base over the limit", [](Supuesto& c) { c.Bases[1] = NumeroIndicado::leer(QStringLiteral("1.000.000")); },
         "Base errónea en el mes 01/2024: 1.000.000", Campo::BasesCotizacion},
        {"base of no currency", [](Supuesto& c) { c.MonedaBase[1] = MonedaMes::leer(u"X"); },
         "Base errónea en el mes 01/2024: 1500,00 X", Campo::BasesCotizacion},
    };
    // Each entry starts from a fresh valid case, so faults never combine.
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        Supuesto c = valido();
        k.estropear(c);
        const ResultadoRegla r = ValidarSupuesto(c, hoy);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->mensaje, QString::fromUtf8(k.mensaje));
        EXPECT_EQ(r->campo, k.campo);

        // The run is not made: nothing to show but the refusal.
        Estado estado;
        // The full calculation must refuse on the same input, with an empty estimation row and
        // default arguments.
        const Calculo calculo = CalcularSupuesto(c, estado, *bd, refdata::EstimaLinealRow{}, {}, {}, hoy);
        EXPECT_FALSE(calculo.datosValidos);
        EXPECT_FALSE(calculo.resultado.valido);
        EXPECT_EQ(calculo.rechazo->mensaje, QString::fromUtf8(k.mensaje));
        // After a refusal neither the pension nor the regulatory base holds a value.
        EXPECT_FALSE(calculo.resultado.pension.valor.has_value());
        EXPECT_FALSE(calculo.resultado.baseReguladora.valor.has_value());
    }
}

// `SalirFNac` runs the birth-date rule against a causing event fixed at 15/06/2024.
TEST(BirthDate, CheckedWhenLeft)
{
    struct Caso {
        const char* fnac;
        const char* mensaje;
    };
    // 1900 is the first accepted year. 16/06/2008 is one day short of 16 years and is refused.
    // 15/6/2008 is exactly 16 years, and unpadded day and month are accepted. A null message means
    // the date is accepted.
    const Caso casos[] = {
        {"31/12/1899", "La fecha de nacimiento debe ser posterior 1899"},
        {"01/01/1900", nullptr},
        {"31/02/1960", "Fecha nacimiento inválida"},
        {"15/06/2024", "La fecha de nacimiento debe ser anterior al hecho causante"},
        {"16/06/2008", "No puede tener menos de 16 años"},
        {"15/6/2008", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fnac);
        Supuesto s;
        s.FHCau = FechaIndicada::leer(QStringLiteral("15/06/2024"));
        s.FNac = FechaIndicada::leer(QString::fromLatin1(c.fnac));
        const ResultadoRegla r = SalirFNac(s);
        // A missing refusal and a null message both become an empty QString, so accepted and
        // refused dates compare the same way.
        EXPECT_EQ(r ? r->mensaje : QString(), c.mensaje ? QString::fromUtf8(c.mensaje) : QString());
    }
    Supuesto s;
    s.FHCau = FechaIndicada::leer(QStringLiteral("15/06/2024"));
    s.FNac = FechaIndicada::leer(QStringLiteral("5/6/1960"));
    EXPECT_FALSE(SalirFNac(s));
    // Leaving the field rewrites the date in padded dd/mm/yyyy form.
    EXPECT_EQ(s.FNac.texto(), QStringLiteral("05/06/1960"));
    s.FNac = FechaIndicada::leer(QStringLiteral("xx"));
    SalirFNac(s);
    // Unreadable text leaves the empty date mask in the field.
    EXPECT_EQ(s.FNac.texto(), QStringLiteral("  /  /    "));
}

TEST_F(Evaluation, OptionsThatConstrainEachOther)
{
    Supuesto c = caso(Legislacion::L27, "01/01/1960", "15/06/2015", 12000);
    c.CKExcep162 = true;
    // Cese 0 is the voluntary cessation that the long-career exception forbids.
    c.Cese = 0;
    EXPECT_EQ(CambioCese(c)->mensaje, QStringLiteral("El cese no puede ser voluntario con la excepción DT 8 pto.3 LGSS"));
    // The rule refuses and puts the cessation back to 1.
    EXPECT_EQ(c.Cese, 1);

    const ResultadoRegla r = ElegirLegislacion(c, Legislacion::L40);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->mensaje, QStringLiteral("No puede aplicarse la Ley 40/2007 a un hecho causante posterior a 31/12/2012\n\r"
                                         "salvo que exista un supuesto aplicable (Marque: \"Supuesto aplicable L40\")"));
    // A refused choice leaves the legislation unchanged.
    EXPECT_EQ(c.legislacion, Legislacion::L27);

    c.CKAplicaL40 = true;
    // Ticking "Supuesto aplicable L40" switches to Law 40, clears the long-career exception, and
    // from then on L40 is accepted for a 2015 event.
    CambioAplicaL40(c);
    EXPECT_EQ(c.legislacion, Legislacion::L40);
    EXPECT_FALSE(c.CKExcep162);
    EXPECT_FALSE(ElegirLegislacion(c, Legislacion::L40));

    c.FHCau = FechaIndicada::leer(QStringLiteral("15/06/2005"));
    EXPECT_EQ(ElegirLegislacion(c, Legislacion::L27)->mensaje,
              QStringLiteral("No puede aplicarse lo introducido por Ley 27/2011 a un hecho causante anterior a 1/1/2013"));
    // For a 2005 event, refusing Law 27 also moves the case to LA40.
    EXPECT_EQ(c.legislacion, Legislacion::LA40);

    c.Mutualista = false;
    c.REMar = true;
    c.EditCoefREM = NumeroIndicado::leer(QStringLiteral("x"));
    // Without the mutualist condition, the R.E. Mar flag and its proration are both cleared.
    CambioMutualista(c);
    EXPECT_FALSE(c.REMar);
    EXPECT_FALSE(c.ProrrateoCoef);
    c.EditCoefREM = NumeroIndicado::leer(QStringLiteral("x"));
    EXPECT_EQ(CambioEditCoefREM(c)->mensaje, QStringLiteral("Coeficiente erróneo"));
    // An unreadable coefficient is refused and the field is reset to 7.
    EXPECT_EQ(c.EditCoefREM.texto(), QStringLiteral("7"));
}

TEST(EarlyRetirementTab, OpensForARetirementFrom60)
{
    struct Caso {
        int prestacion;
        int regimen;
        const char* fhcau;
        const char* edad;
        bool anticipada;
        const char* rechazo;  // nullptr: the tab opens
    };
    // ComboPresta 0 is retirement and ComboRegimen selects the scheme. Ages are packed
    // years,months, so "59,11" is 59 years 11 months. Regime 2 before 2013 opens the tab without
    // marking the retirement early. From 2013, or in regime 0, an age under 60 is refused.
    const Caso casos[] = {
        {1, 0, "15/06/2023", "63", true, "Este apartado es únicamente para jubilaciones"},
        {0, 0, "15/06/2023", "59,11", true, "Tiene menos de 60 años"},
        {0, 0, "15/06/2023", "60", true, nullptr},
        {0, 2, "31/12/2012", "55", false, nullptr},  // before 2013 outside the general scheme
        {0, 0, "31/12/2012", "55", true, "Tiene menos de 60 años"},
        {0, 2, "01/01/2013", "55", true, "Tiene menos de 60 años"},
    };
    for (const Caso& c : casos) {
        Supuesto s;
        s.ComboPresta = c.prestacion;
        s.ComboRegimen = c.regimen;
        s.FHCau = FechaIndicada::leer(QString::fromLatin1(c.fhcau));
        // `readNumber` turns "59,11" into the packed value that `deEmpaquetado` splits.
        s.EditEdad = AnysMeses::deEmpaquetado(readNumber(QString::fromLatin1(c.edad)));
        const AccesoJubilacionAnticipada a = ComprobarAccesoAnticipada(s);
        SCOPED_TRACE(std::string(c.fhcau) + " " + c.edad);
        EXPECT_EQ(a.anticipada, c.anticipada);
        ASSERT_EQ(a.rechazo.has_value(), c.rechazo != nullptr);
        if (c.rechazo) {
            EXPECT_EQ(a.rechazo->mensaje, QString::fromUtf8(c.rechazo));
            // These refusals are not tied to any field.
            EXPECT_EQ(a.rechazo->campo, Campo::Ninguno);
        }
    }
}

TEST(Fei, FactorOfTheMonthInForce)
{
    QTemporaryDir dir;
    auto tablas = qvtest::minimalTables();
    // The FACTORS table gets one factor from 01/2023 and a zero from 01/2024. The DEFINITIVO
    // column is not checked here.
    tablas[QStringLiteral("FACTORS")] = QStringLiteral("ANYMES,FACTOR,DEFINITIVO\n202301,0.98,true\n202401,0,false\n");
    QString error;
    auto bd = refdata::RefData::open(qvtest::makeDatabase(dir.path(), tablas), error);
    // A date before the first row still takes the first row's factor.
    EXPECT_DOUBLE_EQ(BuscarFei(*bd, QDate(2020, 5, 1)), 0.98);  // before the first row
    EXPECT_DOUBLE_EQ(BuscarFei(*bd, QDate(2023, 12, 31)), 0.98);
    EXPECT_DOUBLE_EQ(BuscarFei(*bd, QDate(2024, 1, 1)), 1);     // a factor of 0 counts as 1

    QTemporaryDir vacio;
    auto sinFactores = refdata::RefData::open(qvtest::makeDatabase(vacio.path(), qvtest::minimalTables()), error);
    // With no factor rows at all the factor is 1.
    EXPECT_DOUBLE_EQ(BuscarFei(*sinFactores, QDate(2024, 1, 1)), 1);
}

// A case file may hold options the window never allows for its dates: opening
// it runs the window's field rules, tells each change and marks the case.
TEST(FieldRulesOnOpening, EachImpossibleOptionIsChangedAsTheWindowWould)
{
    struct Caso {
        const char* what;
        std::function<void(Supuesto&)> preparar;
        std::function<bool(const Supuesto&)> cambiado;
        const char* mensaje;  // nullptr: nothing to change
    };
    // Each entry prepares one option the window would not allow and checks how the opening rules
    // rewrite it. A null message means nothing may change.
    const Caso casos[] = {
        {"a maternity complement before 2016 (art. 60 from 2016)",
         [](Supuesto& c) {
             c.FHCau = FechaIndicada::leer(QStringLiteral("15/03/2015"));
             c.CKCompMat = true;
             c.EditNumHijos = NumeroIndicado(2);
         },
         [](const Supuesto& c) { return !c.CKCompMat && c.EditNumHijos.texto() == QLatin1String("0") && !c.CompMatHabilitado; },
         "El complemento de maternidad o de brecha de género no existe para un hecho causante anterior a 1/1/2016: se ha quitado"},
        {"the long-career exception (DT 8ª.3) with a voluntary cessation",
         [](Supuesto& c) {
             c.CKExcep162 = true;
             c.Cese = 0;
         },
         [](const Supuesto& c) { return c.Cese == 1 && c.CKExcep162; },
         "El cese no puede ser voluntario con la excepción DT 8 pto.3 LGSS: se ha puesto involuntario"},
        {"Law 27/2011 for a causing event of 2010",
         [](Supuesto& c) { c.FHCau = FechaIndicada::leer(QStringLiteral("15/03/2010")); },
         [](const Supuesto& c) { return c.legislacion == Legislacion::L40; },
         "No puede aplicarse lo introducido por Ley 27/2011 a un hecho causante anterior a 1/1/2013"},
        {"the sea workers' regime without the mutualist condition",
         [](Supuesto& c) {
             c.REMar = true;
             c.ProrrateoCoef = true;
         },
         [](const Supuesto& c) { return !c.REMar && !c.ProrrateoCoef; },
         "El R.E. Mar sólo cabe con la condición de mutualista: se ha quitado"},
        {"a case the window allows", [](Supuesto&) {}, [](const Supuesto& c) { return !c.Modificado; }, nullptr},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.what);
        // A 2024 retirement under Law 27. `CompMatHabilitado` is set so the first entry can show
        // it cleared.
        Supuesto c;
        c.legislacion = Legislacion::L27;
        c.FNac = FechaIndicada::leer(QStringLiteral("10/05/1958"));
        c.FHCau = FechaIndicada::leer(QStringLiteral("15/03/2024"));
        c.CompMatHabilitado = true;
        k.preparar(c);
        // Returns one message per option changed, and marks the case as modified when it changes
        // anything.
        const QStringList cambios = ReglasDeCamposAlAbrir(c);
        EXPECT_TRUE(k.cambiado(c));
        if (k.mensaje) {
            EXPECT_EQ(cambios, QStringList{QString::fromUtf8(k.mensaje)});
            EXPECT_TRUE(c.Modificado);
        } else {
            EXPECT_TRUE(cambios.isEmpty()) << cambios.join(u'|').toStdString();
        }
    }
}
