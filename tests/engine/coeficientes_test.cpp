/*
 * Tests the reduction coefficient for early retirement. CalculoCoeficiente picks a rule by
 * legislation, date, regime and mutualist status: a quarterly Law 27/2011 rule, monthly tables
 * from 2022, or a per-year rule (L4027, L40). Each test builds a Supuesto from form-style texts,
 * an Estado with the contribution years and an empty Historial, then calls a rule. It checks the
 * coefficient left in Estado, the quarters or months counted, and the exact lines written to
 * Historial's lines and memInfo. A rule returns an empty ResultadoRegla when it finishes or stops,
 * and a message when it refuses.
 */
#include "engine/coeficientes.h"

#include "common/texts.h"
#include "engine/fechas.h"
#include "presentacion/evaluacionmostrada.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace qv;

namespace {

// One person's inputs as the form holds them: dates as dd/mm/yyyy, age as years and months, and
// contributed days.
struct Persona {
    const char* fnac;
    const char* fhcau;
    const char* edad;  // EditEdad at FHCau
    double dias;       // EditDiasCot
};

// Builds the Supuesto through the same readers the form uses. The age text goes through readNumber
// and deEmpaquetado, so the two digits after the comma are months: "62,10" is 62 years 10 months,
// "63,04" is 63 years 4 months. The day count is passed through generalNumber text. Legislation
// defaults to L27.
Supuesto caso(const Persona& p, Legislacion ley = Legislacion::L27)
{
    Supuesto c;
    c.FNac = FechaIndicada::leer(QString::fromLatin1(p.fnac));
    c.FHCau = FechaIndicada::leer(QString::fromLatin1(p.fhcau));
    c.EditEdad = AnysMeses::deEmpaquetado(readNumber(QString::fromLatin1(p.edad)));
    c.EditDiasCot = NumeroIndicado::leer(generalNumber(p.dias));
    c.legislacion = ley;
    return c;
}

// Only AnysCoef is set; a test that needs a starting CoefEdad, PorcenCot or EdadOrdinaria sets it
// afterwards.
Estado estado(double anysCoef)
{
    Estado e;
    e.AnysCoef = anysCoef;
    return e;
}

// Joined with '|' so a whole log compares as one string and a mismatch shows in one message.
std::string texto(const QStringList& lineas)
{
    return lineas.join(QLatin1Char('|')).toStdString();
}

// Empty string when nothing was logged, so an empty log compares without a crash.
std::string ultima(const Historial& h)
{
    return h.lineas.isEmpty() ? std::string() : h.lineas.last().toStdString();
}

// The two values of Cese that the tests use.
constexpr int kVoluntario = 0;
constexpr int kInvoluntario = 1;

}  // namespace

