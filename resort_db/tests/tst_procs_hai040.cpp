// The desk's correction of outlet post-pay lines: which visit a line is
// charged to when its lockers are set, changed or kept, the refusals (a paid
// visit's line among them), a line the prepayment collected, a line another
// desk changed after the screen listed it, and a save of several lines that
// fails part-way or at its commit.
#include "ProcCall.h"
#include "TestDb.h"
#include "resort_db/SqlUtil.h"

#include <QTest>

using namespace resort_db;

namespace {

using proctest::Params;
using proctest::call;
using proctest::refusalOf;
using proctest::rows;
using proctest::withValues;

// The day the fixture rows, the parameters sent and the pinned clock share. Closing this day in
// HC010MS therefore closes it for each line the tests send.
const QString kDate = QStringLiteral("20250304");
// Expected refusal texts are compared in full with what refusalOf returns, so a changed word or
// space in the procedure's message fails the rows that use it.
const QString kNoOpenVisit = QStringLiteral("입력하신 확정락카번호에 정산되지 않은 내장객이 없습니다");
const QString kPrepaid = QStringLiteral("선불정산된 후불자료입니다. 선불정산을 취소한 후 수정하십시오.");
const QString kChangedElsewhere = QStringLiteral("다른 곳에서 변경된 후불자료입니다. 다시 조회하십시오.");
const QString kNotStored = QStringLiteral("저장된 후불자료가 없습니다. 다시 조회하십시오.");

// A line of the lounge's bill B001 as the screen sends it.
Params line(const QString& seqNo, const QString& status, const Params& changes = {})
{
    const Params base{{"ASALE_DATE", kDate},     {"AUPJANG_CODE", "2002"}, {"AUPJANG_NAME", "라운지"},
                      {"APOS_NO", "01"},         {"ABILL_NO", "B001"},     {"ASEQ_NO", seqNo},
                      {"ASALE_YN", "Y"},         {"ASALE_AMT", "20000"},   {"ASAVE_GUBUN", "1"},
                      {"ATEMP_LOCKER_NO", "999"}, {"AU_EMP_NO", "G1002"},  {"AU_IP", "10.0.0.2"},
                      {"AEDITSTATUS", status}};
    // An entry in changes wins over the same key in base, and a key the base lacks is added.
    // {"ASALE_AMT", "25,000"} replaces the 20000, while {"ABILL_NO", ""} sends the bill number
    // empty.
    return withValues(base, changes);
}

// The golf hotel's line E001 on the open visit 105/1 (1,000), as the screen sends it.
Params golfLine(const QString& status, const Params& changes = {})
{
    // The amount, flags, lockers and sequences equal the row that
    // prepaidLineStaysWithItsPrepayment inserts. Sent with status 1 and no changes, the line
    // therefore asks for nothing new, and each test row departs from the stored line only in the
    // keys it names.
    const Params base{{"ASALE_DATE", kDate},      {"AUPJANG_CODE", "1901"},    {"APOS_NO", "01"},
                      {"ABILL_NO", "E001"},       {"ASEQ_NO", "0001"},         {"ASALE_YN", "Y"},
                      {"ASALE_AMT", "1000"},      {"ASAVE_GUBUN", "1"},        {"ATEMP_LOCKER_NO", "105"},
                      {"ATEMP_LOCKER_SEQ", "1"},  {"ADECI_LOCKER_NO", "105"},  {"ADECI_LOCKER_SEQ", "1"},
                      {"AU_EMP_NO", "G1002"},     {"AU_IP", "10.0.0.2"},       {"AEDITSTATUS", status}};
    return withValues(base, changes);
}

// Line 0002 changed to 16,000, with the values a list showed before any
// other desk touched it.
Params listedLine(const QString& status, const Params& changes = {})
{
    const Params listed{{"ASALE_AMT", "16000"},      {"ALISTED_YN", "Y"},      {"AOLD_SALE_YN", "Y"},
                        {"AOLD_SALE_AMT", "15000"},  {"AOLD_SAVE_GUBUN", "1"}, {"AOLD_TEMP_LOCKER_NO", "999"}};
    // Three layers, the later one winning: the defaults of line, then the listed values, then the
    // caller's changes. A test row can so replace a listed value, such as AOLD_SALE_AMT by
    // "15,000", without repeating the others.
    return withValues(line("0002", status, listed), changes);
}

}  // namespace

