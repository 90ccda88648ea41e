/*
 * Runs the check-in desk's main screen: two tee sheets on one side, and on the other the team of
 * the chosen tee time with its lockers, prices, charges and reservation. Entering a tee row fills
 * RsvInfo, and the loads, the pricing and the save then work from that slot. A visitor's locker is
 * first marked through the locker board and remembered in MemData_Lock; the save turns the mark
 * into use, and cancelling, deleting or closing gives it back. Inside the save the lockers come
 * first, then a walk-in's reservation, the visits, the freed lockers and the cart fee. What the
 * save learns waits in m_pending and reaches the screen's state in AfterSave, once it is
 * committed.
 */
#include "HAI010.h"
#include <QSet>
#include <algorithm>
#include "GolfPricing.h"
#include "HAI010Sql.h"
#include "Cp949.h"
#include "DataModule.h"
#include "DeskCommon.h"
#include "Errors.h"
#include "FormSupport.h"
#include "GolfLockers.h"
#include "GolfLookups.h"
#include "GolfOpeners.h"
#include "GolfQueries.h"
#include "GolfRuntime.h"
#include "HAH010.h"
#include "HAH011.h"
#include "HAH012.h"
#include "HotkeyMenu.h"
#include "HZH030.h"
#include "HZH040.h"
#include "HZH050.h"
#include "Messages.h"
#include "Routines.h"
#include "Runtime.h"
#include "SaveProtocol.h"
#include "rg/MemGridModel.h"
#include "rg/RgCodeCombo.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "rg/RgNumEdit.h"
#include "rg/TColor.h"
#include "ui_HAI010.h"
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QToolButton>
#include "SqlNames.h"

namespace hai010sql {

// The tee times of a course on a date whose state is bookable (ITEM4 'Y'),
// each with its live reservations (ITEM7 'Y'; a time booked twice shows
// twice) and whether visits exist for it. The functions run for booked
// times only: a call per row costs even for NULL on a server.
// The bookings of the day and course are read with their names and member
// counters apart and joined to the slots by time: on PostgreSQL, joined to
// every slot, the names' subqueries ran again for each of them.
const char kTeeSheetSql[] =
    "WITH CN AS MATERIALIZED"
    " (SELECT N.HEAD, N.CODE, N.CODE_NAME"
    "    FROM (SELECT ZN.HEAD, TRIM(ZN.DETAIL) AS CODE, NULLIF(ZN.DETAIL_NAME, '') AS CODE_NAME,"
    "                 ROW_NUMBER() OVER (PARTITION BY ZN.HEAD, TRIM(ZN.DETAIL)"
    "                                    ORDER BY ZN.SORT_SEQ NULLS FIRST, ZN.DETAIL) AS CODE_RANK"
    "            FROM ZX010MS ZN WHERE ZN.HEAD IN (:CCH_CHARGE_GUBUN, :CCH_VIP_YN)) N"
    "   WHERE N.CODE_RANK = 1)"
    "SELECT T.TEE_TIME,"
    "       R.GUEST_NAME AS RSV_NAME,"
    "       R.MEMBER_NO,"
    "       R.CHARGE_GUBUN_NAME,"
    "       R.VIP_YN_NAME,"
    "       CASE WHEN V.VISIT_CNT > 0 THEN 'Y' ELSE ' ' END AS VISIT_YN,"
    "       R.RSV_NO,"
    "       CASE WHEN R.RSV_NO IS NULL THEN 0 ELSE " GOLF_DEPOSIT_SQL("R.RSV_NO") " END AS RSV_AMT,"
    "       T.COURSE_CODE,"
    "       R.CHARGE_GUBUN, R.RATE_GUBUN, R.VIP_YN, R.GUEST_TYPE, R.PERSON_CNT, R.RSV_GUBUN,"
    "       R.ACCEPT_NAME, R.ACCEPT_TEL_NO, R.REMARKS,"
    "       R.GUEST_NAME,"
    "       CASE WHEN R.RSV_NO IS NULL THEN NULL ELSE FN_ZA010MS_04(R.MOBILE_NO) END AS GUEST_TEL_NO,"
    "       R.SALEINLOT_CNT"
    "  FROM CX032MS T"
    "  LEFT JOIN (SELECT B.COME_TIME, B.GUEST_NAME, B.MEMBER_NO, B.RSV_NO, B.CHARGE_GUBUN, B.RATE_GUBUN, B.VIP_YN,"
    "                    B.GUEST_TYPE, B.PERSON_CNT, B.RSV_GUBUN, B.ACCEPT_NAME, B.ACCEPT_TEL_NO, B.REMARKS,"
    "                    B.MOBILE_NO, CN1.CODE_NAME AS CHARGE_GUBUN_NAME, CN2.CODE_NAME AS VIP_YN_NAME,"
    "                    A.SALEINLOT_CNT"
    "               FROM CA020MS B"
    "               LEFT JOIN AA010MS A ON A.MEMBER_NO = SUBSTR(B.MEMBER_NO, 1, 8)"
    "               LEFT JOIN CN CN1 ON CN1.HEAD = :CCH_CHARGE_GUBUN AND CN1.CODE = TRIM(B.CHARGE_GUBUN)"
    "               LEFT JOIN CN CN2 ON CN2.HEAD = :CCH_VIP_YN AND CN2.CODE = TRIM(B.VIP_YN)"
    "              WHERE B.COME_DATE = :COME_DATE AND B.COURSE_CODE = :COURSE_CODE"
    "                AND B.STATUS_CODE IN (SELECT DETAIL FROM ZX010MS WHERE HEAD = :CCH_RSV_STATUS_CODE AND ITEM7 = 'Y')) R"
    "        ON R.COME_TIME = T.TEE_TIME"
    "  LEFT JOIN (SELECT COME_COURSE, COME_TIME, COUNT(LOCKER_NO) AS VISIT_CNT"
    "               FROM HA010MS WHERE SALE_DATE = :COME_DATE"
    "              GROUP BY COME_COURSE, COME_TIME) V"
    "        ON V.COME_COURSE = T.COURSE_CODE AND V.COME_TIME = T.TEE_TIME"
    " WHERE T.USE_DATE = :COME_DATE AND T.COURSE_CODE = :COURSE_CODE"
    "   AND T.STATUS_CODE IN (SELECT DETAIL FROM ZX010MS WHERE HEAD = :CCH_TIME_STATUS_CODE AND ITEM4 = 'Y')"
    " ORDER BY T.TEE_TIME, R.RSV_NO";

// The team of a tee slot; the last two columns keep the locker pair as loaded.
const char kVisitorSql[] =
    "SELECT COME_NAME, MEMBER_NO, LOCKER_NO, JIBUL_LOCKER_NO, CHARGE_GUBUN, RATE_GUBUN, ROUND_GUBUN,"
    "       DOME_GUBUN, SEX_GUBUN, CHECKIN_TIME, CHECKOUT_TIME, PAY_YN, COME_SEQ, LOCKER_SEQ,"
    "       JIBUL_LOCKER_SEQ, GUEST_TYPE, BUSINESS_GUBUN, DETAIL_GUBUN,"
    "       LOCKER_NO AS OLD_LOCKER_NO, LOCKER_SEQ AS OLD_LOCKER_SEQ"
    "  FROM HA010MS"
    " WHERE SALE_DATE = :SALE_DATE AND COME_COURSE = :COME_COURSE AND COME_TIME = :COME_TIME"
    " ORDER BY COME_SEQ";

// What each visit of the team was charged: its sales lines by menu kind and
// the golf outlets' post-pay lines that count into its entrance amount.
const char kChargeSql[] =
    "SELECT H.LOCKER_NO,"
    "       CAST(COALESCE((SELECT SUM(S.SALE_AMT) FROM HA020MS S"
    "                       WHERE S.SALE_DATE = H.SALE_DATE AND S.LOCKER_NO = H.LOCKER_NO"
    "                         AND S.LOCKER_SEQ = H.LOCKER_SEQ AND S.COME_COURSE = H.COME_COURSE"
    "                         AND S.COME_TIME = H.COME_TIME AND S.MENU_GUBUN = :CCD_MENU_GUBUN_GREEN_FEE), 0) AS BIGINT)"
    "         AS GREEN_FEE,"
    "       CAST(COALESCE((SELECT SUM(P.SALE_AMT) FROM HA030MS P"
    "                       WHERE P.SALE_DATE = H.SALE_DATE AND P.UPJANG_CODE = :TCC_GOLF_ETCSALE"
    "                         AND P.DECI_LOCKER_NO = H.LOCKER_NO AND P.DECI_LOCKER_SEQ = H.LOCKER_SEQ"
    "                         AND P.SALE_YN = 'Y'), 0) AS BIGINT)"
    "         AS ETC_SALE_AMT,"
    "       CAST(COALESCE((SELECT SUM(P.SALE_AMT) FROM HA030MS P"
    "                       WHERE P.SALE_DATE = H.SALE_DATE AND P.UPJANG_CODE = :TCC_GOLF_VIRTUALENTR"
    "                         AND P.DECI_LOCKER_NO = H.LOCKER_NO AND P.DECI_LOCKER_SEQ = H.LOCKER_SEQ"
    "                         AND P.SALE_YN = 'Y'), 0) AS BIGINT)"
    "         AS ENTR_AMT,"
    "       CAST(COALESCE((SELECT SUM(S.SALE_AMT) FROM HA020MS S"
    "                       WHERE S.SALE_DATE = H.SALE_DATE AND S.LOCKER_NO = H.LOCKER_NO"
    "                         AND S.LOCKER_SEQ = H.LOCKER_SEQ AND S.COME_COURSE = H.COME_COURSE"
    "                         AND S.COME_TIME = H.COME_TIME AND S.MENU_GUBUN = :CCD_MENU_GUBUN_CART_FEE), 0) AS BIGINT)"
    "         AS CART_FEE,"
    "       CAST(COALESCE((SELECT SUM(S.SALE_AMT) FROM HA020MS S"
    "                       WHERE S.SALE_DATE = H.SALE_DATE AND S.LOCKER_NO = H.LOCKER_NO"
    "                         AND S.LOCKER_SEQ = H.LOCKER_SEQ AND S.COME_COURSE = H.COME_COURSE"
    "                         AND S.COME_TIME = H.COME_TIME AND S.MENU_GUBUN = :CCD_MENU_GUBUN_RENT_FEE), 0) AS BIGINT)"
    "         AS RENT_FEE"
    "  FROM HA010MS H"
    " WHERE H.SALE_DATE = :SALE_DATE AND H.COME_COURSE = :COME_COURSE AND H.COME_TIME = :COME_TIME"
    " ORDER BY H.COME_SEQ";

// Both status parameters name the same code list, but the query reads different flags of it: ITEM7
// decides whether a reservation is live, ITEM4 whether a tee time is bookable. They stay separate
// parameters so that either list can change without touching the SQL.
void bindTeeSheet(SqlQuery& q, const QString& date, const QString& courseCode)
{
    q.setPlanOnce(true);   // its plan is the same for every day and unit, and costs more than its run
    q.setParam(QStringLiteral("COME_DATE"), date);
    q.setParam(QStringLiteral("COURSE_CODE"), courseCode);
    q.setParam(QStringLiteral("CCH_RSV_STATUS_CODE"), QStringLiteral("C0103"));
    q.setParam(QStringLiteral("CCH_TIME_STATUS_CODE"), QStringLiteral("C0103"));
    q.setParam(QStringLiteral("CCH_CHARGE_GUBUN"), QStringLiteral("B0003"));
    q.setParam(QStringLiteral("CCH_VIP_YN"), QStringLiteral("C0010"));
}

// The date, course and time select the visits, while the menu kinds and outlet codes decide which
// column an amount falls into. A sales line with another menu kind, or a post-pay line of another
// outlet, is in none of the sums.
void bindCharges(SqlQuery& q, const QString& date, const QString& courseCode, const QString& comeTime)
{
    q.setParam(QStringLiteral("SALE_DATE"), date);
    q.setParam(QStringLiteral("COME_COURSE"), courseCode);
    q.setParam(QStringLiteral("COME_TIME"), comeTime);
    q.setParam(QStringLiteral("CCD_MENU_GUBUN_GREEN_FEE"), QStringLiteral("21"));
    q.setParam(QStringLiteral("CCD_MENU_GUBUN_CART_FEE"), QStringLiteral("22"));
    q.setParam(QStringLiteral("CCD_MENU_GUBUN_RENT_FEE"), QStringLiteral("23"));
    q.setParam(QStringLiteral("TCC_GOLF_ETCSALE"), QStringLiteral("1901"));
    q.setParam(QStringLiteral("TCC_GOLF_VIRTUALENTR"), QStringLiteral("7901"));
}

} // namespace hai010sql

using namespace hai010sql;
using desk::focusIsOn;

