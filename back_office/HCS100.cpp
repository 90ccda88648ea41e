/*
 * Searches one member's note card and visits, shows them side by side and prints both.
 * bbtSearchClick refuses a number without a name, lets LoadNoteCard copy the card row into m_card,
 * and only then has the base run the visit query held in qryQuery. The card controls and the print
 * labels are both filled from m_card, never from each other. The number and name of that search
 * are kept beside it, so typing another number afterwards does not change what is printed.
 * closeCard empties all three, before each read and on cancel.
 */
#include "HCS100.h"
#include "Errors.h"
#include "GolfLookups.h"
#include "GolfOpeners.h"
#include "HCP100.h"
#include "HotkeyMenu.h"
#include "Messages.h"
#include "rg/RgGrid.h"
#include "SimKeys.h"
#include "ui_HCS100.h"
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QToolButton>

// Shown by bbtSearchClick when LoadNoteCard returns false; the visit query is not run in that
// case.
const QString TfrmHCS100::kCardFailedText =
    QStringLiteral("회원특기정보를 불러오는중에 문제가 발생했습니다. 다시 조회하십시요");

namespace {

// The column names and aliases here become the keys of m_card, so showCard and FillPrint must
// spell them the same way; CHARACTER_GUBUN_NAME lacks the _CODE that the other translated columns
// carry. FN_GET_CODE_NAME gets the code group as a parameter. CCH_SKILL_GUBUN_CODE stands in two
// columns, so its one value set in LoadNoteCard serves both CADY_CARE_GUBUN and LANG_USE_GUBUN.
const QString kCardSql = QStringLiteral(
    "SELECT MEMBER_NO, MEMBER_NAME, CAR_NO, EVENT_NAME, DRIVER_1, DRIVER_2, DRIVER_3, IRON_1, IRON_2, IRON_3,"
    "       PUTTER_1, PUTTER_2, PUTTER_3, DRIVER_ROAD_1, DRIVER_ROAD_2, IRON_ROAD, APPROACH_ROAD, USE_WEDGE,"
    "       USE_CADYBAG, USE_BALL, CALL_CADYNAME, ROUNDING_ATMO, CADY_SERV_GUBUN, MEMBER_REMARK,"
    "       FN_GET_CODE_NAME(CAST(:CCH_CHARACTER_GUBUN_CODE AS TEXT), CHARACTER_GUBUN) AS CHARACTER_GUBUN_NAME,"
    "       FN_GET_CODE_NAME(CAST(:CCH_SPEED_GUBUN_CODE AS TEXT), SPEED_GUBUN) AS SPEED_GUBUN_CODE_NAME,"
    "       FN_GET_CODE_NAME(CAST(:CCH_ROUNDING_GUBUN_CODE AS TEXT), ROUNDING_GUBUN) AS ROUNDING_GUBUN_CODE_NAME,"
    "       FN_GET_CODE_NAME(CAST(:CCH_SKILL_GUBUN_CODE AS TEXT), CADY_CARE_GUBUN) AS CADY_CARE_GUBUN_CODE_NAME,"
    "       FN_GET_CODE_NAME(CAST(:CCH_SKILL_GUBUN_CODE AS TEXT), LANG_USE_GUBUN) AS LANG_USE_GUBUN_CODE_NAME"
    "  FROM HD040MS WHERE MEMBER_NO = :MEMBER_NO");

// The member's visits; the caddie's name is the caddie register's, under
// the column of the caddie number (a number the register lacks: no name,
// the visit still listed).
const QString kVisitSql = QStringLiteral(
    "SELECT SUBSTR(D.COME_DATE, 1, 4) || '-' || SUBSTR(D.COME_DATE, 5, 2) || '-' || SUBSTR(D.COME_DATE, 7, 2)"
    "         AS COME_DATE,"
    "       FN_GET_CODE_NAME(CAST(:CCH_COURSE_GUBUN_CODE AS TEXT), D.IN_COURSE_GUBUN) AS IN_COURSE_GUBUN_NAME,"
    "       FN_GET_CODE_NAME(CAST(:CCH_COURSE_GUBUN_CODE AS TEXT), D.OUT_COURSE_GUBUN) AS OUT_COURSE_GUBUN_NAME,"
    "       D.IN_COURSE_PAR, D.OUT_COURSE_PAR, D.TOT_PAR,"
    "       (SELECT E.CADY_NAME FROM HE010MS E WHERE E.CADY_NO = D.CADY_NO) AS CADY_NO,"
    "       D.REMARKS"
    "  FROM HD040DT D"
    " WHERE D.MEMBER_NO = :MEMBER_NO"
    " ORDER BY D.COME_DATE");

// Builds one read-only column. Titles and groups go through fromUtf8 because they hold Korean
// text, while field names are plain ASCII and must equal a column of kVisitSql. Without a group
// argument the group is the empty text.
ColumnSpec column(const char* field, const char* title, int width, Qt::Alignment align, const char* group = "")
{
    return ColumnSpec{QString::fromLatin1(field), QString::fromUtf8(title), width, align | Qt::AlignVCenter,
                      ColumnFlags(ReadOnly)}
        .withGroup(QString::fromUtf8(group));
}

// Brings stored line ends to the single \n. The pair \r\n must be replaced first: "a\r\nb" then
// gives "a\nb", whereas replacing the lone \r first would give "a\n\nb", an extra empty line. The
// text is taken by value, so the card in m_card keeps its stored form.
QString shownMemo(QString stored)
{
    stored.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    stored.replace(u'\r', u'\n');
    return stored;
}

} // namespace

