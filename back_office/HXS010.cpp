/*
 * Runs one stored procedure from typed inputs and lays its answer out in labels. The click handler
 * checks the inputs one after another, clears the last answer, fills prcSaveData and executes it;
 * showOutputs then copies the outputs back, after a failure too. Outputs and labels are matched
 * purely by position, so kOutputs and outputLabels have to change together.
 */
#include "HXS010.h"
#include "Cp949.h"
#include "Errors.h"
#include "GolfLookups.h"
#include "HotkeyMenu.h"
#include "Messages.h"
#include "rg/RgCodeCombo.h"
#include "rg/RgMaskEdit.h"
#include "rg/RgNumEdit.h"
#include "ui_HXS010.h"
#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

const QString kProcName = QStringLiteral("PR_HZI010_01");

// The outputs beside the label each is shown in, in the procedure's order.
const char* const kOutputs[] = {
    "ARETURN_CHARGE_GUBUN", "ARETURN_CHARGE_GUBUN_NAME", "ARETURN_RATE_GUBUN",  "ARETURN_RATE_GUBUN_NAME",
    "AGUEST_TYPE",          "AGUEST_TYPE_NAME",          "ABUSINESS_GUBUN",     "ABUSINESS_GUBUN_NAME",
    "ADETAIL_GUBUN",        "ADETAIL_GUBUN_NAME",        "AGREEN_FEE",
};

// Does not return: the throw ends the click handler, so the checks in bbtCallClick need no else
// branch and no call goes out after a refusal.
void refuse(QWidget* field, const QString& text)
{
    MsgInfo(text);
    field->setFocus();
    throw SilentAbort();
}

} // namespace

TfrmHXS010::TfrmHXS010(QWidget* parent) : TfrmZZS010(parent), ui(std::make_unique<Ui::frmHXS010>())
{
    ui->setupUi(this);
    mdtSaleDate = ui->mdtSaleDate;
    edtMemberNo = ui->edtMemberNo;
    edtChargeGubun = ui->edtChargeGubun;
    edtRateGubun = ui->edtRateGubun;
    cboRoundGubun = ui->cboRoundGubun;
    cboCourseGubun = ui->cboCourseGubun;
    mdtComeTime = ui->mdtComeTime;
    bbtCall = ui->bbtCall;
    wlbChargeGubun = ui->wlbChargeGubun;
    wlbChargeGubunName = ui->wlbChargeGubunName;
    wlbRateGubun = ui->wlbRateGubun;
    wlbRateGubunName = ui->wlbRateGubunName;
    wlbGuestType = ui->wlbGuestType;
    wlbGuestTypeName = ui->wlbGuestTypeName;
    wlbBusinessGubun = ui->wlbBusinessGubun;
    wlbBusinessGubunName = ui->wlbBusinessGubunName;
    wlbDetailGubun = ui->wlbDetailGubun;
    wlbDetailGubunName = ui->wlbDetailGubunName;
    wlbGreenFee = ui->wlbGreenFee;
    memMsg = ui->memMsg;

    // the codes are kept to the bytes of their columns
    for (QLineEdit* e : {edtMemberNo, edtChargeGubun, edtRateGubun}) {
        // The limit comes from a dynamic property of the field. A field without that property
        // would read as 0, and any typing would exceed it.
        const int max = e->property("maxBytes").toInt();
        // textEdited fires for typing but not for setText, so the cut does not trigger itself.
        // Bytes and characters differ: under a limit of 10, ten digits fit but only five Hangul
        // syllables, at two bytes each in CP949.
        connect(e, &QLineEdit::textEdited, this, [e, max](const QString& text) {
            if (cp949::byteLength(text) > max)
                e->setText(cp949::truncateToBytes(text, max));
        });
    }
    onClick(bbtCall, [this] { bbtCallClick(); });
}

TfrmHXS010::~TfrmHXS010() = default;

