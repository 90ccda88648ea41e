// Demo rows of the caddie family: twenty caddies in service and two who
// left, and today's attendance of those in service (two of them off).

#include "DemoLoader.h"

namespace resort_db::demo_detail {

// Derives each caddie's data from the list index i, with remainders of i spreading the codes,
// sizes and dates, and dates of service counted back from the loader's today. A name yields one
// HE010MS row and, while in service, an HE020MS row under the same CADY_NO. The penalties in
// demo_HE030.cpp refer to these people by number, so a name put in the middle of the list moves
// penalties to somebody else.
void loadHE(DemoLoader& d)
{
    const char* const names[] = {"김유나", "이서아", "박하린", "최지안", "정소율", "강예은", "조다인", "윤채원",
                                 "장하윤", "임서윤", "한지유", "오수아", "서가은", "신예린", "권나연", "황시은",
                                 "안도연", "송하은", "전유진", "홍지민", "문세아", "배수빈"};
    const QString key = d.options().protectKey;
    const auto dateText = [](const QDate& date) { return date.toString(QStringLiteral("yyyyMMdd")); };
    const int count = int(std::size(names));
    for (int i = 0; i < count; ++i) {
        // The leavers are the last two names however long the list is: with 22 names, i = 20 and
        // 21. A name added at the end becomes a leaver and puts the first of them back in service.
        const bool retired = i >= count - 2;
        const QString no = QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0'));
        // The day stays within 1 to 28, so the date exists in every month. An invalid QDate would
        // turn into empty text, both in BIRTHDAY and at the head of ID_NO.
        const QDate birthday = QDate(1988 + i % 10, 1 + i % 12, 1 + (i * 3) % 28);
        // At least a year back, so the leaving dates below, four and two months ago, fall after
        // it.
        const QDate joined = d.today().addYears(-1 - i % 6).addDays(-30 * (i % 5));
        // Always 13 digits: i = 1 gives 890204 followed by 2107919.
        const QString idNo = birthday.toString(QStringLiteral("yyMMdd")) + QStringLiteral("2%1").arg(100000 + i * 7919 % 900000, 6, 10, QLatin1Char('0'));
        d.insert(QStringLiteral("HE010MS"),
                 {{QStringLiteral("CADY_NO"), no},
                  {QStringLiteral("CADY_NAME"), QString::fromUtf8(names[i])},
                  {QStringLiteral("ID_NO"), protectText(idNo, key)},
                  {QStringLiteral("BIRTHDAY"), dateText(birthday)},
                  {QStringLiteral("BIRTHDAY_GUBUN"), QStringLiteral("1")},
                  {QStringLiteral("BANK_CODE"), i % 2 ? QStringLiteral("004") : QStringLiteral("011")},
                  {QStringLiteral("ACCT_NO"), protectText(QStringLiteral("1002-%1").arg(300000 + i * 131), key)},
                  {QStringLiteral("JAEJIK_GUBUN"), retired ? QStringLiteral("H") : QStringLiteral("C")},
                  {QStringLiteral("IPSA_DATE"), dateText(joined)},
                  {QStringLiteral("TOISA_DATE"), retired ? dateText(d.today().addMonths(-2 - i % 3)) : QString()},
                  {QStringLiteral("GISUK_GUBUN"), i % 3 ? QStringLiteral("02") : QStringLiteral("01")},
                  {QStringLiteral("CHUL_AREA"), QStringLiteral("0%1").arg(1 + i % 7)},
                  {QStringLiteral("SKILL_GD"), QString::number(1 + i % 3)},
                  {QStringLiteral("RIDER"), QStringLiteral("%1기").arg(10 + i % 6)},
                  {QStringLiteral("TEAM"), QStringLiteral("%1조").arg(1 + i % 4)},
                  {QStringLiteral("CADY_GUBUN"), QStringLiteral("0%1").arg(1 + i % 3)},
                  {QStringLiteral("MOBILE_NO"), protectText(QStringLiteral("0107%1").arg(1000000 + i * 4321, 7, 10, QLatin1Char('0')), key)},
                  {QStringLiteral("WINTER_WORK_GUBUN"), QStringLiteral("01")},
                  {QStringLiteral("HEIGHT"), qint64(158 + i % 12)},
                  {QStringLiteral("WEIGHT"), qint64(48 + i % 10)},
                  {QStringLiteral("WEDDING_YN"), i % 4 ? QStringLiteral("01") : QStringLiteral("02")}});
        // Leavers get no attendance. The remainder picks i = 4 and 13, numbers 00005 and 00014.
        if (!retired)
            d.insert(QStringLiteral("HE020MS"), {{QStringLiteral("WORK_DATE"), d.todayText()},
                                                {QStringLiteral("CADY_NO"), no},
                                                {QStringLiteral("WORK_GUBUN"), i % 9 == 4 ? QStringLiteral("02") : QStringLiteral("01")}});
    }
}

}  // namespace resort_db::demo_detail
