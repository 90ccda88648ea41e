/*
 * Carries numbered messages with two integers and texts as Qt events. Each id gets its own event
 * type, QEvent::User + id, reserved on first use. sendWinMsg() delivers directly and returns the
 * result left in the event.
 */
#include "WinMsg.h"

#include <QCoreApplication>
#include <QHash>
#include <QMutex>

WinMsgEvent::WinMsgEvent(int id, qintptr wParam, qintptr lParam, const QStringList& texts)
    : QEvent(typeFor(id))
    , m_id(id)
    , m_wParam(wParam)
    , m_lParam(lParam)
    , m_texts(texts)
{
}

QEvent::Type WinMsgEvent::typeFor(int id)
{
    // QEvent::User is 1000 and MaxUser 65535, so ids 0 to 64535 fit. Others become None, which
    // sendWinMsg() answers with 0, undelivered.
    if (id < 0 || id > QEvent::MaxUser - QEvent::User)
        return QEvent::None;
    static QMutex mutex;
    static QHash<int, QEvent::Type> reserved;
    // Held across lookup and registration: two threads registering the same new id would otherwise
    // get different numbers, and the second would end in qFatal.
    QMutexLocker lock(&mutex);
    const auto it = reserved.constFind(id);
    if (it != reserved.constEnd())
        return *it;
    const int hint = QEvent::User + id;
    const int got = QEvent::registerEventType(hint);
    // Someone else took our number: messages would reach the wrong handlers.
    if (got != hint)
        qFatal("WinMsgEvent: event type %d for message %d is already taken", hint, id);
    const auto type = static_cast<QEvent::Type>(got);
    reserved.insert(id, type);
    return type;
}

bool WinMsgEvent::isWinMsg(const QEvent* e)
{
    return e && e->type() >= QEvent::User && dynamic_cast<const WinMsgEvent*>(e) != nullptr;
}

qintptr sendWinMsg(QObject* to, int id, qintptr wParam, qintptr lParam, const QStringList& texts)
{
    if (!to)
        return 0;
    WinMsgEvent ev(id, wParam, lParam, texts);
    if (ev.type() == QEvent::None)
        return 0;
    QCoreApplication::sendEvent(to, &ev);
    return ev.result();
}
