// Check-in and check-out times of a member family: both family numbers
// listed for either, another family not; an empty check-out as a lone
// colon; the member search's OK listing the family at once (the number set
// before its name); the member and date texts with their focus; print and
// preview printing nothing.
#include "HAS120.h"
#include "Errors.h"
#include "FormSupport.h"
#include "HZH010.h"
#include "Runtime.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"
#include "support/TestUi.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTest>

namespace {

// PAY_YN follows the check-out time: an empty `out` stores N, "1415" stores Y, so a visit still
// open counts as unpaid. LOCKER_SEQ is fixed at 1, so two visits on one date need different
// lockers to stay apart.
void visit(TestDb& db, const char* date, const char* locker, const char* course, const char* time,
           const char* name, const char* member, const char* in, const char* out)
{
    db.insert("HA010MS", {{"SALE_DATE", date}, {"LOCKER_NO", locker}, {"LOCKER_SEQ", "1"}, {"COME_COURSE", course},
                          {"COME_TIME", time}, {"COME_NAME", name}, {"MEMBER_NO", member},
                          {"CHECKIN_TIME", in}, {"CHECKOUT_TIME", out}, {"PAY_YN", *out ? "Y" : "N"}});
}

void fixture(TestDb& db)
{
    // TODAY has to name the same day as the clock fixed in init(), because the preset end date is
    // expected to be 20260506.
    db.setSetting("TODAY", "20260506");
    db.insert("ZX010MS", {{"HEAD", "C0101"}, {"DETAIL", "IC"}, {"DETAIL_NAME", "IN"}});
    db.insert("ZX010MS", {{"HEAD", "C0101"}, {"DETAIL", "OC"}, {"DETAIL_NAME", "OUT"}});
    // The first two numbers form one family and differ only in the last digit; the third already
    // differs at the sixth digit and belongs to another family.
    for (auto [no, name] : {std::pair{"0010010001", "김민준"}, {"0010010003", "김하준"}, {"0010020001", "박지호"}})
        db.insert("BB010MS", {{"MEMBER_NO", no}, {"MEMBER_NAME", name}, {"USE_DATE_TO", "20301231"}});
    // 102 is stored before 101 on purpose of the order check: the expected rows list 0010010001
    // first, so reading the rows back in insertion order would not match.
    visit(db, "20260506", "102", "IC", "0714", "김하준", "0010010003", "0650", "");
    visit(db, "20260506", "101", "IC", "0714", "김민준", "0010010001", "0648", "");
    visit(db, "20260506", "103", "IC", "0714", "박지호", "0010020001", "0651", "");
    visit(db, "20260420", "101", "OC", "0930", "김민준", "0010010001", "0902", "1415");
    visit(db, "20260420", "104", "OC", "0652", "박지호", "0010020001", "0620", "1130");
    // More than a year back, this visit shows up only if a blank from date sets no lower limit.
    visit(db, "20250101", "107", "IC", "1100", "김하준", "0010010003", "1032", "1604");
}

QStringList gridRows(const TfrmHAS120& f)
{
    QStringList rows;
    // A query that was never opened gives an empty list, so a comparison with expected rows fails
    // cleanly instead of reading a closed dataset.
    if (!f.cdsQuery.isOpen())
        return rows;
    // The order of these fields fixes the layout of the expected strings below; changing it means
    // changing them too.
    const QStringList fields = {"DSP_SALE_DATE", "COME_COURSE_NAME", "DSP_COME_TIME", "MEMBER_NO",
                                "COME_NAME",     "DSP_CHECKIN_TIME", "DSP_CHECKOUT_TIME"};
    for (int r = 0; r < f.cdsQuery.recordCount(); ++r) {
        QStringList cells;
        for (const QString& field : fields)
            cells << f.cdsQuery.value(r, field);
        rows << cells.join(u' ');
    }
    return rows;
}

// Traced from the fixture: 20260506 becomes 2026-05-06, IC becomes IN through ZX010MS, 0714
// becomes 07:14, and the empty check-out leaves only the colon.
const QString kToday1 = QStringLiteral("2026-05-06 IN 07:14 0010010001 김민준 06:48 :");
const QString kToday3 = QStringLiteral("2026-05-06 IN 07:14 0010010003 김하준 06:50 :");
const QString kPast1 = QStringLiteral("2026-04-20 OUT 09:30 0010010001 김민준 09:02 14:15");
const QString kLastYear3 = QStringLiteral("2025-01-01 IN 11:00 0010010003 김하준 10:32 16:04");

// The member number typed and the field left, as a clerk does.
void typeMember(TfrmHAS120& f, const QString& no)
{
    // The form must be shown and active by now. The name is looked up as the field is left, so
    // setText() alone would not fill the label; Tab does the leaving.
    f.edtMemberNo->setFocus();
    f.edtMemberNo->setText(no);
    QTest::keyClick(f.edtMemberNo, Qt::Key_Tab);
}

} // namespace

