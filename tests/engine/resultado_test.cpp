#include "engine/basereguladora.h"
#include "engine/coeficientes.h"
#include "engine/fechas.h"
#include "engine/ipc.h"
#include "engine/periodo.h"
#include "engine/resultado.h"
#include "presentacion/resultadomostrado.h"

#include "common/texts.h"
#include "refdata/refdata.h"
#include "support/testing.h"

#include <gtest/gtest.h>

#include <QSqlQuery>

#include <string>
#include <vector>

using namespace qv;

namespace {

const QString kPeriodoCorto = QStringLiteral(
    "Periodo de 96 meses, más corto que el de 300 meses que corresponde al hecho causante: se calcula con el guardado");

// A CPI of 100 in every month from 2002 (so every index is 1) but 81 in June
// 2015, a maximum pension of 3000 and a ceiling of 4200 (3600 over 14 payments).
class Run : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto tablas = qvtest::minimalTables();
        QString ipc = QStringLiteral("ANY,GEN,FEB,MAR,ABR,MAI,JUN,JUL,AGO,SET,OCT,NOV,DES,CGEN,CFEB,CMAR,CABR,"
                                     "CMAI,CJUN,CJUL,CAGO,CSET,COCT,CNOV,CDES\n");
        for (int y = 2002; y <= 2025; ++y)
            ipc += QStringLiteral("%1,100,100,100,100,100,%2,100,100,100,100,100,100,D,D,D,D,D,D,D,D,D,D,D,D\n")
                       .arg(y)
                       .arg(y == 2015 ? QStringLiteral("81") : QStringLiteral("100"));
        tablas[QStringLiteral("IPC21")] = ipc;
        tablas[QStringLiteral("INDICOR")] =
            QStringLiteral("BASE,DESDE,ENE,FEB,MAR,ABR,MAY,JUN,JUL,AGO,SET,OCT,NOV,DIC\nIPC21,200201,1,1,1,1,1,1,1,1,1,1,1,1\n");
        tablas[QStringLiteral("PENSIONES")] = QStringLiteral(
            "ANYIMES,JUB65CC,JUB65SC,JUB65UNI,JUBMEN65CC,JUBMEN65SC,JUBMEN65UNI,INCAPGIUNI,INCAPABSUNI,"
            "INCAPTOT6064UNI,INCAPTOTM60UNI,INCAPTOTM60SC,PENMAX,SMI,NOCONTRIB1,NOCONTRIB2\n"
            "202401,1033.30,783.30,825.20,1033.30,729.70,772.00,1237.80,825.20,772.00,608.30,603.10,3000,33.20,500,880.43\n");
        tablas[QStringLiteral("MIN")] = QStringLiteral("ANYIMES,GEN,TOPE,EURO\n202401,1323.00,4200,true\n");
        QString error;
        bd = refdata::RefData::open(qvtest::makeDatabase(dir.path(), tablas), error);
        ASSERT_TRUE(bd) << error.toStdString();
    }

    // A retirement on 15/03/2024 with `meses` bases of `base` euros up to 01/2024.
    Supuesto caso(int meses, const char* base)
    {
        Supuesto c;
        c.legislacion = Legislacion::L27;
        c.FNac = FechaIndicada::leer(QStringLiteral("01/01/1956"));
        c.FHCau = FechaIndicada::leer(QStringLiteral("15/03/2024"));
        c.EditEdad = AnysMeses{68, 2};
        c.EditAnysCot = NumeroIndicado(40);
        c.EditAnysCotL40 = NumeroIndicado(40);
        c.EAnyPen = 2024;
        c.EMesPen = NumeroIndicado::leer(QStringLiteral("03"));
        c.Cese = 1;
        c.UltMes = MesIndicado::leer(QStringLiteral("01/2024"));
        c.DesdeAny = 2024;
        c.NumMeses = meses;
        c.Divisor = NumeroIndicado::leer(textoDivisor(meses, 0));
        ClavesDelPeriodo(c);
        c.TipoBase.fill(TipoBaseMes());
        for (int k = 1; k <= meses; ++k) {
            c.Bases[k] = NumeroIndicado::leer(QString::fromLatin1(base));
            c.MonedaBase[k] = MonedaMes::euros();
        }
        return c;
    }

    Estado estado(double coef = 100, double porcentaje = 100)
    {
        Estado e;
        e.CoefEdad = coef;
        e.PorcenCot = porcentaje;
        e.AnysCoef = 40;
        e.EdadOrdinaria = {66, 6};
        return e;
    }

    ResultadoCalculo correr(Supuesto& c, const Estado& e) { return CalculaResultado(c, e, *bd, estimaciones); }

    // An incapacity under Law 40/2007 at 50 (legal age 65) on a regulatory base
    // set by hand, the percentage 100.
    Supuesto incapacidad(const char* base, Estado& e)
    {
        Supuesto c = caso(96, "1000,00");
        c.ComboPresta = 1;
        c.legislacion = Legislacion::L40;
        c.EditEdad = AnysMeses{50, 0};
        c.FNac = FechaIndicada::leer(QStringLiteral("01/01/1974"));
        c.EditMesosCotL40 = NumeroIndicado(0);
        c.EBRManual = NumeroIndicado::leer(QString::fromLatin1(base));
        e = estado();
        e.PorcenInv = 100;
        e.EdadOrdinaria = {65, 0};
        return c;
    }

    QTemporaryDir dir;
    std::unique_ptr<refdata::RefData> bd;
    refdata::EstimaLinealRow estimaciones;
};

}  // namespace

