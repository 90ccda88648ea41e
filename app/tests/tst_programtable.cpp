#include "DatabaseWiring.h"
#include "FocusKeeper.h"
#include "FormSupport.h"
#include "H0Main.h"
#include "ProgramRegistry.h"
#include "Runtime.h"
#include "support/MenuFixture.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"
#include "support/TestUi.h"
#include <QAbstractItemView>
#include <QCheckBox>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

namespace {
const QString kSiteKey = QStringLiteral("program-table-key");
// The program table: each code, the class of its screen's base.
const char* const kPrograms[][2] = {
    {"HAI010", "TfrmHZI000"}, {"HAI020", "TfrmZZI010"}, {"HAI030", "TfrmZZI010"}, {"HAS030", "TfrmZZI010"},
    {"HAI040", "TfrmHZI000"}, {"HAS050", "TfrmHZS000"}, {"HAS060", "TfrmHZS000"}, {"HAS070", "TfrmHZS000"},
    {"HAS071", "TfrmHZS000"}, {"HAS072", "TfrmHZS000"}, {"HAS080", "TfrmHZS000"}, {"HAS090", "TfrmHZS000"},
    {"HAS100", "TfrmHZS000"}, {"HAS110", "TfrmHZS000"}, {"HAS120", "TfrmHZS000"}, {"HAS130", "TfrmZZS010"},
    {"HBI010", "TfrmZZI010"}, {"HBS020", "TfrmZZI010"}, {"HBS030", "TfrmZZI010"}, {"HBS040", "TfrmHZS000"},
    {"HCI010", "TfrmZZI010"}, {"HCI020", "TfrmZZI010"}, {"HCI030", "TfrmHZI000"}, {"HCI040", "TfrmHZI000"},
    {"HCI050", "TfrmZZI010"}, {"HCI060", "TfrmHZI000"}, {"HCS070", "TfrmHZS000"}, {"HCS080", "TfrmHZS000"},
    {"HCS090", "TfrmHZS000"}, {"HCS100", "TfrmHZS000"}, {"HCS110", "TfrmHZS000"}, {"HCS120", "TfrmHZS000"},
    {"HDI010", "TfrmHZI000"}, {"HDI020", "TfrmHZI000"}, {"HDI030", "TfrmHZI000"}, {"HDS040", "TfrmHZS000"},
    {"HDS050", "TfrmHZS000"}, {"HDS060", "TfrmHZS000"}, {"HDS070", "TfrmHZS000"}, {"HDS080", "TfrmHZS000"},
    {"HDS090", "TfrmHZS000"}, {"HES010", "TfrmHZS000"}, {"HES020", "TfrmHZS000"}, {"HES030", "TfrmHZS000"},
    {"HES040", "TfrmHZS000"}, {"HFI010", "TfrmHZI000"}, {"HGI010", "TfrmHZI000"}, {"HGS020", "TfrmHZS000"},
    {"HHS010", "TfrmHZS000"}, {"HHS020", "TfrmHZS000"}, {"HHS030", "TfrmHZS000"}, {"HHS040", "TfrmHZS000"},
    {"HHS050", "TfrmHZS000"}, {"HHS051", "TfrmHZS000"}, {"HHS060", "TfrmHZS000"}, {"HHS070", "TfrmHZS000"},
    {"HHS071", "TfrmHZS000"}, {"HHS210", "TfrmHZI020"}, {"HHS260", "TfrmZZS010"}, {"HHS270", "TfrmZZS010"},
    {"HID010", "TfrmHZI020"}, {"HID020", "TfrmHZI020"}, {"HID030", "TfrmHZI020"}, {"HXS010", "TfrmZZS010"},
};
} // namespace

class TestProgramTable : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void codesWithoutScreenGiveNothing_data();
    void codesWithoutScreenGiveNothing();
    void captionAndSiteName();
    void everyCodeOpensItsScreen_data();
    void everyCodeOpensItsScreen();
    void everyCodeOpensWhereTypingStarts_data() { everyCodeOpensItsScreen_data(); }
    void everyCodeOpensWhereTypingStarts();
    void everyCodeShowsTheFocusOnOneControl_data() { everyCodeOpensItsScreen_data(); }
    void everyCodeShowsTheFocusOnOneControl();
};

void TestProgramTable::initTestCase()
{
    wireResortDatabase();   // the screens' procedures, as the program wires them
    registerGolfPrograms();
}

void TestProgramTable::codesWithoutScreenGiveNothing_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("lower case") << "hai010";
    QTest::newRow("unknown") << "HZZ998";
    QTest::newRow("empty") << "";
}

