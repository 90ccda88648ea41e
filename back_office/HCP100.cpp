/*
 * Prints the note card of one member and, below it, the list of visits. The constructor draws the
 * card into the header band from top to bottom with a running y, and the list from the kColumns
 * table. Boxes and texts get names derived from one another, by which they are found again later.
 * Once the memo texts are in their labels, qrpReportBeforePrint measures them, restacks the memos
 * and sets the height of the card.
 */
#include "HCP100.h"
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace {

const QColor kCaptionFill(0xE0, 0xE0, 0xE0);
const QColor kGrid(0x80, 0x80, 0x80);

// Also the sum of the widths in kColumns, so that the card and the visit list end at the same
// right edge.
constexpr double kWidth = 718;       // between the margins
constexpr double kCaption = 100;     // the left caption column of the card
constexpr double kRow = 22;
constexpr double kCardTop = 60;
constexpr double kGap = 6;
// Three, three and four rows of kRow, in the order of kMemos.
constexpr double kMemoMinimum[] = {66, 66, 88};
constexpr double kBandBottom = 12;

// The three memos: caption, label, the shape around it.
struct Memo {
    const char* caption;
    const char* label;
};
// The position counts: entry i belongs to kMemoMinimum[i] and to the caption "CapMemo" with i + 1.
// The box is found by replacing the first three letters of the label with "qrs".
const Memo kMemos[] = {
    {"라운딩분위기", "qrmRoundAtmo"},
    {"캐디서비스반응", "qrmCadyServGubun"},
    {"회원특기", "qrmMemberRemark"},
};

struct Column {
    const char* field;
    const char* title;
    double width;
    int group;   // 0 none (both header rows), 1 "IN COURSE", 2 "OUT COURSE"
    Qt::Alignment align;
};

// Columns of one group have to stand next to each other, because the group heading starts at the
// first of them and is as wide as their sum.
const Column kColumns[] = {
    {"COME_DATE", "내장일자", 86, 0, Qt::AlignHCenter},
    {"IN_COURSE_GUBUN_NAME", "코스", 66, 1, Qt::AlignHCenter},
    {"IN_COURSE_PAR", "타수", 48, 1, Qt::AlignHCenter},
    {"OUT_COURSE_GUBUN_NAME", "코스", 66, 2, Qt::AlignHCenter},
    {"OUT_COURSE_PAR", "타수", 48, 2, Qt::AlignHCenter},
    {"TOT_PAR", "TOT", 48, 0, Qt::AlignHCenter},
    {"CADY_NO", "도우미명", 80, 0, Qt::AlignHCenter},
    {"REMARKS", "오늘의 특기사항", 276, 0, Qt::AlignLeft},
};
const char* const kGroupTitles[] = {"", "IN COURSE", "OUT COURSE"};
const char* const kGroupNames[] = {"", "In", "Out"};

constexpr double kHeadTop = 6;
constexpr double kHeadRow = 20;

// A bordered cell with its text: grey captions ("qrc" + name, box "qrs" +
// name), white values (the label's own name, box "qrs" + the name without
// its three letters).
ReportLabel& cell(ReportBand& band, const QString& label, const QString& shape, double left, double top, double width,
                  double height, const QString& text, bool caption)
{
    // The box is added before its text. The text is set in by 3 at the sides and 2 at top and
    // bottom, so a cell of 100 x 22 leaves 94 x 18 for it; qrpReportBeforePrint keeps the same 2
    // and 4 when it resizes the memos.
    ReportShape& box = band.addShape(shape, left, top, width, height).setPen(Qt::black, 1);
    if (caption)
        box.setBrush(kCaptionFill);
    ReportLabel& l = band.addLabel(label, left + 3, top + 2, width - 6, height - 4, text);
    l.setAlignment((caption ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    if (caption)
        l.setWordWrap(true);
    return l;
}

// "CapMemo1" gives the text "qrcCapMemo1" and the box "qrsCapMemo1"; qrpReportBeforePrint looks
// both up by these names.
ReportLabel& caption(ReportBand& band, const QString& name, double left, double top, double width, double height,
                     const char* text)
{
    return cell(band, QStringLiteral("qrc") + name, QStringLiteral("qrs") + name, left, top, width, height,
                QString::fromUtf8(text), true);
}

ReportLabel& value(ReportBand& band, const char* name, double left, double top, double width, double height = kRow)
{
    // "qrmRoundAtmo" gets the box "qrsRoundAtmo". The text starts empty and is filled in later
    // through the label's name.
    const QString label = QString::fromLatin1(name);
    return cell(band, label, QStringLiteral("qrs") + label.mid(3), left, top, width, height, QString(), false);
}

} // namespace

// The 28 value labels of the card. The names have to match, letter for letter, those the
// constructor gives to value(), including the club names it puts together.
const QStringList& TfrmHCP100::CardLabels()
{
    static const QStringList names = {
        "qrlMemberNo",     "qrlMemberName",   "qrlCarNo",         "qrlEventName",    "qrlClubDriverA",
        "qrlClubDriverB",  "qrlClubDriverC",  "qrlClubIronA",     "qrlClubIronB",    "qrlClubIronC",
        "qrlClubPutterA",  "qrlClubPutterB",  "qrlClubPutterC",   "qrlDriver",       "qrlIron",
        "qrlApproach",     "qrlUseWedge",     "qrlCadyBag",       "qrlUseBall",      "qrlCharaterGubun",
        "qrlSpeedGubun",   "qrlRoundingGubun", "qrlCallCadyName", "qrlCadyCareGubun", "qrlLangeUseGubun",
        "qrmRoundAtmo",    "qrmCadyServGubun", "qrmMemberRemark",
    };
    return names;
}

// Taken from kColumns, so a column added there appears here, in the heading and in the visit rows
// alike.
const QStringList& TfrmHCP100::VisitFields()
{
    static const QStringList fields = [] {
        QStringList f;
        for (const Column& c : kColumns)
            f << QString::fromLatin1(c.field);
        return f;
    }();
    return fields;
}

TfrmHCP100::TfrmHCP100(QObject* parent) : TfrmHZP000(parent)
{
    qrpReport.setTitle(QStringLiteral("회원특기사항 출력"));
    qrpReport.label(QStringLiteral("qrlTitle")).setText(QStringLiteral("회원특기사항"));

    ReportBand& card = qrpReport.band(QStringLiteral("qrbHeader"));
    // Two captions of 100 leave 518, so each value is 259 wide; the second one starts at 459 and
    // ends at 718.
    const double half = (kWidth - 2 * kCaption) / 2;
    double y = kCardTop;
    caption(card, QStringLiteral("CapMemberNo"), 0, y, kCaption, kRow, "회원번호");
    value(card, "qrlMemberNo", kCaption, y, half);
    caption(card, QStringLiteral("CapMemberName"), kCaption + half, y, kCaption, kRow, "성  명");
    value(card, "qrlMemberName", 2 * kCaption + half, y, half);
    y += kRow;
    caption(card, QStringLiteral("CapCarNo"), 0, y, kCaption, kRow, "차량번호");
    value(card, "qrlCarNo", kCaption, y, half);
    caption(card, QStringLiteral("CapEventName"), kCaption + half, y, kCaption, kRow, "단 체 명");
    value(card, "qrlEventName", 2 * kCaption + half, y, half);
    y += kRow + kGap;

    // clubs, three of each kind
    constexpr double kSub = 70;
    caption(card, QStringLiteral("CapClub"), 0, y, kCaption, 3 * kRow, "클  럽  종  류");
    const std::pair<const char*, const char*> clubs[] = {{"Driver", "드라이버"}, {"Iron", "아 이 언"}, {"Putter", "퍼    티"}};
    // What the two caption columns leave, (718 - 100 - 70) / 3, about 182.7 for each club.
    const double clubWidth = (kWidth - kCaption - kSub) / 3;
    for (int i = 0; i < 3; ++i) {
        const QString kind = QString::fromLatin1(clubs[i].first);
        caption(card, QStringLiteral("CapClub") + kind, kCaption, y + i * kRow, kSub, kRow, clubs[i].second);
        for (int k = 0; k < 3; ++k) {
            // k = 1 in the first row gives "qrlClubDriverB", as listed in CardLabels(). The byte
            // array has a name because value() takes a plain pointer into it.
            const QByteArray name = (QStringLiteral("qrlClub") + kind + QChar(u'A' + k)).toLatin1();
            value(card, name.constData(), kCaption + kSub + k * clubWidth, y + i * kRow, clubWidth);
        }
    }
    y += 3 * kRow + kGap;

    // distances
    caption(card, QStringLiteral("CapRoad"), 0, y, kCaption, 3 * kRow, "버  거  리");
    const std::pair<const char*, const char*> roads[] = {{"qrlDriver", "드라이버"}, {"qrlIron", "아 이 언"},
                                                         {"qrlApproach", "어프로처"}};
    for (int i = 0; i < 3; ++i) {
        caption(card, QStringLiteral("CapRoad") + QString::number(i + 1), kCaption, y + i * kRow, kSub, kRow,
                roads[i].second);
        value(card, roads[i].first, kCaption + kSub, y + i * kRow, kWidth - kCaption - kSub);
    }
    y += 3 * kRow + kGap;

    // manners, three by three
    caption(card, QStringLiteral("CapManner"), 0, y, kCaption, 3 * kRow, "매너 및 성격(특기사항)");
    const std::pair<const char*, const char*> manners[] = {
        {"qrlUseWedge", "사용웨지"},      {"qrlCadyBag", "캐 디 백"},         {"qrlUseBall", "애 용 볼"},
        {"qrlCharaterGubun", "고객성격"}, {"qrlSpeedGubun", "진행속도"},       {"qrlRoundingGubun", "라운딩성격"},
        {"qrlCallCadyName", "캐디호칭"},  {"qrlCadyCareGubun", "캐디배려수준"}, {"qrlLangeUseGubun", "언어구사수준"},
    };
    constexpr double kMannerSub = 90;
    // Each pair is 206 wide: 90 for the caption, 116 for the value.
    const double pair = (kWidth - kCaption) / 3;
    for (int i = 0; i < 9; ++i) {
        // The remainder picks the column and the quotient the row: i = 5 stands in the third
        // column at 100 + 2 * 206 = 512, in the second row.
        const double left = kCaption + (i % 3) * pair;
        const double top = y + (i / 3) * kRow;
        caption(card, QStringLiteral("CapManner") + QString::number(i + 1), left, top, kMannerSub, kRow,
                manners[i].second);
        value(card, manners[i].first, left + kMannerSub, top, pair - kMannerSub);
    }
    y += 3 * kRow + kGap;

    // the memos; their heights follow their lines before printing
    for (int i = 0; i < 3; ++i) {
        caption(card, QStringLiteral("CapMemo") + QString::number(i + 1), 0, y, kCaption, kMemoMinimum[i],
                kMemos[i].caption);
        value(card, kMemos[i].label, kCaption, y, kWidth - kCaption, kMemoMinimum[i])
            .setWordWrap(true)
            .setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // No gap between the memos; the restacking before printing joins them in the same way.
        y += kMemoMinimum[i];
    }
    // With the minimum heights the memos start at 326 and end at 546, which makes the band 558
    // high.
    card.setHeight(y + kBandBottom);

    // the visit list: two header rows, one bordered line per visit
    ReportBand& head = qrpReport.band(QStringLiteral("qrbColumnHeader"));
    ReportBand& detail = qrpReport.band(QStringLiteral("qrbDetail"));
    head.setHeight(kHeadTop + 2 * kHeadRow + 2);
    for (int g = 1; g <= 2; ++g) {
        // -1 means that no column of the group has been met yet; 0 would not do, as it is a real
        // position. Group 1 comes out at left 86 and group 2 at 200, both 114 wide.
        double left = -1, width = 0, x = 0;
        for (const Column& c : kColumns) {
            if (c.group == g) {
                if (left < 0)
                    left = x;
                width += c.width;
            }
            x += c.width;
        }
        const QString name = QString::fromLatin1(kGroupNames[g]);
        head.addShape(QStringLiteral("qrsGroup") + name, left, kHeadTop, width, kHeadRow)
            .setPen(Qt::black, 1)
            .setBrush(kCaptionFill);
        head.addLabel(QStringLiteral("qrhGroup") + name, left + 3, kHeadTop, width - 6, kHeadRow,
                      QString::fromLatin1(kGroupTitles[g]))
            .setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    }
    const double rowHeight = detail.height();
    double left = 0;
    for (const Column& c : kColumns) {
        const QString field = QString::fromLatin1(c.field);
        // A grouped column begins below its group heading (26, 20 high), an ungrouped one covers
        // both header rows (6, 40 high), so all of them end at 46.
        const double top = c.group ? kHeadTop + kHeadRow : kHeadTop;
        const double height = c.group ? kHeadRow : 2 * kHeadRow;
        head.addShape(QStringLiteral("qrsHead") + field, left, top, c.width, height)
            .setPen(Qt::black, 1)
            .setBrush(kCaptionFill);
        head.addLabel(QStringLiteral("qrh") + field, left + 3, top, c.width - 6, height, QString::fromUtf8(c.title))
            .setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        detail.addShape(QStringLiteral("qrsCell") + field, left, 0, c.width, rowHeight).setPen(kGrid, 1);
        detail.addLabel(QStringLiteral("qrd") + field, left + 3, 0, c.width - 6, rowHeight)
            .setField(field)
            .setAlignment(c.align | Qt::AlignVCenter);
        left += c.width;
    }
    // a remark of several lines prints on its one line
    detail.setBeforePrint([this](ReportBand& band, int row) {
        // Read from the dataset again for each row and set over the label's field text.
        QString remark = dataset().value(row, QStringLiteral("REMARKS"));
        // The pair goes first; replacing the single characters first would leave two spaces for
        // one line break.
        remark.replace(QLatin1String("\r\n"), QLatin1String(" "));
        remark.replace(u'\n', u' ');
        remark.replace(u'\r', u' ');
        band.label(QStringLiteral("qrdREMARKS")).setText(remark);
        return true;
    });
}

TfrmHCP100::~TfrmHCP100() = default;

// Fits the memo cells to their texts. The heights are worked out from the minimum each time, so a
// long memo on one card does not leave a tall box on the next.
void TfrmHCP100::qrpReportBeforePrint()
{
    TfrmHZP000::qrpReportBeforePrint();
    ReportBand& card = qrpReport.band(QStringLiteral("qrbHeader"));
    // The font of the band if it has one, otherwise that of the report.
    const ReportFont font = card.font().value_or(qrpReport.font());
    const QFontMetricsF fm(font.toQFont());
    // a little room for a stand-in font that comes out wider
    const double lineHeight = fm.lineSpacing() * 1.1;
    // The first memo box keeps its top, so repeated runs start at the same place and do not drift
    // down the page.
    double y = qrpReport.element(QStringLiteral("qrsRoundAtmo")).top();
    for (int i = 0; i < 3; ++i) {
        ReportLabel& memo = qrpReport.label(QString::fromLatin1(kMemos[i].label));
        QString text = memo.text();
        // Brings every kind of line break to a single "\n". The pair has to go first, or it would
        // count as two lines.
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        text.replace(u'\r', u'\n');
        memo.setText(text);
        // Measured 1.1 times narrower than the label (612 becomes about 556), so that lines wrap
        // early rather than late; the height is practically unlimited. An empty memo is measured
        // as one space.
        const QRectF needed =
            fm.boundingRect(QRectF(0, 0, (memo.width()) / 1.1, 1e6), Qt::TextWordWrap, text.isEmpty() ? QStringLiteral(" ") : text);
        const int lines = std::max(1, int(std::ceil(needed.height() / fm.lineSpacing())));
        // With a line spacing of 16, three lines need 3 * 17.6 + 8 = 60.8 and stay at the minimum
        // of 66, while five lines need 96 and the cell grows.
        const double height = std::max(kMemoMinimum[i], lines * lineHeight + 8);
        const QString box = QString::fromLatin1(kMemos[i].label).mid(3);
        // The value box and the caption box get the same top and height, so the row stays level.
        for (const QString& name : {QStringLiteral("qrs") + box, QStringLiteral("qrsCapMemo") + QString::number(i + 1)}) {
            ReportElement& e = qrpReport.element(name);
            e.setTop(y);
            e.setHeight(height);
        }
        // The two texts follow their boxes with the inset that cell() gave them.
        for (ReportElement* e : {static_cast<ReportElement*>(&memo),
                                 &qrpReport.element(QStringLiteral("qrcCapMemo") + QString::number(i + 1))}) {
            e->setTop(y + 2);
            e->setHeight(height - 4);
        }
        y += height;
    }
    // The band has to grow with the memos, as its height is what they are stacked in; with three
    // short memos it is 558 again.
    card.setHeight(y + kBandBottom);
}
