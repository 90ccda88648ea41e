// The focus stays in its form: a screen or dialog that hides, disables or
// deletes its focused control hands the focus to its next control, so that
// the form's hot keys keep working without a click.
#include "FocusKeeper.h"
#include "FormSupport.h"
#include "HotkeyMenu.h"
#include "Messages.h"
#include "ZZH000.h"
#include "ZZI010.h"
#include "ZZS020.h"
#include "support/TestDb.h"
#include "support/TestUi.h"
#include <QComboBox>
#include <QDialog>
#include <QHash>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <algorithm>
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
        edtNote = new QLineEdit(main);
        edtNote->setObjectName(QStringLiteral("edtNote"));
        panTool = new QFrame(main);
        panTool->setObjectName(QStringLiteral("panTool"));
        auto* tl = new QHBoxLayout(panTool);
        bbtTool = new QPushButton(QStringLiteral("처리"), panTool);
        bbtTool->setObjectName(QStringLiteral("bbtTool"));
        tl->addWidget(bbtTool);
        ml->addWidget(edtName);
        ml->addWidget(edtNote);
        ml->addWidget(panTool);
    }
    void bbtCancelClick() override
    {
        TfrmZZI010::bbtCancelClick();
        ++cancels;
        if (onCancel)
            onCancel();
    }
    void bbtSaveClick() override
    {
        TfrmZZI010::bbtSaveClick();
        if (onSave)
            onSave();
    }
    std::function<void()> onCancel;
    std::function<void()> onSave;
    QLineEdit* edtKey;
    QLineEdit* edtName;
    QLineEdit* edtNote;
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
        edtOther = new QLineEdit(main);
        edtOther->setObjectName(QStringLiteral("edtOther"));
        cboKind = new QComboBox(main);
        cboKind->setObjectName(QStringLiteral("cboKind"));
        cboKind->addItems({QStringLiteral("현금"), QStringLiteral("카드")});
        l->addWidget(bbtTool);
        l->addWidget(edtText);
        l->addWidget(edtOther);
        l->addWidget(cboKind);
    }
    // OK refused with a box while a check says so.
    void bbtOKClick() override
    {
        checkButton(bbtOK);
        if (refuse && !refuse())
            return;
        TfrmZZH000::bbtOKClick();
    }
    std::function<bool()> refuse;
    QPushButton* bbtTool;
    QLineEdit* edtText;
    QLineEdit* edtOther;
    QComboBox* cboKind;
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
    void comboShowsTheFocusAsAnEditDoes();
    void focusIsBackAfterABox_data();
    void focusIsBackAfterABox();
};

// Tab onto a combo: its face takes the focus colour, as an edit's field
// does, and gives it back when Tab moves on.
void TestFocus::comboShowsTheFocusAsAnEditDoes()
{
    TestRuntime rt;
    std::unique_ptr<TfrmTSF020> d(createForm<TfrmTSF020>());
    showActive(d.get());
    // the colour most of the combo's middle line is painted in
    const auto face = [&] {
        const QImage shot = d->cboKind->grab().toImage();
        QHash<QRgb, int> count;
        for (int x = 0; x < shot.width(); ++x)
            ++count[shot.pixel(x, shot.height() / 2)];
        QRgb most = 0;
        for (auto it = count.cbegin(); it != count.cend(); ++it)
            if (it.value() > count.value(most))
                most = it.key();
        return QColor(most);
    };
    // how far a pale yellow is from a grey
    const auto yellow = [](const QColor& c) { return std::min(c.red(), c.green()) - c.blue(); };
    const QColor idle = face();
    QVERIFY2(yellow(idle) < 5, qPrintable(idle.name()));
    d->edtOther->setFocus();
    QTest::keyClick(d->edtOther, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), d->cboKind);
    const QColor focused = face();
    QVERIFY2(yellow(focused) >= 25, qPrintable(focused.name()));
    QCOMPARE(fieldsShowingFocus(d.get()), QList<QWidget*>{d->cboKind});
    QTest::keyClick(d->cboKind, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(face(), idle);
    QCOMPARE(fieldsShowingFocus(d.get()), QList<QWidget*>{d->edtOther});
}

void TestFocus::focusIsBackAfterABox_data()
{
    QTest::addColumn<bool>("dialog");
    QTest::addColumn<bool>("named");
    QTest::newRow("dialog, the field that had it") << true << false;
    QTest::newRow("dialog, the field the refusal names") << true << true;
    QTest::newRow("screen, the field that had it") << false << false;
    QTest::newRow("screen, the field the refusal names") << false << true;
}

// A refusal's box closed with Enter: the next keys go into the field the
// refusal names, or into the one that had the focus, in the same form.
void TestFocus::focusIsBackAfterABox()
{
    QFETCH(bool, dialog);
    QFETCH(bool, named);
    TestRuntime rt;
    std::unique_ptr<TfrmTSF020> d;
    std::unique_ptr<Desk> desk;
    QLineEdit* had = nullptr;
    QLineEdit* name = nullptr;
    Qt::Key key = Qt::Key_F10;
    if (dialog) {
        d.reset(createForm<TfrmTSF020>());
        showActive(d.get());
        had = d->edtText;
        name = named ? d->edtOther : d->edtText;
        d->refuse = [&] {
            MsgError(QStringLiteral("확인하십시오."));
            name->setFocus();
            return false;
        };
    } else {
        desk = std::make_unique<Desk>();
        had = desk->s->edtName;
        name = named ? desk->s->edtNote : desk->s->edtName;
        desk->s->onSave = [&] {
            MsgInfo(QStringLiteral("확인하십시오."));
            name->setFocus();
        };
        key = Qt::Key_F2;
    }
    had->setFocus();
    QCOMPARE(QApplication::focusWidget(), had);
    RealBoxes boxes;
    QTest::keyClick(had, key);
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("확인하십시오.")});
    QApplication::processEvents();
    QVERIFY2(QApplication::focusWidget() == name, focusName());
    QTest::keyClicks(QApplication::focusWidget(), "7");
    QCOMPARE(name->text(), QStringLiteral("7"));
}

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
