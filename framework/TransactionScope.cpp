/*
 * Joins the transaction already active on the data module or starts a new one, and remembers
 * which, so commit, rollback and the destructor end it only when this scope began it.
 */
#include "TransactionScope.h"
#include "DataModule.h"
#include "Errors.h"

TransactionScope::TransactionScope(TfrmZZD000* dm, const QString& id) : m_dm(dm ? dm : frmZZD000())
{
    if (!m_dm)
        throw DbError(QStringLiteral("데이터베이스 연결이 없습니다."));
    if (!m_dm->inTransaction()) {
        m_dm->startTransaction(id);
        m_owned = true;
    }
}

TransactionScope::TransactionScope(const QString& id) : TransactionScope(nullptr, id) {}

TransactionScope::~TransactionScope()
{
    if (m_owned && m_dm->inTransaction()) {
        try {
            m_dm->rollback();
        } catch (...) {
        }
    }
}

void TransactionScope::commit()
{
    if (!m_owned)
        return;
    m_dm->commit();
    m_owned = false;
}

void TransactionScope::rollback()
{
    if (!m_owned)
        return;
    // Ownership is dropped first, so a rollback() that throws is not tried again by the
    // destructor.
    m_owned = false;
    m_dm->rollback();
}
