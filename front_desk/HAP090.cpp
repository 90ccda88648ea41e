#include "HAP090.h"

namespace {

struct Column {
    const char* field;
    const char* title;
    double left;
    double width;
    Qt::Alignment align;
};

// 700 pixels between the margins; the last two under "미정산 금액"
const Column kColumns[] = {
    {"COME_COURSE_NAME", "코스", 0, 64, Qt::AlignHCenter},
    {"COME_TIME", "티업시간", 64, 62, Qt::AlignHCenter},
    {"COME_NAME", "내장객명", 126, 92, Qt::AlignLeft},
    {"MEMBER_NO", "회원번호", 218, 88, Qt::AlignHCenter},
    {"LOCKER_NO", "락카번호", 306, 62, Qt::AlignHCenter},
    {"CHARGE_GUBUN_NAME", "요금구분", 368, 78, Qt::AlignHCenter},
    {"ROUND_GUBUN_NAME", "라운드구분", 446, 78, Qt::AlignHCenter},
    {"ENTR_AMT", "내장금액", 524, 88, Qt::AlignRight},
    {"HUBL_AMT", "후불금액", 612, 88, Qt::AlignRight},
};
constexpr double kWidth = 700;
constexpr double kGroupLeft = 524;

} // namespace

TfrmHAP090::TfrmHAP090(QObject* parent) : TfrmHZP000(parent)
{
    qrpReport.setTitle(QStringLiteral("미정산 락카현황 출력"));
    qrpReport.label(QStringLiteral("qrlTitle")).setText(QStringLiteral("미정산 락카현황"));

    ReportBand& head = qrpReport.band(QStringLiteral("qrbColumnHeader"));
    ReportBand& detail = qrpReport.band(QStringLiteral("qrbDetail"));
    head.setHeight(42);
    head.addShape(QStringLiteral("qrsHeadTop"), 0, 2, kWidth, 1).setPen(Qt::black, 1);
    head.addShape(QStringLiteral("qrsHeadBottom"), 0, 40, kWidth, 1).setPen(Qt::black, 1);
    head.addLabel(QStringLiteral("qrlHeadUnpaid"), kGroupLeft, 4, kWidth - kGroupLeft, 17,
                  QStringLiteral("미정산 금액"))
        .setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    head.addShape(QStringLiteral("qrsHeadUnpaid"), kGroupLeft, 21, kWidth - kGroupLeft, 1).setPen(Qt::black, 1);
    for (const Column& c : kColumns) {
        const QString field = QString::fromLatin1(c.field);
        const bool grouped = c.left >= kGroupLeft;
        head.addLabel(QStringLiteral("qrlHead") + field, c.left, grouped ? 22 : 4, c.width, grouped ? 17 : 35,
                      QString::fromUtf8(c.title))
            .setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        detail.addLabel(QStringLiteral("qrd") + field, c.left + 3, 0, c.width - 6, 21)
            .setField(field)
            .setAlignment(c.align | Qt::AlignVCenter);
    }
    detail.addShape(QStringLiteral("qrsDetailLine"), 0, 20, kWidth, 1).setPen(QColor(0xC0, 0xC0, 0xC0), 1);
}

TfrmHAP090::~TfrmHAP090() = default;
