/*
 * Tests RefData, the typed reader of the reference database, and buildDatabase, which turns a
 * folder of CSV files into that database file. The fixture builds a small file with MIN, INDICOR
 * and IPC21 rows. Lookups by month return the row in force, and CPI lookups return a year with its
 * status letters. Edits are seen after tablesChanged, or after a short wait when another instance
 * shares the file. The rest covers table-name checks, schema completeness, refusal of unusable
 * files and the builder's error messages.
 */
#include "refdata/builder.h"
#include "refdata/refdata.h"
#include "support/testing.h"

#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QThread>

using namespace qv::refdata;

namespace {

// MIN rows sorted by month key; 200307 has EURO false, and 201001 has no GEN value, for the
// empty-cell checks.
const QString kMin = QStringLiteral(
    "ANYIMES,GEN,TOPE,EURO\n"
    "200201,100,1000,true\n"
    "200301,110,1100,true\n"
    "200307,115,1150,false\n"
    "201001,,1500,true\n");

class RefDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto tables = qvtest::minimalTables();
        tables[QStringLiteral("MIN")] = kMin;
        tables[QStringLiteral("INDICOR")] = QStringLiteral(
            "BASE,DESDE,ENE,FEB,MAR,ABR,MAY,JUN,JUL,AGO,SET,OCT,NOV,DIC\n"
            "IPC21,200201,1,2,3,4,5,6,7,8,9,10,11,12\n");
        // IPC21 with a complete 2024 (November P, December E) and a 2025 that stops after June,
        // leaving the later cells empty.
        tables[QStringLiteral("IPC21")] = QStringLiteral(
            "ANY,GEN,FEB,MAR,ABR,MAI,JUN,JUL,AGO,SET,OCT,NOV,DES,CGEN,CFEB,CMAR,CABR,CMAI,CJUN,"
            "CJUL,CAGO,CSET,COCT,CNOV,CDES\n"
            "2024,1,2,3,4,5,6,7,8,9,10,11,12,D,D,D,D,D,D,D,D,D,D,P,E\n"
            "2025,21,22,23,24,25,26,,,,,,,D,D,D,D,D,P,,,,,,\n");
        QString error;
        // The file is made inside dir, so it is removed with the fixture.
        db = RefData::open(qvtest::makeDatabase(dir.path(), tables), error);
        ASSERT_TRUE(db) << error.toStdString();
    }
    QTemporaryDir dir;
    std::unique_ptr<RefData> db;
};

}  // namespace

TEST_F(RefDataTest, RowInForceIsTheGreatestKeyNotAfterTheMonth)
{
    struct Case {
        const char* month;
        const char* key;
    };
    // A key equal to the month is in force; months before the first key fall back to the first row
    // rather than to none.
    const Case cases[] = {
        {"199912", "200201"},  // before every row: the first row
        {"200201", "200201"},  // on a key
        {"200212", "200201"},
        {"200306", "200301"},
        {"200307", "200307"},
        {"200912", "200307"},
        {"203001", "201001"},  // after the last row: the last row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.month);
        const auto row = db->minInForce(QString::fromLatin1(c.month));
        ASSERT_TRUE(row);
        EXPECT_EQ(row->ANYIMES, QString::fromLatin1(c.key));
    }
}

TEST_F(RefDataTest, TypedRowsKeepEmptyCellsEmpty)
{
    // August 2003 falls under the 200307 row: GEN is 115, EURO is false, and AUT, which the CSV
    // has no column for, is empty rather than zero.
    const auto r2003 = db->minInForce(QStringLiteral("200308"));
    ASSERT_TRUE(r2003);
    EXPECT_DOUBLE_EQ(r2003->GEN.value(), 115);
    EXPECT_FALSE(r2003->EURO);
    EXPECT_FALSE(r2003->AUT.has_value());
    const auto last = db->lastMin();
    ASSERT_TRUE(last);
    // The empty GEN cell of 201001 comes back as no value, while its TOPE reads normally.
    EXPECT_FALSE(last->GEN.has_value());
    EXPECT_DOUBLE_EQ(last->TOPE.value(), 1500);
}

