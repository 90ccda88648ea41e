#pragma once
#include "DbDialect.h"
#include "SqlQuery.h"
#include "StoredProc.h"
#include <QObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <functional>
#include <memory>

// The data module: the program's one database connection, the scratch
// queries the framework and the look-ups share, and the transaction state
// (QtSql does not say whether one is active).
class TfrmZZD000 : public QObject {
    Q_OBJECT
public:
    explicit TfrmZZD000(QObject* parent = nullptr);
    ~TfrmZZD000() override;

    // Create handler: run-time values, argument check, first connection.
    // A wrong argument count shows the standalone message and throws StartupAbort.
    void formCreate(const QStringList& launchArgs);

    bool ConnectDB();
    void DisconnectDB();
    QString GetDbPassword() const;
    bool isConnected() const;

    QSqlDatabase connection() const;
    const QString& connectionName() const { return m_connName; }
    const DbDialect& dialect() const { return *m_dialect; }
    void setDatabase(const QString& name, const QString& user, const QString& password);
    const QString& databaseName() const { return m_dbName; }
    const QString& userName() const { return m_user; }

    // Transactions: one at a time, with the starting form's id.
    void startTransaction(const QString& id);
    void commit();
    void rollback();
    bool inTransaction() const { return m_inTransaction; }
    const QString& transactionId() const { return m_transactionId; }

    // Runs fn atomically: under a savepoint inside the open transaction,
    // otherwise in a transaction of its own. fn returning false, or throwing,
    // undoes what it wrote. Database errors surface as DbError.
    void runAtomic(const std::function<bool(QSqlDatabase&)>& fn);
    // A write that must commit on its own: refused while a transaction is open.
    void execAutonomous(const std::function<void(QSqlDatabase&)>& fn);

    // Runs after every successful open (the stand-in database registers its
    // functions here).
    using ConnectionHook = std::function<void(QSqlDatabase&)>;
    static void setConnectionHook(ConnectionHook hook);

    static QString errorText(const QSqlError& e);

    SqlQuery qryQuery;
    SqlQuery qryQuery2;   // inner query while qryQuery is read
    SqlQuery qryTemp;
    StoredProc prcProc;

private:
    void execControl(const QString& sql);

    QString m_connName;
    std::unique_ptr<DbDialect> m_dialect;
    QString m_dbName;
    QString m_user;
    QString m_password;
    bool m_inTransaction = false;
    QString m_transactionId;
    int m_savepointSeq = 0;
};

using DataModule = TfrmZZD000;

// The single instance, or nullptr before it is created.
TfrmZZD000* frmZZD000();

// The data module's shared query with the SQL set, the connection opened
// first when it was closed (a failed ConnectDB has said so itself; opening
// the query then fails). The look-up routines run on it.
SqlQuery& lookupQuery(const QString& sql);
