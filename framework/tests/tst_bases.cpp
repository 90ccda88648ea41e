/*
 * Runs small screens built on the form bases through real clicks and key events, and checks what
 * they inherit: modes, hot keys, focus colours, status bar and closing. A form is made with
 * createForm, shown and activated where keys or focus matter, then driven, and its state is read
 * back at once. The small classes either add a few fields to drive or record what reached them, so
 * a test can count saves, print targets and close requests. Modal forms are answered by a handler
 * registered under the form's object name before showModal is called.
 */
#include "Cp949.h"
#include "FormSupport.h"
#include "HotkeyMenu.h"
#include "IniFile.h"
#include "Runtime.h"
#include "WinMsg.h"
#include "ZZH010.h"
#include "ZZI010.h"
#include "ZZS010.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"
#include "support/TestUi.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

// A small input screen: a key field to search by, a name to edit, one button of its own.
class TfrmTST010 : public TfrmZZI010 {
    Q_OBJECT
public:
    // Only builds named frames and fields and connects nothing itself. skeletonAndStatusBar looks
    // for panMain by name and expects exactly one, so these object names must stay unique within
    // the form.
    TfrmTST010()
    {
        auto* search = new QFrame(this);
        search->setObjectName(QStringLiteral("panSearch"));
        auto* sl = new QHBoxLayout(search);
        // Created before edtKey because Qt's default focus order follows construction order;
        // enterMovesOnAndPressesSearch expects Enter in edtFrom to land on edtKey.
        edtFrom = new QLineEdit(search);
        edtFrom->setObjectName(QStringLiteral("edtFrom"));
        edtKey = new QLineEdit(search);
        edtKey->setObjectName(QStringLiteral("edtKey"));
        sl->addWidget(edtFrom);
        sl->addWidget(edtKey);
        auto* main = new QFrame(this);
        main->setObjectName(QStringLiteral("panMain"));
        auto* ml = new QHBoxLayout(main);
        edtName = new QLineEdit(main);
        edtName->setObjectName(QStringLiteral("edtName"));
        lblName = new QLabel(QStringLiteral("이름"), main);
        lblName->setObjectName(QStringLiteral("lblName"));
        ml->addWidget(lblName);
        ml->addWidget(edtName);
        // The button starts out in this frame, but skeletonAndStatusBar expects its parent to be
        // panButtons once createForm has returned.
        auto* extra = new QFrame(this);
        extra->setObjectName(QStringLiteral("panButtonsExtra"));
        auto* el = new QHBoxLayout(extra);
        bbtExtra = new QPushButton(QStringLiteral("추가"), extra);
        bbtExtra->setObjectName(QStringLiteral("bbtExtra"));
        el->addWidget(bbtExtra);
    }
    // Counts a save only after the base handler has returned, so an exception thrown there leaves
    // the counter alone.
    void bbtSaveClick() override
    {
        TfrmZZI010::bbtSaveClick();
        ++saves;
    }
    QLineEdit* edtFrom;
    QLineEdit* edtKey;
    QLineEdit* edtName;
    QLabel* lblName;
    QPushButton* bbtExtra;
    // Lets hotKeysFollowTheirButtons tell an F2 that was ignored from one that arrived.
    int saves = 0;
};

// An inquiry screen that remembers, in order, each print target its base hands over.
class TfrmTSS010 : public TfrmZZS010 {
    Q_OBJECT
public:
    // Appends after the base has done its part; a key press that is ignored leaves no entry.
    void bbtPrintClick(PrintTarget target) override
    {
        TfrmZZS010::bbtPrintClick(target);
        targets.append(target);
    }
    QList<PrintTarget> targets;
};

// A dialog with a single text field, enough to test Enter on the default button and a scripted
// answer.
class TfrmTSH010 : public TfrmZZH010 {
    Q_OBJECT
public:
    TfrmTSH010()
    {
        auto* main = new QFrame(this);
        main->setObjectName(QStringLiteral("panMain"));
        auto* l = new QHBoxLayout(main);
        edtText = new QLineEdit(main);
        edtText->setObjectName(QStringLiteral("edtText"));
        l->addWidget(edtText);
    }
    QLineEdit* edtText;
};