// The 2013 rows show the choice: suspension with no mutualist keeps the per-year rule and the
// suspension, and a mutualist clears the suspension. On 20/03 regimes 0 and 2 still go per year
// while 1 and 3 already use quarters; from 31/03 every regime uses quarters except the mutualist.
// L40 and LA40 stay per year.
TEST(CoeficienteEleccion, RuleByLegislationDateMutualistAndRegime)
{
    // 40 years, involuntary, 62 years 10 months; ordinary age 65 on 10/05/2015.
    // Law 27/2011 rule: 9 quarters x 1,75 = 84,25. Per-year rule: 3 years x 6 = 82.
    struct Case {
        const char* what;
        Legislacion ley;
        const char* fhcau;
        int regimen;
        bool mutualista;
        double coef;
        bool suspension;
        const char* ultimaLinea;
    };
    const Case cases[] = {
        {"suspended, not mutualist", Legislacion::L27, "10/03/2013", 0, false, 82, true,
         "Coeficiente reductor : 6  por años coef. 40  =  82"},
        {"suspended, mutualist", Legislacion::L27, "10/03/2013", 0, true, 82, false,
         "Coeficiente reductor : 6  por 3 años = 18 > 82"},
        {"General until 30/03", Legislacion::L27, "20/03/2013", 0, false, 82, false,
         "Coeficiente reductor : 6  por años coef. 40  =  82"},
        {"Agrario C.A. until 30/03", Legislacion::L27, "20/03/2013", 2, false, 82, false,
         "Coeficiente reductor : 6  por años coef. 40  =  82"},
        {"Autónomos from 17/03", Legislacion::L27, "20/03/2013", 1, false, 84.25, false, "Coeficiente reductor: 84,25"},
        {"Agrario C.P. from 17/03", Legislacion::L27, "20/03/2013", 3, false, 84.25, false,
         "Coeficiente reductor: 84,25"},
        {"every regime from 31/03", Legislacion::L27, "31/03/2013", 0, false, 84.25, false,
         "Coeficiente reductor: 84,25"},
        {"mutualist stays per year", Legislacion::L27, "31/03/2013", 0, true, 82, false,
         "Coeficiente reductor : 6  por 3 años = 18 > 82"},
        {"Law 40/2007", Legislacion::L40, "20/03/2013", 1, false, 82, false,
         "Coeficiente reductor : 6  por 3 años coef.   =  82"},
        {"before Law 40/2007", Legislacion::LA40, "20/03/2013", 1, false, 82, false,
         "Coeficiente reductor : 6  por 3 años coef.   =  82"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // 14600 days is the 40 years of the heading comment, with the age typed as 62 years 10
        // months.
        Supuesto s = caso({"10/05/1950", c.fhcau, "62,10", 14600}, c.ley);
        s.Cese = kInvoluntario;
        s.ComboRegimen = c.regimen;
        s.Mutualista = c.mutualista;
        Estado e = estado(40);
        // Each row starts suspended, so the expected flag shows which paths clear it.
        e.SuspensionArt5 = true;
        Historial h;
        EXPECT_FALSE(CalculoCoeficiente(s, e, h).has_value());
        EXPECT_DOUBLE_EQ(e.CoefEdad, c.coef);
        EXPECT_EQ(e.SuspensionArt5, c.suspension);
        EXPECT_EQ(ultima(h), c.ultimaLinea);
        // Whatever rule runs, CoefFijado must end equal to CoefEdad.
        EXPECT_EQ(e.CoefFijado, e.CoefEdad);
    }
}

// TRLGSS art. 208 as in force 2013-2021 (Law 27/2011): reduction per quarter of
// anticipation, 2 / 1,875 / 1,75 / 1,625 for voluntary and 1,875 / 1,75 / 1,625 / 1,5
// for involuntary cessation, with bands at 38 years 6 months, 41 y 6 m and 44 y 6 m.
TEST(CoeficienteL27, QuarterlyBandsOfTheLaw)
{
    struct Case {
        int anys, meses;
        double voluntario, involuntario;  // coefficient for 8 quarters
    };
    // Rows sit one month either side of each band edge. At 38 y 5 m a voluntary cessation loses 2
    // a quarter, so 100 - 16 = 84; at 38 y 6 m it loses 1,875, giving 85.
    const Case cases[] = {
        {38, 5, 100 - 8 * 2.0, 100 - 8 * 1.875},   {38, 6, 100 - 8 * 1.875, 100 - 8 * 1.75},
        {41, 5, 100 - 8 * 1.875, 100 - 8 * 1.75},  {41, 6, 100 - 8 * 1.75, 100 - 8 * 1.625},
        {44, 5, 100 - 8 * 1.75, 100 - 8 * 1.625},  {44, 6, 100 - 8 * 1.625, 100 - 8 * 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.anys) + " y " + std::to_string(c.meses) + " m");
        // 63 on FHCau, ordinary age 65 two years later: 8 quarters.
        Supuesto s = caso({"10/05/1965", "10/05/2028", "63", double(CalcularDiasAAMM(c.meses, c.anys))});
        // The same Supuesto serves both cessations; only Cese changes, and the Estado is rebuilt
        // each time so no result leaks into the next.
        for (const int cese : {kVoluntario, kInvoluntario}) {
            s.Cese = cese;
            Estado e = estado(c.anys);
            Historial h;
            EXPECT_FALSE(CalculoCoeficienteL27_2(s, e, h).has_value());
            EXPECT_EQ(e.NumTrimestres, 8);
            EXPECT_EQ(e.EdadOrdinaria, (AnysMeses{65, 0}));
            EXPECT_DOUBLE_EQ(e.CoefEdad, cese == kVoluntario ? c.voluntario : c.involuntario);
        }
    }

    // 14053 days shows as 38 years 6 months in the log. Cese is left at its default, which the log
    // reports as a voluntary cessation.
    Supuesto s = caso({"10/05/1965", "10/05/2028", "63", 14053});
    Estado e = estado(38);
    Historial h;
    CalculoCoeficienteL27_2(s, e, h);
    // memInfo keeps a subset of lineas: lineas also holds the cessation, the legal-age line and
    // the final coefficient. The band factor prints with three decimals and a dot ("1.875"), while
    // the coefficient uses the general form ("85").
    EXPECT_EQ(texto(h.memInfo),
              "Cotización acreditada:  38 años y 6 meses|Nº trim. hasta fecha hecho causante:  8|"
              "La pensión resultante debe ser mayor que la mínima de 65 años|"
              "Entre 38 a. y 6 meses hasta 41 a. y 6 meses  se aplica: 1.875");
    EXPECT_EQ(texto(h.lineas),
              "Cotización acreditada:  38 años y 6 meses|Nº trim. hasta fecha hecho causante:  8|Cese voluntario|"
              "Tiene la edad legal para jubilación anticipada voluntaria y 35 o más años cotización|"
              "La pensión resultante debe ser mayor que la mínima de 65 años|"
              "Entre 38 a. y 6 meses hasta 41 a. y 6 meses  se aplica: 1.875|Coeficiente reductor: 85");
    EXPECT_EQ(MostrarEvaluacion(e).EditCoef.toStdString(), "85");
}

