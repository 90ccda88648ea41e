#include "DataModule.h"
#include "Errors.h"
#include "IniFile.h"
#include "Messages.h"
#include "PasswordScramble.h"
#include "Routines.h"
#include "Runtime.h"
#include "SysInfo.h"
#include "WaitCursor.h"
#include <QRegularExpression>
#include <QSqlQuery>
#include <atomic>

namespace {
TfrmZZD000* g_instance = nullptr;
std::atomic<int> g_connSeq{0};

TfrmZZD000::ConnectionHook& hookSlot()
{
    static TfrmZZD000::ConnectionHook hook;
    return hook;
}

TfrmZZD000::ConnectionHook& dropHookSlot()
{
    static TfrmZZD000::ConnectionHook hook;
    return hook;
}

const QString kStandaloneMessage =
    QStringLiteral("이 프로그램은 단독으로 실행되지 않습니다.\r메인 프로그램(Noru.exe)으로 실행하십시오.");
const QString kTooManyUsers =
    QStringLiteral("현재 너무 많은 사용자가 사용 중이므로 연결할 수 없습니다.\r잠시 후 다시 시도하십시오.");
const QString kCannotConnect = QStringLiteral("데이터베이스와 연결할 수 없습니다.\r\r에러내용:\r");
const QString kLost = QStringLiteral("데이터베이스와의 연결이 끊어졌습니다.");
const QString kBusy = QStringLiteral("다른 사용자가 자료를 저장하는 중이라 기다리는 시간이 지났습니다.\r잠시 후 다시 시도하십시오.");
const QString kFailedBefore = QStringLiteral("앞선 오류로 트랜잭션이 중단되었습니다.\r");
const QString kNotConnected = QStringLiteral("데이터베이스와 연결되어 있지 않습니다.");
} // namespace

TfrmZZD000* frmZZD000()
{
    return g_instance;
}

SqlQuery& lookupQuery(const QString& sql)
{
    TfrmZZD000* dm = frmZZD000();
    if (!dm)
        throw DbError(QStringLiteral("데이터베이스 연결이 없습니다."));
    dm->ensureConnected(true);
    dm->qryQuery.setSql(sql);
    return dm->qryQuery;
}

SqlQuery& lookupQuery(const QString& sql, const LookupParams& params)
{
    SqlQuery& q = lookupQuery(sql);
    for (const auto& [name, value] : params)
        q.setParam(name, value);
    const QString unset = q.firstUnsetParam();
    if (!unset.isEmpty())
        throw DbError(unset + QStringLiteral(" 파라미터가 지정되지 않았습니다."));
    return q;
}

namespace {
LookupReadFault& readFault()
{
    static LookupReadFault fault;
    return fault;
}
} // namespace

LookupReadFault setLookupReadFault(LookupReadFault fault)
{
    return std::exchange(readFault(), std::move(fault));
}

QString lookupField(const SqlQuery& q, const QString& column)
{
    if (readFault())
        readFault()(column);
    return q.field(column);
}

QByteArray lookupFieldBytes(const SqlQuery& q, const QString& column)
{
    if (readFault())
        readFault()(column);
    return q.fieldBytes(column);
}

QString lookupText(const QString& sql, const LookupParams& params, const QString& column)
{
    SqlQuery& q = lookupQuery(sql, params);
    QueryCloser closer(q);
    q.open();
    try {
        return q.eof() ? QString() : lookupField(q, column);
    } catch (const DbError&) {
        return QString();
    }
}

TfrmZZD000::TfrmZZD000(QObject* parent)
    : QObject(parent), qryQuery(this), qryQuery2(this), qryTemp(this), prcProc(this),
      m_connName(QStringLiteral("dbsDB-%1").arg(++g_connSeq)), m_dialect(DbDialect::forName(QString()))
{
    setObjectName(QStringLiteral("frmZZD000"));
    if (!g_instance)
        g_instance = this;
}

TfrmZZD000::~TfrmZZD000()
{
    DisconnectDB();
    dropStatements();
    qryQuery.close();
    qryQuery2.close();
    qryTemp.close();
    if (QSqlDatabase::contains(m_connName))
        QSqlDatabase::removeDatabase(m_connName);
    if (g_instance == this)
        g_instance = nullptr;
}

