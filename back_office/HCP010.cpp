/*
 * Lays out a small preprinted sheet whose labels sit at fixed millimetre positions. The
 * constructor creates one label for each column of kColumns and each row, named column plus row
 * number; RowLabel builds the same name to find it again, and ClearRows goes through RowLabel to
 * empty them.
 */
#include "HCP010.h"
#include <stdexcept>

namespace {

const QSizeF kPaperMm(105, 100);
constexpr double kLabelHeightMm = 3.7;

ReportFont points(double pt)
{
    return ReportFont::points(QStringLiteral("굴림"), pt);
}

struct Column {
    const char* name;
    double left;
    double width;
    double pt;
    bool memberTops;   // the member numbers sit 0.3 mm lower than the rest of the row
};

// The names here feed both the label names and RowColumns(). The label "qrlCadyNo2", for example,
// lies 56.4 mm from the left and, as the third row, 46.3 mm from the top.
const Column kColumns[] = {
    {"qrlComeName", 8.2, 14.8, 10, false},  {"qrlMemberNo", 23.3, 19.3, 9, true},
    {"qrlLockerNo", 44.5, 9.3, 10, false},  {"qrlCadyNo", 56.4, 13.5, 10, false},
    {"qrlCadyName", 71.2, 15.9, 10, false}, {"qrlCartNo", 87.8, 12.7, 10, false},
};
const double kRowTops[TfrmHCP010::kRows] = {35.2, 40.7, 46.3, 52.1};
const double kMemberTops[TfrmHCP010::kRows] = {35.5, 41.0, 46.6, 52.4};

} // namespace

TfrmHCP010::TfrmHCP010(QObject* parent) : TfrmZZP010(parent)
{
    qrpReport.setTitle(QStringLiteral("팀배정표"));
    qrpReport.setPaperSize(kPaperMm);
    qrpReport.setOrientation(ReportDefinition::Orientation::Portrait);
    qrpReport.setMargins(QMarginsF(0, 0, 0, 0));
    qrpReport.setUnit(ReportUnit::Millimetres);
    qrpReport.setFont(points(10));

    // The form is preprinted: nothing of the list frame prints on it.
    for (const char* name : {"qrsTitleShadow", "qrsTitle", "qrlTitle", "qrlCondition"})
        qrpReport.element(QString::fromLatin1(name)).setVisible(false);
    qrpReport.band(QStringLiteral("qrbFooter")).setVisible(false);

    ReportBand& title = qrpReport.band(QStringLiteral("qrbHeader"));
    // The header band takes the full 100 mm, because all labels of the sheet stand in it.
    title.setHeight(kPaperMm.height());
    title.addLabel(QStringLiteral("qrlComeDate"), 16.1, 5.6, 27.5, kLabelHeightMm);
    title.addLabel(QStringLiteral("qrlComeCourse"), 16.1, 10.6, 27.5, kLabelHeightMm);
    title.addLabel(QStringLiteral("qrlComeTime"), 16.1, 16.1, 27.5, kLabelHeightMm);
    for (const Column& c : kColumns) {
        for (int r = 0; r < kRows; ++r) {
            ReportLabel& l = title.addLabel(QString::fromLatin1(c.name) + QString::number(r), c.left,
                                            c.memberTops ? kMemberTops[r] : kRowTops[r], c.width, kLabelHeightMm);
            // The report font is already 10 pt, so only the 9 pt member numbers get their own.
            if (c.pt != 10)
                l.setFont(points(c.pt));
        }
    }
}

TfrmHCP010::~TfrmHCP010() = default;

const QStringList& TfrmHCP010::RowColumns()
{
    static const QStringList names = [] {
        QStringList n;
        for (const Column& c : kColumns)
            n.append(QString::fromLatin1(c.name));
        return n;
    }();
    return names;
}

ReportLabel& TfrmHCP010::RowLabel(const QString& column, int row)
{
    // Checked before the name is built: row 4 would ask for "qrlCartNo4", a label the constructor
    // never made.
    if (row < 0 || row >= kRows || !RowColumns().contains(column))
        throw std::invalid_argument("no such row label on the team sheet");
    return label(column + QString::number(row));
}

// Date, course and tee time keep their text.
void TfrmHCP010::ClearRows()
{
    for (const QString& column : RowColumns())
        for (int r = 0; r < kRows; ++r)
            RowLabel(column, r).setText(QString());
}
