/*
 * Keeps one card of notes per member, a single row of HD040MS found by member number. The lookup
 * button, F1 and Enter before the search button all end in a click on that button, and
 * LoadMemberNote then fills the controls. Save and delete share one path that sends the whole card
 * with a status to the same procedure. The name label follows the number: a change of number
 * empties it, and leaving the field or choosing a member fills it again. No loaded key is kept, so
 * the number in the field at that moment is the one searched, saved or deleted.
 */
#include "HCI050.h"
#include "RecordRows.h"
#include "Errors.h"
#include "GolfLookups.h"
#include "GolfOpeners.h"
#include "HotkeyMenu.h"
#include "Messages.h"
#include "Runtime.h"
#include "SaveProtocol.h"
#include "rg/RgCodeCombo.h"
#include "rg/RgNumEdit.h"
#include "SimKeys.h"
#include "ui_HCI050.h"
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QToolButton>

const QString TfrmHCI050::kLoadFailedText =
    QStringLiteral("회원정보를 불러오는중에 문제가 발생했습니다. 다시 조회하십시요");

namespace {

// Columns are read by name, so their order here is free, but a name used in LoadMemberNote must
// appear in this list.
const QString kNoteSql = QStringLiteral(
    "SELECT MEMBER_NO, MEMBER_NAME, CAR_NO, EVENT_NAME, DRIVER_1, DRIVER_2, DRIVER_3, IRON_1, IRON_2, IRON_3,"
    "       PUTTER_1, PUTTER_2, PUTTER_3, DRIVER_ROAD_1, DRIVER_ROAD_2, IRON_ROAD, APPROACH_ROAD, USE_WEDGE,"
    "       USE_CADYBAG, USE_BALL, CHARACTER_GUBUN, SPEED_GUBUN, ROUNDING_GUBUN, CALL_CADYNAME, CADY_CARE_GUBUN,"
    "       LANG_USE_GUBUN, ROUNDING_ATMO, CADY_SERV_GUBUN, MEMBER_REMARK"
    "  FROM HD040MS WHERE MEMBER_NO = :MEMBER_NO");

// Serves both saving and deleting; AEDITSTATUS tells the procedure which one is meant.
const QString kSaveProc = QStringLiteral("PR_HCI050_01");

} // namespace

// setupUi has to come first, as it creates the widgets whose pointers are copied here. The members
// only point to them; ownership stays with the form's widget tree.
TfrmHCI050::TfrmHCI050(QWidget* parent) : TfrmZZI010(parent), ui(std::make_unique<Ui::frmHCI050>())
{
    ui->setupUi(this);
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
    wneDriverRoad1 = ui->wneDriverRoad1;
    wneDriverRoad2 = ui->wneDriverRoad2;
    edtIronRoad = ui->edtIronRoad;
    edtApproachRoad = ui->edtApproachRoad;
    edtUseWedge = ui->edtUseWedge;
    edtUseCadyBag = ui->edtUseCadyBag;
    edtUseBall = ui->edtUseBall;
    cboCharacterGubun = ui->cboCharacterGubun;
    cboSpeedGubun = ui->cboSpeedGubun;
    cboRoundindGubun = ui->cboRoundindGubun;
    edtCallCadyName = ui->edtCallCadyName;
    cboCadyCareGubun = ui->cboCadyCareGubun;
    cboLangUseGubun = ui->cboLangUseGubun;
    memRoundingAtmo = ui->memRoundingAtmo;
    memCadyServGubun = ui->memCadyServGubun;
    memMemberRemark = ui->memMemberRemark;
    bbtDelete = ui->bbtDelete;

    for (RgNumEdit* n : {wneDriverRoad1, wneDriverRoad2})
        n->setRange(0, 999);
    records::limitMemo(memRoundingAtmo, 2000);
    records::limitMemo(memCadyServGubun, 2000);
    records::limitMemo(memMemberRemark, 4000);

    onClick(sbtMemberNo, [this] { sbtMemberNoClick(); });
    onClick(bbtDelete, [this] { bbtDeleteClick(); });
    // Fires for typed text and for setText alike, so clearing the form or choosing a member also
    // empties the name label.
    connect(edtMemberNo, &QLineEdit::textChanged, this, [this] { guard([this] { edtChange(edtMemberNo); }); });
}

