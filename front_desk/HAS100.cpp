/*
 * Shows a day's tee sheet with the bookings of the IN and OUT course side by side, prints it with
 * counts of the day, and opens the reservation report for a date. The search query starts from the
 * distinct tee times, so a time without a booking still has its row. Printing fills the layout
 * through a callback, which reads the counts with a second query for the date that was searched,
 * not the one now typed. The report button depends on neither and takes the date edit as it is.
 */
#include "HAS100.h"
#include "DeskCommon.h"
#include "HAP100.h"
#include "HAR100.h"
#include "HotkeyMenu.h"
#include "rg/ColumnSpec.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "ui_HAS100.h"
#include <QLabel>
#include <QPushButton>

namespace {

// The date's tee times, one row per time and part, with the live booking of
// each course at that time. LINE_CUT marks the earliest tee time of the
// second part (the print draws its line above that row).
const char kReservationSql[] =
    "SELECT T.TEE_TIME, T.BU_CODE,"
    "       SUBSTR(T.TEE_TIME, 1, 2) || ':' || SUBSTR(T.TEE_TIME, 3, 2) AS DSP_TEE_TIME,"
    "       FN_GET_CODE_NAME(CAST(:CCH_DETAIL_GUBUN AS TEXT), T.BU_CODE) AS BU_NAME,"
    "       L.LINE_CUT,"
    "       I.GUEST_NAME AS IN_GUEST_NAME, I.MEMBER_NO AS IN_MEMBER_NO,"
    "       FN_GET_CODE_NAME(CAST(:CCH_CHARGE_GUBUN AS TEXT), I.CHARGE_GUBUN) AS IN_CHARGE_NAME,"
    "       I.REMARKS AS IN_REMARKS,"
    "       O.GUEST_NAME AS OUT_GUEST_NAME, O.MEMBER_NO AS OUT_MEMBER_NO,"
    "       FN_GET_CODE_NAME(CAST(:CCH_CHARGE_GUBUN AS TEXT), O.CHARGE_GUBUN) AS OUT_CHARGE_NAME,"
    "       O.REMARKS AS OUT_REMARKS"
    "  FROM (SELECT DISTINCT TEE_TIME, BU_CODE FROM CX032MS WHERE USE_DATE = :COME_DATE) T"
    "  LEFT JOIN (SELECT MIN(TEE_TIME) AS LINE_CUT FROM CX032MS"
    "              WHERE USE_DATE = :COME_DATE AND BU_CODE = :CCD_2BU_CODE) L"
    "         ON L.LINE_CUT = T.TEE_TIME AND T.BU_CODE = :CCD_2BU_CODE"
    "  LEFT JOIN (SELECT R.COME_TIME, R.GUEST_NAME, R.MEMBER_NO, R.CHARGE_GUBUN, R.REMARKS"
    "               FROM CA020MS R"
    "               JOIN ZX010MS S ON S.HEAD = :CCH_RSV_STATUS_CODE AND TRIM(S.DETAIL) = R.STATUS_CODE"
    "                             AND S.ITEM7 = 'Y'"
    "              WHERE R.COME_DATE = :COME_DATE AND R.COURSE_CODE = :CCD_IN_COURSE) I"
    "         ON I.COME_TIME = T.TEE_TIME"
    "  LEFT JOIN (SELECT R.COME_TIME, R.GUEST_NAME, R.MEMBER_NO, R.CHARGE_GUBUN, R.REMARKS"
    "               FROM CA020MS R"
    "               JOIN ZX010MS S ON S.HEAD = :CCH_RSV_STATUS_CODE AND TRIM(S.DETAIL) = R.STATUS_CODE"
    "                             AND S.ITEM7 = 'Y'"
    "              WHERE R.COME_DATE = :COME_DATE AND R.COURSE_CODE = :CCD_OUT_COURSE) O"
    "         ON O.COME_TIME = T.TEE_TIME"
    " ORDER BY T.TEE_TIME, T.BU_CODE";

// The print's counts of a date: tee times of the sheet, live bookings by the
// part of their slot and in all, member bookings not cancelled.
const char kCountSql[] =
    "SELECT (SELECT COUNT(*) FROM CX032MS WHERE USE_DATE = :COME_DATE) AS RSV_PAS_COUNT,"
    "       (SELECT COUNT(*) FROM CA020MS R"
    "          JOIN ZX010MS S ON S.HEAD = :CCH_RSV_STATUS_CODE AND TRIM(S.DETAIL) = R.STATUS_CODE AND S.ITEM7 = 'Y'"
    "          JOIN CX032MS C ON C.USE_DATE = R.COME_DATE AND C.TEE_TIME = R.COME_TIME"
    "                        AND C.COURSE_CODE = R.COURSE_CODE"
    "         WHERE R.COME_DATE = :COME_DATE AND C.BU_CODE = :CCD_1BU_CODE) AS BU1_COUNT,"
    "       (SELECT COUNT(*) FROM CA020MS R"
    "          JOIN ZX010MS S ON S.HEAD = :CCH_RSV_STATUS_CODE AND TRIM(S.DETAIL) = R.STATUS_CODE AND S.ITEM7 = 'Y'"
    "          JOIN CX032MS C ON C.USE_DATE = R.COME_DATE AND C.TEE_TIME = R.COME_TIME"
    "                        AND C.COURSE_CODE = R.COURSE_CODE"
    "         WHERE R.COME_DATE = :COME_DATE AND C.BU_CODE = :CCD_2BU_CODE) AS BU2_COUNT,"
    "       (SELECT COUNT(*) FROM CA020MS R"
    "          JOIN ZX010MS S ON S.HEAD = :CCH_RSV_STATUS_CODE AND TRIM(S.DETAIL) = R.STATUS_CODE AND S.ITEM7 = 'Y'"
    "         WHERE R.COME_DATE = :COME_DATE) AS RSV_TOT_COUNT,"
    "       (SELECT COUNT(*) FROM CA020MS R"
    "         WHERE R.COME_DATE = :COME_DATE AND SUBSTR(R.MEMBER_NO, 1, 2) = '00'"
    "           AND COALESCE(R.STATUS_CODE, ' ') <> 'RC') AS NORMAL_COUNT"
    "  FROM DUAL";

// Puts an inquiry column under a course heading; both halves use the same titles, so the heading
// is what tells them apart.
ColumnSpec course(const char* field, const char* title, int width, const QString& group,
                  Qt::Alignment align = Qt::AlignCenter)
{
    return desk::inquiryColumn(field, title, width, align).withGroup(group);
}

} // namespace

