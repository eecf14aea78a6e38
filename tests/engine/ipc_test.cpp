/*
 * Tests the engine that updates a case's amounts by CPI. LeerIPCXX extends a table row past its
 * last published month, EstimarIPCXX builds rows for years after the table, and Revalorizar grows
 * an amount year by year. LlenarIndices and IndicesNuevosDelPeriodo fill the update index of each
 * month of a Supuesto. Each test builds a temporary database from the minimal tables plus its own
 * CSV tables, opens it as RefData, builds a period with periodo, runs the engine, and checks each
 * month's key text and index text with comprobar. Refusals are checked by their message and by
 * what the case keeps.
 */
#include "engine/ipc.h"

#include "common/texts.h"
#include "engine/periodo.h"
#include "support/testing.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace qv;
using qv::refdata::RefData;

namespace {

// The year, twelve monthly values, then twelve status columns, where the rows below put D, P or E.
const QString kCabeceraIPC = QStringLiteral(
    "ANY,GEN,FEB,MAR,ABR,MAI,JUN,JUL,AGO,SET,OCT,NOV,DES,"
    "CGEN,CFEB,CMAR,CABR,CMAI,CJUN,CJUL,CAGO,CSET,COCT,CNOV,CDES\n");
// IPC92 rows carry no status columns, so nothing in that table is marked provisional or estimated.
const QString kCabecera92 = QStringLiteral("ANY,GEN,FEB,MAR,ABR,MAI,JUN,JUL,AGO,SET,OCT,NOV,DES\n");
// A base table name, the first month the row applies to as yyyymm, then one coefficient per
// calendar month.
const QString kCabeceraIndicor = QStringLiteral("BASE,DESDE,ENE,FEB,MAR,ABR,MAY,JUN,JUL,AGO,SET,OCT,NOV,DIC\n");

// Years `desde`..`hasta` of a CPI table, all definitive, growing by `paso` a
// month from `enero` in January of `desde`.
QString filasLineales(int desde, int hasta, double enero, double paso)
{
    // Example: filasLineales(2002, 2009, 50, 0.5) gives November 2009 as 50 + 0.5 x (7 x 12 + 10)
    // = 97.000, the figure CadenaDeBases relies on.
    QString csv;
    for (int y = desde; y <= hasta; ++y) {
        csv += QString::number(y);
        for (int m = 0; m < 12; ++m)
            csv += QLatin1Char(',') + QString::number(enero + paso * ((y - desde) * 12 + m), 'f', 3);
        csv += QStringLiteral(",D,D,D,D,D,D,D,D,D,D,D,D\n");
    }
    return csv;
}

// INDICOR with one row, from January 2002, with one coefficient for every month.
QString indicorDesde2002(const char* base)
{
    // For "IPC21" this gives "IPC21,200201,2,2,...,2": twelve coefficients of 2 from January 2002.
    return kCabeceraIndicor + QString::fromLatin1(base) + QStringLiteral(",200201")
        + QStringLiteral(",2").repeated(12) + QLatin1Char('\n');
}

// The test's tables replace same-named minimal ones. IPC92 is dropped first, so only tests that
// supply it have one. A failed open is reported with its error text.
std::unique_ptr<RefData> abrir(const QTemporaryDir& dir, const QMap<QString, QString>& tablas)
{
    auto todas = qvtest::minimalTables();
    todas.remove(QStringLiteral("IPC92"));
    for (auto it = tablas.begin(); it != tablas.end(); ++it)
        todas[it.key()] = it.value();
    QString error;
    auto db = RefData::open(qvtest::makeDatabase(dir.path(), todas), error);
    EXPECT_TRUE(db) << error.toStdString();
    return db;
}

// Reads the last month from "mm/yyyy" and takes its last four characters as DesdeAny, so "11/2011"
// gives 2011. ClavesDelPeriodo then fills the month keys. The expectations below read month 1 as
// the last month, with each higher k one month earlier.
Supuesto periodo(const QString& ultMes, int meses)
{
    Supuesto caso;
    caso.UltMes = MesIndicado::leer(ultMes);
    caso.NumMeses = meses;
    caso.DesdeAny = ultMes.right(4).toInt();
    ClavesDelPeriodo(caso);
    return caso;
}

// The month of the period whose key starts with `clave` ("yyyymm").
int mes(const Supuesto& caso, const char* clave)
{
    // Prefix match, so "200112" also finds a key printed with a mark after it, such as "200112  ".
    for (int k = 1; k <= caso.NumMeses; ++k) {
        if (caso.AnyMesBase[k].textoConMarca().startsWith(QLatin1String(clave)))
            return k;
    }
    // Returns 0 after recording the failure, so comprobar still runs its checks on slot 0.
    ADD_FAILURE() << "no month " << clave;
    return 0;
}

// One expected month: the key that locates it, and the index text it must show.
struct MesEsperado {
    const char* clave;   // key with its mark, as the report prints it
    // TextoIndiceAct's text, with a decimal comma and seven decimals, or "1" for months that are
    // not updated.
    const char* indice;
};

// Finds each month by key prefix, then compares the whole key, mark included, so a wrong or stale
// mark fails.
void comprobar(const Supuesto& caso, std::initializer_list<MesEsperado> meses)
{
    for (const MesEsperado& e : meses) {
        SCOPED_TRACE(e.clave);
        const int k = mes(caso, e.clave);
        EXPECT_EQ(caso.AnyMesBase[k].textoConMarca(), QString::fromLatin1(e.clave));
        EXPECT_EQ(TextoIndiceAct(caso, k), QString::fromLatin1(e.indice));
    }
}

// January to May are definitive at 95 to 99, and June is provisional at 100. July holds a stored
// estimate of 150 that LeerIPCXX must overwrite.
refdata::IpcRow filaPublicadaHastaJunio()
{
    refdata::IpcRow fila;
    fila.ANY = 2025;
    for (int m = 0; m < 6; ++m) {
        fila.value[m] = 95.0 + m;
        fila.status[m] = QStringLiteral("D");
    }
    fila.value[5] = 100.0;
    fila.status[5] = QStringLiteral("P");
    fila.value[6] = 150.0;  // an earlier estimate, replaced
    fila.status[6] = QStringLiteral("E");
    return fila;
}

}  // namespace

