// A clerk without a mouse: every button a screen or dialog shows can be
// reached with Tab, unless a key presses it anyway or its base keeps it out
// of the tab order.
#include "DatabaseWiring.h"
#include "Demo.h"
#include "FocusKeeper.h"
#include "FormCatalog.h"
#include "CatalogDialogs.h"
#include "FormSupport.h"
#include "H0Main.h"
#include "ProgramRegistry.h"
#include "Runtime.h"
#include "support/MenuFixture.h"
#include "support/ScriptedInteraction.h"
#include "support/TabWalk.h"
#include "support/TestDb.h"
#include <QAbstractButton>
#include <QDialog>
#include <QRadioButton>
#include <QTest>
#include <memory>

namespace {

const QString kSiteKey = QStringLiteral("program-table-key");

// Buttons left out of the tab order on purpose: the form (its class or a
// base of it), the button, and why the keyboard does not need the tab stop.
struct OutOfTabOrder {
    const char* form;
    const char* button;
    const char* reason;
};
const OutOfTabOrder kOutOfTabOrder[] = {
    {"TfrmZZH000", "bbtOK", "not a tab stop of the dialog base; Enter and F10 press it"},
    {"TfrmHZI000", "bbtAdd", "not a tab stop of the single-record base; F4"},
    {"TfrmHZI000", "bbtDelete", "not a tab stop of the single-record base; F9"},
    {"TfrmHZI000", "bbtSave", "not a tab stop of the single-record base; F2"},
    {"TfrmHZI000", "bbtCancel", "not a tab stop of the single-record base; F8"},
    {"TfrmHZI000", "bbtClose", "not a tab stop of the single-record base; F12"},
    {"TfrmHZI000", "sbtFirst", "row navigation: the row grid's arrow keys"},
    {"TfrmHZI000", "sbtPrior", "row navigation: the row grid's arrow keys"},
    {"TfrmHZI000", "sbtNext", "row navigation: the row grid's arrow keys"},
    {"TfrmHZI000", "sbtLast", "row navigation: the row grid's arrow keys"},
    {"TfrmHAI010", "sbtRoundSave", "F10"},
    {"TfrmHAI010", "sbtRoundDelete", "F11"},
    {"TfrmHAI010", "bbtRsvInfo", "Alt+S"},
    {"TfrmHAI010", "sbtComeName", "F1 in the visitor's name"},
    {"TfrmHAI010", "sbtLockerNo", "the sex chosen in the field before it opens the locker board"},
    {"TfrmHAI030", "bbtHapsan", "F4"},
    {"TfrmHAI030", "bbt1aN", "F5"},
    {"TfrmHAI030", "bbtIpgum", "F7"},
    {"TfrmHAI030", "sbtLockNo", "F1 in the locker number"},
    {"TfrmHAI020", "sbtLockNo", "F1 in the locker number"},
    {"TfrmCorrectionScreen", "sbtLockNo", "leaving the locker number or Enter in it (it does nothing on HID010)"},
    {"TfrmHAS110", "sbtComeName", "F1 in the visitor's name"},
    {"TfrmHAS120", "sbtMemberNo", "F1 in the member number"},
    {"TfrmHCI020", "sbtMemberNo", "F1 in the member number"},
    {"TfrmHCI050", "sbtMemberNo", "F1 in the member number"},
    {"TfrmHCS100", "sbtMemberNo", "F1 in the member number"},
    {"TfrmHCS110", "sbtMemberNo", "F1 in the member number"},
    {"TfrmHES020", "sbtMemberNo", "F1 in the member number"},
    {"TfrmHCS090", "sbtGameName", "F1 in the tournament name"},
    {"TfrmHCI040", "sbtGameName", "F1 in the tournament name"},
    {"TfrmHES040", "sbtEventNo", "it does nothing, as F1 in the group number"},
    {"TfamHZF000", "sbtCash", "Enter in the kind's field beside it"},
    {"TfamHZF000", "sbtCard", "Enter in the kind's field beside it"},
    {"TfamHZF000", "sbtEasyCheck", "Enter in the kind's field beside it"},
    {"TfamHZF000", "sbtRoom", "Enter in the kind's field beside it"},
    {"TfamHZF000", "sbtEvent", "Enter in the kind's field beside it"},
    {"TfamHZF000", "sbtTiket", "Enter in the kind's field beside it"},
    {"TfamHZF000", "sbtCredit", "Enter in the kind's field beside it"},
};

bool outOfTabOrder(const QAbstractButton* b)
{
    for (const auto& o : kOutOfTabOrder) {
        if (b->objectName() != QLatin1String(o.button))
            continue;
        // the button's own form or frame, or a form that holds it
        for (const QObject* p = b->parent(); p; p = p->parent())
            if (p->inherits(o.form))
                return true;
    }
    return false;
}

// The buttons of the form a clerk sees and could press.
QList<QAbstractButton*> pressableButtons(QWidget* form)
{
    QList<QAbstractButton*> found;
    for (QAbstractButton* b : form->findChildren<QAbstractButton*>()) {
        if (b->objectName().isEmpty() || b->objectName().startsWith(QLatin1String("qt_")))
            continue;   // the widgets' own parts (a grid's corner, a tab bar's arrows)
        if (b->isVisible() && b->isEnabled() && !outOfTabOrder(b))
            found.append(b);
    }
    return found;
}

// Tab takes a group of radio buttons as one stop; the arrows choose within it.
bool reached(const QList<QWidget*>& met, QAbstractButton* b)
{
    if (met.contains(b))
        return true;
    auto* radio = qobject_cast<QRadioButton*>(b);
    if (!radio || !radio->autoExclusive())
        return false;
    for (QWidget* w : met)
        if (auto* r = qobject_cast<QRadioButton*>(w); r && r->autoExclusive() && r->parentWidget() == b->parentWidget())
            return true;
    return false;
}

// Tab once round the form from its focused control (its first one when the
// focus is elsewhere): the buttons it never met.
QString unreached(QWidget* form)
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !form->isAncestorOf(focus))
        if (QWidget* first = firstFocusControl(form))
            first->setFocus(Qt::TabFocusReason);
    const QList<QWidget*> met = tabwalk::round(form);
    QStringList names;
    for (QAbstractButton* b : pressableButtons(form))
        if (!reached(met, b))
            names << b->objectName() + u' ' + b->text();
    return names.join(QStringLiteral(", "));
}

} // namespace

