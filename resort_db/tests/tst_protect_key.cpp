// The protection key apart from the data it protects: a copy of the database
// (SQLite's file; on PostgreSQL whatever the desks' login can read) holds no
// readable protected value and not the key; without its key the program
// shows nothing protected; an older database's key is moved out once; the
// program knows whether its key fits, and without a fitting one no save
// changes a stored protected value.
#include "ProcCall.h"
#include "TestDb.h"
#include "resort_db/Demo.h"
#include "resort_db/ProtectKey.h"
#include "resort_db/SqlUtil.h"

#include <QFile>
#include <QSet>
#include <QSqlError>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QScopeGuard>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

#include <memory>

using namespace resort_db;

namespace {

const QString kKey = QStringLiteral("protect-key-test-7f3a9c");

// The protected columns of the demo that must never be readable without the key.
const QList<std::pair<QString, QString>> kProtected = {
    {"BB010MS", "ID_NO"},      {"BB010MS", "HOME_TEL"},   {"BB010MS", "HOME_ADDRESS1"}, {"BB010MS", "HOME_ADDRESS2"},
    {"BB010MS", "OFFICE_TEL"}, {"BB010MS", "MOBILE_TEL"}, {"CA020MS", "MOBILE_NO"},     {"HE010MS", "ID_NO"},
    {"HE010MS", "ACCT_NO"},    {"HE010MS", "HOME_ADDR1"}, {"HE010MS", "HOME_ADDR2"},    {"HE010MS", "TEL_NO"},
    {"HE010MS", "MOBILE_NO"},  {"IA030MS", "CARD_NO"},    {"IA035MS", "CARD_NO"},       {"HD020MS", "ID_NO"},
    {"HD050MS", "LOSS_ID_NO"}, {"HD050MS", "OFFENSE_ID_NO"},
};

QStringList column(QSqlDatabase& db, const QString& sql, const QVariantMap& params = {})
{
    QStringList out;
    QSqlQuery q = exec(db, sql, params);
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// A table name of the schema's own list, used as it is: names cannot be
// bound, so anything but a plain name stops the test.
QString plainName(const QString& table)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plain.match(table).hasMatch())
        qFatal("not a plain table name: %s", qPrintable(table));
    return table;
}

// Every text of every table, as any reader of the file sees it: through
// sqlite3 itself, without the program's functions.
QStringList sqliteTexts(const QString& path, const QStringList& tables)
{
    QStringList texts;
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        qFatal("cannot open the copy: %s", sqlite3_errmsg(h));
    for (const QString& table : tables) {
        sqlite3_stmt* st = nullptr;
        const QByteArray sql = "SELECT * FROM " + plainName(table).toUtf8();
        if (sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
            qFatal("%s: %s", sql.constData(), sqlite3_errmsg(h));
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                if (const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, c)))
                    texts << QString::fromUtf8(p, sqlite3_column_bytes(st, c));
        sqlite3_finalize(st);
    }
    sqlite3_close(h);
    return texts;
}

// Every text of every table the connection may select.
QStringList queryTexts(QSqlDatabase& db, const QStringList& tables)
{
    QStringList texts;
    for (const QString& table : tables) {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT * FROM ") + plainName(table)))
            qFatal("%s: %s", qPrintable(table), qPrintable(q.lastError().text()));
        while (q.next())
            for (int c = 0; c < q.record().count(); ++c)
                if (!q.isNull(c))
                    texts << q.value(c).toString();
    }
    return texts;
}

// The first text that holds one of `secrets`, or empty.
QString firstHolding(const QStringList& texts, const QSet<QString>& secrets)
{
    for (const QString& t : texts)
        for (const QString& s : secrets)
            if (t.contains(s))
                return QStringLiteral("%1 (in \"%2\")").arg(s, t.left(80));
    return QString();
}

}  // namespace