namespace {

// The slot's reservation that the remapping reads (not cancelled; first row).
const char kReservationChargeSql[] =
    "SELECT R.MEMBER_NO, R.CHARGE_GUBUN, " GOLF_CODE_NAME_SQL("'B0003'", "R.CHARGE_GUBUN") " AS CHARGE_GUBUN_NAME"
    "  FROM CA020MS R"
    " WHERE R.COME_DATE = :COME_DATE AND R.COURSE_CODE = :COURSE_CODE AND R.COME_TIME = :COME_TIME"
    "   AND R.STATUS_CODE <> 'RC'"
    " ORDER BY R.RSV_NO"
    " LIMIT 1";

// A live golf booking restriction of the member today.
const char kRestrictionSql[] =
    "SELECT MEMBER_NO FROM CC060MS"
    " WHERE MEMBER_NO = :MEMBER_NO AND COALESCE(CANCEL_YN, 'N') <> 'Y'"
    "   AND CAST(:TODAY AS TEXT) BETWEEN LIMIT_BGN_DATE AND LIMIT_END_DATE"
    " ORDER BY LIMIT_SEQ";

const char kPackageFoodSql[] = "SELECT FOOD_YN FROM CA022MS WHERE RSV_NO = :RSV_NO ORDER BY COUPON_NO";

// Sums by locker number without its sequence, so each use of the locker on that date counts. No
// lines give 0 rather than NULL. The delete button uses it for a notice.
const char kPostPayTotalSql[] =
    "SELECT CAST(COALESCE(SUM(SALE_AMT), 0) AS BIGINT) AS SALE_AMT FROM HA030MS"
    " WHERE SALE_DATE = :SALE_DATE AND DECI_LOCKER_NO = :LOCKER_NO AND SALE_YN = 'Y'";

const char kSettlingAmountSql[] =
    "SELECT PAY_ENTR_AMT FROM HA070MS"
    " WHERE SALE_DATE = :SALE_DATE AND LOCKER_NO = :LOCKER_NO AND PAY_YN = 'N'"
    " ORDER BY LOCKER_SEQ";

// What the database holds of a team's panel: its visits, the caddie places
// of its game information, the terms of its cart fee.
const char kTeamTermsSql[] =
    "SELECT (SELECT COUNT(*) FROM HA010MS"
    "         WHERE SALE_DATE = :SALE_DATE AND COME_COURSE = :COME_COURSE AND COME_TIME = :COME_TIME) AS VISITS,"
    "       (SELECT COUNT(*) FROM HA011MS"
    "         WHERE POST_DATE = :SALE_DATE AND POST_COURSE = :COME_COURSE AND POST_TIME = :COME_TIME) AS CADDIES,"
    "       T.CART_CNT, T.CART_DC"
    "  FROM DUAL"
    "  LEFT JOIN HA013MS T ON T.SALE_DATE = :SALE_DATE AND T.COME_COURSE = :COME_COURSE AND T.COME_TIME = :COME_TIME";

// An unpaid visit of the team whose pay locker names no visit of the date.
const char kLostPayerSql[] =
    "SELECT V.LOCKER_NO FROM HA010MS V"
    " WHERE V.SALE_DATE = :SALE_DATE AND V.COME_COURSE = :COME_COURSE AND V.COME_TIME = :COME_TIME"
    "   AND V.PAY_YN = 'N' AND V.JIBUL_LOCKER_NO IS NOT NULL"
    "   AND NOT EXISTS (SELECT 1 FROM HA010MS P WHERE P.SALE_DATE = V.SALE_DATE"
    "                      AND P.LOCKER_NO = V.JIBUL_LOCKER_NO AND P.LOCKER_SEQ = V.JIBUL_LOCKER_SEQ)"
    " ORDER BY V.COME_SEQ";

const char kDivideCodeSql[] = "SELECT DIVIDE_CODE FROM HA200MS WHERE LOCKER_NO = :LOCKER_NO";

// These endings are appended to a field's caption, so "락카번호" plus the first one gives a whole
// sentence.
const QString kFirstMsg = QStringLiteral("을(를) 먼저 입력하십시오.");
const QString kExactMsg = QStringLiteral("을(를) 정확히 입력하십시오.");
const QString kClosedDayMsg = QStringLiteral("선택하신 영업일자는 마감이 완료되었습니다");

// Reservation charge kinds whose visitors copy the first visitor's kinds.
bool sharesFirstRowCharge(const TRsvInfo& rsv)
{
    // True for reservation kind "03" whatever its charge, for a charge kind in the list, and for
    // one that starts with 9: "95" matches by its first digit, "04" does not match. bbtAddClick
    // then copies the first row's five price codes into the new row.
    static const QStringList kinds = {"20", "21", "22", "30", "40", "41", "42", "43"};
    return rsv.RsvGubun == QLatin1String("03") || kinds.contains(rsv.ChargeGubun) || rsv.ChargeGubun.startsWith(u'9');
}

const QColor kActiveLabel(147, 145, 242);
const QColor kActiveTitle(224, 190, 126);
const QColor kActiveCell(251, 214, 189);
const QColor kActiveSelection(66, 136, 213);
} // namespace

// What one save has found out but may not show yet. The slot is a copy, so a walk-in's new
// reservation number stays out of RsvInfo until AfterSave; after a rollback the whole object is
// dropped and RsvInfo still describes what the database holds. The lost list is the one part used
// on failure, to forget marks that are no longer this desk's.
struct TfrmHAI010::PendingSave {
    TRsvInfo rsv;           // the slot as it will be after the commit
    QStringList claimed;    // lockers turned from "M" into "I"
    QStringList lost;       // marked lockers another desk holds now
};

// The raw pointers are borrowed from the generated form, which owns the layout; they are set
// before anything below connects to them or adds filters. Work that needs the database, such as
// filling the code combos, is left to formCreate().
TfrmHAI010::TfrmHAI010(QWidget* parent) : TfrmHZI000(parent), ui(std::make_unique<Ui::frmHAI010>())
{
    ui->setupUi(this);
    setObjectName(QString());
    mdtWorkDate = ui->mdtWorkDate;
    wlbYoil = ui->wlbYoil;
    lblWorkDate = ui->lblWorkDate;
    lblInCourse = ui->lblInCourse;
    lblOutCourse = ui->lblOutCourse;
    rgrInCourse = ui->rgrInCourse;
    rgrOutCourse = ui->rgrOutCourse;
    edtComeName = ui->edtComeName;
    edtMemberNo = ui->edtMemberNo;
    edtLockerNo = ui->edtLockerNo;
    edtLockerSeq = ui->edtLockerSeq;
    edtJibulLockerNo = ui->edtJibulLockerNo;
    edtJibulLockerSeq = ui->edtJibulLockerSeq;
    cboRound = ui->cboRound;
    cboDome = ui->cboDome;
    cboSex = ui->cboSex;
    lblSex = ui->lblSex;
    edtChargeCode = ui->edtChargeCode;
    edtRateCode = ui->edtRateCode;
    edtBusinessCode = ui->edtBusinessCode;
    edtDetailCode = ui->edtDetailCode;
    edtGuestType = ui->edtGuestType;
    wlbChargeCodeName = ui->wlbChargeCodeName;
    wlbRateCodeName = ui->wlbRateCodeName;
    wlbBusinessCodeName = ui->wlbBusinessCodeName;
    wlbDetailCodeName = ui->wlbDetailCodeName;
    wlbGuestTypeName = ui->wlbGuestTypeName;
    sbtComeName = ui->sbtComeName;
    sbtLockerNo = ui->sbtLockerNo;
    sbtChargeChange = ui->sbtChargeChange;
    wnePostCady = ui->wnePostCady;
    wnePostCart = ui->wnePostCart;
    wneCartDC = ui->wneCartDC;
    wlbTeamInfo = ui->wlbTeamInfo;
    rgrCharge = ui->rgrCharge;
    pclInfo = ui->pclInfo;
    wlbRsvNo = ui->wlbRsvNo;
    wlbRsvAmt = ui->wlbRsvAmt;
    wlbRsvCnt = ui->wlbRsvCnt;
    wlbAcceptName = ui->wlbAcceptName;
    wlbAcceptTelNo = ui->wlbAcceptTelNo;
    wlbInGuestName = ui->wlbInGuestName;
    wlbInGuestTelNo = ui->wlbInGuestTelNo;
    memRsvRemark = ui->memRsvRemark;
    chk_PkgFoodYN = ui->chk_PkgFoodYN;
    sbtRemarkSave = ui->sbtRemarkSave;
    wlbEventName = ui->wlbEventName;
    wlbEventDateFrom = ui->wlbEventDateFrom;
    wlbEventDateTo = ui->wlbEventDateTo;
    wlbGroupNo = ui->wlbGroupNo;
    wlbGroupName = ui->wlbGroupName;
    wlbEmpContractNo = ui->wlbEmpContractNo;
    wlbEmpContractName = ui->wlbEmpContractName;
    wlbEmpFacingNo = ui->wlbEmpFacingNo;
    wlbEmpFacingName = ui->wlbEmpFacingName;
    wlbEventCancelDate = ui->wlbEventCancelDate;
    wlbEventConFirmDate = ui->wlbEventConFirmDate;
    memEventRemark = ui->memEventRemark;
    sbtRoundSave = ui->sbtRoundSave;
    sbtRoundDelete = ui->sbtRoundDelete;
    bbtRent = ui->bbtRent;
    btnPkgCoupon = ui->btnPkgCoupon;
    bbtRsvInfo = ui->bbtRsvInfo;
    sbtviewprint = ui->sbtviewprint;
    sbtviewprint_All = ui->sbtviewprint_All;

    // Visitor rows: the grid only shows them, the detail controls edit them.
    const QString time = QStringLiteral("99:99;0; ");
    // The order has to match both the select list of kVisitorSql and the column constants used in
    // this code. The names matter too: the save finds LOCKER_NO, OLD_LOCKER_NO and OLD_LOCKER_SEQ
    // in the change log by name. The old pair tells where a stored visit sat when it was loaded,
    // and is not altered by editing, so a move can be recognised by comparing it with the current
    // pair.
    setFields({
        {"COME_NAME", "내장객명", FieldControl::None, 30, {}, {}, 66},
        {"MEMBER_NO", "회원번호", FieldControl::None, 10, {}, {}, 86},
        {"LOCKER_NO", "락카번호", FieldControl::None, 3, {}, {}, 50},
        {"JIBUL_LOCKER_NO", "지불락카", FieldControl::None, 3, {}, {}, 50},
        {"CHARGE_GUBUN", "요금구분", FieldControl::None, 0, {}, {}, 62},
        {"RATE_GUBUN", "할인구분", FieldControl::None, 0, {}, {}, 62},
        {"ROUND_GUBUN", "라운드구분", FieldControl::None, 0, {}, {}, 64},
        {"DOME_GUBUN", "내외구분", FieldControl::None, 0, {}, {}, 54},
        {"SEX_GUBUN", "성별", FieldControl::None, 0, {}, {}, 36},
        {"CHECKIN_TIME", "CHECK IN", FieldControl::None, 0, {}, {}, 62, {}, time},
        {"CHECKOUT_TIME", "CHECK OUT", FieldControl::None, 0, {}, {}, 68, {}, time},
        {"PAY_YN", "정산여부", FieldControl::None, 1, {}, {}, 52},
        {"COME_SEQ", "내장순번", FieldControl::None, 0, {}, Hidden},
        {"LOCKER_SEQ", "락카순번", FieldControl::None, 0, {}, Hidden},
        {"JIBUL_LOCKER_SEQ", "지불락카순번", FieldControl::None, 0, {}, Hidden},
        {"GUEST_TYPE", "우대구분", FieldControl::None, 0, {}, Hidden},
        {"BUSINESS_GUBUN", "영업구분", FieldControl::None, 0, {}, Hidden},
        {"DETAIL_GUBUN", "세부구분", FieldControl::None, 0, {}, Hidden},
        {"OLD_LOCKER_NO", "구락카번호", FieldControl::None, 3, {}, Hidden},
        {"OLD_LOCKER_SEQ", "구락카순번", FieldControl::None, 0, {}, Hidden},
    });

    // Tee sheets: 21 columns in the order of the tee-sheet query, six shown.
    auto teeColumns = [] {
        // fillTeeGrid() appends each query record by position, so a column added to the SELECT has
        // to be added here at the same place. The hidden columns are needed as well:
        // SelectTeeSlot() builds the slot and the reservation page from them without another
        // query.
        QList<ColumnSpec> c = {
            ColumnSpec{"TEE_TIME", "티업시간", 52, Qt::AlignCenter}.withMask(QStringLiteral("99:99;0; ")),
            {"RSV_NAME", "예약자", 136},
            {"MEMBER_NO", "회원번호", 84, Qt::AlignCenter},
            {"CHARGE_GUBUN_NAME", "요금구분", 64},
            {"VIP_YN_NAME", "VIP여부", 50, Qt::AlignLeft, Hidden},
            {"VISIT_YN", "내장여부", 54, Qt::AlignCenter},
            {"RSV_NO", "예약번호", 80, Qt::AlignLeft, Hidden},
            {"RSV_AMT", "예약금", 80, Qt::AlignRight, Hidden},
            {"COURSE_CODE", "코스코드", 40, Qt::AlignLeft, Hidden},
            {"CHARGE_GUBUN", "요금구분코드", 40, Qt::AlignLeft, Hidden},
            {"RATE_GUBUN", "할인구분", 40, Qt::AlignLeft, Hidden},
            {"VIP_YN", "Vip여부코드", 40, Qt::AlignLeft, Hidden},
            {"GUEST_TYPE", "우대구분", 40, Qt::AlignLeft, Hidden},
            {"PERSON_CNT", "예약인원", 40, Qt::AlignLeft, Hidden},
            {"RSV_GUBUN", "예약구분", 40, Qt::AlignLeft, Hidden},
            {"ACCEPT_NAME", "신청자명", 80, Qt::AlignLeft, Hidden},
            {"ACCEPT_TEL_NO", "신청자연락처", 80, Qt::AlignLeft, Hidden},
            {"REMARKS", "참고사항", 80, Qt::AlignLeft, Hidden},
            {"GUEST_NAME", "내장객명", 80, Qt::AlignLeft, Hidden},
            {"GUEST_TEL_NO", "내장객연락처", 80, Qt::AlignLeft, Hidden},
            {"SALEINLOT_CNT", "차수", 34, Qt::AlignCenter},
        };
        for (ColumnSpec& s : c)
            s.setReadOnly(true);
        return c;
    };
    for (RgGrid* g : {rgrInCourse, rgrOutCourse}) {
        g->setColumns(teeColumns());
        g->setEditing(false);
        g->setAllowInsert(false);
        g->setAllowDelete(false);
        g->installEventFilter(this);
        // The answer starts as false, so a handler that throws before returning leaves the key
        // marked as unused.
        g->keyDownHook = [this, g](QKeyEvent* e) {
            bool used = false;
            guard([&] { used = rgrCourseKeyDown(g, e); });
            return used;
        };
        connect(g, &RgGrid::currentRowChanged, this, [this, g](int, int) { guard([this, g] { rgrCourseRowEnter(g); }); });
        g->drawCellHook = [this, g](int row, int, bool current, QColor& fg, QColor& bg) {
            // the current tee time of the active course stands out
            if (current && row >= 0 && g == activeCourseGrid()) {
                fg = Qt::white;
                bg = kActiveSelection;
            }
        };
    }

    // Charges of the team, one row per visitor.
    const QString entrance = QStringLiteral("입장금액");
    const QString money = QStringLiteral("0,");
    // LoadCharges() appends its cells in this order. The fifth amount column, the total, is
    // computed there and not read from the database, while the footers sum the shown rows.
    rgrCharge->setColumns({
        ColumnSpec{"LOCKER_NO", "락카번호", 60, Qt::AlignCenter, ReadOnly}.withFooter(FooterKind::Text),
        ColumnSpec{"GREEN_FEE", "GREEN FEE", 78, Qt::AlignRight, ReadOnly}.withGroup(entrance).withFormat(money).withFooter(FooterKind::Sum),
        ColumnSpec{"ETC_SALE_AMT", "기타매출", 70, Qt::AlignRight, ReadOnly}.withGroup(entrance).withFormat(money).withFooter(FooterKind::Sum),
        ColumnSpec{"ENTR_AMT", "누리봄입국료", 86, Qt::AlignRight, ReadOnly}.withGroup(entrance).withFormat(money).withFooter(FooterKind::Sum),
        ColumnSpec{"TOTAL_AMT", "합계", 80, Qt::AlignRight, ReadOnly}.withGroup(entrance).withFormat(money).withFooter(FooterKind::Sum),
        ColumnSpec{"CART_FEE", "카트금액", 74, Qt::AlignRight, ReadOnly}.withFormat(money).withFooter(FooterKind::Sum),
        ColumnSpec{"RENT_FEE", "대여금액", 74, Qt::AlignRight, ReadOnly}.withFormat(money).withFooter(FooterKind::Sum),
    });
    rgrCharge->setEditing(false);
    rgrCharge->setFooterText(0, QStringLiteral("Sum"));

    wnePostCady->setRange(0, 99);
    wnePostCart->setRange(0, 99);
    wneCartDC->setRange(0, 99);
    wnePostCady->setValue(1);
    wnePostCart->setValue(1);

    // A name and a member number are kept to the bytes of their columns.
    for (QLineEdit* e : {edtComeName}) {
        // The limit counts CP949 bytes, not characters: a Hangul syllable takes two, so a limit of
        // 30 holds fifteen of them. textEdited fires for typing but not for setText(), so the
        // correction does not call itself, and a name set by code is not cut here.
        const int max = e->property("maxBytes").toInt();
        connect(e, &QLineEdit::textEdited, this, [e, max](const QString& text) {
            if (cp949::byteLength(text) > max)
                e->setText(cp949::truncateToBytes(text, max));
        });
    }

    // WorkDate follows the field at each change, before any search. The team on screen keeps its
    // own date in RsvInfo.SaleDate, which its loads and its save use.
    connect(mdtWorkDate, &QLineEdit::textChanged, this, [this] { WorkDate = mdtWorkDate->value().trimmed(); });

    onClick(sbtComeName, [this] { sbtComeNameClick(); });
    onClick(sbtLockerNo, [this] { sbtLockerNoClick(); });
    onClick(sbtChargeChange, [this] { sbtChargeChangeClick(); });
    onClick(sbtRoundSave, [this] { sbtRoundSaveClick(); });
    onClick(sbtRoundDelete, [this] { sbtRoundDeleteClick(); });
    onClick(sbtRemarkSave, [this] { sbtRemarkSaveClick(); });
    onClick(bbtRent, [this] { bbtRentClick(); });
    onClick(btnPkgCoupon, [this] { btnPkgCouponClick(); });
    onClick(bbtRsvInfo, [this] { bbtRsvInfoClick(); });
    onClick(sbtviewprint, [this] { sbtviewprintClick(); });
    onClick(sbtviewprint_All, [this] { sbtviewprint_AllClick(); });
    bbtDelete->setToolTip(QStringLiteral("삭제(락카상태)시 필히 저장하셔야 합니다"));

    // A row left with a failed row check stays current (see rgrGridRowExit).
    connect(rgrGrid, &RgGrid::beforePost, this, [this](int) {
        // The flag works once: it is cleared before the veto, so the post after this one goes
        // through. rgrGridRowExit() sets it when a row fails its check.
        if (m_refuseRowMove) {
            m_refuseRowMove = false;
            rgrGrid->veto();
        }
    });
}

