/*
 * Exercises the CPI projection and the trend routines against the fixture database.
 * GenerarIPCEstimados builds estimated year rows from the last published month. PrepararGeneracion
 * finds that month in the database and returns the rows with a confirmation question or a refusal,
 * and replaceCpiYears then writes those rows. The Tendencia functions compare the latest CPI,
 * minimum and pension figures with those from two or ten years earlier. The last tests check that
 * Minimos sees saved estimates, and how percentage text is normalised on leaving a field and
 * filtered key by key.
 */
#include "maintenance/proyeccion.h"
#include "tablas_fixture.h"

#include "bases/minimos.h"
#include "common/texts.h"

#include <QSqlQuery>

using namespace qv;

namespace {

using Projection = qvtest::TablasTest;

// Table name used both to tag the hand-built row and to look up rows in the fixture database.
const QString kIPC21 = QStringLiteral("IPC21");

// Builds a 2023 row with 99 from January to September and 100 from October, status D through
// October and E after it, so October is the last published month and its index is 100.
refdata::IpcRow anyoPublicadoHastaOctubre()
{
    refdata::IpcRow fila;
    fila.table = kIPC21;
    fila.ANY = 2023;
    for (int m = 0; m < 12; ++m) {
        fila.value[m] = m < 9 ? 99.0 : 100.0;
        fila.status[m] = m < 10 ? QStringLiteral("D") : QStringLiteral("E");
    }
    return fila;
}

}  // namespace

TEST(EstimatedCpi, GrowsLinearlyByMonthAndRestartsFromEachJanuary)
{
    // 2,4 % a year from an index of 100 in October, to thousandths.
    const auto filas = GenerarIPCEstimados(anyoPublicadoHastaOctubre(), 11, 100, 2.4, 3, 1000);
    // Three years from November 2023 give 2023, 2024 and 2025, so the published year counts as the
    // first of the three.
    ASSERT_EQ(filas.size(), 3);
    EXPECT_EQ(filas[0].ANY, 2023);
    EXPECT_EQ(filas[2].ANY, 2025);
    struct Mes {
        int fila;
        int mes;
        double valor;
    };
    // The monthly step comes from the value the year starts on: 0,2 off 100 until December 2023,
    // then 0,2012 off January's 100,6 through 2024, then 0,206028 off 103,014 in 2025, so growth
    // is linear within a year and compounds only at each January.
    const Mes esperados[] = {
        {0, 10, 100},      // the published month stays
        {0, 11, 100.2},    {0, 12, 100.4},
        {1, 1, 100.6},     // January: 100 grown by three months
        {1, 2, 100.801},   {1, 3, 101.002},
        {1, 12, 102.813},  // 100,6 + 11 / 12 of 2,4 % of it, to thousandths (2,2132)
        {2, 1, 103.014},   // 100,6 + 2,4144 rounded to 2,414
        {2, 2, 103.22},    // 103,014 + 0,206028 rounded to 0,206
    };
    // SCOPED_TRACE tags a failure with the month, since different rows share month numbers.
    for (const Mes& m : esperados) {
        SCOPED_TRACE(m.mes);
        EXPECT_DOUBLE_EQ(filas[m.fila].value[m.mes - 1].value(), m.valor);
    }
    // October keeps its published D, the generated months after it are marked E, and every month
    // of the later years is E.
    EXPECT_EQ(filas[0].status[9], QStringLiteral("D"));
    for (int mes : {11, 12})
        EXPECT_EQ(filas[0].status[mes - 1], QStringLiteral("E"));
    for (const auto& fila : filas.mid(1)) {
        for (const QString& e : fila.status)
            EXPECT_EQ(e, QStringLiteral("E"));
    }
    // Never more decimals than the scale allows.
    for (const auto& fila : filas) {
        for (const auto& v : fila.value) {
            // generalNumber writes a comma as the decimal separator, so the characters after the
            // comma are the decimals; a whole number has none.
            const QString t = generalNumber(v.value());
            const qsizetype coma = t.indexOf(QLatin1Char(','));
            EXPECT_LE(coma < 0 ? 0 : t.size() - coma - 1, 3) << t.toStdString();
        }
    }

    // With one year and a scale of 100, only 2023 comes back, and November is rounded to
    // hundredths: 100 + 0,2 = 100,2.
    const auto dosDecimales = GenerarIPCEstimados(anyoPublicadoHastaOctubre(), 11, 100, 2.4, 1, 100);
    ASSERT_EQ(dosDecimales.size(), 1);
    EXPECT_DOUBLE_EQ(dosDecimales[0].value[10].value(), 100.2);
}