// Builds the form on top of the base's panel, splitter and grid, which it uses directly without
// taking them from ui.
TfrmHCS100::TfrmHCS100(QWidget* parent) : TfrmHZS000(parent), qryQueryMaster(nullptr), ui(std::make_unique<Ui::frmHCS100>())
{
    ui->setupUi(this);
    setReadsInPages(true);
    // The public pointers are second names for the widgets setupUi has just created. They are
    // valid only after that call, and nothing here deletes them.
    lblMemberNo = ui->lblMemberNo;
    edtMemberNo = ui->edtMemberNo;
    sbtMemberNo = ui->sbtMemberNo;
    wlbMemberName = ui->wlbMemberName;
    edtCarNo = ui->edtCarNo;
    edtEventName = ui->edtEventName;
    edtDriver1 = ui->edtDriver1;
    edtDriver2 = ui->edtDriver2;
    edtDriver3 = ui->edtDriver3;
    edtIron1 = ui->edtIron1;
    edtIron2 = ui->edtIron2;
    edtIron3 = ui->edtIron3;
    edtPutter1 = ui->edtPutter1;
    edtPutter2 = ui->edtPutter2;
    edtPutter3 = ui->edtPutter3;
    edtDriverRoad1 = ui->edtDriverRoad1;
    edtDriverRoad2 = ui->edtDriverRoad2;
    edtIronRoad = ui->edtIronRoad;
    edtApproachRoad = ui->edtApproachRoad;
    edtUseWedge = ui->edtUseWedge;
    edtUseCadyBag = ui->edtUseCadyBag;
    edtUseBall = ui->edtUseBall;
    edtCharacterGubun = ui->edtCharacterGubun;
    edtSpeedGubun = ui->edtSpeedGubun;
    edtRoundingGubun = ui->edtRoundingGubun;
    edtCallCadyName = ui->edtCallCadyName;
    edtCadyCareGubun = ui->edtCadyCareGubun;
    edtLangUseGubun = ui->edtLangUseGubun;
    memRoundingAtmo = ui->memRoundingAtmo;
    memMemberRemark = ui->memMemberRemark;
    memCadyServGubun = ui->memCadyServGubun;
    registerQuery(&qryQueryMaster);

    // the card beside the visits
    auto* box = new QVBoxLayout(panInfo);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(ui->panCard);
    ui->panCard->setFrameShape(QFrame::StyledPanel);
    // Keeps the card readable when the splitter is dragged; the stretch factors below hand extra
    // width to the first pane and leave the second at its size.
    panInfo->setMinimumWidth(460);
    panInfo->show();
    splSplitter->setStretchFactor(0, 1);
    splSplitter->setStretchFactor(1, 0);

    // The first argument of each column names a result column of kVisitSql. CADY_NO therefore
    // holds the caddie's name here, not a number, which is why its title says so.
    rgrGrid->setColumns({
        column("COME_DATE", "내장일자", 90, Qt::AlignHCenter),
        column("IN_COURSE_GUBUN_NAME", "코스", 60, Qt::AlignHCenter, "IN COURSE"),
        column("IN_COURSE_PAR", "타수", 45, Qt::AlignHCenter, "IN COURSE"),
        column("OUT_COURSE_GUBUN_NAME", "코스", 60, Qt::AlignHCenter, "OUT COURSE"),
        column("OUT_COURSE_PAR", "타수", 45, Qt::AlignHCenter, "OUT COURSE"),
        column("TOT_PAR", "TOT", 45, Qt::AlignHCenter),
        column("CADY_NO", "도우미명", 70, Qt::AlignHCenter),
        column("REMARKS", "오늘의 특기사항", 220, Qt::AlignLeft),
    });

    onClick(sbtMemberNo, [this] { sbtMemberNoClick(); });
    // textChanged fires for setText as well as for typing, so a number put in by sbtMemberNoClick
    // also passes through edtChange.
    connect(edtMemberNo, &QLineEdit::textChanged, this, [this] { guard([this] { edtChange(edtMemberNo); }); });
}

