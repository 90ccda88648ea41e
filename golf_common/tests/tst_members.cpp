// The member tables and view the look-ups read: protected personal columns,
// the main member's name, and the demo members the look-ups tell apart.

#include "GolfLookups.h"
#include "HZH010.h"

#include "Demo.h"
#include "ResortDb.h"
#include "SqlQuery.h"
#include "support/TestDb.h"

#include <QTest>

namespace {

// Protects the values and, stored as PROTECT_KEY, reads them back. The two must be equal for
// decoding to work, which wrongKeyReadsNothing turns around.
const QString kKey = QStringLiteral("member-test-key");
// The day the demo data is built for. It has to agree with the TODAY setting of 20260506 in
// demoMembers.
const QDate kToday(2026, 5, 6);

// Reads one member's columns through the view, protected ones decoded.
QStringList readMember(TestDb& db, const QString& memberNo, const QStringList& columns)
{
    // This is the data module's shared query, so the closer releases it on every way out, an
    // exception from open() included. The values are copied into a list before that happens.
    SqlQuery& q = db.dm().qryQuery;
    QueryCloser closer(q);
    // Each column is wrapped in the decoding function and keeps its own name: ID_NO becomes
    // "FN_ZA010MS_04(ID_NO) AS ID_NO". The alias is what lets q.field(c) find it below.
    QStringList select;
    for (const QString& c : columns)
        select << QStringLiteral("FN_ZA010MS_04(%1) AS %1").arg(c);
    // only the test's own fixed column names go into the text
    q.setSql(QStringLiteral("SELECT %1 FROM BB010VE WHERE MEMBER_NO = :MEMBER_NO").arg(select.join(QStringLiteral(", "))));
    q.setParam("MEMBER_NO", memberNo);
    q.open();
    QStringList values;
    for (const QString& c : columns)
        values << q.field(c);
    return values;
}

// The order matters: protectedColumnsReadBack compares the result with a list of clear values in
// this same order.
const QStringList kProtected = {"ID_NO", "HOME_TEL", "HOME_ADDRESS1", "HOME_ADDRESS2", "OFFICE_TEL", "MOBILE_TEL"};

}  // namespace

// The first three tests insert members by hand to check the protected columns and the view. The
// demo tests run buildDemo on an empty TestDb and check that its members support the same
// look-ups.
class TestMembers : public QObject {
    Q_OBJECT

private slots:
    void protectedColumnsReadBack();
    void wrongKeyReadsNothing();
    void viewNamesTheMainMember();
    void demoMembers_data();
    void demoMembers();
    void demoProtectsPersonalColumns();
    void photosReadByteForByte();
};

void TestMembers::protectedColumnsReadBack()
{
    TestDb db;
    db.setSetting("PROTECT_KEY", kKey);
    // Dashes, blanks and Korean text are included because the values must come back character for
    // character, not normalised.
    const QStringList plain = {"7203151234567", "0312345678", "경기도 성남시 분당구 정자로 12", "101동 1203호",
                               "0225551234", "010-2345-6789"};
    db.insert("BB010MS", {{"MEMBER_NO", "0010010001"},
                          {"MEMBER_NAME", "김민준"},
                          {"ID_NO", resort_db::protectText(plain[0], kKey)},
                          {"HOME_TEL", resort_db::protectText(plain[1], kKey)},
                          {"HOME_ADDRESS1", resort_db::protectText(plain[2], kKey)},
                          {"HOME_ADDRESS2", resort_db::protectText(plain[3], kKey)},
                          {"OFFICE_TEL", resort_db::protectText(plain[4], kKey)},
                          {"MOBILE_TEL", resort_db::protectText(plain[5], kKey)},
                          {"USE_DATE_TO", "20301231"}});

    QCOMPARE(readMember(db, "0010010001", kProtected), plain);
    // stored protected, not as the readable text
    const QString stored = db.scalar("SELECT MOBILE_TEL FROM BB010VE WHERE MEMBER_NO = '0010010001'");
    // Reads the column without the decoding function, so this is the stored form. The prefix "E1:"
    // marks a protected value.
    QVERIFY2(stored.startsWith("E1:"), qPrintable(stored));
    QVERIFY(!stored.contains("2345"));
}

