/*
 * Runs the scorecard inquiry: the entered dates, member numbers and score method become one query,
 * whose rows the inherited grid shows and the print layout lists. A search picks the text for the
 * method, binds the bounds and leaves the execution to the base class. The conditions are then
 * kept as text in m_condition, which FillPrint puts on the printout as long as the query is open.
 * The to-date and its weekday label are inherited, while the from-date belongs to this class.
 */
#include "HCS070.h"
#include "GolfOpeners.h"
#include "HCP070.h"
#include "HotkeyMenu.h"
#include "PlayInquiry.h"
#include "rg/RgCodeCombo.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "ui_HCS070.h"
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

// One scorecard a row from the view of a score method; the view is the only
// difference between the two texts. Ordered by the card's key, so that the
// grid and the print list the cards alike on every engine.
QString scorecardSql(const char* view)
{
    // Dates are cut from eight digits, 20240315 becoming 2024-03-15. The ORDER BY names
    // V.GAME_DATE and so sorts by the stored value, not by the formatted column of the same name.
    // The view's name is joined into the text because a parameter can't stand for a table or view.
    return QStringLiteral(
               "SELECT SUBSTR(V.GAME_DATE, 1, 4) || '-' || SUBSTR(V.GAME_DATE, 5, 2) || '-' || SUBSTR(V.GAME_DATE, 7, 2)"
               "         AS GAME_DATE,"
               "       V.MEMBER_NO, V.MEMBER_NAME,"
               "       FN_GET_CODE_NAME(CAST(:CCH_COURSE_GUBUN_CODE AS TEXT), V.IN_COURSE_GUBUN) AS IN_COURSE_GUBUN_NAME,"
               "       V.IN_HOLE_TOT,"
               "       FN_GET_CODE_NAME(CAST(:CCH_COURSE_GUBUN_CODE AS TEXT), V.OUT_COURSE_GUBUN) AS OUT_COURSE_GUBUN_NAME,"
               "       V.OUT_HOLE_TOT, V.TOT_SUM, V.HANDY, V.NET"
               "  FROM ")
           + QLatin1String(view) + QStringLiteral(" V WHERE ") + play::OpenDateRange(QStringLiteral("V.GAME_DATE"))
           + QStringLiteral(" AND ") + play::OpenMemberRange(QStringLiteral("V.MEMBER_NO"))
           + QStringLiteral(" ORDER BY V.GAME_DATE, V.MEMBER_NO");
}

// Built once during static initialisation. The language leaves its order across source files open,
// so the play helpers called here must not need a global of another file.
const QString kScorecardsP1 = scorecardSql("HD010VE");
const QString kScorecardsP2 = scorecardSql("HD011VE");

} // namespace

using play::Column;

TfrmHCS070::TfrmHCS070(QWidget* parent) : TfrmHZS000(parent), ui(std::make_unique<Ui::frmHCS070>())
{
    ui->setupUi(this);
    setReadsInPages(true);
    // The public pointers are second names for widgets that setupUi has just created, so they are
    // null until then.
    lblWorkDate = ui->lblWorkDate;
    mdtWorkDateFrom = ui->mdtWorkDateFrom;
    wlbYoilFrom = ui->wlbYoilFrom;
    lblMemberNo = ui->lblMemberNo;
    edtMemberNoFrom = ui->edtMemberNoFrom;
    sbtMemberNoFrom = ui->sbtMemberNoFrom;
    lblMemberNameFrom = ui->lblMemberNameFrom;
    edtMemberNo = ui->edtMemberNo;
    sbtMemberNo = ui->sbtMemberNo;
    lblMemberName = ui->lblMemberName;
    lblScoreMethod = ui->lblScoreMethod;
    cboScoreMethod = ui->cboScoreMethod;
    onClick(sbtMemberNoFrom, [this] { sbtMemberNoFromClick(); });
    onClick(sbtMemberNo, [this] { sbtMemberNoClick(); });

    // The group captions tell the two halves apart, since their columns carry the same titles. The
    // TOT without a group shows TOT_SUM.
    const char* const in = "IN COURSE";
    const char* const out = "OUT COURSE";
    rgrGrid->setColumns({Column("GAME_DATE", "내장일자", 90), Column("MEMBER_NO", "회원번호", 100),
                         Column("MEMBER_NAME", "회원명", 100, Qt::AlignLeft),
                         Column("IN_COURSE_GUBUN_NAME", "코스", 80, Qt::AlignHCenter, in),
                         Column("IN_HOLE_TOT", "TOT", 60, Qt::AlignHCenter, in),
                         Column("OUT_COURSE_GUBUN_NAME", "코스", 80, Qt::AlignHCenter, out),
                         Column("OUT_HOLE_TOT", "TOT", 60, Qt::AlignHCenter, out), Column("TOT_SUM", "TOT", 60),
                         Column("HANDY", "핸디", 60), Column("NET", "NET", 60)});
}