using desk::inquiryColumn;

TfrmHAS100::TfrmHAS100(QWidget* parent) : TfrmHZS000(parent), ui(std::make_unique<Ui::frmHAS100>())
{
    ui->setupUi(this);
    lblWorkDate = ui->lblWorkDate;
    bbtRsvFood = ui->bbtRsvFood;
    onClick(bbtRsvFood, [this] { bbtRsvFoodClick(); });

    const QString in = QStringLiteral("IN COURSE");
    const QString out = QStringLiteral("OUT COURSE");
    // A tee time has one row per BU_CODE, but the bookings join on the time alone, so a time in
    // both parts shows the same booking twice. Two live bookings for one course and time likewise
    // give two rows. The remarks are fetched with the rest but stay hidden on screen.
    rgrGrid->setColumns({inquiryColumn("DSP_TEE_TIME", "티업시간", 70),
                         inquiryColumn("BU_NAME", "세부구분", 70),
                         course("IN_GUEST_NAME", "예약자명", 160, in, Qt::AlignLeft),
                         course("IN_MEMBER_NO", "회원번호", 100, in),
                         course("IN_CHARGE_NAME", "요금구분", 90, in),
                         course("IN_REMARKS", "참고사항", 150, in, Qt::AlignLeft).withFlags(ColumnFlags(ReadOnly | Hidden)),
                         course("OUT_GUEST_NAME", "예약자명", 160, out, Qt::AlignLeft),
                         course("OUT_MEMBER_NO", "회원번호", 100, out),
                         course("OUT_CHARGE_NAME", "요금구분", 90, out),
                         course("OUT_REMARKS", "참고사항", 150, out, Qt::AlignLeft).withFlags(ColumnFlags(ReadOnly | Hidden))});
}

