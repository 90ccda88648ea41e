#pragma once
#include <QString>

class TfrmZZD000;

// Starts a transaction only when none is active. commit() and rollback() act
// only on a transaction this scope started; one left open is rolled back when
// the scope ends, so an inner save never ends an outer caller's transaction.
class TransactionScope {
public:
    TransactionScope(TfrmZZD000* dm, const QString& id);
    explicit TransactionScope(const QString& id);
    ~TransactionScope();
    TransactionScope(const TransactionScope&) = delete;
    TransactionScope& operator=(const TransactionScope&) = delete;

    bool owns() const { return m_owned; }
    void commit();
    void rollback();

private:
    TfrmZZD000* m_dm;
    bool m_owned = false;
};