void TfrmHXS010::formCreate()
{
    TfrmZZS010::formCreate();
    // the call is the screen's one action: no search, nothing to print
    bbtSearch->hide();
    bbtPrint->hide();
    bbtPreview->hide();
    panSearch->hide();
    FillComboFromCode(*cboRoundGubun, QStringLiteral("H0002"));
    FillComboFromCode(*cboCourseGubun, QStringLiteral("C0101"));
    // A code list that came back empty leaves its combo without a selection.
    for (RgCodeCombo* c : {cboRoundGubun, cboCourseGubun})
        if (c->count() > 0)
            c->setItemIndex(0);
}

QList<QLabel*> TfrmHXS010::outputLabels() const
{
    // Position i here receives kOutputs[i]; wlbGreenFee, at index 10, takes AGREEN_FEE. A label
    // added without its output name would make showOutputs read past the array.
    return {wlbChargeGubun,   wlbChargeGubunName,   wlbRateGubun,   wlbRateGubunName,
            wlbGuestType,     wlbGuestTypeName,     wlbBusinessGubun, wlbBusinessGubunName,
            wlbDetailGubun,   wlbDetailGubunName,   wlbGreenFee};
}

void TfrmHXS010::showOutputs()
{
    const QList<QLabel*> labels = outputLabels();
    for (int i = 0; i < labels.size(); ++i)
        labels[i]->setText(prcSaveData.out(QString::fromLatin1(kOutputs[i])));
    memMsg->appendPlainText(prcSaveData.out(QStringLiteral("AMSG")));
}

void TfrmHXS010::bbtCallClick()
{
    SetStatusMsg(QString());
    checkButton(bbtCall);
    if (mdtSaleDate->isBlank())
        refuse(mdtSaleDate, QStringLiteral("영업일자를 입력하십시요"));
    if (!IsValidDate8(mdtSaleDate->value()))
        refuse(mdtSaleDate, QStringLiteral("영업일자를 정확히 입력하십시요"));
    const QString memberNo = edtMemberNo->text();
    // The member number is optional, but once typed it must have exactly 10 characters. The charge
    // code below follows the same pattern with 2.
    if (!memberNo.isEmpty() && memberNo.size() != 10)
        refuse(edtMemberNo, QStringLiteral("회원번호를 정확히 입력하십시요"));
    const QString chargeGubun = edtChargeGubun->text();
    if (!chargeGubun.isEmpty() && chargeGubun.size() != 2)
        refuse(edtChargeGubun, QStringLiteral("요금구분을 정확히 입력하십시요"));
    if (mdtComeTime->isBlank())
        refuse(mdtComeTime, QStringLiteral("내장시간을 입력하십시요"));

    // Nothing of an earlier call may stay on show: a failed call would
    // otherwise leave the last answer standing as if these inputs had it.
    for (QLabel* l : outputLabels())
        l->clear();
    memMsg->clear();
    prcSaveData.setProcName(kProcName);   // also empties every value of the last call
    // Must follow setProcName, which would wipe the parameters again. Blanks left in the date
    // value are removed before it is sent.
    prcSaveData.setParam(QStringLiteral("ASALE_DATE"), mdtSaleDate->value().remove(QLatin1Char(' ')));
    prcSaveData.setParam(QStringLiteral("AMEMBER_NO"), memberNo);
    prcSaveData.setParam(QStringLiteral("ACHARGE_GUBUN"), chargeGubun);
    prcSaveData.setParam(QStringLiteral("ARATE_GUBUN"), edtRateGubun->text());
    prcSaveData.setParam(QStringLiteral("AROUND_GUBUN"), cboRoundGubun->value());
    prcSaveData.setParam(QStringLiteral("ACOME_COURSE"), cboCourseGubun->value());
    prcSaveData.setParam(QStringLiteral("ACOME_TIME"), mdtComeTime->value().trimmed());
    try {
        prcSaveData.exec();
    } catch (const std::exception&) {
        // Shown before the exception travels on, so that AMSG reaches the memo on this path too.
        // The bare throw keeps the original exception type for the handler outside.
        showOutputs();
        throw;
    }
    showOutputs();
}
