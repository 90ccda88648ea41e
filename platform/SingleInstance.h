#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QLockFile;
class QWidget;
class LocalMessenger;

// The program's named lock: only one copy runs per user. The lock is a
// QLockFile, so a copy that crashed leaves nothing that blocks the next
// start (its lock is stale as soon as its process is gone); a local server
// of the same name lets a later copy ask the running one to come forward.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    // The lock file is "<lockDir>/<name>-<uid>.lock" (lockDir defaults to
    // the temporary folder); the server is named "<name>-<uid>". Both get
    // LocalMessenger's test suffix.
    explicit SingleInstance(const QString& name, const QString& lockDir = QString(), QObject* parent = nullptr);
    ~SingleInstance() override;

    // True: we are the first copy and now own the lock. False: another copy
    // runs (it has been asked to come forward) or the lock can't be made;
    // the caller ends silently.
    bool tryAcquire();
    void release();
    bool isOwner() const;

    // The window brought forward on a request; until it is set (the program
    // is still starting) requests are ignored.
    void setActivationTarget(QWidget* w);

    QString lockFilePath() const;

    static constexpr int ComeForwardId = 1;

signals:
    void raiseRequested();

private:
    void onMessage(int id);

    QString m_name;
    QString m_lockPath;
    std::unique_ptr<QLockFile> m_lock;
    LocalMessenger* m_messenger = nullptr;
    QPointer<QWidget> m_target;
    bool m_owner = false;
};