TfrmHAI010::~TfrmHAI010()
{
    // Closing the screen gives up the lockers it marked for rows never saved.
    try {
        // Giving a mark back writes to the database, so it is tried only on a live connection.
        // With a transaction open, the release would belong to that transaction and be undone by
        // its rollback, so it is left out then too.
        TfrmZZD000* dm = frmZZD000();
        if (dm && dm->isConnected() && !dm->inTransaction())
            ReleaseLockerMarks();
    } catch (...) {
        // a lost connection leaves them for the locker board to free
    }
    // The hooks capture this object, and the grids, being child widgets, are destroyed after this
    // body has run. Without the reset, a late paint or key could call into a half-destroyed
    // screen.
    for (RgGrid* g : {rgrInCourse, rgrOutCourse}) {
        g->keyDownHook = nullptr;
        g->drawCellHook = nullptr;
        g->removeEventFilter(this);
    }
}

// ---- creation ------------------------------------------------------------

void TfrmHAI010::adoptUi()
{
    TfrmHZI000::adoptUi();

    // Left: the two tee sheets; right (taking what a wider window adds): the
    // team, its charges and the reservation.
    panGrid->setFixedWidth(404);
    panBody->setMinimumWidth(598);
    panBody->setMaximumWidth(QWIDGETSIZE_MAX);
    // The left part keeps its fixed width and the right part takes the extra space of a wider
    // window.
    if (auto* sub = qobject_cast<QBoxLayout*>(panSubMain->layout())) {
        sub->setStretch(0, 0);
        sub->setStretch(1, 1);
    }
    auto* gridLayout = qobject_cast<QBoxLayout*>(panGrid->layout());
    // The visitor grid moves from the left panel to the right one. It leaves its old layout before
    // the tee sheets take its place, and the new layout gives it the top position above the detail
    // fields.
    gridLayout->removeWidget(rgrGrid);
    gridLayout->insertWidget(0, ui->panTee, 1);
    auto* body = qobject_cast<QBoxLayout*>(panBody->layout());
    body->insertWidget(0, rgrGrid);
    body->addWidget(pclInfo, 1);
    rgrGrid->setParent(panBody);
    rgrGrid->show();
    // Room for the header and four rows, the most a team can have (see bbtAddClick), plus a fixed
    // 22 pixels. If the limit of four changes, this height and that of the charge grid below
    // change with it.
    rgrGrid->setFixedHeight(rgrGrid->headerLevelHeight() + 4 * rgrGrid->baseRowHeight() + 22);
    // the band over the entrance columns doubles the header, not the rows
    rgrCharge->setRowHeights(21, 10);
    rgrCharge->setFixedHeight(2 * 21 + 4 * 20 + 26);
    lblInCourse->setAutoFillBackground(true);
    lblOutCourse->setAutoFillBackground(true);
    lblInCourse->setMinimumHeight(22);
    lblOutCourse->setMinimumHeight(22);

    // Tab follows the order in which a visitor is entered. Leaving a field does work of its own:
    // the name looks up the member, the member number prices, the sex opens the locker board and
    // the pay locker finds its sequence (edtExit). A new order here therefore changes the order of
    // those steps.
    QWidget::setTabOrder(rgrGrid, edtComeName);
    QWidget::setTabOrder(edtComeName, edtMemberNo);
    QWidget::setTabOrder(edtMemberNo, cboSex);
    QWidget::setTabOrder(cboSex, edtJibulLockerNo);
    QWidget::setTabOrder(edtJibulLockerNo, cboRound);
    QWidget::setTabOrder(cboRound, cboDome);
}

void TfrmHAI010::formCreate()
{
    // The base sets up its part first; the procedure names, code lists and hot keys below build on
    // it.
    TfrmHZI000::formCreate();

    prcSaveData.setProcName(QStringLiteral("PR_HAI010_01"));
    prcGolfCharge.setProcName(QStringLiteral("PR_HZI010_01"));
    prcWalkIn.setProcName(QStringLiteral("PR_CAI020_01"));
    prcCartFee.setProcName(QStringLiteral("PR_HAI010_03"));
    // a refusal or failure of any of them ends the team's save: no savepoints
    for (StoredProc* p : {&prcSaveData, &prcWalkIn, &prcCartFee})
        p->setFailsWholeSave(true);
    prcRoundInfo.setProcName(QStringLiteral("PR_HAI010_04"));
    prcRsvRemark.setProcName(QStringLiteral("PR_HAI010_07"));
    qryQuery.setSql(QString::fromLatin1(kVisitorSql));

    MemGridModel* mem = rgrGrid->memModel();
    // The grid columns get the code lists so that they show names for codes; ShowRow() takes the
    // name labels beside the detail fields from the same lists.
    FillGridComboFromCode(*mem, colChargeGubun, QStringLiteral("B0003"));
    FillGridComboFromCode(*mem, colRateGubun, QStringLiteral("B0021"));
    FillGridComboFromCode(*mem, colGuestType, QStringLiteral("Z0006"));
    FillGridComboFromCode(*mem, colBusinessGubun, QStringLiteral("C0021"));
    FillGridComboFromCode(*mem, colDetailGubun, QStringLiteral("C0102"));
    FillComboFromCode(*cboRound, QStringLiteral("H0002"));
    FillComboFromCode(*cboDome, QStringLiteral("H0003"));
    FillComboFromCode(*cboSex, QStringLiteral("Z0008"), CodeFilter{QStringLiteral("Y")});
    // The three combos' lists are reused for their grid columns, so that the grid and the field
    // show the same text for a code. The column list is a copy, hence the setColumns() after the
    // loop; without it the change would be lost.
    QList<ColumnSpec> columns = mem->columns();
    const std::pair<int, RgCodeCombo*> combos[] = {{colRoundGubun, cboRound}, {colDomeGubun, cboDome}, {colSexGubun, cboSex}};
    for (const auto& [column, combo] : combos) {
        columns[column].items = combo->items();
        columns[column].values = combo->values();
    }
    mem->setColumns(columns);
    cboRound->setItemIndex(cboRound->count() > 1 ? 1 : 0);
    cboDome->setItemIndex(0);
    cboSex->setItemIndex(0);

    popHotkey->add(QStringLiteral("popHotkeyInCourse"), QStringLiteral("In Course"), Qt::Key_F5,
                   [this] { popHotkeyInCourseClick(); });
    popHotkey->add(QStringLiteral("popHotkeyOutCourse"), QStringLiteral("Out Course"), Qt::Key_F6,
                   [this] { popHotkeyOutCourseClick(); });
    popHotkey->add(QStringLiteral("popHotkeyRoundOK"), QStringLiteral("경기진행 정보 확정"), Qt::Key_F10,
                   [this] { popHotkeyRoundOKClick(); });
    popHotkey->add(QStringLiteral("popHotkeyRoundCancel"), QStringLiteral("경기진행 정보 취소"), Qt::Key_F11,
                   [this] { popHotkeyRoundCancelClick(); });

    SetCourseGridActive(nullptr);
    // The locker number is not typed: it comes from the locker board through sbtLockerNoClick(),
    // which marks the locker for this desk. A typed number would carry no mark, and the save would
    // refuse it in claimMarkedLockers().
    edtLockerNo->setEnabled(false);
    WorkDate = mdtWorkDate->value().trimmed();
}

// ---- tee sheets ------------------------------------------------------------

RgGrid* TfrmHAI010::courseGrid(const QString& courseCode) const
{
    // "OC" is the out course; any other code, an empty one included, falls to the in course.
    return courseCode == QLatin1String("OC") ? rgrOutCourse : rgrInCourse;
}

RgGrid* TfrmHAI010::activeCourseGrid() const
{
    return m_activeCourse;
}

// The m_selecting flag keeps the row changes caused by clearing and refilling from loading a team
// for each of them. The grid is emptied before the query runs, so after a failure it is empty and
// does not show another day's times. False means that the query failed; a day without times is a
// success with no rows.
bool TfrmHAI010::fillTeeGrid(RgGrid* grid, const QString& courseCode)
{
    QScopedValueRollback selecting(m_selecting, true);
    MemGridModel* mem = grid->memModel();
    mem->clear();
    SqlQuery q;
    q.setSql(QString::fromLatin1(kTeeSheetSql));
    bindTeeSheet(q, WorkDate, courseCode);
    try {
        q.open();
    } catch (const DbError&) {
        return false;
    }
    QueryCloser closer(q);
    mem->beginUpdate();
    for (const QStringList& record : q.rows())
        mem->appendRow(record, MemGridModel::RowLoaded);
    mem->endUpdate();
    if (mem->rowCount() > 0)
        grid->setCurrentRow(0);
    return true;
}

// Both sheets are filled before the results are combined. Joining the calls with && would leave
// the second sheet with its old content whenever the first one failed.
bool TfrmHAI010::LoadTeeSheets()
{
    const bool in = fillTeeGrid(rgrInCourse, QStringLiteral("IC"));
    const bool out = fillTeeGrid(rgrOutCourse, QStringLiteral("OC"));
    return in && out;
}

void TfrmHAI010::clearReservationPages()
{
    for (RgLabel* l : {wlbRsvNo, wlbRsvCnt, wlbAcceptName, wlbAcceptTelNo, wlbInGuestName, wlbInGuestTelNo})
        l->clear();
    wlbRsvAmt->setValue(0);
    memRsvRemark->clear();
    chk_PkgFoodYN->setChecked(false);
    for (RgLabel* l : {wlbEventName, wlbEventDateFrom, wlbEventDateTo, wlbGroupNo, wlbGroupName, wlbEmpContractNo,
                       wlbEmpContractName, wlbEmpFacingNo, wlbEmpFacingName, wlbEventCancelDate, wlbEventConFirmDate})
        l->clear();
    memEventRemark->clear();
}

// Turns the current tee row into the slot the rest of the screen works on. RsvInfo is replaced as
// a whole, so nothing of the previous slot survives in a member that is not set here. With no
// current row each cell reads as empty, and an empty ComeTime is what LoadTeamTerms() and
// ShowTeamPaidState() take as no slot. The team is loaded last because that load reads RsvInfo.
void TfrmHAI010::SelectTeeSlot(RgGrid* grid)
{
    // A focus that already sits on the cancel button means the clerk is giving up, so no new team
    // is loaded.
    if (bbtCancel->hasFocus())
        return;
    const MemGridModel* mem = grid->memModel();
    const int row = grid->currentRow();
    const auto cell = [&](int column) { return row >= 0 ? mem->cell(row, column) : QString(); };
    RsvInfo = TRsvInfo{};
    RsvInfo.SaleDate = WorkDate;
    RsvInfo.CourseCode = cell(teeCourseCode);
    RsvInfo.ComeTime = cell(teeTime);
    RsvInfo.RsvNo = cell(teeRsvNo);
    RsvInfo.RsvName = cell(teeRsvName);
    RsvInfo.MemberNo = cell(teeMemberNo);
    RsvInfo.ChargeGubun = cell(teeChargeGubun);
    RsvInfo.RateGubun = cell(teeRateGubun);
    RsvInfo.VipYn = cell(teeVipYn);
    RsvInfo.RsvGubun = cell(teeRsvGubun);

    clearReservationPages();
    wlbRsvNo->setText(RsvInfo.RsvNo);
    wlbRsvAmt->setValue(StrToInt64Safe(cell(teeRsvAmt)));
    wlbRsvCnt->setText(cell(teePersonCnt));
    wlbAcceptName->setText(cell(teeAcceptName));
    wlbAcceptTelNo->setText(cell(teeAcceptTelNo));
    memRsvRemark->setPlainText(cell(teeRemarks));
    wlbInGuestName->setText(cell(teeGuestName));
    wlbInGuestTelNo->setText(cell(teeGuestTelNo));
    if (!RsvInfo.RsvNo.isEmpty())
        chk_PkgFoodYN->setChecked(lookupText(QString::fromLatin1(kPackageFoodSql), {{QStringLiteral("RSV_NO"), RsvInfo.RsvNo}},
                                             QStringLiteral("FOOD_YN"))
                                  == QLatin1String("Y"));
    // For this reservation kind the member number field carries the event's number, which is why
    // it is passed to the event lookup. CheckVisitorRow() later reads the event's dates and states
    // back from these labels, so they are input to a check and not just display.
    if (RsvInfo.RsvGubun == QLatin1String("03")) {
        TEventInfo ev;
        GetEventInfo(RsvInfo.MemberNo, ev);
        wlbEventName->setText(ev.EventName);
        wlbEventDateFrom->setText(DashDate(ev.DateFrom));
        wlbEventDateTo->setText(DashDate(ev.DateTo));
        wlbGroupNo->setText(ev.MemberNo);
        wlbGroupName->setText(ev.MemberName);
        wlbEmpContractNo->setText(ev.EmpContractNo);
        wlbEmpContractName->setText(ev.EmpContractName);
        wlbEmpFacingNo->setText(ev.EmpFacingNo);
        wlbEmpFacingName->setText(ev.EmpFacingName);
        wlbEventCancelDate->setText(DashDate(ev.CancelDate));
        wlbEventConFirmDate->setText(DashDate(ev.ConfirmDate));
        memEventRemark->setPlainText(ev.GolfRemarks);
    }
    // Runs for a slot without a reservation too, since walk-in visits exist without one until they
    // are saved.
    LoadVisitors();
}

