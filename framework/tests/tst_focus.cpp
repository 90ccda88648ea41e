// The focus stays in its form: a screen or dialog that hides, disables or
// deletes its focused control hands the focus to its next control, so that
// the form's hot keys keep working without a click.
#include "FocusKeeper.h"
#include "FormSupport.h"
#include "HotkeyMenu.h"
#include "ZZH000.h"
#include "ZZI010.h"
#include "ZZS020.h"
#include "support/TestDb.h"
#include "support/TestUi.h"
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

// An input screen with a button that acts on itself and a panel of its own.
class TfrmTSF010 : public TfrmZZI010 {
    Q_OBJECT
public:
    TfrmTSF010()
    {
        auto* search = new QFrame(this);
        search->setObjectName(QStringLiteral("panSearch"));
        auto* sl = new QHBoxLayout(search);
        edtKey = new QLineEdit(search);
        edtKey->setObjectName(QStringLiteral("edtKey"));
        sl->addWidget(edtKey);
        auto* main = new QFrame(this);
        main->setObjectName(QStringLiteral("panMain"));
        auto* ml = new QHBoxLayout(main);
        edtName = new QLineEdit(main);
        edtName->setObjectName(QStringLiteral("edtName"));
        panTool = new QFrame(main);
        panTool->setObjectName(QStringLiteral("panTool"));
        auto* tl = new QHBoxLayout(panTool);
        bbtTool = new QPushButton(QStringLiteral("처리"), panTool);
        bbtTool->setObjectName(QStringLiteral("bbtTool"));
        tl->addWidget(bbtTool);
        ml->addWidget(edtName);
        ml->addWidget(panTool);
    }
    void bbtCancelClick() override
    {
        TfrmZZI010::bbtCancelClick();
        ++cancels;
    }
    QLineEdit* edtKey;
    QLineEdit* edtName;
    QFrame* panTool;
    QPushButton* bbtTool;
    int cancels = 0;
};

// A dialog with one field and a button of its own.
class TfrmTSF020 : public TfrmZZH000 {
    Q_OBJECT
public:
    TfrmTSF020()
    {
        auto* main = new QFrame(this);
        main->setObjectName(QStringLiteral("panMain"));
        auto* l = new QHBoxLayout(main);
        bbtTool = new QPushButton(QStringLiteral("처리"), main);
        bbtTool->setObjectName(QStringLiteral("bbtTool"));
        edtText = new QLineEdit(main);
        edtText->setObjectName(QStringLiteral("edtText"));
        l->addWidget(bbtTool);
        l->addWidget(edtText);
    }
    QPushButton* bbtTool;
    QLineEdit* edtText;
};

// The screen on its tab, searched: in edit mode cancel (F8) works.
struct Desk {
    TestRuntime rt;
    std::unique_ptr<TfrmTSF010> screen{createForm<TfrmTSF010>()};
    DeskTab tab{screen.get()};
    TfrmTSF010* s = screen.get();
    Desk() { s->bbtSearch->click(); }
};

// A key as the clerk presses it: to whatever has the focus.
void press(QWidget* fallback, Qt::Key key)
{
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target ? target : fallback, key);
}

} // namespace

class TestFocus : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void screenKeepsItsFocus_data();
    void screenKeepsItsFocus();
    void focusHiddenUnderABoxComesBack();
    void focusTheScreenPutsStays();
    void dialogKeepsItsFocus();
    void dialogOpensInItsFirstField();
    void tabGoesRoundTheScreen();
};

// Tab past the screen's last control comes back to its first, Shift+Tab
// past the first goes to the last: never to the window's tab bar, where the
// screen's hot keys would not work.
void TestFocus::tabGoesRoundTheScreen()
{
    Desk desk;
    TfrmTSF010* s = desk.s;
    QWidget* first = firstFocusControl(s);
    QWidget* last = lastFocusControl(s);
    QVERIFY(first && last && first != last);
    last->setFocus(Qt::OtherFocusReason);
    QCOMPARE(QApplication::focusWidget(), last);
    press(s, Qt::Key_Tab);
    QApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), first);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), last);
    press(s, Qt::Key_F8);
    QCOMPARE(s->cancels, 1);
}