// Defined here because the header only declares Ui::frmHCS100, and unique_ptr needs the complete
// type to delete it.
TfrmHCS100::~TfrmHCS100() = default;

// Offers key presses in the member number to edtKeyDown first. handled starts as false, so a key
// that is not claimed goes on to the base's filter.
bool TfrmHCS100::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == edtMemberNo && e->type() == QEvent::KeyPress) {
        bool handled = false;
        guard([&] { handled = edtKeyDown(edtMemberNo, static_cast<QKeyEvent*>(e)); });
        if (handled)
            return true;
    }
    return TfrmHZS000::eventFilter(watched, e);
}

// bbtSearchClick refuses a number whose name label is empty, and edtExit is what fills that label
// for a typed number. Moving the focus first gives edtExit its turn before the click; pressing the
// button straight away would refuse a correct number.
bool TfrmHCS100::enterMovesOn(QWidget* from)
{
    if (nextTabStop(from) == bbtSearch) {
        bbtSearch->setFocus(Qt::TabFocusReason);
        bbtSearch->click();
        return true;
    }
    return TfrmHZS000::enterMovesOn(from);
}

// Presses the button instead of calling sbtMemberNoClick, so a disabled button also disables F1.
// The key counts as used either way. F1 with Shift, Ctrl or Alt is left to others.
bool TfrmHCS100::edtKeyDown(QWidget* control, QKeyEvent* e)
{
    if (control == edtMemberNo && e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier) {
        sbtMemberNo->click();
        return true;
    }
    return false;
}

// An emptied name also blocks the search until edtExit or the member search names the new number.
void TfrmHCS100::edtChange(QWidget* control)
{
    if (control == edtMemberNo)
        wlbMemberName->clear();
}

// Looks up the name for a typed number once the field is left. An empty number is not looked up;
// its label was already emptied by edtChange. If the lookup yields an empty name, the next search
// is refused as an inexact number.
void TfrmHCS100::edtExit(QWidget* control)
{
    TfrmHZS000::edtExit(control);
    if (control == edtMemberNo && !edtMemberNo->text().isEmpty())
        wlbMemberName->setText(GetMemberName(edtMemberNo->text()));
}

// Whatever stands in the number field is handed to SearchMember as the name to look for. The
// results arrive in local variables, so a search that returns false leaves the field and the label
// as they were.
void TfrmHCS100::sbtMemberNoClick()
{
    QString memberNo;
    QString memberName = edtMemberNo->text();
    QString bearerName;
    if (!SearchMember(memberNo, memberName, bearerName)) {
        edtMemberNo->setFocus();
        return;
    }
    // the number first: its change empties the name label
    edtMemberNo->setText(memberNo);
    // The bearer's name wins where there is one; otherwise the member's own name is shown.
    wlbMemberName->setText(bearerName.isEmpty() ? memberName : bearerName);
}

// ---- search ------------------------------------------------------------------

void TfrmHCS100::bbtSearchClick()
{
    // The order is the button check, the input, the card, then the visits. Each step that fails
    // ends the search before the next one starts.
    checkButton(bbtSearch);
    QString refusal;
    if (edtMemberNo->text().isEmpty())
        refusal = lblMemberNo->text() + QStringLiteral("을(를) 먼저 입력하십시오.");
    else if (wlbMemberName->text().isEmpty())
        refusal = lblMemberNo->text() + QStringLiteral("을(를) 정확히 입력하십시오.");
    // The first message means no number at all, the second a number that has no name. SilentAbort
    // ends the action without a second message, as the user has just been told the reason.
    if (!refusal.isEmpty()) {
        MsgInfo(refusal);
        edtMemberNo->setFocus();
        throw SilentAbort();
    }
    if (!LoadNoteCard()) {
        MsgInfo(kCardFailedText);
        throw SilentAbort();
    }
    // The SQL and both parameters must be in place before the base's search, which runs qryQuery.
    // The course code group is used for the IN and the OUT course but is set once.
    qryQuery.setSql(kVisitSql);
    qryQuery.setParam(QStringLiteral("CCH_COURSE_GUBUN_CODE"), QStringLiteral("C0101"));
    qryQuery.setParam(QStringLiteral("MEMBER_NO"), edtMemberNo->text());
    TfrmHZS000::bbtSearchClick();
}