void TfrmZZD000::setConnectionHook(ConnectionHook hook)
{
    hookSlot() = std::move(hook);
}

void TfrmZZD000::setStatementsDropHook(ConnectionHook hook)
{
    dropHookSlot() = std::move(hook);
}

void TfrmZZD000::formCreate(const QStringList& launchArgs)
{
    if (gExePath.isEmpty())
        gExePath = sysinfo::exePath();
    gLocalIP = GetLocalIP();
    gLaunchArgs = launchArgs;
    gEmpNo = launchArgs.value(2);
    gEmpName = launchArgs.value(3);
    if (launchArgs.size() != 4) {
        MsgError(kStandaloneMessage);
        throw StartupAbort(1);
    }
    m_user = launchArgs.value(1);
    setDatabase(launchArgs.value(0), launchArgs.value(1), GetDbPassword());
    // Without a connection the program ends after the one box ConnectDB
    // showed; nothing later tries (and reports) again.
    if (!ConnectDB())
        throw StartupAbort(1);
}

void TfrmZZD000::setDatabase(const QString& name, const QString& user, const QString& password)
{
    m_dbName = name;
    m_user = user;
    m_password = password;
    m_dialect = DbDialect::forName(name);
}

QString TfrmZZD000::GetDbPassword() const
{
    const QString ini = gExePath + QStringLiteral("GTUpdate.ini");
    const QString stored = IniFile(ini).readString(QStringLiteral("PROGRAM"), QStringLiteral("PASS"));
    if (!stored.isEmpty())
        return DecodeText(stored, passKeyFromIni(ini));
    return m_user;
}

bool TfrmZZD000::isConnected() const
{
    return QSqlDatabase::contains(m_connName) && QSqlDatabase::database(m_connName, false).isOpen();
}

QSqlDatabase TfrmZZD000::connection() const
{
    return QSqlDatabase::database(m_connName, false);
}

QString TfrmZZD000::errorText(const QSqlError& e)
{
    // Only what the server and driver said: never the connect options.
    if (!e.databaseText().isEmpty())
        return withoutStatement(e.databaseText());
    if (!e.driverText().isEmpty())
        return e.driverText();
    return e.text();
}

QString TfrmZZD000::withoutStatement(const QString& engineText)
{
    // The server quotes the statement ("LINE 1: EXECUTE ... ('value"), with
    // a caret line under it, and a function's statements after QUERY: and
    // CONTEXT:; the values it carries may be anything a clerk typed.
    QStringList kept;
    bool caretNext = false;
    static const QRegularExpression quoting(QStringLiteral("^(LINE \\d+:|QUERY:|CONTEXT:)"));
    for (const QString& line : engineText.split(u'\n')) {
        if (quoting.match(line).hasMatch()) {
            caretNext = true;
            continue;
        }
        if (caretNext && line.trimmed() == QLatin1String("^"))
            continue;
        caretNext = false;
        kept << line;
    }
    return kept.join(u'\n');
}

QString TfrmZZD000::describe(const QSqlError& e) const
{
    return withProblem(m_dialect->problemOf(e), errorText(e));
}

QString TfrmZZD000::withProblem(DbProblem problem, const QString& engineWords)
{
    const QString plain = problemText(problem);
    return plain.isEmpty() ? engineWords : plain + QStringLiteral("\r\r") + engineWords;
}

