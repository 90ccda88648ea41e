/*
 * Shows a report-server document for two dates in the viewer embedded in the screen. The first
 * show sets both dates to today; each search then builds the parameters from the dates as they
 * stand, picks one of two documents by the tax check box and opens it.
 */
#include "HAS130.h"
#include "Errors.h"
#include "ReportCall.h"
#include "Routines.h"
#include "report/ReportViewer.h"
#include "rg/RgMaskEdit.h"
#include "ui_HAS130.h"
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <utility>

namespace {

const QString kReportFile = QStringLiteral("골프예약팀별예상매출현황.mrd");
const QString kReportFileVat = QStringLiteral("골프예약팀별예상매출현황_세금포함.mrd");

// A date field's text as the report gets it: the typed digits, nothing for an empty field.
QString dateText(const RgMaskEdit* edit)
{
    return edit->value().trimmed();
}

} // namespace

TfrmHAS130::TfrmHAS130(QWidget* parent) : TfrmZZS010(parent), ui(std::make_unique<Ui::frmHAS130>())
{
    ui->setupUi(this);
    lblWorkDate = ui->lblWorkDate;
    medMonthDate = ui->medMonthDate;
    medMonthDateTo = ui->medMonthDateTo;
    chkVatInclude = ui->chkVatInclude;
    Rdviewer401 = ui->Rdviewer401;
}

TfrmHAS130::~TfrmHAS130() = default;

void TfrmHAS130::formCreate()
{
    TfrmZZS010::formCreate();
    bbtPrint->hide();
    bbtPreview->hide();
}

void TfrmHAS130::showEvent(QShowEvent* e)
{
    TfrmZZS010::showEvent(e);
    // exchange returns the old flag and sets it in one step: the first show gets false and goes
    // on, later ones get true and leave. The flag is set before FormShow runs.
    if (std::exchange(m_shown, true))
        return;
    guard([this] { FormShow(); });
}

void TfrmHAS130::FormShow()
{
    const QString today = TodayText();
    medMonthDate->setValue(today);
    medMonthDateTo->setValue(today);
}

void TfrmHAS130::bbtSearchClick()
{
    TfrmZZS010::bbtSearchClick();
    // The dates are passed by position, from-date first.
    ReportParams = BuildReportParams({dateText(medMonthDate), dateText(medMonthDateTo)});
    const QString file = chkVatInclude->isChecked() ? kReportFileVat : kReportFile;
    Rdviewer401->open(ReportAddress(file), ReportParams);
    Rdviewer401->setAutoAdjust(0);
}
