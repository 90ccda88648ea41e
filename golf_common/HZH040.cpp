/*
 * Finds reservations by part of the booker's name and a date range, and opens a report window for
 * the same three filter values. Search and print each read the edits at the moment of the click,
 * so the report follows what is typed then and not the rows in the grid. ShowReservationCheck is
 * the entry point: it runs the dialog modally and returns no result.
 */
#include "HZH040.h"
#include "Errors.h"
#include "FormSupport.h"
#include "HZR040.h"
#include "Messages.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "ui_HZH040.h"
#include <QLineEdit>
#include <QPushButton>

namespace {

// The reservation states that count as reserved are the code rows with ITEM7 'Y'.
const char kReservationSql[] =
    "SELECT SUBSTR(A.COME_DATE, 1, 4) || '-' || SUBSTR(A.COME_DATE, 5, 2) || '-' || SUBSTR(A.COME_DATE, 7, 2)"
    "         AS COME_DATE,"
    "       FN_GET_CODE_NAME(:CCH_COURSE_CODE, A.COURSE_CODE) AS COURSE_CODE_NAME,"
    "       SUBSTR(A.COME_TIME, 1, 2) || ':' || SUBSTR(A.COME_TIME, 3, 2) AS COME_TIME,"
    "       A.RSV_NO, A.GUEST_NAME, A.MEMBER_NO,"
    "       FN_GET_CODE_NAME(:CCH_CHARGE_GUBUN_CODE, A.CHARGE_GUBUN) AS CHARGE_GUBUN_NAME,"
    "       FN_GET_CODE_NAME(:CCH_RATE_GUBUN_CODE, A.RATE_GUBUN) AS RATE_GUBUN_NAME,"
    "       FN_GET_CODE_NAME(:CCH_VIP_YN, A.VIP_YN) AS VIP_YN_NAME,"
    "       A.PERSON_CNT,"
    "       FN_FMT_AMT(FN_DZH030_02(A.RSV_NO)) AS RSV_AMT,"
    "       A.I_EMP_NO, E1.EMP_NAME AS I_EMP_NAME, A.U_EMP_NO, E2.EMP_NAME AS U_EMP_NAME"
    "  FROM CA020MS A"
    "  LEFT JOIN ZA010MS E1 ON E1.EMP_NO = A.I_EMP_NO"
    "  LEFT JOIN ZA010MS E2 ON E2.EMP_NO = A.U_EMP_NO"
    " WHERE A.GUEST_NAME LIKE :GUEST_NAME"
    "   AND A.COME_DATE BETWEEN COALESCE(:COME_DATE_FROM, '00000000') AND COALESCE(:COME_DATE_TO, '99999999')"
    "   AND A.STATUS_CODE IN (SELECT DETAIL FROM ZX010MS WHERE HEAD = :CCH_RSV_STATUS_CODE AND ITEM7 = 'Y')"
    " ORDER BY A.COME_DATE DESC, A.COURSE_CODE, A.COME_TIME";

// Both the search and the report take their dates through here, so the two see the same text for
// the same input.
QString dateOf(const RgMaskEdit* edit) { return edit->value().trimmed(); }

}  // namespace

