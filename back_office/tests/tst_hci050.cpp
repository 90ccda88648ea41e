// The member-notes editor: a card loaded, saved and deleted through its
// procedure; a member without a card starts from empty fields and the first
// codes, never from the last member's; memo lines kept; a stored code its
// group lacks kept; a failed save says so once and writes nothing.
#include "Errors.h"
#include "FormSupport.h"
#include "HCI050.h"
#include "HZH010.h"
#include "Runtime.h"
#include "SaveProtocol.h"
#include "StoredProc.h"
#include "rg/RgCodeCombo.h"
#include "rg/RgGrid.h"
#include "rg/RgNumEdit.h"
#include "support/ScriptedInteraction.h"
#include "support/StandIns.h"
#include "support/TestDb.h"
#include "support/TestUi.h"
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace {

const char kMemberA[] = "0010010001";
const char kMemberB[] = "0010010002";

// Loads the rows each test starts from: code groups H0015, H0016, H0017 and H0025 and two members,
// neither with a card. H0025 uses one-digit codes and the other groups two-digit ones, which is
// why the tests expect "1" in some columns and "01" in others. The order within a group matters
// too, because the combos are checked by item position.
void fixture(TestDb& db)
{
    db.setSetting("TODAY", "20260506");
    const std::tuple<const char*, const char*, const char*> codes[] = {
        {"H0015", "01", "온화함"},   {"H0015", "02", "급함"},     {"H0015", "03", "까다로움"},
        {"H0016", "01", "빠름"},     {"H0016", "02", "보통"},     {"H0017", "01", "매너좋음"},
        {"H0017", "02", "주의요망"}, {"H0025", "1", "상"},        {"H0025", "2", "중"},
        {"H0025", "3", "하"},
    };
    for (const auto& [head, code, name] : codes)
        db.insert("ZX010MS", {{"HEAD", head}, {"DETAIL", code}, {"DETAIL_NAME", name}});
    db.insert("BB010MS", {{"MEMBER_NO", kMemberA}, {"MEMBER_NAME", "김민준"}, {"USE_DATE_TO", "20301231"}});
    db.insert("BB010MS", {{"MEMBER_NO", kMemberB}, {"MEMBER_NAME", "이서연"}, {"USE_DATE_TO", "20301231"}});
}

// A stored card's column.
QString stored(TestDb& db, const char* member, const char* column)
{
    // The column name is pasted into the SQL text because a bind variable can only stand for a
    // value, so callers pass a literal column name. The member number is bound.
    return db.scalar(QStringLiteral("SELECT %1 FROM HD040MS WHERE MEMBER_NO = :M").arg(QLatin1String(column)),
                     {{"M", member}});
}

// A card written by the procedure, as another desk saved it.
void savedCard(TestDb& db, const char* member, const QList<std::pair<QString, QString>>& values)
{
    // The values are passed under the procedure's own parameter names, such as ACAR_NO for the
    // column CAR_NO. AEDITSTATUS "1" makes the call write the card. Parameters a test does not
    // list are simply not set.
    StoredProc p(&db.dm());
    p.setProcName(QStringLiteral("PR_HCI050_01"));
    p.setParam(QStringLiteral("AMEMBER_NO"), QLatin1String(member));
    for (const auto& [name, value] : values)
        p.setParam(name, value);
    p.setParam(QStringLiteral("AEDITSTATUS"), QStringLiteral("1"));
    p.exec();
}

// Holds the form and the steps the tests share. Each test declares it after its TestDb and
// TestRuntime, and locals are destroyed in reverse order, so the form goes away while the database
// and runtime still exist. Keep that order in new tests.
struct Screen {
    std::unique_ptr<TfrmHCI050> form{createForm<TfrmHCI050>()};

    // The form has to be shown and active before a test sends keys, since the tests compare
    // QApplication::focusWidget(), which is null while no widget of the application has the focus.
    Screen() { showActive(form.get(), kScreenSize); }
    TfrmHCI050* operator->() const { return form.get(); }
    // Typed, left, F3.
    void search(const QString& member)
    {
        // The Tab matters: leaving the number is what brings up the member's name, so F3 then runs
        // with the name already shown. The number may also be empty, as in saveFault, and the form
        // still opens for editing.
        form->edtMemberNo->setFocus();
        form->edtMemberNo->setText(member);
        QTest::keyClick(form->edtMemberNo, Qt::Key_Tab);
        QTest::keyClick(form.get(), Qt::Key_F3);
    }
    QList<RgCodeCombo*> combos() const
    {
        return {form->cboCharacterGubun, form->cboSpeedGubun, form->cboRoundindGubun, form->cboCadyCareGubun,
                form->cboLangUseGubun};
    }
    // The order of this list is part of the test data. fillA() numbers its texts by position, so
    // edtCarNo gets "A값1" and edtCallCadyName, the seventeenth, gets "A값17"; cardReloaded() counts
    // through the same list. Putting a field before edtCarNo would break the checks on CAR_NO.
    QList<QLineEdit*> edits() const
    {
        return {form->edtCarNo,    form->edtEventName, form->edtDriver1,  form->edtDriver2,      form->edtDriver3,
                form->edtIron1,    form->edtIron2,     form->edtIron3,    form->edtPutter1,      form->edtPutter2,
                form->edtPutter3,  form->edtIronRoad,  form->edtApproachRoad, form->edtUseWedge, form->edtUseCadyBag,
                form->edtUseBall,  form->edtCallCadyName};
    }
    QList<QPlainTextEdit*> memos() const { return {form->memRoundingAtmo, form->memCadyServGubun, form->memMemberRemark}; }
    // Every plain edit and memo empty, both distances 0, every combo on its first item.
    void checkEmpty() const
    {
        // A failing QVERIFY2 or QCOMPARE returns from this helper only. The test is marked as
        // failed, but its body carries on after the call. The object name in the message tells
        // which field still held text.
        for (QLineEdit* e : edits())
            QVERIFY2(e->text().isEmpty(), qPrintable(e->objectName()));
        for (QPlainTextEdit* m : memos())
            QVERIFY2(m->toPlainText().isEmpty(), qPrintable(m->objectName()));
        QCOMPARE(form->wneDriverRoad1->value(), 0);
        QCOMPARE(form->wneDriverRoad2->value(), 0);
        for (RgCodeCombo* c : combos())
            QCOMPARE(c->itemIndex(), 0);
    }
    // Every field of member A's card typed in, every combo on its last item.
    void fillA()
    {
        // Each edit gets a different text, so two columns swapped between saving and loading show
        // up as a mismatch in cardReloaded().
        int i = 0;
        for (QLineEdit* e : edits())
            e->setText(QStringLiteral("A값%1").arg(++i));
        form->wneDriverRoad1->setValue(230);
        form->wneDriverRoad2->setValue(250);
        // The last item differs from the first in every group, so a selection left over from this
        // card cannot pass for the default. With three codes in the group the index is 2, which
        // for cboCharacterGubun is code "03".
        for (RgCodeCombo* c : combos())
            c->setItemIndex(c->count() - 1);
        form->memRoundingAtmo->setPlainText(QStringLiteral("첫째 줄\n둘째 줄\n셋째 줄"));
        form->memCadyServGubun->setPlainText(QStringLiteral("친절함을 좋아함"));
        form->memMemberRemark->setPlainText(QStringLiteral("왼손잡이\n아침 티 선호"));
    }
};

} // namespace