bool TfrmZZD000::ConnectDB()
{
    if (isConnected())
        return true;
    if (!m_damaged.isEmpty()) {
        MsgError(m_damaged);   // a damaged file is not opened again
        return false;
    }
    if (QSqlDatabase::contains(m_connName)
        && QSqlDatabase::database(m_connName, false).driverName() != m_dialect->driverName())
        QSqlDatabase::removeDatabase(m_connName);
    QSqlDatabase db = QSqlDatabase::contains(m_connName) ? QSqlDatabase::database(m_connName, false)
                                                         : QSqlDatabase::addDatabase(m_dialect->driverName(), m_connName);
    QString problem;
    if (!db.isValid()) {
        problem = QStringLiteral("데이터베이스 드라이버를 찾을 수 없습니다: ") + m_dialect->driverName();
    } else if (m_dialect->configure(db, m_dbName, m_user, m_password, &problem)) {
        dropStatements();
        if (db.open()) {
            m_dialect->afterOpen(db);
            if (m_fileSound)
                m_dialect->afterSoundCheck(db);   // checked before; else once the verdict is in
            if (hookSlot())
                hookSlot()(db);
            // A database this desk cannot write would refuse only the first
            // save, after the clerk's typing: it is said now.
            if (const QSqlError refused = m_dialect->writeCheck(db); refused.type() != QSqlError::NoError) {
                db.close();
                MsgError(connectionFailureText(describe(refused)));
                return false;
            }
            m_lostText.clear();
            startFileCheck(db.databaseName());
            // A transaction open when the connection went is gone with it; it
            // stays failed until its owner rolls back.
            if (m_inTransaction) {
                m_transactionGone = true;
                if (m_failure.isEmpty())
                    m_failure = kLost;
            }
            return true;
        }
        const QSqlError err = db.lastError();
        if (m_dialect->isTooManyUsers(err)) {
            MsgError(kTooManyUsers);
            return false;
        }
        problem = describe(err);
    }
    MsgError(connectionFailureText(problem));
    return false;
}

void TfrmZZD000::startFileCheck(const QString& target)
{
    // Once per database: reading every page of a year's file takes about a
    // second (three from a cold disk), where the start takes a few
    // milliseconds; so it runs on a connection of its own while the desk
    // begins, and the first write waits for it.
    if (m_checkedDb == m_dbName)
        return;
    m_checkedDb = m_dbName;
    m_damaged.clear();
    m_fileSound = false;
    m_fileVerdict.reset();
    if (!m_dialect->hasDamageCheck()) {
        m_fileSound = true;
        return;
    }
    std::shared_ptr<const DbDialect> dialect = DbDialect::forName(m_dbName);
    m_fileCheck = std::async(std::launch::async, [dialect, target] { return dialect->damageCheck(target); });
}

