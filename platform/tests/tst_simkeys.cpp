/*
 * Tests the simulated key presses and the search for the next tab stop on real widgets. Form
 * supplies a window whose first and last fields can be reached by Tab, with widgets between them
 * that must be skipped, and KeyLog records the key events that arrive at a widget. A key sent
 * without a target goes to the application's focus widget, so tests that do this with a Form first
 * call showActive() and wait for the focus.
 */
#include "SimKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// The window has to stay the first member: the other widgets are created in declaration order as
// its children, which also sets their tab order, and the window deletes them.
struct Form
{
    QWidget window;
    QLineEdit* first = new QLineEdit(&window);
    QLineEdit* disabled = new QLineEdit(&window);
    QLabel* label = new QLabel(QStringLiteral("이름"), &window);
    QLineEdit* hidden = new QLineEdit(&window);
    QLineEdit* clickOnly = new QLineEdit(&window);
    QLineEdit* last = new QLineEdit(&window);

    Form()
    {
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w : {static_cast<QWidget*>(first), static_cast<QWidget*>(disabled), static_cast<QWidget*>(label),
                           static_cast<QWidget*>(hidden), static_cast<QWidget*>(clickOnly),
                           static_cast<QWidget*>(last)})
            layout->addWidget(w);
        disabled->setEnabled(false);
        hidden->hide();
        // Visible and enabled, but no tab stop, because Qt::ClickFocus lacks the Qt::TabFocus bit.
        clickOnly->setFocusPolicy(Qt::ClickFocus);
    }

    // Returns false if the window system does not activate the window in time. Without an active
    // window the application has no focus widget, and the focus checks could not pass.
    bool showActive()
    {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
};

// Installed as an event filter, it sees key events before the widget does and returns false, so
// the widget still handles them. The modifiers kept are those of the latest key event.
class KeyLog : public QObject
{
public:
    QList<QPair<QEvent::Type, int>> events;
    Qt::KeyboardModifiers mods;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
            auto* k = static_cast<QKeyEvent*>(e);
            events.append({e->type(), k->key()});
            mods = k->modifiers();
        }
        return false;
    }
};

} // namespace

class TestSimKeys : public QObject
{
    Q_OBJECT
private slots:
    void nothingToSendTo();
    void nextTabStopSkipsUnreachable();
    void nextTabStopWraps();
    void noOtherTabStop();
    void focusNextTabStop();
    void pressAndReleaseReachTarget();
    void typesText_data();
    void typesText();
    void goesToFocusWidgetWithoutTarget();
    void tabMovesFocus();
};

void TestSimKeys::nothingToSendTo()
{
    // With a window active the Tab key would have somewhere to go, and the case could not be
    // tested.
    if (QApplication::focusWidget() || QApplication::activeWindow())
        QSKIP("a window is active");
    simulateKeyPress(Qt::Key_Tab); // must simply do nothing
    QVERIFY(!nextTabStop(nullptr));
    // The :: is needed because the test slot of the same name hides the free function inside this
    // class.
    QVERIFY(!::focusNextTabStop(nullptr));
}

void TestSimKeys::nextTabStopSkipsUnreachable()
{
    Form f;
    QVERIFY(f.showActive());
    // Disabled, label (no focus), hidden and click-only are all passed over.
    QCOMPARE(nextTabStop(f.first), f.last);
}

void TestSimKeys::nextTabStopWraps()
{
    Form f;
    QVERIFY(f.showActive());
    // From the last field the search passes the end of the chain and starts again at the
    // beginning.
    QCOMPARE(nextTabStop(f.last), f.first);
    // From a widget that is no tab stop itself the walk still works.
    QCOMPARE(nextTabStop(f.disabled), f.last);
}

void TestSimKeys::noOtherTabStop()
{
    QWidget window;
    auto* only = new QLineEdit(&window);
    new QLabel(QStringLiteral("x"), &window);
    window.show();
    // The search comes round to its starting widget without meeting another tab stop. The start
    // itself does not count as a result, so the answer is null.
    QVERIFY(!nextTabStop(only));
    QVERIFY(!::focusNextTabStop(only));
}

void TestSimKeys::focusNextTabStop()
{
    Form f;
    QVERIFY(f.showActive());
    f.first->setFocus();
    QVERIFY(::focusNextTabStop(f.first));
    QTRY_VERIFY(f.last->hasFocus());
}

void TestSimKeys::pressAndReleaseReachTarget()
{
    QLineEdit edit;
    KeyLog log;
    edit.installEventFilter(&log);
    // The edit is neither shown nor focused, so the events can reach it only through the explicit
    // target.
    simulateKeyPress(Qt::Key_F2, Qt::ControlModifier, &edit);
    const QList<QPair<QEvent::Type, int>> expected = {{QEvent::KeyPress, Qt::Key_F2}, {QEvent::KeyRelease, Qt::Key_F2}};
    QCOMPARE(log.events, expected);
    QCOMPARE(log.mods, Qt::KeyboardModifiers(Qt::ControlModifier));
}

void TestSimKeys::typesText_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("mods");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // The call passes no text, only key and modifiers, so the typed character has to be worked out
    // from those: Key_A gives "a", and with Shift "A".
    QTest::newRow("letter") << int(Qt::Key_A) << int(Qt::NoModifier) << "" << "a";
    QTest::newRow("shifted letter") << int(Qt::Key_A) << int(Qt::ShiftModifier) << "" << "A";
    QTest::newRow("digit") << int(Qt::Key_7) << int(Qt::NoModifier) << "1" << "17";
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << int(Qt::NoModifier) << "ab" << "a";
    QTest::newRow("ctrl+a types nothing") << int(Qt::Key_A) << int(Qt::ControlModifier) << "ab" << "ab";
}

void TestSimKeys::typesText()
{
    QFETCH(int, key);
    QFETCH(int, mods);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QLineEdit edit(before);
    // With the cursor at the end, the digit is appended ("1" to "17") and Backspace takes the last
    // letter ("ab" to "a").
    edit.setCursorPosition(int(before.size()));
    simulateKeyPress(Qt::Key(key), Qt::KeyboardModifiers(mods), &edit);
    QCOMPARE(edit.text(), after);
}

void TestSimKeys::goesToFocusWidgetWithoutTarget()
{
    Form f;
    QVERIFY(f.showActive());
    f.last->setFocus();
    // The key goes to whichever widget has the focus at the time of the call, so the focus must
    // have arrived first.
    QTRY_COMPARE(QApplication::focusWidget(), f.last);
    simulateKeyPress(Qt::Key_B);
    QCOMPARE(f.last->text(), u"b"_qs);
    QVERIFY(f.first->text().isEmpty());
}

void TestSimKeys::tabMovesFocus()
{
    Form f;
    QVERIFY(f.showActive());
    f.first->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), f.first);
    // Here the Tab key itself has to move the focus, past the four widgets in between, to the same
    // field that nextTabStop() gives.
    simulateKeyPress(Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), f.last);
}

QTEST_MAIN(TestSimKeys)
#include "tst_simkeys.moc"