// Stands in for the main window: counts the screen's close requests.
class HostWindow : public QMainWindow {
    Q_OBJECT
public:
    // Close requests that came as a WM_SCREEN_CLOSE message, sent when a hosted screen refuses to
    // close itself.
    int closeRequests = 0;
    // Direct calls of the menu's close handler, counted apart so a test can see which of the two
    // ways a screen took.
    int closeActiveCalls = 0;
    // Q_INVOKABLE puts the method into the meta-object, so it can be called by its name; renaming
    // it would break such a call without a compile error.
    Q_INVOKABLE void mmuMenuWindowCloseClick() { ++closeActiveCalls; }

protected:
    // The cast to WinMsgEvent is valid only because isWinMsg is tested first. Returning true marks
    // the request as handled; all other events go on to QMainWindow, which needs them for layout
    // and painting.
    bool event(QEvent* e) override
    {
        if (WinMsgEvent::isWinMsg(e) && static_cast<WinMsgEvent*>(e)->id() == WM_SCREEN_CLOSE) {
            ++closeRequests;
            return true;
        }
        return QMainWindow::event(e);
    }
};

// Qt Test finds the private slots through the meta-object and runs them in this order. A slot
// named with the suffix _data supplies the rows for the slot of the same name without it and is
// not run as a test itself.
class TestBases : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void skeletonAndStatusBar();
    void roleText_data();
    void roleText();
    void searchAndEditModes();
    void hotKeysFollowTheirButtons();
    void enterMovesOnAndPressesSearch();
    void focusColours();
    void statusMessageRepaintsOnlyOnChange();
    void standaloneCloseButtonCloses();
    void hostedScreenAsksTheMainWindow();
    void screenResizeMessage();
    void inquiryPrintKeys();
    void dialogKeysAndButtons();
    void modalScreenThroughTheHook();
};

// Checks a freshly made form before it is shown. Panel 3 is empty here because no settings file
// with a role has been written.
void TestBases::skeletonAndStatusBar()
{
    TestRuntime rt;
    std::unique_ptr<TfrmTST010> s(createForm<TfrmTST010>());
    QCOMPARE(s->objectName(), QStringLiteral("frmTST010"));
    QCOMPARE(s->statusPanel(0), QStringLiteral("TST010"));
    QCOMPARE(s->statusPanel(2), QStringLiteral("사용자 : 테스트"));
    QCOMPARE(s->statusPanel(3), QString());
    QCOMPARE(s->bbtClose->text(), QStringLiteral("종료(F12)"));
    QCOMPARE(s->bbtSave->text(), QStringLiteral("저장(F2)"));
    QCOMPARE(s->bbtCancel->text(), QStringLiteral("취소(F8)"));
    QCOMPARE(s->bbtSearch->text(), QStringLiteral("조회(F3)"));
    QCOMPARE(s->bbtSearch->parentWidget(), s->panSearch);
    QCOMPARE(s->bbtExtra->parentWidget(), s->panButtons);
    QCOMPARE(s->findChildren<QFrame*>(QStringLiteral("panMain")).size(), 1);
    QVERIFY(s->findChild<QMenu*>(QStringLiteral("popHotkey")));
    // Names are unique per form.
    QSet<QString> names;
    for (QObject* o : s->findChildren<QObject*>()) {
        // Unnamed objects cannot clash, and names starting with qt_ belong to Qt's own inner
        // widgets, which may repeat within one form.
        if (o->objectName().isEmpty() || o->objectName().startsWith(QLatin1String("qt_")))
            continue;
        QVERIFY2(!names.contains(o->objectName()), qPrintable(o->objectName()));
        names.insert(o->objectName());
    }
}

