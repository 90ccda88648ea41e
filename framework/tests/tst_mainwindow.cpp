/*
 * Tests the framework's main window with fake screens: menus and rights, tabs, closing, resizing,
 * messages from other processes and RFID input. Desk holds the settings, database and window of
 * one test; settings files have to be written before make(), because formCreate() runs there.
 * FakeScreen records what reaches it, while gCloseAsked keeps the codes of screens asked to close
 * even after they are deleted. init() clears that list and gRfidTag, which would otherwise carry
 * over from one test to the next.
 */
#include "FormSupport.h"
#include "LocalMessenger.h"
#include "Runtime.h"
#include "SerialPort.h"
#include "WinMsg.h"
#include "ZZMain.h"
#include "support/MenuFixture.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"
#include <QCloseEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

// Codes whose screens were asked to close, in order (a screen may be gone
// by the time the test looks).
QStringList gCloseAsked;

// A hosted screen keeping the close protocol: it refuses the close event
// and asks the main window to take its tab away, unless told to refuse.
class FakeScreen : public QWidget {
public:
    explicit FakeScreen(const QString& code) : m_code(code)
    {
        setObjectName(QStringLiteral("frm") + code);
        auto* layout = new QVBoxLayout(this);
        first = new QLineEdit(this);
        second = new QLineEdit(this);
        layout->addWidget(first);
        layout->addWidget(second);
    }

    bool refuse = false;
    bool acceptPlainly = false;   // ignores the protocol and just closes
    QLineEdit* first;
    QLineEdit* second;
    QStringList tags;       // gRfidTag at every WM_RFID_TAG
    QList<QSize> resizes;   // every WM_SCREEN_RESIZE

protected:
    bool event(QEvent* e) override
    {
        // Two messages are taken and recorded here; other events go on to QWidget. The resize
        // message carries the width in wParam and the height in lParam.
        if (WinMsgEvent::isWinMsg(e)) {
            auto* msg = static_cast<WinMsgEvent*>(e);
            if (msg->id() == WM_RFID_TAG) {
                tags.append(gRfidTag);
                return true;
            }
            if (msg->id() == WM_SCREEN_RESIZE) {
                resizes.append(QSize(int(msg->wParam()), int(msg->lParam())));
                resize(int(msg->wParam()), int(msg->lParam()));
                return true;
            }
        }
        return QWidget::event(e);
    }
    void closeEvent(QCloseEvent* e) override
    {
        // Recorded before any decision, so refused and plainly accepted closes count as asked too.
        gCloseAsked.append(m_code);
        if (acceptPlainly) {
            e->accept();
            return;
        }
        // The event is refused even when the screen is willing to go: the main window takes the
        // tab away on WM_SCREEN_CLOSE instead. The refusal has to come before that message,
        // because its handling may already have given the screen up.
        e->ignore();
        if (refuse)
            return;
        sendWinMsg(window(), WM_SCREEN_CLOSE);   // touch nothing after this
    }

private:
    QString m_code;
};

// The framework's main window with screens for P01..P05.
class TestMain : public TfrmZZMain {
public:
    QStringList created;
    QWidget* createProgram(const QString& code) override
    {
        // Codes match exactly, so p01 is as unknown as P99. Null tells the main window that there
        // is no screen.
        static const QStringList known = {"P01", "P02", "P03", "P04", "P05"};
        if (!known.contains(code))
            return nullptr;
        // Only codes that got a screen are listed, so a test can tell a program brought forward
        // from one created anew.
        created.append(code);
        return new FakeScreen(code);
    }
    // The unchecked cast holds because createProgram() makes nothing but FakeScreen; the index
    // must be that of an open tab.
    FakeScreen* screen(int i) const { return static_cast<FakeScreen*>(screenAt(i)); }
};

// Channel names of this test process, so parallel runs and a real launcher
// never meet.
QString ownName(const char* what)
{
    return QStringLiteral("GolfMainTest_") + QLatin1String(what) + u'_'
           + QString::number(QCoreApplication::applicationPid());
}

QString programIni()
{
    return programBaseName() + QStringLiteral(".ini");
}

QString limitText(int n)
{
    return QStringLiteral("최대 %1개의 프로그램만 동시에 실행할 수 있습니다.").arg(n);
}