// Qt Test runs init and cleanup around each data row, so a row starts from the same two stored
// lines and can't see what an earlier row wrote. The _data functions only build parameters and
// expected texts; they use no database.
class TestProcsHai040 : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void savesTheLine_data();
    void savesTheLine();
    void refuses_data();
    void refuses();
    void prepaidLineStaysWithItsPrepayment_data();
    void prepaidLineStaysWithItsPrepayment();
    void lineChangedElsewhereIsRefused_data();
    void lineChangedElsewhereIsRefused();
    void aFailedSaveLeavesTheLines_data();
    void aFailedSaveLeavesTheLines();

private:
    // Usable only between init and cleanup, since m_t is null outside them.
    QSqlDatabase& db() { return m_t->db(); }
    QStringList lines()
    {
        // Each stored line becomes one text with its columns joined by "|" and NULL shown as "-".
        // The last column tells who wrote the line: SYS for the fixture, G1002 for a call. There
        // is no WHERE, so an extra line in another bill would show up as well.
        return rows(db(), "SELECT SEQ_NO, SALE_YN, SALE_AMT, TEMP_LOCKER_NO, TEMP_LOCKER_SEQ, DECI_LOCKER_NO,"
                          " DECI_LOCKER_SEQ, U_EMP_NO FROM HA030MS ORDER BY SEQ_NO");
    }
    // Owned by the fixture: made in init, deleted and set back to null in cleanup.
    TestDb* m_t = nullptr;
};

// Lockers of the day: "101" settled (1) and in use again by a new guest (2),
// "105" open, "130" settled only, "120" never used. Two lines of B001: 0001
// charged to the settled visit 101/1 (paid, so no longer changed), 0002 still
// on "999" alone.
void TestProcsHai040::init()
{
    m_t = new TestDb;
    QString error;
    QVERIFY2(m_t->withSchema(&error), qPrintable(error));
    // Pinned before the first call, so that the procedures work at 15:30:00 of kDate and not at
    // the time of the test run.
    proctest::setClock(db(), kDate + "153000");
    // Both outlets have to exist, because a line for an outlet that is not in JA010MS is refused;
    // the "unknown outlet" row sends 2999 for that.
    exec(db(), "INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME) VALUES ('2002', '라운지'), ('1901', '골프텔')");
    // The first element spells out std::tuple so that the braced list gets one element type, to
    // which the other entries convert. Locker 101 has two visits, of which only number 2 is
    // unpaid, so an expected "101|2" proves that the open visit was looked up.
    for (const auto& [locker, seq, paid] : {std::tuple{"101", 1, "Y"}, {"101", 2, "N"}, {"105", 1, "N"}, {"130", 1, "Y"}})
        exec(db(),
             "INSERT INTO HA010MS (SALE_DATE, LOCKER_NO, LOCKER_SEQ, COME_COURSE, COME_TIME, PAY_YN)"
             " VALUES (:D, :L, :S, 'IC', '0714', :P)",
             {{"D", kDate}, {"L", locker}, {"S", seq}, {"P", paid}});
    // TEMP_LOCKER_SEQ is left NULL on both lines, which is why they read "999|-". U_EMP_NO 'SYS'
    // marks them as untouched until a call overwrites it with G1002.
    exec(db(),
         "INSERT INTO HA030MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SEQ_NO, SALE_YN, SALE_AMT, SAVE_GUBUN,"
         " TEMP_LOCKER_NO, DECI_LOCKER_NO, DECI_LOCKER_SEQ, U_EMP_NO)"
         " VALUES (:D, '2002', '01', 'B001', '0001', 'Y', 20000, '1', '999', '101', 1, 'SYS'),"
         "        (:D, '2002', '01', 'B001', '0002', 'Y', 15000, '1', '999', NULL, NULL, 'SYS')",
         {{"D", kDate}});
}

void TestProcsHai040::cleanup()
{
    delete m_t;
    m_t = nullptr;
}