TEST(EstimatedCpi, RoundingScaleFromTheConfiguredDecimals)
{
    // The scale is ten to the number of decimals, so 3 decimals give 1000 and rounding to
    // thousandths.
    EXPECT_EQ(EscalaRedondeo(3), 1000);
    EXPECT_EQ(EscalaRedondeo(1), 10);
    EXPECT_EQ(EscalaRedondeo(0), 1);
    EXPECT_EQ(EscalaRedondeo(-2), 1);  // never a zero scale to divide by
    // Forty decimals are capped at a scale of 10^9.
    EXPECT_EQ(EscalaRedondeo(40), 1000000000);
}

TEST_F(Projection, GenerationReplacesTheYearsAfterTheLastPublishedMonth)
{
    // The fixture's last published month is October 2023 (status P, index 100), so three years run
    // from 11/2023 to 12/2025 at 2,4 % a year with a scale of 1000.
    const Generacion g = PrepararGeneracion(*bd, QStringLiteral("2,4"), 3, 1000);
    // The streamed message is only evaluated when the assertion fails, that is, only when a
    // refusal exists to read it from.
    ASSERT_FALSE(g.rechazo) << g.rechazo->mensaje.toStdString();
    EXPECT_EQ(g.tabla, kIPC21);
    EXPECT_EQ(g.pregunta, QStringLiteral("Seguro que quiere estimar IPC,s desde: 11/2023  hasta: 12/2025  "
                                         "con un incremento de un 2,4% anual ?"));
    // After the write the table holds 2021 to 2025: the old 2024 and 2025 estimates are
    // overwritten, and 2027, which no generated row covers, is removed.
    bd->replaceCpiYears(g.tabla, g.filas);

    const auto anyos = bd->cpiYears(kIPC21);
    ASSERT_EQ(anyos.size(), 5);  // 2027 is gone
    EXPECT_EQ(anyos.back().ANY, 2025);
    const auto y2023 = bd->cpiYear(kIPC21, 2023).value();
    // From October's 100, not from the estimated 120 of December.
    EXPECT_DOUBLE_EQ(y2023.value[9].value(), 100);
    // The published months of 2023 keep their stored values and letters: October stays P, not the
    // D of a freshly built row, and January stays 99.
    EXPECT_EQ(y2023.status[9], QStringLiteral("P"));
    EXPECT_DOUBLE_EQ(y2023.value[10].value(), 100.2);
    EXPECT_DOUBLE_EQ(y2023.value[11].value(), 100.4);
    EXPECT_DOUBLE_EQ(y2023.value[0].value(), 99);
    EXPECT_EQ(y2023.status[0], QStringLiteral("D"));
    EXPECT_DOUBLE_EQ(bd->cpiYear(kIPC21, 2024)->value[0].value(), 100.6);
    // enFichero reads the stored cell through a separate connection, so these checks see what
    // reached the file rather than what RefData returns.
    EXPECT_DOUBLE_EQ(enFichero(kIPC21, QStringLiteral("ANY"), 2025, QStringLiteral("FEB")).toDouble(), 103.22);
    EXPECT_EQ(enFichero(kIPC21, QStringLiteral("ANY"), 2025, QStringLiteral("CDES")).toString(), QStringLiteral("E"));

    // Twice the same gives the same table.
    const Generacion otra = PrepararGeneracion(*bd, QStringLiteral("2,4"), 3, 1000);
    // A second run reads the table the first one wrote; the E months it added are not taken as
    // published, so the start month, question and rows repeat.
    EXPECT_EQ(otra.pregunta, g.pregunta);
    bd->replaceCpiYears(otra.tabla, otra.filas);
    EXPECT_EQ(bd->cpiYears(kIPC21).size(), 5);
    EXPECT_DOUBLE_EQ(bd->cpiYear(kIPC21, 2025)->value[1].value(), 103.22);

    // One year: only the rest of the published year, nothing after it.
    bd->replaceCpiYears(kIPC21, PrepararGeneracion(*bd, QStringLiteral("2,4"), 1, 1000).filas);
    EXPECT_EQ(bd->lastCpiYear(kIPC21)->ANY, 2023);
}

