/*
 * Shows the score table of one tournament, found by its exact name and date, with 18 holes, their
 * totals, handicap and net. The name and date belong together: the tournament search fills both
 * and starts the query, while a change of the name clears the date. The score method selects one
 * of two query texts that differ only in their view. Name and date are kept as separate condition
 * texts for the printout, set after a successful search and dropped on cancel.
 */
#include "HCS090.h"
#include "Errors.h"
#include "GolfOpeners.h"
#include "HCP090.h"
#include "HotkeyMenu.h"
#include "Messages.h"
#include "PlayInquiry.h"
#include "rg/RgCodeCombo.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "ui_HCS090.h"
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

// The tournament's rows from the view of a score method; the view is the
// only difference between the two texts. Ordered by the row's number.
QString tournamentSql(const char* view)
{
    // Both conditions are plain equality, with no open bounds, so name and date must both be
    // given; bbtSearchClick checks them before it binds.
    return QStringLiteral(
               "SELECT V.SEQ_NO, V.PLAY_NAME,"
               "       V.IN_HOLE_1, V.IN_HOLE_2, V.IN_HOLE_3, V.IN_HOLE_4, V.IN_HOLE_5, V.IN_HOLE_6, V.IN_HOLE_7,"
               "       V.IN_HOLE_8, V.IN_HOLE_9, V.IN_HOLE_TOT,"
               "       V.OUT_HOLE_1, V.OUT_HOLE_2, V.OUT_HOLE_3, V.OUT_HOLE_4, V.OUT_HOLE_5, V.OUT_HOLE_6, V.OUT_HOLE_7,"
               "       V.OUT_HOLE_8, V.OUT_HOLE_9, V.OUT_HOLE_TOT,"
               "       V.HOLE_TOT, V.HANDY, V.NET"
               "  FROM ")
           + QLatin1String(view)
           + QStringLiteral(" V WHERE V.GAME_NAME = :GAME_NAME AND V.GAME_DATE = :GAME_DATE ORDER BY V.SEQ_NO");
}

const QString kTournamentP1 = tournamentSql("HD030VE");
const QString kTournamentP2 = tournamentSql("HD031VE");

// Gives 25 columns, one for each column of the query. The hole fields are put together from side
// and number, so side OUT and hole 3 give OUT_HOLE_3 with the title "3홀", and these names must
// match those in tournamentSql.
QList<ColumnSpec> columns()
{
    using play::Column;
    QList<ColumnSpec> c{Column("SEQ_NO", "순위", 45), Column("PLAY_NAME", "참가자", 100, Qt::AlignLeft)};
    for (const char* side : {"IN", "OUT"}) {
        // Holes are numbered 1 to 9 on both sides, so only the group caption tells which half a
        // column belongs to.
        const QString group = QLatin1String(side) + QStringLiteral(" COURSE");
        for (int hole = 1; hole <= 9; ++hole)
            c << ColumnSpec{QStringLiteral("%1_HOLE_%2").arg(QLatin1String(side)).arg(hole),
                            QStringLiteral("%1홀").arg(hole), 38, Qt::AlignCenter, ColumnFlags(ReadOnly)}
                     .withGroup(group);
        c << ColumnSpec{QLatin1String(side) + QStringLiteral("_HOLE_TOT"), QStringLiteral("TOT"), 45, Qt::AlignCenter,
                        ColumnFlags(ReadOnly)}
                 .withGroup(group);
    }
    c << Column("HOLE_TOT", "TOT", 50) << Column("HANDY", "핸디", 50) << Column("NET", "NET", 50);
    return c;
}

} // namespace

TfrmHCS090::TfrmHCS090(QWidget* parent) : TfrmHZS000(parent), ui(std::make_unique<Ui::frmHCS090>())
{
    ui->setupUi(this);
    lblGameName = ui->lblGameName;
    edtGameName = ui->edtGameName;
    sbtGameName = ui->sbtGameName;
    lblWorkDate = ui->lblWorkDate;
    lblScoreMethod = ui->lblScoreMethod;
    cboScoreMethod = ui->cboScoreMethod;
    onClick(sbtGameName, [this] { sbtGameNameClick(); });
    // textChanged also fires when code changes the text, not just on typing; sbtGameNameClick has
    // to allow for that.
    connect(edtGameName, &QLineEdit::textChanged, this, [this] { guard([this] { edtGameNameChange(); }); });
    // Key presses in the name edit go to the edit itself, so the screen needs the filter to see F1
    // there.
    edtGameName->installEventFilter(this);
    rgrGrid->setColumns(columns());
}

