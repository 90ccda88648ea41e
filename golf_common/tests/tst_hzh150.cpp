// Person in charge: number and password checked against the employee table.
#include "FormSupport.h"
#include "HZH150.h"
#include "IniFile.h"
#include "PasswordScramble.h"
#include "ResortDb.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"
#include "support/TestUi.h"
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// Writes what the check needs: the password key in the ini file, itself encoded, and two employees
// whose passwords are encoded with that key. The key in the ini and the one given to
// encodePassword must be the same, or the right password would be refused. Both tests call this
// before they create the form.
void seedEmployees(TestRuntime& rt, TestDb& db)
{
    IniFile ini(rt.folder() + "GTUpdate.ini");
    QVERIFY(ini.writeString("PROGRAM", "EMP_PASS_KEY", EncodeText("GoLf", kDefaultPassKey)));
    db.insert("ZA010MS", {{"EMP_NO", "G1001"}, {"EMP_NAME", "김하늘"},
                          {"PASSWORD_CODE", resort_db::encodePassword("Sky1234", "GoLf")}});
    // a password that decodes to nothing: never confirmed
    db.insert("ZA010MS", {{"EMP_NO", "G1005"}, {"EMP_NAME", "최빈칸"},
                          {"PASSWORD_CODE", resort_db::encodePassword("", "GoLf")}});
}

}  // namespace

// confirm runs one dialog per data row, from typing to F10, and retypingEmptiesTheName covers the
// name label between those steps. The name is looked up when the number field loses focus, so
// where the focus goes matters in both.
class TestHzh150 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void confirm_data();
    void confirm();
    void retypingEmptiesTheName();
};

// Each row gives the keys typed, the expected message and the field that gets the focus back. The
// refusals cover the order of the checks: the number first, then whether a password was entered,
// then whether it matches.
void TestHzh150::confirm_data()
{
    QTest::addColumn<QString>("empNo");
    QTest::addColumn<bool>("leave");       // Enter in the number field (leaves it) before the password
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("refusal");  // empty: confirmed
    QTest::addColumn<QString>("focus");    // field focused after a refusal

    QTest::newRow("right password") << "G1001" << true << "Sky1234" << "" << "";
    // One character longer than the stored password, so a comparison of just the beginning would
    // wrongly pass.
    QTest::newRow("wrong password") << "G1001" << true << "Sky12345" << "비밀번호가 일치하지 않습니다"
                                    << "edtPassWork";
    QTest::newRow("letter case differs") << "G1001" << true << "sky1234" << "비밀번호가 일치하지 않습니다"
                                         << "edtPassWork";
    // A valid password is typed as well, yet the message is about the number, which shows that the
    // number is checked first.
    QTest::newRow("no number") << "" << true << "Sky1234" << "취소자ID을(를) 먼저 입력하십시오." << "edtEmpNo";
    QTest::newRow("not an employee") << "G9999" << true << "Sky1234" << "취소자ID을(를) 정확히 입력하십시오."
                                     << "edtEmpNo";
    // Nothing has looked the number up yet, as the focus never left the field. F10 must then
    // refuse even a number that exists. The password stays empty because the test types it only
    // after leaving the field.
    QTest::newRow("number typed, field not left") << "G1001" << false << "" << "취소자ID을(를) 정확히 입력하십시오."
                                                  << "edtEmpNo";
    QTest::newRow("no password") << "G1001" << true << "" << "비밀번호을(를) 먼저 입력하십시오." << "edtPassWork";
    // Empty input against an empty stored password could compare as equal. The message asks for a
    // password, so the input is refused before any comparison.
    QTest::newRow("empty stored password") << "G1005" << true << "" << "비밀번호을(를) 먼저 입력하십시오."
                                           << "edtPassWork";
}

void TestHzh150::confirm()
{
    // QFETCH finds the value by column name and type, so these must match the addColumn calls.
    QFETCH(QString, empNo);
    QFETCH(bool, leave);
    QFETCH(QString, password);
    QFETCH(QString, refusal);
    QFETCH(QString, focus);
    TestRuntime rt;
    TestDb db;
    seedEmployees(rt, db);
    std::unique_ptr<TfrmHZH150> d(createForm<TfrmHZH150>());
    QCOMPARE(d->windowTitle(), QStringLiteral("담당자 확인"));
    QCOMPARE(d->edtPassWork->echoMode(), QLineEdit::Password);
    showActive(d.get());
    d->edtEmpNo->setFocus();
    QTest::keyClicks(d->edtEmpNo, empNo);
    if (leave) {
        QTest::keyClick(d->edtEmpNo, Qt::Key_Return);   // Enter moves on, which leaves the field
        // Checked before the password is typed, so a focus that failed to move is reported here
        // and not as a wrong password later.
        QCOMPARE(QApplication::focusWidget(), d->edtPassWork);
        QTest::keyClicks(d->edtPassWork, password);
    }
    ScriptScope script;
    if (!refusal.isEmpty())
        script->expectInfo(refusal);
    // The key goes to whichever field has the focus, the number field when it was not left and the
    // password field otherwise, so F10 has to work from both.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    if (refusal.isEmpty()) {
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QCOMPARE(d->EmpNo, QStringLiteral("G1001"));
        QCOMPARE(d->EmpName, QStringLiteral("김하늘"));
        return;
    }
    QVERIFY(d->isVisible());
    QCOMPARE(d->result(), 0);
    // The number typed may be a valid one, but EmpNo and EmpName are filled only on confirmation.
    // A caller cannot pick up an unconfirmed person from them.
    QVERIFY(d->EmpNo.isEmpty());
    QVERIFY(d->EmpName.isEmpty());
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    // the password typed is not echoed anywhere visible
    if (!password.isEmpty())
        for (QLabel* l : d->findChildren<QLabel*>())
            QVERIFY(!l->text().contains(password));
}

void TestHzh150::retypingEmptiesTheName()
{
    TestRuntime rt;
    TestDb db;
    seedEmployees(rt, db);
    std::unique_ptr<TfrmHZH150> d(createForm<TfrmHZH150>());
    showActive(d.get());
    d->edtEmpNo->setFocus();
    QTest::keyClicks(d->edtEmpNo, "G1001");
    // Moving the focus away is what triggers the lookup. The name then appears without any
    // password having been entered.
    d->edtPassWork->setFocus();
    QCOMPARE(d->wlbEmpName->text(), QStringLiteral("김하늘"));
    d->edtEmpNo->setFocus();
    // One edit is enough to clear the label, so the name of the earlier employee never stands
    // beside a changed number.
    QTest::keyClick(d->edtEmpNo, Qt::Key_Backspace);
    QCOMPARE(d->wlbEmpName->text(), QString());
    // Close leaves without a result
    ScriptScope script;
    QTest::keyClick(d->edtEmpNo, Qt::Key_F12);
    // F12 rejects the dialog, and EmpNo stays empty although a valid number had been looked up
    // before.
    QCOMPARE(d->result(), int(QDialog::Rejected));
    QVERIFY(d->EmpNo.isEmpty());
}

QTEST_MAIN(TestHzh150)
#include "tst_hzh150.moc"
