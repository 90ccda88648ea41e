#pragma once
#include <QString>
#include <functional>
#include <stdexcept>

// Ends a handler without a message (the framework's silent abort).
class SilentAbort : public std::exception {
public:
    const char* what() const noexcept override { return "silent abort"; }
};

// What kind of trouble a database error is, for the plain words of its box.
enum class DbProblem {
    Other,        // a failure of one statement: the engine's words alone
    NotOurs,      // not a database of this program (not one at all, or without its tables)
    Damaged,      // the file (or the server's storage) is damaged
    ReadOnly,     // this desk cannot write to it
    NotFound,     // the file or the database is not there or cannot be opened
    ServerDown,   // no server answers
    Lost,         // the server went while this desk used it
};

// A failure whose text is shown to the user as it is (database errors and
// refusals raised by the framework).
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

// A database failure whose box has been shown already (a reconnect that
// failed): a caller that catches DbError still gives its failure value, and
// the standard handler adds no second box.
class ConnectionLost : public DbError {
public:
    ConnectionLost() : DbError(QStringLiteral("데이터베이스와 연결되어 있지 않습니다.")) {}
};

// Ends start-up: whatever had to be said has been said.
class StartupAbort : public std::exception {
public:
    explicit StartupAbort(int exitCode = 1) : m_exitCode(exitCode) {}
    const char* what() const noexcept override { return "startup aborted"; }
    int exitCode() const { return m_exitCode; }

private:
    int m_exitCode;
};

// A NUL in a value bound for the database: a DbError naming the parameter.
// The server cuts its text there and a file would keep it; caught here the
// same on both. (Other control characters are refused by the save's form
// check: a card terminal's records hold some on purpose.)
void refuseNul(const QString& param, const QString& value);

// Text of any exception as the standard handler shows it.
QString exceptionText(const std::exception& e);

// Runs fn so that no exception leaves it: SilentAbort does nothing, any other
// exception goes to the standard handler (an error box). Returns false when
// fn did not complete.
bool guard(const std::function<void()>& fn);