TEST_F(Projection, AfterAPublishedDecemberTheEstimatesStartInJanuary)
{
    // A table whose last row is a fully published 2022, with December at 100.
    auto tablas = qvtest::tablasMantenimiento();
    tablas[QStringLiteral("IPC21")] = QString::fromLatin1(qvtest::kCabeceraIPC)
        + QStringLiteral("2022,97,97,97,97,97,97,97,97,97,97,97,100,D,D,D,D,D,D,D,D,D,D,D,D\n");
    abrir(tablas);
    // Because December is published, the first estimate is January 2023, and the two years are
    // 2023 and 2024; at 1,2 % the monthly step is 0,1 off 100.
    const Generacion g = PrepararGeneracion(*bd, QStringLiteral("1,2"), 2, 1000);
    ASSERT_FALSE(g.rechazo);
    EXPECT_EQ(g.pregunta, QStringLiteral("Seguro que quiere estimar IPC,s desde: 1/2023  hasta: 12/2024  "
                                         "con un incremento de un 1,2% anual ?"));
    bd->replaceCpiYears(g.tabla, g.filas);
    EXPECT_DOUBLE_EQ(bd->cpiYear(kIPC21, 2023)->value[0].value(), 100.1);
    EXPECT_DOUBLE_EQ(bd->cpiYear(kIPC21, 2024)->value[0].value(), 101.301);  // 100,1 + 1,2012 to thousandths
    // The published December itself is left at 100.
    EXPECT_DOUBLE_EQ(bd->cpiYear(kIPC21, 2022)->value[11].value(), 100);
}

TEST_F(Projection, GenerationRefusals)
{
    // Text that does not read as a percentage is refused with the percentage field named, so the
    // caller can point at that input.
    const Generacion ilegible = PrepararGeneracion(*bd, QStringLiteral("2,a"), 1, 1000);
    ASSERT_TRUE(ilegible.rechazo);
    EXPECT_EQ(ilegible.rechazo->mensaje, QStringLiteral("El porcentaje introducido no es correcto"));
    EXPECT_EQ(ilegible.rechazo->campo, Campo::PorcentajeProyeccion);

    // A table with only estimated (E) months has no published month to start from.
    auto tablas = qvtest::tablasMantenimiento();
    tablas[QStringLiteral("IPC21")] = QString::fromLatin1(qvtest::kCabeceraIPC)
        + QStringLiteral("2024,121,121,121,121,121,121,121,121,121,121,121,121,E,E,E,E,E,E,E,E,E,E,E,E\n");
    abrir(tablas);
    const Generacion sinPublicado = PrepararGeneracion(*bd, QStringLiteral("2"), 1, 1000);
    ASSERT_TRUE(sinPublicado.rechazo);
    EXPECT_EQ(sinPublicado.rechazo->mensaje, QStringLiteral("ERROR: No hay ningún índice provisional o definitivo"));
    EXPECT_EQ(sinPublicado.rechazo->campo, Campo::Ninguno);
    // No rows come back with the refusal, and TendenciaIPC fails on this table with the very same
    // message.
    EXPECT_TRUE(sinPublicado.filas.isEmpty());
    EXPECT_EQ(TendenciaIPC(*bd).mensajes, QStringList{sinPublicado.rechazo->mensaje});
}