TfrmHCI050::~TfrmHCI050() = default;

// The list behind firstItems. A new combo has to be added here, and also to the code table in
// LoadMemberNote and the parameters in ExecMemberNote.
QList<RgCodeCombo*> TfrmHCI050::combos() const
{
    return {cboCharacterGubun, cboSpeedGubun, cboRoundindGubun, cboCadyCareGubun, cboLangUseGubun};
}

// firstItems comes last because it needs filled lists. Two combos share the group "H0025".
void TfrmHCI050::formCreate()
{
    TfrmZZI010::formCreate();
    FillComboFromCode(*cboCharacterGubun, QStringLiteral("H0015"));
    FillComboFromCode(*cboSpeedGubun, QStringLiteral("H0016"));
    FillComboFromCode(*cboRoundindGubun, QStringLiteral("H0017"));
    FillComboFromCode(*cboCadyCareGubun, QStringLiteral("H0025"));
    FillComboFromCode(*cboLangUseGubun, QStringLiteral("H0025"));
    firstItems();
}

// A group without codes gets -1, which means no selection, instead of an index that does not
// exist.
void TfrmHCI050::firstItems()
{
    for (RgCodeCombo* c : combos())
        c->setItemIndex(c->count() > 0 ? 0 : -1);
}

bool TfrmHCI050::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == edtMemberNo && e->type() == QEvent::KeyPress) {
        bool handled = false;
        // The result leaves the guarded call through handled; if it is true, the key stops here
        // and does not reach the field.
        guard([&] { handled = edtKeyDown(edtMemberNo, static_cast<QKeyEvent*>(e)); });
        if (handled)
            return true;
    }
    return TfrmZZI010::eventFilter(watched, e);
}

// Enter on the field just before the search button runs the search at once instead of only moving
// the focus there. Elsewhere the base decides.
bool TfrmHCI050::enterMovesOn(QWidget* from)
{
    if (nextTabStop(from) == bbtSearch) {
        bbtSearch->setFocus(Qt::TabFocusReason);
        bbtSearch->click();
        return true;
    }
    return TfrmZZI010::enterMovesOn(from);
}

// Takes F1 without modifiers only, so Shift+F1, for example, goes on to the base.
// QPushButton-style click() also means that a disabled lookup button does nothing.
bool TfrmHCI050::edtKeyDown(QWidget* control, QKeyEvent* e)
{
    if (control == edtMemberNo && e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier) {
        sbtMemberNo->click();
        return true;
    }
    return false;
}

// Prevents the former member's name from standing beside a number that is being changed.
void TfrmHCI050::edtChange(QWidget* control)
{
    if (control == edtMemberNo)
        wlbMemberName->clear();
}

// Looks the name up once on leaving the field, not at each keystroke. With an empty number there
// is no lookup, and the label stays as edtChange left it.
void TfrmHCI050::edtExit(QWidget* control)
{
    if (control == edtMemberNo && !edtMemberNo->text().isEmpty())
        wlbMemberName->setText(GetMemberName(edtMemberNo->text()));
}

// The text in the number field is passed as the name to look for, while the number starts empty
// and is filled by the lookup. If nothing is chosen, the form keeps its contents.
void TfrmHCI050::sbtMemberNoClick()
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
    // A bearer's name, when there is one, takes the place of the member's name, and ExecMemberNote
    // later saves whatever the label shows.
    wlbMemberName->setText(bearerName.isEmpty() ? memberName : bearerName);
    bbtSearch->click();
}

// ---- search ------------------------------------------------------------------

void TfrmHCI050::bbtSearchClick()
{
    SetStatusMsg(QString());
    checkButton(bbtSearch);
    // After a failed read the base search is not run and the focus returns to the number for
    // another try.
    if (!LoadMemberNote()) {
        MsgInfo(kLoadFailedText);
        edtMemberNo->setFocus();
        return;
    }
    TfrmZZI010::bbtSearchClick();
    edtCarNo->setFocus();
}

