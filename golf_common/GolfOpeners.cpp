/*
 * Shows the shared search dialogs and hands back what the user picked. Each function creates its
 * dialog, puts the caller's values into it, waits in showModal and copies the results while the
 * dialog still exists. Where a parameter is both the search text and the result, it is overwritten
 * only after OK, so cancelling keeps what the caller had.
 */
#include "GolfOpeners.h"
#include "FormSupport.h"
#include "HZH010.h"
#include "HZH011.h"
#include "HZH020.h"
#include "HZH060.h"
#include "HZH170.h"
#include "rg/RgMaskEdit.h"
#include <QLineEdit>
#include <memory>

// Each dialog is owned by a unique_ptr from its creation, so it is freed
// also when showing it throws; results are read only after OK.

bool SearchMember(QString& memberNo, QString& memberName, QString& bearerName)
{
    std::unique_ptr<TfrmHZH010> dlg(createForm<TfrmHZH010>());
    dlg->edtMemberName->setText(memberName);
    if (dlg->showModal() != QDialog::Accepted)
        return false;
    memberNo = dlg->MemberNo;
    memberName = dlg->MemberName;
    bearerName = dlg->BearerName;
    return true;
}

bool SearchVisitorMember(const QString& workDate, QString& memberNo, QString& memberName)
{
    std::unique_ptr<TfrmHZH011> dlg(createForm<TfrmHZH011>());
    dlg->mdtWorkDate->setValue(workDate);
    dlg->edtMemberName->setText(memberName);
    if (dlg->showModal() != QDialog::Accepted)
        return false;
    memberNo = dlg->MemberNo;
    // The name comes back from ComeName, so it can differ from the text searched for.
    memberName = dlg->ComeName;
    return true;
}

void ShowMemberPhotos(const QString& memberNo)
{
    std::unique_ptr<TfrmHZH020> dlg(createForm<TfrmHZH020>());
    dlg->MemberNo = memberNo;
    // The dialog's answer is dropped, as it is only for viewing.
    dlg->showModal();
}

bool SelectLocker(const QString& saleDate, const QString& lockerNo, TLockerInfo& info)
{
    std::unique_ptr<TfrmHZH060> dlg(createForm<TfrmHZH060>());
    dlg->SaleDate = saleDate;
    dlg->edtLockerNo->setText(lockerNo);
    if (dlg->showModal() != QDialog::Accepted)
        return false;
    // Copied by assignment, because the dialog is freed on return.
    info = dlg->LockerInfo;
    return true;
}

bool SearchTournament(QString& gameName, QString& gameDate)
{
    std::unique_ptr<TfrmHZH170> dlg(createForm<TfrmHZH170>());
    dlg->edtGameName->setText(gameName);
    if (dlg->showModal() != QDialog::Accepted)
        return false;
    gameName = dlg->GameName;
    gameDate = dlg->GameDate;
    return true;
}