// The bill's lines after one call.
void TestProcsHai040::savesTheLine_data()
{
    QTest::addColumn<Params>("in");
    QTest::addColumn<QStringList>("after");
    // The fixture's two lines as lines() prints them. Each row of the table gives the whole table
    // after the call, so a change to the neighbouring line fails too.
    const QString line1 = "0001|Y|20000|999|-|101|1|SYS";
    const QString line2 = "0002|Y|15000|999|-|-|-|SYS";

    // AEDITSTATUS selects the action: 2 stores a new line, 1 changes a stored one and 3 deletes
    // it.
    QTest::newRow("new on 999, no definite locker")
        << line("0003", "2") << QStringList{line1, line2, "0003|Y|20000|999|-|-|-|G1002"};
    QTest::newRow("new with a definite locker: its open visit")
        << line("0003", "2", {{"ADECI_LOCKER_NO", "105"}}) << QStringList{line1, line2, "0003|Y|20000|999|-|105|1|G1002"};
    // The sequence sent is 1 but 2 is expected: the visit is looked up from the locker, and the
    // number the screen passes along is not taken over.
    QTest::newRow("new on a locker in use again: the new guest, not the passed settled one")
        << line("0003", "2", {{"ADECI_LOCKER_NO", "101"}, {"ADECI_LOCKER_SEQ", "1"}})
        << QStringList{line1, line2, "0003|Y|20000|999|-|101|2|G1002"};
    QTest::newRow("new on a real temporary locker: its open visit")
        << line("0003", "2", {{"ATEMP_LOCKER_NO", "105"}, {"ADECI_LOCKER_NO", "105"}})
        << QStringList{line1, line2, "0003|Y|20000|105|1|105|1|G1002"};
    // A temporary locker without an open visit is accepted and its sequence stays NULL. The same
    // locker 130 as definite locker is refused in refuses_data, so the two locker fields follow
    // different rules.
    QTest::newRow("new on a temporary locker without open visit")
        << line("0003", "2", {{"ATEMP_LOCKER_NO", "130"}}) << QStringList{line1, line2, "0003|Y|20000|130|-|-|-|G1002"};
    // The thousands separator is dropped before storing: "25,000" becomes 25000.
    QTest::newRow("amount changed, lockers as they were")
        << line("0002", "1", {{"ASALE_AMT", "25,000"}}) << QStringList{line1, "0002|Y|25000|999|-|-|-|G1002"};
    // Voiding keeps the line and its amount and only turns SALE_YN to N; status 3 is what removes
    // a line.
    QTest::newRow("voided") << line("0002", "1", {{"ASALE_YN", "N"}, {"ASALE_AMT", "15000"}})
                            << QStringList{line1, "0002|N|15000|999|-|-|-|G1002"};
    QTest::newRow("definite locker entered on a 999 line: the guest in use")
        << line("0002", "1", {{"ASALE_AMT", "15000"}, {"ADECI_LOCKER_NO", "101"}})
        << QStringList{line1, "0002|Y|15000|999|-|101|2|G1002"};
    // Only the temporary side follows the new locker, here 105 with its open visit 1. The definite
    // locker stays NULL and is not filled in from it.
    QTest::newRow("temporary locker changed: its open visit")
        << line("0002", "1", {{"ATEMP_LOCKER_NO", "105"}, {"ASALE_AMT", "15000"}})
        << QStringList{line1, "0002|Y|15000|105|1|-|-|G1002"};
    QTest::newRow("deleted") << line("0002", "3") << QStringList{line1};
    // Deleting a line that is not stored passes without a refusal, whereas changing one is refused
    // as "changed, not stored" in refuses_data.
    QTest::newRow("deleted again: nothing") << line("0009", "3") << QStringList{line1, line2};
}

void TestProcsHai040::savesTheLine()
{
    QFETCH(Params, in);
    QFETCH(QStringList, after);
    call(db(), "PR_HAI040_01", in);
    // call throws when the procedure refuses, so this comparison is reached only after a
    // successful call.
    QCOMPARE(lines(), after);
}

