/*
 * Lets a clerk choose new charge, rate and round kinds for a visit, has the database price the
 * choice and records the change. The caller fills the visit and the values before the change,
 * presets the combos and then calls ConnectComboChanges; from there on a combo change runs
 * cboChange, which renews ChargeInfo and switches OK on or off. bbtOKClick tests that state, then
 * the employee and password, and save sends old and new values in one procedure call.
 */
#include "HZH050.h"
#include "GolfPricing.h"
#include "DataModule.h"
#include "Errors.h"
#include "GolfLookups.h"
#include "HZH150.h"
#include "HotkeyMenu.h"
#include "Messages.h"
#include "Runtime.h"
#include "SaveProtocol.h"
#include "StoredProc.h"
#include "rg/RgCodeCombo.h"
#include "ui_HZH050.h"
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Counted in QString's UTF-16 units, not in bytes.
constexpr int kRemarkMax = 200;

}  // namespace

TfrmHZH050::TfrmHZH050(QWidget* parent) : TfrmZZH000(parent), ui(std::make_unique<Ui::frmHZH050>())
{
    ui->setupUi(this);
    setObjectName(QString());
    lbledtEmpNo = ui->lbledtEmpNo;
    edtEmpNo = ui->edtEmpNo;
    wlbEmpName = ui->wlbEmpName;
    lblPassWork = ui->lblPassWork;
    edtPassWork = ui->edtPassWork;
    cboCharge = ui->cboCharge;
    cboRate = ui->cboRate;
    cboRound = ui->cboRound;
    wlbMemberNo = ui->wlbMemberNo;
    wlbComeName = ui->wlbComeName;
    memRemark = ui->memRemark;
    connect(edtEmpNo, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!text.isEmpty())
            guard([&] { wlbEmpName->setText(GetEmpName(text)); });
    });
    connect(memRemark, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = memRemark->toPlainText();
        if (text.size() > kRemarkMax) {
            // setPlainText would emit textChanged and enter this handler again; the blocker
            // prevents that. It also moves the cursor to the start, hence the jump to the end
            // afterwards. Pasting 250 characters into an empty field keeps the first 200.
            QSignalBlocker block(memRemark);
            memRemark->setPlainText(text.left(kRemarkMax));
            memRemark->moveCursor(QTextCursor::End);
        }
    });
}

TfrmHZH050::~TfrmHZH050() = default;

void TfrmHZH050::formCreate()
{
    TfrmZZH000::formCreate();
    // nothing priced yet: nothing to record
    bbtOK->setEnabled(false);
}

void TfrmHZH050::firstShow()
{
    TfrmZZH000::firstShow();
    // Setting the text fires textChanged, so a number that is not empty also has its name looked
    // up here.
    edtEmpNo->setText(gEmpNo);
}

void TfrmHZH050::ConnectComboChanges()
{
    // A second connection would price and report every change twice.
    if (m_combosConnected)
        return;
    m_combosConnected = true;
    for (RgCodeCombo* combo : {cboCharge, cboRate, cboRound})
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { guard([this] { cboChange(); }); });
}

void TfrmHZH050::cboChange()
{
    const bool priced = GetChargeInfo();
    // OK is switched before the message appears, so it is already disabled while a refusal is on
    // screen.
    bbtOK->setEnabled(priced);
    if (!priced)
        MsgInfo(ChargeInfo.Msg);
}

bool TfrmHZH050::GetChargeInfo()
{
    StoredProc proc;   // a fresh call each time
    return CallGolfCharge(proc, SaleDate, MemberNo, cboCharge->value(), cboRate->value(), cboRound->value(),
                          ComeCourse, ComeTime, ChargeInfo);
}

void TfrmHZH050::bbtOKClick()
{
    checkButton(bbtOK);
    // OK is enabled only after a successful pricing; a hot key must not get round that
    if (ChargeInfo.isRefusal() || ChargeInfo.ChargeGubun.isEmpty())
        throw SilentAbort();
    // No result is read from this check, so it can stop the save only by throwing; it therefore
    // has to stand before save.
    CheckEmpAndPassword(edtEmpNo, lbledtEmpNo, wlbEmpName, edtPassWork, lblPassWork);
    save();
    TfrmZZH000::bbtOKClick();
}

// Nothing of the dialog changes while saving: a failed save leaves it as it was.
void TfrmHZH050::save()
{
    runSave(QString::number(quintptr(winId())), [this] {
        StoredProc proc;
        proc.setProcName(QStringLiteral("PR_HAI010_06"));
        // The old values come from the caller and the new ones from the pricing answer, except the
        // round, which is read from its combo. Parameter names are sent exactly as spelled here,
        // GUGUN included. Line breaks in the remark become two characters, so 200 characters with
        // three breaks are sent as 203.
        const std::pair<const char*, QString> params[] = {
            {"ASALE_DATE", SaleDate},
            {"ACOME_COURSE", ComeCourse},
            {"ACOME_TIME", ComeTime},
            {"ALOCKER_NO", LockerNo},
            {"ALOCKER_SEQ", LockerSeq},
            {"ACOME_NAME", ComeName},
            {"AMEMBER_NO", MemberNo},
            {"AGUEST_TYPE", GuestType},
            {"ABEFORE_BUSINESS_GUBUN", BeforeBusinessGubun},
            {"ABEFORE_CHARGE_GUBUN", BeforeChargeGubun},
            {"ABEFORE_RATE_GUBUN", BeforeRateGubun},
            {"ABEFORE_ROUND_GUGUN", BeforeRoundGubun},
            {"ABEFORE_DETAIL_GUBUN", BeforeDetailGubun},
            {"AAFTER_BUSINESS_GUBUN", ChargeInfo.BusinessGubun},
            {"AAFTER_CHARGE_GUBUN", ChargeInfo.ChargeGubun},
            {"AAFTER_RATE_GUBUN", ChargeInfo.RateGubun},
            {"AAFTER_ROUND_GUGUN", cboRound->value()},
            {"AAFTER_DETAIL_GUBUN", ChargeInfo.DetailGubun},
            {"ACHANGE_EMP_NO", edtEmpNo->text()},
            {"ACHANGE_EMP_NAME", wlbEmpName->text()},
            {"ACHANGE_REMARK", memRemark->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n"))}};
        for (const auto& [name, value] : params)
            proc.setParam(QString::fromLatin1(name), value);
        setAuditParams(proc);
        proc.exec();
    });
}

bool TfrmHZH050::eventFilter(QObject* watched, QEvent* e)
{
    // Enter, on the main keys or the keypad, works like Tab in the listed fields. memRemark is
    // left out so that Enter can still start a new line there. Returning true swallows the key, so
    // neither the field nor the dialog acts on it as well.
    if (e->type() == QEvent::KeyPress
        && (watched == edtEmpNo || watched == edtPassWork || watched == cboCharge || watched == cboRate
            || watched == cboRound)) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
            focusNextChild();
            return true;
        }
    }
    return TfrmZZH000::eventFilter(watched, e);
}