TfrmHCS090::~TfrmHCS090() = default;

void TfrmHCS090::formCreate()
{
    TfrmHZS000::formCreate();
    // Comes after the base creation, so that the screen opens without a date whatever the base has
    // put there.
    mdtWorkDate->setValue(QString());
    play::FillScoreMethods(*cboScoreMethod);
}

bool TfrmHCS090::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == edtGameName && e->type() == QEvent::KeyPress) {
        bool handled = false;
        // The cast holds because the event's type was checked above. The result comes out through
        // the captured variable, and true stops the key from reaching the edit.
        guard([&] { handled = edtKeyDown(edtGameName, static_cast<QKeyEvent*>(e)); });
        if (handled)
            return true;
    }
    return TfrmHZS000::eventFilter(watched, e);
}

bool TfrmHCS090::edtKeyDown(QWidget* control, QKeyEvent* e)
{
    // Only F1 without modifiers opens the search; Shift+F1 and the like pass on.
    if (control == edtGameName && e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier) {
        sbtGameNameClick();
        return true;
    }
    return false;
}

// A date belongs to the name it was found with.
void TfrmHCS090::edtGameNameChange()
{
    mdtWorkDate->setValue(QString());
}

void TfrmHCS090::sbtGameNameClick()
{
    // The variable goes in with the typed text and comes back with the name found. On false
    // neither field is touched.
    QString name = edtGameName->text();
    QString date;
    if (!SearchTournament(name, date))
        return;
    // The name must be set before the date: a changed name runs edtGameNameChange, which would
    // wipe a date set earlier.
    edtGameName->setText(name);
    mdtWorkDate->setValue(date);
    bbtSearchClick();
}

void TfrmHCS090::bbtSearchClick()
{
    checkButton(bbtSearch);
    m_nameCondition.clear();
    m_dateCondition.clear();
    if (edtGameName->text().isEmpty()) {
        MsgInfo(lblGameName->text() + QStringLiteral("을(를) 먼저 입력하십시오."));
        edtGameName->setFocus();
        // An exception rather than a return, so that a caller such as sbtGameNameClick stops as
        // well and the base search isn't reached.
        throw SilentAbort();
    }
    // Stands before the uses of WorkDate below, in the parameter and in the condition text.
    CheckDate(mdtWorkDate, lblWorkDate->text());
    const QString method = cboScoreMethod->value();
    // another code leaves no text: the data layer's error tells it
    qryQuery.setSql(method == QLatin1String("P1")   ? kTournamentP1
                    : method == QLatin1String("P2") ? kTournamentP2
                                                    : QString());
    // Parameters are bound only if there is a text to take them; the base search is called in both
    // cases.
    if (!qryQuery.sql().isEmpty()) {
        qryQuery.setParam(QStringLiteral("GAME_NAME"), edtGameName->text());
        qryQuery.setParam(QStringLiteral("GAME_DATE"), WorkDate);
    }
    TfrmHZS000::bbtSearchClick();
    // Reached only when the base search has returned, so both texts describe a search that went
    // through.
    m_nameCondition = play::Condition(lblGameName->text(), edtGameName->text());
    m_dateCondition = DateConditionText(lblWorkDate->text(), WorkDate, wlbYoil->text());
}

void TfrmHCS090::bbtCancelClick()
{
    TfrmHZS000::bbtCancelClick();
    m_nameCondition.clear();
    m_dateCondition.clear();
}

void TfrmHCS090::FillPrint(TfrmHCP090& layout) const
{
    // Both labels follow the same test, so name and date are printed together or not at all.
    const bool searched = cdsQuery.isOpen();
    layout.label(QStringLiteral("qrlCondition2")).setText(searched ? m_nameCondition : QString());
    layout.label(QStringLiteral("qrlCondition")).setText(searched ? m_dateCondition : QString());
}

void TfrmHCS090::bbtPrintClick(PrintTarget target)
{
    PrintInquiry<TfrmHCP090>(*this, target, printJob(), [this](TfrmHCP090& p) { FillPrint(p); });
}