void TestProgramTable::codesWithoutScreenGiveNothing()
{
    QFETCH(QString, code);
    QVERIFY(!ProgramRegistry::create(code));

    TestRuntime runtime;
    TestDb db;
    fillMenuFixture(db, gEmpNo);
    db.setSetting(QStringLiteral("PROTECT_KEY"), kSiteKey);   // a start without it has its word
    ScriptScope script;
    std::unique_ptr<TfrmH0Main> main(createForm<TfrmH0Main>());
    QVERIFY(!main->createProgram(code));
    QVERIFY(!main->OpenProgram(QStringLiteral("내장객 등록"), code));
    QCOMPARE(main->tabCount(), 0);
    QCOMPARE(main->stack->currentWidget(), main->panTabs);
    QVERIFY(script->transcript().isEmpty());   // no box
}

void TestProgramTable::captionAndSiteName()
{
    TfrmH0Main bare;
    QCOMPARE(bare.windowTitle(), QStringLiteral("골프 관리"));

    TestRuntime runtime;
    TestDb db;
    fillMenuFixture(db, gEmpNo);
    db.setSetting(QStringLiteral("PROTECT_KEY"), kSiteKey);   // a start without it has its word
    ScriptScope script;
    std::unique_ptr<TfrmH0Main> main(createForm<TfrmH0Main>());
    QCOMPARE(main->windowTitle(), QStringLiteral("골프 관리(하늬CC)"));
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

void TestProgramTable::everyCodeOpensItsScreen_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("base");
    for (const auto& p : kPrograms)
        QTest::newRow(p[0]) << QString::fromLatin1(p[0]) << QString::fromLatin1(p[1]);
}

// Each code opens its own screen on a tab of the main window, named after
// the code and built on its base, without a box.
void TestProgramTable::everyCodeOpensItsScreen()
{
    QFETCH(QString, code);
    QFETCH(QString, base);
    TestRuntime runtime;
    TestDb db;
    fillMenuFixture(db, gEmpNo);
    db.setSetting(QStringLiteral("PROTECT_KEY"), kSiteKey);   // a start without it has its word
    ScriptScope script;
    std::unique_ptr<TfrmH0Main> main(createForm<TfrmH0Main>());
    QVERIFY(main->OpenProgram(code, code));
    QCOMPARE(main->tabCount(), 1);
    QWidget* screen = main->activeScreen();
    QVERIFY(screen);
    QCOMPARE(screen->objectName(), QStringLiteral("frm") + code);
    QVERIFY2(screen->inherits(base.toLatin1().constData()), screen->metaObject()->className());
    QVERIFY2(script->transcript().isEmpty(), qPrintable(script->problems()));
}

namespace {
// A control the clerk types, picks or ticks into; never a button.
bool isField(const QWidget* w)
{
    return isInputControl(w) || qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QCheckBox*>(w)
           || qobject_cast<const QRadioButton*>(w);
}

// A desk with its menu, the main window created as the start creates it.
struct Desk {
    TestRuntime runtime;
    TestDb db;
    ScriptScope script;
    std::unique_ptr<TfrmH0Main> main;
    Desk()
    {
        fillMenuFixture(db, gEmpNo);
        db.setSetting(QStringLiteral("PROTECT_KEY"), kSiteKey);   // a start without it has its word
        main.reset(createForm<TfrmH0Main>());
    }
};

} // namespace

// Opened from the menu on the shown main window: the first keys typed go
// into a field of the screen, not onto its close button.
void TestProgramTable::everyCodeOpensWhereTypingStarts()
{
    QFETCH(QString, code);
    Desk desk;
    showActive(desk.main.get(), QSize(1366, 768));
    QVERIFY(desk.main->OpenProgram(code, code));
    QApplication::processEvents();
    QWidget* screen = desk.main->activeScreen();
    QVERIFY(screen);
    QWidget* focus = QApplication::focusWidget();
    QVERIFY2(focus && screen->isAncestorOf(focus), focusName());
    auto* bar = screen->findChild<QWidget*>(QStringLiteral("panButtons"));
    QVERIFY2(!(bar && bar->isAncestorOf(focus)), focusName());
    // nothing to type before a search (the cart register): its search button
    QVERIFY2(isField(focus) || !firstInputControl(screen), focusName());
    QVERIFY2(desk.script->transcript().isEmpty(), qPrintable(desk.script->problems()));
}

// Walking a screen with Tab from where it opens: the field with the focus
// is the one painted in the focus colour, a combo as clearly as an edit;
// the focus on a grid or a button leaves no field painted.
void TestProgramTable::everyCodeShowsTheFocusOnOneControl()
{
    QFETCH(QString, code);
    Desk desk;
    for (const char* kind : {"info", "error", "yesno", "confirm", "dialog"})
        desk.script->allow(QString::fromLatin1(kind));   // what a field's leaving may ask is not the point here
    showActive(desk.main.get(), QSize(1366, 768));
    QVERIFY(desk.main->OpenProgram(code, code));
    QWidget* screen = desk.main->activeScreen();
    for (int step = 0; step < 12; ++step) {
        QApplication::processEvents();
        QVERIFY2(focusIn(screen), focusName());
        const QString problem = focusMarkProblem(screen);
        QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("step %1: ").arg(step) + problem));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
}

QTEST_MAIN(TestProgramTable)
#include "tst_programtable.moc"