// Types 1 and 3 give a panel text made of a prefix and the name. Type 2 fills only the team code,
// and an unknown type gives neither.
void TestBases::roleText_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("teamCode");
    QTest::newRow("none") << QByteArray() << "" << "";
    QTest::newRow("site") << QByteArray("[Role]\r\nType=1\r\nCode=01\r\nName=본사\r\n") << "사업장 - 본사" << "";
    QTest::newRow("team without name") << QByteArray("[Role]\r\nType=2\r\nCode=T7\r\n") << "" << "T7";
    // Section and keys are in lower case here, so the reading must ignore case: type 3 with the
    // name Front still gives the outlet text.
    QTest::newRow("outlet") << QByteArray("[role]\r\ntype=3\r\ncode=2001\r\nname=Front\r\n") << "영업장 - Front" << "";
    QTest::newRow("other type") << QByteArray("[Role]\r\nType=9\r\nName=x\r\n") << "" << "";
}

void TestBases::roleText()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, text);
    QFETCH(QString, teamCode);
    TestRuntime rt;
    // The team code is a global that outlives a row. Without this, the T7 of the team row would
    // still be there when the outlet row expects an empty code.
    gTeamCode.clear();
    if (!ini.isEmpty())   // settings files are code page 949
        rt.writeFile(programBaseName() + QStringLiteral(".ini"), cp949::fromUnicode(QString::fromUtf8(ini)));
    // Created after the settings file is written, since the role has to be in place by the time
    // the form fills its panel.
    std::unique_ptr<TfrmTST010> s(createForm<TfrmTST010>());
    QCOMPARE(s->statusPanel(3), text);
    QCOMPARE(gTeamCode, teamCode);
}

void TestBases::searchAndEditModes()
{
    TestRuntime rt;
    std::unique_ptr<TfrmTST010> s(createForm<TfrmTST010>());
    QVERIFY(s->inSearchMode());
    QVERIFY(s->edtKey->isEnabled() && s->bbtSearch->isEnabled());
    QVERIFY(!s->edtName->isEnabled() && !s->bbtSave->isEnabled() && !s->bbtExtra->isEnabled());
    // isEnabled is false for a child of a disabled parent. The frames staying enabled therefore
    // shows that the fields are switched one by one, which is also what keeps the label enabled.
    QVERIFY(s->bbtClose->isEnabled() && s->panMain->isEnabled() && s->panButtons->isEnabled());
    QVERIFY(s->lblName->isEnabled());   // labels are not controls
    s->bbtSearch->click();
    QVERIFY(!s->inSearchMode());
    QVERIFY(!s->edtKey->isEnabled() && !s->bbtSearch->isEnabled());
    QVERIFY(s->edtName->isEnabled() && s->bbtSave->isEnabled() && s->bbtExtra->isEnabled());
    s->bbtCancel->click();
    QVERIFY(s->inSearchMode() && s->edtKey->isEnabled());
}

// Walks F2, F3 and F8 through both modes; a hot key works only while its button is both enabled
// and visible.
void TestBases::hotKeysFollowTheirButtons()
{
    TestRuntime rt;
    std::unique_ptr<TfrmTST010> s(createForm<TfrmTST010>());
    showActive(s.get());
    QTest::keyClick(s.get(), Qt::Key_F2);   // search mode: save is disabled
    QCOMPARE(s->saves, 0);
    QTest::keyClick(s.get(), Qt::Key_F3);
    QVERIFY(!s->inSearchMode());
    QTest::keyClick(s.get(), Qt::Key_F2);
    QCOMPARE(s->saves, 1);
    // Cancel is still enabled in edit mode, so hiding it tests visibility alone.
    s->bbtCancel->hide();
    QTest::keyClick(s.get(), Qt::Key_F8);   // hidden cancel: nothing
    QVERIFY(!s->inSearchMode());
    s->bbtCancel->show();
    QTest::keyClick(s.get(), Qt::Key_F8);
    QVERIFY(s->inSearchMode());
}

void TestBases::enterMovesOnAndPressesSearch()
{
    TestRuntime rt;
    std::unique_ptr<TfrmTST010> s(createForm<TfrmTST010>());
    showActive(s.get());
    s->edtFrom->setFocus();
    QTest::keyClick(s->edtFrom, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), s->edtKey);
    QTest::keyClick(s->edtKey, Qt::Key_Return);   // the next stop is the search button: it is pressed
    QVERIFY(!s->inSearchMode());
}