TEST_F(RefDataTest, EmptyMonthTablesGiveNoRow)
{
    // Neither the factor table nor the pension table has rows here, so no month finds a row.
    EXPECT_FALSE(db->factorInForce(QStringLiteral("202001")));
    EXPECT_FALSE(db->pensionsInForce(QStringLiteral("202001")));
}

TEST_F(RefDataTest, ChangedRowsAreSeenByTheNextLookup)
{
    EXPECT_DOUBLE_EQ(db->minInForce(QStringLiteral("200201"))->GEN.value(), 100);
    // A write through RefData's own connection is read back only after tablesChanged, which the
    // test calls before the second lookup.
    db->database().exec(QStringLiteral("UPDATE \"MIN\" SET \"GEN\" = 101 WHERE \"ANYIMES\" = '200201'"));
    db->tablesChanged();
    EXPECT_DOUBLE_EQ(db->minInForce(QStringLiteral("200201"))->GEN.value(), 101);

    // Another program sharing the file.
    QString error;
    // A second RefData on the same file stands for the other program; its insert adds a key
    // earlier than all the others.
    auto other = RefData::open(db->path(), error);
    other->database().exec(QStringLiteral("INSERT INTO \"MIN\" (\"ANYIMES\", \"GEN\") VALUES ('199001', 90)"));
    // There is no tablesChanged call here: the first instance must notice the change within the
    // 300 ms pause, and 199512 then falls under the new 199001 row.
    QThread::msleep(300);
    EXPECT_DOUBLE_EQ(db->minInForce(QStringLiteral("199512"))->GEN.value(), 90);
}

TEST(RowInForceRule, OnSortedKeys)
{
    const QStringList keys = {QStringLiteral("200201"), QStringLiteral("200301"), QStringLiteral("200307")};
    // An empty key list gives -1; otherwise the result is the last key not after the month, or 0
    // before the first key.
    EXPECT_EQ(RefData::indexInForce({}, QStringLiteral("200201")), -1);
    EXPECT_EQ(RefData::indexInForce(keys, QStringLiteral("199001")), 0);
    EXPECT_EQ(RefData::indexInForce(keys, QStringLiteral("200301")), 1);
    EXPECT_EQ(RefData::indexInForce(keys, QStringLiteral("200306")), 1);
    EXPECT_EQ(RefData::indexInForce(keys, QStringLiteral("209912")), 2);
}

TEST_F(RefDataTest, IndicorBaseIsTrimmedAndCoefficientsAreInMonthOrder)
{
    // The base is padded with spaces so the lookup has to trim it.
    db->database().exec(QStringLiteral("UPDATE \"INDICOR\" SET \"BASE\" = ' IPC21 '"));
    db->tablesChanged();
    const auto i = db->indicorInForce(QStringLiteral("202412"));
    ASSERT_TRUE(i);
    EXPECT_EQ(i->BASE, QStringLiteral("IPC21"));
    // K holds ENE to DIC in order, so K[0] is January's 1 and K[11] is December's 12.
    EXPECT_DOUBLE_EQ(i->K[0], 1);
    EXPECT_DOUBLE_EQ(i->K[11], 12);
}

TEST_F(RefDataTest, CpiYearsWithStatusLetters)
{
    // The table name is matched without regard to case and comes back in upper case.
    const auto y = db->cpiYear(QStringLiteral("ipc21"), 2024);
    ASSERT_TRUE(y);
    EXPECT_EQ(y->table, QStringLiteral("IPC21"));
    EXPECT_DOUBLE_EQ(y->value[11].value(), 12);
    EXPECT_EQ(y->status[10], QStringLiteral("P"));
    EXPECT_EQ(y->status[11], QStringLiteral("E"));
    EXPECT_FALSE(db->cpiYear(QStringLiteral("IPC21"), 2030));
    const auto last = db->lastCpiYear(QStringLiteral("IPC21"));
    ASSERT_TRUE(last);
    EXPECT_EQ(last->ANY, 2025);
    // July 2025 is empty in both its value and its status.
    EXPECT_FALSE(last->value[6].has_value());
    EXPECT_TRUE(last->status[6].isEmpty());
    EXPECT_FALSE(db->lastCpiYear(QStringLiteral("IPC06")));  // empty table
}