// Marks one sheet as active, or neither when given null. Only m_activeCourse carries meaning for
// the logic; the colours follow it. The active row's highlight is decided at paint time by
// comparing the grid with m_activeCourse, so each viewport is repainted at the end, which also
// clears the highlight from the sheet left behind.
void TfrmHAI010::SetCourseGridActive(RgGrid* active)
{
    m_activeCourse = active;
    const std::pair<RgGrid*, QLabel*> pairs[] = {{rgrInCourse, lblInCourse}, {rgrOutCourse, lblOutCourse}};
    for (const auto& [grid, label] : pairs) {
        const bool on = grid == active;
        grid->setProperty("Tag", on ? 1 : 0);
        QPalette lp = label->palette();
        lp.setColor(QPalette::Window, on ? kActiveLabel : palette().color(QPalette::Button));
        label->setPalette(lp);
        QList<ColumnSpec> columns = grid->columns();
        for (ColumnSpec& c : columns)
            c.background = on ? kActiveCell : QColor();
        grid->setColumns(columns);
        if (on) {
            grid->setTitleColors(Qt::black, kActiveTitle);
            grid->setCurrentRowColors(Qt::white, kActiveSelection);
        } else {
            const QColor face = palette().color(QPalette::Button);
            grid->setTitleColors(palette().color(QPalette::ButtonText), face);
            grid->setCurrentRowColors(palette().color(QPalette::Text), face);
        }
        grid->viewport()->update();
    }
}

// The colours change on each entry, but the team is loaded only when the clerk enters the sheet.
// Code that just puts the focus back holds m_selecting, which keeps the loaded team and its
// unsaved rows in place.
void TfrmHAI010::rgrCourseEnter(RgGrid* grid)
{
    SetCourseGridActive(grid);
    if (m_selecting)
        return;
    SelectTeeSlot(grid);
}

// A row change counts only in the active sheet and while it has the focus. Refills and row changes
// made by code fail one of these tests and load nothing.
void TfrmHAI010::rgrCourseRowEnter(RgGrid* grid)
{
    if (m_selecting || grid != m_activeCourse || !grid->hasFocus())
        return;
    SelectTeeSlot(grid);
}

// Puts the cursor back on the slot after a refill. One time can appear in several rows when it is
// booked twice, so time and reservation number are compared together first; the second search, by
// time alone, covers a reservation that is no longer listed. If the time is gone too, the current
// row stays as it is.
void TfrmHAI010::selectTeeRow(RgGrid* grid, const QString& comeTime)
{
    QScopedValueRollback selecting(m_selecting, true);
    const MemGridModel* mem = grid->memModel();
    for (int r = 0; r < mem->rowCount(); ++r) {
        if (mem->cell(r, teeTime) == comeTime && mem->cell(r, teeRsvNo) == RsvInfo.RsvNo) {
            grid->setCurrentRow(r);
            return;
        }
    }
    const int r = mem->findRow(QStringLiteral("TEE_TIME"), comeTime);
    if (r >= 0)
        grid->setCurrentRow(r);
}

// Gives a sheet the focus without loading its team: the focus event runs rgrCourseEnter(), which
// stops after the colouring while m_selecting is set.
void TfrmHAI010::focusCourseGrid(const QString& courseCode)
{
    QScopedValueRollback selecting(m_selecting, true);
    RgGrid* grid = courseGrid(courseCode);
    SetCourseGridActive(grid);
    grid->setFocus(Qt::OtherFocusReason);
}

// Keys for moving the focus and bare modifiers pass first, so that the clerk can leave the sheet
// even on a closed day. On such a day any other key is answered with the message and used up, the
// arrows included. After that F1 shows the photos of the booking member, Enter goes on to the
// visitor fields, and the rest is left to the grid.
bool TfrmHAI010::rgrCourseKeyDown(RgGrid* grid, QKeyEvent* e)
{
    const int key = e->key();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Shift || key == Qt::Key_Control
        || key == Qt::Key_Alt || key == Qt::Key_Meta)
        return false;
    if (IsDayClosed(WorkDate)) {
        MsgInfo(kClosedDayMsg);
        return true;
    }
    if (key == Qt::Key_F1 && e->modifiers() == Qt::NoModifier) {
        ShowMemberPhotos(RsvInfo.MemberNo);
        return true;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
        const MemGridModel* mem = rgrGrid->memModel();
        // Only a team that is still one unsaved row is filled from the reservation; stored
        // visitors or a second row are left alone and Enter merely moves the focus.
        if (mem->rowCount() == 1 && IsNewRow(0)) {
            rgrGrid->setCurrentRow(0);
            setControlValue(cboRound, QStringLiteral("A2"));
            // The order matters, because each field runs its change handling. A new name clears
            // the member number and a new member number clears the price codes, so name, member
            // number, charge and rate have to be set in this sequence. Setting the charge first
            // would lose it again.
            setControlText(edtComeName, RsvInfo.RsvName);
            setControlText(edtMemberNo, RsvInfo.MemberNo);
            setControlText(edtChargeCode, RsvInfo.ChargeGubun);
            setControlText(edtRateCode, RsvInfo.RateGubun);
            wnePostCart->setValue(1);
            PriceVisitor();
        }
        edtComeName->setFocus(Qt::OtherFocusReason);
        return true;
    }
    Q_UNUSED(grid);
    return false;
}

void TfrmHAI010::popHotkeyInCourseClick()
{
    if (rgrInCourse->isEnabled())
        rgrInCourse->setFocus(Qt::ShortcutFocusReason);
}

void TfrmHAI010::popHotkeyOutCourseClick()
{
    if (rgrOutCourse->isEnabled())
        rgrOutCourse->setFocus(Qt::ShortcutFocusReason);
}

// ---- the team ----------------------------------------------------------------

void TfrmHAI010::LoadVisitors()
{
    // Loads the team of the slot in RsvInfo and everything shown beside it. Marks are given back
    // only after a successful load: if it fails, the old rows may still be on screen and still
    // need their lockers. A team without visits gets one prepared row, so the clerk can type at
    // once. The terms, charges, paid state and round buttons follow in any case, so that none of
    // them shows the previous slot.
    qryQuery.setParam(QStringLiteral("SALE_DATE"), RsvInfo.SaleDate);
    qryQuery.setParam(QStringLiteral("COME_COURSE"), RsvInfo.CourseCode);
    qryQuery.setParam(QStringLiteral("COME_TIME"), RsvInfo.ComeTime);
    bool loaded = false;
    // While this is set, rgrGridRowChange() shows the row without the base's handling, so the
    // focus stays in the tee sheet.
    QScopedValueRollback loadingTeam(m_loadingTeam, true);
    try {
        loaded = LoadGrid();
    } catch (const DbError&) {
        loaded = false;
    }
    if (!loaded) {
        MsgInfo(QStringLiteral("내장정보를 불러오는중에 문제가 발생했습니다. 다시 조회하십시요"));
    } else {
        // the rows of the team left behind are gone: so are their marks
        ReleaseLockerMarks();
        if (rgrGrid->memModel()->rowCount() == 0)
            appendFirstRow();
    }
    ShowRow();
    LoadTeamTerms();
    LoadCharges();
    ShowTeamPaidState();
    setRoundButtons(HasPostAssignment(RsvInfo.SaleDate, RsvInfo.CourseCode, RsvInfo.ComeTime));
}

void TfrmHAI010::appendFirstRow()
{
    // Expects an empty grid, since it writes to row 0. Cells written here directly do not pass
    // through the detail fields; the callers run ShowRow() afterwards to bring the fields in line.
    MemGridModel* mem = rgrGrid->memModel();
    rgrGrid->appendRow();
    mem->setCell(0, colComeSeq, QStringLiteral("1"));
    mem->setCell(0, colRoundGubun, QStringLiteral("A2"));   // 18 holes, as every new visitor
}

void TfrmHAI010::LoadTeamTerms()
{
    // Reads what the database holds about the team's carts and caddies, and sets the panel and
    // m_terms to the same values. That equality is the point: cartFeeDue() later takes a
    // difference between the two as a choice of the clerk's. A value that cannot be read stays at
    // the default of TeamTerms, in both places.
    TeamTerms terms;
    if (!RsvInfo.ComeTime.isEmpty()) {
        SqlQuery& q = lookupQuery(QString::fromLatin1(kTeamTermsSql),
                                  {{QStringLiteral("SALE_DATE"), RsvInfo.SaleDate},
                                   {QStringLiteral("COME_COURSE"), RsvInfo.CourseCode},
                                   {QStringLiteral("COME_TIME"), RsvInfo.ComeTime}});
        QueryCloser closer(q);
        try {
            q.open();
        } catch (const DbError&) {
            // unread: the team counts as one whose terms are not known
        }
        // The query starts from a one-row table and joins the terms to it, so it answers with a
        // row even for a team without terms; CART_CNT is then empty and the terms count as not
        // known. After a failed open the query is not open, and the whole block is skipped.
        if (q.isOpen() && !q.eof()) {
            terms.stored = StrToInt64Safe(q.field(QStringLiteral("VISITS"))) > 0;
            const qint64 caddies = StrToInt64Safe(q.field(QStringLiteral("CADDIES")));
            if (caddies > 0)
                terms.caddies = caddies;   // the game information is confirmed
            const QString carts = q.field(QStringLiteral("CART_CNT"));
            if (terms.stored && !carts.isEmpty()) {
                terms.known = true;
                terms.carts = StrToInt64Safe(carts);
                terms.discount = StrToInt64Safe(q.field(QStringLiteral("CART_DC")));
            }
        }
    }
    // Remembered and shown from the same variable, so the panel starts out equal to what is
    // stored.
    m_terms = terms;
    wnePostCady->setValue(terms.caddies);
    wnePostCart->setValue(terms.carts);
    wneCartDC->setValue(terms.discount);
}

void TfrmHAI010::LoadCharges()
{
    // Emptied first, so a failed query leaves no amounts of another team. The total adds the three
    // entrance amounts only: 100000 green fee, 5000 other sales and 3000 entrance give 108000,
    // while cart and rental fees stay in their own columns.
    MemGridModel* mem = rgrCharge->memModel();
    mem->clear();
    SqlQuery q;
    q.setSql(QString::fromLatin1(kChargeSql));
    bindCharges(q, RsvInfo.SaleDate, RsvInfo.CourseCode, RsvInfo.ComeTime);
    try {
        q.open();
        QueryCloser closer(q);
        for (q.first(); !q.eof(); q.next()) {
            const qint64 green = StrToInt64Safe(q.field(QStringLiteral("GREEN_FEE")));
            const qint64 etc = StrToInt64Safe(q.field(QStringLiteral("ETC_SALE_AMT")));
            const qint64 entr = StrToInt64Safe(q.field(QStringLiteral("ENTR_AMT")));
            mem->appendRow({q.field(QStringLiteral("LOCKER_NO")), QString::number(green), QString::number(etc),
                            QString::number(entr), QString::number(green + etc + entr),
                            q.field(QStringLiteral("CART_FEE")), q.field(QStringLiteral("RENT_FEE"))},
                           MemGridModel::RowLoaded);
        }
    } catch (const DbError&) {
        // the grid keeps what it got
    }
    rgrCharge->setFooterText(0, QStringLiteral("Sum"));
    rgrCharge->recalcFooters();
}

void TfrmHAI010::rgrGridRowChange()
{
    // loading a team leaves the focus where the clerk is (a tee sheet)
    if (m_loadingTeam)
        ShowRow();
    else
        TfrmHZI000::rgrGridRowChange();
}

void TfrmHAI010::ShowTeamPaidState()
{
    // A paid team, or any team of a closed day, cannot be edited. The order of the tests avoids
    // the paid query when no slot is chosen. A change of price during settling is the exception,
    // see sbtChargeChangeClick().
    const bool paid = !RsvInfo.ComeTime.isEmpty() && IsTeeSlotPaid(RsvInfo.SaleDate, RsvInfo.CourseCode, RsvInfo.ComeTime);
    wlbTeamInfo->setText(paid ? QStringLiteral("정산 완료 팀") : QString());
    // a closed day stays read-only whichever team is loaded
    EnableEditButtons(!paid && !m_dayClosed);
}

void TfrmHAI010::EnableEditButtons(bool enabled)
{
    for (QPushButton* b : {bbtRent, bbtAdd, bbtDelete, bbtSave})
        b->setEnabled(enabled);
}

void TfrmHAI010::setRoundAnimating(bool on)
{
    m_roundAnimating = on;
    sbtRoundSave->setStyleSheet(on ? QStringLiteral("QPushButton { color: #c00000; font-weight: bold; }") : QString());
}

void TfrmHAI010::setRoundButtons(bool confirmed)
{
    // One of the two buttons is enabled at a time: saving while the game information is open,
    // cancelling once it is confirmed. The red text marks the step still to be done.
    sbtRoundSave->setEnabled(!confirmed);
    sbtRoundDelete->setEnabled(confirmed);
    setRoundAnimating(!confirmed);
}

void TfrmHAI010::ShowRow()
{
    // The base fills the detail fields from the current row; this adds the names beside the codes.
    // They come from the columns' code lists and not from the pricing answer, so a stored visit
    // shows its names without being priced. Without a current row the labels are emptied.
    TfrmHZI000::ShowRow();
    const MemGridModel* mem = rgrGrid->memModel();
    const int row = rgrGrid->currentRow();
    const std::pair<RgLabel*, int> names[] = {{wlbChargeCodeName, colChargeGubun}, {wlbRateCodeName, colRateGubun},
                                              {wlbGuestTypeName, colGuestType}, {wlbBusinessCodeName, colBusinessGubun},
                                              {wlbDetailCodeName, colDetailGubun}};
    for (const auto& [label, column] : names)
        label->setText(row >= 0 && row < mem->rowCount() ? mem->column(column).displayText(mem->cell(row, column)) : QString());
}