TEST_F(Run, RegulatoryBaseOfNinetySixMonths)
{
    Supuesto c = caso(96, "1000,00");
    const ResultadoCalculo r = correr(c, estado());
    ASSERT_TRUE(r.valido) << r.textoMensajes().toStdString();
    EXPECT_EQ(MostrarResultado(r).LSumaBasesCot, QStringLiteral("96.000,00"));
    EXPECT_EQ(MostrarResultado(r).LSumaBasesAct, QStringLiteral("96.000,0000"));
    EXPECT_EQ(MostrarResultado(r).LDivisor, QStringLiteral("112,0000"));
    EXPECT_EQ(MostrarResultado(r).LBaseReguladora.texto, QStringLiteral("857,14"));
    EXPECT_EQ(MostrarResultado(r).Lpension.texto, QStringLiteral("857,14"));
    EXPECT_EQ(MostrarResultado(r).Lpension.color, ColorImporte::Verde);
    EXPECT_EQ(MostrarResultado(r).LTotAny.texto, QStringLiteral("11.999,96"));  // the pension shown x 14
    EXPECT_EQ(MostrarResultado(r).LImportesEuros, QStringLiteral("Importes expresados en euros"));
    EXPECT_EQ(TextoIndiceAct(c, 1), QStringLiteral("1"));
    EXPECT_EQ(TextoIndiceAct(c, 96), QStringLiteral("1,0000000"));
    EXPECT_DOUBLE_EQ(r.suma24, 24000);
    EXPECT_DOUBLE_EQ(r.sumaAntiguas, 72000);
}

// The months left without updating reach into the latest 24: their index is the
// same 1, written as an index of seven decimals.
TEST_F(Run, MonthsLeftWithoutUpdatingAmongTheLatestOnes)
{
    Supuesto c = caso(30, "1000,00");
    c.SinAct = 10;
    correr(c, estado());
    for (int k = 1; k <= 30; ++k) {
        ASSERT_TRUE(c.IndiceAct[k]) << k;
        EXPECT_EQ(*c.IndiceAct[k], 1.0) << k;
        EXPECT_EQ(TextoIndiceAct(c, k), k <= 20 ? QStringLiteral("1") : QStringLiteral("1,0000000")) << k;
    }
    EXPECT_FALSE(c.IndiceAct[31]);
    EXPECT_EQ(TextoIndiceAct(c, 31), QString());
}

TEST_F(Run, OldMonthsAreTruncatedToTheCentAndPesetasConverted)
{
    Supuesto c = caso(120, "1000,00");
    c.Bases[104] = NumeroIndicado::leer(QStringLiteral("    1000"));  // June 2015: index 100 / 81 = 1,2345679
    c.Bases[3] = NumeroIndicado::leer(QStringLiteral("    1664"));
    c.MonedaBase[3] = MonedaMes::pesetas();
    correr(c, estado());
    EXPECT_EQ(c.AnyMesBase[104].texto(), QStringLiteral("201506"));
    EXPECT_EQ(TextoIndiceAct(c, 104), QStringLiteral("1,2345679"));
    EXPECT_DOUBLE_EQ(c.BaseAct[104], 1234.56);  // 1234,5679 cut, not rounded
    EXPECT_DOUBLE_EQ(c.BaseCalculo[3], 10.00);  // 1664 pesetas
}

TEST_F(Run, ManualBaseReplacesTheSums)
{
    Supuesto c = caso(96, "1000,00");
    c.EBRManual = NumeroIndicado::leer(QStringLiteral("1.500"));
    const ResultadoCalculo r = correr(c, estado());
    EXPECT_EQ(MostrarResultado(r).LBaseReguladora.texto, QStringLiteral("1.500,00"));
    EXPECT_EQ(MostrarResultado(r).LSumaBasesCot, QStringLiteral("manual"));
    EXPECT_EQ(MostrarResultado(r).LSumaBasesAct, QStringLiteral("manual"));
    EXPECT_EQ(MostrarResultado(r).LDivisor, QStringLiteral("manual"));
}

TEST_F(Run, DelayedRetirementOverTheMaximumEarnsAComplement)
{
    // W = B x (P - A) = 2900 under M = 3000: r = 8 - 100 x 100 / 2900 = 4,55, raised to 5.
    Supuesto c = caso(96, "1000,00");
    c.EBRManual = NumeroIndicado(2900);
    Estado e = estado(100, 108);
    e.PorcenAdicional = 8;
    ResultadoCalculo r = correr(c, e);
    EXPECT_EQ(MostrarResultado(r).Lpension.texto, QStringLiteral("3.000,00"));
    EXPECT_EQ(MostrarResultado(r).Label33, QStringLiteral("Pensión Máx."));
    EXPECT_EQ(MostrarResultado(r).LComp.texto, QStringLiteral("150,00"));
    EXPECT_TRUE(MostrarResultado(r).LComp.visible);
    EXPECT_EQ(MostrarResultado(r).LPensionFinal.texto, QStringLiteral("3.150,00"));
    EXPECT_EQ(MostrarResultado(r).LTotAny.texto, QStringLiteral("44.100,00"));
    EXPECT_TRUE(r.mensajes.contains(QStringLiteral("Supera la pensión máxima")));

    // A ceiling 100 above the maximum cuts the complement to 100.
    bd->database().exec(QStringLiteral("UPDATE \"MIN\" SET \"TOPE\" = 3616.67"));
    bd->tablesChanged();
    r = correr(c, e);
    EXPECT_EQ(MostrarResultado(r).LComp.texto, QStringLiteral("100,00"));
    EXPECT_EQ(MostrarResultado(r).LAvisoJubil, QStringLiteral("Supera el tope de cotización"));
    // The 96 months of the fixture are fewer than the 300 of 2024: said last.
    EXPECT_EQ(r.mensajes, (QStringList{QStringLiteral("Supera el tope de cotización"), kPeriodoCorto}));
}

