#pragma once
#include "ProcedureRegistry.h"
#include <QHash>
#include <QString>
#include <QStringList>

class TfrmZZD000;

// A stored-procedure call: a name, "A"+column parameters in and out, all text.
// Every call is atomic: inside the caller's transaction it runs under a
// savepoint, otherwise in a transaction of its own. A refusal comes back in
// AMSG / AERR_MSG / AERROR_MSG / AMSGCODE and leaves nothing written.
class StoredProc {
public:
    explicit StoredProc(TfrmZZD000* dm = nullptr);

    void setProcName(const QString& name);     // unknown procedure: DbError; clears every value
    const QString& procName() const { return m_name; }
    QStringList paramNames() const;
    bool hasParam(const QString& name) const;
    void setParam(const QString& name, const QString& value);   // undeclared: DbError
    QString paramValue(const QString& name) const;
    void clearParams();
    QString out(const QString& name) const;
    void exec();
    // For a call whose failure ends the caller's save anyway: inside a
    // transaction it runs without a savepoint of its own (a round trip to a
    // server each), and its failure or refusal fails the whole transaction,
    // which then rolls back. Kept through setProcName.
    void setFailsWholeSave(bool on) { m_failsWholeSave = on; }
    bool failsWholeSave() const { return m_failsWholeSave; }

    // The refusal text of the last call, empty when it went through.
    QString refusal() const;
    static QString refusalOf(const QHash<QString, QString>& out);

private:
    TfrmZZD000* dm() const;
    const ProcedureParam* param(const QString& name) const;

    TfrmZZD000* m_dm;
    QString m_name;
    ProcedureDef m_def;
    QHash<QString, QString> m_in;
    QHash<QString, QString> m_out;
    bool m_failsWholeSave = false;
};