bool TfrmZZD000::fileCheckDone() const
{
    return !m_fileCheck.valid() || m_fileCheck.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

bool TfrmZZD000::awaitFileCheck()
{
    if (m_fileCheck.valid() || m_fileVerdict) {
        QSqlError verdict;
        if (m_fileVerdict) {
            verdict = *m_fileVerdict;
            m_fileVerdict.reset();
        } else {
            WaitCursor wait;
            verdict = m_fileCheck.get();
        }
        // Only damage counts: any other trouble of the check's own connection
        // is the main connection's to meet.
        const DbProblem problem = m_dialect->problemOf(verdict);
        if (problem == DbProblem::Damaged || problem == DbProblem::NotOurs) {
            m_damaged = connectionFailureText(describe(verdict));
            DisconnectDB();
        } else {
            m_fileSound = true;
            if (isConnected()) {
                QSqlDatabase db = connection();
                m_dialect->afterSoundCheck(db);
            }
        }
    }
    if (m_damaged.isEmpty())
        return true;
    MsgError(m_damaged);
    return false;
}

QString TfrmZZD000::connectionFailureText(const QString& problem)
{
    return kCannotConnect + problem;
}

QString TfrmZZD000::problemText(DbProblem problem)
{
    switch (problem) {
    case DbProblem::NotOurs:
        return QStringLiteral("이 프로그램의 데이터베이스가 아닙니다.\r실행할 때 지정한 데이터베이스가 맞는지 확인하십시오.");
    case DbProblem::Damaged:
        return QStringLiteral("데이터베이스 파일이 손상되었습니다. 이 파일에는 아무것도 저장하지 않습니다.\r"
                              "프로그램을 모두 닫고 전산담당자에게 백업본 복구를 요청하십시오.");
    case DbProblem::ReadOnly:
        return QStringLiteral("데이터베이스에 저장할 수 없습니다(읽기 전용).\r"
                              "파일과 폴더의 쓰기 권한, 또는 서버 계정의 권한을 전산담당자에게 확인하십시오.");
    case DbProblem::NotFound:
        return QStringLiteral("데이터베이스를 찾을 수 없거나 열 수 없습니다.\r"
                              "데이터베이스 파일(서버라면 데이터베이스 이름)과 그 위치를 확인하십시오.");
    case DbProblem::ServerDown:
        return QStringLiteral("데이터베이스 서버가 응답하지 않습니다.\r"
                              "서버가 켜져 있는지, 네트워크가 연결되어 있는지 확인한 뒤 다시 실행하십시오.");
    case DbProblem::Lost:
        return kLost + QStringLiteral("\r진행 중이던 저장은 취소되어 아무것도 저장되지 않았습니다.\r"
                                      "서버와 네트워크를 확인한 뒤 다시 시도하십시오.");
    case DbProblem::Other:
        break;
    }
    return QString();
}

void TfrmZZD000::DisconnectDB()
{
    // the check's own connection and thread end with ours: whoever opens the
    // file next may need it alone (the verdict is kept for the next write)
    if (m_fileCheck.valid())
        m_fileVerdict = m_fileCheck.get();
    if (!isConnected())
        return;
    dropStatements();   // prepared on this connection; none may outlive it
    QSqlDatabase db = QSqlDatabase::database(m_connName, false);
    db.close();
    m_lostText.clear();   // closed on purpose
    endTransaction();
}

void TfrmZZD000::ensureConnected(bool always)
{
    if (!m_failure.isEmpty())
        throw refusal();
    if (isConnected())
        return;
    if (m_inTransaction) {
        // Closed under an open transaction (the driver noticed the server
        // had gone): nothing more of it may run, on a new connection least.
        connectionGone(kLost);
        throw refusal();
    }
    if (!always && m_lostText.isEmpty())
        throw DbError(kNotConnected);
    if (!ConnectDB())
        throw ConnectionLost();   // ConnectDB has shown why
}

DbError TfrmZZD000::failure(const QSqlError& e)
{
    QString text;
    // The driver may close the connection itself when it finds the server gone.
    if (m_dialect->isConnectionLost(e) || !connection().isOpen()) {
        text = withProblem(DbProblem::Lost, errorText(e));
        connectionGone(text);
    } else if (m_dialect->isLockTimeout(e)) {
        text = kBusy;
    } else {
        text = describe(e);
    }
    if (m_inTransaction && m_failure.isEmpty())
        m_failure = text;
    return DbError(text);
}

DbError TfrmZZD000::refusal() const
{
    return DbError(kFailedBefore + m_failure);
}

void TfrmZZD000::connectionGone(const QString& why)
{
    m_lostText = why;
    if (m_inTransaction) {
        m_transactionGone = true;
        if (m_failure.isEmpty())
            m_failure = why;
    }
    // isOpen() may still say yes; the next action opens a new connection.
    dropStatements();
    if (QSqlDatabase::contains(m_connName))
        QSqlDatabase::database(m_connName, false).close();
}

void TfrmZZD000::endTransaction()
{
    m_inTransaction = false;
    m_transactionId.clear();
    m_failure.clear();
    m_transactionGone = false;
    m_failedStatements.clear();
    m_savepoints.clear();
}

DbError TfrmZZD000::statementFailed(QSqlQuery&& statement)
{
    QSqlQuery failed = std::move(statement);
    const QSqlError e = failed.lastError();
    DbError err = failure(e);
    // On a server a failed transaction refuses even the freeing of a
    // statement; that waits until the transaction has ended.
    if (m_inTransaction && isConnected())
        m_failedStatements.push_back(std::move(failed));
    return err;
}

QSqlQuery TfrmZZD000::takeStatement(const QString& sql)
{
    ensureConnected();
    if (auto it = m_statements.find(sql); it != m_statements.end()) {
        QSqlQuery q = std::move(it->second.statement);
        m_statements.erase(it);
        return q;
    }
    QSqlQuery q(connection());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw statementFailed(std::move(q));
    return q;
}

void TfrmZZD000::keepStatement(const QString& sql, QSqlQuery&& statement)
{
    // Screens build a few hundred texts at most; past that the least
    // recently used goes.
    constexpr std::size_t kMaxKept = 256;
    if (m_statements.size() >= kMaxKept && !m_statements.contains(sql)) {
        auto oldest = m_statements.begin();
        for (auto it = m_statements.begin(); it != m_statements.end(); ++it)
            if (it->second.lastUse < oldest->second.lastUse)
                oldest = it;
        m_statements.erase(oldest);
    }
    KeptStatement& kept = m_statements[sql];
    kept.statement = std::move(statement);
    kept.lastUse = ++m_statementUse;
}

QSqlQuery TfrmZZD000::freshStatement()
{
    ensureConnected();
    return QSqlQuery(connection());
}

void TfrmZZD000::dropStatements()
{
    m_statements.clear();
    m_failedStatements.clear();
    if (dropHookSlot() && QSqlDatabase::contains(m_connName)) {
        QSqlDatabase db = QSqlDatabase::database(m_connName, false);
        dropHookSlot()(db);
    }
}

void TfrmZZD000::execControl(const QString& sql, WhenFailed whenFailed)
{
    if (whenFailed == WhenFailed::Refuse && !m_failure.isEmpty())
        throw refusal();
    QSqlDatabase db = connection();
    if (!db.isOpen()) {
        if (m_inTransaction) {
            connectionGone(kLost);
            throw DbError(m_failure);
        }
        throw DbError(kNotConnected);
    }
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw failure(q.lastError());
    q.finish();
}

void TfrmZZD000::planOnce(bool on)
{
    const QString sql = m_dialect->planOnceStatement(on);
    if (sql.isEmpty())
        return;
    if (on) {
        execControl(sql);
        return;
    }
    QSqlDatabase db = connection();
    if (!db.isOpen())
        return;
    QSqlQuery q(db);
    q.exec(sql);
}

void TfrmZZD000::startTransaction(const QString& id)
{
    begin(id, m_dialect->beginStatements());
}

void TfrmZZD000::begin(const QString& id, const QStringList& statements)
{
    if (m_inTransaction)
        throw DbError(QStringLiteral("이미 진행중인 트랜잭션이 있습니다."));
    if (!awaitFileCheck())
        throw ConnectionLost();   // its box has been shown
    ensureConnected();
    execControl(statements.value(0));
    m_inTransaction = true;
    m_transactionId = id;
    try {
        for (qsizetype i = 1; i < statements.size(); ++i)
            execControl(statements[i]);
    } catch (const DbError& e) {
        // Waited too long for the writers' lock, or worse: nothing begun.
        const QString text = e.text();
        try {
            rollback();
        } catch (...) {
        }
        throw DbError(text);
    }
}

void TfrmZZD000::commit()
{
    if (!m_inTransaction)
        throw DbError(QStringLiteral("진행중인 트랜잭션이 없습니다."));
    if (!m_failure.isEmpty()) {
        // A server would answer COMMIT with a silent rollback: say so instead.
        const DbError refused = refusal();
        try {
            rollback();
        } catch (...) {
        }
        throw refused;
    }
    try {
        execControl(QStringLiteral("COMMIT"));
    } catch (const DbError& e) {
        // A commit that did not happen must not leave a half-open transaction.
        const QString text = e.text();
        try {
            rollback();
        } catch (...) {
        }
        endTransaction();
        throw DbError(text);
    }
    endTransaction();
}

void TfrmZZD000::rollback()
{
    if (!m_inTransaction)
        return;
    const bool gone = m_transactionGone || !isConnected();
    if (gone) {
        endTransaction();   // the server has let go of it already
        return;
    }
    try {
        execControl(QStringLiteral("ROLLBACK"), WhenFailed::Run);
    } catch (const DbError&) {
        const bool lost = m_transactionGone;
        endTransaction();
        if (lost)
            return;   // gone with the connection: that is a rollback too
        throw;
    }
    endTransaction();
}

namespace {
// How many succeeded savepoints may wait for their release.
constexpr std::size_t kDoneSavepointsKept = 8;
const QString kCallRefused = QStringLiteral("프로시저가 처리를 거부했습니다.");
}  // namespace

void TfrmZZD000::releaseDoneSavepoints(std::size_t atLeast)
{
    // Only those after the last call still running: releasing an earlier one
    // would release that call's savepoint too.
    std::size_t first = m_savepoints.size();
    while (first > 0 && m_savepoints[first - 1].done)
        --first;
    if (m_savepoints.size() - first < atLeast || first == m_savepoints.size())
        return;
    execControl(QStringLiteral("RELEASE SAVEPOINT ") + m_savepoints[first].name);
    m_savepoints.resize(first);
}

void TfrmZZD000::runAtomic(const std::function<bool(QSqlDatabase&)>& fn, Access access, Undo undo)
{
    ensureConnected();
    QSqlDatabase db = connection();

    auto run = [&]() -> bool {
        try {
            return fn(db);
        } catch (const DbError&) {
            throw;
        } catch (const std::exception& e) {
            throw DbError(withoutStatement(QString::fromUtf8(e.what())));
        }
    };
    // A body's own statements fail as exceptions; when the connection went
    // under it, that is what the caller hears.
    auto rethrow = [&](std::exception_ptr failed) {
        if (!isConnected() && !m_lostText.isEmpty())
            throw DbError(m_lostText);
        std::rethrow_exception(failed);
    };

    if (m_inTransaction && undo == Undo::WithTransaction) {
        // No savepoint: what fn wrote goes only with the whole transaction,
        // so a failure fails it (the save then rolls back).
        bool keep = false;
        try {
            keep = run();
            if (!m_failure.isEmpty())
                throw refusal();
        } catch (...) {
            const std::exception_ptr failed = std::current_exception();
            if (m_failure.isEmpty()) {
                try {
                    std::rethrow_exception(failed);
                } catch (const DbError& e) {
                    m_failure = e.text();
                } catch (...) {
                    m_failure = kCallRefused;
                }
            }
            rethrow(failed);
        }
        if (!keep && m_failure.isEmpty())
            m_failure = kCallRefused;
        return;
    }

    if (m_inTransaction) {
        // Savepoints of calls that succeeded stay until a few have gathered:
        // a release also releases every savepoint set after it, so one
        // statement lets go of them all, where each call would cost a round
        // trip to the server. The transaction's end lets go of the rest.
        releaseDoneSavepoints(kDoneSavepointsKept);
        const QString sp = QStringLiteral("GOLF_SP%1").arg(++m_savepointSeq);
        execControl(QStringLiteral("SAVEPOINT ") + sp);
        m_savepoints.push_back({sp, false});
        const std::size_t mine = m_savepoints.size() - 1;
        // Back to the savepoint: whatever failed inside it is undone, and the
        // transaction goes on as before the call.
        auto undo = [&] {
            m_savepoints.resize(std::min(m_savepoints.size(), mine));   // this one and all set after it
            execControl(QStringLiteral("ROLLBACK TO SAVEPOINT ") + sp, WhenFailed::Run);
            m_failure.clear();
            execControl(QStringLiteral("RELEASE SAVEPOINT ") + sp);
        };
        bool keep = false;
        try {
            keep = run();
            if (!m_failure.isEmpty())
                throw refusal();   // a statement failed and fn went on
            if (keep && mine < m_savepoints.size() && m_savepoints[mine].name == sp)
                m_savepoints[mine].done = true;
        } catch (...) {
            const std::exception_ptr failed = std::current_exception();
            try {
                undo();
            } catch (...) {
            }
            rethrow(failed);
        }
        if (!keep)
            undo();
        return;
    }

    if (access == Access::Read && m_dialect->readBeginStatements().isEmpty()) {
        // The call's own scope without a transaction on the server: each
        // statement reads on its own, and there is nothing to undo.
        m_inTransaction = true;
        m_transactionId = QStringLiteral("atomic");
        try {
            run();
        } catch (...) {
            endTransaction();
            rethrow(std::current_exception());
        }
        endTransaction();
        return;
    }
    if (access == Access::Read)
        begin(QStringLiteral("atomic"), m_dialect->readBeginStatements());
    else
        startTransaction(QStringLiteral("atomic"));
    bool keep = false;
    try {
        keep = run();
    } catch (...) {
        const std::exception_ptr failed = std::current_exception();
        try {
            rollback();
        } catch (...) {
        }
        rethrow(failed);
    }
    if (keep)
        commit();
    else
        rollback();
}

void TfrmZZD000::execAutonomous(const std::function<void(QSqlDatabase&)>& fn)
{
    if (m_inTransaction)
        throw DbError(QStringLiteral("트랜잭션 안에서는 독립 저장을 할 수 없습니다."));
    runAtomic([&](QSqlDatabase& db) {
        fn(db);
        return true;
    });
}
