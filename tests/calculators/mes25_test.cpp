#include "calculators/mes25.h"

#include "common/texts.h"
#include "engine/estado.h"
#include "engine/periodo.h"
#include "engine/resultado.h"
#include "presentacion/resultadomostrado.h"
#include "refdata/refdata.h"
#include "support/testing.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace qv;

namespace {

const QString kCabeceraIPC = QStringLiteral(
    "ANY,GEN,FEB,MAR,ABR,MAI,JUN,JUL,AGO,SET,OCT,NOV,DES,"
    "CGEN,CFEB,CMAR,CABR,CMAI,CJUN,CJUL,CAGO,CSET,COCT,CNOV,CDES\n");

// A CPI of 100 in every month from 1985 with a flat link (so every index is 1;
// 2001 at 102, as its months are linked through their own calendar month, which
// a flat link would turn into a seasonal step: above the reference, they are
// never updated upwards), IPC21 from 2002 to `hastaIPC21` (without `sinAnyo`)
// with the November 2015 figure provisional; the maximum base given by `min`.
std::unique_ptr<refdata::RefData> baseDeDatos(const QTemporaryDir& dir, const QString& min,
                                              const QString& factors = QString(), int hastaIPC21 = 2025,
                                              int sinAnyo = 0)
{
    auto tablas = qvtest::minimalTables();
    QString ipc92 = QStringLiteral("ANY,GEN,FEB,MAR,ABR,MAI,JUN,JUL,AGO,SET,OCT,NOV,DES\n");
    for (int y = 1985; y <= 2001; ++y)
        ipc92 += QString::number(y) + (y < 2001 ? QStringLiteral(",100") : QStringLiteral(",102")).repeated(12)
            + QLatin1Char('\n');
    tablas[QStringLiteral("IPC92")] = ipc92;
    QString ipc21 = kCabeceraIPC;
    for (int y = 2002; y <= hastaIPC21; ++y) {
        if (y == sinAnyo)
            continue;
        ipc21 += QString::number(y) + QStringLiteral(",100").repeated(12)
            + (y == 2015 ? QStringLiteral(",D,D,D,D,D,D,D,D,D,D,P,D\n") : QStringLiteral(",D").repeated(12) + QLatin1Char('\n'));
    }
    tablas[QStringLiteral("IPC21")] = ipc21;
    tablas[QStringLiteral("INDICOR")] = QStringLiteral("BASE,DESDE,ENE,FEB,MAR,ABR,MAY,JUN,JUL,AGO,SET,OCT,NOV,DIC\n"
                                                       "IPC21,200201,1,1,1,1,1,1,1,1,1,1,1,1\n");
    tablas[QStringLiteral("MIN")] = QStringLiteral("ANYIMES,GEN,TOPE,EURO\n") + min;
    if (!factors.isEmpty())
        tablas[QStringLiteral("FACTORS")] = QStringLiteral("ANYMES,FACTOR,DEFINITIVO\n") + factors;
    QString error;
    auto bd = refdata::RefData::open(qvtest::makeDatabase(dir.path(), tablas), error);
    EXPECT_TRUE(bd) << error.toStdString();
    return bd;
}

// A case whose last month is `ultMes` with `meses` bases given by `base(k)`.
Supuesto caso(const char* fhcau, const char* ultMes, int meses, const std::function<double(int)>& base)
{
    Supuesto c;
    c.legislacion = Legislacion::L27;
    c.FNac = FechaIndicada::leer(QStringLiteral("01/01/1958"));
    c.FHCau = FechaIndicada::leer(QString::fromLatin1(fhcau));
    c.UltMes = MesIndicado::leer(QString::fromLatin1(ultMes));
    c.DesdeAny = c.UltMes.texto().right(4).toInt();
    c.NumMeses = meses;
    c.Divisor = NumeroIndicado::leer(textoDivisor(meses, 0));
    ClavesDelPeriodo(c);
    c.TipoBase.fill(TipoBaseMes());
    for (int k = 1; k <= meses; ++k) {
        c.Bases[k] = NumeroIndicado::leer(formatNumber(base(k), u"###0.00"));
        c.MonedaBase[k] = MonedaMes::euros();
    }
    return c;
}

}  // namespace

