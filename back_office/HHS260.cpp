/*
 * Opens one of three monthly reports by time slot in the viewer that the base form embeds. The
 * radio buttons only decide what the next search opens and whether the tax check box shows; the
 * search runs the base's step first, then reads the month, the chosen button and, for sales, the
 * tax box.
 */
#include "HHS260.h"
#include "Errors.h"
#include "ReportCall.h"
#include "report/ReportViewer.h"
#include "ui_HHS260.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>

namespace {

const QString kTeamReport = QStringLiteral("월간시간대별팀현황.mrd");
const QString kPlayerReport = QStringLiteral("월간시간대별인원현황.mrd");
const QString kSalesReport = QStringLiteral("월간시간대별매출현황.mrd");

// the viewer's page adjusting mode that fits the page
constexpr int kFitPage = 2;

} // namespace

TfrmHHS260::TfrmHHS260(QWidget* parent) : TfrmMonthReport(parent), ui(std::make_unique<Ui::frmHHS260>())
{
    ui->setupUi(this);
    grpGubun = ui->grpGubun;
    RB_TEAM = ui->RB_TEAM;
    RB_inwon = ui->RB_inwon;
    RB_sale = ui->RB_sale;
    ChkInVat = ui->ChkInVat;
    ChkInVat->hide();
    // a choice by mouse or by arrow key alike
    const auto onChosen = [this](QRadioButton* rb, void (TfrmHHS260::*handler)()) {
        // toggled fires for the button that loses the choice as well as for the one that gains it,
        // so only the latter runs its handler.
        connect(rb, &QRadioButton::toggled, this, [this, handler](bool on) {
            if (on)
                guard([this, handler] { (this->*handler)(); });
        });
    };
    onChosen(RB_TEAM, &TfrmHHS260::RB_TEAMClick);
    onChosen(RB_inwon, &TfrmHHS260::RB_inwonClick);
    onChosen(RB_sale, &TfrmHHS260::RB_saleClick);
}

TfrmHHS260::~TfrmHHS260() = default;

void TfrmHHS260::RB_TEAMClick()
{
    // Hiding leaves the tick as it was: it shows again with the sales choice, and only the sales
    // report reads it.
    ChkInVat->hide();
}

void TfrmHHS260::RB_inwonClick()
{
    ChkInVat->hide();
}

void TfrmHHS260::RB_saleClick()
{
    ChkInVat->show();
}

void TfrmHHS260::bbtSearchClick()
{
    TfrmMonthReport::bbtSearchClick();
    const QString month = Month();
    // the server's report forms take these strings as they are, trailing blanks included
    if (RB_TEAM->isChecked())
        OpenReport(kTeamReport, BuildReportParams({month}) + QStringLiteral(" "));
    else if (RB_inwon->isChecked())
        OpenReport(kPlayerReport, BuildReportParams({month}) + QStringLiteral(" "));
    else if (RB_sale->isChecked())
        OpenReport(kSalesReport,
                   BuildReportParams({month, ChkInVat->isChecked() ? QStringLiteral("Y") : QStringLiteral("N")})
                       + QStringLiteral("  "));
    else
        return;
    Rdviewer401->setAutoAdjust(kFitPage);
}
