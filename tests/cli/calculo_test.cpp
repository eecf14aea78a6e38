// The whole calculation from a case file, on the shipped reference database.
//
// Expected figures were worked out apart from the program, from the shipped CPI
// tables and the rules. The working of the first one (e2e_l27_ordinaria):
//   period 05/1998 .. 04/2023 (300 months, 2.000 euros each); the reference month
//   (month 25) is 04/2021, IPC21 = 99,105; every older month m is updated by
//   IPC21(04/2021) / IPC21(m) to 7 decimals (months up to 2000 by INE's link of
//   April to base 1992: round3(99,105 x 1,968810) = 195,119 over IPC92(m); months
//   of 2001 through both link tables: round3(195,1189 / first-link[4] /
//   second-link[m]) over IPC92(m)); 2.000 x index is kept to 4 decimals and cut to
//   the cent. The 24 latest months sum 48.000,00, the 276 older ones 661.102,67:
//   709.102,67 / 350 = 2.026,007... -> 2.026,01. 40 years in 2023: 50 + 49 x 0,21
//   + 209 x 0,19 = 100 %; age 65 is kept with more than 37 years 9 months, and at
//   65 years 9 months no complete year after it: the pension is the base,
//   2.026,01 a month, 28.364,14 a year.
#include "cases/fichero.h"
#include "support/testing.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace {

struct Salida {
    int codigo;
    QJsonObject json;
    QString out;
    QString err;
};

Salida calc(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(QV_CALC_EXE), args);
    EXPECT_TRUE(p.waitForFinished(60000));
    Salida s{p.exitCode(), {}, QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    s.json = QJsonDocument::fromJson(s.out.toUtf8()).object();
    return s;
}

QString fixture(const QString& nombre)
{
    return QStringLiteral(QV_FIXTURES_DIR "/cases/") + nombre + QStringLiteral(".BCO");
}

QString texto(const QJsonObject& resultado, const char* item)
{
    const QJsonValue v = resultado.value(QLatin1String(item));
    return v.isObject() ? v.toObject().value(QStringLiteral("texto")).toString() : v.toString();
}

double numero(const QJsonObject& o, const char* grupo, const char* item)
{
    return o.value(QLatin1String(grupo)).toObject().value(QLatin1String(item)).toDouble();
}

// A command line refused: one message, its exit code, nothing on standard output.
struct Rechazo {
    QStringList args;
    int codigo;
    const char* mensaje;
};
void rechazado(const QStringList& args, int codigo, const char* mensaje)
{
    SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
    const Salida s = calc(args);
    EXPECT_EQ(s.codigo, codigo);
    EXPECT_TRUE(s.out.isEmpty()) << s.out.toStdString();
    EXPECT_TRUE(s.err.contains(QString::fromUtf8(mensaje))) << s.err.toStdString();
}

}  // namespace

TEST(CalcResult, RetirementCasesUnderEachLegislation)
{
    struct Caso {
        const char* fichero;
        const char* sumaActualizada;
        const char* base;
        const char* pension;
        const char* anual;
    };
    const Caso casos[] = {
        {"e2e_l27_ordinaria", "709.102,6700", "2.026,01", "2.026,01", "28.364,14"},
        {"e2e_l40", "327.196,8400", "1.558,08", "1.558,08", "21.813,12"},
        // 200.000 pesetas = 1.202,02 euros; months before 2002 through base 1992,
        // the reference 02/2003 with INE's February link 1,983464.
        {"e2e_la40_pesetas", "262.286,6300", "1.248,98", "1.248,98", "17.485,72"},
        // 8 quarters before 01/06/2021 at 1,875: 85 % of 1.826,61.
        {"e2e_l27_anticipada", "562.595,1100", "1.826,61", "1.552,62", "21.736,68"},
        // Four complete years after 01/03/2019 at 4 % (45 years): 116 %.
        {"e2e_l27_demorada", "709.102,6700", "2.026,01", "2.350,17", "32.902,38"},
        // 5.200,38 over the maximum of 2024.
        {"e2e_l27_maxima", "1.820.132,4700", "5.200,38", "3.175,04", "44.450,56"},
        // 20 years in 2024: 50 + 49 x 0,21 + 11 x 0,19 = 62,38 % of 728,05.
        {"e2e_l27_minimo", "254.817,3800", "728,05", "454,16", "6.358,24"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fichero);
        const Salida s = calc({QStringLiteral("--json"), fixture(QLatin1String(c.fichero))});
        EXPECT_EQ(s.codigo, 0) << s.err.toStdString();
        const QJsonObject r = s.json.value(QStringLiteral("result")).toObject();
        EXPECT_EQ(texto(r, "LSumaBasesAct"), QString::fromUtf8(c.sumaActualizada));
        EXPECT_EQ(texto(r, "LBaseReguladora"), QString::fromUtf8(c.base));
        EXPECT_EQ(texto(r, "Lpension"), QString::fromUtf8(c.pension));
        EXPECT_EQ(texto(r, "LTotAny"), QString::fromUtf8(c.anual));
        EXPECT_TRUE(s.json.value(QStringLiteral("valid")).toBool());
    }
}

