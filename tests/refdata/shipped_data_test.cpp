// Checks of the reference database as shipped: complete, coherent, and its derived
// figures reproducible from the published series they rest on.
#include "app/modulodatos.h"
#include "common/texts.h"
#include "refdata/csv.h"
#include "refdata/plausibility.h"
#include "refdata/refdata.h"
#include "support/testing.h"
#include "common/version.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSqlQuery>
#include <cmath>
#include <map>

using namespace qv::refdata;

namespace {

const char* const kMonths[] = {"GEN", "FEB", "MAR", "ABR", "MAI", "JUN",
                               "JUL", "AGO", "SET", "OCT", "NOV", "DES"};

CsvTable readCsv(const QString& relative)
{
    QFile f(QStringLiteral(QV_DATA_DIR "/") + relative);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << relative.toStdString();
    CsvTable t;
    QString error;
    EXPECT_TRUE(parseCsv(QString::fromUtf8(f.readAll()), t, error)) << error.toStdString();
    return t;
}

// "yyyy-mm" -> value of a CPI table file.
std::map<QString, double> cpiByMonth(const QString& table)
{
    std::map<QString, double> out;
    const CsvTable t = readCsv(table + QStringLiteral(".csv"));
    for (const QStringList& row : t.rows) {
        for (int m = 0; m < 12; ++m) {
            const QString v = row[t.header.indexOf(QLatin1String(kMonths[m]))];
            if (!v.isEmpty())
                out[QStringLiteral("%1-%2").arg(row[0]).arg(m + 1, 2, 10, QLatin1Char('0'))] = v.toDouble();
        }
    }
    return out;
}

std::map<QString, double> oecdLevels()
{
    std::map<QString, double> out;
    const CsvTable t = readCsv(QStringLiteral("sources/oecd/ESPCPIALLMINMEI_jesusvillota_ESP_CPI.csv"));
    for (const QStringList& row : t.rows)
        out[row[0].left(7)] = row[1].toDouble();
    return out;
}

class ShippedData : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString error;
        db = RefData::open(QStringLiteral(QV_SHIPPED_DB), error);
        ASSERT_TRUE(db) << error.toStdString();
    }
    std::unique_ptr<RefData> db;
};

}  // namespace

TEST_F(ShippedData, StartsAndHoldsEveryTable)
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("c.ini")), QSettings::IniFormat);
    qvtest::RecordingAvisos avisos;
    qv::ModuloDatos md(qv::Paths{dir.path() + QLatin1Char('/'), dir.path(), dir.path(), {}, {}}, settings, avisos,
               QStringLiteral(QV_SHIPPED_DB));
    md.DataModuleCreate();
    EXPECT_FALSE(md.BDErronea) << avisos.mensajes.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(db->missingFromSchema().isEmpty());
    const auto control = db->control();
    ASSERT_TRUE(control);
    EXPECT_EQ(control->TIPO, QStringLiteral("QRV"));
    EXPECT_LE(control->VERMINPROG, qv::kVersionPrograma);
}

// Real history passes the check of impossible values the start-up makes: rows
// in pesetas beside rows in euros, CPI tables of different base years, the
// steps of 2008-2009, 2019 and 2022.
TEST_F(ShippedData, HoldsNoImpossibleValue)
{
    const auto v = implausibleValue(*db);
    EXPECT_FALSE(v) << v->text().toStdString();
}

TEST_F(ShippedData, NoSecretsAndNoServerToCall)
{
    for (const DatosRow& d : db->servers()) {
        EXPECT_TRUE(d.PASSWORD.isEmpty());
        EXPECT_TRUE(d.PAG_WEB_DOWN.isEmpty());
    }
}

