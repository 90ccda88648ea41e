#include "Interaction.h"
#include "Messages.h"
#include "Runtime.h"
#include "WaitCursor.h"
#include "support/ScriptedInteraction.h"
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestInteraction : public QObject {
    Q_OBJECT
private slots:
    void logLineKeepsOneLine_data();
    void logLineKeepsOneLine();
    void environmentSelectsTheLog();
    void boxesComeWithTheNormalCursor();
    void everyBoxCarriesTheProgramsTitle();
};

void TestInteraction::logLineKeepsOneLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("line");
    QTest::newRow("plain") << "자료를 저장했습니다." << "INFO\t자료를 저장했습니다.";
    QTest::newRow("carriage return") << "첫째\r둘째" << "INFO\t첫째\\r둘째";
    // Each break turns into a backslash and a letter of its own, so two in a row stay two and the
    // entry still fills a single line.
    QTest::newRow("double") << "a\r\rb" << "INFO\ta\\r\\rb";
    QTest::newRow("newline") << "a\nb" << "INFO\ta\\nb";
}

void TestInteraction::logLineKeepsOneLine()
{
    QFETCH(QString, text);
    QFETCH(QString, line);
    QCOMPARE(MessageLogInteraction::logLine(QStringLiteral("INFO"), text), line);
}

void TestInteraction::environmentSelectsTheLog()
{
    QTemporaryDir dir;
    const QString log = dir.path() + QStringLiteral("/messages.log");
    // Has to be in place before defaultInteraction() picks what answers the boxes.
    qputenv("GOLF_MESSAGE_LOG", log.toUtf8());
    auto previous = setInteraction(defaultInteraction());
    MsgError(QStringLiteral("하나\r둘"));
    QVERIFY(MsgYesNo(QStringLiteral("저장 하시겠습니까?")));   // the default button
    MsgInfo(QStringLiteral("끝"));
    setInteraction(std::move(previous));
    qunsetenv("GOLF_MESSAGE_LOG");
    QFile f(log);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(f.readAll()),
             QStringLiteral("ERROR\t하나\\r둘\nYESNO\t저장 하시겠습니까?\nINFO\t끝\n"));
}

void TestInteraction::boxesComeWithTheNormalCursor()
{
    ScriptScope script;
    script->allow(QStringLiteral("info")).allow(QStringLiteral("error")).allow(QStringLiteral("yesno"))
        .allow(QStringLiteral("confirm"));
    {
        WaitCursor wait;
        MsgInfo(QStringLiteral("a"));
        MsgError(QStringLiteral("b"));
        MsgAlert(QStringLiteral("c"));
        MsgYesNo(QStringLiteral("d"));
        MsgConfirm(QStringLiteral("e"));
        MsgConfirmDlg(QStringLiteral("f"));
        // the work goes on under the hourglass afterwards
        QVERIFY(QGuiApplication::overrideCursor());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    // Leaving the block destroys the WaitCursor, which has to take its override cursor off again.
    QVERIFY(!QGuiApplication::overrideCursor());
    QCOMPARE(script->transcript().size(), 6);
    for (const auto& shown : script->transcript())
        QVERIFY2(!shown.underWaitCursor, qPrintable(shown.text));
}

// The real boxes, each answered by its default button: the program's title
// on all of them, the standard confirmation included.
void TestInteraction::everyBoxCarriesTheProgramsTitle()
{
    QtInteraction ui;
    QStringList titles;
    // The zero timer is queued before the box opens and fires in the box's own event loop, while
    // the calling code is blocked. So answer() has to be called before each box, once per box.
    const auto answer = [&] {
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // A failure here leaves only the timer's lambda, not the test function.
            QVERIFY(box);
            titles << box->windowTitle();
            box->defaultButton()->click();
        });
    };
    answer();
    ui.info(QStringLiteral("a"));
    answer();
    ui.error(QStringLiteral("b"));
    answer();
    QVERIFY(ui.yesNo(QStringLiteral("c")));
    answer();
    QVERIFY(ui.confirmDlg(QStringLiteral("d")));
    QCOMPARE(titles, QStringList(4, gAppTitle));
}

QTEST_MAIN(TestInteraction)
#include "tst_interaction.moc"
