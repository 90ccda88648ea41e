/*
 * Lists the visits of one business day whose PAY_YN is still 'N', with two open amounts for each,
 * and prints the list. The search checks the date, binds the code heads and the date to one query
 * and leaves the rest to the base class. The amounts come from correlated subqueries, so several
 * sales lines never multiply a visit's row.
 */
#include "HAS090.h"
#include "DeskCommon.h"
#include "HAP090.h"
#include "HotkeyMenu.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "ui_HAS090.h"
#include <QLabel>
#include "SqlNames.h"

namespace {

// The unsettled visits of the date. "내장금액": the visit's deferred lines;
// "후불금액": the outlet lines charged to exactly this visit (locker and
// sequence), a voided line ('N') not counted.
const char kUnsettledSql[] =
    "SELECT CN1.CODE_NAME AS COME_COURSE_NAME,"
    "       H.COME_TIME, H.COME_NAME, H.MEMBER_NO, H.LOCKER_NO, H.LOCKER_SEQ,"
    "       CN2.CODE_NAME AS CHARGE_GUBUN_NAME,"
    "       CN3.CODE_NAME AS ROUND_GUBUN_NAME,"
    "       FN_FMT_AMT(COALESCE((SELECT SUM(L.SALE_AMT) FROM HA020MS L"
    "                             WHERE L.SALE_DATE = H.SALE_DATE AND L.LOCKER_NO = H.LOCKER_NO"
    "                               AND L.LOCKER_SEQ = H.LOCKER_SEQ AND L.PREPAY_GUBUN = :LATER_PREPAY_CODE), 0))"
    "         AS ENTR_AMT,"
    "       FN_FMT_AMT(COALESCE((SELECT SUM(O.SALE_AMT) FROM HA030MS O"
    "                             WHERE O.SALE_DATE = H.SALE_DATE AND O.DECI_LOCKER_NO = H.LOCKER_NO"
    "                               AND O.DECI_LOCKER_SEQ = H.LOCKER_SEQ AND O.SALE_YN = 'Y'), 0))"
    "         AS HUBL_AMT"
    "  FROM HA010MS H"
    GOLF_CODE_NAME_JOIN("CN1", "CAST(:CCH_COURSE_GUBUN_CODE AS TEXT)", "H.COME_COURSE")
    GOLF_CODE_NAME_JOIN("CN2", "CAST(:CCH_CHARGE_GUBUN_CODE AS TEXT)", "H.CHARGE_GUBUN")
    GOLF_CODE_NAME_JOIN("CN3", "CAST(:CCH_ROUND_GUBUN_CODE AS TEXT)", "H.ROUND_GUBUN")
    " WHERE H.SALE_DATE = :SALE_DATE AND H.PAY_YN = 'N'"
    // the print reads the rows again: the same order both times, on both engines
    " ORDER BY H.COME_COURSE, H.COME_TIME, H.LOCKER_NO, H.LOCKER_SEQ";

} // namespace

using desk::inquiryColumn;

TfrmHAS090::TfrmHAS090(QWidget* parent) : TfrmHZS000(parent), ui(std::make_unique<Ui::frmHAS090>())
{
    ui->setupUi(this);
    lblWorkDate = ui->lblWorkDate;

    const QString unpaid = QStringLiteral("미정산 금액");
    // LOCKER_SEQ is selected but gets no column, so two visits with the same locker number on one
    // day look alike in that cell. The shared group title puts both amounts under one heading.
    rgrGrid->setColumns({inquiryColumn("COME_COURSE_NAME", "코스", 70),
                         inquiryColumn("COME_TIME", "티업시간", 70),
                         inquiryColumn("COME_NAME", "내장객명", 100, Qt::AlignLeft),
                         inquiryColumn("MEMBER_NO", "회원번호", 100),
                         inquiryColumn("LOCKER_NO", "락카번호", 70),
                         inquiryColumn("CHARGE_GUBUN_NAME", "요금구분", 90),
                         inquiryColumn("ROUND_GUBUN_NAME", "라운드구분", 90),
                         inquiryColumn("ENTR_AMT", "내장금액", 100, Qt::AlignRight).withGroup(unpaid),
                         inquiryColumn("HUBL_AMT", "후불금액", 100, Qt::AlignRight).withGroup(unpaid)});
}

TfrmHAS090::~TfrmHAS090() = default;

void TfrmHAS090::bbtSearchClick()
{
    checkButton(bbtSearch);
    CheckDate(mdtWorkDate, lblWorkDate->text());
    qryQuery.setSql(QString::fromUtf8(kUnsettledSql));
    // Each head picks the code list its join takes a name from: for COME_COURSE, CHARGE_GUBUN and
    // ROUND_GUBUN, in that order.
    qryQuery.setParam(QStringLiteral("CCH_COURSE_GUBUN_CODE"), QStringLiteral("C0101"));
    qryQuery.setParam(QStringLiteral("CCH_CHARGE_GUBUN_CODE"), QStringLiteral("B0003"));
    qryQuery.setParam(QStringLiteral("CCH_ROUND_GUBUN_CODE"), QStringLiteral("H0002"));
    // Visit lines count only with this code. Lines of 50,000 with 'D' and 30,000 without it, plus
    // outlet lines of 12,000 with 'Y' and 8,000 with 'N', give 50,000 and 12,000. With no matching
    // line, COALESCE turns the empty sum into 0.
    qryQuery.setParam(QStringLiteral("LATER_PREPAY_CODE"), QStringLiteral("D"));
    qryQuery.setParam(QStringLiteral("SALE_DATE"), WorkDate);
    // The base class has to be named: a plain call would enter this override again without end.
    TfrmHZS000::bbtSearchClick();
}

void TfrmHAS090::FillPrint(TfrmHAP090& layout) const
{
    layout.label(QStringLiteral("qrlCondition")).setText(SearchedCondition(lblWorkDate->text()));
}

void TfrmHAS090::bbtPrintClick(PrintTarget target)
{
    PrintInquiry<TfrmHAP090>(*this, target, printJob(), [this](TfrmHAP090& p) { FillPrint(p); });
}