void TestBases::focusColours()
{
    TestRuntime rt;
    std::unique_ptr<TfrmTST010> s(createForm<TfrmTST010>());
    showActive(s.get());
    s->edtFrom->setFocus();
    QCOMPARE(s->edtFrom->palette().color(QPalette::Base), TfrmZZI000::clInfoBk);
    // Made read-only before it gets the focus, so that entering it picks gray instead of the usual
    // focus colour; leaving edtFrom must also turn that field back to white.
    s->edtKey->setReadOnly(true);
    s->edtKey->setFocus();
    QCOMPARE(s->edtFrom->palette().color(QPalette::Base), QColor(Qt::white));
    QCOMPARE(s->edtKey->palette().color(QPalette::Base), QColor(Qt::gray));
}

namespace {
// Counts the paint events of the one widget it is installed on.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        // False lets the event continue to the label, which would otherwise never be painted.
        return false;
    }
};
} // namespace

void TestBases::statusMessageRepaintsOnlyOnChange()
{
    TestRuntime rt;
    std::unique_ptr<TfrmTST010> s(createForm<TfrmTST010>());
    showActive(s.get());
    // Looked up by name because the test needs the label itself; the filter goes on after the
    // window is active, so earlier paints are not counted.
    auto* panel = s->findChild<QLabel*>(QStringLiteral("stbPanel1"));
    PaintCounter counter;
    panel->installEventFilter(&counter);
    s->SetStatusMsg(QStringLiteral("자료를 저장했습니다."));
    // No event loop runs between the call and this line, so a count of at least 1 means the
    // repaint happened inside SetStatusMsg.
    const int afterFirst = counter.paints;
    QVERIFY(afterFirst >= 1);   // painted at once, not at the next idle moment
    s->SetStatusMsg(QStringLiteral("자료를 저장했습니다."));
    QCOMPARE(counter.paints, afterFirst);
    QCOMPARE(s->statusMsg(), QStringLiteral("자료를 저장했습니다."));
}

// The unique_ptr still owns the form after the click, so closing may hide it but must not delete
// it.
void TestBases::standaloneCloseButtonCloses()
{
    TestRuntime rt;
    std::unique_ptr<TfrmTST010> s(createForm<TfrmTST010>());
    s->show();
    QVERIFY(!s->isHosted());
    s->bbtClose->click();
    QVERIFY(!s->isVisible());
}

// The screen is a raw pointer because its new parent, page, owns it and deletes it along with
// host.
void TestBases::hostedScreenAsksTheMainWindow()
{
    TestRuntime rt;
    HostWindow host;
    auto* page = new QWidget(&host);
    host.setCentralWidget(page);
    TfrmTST010* s = createForm<TfrmTST010>();
    s->setParent(page);
    host.show();
    QVERIFY(s->isHosted());
    QVERIFY(!s->close());   // refused itself; the main window was asked
    QCOMPARE(host.closeRequests, 1);
    s->bbtClose->click();   // the close button works like F12 on the main window
    QCOMPARE(host.closeActiveCalls, 1);
}

// The two message values are width and height. The size is read straight after the call, so the
// message must be handled before sendWinMsg returns.
void TestBases::screenResizeMessage()
{
    TestRuntime rt;
    std::unique_ptr<TfrmTST010> s(createForm<TfrmTST010>());
    sendWinMsg(s.get(), WM_SCREEN_RESIZE, 1100, 700);
    QCOMPARE(s->size(), QSize(1100, 700));
}

