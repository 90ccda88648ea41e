#include "HAS110.h"
#include "DeskCommon.h"
#include "Errors.h"
#include "GolfLookups.h"
#include "GolfOpeners.h"
#include "HotkeyMenu.h"
#include "Messages.h"
#include "Routines.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "ui_HAS110.h"
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include "SqlNames.h"

namespace {

// Every visit of the range with the given name, member and locker (a
// condition only when given), with the team's places 1 to 4 beside it. The
// places are looked up per row shown (the team index), not joined and
// grouped: so the rows come in the order of the history index and the first
// page of a search over all days is read without the whole history.
#define GOLF_HISTORY_PLACE(N)                                                                                        \
    "       (SELECT MAX(T.COME_NAME) FROM HA010MS T WHERE T.SALE_DATE = H.SALE_DATE"                                 \
    "           AND T.COME_COURSE = H.COME_COURSE AND T.COME_TIME = H.COME_TIME AND T.COME_SEQ = " #N ")"            \
    " AS COMPANION" #N
const char kHistorySql[] =
    "SELECT H.COME_NAME, H.MEMBER_NO,"
    "       SUBSTR(H.SALE_DATE, 1, 4) || '-' || SUBSTR(H.SALE_DATE, 5, 2) || '-' || SUBSTR(H.SALE_DATE, 7, 2)"
    "         AS DSP_SALE_DATE,"
    "       " GOLF_CODE_NAME_SQL("CAST(:CCH_COURSE_CODE AS TEXT)", "H.COME_COURSE") " AS COME_COURSE_NAME,"
    "       SUBSTR(COALESCE(H.COME_TIME, ''), 1, 2) || ':' || SUBSTR(COALESCE(H.COME_TIME, ''), 3, 2) AS DSP_COME_TIME,"
    "       H.LOCKER_NO,"
    GOLF_HISTORY_PLACE(1) ","
    GOLF_HISTORY_PLACE(2) ","
    GOLF_HISTORY_PLACE(3) ","
    GOLF_HISTORY_PLACE(4)
    "  FROM HA010MS H"
    " WHERE H.SALE_DATE BETWEEN COALESCE(CAST(:COME_DATE_FROM AS TEXT), '00000000')"
    "                       AND COALESCE(CAST(:COME_DATE_TO AS TEXT), '99999999')";
#undef GOLF_HISTORY_PLACE
// Only the given conditions go into the text (each a fixed fragment, its
// value bound): an "empty or equal" condition keeps both engines from the
// name, member and locker indexes, and a year of visits is then read whole.
const char kHistoryByName[] = "   AND H.COME_NAME = :COME_NAME";
const char kHistoryByMember[] = "   AND H.MEMBER_NO = :MEMBER_NO";
const char kHistoryByLocker[] = "   AND H.LOCKER_NO = :LOCKER_NO";
// ends in the visit's key: every row has its place, page after page
const char kHistoryOrder[] = " ORDER BY H.SALE_DATE DESC, H.COME_TIME, H.COME_COURSE, H.LOCKER_NO, H.LOCKER_SEQ";

} // namespace

using desk::inquiryColumn;

void CheckOptionalDate(RgMaskEdit* edit, const QString& caption)
{
    if (!edit || edit->isBlank() || IsValidDate8(edit->value()))
        return;
    MsgInfo(caption + QStringLiteral("을(를) 정확히 입력하십시오."));
    edit->setFocus();
    throw SilentAbort();
}

QString DateOrEmpty(const RgMaskEdit* edit)
{
    return edit->isBlank() ? QString() : edit->value();
}

