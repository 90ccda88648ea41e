/*
 * Draws the daily work report as a single A4 sheet: the constructor drops the inherited list
 * layout and places each frame, caption and empty value label at fixed millimetre positions.
 * Drawer pairs cell frames with their text and numbers the parts nobody looks up, while labels to
 * be filled get names built from a row, a day part or a key. StaffLabel, WeatherLabel and
 * FigureLabels piece the same names together again, so a naming pattern has to change in both
 * places. Sections follow each other at hand-set heights, so moving one means moving those below
 * it.
 */
#include "HBP030.h"
#include <stdexcept>

namespace {

// Band geometry in mm, relative to the top-left margin corner.
constexpr double kBandWidth = 185;    // 210 - 10 - 15
// The margins leave 272 mm, so the one band of the sheet stays 2 mm short of the page's limit.
constexpr double kBandHeight = 270;   // within 297 - 15 - 10
constexpr double kRow = 6;
constexpr double kHalf = 90;          // one of the two side-by-side blocks
// The right block starts 5 mm after the left one ends and reaches 95 + 90 = 185, the full band
// width.
constexpr double kRightBlock = 95;

ReportFont gulim(double pt, bool bold = false)
{
    return ReportFont::points(QStringLiteral("굴림"), pt).bolded(bold);
}

// The index of a caption is the first digit of its row's cell names (qrl0x, qrl1x, qrl2x), so this
// order has to match the row numbers passed to StaffLabel.
const char* const kStaffRows[] = {"총  원", "사  고", "현재원"};
// Seven captions over seven widths: 24 + 5 x 14 + 91 = 185. Entry 0 heads the row captions and has
// no value cell, which is why StaffLabel adds 1 to its column.
const char* const kStaffColumns[] = {"구  분", "정  직", "계약직", "A/B생", "캐  디", "합  계", "사고내용"};
// The accident text takes up to 40 characters: its column gets the room.
const double kStaffWidths[] = {24, 14, 14, 14, 14, 14, 91};

// Captions and keys are paired by index, and the key ends the label names: "일반" at index 4 belongs
// to qrlDaySum20 and qrlYearSum20. The keys are not in ascending order; sorting one array alone
// would put figures under the wrong caption.
const char* const kVisitorColumns[] = {"정회원", "부회원", "준회원", "의전", "일반", "계"};
const char* const kVisitorKeys[] = {"00", "01", "02", "40", "20", "Tot"};

// Paired by index like the visitor columns. These keys follow "qrlDay" and "qrlYear", the visitor
// keys "qrlDaySum" and "qrlYearSum", so a sales key must not begin with "Sum" or its name could
// meet a visitor label's.
const char* const kSaleColumns[] = {"그린피", "카트료", "기타매출", "입국료", "골프라운지", "그늘집1T", "그늘집5T", "그늘집15T"};
const char* const kSaleKeys[] = {"GreenFee", "CartFee", "EtcSale", "VirtualEntr", "Lounge", "House1T", "House5T", "House15T"};

// Holds a reference to the band and one running number each for boxes, lines and captions. The
// numbers start again with each Drawer, so a second one on the same band would hand out the same
// names.
class Drawer {
public:
    explicit Drawer(ReportBand& band) : m_band(band) {}