// Returns false only for a DbError on opening. A member without a card is a success, so that a new
// card can be written; other exceptions pass to the caller.
bool TfrmHCI050::LoadMemberNote()
{
    qryQuery.close();
    qryQuery.setSql(kNoteSql);
    qryQuery.setParam(QStringLiteral("MEMBER_NO"), edtMemberNo->text());
    try {
        qryQuery.open();
    } catch (const DbError&) {
        return false;
    }
    // Placed after the try, so it exists only once the query has opened, and it covers both the
    // early return and the normal one.
    QueryCloser closer(qryQuery);
    if (qryQuery.eof()) {
        // a new card starts from the first codes, never from the last member's
        firstItems();
        return true;
    }
    // Reads from the current row, so it may be used only while the query is open.
    const auto f = [this](const char* name) { return qryQuery.field(QString::fromLatin1(name)); };
    // A new text field needs an entry here, in kNoteSql and in ExecMemberNote; missing the last
    // one would show the value but not send it back.
    const std::pair<QLineEdit*, const char*> edits[] = {
        {edtCarNo, "CAR_NO"},           {edtEventName, "EVENT_NAME"},   {edtDriver1, "DRIVER_1"},
        {edtDriver2, "DRIVER_2"},       {edtDriver3, "DRIVER_3"},       {edtIron1, "IRON_1"},
        {edtIron2, "IRON_2"},           {edtIron3, "IRON_3"},           {edtPutter1, "PUTTER_1"},
        {edtPutter2, "PUTTER_2"},       {edtPutter3, "PUTTER_3"},       {edtIronRoad, "IRON_ROAD"},
        {edtApproachRoad, "APPROACH_ROAD"}, {edtUseWedge, "USE_WEDGE"}, {edtUseCadyBag, "USE_CADYBAG"},
        {edtUseBall, "USE_BALL"},       {edtCallCadyName, "CALL_CADYNAME"},
    };
    for (const auto& [edit, field] : edits)
        edit->setText(f(field));
    // Number fields take the column's text through setValueText, so they stay out of the table
    // above.
    wneDriverRoad1->setValueText(f("DRIVER_ROAD_1"));
    wneDriverRoad2->setValueText(f("DRIVER_ROAD_2"));
    const std::pair<RgCodeCombo*, const char*> codes[] = {
        {cboCharacterGubun, "CHARACTER_GUBUN"}, {cboSpeedGubun, "SPEED_GUBUN"},
        {cboRoundindGubun, "ROUNDING_GUBUN"},   {cboCadyCareGubun, "CADY_CARE_GUBUN"},
        {cboLangUseGubun, "LANG_USE_GUBUN"},
    };
    for (const auto& [combo, field] : codes)
        combo->setValue(f(field));
    // Memo text is converted in both directions: shownMemo on reading, memoText on saving.
    memRoundingAtmo->setPlainText(records::shownMemo(f("ROUNDING_ATMO")));
    memCadyServGubun->setPlainText(records::shownMemo(f("CADY_SERV_GUBUN")));
    memMemberRemark->setPlainText(records::shownMemo(f("MEMBER_REMARK")));
    return true;
}

// ---- save and delete -----------------------------------------------------------

void TfrmHCI050::bbtSaveClick()
{
    saveOrDelete(bbtSave);
}

void TfrmHCI050::bbtDeleteClick()
{
    saveOrDelete(bbtDelete);
}

// The button pressed picks the status: "2" for delete, "1" for save. The base step follows only
// when runSave has returned without throwing.
void TfrmHCI050::saveOrDelete(QPushButton* sender)
{
    SetStatusMsg(QString());
    checkButton(sender);
    const QString status = sender == bbtDelete ? QStringLiteral("2") : QStringLiteral("1");
    runSave(objectName(), [&] { ExecMemberNote(status); });
    TfrmZZI010::bbtSaveClick();
}

// toPlainText separates lines with a single newline, while the procedure is sent CR LF. The three
// characters of "a\nb" therefore become four, one more for each line break.
QString TfrmHCI050::memoText(const QPlainTextEdit* memo)
{
    QString text = memo->toPlainText();
    text.replace(u'\n', QLatin1String("\r\n"));
    return text;
}

