/*
 * Runs a second desk as a child process and drives it over pipes: commands go to its standard
 * input, and its answers come back as lines starting with READY, AT, OK, REFUSED or FAILED.
 * readLines() turns those lines into member state, and waitFor(), shared by the waiting methods,
 * reads until a condition on that state holds or the wait must fail. After the constructor has
 * seen READY, each action goes through send(), waits and releases as needed, and result() before
 * the next send().
 */
#include "DeskProcess.h"
#include "TestDb.h"
#include "TestDesk.h"
#include <QDeadlineTimer>
#include <QDebug>
#include <QProcessEnvironment>
#include <QTest>
#include <exception>
#include <stdexcept>

namespace {
// QtTest does not show an exception's text: it is logged first.
[[noreturn]] void raise(const QString& text)
{
    qCritical().noquote() << text;
    throw std::runtime_error(text.toStdString());
}
} // namespace

DeskProcess::DeskProcess(const QString& program, TestDb& db, const QString& name) : m_db(db), m_name(name)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("GOLF_DESK_PASSWORD"), db.password());
    // A platform chosen by the caller is kept; otherwise the desk needs no display.
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    m_proc.setProcessEnvironment(env);
    m_proc.start(program, {db.path(), db.user()});
    if (!m_proc.waitForStarted(kWaitMs))
        raise(m_name + QStringLiteral(": cannot start ") + program);
    waitFor([this] { return m_ready; }, QStringLiteral("its connection"));
}

DeskProcess::~DeskProcess()
{
    m_proc.closeWriteChannel();   // the desk ends at the end of its input
    if (!m_proc.waitForFinished(kWaitMs)) {
        m_proc.kill();
        m_proc.waitForFinished(kWaitMs);
    }
    // A desk that ends badly after its last answer (a sanitizer's report as
    // it ends) fails the test, unless the test has already failed.
    const bool clean = m_proc.exitStatus() == QProcess::NormalExit && m_proc.exitCode() == 0;
    // An earlier failure is the one worth reading, so a bad end is not reported on top of it. A
    // desk that had to be killed counts as a bad end too.
    if (clean || !m_failure.isEmpty() || std::uncaught_exceptions() > 0 || QTest::currentTestFailed())
        return;
    m_err += m_proc.readAllStandardError();
    qCritical().noquote() << m_name << "ended with" << m_proc.exitCode() << QString::fromUtf8(m_err).trimmed();
    // Recorded with qFail() and not raise(), since an exception leaving a destructor would end the
    // whole test program.
    QTest::qFail(qPrintable(m_name + QStringLiteral(" did not end cleanly")), __FILE__, __LINE__);
}

void DeskProcess::write(const QString& line)
{
    m_proc.write((line + u'\n').toUtf8());
    // Waits for the pipe explicitly, so the line goes out without an event loop running.
    m_proc.waitForBytesWritten(kWaitMs);
}

void DeskProcess::send(const QString& action, const QStringList& args, const QStringList& holds)
{
    // The result may have arrived unread, so a test has to call result() or another wait before
    // the next action. m_sent lets the first action through.
    if (m_sent && !m_result)
        raise(m_name + QStringLiteral(": the last action has not ended"));
    // Cleared before the line is written, so that points or a result of the previous action cannot
    // satisfy a wait for this one.
    m_points.clear();
    m_waiting = false;
    m_result.reset();
    // Action "save" with argument "7" and hold "drawn" is sent as "save @drawn 7".
    QStringList words{action};
    for (const QString& h : holds)
        words << u'@' + h;
    write((words + args).join(u' '));
    m_sent = true;
}

void DeskProcess::release()
{
    write(QStringLiteral("go"));
}