class TestHCI050 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Runs once before the first test. The procedure must be registered by then, because
        // savedCard() calls it directly and the cards the form saves are written through it.
        installFontSubstitutions();
        standins::registerProcedures({"PR_HCI050_01"});
    }

    void createdInSearchMode();
    void secondMemberStartsEmpty();
    void cardReloaded();
    void memoLinesKept();
    void deleteAsksNothing();
    void unknownCodeKept();
    void saveFault_data();
    void saveFault();
    void loadFault();
    void memberSearch_data();
    void memberSearch();
    void memberNameOnLeaving();
    void typedAndEnter();
};

// Checks the screen as it stands before any search: captions, combo contents, and which controls
// can be used.
void TestHCI050::createdInSearchMode()
{
    TestDb db;
    TestRuntime rt;
    fixture(db);
    Screen s;
    QCOMPARE(s->windowTitle(), QStringLiteral("회원특기사항 등록"));
    QCOMPARE(s->objectName(), QStringLiteral("frmHCI050"));
    QCOMPARE(s->bbtDelete->text(), QStringLiteral("삭제(F9)"));
    // The item texts are the code names followed by a space, while values() gives the bare codes.
    // Compare with value() or values() when the code itself is meant.
    QCOMPARE(s->cboCharacterGubun->items(), (QStringList{"온화함 ", "급함 ", "까다로움 "}));
    QCOMPARE(s->cboLangUseGubun->values(), (QStringList{"1", "2", "3"}));
    for (RgCodeCombo* c : s.combos())
        QCOMPARE(c->itemIndex(), 0);
    // In search mode the member number can be entered, while the card's fields and the save and
    // delete buttons are disabled, so nothing can be written before a member has been searched.
    QVERIFY(s->inSearchMode());
    QVERIFY(!s->edtCarNo->isEnabled());
    QVERIFY(!s->bbtSave->isEnabled());
    QVERIFY(!s->bbtDelete->isEnabled());
    QVERIFY(s->edtMemberNo->isEnabled());
}