// Qt Test runs init() and cleanup() around each test function and each data row. Every test builds
// its own runtime, database and form, so none depends on what another stored.
class TestHAS120 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void init() { appclock::setFixed(QDateTime(QDate(2026, 5, 6), QTime(10, 0))); }
    void cleanup() { appclock::setFixed(QDateTime()); }

    void createdWithoutFromDate();
    void family_data();
    void family();
    void nameLabelFollowsNumber();
    void memberSearchListsFamily();
    void memberSearchCancelled();
    void refused_data();
    void refused();
    void printsNothing();
};

void TestHAS120::createdWithoutFromDate()
{
    TestRuntime rt;
    TestDb db;
    fixture(db);
    std::unique_ptr<TfrmHAS120> f(createForm<TfrmHAS120>());
    // The form is not shown or touched here, so these are the values it has straight after
    // creation.
    QVERIFY(f->mdtWorkDate->isBlank());
    QCOMPARE(f->mdtWorkDateTo->value(), QStringLiteral("20260506"));
    QVERIFY(f->wlbMemberName->text().isEmpty());
}

void TestHAS120::family_data()
{
    QTest::addColumn<QString>("memberNo");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("rows");
    const QStringList all = {kToday1, kToday3, kPast1, kLastYear3};
    QTest::newRow("main member, all days") << "0010010001" << "" << "" << all;
    QTest::newRow("family member, all days") << "0010010003" << "" << "" << all;
    // The end date 20260430 drops both visits of 2026-05-06 and keeps the two earlier ones.
    QTest::newRow("up to a date") << "0010010003" << "" << "20260430" << QStringList{kPast1, kLastYear3};
    // With both limits on 20260506 that day's visits are still listed, so both ends of the range
    // are inclusive.
    QTest::newRow("one day") << "0010010001" << "20260506" << "20260506" << QStringList{kToday1, kToday3};
    QTest::newRow("other family") << "0010020001" << "20260101" << ""
                                  << QStringList{u"2026-05-06 IN 07:14 0010020001 박지호 06:51 :"_qs,
                                                 u"2026-04-20 OUT 06:52 0010020001 박지호 06:20 11:30"_qs};
}

void TestHAS120::family()
{
    QFETCH(QString, memberNo);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, rows);
    TestRuntime rt;
    TestDb db;
    fixture(db);
    ScriptScope script;
    std::unique_ptr<TfrmHAS120> f(createForm<TfrmHAS120>());
    showActive(f.get(), kScreenSize);
    f->mdtWorkDate->setValue(from);
    // An empty `to` overwrites the preset of today, which leaves the range open at its end.
    f->mdtWorkDateTo->setValue(to);
    typeMember(*f, memberNo);
    f->bbtSearch->click();
    QCOMPARE(gridRows(*f), rows);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

void TestHAS120::nameLabelFollowsNumber()
{
    TestRuntime rt;
    TestDb db;
    fixture(db);
    std::unique_ptr<TfrmHAS120> f(createForm<TfrmHAS120>());
    showActive(f.get(), kScreenSize);
    typeMember(*f, QStringLiteral("0010010003"));
    QCOMPARE(f->wlbMemberName->text(), QStringLiteral("김하준"));
    // One digit short and set without Tab, so only the change of text can have emptied the label.
    f->edtMemberNo->setText(QStringLiteral("001001000"));
    QCOMPARE(f->wlbMemberName->text(), QString());   // emptied by the change, before leaving
    // An unknown number leaves the label empty even after the field is left.
    typeMember(*f, QStringLiteral("0099999999"));
    QCOMPARE(f->wlbMemberName->text(), QString());
}