TEST(PeriodoMes25, MonthsAndDivisorByTheDate)
{
    struct Caso {
        const char* fecha;
        int meses;
        double divisor;
        const char* ultimo;
        const char* mes25;
        const char* anys;
    } casos[] = {
        {"01/12/2012", 180, 210, "octubre - 2012", "octubre - 2010", "(15 años)"},
        {"01/01/2013", 192, 224, "noviembre - 2012", "noviembre - 2010", "(16 años)"},
        {"01/03/2021", 288, 336, "enero - 2021", "enero - 2019", "(24 años)"},
        {"01/01/2022", 300, 350, "noviembre - 2021", "noviembre - 2019", "(25 años)"},
        // From 2026 the window and divisor of DT 40ª (RDL 2/2023).
        {"01/03/2026", 304, 352.33, "enero - 2026", "enero - 2024", "(25,33 años)"},
        {"01/01/2027", 308, 354.67, "noviembre - 2026", "noviembre - 2024", "(25,67 años)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fecha);
        const PeriodoMes25 p = PeriodoDeFecha(*parseDate(QString::fromLatin1(c.fecha)));
        EXPECT_EQ(p.meses, c.meses);
        EXPECT_DOUBLE_EQ(p.divisor, c.divisor);
        EXPECT_EQ(p.textoUltimoMes(), QString::fromLatin1(c.ultimo));
        EXPECT_EQ(p.textoMes25(), QString::fromLatin1(c.mes25));
        EXPECT_EQ(p.textoAnys(), QString::fromUtf8(c.anys));
    }
}

TEST(SerieBases, TheCaseExtendedToWholeYearsAndThreeYearsAhead)
{
    // March 2021 back to April 2020 at 1000, April 2019 to March 2020 at 900;
    // February 2021 typed in pesetas.
    Supuesto c = caso("15/05/2021", "03/2021", 24, [](int k) { return k <= 12 ? 1000.0 : 900.0; });
    c.Bases[2] = NumeroIndicado::leer(QStringLiteral("  166386"));
    c.MonedaBase[2] = MonedaMes::pesetas();
    const SerieBases s = SerieBases::DelCaso(c, 1.5);
    struct Mes {
        int any, mes;
        double base;
    } meses[] = {
        {2025, 1, 0},        {2024, 12, 1045.68}, {2024, 1, 1045.68}, {2023, 6, 1030.23}, {2022, 1, 1015},
        {2021, 12, 1000},    {2021, 4, 1000},     {2021, 2, 1000},    {2020, 3, 900},     {2019, 1, 900},
        {2018, 12, 886.5},   {2018, 1, 886.5},    {2017, 12, 0},
    };
    for (const Mes& m : meses)
        EXPECT_DOUBLE_EQ(s.base(mesAbsoluto(m.any, m.mes)), m.base) << m.any << "/" << m.mes;
    EXPECT_EQ(s.primero(), mesAbsoluto(2018, 1));
    EXPECT_EQ(s.ultimo(), mesAbsoluto(2024, 12));

    // Empty months inside the run stay empty; a case without bases has no run.
    c.Bases[5] = {};
    EXPECT_DOUBLE_EQ(SerieBases::DelCaso(c, 1.5).base(mesAbsoluto(2020, 11)), 0);
    EXPECT_TRUE(SerieBases::DelCaso(Supuesto{}, 1.5).vacia());
}

TEST(SerieBases, AFullCaseKeepsAtMost432MonthsAndStartsInJanuary)
{
    const Supuesto c = caso("15/08/2021", "06/2021", kMaxMeses, [](int k) { return 2000.0 - k; });
    const SerieBases s = SerieBases::DelCaso(c, 0);
    EXPECT_EQ(s.ultimo(), mesAbsoluto(2024, 12));
    EXPECT_EQ(s.primero(), mesAbsoluto(1989, 1));
    EXPECT_DOUBLE_EQ(s.base(mesAbsoluto(1989, 1)), 2000.0 - 390);  // January 1989 is month 390
}

TEST(EstudioMes25, FirstMonthOfTheYearIsTheMainResultOfTheSameCase)
{
    QString error;
    auto bd = refdata::RefData::open(QStringLiteral(QV_SHIPPED_DB), error);
    ASSERT_TRUE(bd) << error.toStdString();
    // Causing event 01/01/2022: 300 months from November 2021, the oldest in pesetas.
    Supuesto c = caso("01/01/2022", "11/2021", 300, [](int k) { return 1200.0 + 3 * k; });
    for (int k = 240; k <= 300; ++k) {
        c.Bases[k] = NumeroIndicado::leer(QStringLiteral("  199663"));  // 1200,00 euros
        c.MonedaBase[k] = MonedaMes::pesetas();
    }
    Supuesto copia = c;
    const ResultadoCalculo r = CalculaResultado(copia, Estado{}, *bd, bd->estimates().value_or(refdata::EstimaLinealRow{}));
    ASSERT_GT(r.baseReguladora.cantidad(), 0);

    EstudioMes25 estudio(*bd, c, bd->estimates().value_or(refdata::EstimaLinealRow{}));
    EXPECT_EQ(estudio.ComboMinReg, kBasesPropias);
    EXPECT_EQ(estudio.Y, 2022);
    BaseMes25 b;
    ASSERT_FALSE(estudio.BaseReguladora(QDate(2022, 1, 1), b));
    EXPECT_DOUBLE_EQ(b.base, r.baseReguladora.cantidad());
    EXPECT_EQ(b.reglaCorta(), QString());
    TablaAnyo tabla;
    ASSERT_FALSE(estudio.TablaDelAnyo(tabla));
    EXPECT_EQ(tabla.filas[0][1], MostrarResultado(r).LBaseReguladora.texto);
}

TEST(EstudioMes25, YearTableWithTheFactorAndTheYearlyDifference)
{
    QTemporaryDir dir;
    // The maximum base 1000, 1300 from June 2020; a factor of 0,99 not final.
    const auto bd = baseDeDatos(dir, QStringLiteral("199001,500,1000,true\n202006,500,1300,true\n"),
                                QStringLiteral("202101,0.99,false\n"));
    const Supuesto c = caso("15/06/2022", "04/2022", 300, [](int) { return 0.0; });
    EstudioMes25 e(*bd, c, {});
    EXPECT_EQ(e.ComboMinReg, 1);  // the case's last month has no base
    EXPECT_TRUE(e.sinBasesPropias());
    EXPECT_EQ(e.EFEI, QStringLiteral("0,99"));
    EXPECT_EQ(e.captionFEI(), QStringLiteral("Indice de sostenibilidad (FEI)   2021"));
    EXPECT_TRUE(e.feiProvisional());
    e.EPorIncremento = QStringLiteral("0");

    TablaAnyo t;
    int pasos = 0;
    ASSERT_FALSE(e.TablaDelAnyo(t, [&](int) { ++pasos; }));
    EXPECT_EQ(pasos, 12);
    EXPECT_EQ(t.titulo, QStringLiteral("Tope Máx.  año: 2022"));
    EXPECT_EQ(t.cabecera, (QStringList{"Mes", "B. Reguladora", "Apl. FEI", "Dif.c/FEI", "Dif.anual(€)\ncon Máx)"}));
    // January: 18 months at 1300 in the window, (18 x 1300 + 282 x 1000) / 350.
    EXPECT_EQ(t.filas[0], (QStringList{"Ene", "872,57", "863,84", "-8,73", "-130,70"}));
    EXPECT_EQ(t.filas[11], (QStringList{"Dic", "882,00", "873,18", "-8,82", "Máx."}));
    ASSERT_EQ(t.grafico.size(), 12);
    EXPECT_DOUBLE_EQ(t.grafico[11], 0.99 * 882);
}

TEST(EstudioMes25, EqualMonthsAreAllTheBestAndProvisionalReferencesAreMarked)
{
    QTemporaryDir dir;
    const auto bd = baseDeDatos(dir, QStringLiteral("199001,500,1000,true\n"));
    const Supuesto c = caso("15/06/2018", "04/2018", 252, [](int) { return 0.0; });
    EstudioMes25 e(*bd, c, {});
    e.EPorIncremento = QStringLiteral("0");
    TablaAnyo t;
    ASSERT_FALSE(e.TablaDelAnyo(t));
    EXPECT_EQ(t.cabecera.size(), 3);  // no factor column before 2019
    EXPECT_EQ(t.filas[0], (QStringList{"Ene (P)", "857,14", "Máx."}));  // reference November 2015
    for (int m = 1; m < 12; ++m)
        EXPECT_EQ(t.filas[m][2], QStringLiteral("Máx.")) << m;

    ASSERT_FALSE(e.TablaPromedio(t));
    EXPECT_EQ(t.titulo, QStringLiteral("Evolución promedio índices actualización del año: 2018"));
    EXPECT_EQ(t.filas[0], (QStringList{"Ene (P)", "1.000,0000", "Máx."}));
}

TEST(EstudioMes25, BasesOfTheCaseAndOfATypeGrowWithThePercentage)
{
    QTemporaryDir dir;
    const auto bd = baseDeDatos(dir, QStringLiteral("202001,500,1000,true\n"));
    // 300 months of 1000 up to April 2022: the months after it grow 10 % in 2023.
    const Supuesto c = caso("15/06/2022", "04/2022", 300, [](int) { return 1000.0; });
    EstudioMes25 e(*bd, c, {});
    EXPECT_EQ(e.ComboMinReg, kBasesPropias);
    EXPECT_FALSE(e.sinBasesPropias());
    BaseMes25 b;
    ASSERT_FALSE(e.BaseReguladora(QDate(2022, 6, 1), b));
    EXPECT_DOUBLE_EQ(b.base, 857.14);
    e.EPorIncremento = QStringLiteral("10");
    e.reconstruirSerie();
    ASSERT_FALSE(e.BaseReguladora(QDate(2023, 3, 1), b));
    EXPECT_DOUBLE_EQ(b.base, 857.43);  // (299 x 1000 + 1100) / 350

    // A type: the row in force, grown a year's percentage per year after it; none before it.
    e.ComboMinReg = 1;
    e.EPorIncremento = QStringLiteral("2");
    EXPECT_DOUBLE_EQ(e.base(mesAbsoluto(2020, 5)), 1000);
    EXPECT_DOUBLE_EQ(e.base(mesAbsoluto(2022, 1)), 1040.4);
    EXPECT_DOUBLE_EQ(e.base(mesAbsoluto(2019, 12)), 0);
    e.ComboMinReg = 2;
    EXPECT_DOUBLE_EQ(e.base(mesAbsoluto(2020, 5)), 500);
}

TEST(EstudioMes25, YearsWithinTheLimits)
{
    QTemporaryDir dir;
    const auto bd = baseDeDatos(dir, QStringLiteral("199001,500,1000,true\n"));
    const QDate hoy(2026, 6, 15);  // the last year served: 2031
    EstudioMes25 e(*bd, caso("15/06/2021", "04/2021", 288, [](int) { return 1000.0; }), {}, hoy);
    EXPECT_EQ(e.Y, 2021);
    EXPECT_EQ(e.ultimoAnyo(), 2031);
    for (int y : {2019, 2024}) {
        EXPECT_FALSE(e.irAnyo(y)) << y;
        EXPECT_EQ(e.D, QDate(y, 1, 1));
    }
    EXPECT_EQ(e.irAnyo(2018)->mensaje,
              QStringLiteral("Con las bases propias no puede retrocederse antes de 2 años del H.C."));
    EXPECT_EQ(e.irAnyo(2025)->mensaje,
              QStringLiteral("Con las bases propias no puede avanzarse en más de 3 años del H.C."));
    EXPECT_EQ(e.Y, 2024);
    e.ComboMinReg = 2;
    EXPECT_FALSE(e.irAnyo(2010));
    EXPECT_FALSE(e.irAnyo(2031));
    EXPECT_EQ(e.irAnyo(2032)->mensaje, QStringLiteral("No puede avanzarse más del 2031"));

    // A causing event after the last year opens on that year.
    EstudioMes25 lejano(*bd, caso("15/03/2040", "01/2040", 300, [](int) { return 1000.0; }), {}, hoy);
    EXPECT_EQ(lejano.Y, 2031);
}

// Each month by the rule of its causing date: in 2025 the last 300 months over
// 350; from 2026 the best 302 of 304 over 352,33 (2027: 304 of 308 over 354,67,
// DT 40ª) against the last 300 over 350 (DT 4ª.7), the better one applied. With
// every base at 1.000: 857,14 in 2025; 857,15 against 857,14 in 2026; 857,13
// against 857,14 in 2027, where the rule of 2023 wins. With the last 100 months at 2.000,
// January 2026 reads 95 of them: 397.000 / 352,33 = 1.126,78 against 395.000 /
// 350 = 1.128,57, and the rule of 2023 wins.
TEST(EstudioMes25, EachMonthByTheRuleOfItsDate2025To2027)
{
    QTemporaryDir dir;
    const auto bd = baseDeDatos(dir, QStringLiteral("199001,500,1000,true\n"));
    const QDate hoy(2026, 6, 15);
    struct Caso {
        int anyo;
        double base;
        const char* regla;
        std::optional<double> nueva, anterior;
    } casos[] = {
        {2025, 857.14, "", {}, {}},
        {2026, 857.15, "art. 209.1", 857.15, 857.14},
        {2027, 857.14, "DT 4ª.7", 857.13, 857.14},
    };
    const Supuesto plano = caso("15/06/2026", "04/2026", kMaxMeses, [](int) { return 1000.0; });
    EstudioMes25 e(*bd, plano, {}, hoy);
    e.EPorIncremento = QStringLiteral("0");
    e.reconstruirSerie();
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.anyo);
        BaseMes25 b;
        ASSERT_FALSE(e.BaseReguladora(QDate(k.anyo, 1, 1), b));
        EXPECT_DOUBLE_EQ(b.base, k.base);
        EXPECT_EQ(b.reglaCorta(), QString::fromUtf8(k.regla));
        EXPECT_EQ(b.nueva, k.nueva);
        EXPECT_EQ(b.anterior, k.anterior);
    }

    const Supuesto subida = caso("15/06/2026", "04/2026", kMaxMeses, [](int k) { return k <= 100 ? 2000.0 : 1000.0; });
    EstudioMes25 s(*bd, subida, {}, hoy);
    s.EPorIncremento = QStringLiteral("0");
    s.reconstruirSerie();
    BaseMes25 b;
    ASSERT_FALSE(s.BaseReguladora(QDate(2026, 1, 1), b));
    EXPECT_DOUBLE_EQ(*b.nueva, 1126.78);
    EXPECT_DOUBLE_EQ(*b.anterior, 1128.57);
    EXPECT_DOUBLE_EQ(b.base, 1128.57);
    EXPECT_EQ(b.reglaCorta(), QStringLiteral("DT 4ª.7"));
    EXPECT_EQ(b.regla, QStringLiteral("DT 4ª.7 (art. 209.1 a 1/1/2023): 300 meses"));

    // The year table of 2026 names the rule of each month and draws both.
    s.Y = 2026;
    TablaAnyo t;
    ASSERT_FALSE(s.TablaDelAnyo(t));
    EXPECT_EQ(t.cabecera.value(2), QStringLiteral("Regla"));
    EXPECT_EQ(t.filas[0].value(2), QStringLiteral("DT 4ª.7"));
    ASSERT_EQ(t.graficoNueva.size(), 12);
    ASSERT_EQ(t.graficoAnterior.size(), 12);
    EXPECT_DOUBLE_EQ(t.graficoAnterior[0], 1128.57);
}