// A saved with every field and the last codes, F8, B (no card): B shows
// nothing of A and is saved with the first codes and empty fields.
void TestHCI050::secondMemberStartsEmpty()
{
    TestDb db;
    TestRuntime rt;
    fixture(db);
    Screen s;
    ScriptScope script;
    s.search(QLatin1String(kMemberA));
    // Member A has no card yet, and the search still leaves search mode: a missing card is a new
    // one to fill in, not an error. The focus goes to the first field of the card.
    QVERIFY(!s->inSearchMode());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(s->edtCarNo));
    s.fillA();
    QTest::keyClick(s.form.get(), Qt::Key_F2);
    QCOMPARE(stored(db, kMemberA, "CAR_NO"), QStringLiteral("A값1"));
    // The name was never typed. It comes from the member's row in BB010MS and is saved along with
    // the card.
    QCOMPARE(stored(db, kMemberA, "MEMBER_NAME"), QStringLiteral("김민준"));
    // fillA() chose the last items, so the third code of H0015 gives "03" and the third of H0025
    // gives "3".
    QCOMPARE(stored(db, kMemberA, "CHARACTER_GUBUN"), QStringLiteral("03"));
    QCOMPARE(stored(db, kMemberA, "LANG_USE_GUBUN"), QStringLiteral("3"));
    QCOMPARE(stored(db, kMemberA, "DRIVER_ROAD_2"), QStringLiteral("250"));
    QCOMPARE(stored(db, kMemberA, "U_EMP_NO"), gEmpNo);

    QTest::keyClick(s.form.get(), Qt::Key_F8);
    QVERIFY(s->inSearchMode());
    QVERIFY(s->edtMemberNo->text().isEmpty());
    QVERIFY(s->wlbMemberName->text().isEmpty());
    // The fields are checked twice, here after F8 and again once B is loaded. The first check
    // covers the clearing on cancel, the second the loading of a member who has no card.
    s.checkEmpty();

    s.search(QLatin1String(kMemberB));
    QVERIFY(!s->inSearchMode());
    QCOMPARE(s->wlbMemberName->text(), QStringLiteral("이서연"));
    s.checkEmpty();
    QTest::keyClick(s.form.get(), Qt::Key_F2);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(db.count("HD040MS", "MEMBER_NO = :M", {{"M", kMemberB}}), 1);
    // The combos were never touched for B, so these are the first codes of their groups, written
    // because the items selected by default are saved like any chosen ones.
    for (const char* code : {"CHARACTER_GUBUN", "SPEED_GUBUN", "ROUNDING_GUBUN"})
        QCOMPARE(stored(db, kMemberB, code), QStringLiteral("01"));
    QCOMPARE(stored(db, kMemberB, "CADY_CARE_GUBUN"), QStringLiteral("1"));
    QCOMPARE(stored(db, kMemberB, "LANG_USE_GUBUN"), QStringLiteral("1"));
    // isEmpty() holds for a null string as well as an empty one, so this check does not tell which
    // of the two the column holds.
    for (const char* column : {"CAR_NO", "DRIVER_1", "USE_BALL", "CALL_CADYNAME", "ROUNDING_ATMO", "MEMBER_REMARK"})
        QVERIFY2(stored(db, kMemberB, column).isEmpty(), column);
    // An untouched distance is stored as 0, unlike the text columns, which stay empty.
    QCOMPARE(stored(db, kMemberB, "DRIVER_ROAD_1"), QStringLiteral("0"));
    // A's card as it was
    QCOMPARE(stored(db, kMemberA, "CAR_NO"), QStringLiteral("A값1"));
}