TfrmHZH040::TfrmHZH040(QWidget* parent) : TfrmHZH000(parent), ui(std::make_unique<Ui::frmHZH040>())
{
    ui->setupUi(this);
    setObjectName(QString());
    edtRsvName = ui->edtRsvName;
    mdtRsvDateFrom = ui->mdtRsvDateFrom;
    mdtRsvDateTo = ui->mdtRsvDateTo;
    sbtviewprint = ui->sbtviewprint;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // Each name has to match a column alias of kReservationSql. Date and time arrive ready for
    // display from the query, 20240105 as 2024-01-05 and 0730 as 07:30, while its ORDER BY still
    // sorts on the stored columns.
    rgrGrid->setColumns({{"COME_DATE", "예약일자", 80, Qt::AlignCenter},
                         {"COURSE_CODE_NAME", "코스", 50, Qt::AlignCenter},
                         {"COME_TIME", "티업시간", 60, Qt::AlignCenter},
                         {"RSV_NO", "예약번호", 90, Qt::AlignCenter},
                         {"GUEST_NAME", "예약자명", 90},
                         {"MEMBER_NO", "회원번호", 90, Qt::AlignCenter},
                         {"CHARGE_GUBUN_NAME", "요금구분", 80},
                         {"RATE_GUBUN_NAME", "할인구분", 80},
                         {"VIP_YN_NAME", "VIP여부", 60, Qt::AlignCenter},
                         {"PERSON_CNT", "예약인원", 60, right},
                         {"RSV_AMT", "예약금", 80, right},
                         {"I_EMP_NO", "최초입력자사번", 90, Qt::AlignCenter},
                         {"I_EMP_NAME", "최초입력자명", 90},
                         {"U_EMP_NO", "최종수정자사번", 90, Qt::AlignCenter},
                         {"U_EMP_NAME", "최종수정자명", 90}});
    onClick(sbtviewprint, [this] { sbtviewprintClick(); });
}

TfrmHZH040::~TfrmHZH040() = default;

void TfrmHZH040::bbtSearchClick()
{
    TfrmHZH000::bbtSearchClick();
    // The previous result is dropped before the query text changes, so the count tested below
    // belongs to this search.
    cdsQuery.close();
    qryQuery.setSql(QString::fromUtf8(kReservationSql));
    // A percent sign on both sides finds the text anywhere in the name: "Kim" is sent as "%Kim%".
    qryQuery.setParam(QStringLiteral("GUEST_NAME"), QStringLiteral("%") + edtRsvName->text() + QStringLiteral("%"));
    // A null bound is replaced in the query by 00000000 or 99999999, which leaves that side of the
    // range open. BETWEEN includes both end days, and eight-digit dates compare correctly as text.
    qryQuery.setParam(QStringLiteral("COME_DATE_FROM"), dateOf(mdtRsvDateFrom));
    qryQuery.setParam(QStringLiteral("COME_DATE_TO"), dateOf(mdtRsvDateTo));
    // The code groups are fixed values, bound as parameters; this one and the next three go to
    // FN_GET_CODE_NAME to turn stored codes into names.
    qryQuery.setParam(QStringLiteral("CCH_COURSE_CODE"), QStringLiteral("C0101"));
    qryQuery.setParam(QStringLiteral("CCH_CHARGE_GUBUN_CODE"), QStringLiteral("B0003"));
    qryQuery.setParam(QStringLiteral("CCH_RATE_GUBUN_CODE"), QStringLiteral("B0021"));
    qryQuery.setParam(QStringLiteral("CCH_VIP_YN"), QStringLiteral("C0010"));
    // Unlike the groups above, this one decides which rows come back: it selects the code rows
    // whose ITEM7 flag admits a reservation state.
    qryQuery.setParam(QStringLiteral("CCH_RSV_STATUS_CODE"), QStringLiteral("C0103"));
    openDataset();
    // After an empty result the cursor returns to the name for another try; otherwise the grid
    // takes the focus for browsing.
    if (cdsQuery.recordCount() == 0) {
        MsgInfo(QStringLiteral("조회할 내용이 없습니다."));
        edtRsvName->setFocus();
    } else {
        rgrGrid->setFocus();
    }
}

void TfrmHZH040::sbtviewprintClick()
{
    // The list carries no names, so position alone tells the values apart: name pattern, first
    // date, last date.
    const QString params = BuildReportParams({QStringLiteral("%") + edtRsvName->text() + QStringLiteral("%"),
                                              dateOf(mdtRsvDateFrom), dateOf(mdtRsvDateTo)});
    // The window has no parent and no pointer to it is kept here; its parameters are set before
    // ShowReportWindow receives it.
    auto* window = new TfrmHZR040();
    window->ReportParams = params;
    ShowReportWindow(window);
}

void ShowReservationCheck()
{
    // The smart pointer also frees the form when showModal throws.
    std::unique_ptr<TfrmHZH040> dlg(createForm<TfrmHZH040>());
    dlg->showModal();
}
