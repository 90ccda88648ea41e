/*
 * Edits the score card of one tournament: a search by name and date reads the two courses of the
 * head, then the base class brings in one row per participant. The body sets nine strokes per side
 * against the pars of the chosen course, and recalcSide works out the difference again when a
 * course, a stroke or the shown row changes. A side total that moves is handed to the grid row,
 * where ControlChanged adds both sides into the grand total. Saving sends the head before the
 * rows, both under the name and date kept at the last search, not under what the search fields
 * show by then.
 */
#include "HCI040.h"
#include "Errors.h"
#include "FormSupport.h"
#include "GolfLookups.h"
#include "GolfOpeners.h"
#include "GolfQueries.h"
#include "HotkeyMenu.h"
#include "Messages.h"
#include "RecordRows.h"
#include "Routines.h"
#include "SaveProtocol.h"
#include "rg/MemGridModel.h"
#include "rg/RgCodeCombo.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "rg/RgNumEdit.h"
#include <QBoxLayout>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QToolButton>
#include <algorithm>

namespace {

// A tournament without a row here is no error: LoadTournamentHead then proposes default courses.
const char kHeadSql[] =
    "SELECT IN_COURSE_GUBUN, OUT_COURSE_GUBUN FROM HD030MS"
    " WHERE GAME_NAME = :GAME_NAME AND GAME_DATE = :GAME_DATE";

// By number, so a save's reload puts each row back where it was on both engines.
const char kRowsSql[] =
    "SELECT SEQ_NO, PLAY_NAME,"
    "       IN_HOLE_1, IN_HOLE_2, IN_HOLE_3, IN_HOLE_4, IN_HOLE_5, IN_HOLE_6, IN_HOLE_7, IN_HOLE_8, IN_HOLE_9,"
    "       IN_HOLE_TOT,"
    "       OUT_HOLE_1, OUT_HOLE_2, OUT_HOLE_3, OUT_HOLE_4, OUT_HOLE_5, OUT_HOLE_6, OUT_HOLE_7, OUT_HOLE_8,"
    "       OUT_HOLE_9, OUT_HOLE_TOT, HOLE_TOT"
    "  FROM HD030DT"
    " WHERE GAME_NAME = :GAME_NAME AND GAME_DATE = :GAME_DATE"
    " ORDER BY SEQ_NO";

// Appended to the text of a search label, so an empty name gives "대회명" plus this request.
// kExactMsg is for a date that is filled in but does not exist.
const QString kFirstMsg = QStringLiteral("을(를) 먼저 입력하십시오.");
const QString kExactMsg = QStringLiteral("을(를) 정확히 입력하십시오.");
// One code group feeds both course combos, so any course can be played on either side.
const QString kCourseHead = QStringLiteral("C0101");
// Used both as group box title in the body and as upper header level in the grid, which keeps the
// two wordings equal.
const QString kInGroup = QStringLiteral("IN COURSE");
const QString kOutGroup = QStringLiteral("OUT COURSE");

// Middle part of the object names: the stroke field of hole 3 on the IN side becomes
// "wneInCoursePar3".
QString sideName(bool in)
{
    return in ? QStringLiteral("In") : QStringLiteral("Out");
}

// Ends the titles of a side, so that hole 3 of IN and hole 3 of OUT do not get the same title.
QString sideCode(bool in)
{
    return in ? QStringLiteral("IC") : QStringLiteral("OC");
}

// A sunken cell for figures that are worked out, not typed. Its minimum width of 36 equals that of
// the stroke fields, so the rows of a side line up.
RgNumLabel* numLabel(const QString& name, QWidget* parent)
{
    auto* l = new RgNumLabel(parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(36);
    return l;
}

// Vertical centring is added to whatever is passed, so callers give only the horizontal part, such
// as Qt::AlignLeft.
QLabel* caption(const QString& text, QWidget* parent, Qt::Alignment align = Qt::AlignCenter)
{
    auto* l = new QLabel(text, parent);
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

} // namespace

const QString TfrmHCI040::kHeadFailedText =
    QStringLiteral("코스, 핸디산정방법 정보를 불러오는중에 문제가 발생했습니다. 다시 조회하십시요");

// The hole counts from 1, unlike the arrays in Side. The field list and the hint of the stroke
// field both take their text from here, so the two stay identical to the last space.
QString TfrmHCI040::holeTitle(bool in, int hole)
{
    return QStringLiteral("%1홀      %2").arg(hole).arg(sideCode(in));
}

// The total's field entry and its label's hint share this text for the same reason as in
// holeTitle; do not retype it elsewhere.
QString TfrmHCI040::totalTitle(bool in)
{
    return QStringLiteral("계              ") + sideCode(in);
}

// Builds the controls first, then the field list, then the connections, since each later step uses
// what the earlier ones made. The Side arrays are filled here and are dereferenced without a null
// check everywhere else.
TfrmHCI040::TfrmHCI040(QWidget* parent) : TfrmRecordEditor(parent)
{
    setObjectName(QStringLiteral("frmHCI040"));
    setWindowTitle(QStringLiteral("대회기록 등록"));

    // Search area: the name first (a changed name empties the date), then the date.
    auto* panSearch = new QFrame(this);
    panSearch->setObjectName(QStringLiteral("panSearch"));
    auto* search = new QHBoxLayout(panSearch);
    search->setContentsMargins(6, 4, 6, 4);
    search->setSpacing(4);
    lblGameName = new QLabel(QStringLiteral("대회명"), panSearch);
    lblGameName->setObjectName(QStringLiteral("lblGameName"));
    edtGameName = new QLineEdit(panSearch);
    edtGameName->setObjectName(QStringLiteral("edtGameName"));
    edtGameName->setFixedWidth(220);
    sbtGameName = new QToolButton(panSearch);
    sbtGameName->setObjectName(QStringLiteral("sbtGameName"));
    sbtGameName->setText(QStringLiteral("..."));
    // A click on the button leaves the focus in the name field, and Tab passes the button by.
    sbtGameName->setFocusPolicy(Qt::NoFocus);
    lblWorkDate = new QLabel(QStringLiteral("대회일자"), panSearch);
    lblWorkDate->setObjectName(QStringLiteral("lblWorkDate"));
    mdtWorkDate = new RgMaskEdit(QStringLiteral("9999-99-99;0; "), panSearch);
    mdtWorkDate->setObjectName(QStringLiteral("mdtWorkDate"));
    mdtWorkDate->setFixedWidth(90);
    search->addWidget(lblGameName);
    search->addWidget(edtGameName);
    search->addWidget(sbtGameName);
    search->addSpacing(12);
    search->addWidget(lblWorkDate);
    search->addWidget(mdtWorkDate);
    search->addStretch(1);

    // Head: the courses played as IN and as OUT.
    panHead = new QFrame(this);
    panHead->setObjectName(QStringLiteral("panHead"));
    panHead->setFrameShape(QFrame::StyledPanel);
    auto* head = new QHBoxLayout(panHead);
    head->setContentsMargins(6, 4, 6, 4);
    head->setSpacing(4);
    cboInCourse = new RgCodeCombo(panHead);
    cboInCourse->setObjectName(QStringLiteral("cboInCourse"));
    cboInCourse->setMinimumWidth(140);
    cboOutCourse = new RgCodeCombo(panHead);
    cboOutCourse->setObjectName(QStringLiteral("cboOutCourse"));
    cboOutCourse->setMinimumWidth(140);
    auto* lblIn = caption(QStringLiteral("IN COURSE"), panHead, Qt::AlignLeft);
    lblIn->setObjectName(QStringLiteral("lblInCourse"));
    auto* lblOut = caption(QStringLiteral("OUT COURSE"), panHead, Qt::AlignLeft);
    lblOut->setObjectName(QStringLiteral("lblOutCourse"));
    head->addWidget(lblIn);
    head->addWidget(cboInCourse);
    head->addSpacing(16);
    head->addWidget(lblOut);
    head->addWidget(cboOutCourse);
    head->addStretch(1);

    // Body: the participant, then per side the holes with par, strokes and over par.
    panBody = new QFrame(this);
    panBody->setObjectName(QStringLiteral("panBody"));
    auto* body = new QVBoxLayout(panBody);
    body->setContentsMargins(8, 8, 8, 8);
    body->setSpacing(8);
    auto* player = new QHBoxLayout;
    wlbSeq = new RgLabel(panBody);
    wlbSeq->setObjectName(QStringLiteral("wlbSeq"));
    wlbSeq->setProperty("hint", QStringLiteral("순번"));
    wlbSeq->setFrameShape(QFrame::Panel);
    wlbSeq->setFrameShadow(QFrame::Sunken);
    wlbSeq->setAlignment(Qt::AlignCenter);
    wlbSeq->setFixedWidth(50);
    edtPlayName = new QLineEdit(panBody);
    edtPlayName->setObjectName(QStringLiteral("edtPlayName"));
    edtPlayName->setProperty("hint", QStringLiteral("참가자"));
    // The same length as the PLAY_NAME entry in the field list below; change both together.
    edtPlayName->setMaxLength(30);
    edtPlayName->setFixedWidth(200);
    player->addWidget(caption(QStringLiteral("순번"), panBody));
    player->addWidget(wlbSeq);
    player->addSpacing(12);
    player->addWidget(caption(QStringLiteral("참가자"), panBody));
    player->addWidget(edtPlayName);
    player->addStretch(1);
    body->addLayout(player);

    // Both sides come from the same code. Grid column 0 holds the captions, 1 to 9 the holes and
    // 10 the totals; array index h is hole h + 1, so strokes[0] is "wneInCoursePar1" on the IN
    // side.
    for (const bool isIn : {true, false}) {
        Side& s = side(isIn);
        const QString n = sideName(isIn);
        auto* box = new QGroupBox(isIn ? kInGroup : kOutGroup, panBody);
        box->setObjectName(QStringLiteral("grp%1Course").arg(n));
        auto* grid = new QGridLayout(box);
        grid->setContentsMargins(6, 6, 6, 6);
        grid->setHorizontalSpacing(3);
        grid->setVerticalSpacing(3);
        grid->addWidget(caption(QStringLiteral("HOLE"), box, Qt::AlignLeft), 0, 0);
        grid->addWidget(caption(QStringLiteral("기준"), box, Qt::AlignLeft), 1, 0);
        grid->addWidget(caption(QStringLiteral("PAR"), box, Qt::AlignLeft), 2, 0);
        grid->addWidget(caption(QStringLiteral("OVER타"), box, Qt::AlignLeft), 3, 0);
        for (int h = 0; h < 9; ++h) {
            grid->addWidget(caption(QString::number(h + 1), box), 0, h + 1);
            s.pars[h] = numLabel(QStringLiteral("wnl%1CourseStd%2").arg(n).arg(h + 1), box);
            grid->addWidget(s.pars[h], 1, h + 1);
            auto* e = new RgNumEdit(box);
            e->setObjectName(QStringLiteral("wne%1CoursePar%2").arg(n).arg(h + 1));
            e->setProperty("hint", holeTitle(isIn, h + 1));
            // Three digits per hole keep a side's total at 9 x 999 = 8991 or less, which is four
            // digits.
            e->setRange(0, 999);
            e->setMaxLength(3);
            e->setMinimumWidth(36);
            s.strokes[h] = e;
            grid->addWidget(e, 2, h + 1);
            s.over[h] = numLabel(QStringLiteral("wnl%1CourseOver%2").arg(n).arg(h + 1), box);
            grid->addWidget(s.over[h], 3, h + 1);
        }
        grid->addWidget(caption(QStringLiteral("합계"), box), 0, 10);
        s.parsTot = numLabel(QStringLiteral("wnl%1CourseStdTot").arg(n), box);
        s.strokesTot = numLabel(QStringLiteral("wnl%1CourseParTot").arg(n), box);
        // Of the three totals only the strokes are a column of the row, so only this label carries
        // a hint. Pars and strokes over par are worked out for display and not stored.
        s.strokesTot->setProperty("hint", totalTitle(isIn));
        s.overTot = numLabel(QStringLiteral("wnl%1CourseOverTot").arg(n), box);
        grid->addWidget(s.parsTot, 1, 10);
        grid->addWidget(s.strokesTot, 2, 10);
        grid->addWidget(s.overTot, 3, 10);
        body->addWidget(box);
    }
    body->addStretch(1);

    // The order of this list must match kRowsSql and the Column enum, because cells are later
    // addressed by those column numbers.
    QList<FieldSpec> fields{
        {"SEQ_NO", "순번", FieldControl::Label, 0, {}, {}, 40},
        {"PLAY_NAME", "참가자", FieldControl::Edit, 30, {}, {}, 90},
    };
    // Adds ten entries per side: for IN these are IN_HOLE_1 to IN_HOLE_9 and IN_HOLE_TOT, columns
    // 2 to 11; OUT follows as columns 12 to 21.
    for (const bool isIn : {true, false}) {
        const QString prefix = isIn ? QStringLiteral("IN_HOLE_") : QStringLiteral("OUT_HOLE_");
        for (int h = 1; h <= 9; ++h)
            fields.append({prefix + QString::number(h), holeTitle(isIn, h), FieldControl::Number, 3});
        fields.append({prefix + QStringLiteral("TOT"), totalTitle(isIn), FieldControl::NumLabel, 4});
    }
    // No control shows the grand total; ControlChanged writes it straight into the cell of column
    // 22.
    fields.append({"HOLE_TOT", "TOT", FieldControl::None, 4, {}, {}, 44});
    setFields(fields);

    // The text is set once; LoadTournamentHead only changes the parameters.
    qryMaster.setSql(QString::fromLatin1(kHeadSql));
    onClick(sbtGameName, [this] { sbtGameNameClick(); });
    // textChanged also fires when code sets the text, and sbtGameNameClick has to allow for that.
    connect(edtGameName, &QLineEdit::textChanged, this, [this] { guard([this] { edtGameNameChange(); }); });
    // activated comes only from a choice made by the user, not from setValue or setItemIndex, so
    // loading a head does not mark it as changed. Choosing the same course again does mark it.
    connect(cboInCourse, &QComboBox::activated, this, [this] {
        guard([this] {
            m_headChanged = true;
            cboCourseValueChange(true);
        });
    });
    connect(cboOutCourse, &QComboBox::activated, this, [this] {
        guard([this] {
            m_headChanged = true;
            cboCourseValueChange(false);
        });
    });
    // Lets eventFilter see F1 before the field does.
    edtGameName->installEventFilter(this);
}

TfrmHCI040::~TfrmHCI040() = default;

// The combos must be filled before the first search, as the default courses are picked by their
// position in the list. The header work needs the columns that came from the field list.
void TfrmHCI040::formCreate()
{
    TfrmHZI000::formCreate();
    prcSaveDataMaster.setProcName(QStringLiteral("PR_HCI040_01"));
    prcSaveData.setProcName(QStringLiteral("PR_HCI040_02"));
    FillComboFromCode(*cboInCourse, kCourseHead);
    FillComboFromCode(*cboOutCourse, kCourseHead);

    // Two header levels: the holes and totals of each side under its course;
    // each title shown whole (the side's code is part of it).
    const QFontMetrics fm(rgrGrid->horizontalHeader()->font());
    // This is a copy: changes reach the grid only through setColumns below.
    QList<ColumnSpec> columns = rgrGrid->columns();
    // Runs over columns 2 to 21. Those up to colInHoleTot (11) go under IN, the rest under OUT;
    // number, participant and grand total stay without a group.
    for (int c = colInHole1; c <= colOutHoleTot && c < columns.size(); ++c) {
        columns[c].group = c <= colInHoleTot ? kInGroup : kOutGroup;
        // Only ever widens: a column already wider than its title plus 12 pixels keeps its width.
        columns[c].width = qMax(columns[c].width, fm.horizontalAdvance(columns[c].title) + 12);
    }
    columns[colSeqNo].alignment = Qt::AlignCenter;
    columns[colHoleTot].alignment = Qt::AlignRight;
    rgrGrid->setColumns(columns);

    // Tab: the courses, then from the grid the participant and the eighteen holes.
    QList<QWidget*> chain{cboInCourse, cboOutCourse, rgrGrid, edtPlayName};
    // Adds the strokes hole by hole, all of IN before OUT, as a scorecard is read out.
    for (const bool isIn : {true, false})
        for (RgNumEdit* e : side(isIn).strokes)
            chain.append(e);
    // Links each control to the one after it. The 4 controls above and 18 holes make 22 entries
    // and so 21 links; the condition stops before the last entry, which has no successor.
    for (int i = 0; i + 1 < chain.size(); ++i)
        setTabOrder(chain.at(i), chain.at(i + 1));
}

// ---- search ----------------------------------------------------------------------

void TfrmHCI040::edtGameNameChange()
{
    // A date belongs to the name it was entered with. After any change of the name, bbtSearchClick
    // refuses until a date is given again.
    mdtWorkDate->setValue(QString());
}

// What was typed goes into the lookup as its starting name, and the chosen name and date come back
// in the same variables. If nothing is chosen, both fields stay as they were.
void TfrmHCI040::sbtGameNameClick()
{
    checkButton(sbtGameName);
    QString name = edtGameName->text();
    QString date;
    if (!SearchTournament(name, date)) {
        edtGameName->setFocus(Qt::OtherFocusReason);
        return;
    }
    edtGameName->setText(name);   // empties the date first
    // Has to follow setText: the other way round, the change of name would wipe the date just
    // chosen.
    mdtWorkDate->setValue(date);
    bbtSearch->click();
}

bool TfrmHCI040::eventFilter(QObject* watched, QEvent* e)
{
    // Returning true consumes the key, so neither the field nor the base class acts on F1 as well.
    if (watched == edtGameName && e->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1) {
        guard([this] { sbtGameNameClick(); });
        return true;
    }
    return TfrmHZI000::eventFilter(watched, e);
}

// Looks up m_gameName and m_gameDate, which the caller must have set. False means that reading
// failed; a tournament with no head yet counts as success.
bool TfrmHCI040::LoadTournamentHead()
{
    try {
        QueryCloser closer(qryMaster);
        qryMaster.setParam(QStringLiteral("GAME_NAME"), m_gameName);
        qryMaster.setParam(QStringLiteral("GAME_DATE"), m_gameDate);
        qryMaster.open();
        if (!qryMaster.eof()) {
            cboInCourse->setValue(qryMaster.field(QStringLiteral("IN_COURSE_GUBUN")));
            cboOutCourse->setValue(qryMaster.field(QStringLiteral("OUT_COURSE_GUBUN")));
        } else {
            // With two or more courses, IN gets the first and OUT the second. With a single course
            // both get index 0, since count() - 1 is 0, and with an empty list both get -1.
            cboInCourse->setItemIndex(cboInCourse->count() > 0 ? 0 : -1);
            cboOutCourse->setItemIndex(cboOutCourse->count() > 1 ? 1 : cboOutCourse->count() - 1);
        }
    } catch (const std::exception&) {
        return false;
    }
    // Setting the combos from code does not emit activated, so the pars have to be fetched here
    // for each side.
    cboCourseValueChange(true);
    cboCourseValueChange(false);
    return true;
}

void TfrmHCI040::bbtSearchClick()
{
    SetStatusMsg(QString());
    checkButton(bbtSearch);
    // Throws after showing the message, so a failed check ends the whole search and the lines
    // below need no return of their own.
    const auto refuse = [](const QString& text, QWidget* field) {
        MsgInfo(text);
        field->setFocus(Qt::OtherFocusReason);
        throw SilentAbort();
    };
    if (edtGameName->text().trimmed().isEmpty())
        refuse(lblGameName->text() + kFirstMsg, edtGameName);
    if (mdtWorkDate->isBlank())
        refuse(lblWorkDate->text() + kFirstMsg, mdtWorkDate);
    // Checked after isBlank, so that an empty date gets the "enter it first" message and only a
    // filled one is called inexact.
    if (!IsValidDate8(mdtWorkDate->value()))
        refuse(lblWorkDate->text() + kExactMsg, mdtWorkDate);
    WorkDate = mdtWorkDate->value();
    // From here on the save uses these copies. Editing the search fields afterwards does not move
    // the loaded rows to another tournament.
    m_gameName = edtGameName->text();
    m_gameDate = WorkDate;

    // The head comes before the rows, because showing a row compares its strokes with pars that
    // must already be on the form.
    if (!LoadTournamentHead()) {
        MsgInfo(kHeadFailedText);
        edtGameName->setFocus(Qt::OtherFocusReason);
        throw SilentAbort();
    }
    qryQuery.setSql(QString::fromLatin1(kRowsSql));
    qryQuery.setParam(QStringLiteral("GAME_NAME"), m_gameName);
    qryQuery.setParam(QStringLiteral("GAME_DATE"), m_gameDate);
    TfrmHZI000::bbtSearchClick();
    // Reached only if the base search returns normally; if it throws, a changed head still counts
    // as unsaved.
    m_headChanged = false;
}

// ---- body ------------------------------------------------------------------------

void TfrmHCI040::cboCourseValueChange(bool isIn)
{
    // The pars array holds holes 1 to 9 at index 0 to 8 and their sum at kTotalPar. The strokes
    // are left alone; only the comparison with them is done again.
    Side& s = side(isIn);
    const CoursePars pars = GetCoursePars((isIn ? cboInCourse : cboOutCourse)->value());
    for (int h = 0; h < 9; ++h)
        s.pars[h]->setValue(pars[std::size_t(h)]);
    s.parsTot->setValue(pars[kTotalPar]);
    recalcSide(isIn);
}

// Example: 5 strokes on a par 4 give 1, 2 strokes on a par 3 give -1, and together they add 0 to
// the side's over par. A hole at 0 strokes is counted like the others, so on a par 4 it shows -4.
void TfrmHCI040::recalcSide(bool isIn)
{
    Side& s = side(isIn);
    qint64 strokes = 0;
    qint64 over = 0;
    for (int h = 0; h < 9; ++h) {
        // as on the scorecard: a birdie is -1
        const qint64 o = s.strokes[h]->value() - s.pars[h]->value();
        s.over[h]->setValue(o);
        strokes += s.strokes[h]->value();
        over += o;
    }
    s.overTot->setValue(over);
    // Must be compared before the next line overwrites the label. Without this test, a mere change
    // of course would also report a changed total to the row.
    const bool moved = s.strokesTot->value() != strokes;
    s.strokesTot->setValue(strokes);
    // The label is bound to the side's total: the row follows it.
    if (moved)
        TfrmHZI000::edtChange(s.strokesTot);
}

// The base goes first, because it puts the row's strokes into the fields that recalcSide then
// reads.
void TfrmHCI040::ShowRow()
{
    TfrmHZI000::ShowRow();
    // What the row holds is shown, not changed.
    QScopedValueRollback loading(Loading, true);
    recalcSide(true);
    recalcSide(false);
}

// For a stroke field, only the side that contains it is worked out again. Other controls, such as
// the participant's name, match neither side and get the base handling alone.
void TfrmHCI040::edtValueChange(QWidget* control)
{
    TfrmHZI000::edtValueChange(control);
    for (const bool isIn : {true, false}) {
        const Side& s = side(isIn);
        if (std::find(s.strokes.begin(), s.strokes.end(), control) != s.strokes.end())
            recalcSide(isIn);
    }
}

// Runs after the base has dealt with the control, then adds the two side totals from the row's
// cells: 45 and 43 give 88. It is repeated for every changed control, which is harmless as the sum
// is built anew.
void TfrmHCI040::ControlChanged(QWidget* control)
{
    TfrmHZI000::ControlChanged(control);
    MemGridModel* mem = rgrGrid->memModel();
    const int row = rgrGrid->currentRow();
    // Leaves the grand total alone when nothing was edited, the grid is empty or no row is
    // current.
    if (!Modified || mem->rowCount() == 0 || row < 0)
        return;
    const qint64 total = StrToInt64Safe(mem->cell(row, colInHoleTot)) + StrToInt64Safe(mem->cell(row, colOutHoleTot));
    mem->setCell(row, colHoleTot, QString::number(total));
}

// ---- rows and save ---------------------------------------------------------------

void TfrmHCI040::bbtSaveClick()
{
    TfrmRecordEditor::bbtSaveClick();
    // Skipped when the save throws, so the form goes on reporting the head as unsaved.
    m_headChanged = false;
}

// Throwing on a refused head keeps the rows from being sent at all.
bool TfrmHCI040::SaveData()
{
    // The head first, on every save: the rows' procedure needs it.
    prcSaveDataMaster.setParam(QStringLiteral("AGAME_NAME"), m_gameName);
    prcSaveDataMaster.setParam(QStringLiteral("AGAME_DATE"), m_gameDate);
    prcSaveDataMaster.setParam(QStringLiteral("AIN_COURSE_GUBUN"), cboInCourse->value());
    prcSaveDataMaster.setParam(QStringLiteral("AOUT_COURSE_GUBUN"), cboOutCourse->value());
    setAuditParams(prcSaveDataMaster, true);
    prcSaveDataMaster.exec();
    // The call can return normally and still carry a refusal, so its text has to be checked after
    // exec.
    const QString refusal = prcSaveDataMaster.refusal();
    if (!refusal.isEmpty())
        throw DbError(refusal);

    // Only the tournament's key is given here; it is the same for all rows, and the row handling
    // is left to the base.
    prcSaveData.setParam(QStringLiteral("AGAME_NAME"), m_gameName);
    prcSaveData.setParam(QStringLiteral("AGAME_DATE"), m_gameDate);
    return TfrmHZI000::SaveData();
}

// The base goes first; if it throws, the figures and the changed mark stay.
void TfrmHCI040::bbtCancelClick()
{
    TfrmHZI000::bbtCancelClick();
    m_headChanged = false;
    // The previous value comes back when the scope ends, on an exception too. Until then, zeroing
    // the labels is not taken for an edit.
    QScopedValueRollback loading(Loading, true);
    for (const bool isIn : {true, false}) {
        Side& s = side(isIn);
        for (int h = 0; h < 9; ++h) {
            s.pars[h]->setValue(0);
            s.over[h]->setValue(0);
        }
        s.parsTot->setValue(0);
        s.strokesTot->setValue(0);
        s.overTot->setValue(0);
    }
}

// A changed course counts even when no row was touched, since a save writes the head as well.
bool TfrmHCI040::HasUnsavedChanges() const
{
    return m_headChanged || TfrmHZI000::HasUnsavedChanges();
}
