// The openers of the shared search dialogs: what they hand to the dialog,
// what they copy back on OK, nothing on cancel, and the dialog freed always.

#include "Errors.h"
#include "FormSupport.h"
#include "GolfOpeners.h"
#include "HZH010.h"
#include "HZH011.h"
#include "HZH020.h"
#include "HZH060.h"
#include "HZH170.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// Just enough rows for every search to have a choice: two member names beginning with 김, two
// visits on locker 101 that differ in LOCKER_SEQ, and one tournament. Member 1020040001 carries
// BUYING_CODE C and HAVE_NAME_CHECK U for the bearer test.
void fixture(TestDb& db)
{
    db.setSetting("TODAY", "20260506");
    db.insert("BB010MS", {{"MEMBER_NO", "0010010001"}, {"MEMBER_NAME", "김민준"}, {"USE_DATE_TO", "20301231"}});
    db.insert("BB010MS", {{"MEMBER_NO", "0010010002"}, {"MEMBER_NAME", "김서연"}, {"MAIN_MEMBER_NO", "0010010001"},
                          {"USE_DATE_TO", "20301231"}});
    db.insert("BB010MS", {{"MEMBER_NO", "1020040001"}, {"MEMBER_NAME", "이도윤"}, {"BUYING_CODE", "C"},
                          {"HAVE_NAME_CHECK", "U"}, {"USE_DATE_TO", "20301231"}});
    db.insert("HA010MS", {{"SALE_DATE", "20260506"}, {"LOCKER_NO", "101"}, {"LOCKER_SEQ", "1"},
                          {"COME_NAME", "김민준"}, {"MEMBER_NO", "0010010001"}, {"COME_COURSE", "IC"},
                          {"COME_TIME", "0714"}, {"PAY_YN", "N"}});
    db.insert("HA010MS", {{"SALE_DATE", "20260506"}, {"LOCKER_NO", "101"}, {"LOCKER_SEQ", "2"},
                          {"COME_NAME", "박서준"}, {"COME_COURSE", "OC"}, {"COME_TIME", "1121"}, {"PAY_YN", "N"}});
    db.insert("HD030MS", {{"GAME_NAME", "하늬배 친선대회"}, {"GAME_DATE", "20260503"}});
}

// Searches, puts the current row on the row whose field has the value and presses OK.
template <class D>
int chooseAndOk(QDialog& dlg, const QString& field, const QString& value)
{
    // Casting to a reference throws std::bad_cast if another dialog was opened, so the handler
    // cannot go on with a null pointer.
    auto& d = dynamic_cast<D&>(dlg);
    // The search has to run first, because it fills cdsQuery, which the loop reads. If several
    // rows match, the last one stays current; if none does, the current row is left as it was.
    d.bbtSearch->click();
    for (int r = 0; r < d.cdsQuery.recordCount(); ++r)
        if (d.cdsQuery.value(r, field) == value)
            d.rgrGrid->setCurrentRow(r);
    // click() runs the connected slots before it returns, so the dialog's result is already set
    // when it is read on the next line.
    d.bbtOK->click();
    return d.result();
}

// Searches and chooses a row, then closes: nothing may come back.
template <class D>
int chooseAndClose(QDialog& dlg)
{
    auto& d = dynamic_cast<D&>(dlg);
    // Searching before closing gives the dialog rows it could hand back, so unchanged variables in
    // the caller really show that Close copies nothing.
    d.bbtSearch->click();
    d.bbtClose->click();
    return d.result();
}

}  // namespace

// Each test registers a handler under the dialog's name, and the handler plays the user when the
// opener shows that dialog. Its return value serves as the dialog's result.
class TestOpeners : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase once before the other slots, so the substitutions are in place
    // before any dialog is created.
    void initTestCase() { installFontSubstitutions(); }
    void searchMember();
    void searchMemberCancelled();
    void searchMemberBearer();
    void searchVisitorMember();
    void selectLocker();
    void searchTournament();
    void showMemberPhotos();
    void dialogFreedWhenShowingThrows();
};

