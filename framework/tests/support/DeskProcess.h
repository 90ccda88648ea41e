#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class TestDb;

// A second desk for race tests: a desk program (runTestDesk of TestDesk.h)
// started as a process of its own on the test's database, driven line by
// line. Every wait has a deadline; one that passes, or a desk that ends or
// fails, logs what did not come and throws std::runtime_error.
class DeskProcess {
public:
    static constexpr int kWaitMs = 15000;

    struct Result {
        bool saved = false;
        QString text;   // the answer, or the text of the save's failure box
    };

    // Starts `program` on the database of `db` with its login (the password
    // goes in the environment) and waits until the desk is connected.
    DeskProcess(const QString& program, TestDb& db, const QString& name = QStringLiteral("desk"));
    // Ends the desk; one held in the middle of a save leaves nothing of it.
    ~DeskProcess();
    DeskProcess(const DeskProcess&) = delete;
    DeskProcess& operator=(const DeskProcess&) = delete;

    // Starts an action; it stops at each point of `holds` until release().
    void send(const QString& action, const QStringList& args, const QStringList& holds = {});
    // Waits until the action reaches `point`; the point's value (a number drawn).
    QString waitAt(const QString& point);
    void release();
    // Waits until the action waits for another desk's lock (true), or reaches
    // `point` without waiting (false).
    bool waitQueuedOr(const QString& point);
    Result result();

    const QString& name() const { return m_name; }

private:
    void readLines();
    bool reached(const QString& point) const;
    bool isQueued();
    void waitFor(const std::function<bool()>& done, const QString& what, bool probe = false);
    void write(const QString& line);

    TestDb& m_db;
    QString m_name;
    QProcess m_proc;
    QByteArray m_out;
    QByteArray m_err;
    QString m_serverPid;
    bool m_ready = false;
    bool m_sent = false;
    QList<QPair<QString, QString>> m_points;   // of the current action
    bool m_waiting = false;
    std::optional<Result> m_result;
    QString m_failure;
};
