// Demo rows of the caddie penalties, written through the stand-in's procedure
// as the penalty screen saves them: this month's and last month's, every
// penalty kind used, several caddies, each caddie's numbers in date order.

#include "DemoTeams.h"

#include <algorithm>

namespace resort_db::demo_detail {

namespace {

const QString kIp = QStringLiteral("192.168.10.41");   // the back office

struct Penalty {
    bool lastMonth;
    int day;              // this month: days before today (kept inside the month); last month: its day
    const char* cadyNo;
    const char* kind;     // "H0022"
    const char* remark;
};

const Penalty kPenalties[] = {
    {false, 1, "00001", "01", "오전 첫 조 10분 지각"},
    {false, 3, "00001", "03", "카트 운행 중 고객 항의"},
    {false, 2, "00003", "04", "명찰 미착용"},
    {false, 4, "00005", "02", "연락 없이 결근"},
    {false, 6, "00005", "01", "안전교육 지각"},
    {false, 0, "00008", "01", "배치 시간 5분 지각"},
    {true, 12, "00001", "02", "사전 연락 없이 결근"},
    {true, 3, "00002", "01", "20분 지각"},
    {true, 20, "00003", "03", "그린 위 소음으로 고객 불만"},
    {true, 8, "00007", "04", "유니폼 미착용"},
    {true, 25, "00005", "01", "오후 조 지각"},
    {true, 27, "00002", "03", "거리 안내 착오로 고객 불만"},
};

QDate penaltyDate(const DemoLoader& d, const Penalty& p)
{
    const QDate today = d.today();
    if (p.lastMonth) {
        const QDate first = QDate(today.year(), today.month(), 1).addMonths(-1);
        return first.addDays(qMin(p.day, first.daysInMonth()) - 1);
    }
    return today.addDays(-qMin(p.day, today.day() - 1));
}

}  // namespace

void loadPenalties(DemoLoader& d)
{
    QList<const Penalty*> order;
    for (const Penalty& p : kPenalties)
        order.append(&p);
    std::stable_sort(order.begin(), order.end(),
                     [&d](const Penalty* a, const Penalty* b) { return penaltyDate(d, *a) < penaltyDate(d, *b); });
    for (const Penalty* p : std::as_const(order)) {
        const QString date = penaltyDate(d, *p).toString(QStringLiteral("yyyyMMdd"));
        // the procedure takes the database clock for its audit
        d.setClock(date + QStringLiteral("181500"));
        callDemoProcedure(d, QStringLiteral("PR_HDI030_01"),
                          {{QStringLiteral("AWORK_DATE"), date},
                           {QStringLiteral("ACADY_NO"), QString::fromLatin1(p->cadyNo)},
                           {QStringLiteral("ASEQ_NO"), QString()},
                           {QStringLiteral("APENALTY_GUBUN"), QString::fromLatin1(p->kind)},
                           {QStringLiteral("AREMARK"), QString::fromUtf8(p->remark)},
                           {QStringLiteral("AU_EMP_NO"), demo::kEmpNo},
                           {QStringLiteral("AU_IP"), kIp},
                           {QStringLiteral("AEDITSTATUS"), QStringLiteral("2")}});
    }
    d.clearClock();
}

}  // namespace resort_db::demo_detail