TEST(EstimacionIPC, MonthsAfterTheLastPublishedOneGrowFromIt)
{
    // At 2 % a year each month after June adds 100 x 2 % / 12. August is 100,333 and December is
    // 100 x (1 + 2 % x 6/12) = 101, simple growth from the last published month.
    const FilaIPC f = LeerIPCXX(filaPublicadaHastaJunio(), 2);
    EXPECT_DOUBLE_EQ(f.valor[4], 99.0);
    EXPECT_EQ(f.estado[5], QLatin1Char('P'));
    EXPECT_DOUBLE_EQ(f.valor[5], 100.0);
    EXPECT_DOUBLE_EQ(f.valor[6], 100.167);  // July: 100 x 2 % x 1/12
    EXPECT_DOUBLE_EQ(f.valor[7], 100.333);
    EXPECT_DOUBLE_EQ(f.valor[11], 101.0);
    // Every month after the last published one comes back marked E, including July's old estimate.
    for (int m = 6; m < 12; ++m)
        EXPECT_EQ(f.estado[m], QLatin1Char('E')) << m;

    // Nothing published, or December published: the row stays as stored.
    refdata::IpcRow soloEstimada;
    // A row with only an estimated month has no published month to grow from, so the empty
    // February stays 0.
    soloEstimada.value[0] = 80.0;
    soloEstimada.status[0] = QStringLiteral("E");
    EXPECT_DOUBLE_EQ(LeerIPCXX(soloEstimada, 2).valor[1], 0.0);
    refdata::IpcRow completa = filaPublicadaHastaJunio();
    // With December published, nothing is estimated, and July keeps its stored 150.
    completa.value[11] = 120.0;
    completa.status[11] = QStringLiteral("D");
    EXPECT_DOUBLE_EQ(LeerIPCXX(completa, 2).valor[6], 150.0);
}

TEST(EstimacionIPC, YearsAfterTheTableGrowFromTheLastPublishedMonth)
{
    QStringList avisos;
    const FilaIPC ultima = LeerIPCXX(filaPublicadaHastaJunio(), 2);

    // The next year grows from the last published month. January is 100 x (1 + 2 % x 7/12) =
    // 101,167, and each later month grows from that January.
    const FilaIPC siguiente = EstimarIPCXX(ultima, 2026, 2, avisos);
    EXPECT_EQ(siguiente.ANY, 2026);
    EXPECT_DOUBLE_EQ(siguiente.valor[0], 101.167);   // 100 + 2 % x 7/12
    EXPECT_DOUBLE_EQ(siguiente.valor[1], 101.336);   // + 2 % x 1/12 of January
    EXPECT_DOUBLE_EQ(siguiente.valor[11], 103.022);  // + 2 % x 11/12
    for (QChar e : siguiente.estado)
        EXPECT_EQ(e, QLatin1Char('E'));

    // 2027 is two years past the table: 101,167 x 1,02 = 103,19, a whole year's growth applied to
    // January 2026.
    const FilaIPC despues = EstimarIPCXX(ultima, 2027, 2, avisos);
    EXPECT_DOUBLE_EQ(despues.valor[0], 103.19);  // a whole year on January 2026
    EXPECT_TRUE(avisos.isEmpty());

    FilaIPC sinPublicar = ultima;
    // With no month published or provisional there is nothing to grow from. The row comes back
    // unchanged, still with the year 2025, and one warning is appended.
    sinPublicar.estado.fill(QLatin1Char('E'));
    const FilaIPC igual = EstimarIPCXX(sinPublicar, 2026, 2, avisos);
    EXPECT_EQ(igual.ANY, 2025);
    EXPECT_EQ(igual.valor, sinPublicar.valor);
    EXPECT_EQ(avisos, QStringList{QStringLiteral("no encuentro último ipc definitivo")});
}

