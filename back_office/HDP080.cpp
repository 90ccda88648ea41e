/*
 * Lays out the yearly turn-out print: caddie number, name and a right-aligned column for each of
 * the twelve months.
 */
#include "HDP080.h"
#include "PlayInquiry.h"
#include <vector>

namespace {

// 1029 pixels between the margins: 12 months of 69.
std::vector<play::PrintColumn> columns()
{
    // Static, so that the pointers taken with constData() below outlive the call. Months are
    // padded to two digits: month 3 gives POST_COUNT_03.
    static const std::vector<QByteArray> fields = [] {
        std::vector<QByteArray> f;
        for (int month = 1; month <= 12; ++month)
            f.push_back(QStringLiteral("POST_COUNT_%1").arg(month, 2, 10, QLatin1Char('0')).toLatin1());
        return f;
    }();
    static const std::vector<QByteArray> titles = [] {
        std::vector<QByteArray> t;
        for (int month = 1; month <= 12; ++month)
            t.push_back(QByteArray::number(month) + "월");
        return t;
    }();
    std::vector<play::PrintColumn> c{{"CADY_NO", "캐디번호", 90}, {"CADY_NAME", "캐디명", 110, Qt::AlignLeft}};
    // One index walks both arrays, so field and title i have to belong to the same month.
    for (size_t i = 0; i < fields.size(); ++i)
        c.push_back({fields[i].constData(), titles[i].constData(), 69, Qt::AlignRight});
    return c;
}

} // namespace

TfrmHDP080::TfrmHDP080(QObject* parent) : TfrmHZP010(parent)
{
    qrpReport.setTitle(QStringLiteral("캐디 출역현황(년별) 출력"));
    qrpReport.label(QStringLiteral("qrlTitle")).setText(QStringLiteral("캐디출역현황(년별)"));
    play::AddPrintColumns(qrpReport, columns());
}

TfrmHDP080::~TfrmHDP080() = default;
