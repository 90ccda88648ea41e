/*
 * Runs the tee board of one day: two grids, one per course, list the tee times with up to five
 * players and the flags for caddie and cart assignment. A search loads the tee times and then the
 * players; a timer refreshes only the players. Entering a board or moving its row copies the row's
 * key into PostDate, PostCourse and PostTime, and the detail lists, the assignment on F10, its
 * cancellation on F11 and the team sheet all work from that slot. m_active names the board in use,
 * and m_loading silences the row events that loading and repainting cause.
 */
#include "HCI010.h"
#include "DataModule.h"
#include "Errors.h"
#include "FormSupport.h"
#include "GolfLookups.h"
#include "GolfQueries.h"
#include "HCP010.h"
#include "HZH130.h"
#include "HotkeyMenu.h"
#include "Interaction.h"
#include "Messages.h"
#include "Routines.h"
#include "SaveProtocol.h"
#include "WaitCursor.h"
#include "rg/DatasetModel.h"
#include "rg/MemGridModel.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "rg/RgNumEdit.h"
#include "rg/TColor.h"
#include "report/ReportOutput.h"
#include "ui_HCI010.h"
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <cmath>

// Shared by the search, which shows it in a box, and the timer, which writes it to the status bar.
const QString TfrmHCI010::kPlayersFailedText =
    QStringLiteral("내장정보를 불러오는중에 문제가 발생했습니다. 다시 조회하십시요");
const QString TfrmHCI010::kDetailsFailedText = QStringLiteral(
    "내장객기본정보, 캐디배치정보, 카트배치정보를 불러오는중에 문제가 발생했습니다. 다시 조회하십시요");

