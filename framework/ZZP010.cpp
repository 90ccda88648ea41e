/*
 * Builds the common print layout in the constructor: a title band and a page footer with named
 * labels, which later code finds again by those names. prepare() then reads the rows, runs the
 * before-print hook and lays the bands out over what was read. formCreate() has to come between
 * the two: it cannot see the most derived class during construction, and prepare() cuts the layout
 * name from the object name it sets.
 */
#include "ZZP010.h"
#include "Runtime.h"
#include "report/ReportEngine.h"

namespace {
// The band width comes out at 700 pixels portrait, 1029 landscape.
constexpr double kMarginMm = 12.4;
// The hex form in the note runs blue, green, red: A6 = 166, CA = 202, F0 = 240, the reverse of
// QColor's arguments.
const QColor kTitleFill(240, 202, 166);   // $00A6CAF0
const QColor kGrey(128, 128, 128);
} // namespace

TfrmZZP010::TfrmZZP010(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("frmZZP010"));

    qrpReport.setPaperSize(ReportDefinition::a4());
    qrpReport.setOrientation(ReportDefinition::Orientation::Portrait);
    // A4 is 210 mm wide, so 185.2 mm remain between the margins: 185.2 / 25.4 * 96 = 700 pixels,
    // the width the positions below are counted in.
    qrpReport.setMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm));
    qrpReport.setUnit(ReportUnit::Pixels96);
    qrpReport.setFont(ReportFont::pixels(QStringLiteral("굴림"), 13));
    qrpReport.setPrintIfEmpty(true);

    ReportBand& header = qrpReport.addBand(BandKind::Title, QStringLiteral("qrbHeader"), 70);
    // Same size as the title box but 4 pixels further right and down, and added before it, so that
    // the box can cover all but the grey edge.
    header.addShape(QStringLiteral("qrsTitleShadow"), 189, 5, 330, 33).setPen(kGrey).setBrush(kGrey);
    header.addShape(QStringLiteral("qrsTitle"), 185, 1, 330, 33).setPen(Qt::black).setBrush(kTitleFill);
    // The label's centre, 332 + 36 / 2 = 350, is also that of the box, 185 + 330 / 2, and of the
    // 700-pixel band.
    header.addLabel(QStringLiteral("qrlTitle"), 332, 8, 36, 19, QStringLiteral("제목"))
        .setFont(ReportFont::points(QStringLiteral("굴림"), 14))
        .setAlignment(Qt::AlignHCenter)
        .setAutoSize(true);
    header.addLabel(QStringLiteral("qrlCondition"), 10, 50, 680, 14)
        .setFont(ReportFont::points(QStringLiteral("굴림"), 10))
        .setAlignment(Qt::AlignLeft);

    ReportBand& footer = qrpReport.addBand(BandKind::PageFooter, QStringLiteral("qrbFooter"), 50);
    footer.setFont(ReportFont::points(QStringLiteral("굴림체"), 8));
    footer.addLabel(QStringLiteral("qrlDateLabel"), 4, 9, 34, 12, QStringLiteral("Date :")).setAutoSize(true);
    footer.addLabel(QStringLiteral("qrlDate"), 46, 9, 120, 12)
        .setSource(ReportLabel::Source::DateTime)
        .setAutoSize(true);
    // The current number is right-aligned to end at 342 and the total starts left-aligned at 359,
    // so both grow away from the slash between them.
    footer.addLabel(QStringLiteral("qrlPageCurrent"), 257, 9, 85, 12)
        .setSource(ReportLabel::Source::PageNumber)
        .setAlignment(Qt::AlignRight);
    footer.addLabel(QStringLiteral("qrlPageSlash"), 347, 9, 6, 12, QStringLiteral("/")).setAutoSize(true);
    footer.addLabel(QStringLiteral("qrlPageTotal"), 359, 9, 85, 12)
        .setSource(ReportLabel::Source::PageTotal)
        .setAlignment(Qt::AlignLeft);
    footer.addLabel(QStringLiteral("qrlProgramID"), 4, 33, 60, 12).setAutoSize(true);
    // The logo stays disabled: it does not print.
    footer.addImage(QStringLiteral("qriLogo"), 494, 2, 67, 47).setVisible(false);
    footer.addLabel(QStringLiteral("qrlCompany"), 570, 8, 110, 14, QStringLiteral("노루달모산리조트"))
        .setFont(ReportFont::points(QStringLiteral("돋움"), 10))
        .setAutoSize(true);
    // Its left suits Arial; a wider stand-in (DejaVu Sans here) would run past
    // the margin, and in landscape off the paper.
    footer.addLabel(QStringLiteral("qrlCompanyEng"), 563, 28, 120, 10, QStringLiteral("NORU DALMOSAN RESORT"))
        .setFont(ReportFont::points(QStringLiteral("Arial"), 7))
        .setAutoSize(true)
        .setKeepInFrame(true);
}

TfrmZZP010::~TfrmZZP010() = default;

// For this class itself "TfrmZZP010" becomes the object name "frmZZP010" and the program id
// "ZZP010". A derived layout needs Q_OBJECT, or className() gives its base's name.
void TfrmZZP010::formCreate()
{
    // With every override in force the class name is the most derived one's.
    setObjectName(QString::fromLatin1(metaObject()->className()).mid(1));
    qrpReport.label(QStringLiteral("qrlProgramID")).setText(objectName().mid(3));
}

// prepare() calls this after the rows are read, so an override can use dataset() and still change
// labels.
void TfrmZZP010::qrpReportBeforePrint() {}

PageModel TfrmZZP010::prepare()
{
    // Emptied first, so that a layout without SQL does not print the rows of an earlier call.
    m_dataset = ReportDataset();
    if (!qryQuery.sql().trimmed().isEmpty()) {
        qryQuery.close();
        qryQuery.open();
        m_dataset.fields = qryQuery.fieldNames();
        m_dataset.rows = qryQuery.rows();
    }
    qrpReportBeforePrint();
    // The leading :: is needed: inside the class the plain name finds this member, which takes no
    // arguments.
    PageModel pages = ::prepare(qrpReport, m_dataset, appclock::now());
    // The title is read after the hook has run, so a title set there also becomes the document
    // name.
    if (pages.documentName().isEmpty())
        pages.setDocumentName(qrpReport.label(QStringLiteral("qrlTitle")).text());
    // "HAR033": layouts that share a print job name still print to files of their own
    pages.setLayoutName(objectName().mid(3));
    return pages;
}