TfrmHAS100::~TfrmHAS100() = default;

void TfrmHAS100::bbtSearchClick()
{
    checkButton(bbtSearch);
    CheckDate(mdtWorkDate, lblWorkDate->text());
    qryQuery.setSql(QString::fromLatin1(kReservationSql));
    qryQuery.setParam(QStringLiteral("CCH_DETAIL_GUBUN"), QStringLiteral("C0102"));
    qryQuery.setParam(QStringLiteral("CCH_CHARGE_GUBUN"), QStringLiteral("B0003"));
    // A booking is live only if its status has a ZX010MS row under this head with ITEM7 = 'Y'; any
    // other booking leaves its side of the row empty.
    qryQuery.setParam(QStringLiteral("CCH_RSV_STATUS_CODE"), QStringLiteral("C0103"));
    // This code also places LINE_CUT: with second-part times 1130 and 1137, the row of 1130
    // carries "1130" and the other NULL. Without a second-part time MIN yields NULL and no row is
    // marked.
    qryQuery.setParam(QStringLiteral("CCD_2BU_CODE"), QStringLiteral("2"));
    qryQuery.setParam(QStringLiteral("CCD_IN_COURSE"), QStringLiteral("IC"));
    qryQuery.setParam(QStringLiteral("CCD_OUT_COURSE"), QStringLiteral("OC"));
    qryQuery.setParam(QStringLiteral("COME_DATE"), WorkDate);
    TfrmHZS000::bbtSearchClick();
}

void TfrmHAS100::bbtPrintClick(PrintTarget target)
{
    PrintInquiry<TfrmHAP100>(*this, target, printJob(), [this](TfrmHAP100& p) { FillLayout(p); });
}

// Writes the condition line first, so a layout without a search still gets it; the early return
// then leaves the count labels as they were.
void TfrmHAS100::FillLayout(TfrmHAP100& p)
{
    p.label(QStringLiteral("qrlCondition")).setText(SearchedCondition(lblWorkDate->text()));
    // the counts of the date the grid shows, read now; none without a search
    if (!cdsQuery.isOpen() || SearchedDate().isEmpty())
        return;
    qryFooter.close();
    qryFooter.setSql(QString::fromLatin1(kCountSql));
    qryFooter.setParam(QStringLiteral("CCH_RSV_STATUS_CODE"), QStringLiteral("C0103"));
    qryFooter.setParam(QStringLiteral("CCD_1BU_CODE"), QStringLiteral("1"));
    qryFooter.setParam(QStringLiteral("CCD_2BU_CODE"), QStringLiteral("2"));
    // The two parts need not add up to the total, because a live booking with no CX032MS slot for
    // its course and time counts only in the total: 40 in part one, 35 in part two and 2 without a
    // slot read 40, 35 and 77. The member count tests for status 'RC' instead of ITEM7, so it need
    // not be a subset of that total.
    qryFooter.setParam(QStringLiteral("COME_DATE"), SearchedDate());
    qryFooter.open();
    // Each entry ties a result field to the label that shows it. The first pair spells out its
    // type so that the braced ones after it convert to the same type.
    for (const auto& [field, label] : {std::pair{"RSV_PAS_COUNT", "qrlRsvPasCount"}, {"BU1_COUNT", "qrl1BuCount"},
                                       {"BU2_COUNT", "qrl2BuCount"}, {"RSV_TOT_COUNT", "qrlRsvTotCount"},
                                       {"NORMAL_COUNT", "qrlNormalCount"}})
        p.label(QString::fromLatin1(label))
            .setText(rgFormatNumber(qryFooter.field(QString::fromLatin1(field)), QStringLiteral("#,##0")));
    qryFooter.close();
}

// Works without a search, since it reads the edit and not SearchedDate(), and can therefore ask
// for another day than the grid shows.
void TfrmHAS100::bbtRsvFoodClick()
{
    SetStatusMsg(QString());
    // the typed digits as they stand; an empty edit sends "/rp []"
    ShowReservationReport(mdtWorkDate->value().trimmed());
}
