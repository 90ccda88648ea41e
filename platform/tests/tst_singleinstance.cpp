/*
 * Tests that one copy at a time holds the lock and that a later copy brings the holder's window
 * forward. When another copy has the lock, tryAcquire() fails and sends the holder a
 * LocalMessenger request; the holder then raises its activation target and emits raiseRequested. A
 * request that arrives before a target is set is dropped. Most cases use two SingleInstance
 * objects in one process, whose event loop must run for requests to arrive; the crash and hold
 * cases start a separate probe program.
 */
#include "LocalMessenger.h"
#include "SingleInstance.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <unistd.h>

namespace {

// The probe program has to lie in the same folder as this test program; the working directory does
// not matter.
QString probePath()
{
    return QCoreApplication::applicationDirPath() + u"/platform_instance_probe"_qs;
}

// Not the program's own "Noru_H": the come-forward socket is per user, not
// per folder, and a running copy of the program must not get our requests.
QString lockName()
{
    // The process id keeps test runs going on at the same time apart. The probe has a different
    // id, so it is given this name as an argument and does not build its own.
    return u"Noru_H_test_"_qs + QString::number(QCoreApplication::applicationPid());
}

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void lockFileName();
    void secondCopyInOneProcessFails();
    void releaseThenAcquire();
    void oldLockOfLiveOwnerHolds();
    void comeForwardRaisesTarget();
    void comeForwardIgnoredWithoutTarget();
    void comeForwardRestoresMinimized();
    void missingLockFolderRefuses();
    void crashedOwnerDoesNotBlock();
    void runningCopyIsBroughtForward();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

// QtTest calls init() before each test function. Replacing m_dir deletes the previous folder with
// whatever locks were left in it, so each test starts with an empty one.
void TestSingleInstance::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestSingleInstance::lockFileName()
{
    // The suffix is shared by the whole process, so the value found here is put back once the
    // names have been checked.
    const QString suffix = LocalMessenger::testSuffix();
    LocalMessenger::setTestSuffix(QString());
    // These objects are asked only for their path; tryAcquire() is not called under the program's
    // real name. For user id 1000 the file is Noru_H-1000.lock.
    const SingleInstance program(u"Noru_H"_qs, m_dir->path());
    QCOMPARE(program.lockFilePath(), m_dir->filePath(u"Noru_H-"_qs + QString::number(getuid()) + u".lock"_qs));
    const SingleInstance inTemp(u"Noru_H"_qs);
    QCOMPARE(QFileInfo(inTemp.lockFilePath()).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
    // Under test the lock's name, in the shared temporary folder, is the test's own.
    LocalMessenger::setTestSuffix(u"b1.platform.x"_qs);
    const SingleInstance tested(u"Noru_H"_qs);
    QCOMPARE(QFileInfo(tested.lockFilePath()).fileName(),
             u"Noru_H-"_qs + QString::number(getuid()) + u"-b1.platform.x.lock"_qs);
    LocalMessenger::setTestSuffix(suffix);

    SingleInstance a(lockName(), m_dir->path());
    QVERIFY(a.tryAcquire());
    QVERIFY(QFile::exists(a.lockFilePath()));
}

void TestSingleInstance::secondCopyInOneProcessFails()
{
    SingleInstance first(lockName(), m_dir->path());
    SingleInstance second(lockName(), m_dir->path());
    QVERIFY(first.tryAcquire());
    QVERIFY(first.isOwner());
    QVERIFY(first.tryAcquire()); // asking again changes nothing
    // Ownership belongs to the object, not to the process: sharing a process id with the owner
    // does not let a second object in.
    QVERIFY(!second.tryAcquire());
    QVERIFY(!second.isOwner());
}

void TestSingleInstance::releaseThenAcquire()
{
    SingleInstance first(lockName(), m_dir->path());
    SingleInstance second(lockName(), m_dir->path());
    QVERIFY(first.tryAcquire());
    // Releasing also removes the lock file. Having held the lock before gives the first object no
    // claim to it once the second has it.
    first.release();
    QVERIFY(!first.isOwner());
    QVERIFY(!QFile::exists(first.lockFilePath()));
    QVERIFY(second.tryAcquire());
    QVERIFY(!first.tryAcquire());
}

void TestSingleInstance::oldLockOfLiveOwnerHolds()
{
    // A copy running for hours keeps its lock: only a dead owner's is stale.
    SingleInstance first(lockName(), m_dir->path());
    QVERIFY(first.tryAcquire());
    QFile lock(first.lockFilePath());
    QVERIFY(lock.open(QIODevice::ReadWrite));
    // Setting the file's time back by a day stands in for a long run. A lock judged by its age
    // alone would be taken over here.
    QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
    lock.close();
    SingleInstance second(lockName(), m_dir->path());
    QVERIFY(!second.tryAcquire());
}

void TestSingleInstance::comeForwardRaisesTarget()
{
    SingleInstance owner(lockName(), m_dir->path());
    QVERIFY(owner.tryAcquire());
    QWidget main;
    main.show();
    owner.setActivationTarget(&main);
    QSignalSpy spy(&owner, &SingleInstance::raiseRequested);

    SingleInstance later(lockName(), m_dir->path());
    // The refused tryAcquire() sends the request itself; nothing else in this test does.
    QVERIFY(!later.tryAcquire());
    // Owner and sender share this process, so the request is handled only while wait() runs the
    // event loop.
    QVERIFY(spy.wait());
    QCOMPARE(spy.count(), 1);
}

void TestSingleInstance::comeForwardIgnoredWithoutTarget()
{
    SingleInstance owner(lockName(), m_dir->path());
    QVERIFY(owner.tryAcquire());
    QSignalSpy spy(&owner, &SingleInstance::raiseRequested);
    auto* channel = owner.findChild<LocalMessenger*>();
    QVERIFY(channel);
    // Watching the owner's own channel tells a request that arrived and was ignored from one still
    // on its way. Without it, a count of 0 would prove nothing.
    QSignalSpy arrived(channel, &LocalMessenger::messageReceived);
    // Still starting: no main window yet, the request comes to nothing.
    QVERIFY(LocalMessenger::send(lockName(), SingleInstance::ComeForwardId));
    QVERIFY(arrived.wait());
    QCOMPARE(spy.count(), 0);

    QWidget main;
    main.show();
    owner.setActivationTarget(&main);
    QVERIFY(LocalMessenger::send(lockName(), SingleInstance::ComeForwardId));
    QVERIFY(spy.wait());
    // Exactly one signal shows that the earlier request was not kept for when a target is set.
    QCOMPARE(spy.count(), 1);
}

void TestSingleInstance::comeForwardRestoresMinimized()
{
    SingleInstance owner(lockName(), m_dir->path());
    QVERIFY(owner.tryAcquire());
    QWidget main;
    main.setWindowState(Qt::WindowMaximized);
    main.show();
    // The minimized flag is added to the maximized one, so the window still knows which state to
    // return to.
    main.setWindowState(main.windowState() | Qt::WindowMinimized);
    QVERIFY(main.isMinimized());
    owner.setActivationTarget(&main);
    QSignalSpy spy(&owner, &SingleInstance::raiseRequested);
    QVERIFY(LocalMessenger::send(lockName(), SingleInstance::ComeForwardId));
    QVERIFY(spy.wait());
    QVERIFY(!main.isMinimized());
    QVERIFY(main.isMaximized()); // back as it was before minimizing
}

void TestSingleInstance::missingLockFolderRefuses()
{
    SingleInstance a(lockName(), m_dir->filePath(u"missing"_qs));
    // A lock file that cannot be created counts as not acquired, even though no other copy is
    // running.
    QVERIFY(!a.tryAcquire());
    QVERIFY(!a.isOwner());
}

void TestSingleInstance::crashedOwnerDoesNotBlock()
{
    QProcess probe;
    probe.start(probePath(), {u"crash"_qs, m_dir->path(), lockName()});
    // The probe must have ended before the lock is tried, or its owner would still be alive and
    // the lock would hold.
    QVERIFY2(probe.waitForFinished(15000), qPrintable(probe.errorString()));
    QCOMPARE(probe.readAllStandardOutput().trimmed(), QByteArray("locked"));
    QCOMPARE(probe.exitCode(), 3);

    SingleInstance me(lockName(), m_dir->path());
    // The dead copy's lock file (and socket) are still there.
    QVERIFY(QFile::exists(me.lockFilePath()));
    // The lock is taken over because its owner's process is gone, unlike the old lock of a live
    // owner in oldLockOfLiveOwnerHolds().
    QVERIFY(me.tryAcquire());

    // Its stale socket was taken over too: requests reach us.
    QWidget main;
    main.show();
    me.setActivationTarget(&main);
    QSignalSpy spy(&me, &SingleInstance::raiseRequested);
    QVERIFY(LocalMessenger::send(lockName(), SingleInstance::ComeForwardId));
    QVERIFY(spy.wait());
}

void TestSingleInstance::runningCopyIsBroughtForward()
{
    QProcess probe;
    probe.start(probePath(), {u"hold"_qs, m_dir->path(), lockName()});
    QVERIFY2(probe.waitForStarted(15000), qPrintable(probe.errorString()));
    QByteArray out;
    // Output can come in pieces, so it is gathered until "ready" appears or nothing more arrives
    // within 15 seconds. Trying the lock any earlier could win it before the probe does.
    while (!out.contains("ready") && probe.waitForReadyRead(15000))
        out += probe.readAllStandardOutput();
    QVERIFY2(out.contains("ready"), out.constData());

    SingleInstance me(lockName(), m_dir->path());
    QVERIFY(!me.tryAcquire());

    QVERIFY(probe.waitForFinished(15000));
    // Added to the earlier output, not checked alone, because "raised" may come in any piece read
    // since the start.
    out += probe.readAllStandardOutput();
    QVERIFY2(out.contains("raised"), out.constData());
    // The exit code means something only after a normal exit, so this is checked first.
    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    QCOMPARE(probe.exitCode(), 0);
}

QTEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
