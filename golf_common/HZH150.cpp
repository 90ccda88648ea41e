/*
 * Confirms an employee by number and password before giving the identity to the caller. Leaving
 * the number field looks up the name, changing the number clears it, and OK takes an empty name as
 * a number not confirmed. EmpNo and EmpName are set after the checks have passed.
 */
#include "HZH150.h"
#include "Errors.h"
#include "GolfLookups.h"
#include "HotkeyMenu.h"
#include "Messages.h"
#include "ui_HZH150.h"
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The throw also ends the calling check, so the callers need no return after it.
[[noreturn]] void refuse(QWidget* field, const QString& text)
{
    MsgInfo(text);
    field->setFocus();
    throw SilentAbort();
}

}  // namespace

// The order matters: an empty number, a number without a name and an empty password are each
// refused first, so IsEmpPassword() is asked only with both texts filled in.
void CheckEmpAndPassword(QLineEdit* edtEmpNo, const QLabel* lbledtEmpNo, const QLabel* wlbEmpName,
                         QLineEdit* edtPassWork, const QLabel* lblPassWork)
{
    if (edtEmpNo->text().isEmpty())
        refuse(edtEmpNo, lbledtEmpNo->text() + QStringLiteral("을(를) 먼저 입력하십시오."));
    if (wlbEmpName->text().isEmpty())
        refuse(edtEmpNo, lbledtEmpNo->text() + QStringLiteral("을(를) 정확히 입력하십시오."));
    if (edtPassWork->text().isEmpty())
        refuse(edtPassWork, lblPassWork->text() + QStringLiteral("을(를) 먼저 입력하십시오."));
    if (!IsEmpPassword(edtEmpNo->text(), edtPassWork->text()))
        refuse(edtPassWork, QStringLiteral("비밀번호가 일치하지 않습니다"));
}

TfrmHZH150::TfrmHZH150(QWidget* parent) : TfrmZZH000(parent), ui(std::make_unique<Ui::frmHZH150>())
{
    ui->setupUi(this);
    setObjectName(QString());
    lbledtEmpNo = ui->lbledtEmpNo;
    edtEmpNo = ui->edtEmpNo;
    wlbEmpName = ui->wlbEmpName;
    lblPassWork = ui->lblPassWork;
    edtPassWork = ui->edtPassWork;
    // a number typed again is not confirmed until the field is left
    connect(edtEmpNo, &QLineEdit::textChanged, this, [this] { wlbEmpName->clear(); });
}

TfrmHZH150::~TfrmHZH150() = default;

void TfrmHZH150::edtExit(QWidget* control)
{
    TfrmZZH000::edtExit(control);
    // If the lookup gives an empty text, the name stays blank and OK refuses the number.
    if (control == edtEmpNo && !edtEmpNo->text().isEmpty())
        wlbEmpName->setText(GetEmpName(edtEmpNo->text()));
}

void TfrmHZH150::bbtOKClick()
{
    checkButton(bbtOK);
    CheckEmpAndPassword(edtEmpNo, lbledtEmpNo, wlbEmpName, edtPassWork, lblPassWork);
    EmpNo = edtEmpNo->text();
    EmpName = wlbEmpName->text();
    TfrmZZH000::bbtOKClick();
}

bool TfrmHZH150::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && (watched == edtEmpNo || watched == edtPassWork)) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
            // Enter leads to the next control and is consumed here, so it does not also press a
            // default button.
            focusNextChild();
            return true;
        }
    }
    return TfrmZZH000::eventFilter(watched, e);
}