QString rfidPortText(int n)
{
    return QStringLiteral("RFID리더 포트(COM%1)를 열 수 없습니다.\r해당 포트를 다른 장치나 프로그램에서 사용중일 수 있습니다.")
        .arg(n);
}

bool hasIcon(const QIcon& icon, const QIcon& marker)
{
    // QIcon has no comparison operator. Copies of one icon share a cache key, so equal keys mean
    // the same icon.
    return icon.cacheKey() == marker.cacheKey();
}

void runDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Settings files, database, menus and rights for one test; the main window
// is made by make() once the test has written its settings.
struct Desk {
    TestRuntime runtime;
    TestDb db;
    std::unique_ptr<TestMain> main;

    Desk() { fillMenuFixture(db, gEmpNo); }
    ~Desk()
    {
        main.reset();
        runDeferredDeletes();
    }
    TestMain& make()
    {
        main = std::make_unique<TestMain>();
        // Both names go in before formCreate(), so that the window is set up with the test's own
        // channels.
        main->setLauncherClass(ownName("Launcher"));
        main->setMessengerName(ownName("Main"));
        main->formCreate();
        return *main;
    }
    void showActive()
    {
        main->resize(1100, 800);
        main->show();
        main->activateWindow();
        // A failed QVERIFY returns only from this helper, so the calling test runs on, marked as
        // failed. The key and focus checks need the window to be active.
        QVERIFY(QTest::qWaitForWindowActive(main.get()));
    }
};

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void menuFollowsTheRights();
    void openProgramActivatesItsTab();
    void programCountLimits();
    void captionLosesItsAccelerator_data();
    void captionLosesItsAccelerator();
    void codeWithoutScreenOpensNothing_data();
    void codeWithoutScreenOpensNothing();
    void screenIsHostedOnItsTab();
    void f12ClosesTheActiveScreen();
    void screenThatJustClosesLosesItsTab();
    void closingTheMainWindow_data();
    void closingTheMainWindow();
    void resizeReachesEveryScreen();
    void openProgramFromAnotherProcess();
    void rfidAnnouncesCompleteTags_data();
    void rfidAnnouncesCompleteTags();
    void rfidWithoutTabForgets();
    void rfidPortThatCannotBeOpened();
    void rfidReaderOnASerialDevice();
};

void TestMainWindow::initTestCase()
{
    installFontSubstitutions();
}

void TestMainWindow::init()
{
    gCloseAsked.clear();
    gRfidTag.clear();
}

