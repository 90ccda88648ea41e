/*
 * Fills the grid with the rental lines of a range of business days and prints what was searched. A
 * search checks the from-date, loads one union query with its parameters and hands over to the
 * base class. The query returns detail rows and subtotal rows in one sorted result, so the grid
 * needs no grouping of its own. Printing passes a callback that writes the date line onto the
 * layout.
 */
#include "HAS080.h"
#include "DeskCommon.h"
#include "GolfRuntime.h"
#include "HAP080.h"
#include "HotkeyMenu.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "ui_HAS080.h"
#include <QLabel>

namespace {

// The rental lines of the range with the visit's name and member number,
// and per visit one '소계' row with their sums. SORT_KEY puts the subtotal
// before its lines on every engine (an empty locker sorts differently on
// each); LINE_SEQ keeps the lines in the order they were written.
const char kRentalsSql[] =
    "SELECT X.SALE_DATE, X.LOCKER_NO, X.LOCKER_SEQ, X.SORT_KEY, X.LINE_SEQ, X.DSP_LOCKER_NO,"
    "       X.COME_NAME, X.MEMBER_NO, X.COME_COURSE, X.DSP_COME_TIME, X.MENU_CODE, X.MENU_NAME,"
    "       X.SALE_QTY, X.UNIT_AMT, X.SALE_AMT"
    "  FROM (SELECT L.SALE_DATE, L.LOCKER_NO, L.LOCKER_SEQ, 1 AS SORT_KEY, L.LINE_SEQ,"
    "               L.LOCKER_NO AS DSP_LOCKER_NO, H.COME_NAME, H.MEMBER_NO, H.COME_COURSE,"
    "               SUBSTR(COALESCE(H.COME_TIME, ''), 1, 2) || ':' || SUBSTR(COALESCE(H.COME_TIME, ''), 3, 2)"
    "                 AS DSP_COME_TIME,"
    "               L.MENU_CODE, M.MENU_NAME, FN_FMT_AMT(L.SALE_QTY) AS SALE_QTY,"
    "               FN_FMT_AMT(L.UNIT_AMT) AS UNIT_AMT, FN_FMT_AMT(L.SALE_AMT) AS SALE_AMT"
    "          FROM HA020MS L"
    "          JOIN JB010MS M ON M.UPJANG_CODE = :TCC_GOLF_UPJANG_CODE AND M.MENU_CODE = L.MENU_CODE"
    "          JOIN HA010MS H ON H.SALE_DATE = L.SALE_DATE AND H.LOCKER_NO = L.LOCKER_NO"
    "                        AND H.LOCKER_SEQ = L.LOCKER_SEQ"
    "         WHERE L.SALE_DATE BETWEEN :SALE_DATE AND :SALE_DATE_TO"
    "           AND L.MENU_GUBUN = :CCD_MENU_GUBUN_RENT_FEE"
    "        UNION ALL"
    "        SELECT L.SALE_DATE, L.LOCKER_NO, L.LOCKER_SEQ, 0, 0,"
    "               NULL, NULL, NULL, NULL, NULL, NULL, '소계', FN_FMT_AMT(SUM(L.SALE_QTY)),"
    "               FN_FMT_AMT(SUM(L.UNIT_AMT)), FN_FMT_AMT(SUM(L.SALE_AMT))"
    "          FROM HA020MS L"
    "          JOIN JB010MS M ON M.UPJANG_CODE = :TCC_GOLF_UPJANG_CODE AND M.MENU_CODE = L.MENU_CODE"
    "          JOIN HA010MS H ON H.SALE_DATE = L.SALE_DATE AND H.LOCKER_NO = L.LOCKER_NO"
    "                        AND H.LOCKER_SEQ = L.LOCKER_SEQ"
    "         WHERE L.SALE_DATE BETWEEN :SALE_DATE AND :SALE_DATE_TO"
    "           AND L.MENU_GUBUN = :CCD_MENU_GUBUN_RENT_FEE"
    "         GROUP BY L.SALE_DATE, L.LOCKER_NO, L.LOCKER_SEQ) X"
    " ORDER BY X.SALE_DATE, X.LOCKER_NO, X.LOCKER_SEQ, X.SORT_KEY, X.LINE_SEQ";

} // namespace

using desk::inquiryColumn;

TfrmHAS080::TfrmHAS080(QWidget* parent) : TfrmHZS000(parent), ui(std::make_unique<Ui::frmHAS080>())
{
    ui->setupUi(this);
    // The pointer can be taken only after setupUi has created the label; the search and print
    // handlers read its text.
    lblWorkDate = ui->lblWorkDate;

    // Each field name has to match an alias of the query. A subtotal row keeps its locker in
    // LOCKER_NO for sorting but has NULL in DSP_LOCKER_NO, so it shows no locker. Its unit price
    // is a plain sum too: lines of 2 at 5,000 and 1 at 3,000 give 3, 8,000 and 13,000.
    rgrGrid->setColumns({inquiryColumn("SALE_DATE", "영업일자", 90).withMask(kDateMask),
                         inquiryColumn("DSP_LOCKER_NO", "락카번호", 70),
                         inquiryColumn("COME_NAME", "내장객명", 100, Qt::AlignLeft),
                         inquiryColumn("MEMBER_NO", "회원번호", 100),
                         inquiryColumn("COME_COURSE", "코스", 50),
                         inquiryColumn("DSP_COME_TIME", "티업시간", 70),
                         inquiryColumn("MENU_CODE", "대여메뉴코드", 100),
                         inquiryColumn("MENU_NAME", "대여메뉴명", 150, Qt::AlignLeft),
                         inquiryColumn("SALE_QTY", "수량", 60, Qt::AlignRight),
                         inquiryColumn("UNIT_AMT", "단가", 100, Qt::AlignRight),
                         inquiryColumn("SALE_AMT", "금액", 100, Qt::AlignRight)});
}

// Defined here because unique_ptr needs the complete Ui type to delete it, and the header only
// forward-declares that type.
TfrmHAS080::~TfrmHAS080() = default;

void TfrmHAS080::bbtSearchClick()
{
    checkButton(bbtSearch);
    // the to-date goes to the query as it stands
    CheckDate(mdtWorkDate, lblWorkDate->text());
    qryQuery.setSql(QString::fromUtf8(kRentalsSql));
    // Both halves of the union use the same parameters and joins, so a rental line is summed
    // exactly when it is listed; one without its menu or visit row drops out of both.
    qryQuery.setParam(QStringLiteral("TCC_GOLF_UPJANG_CODE"), kGolfUpjangCode);
    qryQuery.setParam(QStringLiteral("CCD_MENU_GUBUN_RENT_FEE"), QStringLiteral("23"));
    qryQuery.setParam(QStringLiteral("SALE_DATE"), WorkDate);
    // BETWEEN includes both ends; a to-date before the from-date finds no rows.
    qryQuery.setParam(QStringLiteral("SALE_DATE_TO"), WorkDateTo);
    TfrmHZS000::bbtSearchClick();
}

void TfrmHAS080::FillPrint(TfrmHAP080& layout) const
{
    layout.label(QStringLiteral("qrlCondition")).setText(SearchedCondition(lblWorkDate->text()));
}

void TfrmHAS080::bbtPrintClick(PrintTarget target)
{
    PrintInquiry<TfrmHAP080>(*this, target, printJob(), [this](TfrmHAP080& p) { FillPrint(p); });
}