    void box(double x, double y, double w, double h)
    {
        m_band.addShape(QStringLiteral("qrsBox%1").arg(++m_shapes), x, y, w, h).setPen(Qt::black, 0.3);
    }
    void line(double x1, double y1, double x2, double y2)
    {
        m_band.addLine(QStringLiteral("qrhLine%1").arg(++m_lines), x1, y1, x2, y2).setPen(Qt::black, 0.3);
    }
    // Returns the label so that the caller can still change its font, as the sheet's title does.
    ReportLabel& text(double x, double y, double w, double h, const QString& text,
                      Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
    {
        return m_band.addLabel(QStringLiteral("qrlCaption%1").arg(++m_captions), x, y, w, h, text).setAlignment(align);
    }
    ReportLabel& heading(double x, double y, const QString& caption)
    {
        return text(x, y, 80, 5, caption).setFont(gulim(11, true));
    }
    // A framed caption cell.
    void caption(double x, double y, double w, double h, const QString& caption)
    {
        box(x, y, w, h);
        text(x, y, w, h, caption, Qt::AlignCenter);
    }
    // A framed value cell filled by the screen.
    ReportLabel& value(const QString& name, double x, double y, double w, double h,
                       Qt::Alignment align = Qt::AlignCenter)
    {
        box(x, y, w, h);
        // Text set to the left or right keeps 1.2 mm off the frame on both sides, so a 14 mm cell
        // leaves 11.6 mm for its figure; centred text has the full width. The frame itself is not
        // reduced.
        const double pad = (align & Qt::AlignRight) || (align & Qt::AlignLeft) ? 1.2 : 0;
        return m_band.addLabel(name, x + pad, y, w - 2 * pad, h).setAlignment(align);
    }

private:
    ReportBand& m_band;
    int m_shapes = 0;
    int m_lines = 0;
    int m_captions = 0;
};

// Teams by day part: one caption row, one row of three labels.
void teamTable(Drawer& d, double x, double y, const QString& rowCaption, const QString& prefix)
{
    // 24 + 3 x 22 = 90, the width of one half block. Index 0 is the caption column, so the day
    // part 1 to 3 picks its own width.
    const double w[] = {24, 22, 22, 22};
    d.caption(x, y, w[0], kRow, QStringLiteral("구    분"));
    d.caption(x, y + kRow, w[0], kRow, rowCaption);
    double cx = x + w[0];
    for (int part = 1; part <= 3; ++part) {
        d.caption(cx, y, w[part], kRow, QStringLiteral("%1부").arg(part));
        // The day part ends the name: the prefix qrlBDRsvTeam gives qrlBDRsvTeam1 to
        // qrlBDRsvTeam3, as FigureLabels lists them.
        d.value(prefix + QString::number(part), cx, y + kRow, w[part], kRow, Qt::AlignRight | Qt::AlignVCenter);
        cx += w[part];
    }
}

// The protocol guests: the heading row over one memo.
void guestBlock(Drawer& d, ReportBand& band, double x, double y, const QString& memo)
{
    d.heading(x, y, QStringLiteral("의전현황"));
    // over the line's fields: 3 + 6, 24 and 23 bytes of about 1.5 mm
    const double w[] = {15, 36, 39};
    const char* const heads[] = {"이용시간", "신청인명", "이용객명"};
    double cx = x;
    for (int i = 0; i < 3; ++i) {
        d.caption(cx, y + kRow, w[i], kRow, QString::fromUtf8(heads[i]));
        cx += w[i];
    }
    // With y = 153 the box runs from 165 to 215 and ends 4 mm above the remarks heading.
    d.box(x, y + 2 * kRow, kHalf, 50);
    // One label holds all guest lines, so the columns under the three headings exist only through
    // the padding of the text. At 8.5 points a Latin letter of the fixed-pitch font is about 1.5
    // mm wide, hence 36 mm for 24 bytes; another font or size would shift the text away from its
    // headings.
    band.addLabel(memo, x + 1, y + 2 * kRow + 1, kHalf - 2, 48)
        .setFont(TfrmHBP030::GuestLineFont())
        .setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

} // namespace

TfrmHBP030::TfrmHBP030(QObject* parent) : TfrmZZP010(parent)
{
    // A drawn form of its own: none of the list frame prints, and its
    // footer's qrlDate (the printing time) would clash with the sheet's date.
    qrpReport = ReportDefinition();
    qrpReport.setTitle(QStringLiteral("일일 업무보고서"));
    qrpReport.setPaperSize(ReportDefinition::a4());
    qrpReport.setOrientation(ReportDefinition::Orientation::Portrait);
    qrpReport.setMargins(QMarginsF(10, 15, 15, 10));
    qrpReport.setUnit(ReportUnit::Millimetres);
    qrpReport.setFont(gulim(10));
    // The sheet is one record: its detail band prints once.
    qryQuery.setSql(QStringLiteral("SELECT 1 AS SHEET FROM DUAL"));

    // The program code keeps its label, never printed.
    ReportBand& footer = qrpReport.addBand(BandKind::PageFooter, QStringLiteral("qrbFooter"), 5);
    footer.setVisible(false);
    footer.addLabel(QStringLiteral("qrlProgramID"), 0, 0, 30, 5);

    ReportBand& band = qrpReport.addBand(BandKind::Detail, QStringLiteral("qrbDetail"), kBandHeight);
    Drawer d(band);

    // Title, team, date and the approval boxes.
    d.text(0, 2, 115, 11, QStringLiteral("일일 업무보고서"), Qt::AlignCenter).setFont(gulim(20, true));
    d.line(10, 14, 105, 14);
    d.line(10, 14.8, 105, 14.8);
    d.text(0, 17, 40, 5, QStringLiteral("골프운영팀"));
    // Placed on the band directly: Drawer's text() would name it by a running number and value()
    // would frame it.
    band.addLabel(QStringLiteral("qrlDate"), 45, 17, 70, 5).setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    d.box(120, 0, 7, 24);
    d.text(120, 2, 7, 9, QStringLiteral("결"), Qt::AlignCenter);
    d.text(120, 13, 7, 9, QStringLiteral("재"), Qt::AlignCenter);
    const char* const signers[] = {"담 당", "팀 장", "부 장"};
    // The three signers share what the caption strip leaves: (185 - 127) / 3 = 19.33 mm each.
    const double signW = (kBandWidth - 127) / 3;
    for (int i = 0; i < 3; ++i) {
        const double x = 127 + i * signW;
        d.caption(x, 0, signW, kRow, QString::fromUtf8(signers[i]));
        d.box(x, kRow, signW, 24 - kRow);
    }

    // Staff.
    d.heading(0, 29, QStringLiteral("인원현황"));
    double y = 35;
    double x = 0;
    for (int c = 0; c < 7; ++c) {
        d.caption(x, y, kStaffWidths[c], kRow, QString::fromUtf8(kStaffColumns[c]));
        x += kStaffWidths[c];
    }
    // The rows start at 41, 47 and 53, so the table ends at 59, just above the weather line at 62.
    for (int r = 0; r < 3; ++r) {
        const double ry = y + kRow * (r + 1);
        d.caption(0, ry, kStaffWidths[0], kRow, QString::fromUtf8(kStaffRows[r]));
        x = kStaffWidths[0];
        for (int c = 1; c < 7; ++c) {
            ReportLabel& cell = d.value(QStringLiteral("qrl%1%2").arg(r).arg(c), x, ry, kStaffWidths[c], kRow,
                                        c == 6 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
            // a smaller font keeps the 40 characters within the cell
            if (c == 6)
                cell.setFont(gulim(7.5)).setWordWrap(true);
            x += kStaffWidths[c];
        }
    }

    // Weather.
    y = 62;
    d.caption(0, y, 24, kRow, QStringLiteral("날      씨"));
    // 161 / 4 = 40.25 mm for each pair, 26.25 for the word and 14 for its mark.
    const double pairW = (kBandWidth - 24) / 4;
    for (int i = 0; i < 4; ++i) {
        const double wx = 24 + i * pairW;
        d.caption(wx, y, pairW - 14, kRow, WeatherWords().at(i));
        // The names count from 1, while WeatherLabel takes the index from 0, the same index as in
        // WeatherWords.
        d.value(QStringLiteral("qrlWeather%1").arg(i + 1), wx + pairW - 14, y, 14, kRow);
    }

    // The business of the day before and of the day.
    d.heading(0, 72, QStringLiteral("업무현황"));
    d.text(0, 78, kHalf, 5, QStringLiteral("전일 진행사항")).setFont(gulim(10, true));
    d.text(kRightBlock, 78, kHalf, 5, QStringLiteral("금일 계획사항")).setFont(gulim(10, true));
    teamTable(d, 0, 84, QStringLiteral("이용팀수"), QStringLiteral("qrlBDRsvTeam"));
    teamTable(d, kRightBlock, 84, QStringLiteral("예약팀수"), QStringLiteral("qrlTDRsvTeam"));

    // Visitors by member class.
    d.heading(0, 99, QStringLiteral("이용객수"));
    y = 105;
    // Six equal columns of 161 / 6 = 26.83 mm; the three rows end at 123, before the sales heading
    // at 126.
    const double visitorW = (kBandWidth - 24) / 6;
    d.caption(0, y, 24, kRow, QStringLiteral("구    분"));
    d.caption(0, y + kRow, 24, kRow, QStringLiteral("일    계"));
    d.caption(0, y + 2 * kRow, 24, kRow, QStringLiteral("누    계"));
    for (int i = 0; i < 6; ++i) {
        const double vx = 24 + i * visitorW;
        d.caption(vx, y, visitorW, kRow, QString::fromUtf8(kVisitorColumns[i]));
        d.value(QStringLiteral("qrlDaySum") + QString::fromLatin1(kVisitorKeys[i]), vx, y + kRow, visitorW, kRow,
                Qt::AlignRight | Qt::AlignVCenter);
        d.value(QStringLiteral("qrlYearSum") + QString::fromLatin1(kVisitorKeys[i]), vx, y + 2 * kRow, visitorW,
                kRow, Qt::AlignRight | Qt::AlignVCenter);
    }

    // Sales net of taxes.
    d.heading(0, 126, QStringLiteral("매출현황(제세금 제외)"));
    y = 132;
    // Eight columns leave 20.125 mm each and 17.7 mm within the padding, so the figures below take
    // 9 points instead of the sheet's 10.
    const double saleW = (kBandWidth - 24) / 8;
    d.caption(0, y, 24, kRow, QStringLiteral("구    분"));
    d.caption(0, y + kRow, 24, kRow, QStringLiteral("일    계"));
    d.caption(0, y + 2 * kRow, 24, kRow, QStringLiteral("누    계"));
    for (int i = 0; i < 8; ++i) {
        const double sx = 24 + i * saleW;
        d.caption(sx, y, saleW, kRow, QString::fromUtf8(kSaleColumns[i]));
        for (int row = 0; row < 2; ++row)
            d.value((row == 0 ? QStringLiteral("qrlDay") : QStringLiteral("qrlYear")) +
                        QString::fromLatin1(kSaleKeys[i]),
                    sx, y + (row + 1) * kRow, saleW, kRow, Qt::AlignRight | Qt::AlignVCenter)
                .setFont(gulim(9));
    }

    // Protocol guests of the day before and of the day.
    guestBlock(d, band, 0, 153, QStringLiteral("qrmBDComeInfo"));
    guestBlock(d, band, kRightBlock, 153, QStringLiteral("qrmTDComeInfo"));

    // Remarks of the day before.
    d.heading(0, 219, QStringLiteral("전일 특이사항"));
    // The remarks take whatever height the sections above leave in the band, here 45 mm.
    d.box(0, 225, kBandWidth, kBandHeight - 225);
    band.addLabel(QStringLiteral("qrmRemark"), 1.5, 226.5, kBandWidth - 3, kBandHeight - 228)
        .setAlignment(Qt::AlignLeft | Qt::AlignTop)
        .setWordWrap(true);
}

TfrmHBP030::~TfrmHBP030() = default;

ReportLabel& TfrmHBP030::StaffLabel(int row, int column)
{
    // Checked before the name is put together: row 0 with column 9 would otherwise ask for qrl010,
    // a cell the constructor never draws.
    if (row < 0 || row > 2 || column < 0 || column > 5)
        throw std::invalid_argument("no such staff cell on the work report");
    return label(QStringLiteral("qrl%1%2").arg(row).arg(column + 1));
}

const QStringList& TfrmHBP030::WeatherWords()
{
    static const QStringList words = {QStringLiteral("맑음"), QStringLiteral("흐림"), QStringLiteral("비"),
                                      QStringLiteral("눈")};
    return words;
}

ReportLabel& TfrmHBP030::WeatherLabel(int index)
{
    if (index < 0 || index > 3)
        throw std::invalid_argument("no such weather mark on the work report");
    return label(QStringLiteral("qrlWeather%1").arg(index + 1));
}

const QStringList& TfrmHBP030::FigureLabels()
{
    // Built once, at the first call: 6 team counts, 12 visitor counts, 16 sales figures and 2
    // guest memos, 36 names in all. The date, staff cells, weather marks and remarks are not among
    // them, so clearing by this list leaves those untouched.
    static const QStringList names = [] {
        QStringList n;
        for (const char* p : {"qrlBDRsvTeam", "qrlTDRsvTeam"})
            for (int part = 1; part <= 3; ++part)
                n << QString::fromLatin1(p) + QString::number(part);
        for (const char* p : {"qrlDaySum", "qrlYearSum"})
            for (const char* k : kVisitorKeys)
                n << QString::fromLatin1(p) + QString::fromLatin1(k);
        for (const char* p : {"qrlDay", "qrlYear"})
            for (const char* k : kSaleKeys)
                n << QString::fromLatin1(p) + QString::fromLatin1(k);
        n << QStringLiteral("qrmBDComeInfo") << QStringLiteral("qrmTDComeInfo");
        return n;
    }();
    return names;
}

ReportFont TfrmHBP030::GuestLineFont()
{
    return ReportFont::points(QStringLiteral("굴림체"), 8.5);
}