// Reads the card in three steps: empty the old one, run the query, copy the row into m_card. A
// member without a card row is no failure: m_card stays empty, the number and name are still kept,
// the controls are blank and the result is true, so the visits are searched all the same.
bool TfrmHCS100::LoadNoteCard()
{
    // Emptied before the read, so that a failed query cannot leave the previous member's card on
    // the screen.
    closeCard();
    qryQueryMaster.close();
    qryQueryMaster.setSql(kCardSql);
    qryQueryMaster.setParam(QStringLiteral("CCH_CHARACTER_GUBUN_CODE"), QStringLiteral("H0015"));
    qryQueryMaster.setParam(QStringLiteral("CCH_SPEED_GUBUN_CODE"), QStringLiteral("H0016"));
    qryQueryMaster.setParam(QStringLiteral("CCH_ROUNDING_GUBUN_CODE"), QStringLiteral("H0017"));
    qryQueryMaster.setParam(QStringLiteral("CCH_SKILL_GUBUN_CODE"), QStringLiteral("H0025"));
    qryQueryMaster.setParam(QStringLiteral("MEMBER_NO"), edtMemberNo->text());
    try {
        // Only a DbError becomes false; any other exception passes on to the caller, with the card
        // already emptied.
        qryQueryMaster.open();
    } catch (const DbError&) {
        return false;
    }
    QueryCloser closer(qryQueryMaster);
    // Copies the first row only, under the field names the query reports. The card no longer needs
    // the query after this.
    if (!qryQueryMaster.eof())
        for (const QString& f : qryQueryMaster.fieldNames())
            m_card.insert(f, qryQueryMaster.field(f));
    // Taken together with the row, so the printed number and name belong to the card even if the
    // fields are edited later.
    m_cardMemberNo = edtMemberNo->text();
    m_cardMemberName = wlbMemberName->text();
    showCard();
    return true;
}

// A name that is not in the card gives an empty string, not an error, so a misspelled field shows
// up only as a blank.
QString TfrmHCS100::CardField(const QString& name) const
{
    return m_card.value(name);
}

// Writes every card control from m_card. With an empty card each gets an empty text, which is how
// closeCard blanks the screen.
void TfrmHCS100::showCard()
{
    const std::pair<QLineEdit*, const char*> edits[] = {
        {edtCarNo, "CAR_NO"},
        {edtEventName, "EVENT_NAME"},
        {edtDriver1, "DRIVER_1"},
        {edtDriver2, "DRIVER_2"},
        {edtDriver3, "DRIVER_3"},
        {edtIron1, "IRON_1"},
        {edtIron2, "IRON_2"},
        {edtIron3, "IRON_3"},
        {edtPutter1, "PUTTER_1"},
        {edtPutter2, "PUTTER_2"},
        {edtPutter3, "PUTTER_3"},
        {edtDriverRoad1, "DRIVER_ROAD_1"},
        {edtDriverRoad2, "DRIVER_ROAD_2"},
        {edtIronRoad, "IRON_ROAD"},
        {edtApproachRoad, "APPROACH_ROAD"},
        {edtUseWedge, "USE_WEDGE"},
        {edtUseCadyBag, "USE_CADYBAG"},
        {edtUseBall, "USE_BALL"},
        {edtCharacterGubun, "CHARACTER_GUBUN_NAME"},
        {edtSpeedGubun, "SPEED_GUBUN_CODE_NAME"},
        {edtRoundingGubun, "ROUNDING_GUBUN_CODE_NAME"},
        {edtCallCadyName, "CALL_CADYNAME"},
        {edtCadyCareGubun, "CADY_CARE_GUBUN_CODE_NAME"},
        {edtLangUseGubun, "LANG_USE_GUBUN_CODE_NAME"},
    };
    for (const auto& [edit, field] : edits) {
        edit->setText(CardField(QString::fromLatin1(field)));
        // setText leaves the cursor at the end, which would scroll a long text to its tail;
        // position 0 shows its beginning.
        edit->setCursorPosition(0);
    }
    memRoundingAtmo->setPlainText(shownMemo(CardField(QStringLiteral("ROUNDING_ATMO"))));
    memMemberRemark->setPlainText(shownMemo(CardField(QStringLiteral("MEMBER_REMARK"))));
    memCadyServGubun->setPlainText(shownMemo(CardField(QStringLiteral("CADY_SERV_GUBUN"))));
}