TEST_F(Run, EarlyRetirementLowersTheMaximum)
{
    Supuesto c = caso(96, "1000,00");
    c.EBRManual = NumeroIndicado(4000);
    Estado e = estado(84, 100);
    e.NumTrimestres = 8;
    const ResultadoCalculo r = correr(c, e);
    EXPECT_EQ(MostrarResultado(r).Lpension.texto, QStringLiteral("2.880,00"));  // 3000 less 8 x 0,5 %
    EXPECT_TRUE(r.mensajes.contains(QStringLiteral("Límite de pensión reducido a : 2880 pto.3 art. 210")));
    EXPECT_EQ(MostrarResultado(r).LWCoef, QStringLiteral("84,000"));
    EXPECT_EQ(MostrarResultado(r).LCoefResultado, QStringLiteral("84%"));
}

// Art. 210.3 from 2024 (voluntary cessation): a pension over the maximum before
// the reduction is reduced on the maximum, by DT 34ª.2 in 2024 (24 months early,
// under 38 years 6 months: 5,70 %), and never below the rules of 2021 (8 quarters
// at 2 %, the maximum lowered 4 %), DT 34ª.1. The maximum of the table is 3.000.
TEST_F(Run, VoluntaryEarlyRetirementOverTheMaximumIsReducedOnIt)
{
    struct Case {
        const char* base;
        const char* pension;
        bool normas2021;
    };
    const Case cases[] = {
        {"2999,99", "2.369,99", false},  // under the maximum: 79 % of the pension
        {"3000,01", "2.829,00", false},  // over it: 3.000 less 5,70 %
        {"3400", "2.856,00", true},      // 84 % of 3.400 beats 2.829
        {"4000", "2.880,00", true},      // 84 % of 4.000 capped at 3.000 less 4 %
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.base);
        Supuesto c = caso(96, "1000,00");
        c.Cese = 0;
        c.EditEdad = AnysMeses{64, 0};
        c.EBRManual = NumeroIndicado::leer(QString::fromLatin1(k.base));
        Estado e = estado(79, 100);
        Estado::ReduccionSobreMaximo s;
        s.coefMaximo = 100 - 5.70;
        s.linea = QStringLiteral("Cuadro DT 34ª LGSS año 2024: 24 meses");
        s.coef2021 = 84;
        s.trimestres2021 = 8;
        e.SobreMaximo = s;
        Historial h;
        const ResultadoCalculo r = CalculaResultado(c, e, *bd, estimaciones, &h);
        ASSERT_TRUE(r.valido) << r.textoMensajes().toStdString();
        EXPECT_EQ(MostrarResultado(r).Lpension.texto, QString::fromUtf8(k.pension));
        EXPECT_EQ(MostrarResultado(r).Label33, QStringLiteral("Pensión"));
        EXPECT_EQ(h.lineas.contains(QStringLiteral("Se aplica la pensión de las normas de 2021")), k.normas2021);
    }
}

// Art. 210.2.b: a lump sum of 800 x (pension x 14 / 500) ^ (1 / 1,65) a year of
// delay, 10 % more with 44 years 6 months contributed at the ordinary age, on the
// pension without the delay percentage and within the maximum (3.000 here). The
// Seguridad Social's own example: 1.500 a month and 35 years, 7.707 a year.
// Art. 210.4 (involuntary cessation): the reduced pension is capped at the
// maximum less 0,50 % a quarter, 8 quarters here: 2.880 of 3.000.
TEST_F(Run, InvoluntaryEarlyRetirementAtTheLoweredMaximum)
{
    struct Case {
        const char* base;
        const char* pension;
        bool limitada;
    };
    const Case cases[] = {
        {"3645,56", "2.879,99", false},  // 79 % just under 2.880
        {"3645,58", "2.880,00", true},   // 2.880,01 capped
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.base);
        Supuesto c = caso(96, "1000,00");
        c.EditEdad = AnysMeses{63, 0};
        c.EBRManual = NumeroIndicado::leer(QString::fromLatin1(k.base));
        Estado e = estado(79, 100);
        e.NumTrimestres = 8;
        const ResultadoCalculo r = correr(c, e);
        EXPECT_EQ(MostrarResultado(r).Lpension.texto, QString::fromLatin1(k.pension));
        EXPECT_EQ(r.mensajes.contains(QStringLiteral("Límite de pensión reducido a : 2880 pto.3 art. 210")), k.limitada);
    }
}