// Each refusal raises its text and writes nothing.
void TestProcsHai040::refuses_data()
{
    QTest::addColumn<Params>("in");
    QTest::addColumn<QString>("error");
    // One text names all four key fields, whichever of them is empty, so the loop below expects
    // the same message four times.
    const QString missingKey = QStringLiteral("업장코드, POS번호, 전표번호, 순번을(를) 먼저 입력하십시오.");
    for (const char* key : {"AUPJANG_CODE", "APOS_NO", "ABILL_NO", "ASEQ_NO"})
        QTest::addRow("new without %s", key) << line("0003", "2", {{key, ""}}) << missingKey;
    QTest::newRow("unknown outlet") << line("0003", "2", {{"AUPJANG_CODE", "2999"}})
                                    << QStringLiteral("업장코드을(를) 정확히 입력하십시오.");
    QTest::newRow("changed, not stored") << line("0003", "1")
                                         << QStringLiteral("저장된 후불자료가 없습니다. 다시 조회하십시오.");
    // Locker 130 has only a paid visit and locker 120 has none at all. Both end in the same
    // message, for new lines and for changed ones.
    QTest::newRow("new on a settled locker") << line("0003", "2", {{"ADECI_LOCKER_NO", "130"}}) << kNoOpenVisit;
    QTest::newRow("new on an unused locker") << line("0003", "2", {{"ADECI_LOCKER_NO", "120"}}) << kNoOpenVisit;
    QTest::newRow("changed to a settled locker") << line("0002", "1", {{"ADECI_LOCKER_NO", "130"}}) << kNoOpenVisit;
    QTest::newRow("entered on a 999 line, unused locker") << line("0002", "1", {{"ADECI_LOCKER_NO", "120"}})
                                                          << kNoOpenVisit;
    QTest::newRow("amount not a number") << line("0002", "1", {{"ASALE_AMT", "2만"}})
                                         << QStringLiteral("금액(숫자)이 올바르지 않습니다: ASALE_AMT");
    QTest::newRow("unknown status") << line("0001", "4") << QStringLiteral("처리구분이 올바르지 않습니다: 4");
    // The line of the paid visit 101/1 stays as its settlement took it.
    const QString paid = QStringLiteral("입금이 완료된 락카번호 입니다");
    QTest::newRow("paid visit's line, amount changed")
        << line("0001", "1", {{"ASALE_AMT", "25,000"}, {"ADECI_LOCKER_NO", "101"}, {"ADECI_LOCKER_SEQ", "1"}}) << paid;
    QTest::newRow("paid visit's line, voided") << line("0001", "1", {{"ASALE_YN", "N"}, {"ADECI_LOCKER_NO", "101"}})
                                               << paid;
    // Locker 105 has an open visit, so the target alone would be acceptable. The refusal comes
    // from the visit the line is stored on, 101/1.
    QTest::newRow("paid visit's line, definite locker changed")
        << line("0001", "1", {{"ADECI_LOCKER_NO", "105"}, {"ADECI_LOCKER_SEQ", "1"}}) << paid;
    // No ADECI_LOCKER_NO is sent and the amount equals the stored 20000, so giving up the definite
    // locker is the one change asked for.
    QTest::newRow("paid visit's line, definite locker cleared") << line("0001", "1") << paid;
    // For a paid visit even the temporary locker is fixed. A line that was merely prepaid may
    // still change it, as prepaidLineStaysWithItsPrepayment_data expects.
    QTest::newRow("paid visit's line, temporary locker changed")
        << line("0001", "1", {{"ATEMP_LOCKER_NO", "105"}, {"ADECI_LOCKER_NO", "101"}, {"ADECI_LOCKER_SEQ", "1"}}) << paid;
    QTest::newRow("paid visit's line, deleted") << line("0001", "3") << paid;
    const QString closed = QStringLiteral("선택하신 영업일자는 마감이 완료되었습니다");
    QTest::newRow("closed day, new") << line("0003", "2") << closed;
    // The same change on an open day gives the paid visit's message, as the "voided" row above
    // shows. Here the closed day's text is expected, so the day has to be checked before the
    // visit.
    QTest::newRow("closed day, changed") << line("0001", "1", {{"ASALE_YN", "N"}, {"ADECI_LOCKER_NO", "101"}}) << closed;
    QTest::newRow("closed day, deleted") << line("0002", "3") << closed;
}