// Retirements of 2026 under the law then in force, worked out apart from the
// program (as above, reference month 04/2024 or 08/2024, months before 2002 by
// the link to base 1992):
//   e2e_l27_2026_ordinaria: 304 months of 2.000 up to 04/2026; the 302 highest
//     updated bases sum 776.886,03 / 352,33 = 2.205,00 (RDL 2/2023, DT 40ª); the
//     last 300 sum 767.280,83 / 350 = 2.192,23 (DT 4ª.7): the first applies.
//   e2e_l27_2026_anterior: the four oldest months without base: 767.280,83 /
//     352,33 = 2.177,73 under 2.192,23, the rule of 2023 applies.
//   e2e_l27_2026_anticipada: involuntary, 12 months before 65 with 40 years:
//     5,25 % (art. 207.2), 94,75 % of 2.205,00 = 2.089,24.
//   e2e_l27_2026_voluntaria: voluntary, bases of 5.000, base 5.512,49 over the
//     maximum of 3.359,60 (art. 210.3): the whole art. 208.2 coefficient, 5,25 %,
//     on it gives 3.183,22, as the Social Security applies it from 2026; the
//     reading of DT 34ª.1 is told beside it: the DT 34ª.2 table of 2026 (2,98 %)
//     gives 3.259,48, the rules of 2021 (4 quarters at 1,875 % with the maximum
//     less 2 %) 3.292,41, the greater.
//   e2e_l27_2026_demorada: 3 years 7 months after 01/03/2023, taken as a lump
//     sum (art. 210.2.b, RDL 11/2024): 800 x (2.193,24 x 14 / 500) ^ (1/1,65) =
//     9.702,29 a year, for 3,5 years 33.958,02; the pension is the base.
TEST(CalcResult, RetirementsOf2026UnderTheLawInForce)
{
    struct Caso {
        const char* fichero;
        const char* nueva;
        const char* anterior;
        bool anteriorAplicada;
        const char* pension;
        const char* anual;
        const char* tantoAlzado;  // nullptr: none
    };
    const Caso casos[] = {
        {"e2e_l27_2026_ordinaria", "2.205,00", "2.192,23", false, "2.205,00", "30.870,00", nullptr},
        {"e2e_l27_2026_anterior", "2.177,73", "2.192,23", true, "2.192,23", "30.691,22", nullptr},
        {"e2e_l27_2026_anticipada", "2.205,00", "2.192,23", false, "2.089,24", "29.249,36", nullptr},
        {"e2e_l27_2026_voluntaria", "5.512,49", "5.480,58", false, "3.183,22", "44.565,08", nullptr},
        {"e2e_l27_2026_demorada", "2.193,24", "2.180,81", false, "2.193,24", "30.705,36", "33.958,02"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fichero);
        const Salida s = calc({QStringLiteral("--json"), fixture(QLatin1String(c.fichero))});
        EXPECT_EQ(s.codigo, 0) << s.err.toStdString();
        EXPECT_TRUE(s.json.value(QStringLiteral("valid")).toBool());
        const QJsonObject r = s.json.value(QStringLiteral("result")).toObject();
        const auto base = [&r](const char* regla) {
            return r.value(QLatin1String(regla)).toObject().value(QStringLiteral("LBase")).toObject()
                .value(QStringLiteral("texto")).toString();
        };
        EXPECT_EQ(base("LBaseNueva"), QString::fromUtf8(c.nueva));
        EXPECT_EQ(base("LBaseAnterior"), QString::fromUtf8(c.anterior));
        EXPECT_EQ(r.value(QStringLiteral("LBaseAnteriorAplicada")).toBool(), c.anteriorAplicada);
        EXPECT_EQ(texto(r, "LBaseReguladora"), QString::fromUtf8(c.anteriorAplicada ? c.anterior : c.nueva));
        EXPECT_EQ(texto(r, "Lpension"), QString::fromUtf8(c.pension));
        EXPECT_EQ(texto(r, "LTotAny"), QString::fromUtf8(c.anual));
        const QJsonObject tanto = r.value(QStringLiteral("LTantoAlzado")).toObject();
        EXPECT_EQ(tanto.value(QStringLiteral("visible")).toBool(), c.tantoAlzado != nullptr);
        if (c.tantoAlzado) {
            EXPECT_EQ(tanto.value(QStringLiteral("texto")).toString(), QString::fromUtf8(c.tantoAlzado));
        }
        EXPECT_EQ(s.json.value(QStringLiteral("case")).toObject().value(QStringLiteral("NumMeses")).toInt(), 304);
    }

    // The comparison and the rows of the law are in the log and in the text.
    Salida s = calc({QStringLiteral("--json"), fixture(QStringLiteral("e2e_l27_2026_voluntaria"))});
    const QJsonArray historial = s.json.value(QStringLiteral("Historial")).toArray();
    for (const char* linea : {"Cuadro art. 208.2 LGSS: 12 meses de anticipación, entre 38 a. y 6 meses hasta 41 a. y 6 meses: 5,25 %",
                              "Base reguladora DT 4ª.7 (art. 209.1 a 1/1/2023): 300 meses",
                              "Se aplica la base más favorable: art. 209.1",
                              "DT 34ª.1: 3.292,41 €, criterio discutido"})
        EXPECT_TRUE(historial.contains(QString::fromUtf8(linea))) << linea;
    EXPECT_EQ(texto(s.json.value(QStringLiteral("result")).toObject(), "LCriterioDT34"),
              QStringLiteral("DT 34ª.1: 3.292,41 €, criterio discutido"));
    s = calc({fixture(QStringLiteral("e2e_l27_2026_anterior"))});
    EXPECT_TRUE(s.out.contains(QStringLiteral("Base reguladora art. 209.1: 2.177,73\nBase reguladora DT 4ª.7: 2.192,23\n"
                                              "Base aplicada: DT 4ª.7\n")));
    s = calc({fixture(QStringLiteral("e2e_l27_2026_demorada"))});
    EXPECT_TRUE(s.out.contains(QStringLiteral("Cantidad a tanto alzado: 33.958,02\n")));
}

