#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class TfrmZZD000;

// The inside of a second desk for race tests: a process of its own with its
// own data module on the test's database, running actions it reads from its
// standard input, each inside the save protocol. DeskProcess drives it.
//
// Lines in:  "<action> [@point...] [argument...]"   run an action, held at the @points
//            "go"                                   go on from the point it is held at
// Lines out: "READY <server process id, 0 on a file>"   connected
//            "AT <point> [value]"     reached a point ("start" before the transaction,
//                                     "begun" inside it, the action's own, "written"
//                                     before the commit); "AT waiting" when a statement
//                                     waits for another desk's lock (on a file)
//            "OK [answer]"            saved
//            "REFUSED <text>"         the save's failure box (refused and rolled back)
//            "FAILED <text>"          no connection or a wrong line; the desk ends
// "\r", "\n" and "\" in values are written as "\r", "\n" and "\\".
class TestDesk {
public:
    explicit TestDesk(TfrmZZD000& dm) : m_dm(dm) {}
    TfrmZZD000& dm() { return m_dm; }

    // Says the point is reached; waits for "go" when the line holds it there.
    void point(const QString& name, const QString& value = QString());
    void holdAt(const QStringList& points) { m_holds = points; }

    static QString escape(const QString& text);
    static QString unescape(const QString& text);

private:
    TfrmZZD000& m_dm;
    QStringList m_holds;
};

// An action gets the arguments of its line and gives the answer of "OK". It
// runs inside the save's transaction; a DbError refuses the save.
using DeskAction = std::function<QString(TestDesk& desk, const QStringList& args)>;

// The lines of a desk program to the test: one line out, flushed; "FAILED
// <text>" and the program ends.
namespace deskio {
void say(const QString& line);
[[noreturn]] void fail(const QString& text);
} // namespace deskio

// main() of a desk program. Arguments: the database (a file or pg://host:port/db)
// and the user; the password comes in GOLF_DESK_PASSWORD.
int runTestDesk(int argc, char** argv, const QHash<QString, DeskAction>& actions);