void TestHAS120::memberSearchListsFamily()
{
    TestRuntime rt;
    TestDb db;
    fixture(db);
    ScriptScope script;
    // The handler is registered before the click because the dialog runs inside click(), which
    // returns only after the dialog has closed.
    script->onDialog("frmHZH010", [](QDialog& dlg) {
        auto& d = dynamic_cast<TfrmHZH010&>(dlg);
        d.edtMemberName->setText(QStringLiteral("김하준"));
        d.bbtSearch->click();
        // The name search may return several rows, so the wanted one is picked by its number and
        // not by position.
        for (int r = 0; r < d.cdsQuery.recordCount(); ++r)
            if (d.cdsQuery.value(r, QStringLiteral("MEMBER_NO")) == QLatin1String("0010010003"))
                d.rgrGrid->setCurrentRow(r);
        d.bbtOK->click();
        return d.result();
    });
    std::unique_ptr<TfrmHAS120> f(createForm<TfrmHAS120>());
    showActive(f.get(), kScreenSize);
    f->edtMemberNo->setFocus();
    // The number chosen in the dialog has to replace this one; rows or a name of the other family
    // would show that it did not.
    f->edtMemberNo->setText(QStringLiteral("0010020001"));   // another number typed before
    f->sbtMemberNo->click();
    QCOMPARE(f->edtMemberNo->text(), QStringLiteral("0010010003"));
    QCOMPARE(f->wlbMemberName->text(), QStringLiteral("김하준"));
    // The form's own search button is never clicked here, so the rows can only come from accepting
    // the dialog.
    QCOMPARE(gridRows(*f), (QStringList{kToday1, kToday3, kPast1, kLastYear3}));
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

void TestHAS120::memberSearchCancelled()
{
    TestRuntime rt;
    TestDb db;
    fixture(db);
    ScriptScope script;
    // Declared ahead of the handlers, which capture it by reference and read it only when a dialog
    // opens, after the form has been created.
    std::unique_ptr<TfrmHAS120> f;
    // One handler for each opening: first by F1, then by the button.
    for (int i = 0; i < 2; ++i)
        script->onDialog("frmHZH010", [&](QDialog& dlg) {
            auto& d = dynamic_cast<TfrmHZH010&>(dlg);
            // QCOMPARE returns without a value when it fails, which a handler returning int cannot
            // do. The inner void lambda takes that return, so the dialog is still closed.
            [&] { QCOMPARE(d.edtMemberName->text(), f->edtMemberNo->text()); }();
            d.bbtClose->click();
            return dlg.result();
        });
    f.reset(createForm<TfrmHAS120>());
    showActive(f.get(), kScreenSize);
    f->edtMemberNo->setFocus();
    f->edtMemberNo->setText(QStringLiteral("0010010001"));
    QTest::keyClick(f->edtMemberNo, Qt::Key_F1);
    // Focus is moved away first, so the last focus check proves that the cancelled search puts it
    // back on the number.
    f->mdtWorkDate->setFocus();
    f->edtMemberNo->setText(QStringLiteral("0010010001"));
    f->sbtMemberNo->click();
    QCOMPARE(f->edtMemberNo->text(), QStringLiteral("0010010001"));
    QVERIFY(!f->cdsQuery.isOpen());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->edtMemberNo));
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

void TestHAS120::refused_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("memberNo");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("focus");
    // Month 13 here and 30 February below are refused with the same text, so the focus column, an
    // object name, tells which date was meant.
    QTest::newRow("from not a date") << "20261301" << "" << "0010010001" << "내장일자을(를) 정확히 입력하십시오."
                                     << "mdtWorkDate";
    QTest::newRow("to not a date") << "" << "20260230" << "0010010001" << "내장일자을(를) 정확히 입력하십시오."
                                   << "mdtWorkDateTo";
    // Both the date and the member are wrong, and the single expected message is the date's: dates
    // are checked first.
    QTest::newRow("dates before the member") << "20260230" << "" << "" << "내장일자을(를) 정확히 입력하십시오."
                                             << "mdtWorkDate";
    QTest::newRow("no member") << "" << "" << "" << "회원번호을(를) 먼저 입력하십시오." << "edtMemberNo";
    QTest::newRow("unknown member") << "" << "" << "0099999999" << "회원번호을(를) 정확히 입력하십시오."
                                    << "edtMemberNo";
}

void TestHAS120::refused()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, memberNo);
    QFETCH(QString, text);
    QFETCH(QString, focus);
    TestRuntime rt;
    TestDb db;
    fixture(db);
    ScriptScope script;
    script->expectInfo(text);
    std::unique_ptr<TfrmHAS120> f(createForm<TfrmHAS120>());
    showActive(f.get(), kScreenSize);
    typeMember(*f, memberNo);
    f->mdtWorkDate->setValue(from);
    f->mdtWorkDateTo->setValue(to);
    // Starting from the end date, a refusal aimed at the start date or the member number has to
    // move the focus itself.
    f->mdtWorkDateTo->setFocus();
    f->bbtSearch->click();
    QVERIFY(!f->cdsQuery.isOpen());
    // An empty SQL text shows that the refusal comes before the query is even built.
    QVERIFY(f->qryQuery.sql().isEmpty());
    // Guards the next line, which would dereference null if no widget had the focus.
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

void TestHAS120::printsNothing()
{
    TestRuntime rt;
    TestDb db;
    fixture(db);
    ScriptScope script;
    std::unique_ptr<TfrmHAS120> f(createForm<TfrmHAS120>());
    showActive(f.get(), kScreenSize);
    typeMember(*f, QStringLiteral("0010010001"));
    f->bbtSearch->click();
    // Four rows are loaded first, so the empty print and preview lists below cannot be put down to
    // a lack of data.
    QCOMPARE(f->cdsQuery.recordCount(), 4);
    f->bbtPrint->click();
    f->bbtPreview->click();
    QVERIFY(script->prints().isEmpty());
    QVERIFY(script->previews().isEmpty());
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

// Supplies main() with a QApplication. The .moc include after it is needed because the Q_OBJECT
// class is declared in a source file, not a header.
QTEST_MAIN(TestHAS120)
#include "tst_has120.moc"
