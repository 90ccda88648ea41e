/*
 * Builds the reservation print, with the IN and OUT courses side by side on each row, and adjusts
 * every row just before it prints. The constructor creates the header boxes, the field labels and
 * the summary's count labels, and registers qrbDetailBeforePrint on the detail band. That handler
 * shows or hides the dividing line and puts the free texts on one line, finding its elements by
 * the names the constructor gave them. The names built in both places must therefore agree.
 */
#include "HAP100.h"
#include <QRegularExpression>
#include <algorithm>

namespace {

// Name and field are separate because DSP_TEE_TIME is printed twice: TeeTime and OutTeeTime give
// the two labels different names.
struct Column {
    const char* name;    // element names: "qrh" + name (title), "qrd" + name (field)
    const char* field;
    const char* title1;  // first title line; empty: the group's title stands above
    const char* title2;
    double left;
    double width;
};

// 700 pixels between the margins; the tee time again before the OUT course
const Column kColumns[] = {
    {"TeeTime", "DSP_TEE_TIME", "티업", "시간", 0, 40},
    {"BuName", "BU_NAME", "세부", "구분", 40, 36},
    {"InGuestName", "IN_GUEST_NAME", "", "예약자명", 76, 74},
    {"InMemberNo", "IN_MEMBER_NO", "", "회원번호", 150, 72},
    {"InChargeName", "IN_CHARGE_NAME", "", "요금구분", 222, 56},
    {"InRemarks", "IN_REMARKS", "", "참고사항", 278, 90},
    {"OutTeeTime", "DSP_TEE_TIME", "티업", "시간", 368, 40},
    {"OutGuestName", "OUT_GUEST_NAME", "", "예약자명", 408, 74},
    {"OutMemberNo", "OUT_MEMBER_NO", "", "회원번호", 482, 72},
    {"OutChargeName", "OUT_CHARGE_NAME", "", "요금구분", 554, 56},
    {"OutRemarks", "OUT_REMARKS", "", "참고사항", 610, 90},
};

// The label name also serves as the stem for the caption and unit labels beside the count.
struct Count {
    const char* caption;
    const char* label;
};

const Count kCounts[] = {
    {"예약가능수:", "qrlRsvPasCount"}, {"1부팀수:", "qrl1BuCount"},    {"2부팀수:", "qrl2BuCount"},
    {"예약총팀수:", "qrlRsvTotCount"}, {"회원팀수:", "qrlNormalCount"},
};

const QColor kHeaderFill(0xE0, 0xE0, 0xE0);
constexpr double kBandWidth = 700;
constexpr double kRowFontPixels = 11;

// Free texts that may be longer than their box: on one line (their line
// breaks as spaces).
const char* const kFreeTextFields[] = {"IN_GUEST_NAME", "IN_REMARKS", "OUT_GUEST_NAME", "OUT_REMARKS"};
// Texts that may be cut to stay legible on paper: set smaller to fit their
// column down to this size, the rest cut with "…". Tee times, parts and
// member numbers always fit and print whole.
const char* const kCutFields[] = {"IN_GUEST_NAME",  "IN_CHARGE_NAME",  "IN_REMARKS",
                                  "OUT_GUEST_NAME", "OUT_CHARGE_NAME", "OUT_REMARKS"};
// In points, while kRowFontPixels is in pixels, so the two numbers can't be compared directly.
constexpr double kLegiblePoints = 7;

// Taking the list by reference keeps it an array, which std::begin and std::end need. QString
// compares with the entries by content, not by address.
bool isOneOf(const QString& field, const auto& fields)
{
    return std::find(std::begin(fields), std::end(fields), field) != std::end(fields);
}

QString oneLine(const QString& text)
{
    // A run of breaks counts as one separator, and empty parts at either end are dropped:
    // "a\r\n\r\nb\n" becomes "a b", and a text of breaks alone becomes empty.
    return text.split(QRegularExpression(QStringLiteral("[\\r\\n]+")), Qt::SkipEmptyParts).join(u' ');
}

} // namespace

