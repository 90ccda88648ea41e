/*
 * Looks up the visits of one date by guest name and returns the member number and name of the
 * chosen row. A search reads HA010MS into cdsQuery through openDataset, and OK copies the current
 * row into MemberNo and ComeName before calling the base class.
 */
#include "HZH011.h"
#include "Errors.h"
#include "HotkeyMenu.h"
#include <QPushButton>
#include "Messages.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "ui_HZH011.h"
#include <QLineEdit>

TfrmHZH011::TfrmHZH011(QWidget* parent) : TfrmHZH000(parent), ui(std::make_unique<Ui::frmHZH011>())
{
    ui->setupUi(this);
    setObjectName(QString());
    mdtWorkDate = ui->mdtWorkDate;
    edtMemberName = ui->edtMemberName;
    rgrGrid->setColumns({{"MEMBER_NO", "MEMBER_NO", 100, Qt::AlignCenter}, {"COME_NAME", "COME_NAME", 160}});
}

TfrmHZH011::~TfrmHZH011() = default;

void TfrmHZH011::FormActivate()
{
    if (!edtMemberName->text().isEmpty())
        bbtSearch->click();
}

void TfrmHZH011::bbtSearchClick()
{
    TfrmHZH000::bbtSearchClick();
    cdsQuery.close();
    // Visits with a null member number are left out, since the dialog is there to deliver one.
    qryQuery.setSql(QStringLiteral("SELECT MEMBER_NO, COME_NAME FROM HA010MS"
                                   " WHERE SALE_DATE = :SALE_DATE AND COME_NAME LIKE :COME_NAME"
                                   "   AND MEMBER_NO IS NOT NULL"));
    // The date is compared for equality, so blanks around the edit's value would find nothing.
    qryQuery.setParam(QStringLiteral("SALE_DATE"), mdtWorkDate->value().trimmed());
    // An empty name binds "%%" and lists the date's visits under any name.
    qryQuery.setParam(QStringLiteral("COME_NAME"), QStringLiteral("%") + edtMemberName->text() + QStringLiteral("%"));
    openDataset();
    if (cdsQuery.recordCount() == 0) {
        MsgInfo(QStringLiteral("조회할 내용이 없습니다."));
        mdtWorkDate->setFocus();
    } else {
        rgrGrid->setFocus();
    }
}

void TfrmHZH011::bbtOKClick()
{
    checkButton(bbtOK);
    // Without a current row OK leaves the results untouched.
    if (!cdsQuery.isOpen() || cdsQuery.recordCount() == 0 || cdsQuery.currentRow() < 0)
        return;
    MemberNo = cdsQuery.field(QStringLiteral("MEMBER_NO"));
    ComeName = cdsQuery.field(QStringLiteral("COME_NAME"));
    TfrmHZH000::bbtOKClick();
}
