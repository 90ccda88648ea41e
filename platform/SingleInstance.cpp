#include "SingleInstance.h"

#include "LocalMessenger.h"

#include <QDir>
#include <QLockFile>
#include <QWidget>

SingleInstance::SingleInstance(const QString& name, const QString& lockDir, QObject* parent)
    : QObject(parent)
    , m_name(name)
{
    const QString dir = lockDir.isEmpty() ? QDir::tempPath() : lockDir;
    // The channel's name: per user, and per test with a test suffix.
    m_lockPath = QDir(dir).filePath(LocalMessenger::channelName(name) + QLatin1String(".lock"));
    m_lock = std::make_unique<QLockFile>(m_lockPath);
    // Never stale by age: only a lock whose process is gone is taken over.
    m_lock->setStaleLockTime(0);
}

SingleInstance::~SingleInstance()
{
    release();
}

bool SingleInstance::tryAcquire()
{
    if (m_owner)
        return true;
    if (!m_lock->tryLock(0)) {
        if (m_lock->error() == QLockFile::LockFailedError)
            LocalMessenger::send(m_name, ComeForwardId, {}, 500);
        return false;
    }
    m_owner = true;
    m_messenger = new LocalMessenger(this);
    connect(m_messenger, &LocalMessenger::messageReceived, this, [this](int id, const QStringList&) { onMessage(id); });
    // Without the server we still hold the lock; a later copy then just ends
    // without bringing us forward.
    if (!m_messenger->listen(m_name))
        qWarning("SingleInstance: cannot listen as %s", qPrintable(LocalMessenger::channelName(m_name)));
    return true;
}

void SingleInstance::release()
{
    if (!m_owner)
        return;
    delete m_messenger;
    m_messenger = nullptr;
    m_lock->unlock();
    m_owner = false;
}

bool SingleInstance::isOwner() const
{
    return m_owner;
}

void SingleInstance::setActivationTarget(QWidget* w)
{
    m_target = w;
}

QString SingleInstance::lockFilePath() const
{
    return m_lockPath;
}

void SingleInstance::onMessage(int id)
{
    if (id != ComeForwardId || !m_target)
        return;
    QWidget* w = m_target;
    // Drop only the minimized flag, so a maximized window comes back maximized.
    if (w->isMinimized())
        w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    w->raise();
    w->activateWindow();
    emit raiseRequested();
}