void TestProcsHai040::refuses()
{
    QFETCH(Params, in);
    QFETCH(QString, error);
    // The row's name drives the setup: a name that starts with "closed day" closes kDate first.
    // Renaming such a row without this prefix would run it on an open day.
    if (QString(QTest::currentDataTag()).startsWith("closed day"))
        exec(db(), "INSERT INTO HC010MS (SALE_DATE, CLOSE_YN) VALUES (:D, 'Y')", {{"D", kDate}});
    // Read after the day is closed and before the call, so the comparison below covers exactly
    // what the refused call did.
    const QStringList before = lines();
    QCOMPARE(refusalOf(db(), "PR_HAI040_01", in), error);
    QCOMPARE(lines(), before);
}

// A "1901" line the visit's prepayment collected (PREPAY_YN 'Y') keeps its
// visit, amount and validity until the prepayment is cancelled; what the
// settlement does not read (the temporary locker, a sequence sent for the
// same definite locker) still saves. The same changes of a line never
// prepaid are saved as before.
void TestProcsHai040::prepaidLineStaysWithItsPrepayment_data()
{
    QTest::addColumn<bool>("prepaid");
    QTest::addColumn<Params>("in");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("after");   // E001 "SALE_YN|SALE_AMT|TEMP|TEMP_SEQ|DECI|DECI_SEQ|PREPAY_YN"
    // The expected line after a refusal, and also after a save that changes nothing the prepayment
    // relies on.
    const QString kept = "Y|1000|105|1|105|1|Y";

    QTest::newRow("moved to another open visit") << true << golfLine("1", {{"ADECI_LOCKER_NO", "101"}}) << kPrepaid
                                                 << kept;
    // Locker 130 would be refused anyway for lack of an open visit. The text expected is the
    // prepayment's, so that check has to come first.
    QTest::newRow("moved to a locker without open visit")
        << true << golfLine("1", {{"ADECI_LOCKER_NO", "130"}}) << kPrepaid << kept;
    QTest::newRow("definite locker cleared") << true << golfLine("1", {{"ADECI_LOCKER_NO", ""}}) << kPrepaid << kept;
    QTest::newRow("amount raised") << true << golfLine("1", {{"ASALE_AMT", "4,000"}}) << kPrepaid << kept;
    // An empty amount counts as a change from 1000 and is refused, not read as "leave it as it
    // is".
    QTest::newRow("amount emptied") << true << golfLine("1", {{"ASALE_AMT", ""}}) << kPrepaid << kept;
    QTest::newRow("voided") << true << golfLine("1", {{"ASALE_YN", "N"}}) << kPrepaid << kept;
    QTest::newRow("deleted") << true << golfLine("3") << kPrepaid << kept;
    QTest::newRow("sent unchanged") << true << golfLine("1") << QString() << kept;
    // Amounts are compared as numbers: "1,000" equals the stored 1000, so nothing changes for the
    // prepayment.
    QTest::newRow("the same amount with a separator") << true << golfLine("1", {{"ASALE_AMT", "1,000"}}) << QString()
                                                      << kept;
    // The 2 that is sent is dropped. Locker 105 stays the definite locker, so the line keeps
    // sequence 1 and the save goes through.
    QTest::newRow("another sequence for the same locker")
        << true << golfLine("1", {{"ADECI_LOCKER_SEQ", "2"}}) << QString() << kept;
    QTest::newRow("temporary locker changed")
        << true << golfLine("1", {{"ATEMP_LOCKER_NO", "999"}, {"ATEMP_LOCKER_SEQ", ""}}) << QString()
        << "Y|1000|999|-|105|1|Y";
    // With PREPAY_YN 'N' the move is carried out, and the line lands on the open visit 101/2
    // although the base still sends sequence 1.
    QTest::newRow("never prepaid: moved") << false << golfLine("1", {{"ADECI_LOCKER_NO", "101"}}) << QString()
                                          << "Y|1000|105|1|101|2|N";
    QTest::newRow("never prepaid: amount raised") << false << golfLine("1", {{"ASALE_AMT", "4000"}}) << QString()
                                                  << "Y|4000|105|1|105|1|N";
    // An empty error means the call succeeded, and an empty last column means that E001 is gone,
    // as one() then has no row to show.
    QTest::newRow("never prepaid: deleted") << false << golfLine("3") << QString() << QString();
}

