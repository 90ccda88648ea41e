/*
 * Provides the shared form of the correction screens and, on top of it, the screen for a team. The
 * shared part builds the search panel, turns a locker number into one visit of the day, deletes
 * the grid's rows one by one and blanks the procedure parameters a screen does not want sent. A
 * derived screen supplies columns, SQL and procedure in its constructor and binds its query in
 * bbtSearchClick before calling the base. With locker entry on, leaving the locker field looks up
 * the visit, fills number and sequence and moves the focus to the search button.
 */
#include "HID030.h"
#include "Errors.h"
#include "FormSupport.h"
#include "GolfLookups.h"
#include "GolfOpeners.h"
#include "GolfQueries.h"
#include "HotkeyMenu.h"
#include "Messages.h"
#include "Routines.h"
#include "SimKeys.h"
#include "rg/MemGridModel.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "rg/RgNumEdit.h"
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QToolButton>

namespace {

RgLabel* boxLabel(QWidget* parent, const char* name, int width)
{
    auto* l = new RgLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setMinimumSize(width, 22);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// The visitors of the given visit's tee slot; the paid flag is that of each
// visitor's settlement row (empty while it has none).
const char kTeamSql[] =
    "SELECT A.LOCKER_NO, A.LOCKER_SEQ, A.COME_NAME, A.MEMBER_NO, C.DETAIL_NAME AS CHARGE_NAME, M.PAY_YN"
    "  FROM HA010MS G"
    "  JOIN HA010MS A ON A.SALE_DATE = G.SALE_DATE AND A.COME_COURSE = G.COME_COURSE AND A.COME_TIME = G.COME_TIME"
    "  LEFT JOIN ZX010MS C ON C.HEAD = :CCH_CHARGE_GUBUN AND C.DETAIL = A.CHARGE_GUBUN"
    "  LEFT JOIN HA070MS M ON M.SALE_DATE = A.SALE_DATE AND M.LOCKER_NO = A.LOCKER_NO AND M.LOCKER_SEQ = A.LOCKER_SEQ"
    " WHERE G.SALE_DATE = :SALE_DATE AND G.LOCKER_NO = :LOCKER_NO AND G.LOCKER_SEQ = :LOCKER_SEQ"
    " ORDER BY A.COME_SEQ, A.LOCKER_NO, A.LOCKER_SEQ";

} // namespace

// ---- the family ---------------------------------------------------------------

TfrmCorrectionScreen::TfrmCorrectionScreen(QWidget* parent, bool lockerEntry)
    : TfrmHZI020(parent), m_lockerEntry(lockerEntry)
{
    resize(1006, 688);
    auto* panSearch = new QFrame(this);
    panSearch->setObjectName(QStringLiteral("panSearch"));
    auto* box = new QHBoxLayout(panSearch);
    box->setContentsMargins(6, 4, 6, 4);
    box->setSpacing(4);
    lblWorkDate = new QLabel(QStringLiteral("영업일자"), panSearch);
    lblWorkDate->setObjectName(QStringLiteral("lblWorkDate"));
    mdtWorkDate = new RgMaskEdit(QStringLiteral("9999-99-99;0; "), panSearch);
    mdtWorkDate->setObjectName(QStringLiteral("mdtWorkDate"));
    mdtWorkDate->setFixedWidth(90);
    lblWorkDate->setBuddy(mdtWorkDate);
    wlbYoil = boxLabel(panSearch, "wlbYoil", 60);
    lblLockerNo = new QLabel(QStringLiteral("락카번호"), panSearch);
    lblLockerNo->setObjectName(QStringLiteral("lblLockerNo"));
    edtLockerNo = new QLineEdit(panSearch);
    edtLockerNo->setObjectName(QStringLiteral("edtLockerNo"));
    edtLockerNo->setMaxLength(3);
    edtLockerNo->setFixedWidth(50);
    lblLockerNo->setBuddy(edtLockerNo);
    wlbLockerSeq = boxLabel(panSearch, "wlbLockerSeq", 30);
    sbtLockNo = new QToolButton(panSearch);
    sbtLockNo->setObjectName(QStringLiteral("sbtLockNo"));
    sbtLockNo->setText(QStringLiteral("..."));
    sbtLockNo->setToolTip(QStringLiteral("락카검색"));
    // Enter in the locker field goes on to the search, not to the button
    sbtLockNo->setFocusPolicy(Qt::NoFocus);
    for (QWidget* w : {static_cast<QWidget*>(lblWorkDate), static_cast<QWidget*>(mdtWorkDate),
                       static_cast<QWidget*>(wlbYoil), static_cast<QWidget*>(lblLockerNo),
                       static_cast<QWidget*>(edtLockerNo), static_cast<QWidget*>(wlbLockerSeq),
                       static_cast<QWidget*>(sbtLockNo)})
        box->addWidget(w);
    box->addStretch(1);

    connect(mdtWorkDate, &QLineEdit::textChanged, this, [this] { guard([this] { mdtWorkDateChange(); }); });
    if (m_lockerEntry) {
        onClick(sbtLockNo, [this] { sbtLockNoClick(); });
        // a new number has no sequence until a visit is chosen
        connect(edtLockerNo, &QLineEdit::textEdited, wlbLockerSeq, &QLabel::clear);
    }
}

TfrmCorrectionScreen::~TfrmCorrectionScreen() = default;

void TfrmCorrectionScreen::adoptUi()
{
    TfrmHZI020::adoptUi();
    // the office's desks read Korean captions, as on every other golf screen
    bbtSearch->setText(QStringLiteral("조회(F3)"));
    bbtSave->setText(QStringLiteral("저장(F2)"));
    bbtCancel->setText(QStringLiteral("취소(F8)"));
    bbtDelete->setText(QStringLiteral("삭제(F9)"));
    bbtClose->setText(QStringLiteral("종료(F12)"));
    bbtAdd->hide();
    rgrGrid->setAllowInsert(false);
    rgrGrid->setAllowDelete(false);
}

void TfrmCorrectionScreen::formCreate()
{
    TfrmHZI020::formCreate();
    mdtWorkDate->setValue(TodayText());
    // textChanged fires only when the text changes, so the weekday is filled here as well in case
    // setValue changed nothing.
    mdtWorkDateChange();
}

void TfrmCorrectionScreen::mdtWorkDateChange()
{
    // A half-typed date blanks the weekday instead of leaving the former one.
    const QString date = mdtWorkDate->value();
    wlbYoil->setText(IsValidDate8(date) ? GetDbDayName(date) : QString());
}

void TfrmCorrectionScreen::edtExit(QWidget* control)
{
    // The lookup is skipped while a choice is already under way, as a chooser that takes the focus
    // from this field would otherwise start a second one; it also needs search mode and a number.
    if (control == edtLockerNo && m_lockerEntry && !m_choosing && inSearchMode()
        && !edtLockerNo->text().trimmed().isEmpty()) {
        // leaving for the close or cancel button looks nothing up
        const QWidget* to = QApplication::focusWidget();
        if (to != bbtClose && to != bbtCancel)
            edtLockerNoExit();
    }
    TfrmHZI020::edtExit(control);
}

void TfrmCorrectionScreen::edtLockerNoExit()
{
    // a locker used once or several times that day: the search either way
    GetLockerUseCount(mdtWorkDate->value(), edtLockerNo->text().trimmed());
    chooseLocker(edtLockerNo->text().trimmed());
}

void TfrmCorrectionScreen::sbtLockNoClick()
{
    // Rows already loaded belong to the visit chosen before, so the button changes no visit
    // outside search mode.
    if (!inSearchMode())
        return;
    chooseLocker(QString());
}

void TfrmCorrectionScreen::chooseLocker(const QString& lockerNo)
{
    // Set back on every way out, also when nothing is chosen or SelectLocker throws.
    QScopedValueRollback choosing(m_choosing, true);
    TLockerInfo info;
    // Without a choice the typed number stays and the focus goes back to it for another try; a
    // choice replaces both number and sequence, as only the two together identify a visit of the
    // day.
    if (!SelectLocker(mdtWorkDate->value(), lockerNo, info)) {
        edtLockerNo->setFocus(Qt::OtherFocusReason);
        return;
    }
    // setText does not emit textEdited, so writing the number here does not clear the sequence.
    edtLockerNo->setText(info.LockerNo);
    wlbLockerSeq->setText(info.LockerSeq);
    // Lets Enter in the locker field end with a search: enterMovesOn clicks the button if it finds
    // the focus here.
    bbtSearch->setFocus(Qt::OtherFocusReason);
}

bool TfrmCorrectionScreen::enterMovesOn(QWidget* from)
{
    if (from != edtLockerNo || !m_lockerEntry)
        return TfrmHZI020::enterMovesOn(from);
    // moving on runs the locker search; the search button clicks when the focus lands there
    if (QWidget* next = nextTabStop(from))
        next->setFocus(Qt::TabFocusReason);
    // A choice that failed has put the focus back in the locker field, so the search is not
    // clicked then.
    if (bbtSearch->hasFocus())
        bbtSearch->click();
    return true;
}

bool TfrmCorrectionScreen::CanDelete(int)
{
    return true;
}

void TfrmCorrectionScreen::bbtDeleteClick()
{
    SetStatusMsg(QString());
    checkButton(bbtDelete);
    // Counted once before the loop: with 3 rows at most 3 deletions are tried, so the loop ends
    // even if a row stays in the grid.
    const int rows = rgrGrid->model()->rowCount();
    if (rows == 0 || rgrGrid->currentRow() < 0)
        return;
    rgrGrid->setFocus();
    for (int i = 0; i < rows && rgrGrid->currentRow() >= 0; ++i) {
        // A refusal ends the whole run, not just this row's turn.
        if (!CanDelete(rgrGrid->currentRow()))
            return;
        rgrGrid->deleteCurrentRow();
    }
}

void TfrmCorrectionScreen::ExecSave(StoredProc& proc)
{
    // With SentParams filled, each parameter of the procedure that is not in it is emptied just
    // before the call. For TfrmHID010 that blanks ALOCKER_NO, which its list leaves out, while
    // TfrmHID030 lists it and sends it. An empty list leaves the values as they are.
    if (!SentParams.isEmpty()) {
        for (const QString& name : proc.paramNames())
            if (!SentParams.contains(name, Qt::CaseInsensitive))
                proc.setParam(name, QString());
    }
    TfrmHZI020::ExecSave(proc);
}

// ---- the team ------------------------------------------------------------------

TfrmHID030::TfrmHID030(QWidget* parent) : TfrmCorrectionScreen(parent, true)
{
    setObjectName(QStringLiteral("frmHID030"));
    setWindowTitle(QStringLiteral("frmHID030"));
    rgrGrid->setColumns({
        {QStringLiteral("LOCKER_NO"), QStringLiteral("락카번호"), 80, Qt::AlignCenter, ReadOnly},
        {QStringLiteral("LOCKER_SEQ"), QStringLiteral("락카순번"), 70, Qt::AlignCenter, ReadOnly},
        {QStringLiteral("COME_NAME"), QStringLiteral("내장객명"), 140, Qt::AlignLeft, ReadOnly},
        {QStringLiteral("MEMBER_NO"), QStringLiteral("회원번호"), 110, Qt::AlignCenter, ReadOnly},
        {QStringLiteral("CHARGE_NAME"), QStringLiteral("요금구분"), 140, Qt::AlignLeft, ReadOnly},
        {QStringLiteral("PAY_YN"), QStringLiteral("입금여부"), 70, Qt::AlignCenter, ReadOnly},
    });
    // The given visit only supplies the date, course and tee time; the rows are the visits with
    // the same three. The left joins keep a visitor who has no charge name or no settlement row.
    qryQuery.setSql(QString::fromLatin1(kTeamSql));
    prcProc.setProcName(QStringLiteral("PR_HID010_01"));
    // the deleted visit's locker and sequence go with the date: only its mark goes
    SentParams = {QStringLiteral("ASALE_DATE"), QStringLiteral("AU_EMP_NO"), QStringLiteral("AU_IP"),
                  QStringLiteral("AEDITSTATUS"), QStringLiteral("ALOCKER_NO"), QStringLiteral("ALOCKER_SEQ")};
}

void TfrmHID030::bbtSearchClick()
{
    qryQuery.setParam(QStringLiteral("CCH_CHARGE_GUBUN"), QStringLiteral("B0003"));
    qryQuery.setParam(QStringLiteral("SALE_DATE"), mdtWorkDate->value());
    qryQuery.setParam(QStringLiteral("LOCKER_NO"), edtLockerNo->text().trimmed());
    qryQuery.setParam(QStringLiteral("LOCKER_SEQ"), wlbLockerSeq->text());
    TfrmCorrectionScreen::bbtSearchClick();
}

bool TfrmHID030::CanDelete(int row)
{
    // PAY_YN is empty without a settlement row, which is not Y, so such a visit can be deleted.
    // The column index has to follow the order given to setColumns.
    if (rgrGrid->memModel()->cell(row, colPayYn) != QLatin1String("Y"))
        return true;
    MsgInfo(QStringLiteral("입금이 완료된 내장객이 존재하여 처리할수 없습니다."));
    return false;
}

void TfrmHID030::bbtSaveClick()
{
    // The team's rows carry no SALE_DATE column, unlike those of TfrmHID010 and TfrmHID020, so the
    // date is taken from the field.
    prcProc.setParam(QStringLiteral("ASALE_DATE"), mdtWorkDate->value());
    TfrmCorrectionScreen::bbtSaveClick();
}