TEST_F(Run, DelayLumpSum)
{
    struct Case {
        const char* base;
        double adicional;      // percentage of the mixed choice
        double anys;           // years of the lump sum
        double cotizacion;     // at the ordinary age
        const char* tantoAlzado;
    };
    const Case cases[] = {
        {"1500", 0, 2, 35, "15.413,72"},       // 7.706,86 a year
        {"1500", 0, 2, 44.06, "16.955,10"},    // 8.477,55 a year
        {"1500", 0, 2, 44.05, "15.413,72"},
        {"1500", 6, 1.5, 35, "11.560,29"},     // the mixed choice: on 1.500, not 1.590
        {"4000", 0, 1, 35, "11.730,59"},       // on the maximum
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.base) + " " + std::to_string(k.anys));
        Supuesto c = caso(96, "1000,00");
        c.EBRManual = NumeroIndicado::leer(QString::fromLatin1(k.base));
        Estado e = estado(100, 100 + k.adicional);
        e.PorcenAdicional = k.adicional;
        e.AnysTantoAlzado = k.anys;
        e.CotizacionEdadOrdinaria = AnysMeses::deEmpaquetado(k.cotizacion);
        Historial h;
        const ResultadoCalculo r = CalculaResultado(c, e, *bd, estimaciones, &h);
        EXPECT_EQ(MostrarResultado(r).LTantoAlzado.texto, QString::fromUtf8(k.tantoAlzado));
        EXPECT_TRUE(MostrarResultado(r).LTantoAlzado.visible);
        EXPECT_TRUE(h.lineas.last().endsWith(QString::fromUtf8(k.tantoAlzado)));
    }
    Supuesto c = caso(96, "1000,00");
    const ResultadoCalculo r = correr(c, estado());
    EXPECT_FALSE(MostrarResultado(r).LTantoAlzado.visible);
}

TEST_F(Run, PensionBelowTheMinimum)
{
    Supuesto c = caso(96, "1000,00");
    c.EBRManual = NumeroIndicado(500);
    ResultadoCalculo r = correr(c, estado());
    EXPECT_EQ(MostrarResultado(r).Lpension.texto, QStringLiteral("500,00"));
    EXPECT_EQ(MostrarResultado(r).Lpension.color, ColorImporte::Rojo);
    EXPECT_TRUE(r.inferiorMinimo);
    EXPECT_EQ(MostrarResultado(r).LComplementoMinimo.texto, QStringLiteral("Compl. miním.: 325,20"));
    c.CKPenMin = true;
    r = correr(c, estado());
    EXPECT_EQ(MostrarResultado(r).Lpension.texto, QStringLiteral("825,20"));
    EXPECT_EQ(MostrarResultado(r).Lpension.color, ColorImporte::Verde);
    EXPECT_TRUE(MostrarResultado(r).LComplementoMinimo.visible);
}

TEST_F(Run, VoluntaryEarlyRetirementUnderTheMinimumAt65IsRefused)
{
    Supuesto c = caso(96, "1000,00");
    c.Cese = 0;
    c.EditEdad = AnysMeses{64, 0};
    c.EBRManual = NumeroIndicado(900);
    const ResultadoCalculo r = correr(c, estado(90, 90));  // 729 under 825,20
    EXPECT_FALSE(r.valido);
    EXPECT_TRUE(r.mensajes.contains(
        QStringLiteral("No tiene derecho porque la pensión (729,00) es inferior a la mínima de 65 años")));
    EXPECT_EQ(MostrarResultado(r).LAvisoJubil, QStringLiteral("No cumple por no llegar a la pensión mínima."));
    EXPECT_EQ(MostrarResultado(r).Lpension.texto, QStringLiteral("0,00"));
    EXPECT_EQ(MostrarResultado(r).LPensionFinal.texto, QStringLiteral("0,00"));
}

TEST_F(Run, TooFewYearsOrTooYoungMakeTheRunInvalid)
{
    Supuesto c = caso(96, "1000,00");
    Estado e = estado();
    e.AnysCoef = 14;
    ResultadoCalculo r = correr(c, e);
    EXPECT_FALSE(r.valido);
    EXPECT_EQ(r.mensajes.value(0), QStringLiteral("No tiene 15 años de cotización"));
    EXPECT_EQ(MostrarResultado(r).Lpension.texto, QStringLiteral("0,00"));
    c.EditEdad = AnysMeses{59, 11};
    r = correr(c, estado());
    EXPECT_EQ(r.mensajes.value(0), QStringLiteral("Tiene menos de 60 años"));
    EXPECT_EQ(r.textoMensajes(), QStringLiteral("\n\rTiene menos de 60 años\n\r") + kPeriodoCorto);
}

TEST_F(Run, WithoutAMaximumPensionNothingIsComputed)
{
    // An empty or zero maximum would cap the pension at nothing: no figure at all.
    for (const char* penmax : {"", "0"}) {
        SCOPED_TRACE(penmax);
        QSqlQuery q(bd->database());
        ASSERT_TRUE(q.exec(QStringLiteral("UPDATE PENSIONES SET PENMAX = %1").arg(*penmax ? penmax : "NULL")));
        bd->tablesChanged();
        Supuesto c = caso(96, "1000,00");
        const ResultadoCalculo r = correr(c, estado());
        EXPECT_FALSE(r.valido);
        EXPECT_TRUE(r.mensajes.contains(QStringLiteral("Falta la pensión máxima: tabla PENSIONES, fila 202401, campo PENMAX")))
            << r.textoMensajes().toStdString();
        EXPECT_FALSE(r.mensajes.contains(QStringLiteral("Supera la pensión máxima")));
        EXPECT_EQ(r.pension.cantidad(), 0);
    }
}