void TestProcsHai040::prepaidLineStaysWithItsPrepayment()
{
    QFETCH(bool, prepaid);
    QFETCH(Params, in);
    QFETCH(QString, error);
    QFETCH(QString, after);
    // E001 uses SEQ_NO 0001 just like a line of B001. A statement that looked for its line by less
    // than the full key would also hit B001, which the comparison of the other lines at the end
    // would reveal.
    exec(db(),
         "INSERT INTO HA030MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SEQ_NO, SALE_YN, SALE_AMT, SAVE_GUBUN,"
         " TEMP_LOCKER_NO, TEMP_LOCKER_SEQ, DECI_LOCKER_NO, DECI_LOCKER_SEQ, PREPAY_YN)"
         " VALUES (:D, '1901', '01', 'E001', '0001', 'Y', 1000, '1', '105', 1, '105', 1, :P)",
         {{"D", kDate}, {"P", prepaid ? "Y" : "N"}});
    // All columns of the other bill's lines, not just those lines() prints, so that a stray write
    // to an audit column is noticed as well.
    const QStringList others = rows(db(), "SELECT * FROM HA030MS WHERE BILL_NO <> 'E001' ORDER BY SEQ_NO");
    QCOMPARE(refusalOf(db(), "PR_HAI040_01", in), error);
    QCOMPARE(proctest::one(db(), "SELECT SALE_YN, SALE_AMT, TEMP_LOCKER_NO, TEMP_LOCKER_SEQ, DECI_LOCKER_NO,"
                                 " DECI_LOCKER_SEQ, PREPAY_YN FROM HA030MS WHERE BILL_NO = 'E001'"),
             after);
    QCOMPARE(rows(db(), "SELECT * FROM HA030MS WHERE BILL_NO <> 'E001' ORDER BY SEQ_NO"), others);
}

// The screen sends with a changed or deleted line the values it listed: a
// line another desk changed since (any column the update writes) is refused
// and stays as that desk left it; empty and NULL, "15,000" and 15000 are the
// same; a caller that sends no listed values overwrites as before.
namespace {

// The columns another desk may change on a line: the statement's text is made of these alone.
const QStringList kLineColumns = {"SALE_AMT", "SALE_YN", "HOTEL_RSV_NO", "HOTEL_MANAGE_NO", "HOTEL_SEQ_NO", "SAVE_GUBUN",
                                  "TEMP_LOCKER_NO", "TEMP_LOCKER_SEQ", "DECI_LOCKER_NO", "DECI_LOCKER_SEQ"};

// Another desk's change of line 0002: each column to its value, bound (empty: NULL).
void setOnLine(QSqlDatabase& db, const Params& set)
{
    QStringList assignments;
    QVariantMap values;
    for (auto it = set.cbegin(); it != set.cend(); ++it) {
        // indexOf gives -1 for an unknown key and value(-1) gives an empty text, which the check
        // below turns into a failure. Only names from kLineColumns get into the statement; the
        // values are bound.
        const QString column = kLineColumns.value(kLineColumns.indexOf(it.key()));
        QVERIFY2(!column.isEmpty(), qPrintable(it.key() + QStringLiteral(": not a column of the line")));
        assignments.append(column + QStringLiteral(" = :") + column);
        // An empty value becomes a typed null, so that clearing a column stores NULL and not an
        // empty text.
        values.insert(it.key(), it.value().isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(it.value()));
    }
    // U_EMP_NO is not touched, so the procedure can't recognise the other desk's change by the
    // user; it has to compare the column values themselves.
    exec(db, "UPDATE HA030MS SET " + assignments.join(QStringLiteral(", ")) + " WHERE SEQ_NO = '0002'", values);
}

} // namespace

