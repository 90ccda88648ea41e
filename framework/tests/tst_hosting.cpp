/*
 * Drives real input screens, hosted on tabs of a real main window, with key presses and button
 * clicks, and checks when a screen asks before it closes. HostMain turns program codes into
 * screens, and each test's Desk builds the database, the runtime and the window in that order. An
 * answer has to be scripted before the action that raises its box. A closed screen loses its tab
 * at once but is deleted later, so the tests flush the deferred deletes before they check that it
 * is gone.
 */
#include "FormSupport.h"
#include "Runtime.h"
#include "ZZI010.h"
#include "ZZI080.h"
#include "ZZMain.h"
#include "rg/RgGrid.h"
#include "support/MenuFixture.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"
#include "support/TestUi.h"
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {
// The question asked before a changed screen closes; the \r between its two sentences is part of
// the text.
const QString kCloseText = QStringLiteral("변경된 자료가 있습니다.\r정말 종료하시겠습니까?");
} // namespace

// A real input screen on a tab of the real main window.
class TfrmTSI020 : public TfrmZZI010 {
    Q_OBJECT
public:
    TfrmTSI020()
    {
        auto* search = new QFrame(this);
        search->setObjectName(QStringLiteral("panSearch"));
        auto* l = new QHBoxLayout(search);
        edtKey = new QLineEdit(search);
        edtKey->setObjectName(QStringLiteral("edtKey"));
        l->addWidget(edtKey);
    }
    QLineEdit* edtKey;
};

// A grid input screen over the codes of one group.
class TfrmTSH080 : public TfrmZZI080 {
    Q_OBJECT
public:
    TfrmTSH080()
    {
        rgrGrid->setColumns({{"DETAIL", "코드", 60, Qt::AlignCenter, Required}, {"DETAIL_NAME", "코드명", 120}});
        // The order fixes the rows the tests count on: with the codes D1, D2 and D3, row 1 is D2
        // and cell (1, 1) is its name.
        qryQuery.setSql(QStringLiteral("SELECT DETAIL, DETAIL_NAME FROM ZX010MS WHERE HEAD = 'H0001' ORDER BY DETAIL"));
    }
    MemGridModel* grid() const { return rgrGrid->memModel(); }
};

// P01..P04 are plain input screens, P05..P09 grid input screens.
class HostMain : public TfrmZZMain {
    Q_OBJECT
public:
    QWidget* createProgram(const QString& code) override
    {
        if (!code.startsWith(QLatin1String("P0")))
            return nullptr;
        // Compared as text, which works because the codes have equal length: P04 sorts before P05,
        // P09 after it. P10 never gets here, as it lacks the P0 prefix.
        if (code >= QLatin1String("P05"))
            return createForm<TfrmTSH080>();
        return createForm<TfrmTSI020>();
    }
    // Null when the tab holds a plain screen, since the cast checks the real class.
    TfrmTSH080* gridScreen(int i) const { return qobject_cast<TfrmTSH080*>(screenAt(i)); }
};

class TestHosting : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void f12AndCloseButtonCloseHostedScreens();
    void f12AsksWhileChanged_data();
    void f12AsksWhileChanged();
    void shutDownAsksTheActiveScreenFirst();

private:
    struct Desk {
        TestDb db;
        TestRuntime rt;
        std::unique_ptr<HostMain> main;
        Desk()
        {
            // Set first, because the menu fixture is filled for this employee number.
            gEmpNo = QStringLiteral("G1001");
            fillMenuFixture(db, gEmpNo);
            for (const char* code : {"D1", "D2", "D3"})
                db.insert(QStringLiteral("ZX010MS"), {{"HEAD", "H0001"}, {"DETAIL", code},
                                                      {"DETAIL_NAME", QStringLiteral("이름") + code}});
            main.reset(createForm<HostMain>());
            main->setLauncherClass(QStringLiteral("TestHostingLauncher-%1").arg(QCoreApplication::applicationPid()));
            main->setMessengerName(QStringLiteral("TestHostingMain-%1").arg(QCoreApplication::applicationPid()));
        }
        ~Desk()
        {
            // Screens still waiting for their deferred delete could outlive the database if this
            // were left to the members' own destruction. So the window goes first and the queue is
            // flushed after it, while database and runtime still exist.
            main.reset();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // A grid screen opened on its tab, searched, with one change of the given kind.
        TfrmTSH080* openChanged(const QString& code, const QString& change)
        {
            if (!main->OpenProgram(QStringLiteral("프로그램 ") + code, code))
                return nullptr;
            auto* s = qobject_cast<TfrmTSH080*>(main->activeScreen());
            if (!s)
                return nullptr;
            s->bbtSearch->click();
            // Both kinds type into the name of D2, so P05 leaves "New P05" in cell (1, 1).
            if (change == QLatin1String("posted") || change == QLatin1String("open edit"))
                typeCell(s->rgrGrid, 1, 1, QStringLiteral("New ") + code);
            // Leaving row 1 posts the typed value. An open edit skips this step, so its value is
            // still in the cell editor when the close begins.
            if (change == QLatin1String("posted"))
                s->rgrGrid->setCurrentCell(0, 1);
            return s;
        }
    };
};