TEST_F(ShippedData, MonthKeyedRowsAreWellFormedAndMaximumPensionAlwaysSet)
{
    const QStringList tables = {QStringLiteral("MIN"), QStringLiteral("PENSIONES"),
                                QStringLiteral("FACTORS"), QStringLiteral("INDICOR")};
    const QStringList keys = {QStringLiteral("ANYIMES"), QStringLiteral("ANYIMES"),
                              QStringLiteral("ANYMES"), QStringLiteral("DESDE")};
    for (int i = 0; i < tables.size(); ++i) {
        QSqlQuery q(db->database());
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT \"%1\" FROM \"%2\"").arg(keys[i], tables[i])));
        while (q.next()) {
            const QString key = q.value(0).toString();
            SCOPED_TRACE((tables[i] + QLatin1Char(' ') + key).toStdString());
            ASSERT_EQ(key.size(), 6);
            EXPECT_GE(key.mid(4).toInt(), 1);
            EXPECT_LE(key.mid(4).toInt(), 12);
        }
    }
    QSqlQuery q(db->database());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT \"ANYIMES\" FROM \"PENSIONES\" WHERE \"PENMAX\" IS NULL OR \"PENMAX\" <= 0")));
    EXPECT_FALSE(q.next()) << q.value(0).toString().toStdString();
}

TEST_F(ShippedData, IndicorNamesOnlyCpiTablesThatHoldItsMonths)
{
    QSqlQuery q(db->database());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT \"DESDE\" FROM \"INDICOR\"")));
    int rows = 0;
    while (q.next()) {
        ++rows;
        const QString desde = q.value(0).toString();
        const auto row = db->indicorInForce(desde);
        ASSERT_TRUE(row);
        ASSERT_TRUE(RefData::cpiTableName(row->BASE)) << row->BASE.toStdString();
        const auto year = db->cpiYear(row->BASE, desde.left(4).toInt());
        ASSERT_TRUE(year) << "no " << desde.toStdString() << " in " << row->BASE.toStdString();
        EXPECT_TRUE(year->value[desde.mid(4).toInt() - 1].has_value());
    }
    EXPECT_GE(rows, 1);
}

// INE links its base-2021 index to base 1992 with one coefficient per calendar
// month (the coefficients it publishes for rent updates across the base change).
TEST_F(ShippedData, IndicorHoldsInesMonthlyLinkCoefficients)
{
    const double ine[12] = {1.977332, 1.983464, 1.975933, 1.968810, 1.968878, 1.971159,
                            1.990145, 1.993687, 1.983476, 1.971022, 1.965383, 1.967373};
    const auto indicor = db->lastIndicor();
    ASSERT_TRUE(indicor);
    EXPECT_EQ(indicor->BASE, QStringLiteral("IPC21"));
    const CsvTable copia = readCsv(QStringLiteral("sources/ine/coeficientes_lau_base2021.csv"));
    ASSERT_EQ(copia.rows.size(), 12);
    for (int m = 0; m < 12; ++m) {
        EXPECT_DOUBLE_EQ(indicor->K[m], ine[m]) << m + 1;
        EXPECT_DOUBLE_EQ(copia.rows[m][1].toDouble(), ine[m]) << m + 1;
    }
}

// Cross-check of the coefficients with the OECD copy of INE's linked index, from
// which the link was derived before INE's were found: base 2021 = OECD x c21 (the
// ratio over every published month), base 1992 = OECD x c (INE's base-1992 annual
// averages 1993-2001 over the OECD averages of the same years). The OECD series
// splices the bases in December, so c / c21 is December's coefficient.
TEST_F(ShippedData, OecdLinkOfTheSeriesIsInesDecemberCoefficient)
{
    const auto oecd = oecdLevels();
    const auto ipc21 = cpiByMonth(QStringLiteral("IPC21"));
    double sumIpc = 0;
    double sumOecd = 0;
    for (const auto& [month, value] : ipc21) {
        // The two months of 2024 whose index is itself derived from the OECD series.
        if (month == QLatin1String("2024-10") || month == QLatin1String("2024-11") || !oecd.count(month))
            continue;
        sumIpc += value;
        sumOecd += oecd.at(month);
    }
    const double c21 = sumIpc / sumOecd;

    double sumAverages = 0;
    double sumOecdAverages = 0;
    const CsvTable averages = readCsv(QStringLiteral("sources/averages.csv"));
    for (const QStringList& row : averages.rows) {
        sumAverages += row[2].toDouble();
        double year = 0;
        for (int m = 1; m <= 12; ++m)
            year += oecd.at(QStringLiteral("%1-%2").arg(row[1]).arg(m, 2, 10, QLatin1Char('0')));
        sumOecdAverages += year / 12;
    }
    const double c = sumAverages / sumOecdAverages;
    EXPECT_NEAR(c21, 0.934115816649439, 1e-12);
    EXPECT_NEAR(c, 1.837719913751458, 1e-12);
    EXPECT_NEAR(c / c21, db->lastIndicor()->K[11], 5e-5);  // 1,9673363 and 1,967373
}

