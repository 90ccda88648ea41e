/*
 * Lays out, fills and prints the tag a visitor gets at the desk. The constructor turns the list
 * frame of the base report into a fixed layout of named labels, FillTag writes one visitor's
 * values into those labels by the same names, and PrintLockerTag drives a short-lived tag through
 * creation, filling, preparing and printing. A label renamed in the constructor has to be renamed
 * in FillTag as well, because the name is their only link. Nothing is kept between two tags except
 * the logo, which is drawn once.
 */
#include "HAH012.h"
#include "DataModule.h"
#include "Interaction.h"
#include "FormSupport.h"
#include "Routines.h"
#include "report/ReportOutput.h"
#include <QPainter>
#include <QPainterPath>
#include <memory>

namespace {

const QString kDivideCodeSql = QStringLiteral("SELECT DIVIDE_CODE FROM HA200MS WHERE LOCKER_NO = :LOCKER_NO");

// The tag as the desk's label printer takes it.
const QSizeF kPaperMm(78.1, 91.3);
// 77.1 mm, the paper width less the 1 mm right margin set in the constructor. The centred labels
// start at 0 with this width, so their text sits in the middle of the printable area.
constexpr double kBandMm = 78.1 - 1.0;

const QString kFont = QStringLiteral("굴림");

ReportFont points(double pt, bool bold = false)
{
    return ReportFont::points(kFont, pt).bolded(bold);
}

// The resort's emblem: a green hill with the flag of a hole, and the
// resort's name beside it.
QImage drawLogo()
{
    QImage img(600, 200, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor green(0x1f, 0x7a, 0x3a);

    // emblem: a ring, a hill and a flag on its pole
    p.setPen(QPen(green, 10));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(10, 10, 180, 180));
    QPainterPath hill;
    hill.moveTo(22, 140);
    hill.cubicTo(60, 95, 120, 95, 178, 140);
    // The lower edge follows the ring's own circle: from 18 degrees below the right end it sweeps
    // 144 degrees clockwise through the bottom, so the hill fills the ring without crossing it.
    hill.arcTo(QRectF(10, 10, 180, 180), -18, -144);
    hill.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(green);
    p.drawPath(hill);
    p.setPen(QPen(Qt::black, 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(100, 112), QPointF(100, 40));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xd0, 0x20, 0x20));
    p.drawPolygon(QPolygonF({QPointF(103, 40), QPointF(150, 55), QPointF(103, 70)}));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(130, 128), 8, 8);

    // the name
    p.setPen(green);
    QFont name(kFont);
    name.setPixelSize(58);
    name.setBold(true);
    p.setFont(name);
    p.drawText(QRectF(210, 30, 390, 80), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("하늬 골프"));
    QFont eng(QStringLiteral("Arial"));
    eng.setPixelSize(30);
    eng.setBold(true);
    p.setFont(eng);
    p.drawText(QRectF(212, 112, 388, 50), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("HANUI GOLF & RESORT"));
    return img;
}

} // namespace