void TestHosting::f12AndCloseButtonCloseHostedScreens()
{
    Desk desk;
    ScriptScope script;
    HostMain* main = desk.main.get();
    showActive(main);

    QVERIFY(main->OpenProgram(QStringLiteral("프로그램 P01"), QStringLiteral("P01")));
    QVERIFY(main->OpenProgram(QStringLiteral("프로그램 P02"), QStringLiteral("P02")));
    QCOMPARE(main->tabCount(), 2);
    auto* screen = qobject_cast<TfrmTSI020*>(main->activeScreen());
    QVERIFY(screen && screen->isHosted());
    QCOMPARE(screen->statusPanel(0), QStringLiteral("TSI020"));

    // F12 closes the active screen through its close protocol.
    QPointer<QWidget> first = screen;
    QTest::keyClick(main, Qt::Key_F12);
    QCOMPARE(main->tabCount(), 1);
    // Only the delivery of the deferred delete destroys the screen and turns the QPointer null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first.isNull());

    // The close button works the same way.
    QPointer<QWidget> second = main->activeScreen();
    // P01 and P02 both come from the plain branch of createProgram(), so the cast holds.
    static_cast<TfrmTSI020*>(second.data())->bbtClose->click();
    QCOMPARE(main->tabCount(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(second.isNull());
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

void TestHosting::f12AsksWhileChanged_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("asks");
    QTest::newRow("a posted change waits in the change grid") << "posted" << true;
    QTest::newRow("an edit still in its cell") << "open edit" << true;
    QTest::newRow("nothing changed") << "" << false;
}

void TestHosting::f12AsksWhileChanged()
{
    QFETCH(QString, change);
    QFETCH(bool, asks);
    Desk desk;
    ScriptScope script;
    HostMain* main = desk.main.get();
    showActive(main);
    QPointer<TfrmTSH080> s = desk.openChanged(QStringLiteral("P05"), change);
    QVERIFY(s);

    // A changed screen is closed twice: first answered No, where tab, cell and change must
    // survive, then Yes by way of the button. An unchanged one goes straight to the button with no
    // box scripted.
    if (asks) {
        script->expectYesNo(kCloseText, false);
        QTest::keyClick(main, Qt::Key_F12);
        QVERIFY2(script->verify(), qPrintable(script->problems()));
        QCOMPARE(main->tabCount(), 1);   // No keeps the screen with its change
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(s);
        // Holds for the open edit as well: its value has reached the model by now, although the
        // answer was No.
        QCOMPARE(s->grid()->cell(1, 1), QStringLiteral("New P05"));
        QVERIFY(s->HasUnsavedChanges());
        script->expectYesNo(kCloseText, true);
    }
    // the screen's close button goes the way F12 does
    s->bbtClose->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(main->tabCount(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(s.isNull());
}

void TestHosting::shutDownAsksTheActiveScreenFirst()
{
    Desk desk;
    ScriptScope script;
    HostMain* main = desk.main.get();
    showActive(main);
    QVERIFY(desk.openChanged(QStringLiteral("P05"), QStringLiteral("posted")));
    QVERIFY(main->OpenProgram(QStringLiteral("프로그램 P01"), QStringLiteral("P01")));   // nothing to lose here
    QVERIFY(desk.openChanged(QStringLiteral("P06"), QStringLiteral("open edit")));
    QCOMPARE(main->tabCount(), 3);
    QCOMPARE(main->programCodeAt(main->pgcTabs->currentIndex()), QStringLiteral("P06"));

    // No from the active screen: nobody else is asked, everything stays
    script->expectYesNo(kCloseText, false);
    QVERIFY(!main->close());
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // One box only, so P05 was not asked although it has a change too.
    QCOMPARE(script->transcript().size(), 1);
    QCOMPARE(main->tabCount(), 3);
    QVERIFY(main->isVisible());

    // Yes from the active one; the plain screen goes without a word; No from the last one
    script->expectYesNo(kCloseText, true).expectYesNo(kCloseText, false);
    // Traced over the tabs P05, P01, P06: P06 asks and goes, P01 goes without a box, P05 asks and
    // stays. The window refuses to close, yet the tabs already closed do not come back, so 3
    // becomes 1.
    QVERIFY(!main->close());
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(main->tabCount(), 1);
    QCOMPARE(main->programCodeAt(0), QStringLiteral("P05"));
    QCOMPARE(main->gridScreen(0)->grid()->cell(1, 1), QStringLiteral("New P05"));
    QVERIFY(main->isVisible());

    script->expectYesNo(kCloseText, true);
    QVERIFY(main->close());
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(main->tabCount(), 0);
    QVERIFY(!main->isVisible());
}

QTEST_MAIN(TestHosting)
#include "tst_hosting.moc"
