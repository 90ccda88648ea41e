#pragma once

// Openers of the shared search dialogs: each creates its dialog without an
// owner (createForm), fills the dialog's public fields named below, shows
// it modally through the interaction hook, reads the result fields only
// when the dialog closed with OK, and frees it in every case, also when
// showing it throws. Screens call these and never create the dialogs.
//
// Declared here ahead of the dialogs: they are defined together with the
// dialogs (HZH010, HZH011, HZH020, HZH060, HZH170) and must not be called
// before those exist. The reservation check and the outlet post-pay
// details have their openers beside their own dialogs.

#include "GolfTypes.h"

#include <QString>

// Member search (TfrmHZH010): `memberName` goes into edtMemberName. On OK
// the dialog's MemberNo, MemberName and BearerName (the real name of a
// bearer corporate membership, else empty) are copied out and the answer is
// true; otherwise false and the three values stay as they were.
bool SearchMember(QString& memberNo, QString& memberName, QString& bearerName);

// Member among the visitors of a business day (TfrmHZH011): the date into
// mdtWorkDate, `memberName` into edtMemberName. On OK MemberNo and ComeName
// are copied into `memberNo` and `memberName`; true on OK.
bool SearchVisitorMember(const QString& workDate, QString& memberNo, QString& memberName);

// Photos of the family members of a member (TfrmHZH020, MemberNo). Nothing comes back.
void ShowMemberPhotos(const QString& memberNo);

// Visit of a locker on a business day (TfrmHZH060): SaleDate, the locker
// number into edtLockerNo. On OK `info` gets a copy of the dialog's
// LockerInfo; true on OK.
bool SelectLocker(const QString& saleDate, const QString& lockerNo, TLockerInfo& info);

// Tournament search (TfrmHZH170): `gameName` into edtGameName. On OK the
// dialog's GameName and GameDate ("yyyymmdd") are copied out; true on OK.
bool SearchTournament(QString& gameName, QString& gameDate);