// Every control takes its column again; distances as whole numbers.
void TestHCI050::cardReloaded()
{
    TestDb db;
    TestRuntime rt;
    fixture(db);
    Screen s;
    ScriptScope script;
    s.search(QLatin1String(kMemberA));
    s.fillA();
    // This test goes through the buttons where secondMemberStartsEmpty() uses F2 and F8, so both
    // ways of saving and cancelling are covered. The cancel empties the fields, so what is
    // compared after the second search was read back from the table and is not left over in the
    // controls.
    s->bbtSave->click();
    s->bbtCancel->click();
    s.search(QLatin1String(kMemberA));
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    int i = 0;
    for (QLineEdit* e : s.edits())
        QCOMPARE(e->text(), QStringLiteral("A값%1").arg(++i));
    QCOMPARE(s->wneDriverRoad1->value(), 230);
    QCOMPARE(s->wneDriverRoad2->value(), 250);
    // The same rule as in fillA(): the index of the last item, worked out from each combo's own
    // count, so groups of two and three codes both fit.
    for (RgCodeCombo* c : s.combos())
        QCOMPARE(c->itemIndex(), c->count() - 1);
    QCOMPARE(s->memCadyServGubun->toPlainText(), QStringLiteral("친절함을 좋아함"));
}

// Three lines typed are stored with CR LF and come back as three lines.
void TestHCI050::memoLinesKept()
{
    TestDb db;
    TestRuntime rt;
    fixture(db);
    Screen s;
    ScriptScope script;
    s.search(QLatin1String(kMemberA));
    // The lines are entered through the focused memo with real Return keys instead of
    // setPlainText(), because the point is that Return stays inside the memo and does not move on
    // to the next field.
    s->memRoundingAtmo->setFocus();
    s->memRoundingAtmo->insertPlainText(QStringLiteral("조용한 편"));
    QTest::keyClick(s->memRoundingAtmo, Qt::Key_Return);   // a new line, not the next field
    s->memRoundingAtmo->insertPlainText(QStringLiteral("농담을 즐김"));
    QTest::keyClick(s->memRoundingAtmo, Qt::Key_Return);
    s->memRoundingAtmo->insertPlainText(QStringLiteral("빠른 진행"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(s->memRoundingAtmo));
    QTest::keyClick(s.form.get(), Qt::Key_F2);
    // The memo's own text separates lines with LF only, so the CR LF expected here shows that the
    // line ends are converted on the way to the table.
    QCOMPARE(stored(db, kMemberA, "ROUNDING_ATMO"), QStringLiteral("조용한 편\r\n농담을 즐김\r\n빠른 진행"));

    s->bbtCancel->click();
    s.search(QLatin1String(kMemberA));
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // On loading, each CR LF has to turn back into a single line break. Two breaks give three
    // blocks; a CR taken as a break of its own would give more, and one left in the text would
    // fail the comparison of the split lines.
    QCOMPARE(s->memRoundingAtmo->blockCount(), 3);
    QCOMPARE(s->memRoundingAtmo->toPlainText().split(u'\n'), (QStringList{"조용한 편", "농담을 즐김", "빠른 진행"}));
}

// The delete button removes the card at once; the fields stay. F9 is no key of it.
void TestHCI050::deleteAsksNothing()
{
    TestDb db;
    TestRuntime rt;
    fixture(db);
    // The card is written before the form exists, so the search below loads a stored card and does
    // not start a new one.
    savedCard(db, kMemberA, {{"ACAR_NO", "12가3456"}, {"ACHARACTER_GUBUN", "02"}, {"AMEMBER_REMARK", "메모"}});
    Screen s;
    ScriptScope script;
    s.search(QLatin1String(kMemberA));
    QCOMPARE(s->edtCarNo->text(), QStringLiteral("12가3456"));
    // The count stays at 1 after the key, so only the click further down removes the card.
    QTest::keyClick(s.form.get(), Qt::Key_F9);
    QCOMPARE(db.count("HD040MS"), 1);
    s->bbtDelete->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // An empty transcript means that no box was shown at all, neither a question before the delete
    // nor a message after it.
    QVERIFY(script->transcript().isEmpty());
    QCOMPARE(db.count("HD040MS"), 0);
    // The form stays in editing mode with the deleted card's values, which is what allows the save
    // at the end to write the same card again.
    QVERIFY(!s->inSearchMode());
    QCOMPARE(s->edtCarNo->text(), QStringLiteral("12가3456"));
    QCOMPARE(s->cboCharacterGubun->value(), QStringLiteral("02"));
    QCOMPARE(s->memMemberRemark->toPlainText(), QStringLiteral("메모"));
    // saving again brings the card back
    s->bbtSave->click();
    QCOMPARE(stored(db, kMemberA, "CAR_NO"), QStringLiteral("12가3456"));
}

// A code the group no longer has: no selection, saved back unchanged with
// the other fields.
void TestHCI050::unknownCodeKept()
{
    TestDb db;
    TestRuntime rt;
    fixture(db);
    // The fixture has only 01 and 02 in H0016 and 1 to 3 in H0025, so "09" and "7" match no item.
    // "02" does exist in H0015 and serves as the normal case.
    savedCard(db, kMemberA, {{"ASPEED_GUBUN", "09"}, {"ALANG_USE_GUBUN", "7"}, {"ACHARACTER_GUBUN", "02"}});
    Screen s;
    ScriptScope script;
    s.search(QLatin1String(kMemberA));
    // Index -1 means that nothing is selected. The form must not fall back to the first item here,
    // or the save would replace "09" with "01".
    QCOMPARE(s->cboSpeedGubun->itemIndex(), -1);
    QCOMPARE(s->cboLangUseGubun->itemIndex(), -1);
    QCOMPARE(s->cboCharacterGubun->itemIndex(), 1);
    // Another field is changed so that the save has a real edit to write while the two unknown
    // codes pass through untouched.
    s->edtCarNo->setText(QStringLiteral("99하9999"));
    s->bbtSave->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(stored(db, kMemberA, "SPEED_GUBUN"), QStringLiteral("09"));
    QCOMPARE(stored(db, kMemberA, "LANG_USE_GUBUN"), QStringLiteral("7"));
    QCOMPARE(stored(db, kMemberA, "CHARACTER_GUBUN"), QStringLiteral("02"));
    QCOMPARE(stored(db, kMemberA, "CAR_NO"), QStringLiteral("99하9999"));
}

// Two faults times two buttons give four rows. The texts are also the switches: saveFault()
// compares them with "no member number" and "save", so both places must change together.
void TestHCI050::saveFault_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("button");
    for (const char* fault : {"no member number", "table missing"})
        for (const char* button : {"save", "delete"})
            QTest::addRow("%s, %s", fault, button) << QString::fromLatin1(fault) << QString::fromLatin1(button);
}