TfrmHAH012::TfrmHAH012(QObject* parent) : TfrmZZP010(parent)
{
    qrpReport.setTitle(QStringLiteral("락카표"));
    qrpReport.setPaperSize(kPaperMm);
    qrpReport.setOrientation(ReportDefinition::Orientation::Portrait);
    qrpReport.setMargins(QMarginsF(0, 1, 1, 0));
    qrpReport.setUnit(ReportUnit::Millimetres);
    qrpReport.setFont(points(9));

    // Nothing of the list frame prints on a tag.
    for (const char* name : {"qrsTitleShadow", "qrsTitle", "qrlTitle", "qrlCondition"})
        qrpReport.element(QString::fromLatin1(name)).setVisible(false);
    qrpReport.band(QStringLiteral("qrbFooter")).setVisible(false);

    // The heights have to fit the paper: 1 mm top margin, 10 for this band and 80 for the next
    // make 91 of the 91.3 mm available. A taller band would push the tag onto a second page.
    ReportBand& head = qrpReport.addBand(BandKind::PageHeader, QStringLiteral("qrbPageHeader"), 10);
    head.addLabel(QStringLiteral("qrlComeName"), 2, 1.5, 50, 7).setFont(points(16, true));
    head.addLabel(QStringLiteral("qrlComeDate"), 50, 4, 25, 4).setFont(points(9)).setAlignment(Qt::AlignRight);

    ReportBand& title = qrpReport.band(QStringLiteral("qrbHeader"));
    title.setHeight(80);
    title.addLabel(QStringLiteral("qrlComeCourse"), 2, 1, 30, 7).setFont(points(16, true));
    title.addLabel(QStringLiteral("qrlComeTime"), 30, 1, 45, 7).setFont(points(16, true)).setAlignment(Qt::AlignRight);
    title.addLabel(QStringLiteral("qrlLockerCaption"), 0, 11, kBandMm, 5, QStringLiteral("LOCKER No."))
        .setFont(points(12, true))
        .setAlignment(Qt::AlignHCenter);
    title.addLabel(QStringLiteral("qrlLockerNo"), 0, 17, kBandMm, 18)
        .setFont(ReportFont::points(QStringLiteral("HY견고딕"), 43))
        .setAlignment(Qt::AlignHCenter);
    title.addLine(QStringLiteral("qrsDash1"), 2, 38, 75, 38).setPen(Qt::black, 0.3, Qt::DashLine);
    title.addLabel(QStringLiteral("qrlLockNote"), 0, 40, kBandMm, 5, QStringLiteral("*CLOSE / OPEN : 비밀번호 4자리 입력"))
        .setFont(points(10))
        .setAlignment(Qt::AlignHCenter);
    title.addLine(QStringLiteral("qrsDash2"), 2, 47, 75, 47).setPen(Qt::black, 0.3, Qt::DashLine);
    title.addLabel(QStringLiteral("qrlValuables"), 0, 50, kBandMm, 5, QStringLiteral("귀중품은 프론트에 맡겨주세요"))
        .setFont(points(11, true))
        .setAlignment(Qt::AlignHCenter);
    title.addImage(QStringLiteral("qriTagLogo"), 13.5, 60, 50, 17).setImage(Logo());
}

TfrmHAH012::~TfrmHAH012() = default;

QImage TfrmHAH012::Logo()
{
    // Drawn at the first call and not during static initialisation, when Qt's text painting would
    // have no application object to work with. Later calls share the same pixels.
    static const QImage logo = drawLogo();
    return logo;
}

QString TfrmHAH012::SexWord(const QString& lockerNo)
{
    // A text comparison, strictly greater: "100" itself gives "여", "101" gives "남", and "099"
    // gives "여". It relies on three-digit numbers, since "99" as text sorts above "100".
    return lockerNo > QLatin1String("100") ? QStringLiteral("남") : QStringLiteral("여");
}

void TfrmHAH012::FillTag(const QString& workDate, const QString& name, const QString& lockerNo, bool inCourse,
                         const QString& comeTime)
{
    const QString divideCode =
        lookupText(kDivideCodeSql, {{QStringLiteral("LOCKER_NO"), lockerNo}}, QStringLiteral("DIVIDE_CODE"));
    label(QStringLiteral("qrlComeDate")).setText(DashDate(workDate));
    label(QStringLiteral("qrlComeName")).setText(name + QStringLiteral(" 님"));
    label(QStringLiteral("qrlComeCourse")).setText(inCourse ? QStringLiteral("IN 코스") : QStringLiteral("OUT 코스"));
    // The first two and last two characters form the time, so "0730" prints as "07:30 티오프".
    label(QStringLiteral("qrlComeTime")).setText(comeTime.left(2) + QStringLiteral(":") + comeTime.right(2)
                                                 + QStringLiteral(" 티오프"));
    label(QStringLiteral("qrlLockerNo")).setText(SexWord(lockerNo) + QStringLiteral(" ") + divideCode + lockerNo);
}

void PrintLockerTag(const QString& workDate, const QString& name, const QString& lockerNo, bool inCourse,
                    const QString& comeTime)
{
    const QString locker = lockerNo.trimmed();
    // Tested after trimming, so a number of blanks only prints nothing either.
    if (locker.isEmpty())
        return;
    const std::unique_ptr<TfrmHAH012> tag(createForm<TfrmHAH012>());
    tag->FillTag(workDate, name, locker, inCourse, comeTime);
    interaction().print(tag->prepare(), PrintOptions{});
}