TEST(EstimacionIPC, HalfThousandthsGoToTheEvenOne)
{
    // At 50 % a year the steps below are exact halves of a thousandth.
    refdata::IpcRow fila;
    fila.ANY = 2025;
    fila.value[0] = 100.125;
    fila.status[0] = QStringLiteral("D");
    fila.value[5] = 100.25;
    fila.status[5] = QStringLiteral("D");
    // December from June at 50 %: 100,25 x 1,25 = 125,3125, exactly halfway between two
    // thousandths, and the test expects 125,312.
    const FilaIPC junio = LeerIPCXX(fila, 50);
    EXPECT_DOUBLE_EQ(junio.valor[11], 125.312);  // 100,25 + 25,0625

    // With June removed, January 2025 becomes the last published month for the estimate of 2026.
    fila.value[5].reset();
    fila.status[5].clear();
    QStringList avisos;
    const FilaIPC enero = EstimarIPCXX(LeerIPCXX(fila, 50), 2026, 50, avisos);
    EXPECT_DOUBLE_EQ(enero.valor[0], 150.187);  // 100,125 + 50,0625
}

TEST(Revaloriza, YearlyGrowthToTheCent)
{
    struct Caso {
        const char* importe;
        int anys;
        double porcentaje;
        const char* texto;
    };
    // Compound growth: 1000 x 1,02 x 1,02 = 1040,40. Zero or negative years leave the amount
    // unchanged, and empty text reads as 0.
    const Caso casos[] = {
        {"1000", 2, 2, "1040,40"},
        {"1.234,5", 0, 10, "1234,50"},  // no year: the amount as it is
        {"1.234,5", -1, 10, "1234,50"},
        {"", 3, 5, "0,00"},
        {"2707,49", 1, 2.73, "2781,40"},  // 2781,4045
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.importe);
        const double revalorizado = Revalorizar(readNumber(QString::fromUtf8(c.importe)), c.anys, c.porcentaje);
        EXPECT_EQ(formatNumber(revalorizado, u"##0.00"), QString::fromLatin1(c.texto));
        // The result must equal the number read back from its two-decimal text, so Revalorizar
        // rounds to the cent itself.
        EXPECT_EQ(revalorizado, readNumber(QString::fromLatin1(c.texto)));
    }
}

// IPC92 up to 2001, IPC16 linked from 2002, IPC21 in force from 2010: the CPI of
// each table grows a fixed step a month, the link coefficients differ by month.
class CadenaDeBases : public ::testing::Test {
protected:
    // IPC92 rises 1 a month, from 101 in January 1999 to 136 in December 2001. IPC16 starts at 50
    // and rises 0,5 a month from 2002. IPC21 starts at 40 and rises 0,25 a month from 2002.
    // INDICOR links IPC16 from 200201 and IPC21 from 201001.
    void SetUp() override
    {
        db = abrir(dir, {
            {QStringLiteral("IPC92"), kCabecera92
                 + QStringLiteral("1999,101,102,103,104,105,106,107,108,109,110,111,112\n"
                                  "2000,113,114,115,116,117,118,119,120,121,122,123,124\n"
                                  "2001,125,126,127,128,129,130,131,132,133,134,135,136\n")},
            {QStringLiteral("IPC16"), kCabeceraIPC + filasLineales(2002, 2009, 50, 0.5)},
            {QStringLiteral("IPC21"), kCabeceraIPC + filasLineales(2002, 2011, 40, 0.25)},
            {QStringLiteral("INDICOR"), kCabeceraIndicor
                 + QStringLiteral("IPC16,200201,2.01,2.02,2.03,2.04,2.05,2.06,2.07,2.08,2.09,2.10,2.11,2.12\n"
                                  "IPC21,201001,3.01,3.02,3.03,3.04,3.05,3.06,3.07,3.08,3.09,3.10,3.11,3.12\n")},
        });
    }
    // Members are destroyed in reverse order, so db closes before dir deletes the database file.
    QTemporaryDir dir;
    std::unique_ptr<RefData> db;
    QStringList avisos;
};

