// Demo rows of the closing family: the past week is closed, except the day
// before yesterday, which a person in charge reopened. Today is open.

#include "DemoLoader.h"

namespace resort_db::demo_detail {

void loadHC(DemoLoader& d)
{
    for (int offset = -7; offset <= -1; ++offset) {
        const QString date = d.today().addDays(offset).toString(QStringLiteral("yyyyMMdd"));
        const QString closedAt = date + QStringLiteral("223000");
        const bool reopened = offset == -2;
        d.insert(QStringLiteral("HC010MS"),
                 {{QStringLiteral("SALE_DATE"), date},
                  {QStringLiteral("CLOSE_YN"), reopened ? QStringLiteral("N") : QStringLiteral("Y")},
                  {QStringLiteral("CLOSE_EMP_NO"), demo::kEmpNo},
                  {QStringLiteral("CLOSE_DATE"), closedAt},
                  {QStringLiteral("CANCEL_EMP_NO"), reopened ? demo::kEmpNo : QString()},
                  {QStringLiteral("CANCEL_EMP_NAME"), reopened ? demo::kEmpName : QString()},
                  {QStringLiteral("CANCEL_DATE"), reopened ? date + QStringLiteral("231500") : QString()}});
    }
}

}  // namespace resort_db::demo_detail
