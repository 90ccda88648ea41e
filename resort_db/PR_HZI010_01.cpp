// Prices a visitor for the desk's dialogs and the fee test; writes nothing.

#include "PricingCore.h"
#include "Procedures.h"

namespace resort_db::procs {

ProcedureDef procHZI010_01()
{
    QList<ProcParam> params;
    for (const char* n : {"ASALE_DATE", "AMEMBER_NO", "ACHARGE_GUBUN", "ARATE_GUBUN", "AROUND_GUBUN", "ACOME_COURSE",
                          "ACOME_TIME"})
        params.append({QString::fromLatin1(n), ParamDir::In});
    for (const char* n : {"ARETURN_CHARGE_GUBUN", "ARETURN_CHARGE_GUBUN_NAME", "ARETURN_RATE_GUBUN",
                          "ARETURN_RATE_GUBUN_NAME", "AGUEST_TYPE", "AGUEST_TYPE_NAME", "ABUSINESS_GUBUN",
                          "ABUSINESS_GUBUN_NAME", "ADETAIL_GUBUN", "ADETAIL_GUBUN_NAME", "AGREEN_FEE", "AMSG"})
        params.append({QString::fromLatin1(n), ParamDir::Out});

    auto body = [](QSqlDatabase& db, const QHash<QString, QString>& in, QHash<QString, QString>& out) {
        // The request's guestType, businessGubun and detailGubun stay empty on purpose, which
        // makes priceVisitor derive all three.
        pricing::PriceRequest req;
        req.saleDate = in.value(QStringLiteral("ASALE_DATE"));
        req.memberNo = in.value(QStringLiteral("AMEMBER_NO"));
        req.chargeGubun = in.value(QStringLiteral("ACHARGE_GUBUN"));
        req.rateGubun = in.value(QStringLiteral("ARATE_GUBUN"));
        req.roundGubun = in.value(QStringLiteral("AROUND_GUBUN"));
        req.comeCourse = in.value(QStringLiteral("ACOME_COURSE"));
        req.comeTime = in.value(QStringLiteral("ACOME_TIME"));
        // A refusal by the pricing rules comes back as text in r.msg, not as an exception, so the
        // copying below runs in both cases.
        const pricing::PriceResult r = pricing::priceVisitor(db, req);
        // On a refusal these carry what was known so far. With an unknown discount kind, for
        // example, the charge kind and its name and the refused discount code are filled, while
        // the discount's name and the later kinds stay empty.
        out.insert(QStringLiteral("ARETURN_CHARGE_GUBUN"), r.chargeGubun);
        out.insert(QStringLiteral("ARETURN_CHARGE_GUBUN_NAME"), r.chargeGubunName);
        out.insert(QStringLiteral("ARETURN_RATE_GUBUN"), r.rateGubun);
        out.insert(QStringLiteral("ARETURN_RATE_GUBUN_NAME"), r.rateGubunName);
        out.insert(QStringLiteral("AGUEST_TYPE"), r.guestType);
        out.insert(QStringLiteral("AGUEST_TYPE_NAME"), r.guestTypeName);
        out.insert(QStringLiteral("ABUSINESS_GUBUN"), r.businessGubun);
        out.insert(QStringLiteral("ABUSINESS_GUBUN_NAME"), r.businessGubunName);
        out.insert(QStringLiteral("ADETAIL_GUBUN"), r.detailGubun);
        out.insert(QStringLiteral("ADETAIL_GUBUN_NAME"), r.detailGubunName);
        // The result's initial -1 must not reach the dialogs as a fee, so a refusal answers an
        // empty text. A tariff of zero still answers "0", which keeps free and refused apart.
        out.insert(QStringLiteral("AGREEN_FEE"), r.ok() ? QString::number(r.greenFee) : QString());
        out.insert(QStringLiteral("AMSG"), r.msg);
    };
    return {QStringLiteral("PR_HZI010_01"), params, body, true};
}

}  // namespace resort_db::procs