void TestMembers::wrongKeyReadsNothing()
{
    TestDb db;
    db.setSetting("PROTECT_KEY", "another-key");
    // Three cases in one row: ID_NO was protected with a different key and reads as empty,
    // HOME_TEL has no "E1:" prefix and passes through, and MOBILE_TEL was never set and reads as
    // empty.
    db.insert("BB010MS", {{"MEMBER_NO", "0010010001"},
                          {"ID_NO", resort_db::protectText("7203151234567", kKey)},
                          {"HOME_TEL", "0312345678"}});   // clear text passes unchanged
    QCOMPARE(readMember(db, "0010010001", {"ID_NO", "HOME_TEL", "MOBILE_TEL"}),
             (QStringList{"", "0312345678", ""}));
}

void TestMembers::viewNamesTheMainMember()
{
    TestDb db;
    db.insert("BB010MS", {{"MEMBER_NO", "0010010001"}, {"MEMBER_NAME", "김민준"}});
    db.insert("BB010MS", {{"MEMBER_NO", "0010010002"}, {"MEMBER_NAME", "김서연"}, {"MAIN_MEMBER_NO", "0010010001"}});
    // Points to a main member that does not exist. The view must still list this row, so the count
    // below is 3; an inner join on the main member would lose it, and the first member as well.
    db.insert("BB010MS", {{"MEMBER_NO", "0010010003"}, {"MEMBER_NAME", "김하준"}, {"MAIN_MEMBER_NO", "0010019999"}});
    QCOMPARE(db.scalar("SELECT MAIN_MEMBER_NAME FROM BB010VE WHERE MEMBER_NO = '0010010002'"), QString("김민준"));
    QCOMPARE(db.scalar("SELECT MAIN_MEMBER_NAME FROM BB010VE WHERE MEMBER_NO = '0010010001'"), QString());
    // a main member missing from the table keeps the member in the view
    QCOMPARE(db.count("BB010VE"), 3);
}

// Covers the reasons a member may not count, with names the demo data must contain. Changing those
// demo members means changing this table too.
void TestMembers::demoMembers_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("active");
    QTest::newRow("two of one name") << "김민준" << 2;
    QTest::newRow("family member") << "김서연" << 1;
    QTest::newRow("corporate bearer") << "이도윤" << 1;
    QTest::newRow("expired") << "박지호" << 0;
    QTest::newRow("ends today") << "정하은" << 0;
    QTest::newRow("cancelled") << "최예린" << 0;
    QTest::newRow("no active kind") << "한지민" << 0;
}

void TestMembers::demoMembers()
{
    QFETCH(QString, name);
    QFETCH(int, active);
    TestDb db;
    QSqlDatabase conn = db.dm().connection();
    QString error;
    resort_db::DemoOptions options;
    // The demo dates are laid out around this day. It must be the same day as TODAY below,
    // otherwise the member whose use ends today could turn active or be merely expired.
    options.today = kToday;
    options.protectKey = kKey;
    QVERIFY2(resort_db::buildDemo(conn, options, &error), qPrintable(error));
    db.setSetting("TODAY", "20260506");

    QCOMPARE(GetActiveMemberCount(name), active);
    // Goes from name to number and back to the name. This is done for a single hit only, since a
    // count of 0 leaves no number to look up.
    if (active == 1)
        QCOMPARE(GetMemberName(GetActiveMemberNo(name)), name);
}

