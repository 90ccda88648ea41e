/*
 * Shows, edits, saves and deletes the scorecard of one member on one day. A search reads the
 * stored row into a StoredCard and copies it to the controls only after the read has worked.
 * Setting a course loads its pars, and a change of course or strokes runs through wnlChange and
 * recalcTotals, so over values and totals are computed here and not stored. Save and delete both
 * go through SaveScoreCard and ExecScoreCard and differ only in the edit status. The two nines
 * share their code through NineControls, which bindNine has to fill after setupUi and before the
 * signals are connected.
 */
#include "HCI020.h"
#include "Errors.h"
#include "HotkeyMenu.h"
#include "GolfLookups.h"
#include "GolfOpeners.h"
#include "GolfQueries.h"
#include "Messages.h"
#include "Routines.h"
#include "Runtime.h"
#include "SaveProtocol.h"
#include "rg/RgCodeCombo.h"
#include "rg/RgMaskEdit.h"
#include "rg/RgNumEdit.h"
#include "ui_HCI020.h"
#include <QGridLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

const QString TfrmHCI020::kLoadFailedText =
    QStringLiteral("스코어 정보를 불러오는중에 문제가 발생했습니다. 다시 조회하십시요");
const QString TfrmHCI020::kSaveFailedText =
    QStringLiteral("스코어 정보를 저장하는중에 문제가 발생했습니다. 다시 조회하십시요");
const QString TfrmHCI020::kSaveQuestion = QStringLiteral("저장 하시겠습니까?");
const QString TfrmHCI020::kDeleteQuestion = QStringLiteral("현재 자료를 삭제하시겠습니까?");

namespace {

const QString kProcName = QStringLiteral("PR_HCI020_01");
const QString kCourseHead = QStringLiteral("C0101");

const QString kScoreCardSql = QStringLiteral(
    "SELECT IN_COURSE_GUBUN, IN_HOLE_1, IN_HOLE_2, IN_HOLE_3, IN_HOLE_4, IN_HOLE_5, IN_HOLE_6, IN_HOLE_7,"
    "       IN_HOLE_8, IN_HOLE_9,"
    "       OUT_COURSE_GUBUN, OUT_HOLE_1, OUT_HOLE_2, OUT_HOLE_3, OUT_HOLE_4, OUT_HOLE_5, OUT_HOLE_6, OUT_HOLE_7,"
    "       OUT_HOLE_8, OUT_HOLE_9, SCORE_REMARK"
    "  FROM HD010MS"
    " WHERE GAME_DATE = :GAME_DATE AND MEMBER_NO = :MEMBER_NO");

QString holeName(const char* side, int hole)
{
    // Holes count from 0 in the code and from 1 in the database: side IN and hole 0 give
    // IN_HOLE_1. ExecScoreCard puts an A in front for the procedure's parameter, AIN_HOLE_1.
    return QLatin1String(side) + QStringLiteral("_HOLE_") + QString::number(hole + 1);
}

// A card as read, before any of it reaches the screen.
struct StoredCard {
    // An empty course means that none is stored or that there is no card; LoadScoreCard then picks
    // a default. The holes start at 0, so a day without a card loads as eighteen zeros.
    QString inCourse;
    QString outCourse;
    std::array<qint64, TfrmHCI020::kHoles> inHoles{};
    std::array<qint64, TfrmHCI020::kHoles> outHoles{};
    QString remark;
};

// A control of the form file; a missing one is a bug of the form.
template <class W>
W* named(QObject* form, const QString& name)
{
    W* w = form->findChild<W*>(name);
    if (!w)
        qFatal("HCI020: no control %s", qPrintable(name));
    return w;
}

} // namespace

