// Demo rows of the cart family: fifteen carts, two of them in the workshop.

#include "DemoLoader.h"

namespace resort_db::demo_detail {

void loadHG(DemoLoader& d)
{
    for (int i = 1; i <= 15; ++i) {
        const QString no = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        const bool workshop = i == 7 || i == 14;
        d.insert(QStringLiteral("HG010MS"),
                 {{QStringLiteral("CART_NO"), no},
                  {QStringLiteral("CART_NAME"), QStringLiteral("%1호 카트").arg(i)},
                  {QStringLiteral("RUN_YN"), workshop ? QStringLiteral("N") : QStringLiteral("Y")},
                  {QStringLiteral("REMARK"), workshop ? QStringLiteral("배터리 점검") : QString()}});
    }
}

}  // namespace resort_db::demo_detail