// Sends the complete card for a deletion too; only AEDITSTATUS differs. It is meant to run inside
// runSave, and leaves by exception when the procedure refuses.
void TfrmHCI050::ExecMemberNote(const QString& editStatus)
{
    prcSaveData.setProcName(kSaveProc);
    const std::pair<const char*, QString> params[] = {
        {"AMEMBER_NO", edtMemberNo->text()},
        {"AMEMBER_NAME", wlbMemberName->text()},
        {"ACAR_NO", edtCarNo->text()},
        {"AEVENT_NAME", edtEventName->text()},
        {"ADRIVER_1", edtDriver1->text()},
        {"ADRIVER_2", edtDriver2->text()},
        {"ADRIVER_3", edtDriver3->text()},
        {"AIRON_1", edtIron1->text()},
        {"AIRON_2", edtIron2->text()},
        {"AIRON_3", edtIron3->text()},
        {"APUTTER_1", edtPutter1->text()},
        {"APUTTER_2", edtPutter2->text()},
        {"APUTTER_3", edtPutter3->text()},
        {"ADRIVER_ROAD_1", QString::number(wneDriverRoad1->value())},
        {"ADRIVER_ROAD_2", QString::number(wneDriverRoad2->value())},
        {"AIRON_ROAD", edtIronRoad->text()},
        {"AAPPROACH_ROAD", edtApproachRoad->text()},
        {"AUSE_WEDGE", edtUseWedge->text()},
        {"AUSE_CADYBAG", edtUseCadyBag->text()},
        {"AUSE_BALL", edtUseBall->text()},
        // a code its group no longer has goes back as it was read
        {"ACHARACTER_GUBUN", cboCharacterGubun->value()},
        {"ASPEED_GUBUN", cboSpeedGubun->value()},
        {"AROUNDING_GUBUN", cboRoundindGubun->value()},
        {"ACALL_CADYNAME", edtCallCadyName->text()},
        {"ACADY_CARE_GUBUN", cboCadyCareGubun->value()},
        {"ALANG_USE_GUBUN", cboLangUseGubun->value()},
        {"AROUNDING_ATMO", memoText(memRoundingAtmo)},
        {"ACADY_SERV_GUBUN", memoText(memCadyServGubun)},
        {"AMEMBER_REMARK", memoText(memMemberRemark)},
        {"AEDITSTATUS", editStatus},
    };
    // Sets the parameters one by one from the table, so each name must match a parameter of the
    // procedure, with its leading A.
    for (const auto& [name, value] : params)
        prcSaveData.setParam(QString::fromLatin1(name), value);
    setAuditParams(prcSaveData, true);
    prcSaveData.exec();
    // A refusal comes back as text and not as an exception; throwing it here makes it end the save
    // like a database error.
    const QString refusal = prcSaveData.refusal();
    if (!refusal.isEmpty())
        throw DbError(refusal);
}

// ---- cancel --------------------------------------------------------------------

void TfrmHCI050::bbtCancelClick()
{
    SetStatusMsg(QString());
    checkButton(bbtCancel);
    // The search by type also finds RgNumEdit, which is a QLineEdit, so it is tested first and set
    // to 0 instead of being emptied. Line edits without a name or with a "qt_" name are inner
    // parts of other widgets and are left alone.
    for (QLineEdit* e : findChildren<QLineEdit*>()) {
        if (auto* n = qobject_cast<RgNumEdit*>(e))
            n->setValue(0);
        else if (!e->objectName().isEmpty() && !e->objectName().startsWith(QLatin1String("qt_")))
            e->clear();
    }
    for (QPlainTextEdit* m : findChildren<QPlainTextEdit*>())
        m->clear();
    for (RgNumLabel* l : findChildren<RgNumLabel*>())
        l->setValue(0);
    // The combos return to the same start as for a new card, so no code of the last member is
    // carried over. The base cancel comes last, when the fields are already reset.
    firstItems();
    TfrmZZI010::bbtCancelClick();
}
