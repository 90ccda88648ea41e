#pragma once
#include "GolfTypes.h"
#include <QString>

class StoredProc;

// The green-fee procedure PR_HZI010_01 asked for one visitor, on `proc`
// (named and emptied here, so no value of an earlier call is left over).
// `info` gets the twelve answers; a call that fails gets only the message
// "골프요금 정보를 가져오지 못했습니다". True when the visitor is priced
// (no AMSG).
bool CallGolfCharge(StoredProc& proc, const QString& saleDate, const QString& memberNo,
                    const QString& chargeGubun, const QString& rateGubun, const QString& roundGubun,
                    const QString& course, const QString& comeTime, TChargeInfo& info);