// One box with the save-failure text and the error's, nothing written, the
// screen still editing.
void TestHCI050::saveFault()
{
    QFETCH(QString, fault);
    QFETCH(QString, button);
    TestDb db;
    TestRuntime rt;
    fixture(db);
    savedCard(db, kMemberA, {{"ACAR_NO", "12가3456"}});
    Screen s;
    ScriptScope script;
    const bool noMember = fault == QLatin1String("no member number");
    // An empty number gets through the search because the number is not checked there. The
    // complaint comes only when the card is to be saved or deleted.
    s.search(noMember ? QString() : QLatin1String(kMemberA));
    QVERIFY(!s->inSearchMode());
    s->edtCarNo->setText(QStringLiteral("34나5678"));
    // The table is renamed only after the search, so the card loads normally and the failure falls
    // on the save or the delete. loadFault() renames it before the search instead.
    if (!noMember)
        db.exec("ALTER TABLE HD040MS RENAME TO HD040MS_GONE");
    script->allow(QStringLiteral("error"));
    (button == QLatin1String("save") ? s->bbtSave : s->bbtDelete)->click();
    // The name is put back before any check, since the checks below read HD040MS themselves.
    if (!noMember)
        db.exec("ALTER TABLE HD040MS_GONE RENAME TO HD040MS");
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(script->transcript().size(), 1);
    const ScriptedInteraction::Shown box = script->transcript().first();
    QCOMPARE(box.kind, QStringLiteral("error"));
    // The wait cursor must be gone by the time the box opens, otherwise the user would answer it
    // under an hourglass.
    QVERIFY(!box.underWaitCursor);
    // With an empty error text the function gives just the fixed part of the message. It is pinned
    // to the literal once and then used to cut that part off, leaving the error's own text.
    const QString prefix = saveFailedText(QString());
    QCOMPARE(prefix, QStringLiteral("자료를 저장하지 못했습니다.\r\r에러내용:\r"));
    QVERIFY2(box.text.startsWith(prefix), qPrintable(box.text));
    if (noMember)
        QCOMPARE(box.text, prefix + QStringLiteral("회원번호을(를) 먼저 입력하십시오."));
    else
        QVERIFY2(box.text.mid(prefix.size()).contains(QLatin1String("hd040ms"), Qt::CaseInsensitive),
                 qPrintable(box.text));
    // The count is still 1 and A's stored number is the old one, so the failed call neither added
    // a row under the empty number, nor changed or removed the existing card. The typed text stays
    // in the field, ready for another try.
    QCOMPARE(db.count("HD040MS"), 1);
    QCOMPARE(stored(db, kMemberA, "CAR_NO"), QStringLiteral("12가3456"));
    QVERIFY(!s->inSearchMode());
    QCOMPARE(s->edtCarNo->text(), QStringLiteral("34나5678"));
}