void TestProcsHai040::lineChangedElsewhereIsRefused_data()
{
    QTest::addColumn<Params>("otherDesk");    // what another desk set on line 0002 after the list
    QTest::addColumn<bool>("deleted");         // another desk deleted it
    QTest::addColumn<Params>("in");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("after");   // line 0002 when saved, "" when gone

    const std::pair<const char*, Params> changes[] = {
        {"amount changed", {{"SALE_AMT", "15500"}}},
        {"voided", {{"SALE_YN", "N"}}},
        {"hotel reservation set", {{"HOTEL_RSV_NO", "H0001"}}},
        {"hotel stay set", {{"HOTEL_MANAGE_NO", "01"}}},
        {"hotel sequence set", {{"HOTEL_SEQ_NO", "1"}}},
        {"save kind changed", {{"SAVE_GUBUN", "2"}}},
        {"save kind cleared", {{"SAVE_GUBUN", ""}}},
        {"temporary locker changed", {{"TEMP_LOCKER_NO", "105"}, {"TEMP_LOCKER_SEQ", "1"}}},
        {"temporary sequence set", {{"TEMP_LOCKER_SEQ", "1"}}},
        {"definite locker set", {{"DECI_LOCKER_NO", "105"}, {"DECI_LOCKER_SEQ", "1"}}},
        {"definite sequence set", {{"DECI_LOCKER_SEQ", "2"}}},
    };
    // Each entry is tried with a change and with a delete, giving 22 rows from 11 entries. Their
    // last column is a placeholder: after a refusal the test compares all lines with their state
    // before the call instead.
    for (const auto& [what, set] : changes) {
        QTest::addRow("%s elsewhere, then changed here", what)
            << set << false << listedLine("1") << kChangedElsewhere << "";
        QTest::addRow("%s elsewhere, then deleted here", what)
            << set << false << listedLine("3") << kChangedElsewhere << "";
    }
    // A line that is already gone can't be changed, but deleting it again succeeds even when
    // listed values are sent along.
    QTest::newRow("deleted elsewhere, then changed here") << Params{} << true << listedLine("1") << kNotStored << "";
    QTest::newRow("deleted elsewhere, then deleted here") << Params{} << true << listedLine("3") << QString() << "";

    const QString saved = "0002|Y|16000|999|-|-|-|G1002";
    QTest::newRow("unchanged since the list") << Params{} << false << listedLine("1") << QString() << saved;
    QTest::newRow("unchanged since the list, deleted here")
        << Params{} << false << listedLine("3") << QString() << "";
    QTest::newRow("empty listed texts are NULL")
        << Params{} << false << listedLine("1", {{"AOLD_HOTEL_RSV_NO", ""}, {"AOLD_DECI_LOCKER_NO", ""}, {"AOLD_DECI_LOCKER_SEQ", ""}})
        << QString() << saved;
    QTest::newRow("listed amount with a separator")
        << Params{} << false << listedLine("1", {{"AOLD_SALE_AMT", "15,000"}}) << QString() << saved;
    // The listed "01" has to match the stored sequence 1, so sequences are compared as numbers.
    // ADECI_LOCKER_NO is sent too, since without it the line would lose its definite locker.
    QTest::newRow("listed sequences as numbers")
        << Params{{"DECI_LOCKER_NO", "105"}, {"DECI_LOCKER_SEQ", "1"}} << false
        << listedLine("1", {{"ADECI_LOCKER_NO", "105"}, {"AOLD_DECI_LOCKER_NO", "105"}, {"AOLD_DECI_LOCKER_SEQ", "01"}})
        << QString() << "0002|Y|16000|999|-|105|1|G1002";
    // Only the switch is removed. The AOLD_ values are still sent and no longer fit the stored
    // 15500 and kind 2, yet the line is written: without ALISTED_YN they are not looked at.
    Params unlisted = listedLine("1");
    unlisted.remove("ALISTED_YN");
    QTest::newRow("no listed values: written over")
        << Params{{"SALE_AMT", "15500"}, {"SAVE_GUBUN", "2"}} << false << unlisted << QString() << saved;
}