TEST(CalcResult, LimitsShowTheirWarnings)
{
    Salida s = calc({QStringLiteral("--json"), fixture(QStringLiteral("e2e_l27_maxima"))});
    QJsonObject r = s.json.value(QStringLiteral("result")).toObject();
    EXPECT_EQ(texto(r, "Label33"), QStringLiteral("Pensión Máx."));
    EXPECT_EQ(texto(r, "LAvisoJubil"), QStringLiteral("Supera la pensión máxima."));
    EXPECT_TRUE(s.json.value(QStringLiteral("mensajes")).toArray().contains(QStringLiteral("Supera la pensión máxima")));

    // 825,20 is the minimum of 2024 for a single person over 65.
    s = calc({QStringLiteral("--json"), fixture(QStringLiteral("e2e_l27_minimo"))});
    r = s.json.value(QStringLiteral("result")).toObject();
    EXPECT_TRUE(r.value(QStringLiteral("inferiorMinimo")).toBool());
    EXPECT_EQ(texto(r, "LComplementoMinimo"), QStringLiteral("Compl. miním.: 371,04"));
}

TEST(CalcResult, IncapacityDegreesInBothLayouts)
{
    // Law 27/2011: 100 % (the years up to the ordinary age count), base 1.584,16;
    // the grand invalidity adds 45 % of the 2023 minimum base (1.260) and 30 % of
    // the last base (1.800) to the total incapacity: 567 + 540 + 871,29.
    Salida s = calc({QStringLiteral("--json"), fixture(QStringLiteral("e2e_incapacidad_l27"))});
    EXPECT_EQ(s.codigo, 0) << s.err.toStdString();
    QJsonObject r = s.json.value(QStringLiteral("result")).toObject();
    EXPECT_EQ(texto(r, "LBaseReguladora"), QStringLiteral("1.584,16"));
    auto grado = [&r](const char* g, const char* item) {
        return r.value(QLatin1String(g)).toObject().value(QLatin1String(item)).toObject().value(QStringLiteral("texto")).toString();
    };
    EXPECT_EQ(grado("Inv40_55", "pension"), QStringLiteral("871,29"));
    EXPECT_EQ(grado("Inv40_75", "pension"), QStringLiteral("1.188,12"));
    EXPECT_EQ(grado("Inv40_100", "anyo"), QStringLiteral("22.178,24"));
    EXPECT_EQ(grado("Inv40_GI", "pension"), QStringLiteral("1.978,29"));

    // Before Law 40/2007: fixed shares of 1.111,61.
    s = calc({QStringLiteral("--json"), fixture(QStringLiteral("e2e_incapacidad_la40"))});
    r = s.json.value(QStringLiteral("result")).toObject();
    EXPECT_EQ(texto(r, "LInv55"), QStringLiteral("611,39"));
    EXPECT_EQ(texto(r, "LInv75"), QStringLiteral("833,71"));
    EXPECT_EQ(texto(r, "LInv150"), QStringLiteral("1.667,42"));
    EXPECT_EQ(texto(r, "LInv150Any"), QStringLiteral("23.343,88"));
    // The minimum pensions of 2006 are a gap of the tables: compared as 0, and said;
    // the fifth of the qualifying period in the last ten years is left to the calculator.
    const QJsonArray mensajes = s.json.value(QStringLiteral("mensajes")).toArray();
    ASSERT_EQ(mensajes.size(), 2);
    EXPECT_EQ(mensajes[0].toString(), QStringLiteral("No hay pensiones mínimas del año: 2006"));
    EXPECT_TRUE(mensajes[1].toString().startsWith(QStringLiteral("Sin comprobar la quinta parte de la carencia")));
}