TfrmHCI020::TfrmHCI020(QWidget* parent) : TfrmZZI010(parent), ui(std::make_unique<Ui::frmHCI020>())
{
    ui->setupUi(this);
    setObjectName(QString());
    mdtWorkDate = ui->mdtWorkDate;
    wlbYoil = ui->wlbYoil;
    edtMemberNo = ui->edtMemberNo;
    sbtMemberNo = ui->sbtMemberNo;
    wlbMemberName = ui->wlbMemberName;
    cboInCourse = ui->cboInCourse;
    cboOutCourse = ui->cboOutCourse;
    wneInCourseParTot = ui->wneInCourseParTot;
    wneOutCourseParTot = ui->wneOutCourseParTot;
    wnlInCourseStdTot = ui->wnlInCourseStdTot;
    wnlOutCourseStdTot = ui->wnlOutCourseStdTot;
    wnlInCourseOverTot = ui->wnlInCourseOverTot;
    wnlOutCourseOverTot = ui->wnlOutCourseOverTot;
    wnlStdTot = ui->wnlStdTot;
    wnlParTot = ui->wnlParTot;
    edtScoreRemark = ui->edtScoreRemark;
    bbtDelete = ui->bbtDelete;
    bindNine(m_in, QStringLiteral("In"));
    bindNine(m_out, QStringLiteral("Out"));

    connect(mdtWorkDate, &QLineEdit::textChanged, this, [this] { guard([this] { mdtWorkDateChange(); }); });
    connect(edtMemberNo, &QLineEdit::textChanged, this, [this] { guard([this] { edtChange(); }); });
    edtMemberNo->installEventFilter(this);
    for (Nine n : {InNine, OutNine}) {
        const NineControls& c = nine(n);
        // activated fires for a choice by the user and not when code sets the combo, which is why
        // setCourse calls cboCourseValueChange itself.
        connect(c.course, &QComboBox::activated, this, [this, n] { guard([this, n] { cboCourseValueChange(n); }); });
        for (int h = 0; h < kHoles; ++h)
            connect(c.strokes[std::size_t(h)], &RgNumEdit::valueChanged, this,
                    [this, n, h] { guard([this, n, h] { wnlChange(n, h); }); });
    }
    onClick(sbtMemberNo, [this] { sbtMemberNoClick(); });
    onClick(bbtDelete, [this] { bbtDeleteClick(); });
}

// Defined here because the header knows Ui::frmHCI020 only by a forward declaration, and the
// unique_ptr needs the full type from ui_HCI020.h to delete it.
TfrmHCI020::~TfrmHCI020() = default;

// Builds the control names from the side: In gives cboInCourse, wneInCoursePar1, wnlInCourseStd1,
// wnlInCourseOver1 and so on up to 9, then the three names ending in Tot. The form file must keep
// to this pattern.
void TfrmHCI020::bindNine(NineControls& n, const QString& side)
{
    const QString course = side + QStringLiteral("Course");
    n.course = named<RgCodeCombo>(this, QStringLiteral("cbo") + course);
    for (int h = 0; h < kHoles; ++h) {
        const QString no = QString::number(h + 1);
        const auto i = std::size_t(h);
        n.strokes[i] = named<RgNumEdit>(this, QStringLiteral("wne") + course + QStringLiteral("Par") + no);
        n.std[i] = named<RgNumLabel>(this, QStringLiteral("wnl") + course + QStringLiteral("Std") + no);
        n.over[i] = named<RgNumLabel>(this, QStringLiteral("wnl") + course + QStringLiteral("Over") + no);
        n.strokes[i]->setRange(0, 999);
    }
    n.strokesTot = named<RgNumEdit>(this, QStringLiteral("wne") + course + QStringLiteral("ParTot"));
    n.stdTot = named<RgNumLabel>(this, QStringLiteral("wnl") + course + QStringLiteral("StdTot"));
    n.overTot = named<RgNumLabel>(this, QStringLiteral("wnl") + course + QStringLiteral("OverTot"));
}

void TfrmHCI020::adoptUi()
{
    TfrmZZI010::adoptUi();
    // the caption cells of the card on the button face, as the grids' titles
    for (QLabel* l : panMain->findChildren<QLabel*>()) {
        if (l->frameShadow() == QFrame::Raised) {
            QPalette p = l->palette();
            p.setColor(QPalette::Window, palette().color(QPalette::Button));
            l->setPalette(p);
        }
    }
    for (QGridLayout* g : panMain->findChildren<QGridLayout*>())
        for (int c = 0; c < g->columnCount(); ++c)
            g->setColumnStretch(c, 1);
}

void TfrmHCI020::formCreate()
{
    TfrmZZI010::formCreate();
    prcSaveData.setProcName(kProcName);
    mdtWorkDate->setValue(TodayText());
    // Called directly as well, so WorkDate and the weekday are set even if setValue raised no
    // textChanged.
    mdtWorkDateChange();
    FillComboFromCode(*cboInCourse, kCourseHead);
    FillComboFromCode(*cboOutCourse, kCourseHead);
}

// ---- search area ---------------------------------------------------------

void TfrmHCI020::mdtWorkDateChange()
{
    // The search, the member lookup and the save all read WorkDate, so it follows each change of
    // the field. The weekday is looked up only for a valid date and is blank otherwise.
    WorkDate = mdtWorkDate->value().trimmed();
    wlbYoil->setText(IsValidDate8(WorkDate) ? GetDbDayName(WorkDate) : QString());
}

void TfrmHCI020::edtChange()
{
    // An empty number looks nothing up and leaves the name as it was, so bbtCancelClick clears the
    // name itself.
    if (!edtMemberNo->text().isEmpty())
        wlbMemberName->setText(GetMemberName(edtMemberNo->text()));
}

// Not the base's: the edits keep their focus colour after they are left.
void TfrmHCI020::edtExit(QWidget* control)
{
    if (control == edtMemberNo)
        edtChange();
}

