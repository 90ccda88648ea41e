/*
 * Runs the inquiry on golf records for a range of dates. The query text is fixed; a search checks
 * the range, binds the dates and the two code groups used for the name lookups, and lets the base
 * class execute it. The searched range is kept as text in m_condition for the printout, and a
 * cancel drops it. The to-date and its weekday label come from the base class.
 */
#include "HCS080.h"
#include "HCP080.h"
#include "HotkeyMenu.h"
#include "PlayInquiry.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "ui_HCS080.h"
#include <QLabel>

namespace {

// The records of the range with the names of their kind and course; the
// time "hh:mm" from its four digits (none without a time).
const QString kRecordsSql =
    QStringLiteral(
        "SELECT SUBSTR(R.GAME_DATE, 1, 4) || '-' || SUBSTR(R.GAME_DATE, 5, 2) || '-' || SUBSTR(R.GAME_DATE, 7, 2)"
        "         AS GAME_DATE,"
        "       R.SEQ_NO, R.MEMBER_NAME, R.MEMBER_NO, R.COME_NAME1, R.COME_NAME2, R.COME_NAME3,"
        "       FN_GET_CODE_NAME(CAST(:CCH_RECORD_GUBUN_CODE AS TEXT), R.RECORD_GUBUN) AS RECORD_GUBUN_NAME,"
        "       FN_GET_CODE_NAME(CAST(:CCH_RECORD_COURSE_CODE AS TEXT), R.RECORD_COURSE) AS RECORD_COURSE_NAME,"
        "       SUBSTR(R.RECORD_TIME, 1, 2) || ':' || SUBSTR(R.RECORD_TIME, 3, 2) AS RECORD_TIEM,"
        "       R.RECORD_REMARK"
        "  FROM HD020MS R"
        " WHERE ")
    + play::OpenDateRange(QStringLiteral("R.GAME_DATE")) + QStringLiteral(" ORDER BY R.GAME_DATE, R.SEQ_NO");

} // namespace

using play::Column;

TfrmHCS080::TfrmHCS080(QWidget* parent) : TfrmHZS000(parent), ui(std::make_unique<Ui::frmHCS080>())
{
    ui->setupUi(this);
    setReadsInPages(true);
    lblWorkDate = ui->lblWorkDate;
    mdtWorkDateFrom = ui->mdtWorkDateFrom;
    wlbYoilFrom = ui->wlbYoilFrom;

    // The field names must match the column names in kRecordsSql letter for letter, RECORD_TIEM
    // included. That one arrives ready for display: a stored 0930 comes as 09:30.
    rgrGrid->setColumns({Column("GAME_DATE", "기록일자", 90), Column("SEQ_NO", "순번", 50),
                         Column("MEMBER_NAME", "내장객명", 90, Qt::AlignLeft), Column("MEMBER_NO", "회원번호", 95),
                         Column("COME_NAME1", "동반자1", 80, Qt::AlignLeft),
                         Column("COME_NAME2", "동반자2", 80, Qt::AlignLeft),
                         Column("COME_NAME3", "동반자3", 80, Qt::AlignLeft), Column("RECORD_GUBUN_NAME", "기록구분", 80),
                         Column("RECORD_COURSE_NAME", "발생코스", 80), Column("RECORD_TIEM", "발생시간", 70),
                         Column("RECORD_REMARK", "비고", 200, Qt::AlignLeft)});
}

// The complete Ui::frmHCS080 is known only in this source file, and the unique_ptr needs it here.
TfrmHCS080::~TfrmHCS080() = default;

void TfrmHCS080::formCreate()
{
    TfrmHZS000::formCreate();
    // Only the from-date is handled here, as this class adds it to the inherited to-date.
    mdtWorkDateFrom->setEditMask(kDateMask);
    play::BindWeekday(this, mdtWorkDateFrom, wlbYoilFrom);
    play::TodayOnFirstShow(this, mdtWorkDateFrom);
}

void TfrmHCS080::bbtSearchClick()
{
    checkButton(bbtSearch);
    // Emptied first, so that a failed check or query can't leave the text of an earlier search to
    // be printed.
    m_condition.clear();
    play::CheckDateRange(mdtWorkDateFrom, mdtWorkDateTo, lblWorkDate->text());
    qryQuery.setSql(kRecordsSql);
    // Kind and course are looked up by the same function but in different code groups, hence two
    // parameters.
    qryQuery.setParam(QStringLiteral("CCH_RECORD_GUBUN_CODE"), QStringLiteral("H0005"));
    qryQuery.setParam(QStringLiteral("CCH_RECORD_COURSE_CODE"), QStringLiteral("C0101"));
    play::BindDateRange(qryQuery, mdtWorkDateFrom, mdtWorkDateTo);
    TfrmHZS000::bbtSearchClick();
    // Taken after the base search has returned. The dates may be edited later, but the printout
    // goes on naming the range that was searched.
    m_condition =
        play::DateRangeCondition(lblWorkDate->text(), mdtWorkDateFrom, wlbYoilFrom, mdtWorkDateTo, wlbYoilTo);
}

void TfrmHCS080::bbtCancelClick()
{
    // A cancel that throws in the base class keeps the condition.
    TfrmHZS000::bbtCancelClick();
    m_condition.clear();
}

void TfrmHCS080::FillPrint(TfrmHCP080& layout) const
{
    // With the query closed the label is set to empty text, so no range is printed without a
    // search behind it.
    layout.label(QStringLiteral("qrlCondition")).setText(cdsQuery.isOpen() ? m_condition : QString());
}

void TfrmHCS080::bbtPrintClick(PrintTarget target)
{
    PrintInquiry<TfrmHCP080>(*this, target, printJob(), [this](TfrmHCP080& p) { FillPrint(p); });
}