class TestProtectKey : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void keyIsNoSettingOfTheDatabase();
    void copyHoldsNoReadableValue();
    void withoutItsKeyNothingProtectedShows();
    void desksLoginCannotSelectTheKey();
    void protectsOnTheDatabaseSide();
    void keyFileIsTheOwnersOnly();
    void olderDatabaseGivesItsKeyUpOnce();
    void keyFileStates_data();
    void keyFileStates();
    void keyFitIsKnown_data();
    void keyFitIsKnown();
    void withoutAFittingKeyTheStoredValuesStay_data();
    void withoutAFittingKeyTheStoredValuesStay();

private:
    QSqlDatabase& db() { return m_demo->db(); }
    // Opens the demo again after its file was copied (SQLite).
    void reopen();

    QTemporaryDir m_dir;
    QString m_file;
    std::unique_ptr<TestDb> m_demo;
    QStringList m_tables;
    QSet<QString> m_clear;   // every readable text of a protected column
};

void TestProtectKey::initTestCase()
{
    m_file = m_dir.filePath("demo.db");
    m_demo = std::make_unique<TestDb>(m_file);
    QVERIFY2(m_demo->isOpen(), qPrintable(m_demo->error()));
    QString error;
    QVERIFY2(m_demo->withSchema(&error), qPrintable(error));
    DemoOptions opt;
    opt.today = QDate(2026, 5, 6);
    opt.protectKey = kKey;
    QVERIFY2(buildDemo(db(), opt, &error), qPrintable(error));
    // as golf-demo-db leaves it: the key file in the program folder
    QVERIFY2(writeProtectKeyFile(protectKeyPath(m_dir.path(), QString()), kKey, &error), qPrintable(error));
    m_tables = m_demo->tables();

    for (const auto& [table, col] : kProtected) {
        const QString sql = QStringLiteral("SELECT %1, FN_ZA010MS_04(%1) FROM %2 WHERE %1 IS NOT NULL").arg(col, table);
        QSqlQuery q = exec(db(), sql);
        while (q.next()) {
            QVERIFY2(q.value(0).toString().startsWith("E1:"), qPrintable(table + '.' + col));
            m_clear << q.value(1).toString();
        }
    }
    // card numbers, identity numbers and phones are among them
    for (const char* probe : {"SELECT FN_ZA010MS_04(CARD_NO) FROM IA030MS", "SELECT FN_ZA010MS_04(ID_NO) FROM BB010MS",
                              "SELECT FN_ZA010MS_04(MOBILE_TEL) FROM BB010MS", "SELECT FN_ZA010MS_04(ID_NO) FROM HE010MS",
                              "SELECT FN_ZA010MS_04(MOBILE_NO) FROM CA020MS"})
        QVERIFY2(!column(db(), QString::fromLatin1(probe)).join("").isEmpty(), probe);
    m_clear.remove(QString());
    // a card number as the terminal answers it is masked already ("4579-72**-****-7890"):
    // that form is the one shown and printed, outside the protected columns too
    m_clear.removeIf([](const QString& v) { return v.contains(u'*'); });
    QVERIFY(m_clear.size() > 20);
}

void TestProtectKey::cleanupTestCase()
{
    m_demo.reset();
}

void TestProtectKey::reopen()
{
    db().open();
    initConnection(db(), readProtectKeyFile(protectKeyPath(m_dir.path(), QString())));
}

void TestProtectKey::keyIsNoSettingOfTheDatabase()
{
    QCOMPARE(column(db(), "SELECT COUNT(*) FROM ZX090MS WHERE SETTING_KEY = 'PROTECT_KEY'"), QStringList{"0"});
    QCOMPARE(column(db(), "SELECT COUNT(*) FROM ZX090MS WHERE SETTING_VALUE = :K", {{"K", kKey}}), QStringList{"0"});
    // with its key the program reads what the demo protected
    QCOMPARE(column(db(), "SELECT FN_ZA010MS_04(:S) FROM DUAL", {{"S", protectText("010-1111-2222", kKey)}}),
             QStringList{"010-1111-2222"});
}