// Closes the gap a deleted row left in the sequence. Numbers are the row index plus one: after the
// second of four rows goes, the former third and fourth become 2 and 3. Each renumbered row is
// logged as changed, because otherwise the save would not write its new number.
void TfrmHAI010::RenumberComeSeq(int fromRow)
{
    MemGridModel* mem = rgrGrid->memModel();
    for (int r = qMax(0, fromRow); r < mem->rowCount(); ++r) {
        mem->setCell(r, colComeSeq, QString::number(r + 1));
        LogRow(kChanged, r);
    }
}

// The copy is needed because removeAll() destroys the list element the parameter may refer to. The
// update changes the locker only while it is still marked, so one that has come into use in the
// meantime is left as it is.
void TfrmHAI010::releaseLocker(const QString& lockerNo)
{
    const QString locker = lockerNo;   // may be an element of the list itself
    MemData_Lock.removeAll(locker);
    SetLockerStat(locker, QString::fromLatin1(kLockerMarked), QString::fromLatin1(kLockerVacant), true);
}

// The loop ends because releaseLocker() takes the number off the list before it touches the
// database. If an update throws, the lockers not yet reached stay on the list for a later call.
void TfrmHAI010::ReleaseLockerMarks()
{
    while (!MemData_Lock.isEmpty())
        releaseLocker(MemData_Lock.constFirst());
}

void TfrmHAI010::ClearChargeInfo()
{
    // Going through setControlText() empties the row's cells along with the fields.
    // CheckVisitorRow() then refuses the row for its missing charge until it has been priced
    // again.
    for (QLineEdit* e : {edtChargeCode, edtRateCode, edtBusinessCode, edtDetailCode, edtGuestType})
        setControlText(e, QString());
    for (RgLabel* l : {wlbChargeCodeName, wlbRateCodeName, wlbBusinessCodeName, wlbDetailCodeName, wlbGuestTypeName})
        l->clear();
}

bool TfrmHAI010::teamHasRows() const
{
    const MemGridModel* mem = rgrGrid->memModel();
    for (int r = 0; r < mem->rowCount(); ++r)
        if (!IsBlankRow(r))
            return true;
    return false;
}

QString TfrmHAI010::rowLocker(int row) const
{
    return rgrGrid->memModel()->cell(row, colLockerNo).trimmed();
}

void TfrmHAI010::setControlText(QLineEdit* edit, const QString& text)
{
    // textChanged runs the change handling (edtChange) and writes the cell
    if (edit->text() != text)
        edit->setText(text);
}

void TfrmHAI010::setControlValue(RgCodeCombo* combo, const QString& code)
{
    // Calls the base's handler and not this class's edtChange(), which would price the visitor for
    // a changed round. Code that sets the round therefore prices explicitly when it wants to, as
    // the Enter key in the tee sheet does.
    combo->setValue(code);
    TfrmHZI000::edtChange(combo);   // a combo set from code reports nothing itself
}

// ---- pricing -----------------------------------------------------------------

bool TfrmHAI010::GetGolfCharge(const QString& saleDate, const QString& memberNo, const QString& chargeGubun,
                               const QString& rateGubun, const QString& roundGubun, const QString& course,
                               const QString& comeTime, TChargeInfo& info)
{
    return CallGolfCharge(prcGolfCharge, saleDate, memberNo, chargeGubun, rateGubun, roundGubun, course, comeTime,
                          info);
}

void TfrmHAI010::applyCharge(const TChargeInfo& info)
{
    // Codes go through the fields, which writes them to the row's cells; names are display only.
    // No pricing starts from here, since edtChange() does not react to these five fields.
    setControlText(edtChargeCode, info.ChargeGubun);
    wlbChargeCodeName->setText(info.ChargeGubunName);
    setControlText(edtRateCode, info.RateGubun);
    wlbRateCodeName->setText(info.RateGubunName);
    setControlText(edtBusinessCode, info.BusinessGubun);
    wlbBusinessCodeName->setText(info.BusinessGubunName);
    setControlText(edtDetailCode, info.DetailGubun);
    wlbDetailCodeName->setText(info.DetailGubunName);
    setControlText(edtGuestType, info.GuestType);
    wlbGuestTypeName->setText(info.GuestTypeName);
}

// Prices the current visitor from the fields on screen and the slot in RsvInfo, then writes the
// answer over the codes it started from. The answer is shown before the message on failure, so
// what stands behind the box is already the result of this attempt.
void TfrmHAI010::PriceVisitor()
{
    TChargeInfo info;
    const bool ok = GetGolfCharge(RsvInfo.SaleDate, edtMemberNo->text(), edtChargeCode->text(), edtRateCode->text(),
                                  cboRound->value(), RsvInfo.CourseCode, RsvInfo.ComeTime, info);
    applyCharge(info);
    if (!ok)
        MsgInfo(info.Msg);
}

// After the member number is left: the slot's reservation may override the
// member number, the charge kind and the guest type.
void TfrmHAI010::remapFromReservation()
{
    SqlQuery& q = lookupQuery(QString::fromLatin1(kReservationChargeSql),
                              {{QStringLiteral("COME_DATE"), RsvInfo.SaleDate},
                               {QStringLiteral("COURSE_CODE"), RsvInfo.CourseCode},
                               {QStringLiteral("COME_TIME"), RsvInfo.ComeTime}});
    // The three values are copied and the query is closed before any field changes, because
    // setting the member number runs a lookup of its own in edtChange().
    QString rm, rc, rcName;
    {
        QueryCloser closer(q);
        q.open();
        if (!q.eof()) {
            rm = q.field(QStringLiteral("MEMBER_NO"));
            rc = q.field(QStringLiteral("CHARGE_GUBUN"));
            rcName = q.field(QStringLiteral("CHARGE_GUBUN_NAME"));
        }
    }
    if (rm.isEmpty() && rc.isEmpty())
        return;   // no reservation (a walk-in slot): pricing alone decides
    // Only the first two characters choose the case in the member step; the charge step further
    // down compares the whole charge code.
    const QString rm2 = rm.left(2);
    const QString rc2 = rc.left(2);

    // member step
    if (rm2 == QLatin1String("41")) {
        setControlText(edtMemberNo, rm);
        setControlText(edtChargeCode, rc);
        wlbChargeCodeName->setText(rcName);   // the name beside the code it now shows
        setControlText(edtGuestType, QStringLiteral("310"));
        wlbGuestTypeName->setText(rgrGrid->memModel()->column(colGuestType).pickName(QStringLiteral("310")));
    } else if (rm2 == QLatin1String("10")) {
        if (edtMemberNo->text().isEmpty()) {
            setControlText(edtChargeCode, rc);
            PriceVisitor();
        }
    } else if (rc2 == QLatin1String("20") && rm2 == QLatin1String("44")) {
        setControlText(edtMemberNo, rm);
        setControlText(edtChargeCode, rc);
        wlbChargeCodeName->setText(rcName);
        PriceVisitor();
    }

    // charge step: the charge code and its name only, no new pricing
    const QString member = edtMemberNo->text();
    if (rc == QLatin1String("88")) {
        setControlText(edtChargeCode, QStringLiteral("88"));
        wlbChargeCodeName->setText(QStringLiteral("조조할인"));
    } else if (rc == QLatin1String("04")) {
        if (!member.startsWith(QLatin1String("00"))) {
            setControlText(edtChargeCode, QStringLiteral("04"));
            wlbChargeCodeName->setText(QStringLiteral("위임장"));
        }
    } else if (rc == QLatin1String("00") || rc == QLatin1String("01")) {
        // a member's booking: whoever plays on it without being priced as a
        // member is the member's companion
        const QString priced = edtChargeCode->text();
        // Example: the booking's charge is "01" and the visitor has no member number and was
        // priced as something else, so the charge becomes "95". Had pricing answered "00" or "01",
        // or did the member number start with "00", the visitor would keep the price as a member.
        // The price code is read after the member step, which may have changed it.
        if (!member.startsWith(QLatin1String("00")) && priced != QLatin1String("00") && priced != QLatin1String("01")) {
            setControlText(edtChargeCode, QStringLiteral("95"));
            wlbChargeCodeName->setText(QStringLiteral("회원동반"));
        }
    }
}

// ---- visitor row editing ---------------------------------------------------------

void TfrmHAI010::edtChange(QWidget* control)
{
    // While a row is being shown the fields change without anybody editing them; reacting would
    // clear the member numbers and prices of stored visits.
    if (Loading)
        return;
    // Each branch drops what depended on the old value before the base records the change. A new
    // name makes the member number stale, except for numbers starting with "41", and a new member
    // number makes the price stale, except on an event's slot, where the charge does not hang on
    // the visitor. A new locker number empties its sequence, so whoever sets both has to set the
    // number first.
    if (control == edtComeName) {
        if (!edtMemberNo->text().startsWith(QLatin1String("41")))
            setControlText(edtMemberNo, QString());
        setControlValue(cboRound, QStringLiteral("A2"));
    } else if (control == edtMemberNo) {
        if (RsvInfo.RsvGubun != QLatin1String("03"))
            ClearChargeInfo();
        const QString restricted = lookupText(QString::fromLatin1(kRestrictionSql),
                                              {{QStringLiteral("MEMBER_NO"), edtMemberNo->text()},
                                               {QStringLiteral("TODAY"), TodayText()}},
                                              QStringLiteral("MEMBER_NO"));
        // The lookup gives the number back when a restriction covers today. Ten characters are
        // required, so an empty answer raises no message. The box informs only: the number stays
        // in the field.
        if (restricted.size() == 10)
            MsgError(QStringLiteral("골프 예약제한된 골프회원입니다. 확인하시기 바랍니다."));
    } else if (control == edtLockerNo) {
        setControlText(edtLockerSeq, QString());
    } else if (control == edtJibulLockerNo) {
        setControlText(edtJibulLockerSeq, QString());
    }
    TfrmHZI000::edtChange(control);
    // another round kind chosen by the clerk prices the visitor again
    if (control == cboRound)
        PriceVisitor();
}

bool TfrmHAI010::edtKeyDown(QWidget* control, QKeyEvent* e)
{
    if (control == edtComeName && e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier) {
        sbtComeNameClick();
        return true;
    }
    return TfrmHZI000::edtKeyDown(control, e);
}

void TfrmHAI010::payLockerExit()
{
    // Finds the sequence that belongs to the pay locker. The team's own rows are searched first,
    // because a colleague entered a moment ago is not in the database yet; any other locker has to
    // be an open visit of the date. When neither gives a sequence, the focus goes back to the
    // field and the sequence stays empty, which CheckVisitorRow() refuses.
    if (edtJibulLockerNo->text().isEmpty())
        setControlText(edtJibulLockerNo, edtLockerNo->text());   // pays for himself
    const QString pay = edtJibulLockerNo->text();
    if (pay.isEmpty())
        return;
    const MemGridModel* mem = rgrGrid->memModel();
    // The search runs to the end, so with two matching rows the later one counts.
    int teamRow = -1;
    for (int r = 0; r < mem->rowCount(); ++r)
        if (mem->cell(r, colLockerNo) == pay)
            teamRow = r;
    const QString seq = teamRow >= 0 ? mem->cell(teamRow, colLockerSeq) : GetOpenLockerSeq(RsvInfo.SaleDate, pay);
    if (seq.isEmpty()) {
        MsgInfo(QStringLiteral("입력하신 지불락카번호는 정산이 완료되었거나 존재하지 않는 락카번호입니다"));
        edtJibulLockerNo->setFocus(Qt::OtherFocusReason);
        return;
    }
    setControlText(edtJibulLockerSeq, seq);
}

void TfrmHAI010::comeNameExit()
{
    // With fewer than two members of that name, the lookup's answer goes straight into the member
    // number. With several the clerk has to choose, but the search opens only while the visitor
    // has no charge yet, so passing through the name of a priced visitor does not bring it up
    // again.
    const QString name = edtComeName->text();
    if (name.isEmpty())
        return;
    if (GetActiveMemberCount(name) < 2)
        setControlText(edtMemberNo, GetActiveMemberNo(name));
    else if (edtChargeCode->text().isEmpty())
        sbtComeNameClick();
}

void TfrmHAI010::edtExit(QWidget* control)
{
    // leaving for cancel, close or a tee sheet asks nothing and prices nothing
    if (focusIsOn({bbtCancel, bbtClose, rgrInCourse, rgrOutCourse}))
        return;
    // The work of leaving a field comes before the base's own exit handling. Leaving the sex opens
    // the locker board, and leaving the member number prices first and then lets the reservation
    // correct the result; in the other order, pricing would overwrite the correction.
    // m_exitSuspended switches these steps off while code moves the focus itself.
    if (!inSearchMode() && !m_exitSuspended) {
        if (control == edtJibulLockerNo)
            payLockerExit();
        else if (control == edtComeName)
            comeNameExit();
        else if (control == cboSex && !cboSex->value().isEmpty())
            sbtLockerNoClick();
        else if (control == edtMemberNo) {
            PriceVisitor();
            remapFromReservation();
        }
    }
    TfrmHZI000::edtExit(control);
}

bool TfrmHAI010::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == rgrInCourse || watched == rgrOutCourse) {
        // the tee sheets keep their own keys (the bases' Enter and arrows
        // are for the detail controls)
        if (e->type() == QEvent::FocusIn) {
            const auto reason = static_cast<QFocusEvent*>(e)->reason();
            // coming back from a box or another window is no entering
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                guard([&] { rgrCourseEnter(static_cast<RgGrid*>(watched)); });
        }
        // Calls QWidget's filter and so passes over the base classes' handling for these two
        // grids.
        return QWidget::eventFilter(watched, e);
    }
    // Several exit steps open boxes themselves. Without this test, a box would take the focus,
    // count as another exit and start the same step again.
    if (e->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        // a box or dialog taking the focus is no leaving of the field
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return QWidget::eventFilter(watched, e);
    }
    return TfrmHZI000::eventFilter(watched, e);
}

void TfrmHAI010::sbtComeNameClick()
{
    // The name is set before the member number in both branches, because a changed name clears the
    // number. Pricing runs once at the end for either branch. If the search is given up, the
    // fields keep what they held.
    QString memberNo, name = edtComeName->text(), bearer;
    if (!SearchMember(memberNo, name, bearer)) {
        edtComeName->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!bearer.isEmpty()) {
        QScopedValueRollback suspended(m_exitSuspended, true);
        setControlText(edtComeName, bearer);
        setControlText(edtMemberNo, memberNo);
    } else {
        setControlText(edtComeName, name);
        setControlText(edtMemberNo, memberNo);
        // Moving the focus leaves the name field, and its exit step would look the member up again
        // by name and could replace the one just chosen. The suspension ends with this block, so a
        // later exit of the member number works normally.
        QScopedValueRollback suspended(m_exitSuspended, true);
        edtMemberNo->setFocus(Qt::OtherFocusReason);
    }
    PriceVisitor();
}