TEST_F(Run, IncapacityDegrees)
{
    Estado e;
    Supuesto c = incapacidad("2000", e);
    ResultadoCalculo r = correr(c, e);
    ASSERT_TRUE(r.valido) << r.textoMensajes().toStdString();
    EXPECT_EQ(MostrarResultado(r).inv55.pension.texto, QStringLiteral("1.100,00"));
    EXPECT_EQ(MostrarResultado(r).inv75.pension.texto, QStringLiteral("1.500,00"));
    EXPECT_EQ(MostrarResultado(r).inv100.pension.texto, QStringLiteral("2.000,00"));
    EXPECT_EQ(MostrarResultado(r).inv55.anyo.texto, QStringLiteral("15.400,00"));
    EXPECT_EQ(MostrarResultado(r).inv75.anyo.texto, QStringLiteral("21.000,00"));
    EXPECT_EQ(MostrarResultado(r).inv100.anyo.texto, QStringLiteral("28.000,00"));
    EXPECT_FALSE(r.garantia55);
    // Earlier layout, computed in every run.
    EXPECT_EQ(MostrarResultado(r).LInv150.texto, QStringLiteral("3.000,00"));

    // Past the legal age the percentage falls to 50.
    c.EditEdad = AnysMeses{66, 0};
    r = correr(c, e);
    EXPECT_EQ(MostrarResultado(r).LBaseRegul3.texto, QStringLiteral("1.000,00"));
    EXPECT_EQ(MostrarResultado(r).inv55.pension.texto, QStringLiteral("603,10"));  // 550 under the guarantee
    EXPECT_EQ(MostrarResultado(r).inv75.pension.texto, QStringLiteral("750,00"));
    EXPECT_EQ(MostrarResultado(r).inv100.pension.texto, QStringLiteral("1.000,00"));
    EXPECT_TRUE(r.mensajes.contains(QStringLiteral("              El porcentaje se reduce al 50%")));

    // The 55 % guarantee of the minimum pension of total incapacity.
    c.EditEdad = AnysMeses{50, 0};
    c.EBRManual = NumeroIndicado(900);
    r = correr(c, e);
    EXPECT_EQ(MostrarResultado(r).inv55.pension.texto, QStringLiteral("603,10"));
    EXPECT_TRUE(r.garantia55);
}

