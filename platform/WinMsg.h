#pragma once

#include <QEvent>
#include <QStringList>

class QObject;

// The program's window messages as Qt events. Each id gets its own event
// type, QEvent::User + id, so receivers can switch on the type directly.
constexpr int WM_USER = 1024;

enum WinMsgId : int {
    WM_SCREEN_RESIZE = WM_USER + 100, // main window -> each screen: width, height
    WM_SCREEN_CLOSE = WM_USER + 290, // screen -> main window
    WM_OPEN_PROGRAM = WM_USER + 300, // other process -> main window: texts = caption, program code
    WM_RFID_TAG = WM_USER + 400, // main window -> active screen
    WM_MODULE_CLOSED = WM_USER + 900, // main window -> launcher
};

class WinMsgEvent : public QEvent
{
public:
    WinMsgEvent(int id, qintptr wParam = 0, qintptr lParam = 0, const QStringList& texts = {});

    int id() const { return m_id; }
    qintptr wParam() const { return m_wParam; }
    qintptr lParam() const { return m_lParam; }
    // Strings a Windows message passed by address (which can't cross
    // processes here), e.g. caption and program code of WM_OPEN_PROGRAM.
    const QStringList& texts() const { return m_texts; }

    void setResult(qintptr r) { m_result = r; }
    qintptr result() const { return m_result; }

    // QEvent::User + id, reserved with Qt on first use. QEvent::None for an
    // id outside the user range.
    static QEvent::Type typeFor(int id);
    static bool isWinMsg(const QEvent* e);

private:
    int m_id;
    qintptr m_wParam;
    qintptr m_lParam;
    QStringList m_texts;
    qintptr m_result = 0;
};

// Delivers the message at once (like SendMessage) and returns its result;
// 0 when there is no receiver.
qintptr sendWinMsg(QObject* to, int id, qintptr wParam = 0, qintptr lParam = 0, const QStringList& texts = {});