TEST(CalcResult, PlainOutputAndRefusedRun)
{
    Salida s = calc({fixture(QStringLiteral("e2e_l27_ordinaria"))});
    EXPECT_EQ(s.codigo, 0);
    EXPECT_TRUE(s.out.contains(QStringLiteral("Base reguladora: 2.026,01\n")));
    EXPECT_TRUE(s.out.contains(QStringLiteral("Pensión: 2.026,01\n")));

    // Ten years are not enough: the run refuses.
    QTemporaryDir dir;
    qv::Configuracion config;
    qv::Supuesto caso;
    ASSERT_TRUE(qv::AbrirSupuesto(caso, fixture(QStringLiteral("e2e_l27_ordinaria")), config, QDate(2024, 1, 1)).leido);
    caso.EditDiasCot = qv::NumeroIndicado(3650);
    caso.EditAnysCotL40 = qv::NumeroIndicado(10);
    const QString corto = dir.filePath(QStringLiteral("corto.BCO"));
    ASSERT_FALSE(qv::Grabar(caso, corto, QDate(2024, 1, 1)));
    s = calc({QStringLiteral("--json"), corto});
    EXPECT_EQ(s.codigo, 1);
    EXPECT_FALSE(s.json.value(QStringLiteral("valid")).toBool());
    EXPECT_EQ(s.json.value(QStringLiteral("reason")).toString(), QStringLiteral("No tiene 15 años de cotización"));
    EXPECT_EQ(texto(s.json.value(QStringLiteral("result")).toObject(), "Lpension"), QStringLiteral("0,00"));
}

TEST(CalcResult, FilledMonthsTakeTheFigureOfTheTables)
{
    // A month filled with the general minimum keeps no amount of its own: the
    // run takes the one of the tables for its month (1.323,00 in 01/2024).
    QTemporaryDir dir;
    qv::Configuracion config;
    qv::Supuesto caso;
    ASSERT_TRUE(qv::AbrirSupuesto(caso, fixture(QStringLiteral("e2e_l27_minimo")), config, QDate(2024, 1, 1)).leido);
    caso.Bases[1] = qv::NumeroIndicado::leer(QStringLiteral("   99,00"));
    caso.TipoBase[1] = qv::TipoBaseMes::rellena(1);
    const QString path = dir.filePath(QStringLiteral("relleno.BCO"));
    ASSERT_FALSE(qv::Grabar(caso, path, QDate(2024, 1, 1)));
    const Salida s = calc({QStringLiteral("--json"), path});
    const QJsonObject mes1 = s.json.value(QStringLiteral("months")).toArray().at(0).toObject();
    EXPECT_EQ(mes1.value(QStringLiteral("Bases")).toString(), QStringLiteral(" 1323,00"));
    EXPECT_EQ(mes1.value(QStringLiteral("BaseCalculo")).toDouble(), 1323.0);
}