void TestProtectKey::copyHoldsNoReadableValue()
{
    QSet<QString> secrets = m_clear;
    secrets << kKey;
    if (TestDb::isPg()) {
        // what a dump made with the desks' rights holds: every table they may select
        const QStringList texts = queryTexts(db(), m_tables);
        QVERIFY(texts.size() > 1000);
        const QString found = firstHolding(texts, secrets);
        QVERIFY2(found.isEmpty(), qPrintable(found));
        return;
    }
    db().close();
    QTemporaryDir elsewhere;
    const QString copy = elsewhere.filePath("copy.db");
    QVERIFY(QFile::copy(m_file, copy));
    reopen();
    QVERIFY(!QFile::exists(protectKeyPath(elsewhere.path(), QString())));

    const QStringList texts = sqliteTexts(copy, m_tables);
    QVERIFY(texts.size() > 1000);
    const QString found = firstHolding(texts, secrets);
    QVERIFY2(found.isEmpty(), qPrintable(found));

    // nor in the file's bytes, free pages included
    QFile f(copy);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    for (const QString& s : std::as_const(secrets))
        QVERIFY2(!bytes.contains(s.toUtf8()), qPrintable(s));
}

void TestProtectKey::withoutItsKeyNothingProtectedShows()
{
    const QString sql = "SELECT FN_ZA010MS_04(CARD_NO) FROM IA030MS WHERE CARD_NO IS NOT NULL ORDER BY CARD_NO";
    const QStringList stored = column(db(), "SELECT CARD_NO FROM IA030MS WHERE CARD_NO IS NOT NULL ORDER BY CARD_NO");
    QVERIFY(!stored.isEmpty());
    QStringList keyless;
    if (TestDb::isPg()) {
        // a copy of the database restored without golf_key
        const QString name = pgtest::uniqueName("golf_keyless");
        const QString conn = pgtest::uniqueName("keyless");
        db().close();
        QString error;
        const bool made = pgtest::createDatabase(name, db().databaseName(), &error);
        reopen();
        QVERIFY2(made, qPrintable(error));
        const auto dropCopy = qScopeGuard([&] {
            QSqlDatabase::removeDatabase(conn);
            pgtest::dropDatabase(name);
        });
        {
            QSqlDatabase copy = QSqlDatabase::addDatabase("QPSQL", conn);
            copy.setDatabaseName(name);
            QVERIFY2(copy.open(), qPrintable(copy.lastError().text()));
            execPlain(copy, "DROP SCHEMA golf_key CASCADE");
            keyless = column(copy, sql);
            QCOMPARE(column(copy, "SELECT FN_ZA010MS_04_PROTECT('010-1234-5678') FROM DUAL"), QStringList{""});
            QVERIFY_THROWS_EXCEPTION(SqlError, protectedValue(copy, "010-1234-5678"));
            copy.close();
        }
    } else {
        db().close();
        QTemporaryDir elsewhere;
        const QString path = elsewhere.filePath("copy.db");
        QVERIFY(QFile::copy(m_file, path));
        reopen();
        {
            TestDb copy(path);
            QVERIFY(copy.isOpen());
            // opened as the program opens it: the key file of its folder, which is not there
            initConnection(copy.db(), readProtectKeyFile(protectKeyPath(elsewhere.path(), QString())));
            keyless = column(copy.db(), sql);
            QCOMPARE(column(copy.db(), "SELECT FN_ZA010MS_04_PROTECT('010-1234-5678') FROM DUAL"), QStringList{""});
            // a protected column is not written without the key
            QVERIFY_THROWS_EXCEPTION(SqlError, protectedValue(copy.db(), "010-1234-5678"));
        }
    }
    // neither the stored form (an editor would send it back) nor anything else
    QCOMPARE(keyless, QStringList(stored.size(), QString()));
    // and with it, as before
    QVERIFY(column(db(), sql).join("").size() > 0);
    QVERIFY(!column(db(), sql).join("").contains("E1:"));
}