namespace {

// The day's tee times of a course whose state the tee sheet shows.
const QString kTeeTimeSql = QStringLiteral(
    "SELECT T.TEE_TIME, T.COURSE_CODE FROM CX032MS T"
    " WHERE T.USE_DATE = :USE_DATE AND T.COURSE_CODE = :COURSE_CODE"
    "   AND T.STATUS_CODE IN (SELECT DETAIL FROM ZX010MS WHERE HEAD = :CCH_TIME_STATUS_CODE AND ITEM4 = 'Y')"
    " ORDER BY T.TEE_TIME");

// Players by place and the assignment flags, one row per tee time with visits.
const QString kPlayersSql = QStringLiteral(
    "SELECT H.COME_TIME,"
    "       MAX(CASE WHEN H.COME_SEQ = 1 THEN H.COME_NAME END) AS COME_NAME1,"
    "       MAX(CASE WHEN H.COME_SEQ = 2 THEN H.COME_NAME END) AS COME_NAME2,"
    "       MAX(CASE WHEN H.COME_SEQ = 3 THEN H.COME_NAME END) AS COME_NAME3,"
    "       MAX(CASE WHEN H.COME_SEQ = 4 THEN H.COME_NAME END) AS COME_NAME4,"
    "       MAX(CASE WHEN H.COME_SEQ = 5 THEN H.COME_NAME END) AS COME_NAME5,"
    "       CASE WHEN EXISTS (SELECT 1 FROM HA011MS C WHERE C.POST_DATE = H.SALE_DATE AND C.POST_COURSE = H.COME_COURSE"
    "                            AND C.POST_TIME = H.COME_TIME AND C.CADY_NO IS NOT NULL)"
    "            THEN 'Y' ELSE 'N' END AS CADY_POST_YN,"
    "       CASE WHEN EXISTS (SELECT 1 FROM HA012MS K WHERE K.POST_DATE = H.SALE_DATE AND K.POST_COURSE = H.COME_COURSE"
    "                            AND K.POST_TIME = H.COME_TIME AND K.CART_NO IS NOT NULL)"
    "            THEN 'Y' ELSE 'N' END AS CART_POST_YN"
    "  FROM HA010MS H"
    " WHERE H.SALE_DATE = :SALE_DATE AND H.COME_COURSE = :COME_COURSE"
    " GROUP BY H.SALE_DATE, H.COME_COURSE, H.COME_TIME"
    " ORDER BY H.COME_COURSE, H.COME_TIME");

// The players of the slot; ordered by their place so the sheet and both
// engines list them alike.
const QString kComeInfoSql = QStringLiteral(
    "SELECT H.COME_NAME, H.MEMBER_NO, H.LOCKER_NO,"
    "       FN_GET_CODE_NAME(:CCH_CHARGE_GUBUN, H.CHARGE_GUBUN) AS CHARGE_GUBUN_NAME,"
    "       FN_GET_CODE_NAME(:CCH_ROUND_GUBUN, H.ROUND_GUBUN) AS ROUND_GUBUN_NAME,"
    "       FN_GET_CODE_NAME(:CCH_SEX_GUBUN, H.SEX_GUBUN) AS SEX_GUBUN_NAME"
    "  FROM HA010MS H"
    " WHERE H.SALE_DATE = :POST_DATE AND H.COME_COURSE = :POST_COURSE AND H.COME_TIME = :POST_TIME"
    " ORDER BY H.COME_SEQ, H.LOCKER_NO, H.LOCKER_SEQ");

// The remark of the slot's reservations, reached through its visits.
const QString kRsvRemarkSql = QStringLiteral(
    "SELECT MAX(R.REMARKS) AS REMARKS FROM CA020MS R"
    " WHERE R.COME_DATE = :POST_DATE AND R.COURSE_CODE = :POST_COURSE AND R.COME_TIME = :POST_TIME"
    "   AND (R.STATUS_CODE IS NULL OR R.STATUS_CODE <> :CCD_RSV_CANCEL)"
    "   AND R.RSV_NO IN (SELECT H.RSV_NO FROM HA010MS H"
    "                     WHERE H.SALE_DATE = :POST_DATE AND H.COME_COURSE = :POST_COURSE AND H.COME_TIME = :POST_TIME)");

// The test on CADY_NO is the one behind CADY_POST_YN in kPlayersSql, so a slot marked Y by that
// query has at least one caddie here, and a line without a number counts in neither. Carts follow
// the same rule below.
const QString kCadyInfoSql = QStringLiteral(
    "SELECT SEQ_NO, CADY_NO, CADY_NAME, CADY_AMT FROM HA011MS"
    " WHERE POST_DATE = :POST_DATE AND POST_COURSE = :POST_COURSE AND POST_TIME = :POST_TIME"
    "   AND CADY_NO IS NOT NULL"
    " ORDER BY SEQ_NO");

const QString kCartInfoSql = QStringLiteral(
    "SELECT SEQ_NO, CART_NO, CART_NAME FROM HA012MS"
    " WHERE POST_DATE = :POST_DATE AND POST_COURSE = :POST_COURSE AND POST_TIME = :POST_TIME"
    "   AND CART_NO IS NOT NULL"
    " ORDER BY SEQ_NO");

// The order must agree with the col constants used as cell indexes. TEE_TIME keeps its plain
// digits, which serve as lookup key and as PostTime; only the mask shows 0730 as 07:30.
// COURSE_CODE is hidden but needed, because SelectSlot reads the slot's course from it.
const QList<ColumnSpec> kBoardColumns = {
    ColumnSpec{"TEE_TIME", "티업시간", 56, Qt::AlignCenter, ReadOnly}.withMask(QStringLiteral("99:99;0; ")),
    {"COME_NAME1", "내장자1", 58, Qt::AlignLeft, ReadOnly},
    {"COME_NAME2", "내장자2", 58, Qt::AlignLeft, ReadOnly},
    {"COME_NAME3", "내장자3", 58, Qt::AlignLeft, ReadOnly},
    {"COME_NAME4", "내장자4", 58, Qt::AlignLeft, ReadOnly},
    {"COME_NAME5", "내장객5", 58, Qt::AlignLeft, ReadOnly},
    {"CADY_POST_YN", "캐디배치여부", 76, Qt::AlignCenter, ReadOnly},
    {"CART_POST_YN", "카트배치유무", 76, Qt::AlignCenter, ReadOnly},
    {"COURSE_CODE", "코스코드", 40, Qt::AlignLeft, ReadOnly | Hidden},
};
const QList<ColumnSpec> kComeInfoColumns = {
    {"COME_NAME", "내장객명", 70, Qt::AlignLeft, ReadOnly},
    {"MEMBER_NO", "회원번호", 100, Qt::AlignCenter, ReadOnly},
    {"LOCKER_NO", "락카번호", 56, Qt::AlignCenter, ReadOnly},
    {"CHARGE_GUBUN_NAME", "요금구분", 66, Qt::AlignLeft, ReadOnly},
    {"ROUND_GUBUN_NAME", "라운드구분", 66, Qt::AlignLeft, ReadOnly},
    {"SEX_GUBUN_NAME", "성별", 40, Qt::AlignCenter, ReadOnly},
};
const QList<ColumnSpec> kCadyInfoColumns = {
    {"SEQ_NO", "순번", 36, Qt::AlignCenter, ReadOnly},
    {"CADY_NO", "캐디번호", 60, Qt::AlignCenter, ReadOnly},
    {"CADY_NAME", "캐디명", 66, Qt::AlignLeft, ReadOnly},
    ColumnSpec{"CADY_AMT", "캐디금액", 70, Qt::AlignRight, ReadOnly}.withFormat(QStringLiteral("#,##0")),
};
const QList<ColumnSpec> kCartInfoColumns = {
    {"SEQ_NO", "순번", 36, Qt::AlignCenter, ReadOnly},
    {"CART_NO", "카트번호", 60, Qt::AlignCenter, ReadOnly},
    {"CART_NAME", "카트명", 80, Qt::AlignLeft, ReadOnly},
};

// The board's colours, as the form gives them.
constexpr quint32 kActiveCaption = 15896979;
// Used in two places that must look alike: PaintBoard sets it for the current row, and
// drawCellHook paints it cell by cell.
constexpr quint32 kActiveSelection = 13994050;
constexpr quint32 kActiveTitle = 8306400;
constexpr quint32 kActiveColumn = 12441339;

// All four detail statements name the slot by these three parameters, so one helper keeps them on
// the same tee time. Call it after setSql.
void bindSlot(SqlQuery& q, const QString& date, const QString& course, const QString& time)
{
    q.setParam(QStringLiteral("POST_DATE"), date);
    q.setParam(QStringLiteral("POST_COURSE"), course);
    q.setParam(QStringLiteral("POST_TIME"), time);
}

// Puts a paused timer back as it was found.
class TimerPause {
public:
    // The state is read in the initialiser list, before the body stops the timer; read afterwards
    // it would be false every time.
    explicit TimerPause(QTimer* timer) : m_timer(timer), m_wasActive(timer->isActive()) { timer->stop(); }
    ~TimerPause()
    {
        // start() begins a full interval again: with 60 seconds set and 40 already gone, the next
        // tick comes 60 seconds after the pause ends. A timer that was idle stays idle.
        if (m_wasActive)
            m_timer->start();
    }
    // A copy would start the timer a second time, perhaps while the first pause still lasts.
    TimerPause(const TimerPause&) = delete;
    TimerPause& operator=(const TimerPause&) = delete;

private:
    QTimer* m_timer;
    bool m_wasActive;
};

} // namespace