TEST(CoeficienteL27, AgeContributionAndMutualistRule)
{
    struct Case {
        const char* what;
        Persona p;
        int cese;
        bool mutualista;
        bool mili;
        double coef;
        int trimestres;
        const char* memInfo;  // nullptr: not checked
    };
    // 12774 days falls one day short of 35 years; the military service makes up the difference for
    // a non-mutualist, but not for a mutualist. The row 62 years old on 10/05/2027 is refused,
    // with the days still missing in the message.
    const Case cases[] = {
        {"involuntary, 45 years, 16 quarters", {"10/05/1965", "10/05/2026", "61", 16425}, kInvoluntario, false, false,
         76, 16, nullptr},
        // Ordinary age 67 on 10/05/2029: 35 years are needed, military service counts.
        {"voluntary, 35 years with the service", {"10/05/1962", "10/05/2027", "65", 12774}, kVoluntario, false, true,
         84, 8, nullptr},
        {"voluntary, a day short of 35 years", {"10/05/1962", "10/05/2027", "65", 12774}, kVoluntario, false, false, 0,
         8, "Debe tener al menos 65 años  y al menos 35 años cotizados|Fecha jubilación ordinaria: 10/05/2029"},
        // 33 years involuntary; the mutualist falls back on 100 - 4 x 8.
        {"involuntary, 33 years with the service", {"10/05/1952", "10/05/2013", "61", 12044}, kInvoluntario, false,
         true, 70, 16, nullptr},
        {"involuntary, a day short of 33 years", {"10/05/1952", "10/05/2013", "61", 12044}, kInvoluntario, false, false,
         0, 16, "Debe tener al menos 61 años y al menos 33 años cotizados|Fecha posibilidad jubilación: 10/05/2017"},
        {"mutualist not helped by the service", {"10/05/1952", "10/05/2013", "61", 12044}, kInvoluntario, true, true,
         68, 16, "Cotización acreditada:  32 años y 11 meses|Nº trim. hasta fecha hecho causante:  16"},
        {"mutualist with 33 years", {"10/05/1952", "10/05/2013", "61", 12045}, kInvoluntario, true, false, 70, 16,
         nullptr},
        // 12 quarters x 1,75 = 79 against the old rule 3 years x 6 = 82.
        {"mutualist, the old rule is better", {"15/06/1966", "15/06/2028", "62", 14661}, kInvoluntario, true, false, 82,
         12, nullptr},
        {"voluntary mutualist: only the old rule at 8", {"15/06/1966", "15/06/2029", "63", 14661}, kVoluntario, true,
         false, 84, 8, nullptr},
        {"more than two years early", {"10/05/1965", "10/05/2027", "62", 14600}, kVoluntario, false, false, 0, 0,
         "No tiene la cotización/edad necesaria para jubilarse anticipadamente. Faltan : 366 dias"},
        {"at the ordinary age", {"10/05/1960", "10/05/2027", "67", 16425}, kVoluntario, false, false, 100, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Supuesto s = caso(c.p);
        s.Cese = c.cese;
        s.Mutualista = c.mutualista;
        s.CKMili = c.mili;
        // AnysCoef is the day count cut to whole years, so it agrees with the days given.
        Estado e = estado(int(c.p.dias / DiasAnyo));
        Historial h;
        h.MostrarMensajes = false;  // the rule writes its lines all the same
        EXPECT_FALSE(CalculoCoeficienteL27_2(s, e, h).has_value());
        EXPECT_DOUBLE_EQ(e.CoefEdad, c.coef);
        EXPECT_EQ(e.NumTrimestres, c.trimestres);
        EXPECT_EQ(e.CoefFijado, e.CoefEdad);
        // nullptr skips the log check, while "" requires an empty memInfo, as at the ordinary age,
        // where the coefficient is 100.
        if (c.memInfo) {
            EXPECT_EQ(texto(h.memInfo), c.memInfo);
        }
    }
}

TEST(CoeficienteL27, RefusalsAndIncapacity)
{
    // 5000 days and 13 years fall under 15 years, so the rule refuses and clears both CoefEdad and
    // PorcenCot, which the display then shows as "0".
    Supuesto s = caso({"10/05/1965", "10/05/2028", "63", 5000});
    Estado e = estado(13);
    e.PorcenCot = 50;
    Historial h;
    ResultadoRegla r = CalculoCoeficienteL27_2(s, e, h);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->mensaje.toStdString(), "No tiene 15 años de cotización");
    EXPECT_EQ(e.CoefEdad, 0);
    EXPECT_EQ(e.PorcenCot, 0);
    EXPECT_EQ(MostrarEvaluacion(e).EditCoef.toStdString(), "0");
    EXPECT_EQ(MostrarEvaluacion(e).EditPorcen.toStdString(), "0");

    // An age typed below 60 on dates that allow the early retirement.
    s = caso({"15/06/1966", "15/06/2028", "59", 14661});
    s.Cese = kInvoluntario;
    s.Mutualista = true;
    e = estado(40);
    r = CalculoCoeficienteL27_2(s, e, h);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->mensaje.toStdString(), "No puede jubilarse antes de los 60 años");
    EXPECT_EQ(e.CoefEdad, 0);
    EXPECT_EQ(MostrarEvaluacion(e).EditCoef.toStdString(), "0");

    // With ComboPresta 1 the rule writes nothing and only zeroes CoefEdad, which starts at 100 to
    // show that.
    s.ComboPresta = 1;
    e = estado(40);
    e.CoefEdad = 100;
    // The Historial is reset so the emptiness check sees this call alone.
    h = Historial();
    EXPECT_FALSE(CalculoCoeficienteL27_2(s, e, h).has_value());
    EXPECT_EQ(e.CoefEdad, 0);
    EXPECT_TRUE(h.lineas.isEmpty());
}

