#include "DataModule.h"
#include "Errors.h"
#include "IniFile.h"
#include "Messages.h"
#include "PasswordScramble.h"
#include "Routines.h"
#include "Runtime.h"
#include "SysInfo.h"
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

const QString kStandaloneMessage =
    QStringLiteral("이 프로그램은 단독으로 실행되지 않습니다.\r메인 프로그램(Noru.exe)으로 실행하십시오.");
const QString kTooManyUsers =
    QStringLiteral("현재 너무 많은 사용자가 사용 중이므로 연결할 수 없습니다.\r잠시 후 다시 시도하십시오.");
const QString kCannotConnect = QStringLiteral("데이터베이스와 연결할 수 없습니다.\r\r에러내용:\r");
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
    if (!dm->isConnected() && !dm->ConnectDB())
        throw ConnectionLost();   // ConnectDB has shown why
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
        return e.databaseText();
    if (!e.driverText().isEmpty())
        return e.driverText();
    return e.text();
}

bool TfrmZZD000::ConnectDB()
{
    if (isConnected())
        return true;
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
            if (hookSlot())
                hookSlot()(db);
            m_inTransaction = false;
            m_transactionId.clear();
            return true;
        }
        const QSqlError err = db.lastError();
        if (m_dialect->isTooManyUsers(err)) {
            MsgError(kTooManyUsers);
            return false;
        }
        problem = errorText(err);
    }
    MsgError(kCannotConnect + problem);
    return false;
}

void TfrmZZD000::DisconnectDB()
{
    if (!isConnected())
        return;
    dropStatements();   // prepared on this connection; none may outlive it
    QSqlDatabase db = QSqlDatabase::database(m_connName, false);
    db.close();
    m_inTransaction = false;
    m_transactionId.clear();
}

QSqlQuery TfrmZZD000::takeStatement(const QString& sql)
{
    if (auto it = m_statements.find(sql); it != m_statements.end()) {
        QSqlQuery q = std::move(it->second.statement);
        m_statements.erase(it);
        return q;
    }
    QSqlQuery q(connection());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw DbError(errorText(q.lastError()));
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

void TfrmZZD000::dropStatements()
{
    m_statements.clear();
}

void TfrmZZD000::execControl(const QString& sql)
{
    QSqlDatabase db = connection();
    if (!db.isOpen())
        throw DbError(QStringLiteral("데이터베이스와 연결되어 있지 않습니다."));
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw DbError(errorText(q.lastError()));
    q.finish();
}

void TfrmZZD000::startTransaction(const QString& id)
{
    if (m_inTransaction)
        throw DbError(QStringLiteral("이미 진행중인 트랜잭션이 있습니다."));
    execControl(m_dialect->beginSql());
    m_inTransaction = true;
    m_transactionId = id;
}

void TfrmZZD000::commit()
{
    if (!m_inTransaction)
        throw DbError(QStringLiteral("진행중인 트랜잭션이 없습니다."));
    try {
        execControl(QStringLiteral("COMMIT"));
    } catch (const DbError&) {
        // A commit that did not happen must not leave a half-open transaction.
        try {
            execControl(QStringLiteral("ROLLBACK"));
        } catch (...) {
        }
        m_inTransaction = false;
        m_transactionId.clear();
        throw;
    }
    m_inTransaction = false;
    m_transactionId.clear();
}

void TfrmZZD000::rollback()
{
    if (!m_inTransaction)
        return;
    m_inTransaction = false;
    m_transactionId.clear();
    execControl(QStringLiteral("ROLLBACK"));
}

void TfrmZZD000::runAtomic(const std::function<bool(QSqlDatabase&)>& fn)
{
    QSqlDatabase db = connection();
    if (!db.isOpen())
        throw DbError(QStringLiteral("데이터베이스와 연결되어 있지 않습니다."));

    auto run = [&]() -> bool {
        try {
            return fn(db);
        } catch (const DbError&) {
            throw;
        } catch (const std::exception& e) {
            throw DbError(QString::fromUtf8(e.what()));
        }
    };

    if (m_inTransaction) {
        const QString sp = QStringLiteral("GOLF_SP%1").arg(++m_savepointSeq);
        execControl(QStringLiteral("SAVEPOINT ") + sp);
        bool keep = false;
        try {
            keep = run();
        } catch (...) {
            try {
                execControl(QStringLiteral("ROLLBACK TO SAVEPOINT ") + sp);
                execControl(QStringLiteral("RELEASE SAVEPOINT ") + sp);
            } catch (...) {
            }
            throw;
        }
        if (!keep)
            execControl(QStringLiteral("ROLLBACK TO SAVEPOINT ") + sp);
        execControl(QStringLiteral("RELEASE SAVEPOINT ") + sp);
        return;
    }

    startTransaction(QStringLiteral("atomic"));
    bool keep = false;
    try {
        keep = run();
    } catch (...) {
        try {
            rollback();
        } catch (...) {
        }
        throw;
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