void TestOpeners::searchMember()
{
    TestRuntime rt;
    TestDb db;
    fixture(db);
    ScriptScope script;
    // A QPointer turns null when its object is destroyed. That lets the test ask after the call
    // whether the dialog still exists, without touching freed memory.
    QPointer<QDialog> shown;
    script->onDialog("frmHZH010", [&](QDialog& dlg) {
        shown = &dlg;
        auto& d = dynamic_cast<TfrmHZH010&>(dlg);
        // QCOMPARE contains a plain return, which does not compile in a handler that returns an
        // int. The inner lambda returning void takes it; after a failure the handler goes on, so
        // the dialog is still closed.
        [&] { QCOMPARE(d.edtMemberName->text(), QStringLiteral("김")); }();
        return chooseAndOk<TfrmHZH010>(dlg, "MEMBER_NO", "0010010002");
    });
    // name goes in as the search text and comes out as the chosen name. bearer starts as "old" to
    // show that it is overwritten with an empty text for a member without a bearer.
    QString no = "old", name = "김", bearer = "old";
    QVERIFY(SearchMember(no, name, bearer));
    QCOMPARE(no, QStringLiteral("0010010002"));
    QCOMPARE(name, QStringLiteral("김서연"));
    QCOMPARE(bearer, QString());
    QVERIFY(shown.isNull());   // freed
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

void TestOpeners::searchMemberCancelled()
{
    TestRuntime rt;
    TestDb db;
    fixture(db);
    ScriptScope script;
    QPointer<QDialog> shown;
    script->onDialog("frmHZH010", [&](QDialog& dlg) {
        shown = &dlg;
        return chooseAndClose<TfrmHZH010>(dlg);
    });
    // All three start with recognisable values, so a single one written on cancel would be
    // noticed.
    QString no = "0099", name = "김", bearer = "홍길동";
    QVERIFY(!SearchMember(no, name, bearer));
    QCOMPARE(no, QStringLiteral("0099"));
    QCOMPARE(name, QStringLiteral("김"));
    QCOMPARE(bearer, QStringLiteral("홍길동"));
    QVERIFY(shown.isNull());
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

void TestOpeners::searchMemberBearer()
{
    TestRuntime rt;
    TestDb db;
    fixture(db);
    ScriptScope script;
    script->onDialog("frmHZH010", [&](QDialog& dlg) {
        // The bearer's name is not in the fixture; it is typed into the dialog and must reach the
        // caller through the third argument.
        dynamic_cast<TfrmHZH010&>(dlg).edtBuyingRealName->setText("홍길동");
        return chooseAndOk<TfrmHZH010>(dlg, "MEMBER_NO", "1020040001");
    });
    QString no, name = "이도윤", bearer;
    QVERIFY(SearchMember(no, name, bearer));
    QCOMPARE(no, QStringLiteral("1020040001"));
    QCOMPARE(name, QStringLiteral("이도윤"));
    QCOMPARE(bearer, QStringLiteral("홍길동"));
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

void TestOpeners::searchVisitorMember()
{
    TestRuntime rt;
    TestDb db;
    fixture(db);
    ScriptScope script;
    script->onDialog("frmHZH011", [&](QDialog& dlg) {
        auto& d = dynamic_cast<TfrmHZH011&>(dlg);
        [&] {
            QCOMPARE(d.mdtWorkDate->value(), QStringLiteral("20260506"));
            QCOMPARE(d.edtMemberName->text(), QStringLiteral("김"));
        }();
        return chooseAndOk<TfrmHZH011>(dlg, "MEMBER_NO", "0010010001");
    });
    // A second handler for the same dialog. They are used in the order they were registered: the
    // first call ends with OK, the second with Close.
    script->onDialog("frmHZH011", [&](QDialog& dlg) { return chooseAndClose<TfrmHZH011>(dlg); });
    QString no = "old", name = "김";
    QVERIFY(SearchVisitorMember("20260506", no, name));
    QCOMPARE(no, QStringLiteral("0010010001"));
    QCOMPARE(name, QStringLiteral("김민준"));
    // Starts from the values the first call returned, and both must survive the cancelled search.
    QVERIFY(!SearchVisitorMember("20260506", no, name));
    QCOMPARE(no, QStringLiteral("0010010001"));
    QCOMPARE(name, QStringLiteral("김민준"));
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

void TestOpeners::selectLocker()
{
    TestRuntime rt;
    TestDb db;
    fixture(db);
    ScriptScope script;
    script->onDialog("frmHZH060", [&](QDialog& dlg) {
        auto& d = dynamic_cast<TfrmHZH060&>(dlg);
        [&] {
            QCOMPARE(d.SaleDate, QStringLiteral("20260506"));
            QCOMPARE(d.edtLockerNo->text(), QStringLiteral("101"));
            QCOMPARE(d.edtComeName->text(), QString());
        }();
        // Both visits use locker 101, so only LOCKER_SEQ tells them apart. Choosing 2 picks 박서준
        // and not the first row.
        return chooseAndOk<TfrmHZH060>(dlg, "LOCKER_SEQ", "2");
    });
    script->onDialog("frmHZH060", [&](QDialog& dlg) { return chooseAndClose<TfrmHZH060>(dlg); });
    TLockerInfo info;
    QVERIFY(SelectLocker("20260506", "101", info));
    QCOMPARE(info.LockerNo, QStringLiteral("101"));
    QCOMPARE(info.LockerSeq, QStringLiteral("2"));
    QCOMPARE(info.ComeName, QStringLiteral("박서준"));
    // A display form made from the stored COME_TIME: "1121" becomes "11:21".
    QCOMPARE(info.DspComeTime, QStringLiteral("11:21"));
    // Uses the same info again, so a cancelled dialog must leave the earlier choice in it and not
    // clear it.
    QVERIFY(!SelectLocker("20260506", "101", info));
    QCOMPARE(info.LockerSeq, QStringLiteral("2"));   // unchanged
    QCOMPARE(info.ComeName, QStringLiteral("박서준"));
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

void TestOpeners::searchTournament()
{
    TestRuntime rt;
    TestDb db;
    fixture(db);
    ScriptScope script;
    script->onDialog("frmHZH170", [&](QDialog& dlg) {
        [&] { QCOMPARE(dynamic_cast<TfrmHZH170&>(dlg).edtGameName->text(), QStringLiteral("친선")); }();
        return chooseAndOk<TfrmHZH170>(dlg, "GAME_DATE", "20260503");
    });
    script->onDialog("frmHZH170", [&](QDialog& dlg) { return chooseAndClose<TfrmHZH170>(dlg); });
    // The search text stands in the middle of "하늬배 친선대회", so the search must match anywhere in the
    // name. date is output only, and "old" shows whether it was written.
    QString name = "친선", date = "old";
    QVERIFY(SearchTournament(name, date));
    QCOMPARE(name, QStringLiteral("하늬배 친선대회"));
    QCOMPARE(date, QStringLiteral("20260503"));
    // The first call replaced both values, so they are set again before the cancelled call is
    // checked.
    name = "친선";
    date = "old";
    QVERIFY(!SearchTournament(name, date));
    QCOMPARE(name, QStringLiteral("친선"));
    QCOMPARE(date, QStringLiteral("old"));
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

void TestOpeners::showMemberPhotos()
{
    TestRuntime rt;
    TestDb db;
    fixture(db);
    ScriptScope script;
    QPointer<QDialog> shown;
    // Still -1 after the call would mean that the handler never got as far as counting.
    int rows = -1;
    script->onDialog("frmHZH020", [&](QDialog& dlg) {
        shown = &dlg;
        auto& d = dynamic_cast<TfrmHZH020&>(dlg);
        [&] { QCOMPARE(d.MemberNo, QStringLiteral("0010010001")); }();
        d.show();
        rows = d.RowCount();
        d.bbtOK->click();
        return d.result();
    });
    ShowMemberPhotos("0010010001");
    // The fixture stores no photo, yet the member gives one row. The family member 0010010002,
    // whose main member this is, is not counted along.
    QCOMPARE(rows, 1);
    QVERIFY(shown.isNull());
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

void TestOpeners::dialogFreedWhenShowingThrows()
{
    TestRuntime rt;
    TestDb db;
    fixture(db);
    ScriptScope script;
    QPointer<QDialog> shown;
    // The return type must be written out: a lambda that only throws would be deduced as void and
    // would not fit a handler returning int.
    script->onDialog("frmHZH010", [&](QDialog& dlg) -> int {
        shown = &dlg;
        throw DbError(QStringLiteral("표시 실패"));
    });
    QString no = "0099", name, bearer;
    // The exception must reach the caller, and the dialog must be destroyed on the way. The number
    // stays "0099", since nothing is copied back without an OK.
    QVERIFY_THROWS_EXCEPTION(DbError, SearchMember(no, name, bearer));
    QVERIFY(shown.isNull());
    QCOMPARE(no, QStringLiteral("0099"));
}

// The dialogs are widgets and need the application object that QTEST_MAIN creates, unlike the
// member tests.
QTEST_MAIN(TestOpeners)
#include "tst_openers.moc"
