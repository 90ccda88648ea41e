#pragma once
// The prepaid grid as the second desk program reports it and the race test
// reads it: "locker:seq:paid:number" per row, joined by ",".
#include "HAI020.h"
#include <QStringList>

namespace hai020 {

inline QString rowsText(const TfrmHAI020& f)
{
    QStringList out;
    for (const QStringList& r : f.GridRows())
        out << QStringList{r.value(TfrmHAI020::colLockerNo), r.value(TfrmHAI020::colLockerSeq),
                           r.value(TfrmHAI020::colPayYn), r.value(TfrmHAI020::colPayNo)}
                   .join(u':');
    return out.join(u',');
}

} // namespace hai020