void TestProcsHai040::lineChangedElsewhereIsRefused()
{
    QFETCH(Params, otherDesk);
    QFETCH(bool, deleted);
    QFETCH(Params, in);
    QFETCH(QString, error);
    QFETCH(QString, after);
    // An empty set is skipped, because setOnLine would build an UPDATE with nothing to assign.
    if (deleted)
        exec(db(), "DELETE FROM HA030MS WHERE SEQ_NO = '0002'");
    else if (!otherDesk.isEmpty())
        setOnLine(db(), otherDesk);
    // Taken after the other desk's change, so a refusal has to preserve that desk's values and not
    // those of the fixture.
    const QStringList before = lines();
    QCOMPARE(refusalOf(db(), "PR_HAI040_01", in), error);
    if (!error.isEmpty()) {
        QCOMPARE(lines(), before);
        return;
    }
    const QStringList now = lines();
    QCOMPARE(now.first(), before.first());   // line 0001 untouched
    QCOMPARE(now.value(1), after);
}

// The screen's save: three logged lines in one transaction, each call atomic.
// When the second call fails, or the commit does, the lines stay as they were;
// the retry writes each line once.
void TestProcsHai040::aFailedSaveLeavesTheLines_data()
{
    QTest::addColumn<bool>("failAtCommit");
    QTest::newRow("second of three calls") << false;
    QTest::newRow("commit") << true;
}

void TestProcsHai040::aFailedSaveLeavesTheLines()
{
    QFETCH(bool, failAtCommit);
    if (failAtCommit) {
        // A deferred reference to a locker that does not exist makes the commit fail on both engines.
        if (!TestDb::isPg())
            execPlain(db(), "PRAGMA foreign_keys = ON");
        // A deferred reference is checked at COMMIT and not at the insert. All three calls succeed
        // first, so only the commit itself can fail.
        execPlain(db(), "CREATE TABLE COMMIT_GATE (LOCKER_NO TEXT REFERENCES HA200MS (LOCKER_NO)"
                        " DEFERRABLE INITIALLY DEFERRED)");
    }
    const QList<Params> save{line("0004", "2"),
                             line("0003", "2", {{"ADECI_LOCKER_NO", failAtCommit ? "105" : "130"}}),
                             line("0002", "1", {{"ADECI_LOCKER_NO", "105"}, {"ASALE_AMT", "15000"}})};
    const auto runSave = [this](const QList<Params>& calls, bool gate) {
        execPlain(db(), "BEGIN");
        try {
            for (const Params& in : calls) {
                // The same savepoint name can be used again because it is released after each
                // successful call. After a failure it is not returned to: the whole transaction is
                // rolled back below.
                execPlain(db(), "SAVEPOINT CALL_ONE");
                call(db(), "PR_HAI040_01", in);
                execPlain(db(), "RELEASE SAVEPOINT CALL_ONE");
            }
            if (gate)
                execPlain(db(), "INSERT INTO COMMIT_GATE (LOCKER_NO) VALUES ('000')");
            execPlain(db(), "COMMIT");
        } catch (const std::exception& e) {
            // A commit that fails on a deferred reference leaves SQLite's transaction open, so it
            // must be ended here before the retry can BEGIN. PostgreSQL has already ended it and
            // merely warns. The result is ignored, so the first error is the one reported.
            QSqlQuery(db()).exec(QStringLiteral("ROLLBACK"));
            return QString::fromUtf8(e.what());
        }
        return QString();
    };
    const QStringList before = lines();
    const QString error = runSave(save, failAtCommit);
    // The text of a failed commit comes from the database engine and differs between them, so it
    // is only required not to be empty.
    if (failAtCommit)
        QVERIFY(!error.isEmpty());
    else
        QCOMPARE(error, kNoOpenVisit);
    QCOMPARE(lines(), before);

    QList<Params> retry = save;
    // Locker 105 has an open visit, so the retry can succeed in both cases. The gate is off, so no
    // row enters COMMIT_GATE and the commit goes through.
    retry[1] = line("0003", "2", {{"ADECI_LOCKER_NO", "105"}});
    QCOMPARE(runSave(retry, false), QString());
    QCOMPARE(lines(), (QStringList{"0001|Y|20000|999|-|101|1|SYS", "0002|Y|15000|999|-|105|1|G1002",
                                   "0003|Y|20000|999|-|105|1|G1002", "0004|Y|20000|999|-|-|-|G1002"}));
}

// The class with Q_OBJECT is declared in this .cpp, so its moc output has to be included after it.
// This main creates a QCoreApplication and needs no display.
QTEST_GUILESS_MAIN(TestProcsHai040)
#include "tst_procs_hai040.moc"