bool TfrmHCI020::edtKeyDown(QWidget* control, QKeyEvent* e)
{
    if (control == edtMemberNo && e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier) {
        sbtMemberNo->click();
        return true;
    }
    return false;
}

bool TfrmHCI020::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && watched == edtMemberNo) {
        bool used = false;
        guard([&] { used = edtKeyDown(edtMemberNo, static_cast<QKeyEvent*>(e)); });
        if (used)
            return true;
    }
    return TfrmZZI010::eventFilter(watched, e);
}

void TfrmHCI020::sbtMemberNoClick()
{
    checkButton(sbtMemberNo);
    QString memberNo;
    QString memberName;
    if (!SearchVisitorMember(WorkDate, memberNo, memberName)) {
        edtMemberNo->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Setting the number fires textChanged, and edtChange looks the name up by it; the name from
    // the search is written afterwards so that it is the one that stays.
    edtMemberNo->setText(memberNo);
    wlbMemberName->setText(memberName);
}

// ---- the card ------------------------------------------------------------

void TfrmHCI020::setCourse(Nine n, const QString& code)
{
    nine(n).course->setValue(code);
    cboCourseValueChange(n);
}

// Loads the pars of the nine's chosen course. The pars and their total go in before the second
// loop because wnlChange and recalcTotals read them. Each call there renews one over value and the
// totals, so the totals are right once the ninth hole is done. The par total comes from
// GetCoursePars and is not summed here.
void TfrmHCI020::cboCourseValueChange(Nine n)
{
    const NineControls& c = nine(n);
    const CoursePars pars = GetCoursePars(c.course->value());
    for (int h = 0; h < kHoles; ++h)
        c.std[std::size_t(h)]->setValue(pars[std::size_t(h)]);
    c.stdTot->setValue(pars[kTotalPar]);
    for (int h = 0; h < kHoles; ++h)
        wnlChange(n, h);
}

// Strokes minus par: on a par 4, 5 strokes give 1, 3 strokes give -1, and the 0 of an empty hole
// gives -4.
void TfrmHCI020::wnlChange(Nine n, int hole)
{
    const NineControls& c = nine(n);
    const auto h = std::size_t(hole);
    c.over[h]->setValue(c.strokes[h]->value() - c.std[h]->value());
    recalcTotals();
}

// Sums both nines anew on each call, so it does not matter which hole changed. The round's par
// adds the two par totals set by cboCourseValueChange, such as 36 + 36 = 72; its strokes add the
// nine totals written in the loop just before.
void TfrmHCI020::recalcTotals()
{
    for (Nine n : {InNine, OutNine}) {
        const NineControls& c = nine(n);
        qint64 strokes = 0;
        qint64 over = 0;
        for (int h = 0; h < kHoles; ++h) {
            strokes += c.strokes[std::size_t(h)]->value();
            over += c.over[std::size_t(h)]->value();
        }
        c.strokesTot->setValue(strokes);
        c.overTot->setValue(over);
    }
    wnlStdTot->setValue(m_in.stdTot->value() + m_out.stdTot->value());
    wnlParTot->setValue(m_in.strokesTot->value() + m_out.strokesTot->value());
}

// Reads first and writes after: the query runs inside the try and fills only the card. Finding no
// row is not a failure; the card keeps its defaults, the screen shows zeros and the default
// courses, and the result is true.
bool TfrmHCI020::LoadScoreCard()
{
    StoredCard card;
    try {
        QueryCloser closer(qryQuery);
        qryQuery.setSql(kScoreCardSql);
        qryQuery.setParam(QStringLiteral("GAME_DATE"), WorkDate);
        qryQuery.setParam(QStringLiteral("MEMBER_NO"), edtMemberNo->text());
        qryQuery.open();
        if (!qryQuery.eof()) {
            card.inCourse = qryQuery.field(QStringLiteral("IN_COURSE_GUBUN")).trimmed();
            card.outCourse = qryQuery.field(QStringLiteral("OUT_COURSE_GUBUN")).trimmed();
            for (int h = 0; h < kHoles; ++h) {
                card.inHoles[std::size_t(h)] = StrToInt64Safe(qryQuery.field(holeName("IN", h)));
                card.outHoles[std::size_t(h)] = StrToInt64Safe(qryQuery.field(holeName("OUT", h)));
            }
            card.remark = qryQuery.field(QStringLiteral("SCORE_REMARK"));
        }
    } catch (const std::exception&) {
        return false;
    }
    // A course not stored is the first (IN) or the second (OUT) of the list.
    const QStringList courses = cboInCourse->values();
    if (card.inCourse.isEmpty())
        card.inCourse = courses.value(0);
    // value(1) gives an empty string instead of failing when the list has fewer than two courses.
    if (card.outCourse.isEmpty())
        card.outCourse = cboOutCourse->values().value(1);
    // Filling the strokes can run wnlChange against the pars of the card shown before. The
    // setCourse calls at the end correct those over values, so they must stay after this loop.
    for (int h = 0; h < kHoles; ++h) {
        m_in.strokes[std::size_t(h)]->setValue(card.inHoles[std::size_t(h)]);
        m_out.strokes[std::size_t(h)]->setValue(card.outHoles[std::size_t(h)]);
    }
    edtScoreRemark->setText(card.remark);
    // the par rows follow the courses set here, and every over value with them
    setCourse(InNine, card.inCourse);
    setCourse(OutNine, card.outCourse);
    return true;
}

void TfrmHCI020::bbtSearchClick()
{
    SetStatusMsg(QString());
    checkButton(bbtSearch);
    if (!LoadScoreCard()) {
        MsgInfo(kLoadFailedText);
        mdtWorkDate->setFocus(Qt::OtherFocusReason);
        return;
    }
    TfrmZZI010::bbtSearchClick();
}

// Sends the whole card whatever the status, then checks the answer. A refusal comes back as text,
// and the throw turns it into an exception so that runSave does not take the call for a success.
void TfrmHCI020::ExecScoreCard(const QString& editStatus)
{
    prcSaveData.setProcName(kProcName);
    prcSaveData.setParam(QStringLiteral("AGAME_DATE"), WorkDate);
    prcSaveData.setParam(QStringLiteral("AMEMBER_NO"), edtMemberNo->text());
    prcSaveData.setParam(QStringLiteral("AMEMBER_NAME"), wlbMemberName->text());
    for (const auto& [n, side] : {std::pair{InNine, "IN"}, std::pair{OutNine, "OUT"}}) {
        const NineControls& c = nine(n);
        prcSaveData.setParam(QStringLiteral("A") + QLatin1String(side) + QStringLiteral("_COURSE_GUBUN"),
                             c.course->value());
        for (int h = 0; h < kHoles; ++h)
            prcSaveData.setParam(QStringLiteral("A") + holeName(side, h),
                                 QString::number(c.strokes[std::size_t(h)]->value()));
    }
    prcSaveData.setParam(QStringLiteral("ASCORE_REMARK"), edtScoreRemark->text());
    setAuditParams(prcSaveData, true);
    prcSaveData.setParam(QStringLiteral("AEDITSTATUS"), editStatus);
    prcSaveData.exec();
    if (const QString refusal = prcSaveData.refusal(); !refusal.isEmpty())
        throw DbError(refusal);
}

bool TfrmHCI020::SaveScoreCard(const QString& editStatus)
{
    try {
        runSave(objectName(), [&] { ExecScoreCard(editStatus); });
    } catch (const SilentAbort&) {
        return false;   // runSave has shown the failure box; nothing was written
    }
    return true;
}

void TfrmHCI020::bbtSaveClick()
{
    TfrmZZI010::bbtSaveClick();
    if (!MsgYesNo(kSaveQuestion))
        return;
    // a failure leaves the typed card on the screen for another try
    if (!SaveScoreCard(QStringLiteral("1")))
        MsgInfo(kSaveFailedText);
}

void TfrmHCI020::bbtDeleteClick()
{
    SetStatusMsg(QString());
    checkButton(bbtDelete);
    if (!MsgYesNo(kDeleteQuestion))
        return;
    // Status 3 deletes, where bbtSaveClick passes 1. Cancel is clicked after a failure too, so the
    // form is emptied in both cases.
    if (!SaveScoreCard(QStringLiteral("3")))
        MsgInfo(kSaveFailedText);
    bbtCancel->click();
}

void TfrmHCI020::bbtCancelClick()
{
    SetStatusMsg(QString());
    checkButton(bbtCancel);
    edtMemberNo->clear();
    edtScoreRemark->clear();
    wlbMemberName->clear();
    // no course shown, so no par either: the next search sets both
    for (Nine n : {InNine, OutNine}) {
        const NineControls& c = nine(n);
        c.course->setItemIndex(-1);
        for (int h = 0; h < kHoles; ++h) {
            // The order matters: setting the strokes to 0 can fire wnlChange while the old par
            // still stands, giving 0 - 4 = -4, so the over value is zeroed last. The totals follow
            // after the loop for the same reason.
            c.strokes[std::size_t(h)]->setValue(0);
            c.std[std::size_t(h)]->setValue(0);
            c.over[std::size_t(h)]->setValue(0);
        }
        c.strokesTot->setValue(0);
        c.stdTot->setValue(0);
        c.overTot->setValue(0);
    }
    wnlStdTot->setValue(0);
    wnlParTot->setValue(0);
    TfrmZZI010::bbtCancelClick();
}
