/*
 * Lists the check-in and check-out times of a member number's family over a range of business
 * days. The name label is the state that ties the methods together: a change of the number clears
 * it, leaving the field or the member search fills it, and bbtSearchClick refuses to run while it
 * is empty. So a number has to be resolved to a name before its visits are read. The search sets
 * the SQL and its parameters on qryQuery and then hands over to the base form's search.
 */
#include "HAS120.h"
#include "DeskCommon.h"
#include "Errors.h"
#include "GolfLookups.h"
#include "GolfOpeners.h"
#include "HotkeyMenu.h"
#include "HAS110.h"
#include "Messages.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "ui_HAS120.h"
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include "SqlNames.h"

namespace {

// The visits of the range whose member number matches the family pattern.
const char kCheckInOutSql[] =
    "SELECT H.COME_NAME, H.MEMBER_NO,"
    "       SUBSTR(H.SALE_DATE, 1, 4) || '-' || SUBSTR(H.SALE_DATE, 5, 2) || '-' || SUBSTR(H.SALE_DATE, 7, 2)"
    "         AS DSP_SALE_DATE,"
    "       " GOLF_CODE_NAME_SQL("CAST(:CCH_COURSE_CODE AS TEXT)", "H.COME_COURSE") " AS COME_COURSE_NAME,"
    "       SUBSTR(COALESCE(H.COME_TIME, ''), 1, 2) || ':' || SUBSTR(COALESCE(H.COME_TIME, ''), 3, 2) AS DSP_COME_TIME,"
    "       SUBSTR(COALESCE(H.CHECKIN_TIME, ''), 1, 2) || ':' || SUBSTR(COALESCE(H.CHECKIN_TIME, ''), 3, 2)"
    "         AS DSP_CHECKIN_TIME,"
    "       SUBSTR(COALESCE(H.CHECKOUT_TIME, ''), 1, 2) || ':' || SUBSTR(COALESCE(H.CHECKOUT_TIME, ''), 3, 2)"
    "         AS DSP_CHECKOUT_TIME"
    "  FROM HA010MS H"
    " WHERE H.SALE_DATE BETWEEN COALESCE(CAST(:COME_DATE_FROM AS TEXT), '00000000')"
    "                       AND COALESCE(CAST(:COME_DATE_TO AS TEXT), '99999999')"
    "   AND SUBSTR(H.MEMBER_NO, 1, 8) = :MEMBER_FAMILY"
    " ORDER BY H.SALE_DATE DESC, H.COME_TIME, H.MEMBER_NO, H.LOCKER_NO, H.LOCKER_SEQ";

} // namespace

using desk::inquiryColumn;

TfrmHAS120::TfrmHAS120(QWidget* parent) : TfrmHZS000(parent), ui(std::make_unique<Ui::frmHAS120>())
{
    ui->setupUi(this);
    // With rows read in pages, the ORDER BY has to fix each row's place; that is why it runs down
    // to the locker number and sequence, which part visits of the same day, time and member.
    setReadsInPages(true);
    lblWorkDate = ui->lblWorkDate;
    lblMemberNo = ui->lblMemberNo;
    edtMemberNo = ui->edtMemberNo;
    sbtMemberNo = ui->sbtMemberNo;
    wlbMemberName = ui->wlbMemberName;
    onClick(sbtMemberNo, [this] { sbtMemberNoClick(); });
    // textChanged also fires on setText, unlike textEdited, so a number put in by the member
    // search clears the old name just as typing does.
    connect(edtMemberNo, &QLineEdit::textChanged, this, [this] { guard([this] { edtChange(edtMemberNo); }); });

    rgrGrid->setColumns({inquiryColumn("COME_NAME", "회원명", 90, Qt::AlignLeft),
                         inquiryColumn("MEMBER_NO", "회원번호", 90),
                         inquiryColumn("DSP_SALE_DATE", "내장일자", 90),
                         inquiryColumn("COME_COURSE_NAME", "내장코스", 70),
                         inquiryColumn("DSP_COME_TIME", "내장시간", 70),
                         inquiryColumn("DSP_CHECKIN_TIME", "CHECK IN 시간", 100),
                         inquiryColumn("DSP_CHECKOUT_TIME", "CHECK OUT 시간", 100)});
}

