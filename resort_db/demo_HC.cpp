// Demo rows of the closing family, written as the closing screen writes them:
// the past week closed, each day after the search's preparation; three days
// back also closed for good by the accounting system; the day before
// yesterday reopened by a person in charge, so it is open again. Today is open.

#include "DemoTeams.h"
#include "OutsideWriters.h"

namespace resort_db::demo_detail {

namespace {

void closingCall(DemoLoader& d, const char* name, QHash<QString, QString> in)
{
    in.insert(QStringLiteral("AU_EMP_NO"), demo::kEmpNo);
    in.insert(QStringLiteral("AU_IP"), QStringLiteral("192.168.10.11"));
    const QString refusal = callDemoProcedure(d, QString::fromLatin1(name), in).value(QStringLiteral("AERR_MSG"));
    if (!refusal.isEmpty())
        throw SqlError(QStringLiteral("데모 %1: %2").arg(QString::fromLatin1(name), refusal));
}

}  // namespace

void loadHC(DemoLoader& d)
{
    for (int offset = -7; offset <= -1; ++offset) {
        const QString date = d.today().addDays(offset).toString(QStringLiteral("yyyyMMdd"));
        d.setClock(date + QStringLiteral("223000"));
        closingCall(d, "PR_HBI010_03", {{QStringLiteral("ASALE_DATE"), date}});
        closingCall(d, "PR_HBI010_01", {{QStringLiteral("ASALE_DATE"), date}});
    }
    const QString accounted = d.today().addDays(-3).toString(QStringLiteral("yyyyMMdd"));
    d.setClock(d.today().addDays(-2).toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("020000"));
    accountingCloseGolfDay(d.db(), accounted);

    const QString reopened = d.today().addDays(-2).toString(QStringLiteral("yyyyMMdd"));
    d.setClock(reopened + QStringLiteral("231500"));
    closingCall(d, "PR_HBI010_02",
                {{QStringLiteral("ASALE_DATE"), reopened},
                 {QStringLiteral("ACLOSE_EMP_NO"), demo::kEmpNo},
                 {QStringLiteral("ACLOSE_EMP_NAME"), demo::kEmpName}});
    d.clearClock();
}

}  // namespace resort_db::demo_detail