TfrmHAP100::TfrmHAP100(QObject* parent) : TfrmHZP000(parent)
{
    qrpReport.setTitle(QStringLiteral("예약지 현황 출력"));
    qrpReport.label(QStringLiteral("qrlTitle")).setText(QStringLiteral("예약자 현황"));

    ReportBand& head = qrpReport.band(QStringLiteral("qrbColumnHeader"));
    ReportBand& detail = qrpReport.band(QStringLiteral("qrbDetail"));
    ReportBand& summary = qrpReport.band(QStringLiteral("qrbSummary"));
    head.setHeight(40);
    const ReportFont rowFont = ReportFont::pixels(QStringLiteral("굴림"), kRowFontPixels);
    detail.setFont(rowFont);

    const auto box = [&head](const QString& name, double left, double top, double width, double height) {
        head.addShape(name, left, top, width, height).setPen(Qt::black, 1).setBrush(kHeaderFill);
    };
    const auto title = [&head](const QString& name, double left, double top, double width, const QString& text) {
        head.addLabel(name, left, top, width, 17, text).setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    };
    // the course groups over their four columns on the first line
    box(QStringLiteral("qrsInCourse"), 76, 2, 292, 18);
    title(QStringLiteral("qrlInCourse"), 76, 2, 292, QStringLiteral("IN COURSE"));
    // Both groups are 292 wide, 74 + 72 + 56 + 90, and start at the left of their guest name
    // column; the second tee time stands between them, from 368 to 408.
    box(QStringLiteral("qrsOutCourse"), 408, 2, 292, 18);
    title(QStringLiteral("qrlOutCourse"), 408, 2, 292, QStringLiteral("OUT COURSE"));
    for (const Column& c : kColumns) {
        const QString name = QString::fromLatin1(c.name);
        // Looks at the first character, so a missing first line must be an empty string and not a
        // null pointer.
        const bool twoLines = *c.title1 != 0;
        if (twoLines) {
            // Spans both header lines, 2 to 38, while a single-line box starts at 20, right under
            // its course group.
            box(QStringLiteral("qrs") + name, c.left, 2, c.width, 36);
            title(QStringLiteral("qrh") + name + QStringLiteral("1"), c.left, 2, c.width, QString::fromUtf8(c.title1));
            title(QStringLiteral("qrh") + name + QStringLiteral("2"), c.left, 20, c.width, QString::fromUtf8(c.title2));
        } else {
            box(QStringLiteral("qrs") + name, c.left, 20, c.width, 18);
            title(QStringLiteral("qrh") + name, c.left, 20, c.width, QString::fromUtf8(c.title2));
        }
        // Left below 76 covers the first tee time and BuName; the name endings catch the same
        // columns of both courses. Guest names and remarks stay left.
        const bool centred = c.left < 76 || name == QLatin1String("OutTeeTime") || name.endsWith(QLatin1String("MemberNo"))
                             || name.endsWith(QLatin1String("ChargeName"));
        const QString field = QString::fromLatin1(c.field);
        detail.addLabel(QStringLiteral("qrd") + name, c.left + 2, 3, c.width - 4, 15)
            .setField(field)
            .setAlignment((centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter)
            .setMinimumFontSize(isOneOf(field, kCutFields) ? kLegiblePoints : 0);
    }
    // the row's top frame line, drawn only above the first tee time of the second part
    detail.addLine(QStringLiteral("qrlnLineCut"), 0, 0, kBandWidth, 0).setPen(Qt::black, 1);
    // The handler captures this, so it may run only while this object exists.
    detail.setBeforePrint([this](ReportBand& band, int row) { return qrbDetailBeforePrint(band, row); });

    summary.addLine(QStringLiteral("qrlnSummary"), 0, 1, kBandWidth, 1).setPen(Qt::black, 1);
    for (int i = 0; i < int(std::size(kCounts)); ++i) {
        // Five counts of 140 pixels fill the 700 of the band. Within each, the caption ends at 80,
        // the number at 116 and the unit at 135.
        const double left = i * 140.0;
        const QString label = QString::fromLatin1(kCounts[i].label);
        summary.addLabel(label + QStringLiteral("Caption"), left + 4, 7, 76, 15, QString::fromUtf8(kCounts[i].caption))
            .setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Created without text; the value has to be set through the label's name.
        summary.addLabel(label, left + 82, 7, 34, 15).setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        summary.addLabel(label + QStringLiteral("Unit"), left + 119, 7, 16, 15, QStringLiteral("팀"))
            .setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
}

TfrmHAP100::~TfrmHAP100() = default;

bool TfrmHAP100::qrbDetailBeforePrint(ReportBand& band, int row)
{
    // Any text in LINE_CUT turns the line on, even "0". With a blank query text the line stays
    // hidden and LINE_CUT is not read.
    const bool cut = !qryQuery.sql().trimmed().isEmpty() && !dataset().value(row, QStringLiteral("LINE_CUT")).isEmpty();
    // Set on every row in both directions, because one element serves all rows and would otherwise
    // keep the state of the row before.
    band.element(QStringLiteral("qrlnLineCut")).setVisible(cut);
    for (const Column& c : kColumns) {
        const QString field = QString::fromLatin1(c.field);
        if (!isOneOf(field, kFreeTextFields))
            continue;
        // Found by the column's name, not its field, as the constructor named it.
        ReportLabel& label = band.label(QStringLiteral("qrd") + QString::fromLatin1(c.name));
        // Read again from the dataset for this row, so the text never carries over from the
        // previous one; the label's width and minimum size stay as the constructor set them.
        label.setText(oneLine(dataset().value(row, field)));
    }
    return true;
}