// A window reaching 2000, worked by hand: e2e_l27_ordinaria (05/1998 .. 04/2023,
// divisor 350) with its 24 latest months of 2.000,00 and, of the older ones, only
// five. Reference month 04/2021: IPC21 99,105 x 1,968810 (INE's April link) =
// 195,1189 in base 1992, 195,119 to three decimals.
//   12/2000  1.500,00 typed: 195,119 / 133,366 = 1,4630341 -> 2.194,55
//   06/2000  a gap filled with the general minimum of 2000, 82.470 pesetas (SMI
//            2.356 a day + 1/6 = 2.749, x 30) = 495,65: / 130,553 = 1,4945578
//            -> 740,77
//   03/2000  250.000 pesetas = 1.502,53: / 129,405 = 1,5078165 -> 2.265,53
//   02/2001  filled with the maximum base of 2001, 415.950 pesetas = 2.499,91:
//            195,1189 / 0,995690198 (first link, April) / 0,996910285 (second
//            link, February) = 196,571, / 133,851 = 1,4685807 -> 3.671,31
//   07/2001  1.500,00 typed: / 0,993559669 (second link, July) = 197,234,
//            / 136,415 = 1,4458381 -> 2.168,75
//   48.000,00 + 11.040,91 = 59.040,91 / 350 = 168,69.
TEST(CalcResult, WindowReaching2000WorkedByHand)
{
    QTemporaryDir dir;
    qv::Configuracion config;
    qv::Supuesto caso;
    ASSERT_TRUE(qv::AbrirSupuesto(caso, fixture(QStringLiteral("e2e_l27_ordinaria")), config, QDate(2024, 1, 1)).leido);
    for (int k = 25; k <= caso.NumMeses; ++k) {
        caso.Bases[k] = {};
        caso.TipoBase[k] = qv::TipoBaseMes();
        caso.MonedaBase[k] = {};
    }
    struct Mes {
        int k;
        const char* base;
        const char* tipo;
        const char* moneda;
    };
    const Mes meses[] = {
        {262, " 1500,00", "-", "E"},  // 07/2001
        {267, "       0", "0", "E"},  // 02/2001, the maximum base
        {269, " 1500,00", "-", "E"},  // 12/2000
        {275, "       0", "9", "E"},  // 06/2000, a gap
        {278, "  250000", "-", "P"},  // 03/2000
    };
    for (const Mes& m : meses) {
        caso.Bases[m.k] = qv::NumeroIndicado::leer(QString::fromLatin1(m.base));
        caso.TipoBase[m.k] = qv::TipoBaseMes::leer(QString::fromLatin1(m.tipo));
        caso.MonedaBase[m.k] = qv::MonedaMes::leer(QString::fromLatin1(m.moneda));
    }
    const QString path = dir.filePath(QStringLiteral("2000.BCO"));
    ASSERT_FALSE(qv::Grabar(caso, path, QDate(2024, 1, 1)));

    const Salida s = calc({QStringLiteral("--json"), path});
    EXPECT_EQ(s.codigo, 0) << s.err.toStdString();
    const QJsonObject r = s.json.value(QStringLiteral("result")).toObject();
    EXPECT_EQ(texto(r, "LSumaBasesAct"), QStringLiteral("59.040,9100"));
    EXPECT_EQ(texto(r, "LBaseReguladora"), QStringLiteral("168,69"));
    const QJsonArray mesesCalculados = s.json.value(QStringLiteral("months")).toArray();
    struct Esperado {
        int k;
        const char* clave;
        const char* indice;
        double actualizada;
    };
    const Esperado esperados[] = {
        {262, "200107", "1,4458381", 2168.75}, {267, "200102", "1,4685807", 3671.31},
        {269, "200012", "1,4630341", 2194.55}, {275, "200006", "1,4945578", 740.77},
        {278, "200003", "1,5078165", 2265.53},
    };
    for (const Esperado& e : esperados) {
        SCOPED_TRACE(e.clave);
        const QJsonObject m = mesesCalculados.at(e.k - 1).toObject();
        EXPECT_EQ(m.value(QStringLiteral("AnyMesBase")).toString(), QString::fromLatin1(e.clave));
        EXPECT_EQ(m.value(QStringLiteral("IndiceAct")).toString(), QString::fromLatin1(e.indice));
        EXPECT_DOUBLE_EQ(m.value(QStringLiteral("BaseAct")).toDouble(), e.actualizada);
    }
    EXPECT_FALSE(s.json.value(QStringLiteral("mensajes")).toArray().contains(QStringLiteral("No hay mínimos anteriores a: 200006")));
}

// A month filled with a minimum before the first row of the table (1997) gets
// none, and the calculation says so instead of taking the figure of a later year.
TEST(CalcResult, FilledMonthBeforeTheTablesIsAnnounced)
{
    QTemporaryDir dir;
    qv::Configuracion config;
    qv::Supuesto caso;
    ASSERT_TRUE(qv::AbrirSupuesto(caso, fixture(QStringLiteral("e2e_la40_pesetas")), config, QDate(2024, 1, 1)).leido);
    const int k = 99;  // 12/1996 of a period ending in 02/2005
    caso.TipoBase[k] = qv::TipoBaseMes::rellena(1);
    const QString path = dir.filePath(QStringLiteral("1996.BCO"));
    ASSERT_FALSE(qv::Grabar(caso, path, QDate(2024, 1, 1)));
    const Salida s = calc({QStringLiteral("--json"), path});
    const QJsonObject mes = s.json.value(QStringLiteral("months")).toArray().at(k - 1).toObject();
    EXPECT_EQ(mes.value(QStringLiteral("AnyMesBase")).toString().left(6), QStringLiteral("199612"));
    EXPECT_EQ(mes.value(QStringLiteral("BaseCalculo")).toDouble(), 0.0);
    EXPECT_TRUE(s.json.value(QStringLiteral("mensajes")).toArray().contains(QStringLiteral("No hay mínimos anteriores a: 199612")))
        << s.out.toStdString();
}