void TestMembers::demoProtectsPersonalColumns()
{
    TestDb db;
    QSqlDatabase conn = db.dm().connection();
    resort_db::DemoOptions options;
    options.today = kToday;
    options.protectKey = kKey;
    QVERIFY(resort_db::buildDemo(conn, options));

    QCOMPARE(GetMemberName("0010060001"), QString());   // the cancelled member
    QCOMPARE(db.scalar("SELECT MAIN_MEMBER_NAME FROM BB010VE WHERE MEMBER_NO = '0010010002'"), QString("김민준"));
    QCOMPARE(db.scalar("SELECT HAVE_NAME_CHECK FROM BB010VE WHERE BUYING_CODE = 'C'"), QString("U"));
    // The test never sets PROTECT_KEY itself, so this also shows that buildDemo leaves its key
    // where the decoding function finds it.
    QCOMPARE(readMember(db, "0010010001", {"ID_NO", "MOBILE_TEL"}), (QStringList{"7203151234567", "01023456789"}));
    // every member's protected columns are stored protected
    for (const QString& c : kProtected)
        QCOMPARE(db.count("BB010MS", c + " IS NOT NULL AND " + c + " NOT LIKE 'E1:%'"), 0);
    // each membership account once, for the first eight characters of a number
    QCOMPARE(db.count("BB010MS", "SUBSTR(MEMBER_NO, 1, 8) NOT IN (SELECT MEMBER_NO FROM AA010MS)"), 0);
}

// Photos go in and come out through the data module as bytes: zero and high
// bytes intact, an empty one stored as NULL; the demo's are binary too.
void TestMembers::photosReadByteForByte()
{
    TestDb db;
    // 13 header bytes, 4 zeros and the 256 below make 273 bytes. The zeros in the middle would cut
    // the picture short if it were handled as a zero-terminated string.
    QByteArray picture = QByteArray::fromHex("ffd8ffe000104a464946000101") + QByteArray(4, '\0');
    // Appends each byte value once, ending with zero, so a lost final zero would show as well. The
    // counter is an int because an unsigned one would never drop below 0 and the loop would not
    // end.
    for (int i = 255; i >= 0; --i)
        picture.append(char(i));
    SqlQuery w(&db.dm());
    w.setSql("INSERT INTO BX010MS (MEMBER_NO, MEMBER_PHOTO) VALUES (:MEMBER_NO, :MEMBER_PHOTO)");
    // The second picture is an empty but non-null QByteArray, and it must still arrive as NULL.
    // One query serves both inserts, so both parameters are set anew on each pass.
    for (const auto& [no, bytes] : {std::pair{"0010900001", picture}, std::pair{"0010900002", QByteArray("")}}) {
        w.setParam("MEMBER_NO", no);
        w.setParamBytes("MEMBER_PHOTO", bytes);
        w.execSql();
    }
    QCOMPARE(ReadMemberPhoto("0010900001"), picture);
    QVERIFY(IsJfifPicture(ReadMemberPhoto("0010900001")));
    QVERIFY(ReadMemberPhoto("0010900002").isEmpty());
    QCOMPARE(db.count("BX010MS", "MEMBER_NO = '0010900002' AND MEMBER_PHOTO IS NULL"), 1);
    QVERIFY(ReadMemberPhoto("0010999999").isEmpty());   // no row

    QSqlDatabase conn = db.dm().connection();
    resort_db::DemoOptions options;
    options.today = kToday;
    options.protectKey = kKey;
    QVERIFY(resort_db::buildDemo(conn, options));
    // The one NULL is row 0010900002 from above, so the demo adds none. It also explains the 1
    // below: SQLite's typeof gives 'null' for it, which differs from 'blob'.
    QCOMPARE(db.count("BX010MS", "MEMBER_PHOTO IS NULL"), 1);   // ours
    // SQLite stores text in any column; PostgreSQL's column takes bytes only
    if (!TestDb::isPg())
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM BX010MS WHERE typeof(MEMBER_PHOTO) <> 'blob'"), QString("1"));
    QVERIFY(IsJfifPicture(ReadMemberPhoto("0010010001")));
    const QByteArray bitmap = ReadMemberPhoto("0010010003");
    QVERIFY(bitmap.startsWith("BM"));
    // Compares the length the database sees with the bytes read. SQLite counts a text value only
    // up to its first zero character, so a bitmap stored as text would come out shorter.
    QCOMPARE(db.scalar("SELECT LENGTH(MEMBER_PHOTO) FROM BX010MS WHERE MEMBER_NO = '0010010003'").toLongLong(),
             bitmap.size());
}

// No widgets are used here, so the variant without a GUI application is enough.
QTEST_GUILESS_MAIN(TestMembers)
#include "tst_members.moc"