TEST_F(Projection, AFailedGenerationLeavesTheTableAsItWas)
{
    const Generacion g = PrepararGeneracion(*bd, QStringLiteral("2,4"), 3, 1000);
    QSqlQuery q(bd->database());
    // The third year cannot be written.
    ASSERT_TRUE(q.exec(QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON \"IPC21\" WHEN NEW.\"ANY\" = 2025 "
                                      "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END")));
    // The write fails with DatabaseError, and the checks below require the file exactly as before:
    // six rows, December 2023 still 120 and January 2024 still 121, so the whole replacement must
    // be undone.
    EXPECT_THROW(bd->replaceCpiYears(g.tabla, g.filas), refdata::DatabaseError);
    EXPECT_EQ(filasEnFichero(kIPC21), 6);
    EXPECT_DOUBLE_EQ(enFichero(kIPC21, QStringLiteral("ANY"), 2023, QStringLiteral("DES")).toDouble(), 120);
    EXPECT_DOUBLE_EQ(bd->cpiYear(kIPC21, 2024)->value[0].value(), 121);
}

TEST_F(Projection, HistoricalTrends)
{
    // October 2023 (100) over October 2021 (95), in two years.
    const Tendencia ipc = TendenciaIPC(*bd);
    // (100 − 95) / 95 = 5,263 % over two years gives 2,6316 % a year: a simple yearly average
    // rounded to four decimals, not the compound 2,598 %.
    EXPECT_DOUBLE_EQ(ipc.porcentaje.value(), 2.6316);
    EXPECT_TRUE(ipc.mensajes.isEmpty());

    // 2024 (1200, 4000) over January 2014 (1000, 3200), in ten years.
    EXPECT_DOUBLE_EQ(TendenciaMinimo(*bd, kTipoGeneral).porcentaje.value(), 2);
    EXPECT_DOUBLE_EQ(TendenciaMinimo(*bd, kTipoTope).porcentaje.value(), 2.5);

    // Maximum 3000 over 2500; the minimum fell from 1000 to 800.
    const TendenciasPension p = TendenciaPensiones(*bd);
    EXPECT_DOUBLE_EQ(p.maxima.porcentaje.value(), 2);
    EXPECT_TRUE(p.maxima.mensajes.isEmpty());
    // A fall gives a trend of zero with a message, rather than a negative percentage.
    EXPECT_DOUBLE_EQ(p.minima.porcentaje.value(), 0);
    EXPECT_EQ(p.minima.mensajes, QStringList{QStringLiteral("es negativo pmin")});
}

TEST_F(Projection, TrendsFromPesetasFallingSeriesAndMissingYears)
{
    // Replaces three tables so each trend meets a different edge: a pesetas row in MIN, a missing
    // year in the CPI, and an empty maximum in PENSIONES.
    auto tablas = qvtest::tablasMantenimiento();
    // Ten years before 2004 the row is in pesetas: 60.000 are 360,61 euros.
    tablas[QStringLiteral("MIN")] = QStringLiteral(
        "ANYIMES,GEN,TOPE,EURO\n"
        "199401,60000,500000,false\n"
        "200407,460.5,2000,true\n");
    // No row two years before the last published month.
    tablas[QStringLiteral("IPC21")] = QString::fromLatin1(qvtest::kCabeceraIPC)
        + QStringLiteral("2023,99,99,99,99,99,99,99,99,99,100,,,D,D,D,D,D,D,D,D,D,P,E,E\n");
    tablas[QStringLiteral("PENSIONES")] = QStringLiteral(
        "ANYIMES,JUB65SC,PENMAX\n"
        "199001,300,\n"
        "200001,400,1800\n");
    abrir(tablas);

    const Tendencia ipc = TendenciaIPC(*bd);
    // With no 2021 row the trend is absent, not zero, and the message names the two-year
    // look-back.
    EXPECT_FALSE(ipc.porcentaje);
    EXPECT_EQ(ipc.mensajes, QStringList{QStringLiteral("Error al leeer 2 años menos")});

    // (460,5 − 360,61) / 360,61 = 27,70 % over ten years gives 2,77 %.
    EXPECT_DOUBLE_EQ(TendenciaMinimo(*bd, kTipoGeneral).porcentaje.value(), 2.77);  // 460,5 / 360,61
    const Tendencia tope = TendenciaMinimo(*bd, kTipoTope);  // 2.000 below 3.005,06
    EXPECT_DOUBLE_EQ(tope.porcentaje.value(), 0);
    EXPECT_EQ(tope.mensajes, QStringList{QStringLiteral("es negativo")});

    // A past row without the amount gives no trend, not an endless one.
    const TendenciasPension p = TendenciaPensiones(*bd);
    EXPECT_FALSE(p.maxima.porcentaje);
    EXPECT_EQ(p.maxima.mensajes, QStringList{QStringLiteral("Error al leeer 10 años menos")});
    // The minimum still has a trend: (400 − 300) / 300 / 10 = 3,3333 %.
    EXPECT_DOUBLE_EQ(p.minima.porcentaje.value(), 3.3333);
}

