#pragma once
// What the back-office editor tests share: the stand-in procedure that
// records its calls and fails on demand, a save failing at the commit, the
// scripted save and search, the clerk's typing, the grid as shown.
#include "DataModule.h"
#include "Errors.h"
#include "FormSupport.h"
#include "Interaction.h"
#include "ProcedureRegistry.h"
#include "Runtime.h"
#include "rg/MemGridModel.h"
#include "rg/RgCodeCombo.h"
#include "rg/RgGrid.h"
#include "support/DeskProcess.h"
#include "support/ScriptedInteraction.h"
#include "support/StandIns.h"
#include "support/TestDb.h"
#include "support/TestUi.h"
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStyledItemDelegate>
#include <QTest>
#include <QThread>
#include <functional>
#include <memory>

namespace editor_faults {

using Params = QHash<QString, QString>;

inline const QString kSaveQuestion = QStringLiteral("저장 하시겠습니까?");
inline const QString kDeleteQuestion = QStringLiteral("현재 자료를 삭제하시겠습니까?");
inline const QString kSaveFailed = QStringLiteral("자료를 저장하지 못했습니다.\r\r에러내용:\r");
inline const QString kFailText = QStringLiteral("연결이 끊어졌습니다");

// A stand-in procedure recording each call; the call numbered failAt fails
// before it writes; `during` runs inside each call before it writes, `after`
// once it wrote.
struct ProcRecorder {
    explicit ProcRecorder(QString procName) : name(std::move(procName)) {}
    QString name;
    QList<Params> calls;
    int failAt = 0;
    std::function<void()> during;
    std::function<void(QSqlDatabase&)> after;

    ProcedureDef wrap()
    {
        ProcedureDef def = standins::procedure(name);
        def.body = [this, body = def.body](QSqlDatabase& db, const Params& in, Params& out) {
            calls.append(in);
            if (during)
                during();
            if (calls.size() == failAt)
                throw DbError(kFailText);
            body(db, in, out);
            if (after)
                after(db);
        };
        return def;
    }
    QStringList sent(const char* param) const
    {
        QStringList out;
        for (const Params& c : calls)
            out << c.value(QString::fromLatin1(param));
        return out;
    }
    // Nothing recorded and nothing failing any more: ready for the retry.
    void reset()
    {
        calls.clear();
        failAt = 0;
        after = nullptr;
    }
};

// The runtime of a test case, the clerk and the desk's address every call carries.
inline std::unique_ptr<TestRuntime> clerkRuntime()
{
    auto rt = std::make_unique<TestRuntime>();
    gEmpNo = QStringLiteral("G1001");
    gLocalIP = QStringLiteral("10.1.2.3");
    return rt;
}

// One test case's runtime and database, and the stand-in procedure put in
// place of the real one; cleanup() takes them down in the reverse order.
struct EditorCase {
    std::unique_ptr<TestRuntime> rt;
    std::unique_ptr<TestDb> db;
    std::unique_ptr<ProcedureRegistry::Override> override;

