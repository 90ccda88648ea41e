#include "HAP080.h"

namespace {

struct Column {
    const char* field;
    const char* title;
    double left;
    double width;
    Qt::Alignment align;
};

// 1029 pixels between the margins
const Column kColumns[] = {
    {"DSP_LOCKER_NO", "락카번호", 0, 75, Qt::AlignHCenter},
    {"COME_NAME", "내장객명", 75, 120, Qt::AlignLeft},
    {"MEMBER_NO", "회원번호", 195, 105, Qt::AlignHCenter},
    {"COME_COURSE", "코스", 300, 55, Qt::AlignHCenter},
    {"DSP_COME_TIME", "티업시간", 355, 75, Qt::AlignHCenter},
    {"MENU_CODE", "대여메뉴코드", 430, 115, Qt::AlignHCenter},
    {"MENU_NAME", "대여메뉴명", 545, 194, Qt::AlignLeft},
    {"SALE_QTY", "수량", 739, 70, Qt::AlignRight},
    {"UNIT_AMT", "단가", 809, 110, Qt::AlignRight},
    {"SALE_AMT", "금액", 919, 110, Qt::AlignRight},
};
constexpr double kWidth = 1029;

} // namespace

TfrmHAP080::TfrmHAP080(QObject* parent) : TfrmHZP010(parent)
{
    qrpReport.setTitle(QStringLiteral("물품대여현황 조회"));
    qrpReport.label(QStringLiteral("qrlTitle")).setText(QStringLiteral("물품대여현황 조회"));

    ReportBand& head = qrpReport.band(QStringLiteral("qrbColumnHeader"));
    ReportBand& detail = qrpReport.band(QStringLiteral("qrbDetail"));
    head.addShape(QStringLiteral("qrsHeadTop"), 0, 3, kWidth, 1).setPen(Qt::black, 1);
    head.addShape(QStringLiteral("qrsHeadBottom"), 0, 27, kWidth, 1).setPen(Qt::black, 1);
    for (const Column& c : kColumns) {
        const QString field = QString::fromLatin1(c.field);
        head.addLabel(QStringLiteral("qrlHead") + field, c.left, 5, c.width, 21, QString::fromUtf8(c.title))
            .setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        detail.addLabel(QStringLiteral("qrd") + field, c.left + 3, 0, c.width - 6, 19)
            .setField(field)
            .setAlignment(c.align | Qt::AlignVCenter);
    }
    detail.addShape(QStringLiteral("qrsDetailLine"), 0, 18, kWidth, 1).setPen(QColor(0xC0, 0xC0, 0xC0), 1);
}

TfrmHAP080::~TfrmHAP080() = default;