// Every published year-on-year rate (INE, November and December, 1962 on) comes
// out of the shipped indices, across the 2001/2002 change of base through the
// coefficient of each calendar month in INDICOR; so do INE's rates of January
// and July 2002 (3,1 and 3,4), the months whose seasonal profile base 2001 changed.
TEST_F(ShippedData, PublishedYearOnYearRatesAreReproduced)
{
    const auto link = db->lastIndicor();
    ASSERT_TRUE(link);
    // The index of a month, in base 1992 when the year compared with lies before 2002.
    auto index = [&](int year, int month, bool inBase92) -> double {
        if (year <= 2001)
            return db->cpiYear(QStringLiteral("IPC92"), year)->value[month - 1].value();
        const double v = db->cpiYear(link->BASE, year)->value[month - 1].value();
        return inBase92 ? v * link->K[month - 1] : v;
    };
    CsvTable rates = readCsv(QStringLiteral("sources/variations.csv"));
    ASSERT_GT(rates.rows.size(), 100);
    rates.rows.append({QStringLiteral("2002"), QStringLiteral("1"), QStringLiteral("3.1")});
    rates.rows.append({QStringLiteral("2002"), QStringLiteral("7"), QStringLiteral("3.4")});
    for (const QStringList& row : rates.rows) {
        const int year = row[0].toInt();
        const int month = row[1].toInt();
        SCOPED_TRACE(QStringLiteral("%1-%2").arg(year).arg(month).toStdString());
        const bool acrossBases = year == 2002;
        const double rate = (index(year, month, acrossBases) / index(year - 1, month, acrossBases) - 1) * 100;
        // Published with one decimal from unrounded indices; ours have three decimals.
        EXPECT_NEAR(rate, row[2].toDouble(), 0.051);
    }
}

// IPC92 is INE's base-1992 monthly table (March 1954 to December 2001) as read
// in the copy kept in sources/ine.
TEST_F(ShippedData, Ipc92IsInesPublishedTable)
{
    const CsvTable ine = readCsv(QStringLiteral("sources/ine/ipc_base1992_ine.csv"));
    int months = 0;
    for (const QStringList& row : ine.rows) {
        const auto year = db->cpiYear(QStringLiteral("IPC92"), row[0].toInt());
        ASSERT_TRUE(year) << row[0].toStdString();
        for (int m = 0; m < 12; ++m) {
            SCOPED_TRACE((row[0] + QLatin1Char('-') + QString::number(m + 1)).toStdString());
            const QString published = row[ine.header.indexOf(QLatin1String(kMonths[m]))];
            EXPECT_EQ(year->value[m].has_value(), !published.isEmpty());
            if (!published.isEmpty()) {
                EXPECT_DOUBLE_EQ(year->value[m].value_or(0), published.toDouble());
                ++months;
            }
        }
    }
    EXPECT_EQ(months, 574);  // 1954-03 ... 2001-12
    EXPECT_EQ(db->cpiYears(QStringLiteral("IPC92")).size(), 48);
    EXPECT_DOUBLE_EQ(db->cpiYear(QStringLiteral("IPC92"), 1954)->value[2].value(), 3.282);
    EXPECT_DOUBLE_EQ(db->cpiYear(QStringLiteral("IPC92"), 2001)->value[11].value(), 136.978);
}

