#pragma once
#include "DbDialect.h"
#include "Errors.h"
#include "SqlQuery.h"
#include "StoredProc.h"
#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <functional>
#include <future>
#include <optional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

// The data module: the program's one database connection, the scratch
// queries the framework and the look-ups share, and the transaction state
// (QtSql does not say whether one is active).
class TfrmZZD000 : public QObject {
    Q_OBJECT
public:
    explicit TfrmZZD000(QObject* parent = nullptr);
    ~TfrmZZD000() override;

    // Create handler: run-time values, argument check, first connection.
    // A wrong argument count shows the standalone message and throws
    // StartupAbort; so does a failed first connection, after its one box.
    void formCreate(const QStringList& launchArgs);

    // Opens the connection when closed; false when that failed (also when
    // the database cannot be written), which has then been shown in one box.
    bool ConnectDB();
    void DisconnectDB();
    // A file is checked for damage once, beside the start (DbDialect::
    // damageCheck); every transaction and every write outside one waits for
    // the verdict. False for a damaged file, after the connection box (shown
    // again at each later try; the file is never opened again).
    bool awaitFileCheck();
    bool fileCheckDone() const;
    QString GetDbPassword() const;
    bool isConnected() const;

    QSqlDatabase connection() const;
    const QString& connectionName() const { return m_connName; }
    const DbDialect& dialect() const { return *m_dialect; }
    void setDatabase(const QString& name, const QString& user, const QString& password);
    const QString& databaseName() const { return m_dbName; }
    const QString& userName() const { return m_user; }

    // Transactions: one at a time, with the starting form's id. A statement
    // that fails inside the transaction (and not inside an atomic call that
    // is undone) fails the transaction, on every engine alike: from then on
    // every statement but the rollback is refused before it reaches the
    // database, and commit() rolls back and throws.
    void startTransaction(const QString& id);
    void commit();
    // Also ends a failed or lost transaction; a connection lost meanwhile has
    // taken the transaction with it, which is the rollback.
    void rollback();
    bool inTransaction() const { return m_inTransaction; }
    const QString& transactionId() const { return m_transactionId; }
    bool transactionFailed() const { return !m_failure.isEmpty(); }

    // Runs fn atomically: under a savepoint inside the open transaction,
    // otherwise in a transaction of its own. fn returning false, or throwing,
    // undoes what it wrote. Database errors surface as DbError. A reader's
    // own transaction is a reading one: it does not queue behind the
    // writers (nor they behind it), and a write in it fails.
    // A reader outside a transaction runs in none where the dialect begins
    // none for it (DbDialect::readBeginStatements), each statement on its own.
    // With Undo::WithTransaction, inside a transaction fn runs without a
    // savepoint, and its failure (or false) fails the whole transaction.
    enum class Access { Write, Read };
    enum class Undo { Own, WithTransaction };
    void runAtomic(const std::function<bool(QSqlDatabase&)>& fn, Access access = Access::Write,
                   Undo undo = Undo::Own);
    // A write that must commit on its own: refused while a transaction is open.
    void execAutonomous(const std::function<void(QSqlDatabase&)>& fn);

    // Runs after every successful open (the stand-in database registers its
    // functions here).
    using ConnectionHook = std::function<void(QSqlDatabase&)>;
    static void setConnectionHook(ConnectionHook hook);
    // Runs whenever the data module drops its prepared statements, before
    // the connection closes (the stand-in database drops its own there).
    static void setStatementsDropHook(ConnectionHook hook);

    // The engine's words of an error, without the statement the server
    // quotes in them (withoutStatement).
    static QString errorText(const QSqlError& e);
    static QString withoutStatement(const QString& engineText);
    // The plain words of the error's kind, then the engine's.
    QString describe(const QSqlError& e) const;
    static QString withProblem(DbProblem problem, const QString& engineWords);
    // The box of a database that cannot be used, with the reason after it.
    static QString connectionFailureText(const QString& problem);
    // What happened and what to do, in plain words (empty for DbProblem::Other).
    static QString problemText(DbProblem problem);