void TestProtectKey::desksLoginCannotSelectTheKey()
{
    if (!TestDb::isPg())
        QSKIP("SQLite keeps the key in a file of the program folder (keyFileIsTheOwnersOnly)");
    const QString role = pgtest::uniqueName("golf_desk");
    QString error;
    QVERIFY2(pgtest::adminExec(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD 'desk-pass'").arg(role), &error),
             qPrintable(error));
    const auto dropRole = qScopeGuard([&] {
        QSqlQuery(db()).exec(QStringLiteral("DROP OWNED BY ") + role);
        pgtest::adminExec(QStringLiteral("DROP ROLE IF EXISTS ") + role);
    });
    grantDeskLogin(db(), role);

    const QString conn = pgtest::uniqueName("desk_login");
    {
        QSqlDatabase desk = QSqlDatabase::addDatabase("QPSQL", conn);
        desk.setDatabaseName(db().databaseName());
        desk.setUserName(role);
        desk.setPassword("desk-pass");
        QVERIFY2(desk.open(), qPrintable(desk.lastError().text()));
        for (const char* sql : {"SELECT KEY_VALUE FROM golf_key.PROTECT_KEY", "SELECT * FROM golf_key.protect_key",
                                "SELECT FN_PROTECT_KEY()"}) {
            QSqlQuery q(desk);
            QVERIFY2(!q.exec(QString::fromLatin1(sql)), sql);
            QVERIFY2(q.lastError().text().contains("permission denied"), qPrintable(q.lastError().text()));
        }
        // the desk decodes and protects through the functions
        const QString stored = protectText("010-5555-6666", kKey);
        QCOMPARE(column(desk, "SELECT FN_ZA010MS_04(:S) FROM DUAL", {{"S", stored}}), QStringList{"010-5555-6666"});
        QCOMPARE(protectedValue(desk, "010-5555-6666"), stored);
        // and reads no protected value any other way
        const QString found = firstHolding(queryTexts(desk, m_tables), QSet<QString>(m_clear) << kKey);
        QVERIFY2(found.isEmpty(), qPrintable(found));
        desk.close();
    }
    QSqlDatabase::removeDatabase(conn);
}

void TestProtectKey::protectsOnTheDatabaseSide()
{
    // the same form as the protect routine: the card pairing compares them
    for (const QString& plain : {QString("9410123456789012"), QString("서울특별시 강남구 테헤란로 123")})
        QCOMPARE(protectedValue(db(), plain), protectText(plain, kKey));
    QCOMPARE(protectedValue(db(), QString()), QString());
    QCOMPARE(column(db(), "SELECT FN_ZA010MS_04_PROTECT(NULL) FROM DUAL"), QStringList{""});
}

void TestProtectKey::keyFileIsTheOwnersOnly()
{
    QTemporaryDir dir;
    const QString path = protectKeyPath(dir.path(), QString());
    QCOMPARE(path, dir.filePath(kProtectKeyFileName));
    QCOMPARE(protectKeyPath(dir.path(), "keys/site.key"), dir.filePath("keys/site.key"));
    QCOMPARE(protectKeyPath(dir.path(), "/etc/golf.key"), QString("/etc/golf.key"));
    QVERIFY(writeProtectKeyFile(path, kKey));
    QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
             QFile::ReadOwner | QFile::WriteOwner);
    QCOMPARE(readProtectKeyFile(path), kKey);
    QCOMPARE(readProtectKeyFile(dir.filePath("missing.key")), QString());
    QString error;
    QVERIFY(!writeProtectKeyFile(dir.filePath("no/such/folder/k.key"), kKey, &error));
    QVERIFY(!error.isEmpty());
}