void TfrmHAI010::sbtLockerNoClick()
{
    // Without a sex the board would not know which lockers to list. The exception ends the whole
    // action, including the row exit or save that may have led here.
    if (cboSex->value().isEmpty()) {
        MsgInfo(lblSex->text() + kExactMsg);
        cboSex->setFocus(Qt::OtherFocusReason);
        throw SilentAbort();
    }
    const QString current = edtLockerNo->text().trimmed();
    // Only a locker this desk marked is given up by the board (never another
    // desk's mark); the locker of a stored visit is freed by the save that
    // moves the visit.
    QString chosen;
    if (!ChooseLockerOnBoard(MemData_Lock.contains(current) ? current : QString(), WorkDate,
                             cboSex->currentText().trimmed(), chosen)
        || chosen.isEmpty())
        return;
    // The board has marked the new locker and given up the old mark, so the list is brought in
    // line with that. Choosing the same locker again changes nothing, and the second test keeps a
    // number from being listed twice.
    if (chosen != current) {
        if (!current.isEmpty())
            MemData_Lock.removeAll(current);
        if (!MemData_Lock.contains(chosen))
            MemData_Lock.append(chosen);
    }
    // Read before the number changes, because setting the locker number empties the sequence.
    // repointPayers() needs the old pair to find who paid to it.
    const QString currentSeq = edtLockerSeq->text();
    setControlText(edtLockerNo, chosen);
    // If the locker is not free the sequence stays empty. The number then remains visible, but
    // CheckVisitorRow() refuses the row until another locker is taken.
    if (const TLockerFreeSeq taken = GetLockerFreeAndNextSeq(RsvInfo.SaleDate, chosen); taken.Free)
        setControlText(edtLockerSeq, taken.NextSeq);
    else
        MsgInfo(QStringLiteral("입력하신 락카번호는 현재 사용중입니다"));
    // every row paying to the pair left (himself too) pays to the new one
    if (chosen != current)
        repointPayers(current, currentSeq, chosen, edtLockerSeq->text());
    if (edtJibulLockerNo->text().isEmpty()) {
        // as when the field is left empty: he pays for himself
        setControlText(edtJibulLockerNo, chosen);
        // Set after the number, which has just emptied this field.
        setControlText(edtJibulLockerSeq, edtLockerSeq->text());
    }
}

// ---- row check ---------------------------------------------------------------------

bool TfrmHAI010::CheckVisitorRow(TReturn& ret)
{
    // Checks the current row through the detail fields, not the grid, so it covers one visitor at
    // a time. The first failure decides the text and the focus. Presence is tested before length,
    // and length before the sequences, so the clerk reads about the missing value and not about
    // its consequence. The caller shows the message and stops the action.
    ret.Msg.clear();
    auto fail = [&](const QString& msg, QWidget* focus) {
        ret.Msg = msg;
        if (focus)
            focus->setFocus(Qt::OtherFocusReason);
        return false;
    };
    if (edtComeName->text().isEmpty())
        return fail(QStringLiteral("내장객명") + kFirstMsg, edtComeName);
    // No field is given for locker errors, since the locker field is disabled and could not take
    // the focus.
    if (edtLockerNo->text().isEmpty())
        return fail(QStringLiteral("락카번호") + kFirstMsg, nullptr);
    if (edtJibulLockerNo->text().isEmpty())
        return fail(QStringLiteral("지불락카번호") + kFirstMsg, edtJibulLockerNo);
    if (edtChargeCode->text().isEmpty())
        return fail(QStringLiteral("골프요금 정보가 없습니다"), edtComeName);
    if (edtLockerNo->text().size() != 3)
        return fail(QStringLiteral("락카번호") + kExactMsg, nullptr);
    if (edtJibulLockerNo->text().size() != 3)
        return fail(QStringLiteral("지불락카번호") + kExactMsg, edtJibulLockerNo);
    if (edtLockerSeq->text().isEmpty())
        return fail(QStringLiteral("사용가능한 락카번호를 입력하십시요[중복락카]"), nullptr);
    if (edtJibulLockerSeq->text().isEmpty())
        return fail(QStringLiteral("사용가능한 지불락카번호를 입력하십시요"), edtJibulLockerNo);
    // The event name is filled only for an event's slot, so other visitors skip this block. The
    // dates lose their dashes first; as eight digits, year first, they compare as text in calendar
    // order, and both end days are allowed.
    if (!wlbEventName->text().isEmpty()) {
        const QString from = UndashDate(wlbEventDateFrom->text());
        const QString to = UndashDate(wlbEventDateTo->text());
        if (WorkDate < from || WorkDate > to)
            return fail(QStringLiteral("연회기간에 벗어납니다. 대응직원에 문의하십시요"), edtComeName);
        if (!wlbEventCancelDate->text().isEmpty())
            return fail(QStringLiteral("취소된 연회입니다. 대응직원에 문의하십시요"), edtComeName);
        if (wlbEventConFirmDate->text().isEmpty())
            return fail(QStringLiteral("확정되지 않은 연회입니다. 대응직원에 문의하십시요"), edtComeName);
    }
    return true;
}

// ---- buttons of the base ---------------------------------------------------------

void TfrmHAI010::bbtSearchClick()
{
    // Each refusal throws, so the checks form a chain and nothing is loaded for a date that fails
    // one. The cheap checks of the text come before the query for the day's sheet. Only when both
    // tee sheets are in does the team part start.
    SetStatusMsg(QString());
    checkButton(bbtSearch);
    WorkDate = mdtWorkDate->value().trimmed();
    const auto refuse = [this](const QString& text) {
        MsgInfo(text);
        mdtWorkDate->setFocus(Qt::OtherFocusReason);
        throw SilentAbort();
    };
    if (WorkDate.isEmpty())
        refuse(lblWorkDate->text() + kFirstMsg);
    if (!IsValidDate8(WorkDate))
        refuse(lblWorkDate->text() + kExactMsg);
    if (!HasTeeTimeSheet(WorkDate))
        refuse(QStringLiteral("선택하신 영업일자에 예약준비 작업이 되어있지 않습니다"));
    if (!LoadTeeSheets())
        refuse(QStringLiteral("예약정보를 불러오는중에 문제가 발생했습니다. 다시 조회하십시요"));

    LoadVisitors();
    TfrmHZI000::bbtSearchClick();
    MemGridModel* mem = rgrGrid->memModel();
    // Gives an empty row from the base's search the same start as appendFirstRow(). The empty
    // sequence number shows that the row has not been prepared yet.
    if (mem->rowCount() == 1 && IsNewRow(0) && mem->cell(0, colComeSeq).isEmpty()) {
        mem->setCell(0, colComeSeq, QStringLiteral("1"));
        mem->setCell(0, colRoundGubun, QStringLiteral("A2"));
        ShowRow();
    }
    // Has to be known before the focus goes to a tee sheet below. That focus loads the first
    // slot's team, and ShowTeamPaidState() then combines this flag with the paid state; set later,
    // a closed day would come up editable.
    m_dayClosed = IsDayClosed(WorkDate);
    EnableEditButtons(!m_dayClosed);
    setRoundButtons(HasPostAssignment(RsvInfo.SaleDate, RsvInfo.CourseCode, RsvInfo.ComeTime));
    if (rgrInCourse->memModel()->rowCount() > 0)
        rgrInCourse->setFocus(Qt::OtherFocusReason);
    else if (rgrOutCourse->memModel()->rowCount() > 0)
        rgrOutCourse->setFocus(Qt::OtherFocusReason);
    edtLockerNo->setEnabled(false);
}

void TfrmHAI010::bbtAddClick()
{
    // A new row needs a complete one above it: an empty current row or a full team ends the click
    // quietly, while a row that fails its check ends it with a message.
    SetStatusMsg(QString());
    checkButton(bbtAdd);
    MemGridModel* mem = rgrGrid->memModel();
    const int current = rgrGrid->currentRow();
    if (current >= 0 && IsBlankRow(current))
        return;   // never a new row under an empty one
    if (mem->rowCount() >= 4)
        return;   // a team is four at most
    if (current >= 0) {
        TReturn ret;
        if (!CheckVisitorRow(ret)) {
            MsgInfo(ret.Msg);
            throw SilentAbort();
        }
    }
    // The base may decide not to add a row. Comparing the counts shows it, and without that the
    // defaults below would overwrite the last visitor's cells.
    const int before = mem->rowCount();
    TfrmHZI000::bbtAddClick();
    if (mem->rowCount() == before)
        return;
    // The new row is expected at the end, which makes its sequence number the row index plus one.
    // Copying starts from row 0, so a later change of the first visitor's price does not reach
    // rows already added.
    const int row = mem->rowCount() - 1;
    if (sharesFirstRowCharge(RsvInfo) && row > 0) {
        for (int column : {int(colChargeGubun), int(colRateGubun), int(colBusinessGubun), int(colDetailGubun), int(colGuestType)})
            mem->setCell(row, column, mem->cell(0, column));
    }
    mem->setCell(row, colRoundGubun, QStringLiteral("A2"));
    mem->setCell(row, colDomeGubun, QStringLiteral("1"));
    mem->setCell(row, colSexGubun, QStringLiteral("1"));
    mem->setCell(row, colComeSeq, QString::number(row + 1));
    ShowRow();
}

void TfrmHAI010::rgrGridRowExit()
{
    // Leaving for cancel, delete, save or a tee sheet needs no check here: the first two give up
    // or remove data, the save makes its own check, and a tee sheet loads another team. An empty
    // row left behind is dropped instead of being checked.
    if (focusIsOn({bbtCancel, bbtDelete, bbtSave, rgrInCourse, rgrOutCourse}) || desk::dropLeftBlankRow(*this))
        return;
    TReturn ret;
    if (!CheckVisitorRow(ret)) {
        MsgInfo(ret.Msg);
        // the grid keeps this row current: its next post is refused
        m_refuseRowMove = true;
        // The post is started on purpose so that the veto takes hold now and the grid stays on
        // this row. The reset after it covers a post that raised no signal; a flag left standing
        // would refuse some later, correct post.
        rgrGrid->post(true);
        m_refuseRowMove = false;
        throw SilentAbort();
    }
    TfrmHZI000::rgrGridRowExit();
}

void TfrmHAI010::bbtDeleteClick()
{
    SetStatusMsg(QString());
    checkButton(bbtDelete);
    MemGridModel* mem = rgrGrid->memModel();
    const int row = rgrGrid->currentRow();
    if (row < 0)
        return;
    // Read before the delete, because the pair is needed afterwards to find those who paid to it
    // and to free the locker.
    const QString locker = rowLocker(row);
    const QString lockerSeq = mem->cell(row, colLockerSeq);
    const bool last = row == mem->rowCount() - 1;
    if (!last) {
        const QString amount = lookupText(QString::fromLatin1(kPostPayTotalSql),
                                          {{QStringLiteral("SALE_DATE"), WorkDate}, {QStringLiteral("LOCKER_NO"), locker}},
                                          QStringLiteral("SALE_AMT"));
        if (StrToInt64Safe(amount) > 0)
            MsgInfo(QStringLiteral("업장후불내역이 존재합니다. 확인하시기 바랍니다."));
    }
    // The row may survive, for instance when the clerk declines. Nothing below may run then: it
    // would repoint payers and free the locker of a visitor who is still there.
    const int before = mem->rowCount();
    TfrmHZI000::bbtDeleteClick();
    if (mem->rowCount() == before)
        return;
    // whoever the deleted visitor paid for pays for himself again
    repointPayers(locker, lockerSeq, {}, {});
    if (!last)
        RenumberComeSeq(row);
    // A locker this desk marked goes back at once; the locker of a stored
    // visit is freed by the save that deletes the visit.
    if (!locker.isEmpty() && MemData_Lock.contains(locker))
        releaseLocker(locker);
    // A team keeps at least one row to type into. The fields are cleared first, since the deleted
    // visitor's values would otherwise still stand in them.
    if (mem->rowCount() == 0) {
        // nothing of the deleted visitor stays in the fields, as after a save
        ClearBody();
        appendFirstRow();
    }
    ShowRow();
}

void TfrmHAI010::repointPayers(const QString& oldNo, const QString& oldSeq, const QString& newNo, const QString& newSeq)
{
    // Moves everyone who paid to one locker use over to another, or back to themselves when no new
    // pair is given. Number and sequence are compared together, because one locker can be used
    // several times a day. Example: he and a colleague pay to 101/1 and he moves to 105/2, so both
    // rows become 105/2; if he is deleted instead, the colleague in 102/1 pays to 102/1.
    if (oldNo.isEmpty())
        return;
    MemGridModel* mem = rgrGrid->memModel();
    const int current = rgrGrid->currentRow();
    for (int r = 0; r < mem->rowCount(); ++r) {
        if (mem->cell(r, colJibulLockerNo) != oldNo || mem->cell(r, colJibulLockerSeq) != oldSeq)
            continue;
        // an empty new pair: the row's own
        const QString no = newNo.isEmpty() ? mem->cell(r, colLockerNo) : newNo;
        const QString seq = newNo.isEmpty() ? mem->cell(r, colLockerSeq) : newSeq;
        // The current row's fields hold values the grid will take later, so writing the cells
        // alone would be overwritten. The number goes first, as it empties the sequence.
        if (r == current) {
            // the edited row: through its fields, logged when it is posted
            setControlText(edtJibulLockerNo, no);
            setControlText(edtJibulLockerSeq, seq);
            continue;
        }
        mem->setCell(r, colJibulLockerNo, no);
        mem->setCell(r, colJibulLockerSeq, seq);
        LogRow(kChanged, r);
    }
}

void TfrmHAI010::bbtCancelClick()
{
    checkButton(bbtCancel);
    // The focus has to be on this button before the data goes: the exit handlers and
    // SelectTeeSlot() look for it and then skip their checks, lookups and loads.
    bbtCancel->setFocus();
    // asked before anything is cleared or given up: No changes nothing
    if (HasUnsavedChanges() && !MsgConfirm(QStringLiteral("변경된 자료가 있습니다.\r정말 취소하시겠습니까?")))
        throw SilentAbort();
    // The change log and flag are cleared before the grid, so the emptied rows do not count as
    // unsaved work. The marks go back near the end, when no row refers to them any more, and the
    // base resets its own state last.
    ChangeLog->clear();
    Modified = false;
    ClearGrid();
    for (RgGrid* g : {rgrInCourse, rgrOutCourse, rgrCharge}) {
        // Without this, emptying a sheet would count as a row change and load a team.
        QScopedValueRollback selecting(m_selecting, true);
        g->memModel()->clear();
    }
    rgrCharge->recalcFooters();
    SetCourseGridActive(nullptr);
    RsvInfo = TRsvInfo{};
    clearReservationPages();
    wlbTeamInfo->clear();
    m_dayClosed = false;
    ReleaseLockerMarks();
    TfrmHZI000::bbtCancelClick();
}

// ---- the save ------------------------------------------------------------------------

