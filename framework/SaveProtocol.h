#pragma once
#include <QString>
#include <functional>

class StoredProc;

// The one way a screen or dialog writes its changes.
//
// `calls` runs under the hourglass inside a transaction: its own, started
// with `transactionId`, unless the caller already has one open. After `calls`
// the transaction is committed and runSave returns normally.
//
// When anything fails (a call, a refusal, the commit) the transaction is
// rolled back, `restore` puts the screen's own state back as it was before
// the attempt (so a retry sends each change once), the normal cursor comes
// back and the failure box (saveFailedText) is shown once; then SilentAbort
// ends the handler. A SilentAbort thrown by
// `calls` (it has said why, or chose to write nothing) rolls back and restores
// the same way, without a box.
//
// A closed connection is opened first; when that fails ConnectDB has shown
// its own box and the save ends silently.
void runSave(const QString& transactionId, const std::function<void()>& calls,
             const std::function<void()>& restore = {});

// The failure box's text for an error text.
QString saveFailedText(const QString& error);

// Sets the auditing parameters AU_EMP_NO (the signed-in employee) and AU_IP
// (the workstation) of a writing call. Without `required` a parameter the
// procedure does not declare is skipped; with it, a missing one is an error.
void setAuditParams(StoredProc& proc, bool required = false);