// The base-1992 values that were derived before INE's table was found, the OECD
// linked index scaled to INE's base-1992 annual averages, cross-check it: equal
// to the thousandth in every month from 1960, except September to December 2001
// (the last provisional months of base 1992), off by one thousandth.
TEST_F(ShippedData, OecdDerivationCrossChecksTheBase1992Table)
{
    std::map<QString, double> level = oecdLevels();  // 1990 on
    std::map<QString, double> growth;
    const CsvTable g = readCsv(QStringLiteral("sources/oecd/CPALTT01ESM657N_ethanjones_spain_cpi.csv"));
    for (const QStringList& row : g.rows)
        growth[row[0].left(7)] = row[1].toDouble();
    // Backwards from January 1990 by the published month-to-month rates.
    for (int y = 1990, m = 1; y > 1960 || m > 1;) {
        const QString month = QStringLiteral("%1-%2").arg(y).arg(m, 2, 10, QLatin1Char('0'));
        if (--m == 0) {
            m = 12;
            --y;
        }
        const QString before = QStringLiteral("%1-%2").arg(y).arg(m, 2, 10, QLatin1Char('0'));
        level[before] = level.at(month) / (1 + growth.at(month) / 100);
    }
    const double c = 1.837719913751458;
    const QStringList offByOne = {QStringLiteral("2001-09"), QStringLiteral("2001-10"), QStringLiteral("2001-11"),
                                  QStringLiteral("2001-12")};
    int compared = 0;
    for (const auto& [month, ipc] : cpiByMonth(QStringLiteral("IPC92"))) {
        if (month < QLatin1String("1960-01"))
            continue;
        SCOPED_TRACE(month.toStdString());
        const double derived = qv::roundHalfAway(level.at(month) * c, 3);
        EXPECT_NEAR(ipc, derived, offByOne.contains(month) ? 0.0011 : 1e-9);
        ++compared;
    }
    EXPECT_EQ(compared, 504);
}

TEST_F(ShippedData, Ipc92MatchesTheAnnualAveragesOfIne)
{
    const CsvTable averages = readCsv(QStringLiteral("sources/averages.csv"));
    for (const QStringList& row : averages.rows) {
        const auto year = db->cpiYear(QStringLiteral("IPC92"), row[1].toInt());
        ASSERT_TRUE(year);
        double sum = 0;
        for (const auto& v : year->value)
            sum += v.value();
        EXPECT_NEAR(sum / 12, row[2].toDouble(), 0.001) << row[1].toStdString();
    }
}

// The estimation percentages are the compound yearly growth of the last ten years
// of the shipped tables themselves (see SOURCES.md).
TEST_F(ShippedData, EstimationPercentagesFollowTheLastTenYears)
{
    auto growth = [](double from, double to) {
        return std::round((std::pow(to / from, 0.1) - 1) * 10000) / 100;
    };
    const auto e = db->estimates();
    ASSERT_TRUE(e);
    EXPECT_DOUBLE_EQ(e->EstIPC, growth(db->cpiYear(QStringLiteral("IPC21"), 2015)->value[11].value(),
                                       db->cpiYear(QStringLiteral("IPC21"), 2025)->value[11].value()));
    const auto min2016 = db->minInForce(QStringLiteral("201601"));
    const auto min2026 = db->minInForce(QStringLiteral("202601"));
    EXPECT_DOUBLE_EQ(e->EstMinCot, growth(min2016->GEN.value(), min2026->GEN.value()));
    EXPECT_DOUBLE_EQ(e->EstTopeCot, growth(min2016->TOPE.value(), min2026->TOPE.value()));
    const auto pen2016 = db->pensionsInForce(QStringLiteral("201601"));
    const auto pen2026 = db->pensionsInForce(QStringLiteral("202601"));
    EXPECT_DOUBLE_EQ(e->EstTopePension, growth(pen2016->PENMAX.value(), pen2026->PENMAX.value()));
    EXPECT_DOUBLE_EQ(e->EstMinPension, growth(pen2016->JUB65CC.value(), pen2026->JUB65CC.value()));
}