void TestProtectKey::olderDatabaseGivesItsKeyUpOnce()
{
    QTemporaryDir dir;
    const QString keyFile = protectKeyPath(dir.path(), QString());
    TestDb old(dir.filePath("old.db"));
    QVERIFY2(old.withSchema(), qPrintable(old.error()));
    if (TestDb::isPg())   // made before the key had a schema of its own
        execPlain(old.db(), "DROP SCHEMA golf_key CASCADE");
    const QString oldKey = QStringLiteral("older-key-5b21");
    const QString stored = protectText("010-7777-8888", oldKey);
    exec(old.db(), "INSERT INTO ZX090MS (SETTING_KEY, SETTING_VALUE) VALUES ('PROTECT_KEY', :K)", {{"K", oldKey}});
    const auto decoded = [&] { return column(old.db(), "SELECT FN_ZA010MS_04(:S) FROM DUAL", {{"S", stored}}); };
    // the older layout is not read any more: nothing until the key is moved
    QCOMPARE(decoded(), QStringList{QString()});

    const auto fileHolds = [&](const QString& text) {
        QFile f(dir.filePath("old.db"));
        return f.open(QIODevice::ReadOnly) && f.readAll().contains(text.toUtf8());
    };
    if (!TestDb::isPg())   // what a copy of the older file gave away
        QVERIFY(fileHolds(oldKey));

    QString error;
    QCOMPARE(moveProtectKey(old.db(), keyFile, &error), KeyMove::Moved);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(column(old.db(), "SELECT COUNT(*) FROM ZX090MS WHERE SETTING_KEY = 'PROTECT_KEY'"), QStringList{"0"});
    QCOMPARE(decoded(), QStringList{"010-7777-8888"});
    if (!TestDb::isPg()) {
        QCOMPARE(readProtectKeyFile(keyFile), oldKey);
        QVERIFY(!fileHolds(oldKey));
    } else {
        QVERIFY(!QFile::exists(keyFile));
    }

    // once: a second run finds it apart and changes nothing
    QCOMPARE(moveProtectKey(old.db(), keyFile, &error), KeyMove::AlreadyApart);
    QCOMPARE(decoded(), QStringList{"010-7777-8888"});

    // another key in the table than the one apart: refused, nothing changed
    exec(old.db(), "INSERT INTO ZX090MS (SETTING_KEY, SETTING_VALUE) VALUES ('PROTECT_KEY', 'another-key')");
    QCOMPARE(moveProtectKey(old.db(), keyFile, &error), KeyMove::Failed);
    QVERIFY2(error.contains("다른 보호 키"), qPrintable(error));
    QCOMPARE(column(old.db(), "SELECT SETTING_VALUE FROM ZX090MS WHERE SETTING_KEY = 'PROTECT_KEY'"),
             QStringList{"another-key"});
    QCOMPARE(decoded(), QStringList{"010-7777-8888"});

    TestDb none;
    QVERIFY(none.withSchema());
    QCOMPARE(moveProtectKey(none.db(), QTemporaryDir().filePath("k.key"), &error), KeyMove::NoKey);
}