// Leaves the number and name in the search fields alone; only the card and its printed heading go.
void TfrmHCS100::closeCard()
{
    m_card.clear();
    m_cardMemberNo.clear();
    m_cardMemberName.clear();
    showCard();
}

// ---- cancel and print ------------------------------------------------------------

void TfrmHCS100::bbtCancelClick()
{
    // Checked before closeCard, so that a cancel stopped by the check does not empty the card.
    checkButton(bbtCancel);
    closeCard();
    TfrmHZS000::bbtCancelClick();
}

// Pairs each label of the layout with its text. The names are keys into TfrmHCP100 and may change
// only together with it, unusual spellings included. The club labels end in A, B, C for the
// columns 1, 2, 3: DRIVER_2 goes to qrlClubDriverB. Memo texts get the same line ends as on the
// screen.
void TfrmHCS100::FillPrint(TfrmHCP100& layout) const
{
    const std::pair<const char*, QString> labels[] = {
        {"qrlMemberNo", m_cardMemberNo},
        {"qrlMemberName", m_cardMemberName},
        {"qrlCarNo", CardField(QStringLiteral("CAR_NO"))},
        {"qrlEventName", CardField(QStringLiteral("EVENT_NAME"))},
        {"qrlClubDriverA", CardField(QStringLiteral("DRIVER_1"))},
        {"qrlClubDriverB", CardField(QStringLiteral("DRIVER_2"))},
        {"qrlClubDriverC", CardField(QStringLiteral("DRIVER_3"))},
        {"qrlClubIronA", CardField(QStringLiteral("IRON_1"))},
        {"qrlClubIronB", CardField(QStringLiteral("IRON_2"))},
        {"qrlClubIronC", CardField(QStringLiteral("IRON_3"))},
        {"qrlClubPutterA", CardField(QStringLiteral("PUTTER_1"))},
        {"qrlClubPutterB", CardField(QStringLiteral("PUTTER_2"))},
        {"qrlClubPutterC", CardField(QStringLiteral("PUTTER_3"))},
        {"qrlDriver", CardField(QStringLiteral("DRIVER_ROAD_1"))},
        {"qrlIron", CardField(QStringLiteral("IRON_ROAD"))},
        {"qrlApproach", CardField(QStringLiteral("APPROACH_ROAD"))},
        {"qrlUseWedge", CardField(QStringLiteral("USE_WEDGE"))},
        {"qrlCadyBag", CardField(QStringLiteral("USE_CADYBAG"))},
        {"qrlUseBall", CardField(QStringLiteral("USE_BALL"))},
        {"qrlCharaterGubun", CardField(QStringLiteral("CHARACTER_GUBUN_NAME"))},
        {"qrlSpeedGubun", CardField(QStringLiteral("SPEED_GUBUN_CODE_NAME"))},
        {"qrlRoundingGubun", CardField(QStringLiteral("ROUNDING_GUBUN_CODE_NAME"))},
        {"qrlCallCadyName", CardField(QStringLiteral("CALL_CADYNAME"))},
        {"qrlCadyCareGubun", CardField(QStringLiteral("CADY_CARE_GUBUN_CODE_NAME"))},
        {"qrlLangeUseGubun", CardField(QStringLiteral("LANG_USE_GUBUN_CODE_NAME"))},
        {"qrmRoundAtmo", shownMemo(CardField(QStringLiteral("ROUNDING_ATMO")))},
        {"qrmCadyServGubun", shownMemo(CardField(QStringLiteral("CADY_SERV_GUBUN")))},
        {"qrmMemberRemark", shownMemo(CardField(QStringLiteral("MEMBER_REMARK")))},
    };
    for (const auto& [name, text] : labels)
        layout.label(QString::fromLatin1(name)).setText(text);
}

void TfrmHCS100::bbtPrintClick(PrintTarget target)
{
    // the base's checks first: a hidden or disabled button prints nothing either
    TfrmZZS010::bbtPrintClick(target);
    // A job without a query means there is nothing to print, and the click ends without a message.
    const PrintJob job = printJob();
    if (!job.query)
        return;
    PrintInquiry<TfrmHCP100>(*this, target, job, [this](TfrmHCP100& p) { FillPrint(p); });
}