void TestFocus::screenKeepsItsFocus_data()
{
    QTest::addColumn<QString>("act");
    QTest::newRow("button disabled") << "disable";
    QTest::newRow("button hidden") << "hide";
    QTest::newRow("its panel hidden") << "hide panel";
    QTest::newRow("its panel disabled") << "disable panel";
    QTest::newRow("button deleted") << "delete";
    QTest::newRow("focus cleared") << "clear";
}

void TestFocus::screenKeepsItsFocus()
{
    QFETCH(QString, act);
    Desk desk;
    TfrmTSF010* s = desk.s;
    s->bbtTool->setFocus();
    QCOMPARE(QApplication::focusWidget(), s->bbtTool);
    if (act == "disable")
        s->bbtTool->setEnabled(false);
    else if (act == "hide")
        s->bbtTool->hide();
    else if (act == "hide panel")
        s->panTool->hide();
    else if (act == "disable panel")
        s->panTool->setEnabled(false);
    else if (act == "delete")
        delete s->bbtTool;
    else if (act == "clear")
        s->bbtTool->clearFocus();
    QApplication::processEvents();
    QVERIFY2(focusIn(s), focusName());
    press(s, Qt::Key_F8);
    QCOMPARE(s->cancels, 1);
}

// The focused control hidden while a box is up: the box's end gives the
// focus back into the screen.
void TestFocus::focusHiddenUnderABoxComesBack()
{
    Desk desk;
    TfrmTSF010* s = desk.s;
    s->bbtTool->setFocus();
    QDialog box;
    QTimer::singleShot(0, &box, [&] {
        QVERIFY(QTest::qWaitForWindowActive(&box));
        s->panTool->hide();
        QApplication::processEvents();
        box.accept();
    });
    box.exec();
    desk.tab.tabs().activateWindow();   // as the desktop does when the box goes
    QVERIFY(QTest::qWaitForWindowActive(&desk.tab.tabs()));
    QVERIFY2(focusIn(s), focusName());
    press(s, Qt::Key_F8);
    QCOMPARE(s->cancels, 1);
}

// A handler that hides its button and focuses a control itself keeps its choice.
void TestFocus::focusTheScreenPutsStays()
{
    Desk desk;
    TfrmTSF010* s = desk.s;
    s->bbtTool->setFocus();
    s->bbtTool->hide();
    s->bbtCancel->setFocus();
    QApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), s->bbtCancel);
    // a screen on another tab is not touched
    s->bbtTool->show();
    s->bbtTool->setFocus();
    s->hide();
    QApplication::processEvents();
    QVERIFY(!focusIn(s));
}

void TestFocus::dialogKeepsItsFocus()
{
    TestRuntime rt;
    std::unique_ptr<TfrmTSF020> d(createForm<TfrmTSF020>());
    showActive(d.get());
    d->bbtTool->setFocus();
    d->bbtTool->setEnabled(false);
    QApplication::processEvents();
    QVERIFY2(focusIn(d.get()), focusName());
    QSignalSpy accepted(d.get(), &QDialog::accepted);
    press(d.get(), Qt::Key_F10);
    QCOMPARE(accepted.count(), 1);
}

void TestFocus::dialogOpensInItsFirstField()
{
    TestRuntime rt;
    std::unique_ptr<TfrmTSF020> d(createForm<TfrmTSF020>());
    showActive(d.get());
    QCOMPARE(QApplication::focusWidget(), d->edtText);
    QTest::keyClicks(QApplication::focusWidget(), "abc");
    QCOMPARE(d->edtText->text(), QStringLiteral("abc"));
}

QTEST_MAIN(TestFocus)
#include "tst_focus.moc"