TEST(CalcResult, EveryCaseOfAFolderAsJsonLines)
{
    QTemporaryDir dir;
    for (const char* f : {"e2e_l40", "e2e_l27_minimo"})
        QFile::copy(fixture(QLatin1String(f)), dir.filePath(QLatin1String(f) + QStringLiteral(".BCO")));
    qvtest::writeFile(dir.filePath(QStringLiteral("roto.BCO")), "not a case");
    const Salida s = calc({QStringLiteral("--json"), QStringLiteral("--all"), dir.path()});
    EXPECT_EQ(s.codigo, 0);
    const QStringList lineas = s.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lineas.size(), 3);
    const QJsonObject primero = QJsonDocument::fromJson(lineas[0].toUtf8()).object();
    EXPECT_TRUE(primero.value(QStringLiteral("file")).toString().endsWith(QStringLiteral("e2e_l27_minimo.BCO")));
    EXPECT_EQ(texto(primero.value(QStringLiteral("result")).toObject(), "Lpension"), QStringLiteral("454,16"));
    const QJsonObject roto = QJsonDocument::fromJson(lineas[2].toUtf8()).object();
    EXPECT_FALSE(roto.value(QStringLiteral("valid")).toBool());
    EXPECT_FALSE(roto.value(QStringLiteral("error")).toString().isEmpty());
}

// The side calculators from the command line: the month comparison of a case
// and the qualifying periods of a list of periods, their JSON and exit codes.

// 2025 to 2027 for a case of 15/06/2026 (304 months of 2.000 to 04/2026): a
// month before 2026 has one rule; from 2026 both bases and the better applied,
// and the month of the causing event gives what the calculation of the case gives.
TEST(CalcComparar, EachMonthWithItsRuleFrom2025To2027)
{
    const QString caso = fixture(QStringLiteral("e2e_l27_2026_ordinaria"));
    const Salida s = calc({QStringLiteral("comparar"), caso, QStringLiteral("--desde"), QStringLiteral("202501"),
                           QStringLiteral("--hasta"), QStringLiteral("202712")});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_TRUE(s.json.value(QStringLiteral("valid")).toBool());
    EXPECT_EQ(s.json.value(QStringLiteral("bases")).toString(), QStringLiteral("Bases propias"));
    const QJsonArray meses = s.json.value(QStringLiteral("months")).toArray();
    ASSERT_EQ(meses.size(), 36);
    for (const QJsonValue& v : meses) {
        const QJsonObject m = v.toObject();
        SCOPED_TRACE(m.value(QStringLiteral("mes")).toString().toStdString());
        EXPECT_GT(m.value(QStringLiteral("promedioIndices")).toDouble(), 1000);
        const bool desde2026 = m.value(QStringLiteral("mes")).toString() >= QLatin1String("202601");
        EXPECT_EQ(m.value(QStringLiteral("LBaseNueva")).isObject(), desde2026);
        if (!desde2026) {
            EXPECT_EQ(m.value(QStringLiteral("regla")).toString(), QStringLiteral("300 meses"));
            continue;
        }
        const double nueva = numero(m, "LBaseNueva", "valor");
        const double anterior = numero(m, "LBaseAnterior", "valor");
        EXPECT_DOUBLE_EQ(numero(m, "LBaseReguladora", "valor"), std::max(nueva, anterior));
        EXPECT_EQ(m.value(QStringLiteral("reglaAplicada")).toString(),
                  anterior > nueva ? QStringLiteral("DT 4ª.7") : QStringLiteral("art. 209.1"));
    }

    const Salida c = calc({QStringLiteral("--json"), caso});
    const QJsonObject r = c.json.value(QStringLiteral("result")).toObject();
    const QJsonObject junio = meses[17].toObject();
    EXPECT_EQ(junio.value(QStringLiteral("mes")).toString(), QStringLiteral("202606"));
    EXPECT_EQ(texto(junio, "LBaseNueva"), texto(r.value(QStringLiteral("LBaseNueva")).toObject(), "LBase"));
    EXPECT_EQ(texto(junio, "LBaseAnterior"), texto(r.value(QStringLiteral("LBaseAnterior")).toObject(), "LBase"));
    EXPECT_EQ(texto(junio, "LBaseReguladora"), texto(r, "LBaseReguladora"));
    EXPECT_EQ(junio.value(QStringLiteral("regla")).toString(),
              QStringLiteral("art. 209.1 (DT 40ª año 2026): 302 mejores bases de 304 meses"));

    // Without a range, the year of the causing event.
    const Salida anyo = calc({QStringLiteral("comparar"), caso});
    ASSERT_EQ(anyo.codigo, 0) << anyo.err.toStdString();
    EXPECT_EQ(anyo.json.value(QStringLiteral("desde")).toString(), QStringLiteral("202601"));
    EXPECT_EQ(anyo.json.value(QStringLiteral("months")).toArray().size(), 12);
}

