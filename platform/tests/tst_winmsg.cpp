/*
 * Tests window-message style events between Qt objects: sendWinMsg() wraps an id, two numbers and
 * optional texts in a WinMsgEvent, delivers it and returns the result the receiver set. Screen
 * plays the receiver and records what arrives, so a test can compare the sent values, the delivery
 * count and the returned result. The other tests hold the mapping from message id to Qt event
 * type.
 */
#include "WinMsg.h"

#include <QTest>
#include <QWidget>

namespace {

// A screen-like receiver: answers WM_SCREEN_RESIZE with width * height.
class Screen : public QWidget
{
public:
    // The `last` fields keep only the newest message. Each test makes its own Screen, so `calls`
    // starts at 0.
    int calls = 0;
    int lastId = 0;
    qintptr lastW = 0;
    qintptr lastL = 0;
    QStringList lastTexts;

protected:
    void customEvent(QEvent* e) override
    {
        // customEvent() gets other user events too, so the check must come before the static_cast.
        if (!WinMsgEvent::isWinMsg(e))
            return;
        auto* m = static_cast<WinMsgEvent*>(e);
        ++calls;
        lastId = m->id();
        lastW = m->wParam();
        lastL = m->lParam();
        lastTexts = m->texts();
        if (m->id() == WM_SCREEN_RESIZE)
            m->setResult(m->wParam() * m->lParam());
    }
};

} // namespace

class TestWinMsg : public QObject
{
    Q_OBJECT
private slots:
    void idsKeepTheirValues();
    void typeIsUserPlusIdAndReserved_data();
    void typeIsUserPlusIdAndReserved();
    void idOutsideUserRange();
    void sendIsSynchronousAndReturnsResult();
    void unhandledGivesZero();
    void nullReceiver();
    void openProgramCarriesTexts();
    void isWinMsg();
};

void TestWinMsg::idsKeepTheirValues()
{
    // Other programs send these numbers.
    QCOMPARE(int(WM_SCREEN_RESIZE), 0x464);
    QCOMPARE(int(WM_SCREEN_CLOSE), 0x522);
    QCOMPARE(int(WM_OPEN_PROGRAM), 0x52C);
    QCOMPARE(int(WM_RFID_TAG), 0x590);
    QCOMPARE(int(WM_MODULE_CLOSED), 0x784);
}

void TestWinMsg::typeIsUserPlusIdAndReserved_data()
{
    QTest::addColumn<int>("id");
    QTest::newRow("resize") << int(WM_SCREEN_RESIZE);
    QTest::newRow("close") << int(WM_SCREEN_CLOSE);
    QTest::newRow("open") << int(WM_OPEN_PROGRAM);
    QTest::newRow("rfid") << int(WM_RFID_TAG);
    QTest::newRow("module closed") << int(WM_MODULE_CLOSED);
}

void TestWinMsg::typeIsUserPlusIdAndReserved()
{
    QFETCH(int, id);
    // This first call takes the number. registerEventType(type) at the end asks for the same one
    // and must be given another because it is in use.
    const int type = WinMsgEvent::typeFor(id);
    // QEvent::User is 1000, so WM_SCREEN_RESIZE (0x464 = 1124) becomes type 2124.
    QCOMPARE(type, QEvent::User + id);
    QCOMPARE(int(WinMsgEvent::typeFor(id)), type); // stable on later calls
    QCOMPARE(int(WinMsgEvent(id).type()), type);
    // Nobody else can take the number any more.
    QVERIFY(QEvent::registerEventType(type) != type);
}

void TestWinMsg::idOutsideUserRange()
{
    // -1 would land on 999, below the user range, and MaxUser (65535) plus 1000 would land above
    // it.
    QCOMPARE(WinMsgEvent::typeFor(-1), QEvent::None);
    QCOMPARE(WinMsgEvent::typeFor(QEvent::MaxUser), QEvent::None);
    Screen s;
    QCOMPARE(sendWinMsg(&s, -1), qintptr(0));
    QCOMPARE(s.calls, 0);
}

void TestWinMsg::sendIsSynchronousAndReturnsResult()
{
    Screen s;
    const qintptr r = sendWinMsg(&s, WM_SCREEN_RESIZE, 1024, 700);
    // Delivered before sendWinMsg returned, no event loop involved.
    QCOMPARE(s.calls, 1);
    QCOMPARE(s.lastId, int(WM_SCREEN_RESIZE));
    QCOMPARE(s.lastW, qintptr(1024));
    QCOMPARE(s.lastL, qintptr(700));
    QCOMPARE(r, qintptr(1024 * 700));
}

void TestWinMsg::unhandledGivesZero()
{
    Screen s;
    // Screen receives this message but sets no result, so the 0 is the event's starting value;
    // `plain` has no handler at all.
    QCOMPARE(sendWinMsg(&s, WM_RFID_TAG, 5, 6), qintptr(0));
    QCOMPARE(s.calls, 1);
    QObject plain;
    QCOMPARE(sendWinMsg(&plain, WM_SCREEN_RESIZE, 5, 6), qintptr(0));
}

void TestWinMsg::nullReceiver()
{
    QCOMPARE(sendWinMsg(nullptr, WM_SCREEN_CLOSE), qintptr(0));
}

void TestWinMsg::openProgramCarriesTexts()
{
    Screen s;
    sendWinMsg(&s, WM_OPEN_PROGRAM, 0, 0, {u"내장객 등록"_qs, u"HAA010"_qs});
    QCOMPARE(s.lastTexts, QStringList({u"내장객 등록"_qs, u"HAA010"_qs}));
}

void TestWinMsg::isWinMsg()
{
    WinMsgEvent m(WM_SCREEN_CLOSE);
    QVERIFY(WinMsgEvent::isWinMsg(&m));
    // A type in the user range is not enough: QEvent::User itself is no message.
    QEvent other(QEvent::User);
    QVERIFY(!WinMsgEvent::isWinMsg(&other));
    QEvent close(QEvent::Close);
    QVERIFY(!WinMsgEvent::isWinMsg(&close));
    QVERIFY(!WinMsgEvent::isWinMsg(nullptr));
}

// Screen is a QWidget, which needs the QApplication this macro creates.
QTEST_MAIN(TestWinMsg)
#include "tst_winmsg.moc"