TfrmHAS120::~TfrmHAS120() = default;

void TfrmHAS120::formCreate()
{
    TfrmHZS000::formCreate();
    mdtWorkDate->setValue(QString());
}

bool TfrmHAS120::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == edtMemberNo && e->type() == QEvent::KeyPress) {
        bool handled = false;
        // handled turns true only when edtKeyDown returns true; the key is then consumed here and
        // goes no further. Other keys take the base form's path.
        guard([&] { handled = edtKeyDown(edtMemberNo, static_cast<QKeyEvent*>(e)); });
        if (handled)
            return true;
    }
    return TfrmHZS000::eventFilter(watched, e);
}

bool TfrmHAS120::edtKeyDown(QWidget* control, QKeyEvent* e)
{
    // Only a plain F1 counts; with Shift, Ctrl or Alt held the key is left to the base form.
    if (control == edtMemberNo && e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier) {
        sbtMemberNoClick();
        return true;
    }
    return false;
}

void TfrmHAS120::edtChange(QWidget* control)
{
    if (control == edtMemberNo)
        wlbMemberName->clear();
}

void TfrmHAS120::edtExit(QWidget* control)
{
    TfrmHZS000::edtExit(control);
    // When the lookup gives no name the label stays empty, and the search then refuses the number
    // as not correct.
    if (control == edtMemberNo && !edtMemberNo->text().isEmpty())
        wlbMemberName->setText(GetMemberName(edtMemberNo->text()));
}

void TfrmHAS120::sbtMemberNoClick()
{
    QString memberNo;
    // The text of the number field goes into the member search as its starting name; on success
    // the same variable is read back as the member's name.
    QString memberName = edtMemberNo->text();
    QString bearerName;
    if (!SearchMember(memberNo, memberName, bearerName)) {
        edtMemberNo->setFocus();
        return;
    }
    edtMemberNo->setText(memberNo);
    // A bearer's name, when the search gives one, takes precedence over the member's.
    wlbMemberName->setText(bearerName.isEmpty() ? memberName : bearerName);
    bbtSearchClick();
}

void TfrmHAS120::bbtSearchClick()
{
    checkButton(bbtSearch);
    CheckOptionalDate(mdtWorkDate, lblWorkDate->text());
    CheckOptionalDate(mdtWorkDateTo, lblWorkDate->text());
    QString refusal;
    // The empty number is tested first because its label is empty too: it asks for a number, while
    // a number without a name asks for a correct one.
    if (edtMemberNo->text().isEmpty())
        refusal = lblMemberNo->text() + QStringLiteral("을(를) 먼저 입력하십시오.");
    else if (wlbMemberName->text().isEmpty())
        refusal = lblMemberNo->text() + QStringLiteral("을(를) 정확히 입력하십시오.");
    if (!refusal.isEmpty()) {
        MsgInfo(refusal);
        edtMemberNo->setFocus();
        // The user has already been told, so the abort is silent; it also keeps the base search
        // below from running with the former query.
        throw SilentAbort();
    }
    // Worked example: for number 0010010001 the family bound below is 00100100, so the visits of
    // 0010010002 are listed as well.
    qryQuery.setSql(QString::fromLatin1(kCheckInOutSql));
    qryQuery.setParam(QStringLiteral("COME_DATE_FROM"), DateOrEmpty(mdtWorkDate));
    qryQuery.setParam(QStringLiteral("COME_DATE_TO"), DateOrEmpty(mdtWorkDateTo));
    // the family: the first eight digits, matched whole so that the family
    // index answers (a LIKE on a bound pattern reads every visit)
    qryQuery.setParam(QStringLiteral("MEMBER_FAMILY"), edtMemberNo->text().left(8));
    qryQuery.setParam(QStringLiteral("CCH_COURSE_CODE"), QStringLiteral("C0101"));
    TfrmHZS000::bbtSearchClick();
}