// Art. 196.4: the grand invalidity is the pension of the degree plus a
// complement of 45 % of the minimum base (1.323) and 30 % of the last base
// (1.000): 895,35, never below 45 % of the pension received without it.
TEST_F(Run, GrandInvalidityArt196_4)
{
    struct Case {
        const char* what;
        const char* edad;
        const char* base;
        int grado;  // RCompGI
        const char* complemento;
        const char* granInvalidez;
    };
    const Case cases[] = {
        // Above the maximum the pension received is the maximum, 3.000, whether or
        // not the box puts it there: 45 % of it, 1.350.
        {"IPA above the maximum", "50", "4000", 2, "1.350,00", "4.350,00"},
        {"IPT under the maximum", "50", "2000", 0, "895,35", "1.995,35"},
        // At the legal age (art. 196.5) the pension is the base at 50 %, 1.000,
        // whatever the degree; the total incapacity shows its 55 % guarantee.
        {"IPT at the legal age", "66", "2000", 0, "895,35", "1.895,35"},
        {"IPA at the legal age", "66", "2000", 2, "895,35", "1.895,35"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Estado e;
        Supuesto c = incapacidad(k.base, e);
        c.EditEdad = AnysMeses::deEmpaquetado(readNumber(QString::fromLatin1(k.edad)));
        c.CKPenMax = false;
        c.RCompGI = k.grado;
        const ResultadoCalculo r = correr(c, e);
        ASSERT_TRUE(r.valido) << r.textoMensajes().toStdString();
        EXPECT_EQ(MostrarResultado(r).LCompGI.texto, QString::fromLatin1(k.complemento));
        EXPECT_EQ(MostrarResultado(r).invGI.pension.texto, QString::fromLatin1(k.granInvalidez));
        EXPECT_EQ(MostrarResultado(r).invGI.mes.texto, QString::fromLatin1(k.granInvalidez));
    }
}

// Art. 195.3.b: from 31 a fifth of the qualifying period must lie in the last
// ten years; the case holds only the total, so the run says it could not check
// it. At 50 the period is a quarter of the 30 years since 20: 90 months.
TEST_F(Run, IncapacityTellsTheFifthOfTheQualifyingPeriodIsNotChecked)
{
    Estado e;
    Supuesto c = incapacidad("2000", e);
    const QString aviso = QStringLiteral("Sin comprobar la quinta parte de la carencia (18 meses) en los diez años "
                                         "anteriores al hecho causante (art. 195.3.b LGSS): véase Utilidades, Carencia Incapacidad");
    ResultadoCalculo r = correr(c, e);
    EXPECT_TRUE(r.valido);
    EXPECT_TRUE(r.mensajes.contains(aviso)) << r.textoMensajes().toStdString();

    // Under 31 the law asks for no such part.
    c.FNac = FechaIndicada::leer(QStringLiteral("01/01/1995"));
    r = correr(c, e);
    EXPECT_FALSE(r.textoMensajes().contains(QStringLiteral("quinta parte")));
}

TEST_F(Run, IncapacityWithoutTheQualifyingPeriod)
{
    Supuesto c = caso(96, "1000,00");
    c.ComboPresta = 1;
    c.legislacion = Legislacion::L40;
    c.FNac = FechaIndicada::leer(QStringLiteral("15/03/1959"));  // 65 at the event: 45 years since 20, 135 months
    c.EditAnysCotL40 = NumeroIndicado(9);
    c.EditMesosCotL40 = NumeroIndicado(0);
    c.EBRManual = NumeroIndicado(2000);
    Estado e = estado();
    e.PorcenInv = 100;
    const ResultadoCalculo r = correr(c, e);
    EXPECT_FALSE(r.valido);
    EXPECT_TRUE(r.sinCarencia);
    EXPECT_EQ(r.mensajes, QStringList{QStringLiteral(
                              "No reúne la carencia necesaria: 135 meses. Solo acredita 125  (108+17 (por dias cuota))  meses. ")});
    EXPECT_EQ(MostrarResultado(r).inv100.pension.texto, QStringLiteral("0,00"));
    EXPECT_EQ(MostrarResultado(r).LBaseRegul3.texto, QStringLiteral("0,00"));  // the base at 50 % of the legal age, not shown
}

namespace {

// A retirement on 15/03/2026 under Law 27/2011 with its window of 304 months up
// to 01/2026 (DT 40ª), every index 1 so that the updated bases are the bases: a
// CPI of 100 with a flat link, 2001 at 102 (its months are linked through their
// own calendar month, which a flat link would turn into a seasonal step; above
// the reference, they are never updated upwards).
class Run2026 : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto tablas = qvtest::minimalTables();
        const QString meses = QStringLiteral("100,100,100,100,100,100,100,100,100,100,100,100");
        QString ipc = QStringLiteral("ANY,GEN,FEB,MAR,ABR,MAI,JUN,JUL,AGO,SET,OCT,NOV,DES,CGEN,CFEB,CMAR,CABR,"
                                     "CMAI,CJUN,CJUL,CAGO,CSET,COCT,CNOV,CDES\n");
        for (int y = 2002; y <= 2025; ++y)
            ipc += QStringLiteral("%1,%2,D,D,D,D,D,D,D,D,D,D,D,D\n").arg(y).arg(meses);
        tablas[QStringLiteral("IPC21")] = ipc;
        tablas[QStringLiteral("IPC92")] = QStringLiteral("ANY,GEN,FEB,MAR,ABR,MAI,JUN,JUL,AGO,SET,OCT,NOV,DES\n"
                                                         "2000,%1\n2001,102,102,102,102,102,102,102,102,102,102,102,102\n")
                                                         .arg(meses);
        tablas[QStringLiteral("INDICOR")] =
            QStringLiteral("BASE,DESDE,ENE,FEB,MAR,ABR,MAY,JUN,JUL,AGO,SET,OCT,NOV,DIC\nIPC21,200201,1,1,1,1,1,1,1,1,1,1,1,1\n");
        tablas[QStringLiteral("PENSIONES")] = QStringLiteral(
            "ANYIMES,JUB65CC,JUB65SC,JUB65UNI,JUBMEN65CC,JUBMEN65SC,JUBMEN65UNI,PENMAX,SMI,NOCONTRIB1,NOCONTRIB2\n"
            "202501,1127.60,830.00,874.40,1127.60,773.20,818.00,3267.60,35.90,564.70,959.99\n"
            "202601,1256.60,888.70,936.20,1256.60,827.90,875.90,3359.60,36.90,628.80,1068.96\n");
        tablas[QStringLiteral("MIN")] = QStringLiteral("ANYIMES,GEN,TOPE,EURO\n202501,1381.20,4909.50,true\n"
                                                       "202601,1424.40,5101.20,true\n");
        QString error;
        bd = refdata::RefData::open(qvtest::makeDatabase(dir.path(), tablas), error);
        ASSERT_TRUE(bd) << error.toStdString();
    }

    // `meses` bases of `base` euros, the months from `vacios` on left empty.
    Supuesto caso(const char* base, int vacios = 305)
    {
        Supuesto c;
        c.legislacion = Legislacion::L27;
        c.FNac = FechaIndicada::leer(QStringLiteral("01/01/1959"));
        c.FHCau = FechaIndicada::leer(QStringLiteral("15/03/2026"));
        c.EditEdad = AnysMeses{67, 2};
        c.EditAnysCot = NumeroIndicado(40);
        c.EditAnysCotL40 = NumeroIndicado(40);
        c.EAnyPen = 2026;
        c.EMesPen = NumeroIndicado::leer(QStringLiteral("03"));
        CalculoUltimoMes(c);
        c.UltMes = MesIndicado(mesAbsoluto(c.DesdeAny, c.DesdeMes + 1));
        calculanummeses(c);
        ClavesDelPeriodo(c);
        c.TipoBase.fill(TipoBaseMes());
        for (int k = 1; k < std::min(vacios, c.NumMeses + 1); ++k) {
            c.Bases[k] = NumeroIndicado::leer(QString::fromLatin1(base));
            c.MonedaBase[k] = MonedaMes::euros();
        }
        return c;
    }

    ResultadoCalculo correr(Supuesto& c, Historial* h = nullptr, const BaseMinimaMes& minimo = {})
    {
        Estado e;
        e.AnysCoef = 40;
        e.PorcenCot = 100;
        e.EdadOrdinaria = {65, 0};
        return CalculaResultado(c, e, *bd, estimaciones, h, minimo);
    }

    QTemporaryDir dir;
    std::unique_ptr<refdata::RefData> bd;
    refdata::EstimaLinealRow estimaciones;
};

}  // namespace

