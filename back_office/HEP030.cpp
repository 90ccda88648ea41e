/*
 * Lays out the landscape print of all groups, with the shared counts and amounts under spaced-out
 * titles.
 */
#include "HEP030.h"
#include "HEP010.h"

// The widths add up to the full line: 88 + 113 + 9 x 42 + 5 x 90 = 1029.
TfrmHEP030::TfrmHEP030(QObject* parent) : TfrmHZP010(parent)
{
    qrpReport.setTitle(QStringLiteral("단체실적(전체)"));
    qrpReport.label(QStringLiteral("qrlTitle")).setText(QStringLiteral("단체실적(전체)"));
    // 1029 pixels between the margins
    results::AddAccountColumns(qrpReport,
                               {{"EVENT_NO", "단체번호", 88, Qt::AlignHCenter, "단체"},
                                {"EVENT_NAME", "단체명", 113, Qt::AlignLeft, "단체"}},
                               "내 장 인 원", 42, {"내 장 금 액", "카 트 금 액", "대 여 금 액", "합    계"}, 90);
}

TfrmHEP030::~TfrmHEP030() = default;