void TfrmHAI010::bbtSaveClick()
{
    checkButton(bbtSave);
    bbtSave->setFocus();   // the field being left reports its change first
    // Checks the row being edited; the others were checked when the clerk left them. With blank
    // rows only there is nothing to check, yet the save goes on, because deleted visits may be
    // waiting in the change log.
    if (teamHasRows()) {
        TReturn ret;
        if (!CheckVisitorRow(ret)) {
            MsgInfo(ret.Msg);
            throw SilentAbort();
        }
    }
    const MemGridModel* mem = rgrGrid->memModel();
    // Two visitors cannot hold one locker, and a repeated number would otherwise surface only
    // inside the transaction. Empty numbers are not compared with each other.
    QStringList lockers;
    for (int r = 0; r < mem->rowCount(); ++r) {
        if (IsBlankRow(r))
            continue;
        const QString l = rowLocker(r);
        if (!l.isEmpty() && lockers.contains(l)) {
            MsgInfo(QStringLiteral("입력하신 정보중 중복락카번호가 발견되었습니다"));
            throw SilentAbort();
        }
        lockers.append(l);
    }
    m_walkInAsked = false;
    // Prepared before the base starts its save, which calls BeforeSaveTransaction(), SaveData()
    // and AfterSave() of this class. A pending state that already exists tells SaveData() that it
    // runs for this button and not inside another caller's transaction.
    m_pending = std::make_unique<PendingSave>();
    m_pending->rsv = RsvInfo;
    m_refusal.clear();
    try {
        TfrmHZI000::bbtSaveClick();
    } catch (const SilentAbort&) {
        // rolled back: the screen is as it was, the marks are still ours
        // except a locker another desk holds now
        if (m_pending)
            for (const QString& l : std::as_const(m_pending->lost))
                MemData_Lock.removeAll(l);
        m_pending.reset();
        // The refusal text was set inside the transaction but is shown only here, after the
        // rollback, so no row stays locked while the box waits for the clerk. It is taken out of
        // the member so that it cannot appear a second time.
        const QString refusal = std::exchange(m_refusal, QString());
        if (!refusal.isEmpty())
            MsgInfo(refusal);
        throw;
    }
    m_pending.reset();
    // Reached when the last visitor was deleted and the save has gone through; the screen returns
    // to a team with one prepared row.
    if (rgrGrid->memModel()->rowCount() == 0) {
        ClearBody();
        appendFirstRow();
    }
    ShowRow();
    ShowTeamPaidState();
    setRoundButtons(HasPostAssignment(RsvInfo.SaleDate, RsvInfo.CourseCode, RsvInfo.ComeTime));
}

// The walk-in question follows the save question, before the transaction
// opens: no question is asked while it is open.
bool TfrmHAI010::BeforeSaveTransaction()
{
    // A slot without a reservation number is registered as a walk-in, and writeWalkIn() creates
    // its reservation during the save. Answering no stops the save before anything is written.
    if (RsvInfo.RsvNo.isEmpty()) {
        if (!MsgYesNo(QStringLiteral("W/I으로 등록하시겠습니까?")))
            return false;
        m_walkInAsked = true;
    }
    return true;
}

// Each stored visit once, with its last logged values: a second change of a
// moved visit would look for it under the pair it has already left.
void TfrmHAI010::collapseChangeLog()
{
    const int n = ChangeLog->rowCount();
    const int oldNo = ChangeLog->fieldIndex(QStringLiteral("OLD_LOCKER_NO"));
    const int oldSeq = ChangeLog->fieldIndex(QStringLiteral("OLD_LOCKER_SEQ"));
    if (n < 2 || oldNo < 0 || oldSeq < 0)
        return;
    // Reads the log from the end, so the first entry met for a key is the latest. Example: a visit
    // loaded at 101/1 is moved to 105 and then gets a new name; both entries carry the old pair
    // 101/1, and only the second, which already holds 105, is kept. Prepending restores the
    // original order of the entries that remain.
    QVector<QStringList> kept;
    QStringList keys;
    for (int r = n - 1; r >= 0; --r) {
        const QStringList cells = ChangeLog->rowCells(r);
        const QString key = cells.value(oldNo) + u'/' + cells.value(oldSeq);
        if (keys.contains(key))
            continue;
        keys.append(key);
        kept.prepend(cells);
    }
    ChangeLog->beginUpdate();
    ChangeLog->clear();
    for (const QStringList& cells : std::as_const(kept))
        ChangeLog->appendRow(cells, MemGridModel::RowLoaded);
    ChangeLog->endUpdate();
}

QStringList TfrmHAI010::lockersToFree() const
{
    // Collects the lockers that stored visits give up. A deleted visit frees its old locker, a
    // changed one only if it moved: 101 to 105 frees 101, while a new name frees nothing. Entries
    // without an old locker were never stored and are passed over. The kind of change stands in
    // the log's last column.
    QStringList out;
    const int no = ChangeLog->fieldIndex(QStringLiteral("LOCKER_NO"));
    const int oldNo = ChangeLog->fieldIndex(QStringLiteral("OLD_LOCKER_NO"));
    const int status = ChangeLog->columnCount() - 1;
    if (no < 0 || oldNo < 0)
        return out;
    for (int r = 0; r < ChangeLog->rowCount(); ++r) {
        const QString old = ChangeLog->cell(r, oldNo).trimmed();
        const QString st = ChangeLog->cell(r, status);
        if (old.isEmpty())
            continue;
        if (st == kDeleted || (st == kChanged && ChangeLog->cell(r, no).trimmed() != old))
            if (!out.contains(old))
                out.append(old);
    }
    return out;
}

// The first writes of the save: every locker a row takes on (a new visitor,
// or a stored one moved) must be this desk's mark and turns from "M" into
// "I" by a compare-and-set; a locker lost to another desk refuses the save.
void TfrmHAI010::claimMarkedLockers()
{
    // A stored visitor who stays in his locker needs no claim, since that locker is in use
    // already; demanding a mark for it would refuse each ordinary edit. New visitors and moved
    // ones are collected.
    const MemGridModel* mem = rgrGrid->memModel();
    QStringList needed;
    for (int r = 0; r < mem->rowCount(); ++r) {
        if (IsBlankRow(r))
            continue;
        const QString l = rowLocker(r);
        if (l.isEmpty())
            continue;
        if (IsNewRow(r) || l != mem->cell(r, colOldLockerNo).trimmed())
            needed.append(l);
    }
    // all of them this desk's marks, each once: one statement; else (or when
    // one was lost) one by one, which names the first that fails
    const bool allOurs = std::all_of(needed.cbegin(), needed.cend(), [this](const QString& l) { return MemData_Lock.contains(l); });
    // The size comparison finds repeated numbers, for which one statement could not turn a mark
    // twice. The loop below relies on a failed batch having changed nothing: it looks for the
    // marked state again, and lockers already turned would be taken for lost.
    if (allOurs && QSet<QString>(needed.cbegin(), needed.cend()).size() == needed.size()
        && SetLockerStats(needed, QString::fromLatin1(kLockerMarked), QString::fromLatin1(kLockerInUse), true)) {
        m_pending->claimed.append(needed);
        return;
    }
    for (const QString& l : std::as_const(needed)) {
        const bool ours = MemData_Lock.contains(l);
        if (ours && SetLockerStat(l, QString::fromLatin1(kLockerMarked), QString::fromLatin1(kLockerInUse), true)) {
            m_pending->claimed.append(l);
            continue;
        }
        // Only a mark this desk believed to hold is recorded as lost; bbtSaveClick() then drops it
        // from the list. Lockers claimed earlier in the loop need no undoing here, as the rollback
        // returns them to the marked state.
        if (ours)
            m_pending->lost.append(l);
        const QString now = GetLockerStat(l);
        m_refusal = QStringLiteral("락카번호 ") + l + QStringLiteral("\r\r등록중(락) 상태가 아닙니다(") + now
                    + QStringLiteral("). 다른 락카를 선택해주세요.");
        throw SilentAbort();
    }
}

void TfrmHAI010::writeWalkIn(PendingSave& pending)
{
    // Creates the reservation of a team that came without one, described by its first visitor and
    // the number of filled rows. The empty ARSV_NO asks for a new number, which comes back in the
    // same parameter and is kept in the pending slot. writeTeam() passes it on to the visits, so
    // this has to run before them.
    const MemGridModel* mem = rgrGrid->memModel();
    int visitors = 0;
    for (int r = 0; r < mem->rowCount(); ++r)
        if (!IsBlankRow(r))
            ++visitors;
    const auto first = [&](int column) { return mem->rowCount() > 0 ? mem->cell(0, column) : QString(); };
    StoredProc& p = prcWalkIn;
    p.clearParams();
    p.setParam(QStringLiteral("ARSV_NO"), QString());
    p.setParam(QStringLiteral("ASTATUS_CODE"), QStringLiteral("WI"));
    p.setParam(QStringLiteral("AACCEPT_NO"), first(colMemberNo));
    p.setParam(QStringLiteral("AMEMBER_NO"), first(colMemberNo));
    p.setParam(QStringLiteral("AGUEST_TYPE"), first(colGuestType));
    p.setParam(QStringLiteral("ACHARGE_GUBUN"), first(colChargeGubun));
    p.setParam(QStringLiteral("ARATE_GUBUN"), first(colRateGubun));
    p.setParam(QStringLiteral("ACOME_DATE"), pending.rsv.SaleDate);
    p.setParam(QStringLiteral("ACOME_TIME"), pending.rsv.ComeTime);
    p.setParam(QStringLiteral("ACOURSE_CODE"), pending.rsv.CourseCode);
    p.setParam(QStringLiteral("AGUEST_NAME"), first(colComeName));
    p.setParam(QStringLiteral("AGUEST_ID_NO"), QString());
    p.setParam(QStringLiteral("AGUEST_TEL_NO"), QStringLiteral("0000000000"));
    p.setParam(QStringLiteral("AVIP_YN"), QString());
    p.setParam(QStringLiteral("AMOBILE_NO"), QString());
    p.setParam(QStringLiteral("APERSON_CNT"), QString::number(visitors));
    p.setParam(QStringLiteral("AACCEPT_NAME"), QString());
    p.setParam(QStringLiteral("AACCEPT_TEL_NO"), QString());
    p.setParam(QStringLiteral("ARSV_GUBUN"), QStringLiteral("10"));
    p.setParam(QStringLiteral("ARSV_WAY"), QString());
    p.setParam(QStringLiteral("AAUTO_CANCEL_YN"), QString());
    p.setParam(QStringLiteral("AREMARKS"), QStringLiteral("W/I 내장"));
    setAuditParams(p, true);
    p.setParam(QStringLiteral("AEDITSTATUS"), QStringLiteral("2"));
    p.exec();
    // Any code but "0000" ends the whole save; the claimed lockers are rolled back with it.
    if (p.out(QStringLiteral("AMSGCODE")) != QLatin1String("0000"))
        throw DbError(QStringLiteral("W/I처리중에 문제가 발생했습니다 : ") + p.out(QStringLiteral("AMSG")));
    pending.rsv.RsvNo = p.out(QStringLiteral("ARSV_NO"));
    pending.rsv.VipYn = QStringLiteral("N");
    pending.rsv.RsvGubun = QStringLiteral("10");
}

QString TfrmHAI010::auditIpForCartFee() const
{
    // the fee change's locker and sequence, on the first save of its slot
    if (gAuditIpOverride.size() != 4)
        return gLocalIP;
    const MemGridModel* mem = rgrGrid->memModel();
    for (int r = 0; r < mem->rowCount(); ++r)
        if (mem->cell(r, colLockerNo) + mem->cell(r, colLockerSeq) == gAuditIpOverride)
            return gAuditIpOverride;
    return gLocalIP;
}

void TfrmHAI010::writeCartFee(const PendingSave& pending)
{
    StoredProc& p = prcCartFee;
    p.clearParams();
    p.setParam(QStringLiteral("ASALE_DATE"), pending.rsv.SaleDate);
    p.setParam(QStringLiteral("ACOME_COURSE"), pending.rsv.CourseCode);
    p.setParam(QStringLiteral("ACOME_TIME"), pending.rsv.ComeTime);
    p.setParam(QStringLiteral("ACART_CNT"), QString::number(wnePostCart->value()));
    p.setParam(QStringLiteral("ACART_DC"), QString::number(wneCartDC->value()));
    p.setParam(QStringLiteral("AU_EMP_NO"), gEmpNo);
    const QString ip = auditIpForCartFee();
    // Remembered here and acted on in AfterSave(): the override is spent only by a committed save,
    // so after a rollback the next attempt still carries it.
    m_auditIpUsed = ip != gLocalIP && ip == gAuditIpOverride;
    p.setParam(QStringLiteral("AU_IP"), ip);
    p.exec();
    const QString msg = p.out(QStringLiteral("AMSG"));
    if (!msg.isEmpty()) {
        m_refusal = msg;   // shown once the save is rolled back
        throw SilentAbort();
    }
}

bool TfrmHAI010::SaveData()
{
    // Called by another caller's transaction (not this screen's save): its
    // own pending state, dropped afterwards.
    const bool ownPending = !m_pending;
    if (ownPending) {
        m_pending = std::make_unique<PendingSave>();
        m_pending->rsv = RsvInfo;
    }
    auto dropOwn = qScopeGuard([&] {
        if (ownPending)
            m_pending.reset();
    });
    PendingSave& pending = *m_pending;
    // Cleared at each run, so that the lists describe this attempt and nothing from an earlier
    // one.
    pending.claimed.clear();
    pending.lost.clear();
    m_auditIpUsed = false;

    if (ownPending) {
        // that caller shows no box of ours: a refusal is its failure, with our text
        try {
            // A refusal raised without text is passed on as it is. One with text becomes an error
            // carrying that text, since the other caller would not know of m_refusal, and the
            // member is emptied on the way.
            return writeTeam(pending);
        } catch (const SilentAbort&) {
            if (m_refusal.isEmpty())
                throw;
            throw DbError(std::exchange(m_refusal, QString()));
        }
    }
    return writeTeam(pending);
}

bool TfrmHAI010::writeTeam(PendingSave& pending)
{
    // The order is fixed by what each step needs. Lockers come first, so a conflict with another
    // desk ends the save before anything else is written. The walk-in's number has to exist before
    // the visits refer to it. Any exception on the way leaves the undoing to the surrounding
    // transaction.
    claimMarkedLockers();
    if (pending.rsv.RsvNo.isEmpty())
        writeWalkIn(pending);

    prcSaveData.clearParams();
    prcSaveData.setParam(QStringLiteral("ASALE_DATE"), pending.rsv.SaleDate);
    prcSaveData.setParam(QStringLiteral("ACOME_COURSE"), pending.rsv.CourseCode);
    prcSaveData.setParam(QStringLiteral("ACOME_TIME"), pending.rsv.ComeTime);
    prcSaveData.setParam(QStringLiteral("ARSV_NO"), pending.rsv.RsvNo);
    prcSaveData.setParam(QStringLiteral("AVIP_YN"), pending.rsv.VipYn);
    prcSaveData.setParam(QStringLiteral("ARSV_GUBUN"), pending.rsv.RsvGubun);
    static const QStringList eventKinds = {"03", "06", "09"};
    prcSaveData.setParam(QStringLiteral("AEVENT_NO"),
                         eventKinds.contains(pending.rsv.RsvGubun) ? pending.rsv.MemberNo : QString());
    // The change log is reduced first and then read for the lockers to free and for the cart fee.
    // Both answers are taken before the base writes the rows, so they do not depend on what that
    // leaves in the log.
    collapseChangeLog();
    const QStringList freed = lockersToFree();
    const bool cartFee = cartFeeDue(teamMakeUpChanged());
    TfrmHZI000::SaveData();
    // the lockers the stored visits left, inside the save that moves them
    for (const QString& l : freed)
        SetLockerStat(l, QString::fromLatin1(kLockerInUse), QString::fromLatin1(kLockerVacant), true);
    // Checked after all rows are written, because a visitor may pay to a colleague whose row is
    // saved later than his own.
    checkPayLockers();
    if (cartFee)
        writeCartFee(pending);
    return true;
}

