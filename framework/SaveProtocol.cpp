#include "SaveProtocol.h"
#include "DataModule.h"
#include "Errors.h"
#include "FormSupport.h"
#include "Messages.h"
#include "Runtime.h"
#include "StoredProc.h"
#include "TransactionScope.h"
#include "WaitCursor.h"

QString saveFailedText(const QString& error)
{
    return QStringLiteral("자료를 저장하지 못했습니다.\r\r에러내용:\r") + error;
}

void runSave(const QString& transactionId, const std::function<void()>& calls,
             const std::function<void()>& restore)
{
    TfrmZZD000* dm = frmZZD000();
    if (!dm)
        throw DbError(QStringLiteral("데이터베이스 연결이 없습니다."));
    // Nothing the server would choke on (or a file keep) is sent: the field
    // is named before the save begins.
    if (const QString refused = controlCharacterRefusal(formOfTransaction(transactionId)); !refused.isEmpty()) {
        MsgError(refused);
        throw SilentAbort();
    }
    if (!dm->isConnected() && !dm->ConnectDB())
        throw SilentAbort();   // ConnectDB has said why

    auto undo = [&] {
        if (restore)
            restore();
    };
    WaitCursor wait;
    try {
        TransactionScope scope(dm, transactionId);
        try {
            calls();
            scope.commit();
        } catch (...) {
            try {
                scope.rollback();
            } catch (...) {
                // the connection is gone; the scope has forgotten the transaction
            }
            throw;
        }
    } catch (const SilentAbort&) {
        undo();
        throw;
    } catch (const ConnectionLost&) {
        undo();
        throw SilentAbort();   // its box has been shown
    } catch (const std::exception& e) {
        undo();
        wait.restore();
        NormalCursor normal;   // also under a caller's hourglass
        MsgError(saveFailedText(exceptionText(e)));
        throw SilentAbort();   // said once; the handler ends here
    }
}

void setAuditParams(StoredProc& proc, bool required)
{
    const QString emp = QStringLiteral("AU_EMP_NO");
    const QString ip = QStringLiteral("AU_IP");
    if (required || proc.hasParam(emp))
        proc.setParam(emp, gEmpNo);
    if (required || proc.hasParam(ip))
        proc.setParam(ip, gLocalIP);
}