// The three datasets are references and so must be bound in the initialiser list. They begin as
// children of the form and pass to their grids further down.
TfrmHCI010::TfrmHCI010(QWidget* parent)
    : TfrmZZI010(parent),
      cdsComeInfo(*new DatasetModel(this)),
      cdsCadyInfo(*new DatasetModel(this)),
      cdsCartInfo(*new DatasetModel(this)),
      ui(std::make_unique<Ui::frmHCI010>())
{
    ui->setupUi(this);
    setObjectName(QString());
    mdtWorkDate = ui->mdtWorkDate;
    wlbYoil = ui->wlbYoil;
    chbAutoSearch = ui->chbAutoSearch;
    wneAutoSearchTime = ui->wneAutoSearchTime;
    lblInCourse = ui->lblInCourse;
    lblOutCourse = ui->lblOutCourse;
    rgrInCourse = ui->rgrInCourse;
    rgrOutCourse = ui->rgrOutCourse;
    rgrComeInfo = ui->rgrComeInfo;
    rgrCadyInfo = ui->rgrCadyInfo;
    rgrCartInfo = ui->rgrCartInfo;
    memRsvRemark = ui->memRsvRemark;
    bbtTeamPrint = ui->bbtTeamPrint;
    tmeAutoSearch = new QTimer(this);
    tmeAutoSearch->setObjectName(QStringLiteral("tmeAutoSearch"));

    for (RgGrid* board : {rgrInCourse, rgrOutCourse}) {
        board->setColumns(kBoardColumns);
        board->setEditing(false);
        board->setAllowInsert(false);
        board->setAllowDelete(false);
        board->setEnterMovesLikeTab(false);
        board->installEventFilter(this);
        board->keyDownHook = [this, board](QKeyEvent* e) {
            // Becomes true only when the handler returns normally with true, so a failed handler
            // does not claim the key.
            bool used = false;
            guard([&] { used = rgrCourseKeyDown(board, e); });
            return used;
        };
        // The signal also comes from row changes made by code, for example when a board is filled;
        // rgrCourseRowEnter sorts those out.
        connect(board, &RgGrid::currentRowChanged, this,
                [this, board](int, int) { guard([this, board] { rgrCourseRowEnter(board); }); });
        // the current tee time of the entered board stands out
        board->drawCellHook = [board](int, int, bool current, QColor& fg, QColor& bg) {
            // Tag is 1 on the entered board and 0 on the other, so the highlight appears on one
            // board at a time.
            if (current && board->property("Tag").toInt() == 1) {
                fg = Qt::white;
                bg = fromTColor(kActiveSelection);
            }
        };
    }
    const std::pair<RgGrid*, DatasetModel*> details[] = {
        {rgrComeInfo, &cdsComeInfo}, {rgrCadyInfo, &cdsCadyInfo}, {rgrCartInfo, &cdsCartInfo}};
    for (const auto& [grid, cds] : details) {
        cds->setParent(grid);
        grid->setModel(cds);
        grid->setEditing(false);
        grid->setEnterMovesLikeTab(false);
    }
    rgrComeInfo->setColumns(kComeInfoColumns);
    rgrCadyInfo->setColumns(kCadyInfoColumns);
    rgrCartInfo->setColumns(kCartInfoColumns);

    connect(mdtWorkDate, &QLineEdit::textChanged, this, [this] { guard([this] { mdtWorkDateChange(); }); });
    connect(tmeAutoSearch, &QTimer::timeout, this, [this] { guard([this] { tmeAutoSearchTimer(); }); });
    onClick(bbtTeamPrint, [this] { bbtTeamPrintClick(); });
}