void TfrmHAI010::checkPayLockers()
{
    // Looks for an unpaid visitor whose pay locker and sequence match no visit of that date, for
    // example after the payer was deleted or moved by another desk. The query reads the rows this
    // transaction has just written, and throwing takes them all back.
    const QString lost = lookupText(QString::fromLatin1(kLostPayerSql),
                                    {{QStringLiteral("SALE_DATE"), m_pending->rsv.SaleDate},
                                     {QStringLiteral("COME_COURSE"), m_pending->rsv.CourseCode},
                                     {QStringLiteral("COME_TIME"), m_pending->rsv.ComeTime}},
                                    QStringLiteral("LOCKER_NO"));
    if (lost.isEmpty())
        return;
    m_refusal = QStringLiteral("지불락카번호") + kExactMsg;   // shown once the save is rolled back
    throw SilentAbort();
}

bool TfrmHAI010::teamMakeUpChanged() const
{
    // True when a stored visitor leaves the team or a new one joins. Changing a name, price or
    // locker keeps the number of players and does not count.
    const int status = ChangeLog->columnCount() - 1;
    for (int r = 0; r < ChangeLog->rowCount(); ++r)
        if (ChangeLog->cell(r, status) == kDeleted)
            return true;
    return HasFilledNewRow();
}

bool TfrmHAI010::cartFeeDue(bool makeUpChanged) const
{
    // The panel may show what another team left in it: what the team holds
    // is rewritten only by a choice of the clerk's.
    if (!m_terms.stored || wnePostCart->value() != m_terms.carts || wneCartDC->value() != m_terms.discount)
        return true;
    if (!m_terms.known)
        return false;
    return makeUpChanged || wnePostCady->value() != m_terms.caddies || auditIpForCartFee() != gLocalIP;
}

bool TfrmHAI010::AfterSave()
{
    // committed: the slot (a walk-in now has its number), the marks and the
    // fee change's audit value take their new state
    if (m_pending) {
        // The slot is taken over first, because the reloads below read it and selectTeeRow() looks
        // for the new reservation number. Claimed lockers leave the list before
        // ReleaseLockerMarks(), which then gives back only marks no saved row used, such as that
        // of a visitor whose row was dropped.
        RsvInfo = m_pending->rsv;
        for (const QString& l : std::as_const(m_pending->claimed))
            MemData_Lock.removeAll(l);
    }
    ReleaseLockerMarks();   // none left that a row still holds
    if (m_auditIpUsed)
        gAuditIpOverride.clear();
    m_auditIpUsed = false;
    LoadTeamTerms();
    LoadCharges();
    // The sheets are read again so that the visit flag and a walk-in's reservation appear. Focus
    // and row are restored without loading the team, which the base's AfterSave() still has to
    // deal with.
    LoadTeeSheets();
    focusCourseGrid(RsvInfo.CourseCode);
    selectTeeRow(courseGrid(RsvInfo.CourseCode), RsvInfo.ComeTime);
    return TfrmHZI000::AfterSave();
}

// ---- side tools ------------------------------------------------------------------------

bool TfrmHAI010::SaveRoundInfo(const QString& status, QString& msg)
{
    // The status tells the procedure what to do: the callers send "2" to confirm and "3" to
    // cancel. Success is an empty message; otherwise msg holds the text for the clerk, the
    // procedure's own or the general one after an exception.
    try {
        StoredProc& p = prcRoundInfo;
        p.clearParams();
        p.setParam(QStringLiteral("APOST_DATE"), RsvInfo.SaleDate);
        p.setParam(QStringLiteral("APOST_COURSE"), RsvInfo.CourseCode);
        p.setParam(QStringLiteral("APOST_TIME"), RsvInfo.ComeTime);
        p.setParam(QStringLiteral("APOST_CADY_CNT"), QString::number(wnePostCady->value()));
        p.setParam(QStringLiteral("APOST_CART_CNT"), QString::number(wnePostCart->value()));
        p.setParam(QStringLiteral("APOST_STATUS"), status);
        p.setParam(QStringLiteral("AU_EMP_NO"), gEmpNo);
        p.setParam(QStringLiteral("AU_IP"), gLocalIP);
        p.exec();
        msg = p.out(QStringLiteral("AMSG"));
    } catch (const std::exception&) {
        msg = QStringLiteral("경기진행정보 생성중 오류가 발생했습니다");
        return false;
    }
    return msg.isEmpty();
}

void TfrmHAI010::sbtRoundSaveClick()
{
    checkButton(sbtRoundSave);
    QString msg;
    // The buttons switch only after success, so a refused confirmation can be repeated.
    if (!SaveRoundInfo(QStringLiteral("2"), msg)) {
        MsgInfo(msg);
        return;
    }
    MsgInfo(QStringLiteral("경기진행정보가 정상적으로 확정처리 되었습니다"));
    setRoundButtons(true);
}

void TfrmHAI010::sbtRoundDeleteClick()
{
    checkButton(sbtRoundDelete);
    QString msg;
    // As with confirming, a refusal leaves the cancel button enabled and the state shown
    // unchanged.
    if (!SaveRoundInfo(QStringLiteral("3"), msg)) {
        MsgInfo(msg);
        return;
    }
    MsgInfo(QStringLiteral("경기진행정보가 정상적으로 취소처리 되었습니다"));
    setRoundButtons(false);
}

void TfrmHAI010::popHotkeyRoundOKClick()
{
    checkButton(sbtRoundSave);
    sbtRoundSaveClick();
}

void TfrmHAI010::popHotkeyRoundCancelClick()
{
    checkButton(sbtRoundDelete);
    sbtRoundDeleteClick();
}

void TfrmHAI010::sbtRemarkSaveClick()
{
    checkButton(sbtRemarkSave);
    const QString remark = memRsvRemark->toPlainText();
    if (remark.isEmpty()) {
        MsgInfo(QStringLiteral("저장할 참고사항을 먼저 입력하십시요"));
        return;
    }
    // Reads the sheets again, because the remark shown for a slot comes from a hidden tee-sheet
    // column; without it, returning to the row would bring back the old text. The team grid is not
    // reloaded, so rows being edited stay as they are.
    const auto reload = [this] {
        LoadTeeSheets();
        focusCourseGrid(RsvInfo.CourseCode);
        selectTeeRow(courseGrid(RsvInfo.CourseCode), RsvInfo.ComeTime);
    };
    try {
        runSave(objectName(), [&] {
            StoredProc& p = prcRsvRemark;
            p.clearParams();
            p.setParam(QStringLiteral("ARSV_NO"), RsvInfo.RsvNo);
            p.setParam(QStringLiteral("AREMARKS"), remark);
            p.setParam(QStringLiteral("AFOOD_YN"), chk_PkgFoodYN->isChecked() ? QStringLiteral("Y") : QString());
            setAuditParams(p, true);
            p.exec();
        });
    } catch (const SilentAbort&) {
        // After a failed save the sheets are read again too, and the abort is passed on so that
        // the button's action ends there.
        reload();
        throw;
    }
    reload();
}

void TfrmHAI010::bbtRentClick()
{
    checkButton(bbtRent);
    const MemGridModel* mem = rgrGrid->memModel();
    const int row = rgrGrid->currentRow();
    // Rentals are attached to a stored visit by locker and sequence, so a row that lacks a name or
    // locker, or has not been saved yet, is turned away. The dialog gets the slot and the visitor
    // before it is shown, and the charges are read again only if it was accepted.
    if (row < 0 || mem->cell(row, colComeName).isEmpty() || rowLocker(row).isEmpty()) {
        MsgInfo(QStringLiteral("내장객명, 락카번호를 먼저 등록후 처리하십시요"));
        return;
    }
    if (IsNewRow(row)) {
        MsgInfo(QStringLiteral("현재 편집중인 자료입니다. 저장후 처리하십시요"));
        return;
    }
    std::unique_ptr<TfrmHZH030> dlg(createForm<TfrmHZH030>());
    dlg->SaleDate = RsvInfo.SaleDate;
    dlg->ComeCourse = RsvInfo.CourseCode;
    dlg->ComeTime = RsvInfo.ComeTime;
    dlg->LockerNo = mem->cell(row, colLockerNo);
    dlg->LockerSeq = mem->cell(row, colLockerSeq);
    dlg->GuestType = mem->cell(row, colGuestType);
    dlg->MemberNo = mem->cell(row, colMemberNo);
    dlg->wlbLockerNo->setText(dlg->LockerNo);
    dlg->wlbComeName->setText(mem->cell(row, colComeName));
    if (dlg->showModal() == QDialog::Accepted)
        LoadCharges();
}

void TfrmHAI010::sbtChargeChangeClick()
{
    // Cleared at the start, so that an attempt broken off earlier cannot mark this team's next
    // cart fee.
    gAuditIpOverride.clear();
    if (edtComeName->text().isEmpty()) {
        MsgInfo(QStringLiteral("내장객명 등록후 처리하십시요"));
        return;
    }
    if (edtChargeCode->text().isEmpty()) {
        MsgInfo(QStringLiteral("요금설정후 처리하십시요"));
        return;
    }
    const QString locker = edtLockerNo->text();
    const QString settling = lookupText(QString::fromLatin1(kSettlingAmountSql),
                                        {{QStringLiteral("SALE_DATE"), WorkDate}, {QStringLiteral("LOCKER_NO"), locker}},
                                        QStringLiteral("PAY_ENTR_AMT"));
    // A locker with an amount being settled needs the clerk's consent. The save button is then
    // enabled although the paid state may have disabled it, and the locker with its sequence is
    // kept for auditIpForCartFee(), for example "101" and "2" as "1012".
    if (StrToInt64Safe(settling) > 0) {
        if (!MsgYesNo(QStringLiteral("정산중인 락카입니다. 요금변경 하시겠습니까?")))
            return;
        bbtSave->setEnabled(true);
        gAuditIpOverride = locker + edtLockerSeq->text();
    }

    std::unique_ptr<TfrmHZH050> dlg(createForm<TfrmHZH050>());
    FillComboFromCode(*dlg->cboRound, QStringLiteral("H0002"));
    FillComboFromCode(*dlg->cboCharge, QStringLiteral("B0003"));
    FillComboFromCode(*dlg->cboRate, QStringLiteral("B0021"));
    // The dialog gets the present codes twice: in its combos, where the clerk changes them, and in
    // the Before fields, which keep the starting point.
    dlg->cboRound->setValue(cboRound->value());
    dlg->cboCharge->setValue(edtChargeCode->text());
    dlg->cboRate->setValue(edtRateCode->text());
    dlg->wlbComeName->setText(edtComeName->text());
    dlg->wlbMemberNo->setText(edtMemberNo->text());
    dlg->SaleDate = RsvInfo.SaleDate;
    dlg->ComeCourse = RsvInfo.CourseCode;
    dlg->ComeTime = RsvInfo.ComeTime;
    dlg->LockerNo = locker;
    dlg->LockerSeq = edtLockerSeq->text();
    dlg->ComeName = edtComeName->text();
    dlg->MemberNo = edtMemberNo->text();
    dlg->GuestType = edtGuestType->text();
    dlg->BeforeBusinessGubun = edtBusinessCode->text();
    dlg->BeforeChargeGubun = edtChargeCode->text();
    dlg->BeforeRateGubun = edtRateCode->text();
    dlg->BeforeRoundGubun = cboRound->value();
    dlg->BeforeDetailGubun = edtDetailCode->text();
    dlg->ConnectComboChanges();   // only now: the preset prices nothing
    if (dlg->showModal() != QDialog::Accepted)
        return;
    // The round is set without pricing, and the dialog's own answer is then applied. Pricing again
    // here could replace what the clerk has just confirmed. The change reaches the database with
    // the team's next save.
    setControlValue(cboRound, dlg->cboRound->value());
    applyCharge(dlg->ChargeInfo);
}

void TfrmHAI010::btnPkgCouponClick()
{
    checkButton(btnPkgCoupon);
    std::unique_ptr<TfrmHAH011> dlg(createForm<TfrmHAH011>());
    dlg->RsvNo = wlbRsvNo->text();
    dlg->showModal();
}

void TfrmHAI010::bbtRsvInfoClick()
{
    checkButton(bbtRsvInfo);
    ShowReservationCheck();
}

void TfrmHAI010::PrintLockerTag(const QString& name, const QString& lockerNo)
{
    // A row without a locker prints nothing, which lets the print-all button pass over unfinished
    // rows. The tag says in course unless the out sheet is the active one, so that is also the
    // answer while no sheet is active.
    if (lockerNo.trimmed().isEmpty())
        return;
    ::PrintLockerTag(WorkDate, name, lockerNo.trimmed(), activeCourseGrid() != rgrOutCourse, RsvInfo.ComeTime);
}

void TfrmHAI010::sbtviewprintClick()
{
    checkButton(sbtviewprint);
    const int row = rgrGrid->currentRow();
    if (row < 0)
        return;
    const QString locker = rowLocker(row);
    // Compared as text, which matches the numeric order for three-digit numbers: "399" prints,
    // "400" does not. An empty number sorts below and is skipped later in PrintLockerTag().
    if (locker >= QLatin1String("400")) {
        MsgError(QStringLiteral("400번부터는 출력할수 없습니다."));
        return;
    }
    PrintLockerTag(rgrGrid->memModel()->cell(row, colComeName), locker);
}

void TfrmHAI010::sbtviewprint_AllClick()
{
    checkButton(sbtviewprint_All);
    const MemGridModel* mem = rgrGrid->memModel();
    const int row = rgrGrid->currentRow();
    // A current row at "400" or above stops the whole run with a message. Otherwise the loop
    // prints each row below that limit and passes silently over the others.
    if (row >= 0 && rowLocker(row) >= QLatin1String("400")) {
        MsgError(QStringLiteral("400번부터는 출력할수 없습니다."));
        return;
    }
    for (int r = 0; r < mem->rowCount(); ++r)
        if (rowLocker(r) < QLatin1String("400"))
            PrintLockerTag(mem->cell(r, colComeName), rowLocker(r));
}