// Months whose CPI is not published yet are estimated, as the calculation of a
// case estimates them, and marked; a year missing inside the table stops.
TEST(EstudioMes25, UnpublishedMonthsAreEstimatedAndAGapStops)
{
    QTemporaryDir dir;
    const auto bd = baseDeDatos(dir, QStringLiteral("199001,500,1000,true\n"), QString(), 2020);
    EstudioMes25 e(*bd, caso("15/06/2023", "04/2023", 300, [](int) { return 1000.0; }), {}, QDate(2026, 6, 15));
    EXPECT_EQ(e.captionFEI(), QStringLiteral("Indice de sostenibilidad (FEI)   "));
    EXPECT_EQ(e.EFEI, QStringLiteral("1"));
    // March 2023 takes its reference month in January 2021, which IPC21 lacks.
    TablaAnyo t;
    ASSERT_FALSE(e.TablaDelAnyo(t));
    EXPECT_EQ(t.grafico.size(), 12);
    EXPECT_EQ(t.filas[1][0], QStringLiteral("Feb"));
    EXPECT_EQ(t.filas[2][0], QStringLiteral("Mar (E)"));

    QTemporaryDir otro;
    const auto hueco = baseDeDatos(otro, QStringLiteral("199001,500,1000,true\n"), QString(), 2025, 2019);
    EstudioMes25 h(*hueco, caso("15/06/2023", "04/2023", 300, [](int) { return 1000.0; }), {}, QDate(2026, 6, 15));
    const auto r = h.TablaDelAnyo(t);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->mensaje, QStringLiteral("Falta el año 2019 en la tabla IPC21"));
    EXPECT_EQ(t.grafico.size(), 0);
}