// F11 prints and Shift+F11 previews. The third key press finds the preview button disabled and
// adds nothing, so three presses leave two targets.
void TestBases::inquiryPrintKeys()
{
    TestRuntime rt;
    std::unique_ptr<TfrmTSS010> s(createForm<TfrmTSS010>());
    QCOMPARE(s->bbtPreview->text(), QStringLiteral("미리보기"));
    showActive(s.get());
    QTest::keyClick(s.get(), Qt::Key_F11);
    QTest::keyClick(s.get(), Qt::Key_F11, Qt::ShiftModifier);
    s->bbtPreview->setEnabled(false);
    QTest::keyClick(s.get(), Qt::Key_F11, Qt::ShiftModifier);
    QCOMPARE(s->targets, (QList<PrintTarget>{PrintTarget::Printer, PrintTarget::Preview}));
}

// Each block makes its own dialog, so the result of one cannot pass for the result of the next.
void TestBases::dialogKeysAndButtons()
{
    {
        std::unique_ptr<TfrmTSH010> d(createForm<TfrmTSH010>());
        QCOMPARE(d->objectName(), QStringLiteral("frmTSH010"));
        QVERIFY(d->bbtOK->isDefault());
        QVERIFY(!d->bbtClose->isDefault() && !d->bbtSearch->autoDefault());
        // ClickFocus keeps OK out of the Tab order, so the focus stays among the fields while
        // Enter still reaches OK as the default button.
        QCOMPARE(d->bbtOK->focusPolicy(), Qt::ClickFocus);
        showActive(d.get());
        d->bbtOK->setEnabled(false);
        QTest::keyClick(d.get(), Qt::Key_F10);
        QVERIFY(d->isVisible());   // OK disabled: F10 does nothing
        d->bbtOK->setEnabled(true);
        QTest::keyClick(d.get(), Qt::Key_F10);
        QCOMPARE(d->result(), int(QDialog::Accepted));
    }
    {
        std::unique_ptr<TfrmTSH010> d(createForm<TfrmTSH010>());
        showActive(d.get());
        d->edtText->setFocus();
        QTest::keyClick(d->edtText, Qt::Key_Return);   // Enter presses the default button
        QCOMPARE(d->result(), int(QDialog::Accepted));
    }
    {
        std::unique_ptr<TfrmTSH010> d(createForm<TfrmTSH010>());
        showActive(d.get());
        // With the close button hidden, Esc must leave the dialog open; QDialog on its own would
        // reject it.
        d->bbtClose->hide();
        QTest::keyClick(d.get(), Qt::Key_Escape);   // Esc follows the close button's rules
        QVERIFY(d->isVisible());
        d->bbtClose->show();
        QTest::keyClick(d.get(), Qt::Key_Escape);
        QCOMPARE(d->result(), int(QDialog::Rejected));
        QVERIFY(!d->isVisible());
    }
    {
        ScriptScope script;
        // Plays the user: it fills the field and returns the value that showModal gives back. The
        // cast relies on the name frmTSH010 belonging to TfrmTSH010.
        script->onDialog(QStringLiteral("frmTSH010"), [](QDialog& dlg) {
            auto& d = static_cast<TfrmTSH010&>(dlg);
            d.edtText->setText(QStringLiteral("하늘"));
            return int(QDialog::Accepted);
        });
        std::unique_ptr<TfrmTSH010> d(createForm<TfrmTSH010>());
        QCOMPARE(d->showModal(), int(QDialog::Accepted));
        QCOMPARE(d->edtText->text(), QStringLiteral("하늘"));
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
}

void TestBases::modalScreenThroughTheHook()
{
    TestRuntime rt;
    ScriptScope script;
    // The same scripting for a screen that is not a QDialog: the returned 1 must come out of
    // showModal and also remain in modalResult.
    script->onScreen(QStringLiteral("frmTST010"), [](TfrmZZI000& s) {
        static_cast<TfrmTST010&>(s).edtKey->setText(QStringLiteral("101"));
        return 1;
    });
    std::unique_ptr<TfrmTST010> s(createForm<TfrmTST010>());
    QCOMPARE(s->showModal(), 1);
    QCOMPARE(s->modalResult(), 1);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

// Creates the QApplication that widgets need. The moc file is included below because the Q_OBJECT
// classes are declared in this source file and not in a header.
QTEST_MAIN(TestBases)
#include "tst_bases.moc"