// Bad input: one message, its exit code, nothing on standard output.
TEST(CalcComparar, BadInputGetsOneMessageAndItsCode)
{
    QTemporaryDir dir;
    const QString caso = fixture(QStringLiteral("e2e_l27_2026_ordinaria"));
    const QString roto = dir.filePath(QStringLiteral("roto.db"));
    qvtest::writeFile(roto, QByteArray("no es una base de datos"));
    const Rechazo casos[] = {
        {{"comparar", caso, "--desde", "202612", "--hasta", "202601"}, 1, "El mes inicial 202612 es posterior al final 202601"},
        {{"comparar", caso, "--desde", "2026-1"}, 1, "Mes no válido: 2026-1 (AAAAMM)"},
        {{"comparar", caso, "--hasta", "203001"}, 1, "Con las bases propias no puede avanzarse en más de 3 años del H.C."},
        {{"comparar", dir.filePath(QStringLiteral("falta.BCO"))}, 3, "Este supuesto no existe"},
        {{"comparar"}, 2, "uso: quorvan-calc"},
        {{"comparar", caso, "--incapacidad"}, 2, "uso: quorvan-calc"},
        {{"--db", roto, "comparar", caso}, 4, "Error al conectar con la base de datos"},
    };
    for (const Rechazo& k : casos)
        rechazado(k.args, k.codigo, k.mensaje);
}

// Retirement in 2026: 30 years from 1996 to 2025 (10.958 days) meet the 15 years
// (art. 205.1.b) and give 85,18 % by DT 9ª (49 months at 0,21 and 131 at 0,19).
// Incapacity in 2026 at 50 (art. 195.3.b): 2.737 days, 547 of them in the last
// ten years; fifteen years ending in 2010 meet the first and miss the second.
TEST(CalcCarencia, RetirementAndIncapacityOf2026)
{
    QTemporaryDir dir;
    const QString jubilacion = dir.filePath(QStringLiteral("jubilacion.csv"));
    qvtest::writeFile(jubilacion, "01/01/1996;31/12/2025;1000\n");
    Salida s = calc({QStringLiteral("carencia"), QStringLiteral("--fnac"), QStringLiteral("10/05/1960"),
                     QStringLiteral("--fhcau"), QStringLiteral("15/03/2026"), jubilacion});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_EQ(s.json.value(QStringLiteral("prestacion")).toString(), QStringLiteral("jubilacion"));
    EXPECT_DOUBLE_EQ(numero(s.json, "carencia", "total"), 10958);
    EXPECT_DOUBLE_EQ(numero(s.json, "carencia", "requeridos"), 5475);
    EXPECT_TRUE(s.json.value(QStringLiteral("cumple")).toBool());
    EXPECT_EQ(s.json.value(QStringLiteral("especifica")).toObject().value(QStringLiteral("desde")).toString(),
              QStringLiteral("16/03/2011"));
    EXPECT_DOUBLE_EQ(s.json.value(QStringLiteral("porcentaje")).toDouble(), 85.18);
    EXPECT_EQ(s.json.value(QStringLiteral("LPorcentaje")).toString(), QStringLiteral("85,18"));

    const QString incapacidad = dir.filePath(QStringLiteral("incapacidad.csv"));
    qvtest::writeFile(incapacidad, "01/01/1996;31/12/2010;1000\n\n");
    s = calc({QStringLiteral("carencia"), QStringLiteral("--fnac"), QStringLiteral("15/06/1976"), QStringLiteral("--fhcau"),
              QStringLiteral("15/06/2026"), QStringLiteral("--incapacidad"), incapacidad});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_EQ(s.json.value(QStringLiteral("edad")).toString(), QStringLiteral("Edad: 50 años 0 meses"));
    EXPECT_TRUE(s.json.value(QStringLiteral("carencia")).toObject().value(QStringLiteral("cumple")).toBool());
    EXPECT_DOUBLE_EQ(numero(s.json, "especifica", "requeridos"), 547);
    EXPECT_DOUBLE_EQ(numero(s.json, "especifica", "faltan"), 547);
    EXPECT_FALSE(s.json.value(QStringLiteral("cumple")).toBool());
    EXPECT_EQ(s.json.value(QStringLiteral("veredicto")).toString(),
              QStringLiteral("NO CUMPLE: faltan 547,0 días de la específica (art. 195.3.b LGSS)"));
}