TEST_F(Projection, EstimatesSavedIntoTheFirstRowReachTheFillTool)
{
    // The fixture's EstimaLineal row is read first; Minimos is built over it and is still used
    // after the save without being rebuilt.
    refdata::EstimaLinealRow estimaciones = bd->estimates().value();
    Minimos minimos(*bd, estimaciones);
    // 2026 projected from 2024 by EstMinCot (3 %) twice.
    EXPECT_EQ(minimos.PonerMinimo(QStringLiteral("202601"), kTipoGeneral, true, true), QStringLiteral(" 1273,08E"));

    refdata::EstimaLinealRow nuevas = estimaciones;
    nuevas.EstMinCot = 10;
    nuevas.Actualizar = true;
    // Saving updates the single existing row rather than adding another, so the count below stays
    // 1.
    bd->saveEstimates(nuevas);
    estimaciones = bd->estimates().value();
    EXPECT_DOUBLE_EQ(estimaciones.EstMinCot, 10);
    EXPECT_TRUE(estimaciones.Actualizar);
    EXPECT_EQ(filasEnFichero(QStringLiteral("EstimaLineal")), 1);
    // 1200 × 1,1 × 1,1 = 1452: the 10 % that was saved and read back into estimaciones is what the
    // same Minimos now applies.
    EXPECT_EQ(minimos.PonerMinimo(QStringLiteral("202601"), kTipoGeneral, true, true), QStringLiteral(" 1452,00E"));

    // An empty table gets its row.
    QSqlQuery(bd->database()).exec(QStringLiteral("DELETE FROM \"EstimaLineal\""));
    // On an empty table the same call inserts the row, so the saved values can be read again.
    bd->saveEstimates(nuevas);
    EXPECT_EQ(filasEnFichero(QStringLiteral("EstimaLineal")), 1);
    EXPECT_DOUBLE_EQ(bd->estimates()->EstMinCot, 10);
}

TEST(PercentageTexts, NormalisedWhenLeftAndFilteredWhenTyped)
{
    // Each pair is a typed text and the form it takes when the field is left: spaces and trailing
    // zeros go, thousand dots are dropped, and empty or unreadable text becomes 0.
    const std::pair<const char*, const char*> textos[] = {
        {"  2,50 ", "2,5"}, {"", "0"}, {"1.234,5", "1234,5"}, {"abc", "0"}, {"3", "3"}, {"0,125", "0,125"},
    };
    for (const auto& [texto, normal] : textos)
        EXPECT_EQ(NormalizarPorcentaje(QString::fromLatin1(texto)), QString::fromLatin1(normal)) << texto;

    // While typing, a dot becomes the decimal comma; the second argument decides whether a minus
    // sign is let through, and letters and spaces are refused.
    EXPECT_EQ(TeclaPorcentaje(u'.', false), QChar(u','));
    EXPECT_EQ(TeclaPorcentaje(u'7', false), QChar(u'7'));
    EXPECT_EQ(TeclaPorcentaje(u',', false), QChar(u','));
    EXPECT_FALSE(TeclaPorcentaje(u'-', false));
    EXPECT_EQ(TeclaPorcentaje(u'-', true), QChar(u'-'));
    EXPECT_FALSE(TeclaPorcentaje(u'a', true));
    EXPECT_FALSE(TeclaPorcentaje(u' ', true));
}
