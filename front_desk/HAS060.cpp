/*
 * Lists the day's visitors who belong to a group event, one row per visitor. The event table is
 * inner joined, so a visitor whose event number has no event row is not listed. A search checks
 * the date, binds the code groups and the day, and then lets the base class go on; printing adds
 * the searched date to the layout.
 */
#include "HAS060.h"
#include "DeskCommon.h"
#include "HAP060.h"
#include "HotkeyMenu.h"
#include "rg/RgGrid.h"
#include "ui_HAS060.h"
#include <QLabel>

namespace {

// By event; within an event by team and place, so that both engines list
// the visitors alike.
const char kEventVisitorsSql[] =
    "SELECT H.EVENT_NO, E.EVENT_NAME,"
    "       FN_GET_CODE_NAME(CAST(:CCH_COURSE_GUBUN_CODE AS TEXT), H.COME_COURSE) AS COURSE_NAME,"
    "       SUBSTR(COALESCE(H.COME_TIME, ''), 1, 2) || ':' || SUBSTR(COALESCE(H.COME_TIME, ''), 3, 2) AS DSP_COME_TIME,"
    "       H.COME_NAME, H.MEMBER_NO, H.LOCKER_NO,"
    "       FN_GET_CODE_NAME(CAST(:CCH_CHARGE_GUBUN_CODE AS TEXT), H.CHARGE_GUBUN) AS CHARGE_NAME,"
    "       FN_GET_CODE_NAME(CAST(:CCH_ROUND_GUBUN_CODE AS TEXT), H.ROUND_GUBUN) AS ROUND_NAME,"
    "       FN_GET_CODE_NAME(CAST(:CCH_SEX_GUBUN_CODE AS TEXT), H.SEX_GUBUN) AS SEX_NAME,"
    "       FN_GET_CODE_NAME(CAST(:CCH_DOME_GUBUN_CODE AS TEXT), H.DOME_GUBUN) AS DOME_NAME"
    "  FROM HA010MS H"
    "  JOIN FA010MS E ON E.EVENT_NO = H.EVENT_NO"
    " WHERE H.SALE_DATE = :SALE_DATE"
    "   AND H.EVENT_NO IS NOT NULL"
    " ORDER BY H.EVENT_NO, H.COME_COURSE, H.COME_TIME, H.COME_SEQ, H.LOCKER_NO, H.LOCKER_SEQ";

} // namespace

using desk::inquiryColumn;

TfrmHAS060::TfrmHAS060(QWidget* parent) : TfrmHZS000(parent), ui(std::make_unique<Ui::frmHAS060>())
{
    ui->setupUi(this);
    lblWorkDate = ui->lblWorkDate;
    // The names and their order are those of the query's select list. A column added here needs an
    // alias of the same name there.
    rgrGrid->setColumns({inquiryColumn("EVENT_NO", "단체번호", 90),
                         inquiryColumn("EVENT_NAME", "단체명", 150, Qt::AlignLeft),
                         inquiryColumn("COURSE_NAME", "코스", 60),
                         inquiryColumn("DSP_COME_TIME", "티업시간", 65),
                         inquiryColumn("COME_NAME", "내장객명", 90, Qt::AlignLeft),
                         inquiryColumn("MEMBER_NO", "회원번호", 90),
                         inquiryColumn("LOCKER_NO", "락카번호", 65),
                         inquiryColumn("CHARGE_NAME", "요금구분", 90),
                         inquiryColumn("ROUND_NAME", "라운드구분", 90),
                         inquiryColumn("SEX_NAME", "성별", 60),
                         inquiryColumn("DOME_NAME", "내외구분", 70)});
}

TfrmHAS060::~TfrmHAS060() = default;

void TfrmHAS060::bbtSearchClick()
{
    checkButton(bbtSearch);
    CheckDate(mdtWorkDate, lblWorkDate->text());
    qryQuery.setSql(QString::fromLatin1(kEventVisitorsSql));
    // Each pair names a query parameter and the code group that FN_GET_CODE_NAME looks the
    // visitor's code up in. A further code column in the query needs its pair here, or its
    // parameter stays unbound.
    const std::pair<const char*, const char*> heads[] = {
        {"CCH_COURSE_GUBUN_CODE", "C0101"}, {"CCH_CHARGE_GUBUN_CODE", "B0003"}, {"CCH_ROUND_GUBUN_CODE", "H0002"},
        {"CCH_SEX_GUBUN_CODE", "Z0008"},    {"CCH_DOME_GUBUN_CODE", "H0003"},
    };
    for (const auto& [name, head] : heads)
        qryQuery.setParam(QString::fromLatin1(name), QString::fromLatin1(head));
    qryQuery.setParam(QStringLiteral("SALE_DATE"), WorkDate);
    TfrmHZS000::bbtSearchClick();
}

// The caption is the same label text that the search hands to CheckDate, so screen and paper name
// the date alike.
void TfrmHAS060::FillPrint(TfrmHAP060& layout) const
{
    layout.label(QStringLiteral("qrlCondition")).setText(SearchedCondition(lblWorkDate->text()));
}

void TfrmHAS060::bbtPrintClick(PrintTarget target)
{
    PrintInquiry<TfrmHAP060>(*this, target, printJob(), [this](TfrmHAP060& p) { FillPrint(p); });
}