    void start()
    {
        rt = clerkRuntime();
        db = std::make_unique<TestDb>();
    }
    // A fresh recorder of the same procedure, standing in from now on.
    void standIn(ProcRecorder& rec)
    {
        rec = ProcRecorder(rec.name);
        override = std::make_unique<ProcedureRegistry::Override>(rec.wrap());
    }
    void cleanup()
    {
        override.reset();
        db.reset();
        rt.reset();
    }
};

// The two places a save of three calls is made to fail: its second call
// (failAt), its commit (atCommit).
inline void addFailurePoints()
{
    QTest::addColumn<int>("failAt");
    QTest::addColumn<bool>("atCommit");
    QTest::newRow("the second of three calls") << 2 << false;
    QTest::newRow("the commit") << 0 << true;
}

// A foreign key checked only at COMMIT (DDL runs unprepared); the error of
// the statement refused, empty when both ran.
inline QString addCommitCheck(TestDb& db)
{
    QSqlQuery ddl(db.dm().connection());
    for (const char* sql : {"CREATE TABLE T_PARENT (ID TEXT PRIMARY KEY)",
                            "CREATE TABLE T_CHILD (PARENT_ID TEXT REFERENCES T_PARENT (ID) DEFERRABLE INITIALLY DEFERRED)"})
        if (!ddl.exec(QString::fromLatin1(sql)))
            return QString::fromLatin1(sql) + u'\n' + ddl.lastError().text();
    return QString();
}

// The rows a query gives, each its cells joined by '|', a NULL as `null`.
inline QStringList rowsOf(TestDb& db, const QString& sql, const QString& null = QString())
{
    QStringList out;
    QSqlQuery q(db.dm().connection());
    if (!q.exec(sql))
        qFatal("%s", qPrintable(q.lastError().text()));
    while (q.next()) {
        QStringList cells;
        for (int c = 0; c < q.record().count(); ++c)
            cells << (q.value(c).isNull() ? null : q.value(c).toString());
        out << cells.join(u'|');
    }
    return out;
}

// For ProcRecorder::after: a row that breaks the commit check, so the save
// fails only at its COMMIT.
inline std::function<void(QSqlDatabase&)> orphanAtCommit()
{
    return [](QSqlDatabase& d) {
        QSqlQuery orphan(d);
        if (!orphan.exec(QStringLiteral("INSERT INTO T_CHILD (PARENT_ID) VALUES ('none')")))
            throw DbError(orphan.lastError().text());
    };
}

// Passes every box on to the script; notes whether a transaction was still
// open when the error box came.
class RollbackProbe : public Interaction {
public:
    RollbackProbe(Interaction& inner, QList<bool>& openAtError) : m_inner(inner), m_open(openAtError) {}
    void info(const QString& t) override { m_inner.info(t); }
    void error(const QString& t) override
    {
        m_open.append(frmZZD000()->inTransaction());
        m_inner.error(t);
    }
    bool yesNo(const QString& t) override { return m_inner.yesNo(t); }
    bool confirmDlg(const QString& t) override { return m_inner.confirmDlg(t); }
    int execDialog(QDialog& d) override { return m_inner.execDialog(d); }
    int execModalScreen(TfrmZZI000& s) override { return m_inner.execModalScreen(s); }
    QString saveFileName(QWidget* p, const QString& preset, const QString& filter) override
    {
        return m_inner.saveFileName(p, preset, filter);
    }
    void openWithShell(const QString& path) override { m_inner.openWithShell(path); }
    bool startProcess(const QString& program, const QStringList& args) override
    {
        return m_inner.startProcess(program, args);
    }
    void preview(const PageModel& pages) override { m_inner.preview(pages); }
    bool print(const PageModel& pages, const PrintOptions& options) override { return m_inner.print(pages, options); }

private:
    Interaction& m_inner;
    QList<bool>& m_open;
};

// A save answered yes that is meant to fail: what the script saw, and for
// each error box whether a transaction was still open.
struct FailedSave {
    bool verified = false;
    QString problems;
    QStringList errors;
    QList<ScriptedInteraction::Shown> transcript;
    QList<bool> openAtError;
};

inline FailedSave failedSave(const std::function<void()>& press)
{
    FailedSave run;
    ScriptScope script;
    script->expectYesNo(kSaveQuestion, true);
    script->allow(QStringLiteral("error"));
    std::unique_ptr<Interaction> scripted = setInteraction(std::make_unique<RollbackProbe>(*script, run.openAtError));
    press();
    setInteraction(std::move(scripted));
    run.verified = script->verify();
    run.problems = script->problems();
    run.errors = script->texts(QStringLiteral("error"));
    run.transcript = script->transcript();
    return run;
}

template <class Form>
FailedSave failedSave(Form& f)
{
    return failedSave([&] { f.bbtSave->click(); });
}

// The rows of a grid or a change log with their states.
inline QList<QPair<int, QStringList>> snapshot(const MemGridModel& m)
{
    QList<QPair<int, QStringList>> out;
    for (int r = 0; r < m.rowCount(); ++r)
        out.append({m.rowState(r), m.rowCells(r)});
    return out;
}

// The one box of a save failed at a call or at its commit: the failure text,
// after a call the call's own words after it. Check QTest::currentTestFailed()
// after it.
inline void checkFailureBox(const FailedSave& run, bool atCommit)
{
    QVERIFY2(run.verified, qPrintable(run.problems));
    const QStringList& errors = run.errors;
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].startsWith(kSaveFailed), qPrintable(errors[0]));
    if (!atCommit)
        QCOMPARE(errors[0], kSaveFailed + kFailText);
}