void TestMainWindow::menuFollowsTheRights()
{
    Desk desk;
    ScriptScope script;
    TestMain& main = desk.make();

    QStringList tops;
    QMenu* front = nullptr;
    for (QAction* a : main.menuBar()->actions()) {
        tops.append(a->text());
        if (a->text() == QStringLiteral("프론트"))
            front = a->menu();
    }
    // P04 is granted by the level but removed personally: its menu goes too.
    QCOMPARE(tops, (QStringList{"프론트", "창(&W)"}));
    QVERIFY(front);
    QStringList codes;
    for (QAction* a : front->actions())
        codes.append(a->data().toString());
    // Each action carries its program code as data, and permittedPrograms() has to give the same
    // codes in the same order.
    QCOMPARE(codes, (QStringList{"P01", "P02", "P03"}));
    QCOMPARE(main.permittedPrograms(), codes);
    QVERIFY(main.windowTitle().endsWith(QStringLiteral("(하늬CC)")));

    // A menu item opens its program under the menu's name.
    front->actions().at(1)->trigger();
    // Index 1 of P01, P02, P03 is P02; the tab and the window menu both take over the item's text.
    QCOMPARE(main.tabCount(), 1);
    QCOMPARE(main.programCodeAt(0), QStringLiteral("P02"));
    QCOMPARE(main.pgcTabs->tabText(0), QStringLiteral("프로그램 P02"));
    QCOMPARE(main.mmuMenuWindow->actions().last()->text(), QStringLiteral("프로그램 P02"));
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

void TestMainWindow::openProgramActivatesItsTab()
{
    Desk desk;
    ScriptScope script;
    TestMain& main = desk.make();
    QVERIFY(main.OpenProgram(QStringLiteral("하나"), QStringLiteral("P01")));
    QVERIFY(main.OpenProgram(QStringLiteral("둘"), QStringLiteral("P02")));
    QCOMPARE(main.pgcTabs->currentIndex(), 1);

    // Again, from the window menu: activated, no second screen.
    main.windowItems().at(0)->trigger();
    QCOMPARE(main.pgcTabs->currentIndex(), 0);
    QCOMPARE(main.tabCount(), 2);
    QCOMPARE(main.created, (QStringList{"P01", "P02"}));
    // False although nothing went wrong: the result tells whether a new screen was opened, not
    // whether the program is in front.
    QVERIFY(!main.OpenProgram(QStringLiteral("하나"), QStringLiteral("P01")));
    QCOMPARE(main.created.size(), 2);

    // Window menu: one item per tab, in tab order; markers follow the active tab.
    QCOMPARE(main.windowItems().size(), 2);
    QCOMPARE(main.windowItems().at(1)->text(), QStringLiteral("둘"));
    QCOMPARE(main.mmuMenuWindow->actions(), main.windowItems());
    // Image 1 marks the active tab and image 0 the other one, on the tab and on its window item
    // alike.
    QVERIFY(hasIcon(main.pgcTabs->tabIcon(0), main.imlMenuImages[1]));
    QVERIFY(hasIcon(main.pgcTabs->tabIcon(1), main.imlMenuImages[0]));
    QVERIFY(hasIcon(main.windowItems().at(0)->icon(), main.imlMenuImages[1]));
    QVERIFY(hasIcon(main.windowItems().at(1)->icon(), main.imlMenuImages[0]));
    main.pgcTabs->setCurrentIndex(1);   // a click on the tab
    QVERIFY(hasIcon(main.pgcTabs->tabIcon(0), main.imlMenuImages[0]));
    QVERIFY(hasIcon(main.windowItems().at(1)->icon(), main.imlMenuImages[1]));
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

void TestMainWindow::programCountLimits()
{
    Desk desk;
    desk.runtime.writeFile(QStringLiteral("Trellis.ini"), "[MAIN]\r\nPROGRAM_COUNT=3\r\n");
    ScriptScope script;
    // The only box scripted in this test: the fourth program raises it, with the limit of 3 in its
    // text.
    script->expectError(limitText(3));
    TestMain& main = desk.make();
    QCOMPARE(main.programCount(), 3);
    for (const char* code : {"P01", "P02", "P03"})
        QVERIFY(main.OpenProgram(QStringLiteral("x"), QString::fromLatin1(code)));

    // P04 has a screen in createProgram(), yet the limit stops the call before that method sees
    // the code.
    QVERIFY(!main.OpenProgram(QStringLiteral("x"), QStringLiteral("P04")));
    QCOMPARE(main.tabCount(), 3);
    QVERIFY(!main.created.contains(QStringLiteral("P04")));
    // An open program still comes forward, without a box.
    QVERIFY(!main.OpenProgram(QStringLiteral("x"), QStringLiteral("P02")));
    QCOMPARE(main.pgcTabs->currentIndex(), 1);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(script->transcript().size(), 1);
}

void TestMainWindow::captionLosesItsAccelerator_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shown");
    QTest::newRow("accelerator at the end") << "내장객 등록(&A)" << "내장객 등록";
    // Everything from the first bracket with & onwards is dropped, along with the space before it,
    // so the second word is lost too.
    QTest::newRow("cut at the first") << "선불(&B) 정산(&C)" << "선불";
    QTest::newRow("plain") << "요금정산" << "요금정산";
    // Brackets alone are no accelerator, so the caption stays whole, including the text behind
    // them.
    QTest::newRow("brackets without &") << "캐디 출역현황(월별) 조회" << "캐디 출역현황(월별) 조회";
}

void TestMainWindow::captionLosesItsAccelerator()
{
    QFETCH(QString, caption);
    QFETCH(QString, shown);
    Desk desk;
    TestMain& main = desk.make();
    QVERIFY(main.OpenProgram(caption, QStringLiteral("P01")));
    QCOMPARE(main.pgcTabs->tabText(0), shown);
    QCOMPARE(main.windowItems().at(0)->text(), shown);
}

void TestMainWindow::codeWithoutScreenOpensNothing_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("tabBefore");
    QTest::newRow("unknown") << "P99" << false;
    QTest::newRow("lower case") << "p01" << false;
    QTest::newRow("unknown beside an open tab") << "P99" << true;
}

