#pragma once

// The card-cancel dialog of one bill, filled as the cancelling screens fill
// it, not yet shown.

#include "HZH110.h"

#include "FormSupport.h"

#include <QLabel>

#include <memory>

namespace paytest {

inline std::unique_ptr<TfrmHZH110> cardCancelDialog(const QString& day, const QString& locker, const QString& seq,
                                                    const QString& payGubun, const QString& comeName)
{
    std::unique_ptr<TfrmHZH110> d(createForm<TfrmHZH110>());
    d->SaleDate = day;
    d->LockerNo = locker;
    d->LockerSeq = seq;
    d->PayGubun = payGubun;
    d->wlbLockerNo->setText(locker);
    d->wlbComeName->setText(comeName);
    return d;
}

} // namespace paytest
