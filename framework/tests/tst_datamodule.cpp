#include "DataModule.h"
#include "Errors.h"
#include "IniFile.h"
#include "PasswordScramble.h"
#include "Runtime.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"
#include <QTest>

namespace {
const QString kStandalone =
    QStringLiteral("이 프로그램은 단독으로 실행되지 않습니다.\r메인 프로그램(Noru.exe)으로 실행하십시오.");
}

class TestDataModule : public QObject {
    Q_OBJECT
private slots:
    void wrongArgumentCount_data();
    void wrongArgumentCount();
    void fourArgumentsConnectAndSetValues();
    void failedConnectionEndsTheStart();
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
    TfrmZZD000 dm;
    dm.formCreate({db.path(), QStringLiteral("golf"), QStringLiteral("G1001"), QStringLiteral("김하늘")});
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
    rt.writeFile(QStringLiteral("GTUpdate.ini"), "[PROGRAM]\r\nPASS=\r\n");
    TfrmZZD000 dm;
    dm.formCreate({db.path(), QStringLiteral("golfuser"), QStringLiteral("G1001"), QStringLiteral("김하늘")});
    QCOMPARE(dm.GetDbPassword(), QStringLiteral("golfuser"));
    QCOMPARE(dm.connection().password(), QStringLiteral("golfuser"));
}

void TestDataModule::scrambledPassIsDecoded()
{
    TestDb db;
    TestRuntime rt;
    IniFile(rt.folder() + QStringLiteral("GTUpdate.ini"))
        .writeString(QStringLiteral("PROGRAM"), QStringLiteral("PASS"), EncodeText(QStringLiteral("Tiger#2026"), kDefaultPassKey));
    TfrmZZD000 dm;
    dm.formCreate({db.path(), QStringLiteral("golf"), QStringLiteral("G1001"), QStringLiteral("김하늘")});
    QCOMPARE(dm.connection().password(), QStringLiteral("Tiger#2026"));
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
    if (!plain.isEmpty()) {
        QVERIFY(stored != plain);
        QVERIFY(DecodeText(stored, 4243) != plain);
    }
}

void TestDataModule::passKeyIsASetting()
{
    TestRuntime rt;
    const QString ini = rt.folder() + QStringLiteral("GTUpdate.ini");
    QCOMPARE(passKeyFromIni(ini), kDefaultPassKey);
    IniFile(ini).writeString(QStringLiteral("PROGRAM"), QStringLiteral("PASSKEY"), QStringLiteral("1234"));
    QCOMPARE(passKeyFromIni(ini), quint16(1234));
}

QTEST_GUILESS_MAIN(TestDataModule)
#include "tst_datamodule.moc"