// After a failed save: no transaction open, the normal cursor, the grid and
// the change log as they were, the changes still unsaved. Check
// QTest::currentTestFailed() after it.
template <class Form, class Rows>
void checkLeftAsTyped(const Form& f, const Rows& rowsBefore, const Rows& logBefore)
{
    QVERIFY(!frmZZD000()->inTransaction());
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    QCOMPARE(snapshot(*f.rgrGrid->memModel()), rowsBefore);
    QCOMPARE(snapshot(*f.ChangeLog), logBefore);
    QVERIFY(f.HasUnsavedChanges());
}

// A save answered yes: the boxes that followed the question, as "kind:text".
inline QStringList saveBoxes(const std::function<void()>& press)
{
    ScriptScope script;
    script->expectYesNo(kSaveQuestion, true);
    script->allow(QStringLiteral("error"));
    script->allow(QStringLiteral("info"));
    press();
    if (!script->verify())
        qWarning("%s", qPrintable(script->problems()));
    QStringList out;
    for (const ScriptedInteraction::Shown& s : script->transcript())
        if (s.kind != QLatin1String("yesno"))
            out << s.kind + u':' + s.text;
    return out;
}

template <class Form>
QStringList save(Form& f)
{
    return saveBoxes([&] { f.bbtSave->click(); });
}

// The screen made and shown active at the desk's size.
template <class Form>
std::unique_ptr<Form> shownForm()
{
    std::unique_ptr<Form> f(createForm<Form>());
    showActive(f.get(), kScreenSize);
    return f;
}

// Back to the search (any question answered no), the condition set, searched
// without a box.
template <class Form, class SetCondition>
void searchFor(Form& f, SetCondition setCondition)
{
    if (!f.inSearchMode()) {
        ScriptScope script;
        script->allow(QStringLiteral("yesno"));
        f.bbtCancel->click();
    }
    setCondition();
    ScriptScope script;
    f.bbtSearch->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(!f.inSearchMode());
}

// Typed as the clerk types, one character at a time (Hangul too).
inline void type(QLineEdit* e, const QString& text)
{
    e->setFocus(Qt::TabFocusReason);
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(e, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(e, &release);
    }
}

// Key clicks over the old text (Latin keys).
inline void typeText(QLineEdit* e, const QString& text)
{
    e->setFocus(Qt::OtherFocusReason);
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, text);
}

inline void choose(RgCodeCombo* c, const QString& code)
{
    const int i = c->indexOfValue(code);
    c->setItemIndex(i);
    emit c->activated(i);
}

// What the grid shows in a cell.
inline QString shown(RgGrid* grid, int row, int column)
{
    const QModelIndex i = grid->model()->index(row, column);
    auto* d = qobject_cast<QStyledItemDelegate*>(grid->itemDelegateForIndex(i));
    return d ? d->displayText(i.data(Qt::DisplayRole), QLocale()) : i.data(Qt::DisplayRole).toString();
}

// ---- two desks at once ----------------------------------------------------------

// The other desk's program.
inline QString deskProgram()
{
#ifdef GOLF_TEST_DESK
    return QStringLiteral(GOLF_TEST_DESK);
#else
    // built beside the tests
    return QCoreApplication::applicationDirPath() + QStringLiteral("/golf-test-desk");
#endif
}

// Inside this desk's transaction: true once the other desk's statement waits
// for this desk's lock (read afresh each time: the statistics keep one
// snapshot per transaction).
inline bool otherDeskWaits(QSqlDatabase& d, DeskProcess& other)
{
    if (!TestDb::isPg())
        return other.waitQueuedOr(QStringLiteral("written"));
    const QDeadlineTimer deadline(DeskProcess::kWaitMs);
    while (!deadline.hasExpired()) {
        QSqlQuery q(d);
        q.exec(QStringLiteral("SELECT pg_stat_clear_snapshot()"));
        if (q.exec(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database()"
                                  " AND wait_event_type = 'Lock'"))
            && q.next() && q.value(0).toInt() > 0)
            return true;
        QThread::msleep(20);
    }
    return false;
}

} // namespace editor_faults