namespace {
const QString kOtherKey = QStringLiteral("another-database-key-11e4");
const QString kCheckSql = QStringLiteral("SELECT SETTING_VALUE FROM ZX090MS WHERE SETTING_KEY = 'PROTECT_KEY_CHECK'");

// The caddie save as the editor runs it: in a transaction of its own,
// nothing left of a refused one; the refusal's text, empty when it saved.
QString caddySaveRefusal(QSqlDatabase& db, const proctest::Params& in)
{
    try {
        inTransaction(db, [&] { proctest::call(db, QStringLiteral("PR_HDI010_01"), in); });
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}
}  // namespace

void TestProtectKey::keyFileStates_data()
{
    QTest::addColumn<QByteArray>("content");   // "-": no file
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("state");            // KeyFileState
    QTest::newRow("owner's own") << QByteArray("k-1\n") << 0600 << int(KeyFileState::Ok);
    QTest::newRow("owner may only read") << QByteArray("k-1\n") << 0400 << int(KeyFileState::Ok);
    QTest::newRow("missing") << QByteArray("-") << 0600 << int(KeyFileState::Missing);
    QTest::newRow("empty") << QByteArray("\n") << 0600 << int(KeyFileState::Empty);
    QTest::newRow("others may read") << QByteArray("k-1\n") << 0644 << int(KeyFileState::TooOpen);
    QTest::newRow("the group may read") << QByteArray("k-1\n") << 0640 << int(KeyFileState::TooOpen);
    QTest::newRow("others may write") << QByteArray("k-1\n") << 0602 << int(KeyFileState::TooOpen);
}

// A key file is used only when it is its owner's alone, as ssh uses a
// private key; the refusal names the file and the mode it needs.
void TestProtectKey::keyFileStates()
{
    QFETCH(QByteArray, content);
    QFETCH(int, mode);
    QFETCH(int, state);
    QTemporaryDir dir;
    const QString path = dir.filePath(kProtectKeyFileName);
    if (content != "-") {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        const auto bit = [&](int b, QFileDevice::Permission p) { return mode & b ? p : QFileDevice::Permission(0); };
        QVERIFY(QFile::setPermissions(path, bit(0400, QFileDevice::ReadOwner) | bit(0200, QFileDevice::WriteOwner)
                                                | bit(040, QFileDevice::ReadGroup) | bit(020, QFileDevice::WriteGroup)
                                                | bit(04, QFileDevice::ReadOther) | bit(02, QFileDevice::WriteOther)));
    }
    const KeyFileRead read = loadProtectKeyFile(path);
    QCOMPARE(int(read.state), state);
    QCOMPARE(read.key, state == int(KeyFileState::Ok) ? QString("k-1") : QString());
    QCOMPARE(readProtectKeyFile(path), read.key);
    const QString refusal = keyFileTooOpenMessage(path);
    QVERIFY(refusal.contains(path) && refusal.contains("0600"));
}

void TestProtectKey::keyFitIsKnown_data()
{
    QTest::addColumn<QString>("key");        // the connection's key
    QTest::addColumn<bool>("older");         // the database made before its check value
    QTest::addColumn<int>("fit");            // KeyFit
    QTest::addColumn<int>("recorded");       // KeyFit after recordProtectKeyCheck
    QTest::newRow("its key") << kKey << false << int(KeyFit::Fits) << int(KeyFit::Fits);
    QTest::newRow("no key") << QString() << false << int(KeyFit::NoKey) << int(KeyFit::NoKey);
    QTest::newRow("another database's key") << kOtherKey << false << int(KeyFit::WrongKey) << int(KeyFit::WrongKey);
    QTest::newRow("older database, its key") << kKey << true << int(KeyFit::Unchecked) << int(KeyFit::Fits);
    QTest::newRow("older database, another key") << kOtherKey << true << int(KeyFit::WrongKey)
                                                  << int(KeyFit::WrongKey);
    QTest::newRow("older database, no key") << QString() << true << int(KeyFit::NoKey) << int(KeyFit::NoKey);
}

void TestProtectKey::keyFitIsKnown()
{
    QFETCH(QString, key);
    QFETCH(bool, older);
    QFETCH(int, fit);
    QFETCH(int, recorded);
    // the demo build leaves the check value, made with the key and not the key
    const QString check = column(db(), kCheckSql).value(0);
    QCOMPARE(check, protectKeyCheck(kKey));
    QVERIFY(!check.contains(kKey));
    const auto restore = qScopeGuard([&] {
        useProtectKey(db(), kKey);
        exec(db(), "DELETE FROM ZX090MS WHERE SETTING_KEY = 'PROTECT_KEY_CHECK'");
        recordProtectKeyCheck(db());
    });
    if (older)
        exec(db(), "DELETE FROM ZX090MS WHERE SETTING_KEY = 'PROTECT_KEY_CHECK'");
    useProtectKey(db(), key);
    QCOMPARE(int(protectKeyFit(db())), fit);
    QCOMPARE(int(recordProtectKeyCheck(db())), recorded);
    // a check value is written only for a key that reads the data
    const QStringList after = column(db(), kCheckSql);
    QCOMPARE(after, older && recorded != int(KeyFit::Fits) ? QStringList{} : QStringList{check});
}

void TestProtectKey::withoutAFittingKeyTheStoredValuesStay_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("refusal");   // of a protected value typed anew
    QTest::newRow("no key") << QString() << kNoProtectKeyMessage;
    QTest::newRow("another database's key") << kOtherKey << kWrongProtectKeyMessage;
}

