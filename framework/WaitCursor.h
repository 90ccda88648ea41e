#pragma once
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

// The cursor belongs to a QGuiApplication; under a QCoreApplication (tools,
// GUI-less tests) Qt's cursor routines would work on memory that is not there.
inline bool hasGuiCursor()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

// The hourglass while the program works, restored however the work ends;
// restore() gives the normal cursor back early (before a message box).
class WaitCursor {
public:
    WaitCursor() : m_on(hasGuiCursor())
    {
        if (m_on)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~WaitCursor() { restore(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    void restore()
    {
        if (m_on)
            QGuiApplication::restoreOverrideCursor();
        m_on = false;
    }

private:
    bool m_on;
};

// The normal cursor while the user is asked something under an hourglass:
// a dialog under an hourglass looks as if it were not ready for input.
class NormalCursor {
public:
    NormalCursor() : m_pushed(hasGuiCursor() && QGuiApplication::overrideCursor() != nullptr)
    {
        if (m_pushed)
            QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    }
    ~NormalCursor()
    {
        if (m_pushed)
            QGuiApplication::restoreOverrideCursor();
    }
    NormalCursor(const NormalCursor&) = delete;
    NormalCursor& operator=(const NormalCursor&) = delete;

private:
    bool m_pushed;
};