TEST(CalcCarencia, BadInputGetsOneMessageAndItsCode)
{
    QTemporaryDir dir;
    const auto fichero = [&dir](const char* nombre, const QByteArray& contenido) {
        const QString path = dir.filePath(QLatin1String(nombre));
        qvtest::writeFile(path, contenido);
        return path;
    };
    const QString bueno = fichero("bueno.csv", "01/01/2000;31/12/2010;1000\n");
    const QStringList fechas = {QStringLiteral("--fnac"), QStringLiteral("10/05/1960"), QStringLiteral("--fhcau"),
                                QStringLiteral("15/03/2026")};
    const Rechazo casos[] = {
        {QStringList{"carencia"} + fechas + QStringList{fichero("vuelta.csv", "01/01/2000;31/12/2010;1000\n31/12/2012;01/01/2011;1000\n")},
         1, "Línea 2: Fechas erróneas"},
        {QStringList{"carencia"} + fechas + QStringList{fichero("fecha.csv", "01/13/2000;31/12/2010;1000\n")}, 1,
         "Línea 1: Fecha errónea"},
        {QStringList{"carencia"} + fechas + QStringList{fichero("coef.csv", "01/01/2000;31/12/2010;1500\n")}, 1,
         "Línea 1: Coeficiente erróneo"},
        {QStringList{"carencia"} + fechas + QStringList{fichero("campos.csv", "01/01/2000;31/12/2010\n")}, 1,
         "Línea 1: se esperaba desde;hasta;coeficiente"},
        {QStringList{"carencia"} + fechas + QStringList{fichero("futuro.csv", "01/01/2000;31/12/2026;1000\n")}, 1,
         "Línea 1: Fecha hasta superior al hecho causante"},
        {QStringList{"carencia"} + fechas + QStringList{fichero("vacio.csv", "\n\n")}, 1,
         "El fichero de periodos está vacío"},
        {QStringList{"carencia"} + fechas + QStringList{dir.filePath(QStringLiteral("falta.csv"))}, 3,
         "No se puede leer el fichero"},
        {{"carencia", "--fnac", "10/05/1960", "--fhcau", "31/02/2026", bueno}, 1, "Fecha incorrecta: 31/02/2026"},
        {{"carencia", "--fnac", "1960", "--fhcau", "15/03/2026", bueno}, 1, "La fecha 1960 es incorrecta"},
        {{"carencia", "--fnac", "10/05/1960", "--fhcau", "15/03/2099", bueno}, 1,
         "Sólo válido para hechos causantes anteriores a 1-1-"},
        {{"carencia", "--fhcau", "15/03/2026", bueno}, 2, "uso: quorvan-calc"},
    };
    for (const Rechazo& k : casos)
        rechazado(k.args, k.codigo, k.mensaje);
}

namespace {

// A copy of a case file with the base of month `k` replaced by `texto`.
QString conBase(const QTemporaryDir& dir, const char* caso, int k, const QByteArray& texto)
{
    QFile f(fixture(QLatin1String(caso)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray datos = f.readAll();
    const int offset = 590 + 9 * (k - 1);
    datos[offset] = char(texto.size());
    datos.replace(offset + 1, texto.size(), texto);
    const QString path = dir.filePath(QString::fromLatin1(texto.toHex()) + QStringLiteral(".BCO"));
    qvtest::writeFile(path, datos);
    return path;
}

}  // namespace

// Inputs no calculation may rest on: refused with the message of the field or
// month, exit code 1, and no figure at all; nor a report.
TEST(CalcResult, DamagedInputsAreRefusedAndNeverBecomeAFigure)
{
    QTemporaryDir dir;
    struct Caso {
        QString fichero;
        QString motivo;
    };
    const Caso casos[] = {
        {fixture(QStringLiteral("rechazo_base_negativa")), QStringLiteral("Base errónea en el mes 02/2023: -5000,00")},
        {conBase(dir, "e2e_l27_ordinaria", 5, "abc"), QStringLiteral("Base errónea en el mes 12/2022: abc")},
        {conBase(dir, "e2e_l27_ordinaria", 5, "NaN"), QStringLiteral("Base errónea en el mes 12/2022: NaN")},
        {conBase(dir, "e2e_l27_ordinaria", 300, "1e9"), QStringLiteral("Base errónea en el mes 05/1998: 1e9")},
        {fixture(QStringLiteral("rechazo_anys_basura")), QStringLiteral("Núm. de años no válido")},
        {fixture(QStringLiteral("rechazo_nacimiento_posterior")),
         QStringLiteral("La fecha de nacimiento debe ser anterior al hecho causante")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fichero.toStdString());
        const QString pdf = dir.filePath(QStringLiteral("informe.pdf"));
        const Salida s = calc({QStringLiteral("--json"), QStringLiteral("--pdf"), pdf, c.fichero});
        EXPECT_EQ(s.codigo, 1) << s.err.toStdString();
        EXPECT_FALSE(s.json.value(QStringLiteral("valid")).toBool());
        EXPECT_EQ(s.json.value(QStringLiteral("reason")).toString(), c.motivo);
        const QJsonObject r = s.json.value(QStringLiteral("result")).toObject();
        for (const char* importe : {"LBaseReguladora", "Lpension", "LTotAny"})
            EXPECT_EQ(texto(r, importe), QString()) << importe;
        EXPECT_FALSE(QFile::exists(pdf));

        const Salida plano = calc({c.fichero});
        EXPECT_EQ(plano.codigo, 1);
        EXPECT_TRUE(plano.out.contains(c.motivo)) << plano.out.toStdString();
    }
}