class TestButtonReach : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyScreenButtonIsATabStop_data();
    void everyScreenButtonIsATabStop();
    void everyDialogButtonIsATabStop_data();
    void everyDialogButtonIsATabStop();
};

void TestButtonReach::initTestCase()
{
    installFontSubstitutions();
    wireResortDatabase();
    registerGolfPrograms();
    registerGolfForms();
}

void TestButtonReach::everyScreenButtonIsATabStop_data()
{
    QTest::addColumn<QString>("code");
    for (const QString& code : ProgramRegistry::codes())
        QTest::newRow(qPrintable(code)) << code;
}

// Each screen as the menu opens it, Tab round it from where its focus starts.
void TestButtonReach::everyScreenButtonIsATabStop()
{
    QFETCH(QString, code);
    TestRuntime runtime;
    TestDb db;
    fillMenuFixture(db, gEmpNo);
    db.setSetting(QStringLiteral("PROTECT_KEY"), kSiteKey);
    ScriptScope script;
    tabwalk::allowBoxes(*script);
    std::unique_ptr<TfrmH0Main> main(createForm<TfrmH0Main>());
    QVERIFY(main->OpenProgram(code, code));
    main->resize(1366, 768);
    main->show();
    main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main.get()));
    QWidget* screen = main->activeScreen();
    QVERIFY(screen);
    QVERIFY(!pressableButtons(screen).isEmpty());
    const QString missed = unreached(screen);
    QVERIFY2(missed.isEmpty(), qPrintable(QStringLiteral("Tab never reaches: ") + missed));
}

void TestButtonReach::everyDialogButtonIsATabStop_data()
{
    QTest::addColumn<QString>("className");
    TestDb db;
    TestRuntime rt;
    ScriptScope script;
    for (const QString& name : catalogDialogs())
        QTest::newRow(qPrintable(name)) << name;
}

void TestButtonReach::everyDialogButtonIsATabStop()
{
    QFETCH(QString, className);
    TestDb db;
    TestRuntime rt;
    ScriptScope script;
    tabwalk::allowBoxes(*script);
    std::unique_ptr<QWidget> form(FormCatalog::createWidget(className));
    form->show();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    const QString missed = unreached(form.get());
    QVERIFY2(missed.isEmpty(), qPrintable(QStringLiteral("Tab never reaches: ") + missed));
}

QTEST_MAIN(TestButtonReach)
#include "tst_buttonreach.moc"