void DeskProcess::readLines()
{
    m_out += m_proc.readAllStandardOutput();
    m_err += m_proc.readAllStandardError();
    qsizetype end;
    // Output may arrive cut anywhere: from "OK 12\nAT dr" one line is taken, and "AT dr" stays in
    // m_out until its rest comes. Cutting bytes at the newline also keeps a multi-byte character
    // whole.
    while ((end = m_out.indexOf('\n')) >= 0) {
        const QString line = QString::fromUtf8(m_out.left(end));
        m_out.remove(0, end + 1);
        const QString word = line.section(u' ', 0, 0);
        const QString rest = TestDesk::unescape(line.section(u' ', 1));
        if (word == QLatin1String("READY")) {
            m_ready = true;
            m_serverPid = rest;
        } else if (word == QLatin1String("AT")) {
            // "AT drawn 17" is stored as point "drawn" with value "17"; a point without a value
            // gets an empty one.
            const QString point = rest.section(u' ', 0, 0);
            if (point == QLatin1String("waiting"))
                m_waiting = true;
            m_points.append({point, rest.section(u' ', 1)});
        } else if (word == QLatin1String("OK") || word == QLatin1String("REFUSED")) {
            m_result = Result{word == QLatin1String("OK"), rest};
        } else if (word == QLatin1String("FAILED")) {
            // Unlike the result, this is not cleared by send(): once a desk has failed, later
            // waits fail as well unless their condition already holds.
            m_failure = rest;
        }
    }
}

bool DeskProcess::reached(const QString& point) const
{
    for (const auto& [name, value] : m_points)
        if (name == point)
            return true;
    return false;
}

bool DeskProcess::isQueued()
{
    if (m_waiting)
        return true;
    if (!TestDb::isPg())
        return false;   // a file's desk says so itself ("AT waiting")
    // On the server a queued desk's session waits for a lock.
    return m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity"
                                      " WHERE pid = CAST(:P AS INTEGER) AND wait_event_type = 'Lock'"),
                       {{QStringLiteral("P"), m_serverPid}})
           != QLatin1String("0");
}

void DeskProcess::waitFor(const std::function<bool()>& done, const QString& what, bool probe)
{
    // One deadline covers the whole wait; lines that arrive meanwhile do not extend it.
    const QDeadlineTimer deadline(kWaitMs);
    for (;;) {
        readLines();
        // Tested before the reasons to give up: when "AT drawn" and "OK" arrive in one read, a
        // wait for "drawn" still succeeds.
        if (done())
            return;
        QString why;
        if (!m_failure.isEmpty())
            why = QStringLiteral("failed: ") + m_failure;
        else if (m_result)
            why = QStringLiteral("the action ended: ") + (m_result->saved ? QStringLiteral("OK ") : QStringLiteral("REFUSED ")) + m_result->text;
        else if (m_proc.state() == QProcess::NotRunning)
            why = QStringLiteral("ended");
        else if (deadline.hasExpired())
            why = QStringLiteral("timed out");
        if (!why.isEmpty()) {
            QStringList seen;
            for (const auto& [name, value] : m_points)
                seen << (value.isEmpty() ? name : name + u' ' + value);
            raise(m_name + QStringLiteral(" waiting for ") + what + QStringLiteral(": ") + why
                  + QStringLiteral(" (points: ") + seen.join(QStringLiteral(", ")) + QStringLiteral("; stderr: ")
                  + QString::fromUtf8(m_err).trimmed() + u')');
        }
        // a probe asks the server between reads; otherwise the next line is awaited
        m_proc.waitForReadyRead(probe ? 5 : int(deadline.remainingTime()));
    }
}

QString DeskProcess::waitAt(const QString& point)
{
    waitFor([&] { return reached(point); }, QStringLiteral("point ") + point);
    // Points stay listed until the next send(), so asking again returns at once; for a point
    // reached twice the first value is given.
    for (const auto& [name, value] : m_points)
        if (name == point)
            return value;
    return QString();
}

bool DeskProcess::waitQueuedOr(const QString& point)
{
    bool queued = false;
    // The point is tested first: once it is reached the server is not asked, and queued stays
    // false.
    waitFor([&] { return reached(point) || (queued = isQueued()); },
            QStringLiteral("a lock wait or point ") + point, true);
    return queued;
}

// The answer is kept until the next send(), so a second call returns the same one.
DeskProcess::Result DeskProcess::result()
{
    waitFor([&] { return m_result.has_value(); }, QStringLiteral("the result"));
    return *m_result;
}
