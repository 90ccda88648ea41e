/*
 * Runs the green-fee procedure for one visitor through a caller-supplied StoredProc. The inputs go
 * in as named text parameters, and after a successful run the outputs are copied into the caller's
 * TChargeInfo. The procedure's own message alone decides between priced and refused.
 */
#include "GolfPricing.h"
#include "StoredProc.h"
#include <exception>

bool CallGolfCharge(StoredProc& proc, const QString& saleDate, const QString& memberNo,
                    const QString& chargeGubun, const QString& rateGubun, const QString& roundGubun,
                    const QString& course, const QString& comeTime, TChargeInfo& info)
{
    // Cleared first, so a caller reusing one TChargeInfo can't keep an earlier visitor's fee.
    info = TChargeInfo{};
    try {
        proc.setProcName(QStringLiteral("PR_HZI010_01"));
        proc.setParam(QStringLiteral("ASALE_DATE"), saleDate);
        proc.setParam(QStringLiteral("AMEMBER_NO"), memberNo);
        proc.setParam(QStringLiteral("ACHARGE_GUBUN"), chargeGubun);
        proc.setParam(QStringLiteral("ARATE_GUBUN"), rateGubun);
        proc.setParam(QStringLiteral("AROUND_GUBUN"), roundGubun);
        proc.setParam(QStringLiteral("ACOME_COURSE"), course);
        proc.setParam(QStringLiteral("ACOME_TIME"), comeTime);
        proc.exec();
    } catch (const std::exception&) {
        info = TChargeInfo{};
        info.Msg = QStringLiteral("골프요금 정보를 가져오지 못했습니다");
        return false;
    }
    // These reads stand after the try block: an exception from one goes on to the caller and does
    // not become the failure message.
    const auto out = [&proc](const char* name) { return proc.out(QString::fromLatin1(name)); };
    info.ChargeGubun = out("ARETURN_CHARGE_GUBUN");
    info.ChargeGubunName = out("ARETURN_CHARGE_GUBUN_NAME");
    info.RateGubun = out("ARETURN_RATE_GUBUN");
    info.RateGubunName = out("ARETURN_RATE_GUBUN_NAME");
    info.GuestType = out("AGUEST_TYPE");
    info.GuestTypeName = out("AGUEST_TYPE_NAME");
    info.BusinessGubun = out("ABUSINESS_GUBUN");
    info.BusinessGubunName = out("ABUSINESS_GUBUN_NAME");
    info.DetailGubun = out("ADETAIL_GUBUN");
    info.DetailGubunName = out("ADETAIL_GUBUN_NAME");
    info.GreenFee = out("AGREEN_FEE");
    info.Msg = out("AMSG");
    // A refusal keeps the other fields as answered.
    return info.Msg.isEmpty();
}