// A card that cannot be read: the box, the focus back on the number, still searching.
void TestHCI050::loadFault()
{
    TestDb db;
    TestRuntime rt;
    fixture(db);
    Screen s;
    ScriptScope script;
    // The expected box is announced before the search, because the search is what opens it.
    script->expectInfo(TfrmHCI050::kLoadFailedText);
    QCOMPARE(TfrmHCI050::kLoadFailedText, QStringLiteral("회원정보를 불러오는중에 문제가 발생했습니다. 다시 조회하십시요"));
    db.exec("ALTER TABLE HD040MS RENAME TO HD040MS_GONE");
    s.search(QLatin1String(kMemberA));
    db.exec("ALTER TABLE HD040MS_GONE RENAME TO HD040MS");
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(s->inSearchMode());
    // search() leaves the number with Tab, so finding the focus there again shows that the form
    // itself put it back after the failure.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(s->edtMemberNo));
}

// Both ways of opening the dialog are run with both ways of ending it, which gives four rows.
void TestHCI050::memberSearch_data()
{
    QTest::addColumn<bool>("byKey");   // F1 in the number, else the button
    QTest::addColumn<bool>("chosen");
    QTest::newRow("F1, chosen") << true << true;
    QTest::newRow("button, chosen") << false << true;
    QTest::newRow("F1, closed") << true << false;
    QTest::newRow("button, closed") << false << false;
}

