/*
 * Starts TfrmZZD000 through formCreate with different argument lists and checks the outcome: a
 * connection and filled run-time values, or a StartupAbort with its error box. The password does
 * not travel in the arguments; it comes from GTUpdate.ini in the TestRuntime folder or falls back
 * to the user name, so a test writes that file before it calls formCreate. A ScriptScope, also set
 * up beforehand, collects the boxes. TestDb::isPg() decides whether the same tests run on a
 * database file or a PostgreSQL server, where TestLogin supplies a real role. The last tests
 * exercise the password scrambling and its key without a database.
 */
#include "DataModule.h"
#include "Errors.h"
#include "IniFile.h"
#include "PasswordScramble.h"
#include "Runtime.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"
#include "resort_db/tests/PgTestServer.h"
#include "platform/tests/support/QuietPort.h"
#include <QTest>
#include <stdexcept>

namespace {
const QString kStandalone =
    QStringLiteral("이 프로그램은 단독으로 실행되지 않습니다.\r메인 프로그램(Noru.exe)으로 실행하십시오.");
const QString kCannotConnect = QStringLiteral("데이터베이스와 연결할 수 없습니다.\r\r에러내용:\r");
const QString kTooManyUsers =
    QStringLiteral("현재 너무 많은 사용자가 사용 중이므로 연결할 수 없습니다.\r잠시 후 다시 시도하십시오.");

// A login of its own: on the server a role with this password (the name
// itself when none is given), dropped afterwards; on a file only the name.
class TestLogin {
public:
    explicit TestLogin(const QString& prefix, const QString& password = QString(), const QString& options = QString())
        : m_name(TestDb::isPg() ? pgtest::uniqueName(prefix) : prefix), m_password(password.isEmpty() ? m_name : password)
    {
        if (!TestDb::isPg())
            return;
        // Doubling each quote keeps the password inside its SQL literal: a'b becomes 'a''b'. The
        // name goes in unquoted, so it has to be a plain lower-case identifier, because PostgreSQL
        // folds bare names.
        QString error;
        QString quoted = m_password;
        quoted.replace(u'\'', QStringLiteral("''"));
        // The three-argument arg() fills all places in one pass, so a %1 within the password stays
        // as typed. If the role cannot be created the constructor throws, the destructor does not
        // run, and the test fails here instead of at a puzzling login error.
        if (!pgtest::adminExec(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2' %3").arg(m_name, quoted, options), &error))
            throw std::runtime_error(("cannot create a login: " + error).toStdString());
    }
    // The tests declare the login before the data module, so the module is destroyed first and the
    // role outlives it.
    ~TestLogin()
    {
        if (TestDb::isPg())
            pgtest::adminExec(QStringLiteral("DROP ROLE IF EXISTS %1").arg(m_name));
    }
    const QString& name() const { return m_name; }
    const QString& password() const { return m_password; }

private:
    // Must stay declared before m_password: members are initialised in declaration order, and the
    // password may be copied from this name.
    QString m_name;
    QString m_password;
};
} // namespace

class TestDataModule : public QObject {
    Q_OBJECT
private slots:
    void wrongArgumentCount_data();
    void wrongArgumentCount();
    void fourArgumentsConnectAndSetValues();
    void failedConnectionEndsTheStart();
    void serverRefusals_data();
    void serverRefusals();
    void emptyPassUsesUserName();
    void scrambledPassIsDecoded();
    void scrambleRoundTrip_data();
    void scrambleRoundTrip();
    void passKeyIsASetting();
};

void TestDataModule::wrongArgumentCount_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("none") << QStringList{};
    // Three and five lie on either side of the accepted four, so a check that is off by one in
    // either direction shows up.
    QTest::newRow("three") << QStringList{"golf.db", "golf", "G1001"};
    QTest::newRow("five") << QStringList{"golf.db", "golf", "G1001", "김하늘", "x"};
}

void TestDataModule::wrongArgumentCount()
{
    QFETCH(QStringList, args);
    TestRuntime rt;
    ScriptScope script;
    script->expectError(kStandalone);
    TfrmZZD000 dm;
    QVERIFY_THROWS_EXCEPTION(StartupAbort, dm.formCreate(args));
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(!dm.isConnected());
}

void TestDataModule::fourArgumentsConnectAndSetValues()
{
    TestDb db;
    TestRuntime rt;
    ScriptScope script;
    const TestLogin login(QStringLiteral("golf"));   // no GTUpdate.ini: the password is the user name
    TfrmZZD000 dm;
    dm.formCreate({db.path(), login.name(), QStringLiteral("G1001"), QStringLiteral("김하늘")});
    QVERIFY(dm.isConnected());
    QCOMPARE(gEmpNo, QStringLiteral("G1001"));
    QCOMPARE(gEmpName, QStringLiteral("김하늘"));
    QVERIFY(gExePath.endsWith(u'/'));
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

void TestDataModule::failedConnectionEndsTheStart()
{
    TestRuntime rt;
    ScriptScope script;
    // Allowed rather than expected, since the wording depends on the database; the count is
    // checked below.
    script->allow(QStringLiteral("error"));
    TfrmZZD000 dm;
    QVERIFY_THROWS_EXCEPTION(StartupAbort, dm.formCreate({QStringLiteral("missing.db"), QStringLiteral("golf"),
                                                          QStringLiteral("G1001"), QStringLiteral("김하늘")}));
    QCOMPARE(script->texts(QStringLiteral("error")).size(), 1);
    QCOMPARE(gEmpNo, QStringLiteral("G1001"));   // the run-time values are set before
    QVERIFY(!dm.isConnected());
}

void TestDataModule::emptyPassUsesUserName()
{
    TestDb db;
    TestRuntime rt;
    // The entry exists but is empty, unlike the test above with no file at all; both must end with
    // the user name as password.
    rt.writeFile(QStringLiteral("GTUpdate.ini"), "[PROGRAM]\r\nPASS=\r\n");
    const TestLogin login(QStringLiteral("golfuser"));
    TfrmZZD000 dm;
    dm.formCreate({db.path(), login.name(), QStringLiteral("G1001"), QStringLiteral("김하늘")});
    QCOMPARE(dm.GetDbPassword(), login.name());
    QCOMPARE(dm.connection().password(), login.name());
    QVERIFY(dm.isConnected());   // on a server: that password was taken
}

void TestDataModule::scrambledPassIsDecoded()
{
    TestDb db;
    TestRuntime rt;
    // No PASSKEY entry is written, so the module has to decode with kDefaultPassKey, the key used
    // here. The role gets the plain text, so on a server the login succeeds only if decoding
    // restored it exactly.
    IniFile(rt.folder() + QStringLiteral("GTUpdate.ini"))
        .writeString(QStringLiteral("PROGRAM"), QStringLiteral("PASS"), EncodeText(QStringLiteral("Tiger#2026"), kDefaultPassKey));
    const TestLogin login(QStringLiteral("golf"), QStringLiteral("Tiger#2026"));
    TfrmZZD000 dm;
    dm.formCreate({db.path(), login.name(), QStringLiteral("G1001"), QStringLiteral("김하늘")});
    QCOMPARE(dm.connection().password(), QStringLiteral("Tiger#2026"));
    QVERIFY(dm.isConnected());
}

void TestDataModule::serverRefusals_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("shown");   // the box, or its beginning followed by the server's words
    QTest::addColumn<bool>("exact");
    QTest::newRow("nobody on the port") << "host" << kCannotConnect << false;
    QTest::newRow("wrong password") << "password" << kCannotConnect << false;
    QTest::newRow("too many clients") << "limit" << kTooManyUsers << true;
}

// A server that refuses the start: its one box, the start ends, and no box
// ever shows a password (the one sent or the right one).
void TestDataModule::serverRefusals()
{
    if (!TestDb::isPg())
        QSKIP("a server's refusals; a file's are in tst_database connectFailures");
    QFETCH(QString, kind);
    QFETCH(QString, shown);
    QFETCH(bool, exact);
    TestDb db;
    TestRuntime rt;
    const QString right = QStringLiteral("Right-Pass#7351");
    // Only the "password" row sends something other than the role's password; the other rows must
    // fail for their own reason.
    const QString sent = kind == QLatin1String("password") ? QStringLiteral("Wrong-Pass#9264") : right;
    // A limit of 0 makes PostgreSQL turn away even the first session of this ordinary role, so no
    // crowd of clients is needed.
    const TestLogin login(QStringLiteral("golfdesk"), right,
                          kind == QLatin1String("limit") ? QStringLiteral("CONNECTION LIMIT 0") : QString());
    QString target = db.path();
    if (kind == QLatin1String("host")) {
        const int port = testports::quietPort();
        QVERIFY(port > 0);
        target = QStringLiteral("pg://localhost:%1/%2").arg(port).arg(db.path().section(u'/', -1));
    }
    IniFile(rt.folder() + QStringLiteral("GTUpdate.ini"))
        .writeString(QStringLiteral("PROGRAM"), QStringLiteral("PASS"), EncodeText(sent, kDefaultPassKey));
    ScriptScope script;
    script->allow(QStringLiteral("error"));
    TfrmZZD000 dm;
    QVERIFY_THROWS_EXCEPTION(StartupAbort,
                             dm.formCreate({target, login.name(), QStringLiteral("G1001"), QStringLiteral("김하늘")}));
    QVERIFY(!dm.isConnected());
    const QStringList boxes = script->texts(QStringLiteral("error"));
    // QCOMPARE leaves the function on a mismatch, so boxes[0] below is reached only when it
    // exists.
    QCOMPARE(boxes.size(), 1);
    // The size check makes sure the server's message really follows the fixed beginning.
    if (exact)
        QCOMPARE(boxes[0], shown);
    else
        QVERIFY2(boxes[0].startsWith(shown) && boxes[0].size() > shown.size(), qPrintable(boxes[0]));
    for (const QString& box : boxes) {
        QVERIFY2(!box.contains(sent) && !box.contains(right), qPrintable(box));
        // The isEmpty() test is needed because contains() is true for an empty string, which would
        // fail the check with no password shown.
        QVERIFY2(db.password().isEmpty() || !box.contains(db.password()), qPrintable(box));
    }
}

void TestDataModule::scrambleRoundTrip_data()
{
    QTest::addColumn<QString>("plain");
    QTest::newRow("short") << "abc";
    QTest::newRow("empty") << "";
    QTest::newRow("longer than the table") << "0123456789abcdefghijklmnopqrstuvwxyz-ABCDEFG";
    QTest::newRow("korean") << "비밀번호2026";
}

void TestDataModule::scrambleRoundTrip()
{
    QFETCH(QString, plain);
    const QString stored = EncodeText(plain, 4242);
    QCOMPARE(DecodeText(stored, 4242), plain);
    // An empty text has nothing to hide, so only its round trip is checked. For the rest, a key
    // just one off (4243 for 4242) must not give the text back.
    if (!plain.isEmpty()) {
        QVERIFY(stored != plain);
        QVERIFY(DecodeText(stored, 4243) != plain);
    }
}

void TestDataModule::passKeyIsASetting()
{
    TestRuntime rt;
    const QString ini = rt.folder() + QStringLiteral("GTUpdate.ini");
    // Nothing has been written to the folder yet, so this covers the fallback to the default key.
    QCOMPARE(passKeyFromIni(ini), kDefaultPassKey);
    IniFile(ini).writeString(QStringLiteral("PROGRAM"), QStringLiteral("PASSKEY"), QStringLiteral("1234"));
    QCOMPARE(passKeyFromIni(ini), quint16(1234));
}

QTEST_GUILESS_MAIN(TestDataModule)
#include "tst_datamodule.moc"
