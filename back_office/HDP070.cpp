/*
 * Lays out the monthly turn-out print: caddie number, name and a narrow right-aligned column for
 * each of the days 1 to 31.
 */
#include "HDP070.h"
#include "PlayInquiry.h"
#include <vector>

namespace {

// 1029 pixels between the margins: 31 days of 29.
std::vector<play::PrintColumn> columns()
{
    // Static, so that the pointers taken with constData() below stay valid after columns()
    // returns. The day is padded to two digits: day 3 gives POST_COUNT_03.
    static const std::vector<QByteArray> fields = [] {
        std::vector<QByteArray> f;
        for (int day = 1; day <= 31; ++day)
            f.push_back(QStringLiteral("POST_COUNT_%1").arg(day, 2, 10, QLatin1Char('0')).toLatin1());
        return f;
    }();
    static const std::vector<QByteArray> titles = [] {
        std::vector<QByteArray> t;
        for (int day = 1; day <= 31; ++day)
            t.push_back(QByteArray::number(day));
        return t;
    }();
    // 60 + 70 + 31 x 29 = 1029, so the day columns use up the whole width.
    std::vector<play::PrintColumn> c{{"CADY_NO", "캐디번호", 60}, {"CADY_NAME", "캐디명", 70, Qt::AlignLeft}};
    for (size_t i = 0; i < fields.size(); ++i)
        c.push_back({fields[i].constData(), titles[i].constData(), 29, Qt::AlignRight});
    return c;
}

} // namespace

TfrmHDP070::TfrmHDP070(QObject* parent) : TfrmHZP010(parent)
{
    qrpReport.setTitle(QStringLiteral("캐디 출역현황(월별) 조회"));
    qrpReport.label(QStringLiteral("qrlTitle")).setText(QStringLiteral("캐디출역현황(월별)"));
    play::AddPrintColumns(qrpReport, columns());
}

TfrmHDP070::~TfrmHDP070() = default;