TEST_F(RefDataTest, TableNamesFromTheDataAreCheckedNotPastedIntoSql)
{
    // A name carrying SQL, or one naming a table that is not a CPI table, throws DatabaseError
    // instead of being run.
    EXPECT_THROW(db->cpiYear(QStringLiteral("IPC21\" WHERE 1=1 --"), 2024), DatabaseError);
    EXPECT_THROW(db->cpiYear(QStringLiteral("MIN"), 2024), DatabaseError);
    // cpiTableName trims and upper-cases a name it accepts, and gives nothing for one it does not.
    EXPECT_FALSE(RefData::cpiTableName(QStringLiteral("IPC20")));
    EXPECT_EQ(RefData::cpiTableName(QStringLiteral(" ipc92 ")).value(), QStringLiteral("IPC92"));
}

TEST_F(RefDataTest, CompleteDatabaseLacksNothing)
{
    EXPECT_TRUE(db->missingFromSchema().isEmpty());
    db->database().exec(QStringLiteral("DROP TABLE \"FACTORS\""));
    // Each missing table is listed by name after the word tabla.
    EXPECT_EQ(db->missingFromSchema(), QStringList{QStringLiteral("tabla FACTORS")});
}

TEST(RefDataOpen, MissingOrForeignFilesAreRefused)
{
    QTemporaryDir dir;
    QString error;
    // Opening a missing path fails with a message and does not create the file.
    EXPECT_FALSE(RefData::open(dir.filePath(QStringLiteral("none.ABS")), error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("none.ABS"))));  // not created

    const QString text = dir.filePath(QStringLiteral("text.ABS"));
    // A text file of about 8 KB that is not a database is refused too.
    qvtest::writeFile(text, QByteArray("this is not a database, only some text\n").repeated(200));
    error.clear();
    EXPECT_FALSE(RefData::open(text, error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(DatabaseBuilder, RefusesBadCellsNamingFileAndLine)
{
    struct Case {
        const char* table;
        const char* csv;
        const char* expected;
    };
    // Each case has one bad cell or row: a letter in a number, a seven-digit month, an unknown
    // column, a short row, a non-boolean, a repeated month and an impossible date; the message
    // must name the file and line, or the field.
    const Case cases[] = {
        {"MIN", "ANYIMES,GEN\n200201,12a\n", "MIN.csv:2: GEN"},
        {"MIN", "ANYIMES,GEN\n2002011,12\n", "MIN.csv:2: ANYIMES"},
        {"MIN", "ANYIMES,NOPE\n200201,12\n", "no field NOPE"},
        {"MIN", "ANYIMES,GEN\n200201\n", "line 2"},
        {"MIN", "ANYIMES,EURO\n200201,yes\n", "MIN.csv:2: EURO"},
        {"MIN", "ANYIMES,GEN\n200201,1\n200201,2\n", "MIN.csv:3"},  // duplicate month
        {"PERCOT", "FINI,FFIN\n2020-02-30,2020-03-01\n", "PERCOT.csv:2: FINI"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.csv);
        QTemporaryDir dir;
        qvtest::writeFile(dir.filePath(QStringLiteral("csv/%1.csv").arg(QLatin1String(c.table))), c.csv);
        const QString out = dir.filePath(QStringLiteral("out.ABS"));
        const QString error = buildDatabase(dir.filePath(QStringLiteral("csv")), out);
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.expected))) << error.toStdString();
        // After any error, no output file is left behind.
        EXPECT_FALSE(QFileInfo::exists(out));
    }
}
