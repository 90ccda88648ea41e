#include "HAH011.h"
#include "Errors.h"
#include "GolfRuntime.h"
#include "Messages.h"
#include "WaitCursor.h"
#include "rg/MemGridModel.h"
#include "rg/RgGrid.h"
#include "ui_HAH011.h"
#include <QPushButton>
#include <QScopeGuard>
#include <QShowEvent>
#include <QToolButton>

namespace {

// The coupon lines of the package the reservation belongs to. A '1R'
// coupon is breakfast at the lounge unless the charge kind is one of the
// dinner packages; a '2R' coupon is dinner at the Korean restaurant on the
// package's check-in day and breakfast at the lounge on any other day.
const QString kListSql = QStringLiteral(
    "SELECT CASE WHEN A.REMARKS = '1R' THEN '2002'"
    "            WHEN A.REMARKS = '2R' THEN CASE WHEN A.COME_DATE = B.CHECKIN_DATE THEN '3016' ELSE '2002' END"
    "            ELSE '' END AS UPJANG_CODE,"
    "       CASE WHEN A.REMARKS = '1R' THEN"
    "                 CASE WHEN A.CHARGE_GUBUN IN ('42', '43') THEN '가온한식당(석식)' ELSE '골프라운지(조식)' END"
    "            WHEN A.REMARKS = '2R' THEN"
    "                 CASE WHEN A.COME_DATE = B.CHECKIN_DATE THEN '가온한식당(석식)' ELSE '골프라운지(조식)' END"
    "            ELSE '' END AS GUBUN,"
    "       A.RSV_NO,"
    "       FN_GET_CODE_NAME('B0003', A.CHARGE_GUBUN) AS CHARGE_NAME,"
    "       A.COME_DATE, A.COME_TIME, A.GUEST_NAME,"
    "       ' ' AS TEL_NO,"
    "       A.COUPON_NO, A.REMARKS,"
    "       COALESCE(A.TEL_NO, ' ') AS SAVED_TEL_NO"
    "  FROM CA022MS A"
    "  LEFT JOIN CA010MS B ON B.RSV_NO = A.PKG_RSV_NO"
    " WHERE A.PKG_RSV_NO = (SELECT C.PKG_RSV_NO FROM CA022MS C WHERE C.RSV_NO = :RSV_NO"
    "                        ORDER BY C.COUPON_NO LIMIT 1)"
    "   AND A.UPJANG_CODE = :GOLF_UPJANG_CODE"
    " ORDER BY A.COME_DATE, A.COME_TIME, A.RSV_NO, A.COUPON_NO");

const QString kSaveProc = QStringLiteral("PR_HAH011_01");

const QList<ColumnSpec> kColumns = {
    {"UPJANG_CODE", "업장코드", 70, Qt::AlignCenter, ReadOnly},
    {"GUBUN", "구분", 130, Qt::AlignLeft, ReadOnly},
    {"RSV_NO", "골프예약번호", 120, Qt::AlignCenter, ReadOnly},
    {"CHARGE_NAME", "요금구분", 80, Qt::AlignLeft, ReadOnly | Hidden},
    ColumnSpec{"COME_DATE", "내장일자", 90, Qt::AlignCenter, ReadOnly}.withMask("9999-99-99;0; "),
    ColumnSpec{"COME_TIME", "내장시간", 70, Qt::AlignCenter, ReadOnly}.withMask("99:99;0; "),
    {"GUEST_NAME", "고객명", 100, Qt::AlignLeft, ReadOnly},
    {"TEL_NO", "쿠폰발송 핸드폰번호", 140, Qt::AlignCenter},
    {"COUPON_NO", "쿠폰번호", 120, Qt::AlignCenter, ReadOnly},
    {"REMARKS", "Remarks", 60, Qt::AlignCenter, ReadOnly | Hidden},
    {"SAVED_TEL_NO", "저장핸드폰번호", 120, Qt::AlignCenter, ReadOnly},
};

} // namespace

TfrmHAH011::TfrmHAH011(QWidget* parent) : TfrmZZI080(parent), ui(std::make_unique<Ui::frmHAH011>())
{
    ui->setupUi(this);
    setObjectName(QString());
    rgrGrid->setColumns(kColumns);
    // the package's lines are given: no row is added or removed here
    rgrGrid->setAllowInsert(false);
    rgrGrid->setAllowDelete(false);
    qryQuery.setSql(kListSql);
    connect(rgrGrid, &RgGrid::currentRowChanged, this, [this](int row, int) { guard([&] { rgrGridRowChanged(row); }); });
}

TfrmHAH011::~TfrmHAH011() = default;

void TfrmHAH011::formCreate()
{
    TfrmZZI080::formCreate();
    for (QWidget* w : std::initializer_list<QWidget*>{bbtSearch, bbtClose, bbtAdd, bbtDelete, sbtFirst, sbtPrior,
                                                      sbtNext, sbtLast, panSearch})
        w->hide();
}

void TfrmHAH011::showEvent(QShowEvent* e)
{
    TfrmZZI080::showEvent(e);
    // the list is read once, when the dialog opens; a restore keeps what was typed
    if (m_shown || e->spontaneous())
        return;
    m_shown = true;
    guard([this] { ReadList(); });
}

void TfrmHAH011::ReadList()
{
    // the base's search, without its (hidden) button
    EnterEditMode();
    WaitCursor wait;
    const auto clearModified = qScopeGuard([this] { Modified = false; });
    qryQuery.setParam(QStringLiteral("RSV_NO"), RsvNo);
    qryQuery.setParam(QStringLiteral("GOLF_UPJANG_CODE"), kGolfUpjangCode);
    LoadGrid(rgrGrid, qryQuery);
    rgrGrid->setFocus();
    if (rgrGrid->model()->rowCount() == 0)
        SetStatusMsg(QStringLiteral("조회할 내용이 없습니다."));
}

void TfrmHAH011::rgrGridRowChanged(int row)
{
    MemGridModel* m = rgrGrid->memModel();
    if (!m || row <= 0 || row >= m->rowCount())
        return;
    // one number for the whole package
    const QString phone = m->cell(0, colTelNo);
    if (phone.size() <= 1 || m->cell(row, colTelNo) == phone)
        return;
    // as typed: the row counts as changed and is sent with the others
    m->setData(m->index(row, colTelNo), phone);
}

void TfrmHAH011::SaveData()
{
    prcProc.setProcName(kSaveProc);
    TfrmZZI080::SaveData();
}

void TfrmHAH011::bbtSaveClick()
{
    TfrmZZI080::bbtSaveClick();
    ReadList();
    MsgInfo(QStringLiteral("쿠폰발송이 완료되었습니다."));
}