// RDL 2/2023: in 2026 the 302 highest of the last 304 bases over 352,33 (DT 40ª),
// compared with the last 300 over 350 (DT 4ª.7); the more favourable applies.
TEST_F(Run2026, TheTwoBasesOfTheDualPeriod)
{
    struct Case {
        const char* what;
        int vacios;              // first month left without base
        std::vector<int> ceros;  // months of the last 300 without base
        const char* nueva;
        const char* anterior;
        bool anteriorAplicada;
    };
    const Case cases[] = {
        {"every month: the new rule", 305, {}, "857,15", "857,14", false},            // 302.000 / 352,33
        {"the oldest four empty: the old rule", 301, {}, "851,47", "857,14", true},   // 300.000 / 352,33
        {"two recent months empty: left out", 305, {100, 101}, "857,15", "851,43", false},  // 298.000 / 350
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Supuesto c = caso("1000,00", k.vacios);
        for (int m : k.ceros)
            c.Bases[m] = {};
        EXPECT_EQ(c.NumMeses, 304);
        EXPECT_EQ(c.Divisor.texto(), QStringLiteral("352,3300"));
        Historial h;
        const ResultadoCalculo r = correr(c, &h);
        ASSERT_TRUE(r.valido) << r.textoMensajes().toStdString();
        ASSERT_TRUE(r.baseNueva && r.baseAnterior);
        const ResultadoMostrado m = MostrarResultado(r);
        EXPECT_EQ(m.LBaseNueva->LBase.texto, QString::fromLatin1(k.nueva));
        EXPECT_EQ(m.LBaseNueva->LDivisor, QStringLiteral("352,3300"));
        EXPECT_EQ(m.LBaseAnterior->LBase.texto, QString::fromLatin1(k.anterior));
        EXPECT_EQ(m.LBaseAnterior->LDivisor, QStringLiteral("350,0000"));
        EXPECT_EQ(r.baseAnteriorAplicada, k.anteriorAplicada);
        const BaseComparadaMostrada& aplicada = k.anteriorAplicada ? *m.LBaseAnterior : *m.LBaseNueva;
        EXPECT_EQ(m.LBaseReguladora.texto, aplicada.LBase.texto);
        EXPECT_EQ(m.LSumaBasesAct, aplicada.LSumaBases);
        EXPECT_EQ(m.LDivisor, aplicada.LDivisor);
        EXPECT_EQ(m.Lpension.texto, aplicada.LBase.texto);
        EXPECT_TRUE(h.lineas.contains(QStringLiteral("Base reguladora art. 209.1 (DT 40ª año 2026): 302 mejores bases de 304 meses")));
        EXPECT_TRUE(h.lineas.contains(QStringLiteral("Base reguladora DT 4ª.7 (art. 209.1 a 1/1/2023): 300 meses")));
        EXPECT_EQ(h.lineas.last(), k.anteriorAplicada ? QStringLiteral("Se aplica la base más favorable: DT 4ª.7")
                                                       : QStringLiteral("Se aplica la base más favorable: art. 209.1"));
    }
}

// DT 41ª: under the new rule the gap months 49 to 60 take the whole minimum base
// and 61 to 84 the 80 % of it, where art. 209.1.b (and the grid) gives half. 90
// gap months of a minimum of 1.000 and 214 months of 2.000.
TEST_F(Run2026, GapMonthsOfDT41UnderTheNewRuleOnly)
{
    Supuesto c = caso("2000,00");
    for (int k = 1; k <= 90; ++k) {
        c.TipoBase[k] = TipoBaseMes::rellena(9);
        c.Bases[k] = NumeroIndicado::leer(k <= 48 ? QStringLiteral("1000,00") : QStringLiteral("500,00"));
    }
    const BaseMinimaMes minimo = [](const QString&) { return QStringLiteral(" 1000,00E"); };
    ResultadoCalculo r = correr(c, nullptr, minimo);
    EXPECT_EQ(MostrarResultado(r).LBaseNueva->LBase.texto, QStringLiteral("1.407,77"));    // 496.000 / 352,33
    EXPECT_EQ(MostrarResultado(r).LBaseAnterior->LBase.texto, QStringLiteral("1.397,14"));  // 489.000 / 350

    c.CKLagunasDT41 = true;
    Historial h;
    r = correr(c, &h, minimo);
    // 12 months at 1.000 and 24 at 800 instead of 500: 509.200 / 352,33.
    EXPECT_EQ(MostrarResultado(r).LBaseNueva->LBase.texto, QStringLiteral("1.445,24"));
    EXPECT_EQ(MostrarResultado(r).LBaseAnterior->LBase.texto, QStringLiteral("1.397,14"));
    EXPECT_EQ(MostrarResultado(r).LBaseReguladora.texto, QStringLiteral("1.445,24"));
    EXPECT_TRUE(h.lineas.contains(
        QStringLiteral("Lagunas DT 41ª: 36 meses integrados con el 100 % o el 80 % de la base mínima")));
    EXPECT_EQ(c.Bases[49].texto(), QStringLiteral("500,00"));  // the grid keeps the figure of art. 209.1.b
}

// A case of 2026 saved with the 300 months of 2025 is computed as stored, and
// the run says that the rule of its date reads 304.
TEST_F(Run2026, AStoredPeriodShorterThanTheRuleOfItsDate)
{
    Supuesto c = caso("1000,00");
    c.NumMeses = 300;
    const ResultadoCalculo r = correr(c);
    EXPECT_EQ(r.mesesDelHecho, 304);
    EXPECT_TRUE(r.mensajes.contains(QStringLiteral("Periodo de 300 meses, más corto que el de 304 meses que "
                                                   "corresponde al hecho causante: se calcula con el guardado")));
    EXPECT_EQ(r.baseNueva->regla, QStringLiteral("Base reguladora art. 209.1 (DT 40ª año 2026): 300 mejores bases de 300 meses"));
    c.NumMeses = 304;
    EXPECT_EQ(correr(c).mesesDelHecho, 0);
}