TEST_F(CadenaDeBases, ReferenceMonthNovember2009KeepsItsBaseForEveryMonth)
{
    // 143 months back from 11/2011 reach 01/2000. Month 25, 11/2009, is the reference month, and
    // months 1 to 24 are not updated.
    Supuesto caso = periodo(QStringLiteral("11/2011"), 143);
    const IndicesDelPeriodo r = LlenarIndices(caso, *db, 2, avisos);
    ASSERT_FALSE(r.rechazo) << r.rechazo->mensaje.toStdString();
    // The reference falls before IPC21's INDICOR row starts in 201001, so the base taken is IPC16.
    EXPECT_EQ(r.baseIPC, QStringLiteral("IPC16"));
    // IPC16 of 11/2009 is 97; in base 1992 it is 97 x 2,11 = 204,67.
    comprobar(caso, {
        {"200911", "1,0000000"},
        {"200910", "1,0051813"},  // 97 / 96,5
        {"200201", "1,9400000"},  // 97 / 50
        // 2001 through both link tables: 204,67 / first-link[11] (0,993956971)
        // = 205,914..., / second-link[12] (1,005057353) = 204,878 over 136.
        {"200112", "1,5064559"},
        {"200107", "1,5820534"},  // / 0,993559669 = 207,249 over 131
        {"200101", "1,6473120"},  // / 1 = 205,914 over 125
        {"200012", "1,6505645"},  // 204,67 / 124
        {"200001", "1,8112389"},
    });
    for (int k = 1; k <= 24; ++k)
        EXPECT_EQ(TextoIndiceAct(caso, k), QStringLiteral("1")) << k;
}