void TestMainWindow::codeWithoutScreenOpensNothing()
{
    QFETCH(QString, code);
    QFETCH(bool, tabBefore);
    Desk desk;
    ScriptScope script;
    TestMain& main = desk.make();
    if (tabBefore)
        QVERIFY(main.OpenProgram(QStringLiteral("셋"), QStringLiteral("P03")));

    QVERIFY(!main.OpenProgram(QStringLiteral("없음"), code));
    QCOMPARE(main.tabCount(), tabBefore ? 1 : 0);
    QCOMPARE(main.windowItems().size(), tabBefore ? 1 : 0);
    // With no tab the stack shows panTabs, otherwise the tab control. The cast gives both branches
    // of the conditional a common pointer type.
    QCOMPARE(main.stack->currentWidget(), tabBefore ? static_cast<QWidget*>(main.pgcTabs) : main.panTabs);
    if (tabBefore) {
        QCOMPARE(main.pgcTabs->currentIndex(), 0);
        QVERIFY(hasIcon(main.pgcTabs->tabIcon(0), main.imlMenuImages[1]));
    }
    QVERIFY(script->transcript().isEmpty());
}

void TestMainWindow::screenIsHostedOnItsTab()
{
    Desk desk;
    TestMain& main = desk.make();
    desk.showActive();
    QVERIFY(main.OpenProgram(QStringLiteral("하나"), QStringLiteral("P01")));
    FakeScreen* screen = main.screen(0);
    QVERIFY(screen);
    QVERIFY(!screen->isWindow());
    QCOMPARE(screen->parentWidget(), main.pgcTabs->widget(0));
    QCOMPARE(main.pgcTabs->widget(0)->property("programCode").toString(), QStringLiteral("P01"));
    QVERIFY(screen->isVisible());
    QCOMPARE(QApplication::focusWidget(), screen->first);
    // The size may settle only after pending layout events have run, hence the waiting compare.
    QTRY_COMPARE(screen->size(), main.pgcTabs->widget(0)->size());

    // The second screen takes the focus too; the first one stays on its tab.
    QVERIFY(main.OpenProgram(QStringLiteral("둘"), QStringLiteral("P02")));
    QCOMPARE(QApplication::focusWidget(), main.screen(1)->first);
    // Not visible because its page is not the current one, yet not hidden either: hide() was not
    // called on the screen itself, so it shows again along with its page.
    QVERIFY(!screen->isVisible());
    QVERIFY(!screen->isHidden());
}