// The dialog gets the typed text; on OK the number, the name and the
// member's card at once; closed, the focus back on the number.
void TestHCI050::memberSearch()
{
    QFETCH(bool, byKey);
    QFETCH(bool, chosen);
    TestDb db;
    TestRuntime rt;
    fixture(db);
    savedCard(db, kMemberB, {{"ACAR_NO", "56다7890"}});
    Screen s;
    ScriptScope script;
    QString filter;
    // The handler has to be in place before the key or click that opens the dialog. It captures
    // the test's locals by reference, and the result it returns stands for the user's answer.
    script->onDialog(QStringLiteral("frmHZH010"), [&](QDialog& dlg) {
        auto& d = dynamic_cast<TfrmHZH010&>(dlg);
        // Read before the field is overwritten with the full name below, so it holds what the form
        // handed over.
        filter = d.edtMemberName->text();
        if (!chosen) {
            d.bbtClose->click();
            return d.result();
        }
        d.edtMemberName->setText(QStringLiteral("이서연"));
        d.bbtSearch->click();
        // The row is found by its member number, not by position, so the test does not depend on
        // how many members the dialog lists or in what order.
        for (int r = 0; r < d.cdsQuery.recordCount(); ++r)
            if (d.cdsQuery.value(r, QStringLiteral("MEMBER_NO")) == QLatin1String(kMemberB))
                d.rgrGrid->setCurrentRow(r);
        d.bbtOK->click();
        return d.result();
    });
    s->edtMemberNo->setFocus();
    s->edtMemberNo->setText(QStringLiteral("이서"));
    if (byKey)
        QTest::keyClick(s->edtMemberNo, Qt::Key_F1);
    else
        s->sbtMemberNo->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(filter, QStringLiteral("이서"));
    if (chosen) {
        // The typed "이서" is replaced by the chosen number, and the card appears without F3:
        // accepting the dialog also runs the search.
        QCOMPARE(s->edtMemberNo->text(), QLatin1String(kMemberB));
        QCOMPARE(s->wlbMemberName->text(), QStringLiteral("이서연"));
        QVERIFY(!s->inSearchMode());
        QCOMPARE(s->edtCarNo->text(), QStringLiteral("56다7890"));
    } else {
        QCOMPARE(s->edtMemberNo->text(), QStringLiteral("이서"));
        QVERIFY(s->inSearchMode());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(s->edtMemberNo));
    }
}

// Leaving the number shows its name; changing it empties the name; an
// unknown number shows none and still loads (the number is not checked).
void TestHCI050::memberNameOnLeaving()
{
    TestDb db;
    TestRuntime rt;
    fixture(db);
    Screen s;
    ScriptScope script;
    s->edtMemberNo->setFocus();
    s->edtMemberNo->setText(QLatin1String(kMemberA));
    QTest::keyClick(s->edtMemberNo, Qt::Key_Tab);
    QCOMPARE(s->wlbMemberName->text(), QStringLiteral("김민준"));
    // The text changes without the field being left, so the name has to disappear on the change
    // itself. Otherwise the old name would stand beside a new number.
    s->edtMemberNo->setText(QStringLiteral("0099"));
    QVERIFY(s->wlbMemberName->text().isEmpty());
    s.search(QStringLiteral("0099999999"));
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(s->wlbMemberName->text().isEmpty());
    QVERIFY(!s->inSearchMode());
}

// A typed number and Enter: searched with its name, which the card keeps.
void TestHCI050::typedAndEnter()
{
    TestDb db;
    TestRuntime rt;
    fixture(db);
    Screen s;
    ScriptScope script;
    s->edtMemberNo->setFocus();
    // The number is typed key by key here, not set with setText(), and the single Return has to do
    // both steps: look up the name and run the search.
    QTest::keyClicks(s->edtMemberNo, QLatin1String(kMemberB));
    QTest::keyClick(s->edtMemberNo, Qt::Key_Return);
    QVERIFY(!s->inSearchMode());
    QCOMPARE(s->wlbMemberName->text(), QStringLiteral("이서연"));
    QTest::keyClick(s.form.get(), Qt::Key_F2);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(stored(db, kMemberB, "MEMBER_NAME"), QStringLiteral("이서연"));
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestHCI050)
#include "tst_hci050.moc"
