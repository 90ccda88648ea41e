#pragma once
#include "ZZP010.h"
#include <QByteArray>

// What the receipts and card slips of the desk's receipt printer share:
// 80 mm roll paper (72 mm printed between the margins), millimetres, the
// fixed-pitch 굴림체, the visit block, the remark line and the signature.
// The list frame of TfrmZZP010 (title box, condition line, page footer)
// does not print on them; its qrlTitle is the slip's printed title.
namespace receipt {

inline constexpr double kPaperWidthMm = 80;
inline constexpr double kSideMarginMm = 4;
inline constexpr double kTopMarginMm = 3;
inline constexpr double kBottomMarginMm = 6;   // room for the cutter
inline constexpr double kWidthMm = kPaperWidthMm - 2 * kSideMarginMm;
inline constexpr double kLineMm = 5;

ReportFont font(double pt = 9, bool bold = false);

// Receipt paper of the given height; caption: the print job's name.
void setPaper(TfrmZZP010& layout, const QString& caption, double heightMm);

// The paper as long as the bands that print: every band but the details
// once, the details once per row.
void fitPaperToRows(ReportDefinition& report, int rows);

// A caption and its value label on one line; answers the value label.
ReportLabel& addField(ReportBand& band, const QString& captionName, const QString& caption,
                      const QString& valueName, double left, double top, double captionWidth,
                      double valueWidth, double pt = 9);

// qrlComeDate, qrlComeName, qrlLockerNo, qrlComeCourse, qrlComeTime under
// their captions and the copy label qrlSup at the right, from top; answers
// the height used.
double addVisitBlock(ReportBand& band, double top);

// "대표이사 :" and the remark line qrlCEO (two lines at most); answers the height used.
double addRemarkLine(ReportBand& band, double top);

// A thin rule across the paper.
void addRule(ReportBand& band, const QString& name, double top, Qt::PenStyle style = Qt::SolidLine);

// The signature picture from its stored stream; none for an empty or
// unreadable stream.
void loadSign(ReportDefinition& report, const QByteArray& stream);

// Run before every print: the card number masked, whatever the caller put
// in qrlCardNo; qriSign printed only with a picture.
void beforePrint(ReportDefinition& report);

} // namespace receipt