void TestMainWindow::f12ClosesTheActiveScreen()
{
    Desk desk;
    ScriptScope script;
    TestMain& main = desk.make();
    desk.showActive();
    QVERIFY(main.OpenProgram(QStringLiteral("하나"), QStringLiteral("P01")));
    QVERIFY(main.OpenProgram(QStringLiteral("둘"), QStringLiteral("P02")));
    QPointer<QWidget> second = main.screenAt(1);

    QTest::keyClick(&main, Qt::Key_F12);
    QCOMPARE(gCloseAsked, (QStringList{"P02"}));
    // Tab and window item at once; the screen lives until its close request
    // has returned to the event loop.
    QCOMPARE(main.tabCount(), 1);
    QCOMPARE(main.windowItems().size(), 1);
    QCOMPARE(main.programCodeAt(0), QStringLiteral("P01"));
    // Still alive here: the screen's own closeEvent() was running when the tab went, and deleting
    // it there would pull the object away from under its code.
    QVERIFY(second);
    runDeferredDeletes();
    QVERIFY(!second);
    QVERIFY(hasIcon(main.windowItems().at(0)->icon(), main.imlMenuImages[1]));

    QTest::keyClick(&main, Qt::Key_F12);
    QCOMPARE(gCloseAsked, (QStringList{"P02", "P01"}));
    QCOMPARE(main.tabCount(), 0);
    QCOMPARE(main.stack->currentWidget(), main.panTabs);
    QVERIFY(main.mmuMenuWindow->actions().isEmpty());

    QTest::keyClick(&main, Qt::Key_F12);   // nothing left to close
    QCOMPARE(gCloseAsked.size(), 2);

    // A screen's close button goes the same way, by name.
    QVERIFY(main.OpenProgram(QStringLiteral("셋"), QStringLiteral("P03")));
    // The slot is looked up by name on the hosted screen's window(), which is the main window. The
    // direct connection runs it before the call returns, and a name that does not exist would give
    // false.
    QVERIFY(QMetaObject::invokeMethod(main.screenAt(0)->window(), "mmuMenuWindowCloseClick", Qt::DirectConnection));
    QCOMPARE(gCloseAsked.last(), QStringLiteral("P03"));
    QCOMPARE(main.tabCount(), 0);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

void TestMainWindow::screenThatJustClosesLosesItsTab()
{
    Desk desk;
    TestMain& main = desk.make();
    QVERIFY(main.OpenProgram(QStringLiteral("하나"), QStringLiteral("P01")));
    QVERIFY(main.OpenProgram(QStringLiteral("둘"), QStringLiteral("P02")));
    // This screen sends no WM_SCREEN_CLOSE, so the main window has to notice by itself that the
    // close went through and remove the tab.
    main.screen(1)->acceptPlainly = true;
    main.mmuMenuWindowCloseClick();
    QCOMPARE(main.tabCount(), 1);
    QCOMPARE(main.windowItems().size(), 1);
    QCOMPARE(main.programCodeAt(0), QStringLiteral("P01"));
}

void TestMainWindow::closingTheMainWindow_data()
{
    QTest::addColumn<QString>("refusing");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<int>("tabsLeft");
    // P01 inactive, P02 active.
    // the first that stays ends the asking: nobody is asked twice
    QTest::newRow("active refuses") << "P02" << QStringList{"P02"} << 2;
    // P02 is active, so it is asked first and closes; P01 is asked next and refuses, which leaves
    // one tab and keeps the window open.
    QTest::newRow("inactive refuses") << "P01" << QStringList{"P02", "P01"} << 1;
    QTest::newRow("nobody refuses") << "" << QStringList{"P02", "P01"} << 0;
}

void TestMainWindow::closingTheMainWindow()
{
    QFETCH(QString, refusing);
    QFETCH(QStringList, asked);
    QFETCH(int, tabsLeft);
    Desk desk;
    ScriptScope script;
    LocalMessenger launcher;
    // Plays the launcher, and has to listen before the window closes, or the message would find no
    // receiver.
    QVERIFY(launcher.listen(ownName("Launcher")));
    QSignalSpy told(&launcher, &LocalMessenger::messageReceived);
    TestMain& main = desk.make();
    desk.showActive();
    QVERIFY(main.OpenProgram(QStringLiteral("하나"), QStringLiteral("P01")));
    QVERIFY(main.OpenProgram(QStringLiteral("둘"), QStringLiteral("P02")));
    for (int i = 0; i < main.tabCount(); ++i)
        main.screen(i)->refuse = main.programCodeAt(i) == refusing;

    const bool closed = main.close();
    QCOMPARE(gCloseAsked, asked);
    QCOMPARE(main.tabCount(), tabsLeft);
    // The window closes and disappears only when no tab is left; one refusing screen is enough to
    // keep it.
    QCOMPARE(closed, tabsLeft == 0);
    QCOMPARE(main.isVisible(), tabsLeft != 0);
    // The launcher hears of every close request, also a refused one.
    QTRY_COMPARE(told.size(), 1);
    // One message for each request, whether two, one or no tabs are left.
    QCOMPARE(told.at(0).at(0).toInt(), int(WM_MODULE_CLOSED));
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

void TestMainWindow::resizeReachesEveryScreen()
{
    Desk desk;
    TestMain& main = desk.make();
    desk.showActive();
    QVERIFY(main.OpenProgram(QStringLiteral("하나"), QStringLiteral("P01")));
    QVERIFY(main.OpenProgram(QStringLiteral("둘"), QStringLiteral("P02")));
    // Opening the tabs may already have sent sizes; clearing leaves just those that come from the
    // resize below.
    main.screen(0)->resizes.clear();
    main.screen(1)->resizes.clear();

    main.resize(1300, 900);
    QTRY_VERIFY(!main.screen(0)->resizes.isEmpty());
    QTRY_VERIFY(!main.screen(1)->resizes.isEmpty());
    const QSize page = main.pgcTabs->currentWidget()->size();
    // The window started 1100 wide, so a page wider than that shows that the layout has followed
    // the new width of 1300.
    QVERIFY(page.width() > 1100);
    QCOMPARE(main.screen(0)->resizes.last(), page);
    // P01 sits on a page that is not shown and still has to get the size of the current page.
    QCOMPARE(main.screen(1)->resizes.last(), page);
}

void TestMainWindow::openProgramFromAnotherProcess()
{
    Desk desk;
    ScriptScope script;
    TestMain& main = desk.make();
    QVERIFY(main.isListening());
    // createProgram() would make a screen for P04 and P05, so the refusal of those two has to come
    // from the rights and the menu.
    const QString channel = ownName("Main");
    // Removed personally, on a hidden menu, unknown, empty: the menu offers none.
    for (const char* code : {"P04", "P05", "P99", ""})
        QVERIFY(LocalMessenger::send(channel, WM_OPEN_PROGRAM, {QStringLiteral("밖"), QString::fromLatin1(code)}));
    // Sent after the four others as a marker: once its tab is there, the created list shows that
    // none of them opened anything. A caption from outside loses its accelerator as well.
    QVERIFY(LocalMessenger::send(channel, WM_OPEN_PROGRAM, {QStringLiteral("밖에서(&O)"), QStringLiteral("P02")}));
    QTRY_COMPARE(main.tabCount(), 1);
    QCOMPARE(main.created, (QStringList{"P02"}));
    QCOMPARE(main.pgcTabs->tabText(0), QStringLiteral("밖에서"));
    // Other messages from outside are not taken.
    QVERIFY(LocalMessenger::send(channel, WM_SCREEN_CLOSE));
    QVERIFY(LocalMessenger::send(channel, WM_OPEN_PROGRAM, {QStringLiteral("셋"), QStringLiteral("P03")}));
    QTRY_COMPARE(main.tabCount(), 2);
    // Had the close message been obeyed, P02 would be gone and the count would have stopped at 1.
    QCOMPARE(main.created, (QStringList{"P02", "P03"}));
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

void TestMainWindow::rfidAnnouncesCompleteTags_data()
{
    QTest::addColumn<QStringList>("pieces");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QStringList>("announced");
    // A tag has ten characters: of the twelve that arrive in one go, K and L are dropped.
    QTest::newRow("twelve cut to ten") << QStringList{"ABCDEFGHIJKL"} << "ABCDEFGHIJ" << QStringList{"ABCDEFGHIJ"};
    QTest::newRow("ten in two pieces") << QStringList{"ABCDE", "FGHIJ"} << "ABCDEFGHIJ" << QStringList{"ABCDEFGHIJ"};
    // 7 and 6 make 13 characters; the tag takes the first 10, and K, L and M are lost.
    QTest::newRow("pieces past ten") << QStringList{"ABCDEFG", "HIJKLM"} << "ABCDEFGHIJ" << QStringList{"ABCDEFGHIJ"};
    QTest::newRow("short read waits") << QStringList{"ABC"} << "ABC" << QStringList{};
    // A complete tag is replaced, not extended, by the next piece, so gRfidTag ends on the second
    // one.
    QTest::newRow("two tags") << QStringList{"ABCDEFGHIJ", "KLMNOPQRST"} << "KLMNOPQRST"
                              << QStringList{"ABCDEFGHIJ", "KLMNOPQRST"};
    // XY is thrown away and not kept for the next tag, which starts as KLMNO. Its five characters
    // are not announced.
    QTest::newRow("next tag starts afresh") << QStringList{"ABCDEFGHIJXY", "KLMNO"} << "KLMNO"
                                            << QStringList{"ABCDEFGHIJ"};
}

void TestMainWindow::rfidAnnouncesCompleteTags()
{
    QFETCH(QStringList, pieces);
    QFETCH(QString, tag);
    QFETCH(QStringList, announced);
    Desk desk;
    TestMain& main = desk.make();
    QVERIFY(main.OpenProgram(QStringLiteral("하나"), QStringLiteral("P01")));
    QVERIFY(main.OpenProgram(QStringLiteral("둘"), QStringLiteral("P02")));
    for (const QString& piece : pieces)
        main.rfidDataReceived(piece.toLatin1());
    QCOMPARE(gRfidTag, tag);
    QCOMPARE(main.screen(1)->tags, announced);
    QVERIFY(main.screen(0)->tags.isEmpty());   // only the active screen hears it
}

void TestMainWindow::rfidWithoutTabForgets()
{
    Desk desk;
    TestMain& main = desk.make();
    gRfidTag = QStringLiteral("OLDTAG0001");
    // Ten characters would make a complete tag, but with no tab open it is not kept, and the old
    // value is cleared too.
    main.rfidDataReceived("ABCDEFGHIJ");
    QCOMPARE(gRfidTag, QString());

    // A part gathered while a tab was open is dropped with the last tab.
    QVERIFY(main.OpenProgram(QStringLiteral("하나"), QStringLiteral("P01")));
    main.rfidDataReceived("ABCDE");
    QCOMPARE(gRfidTag, QStringLiteral("ABCDE"));
    main.mmuMenuWindowCloseClick();
    QCOMPARE(main.tabCount(), 0);
    // Together with the ABCDE from before this would make ten, so an empty result shows that the
    // first part was dropped.
    main.rfidDataReceived("FGHIJ");
    QCOMPARE(gRfidTag, QString());

    QVERIFY(main.OpenProgram(QStringLiteral("하나"), QStringLiteral("P01")));
    main.rfidDataReceived("KLMNOPQRST");
    QCOMPARE(main.screen(0)->tags, (QStringList{"KLMNOPQRST"}));
}

void TestMainWindow::rfidPortThatCannotBeOpened()
{
    Desk desk;
    const QByteArray device = (desk.runtime.folder() + QStringLiteral("no-tty%1")).toLocal8Bit();
    // The path points into the test's own folder, where no such device is made, so opening has to
    // fail. The error text names the number from PORT.
    desk.runtime.writeFile(programIni(), "[RF15693]\r\nPORT=7\r\nDEVICE=" + device + "\r\n");
    ScriptScope script;
    script->expectError(rfidPortText(7));
    TestMain& main = desk.make();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(main.rfidPort(), 7);
    QVERIFY(!main.comRF15693);
    // The program goes on without the reader.
    QVERIFY(main.windowTitle().endsWith(QStringLiteral("(하늬CC)")));
    QVERIFY(main.OpenProgram(QStringLiteral("하나"), QStringLiteral("P01")));
    QCOMPARE(script->transcript().size(), 1);
}

void TestMainWindow::rfidReaderOnASerialDevice()
{
    // A pseudo terminal plays the reader: the test writes to the master, and the main window opens
    // the slave as its serial device. O_NOCTTY keeps it from becoming the controlling terminal of
    // the test.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    QVERIFY(master >= 0);
    // Declared before Desk and therefore run after it, so the window is gone before the master is
    // closed. A failed check that leaves the test early closes the master too.
    auto closeMaster = qScopeGuard([master] { ::close(master); });
    QVERIFY(grantpt(master) == 0 && unlockpt(master) == 0);
    // ptsname() returns a static buffer, which the QByteArray copies.
    const QByteArray slave = ptsname(master);

    Desk desk;
    desk.runtime.writeFile(programIni(), "[RF15693]\r\nPORT=3\r\nDEVICE=" + slave + "\r\n");
    ScriptScope script;
    TestMain& main = desk.make();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(main.comRF15693);
    QVERIFY(main.comRF15693->isOpen());
    QCOMPARE(main.comRF15693->deviceName(), QString::fromLocal8Bit(slave));
    QVERIFY(main.OpenProgram(QStringLiteral("하나"), QStringLiteral("P01")));

    QCOMPARE(::write(master, "E00401", 6), ssize_t(6));
    // Waiting for the first six characters before sending four more makes them arrive as separate
    // pieces; 6 + 4 gives the ten of a full tag.
    QTRY_COMPARE(gRfidTag, QStringLiteral("E00401"));
    QCOMPARE(::write(master, "0012", 4), ssize_t(4));
    QTRY_COMPARE(main.screen(0)->tags, (QStringList{"E004010012"}));
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