TfrmHCI010::~TfrmHCI010()
{
    // The child widgets are deleted only after this class's own part is gone. Timer, hooks and
    // event filter are detached first, so that no late event runs a handler on members that no
    // longer exist.
    tmeAutoSearch->stop();
    for (RgGrid* board : {rgrInCourse, rgrOutCourse}) {
        board->keyDownHook = nullptr;
        board->drawCellHook = nullptr;
        board->removeEventFilter(this);
    }
}

void TfrmHCI010::adoptUi()
{
    TfrmZZI010::adoptUi();
    // the screen saves nothing of its own: F10 and F11 write
    bbtSave->hide();
    // A label does not paint its window colour by default; without the automatic fill the caption
    // colours set by PaintBoard would not show.
    for (QLabel* l : {lblInCourse, lblOutCourse}) {
        l->setAutoFillBackground(true);
        l->setMinimumHeight(22);
    }
    ui->panBoards->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    ui->panDetails->setFixedHeight(150);
    if (auto* main = qobject_cast<QBoxLayout*>(panMain->layout())) {
        main->setStretch(0, 1);
        main->setStretch(1, 0);
    }
    if (auto* d = qobject_cast<QBoxLayout*>(ui->panDetails->layout())) {
        // These are shares of the free space: with 1000 pixels to divide, the first part gets 4 of
        // 10, about 400, and the other three about 200 each.
        d->setStretch(0, 4);
        d->setStretch(1, 2);
        d->setStretch(2, 2);
        d->setStretch(3, 2);
    }
}

// Leaves the form ready for a search but does not run one. The boards start in the inactive
// colours, and the timer waits until a search arms it.
void TfrmHCI010::formCreate()
{
    TfrmZZI010::formCreate();
    prcSaveCady.setProcName(QStringLiteral("PR_HCI010_01"));
    prcSaveCart.setProcName(QStringLiteral("PR_HCI010_02"));
    popHotkey->add(QStringLiteral("popHotkeyInCourse"), QStringLiteral("In Course"), Qt::Key_F5,
                   [this] { popHotkeyInCourseClick(); });
    popHotkey->add(QStringLiteral("popHotkeyOutCourse"), QStringLiteral("Out Course"), Qt::Key_F6,
                   [this] { popHotkeyOutCourseClick(); });
    tmeAutoSearch->stop();
    PaintBoard(rgrInCourse, false);
    PaintBoard(rgrOutCourse, false);
    mdtWorkDate->setValue(TodayText());
    // Called directly as well, since textChanged is not sent when the text stays the same.
    mdtWorkDateChange();
}

// ---- search --------------------------------------------------------------

void TfrmHCI010::mdtWorkDateChange()
{
    // Runs with each change of the text, so WorkDate may hold an unfinished date in between;
    // bbtSearchClick checks it before loading.
    WorkDate = mdtWorkDate->value().trimmed();
    wlbYoil->setText(IsValidDate8(WorkDate) ? GetDbDayName(WorkDate) : QString());
}

// The date is checked first, then tee times and players are loaded, and the base search runs only
// when all of this worked. At the first failure SilentAbort leaves the method; the message has
// been shown by then.
void TfrmHCI010::bbtSearchClick()
{
    checkButton(bbtSearch);
    SetStatusMsg(QString());
    const auto refuse = [this](const QString& text) {
        MsgInfo(text);
        mdtWorkDate->setFocus(Qt::OtherFocusReason);
        throw SilentAbort();
    };
    if (WorkDate.isEmpty())
        refuse(QStringLiteral("경기일자을(를) 먼저 입력하십시오."));
    if (!IsValidDate8(WorkDate))
        refuse(QStringLiteral("경기일자을(를) 정확히 입력하십시오."));
    // Tee times come before players, because loadBoardPlayers fills only rows that already exist.
    if (!LoadTeeTimes())
        refuse(QStringLiteral("티업시간정보를 불러오는중에 문제가 발생했습니다. 다시 조회하십시요"));
    if (!LoadPlayers())
        refuse(kPlayersFailedText);
    TfrmZZI010::bbtSearchClick();
    // Setting the focus does more than move the cursor: the FocusIn event leads to rgrCourseEnter,
    // which paints the board and loads the details of its current row. Two empty boards leave the
    // focus where it is.
    if (rgrInCourse->memModel()->rowCount() > 0)
        rgrInCourse->setFocus(Qt::OtherFocusReason);
    else if (rgrOutCourse->memModel()->rowCount() > 0)
        rgrOutCourse->setFocus(Qt::OtherFocusReason);
    ArmAutoSearch();
}

