/*
 * Runs a desk as a separate process that a test steers line by line. runTestDesk() installs its
 * box handler and connection hook, connects, says READY and then loops: it reads a line, splits it
 * into action, holds and arguments, runs the action inside runSave() and reports OK or REFUSED. At
 * each point the desk prints a line and, if held there, blocks on standard input until "go". The
 * loop has no exit of its own; the process ends through fail() or at the end of input.
 */
#include "TestDesk.h"
#include "DataModule.h"
#include "DbDialect.h"
#include "Errors.h"
#include "Interaction.h"
#include "ResortDb.h"
#include "SaveProtocol.h"
#include "TestKey.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QSqlDriver>
#include <QSqlQuery>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sqlite3.h>
#include <string>
#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace deskio {
void say(const QString& line)
{
    std::fputs((line + u'\n').toUtf8().constData(), stdout);
    // Output to a pipe is buffered, so without the flush the test could wait for a line that is
    // still held here.
    std::fflush(stdout);
}

void fail(const QString& text)
{
    say(QStringLiteral("FAILED ") + TestDesk::escape(text));
    std::_Exit(2);   // mid-save too: the engine rolls back what a vanished desk left open
}
} // namespace deskio

using deskio::fail;
using deskio::say;

namespace {

// Boxes are not shown: the last error is the save's refusal.
class DeskInteraction : public QtInteraction {
public:
    void info(const QString&) override {}
    void error(const QString& text) override { lastError = text; }
    bool yesNo(const QString&) override { return false; }
    bool confirmDlg(const QString&) override { return false; }
    QString lastError;
};

// The program's busy timeout, and a line when a statement starts to wait:
// the test then knows this desk is queued behind another one.
int onBusy(void*, int count)
{
    // SQLite passes how often it has already called for this wait, so 0 starts a new one. The
    // timer must be started then, before elapsed() is read. Returning 0 gives up and the statement
    // fails as busy; 1 makes SQLite try again.
    static QElapsedTimer waited;
    if (count == 0) {
        say(QStringLiteral("AT waiting"));
        waited.start();
    }
    if (waited.elapsed() >= SqliteDialect::busyTimeoutMs)
        return 0;
    sqlite3_sleep(1);
    return 1;
}

void wireDesk(QSqlDatabase& db)
{
    initTestConnection(db);
    const QVariant handle = db.driver()->handle();
    // Another driver's handle has a different type, and casting it to sqlite3* would be wrong;
    // such a connection gets just the common setup.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return;
    QSqlQuery(db).exec(QStringLiteral("PRAGMA synchronous=OFF"));   // a test's file is thrown away
    // A connection has one busy handler: this replaces a timeout set earlier, and a timeout set
    // later would replace this and silence "AT waiting".
    sqlite3_busy_handler(*static_cast<sqlite3* const*>(handle.constData()), onBusy, nullptr);
}

QString readLine()
{
    std::string line;
    if (!std::getline(std::cin, line)) {
#ifdef __SANITIZE_ADDRESS__
        __lsan_do_leak_check();   // _Exit skips the sanitizer's check at exit
#endif
        std::_Exit(0);   // the test has gone
    }
    return QString::fromUtf8(line).trimmed();
}
} // namespace

QString TestDesk::escape(const QString& text)
{
    QString s = text;
    // Backslashes go first; otherwise those added for \r and \n would be doubled as well.
    s.replace(u'\\', QStringLiteral("\\\\")).replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n"));
    return s;
}

// Goes through the text once, so an escaped backslash followed by n gives a backslash and an n,
// not a line feed. A lone backslash at the end is kept, and an unknown escape such as \x gives x.
QString TestDesk::unescape(const QString& text)
{
    QString s;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\\' || i + 1 == text.size()) {
            s += text[i];
            continue;
        }
        const QChar c = text[++i];
        s += c == u'r' ? QChar(u'\r') : c == u'n' ? QChar(u'\n') : c;
    }
    return s;
}

void TestDesk::point(const QString& name, const QString& value)
{
    // Said before waiting, so the test knows the desk has arrived and can act while it is held.
    say(QStringLiteral("AT ") + name + (value.isEmpty() ? QString() : u' ' + escape(value)));
    if (!m_holds.contains(name))
        return;
    const QString line = readLine();
    if (line != QLatin1String("go"))
        fail(QStringLiteral("held at ") + name + QStringLiteral(", got: ") + line);
}

int runTestDesk(int argc, char** argv, const QHash<QString, DeskAction>& actions)
{
    QApplication app(argc, argv);   // the save's hourglass
    const QStringList args = app.arguments();
    if (args.size() != 3)
        fail(QStringLiteral("arguments: <database> <user>"));
    // The hook owns the object; this plain pointer stays valid as long as nothing else is
    // installed, and the loop reads lastError through it.
    auto* boxes = new DeskInteraction;
    setInteraction(std::unique_ptr<Interaction>(boxes));
    TfrmZZD000::setConnectionHook(wireDesk);

    TfrmZZD000 dm;
    dm.setDatabase(args[1], args[2], qEnvironmentVariable("GOLF_DESK_PASSWORD"));
    if (!dm.ConnectDB())
        fail(boxes->lastError);
    QString serverPid = QStringLiteral("0");
    if (dm.connection().driverName() == QLatin1String("QPSQL")) {
        QSqlQuery q(dm.connection());
        if (q.exec(QStringLiteral("SELECT pg_backend_pid()")) && q.next())
            serverPid = q.value(0).toString();
    }
    say(QStringLiteral("READY ") + serverPid);

    TestDesk desk(dm);
    for (;;) {
        const QString line = readLine();
        if (line.isEmpty())
            continue;
        QStringList words = line.split(u' ', Qt::SkipEmptyParts);
        // There is a first word, because readLine() trims and empty lines were skipped. "move
        // @begun 12 7" gives the action move, a hold at begun and the arguments 12 and 7.
        // Arguments stay escaped, and one starting with @ would be taken as a hold.
        const QString name = words.takeFirst();
        const auto action = actions.constFind(name);
        if (action == actions.constEnd())
            fail(QStringLiteral("no action ") + name);
        QStringList holds, actionArgs;
        for (const QString& w : words) {
            if (w.startsWith(u'@'))
                holds << w.mid(1);
            else
                actionArgs << w;
        }
        // Replaces the whole list, so holds from the previous line do not stop this action.
        desk.holdAt(holds);

        // Otherwise a refusal that shows no box would report the text of an earlier one.
        boxes->lastError.clear();
        QString answer;
        bool saved = false;
        desk.point(QStringLiteral("start"));
        try {
            runSave(QStringLiteral("DESK"), [&] {
                desk.point(QStringLiteral("begun"));
                answer = (*action)(desk, actionArgs);
                desk.point(QStringLiteral("written"));
            });
            // Reached only if runSave() did not throw. After a SilentAbort lastError keeps what
            // error() stored; other exceptions put their own text there.
            saved = true;
        } catch (const SilentAbort&) {
        } catch (const std::exception& e) {
            boxes->lastError = exceptionText(e);
        }
        say(saved ? QStringLiteral("OK ") + TestDesk::escape(answer)
                  : QStringLiteral("REFUSED ") + TestDesk::escape(boxes->lastError));
    }
}