TfrmHAS110::TfrmHAS110(QWidget* parent) : TfrmHZS000(parent), ui(std::make_unique<Ui::frmHAS110>())
{
    ui->setupUi(this);
    setReadsInPages(true);
    lblWorkDate = ui->lblWorkDate;
    edtComeName = ui->edtComeName;
    sbtComeName = ui->sbtComeName;
    edtMemberNo = ui->edtMemberNo;
    edtLockerNo = ui->edtLockerNo;
    onClick(sbtComeName, [this] { sbtComeNameClick(); });
    connect(edtComeName, &QLineEdit::textEdited, this, [this] { m_chosenName.clear(); });

    rgrGrid->setColumns({inquiryColumn("COME_NAME", "내장객명", 90, Qt::AlignLeft),
                         inquiryColumn("MEMBER_NO", "회원번호", 90),
                         inquiryColumn("DSP_SALE_DATE", "내장일자", 90),
                         inquiryColumn("COME_COURSE_NAME", "내장코스", 70),
                         inquiryColumn("DSP_COME_TIME", "내장시간", 70),
                         inquiryColumn("LOCKER_NO", "락카번호", 70),
                         inquiryColumn("COMPANION1", "동반자1", 90, Qt::AlignLeft).withGroup(QStringLiteral("동반자")),
                         inquiryColumn("COMPANION2", "동반자2", 90, Qt::AlignLeft).withGroup(QStringLiteral("동반자")),
                         inquiryColumn("COMPANION3", "동반자3", 90, Qt::AlignLeft).withGroup(QStringLiteral("동반자")),
                         inquiryColumn("COMPANION4", "동반자4", 90, Qt::AlignLeft).withGroup(QStringLiteral("동반자"))});
}

TfrmHAS110::~TfrmHAS110() = default;

void TfrmHAS110::formCreate()
{
    TfrmHZS000::formCreate();
    mdtWorkDate->setValue(QString());
}

bool TfrmHAS110::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == edtComeName && e->type() == QEvent::KeyPress) {
        bool handled = false;
        guard([&] { handled = edtKeyDown(edtComeName, static_cast<QKeyEvent*>(e)); });
        if (handled)
            return true;
    }
    if (watched == edtComeName && e->type() == QEvent::FocusOut) {
        // a box or the dialog taking the focus is no leaving of the field
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return QWidget::eventFilter(watched, e);
    }
    return TfrmHZS000::eventFilter(watched, e);
}

bool TfrmHAS110::edtKeyDown(QWidget* control, QKeyEvent* e)
{
    if (control == edtComeName && e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier) {
        sbtComeNameClick();
        return true;
    }
    return false;
}

void TfrmHAS110::edtExit(QWidget* control)
{
    TfrmHZS000::edtExit(control);
    if (control != edtComeName || edtComeName->text().isEmpty())
        return;
    const QString name = edtComeName->text();
    if (name == m_chosenName)
        return;
    if (GetActiveMemberCount(name) < 2)
        edtMemberNo->setText(GetActiveMemberNo(name));
    else
        sbtComeNameClick();
}

void TfrmHAS110::sbtComeNameClick()
{
    QString memberNo;
    QString memberName = edtComeName->text();
    QString bearerName;
    if (!SearchMember(memberNo, memberName, bearerName)) {
        edtComeName->setFocus();
        return;
    }
    m_chosenName = bearerName.isEmpty() ? memberName : bearerName;
    edtComeName->setText(m_chosenName);
    edtMemberNo->setText(memberNo);
    edtMemberNo->setFocus();
}

void TfrmHAS110::bbtSearchClick()
{
    checkButton(bbtSearch);
    CheckOptionalDate(mdtWorkDate, lblWorkDate->text());
    CheckOptionalDate(mdtWorkDateTo, lblWorkDate->text());
    const QString name = edtComeName->text();
    const QString member = edtMemberNo->text();
    const QString locker = edtLockerNo->text();
    QString sql = QString::fromLatin1(kHistorySql);
    if (!name.isEmpty())
        sql += QLatin1String(kHistoryByName);
    if (!member.isEmpty())
        sql += QLatin1String(kHistoryByMember);
    if (!locker.isEmpty())
        sql += QLatin1String(kHistoryByLocker);
    qryQuery.setSql(sql + QLatin1String(kHistoryOrder));
    qryQuery.setParam(QStringLiteral("COME_DATE_FROM"), DateOrEmpty(mdtWorkDate));
    qryQuery.setParam(QStringLiteral("COME_DATE_TO"), DateOrEmpty(mdtWorkDateTo));
    if (!name.isEmpty())
        qryQuery.setParam(QStringLiteral("COME_NAME"), name);
    if (!member.isEmpty())
        qryQuery.setParam(QStringLiteral("MEMBER_NO"), member);
    if (!locker.isEmpty())
        qryQuery.setParam(QStringLiteral("LOCKER_NO"), locker);
    qryQuery.setParam(QStringLiteral("CCH_COURSE_CODE"), QStringLiteral("C0101"));
    TfrmHZS000::bbtSearchClick();
}