// The minimum base of groups 4 to 11 of the general regime is the minimum wage
// (SMI) per day increased by one sixth, to the cent (to the peseta before 2002,
// the unit of the pesetas amounts of those years), times 30 (art. 16.2 LGSS
// 1994, art. 19.2 TRLGSS). From 2010 to 2019 the rows were read in the yearly
// contribution orders; from July 2004 RDL 3/2004 prints 572,70 itself; the
// earlier rows are the rule applied to each year's SMI.
TEST_F(ShippedData, GeneralMinimumIsTheMinimumWagePlusOneSixth)
{
    struct Fila {
        const char* desde;
        int smiDia;  // cents, pesetas before 2002
        const char* norma;
        qint64 base;  // cents, pesetas before 2002
    };
    const Fila filas[] = {
        {"199901", 2309, "SMI 1999", 80820},         {"200001", 2356, "RD 2065/1999", 82470},
        {"200101", 2404, "RD 3476/2000", 84150},     {"200201", 1474, "RD 1466/2001", 51600},
        {"200301", 1504, "RD 1426/2002", 52650},     {"200401", 1535, "RD 1793/2003", 53730},
        {"200407", 1636, "RDL 3/2004", 57270},       {"200501", 1710, "RD 2388/2004", 59850},
        {"200601", 1803, "RD 1613/2005", 63120},     {"200701", 1902, "RD 1632/2006", 66570},
        {"200801", 2000, "RD 1763/2007", 69990},     {"200901", 2080, "RD 2128/2008", 72810},
        {"201001", 2111, "RD 2030/2009", 73890},     {"201101", 2138, "RD 1795/2010", 74820},
        {"201201", 2138, "RD 1888/2011", 74820},     {"201301", 2151, "RD 1717/2012", 75300},
        {"201401", 2151, "RD 1046/2013", 75300},     {"201501", 2162, "RD 1106/2014", 75660},
        {"201601", 2184, "RD 1171/2015", 76440},     {"201701", 2359, "RD 742/2016", 82560},
        {"201801", 2453, "RD 1077/2017", 85860},     {"201901", 3000, "RD 1462/2018", 105000},
    };
    for (const Fila& f : filas) {
        SCOPED_TRACE(std::string(f.desde) + " " + f.norma);
        const QString desde = QString::fromLatin1(f.desde);
        // Halves up: per day, 7/6 of the wage in whole cents (pesetas).
        const qint64 porDia = (qint64(f.smiDia) * 7 + 3) / 6;
        EXPECT_EQ(porDia * 30, f.base);
        const auto fila = db->minInForce(desde);
        ASSERT_TRUE(fila);
        ASSERT_EQ(fila->ANYIMES, desde);
        const bool euros = desde >= QLatin1String("200201");
        EXPECT_EQ(fila->EURO, euros);
        EXPECT_EQ(qRound64(fila->GEN.value_or(0) * (euros ? 100 : 1)), f.base);
    }
}

// The table starts in 1997, with each year's maximum base of its budget law; the
// years in pesetas are marked so.
TEST_F(ShippedData, MinimumBasesFrom1997WithTheirMaximum)
{
    struct Fila {
        const char* desde;
        double tope;
        bool euro;
    };
    const Fila filas[] = {
        {"199701", 384630, false},  // Ley 12/1996 art. 89.Uno.1
        {"199801", 392700, false},  // Ley 65/1997 art. 89.Uno.1
        {"199901", 399780, false},  // Ley 49/1998 art. 91.Uno.1
        {"200001", 407790, false},  // Ley 54/1999 art. 95.Uno.1
        {"200101", 415950, false},  // Ley 13/2000: 415.950 pesetas (2.499,91 euros)
        {"200201", 2574.90, true},  // Ley 23/2001: 428.427 pesetas
    };
    QSqlQuery primera(db->database());
    ASSERT_TRUE(primera.exec(QStringLiteral("SELECT MIN(\"ANYIMES\") FROM \"MIN\"")) && primera.next());
    EXPECT_EQ(primera.value(0).toString(), QStringLiteral("199701"));
    for (const Fila& f : filas) {
        SCOPED_TRACE(f.desde);
        const auto fila = db->minInForce(QString::fromLatin1(f.desde));
        ASSERT_TRUE(fila);
        EXPECT_EQ(fila->ANYIMES, QString::fromLatin1(f.desde));
        EXPECT_DOUBLE_EQ(fila->TOPE.value_or(0), f.tope);
        EXPECT_EQ(fila->EURO, f.euro);
    }
}