TEST_F(Run2026, BeforeTheNewRuleAndAfterTheComparison)
{
    // 2025: the last 300 months over 350 alone.
    Supuesto c = caso("1000,00");
    c.FHCau = FechaIndicada::leer(QStringLiteral("15/03/2025"));
    c.Divisor = NumeroIndicado::leer(textoDivisor(300, 0));
    c.NumMeses = 300;
    ResultadoCalculo r = correr(c);
    EXPECT_FALSE(r.baseNueva);
    EXPECT_FALSE(r.baseAnterior);
    EXPECT_EQ(MostrarResultado(r).LBaseReguladora.texto, QStringLiteral("857,14"));

    // 2044: art. 209.1 alone, 324 of 348 over 378; a period laid out shorter (the
    // 304 months of 2026 here) has all its months taken, the missing ones as nothing.
    c = caso("1000,00");
    c.FHCau = FechaIndicada::leer(QStringLiteral("15/03/2044"));
    Calcular_Divisor(c);
    EXPECT_EQ(c.Divisor.texto(), QStringLiteral("378,0000"));
    r = correr(c);
    ASSERT_TRUE(r.baseNueva);
    EXPECT_FALSE(r.baseAnterior);
    EXPECT_EQ(r.baseNueva->regla, QStringLiteral("Base reguladora art. 209.1: 304 mejores bases de 304 meses"));
}

// Art. 210.3, second paragraph, as the Social Security applies it: the published
// example of 2026, 42 years contributed and 12 months early on a regulatory base
// of 3.600 over the maximum of 3.359,60: 3.359,60 x 0,95 = 3.191,62, and the
// reading of DT 34ª.1 told beside it (the rules of 2021: 7 % on the base, the
// maximum lowered 2 %: 3.292,41; the DT 34ª.2 table of 2026, 2,90 %: 3.262,17).
// In 2025 the DT 34ª.2 table (2,60 % on 3.267,60) is never below the rules of
// 2021 (DT 34ª.1); the people of DT 34ª.3 keep the rules of 2021 in 2026.
TEST_F(Run2026, VoluntaryEarlyRetirementOverTheMaximumArt210_3)
{
    struct Case {
        const char* what;
        const char* fnac;
        const char* fhcau;
        bool dt34_3;
        const char* pension;
        const char* criterio;
        bool normas2021;
    };
    const Case cases[] = {
        {"2026, the published example", "15/03/1962", "15/03/2026", false, "3.191,62",
         "DT 34ª.1: 3.292,41 €, criterio discutido", false},
        {"2026 under DT 34ª.3", "15/03/1962", "15/03/2026", true, "3.292,41", "", true},
        {"2025 under DT 34ª.2", "15/03/1961", "15/03/2025", false, "3.202,25", "", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Supuesto c = caso("1000,00");
        c.FNac = FechaIndicada::leer(QString::fromLatin1(k.fnac));
        c.FHCau = FechaIndicada::leer(QString::fromLatin1(k.fhcau));
        c.EditEdad = AnysMeses{64, 0};
        c.EditDiasCot = NumeroIndicado::leer(generalNumber(CalcularDiasAAMM(0, 42)));
        c.Cese = 0;
        c.CKDT34_3 = k.dt34_3;
        c.EBRManual = NumeroIndicado(3600);
        Estado e;
        e.AnysCoef = 42;
        Historial h;
        ASSERT_FALSE(CalculoCoeficienteL27_2022(c, e, h));
        EXPECT_EQ(e.MesesAnticipacion, 12);
        EXPECT_DOUBLE_EQ(e.CoefEdad, 95);
        e.PorcenCot = 100;
        const ResultadoCalculo r = CalculaResultado(c, e, *bd, estimaciones, &h);
        ASSERT_TRUE(r.valido) << r.textoMensajes().toStdString();
        EXPECT_EQ(MostrarResultado(r).Lpension.texto, QString::fromUtf8(k.pension));
        EXPECT_EQ(MostrarResultado(r).LCriterioDT34, QString::fromUtf8(k.criterio));
        EXPECT_EQ(h.lineas.contains(QStringLiteral("Se aplica la pensión de las normas de 2021")), k.normas2021);
        if (!MostrarResultado(r).LCriterioDT34.isEmpty()) {
            EXPECT_TRUE(h.lineas.contains(MostrarResultado(r).LCriterioDT34));
            EXPECT_TRUE(h.lineas.contains(QStringLiteral(
                "Cuadro DT 34ª LGSS año 2026: 12 meses de anticipación, entre 41 a. y 6 meses hasta 44 a. y 6 meses: "
                "2,90 % sobre la pensión máxima = 3.262,17")));
        }
    }
}

TEST(GrandInvalidity, ComplementOfEachDegree)
{
    ComplementoGI c = CalcularComplemento(600, 900, 2000, 1000, 2000);
    EXPECT_DOUBLE_EQ(c.parteMinima, 450);
    EXPECT_DOUBLE_EQ(c.parteBase, 600);
    EXPECT_DOUBLE_EQ(c.comun, 1050);
    EXPECT_DOUBLE_EQ(c.c55, 1050);
    EXPECT_DOUBLE_EQ(c.c75, 1050);
    EXPECT_DOUBLE_EQ(c.c100, 1050);
    c = CalcularComplemento(600, 900, 2500, 1000, 2000);
    EXPECT_DOUBLE_EQ(c.c100, 1125);
    c = CalcularComplemento(600, 900, 2000, 1000, 0);
    EXPECT_DOUBLE_EQ(c.parteBase, 0);
}