// Defined here because the header only declares Ui::frmHCS070, and unique_ptr needs the complete
// type to delete it.
TfrmHCS070::~TfrmHCS070() = default;

void TfrmHCS070::formCreate()
{
    TfrmHZS000::formCreate();
    mdtWorkDateFrom->setEditMask(kDateMask);
    play::BindWeekday(this, mdtWorkDateFrom, wlbYoilFrom);
    play::TodayOnFirstShow(this, mdtWorkDateFrom);
    play::FillScoreMethods(*cboScoreMethod);
}

// Serves both bounds: the caller passes the edit and the name label that belong together. When the
// search returns false, both keep their contents.
void TfrmHCS070::searchMember(QLineEdit* edit, QLabel* name)
{
    QString memberNo;
    QString memberName;
    QString bearerName;
    if (!SearchMember(memberNo, memberName, bearerName)) {
        edtMemberNoFrom->setFocus();
        return;
    }
    // The bearer's name goes before the member's when there is one; the number in the edit is the
    // same either way.
    name->setText(bearerName.isEmpty() ? memberName : bearerName);
    edit->setText(memberNo);
}

void TfrmHCS070::sbtMemberNoFromClick()
{
    searchMember(edtMemberNoFrom, lblMemberNameFrom);
}

void TfrmHCS070::sbtMemberNoClick()
{
    searchMember(edtMemberNo, lblMemberName);
}

void TfrmHCS070::bbtSearchClick()
{
    checkButton(bbtSearch);
    // Cleared before the checks and set again only after the base search returns, so a search that
    // ends in an exception leaves no condition text behind.
    m_condition.clear();
    play::CheckDateRange(mdtWorkDateFrom, mdtWorkDateTo, lblWorkDate->text());
    const QString method = cboScoreMethod->value();
    // another code leaves no text: the data layer's error tells it
    qryQuery.setSql(method == QLatin1String("P1")   ? kScorecardsP1
                    : method == QLatin1String("P2") ? kScorecardsP2
                                                    : QString());
    if (!qryQuery.sql().isEmpty()) {
        // One value serves both course lookups in the text, IN and OUT.
        qryQuery.setParam(QStringLiteral("CCH_COURSE_GUBUN_CODE"), QStringLiteral("C0101"));
        play::BindDateRange(qryQuery, mdtWorkDateFrom, mdtWorkDateTo);
        qryQuery.setParam(QStringLiteral("FROM_MEMBER_NO"), edtMemberNoFrom->text());
        qryQuery.setParam(QStringLiteral("TO_MEMBER_NO"), edtMemberNo->text());
    }
    TfrmHZS000::bbtSearchClick();
    // Kept as text, so that editing the fields afterwards doesn't change what is printed above the
    // rows already found. Bounds 100 and 200 are joined as "100 ~ 200"; two empty bounds leave
    // just the separator.
    m_condition = play::DateRangeCondition(lblWorkDate->text(), mdtWorkDateFrom, wlbYoilFrom, mdtWorkDateTo, wlbYoilTo)
                  + QStringLiteral(",  ") + play::Condition(lblMemberNo->text(), edtMemberNoFrom->text()
                                                                                   + QStringLiteral(" ~ ")
                                                                                   + edtMemberNo->text())
                  + QStringLiteral(",  ") + play::Condition(lblScoreMethod->text(), cboScoreMethod->currentText());
}

void TfrmHCS070::bbtCancelClick()
{
    // The base goes first: if it throws, the condition stays.
    TfrmHZS000::bbtCancelClick();
    m_condition.clear();
}

void TfrmHCS070::FillPrint(TfrmHCP070& layout) const
{
    layout.label(QStringLiteral("qrlCondition")).setText(cdsQuery.isOpen() ? m_condition : QString());
}

void TfrmHCS070::bbtPrintClick(PrintTarget target)
{
    // PrintInquiry hands the layout to the callback, which is where the condition text gets in.
    PrintInquiry<TfrmHCP070>(*this, target, printJob(), [this](TfrmHCP070& p) { FillPrint(p); });
}