// Caddie 00001 as the caddie editor sends it without a fitting key: its
// protected fields read empty, only the team changed.
void TestProtectKey::withoutAFittingKeyTheStoredValuesStay()
{
    QFETCH(QString, key);
    QFETCH(QString, refusal);
    const QString personal = "SELECT ID_NO, ACCT_NO, MOBILE_NO, TEL_NO, HOME_ADDR1, HOME_ADDR2 FROM HE010MS"
                             " WHERE CADY_NO = '00001'";
    const QStringList stored = proctest::rows(db(), personal);
    QVERIFY(stored.value(0).startsWith("E1:"));
    const QStringList before = proctest::rows(db(), "SELECT * FROM HE010MS WHERE CADY_NO = '00001'");
    const QString team = column(db(), "SELECT TEAM FROM HE010MS WHERE CADY_NO = '00001'").value(0);
    const auto restore = qScopeGuard([&] {
        useProtectKey(db(), kKey);
        exec(db(), "UPDATE HE010MS SET TEAM = :T WHERE CADY_NO = '00001'", {{"T", team}});
    });
    useProtectKey(db(), key);

    const QStringList protectedCols{"ID_NO", "ACCT_NO", "HOME_ADDR1", "HOME_ADDR2", "TEL_NO", "MOBILE_NO"};
    QSqlQuery row = exec(db(), "SELECT * FROM HE010MS WHERE CADY_NO = '00001'");
    QVERIFY(row.next());
    proctest::Params in;
    for (const ProcParam& param : proctest::proc("PR_HDI010_01").params) {
        const QString col = param.name.mid(1);
        if (row.record().indexOf(col) >= 0)
            in.insert(param.name, protectedCols.contains(col) ? QString() : row.value(col).toString());
    }
    in.insert("AU_EMP_NO", "G1001");
    in.insert("AU_IP", "10.0.0.9");
    in.insert("AEDITSTATUS", "1");
    // the editor reads nothing of them: neither empty nor the stored form
    for (const QString& col : protectedCols)
        QCOMPARE(column(db(), QStringLiteral("SELECT COALESCE(FN_ZA010MS_04(%1), '(none)') FROM HE010MS"
                                             " WHERE CADY_NO = '00001'").arg(col)),
                 QStringList{"(none)"});

    // a protected value typed anew is refused, nothing written
    proctest::Params typed = in;
    typed.insert("ATEAM", "9조");
    typed.insert("AMOBILE_NO", "01099998888");
    QCOMPARE(caddySaveRefusal(db(), typed), refusal);
    QCOMPARE(proctest::rows(db(), "SELECT * FROM HE010MS WHERE CADY_NO = '00001'"), before);

    in.insert("ATEAM", "9조");
    QCOMPARE(caddySaveRefusal(db(), in), QString());
    QCOMPARE(proctest::rows(db(), personal), stored);
    QCOMPARE(column(db(), "SELECT TEAM FROM HE010MS WHERE CADY_NO = '00001'"), QStringList{"9조"});
}


QTEST_GUILESS_MAIN(TestProtectKey)
#include "tst_protect_key.moc"