// Fills one board with tee times only; the player and flag cells stay empty until loadBoardPlayers
// runs. On an error it returns false, and rows read up to then remain on the board.
bool TfrmHCI010::loadBoard(RgGrid* board, const QString& courseCode)
{
    // Held to the end of the method, so that neither clear nor setCurrentRow makes
    // rgrCourseRowEnter load details.
    QScopedValueRollback loading(m_loading, true);
    MemGridModel* mem = board->memModel();
    // a search starts from empty boards: nothing of an earlier one stays
    mem->clear();
    try {
        QueryCloser closer(qryTeeTime);
        qryTeeTime.setSql(kTeeTimeSql);
        qryTeeTime.setParam(QStringLiteral("USE_DATE"), WorkDate);
        qryTeeTime.setParam(QStringLiteral("COURSE_CODE"), courseCode);
        qryTeeTime.setParam(QStringLiteral("CCH_TIME_STATUS_CODE"), QStringLiteral("C0103"));
        qryTeeTime.open();
        mem->beginUpdate();
        for (; !qryTeeTime.eof(); qryTeeTime.next()) {
            QStringList cells(kBoardColumns.size());
            cells[colTeeTime] = qryTeeTime.field(QStringLiteral("TEE_TIME"));
            cells[colCourseCode] = qryTeeTime.field(QStringLiteral("COURSE_CODE"));
            mem->appendRow(cells, MemGridModel::RowLoaded);
        }
        mem->endUpdate();
    } catch (const std::exception&) {
        // The error may come before beginUpdate or in the middle of the rows. The loop ends an
        // update that is open and does nothing if there is none; otherwise the board would stay in
        // its update state.
        while (mem->isUpdating())
            mem->endUpdate();
        return false;
    }
    if (mem->rowCount() > 0)
        board->setCurrentRow(0);
    return true;
}

bool TfrmHCI010::LoadTeeTimes()
{
    // Both boards are loaded before the results are combined. In a single && expression a failure
    // of the first course would skip the second, and its board would keep the rows of an earlier
    // search.
    const bool in = loadBoard(rgrInCourse, QStringLiteral("IC"));
    const bool out = loadBoard(rgrOutCourse, QStringLiteral("OC"));
    return in && out;
}

// Reads the whole answer into a hash by tee time and touches the board only afterwards, so a
// failure midway leaves no half-updated rows. Rows are neither added nor removed here; a new tee
// time appears with the next search.
bool TfrmHCI010::loadBoardPlayers(RgGrid* board, const QString& courseCode)
{
    QHash<QString, QStringList> byTime;
    try {
        QueryCloser closer(qryPlayers);
        qryPlayers.setSql(kPlayersSql);
        qryPlayers.setParam(QStringLiteral("SALE_DATE"), WorkDate);
        qryPlayers.setParam(QStringLiteral("COME_COURSE"), courseCode);
        qryPlayers.open();
        for (; !qryPlayers.eof(); qryPlayers.next()) {
            QStringList cells;
            // This is the column order from colComeName1 to colCartPostYn, and the copy below
            // relies on it: the caddie flag is the sixth value, cells.at(5).
            for (const char* f : {"COME_NAME1", "COME_NAME2", "COME_NAME3", "COME_NAME4", "COME_NAME5", "CADY_POST_YN",
                                  "CART_POST_YN"})
                cells.append(qryPlayers.field(QString::fromLatin1(f)));
            byTime.insert(qryPlayers.field(QStringLiteral("COME_TIME")), cells);
        }
    } catch (const std::exception&) {
        return false;   // the board keeps what it showed
    }
    // Every row follows the answer: a tee time it no longer holds is emptied.
    MemGridModel* mem = board->memModel();
    // A tee time without visits gets these empty cells. Its two flags become empty as well, not N.
    const QStringList empty(colCartPostYn - colComeName1 + 1);
    for (int r = 0; r < mem->rowCount(); ++r) {
        const QStringList cells = byTime.value(mem->cell(r, colTeeTime), empty);
        // Only cells that differ are written, so a refresh without news changes nothing on the
        // board.
        for (int c = colComeName1; c <= colCartPostYn; ++c)
            if (mem->cell(r, c) != cells.at(c - colComeName1))
                mem->setCell(r, c, cells.at(c - colComeName1));
    }
    return true;
}

bool TfrmHCI010::LoadPlayers()
{
    const bool in = loadBoardPlayers(rgrInCourse, QStringLiteral("IC"));
    const bool out = loadBoardPlayers(rgrOutCourse, QStringLiteral("OC"));
    return in && out;
}

void TfrmHCI010::ArmAutoSearch()
{
    if (chbAutoSearch->isChecked()) {
        // The fraction is cut off before the change to milliseconds: 30.7 gives 30 and then 30000.
        // Box and number are read at the end of a search, so a change takes effect with the next
        // one.
        tmeAutoSearch->setInterval(int(std::trunc(wneAutoSearchTime->value())) * 1000);
        tmeAutoSearch->start();
    } else {
        tmeAutoSearch->stop();
    }
}