    // Prepared statements of the connection by SQL text, for SqlQuery: take
    // one (prepared now when none is kept; DbError when it can't be), give
    // it back once its result is read and finished. Taken statements are
    // not shared, so two queries of the same text never meet. Dropped when
    // the connection closes or opens again.
    QSqlQuery takeStatement(const QString& sql);
    void keepStatement(const QString& sql, QSqlQuery&& statement);
    int keptStatementCount() const { return int(m_statements.size()); }
    // A taken statement whose run failed: records the failure (the open
    // transaction fails, a lost connection is closed) and gives the error
    // to throw. The statement is not kept.
    DbError statementFailed(QSqlQuery&& statement);

    // Before any statement: refuses in a failed transaction; opens the
    // connection again when it was lost (with `always`, also when it was
    // closed), else ConnectionLost after ConnectDB's box.
    void ensureConnected(bool always = false);

    // The engine's plan choice for the statements that follow (SqlQuery::setPlanOnce):
    // on is refused like a statement; off is best effort (a failed
    // transaction's rollback undoes the setting anyway).
    void planOnce(bool on);
    // A statement for one run of a text of its own (not kept), after the
    // same refusals as takeStatement.
    QSqlQuery freshStatement();

    SqlQuery qryQuery;
    SqlQuery qryQuery2;   // inner query while qryQuery is read
    SqlQuery qryTemp;
    StoredProc prcProc;

private:
    enum class WhenFailed { Refuse, Run };
    void execControl(const QString& sql, WhenFailed whenFailed = WhenFailed::Refuse);
    void begin(const QString& id, const QStringList& statements);
    DbError failure(const QSqlError& e);
    DbError refusal() const;
    void connectionGone(const QString& why);
    void endTransaction();
    void startFileCheck(const QString& target);
    void dropStatements();

    struct KeptStatement {
        QSqlQuery statement;
        quint64 lastUse = 0;
    };
    std::unordered_map<QString, KeptStatement> m_statements;   // QSqlQuery is move-only
    quint64 m_statementUse = 0;

    QString m_connName;
    std::unique_ptr<DbDialect> m_dialect;
    QString m_dbName;
    QString m_user;
    QString m_password;
    bool m_inTransaction = false;
    QString m_transactionId;
    QString m_failure;           // why the open transaction failed; empty while it is sound
    bool m_transactionGone = false;   // the connection went, and the transaction with it
    QString m_lostText;          // why the connection went, until it opens again
    QString m_checkedDb;         // the database whose damage check has started
    std::future<QSqlError> m_fileCheck;
    std::optional<QSqlError> m_fileVerdict;   // taken from the check when closed before a write asked
    QString m_damaged;           // the box of a damaged file; empty while sound
    bool m_fileSound = false;    // the check found it sound (or there is none)
    std::vector<QSqlQuery> m_failedStatements;   // freed once the transaction has ended
    int m_savepointSeq = 0;
    // The savepoints of the open transaction in the order they were set,
    // each marked once its call has succeeded. A succeeded one is released
    // later, together with those set after it, as one statement (see runAtomic).
    struct Savepoint {
        QString name;
        bool done = false;
    };
    std::vector<Savepoint> m_savepoints;
    void releaseDoneSavepoints(std::size_t atLeast);
};

using DataModule = TfrmZZD000;

// The single instance, or nullptr before it is created.
TfrmZZD000* frmZZD000();

// The data module's shared query with the SQL set, the connection opened
// first when it was closed. When that reconnect fails ConnectDB has shown
// why, and ConnectionLost is thrown. The look-up routines run on it.
SqlQuery& lookupQuery(const QString& sql);

// The same with every parameter of the SQL set from `params`; an unknown
// name, or a parameter of the SQL left out (it would bind NULL and quietly
// change the question), is a DbError.
using LookupParams = QList<std::pair<QString, QString>>;
SqlQuery& lookupQuery(const QString& sql, const LookupParams& params);

// A column of the look-up's current row, text or bytes, after the test
// hook below.
QString lookupField(const SqlQuery& q, const QString& column);
QByteArray lookupFieldBytes(const SqlQuery& q, const QString& column);

// The one first-row look-up: the column of the first row; empty when there
// is no row or the answer can't be read. A failure to open passes on as
// DbError. The query is closed in every case.
QString lookupText(const QString& sql, const LookupParams& params, const QString& column);

// Runs before each look-up column is read (with its name); throwing DbError
// there makes that read fail. For tests of failure values; null in the
// program. Returns the previous hook.
using LookupReadFault = std::function<void(const QString& column)>;
LookupReadFault setLookupReadFault(LookupReadFault fault);