TEST_F(CadenaDeBases, AfterNovember2009TheLastBaseUpdatesTheMonthsFrom2002)
{
    struct Caso {
        const char* ultMes;
        std::initializer_list<MesEsperado> meses;
    };
    const Caso casos[] = {
        // Link still through IPC16 (97,5 x 2,12), updating with IPC21 (63,75).
        {"12/2011", {{"200912", "1,0000000"}, {"200911", "1,0039370"}, {"200201", "1,5937500"},
                     {"200112", "1,5198603"}, {"200101", "1,6619680"}, {"200012", "1,6669355"}}},
        // Both through IPC21 (64, linked 64 x 3,01).
        {"01/2012", {{"201001", "1,0000000"}, {"200912", "1,0039216"}, {"200201", "1,6000000"},
                     {"200112", "1,4093456"}, {"200101", "1,5411200"}, {"200012", "1,5535484"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ultMes);
        // With reference 12/2009, the link still uses IPC16, while months from 2002 take IPC21's
        // 63,75. With reference 01/2010, both the link and the update use IPC21.
        Supuesto caso = periodo(QString::fromLatin1(c.ultMes), 150);
        const IndicesDelPeriodo r = LlenarIndices(caso, *db, 2, avisos);
        ASSERT_FALSE(r.rechazo) << r.rechazo->mensaje.toStdString();
        EXPECT_EQ(r.baseIPC, QStringLiteral("IPC21"));
        comprobar(caso, c.meses);
    }
}

TEST_F(CadenaDeBases, MissingYearOfIPC92StopsAndLeavesTheCaseAsItWas)
{
    // IPC92 has no 1998, so the run must refuse without touching the indices or keys the case
    // already had.
    Supuesto nuevo = periodo(QStringLiteral("11/2011"), 167);  // back to 01/1998
    const Supuesto antes = nuevo;
    const IndicesDelPeriodo r = LlenarIndices(nuevo, *db, 2, avisos);
    ASSERT_TRUE(r.rechazo);
    EXPECT_EQ(r.rechazo->mensaje, QStringLiteral("Error no encontrado 1998 en 92"));
    EXPECT_EQ(nuevo.IndiceAct, antes.IndiceAct);
    EXPECT_EQ(nuevo.AnyMesBase, antes.AnyMesBase);

    // Here the reference, 12/2001, lies before 2002, so the older method runs. It reports a
    // different message and points to the general data page.
    Supuesto antiguo = periodo(QStringLiteral("12/2003"), 80);  // back to 09/1997
    const IndicesDelPeriodo ra = LlenarIndices(antiguo, *db, 2, avisos);
    ASSERT_TRUE(ra.rechazo);
    EXPECT_EQ(ra.rechazo->mensaje, QStringLiteral("Error en fichero IPC 92 del año: 1998"));
    EXPECT_EQ(ra.rechazo->campo, Campo::DatosGenerales);  // the first page
    EXPECT_EQ(antiguo.IndiceAct, Supuesto{}.IndiceAct);
}

TEST(IndicesAntiguos, ReferenceAsStoredOverEachMonthToThreeDecimals)
{
    QTemporaryDir dir;
    // Old-method tables: 2000 flat at 100, and two 2001 months with a fourth decimal that shows
    // how the stored figures are rounded.
    const auto db = abrir(dir, {
        {QStringLiteral("IPC92"), kCabecera92
             + QStringLiteral("2000,100,100,100,100,100,100,100,100,100,100,100,100\n"
                              "2001,110,110,110,110,110,120.0005,110,110,110,110,110,130.0004\n")},
        {QStringLiteral("INDICOR"), indicorDesde2002("IPC21")},
    });
    QStringList avisos;
    Supuesto caso = periodo(QStringLiteral("12/2003"), 40);
    // A second run over keys already marked must give the same keys and indices.
    for (int vez = 0; vez < 2; ++vez) {  // a second run gives the same keys
        const IndicesDelPeriodo r = LlenarIndices(caso, *db, 2, avisos);
        ASSERT_FALSE(r.rechazo) << r.rechazo->mensaje.toStdString();
        EXPECT_EQ(r.baseIPC, QStringLiteral("IPC21"));  // the current base, though unused
        comprobar(caso, {
            {"200112  ", "1,0000031"},  // 130,0004 / 130,000
            {"200106  ", "1,0833276"},  // 130,0004 / 120,001: the half goes up
            {"200101  ", "1,1818218"},
            {"200009  ", "1,3000040"},
        });
        // Month 24 is January 2002, not updated, and keeps its unmarked key.
        EXPECT_EQ(caso.AnyMesBase[24].textoConMarca(), QStringLiteral("200201"));
    }
}

TEST(IndicesNuevos, ProvisionalAndEstimatedMonthsAreMarked)
{
    QTemporaryDir dir;
    const auto db = abrir(dir, {
        {QStringLiteral("IPC21"), kCabeceraIPC
             + QStringLiteral("2024,95.1,95.2,95.3,95.4,95.5,95.6,95.7,95.8,95.9,96,96.1,96.2,D,D,D,D,D,D,D,D,D,D,D,D\n"
                              "2025,99,99.1,99.2,99.3,99.5,100,150,,,,,,D,D,D,D,D,P,E,,,,,\n")},
        {QStringLiteral("INDICOR"), indicorDesde2002("IPC21")},
    });
    QStringList avisos;

    // Reference December 2025, estimated at 101.
    Supuesto enTabla = periodo(QStringLiteral("12/2027"), 40);
    // A stale E mark on a definitive month must be cleared, so 202409 is expected without a mark.
    enTabla.AnyMesBase[mes(enTabla, "202409")].marcar(ClaveMes::Marca::Estimado);  // left by an earlier run
    ASSERT_FALSE(LlenarIndices(enTabla, *db, 2, avisos).rechazo);
    comprobar(enTabla, {
        {"202512-E", "1,0000000"},
        {"202507-E", "1,0083161"},  // 101 / 100,167
        {"202506-P", "1,0100000"},
        {"202505", "1,0150754"},
        {"202409", "1,0531804"},
    });

    // Reference December 2026, a year after the table: 103,022.
    Supuesto despues = periodo(QStringLiteral("12/2028"), 40);
    ASSERT_FALSE(LlenarIndices(despues, *db, 2, avisos).rechazo);
    comprobar(despues, {
        {"202612-E", "1,0000000"},
        {"202601-E", "1,0183360"},  // 103,022 / 101,167
        {"202512-E", "1,0200198"},
        {"202509-E", "1,0250945"},
    });
    EXPECT_TRUE(avisos.isEmpty());
}

// The indices of a period given by its last month (the month comparison) are
// those the run of a case with that period takes, estimated months included.
TEST_F(CadenaDeBases, IndicesOfAPeriodAreThoseOfTheRunOfACase)
{
    for (const char* ultMes : {"11/2011", "01/2012", "12/2028"}) {
        SCOPED_TRACE(ultMes);
        Supuesto caso = periodo(QString::fromLatin1(ultMes), 150);
        ASSERT_FALSE(LlenarIndices(caso, *db, 2, avisos).rechazo);
        // estado starts as 'x' so the test shows IndicesNuevosDelPeriodo always writes it.
        ArrayMeses<double> indices{};
        QChar estado = QLatin1Char('x');
        QStringList mensajes;
        // A false return means success: indices and estado are filled for the 150 months ending at
        // the case's last month.
        ASSERT_FALSE(IndicesNuevosDelPeriodo(*db, *caso.UltMes.absoluto(), 150, 2, mensajes, indices, estado));
        // Month 25 is the reference month. Its status is E when its key is marked Estimado, and an
        // empty QChar otherwise.
        EXPECT_EQ(estado, caso.AnyMesBase[25].marca() == ClaveMes::Marca::Estimado ? QChar(QLatin1Char('E')) : QChar());
        for (int k = 1; k <= 150; ++k) {
            // The run takes the very figure the text beside the month says.
            ASSERT_TRUE(caso.IndiceAct[k]) << k;
            EXPECT_EQ(*caso.IndiceAct[k], indices[k]) << k;
            // The stored index equals the number read back from its seven-decimal text, so the run
            // keeps the rounded figure.
            EXPECT_EQ(*caso.IndiceAct[k], readNumber(TextoIndiceAct(caso, k))) << k;
        }
    }
}

TEST(IndicesNuevos, UnpublishedMonthsOfAPeriodAreEstimated)
{
    QTemporaryDir dir;
    const auto db = abrir(dir, {
        {QStringLiteral("IPC21"), kCabeceraIPC
             + QStringLiteral("2024,95.1,95.2,95.3,95.4,95.5,95.6,95.7,95.8,95.9,96,96.1,96.2,D,D,D,D,D,D,D,D,D,D,D,D\n"
                              "2025,99,99.1,99.2,99.3,99.5,100,150,,,,,,D,D,D,D,D,P,E,,,,,\n")},
        {QStringLiteral("INDICOR"), indicorDesde2002("IPC21")},
    });
    ArrayMeses<double> indices{};
    QChar estado;
    QStringList mensajes;

    // Reference June 2025, provisional: its status comes back.
    ASSERT_FALSE(IndicesNuevosDelPeriodo(*db, mesAbsoluto(2027, 6), 30, 0, mensajes, indices, estado));
    EXPECT_EQ(estado, QLatin1Char('P'));
    EXPECT_DOUBLE_EQ(indices[24], 1);
    EXPECT_DOUBLE_EQ(indices[25], 1);
    EXPECT_DOUBLE_EQ(indices[26], 1.0050251);  // 100 / 99,5
    // Month 30 is January 2025: 100 / 99 = 1,0101010.
    EXPECT_DOUBLE_EQ(indices[30], 1.0101010);  // 100 / 99 of January 2025

    // December 2025 and the whole of 2026 are estimated (at 0 % here: 100).
    ASSERT_FALSE(IndicesNuevosDelPeriodo(*db, mesAbsoluto(2027, 12), 30, 0, mensajes, indices, estado));
    EXPECT_EQ(estado, QLatin1Char('E'));
    EXPECT_DOUBLE_EQ(indices[26], 1);
    ASSERT_FALSE(IndicesNuevosDelPeriodo(*db, mesAbsoluto(2028, 12), 30, 0, mensajes, indices, estado));
    EXPECT_EQ(estado, QLatin1Char('E'));
    EXPECT_TRUE(mensajes.isEmpty());
}

TEST(IndicesNuevos, IndexBelowOneBecomesOne)
{
    QTemporaryDir dir;
    const auto db = abrir(dir, {
        {QStringLiteral("IPC21"), kCabeceraIPC
             + QStringLiteral("2024,100,100,100,100,100,100,100,100,100,100,120,110,D,D,D,D,D,D,D,D,D,D,D,D\n")},
        {QStringLiteral("INDICOR"), indicorDesde2002("IPC21")},
    });
    QStringList avisos;
    // Reference December 2024 at 110. November's 120 gives 110 / 120, below 1, which is raised to
    // 1. October's 100 gives 1,1.
    Supuesto caso = periodo(QStringLiteral("12/2026"), 27);
    ASSERT_FALSE(LlenarIndices(caso, *db, 2, avisos).rechazo);
    comprobar(caso, {{"202412", "1,0000000"}, {"202411", "1,0000000"}, {"202410", "1,1000000"}});
}

TEST(IndicesNuevos, WithoutPublishedMonthsTheLastYearIsUsedAndToldOncePerYear)
{
    QTemporaryDir dir;
    // Every month is only estimated, so no year has a month to grow from.
    const auto db = abrir(dir, {
        {QStringLiteral("IPC21"), kCabeceraIPC
             + QStringLiteral("2024,100,100,100,100,100,100,100,100,100,100,100,110,E,E,E,E,E,E,E,E,E,E,E,E\n")},
        {QStringLiteral("INDICOR"), indicorDesde2002("IPC21")},
    });
    QStringList avisos;
    Supuesto caso = periodo(QStringLiteral("12/2028"), 48);  // 2025 and 2026 beyond the table
    ASSERT_FALSE(LlenarIndices(caso, *db, 2, avisos).rechazo);
    // 2025 and 2026 each repeat the 2024 row unchanged, so 110 / 100 = 1,1 for the January and
    // November checked.
    comprobar(caso, {{"202612-E", "1,0000000"}, {"202601-E", "1,1000000"}, {"202511-E", "1,1000000"}});
    // One warning for each year past the table: 2025 and 2026.
    EXPECT_EQ(avisos, QStringList(2, QStringLiteral("no encuentro último ipc definitivo")));
}

TEST(IndicesDelPeriodo, TwentyFourMonthsOrLessAreNotUpdated)
{
    QTemporaryDir dir;
    const auto db = abrir(dir, {});  // no CPI at all
    QStringList avisos;
    for (const char* ultMes : {"06/2003", "06/2020"}) {
        // Periods of 1 or 24 months have no month 25 to update from. No table is read, and every
        // month shows "1".
        for (int meses : {1, 24}) {
            SCOPED_TRACE(std::string(ultMes) + " " + std::to_string(meses));
            Supuesto caso = periodo(QString::fromLatin1(ultMes), meses);
            const Supuesto antes = caso;
            const IndicesDelPeriodo r = LlenarIndices(caso, *db, 2, avisos);
            ASSERT_FALSE(r.rechazo);
            EXPECT_EQ(r.baseIPC, QString());
            for (int k = 1; k <= meses; ++k)
                EXPECT_EQ(TextoIndiceAct(caso, k), QStringLiteral("1")) << k;
            // A month past the period shows empty text.
            EXPECT_EQ(TextoIndiceAct(caso, meses + 1), QString());
            EXPECT_EQ(caso.AnyMesBase, antes.AnyMesBase);
        }
    }
}

TEST(IndicesDelPeriodo, DataThatCannotGiveAnIndexIsRefused)
{
    const QString ipc92 = kCabecera92
        + QStringLiteral("2000,100,100,100,100,100,100,100,100,100,100,100,100\n"
                         "2001,110,110,110,110,,110,110,110,110,110,110,110\n");
    const QString ipc21 = kCabeceraIPC + filasLineales(2002, 2024, 60, 0.1);
    const QString indicor21 = indicorDesde2002("IPC21");
    struct Caso {
        const char* que;
        QMap<QString, QString> tablas;
        const char* ultMes;
        int meses;
        const char* mensaje;  // empty: the indices are filled
    };
    // The last two cases differ only in months. From 12/2004, 36 months stop at 01/2002 and never
    // need December's empty coefficient. 37 months reach 12/2001 and do need it.
    const Caso casos[] = {
        {"no INDICOR row", {{QStringLiteral("IPC21"), ipc21}}, "12/2026", 40, "La tabla INDICOR está vacía"},
        {"INDICOR names no CPI table",
         {{QStringLiteral("IPC21"), ipc21},
          {QStringLiteral("INDICOR"), indicorDesde2002("IPC99")}},
         "12/2026", 40, "Tabla de IPC desconocida en INDICOR: IPC99"},
        {"base table empty",
         {{QStringLiteral("INDICOR"), indicorDesde2002("IPC01")}},
         "12/2026", 40, "La tabla IPC01 no tiene ningún año"},
        {"a year missing inside the table",
         {{QStringLiteral("IPC21"), kCabeceraIPC + filasLineales(2020, 2022, 60, 0.1) + filasLineales(2024, 2024, 70, 0.1)},
          {QStringLiteral("INDICOR"), indicor21}},
         "12/2026", 40, "Falta el año 2023 en la tabla IPC21"},
        {"empty CPI of a month",
         {{QStringLiteral("IPC21"), kCabeceraIPC + QStringLiteral("2024,1,2,,4,5,6,7,8,9,10,11,12,D,D,D,D,D,D,D,D,D,D,D,D\n")},
          {QStringLiteral("INDICOR"), indicor21}},
         "12/2026", 40, "Falta el IPC de 03/2024 en la tabla IPC21"},
        {"zero reference CPI",
         {{QStringLiteral("IPC21"), kCabeceraIPC + QStringLiteral("2024,1,2,3,4,5,6,7,8,9,10,11,0,D,D,D,D,D,D,D,D,D,D,D,D\n")},
          {QStringLiteral("INDICOR"), indicor21}},
         "12/2026", 30, "Falta el IPC de 12/2024 en la tabla IPC21"},
        {"empty CPI of IPC92, new method",
         {{QStringLiteral("IPC92"), ipc92}, {QStringLiteral("IPC21"), ipc21}, {QStringLiteral("INDICOR"), indicor21}},
         "12/2004", 60, "Falta el IPC de 05/2001 en la tabla IPC92"},
        {"empty CPI of IPC92, old method",
         {{QStringLiteral("IPC92"), ipc92}, {QStringLiteral("INDICOR"), indicor21}},
         "12/2003", 40, "Falta el IPC de 05/2001 en la tabla IPC92"},
        {"zero link coefficient, no month before 2002",
         {{QStringLiteral("IPC92"), ipc92}, {QStringLiteral("IPC21"), ipc21},
          {QStringLiteral("INDICOR"), kCabeceraIndicor + QStringLiteral("IPC21,200201,2,2,2,2,2,2,2,2,2,2,2,\n")}},
         "12/2004", 36, ""},
        {"zero link coefficient, months before 2002",
         {{QStringLiteral("IPC92"), ipc92}, {QStringLiteral("IPC21"), ipc21},
          {QStringLiteral("INDICOR"), kCabeceraIndicor + QStringLiteral("IPC21,200201,2,2,2,2,2,2,2,2,2,2,2,\n")}},
         "12/2004", 37, "Falta el coeficiente DIC de la fila 200201 de INDICOR"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        QTemporaryDir dir;
        const auto db = abrir(dir, c.tablas);
        QStringList avisos;
        Supuesto caso = periodo(QString::fromLatin1(c.ultMes), c.meses);
        const IndicesDelPeriodo r = LlenarIndices(caso, *db, 2, avisos);
        // An empty expected message means the run must succeed.
        if (*c.mensaje) {
            ASSERT_TRUE(r.rechazo);
            EXPECT_EQ(r.rechazo->mensaje, QString::fromUtf8(c.mensaje));
            // A refused run writes no index, not even for month 1.
            EXPECT_EQ(TextoIndiceAct(caso, 1), QString());
        } else {
            EXPECT_FALSE(r.rechazo) << r.rechazo->mensaje.toStdString();
        }
    }
}

TEST(IndicesDelPeriodo, MonthWithoutKeyIsRefusedByBothMethods)
{
    QTemporaryDir dir;
    const auto db = abrir(dir, {});
    QStringList avisos;
    // 12/2003 runs the old method and 12/2020 the new one. A cleared key at month 25 must stop
    // both with the same message.
    for (const char* ultMes : {"12/2003", "12/2020"}) {
        SCOPED_TRACE(ultMes);
        Supuesto caso = periodo(QString::fromLatin1(ultMes), 40);
        caso.AnyMesBase[25] = ClaveMes();
        const IndicesDelPeriodo r = LlenarIndices(caso, *db, 2, avisos);
        ASSERT_TRUE(r.rechazo);
        EXPECT_EQ(r.rechazo->mensaje, QStringLiteral("Falta la fecha del mes 25 del periodo"));
    }
    // Month 25 of this period lies before year 0: it has no key either.
    Supuesto remoto = periodo(QStringLiteral("12/0001"), 40);
    const IndicesDelPeriodo r = LlenarIndices(remoto, *db, 2, avisos);
    ASSERT_TRUE(r.rechazo);
    EXPECT_EQ(r.rechazo->mensaje, QStringLiteral("Falta la fecha del mes 25 del periodo"));
}

// On the shipped tables: the index is the ratio of the published CPI of the
// reference month to that of the month; before 2002 the reference goes to base
// 1992 with INE's coefficient of its calendar month (INDICOR), and a month of
// 2001 takes it to its own calendar month through the two link tables.
TEST(IndicesShipped, ReferencesOfJuneAndDecemberOverMonthsOf2001And1999)
{
    QString error;
    // QV_SHIPPED_DB is the path of the database that ships with the program.
    const auto db = RefData::open(QStringLiteral(QV_SHIPPED_DB), error);
    ASSERT_TRUE(db) << error.toStdString();
    QStringList avisos;

    // Reference June 2023: IPC21 112,354 x 1,971159 (June) = 221,4676 in base 1992.
    Supuesto junio = periodo(QStringLiteral("06/2025"), 318);  // back to 01/1999
    // The estimate rate is taken from the database's own estimates rather than a fixed 2.
    const IndicesDelPeriodo rj = LlenarIndices(junio, *db, db->estimates()->EstIPC, avisos);
    ASSERT_FALSE(rj.rechazo) << rj.rechazo->mensaje.toStdString();
    comprobar(junio, {
        {"202306", "1,0000000"},
        // / first-link[6] 0,996878185 / second-link[8] 0,991797397 = 223,999, over 136,745.
        {"200108", "1,6380782"},
        {"199902", "1,7691257"},  // 221,468 / 125,185
    });

    // Reference December 2023: 113,308 x 1,967373 (December) = 222,9191.
    Supuesto diciembre = periodo(QStringLiteral("12/2025"), 420);  // back to 01/1991
    const IndicesDelPeriodo rd = LlenarIndices(diciembre, *db, db->estimates()->EstIPC, avisos);
    ASSERT_FALSE(rd.rechazo) << rd.rechazo->mensaje.toStdString();
    EXPECT_EQ(rd.baseIPC, QStringLiteral("IPC21"));
    comprobar(diciembre, {
        {"202312", "1,0000000"},
        {"202305", "1,0142232"},  // 113,308 / 111,719
        {"200201", "1,6296275"},  // 113,308 / 69,530
        // / first-link[12] 0,994963874 / second-link[3] 1,000706925 = 223,889, over 134,415.
        {"200103", "1,6656549"},
        {"200012", "1,6714830"},  // 222,919 / 133,366
        {"199909", "1,7476030"},  // 222,919 / 127,557
        {"199101", "2,3963343"},
    });
    EXPECT_TRUE(avisos.isEmpty());
}