TEST(CoeficienteL4027, PerYearBeforeTheOrdinaryAge)
{
    struct Case {
        const char* what;
        Persona p;
        double anysCoef;
        int cese;
        bool mutualista;
        double coef;
        const char* linea;
    };
    // A started year counts whole: 1 year 1 month early is two years, so at 32 years the rate of
    // 7,5 gives 100 - 15 = 85. Past the ordinary age the result is 100, but the line is still
    // logged. Mutualist rows log "por 3 años = 21 > 79".
    const Case cases[] = {
        // Ordinary age 65 y 2 m on 10/04/2014: 1 year 1 month early counts two years.
        {"a started year counts whole", {"10/02/1949", "10/03/2013", "64,01", 12000}, 32, kInvoluntario, false, 85,
         "Coeficiente reductor : 7,5  por años coef. 32  =  85"},
        {"39 years", {"10/02/1949", "10/03/2013", "64,01", 14235}, 39, kInvoluntario, false, 93.5,
         "Coeficiente reductor : 6,5  por años coef. 39  =  93,5"},
        {"40 years", {"10/02/1949", "10/03/2013", "64,01", 14600}, 40, kInvoluntario, false, 94,
         "Coeficiente reductor : 6  por años coef. 40  =  94"},
        {"past the ordinary age", {"10/02/1949", "10/05/2014", "65,03", 12000}, 32, kInvoluntario, false, 100,
         "Coeficiente reductor : 7,5  por años coef. 32  =  100"},
        {"mutualist, band of the days with childcare", {"10/05/1957", "10/05/2019", "62", 12700}, 34, kInvoluntario,
         true, 79, "Coeficiente reductor : 7  por 3 años = 21 > 79"},
        {"voluntary mutualist at 8", {"10/05/1957", "10/05/2019", "62", 12700}, 34, kVoluntario, true, 76,
         "Coeficiente reductor : 8  por 3 años = 24 > 76"},
        {"mutualist under 30 years", {"10/05/1957", "10/05/2019", "62", 9000}, 24, kInvoluntario, true, 76,
         "Coeficiente reductor : 8  por 3 años = 24 > 76"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Supuesto s = caso(c.p);
        s.Cese = c.cese;
        s.Mutualista = c.mutualista;
        // Two children and 1000 childcare days are set on every row; the case names tie the
        // mutualist rate of 7 to them.
        s.ENumHijos = NumeroIndicado(2);
        s.ECotDiasCH = NumeroIndicado(1000);
        Estado e = estado(c.anysCoef);
        Historial h;
        EXPECT_FALSE(CalculoCoeficienteL4027(s, e, h).has_value());
        EXPECT_DOUBLE_EQ(e.CoefEdad, c.coef);
        EXPECT_EQ(ultima(h), c.linea);
        EXPECT_EQ(e.CoefFijado, e.CoefEdad);
    }
}

TEST(CoeficienteL40, PerYearBefore65)
{
    struct Case {
        const char* what;
        Persona p;
        double anysCoef;
        int cese;
        bool mutualista;
        double coef;
        const char* memInfo;
    };
    // 63 years 4 months is two started years before 65: at 36 years and a rate of 7 this gives 86;
    // at 40 years and a rate of 6, 88. A voluntary mutualist pays 8 a year. Past 65 the result is
    // 100 with nothing in memInfo.
    const Case cases[] = {
        {"36 years, involuntary", {"10/01/1948", "10/05/2011", "63,04", 13140}, 36, kInvoluntario, false, 86,
         "Coeficiente reductor : 7  por 2 años coef.   =  86"},
        {"39 years", {"10/01/1948", "10/05/2011", "63,04", 14235}, 39, kInvoluntario, false, 87,
         "Coeficiente reductor : 6,5  por 2 años coef.   =  87"},
        {"40 years", {"10/01/1948", "10/05/2011", "63,04", 14600}, 40, kInvoluntario, false, 88,
         "Coeficiente reductor : 6  por 2 años coef.   =  88"},
        {"voluntary mutualist at 8", {"10/01/1948", "10/05/2011", "63,04", 14600}, 40, kVoluntario, true, 84,
         "Coeficiente reductor : 8  por 2 años coef.   =  84"},
        {"past 65", {"10/01/1945", "10/05/2011", "66,04", 9000}, 24, kVoluntario, false, 100, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Supuesto s = caso(c.p, Legislacion::L40);
        s.Cese = c.cese;
        s.Mutualista = c.mutualista;
        Estado e = estado(c.anysCoef);
        // EdadOrdinaria is set beforehand so the final check can show the rule leaves it as it
        // was.
        e.EdadOrdinaria = {66, 0};
        Historial h;
        EXPECT_FALSE(CalculoCoeficienteL40(s, e, h).has_value());
        EXPECT_DOUBLE_EQ(e.CoefEdad, c.coef);
        EXPECT_EQ(texto(h.memInfo), c.memInfo);
        EXPECT_EQ(e.EdadOrdinaria, (AnysMeses{66, 0}));  // measured against 65, not the ordinary age
    }
}

TEST(CoeficienteL40, SeaWorkersReduction)
{
    // Mutualist, 35 years, involuntary: 3 years x 7 = 79 before the sea workers' rule.
    struct Case {
        const char* what;
        const char* fnac;
        const char* edad;
        bool prorrateo;
        const char* coefREM;
        double coef;
    };
    // 62 years 4 months on 10/05/2012 is 2 years 8 months before 65. Prorated, the 8 months give 8
    // × 7 / 12 ≈ 4,67, plus 14, so 81,33; not prorated, the 3 started years give 21, so 79.
    const Case cases[] = {
        {"prorated: 4,67 + 7 x 2", "10/01/1950", "62,04", true, "7", 81.33},
        {"not prorated: 7 x 3", "10/01/1950", "62,04", false, "7", 79},
        {"another yearly rate", "10/01/1950", "62,04", false, "5", 85},
        {"yearly rate 0 removes it all", "10/01/1950", "62,04", true, "0", 100},
        {"prorated up to 65: 6 x 7 / 12", "10/11/1947", "64,06", true, "0", 96.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Supuesto s = caso({c.fnac, "10/05/2012", c.edad, 12775}, Legislacion::L40);
        s.Cese = kInvoluntario;
        s.Mutualista = true;
        s.REMar = true;
        s.ProrrateoCoef = c.prorrateo;
        s.EditCoefREM = NumeroIndicado::leer(QString::fromLatin1(c.coefREM));
        Estado e = estado(35);
        Historial h;
        EXPECT_FALSE(CalculoCoeficienteL40(s, e, h).has_value());
        // A 1e-9 tolerance means the rule itself must leave 81,33 at two decimals.
        EXPECT_NEAR(e.CoefEdad, c.coef, 1e-9);
        // The displayed coefficient must be the general text of the expected value, e.g. "81,33".
        EXPECT_EQ(MostrarEvaluacion(e).EditCoef, generalNumber(c.coef));
    }
}

// Both per-year rules share the same stops and refusals, so each row is run through L4027 or L40
// by function pointer. A stop returns no value but still zeroes CoefEdad. Under 30 years also
// clears PorcenCot, while a voluntary non-mutualist keeps it at 50. Age refusals set
// EdadMinimaExigida to 60 or 61 and end the log with the refusal text.
TEST(CoeficientePorAnys, StopsAndRefusalsOfBothRules)
{
    using Regla = ResultadoRegla (*)(Supuesto&, Estado&, Historial&);
    struct Case {
        const char* what;
        Regla regla;
        const char* edad;
        double anysCoef;
        int cese;
        bool mutualista;
        const char* rechazo;  // nullptr: the rule stops without refusing
        const char* memInfo;
        double porcenCot;
        std::optional<int> spinEdad;  // EdadMinimaExigida
    };
    const Case cases[] = {
        {"L4027: under 30 years", CalculoCoeficienteL4027, "63", 29, kInvoluntario, false, nullptr,
         "No tiene 30 años de cotización", 0, {}},
        {"L40: under 30 years", CalculoCoeficienteL40, "63", 29, kInvoluntario, false, nullptr,
         "No tiene 30 años de cotización", 0, {}},
        {"L4027: voluntary", CalculoCoeficienteL4027, "63", 35, kVoluntario, false, nullptr,
         "No puede jubilarse antes de los 65 años si no es mutualista o tiene alguna condición legal  "
         "que se lo permita",
         50, {}},
        {"L40: voluntary", CalculoCoeficienteL40, "63", 35, kVoluntario, false, nullptr,
         "No puede jubilarse antes de los 65 años si no es mutualista o tiene alguna condición legalque se lo permita",
         50, {}},
        {"L4027: mutualist under 15 years", CalculoCoeficienteL4027, "63", 14, kVoluntario, true,
         "No tiene 15 años de cotización", "No tiene 15 años de cotización", 50, {}},
        {"L40: mutualist under 15 years", CalculoCoeficienteL40, "63", 14, kVoluntario, true,
         "No tiene 15 años de cotización", "No tiene 15 años de cotización", 50, {}},
        {"L4027: mutualist under 60", CalculoCoeficienteL4027, "59,11", 35, kInvoluntario, true,
         "No se pueden jubilar antes de los 60 años", "", 50, 60},
        {"L40: mutualist under 60", CalculoCoeficienteL40, "59,11", 35, kInvoluntario, true,
         "No se pueden jubilar antes de los 60 años", "", 50, 60},
        {"L4027: under 61", CalculoCoeficienteL4027, "60,11", 35, kInvoluntario, false,
         "No tiene 61 años y no es mutualista", "", 50, 61},
        {"L40: under 61", CalculoCoeficienteL40, "60,11", 35, kInvoluntario, false,
         "No tiene 61 años y no es mutualista", "", 50, 61},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The days are the years times DiasAnyo, so the days and AnysCoef agree.
        Supuesto s = caso({"10/05/1950", "10/02/2013", c.edad, c.anysCoef * DiasAnyo});
        s.Cese = c.cese;
        s.Mutualista = c.mutualista;
        Estado e = estado(c.anysCoef);
        // Both start non-zero so the checks show which ones each path resets.
        e.CoefEdad = 100;
        e.PorcenCot = 50;
        Historial h;
        const ResultadoRegla r = c.regla(s, e, h);
        EXPECT_EQ(r.has_value(), c.rechazo != nullptr);
        if (r) {
            EXPECT_EQ(r->mensaje.toStdString(), c.rechazo);
        }
        EXPECT_EQ(e.CoefEdad, 0);
        EXPECT_EQ(MostrarEvaluacion(e).EditCoef.toStdString(), "0");
        EXPECT_EQ(e.PorcenCot, c.porcenCot);
        EXPECT_EQ(texto(h.memInfo), c.memInfo);
        EXPECT_EQ(e.EdadMinimaExigida, c.spinEdad);
        EXPECT_EQ(s.EditEdad.textoEmpaquetado(), QString::fromLatin1(c.edad));  // evaluar puts the age required there
        // Only the age refusals end the log with the refusal message.
        if (c.spinEdad) {
            EXPECT_EQ(ultima(h), c.rechazo);
        }
    }
}

// TRLGSS art. 207.2 and 208.2 as amended by Law 21/2021 (events from 2022): a
// reduction for each month or fraction of anticipation, read from the tables of
// the law, by the same four contribution bands. Born 10/05/1965, the ordinary
// age is 65 on 10/05/2030 (38 years 6 months are reached contributing up to it).
TEST(CoeficienteL27_2022, MonthlyTablesOfTheLawAtTheirBoundaries)
{
    struct Case {
        int cese;
        int anys, meses;     // contribution at the event
        const char* fhcau;
        const char* edad;
        int anticipacion;    // months
        double coef;         // from the table of the law
        int trimestres;      // lowering the maximum (art. 210.4)
    };
    // The four contribution bands at 24 and 1 month of anticipation for each table. NumTrimestres
    // is the months rounded up to quarters for involuntary rows (48 gives 16, 1 gives 1) and 0 for
    // these voluntary ones.
    const Case cases[] = {
        // Art. 208.2, 24 months (2028) and 1 month (2030).
        {kVoluntario, 38, 5, "10/05/2028", "63", 24, 100 - 21.00, 0},
        {kVoluntario, 38, 6, "10/05/2028", "63", 24, 100 - 19.00, 0},
        {kVoluntario, 41, 6, "10/05/2028", "63", 24, 100 - 17.00, 0},
        {kVoluntario, 44, 6, "10/05/2028", "63", 24, 100 - 13.00, 0},
        {kVoluntario, 38, 5, "10/04/2030", "64,11", 1, 100 - 3.26, 0},
        {kVoluntario, 38, 6, "10/04/2030", "64,11", 1, 100 - 3.11, 0},
        {kVoluntario, 41, 6, "10/04/2030", "64,11", 1, 100 - 2.96, 0},
        {kVoluntario, 44, 6, "10/04/2030", "64,11", 1, 100 - 2.81, 0},
        // Art. 207.2, 48 months (2026) and 1 month (2030).
        {kInvoluntario, 38, 5, "10/05/2026", "61", 48, 100 - 30.00, 16},
        {kInvoluntario, 38, 6, "10/05/2026", "61", 48, 100 - 28.00, 16},
        {kInvoluntario, 41, 6, "10/05/2026", "61", 48, 100 - 26.00, 16},
        {kInvoluntario, 44, 6, "10/05/2026", "61", 48, 100 - 24.00, 16},
        {kInvoluntario, 38, 5, "10/04/2030", "64,11", 1, 100 - 0.63, 1},
        {kInvoluntario, 38, 6, "10/04/2030", "64,11", 1, 100 - 0.58, 1},
        {kInvoluntario, 41, 6, "10/04/2030", "64,11", 1, 100 - 0.54, 1},
        {kInvoluntario, 44, 6, "10/04/2030", "64,11", 1, 100 - 0.50, 1},
        // A day before the ordinary age is a month; the day itself none.
        {kInvoluntario, 40, 0, "09/05/2030", "64,11", 1, 100 - 0.58, 1},
        {kVoluntario, 40, 0, "10/05/2030", "65", 0, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fhcau) + (c.cese == kVoluntario ? " voluntary " : " involuntary ")
                     + std::to_string(c.anys) + " y " + std::to_string(c.meses) + " m");
        // CalcularDiasAAMM turns the band edge into days, so the contribution lands exactly on it.
        Supuesto s = caso({"10/05/1965", c.fhcau, c.edad, double(CalcularDiasAAMM(c.meses, c.anys))});
        s.Cese = c.cese;
        Estado e = estado(c.anys);
        Historial h;
        EXPECT_FALSE(CalculoCoeficienteL27_2022(s, e, h).has_value());
        EXPECT_EQ(e.EdadOrdinaria, (AnysMeses{65, 0}));
        EXPECT_EQ(e.MesesAnticipacion, c.anticipacion);
        EXPECT_NEAR(e.CoefEdad, c.coef, 1e-9);
        EXPECT_EQ(e.NumTrimestres, c.trimestres);
        EXPECT_EQ(e.CoefFijado, e.CoefEdad);
    }
}

// The maximum (art. 210.3, 210.4 and DT 34ª): lowered 0,50 % a quarter for an
// involuntary cessation and for a voluntary one until 2023; for a voluntary one
// from 2024 the reduction goes on the maximum: by DT 34ª.2 in 2024 and 2025
// (never below the rules of 2021, DT 34ª.1), by the whole art. 208.2 coefficient
// from 2026, the DT 34ª.2 table of the year being kept as the other reading
// until 2033; the people of DT 34ª.3 keep the rules of 2021 as a floor.
TEST(CoeficienteL27_2022, WhatBecomesOfTheMaximum)
{
    using Regla2021 = Estado::ReduccionSobreMaximo::Regla2021;
    struct Case {
        const char* what;
        Persona p;
        int cese;
        bool subsidio;
        bool dt34_3;
        double coef;
        int trimestres;
        std::optional<double> coefMaximo;
        std::optional<double> coef2021;
        std::optional<double> coefTabla;  // the other reading
        Regla2021 regla2021;
        const char* linea;  // the row of the table, in the log and the messages
    };
    // In every voluntary row the coefficient stays at 81 (19 %); the reduction carried to the
    // maximum is kept apart in SobreMaximo. In 2025 coefMaximo comes from the DT 34ª.2 table (7
    // %), with 85 (8 × 1,875) as the 2021 floor. From 2028 coefMaximo equals the coefficient, and
    // the year's table (88,5) is the other reading. By 2034 both extra readings are gone.
    const Case cases[] = {
        {"voluntary 2023: the maximum lowered", {"10/05/1960", "10/05/2023", "63", 14053}, kVoluntario, false, false,
         100 - 19.00, 8, {}, {}, {}, Regla2021::Suelo,
         "Cuadro art. 208.2 LGSS: 24 meses de anticipación, entre 38 a. y 6 meses hasta 41 a. y 6 meses: 19,00 %"},
        {"voluntary 2025: DT 34ª.2 table", {"10/05/1962", "10/05/2025", "63", 14053}, kVoluntario, false, false,
         100 - 19.00, 0, 100 - 7.00, 100 - 8 * 1.875, {}, Regla2021::Suelo,
         "Cuadro DT 34ª LGSS año 2025: 24 meses de anticipación, entre 38 a. y 6 meses hasta 41 a. y 6 meses: 7,00 % sobre la pensión máxima"},
        {"voluntary 2028: art. 208.2 on the maximum, DT 34ª.1 disputed", {"10/05/1965", "10/05/2028", "63", 14053},
         kVoluntario, false, false, 100 - 19.00, 0, 100 - 19.00, 100 - 8 * 1.875, 100 - 11.50, Regla2021::Discutida,
         "Art. 210.3 LGSS: 24 meses de anticipación, entre 38 a. y 6 meses hasta 41 a. y 6 meses: 19,00 % sobre la pensión máxima"},
        {"voluntary 2030, one month", {"10/05/1965", "10/04/2030", "64,11", 14053}, kVoluntario, false, false,
         100 - 3.11, 0, 100 - 3.11, 100 - 1.875, 100 - 2.33, Regla2021::Discutida, nullptr},
        {"voluntary 2028 under DT 34ª.3: the rules of 2021 kept", {"10/05/1965", "10/05/2028", "63", 14053},
         kVoluntario, false, true, 100 - 19.00, 0, 100 - 19.00, 100 - 8 * 1.875, 100 - 11.50, Regla2021::Protegido, nullptr},
        {"voluntary 2034: art. 208.2 on the maximum alone", {"10/05/1971", "10/05/2034", "63", 14053}, kVoluntario,
         false, false, 100 - 19.00, 0, 100 - 19.00, {}, {}, Regla2021::Discutida,
         "Art. 210.3 LGSS: 24 meses de anticipación, entre 38 a. y 6 meses hasta 41 a. y 6 meses: 19,00 % sobre la pensión máxima"},
        {"art. 208.3: the involuntary table and the maximum lowered", {"10/05/1965", "10/05/2028", "63", 14053},
         kVoluntario, true, false, 100 - 14.00, 8, {}, {}, {}, Regla2021::Suelo,
         "Cuadro art. 207.2 LGSS: 24 meses de anticipación, entre 38 a. y 6 meses hasta 41 a. y 6 meses: 14,00 %"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Supuesto s = caso(c.p);
        s.Cese = c.cese;
        s.CKSubsidio208 = c.subsidio;
        s.CKDT34_3 = c.dt34_3;
        // AnysCoef is 38 on every row while the 14053 days give 38 years 6 months.
        Estado e = estado(38);
        Historial h;
        EXPECT_FALSE(CalculoCoeficienteL27_2022(s, e, h).has_value());
        EXPECT_NEAR(e.CoefEdad, c.coef, 1e-9);
        EXPECT_EQ(e.NumTrimestres, c.trimestres);
        // Only voluntary rows from 2025 without the art. 208.3 subsidy carry a SobreMaximo.
        ASSERT_EQ(e.SobreMaximo.has_value(), c.coefMaximo.has_value());
        if (e.SobreMaximo) {
            EXPECT_NEAR(e.SobreMaximo->coefMaximo, *c.coefMaximo, 1e-9);
            EXPECT_EQ(e.SobreMaximo->coef2021.has_value(), c.coef2021.has_value());
            if (c.coef2021) {
                EXPECT_NEAR(*e.SobreMaximo->coef2021, *c.coef2021, 1e-9);
            }
            EXPECT_EQ(e.SobreMaximo->coefTablaDT34.has_value(), c.coefTabla.has_value());
            if (c.coefTabla) {
                EXPECT_NEAR(*e.SobreMaximo->coefTablaDT34, *c.coefTabla, 1e-9);
            }
            EXPECT_EQ(e.SobreMaximo->regla2021, c.regla2021);
        }
        if (c.linea) {
            // With no SobreMaximo the table row is read from the third-last log line.
            const QString linea = e.SobreMaximo ? e.SobreMaximo->linea : h.lineas.value(h.lineas.size() - 3);
            EXPECT_EQ(linea.toStdString(), c.linea);
        }
    }
}

TEST(CoeficienteL27_2022, RequirementsOfEachCessation)
{
    struct Case {
        const char* what;
        Persona p;
        int cese;
        bool mili;
        double coef;
        const char* memInfo;
    };
    const Case cases[] = {
        // Art. 208.1.b: 35 years of effective contribution, the military service
        // counted. Short of 38 years 6 months at 67, the ordinary age is 67.
        {"voluntary, a day short of 35 years", {"10/05/1965", "10/05/2030", "65", 12774}, kVoluntario, false, 0,
         "Debe tener al menos 65 años  y al menos 35 años cotizados|Fecha jubilación ordinaria: 10/05/2032"},
        {"voluntary, 35 years with the service", {"10/05/1965", "10/05/2030", "65", 12774}, kVoluntario, true,
         100 - 21.00, nullptr},
        // Art. 207.1.c: 33 years.
        {"involuntary, a day short of 33 years", {"10/05/1965", "10/05/2028", "63", 12044}, kInvoluntario, false, 0,
         "Debe tener al menos 63 años y al menos 33 años cotizados|Fecha posibilidad jubilación: 10/05/2032"},
        {"involuntary, 33 years with the service", {"10/05/1965", "10/05/2028", "63", 12044}, kInvoluntario, true,
         100 - 30.00, nullptr},
        // Art. 208.1.a: at most two years before the ordinary age.
        {"voluntary, 25 months early", {"10/05/1965", "09/04/2028", "62,10", 14053}, kVoluntario, false, 0,
         "No tiene la cotización/edad necesaria para jubilarse anticipadamente. Faltan : 31 dias"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Supuesto s = caso(c.p);
        s.Cese = c.cese;
        s.CKMili = c.mili;
        Estado e = estado(int(c.p.dias / DiasAnyo));
        Historial h;
        EXPECT_FALSE(CalculoCoeficienteL27_2022(s, e, h).has_value());
        EXPECT_NEAR(e.CoefEdad, c.coef, 1e-9);
        if (c.memInfo) {
            EXPECT_EQ(texto(h.memInfo), c.memInfo);
        }
        // Even a refusal with coefficient 0 ends the log with the coefficient line.
        EXPECT_EQ(ultima(h), "Coeficiente reductor: " + generalNumber(c.coef).toStdString());
    }
}

TEST(CoeficienteEleccion, QuarterlyUntil2021MonthlyFrom2022)
{
    // Involuntary, 40 years: the ordinary age of 65 falls on 01/01/2024.
    struct Case {
        const char* fhcau;
        double coef;
        const char* ultimaInfo;
    };
    // On 31/12/2021 the rule is quarterly: 9 quarters × 1,75 gives 84,25. From 01/01/2022 it takes
    // the 14 % from the monthly table, and memInfo ends on the quarters line instead of the band
    // line.
    const Case cases[] = {
        {"31/12/2021", 100 - 9 * 1.75, "Entre 38 a. y 6 meses hasta 41 a. y 6 meses  se aplica: 1.750"},
        {"01/01/2022", 100 - 14.00, "Nº trim. hasta fecha hecho causante:  8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fhcau);
        Supuesto s = caso({"01/01/1959", c.fhcau, "62,11", 14600});
        s.Cese = kInvoluntario;
        Estado e = estado(40);
        Historial h;
        EXPECT_FALSE(CalculoCoeficiente(s, e, h).has_value());
        EXPECT_NEAR(e.CoefEdad, c.coef, 1e-9);
        EXPECT_EQ(h.memInfo.last().toStdString(), c.ultimaInfo);
    }
}

TEST(CoeficienteEleccion, Law27RuleOfTheYearWhateverTheRegime)
{
    // Involuntary, 40 years, general regime. On 20/03/2013 the general regime
    // still takes the per-year rule; the Law 27/2011 rule itself is quarterly.
    struct Case {
        const char* fnac;
        const char* fhcau;
        const char* edad;
        double coef;
    };
    // Called directly, CalculoCoeficienteL27 applies the rule of the date even for the general
    // regime: on 20/03/2013, 4 quarters × 1,75 gives 93.
    const Case cases[] = {
        {"01/01/1949", "20/03/2013", "64,02", 100 - 4 * 1.75},
        {"01/01/1959", "31/12/2021", "62,11", 100 - 9 * 1.75},
        {"01/01/1959", "01/01/2022", "63", 100 - 14.00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fhcau);
        Supuesto s = caso({c.fnac, c.fhcau, c.edad, 14600});
        s.Cese = kInvoluntario;
        Estado e = estado(40);
        Historial h;
        EXPECT_FALSE(CalculoCoeficienteL27(s, e, h).has_value());
        // On failure the message shows the whole log.
        EXPECT_NEAR(e.CoefEdad, c.coef, 1e-9) << texto(h.lineas);
    }
}