// A box at every tick would pile up while nobody is at the desk: the
// failure is told in the status bar, and the next tick tries again.
void TfrmHCI010::tmeAutoSearchTimer()
{
    if (LoadPlayers()) {
        // The status text is cleared only after a failed refresh, so a good tick does not wipe a
        // message that something else has set.
        if (m_refreshFailed)
            SetStatusMsg(QString());
        m_refreshFailed = false;
    } else {
        m_refreshFailed = true;
        SetStatusMsg(kPlayersFailedText);
    }
}

void TfrmHCI010::bbtCancelClick()
{
    checkButton(bbtCancel);
    // Stays stopped until the next search: with the boards cleared, further ticks would query
    // players for rows that are gone.
    tmeAutoSearch->stop();
    {
        QScopedValueRollback loading(m_loading, true);
        rgrInCourse->memModel()->clear();
        rgrOutCourse->memModel()->clear();
    }
    // Cleared before the repaint: PaintBoard sets the columns anew, and with no active board
    // rgrCourseRowEnter ignores any row event from that.
    m_active = nullptr;
    rgrInCourse->setProperty("Tag", 0);
    rgrOutCourse->setProperty("Tag", 0);
    PaintBoard(rgrInCourse, false);
    PaintBoard(rgrOutCourse, false);
    closeDetails();
    m_refreshFailed = false;
    TfrmZZI010::bbtCancelClick();
}

// ---- boards --------------------------------------------------------------

RgGrid* TfrmHCI010::courseBoard(const QString& courseCode) const
{
    return courseCode == QLatin1String("OC") ? rgrOutCourse : rgrInCourse;
}

// Null again after a cancel, until a board is next entered.
RgGrid* TfrmHCI010::activeBoard() const
{
    return m_active;
}

void TfrmHCI010::PaintBoard(RgGrid* board, bool active)
{
    QLabel* caption = board == rgrInCourse ? lblInCourse : lblOutCourse;
    const QColor face = fromTColor(clBtnFace);
    QPalette lp = caption->palette();
    lp.setColor(QPalette::Window, active ? fromTColor(kActiveCaption) : face);
    caption->setPalette(lp);
    // The background belongs to the column settings, so it is changed in a copy and the columns
    // are set as a whole. That can send a row event, which is why rgrCourseEnter holds m_loading
    // around this method.
    QList<ColumnSpec> columns = board->columns();
    for (ColumnSpec& c : columns)
        c.background = active ? fromTColor(kActiveColumn) : face;
    board->setColumns(columns);
    board->setTitleColors(Qt::black, active ? fromTColor(kActiveTitle) : face);
    // The current row of an inactive board takes the plain face colour, so no row there looks
    // selected.
    if (active)
        board->setCurrentRowColors(Qt::white, fromTColor(kActiveSelection));
    else
        board->setCurrentRowColors(palette().color(QPalette::Text), face);
    board->viewport()->update();
}

bool TfrmHCI010::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::FocusIn && (watched == rgrInCourse || watched == rgrOutCourse))
        guard([&] { rgrCourseEnter(static_cast<RgGrid*>(watched)); });
    return TfrmZZI010::eventFilter(watched, e);
}

// Runs whenever a board gets the focus, also on a return to the same board, so the details are
// then read anew. m_active and Tag change before the repaint, because drawCellHook reads Tag, and
// the slot is chosen before its details load.
void TfrmHCI010::rgrCourseEnter(RgGrid* board)
{
    RgGrid* other = board == rgrInCourse ? rgrOutCourse : rgrInCourse;
    m_active = board;
    board->setProperty("Tag", 1);
    other->setProperty("Tag", 0);
    {
        // new columns put the current row back: no second load for it
        QScopedValueRollback painting(m_loading, true);
        PaintBoard(board, true);
        PaintBoard(other, false);
    }
    SelectSlot(board);
    if (!LoadSlotDetails())
        showDetailsFailed();
}

// Loads details only for a move inside the active board. Row events from loading or painting, from
// the other board, or while the cancel button has the focus are dropped; each would otherwise cost
// four queries.
void TfrmHCI010::rgrCourseRowEnter(RgGrid* board)
{
    if (m_loading || board != m_active || bbtCancel->hasFocus())
        return;
    SelectSlot(board);
    if (!LoadSlotDetails())
        showDetailsFailed();
}

// Copies the key of the current row into the three Post fields that details, assignment,
// cancellation and printing share. Without a current row, course and time become empty, so the
// previous slot does not linger.
void TfrmHCI010::SelectSlot(RgGrid* board)
{
    const MemGridModel* mem = board->memModel();
    const int row = board->currentRow();
    PostDate = WorkDate;
    PostCourse = row >= 0 ? mem->cell(row, colCourseCode) : QString();
    PostTime = row >= 0 ? mem->cell(row, colTeeTime) : QString();
}

