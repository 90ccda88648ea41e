// "지정금액분할": the part of a cell's amount, 0 up to the amount.
#include "FormSupport.h"
#include "HZH080.h"
#include "rg/RgNumEdit.h"
#include "support/ScriptedInteraction.h"
#include "support/TestUi.h"
#include <QLabel>
#include <QPushButton>
#include <QTest>

// Checks the dialog that asks for part of an amount, both by itself and through AskAssignAmount,
// which answers with an optional. The scripted tests register a handler under the dialog's object
// name before they call AskAssignAmount; the handler shows the dialog, sends the keys and hands
// back the dialog's own result.
class TestHzh080 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void looks();
    void typedPart_data();
    void typedPart();
    void closeGivesNothing();
};

void TestHzh080::looks()
{
    std::unique_ptr<TfrmHZH080> d(createForm<TfrmHZH080>());
    QCOMPARE(d->objectName(), QStringLiteral("frmHZH080"));
    QCOMPARE(d->windowTitle(), QStringLiteral("지정금액분할"));
    QCOMPARE(d->findChild<QLabel*>("lblAssignAmt")->text(), QStringLiteral("분할금액"));
    // Set before showing: the opening value and the maximum are both expected to come from it.
    d->CellAmount = 30000;
    showActive(d.get());
    // opens with the cell's amount
    QCOMPARE(d->wneAssignAmt->value(), qint64(30000));
    QCOMPARE(d->wneAssignAmt->maximum(), qint64(30000));
    QCOMPARE(d->wneAssignAmt->minimum(), qint64(0));
}

void TestHzh080::typedPart_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<qint64>("part");
    QTest::newRow("a part") << "12000" << qint64(12000);
    QTest::newRow("the whole") << "30000" << qint64(30000);
    // Zero is an answer of its own: the optional must hold 0, whereas closing leaves it empty.
    QTest::newRow("zero") << "0" << qint64(0);
    // the last key would pass the cell's amount and is refused
    QTest::newRow("more than the cell") << "45000" << qint64(4500);
    // The minus key is dropped and the digits stay, so the part never goes below the minimum of 0.
    QTest::newRow("minus is no amount") << "-5000" << qint64(5000);
}

void TestHzh080::typedPart()
{
    QFETCH(QString, typed);
    QFETCH(qint64, part);
    ScriptScope script;
    // Filled inside the handler, so the edit's value can be compared with the answer after the
    // call has returned.
    std::optional<qint64> shownValue;
    script->onDialog("frmHZH080", [&](QDialog& dlg) {
        auto& d = static_cast<TfrmHZH080&>(dlg);
        showActive(&d);
        d.wneAssignAmt->setFocus();
        // The edit already holds 30000; with all of it selected, the first key replaces that
        // instead of adding to it.
        d.wneAssignAmt->selectAll();
        QTest::keyClicks(d.wneAssignAmt, typed);
        QTest::keyClick(&d, Qt::Key_F10);
        shownValue = d.wneAssignAmt->value();
        return d.result();
    });
    const std::optional<qint64> answer = AskAssignAmount(30000);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(answer.has_value());
    QCOMPARE(*answer, part);
    QCOMPARE(*shownValue, part);
}

void TestHzh080::closeGivesNothing()
{
    ScriptScope script;
    script->onDialog("frmHZH080", [](QDialog& dlg) {
        auto& d = static_cast<TfrmHZH080&>(dlg);
        showActive(&d);
        QTest::keyClick(&d, Qt::Key_F12);
        return d.result();
    });
    QVERIFY(!AskAssignAmount(30000).has_value());
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

QTEST_MAIN(TestHzh080)
#include "tst_hzh080.moc"