// A null result stands for the remark, which goes to the memo instead of a dataset. On failure the
// target is emptied, so the details of the previous slot do not remain beside the new one.
bool TfrmHCI010::loadDetail(SqlQuery& query, const QString& sql, DatasetModel* result, const DetailParams& params)
{
    try {
        QueryCloser closer(query);
        query.setSql(sql);
        bindSlot(query, PostDate, PostCourse, PostTime);
        for (const auto& [name, value] : params)
            query.setParam(name, value);
        query.open();
        if (result)
            result->setResult(query.fieldNames(), query.rows());
        else
            memRsvRemark->setPlainText(query.eof() ? QString() : query.field(QStringLiteral("REMARKS")));
        return true;
    } catch (const std::exception&) {
        if (result)
            result->close();
        else
            memRsvRemark->clear();
        return false;
    }
}

// Each part is loaded even if an earlier one failed, so one failing query costs only its own list.
// The answer is true only when all four worked.
bool TfrmHCI010::LoadSlotDetails()
{
    const bool players = loadDetail(qryComeInfo, kComeInfoSql, &cdsComeInfo,
                                    {{QStringLiteral("CCH_CHARGE_GUBUN"), QStringLiteral("B0003")},
                                     {QStringLiteral("CCH_ROUND_GUBUN"), QStringLiteral("H0002")},
                                     {QStringLiteral("CCH_SEX_GUBUN"), QStringLiteral("Z0008")}});
    const bool remark = loadDetail(qryRsvRemark, kRsvRemarkSql, nullptr,
                                   {{QStringLiteral("CCD_RSV_CANCEL"), QStringLiteral("RC")}});
    const bool caddies = loadDetail(qryCadyInfo, kCadyInfoSql, &cdsCadyInfo);
    const bool carts = loadDetail(qryCartInfo, kCartInfoSql, &cdsCartInfo);
    return players && remark && caddies && carts;
}

void TfrmHCI010::closeDetails()
{
    cdsComeInfo.close();
    cdsCadyInfo.close();
    cdsCartInfo.close();
    memRsvRemark->clear();
}

void TfrmHCI010::showDetailsFailed()
{
    MsgInfo(kDetailsFailedText);
}

// F10 and F11 count only without modifiers. The return value tells the board's hook whether the
// key was used.
bool TfrmHCI010::rgrCourseKeyDown(RgGrid* board, QKeyEvent* e)
{
    if (e->modifiers() != Qt::NoModifier)
        return false;
    if (e->key() == Qt::Key_F10) {
        assignSlot(board);
        return true;
    }
    if (e->key() == Qt::Key_F11) {
        cancelSlot(board);
        return true;
    }
    return false;
}

// The slot must not be marked Y and must pass HasPostCaddies before the dialog opens. An accepted
// dialog marks the row, reloads the details and prints the sheet at once; any other result leaves
// the row as it was.
void TfrmHCI010::assignSlot(RgGrid* board)
{
    const int row = board->currentRow();
    if (row < 0)
        return;
    MemGridModel* mem = board->memModel();
    if (mem->cell(row, colCadyPostYn) == QLatin1String("Y")) {
        MsgInfo(QStringLiteral("이미 배치작업이 확정되었습니다"));
        return;
    }
    if (!HasPostCaddies(PostDate, PostCourse, PostTime)) {
        MsgInfo(QStringLiteral("경기진행 정보가 확정되지 않았습니다. 프론트에 문의하십시요"));
        return;
    }
    int result = 0;
    {
        // no refresh while the dialog is open; afterwards as it was
        const TimerPause pause(tmeAutoSearch);
        // Declared after the pause and so destroyed before it: the timer resumes only when the
        // dialog is gone.
        const std::unique_ptr<TfrmHZH130> dialog(createForm<TfrmHZH130>());
        dialog->PostDate = PostDate;
        dialog->PostCourse = PostCourse;
        dialog->PostTime = PostTime;
        result = dialog->showModal();
    }
    if (result != QDialog::Accepted)
        return;
    // Both flags are set without a query to show the result at once; the next refresh replaces
    // them with what is stored.
    mem->setCell(row, colCadyPostYn, QStringLiteral("Y"));
    mem->setCell(row, colCartPostYn, QStringLiteral("Y"));
    // The sheet is filled from the detail datasets, so they must be reloaded first; a failed load
    // prints nothing.
    if (LoadSlotDetails())
        PrintTeamSheet();
    else
        showDetailsFailed();
}

void TfrmHCI010::cancelSlot(RgGrid* board)
{
    const int row = board->currentRow();
    if (row < 0)
        return;
    MemGridModel* mem = board->memModel();
    if (mem->cell(row, colCadyPostYn) == QLatin1String("N")) {
        MsgInfo(QStringLiteral("배치작업이 이루어지지 않았습니다"));
        return;
    }
    if (!MsgYesNo(QStringLiteral("정말 배치취소 하시겠습니까?")))
        return;
    // Lasts to the end of the method, so no refresh comes between the save and the new flags.
    const TimerPause pause(tmeAutoSearch);
    // a failure has shown its box and ends here: the row still shows what is stored
    runSave(QString::number(winId()), [this] { CancelPost(); });
    mem->setCell(row, colCadyPostYn, QStringLiteral("N"));
    mem->setCell(row, colCartPostYn, QStringLiteral("N"));
    if (!LoadSlotDetails())
        showDetailsFailed();
}

// Works on the slot in the Post fields, not on a row passed in. The caddie procedure runs first
// and the cart procedure second, with the same slot and status. cancelSlot calls it through
// runSave, so failures are not handled here.
void TfrmHCI010::CancelPost()
{
    prcSaveCady.setProcName(QStringLiteral("PR_HCI010_01"));
    prcSaveCady.setParam(QStringLiteral("APOST_DATE"), PostDate);
    prcSaveCady.setParam(QStringLiteral("APOST_COURSE"), PostCourse);
    prcSaveCady.setParam(QStringLiteral("APOST_TIME"), PostTime);
    setAuditParams(prcSaveCady);
    prcSaveCady.setParam(QStringLiteral("AEDITSTATUS"), QStringLiteral("2"));
    prcSaveCady.exec();

    prcSaveCart.setProcName(QStringLiteral("PR_HCI010_02"));
    prcSaveCart.setParam(QStringLiteral("APOST_DATE"), PostDate);
    prcSaveCart.setParam(QStringLiteral("APOST_COURSE"), PostCourse);
    prcSaveCart.setParam(QStringLiteral("APOST_TIME"), PostTime);
    setAuditParams(prcSaveCart);
    prcSaveCart.setParam(QStringLiteral("AEDITSTATUS"), QStringLiteral("2"));
    prcSaveCart.exec();
}

// ---- the team sheet -------------------------------------------------------

void TfrmHCI010::bbtTeamPrintClick()
{
    checkButton(bbtTeamPrint);
    // Ends without a message, unlike F10, which explains the refusal.
    if (!HasPostCaddies(PostDate, PostCourse, PostTime))
        return;
    PrintTeamSheet();
}

// Takes the slot from the Post fields and its rows from the loaded datasets without querying them
// again, so the datasets must already belong to that slot.
void TfrmHCI010::FillTeamSheet(TfrmHCP010& sheet) const
{
    sheet.label(QStringLiteral("qrlComeDate")).setText(DashDate(PostDate));
    sheet.label(QStringLiteral("qrlComeCourse")).setText(GetCodeName(QStringLiteral("C0101"), PostCourse));
    // A PostTime of 0730 prints as 07:30.
    sheet.label(QStringLiteral("qrlComeTime")).setText(PostTime.left(2) + QStringLiteral(":") + PostTime.mid(2, 2));
    sheet.ClearRows();
    // Each list is cut at kRows, so further records do not print. The lists fill independently
    // from row 0: with 4 players and 1 caddie, the caddie stands in the first row only.
    const auto fill = [&sheet](const DatasetModel& rows, const QList<std::pair<const char*, const char*>>& columns) {
        for (int r = 0; r < std::min(rows.recordCount(), int(TfrmHCP010::kRows)); ++r)
            for (const auto& [column, field] : columns)
                sheet.RowLabel(QString::fromLatin1(column), r).setText(rows.value(r, QString::fromLatin1(field)));
    };
    fill(cdsComeInfo, {{"qrlComeName", "COME_NAME"}, {"qrlMemberNo", "MEMBER_NO"}, {"qrlLockerNo", "LOCKER_NO"}});
    fill(cdsCadyInfo, {{"qrlCadyNo", "CADY_NO"}, {"qrlCadyName", "CADY_NAME"}});
    fill(cdsCartInfo, {{"qrlCartNo", "CART_NO"}});
}

// The form is kept until print returns, because the prepared output comes from it.
void TfrmHCI010::PrintTeamSheet()
{
    const std::unique_ptr<TfrmHCP010> sheet(createForm<TfrmHCP010>());
    FillTeamSheet(*sheet);
    interaction().print(sheet->prepare(), PrintOptions{});
}

void TfrmHCI010::popHotkeyInCourseClick()
{
    // Moving the focus is enough, as rgrCourseEnter follows from it and does the rest. A disabled
    // board is left alone.
    if (rgrInCourse->isEnabled())
        rgrInCourse->setFocus(Qt::ShortcutFocusReason);
}

void TfrmHCI010::popHotkeyOutCourseClick()
{
    if (rgrOutCourse->isEnabled())
        rgrOutCourse->setFocus(Qt::ShortcutFocusReason);
}
