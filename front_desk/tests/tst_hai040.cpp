// The outlet post-pay lines screen on the settlement day: which list shows
// a line, the key fields, a definite locker entered and what the fee
// settlement then counts, a void, a save with nothing to write, a save that
// fails at a call or at the commit, a line the prepayment collected, a line
// another desk changed after the list (in this process and in a second
// desk's), the rows as the clerk moves, the date.
#include "HAI040.h"
#include "DataModule.h"
#include "support/DeskProcess.h"
#include "support/demo_day.h"
#include "support/hai030_fixture.h"
#include "GolfLookups.h"
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QToolButton>

using namespace hai030;

namespace {

const QString kProc = QStringLiteral("PR_HAI040_01");
const QString kSaveFailed = QStringLiteral("자료를 저장하지 못했습니다.\r\r에러내용:\r");
const QString kPostPay = QStringLiteral("정산 적용이 안된 락카후불 매출이 존재합니다. 확인하시기 바랍니다.");
const QString kNoOpenVisit = QStringLiteral("입력하신 확정락카번호에 정산되지 않은 내장객이 없습니다");
const QString kPrepaid = QStringLiteral("선불정산된 후불자료입니다. 선불정산을 취소한 후 수정하십시오.");
const QString kChangedElsewhere = QStringLiteral("다른 곳에서 변경된 후불자료입니다. 다시 조회하십시오.");
const QString kNotStored = QStringLiteral("저장된 후불자료가 없습니다. 다시 조회하십시오.");
const QString kDesk = QStringLiteral(GOLF_HAI040_DESK);
const QString kOnTemp = TfrmHAI040::kTempLockers;
const QString kOnDeci = TfrmHAI040::kDeciLockers;
using L = TfrmHAI040;
// Columns another desk sets on a line, each to its value.
using Sets = QHash<QString, QString>;

// The outlets the lines name (not "3001": its line lists without a name)
// and the ways a line is stored.
void addOutlets(TestDb& db)
{
    const QList<std::pair<const char*, const char*>> outlets = {
        {"1901", "골프입장"}, {"2002", "클럽하우스"}, {"2003", "그늘집1"}, {"2004", "그늘집2"},
        {"2005", "그늘집3"},  {"2006", "프로샵"},     {"7901", "골프기타"}};
    for (const auto& [code, name] : outlets)
        db.insert("JA010MS", {{"UPJANG_CODE", code}, {"UPJANG_NAME", QString::fromUtf8(name)}});
    addCode(db, "H0018", "1", "POS전송", 1);
    addCode(db, "H0018", "2", "수기입력", 2);
}

// An outlet's line as its point of sale stores it; an empty locker is none,
// a definite locker names the locker's first visit.
void addLine(TestDb& db, const QString& bill, const QString& temp, const QString& deci, qint64 amount,
             const QString& outlet = QStringLiteral("2002"))
{
    db.insert("HA030MS", {{"SALE_DATE", kDay}, {"UPJANG_CODE", outlet}, {"POS_NO", "01"}, {"BILL_NO", bill},
                          {"SEQ_NO", "0001"}, {"SALE_YN", "Y"}, {"SALE_AMT", QString::number(amount)},
                          {"SAVE_GUBUN", "1"}, {"TEMP_LOCKER_NO", temp}, {"DECI_LOCKER_NO", deci},
                          {"DECI_LOCKER_SEQ", deci.isEmpty() ? QString() : QStringLiteral("1")}});
}

// Every line of the day as stored, by key.
QStringList table(TestDb& db)
{
    QStringList out;
    QSqlQuery q(db.dm().connection());
    if (!q.exec(QStringLiteral("SELECT UPJANG_CODE, POS_NO, BILL_NO, SEQ_NO, SALE_YN, SALE_AMT, TEMP_LOCKER_NO,"
                               " TEMP_LOCKER_SEQ, DECI_LOCKER_NO, DECI_LOCKER_SEQ, SAVE_GUBUN FROM HA030MS"
                               " ORDER BY UPJANG_CODE, POS_NO, BILL_NO, SEQ_NO")))
        qFatal("%s", qPrintable(q.lastError().text()));
    while (q.next()) {
        QStringList cells;
        for (int c = 0; c < 11; ++c)
            cells << q.value(c).toString();
        out << cells.join(u'|');
    }
    return out;
}

// A line's stored columns "SALE_YN|SALE_AMT|TEMP|TEMP_SEQ|DECI|DECI_SEQ".
QString stored(TestDb& db, const QString& bill)
{
    return db.scalar("SELECT SALE_YN || '|' || SALE_AMT || '|' || COALESCE(TEMP_LOCKER_NO, '') || '|'"
                     " || COALESCE(CAST(TEMP_LOCKER_SEQ AS TEXT), '') || '|' || COALESCE(DECI_LOCKER_NO, '') || '|'"
                     " || COALESCE(CAST(DECI_LOCKER_SEQ AS TEXT), '') FROM HA030MS WHERE BILL_NO = :B",
                     {{"B", bill}});
}

// The bills of the loaded lines, in row order.
QStringList bills(const TfrmHAI040& f)
{
    QStringList out;
    const MemGridModel* mem = f.rgrGrid->memModel();
    for (int r = 0; r < mem->rowCount(); ++r)
        if (!f.IsNewRow(r))
            out << mem->cell(r, L::colBillNo);
    return out;
}

// Every line of the day with what the prepayment collected.
QStringList prepaidTable(TestDb& db)
{
    QStringList out = table(db);
    QSqlQuery q(db.dm().connection());
    if (!q.exec(QStringLiteral("SELECT PREPAY_YN FROM HA030MS ORDER BY UPJANG_CODE, POS_NO, BILL_NO, SEQ_NO")))
        qFatal("%s", qPrintable(q.lastError().text()));
    for (int r = 0; q.next(); ++r)
        out[r] += u'|' + q.value(0).toString();
    return out;
}

// 103's entrance prepaid as the prepayment leaves it: its green fees
// prepaid, its "1901" and "7901" bills (E0002, V0002) collected.
void prepayEntranceOf103(TestDb& db)
{
    db.exec("UPDATE HA020MS SET PREPAY_GUBUN = 'P' WHERE SALE_DATE = :D AND LOCKER_NO = '103' AND MENU_GUBUN = '21'",
            {{"D", kDay}});
    db.exec("UPDATE HA030MS SET PREPAY_YN = 'Y' WHERE SALE_DATE = :D AND DECI_LOCKER_NO = '103'"
            " AND UPJANG_CODE IN ('1901', '7901')",
            {{"D", kDay}});
}

QList<QPair<int, QStringList>> snapshot(const MemGridModel& m)
{
    QList<QPair<int, QStringList>> out;
    for (int r = 0; r < m.rowCount(); ++r)
        out.append({m.rowState(r), m.rowCells(r)});
    return out;
}

// The clerk picks a code in the combo.
void choose(RgCodeCombo* c, const QString& code)
{
    const int i = c->indexOfValue(code);
    c->setItemIndex(i);
    emit c->activated(i);
}

QList<QWidget*> keyControls(const TfrmHAI040& f)
{
    return {f.edtUpjangCode, f.edtPosNo, f.edtBillNo, f.edtSeqNo};
}

// A table whose foreign key is checked only at COMMIT (run unprepared:
// PostgreSQL prepares no CREATE).
void addCommitCheck(TestDb& db)
{
    db.exec(QStringLiteral("CREATE TABLE T_PARENT (ID TEXT PRIMARY KEY)"));
    db.exec(QStringLiteral("CREATE TABLE T_CHILD (PARENT_ID TEXT REFERENCES T_PARENT (ID) DEFERRABLE INITIALLY DEFERRED)"));
}

// A settlement open since before a line reached its locker: the deposit
// refused with the post-pay box, then the pay unit loaded again without one.
void postPayRefusedUntilReloaded(TfrmHAI030& st)
{
    {
        ScriptScope script;
        script->expectError(kPostPay);
        st.bbtIpgum->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    ScriptScope script;
    QVERIFY(st.LoadPayUnit());
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

} // namespace

class TestHai040 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        installFontSubstitutions();
        registerStandIns();
        ProcedureRegistry::add(standIn(kProc));
    }
    void init();
    void cleanup();

    void createdOnTheDefiniteList();
    void eachLineInExactlyOneList_data();
    void eachLineInExactlyOneList();
    void keyFieldsOpenOnlyOnANewLine();
    void missingKeyRefusesTheNewLine();
    void loadedLineIsSentUnderItsOwnKey();
    void definiteLockerReachesTheSettlement();
    void voidIsSentAndDropsTheLine();
    void newLineOnTheDefiniteListKeepsItsTemporaryLocker();
    void lockerWithoutOpenVisitIsRefused();
    void saveAfterASearchWithoutLinesWritesNothing();
    void failedSaveLeavesEverything_data();
    void failedSaveLeavesEverything();
    void prepaidLineStaysWithItsPrepayment_data();
    void prepaidLineStaysWithItsPrepayment();
    void changedLineCarriesWhatWasListed();
    void lineChangedElsewhereIsRefused_data();
    void lineChangedElsewhereIsRefused();
    void lineChangedTwiceIsSentOnce();
    void twoDesksOnOneLine();
    void blankLineLeftIsDropped();
    void lastLineDeletedLeavesAnEmptyLine();
    void newLineDeletedTouchesNoOther_data();
    void newLineDeletedTouchesNoOther();
    void dateChecks_data();
    void dateChecks();

    void demoDay();

private:
    std::unique_ptr<Clerk> m_clerk;
    Recorder m_rec;
    std::unique_ptr<ProcedureRegistry::Override> m_override;
    TestDb& db() { return *m_clerk->db; }

    std::unique_ptr<TfrmHAI040> openLines();
    // The list searched as the clerk does (from search mode).
    void searchList(TfrmHAI040& f, const QString& list);
    // Cancel, the unsaved changes given up, and the list searched again.
    void searchAgain(TfrmHAI040& f, const QString& list);
    // The current line deleted (the question answered Yes).
    void deleteLine(TfrmHAI040& f);
    // F2 (or the button) answered Yes; the boxes shown.
    QStringList save(TfrmHAI040& f, bool byKey = false);
    // The settlement screen with the unit of `locker` loaded.
    std::unique_ptr<TfrmHAI030> settlementOf(const QString& locker);
    QStringList sentColumn(const char* param) const
    {
        QStringList out;
        for (const auto& c : m_rec.calls)
            out << c.value(QString::fromLatin1(param));
        return out;
    }
};

void TestHai040::init()
{
    m_clerk = std::make_unique<Clerk>();
    addOutlets(db());
    m_rec = Recorder();
    m_rec.name = kProc;
    m_override = std::make_unique<ProcedureRegistry::Override>(m_rec.wrap());
}

void TestHai040::cleanup()
{
    m_override.reset();
    m_clerk.reset();
}

std::unique_ptr<TfrmHAI040> TestHai040::openLines()
{
    return std::unique_ptr<TfrmHAI040>(showOnDay<TfrmHAI040>("post-pay lines", kDay));
}

void TestHai040::searchList(TfrmHAI040& f, const QString& list)
{
    if (!f.inSearchMode())
        f.bbtCancel->click();
    QVERIFY(f.inSearchMode());
    f.cboLockerGubun->setValue(list);
    ScriptScope script;
    f.bbtSearch->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(!f.inSearchMode());
}

void TestHai040::searchAgain(TfrmHAI040& f, const QString& list)
{
    {
        ScriptScope script;
        script->expectYesNo(hai010::kCancelQuestion, true);
        f.bbtCancel->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    searchList(f, list);
}

void TestHai040::deleteLine(TfrmHAI040& f)
{
    ScriptScope script;
    script->expectYesNo(QStringLiteral("현재 자료를 삭제하시겠습니까?"), true);
    f.bbtDelete->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

QStringList TestHai040::save(TfrmHAI040& f, bool byKey)
{
    ScriptScope script;
    script->expectYesNo(hai010::kSaveQuestion, true);
    script->allow(QStringLiteral("error"));
    script->allow(QStringLiteral("info"));
    if (byKey)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &f, Qt::Key_F2);
    else
        f.bbtSave->click();
    if (!script->verify())
        qWarning("%s", qPrintable(script->problems()));
    QStringList out;
    for (const ScriptedInteraction::Shown& s : script->transcript())
        if (s.kind != QLatin1String("yesno"))
            out << s.kind + u':' + s.text;
    return out;
}

std::unique_ptr<TfrmHAI030> TestHai040::settlementOf(const QString& locker)
{
    std::unique_ptr<TfrmHAI030> f(hai030::openScreen());
    ScriptScope script;
    search(*f, locker);
    if (!script->verify())
        qWarning("%s", qPrintable(script->problems()));
    return f;
}

// ---- the lists --------------------------------------------------------------------------

void TestHai040::createdOnTheDefiniteList()
{
    const auto f = openLines();
    QCOMPARE(f->objectName(), QStringLiteral("frmHAI040"));
    QCOMPARE(f->windowTitle(), QStringLiteral("락카후불 등록"));
    QCOMPARE(f->cboLockerGubun->items(), (QStringList{"임시락카", "확정락카"}));
    QCOMPARE(f->cboLockerGubun->values(), (QStringList{"1", "2"}));
    QCOMPARE(f->cboLockerGubun->value(), QStringLiteral("2"));
    QCOMPARE(f->cboLockerGubun->currentText(), QStringLiteral("확정락카"));
    QCOMPARE(f->WorkDate, kDay);
    QCOMPARE(f->wlbYoil->text(), GetDbDayName(kDay));
    QVERIFY(!f->wlbYoil->text().isEmpty());
    const ColumnSpec saveGubun = f->rgrGrid->memModel()->column(L::colSaveGubun);
    QCOMPARE(saveGubun.values, (QStringList{"1", "2"}));
    // the code names as every pick list of codes shows them, a space after
    QCOMPARE(saveGubun.items, (QStringList{"POS전송 ", "수기입력 "}));
    QCOMPARE(f->cboSaleYn->items(), (QStringList{"정상", "Void"}));
    QCOMPARE(f->cboSaleYn->values(), (QStringList{"Y", "N"}));

    // a line's fifteen fields in their controls
    db().insert("HA030MS", {{"SALE_DATE", kDay}, {"UPJANG_CODE", "2003"}, {"POS_NO", "02"}, {"BILL_NO", "S0123"},
                            {"SEQ_NO", "0002"}, {"SALE_YN", "N"}, {"SALE_AMT", "123456"}, {"HOTEL_RSV_NO", "H20260505001"},
                            {"HOTEL_MANAGE_NO", "01"}, {"HOTEL_SEQ_NO", "3"}, {"SAVE_GUBUN", "2"},
                            {"TEMP_LOCKER_NO", "999"}, {"DECI_LOCKER_NO", "103"}, {"DECI_LOCKER_SEQ", "1"}});
    searchList(*f, kOnTemp);
    QCOMPARE(bills(*f), QStringList{"S0123"});
    QCOMPARE(f->edtUpjangCode->text(), QStringLiteral("2003"));
    QCOMPARE(f->edtUpjangName->text(), QStringLiteral("그늘집1"));
    QVERIFY(f->edtUpjangName->isReadOnly());
    QCOMPARE(f->edtPosNo->text(), QStringLiteral("02"));
    QCOMPARE(f->edtBillNo->text(), QStringLiteral("S0123"));
    QCOMPARE(f->cboSaleYn->currentText(), QStringLiteral("Void"));
    QCOMPARE(f->edtSeqNo->text(), QStringLiteral("0002"));
    QCOMPARE(f->wneSaleAmt->value(), 123456);
    QCOMPARE(f->wneSaleAmt->formattedText(), QStringLiteral("123,456"));
    QCOMPARE(f->wlbHotelRsvNo->text(), QStringLiteral("H20260505001"));
    QCOMPARE(f->wlbHotelManageNo->text(), QStringLiteral("01"));
    QCOMPARE(f->wlbHotelSeqNo->text(), QStringLiteral("3"));
    QCOMPARE(f->wlbSaveGubun->text(), QStringLiteral("수기입력 "));
    QCOMPARE(f->edtTempLockerNo->text(), QStringLiteral("999"));
    QCOMPARE(f->edtDeciLockerNo->text(), QStringLiteral("103"));
    QCOMPARE(f->edtTempLockerSeq->text(), QString());
    QCOMPARE(f->edtDeciLockerSeq->text(), QStringLiteral("1"));
    QVERIFY(f->edtTempLockerSeq->isReadOnly() && f->edtDeciLockerSeq->isReadOnly());
    QCOMPARE(f->rgrGrid->memModel()->column(L::colSaleAmt).displayText("123456"), QStringLiteral("123,456"));
    // the five groups
    for (const char* title : {"[영업장 정보]", "[금액 정보]", "[객실 정보]", "[자료저장 정보]", "[락카 정보]"}) {
        bool found = false;
        for (const QGroupBox* g : f->findChildren<QGroupBox*>())
            found = found || g->title() == QString::fromUtf8(title);
        QVERIFY2(found, title);
    }
}

void TestHai040::eachLineInExactlyOneList_data()
{
    QTest::addColumn<QString>("temp");
    QTest::addColumn<QString>("deci");
    QTest::addColumn<bool>("onTemp");
    QTest::newRow("999 / none") << "999" << "" << true;
    // a definite locker entered keeps the line on the temporary list
    QTest::newRow("999 / 105") << "999" << "105" << true;
    QTest::newRow("105 / 105") << "105" << "105" << false;
    // no temporary locker at all: on the definite list, where it can be corrected
    QTest::newRow("none / 105") << "" << "105" << false;
}

// The line in exactly one of the lists; every line of the day in one of
// them (the fixture's lines, one of an outlet missing from JA010MS, too).
void TestHai040::eachLineInExactlyOneList()
{
    QFETCH(QString, temp);
    QFETCH(QString, deci);
    QFETCH(bool, onTemp);
    addLine(db(), "T0001", temp, deci, 4000);
    db().insert("HA030MS", {{"SALE_DATE", "20260505"}, {"UPJANG_CODE", "2002"}, {"POS_NO", "01"},
                            {"BILL_NO", "Y0001"}, {"SEQ_NO", "0001"}, {"TEMP_LOCKER_NO", temp}});   // another day
    const auto f = openLines();
    searchList(*f, kOnTemp);
    const QStringList tempList = bills(*f);
    searchList(*f, kOnDeci);
    const QStringList deciList = bills(*f);
    QCOMPARE(tempList.contains("T0001"), onTemp);
    QCOMPARE(deciList.contains("T0001"), !onTemp);
    QVERIFY(!tempList.contains("Y0001") && !deciList.contains("Y0001"));
    QCOMPARE(tempList.size() + deciList.size(), db().count("HA030MS", "SALE_DATE = :D", {{"D", kDay}}));
    QVERIFY(deciList.contains("H0001"));   // outlet "3001"
}

// ---- the key --------------------------------------------------------------------------------

// A loaded line's key is locked (also what the base would write into it);
// a new line's is open, and goes back to locked after its save.
void TestHai040::keyFieldsOpenOnlyOnANewLine()
{
    addLine(db(), "T0001", "999", "", 4000);
    const auto f = openLines();
    const MemGridModel* mem = f->rgrGrid->memModel();
    for (int c : {L::colUpjangCode, L::colPosNo, L::colBillNo, L::colSeqNo})
        QVERIFY2(mem->column(c).required(), qPrintable(mem->column(c).title));
    for (int c : {L::colUpjangName, L::colSaleYn, L::colSaleAmt, L::colTempLockerNo, L::colDeciLockerNo})
        QVERIFY(!mem->column(c).required());

    searchList(*f, kOnTemp);
    QCOMPARE(bills(*f), QStringList{"T0001"});
    for (QWidget* w : keyControls(*f))
        QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    for (QWidget* w : {static_cast<QWidget*>(f->edtDeciLockerNo), static_cast<QWidget*>(f->edtTempLockerNo),
                       static_cast<QWidget*>(f->wneSaleAmt), static_cast<QWidget*>(f->cboSaleYn)})
        QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));

    // F4: a new line with its key open
    QTest::keyClick(f.get(), Qt::Key_F4);
    QCOMPARE(mem->rowCount(), 2);
    QCOMPARE(f->rgrGrid->currentRow(), 1);
    for (QWidget* w : keyControls(*f))
        QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
    hai010::typeInto(f->edtUpjangCode, "2004");
    hai010::typeInto(f->edtPosNo, "03");
    hai010::typeInto(f->edtBillNo, "S0777");
    hai010::typeInto(f->edtSeqNo, "0001");
    hai010::typeInto(f->wneSaleAmt, "3500");
    hai010::typeInto(f->edtTempLockerNo, "999");
    // back on the loaded line: locked again
    QVERIFY(f->rgrGrid->setCurrentRow(0));
    for (QWidget* w : keyControls(*f))
        QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    QCOMPARE(mem->rowCount(), 2);
    QVERIFY(f->rgrGrid->setCurrentRow(1));
    for (QWidget* w : keyControls(*f))
        QVERIFY(w->isEnabled());

    QCOMPARE(save(*f), QStringList{});
    QCOMPARE(sentColumn("AEDITSTATUS"), QStringList{"2"});
    const QHash<QString, QString>& sent = m_rec.calls.at(0);
    QCOMPARE(sent.value("ASALE_DATE"), kDay);
    QCOMPARE(sent.value("AUPJANG_CODE") + sent.value("APOS_NO") + sent.value("ABILL_NO") + sent.value("ASEQ_NO"),
             QStringLiteral("200403S07770001"));
    QCOMPARE(sent.value("ASALE_YN"), QStringLiteral("Y"));
    QCOMPARE(sent.value("ASALE_AMT"), QStringLiteral("3500"));
    QCOMPARE(sent.value("AU_EMP_NO"), kEmp);
    QCOMPARE(sent.value("AU_IP"), kIp);
    QCOMPARE(stored(db(), "S0777"), QStringLiteral("Y|3500|999|||"));
    // reloaded: both lines stored, both keys locked
    QCOMPARE(bills(*f), (QStringList{"T0001", "S0777"}));
    for (int r = 0; r < 2; ++r) {
        QVERIFY(f->rgrGrid->setCurrentRow(r));
        for (QWidget* w : keyControls(*f))
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    }
}

// A new line without its line number is not posted: the box names the field
// and nothing is sent.
void TestHai040::missingKeyRefusesTheNewLine()
{
    addLine(db(), "T0001", "999", "", 4000);
    const auto f = openLines();
    searchList(*f, kOnTemp);
    f->bbtAdd->click();
    hai010::typeInto(f->edtUpjangCode, "2004");
    hai010::typeInto(f->edtPosNo, "03");
    hai010::typeInto(f->edtBillNo, "S0777");
    hai010::typeInto(f->wneSaleAmt, "3500");
    const QStringList before = table(db());
    {
        ScriptScope script;
        script->expectInfo(QStringLiteral("순번을(를) 먼저 입력하십시오."));
        f->bbtSave->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    QVERIFY(m_rec.calls.isEmpty());
    QCOMPARE(table(db()), before);
    QCOMPARE(f->rgrGrid->currentRow(), 1);
}

// Two lines of one bill: whatever reaches the locked line number of the
// first, it is sent under its own key and the second line stays as it was.
void TestHai040::loadedLineIsSentUnderItsOwnKey()
{
    addLine(db(), "T0001", "999", "", 8800);
    db().insert("HA030MS", {{"SALE_DATE", kDay}, {"UPJANG_CODE", "2002"}, {"POS_NO", "01"}, {"BILL_NO", "T0001"},
                            {"SEQ_NO", "0002"}, {"SALE_AMT", "1100"}, {"TEMP_LOCKER_NO", "999"}});
    const auto f = openLines();
    searchList(*f, kOnTemp);
    QCOMPARE(f->edtSeqNo->text(), QStringLiteral("0001"));
    QVERIFY(!f->edtSeqNo->isEnabled());
    f->edtSeqNo->setText(QStringLiteral("0002"));
    hai010::typeInto(f->wneSaleAmt, "9900");
    QCOMPARE(save(*f), QStringList{});
    QCOMPARE(sentColumn("ASEQ_NO"), QStringList{"0001"});
    QCOMPARE(db().scalar("SELECT SALE_AMT FROM HA030MS WHERE BILL_NO = 'T0001' AND SEQ_NO = '0001'"), QStringLiteral("9900"));
    QCOMPARE(db().scalar("SELECT SALE_AMT FROM HA030MS WHERE BILL_NO = 'T0001' AND SEQ_NO = '0002'"), QStringLiteral("1100"));
}

// ---- the road of a line ---------------------------------------------------------------------------

// A "999" line given the definite locker of a checked-in visit: after the
// reload it names that visit; the settlement desk that loaded the unit
// before refuses its payment until it loads again, and then counts it
// under "업장후불".
void TestHai040::definiteLockerReachesTheSettlement()
{
    addLine(db(), "T0001", "999", "", 8800);
    const auto st = settlementOf("103");
    const int row = rowOf(*st, "103");
    QVERIFY(row >= 0);
    const qint64 owedBefore = rgParseInt64(st->rgrGrid->memModel()->cell(row, TfrmHAI030::colPayHublAmt));
    QVERIFY(st->IsPostPayApplied());

    const auto f = openLines();
    searchList(*f, kOnTemp);
    QCOMPARE(bills(*f), QStringList{"T0001"});
    hai010::typeInto(f->edtDeciLockerNo, "103");
    QCOMPARE(save(*f, true), QStringList{});
    QCOMPARE(sentColumn("AEDITSTATUS"), QStringList{"1"});
    QCOMPARE(sentColumn("ADECI_LOCKER_NO"), QStringList{"103"});
    QCOMPARE(sentColumn("ATEMP_LOCKER_NO"), QStringList{"999"});
    const QString visitSeq = db().scalar("SELECT LOCKER_SEQ FROM HA010MS WHERE SALE_DATE = :D AND LOCKER_NO = '103'"
                                         " AND PAY_YN = 'N'", {{"D", kDay}});
    QCOMPARE(stored(db(), "T0001"), QStringLiteral("Y|8800|999||103|") + visitSeq);
    // reloaded: still on the temporary list, the visit's sequence shown
    QCOMPARE(bills(*f), QStringList{"T0001"});
    QCOMPARE(f->edtDeciLockerSeq->text(), visitSeq);
    QVERIFY(!f->HasUnsavedChanges());

    QVERIFY(!st->IsPostPayApplied());
    postPayRefusedUntilReloaded(*st);
    QCOMPARE(rgParseInt64(st->rgrGrid->memModel()->cell(rowOf(*st, "103"), TfrmHAI030::colPayHublAmt)),
             owedBefore + 8800);
    QVERIFY(st->IsPostPayApplied());
}

// "Void" sends "N"; the line keeps its amount and visit, and the settlement
// no longer counts it.
void TestHai040::voidIsSentAndDropsTheLine()
{
    addLine(db(), "T0002", "103", "103", 6600);
    const auto st = settlementOf("103");
    const qint64 owedBefore =
        rgParseInt64(st->rgrGrid->memModel()->cell(rowOf(*st, "103"), TfrmHAI030::colPayHublAmt));
    const auto f = openLines();
    searchList(*f, kOnDeci);
    const int row = int(bills(*f).indexOf("T0002"));
    QVERIFY(row >= 0);
    QVERIFY(f->rgrGrid->setCurrentRow(row));
    choose(f->cboSaleYn, "N");
    QCOMPARE(save(*f), QStringList{});
    QCOMPARE(sentColumn("ASALE_YN"), QStringList{"N"});
    QCOMPARE(sentColumn("ABILL_NO"), QStringList{"T0002"});
    QCOMPARE(stored(db(), "T0002"), QStringLiteral("N|6600|103||103|1"));
    // reloaded, the cursor on the same line
    QCOMPARE(f->edtBillNo->text(), QStringLiteral("T0002"));
    QCOMPARE(f->cboSaleYn->currentText(), QStringLiteral("Void"));

    QVERIFY(!st->IsPostPayApplied());
    ScriptScope script;
    QVERIFY(st->LoadPayUnit());
    QCOMPARE(rgParseInt64(st->rgrGrid->memModel()->cell(rowOf(*st, "103"), TfrmHAI030::colPayHublAmt)),
             owedBefore - 6600);
    QVERIFY(st->IsPostPayApplied());
}

// A line entered on "확정락카" with both lockers: the temporary one stays as
// typed, the definite one names its visit, and the line stays on that list.
void TestHai040::newLineOnTheDefiniteListKeepsItsTemporaryLocker()
{
    const auto f = openLines();
    searchList(*f, kOnDeci);
    const int loaded = int(bills(*f).size());
    f->bbtAdd->click();
    hai010::typeInto(f->edtUpjangCode, "2005");
    hai010::typeInto(f->edtPosNo, "01");
    hai010::typeInto(f->edtBillNo, "S0900");
    hai010::typeInto(f->edtSeqNo, "0001");
    hai010::typeInto(f->wneSaleAmt, "5500");
    hai010::typeInto(f->edtTempLockerNo, "105");
    hai010::typeInto(f->edtDeciLockerNo, "103");
    QCOMPARE(save(*f), QStringList{});
    QCOMPARE(sentColumn("AEDITSTATUS"), QStringList{"2"});
    QCOMPARE(stored(db(), "S0900"), QStringLiteral("Y|5500|105|1|103|1"));
    QCOMPARE(bills(*f).size(), loaded + 1);
    QVERIFY(bills(*f).contains("S0900"));
}

// A settled visit's locker is no open visit: the procedure refuses, the box
// comes after the rollback, nothing is written and the edit stays.
void TestHai040::lockerWithoutOpenVisitIsRefused()
{
    addLine(db(), "T0001", "999", "", 8800);
    const QStringList before = table(db());
    const auto f = openLines();
    searchList(*f, kOnTemp);
    hai010::typeInto(f->edtDeciLockerNo, "150");
    const QStringList boxes = save(*f);
    QCOMPARE(boxes, QStringList{QStringLiteral("error:") + kSaveFailed + kNoOpenVisit});
    QCOMPARE(table(db()), before);
    QVERIFY(!frmZZD000()->inTransaction());
    QCOMPARE(f->rgrGrid->memModel()->cell(0, L::colDeciLockerNo), QStringLiteral("150"));
    QVERIFY(f->HasUnsavedChanges());
}

// The day has no "999" line: one empty line; F2 and Yes send nothing and
// write nothing, and the empty line is still there to enter one.
void TestHai040::saveAfterASearchWithoutLinesWritesNothing()
{
    const QStringList before = table(db());
    const auto f = openLines();
    searchList(*f, kOnTemp);
    const MemGridModel* mem = f->rgrGrid->memModel();
    QCOMPARE(mem->rowCount(), 1);
    QVERIFY(f->IsNewRow(0));
    for (QWidget* w : keyControls(*f))
        QVERIFY(w->isEnabled());
    f->bbtAdd->click();   // the empty line is the new one already
    QCOMPARE(mem->rowCount(), 1);

    QCOMPARE(save(*f, true), QStringList{});
    QVERIFY(m_rec.calls.isEmpty());
    QCOMPARE(table(db()), before);
    QCOMPARE(mem->rowCount(), 1);
    QVERIFY(f->IsNewRow(0));
    QCOMPARE(f->edtUpjangCode->text(), QString());
    for (QWidget* w : keyControls(*f))
        QVERIFY(w->isEnabled());
    QVERIFY(!f->HasUnsavedChanges());
}

void TestHai040::failedSaveLeavesEverything_data()
{
    QTest::addColumn<int>("failAt");
    QTest::addColumn<bool>("atCommit");
    QTest::newRow("second of three calls") << 2 << false;
    QTest::newRow("third of three calls") << 3 << false;
    QTest::newRow("commit") << 0 << true;
}

// Three changes (a definite locker, a void, a new line) and a failure: one
// box, the table, the change log and the rows as they were; the retry sends
// each change once and writes each once.
void TestHai040::failedSaveLeavesEverything()
{
    QFETCH(int, failAt);
    QFETCH(bool, atCommit);
    addLine(db(), "T0001", "999", "", 8800);
    addLine(db(), "T0002", "999", "", 4400, "2003");
    if (atCommit)
        addCommitCheck(db());
    const QStringList before = table(db());

    const auto f = openLines();
    searchList(*f, kOnTemp);
    QCOMPARE(bills(*f), (QStringList{"T0001", "T0002"}));
    hai010::typeInto(f->edtDeciLockerNo, "103");
    QVERIFY(f->rgrGrid->setCurrentRow(1));
    choose(f->cboSaleYn, "N");
    f->bbtAdd->click();
    hai010::typeInto(f->edtUpjangCode, "2004");
    hai010::typeInto(f->edtPosNo, "01");
    hai010::typeInto(f->edtBillNo, "T0009");
    hai010::typeInto(f->edtSeqNo, "0001");
    hai010::typeInto(f->wneSaleAmt, "2200");
    hai010::typeInto(f->edtTempLockerNo, "999");
    QVERIFY(f->rgrGrid->setCurrentRow(0));   // the new line posted
    const auto rowsBefore = snapshot(*f->rgrGrid->memModel());
    const auto logBefore = snapshot(*f->ChangeLog);
    QCOMPARE(logBefore.size(), 2);

    m_rec.failAt = failAt;
    if (atCommit)
        m_rec.after = [](QSqlDatabase& db) {
            QSqlQuery orphan(db);
            if (!orphan.exec(QStringLiteral("INSERT INTO T_CHILD (PARENT_ID) VALUES ('none')")))
                throw DbError(orphan.lastError().text());
        };
    {
        ScriptScope script;
        script->expectYesNo(hai010::kSaveQuestion, true);
        script->allow(QStringLiteral("error"));
        f->bbtSave->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
        const QStringList errors = script->texts(QStringLiteral("error"));
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].startsWith(kSaveFailed), qPrintable(errors[0]));
        if (!atCommit)
            QVERIFY2(errors[0].endsWith(m_rec.failText), qPrintable(errors[0]));
        for (const ScriptedInteraction::Shown& s : script->transcript())
            QVERIFY2(!s.underWaitCursor, qPrintable(s.text));
    }
    QCOMPARE(m_rec.calls.size(), atCommit ? 3 : failAt);
    QCOMPARE(table(db()), before);
    QVERIFY(!frmZZD000()->inTransaction());
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    QCOMPARE(snapshot(*f->rgrGrid->memModel()), rowsBefore);
    QCOMPARE(snapshot(*f->ChangeLog), logBefore);
    QVERIFY(f->HasUnsavedChanges());

    m_rec.calls.clear();
    m_rec.failAt = 0;
    m_rec.after = nullptr;
    QCOMPARE(save(*f), QStringList{});
    QCOMPARE(sentColumn("ABILL_NO"), (QStringList{"T0001", "T0002", "T0009"}));
    QCOMPARE(sentColumn("AEDITSTATUS"), (QStringList{"1", "1", "2"}));
    QCOMPARE(stored(db(), "T0001"), QStringLiteral("Y|8800|999||103|1"));
    QCOMPARE(stored(db(), "T0002"), QStringLiteral("N|4400|999|||"));
    QCOMPARE(stored(db(), "T0009"), QStringLiteral("Y|2200|999|||"));
    QCOMPARE(db().count("HA030MS", "BILL_NO = 'T0009'"), 1);
    QCOMPARE(table(db()).size(), before.size() + 1);
    QCOMPARE(bills(*f), (QStringList{"T0001", "T0002", "T0009"}));
    QVERIFY(!f->HasUnsavedChanges());
}

// ---- a line the prepayment collected ------------------------------------------------------------

void TestHai040::prepaidLineStaysWithItsPrepayment_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("after");   // E0002 as stored and its PREPAY_YN; empty: refused, nothing written
    QTest::newRow("moved to 098") << "deci" << "098" << QString();
    QTest::newRow("amount raised to 4,000") << "amount" << "4000" << QString();
    QTest::newRow("voided") << "void" << "N" << QString();
    QTest::newRow("deleted") << "delete" << "" << QString();
    // what the settlement does not read still saves
    QTest::newRow("its definite locker typed again") << "deci" << "103" << "Y|1000|103|1|103|1|Y";
    QTest::newRow("temporary locker changed") << "temp" << "999" << "Y|1000|999|1|103|1|Y";
}

// 103's entrance prepaid, its "1901" bill E0002 (1,000) with it: on
// "확정락카" the line is not moved, re-priced, voided or deleted; the save
// shows the procedure's refusal and leaves the lines, the rows and the change
// log as they were, so the bill stays collected once, by the prepayment.
void TestHai040::prepaidLineStaysWithItsPrepayment()
{
    QFETCH(QString, edit);
    QFETCH(QString, value);
    QFETCH(QString, after);
    prepayEntranceOf103(db());
    const QStringList before = prepaidTable(db());

    const auto f = openLines();
    searchList(*f, kOnDeci);
    const int row = int(bills(*f).indexOf("E0002"));
    QVERIFY(row >= 0);
    QVERIFY(f->rgrGrid->setCurrentRow(row));
    if (edit == QLatin1String("deci"))
        hai010::typeInto(f->edtDeciLockerNo, value);
    else if (edit == QLatin1String("temp"))
        hai010::typeInto(f->edtTempLockerNo, value);
    else if (edit == QLatin1String("amount"))
        hai010::typeInto(f->wneSaleAmt, value);
    else if (edit == QLatin1String("void"))
        choose(f->cboSaleYn, value);
    else
        deleteLine(*f);
    if (edit != QLatin1String("delete"))
        QVERIFY(f->rgrGrid->setCurrentRow(row == 0 ? 1 : 0));   // the line posted
    const auto rowsBefore = snapshot(*f->rgrGrid->memModel());
    const auto logBefore = snapshot(*f->ChangeLog);
    QCOMPARE(logBefore.size(), 1);

    const QStringList boxes = save(*f);
    if (!after.isEmpty()) {
        QCOMPARE(boxes, QStringList{});
        QCOMPARE(stored(db(), "E0002") + u'|' + db().scalar("SELECT PREPAY_YN FROM HA030MS WHERE BILL_NO = 'E0002'"),
                 after);
        return;
    }
    QCOMPARE(boxes, QStringList{QStringLiteral("error:") + kSaveFailed + kPrepaid});
    QCOMPARE(prepaidTable(db()), before);
    QVERIFY(!frmZZD000()->inTransaction());
    QCOMPARE(snapshot(*f->rgrGrid->memModel()), rowsBefore);
    QCOMPARE(snapshot(*f->ChangeLog), logBefore);
    QVERIFY(f->HasUnsavedChanges());
}

// ---- a line changed elsewhere ------------------------------------------------------------------

// A changed line goes with the values the list read (a new one with none);
// the reload after a save is the new list.
void TestHai040::changedLineCarriesWhatWasListed()
{
    addLine(db(), "T0001", "999", "", 8800);
    const auto f = openLines();
    searchList(*f, kOnTemp);
    hai010::typeInto(f->wneSaleAmt, "9900");
    f->bbtAdd->click();
    hai010::typeInto(f->edtUpjangCode, "2004");
    hai010::typeInto(f->edtPosNo, "01");
    hai010::typeInto(f->edtBillNo, "T0009");
    hai010::typeInto(f->edtSeqNo, "0001");
    hai010::typeInto(f->edtTempLockerNo, "999");
    QCOMPARE(save(*f), QStringList{});
    QCOMPARE(sentColumn("AEDITSTATUS"), (QStringList{"1", "2"}));
    QCOMPARE(sentColumn("ALISTED_YN"), (QStringList{"Y", ""}));
    QCOMPARE(sentColumn("AOLD_SALE_AMT"), (QStringList{"8800", ""}));
    const QHash<QString, QString>& first = m_rec.calls.at(0);
    QCOMPARE(first.value("AOLD_SALE_YN"), QStringLiteral("Y"));
    QCOMPARE(first.value("AOLD_SAVE_GUBUN"), QStringLiteral("1"));
    QCOMPARE(first.value("AOLD_TEMP_LOCKER_NO"), QStringLiteral("999"));
    QCOMPARE(first.value("AOLD_DECI_LOCKER_NO") + first.value("AOLD_DECI_LOCKER_SEQ"), QString());
    QCOMPARE(first.value("ASALE_AMT"), QStringLiteral("9900"));

    QVERIFY(f->rgrGrid->setCurrentRow(0));
    hai010::typeInto(f->edtDeciLockerNo, "103");
    QCOMPARE(save(*f), QStringList{});
    QCOMPARE(m_rec.calls.at(2).value("AOLD_SALE_AMT"), QStringLiteral("9900"));
    QCOMPARE(m_rec.calls.at(2).value("AOLD_DECI_LOCKER_NO"), QString());

    QVERIFY(f->rgrGrid->setCurrentRow(0));
    hai010::typeInto(f->wneSaleAmt, "7700");
    QCOMPARE(save(*f), QStringList{});
    QCOMPARE(m_rec.calls.size(), 4);
    QCOMPARE(m_rec.calls.at(3).value("AOLD_DECI_LOCKER_NO") + u'/' + m_rec.calls.at(3).value("AOLD_DECI_LOCKER_SEQ"),
             QStringLiteral("103/1"));
    QCOMPARE(stored(db(), "T0001"), QStringLiteral("Y|7700|999||103|1"));
}

void TestHai040::lineChangedElsewhereIsRefused_data()
{
    QTest::addColumn<Sets>("otherDesk");      // set on Q0003 after the list; none: it is deleted
    QTest::addColumn<bool>("clerkDeletes");   // else the clerk makes the amount 4,400
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("afterRetry");   // Q0003 once searched again and saved; empty: gone
    QTest::newRow("definite locker entered") << Sets{{"DECI_LOCKER_NO", "103"}, {"DECI_LOCKER_SEQ", "1"}} << false
                                             << kChangedElsewhere << "Y|4400|999||103|1";
    QTest::newRow("amount changed") << Sets{{"SALE_AMT", "5000"}} << false << kChangedElsewhere << "Y|4400|999|||";
    QTest::newRow("save kind changed") << Sets{{"SAVE_GUBUN", "2"}} << false << kChangedElsewhere
                                       << "Y|4400|999|||";
    QTest::newRow("voided, then deleted here") << Sets{{"SALE_YN", "N"}} << true << kChangedElsewhere << "";
    QTest::newRow("deleted") << Sets{} << false << kNotStored << "";
}

// Another desk changes Q0003 after this one listed it: this desk's change
// or deletion is refused with the box, nothing is written over, the rows
// and the change log stay; searched again, the other desk's values are
// shown and the clerk's change saves on top of them.
void TestHai040::lineChangedElsewhereIsRefused()
{
    QFETCH(Sets, otherDesk);
    QFETCH(bool, clerkDeletes);
    QFETCH(QString, error);
    QFETCH(QString, afterRetry);
    addLine(db(), "Q0003", "999", "", 4000);
    const auto f = openLines();
    searchList(*f, kOnTemp);
    QCOMPARE(bills(*f), QStringList{"Q0003"});

    if (otherDesk.isEmpty())
        db().exec("DELETE FROM HA030MS WHERE BILL_NO = 'Q0003'");
    else
        db().update("HA030MS", otherDesk, "BILL_NO = 'Q0003'");
    const QStringList before = table(db());
    if (clerkDeletes)
        deleteLine(*f);
    else
        hai010::typeInto(f->wneSaleAmt, "4400");
    const QStringList boxes = save(*f);
    QCOMPARE(boxes, QStringList{QStringLiteral("error:") + kSaveFailed + error});
    QCOMPARE(table(db()), before);
    QCOMPARE(f->ChangeLog->rowCount(), 1);
    QVERIFY(f->HasUnsavedChanges());
    if (!clerkDeletes)
        QCOMPARE(f->rgrGrid->memModel()->cell(0, L::colSaleAmt), QStringLiteral("4400"));

    searchAgain(*f, kOnTemp);
    if (otherDesk.isEmpty()) {
        QCOMPARE(bills(*f), QStringList{});
        return;
    }
    QCOMPARE(bills(*f), QStringList{"Q0003"});
    if (clerkDeletes)
        deleteLine(*f);
    else
        hai010::typeInto(f->wneSaleAmt, "4400");
    QCOMPARE(save(*f), QStringList{});
    QCOMPARE(stored(db(), "Q0003"), afterRetry);
}

// Changed, left, changed again and left: the line is logged twice and sent
// once, with its last values (a second call would find its own first one).
void TestHai040::lineChangedTwiceIsSentOnce()
{
    addLine(db(), "T0001", "999", "", 8800);
    addLine(db(), "T0002", "999", "", 4400);
    const auto f = openLines();
    searchList(*f, kOnTemp);
    hai010::typeInto(f->wneSaleAmt, "9900");
    QVERIFY(f->rgrGrid->setCurrentRow(1));
    QVERIFY(f->rgrGrid->setCurrentRow(0));
    hai010::typeInto(f->edtDeciLockerNo, "103");
    QVERIFY(f->rgrGrid->setCurrentRow(1));
    QCOMPARE(f->ChangeLog->rowCount(), 2);
    QCOMPARE(save(*f), QStringList{});
    QCOMPARE(sentColumn("ABILL_NO"), QStringList{"T0001"});
    QCOMPARE(stored(db(), "T0001"), QStringLiteral("Y|9900|999||103|1"));
    QCOMPARE(stored(db(), "T0002"), QStringLiteral("Y|4400|999|||"));
}

// Two desks, two processes: this desk lists Q0003 (4,000 on "999"), the
// other enters its definite locker 103 and saves; this desk's new amount is
// refused and the locker stays; searched again, it saves, and its reload
// is its new list. The other desk, whose list is its own reload, is refused
// in turn until it lists again.
void TestHai040::twoDesksOnOneLine()
{
    addLine(db(), "Q0003", "999", "", 4000);
    const auto f = openLines();
    searchList(*f, kOnTemp);
    QCOMPARE(f->edtDeciLockerNo->text(), QString());

    DeskProcess other(kDesk, db(), QStringLiteral("desk 2"));
    other.send(QStringLiteral("list"), {kDay, kOnTemp});
    DeskProcess::Result r = other.result();
    QVERIFY2(r.saved, qPrintable(r.text));
    QCOMPARE(r.text, QStringLiteral("Q0003:4000:999::"));
    other.send(QStringLiteral("set"), {"Q0003", "deci", "103"});
    QVERIFY(other.result().saved);
    other.send(QStringLiteral("save"), {});
    r = other.result();
    QVERIFY2(r.saved, qPrintable(r.text));
    QCOMPARE(r.text, QStringLiteral("Q0003:4000:999:103:1"));
    QCOMPARE(stored(db(), "Q0003"), QStringLiteral("Y|4000|999||103|1"));

    hai010::typeInto(f->wneSaleAmt, "4400");
    QCOMPARE(save(*f), QStringList{QStringLiteral("error:") + kSaveFailed + kChangedElsewhere});
    QCOMPARE(stored(db(), "Q0003"), QStringLiteral("Y|4000|999||103|1"));
    QCOMPARE(f->rgrGrid->memModel()->cell(0, L::colSaleAmt), QStringLiteral("4400"));
    QVERIFY(f->HasUnsavedChanges());

    searchAgain(*f, kOnTemp);
    QCOMPARE(f->edtDeciLockerNo->text(), QStringLiteral("103"));
    hai010::typeInto(f->wneSaleAmt, "4400");
    QCOMPARE(save(*f), QStringList{});
    QCOMPARE(stored(db(), "Q0003"), QStringLiteral("Y|4400|999||103|1"));
    hai010::typeInto(f->wneSaleAmt, "4500");
    QCOMPARE(save(*f), QStringList{});
    QCOMPARE(stored(db(), "Q0003"), QStringLiteral("Y|4500|999||103|1"));

    other.send(QStringLiteral("set"), {"Q0003", "amount", "5000"});
    QVERIFY(other.result().saved);
    other.send(QStringLiteral("save"), {});
    r = other.result();
    QVERIFY(!r.saved);
    QCOMPARE(r.text, kSaveFailed + kChangedElsewhere);
    QCOMPARE(stored(db(), "Q0003"), QStringLiteral("Y|4500|999||103|1"));
    other.send(QStringLiteral("list"), {kDay, kOnTemp});
    r = other.result();
    QCOMPARE(r.text, QStringLiteral("Q0003:4500:999:103:1"));
    other.send(QStringLiteral("set"), {"Q0003", "void", "N"});
    QVERIFY(other.result().saved);
    other.send(QStringLiteral("save"), {});
    r = other.result();
    QVERIFY2(r.saved, qPrintable(r.text));
    QCOMPARE(stored(db(), "Q0003"), QStringLiteral("N|4500|999||103|1"));

    hai010::typeInto(f->wneSaleAmt, "4600");
    QCOMPARE(save(*f), QStringList{QStringLiteral("error:") + kSaveFailed + kChangedElsewhere});
    QCOMPARE(stored(db(), "Q0003"), QStringLiteral("N|4500|999||103|1"));
    other.send(QStringLiteral("close"), {});
    QVERIFY(other.result().saved);
}

// ---- rows ---------------------------------------------------------------------------------------

// F4 and then back to a loaded line: the empty new line goes away.
void TestHai040::blankLineLeftIsDropped()
{
    addLine(db(), "T0001", "999", "", 8800);
    addLine(db(), "T0002", "999", "", 4400);
    const auto f = openLines();
    searchList(*f, kOnTemp);
    const MemGridModel* mem = f->rgrGrid->memModel();
    f->bbtAdd->click();
    QCOMPARE(mem->rowCount(), 3);
    QCOMPARE(f->rgrGrid->currentRow(), 2);
    QVERIFY(f->rgrGrid->setCurrentRow(0));
    QCOMPARE(mem->rowCount(), 2);
    QCOMPARE(bills(*f), (QStringList{"T0001", "T0002"}));
    QCOMPARE(f->edtBillNo->text(), QStringLiteral("T0001"));
    QVERIFY(!f->HasUnsavedChanges());
}

// The only line deleted and saved: sent as "3", gone, and an empty line
// with emptied fields and an open key takes its place.
void TestHai040::lastLineDeletedLeavesAnEmptyLine()
{
    addLine(db(), "T0001", "999", "", 8800);
    const auto f = openLines();
    searchList(*f, kOnTemp);
    {
        ScriptScope script;
        script->expectYesNo(QStringLiteral("현재 자료를 삭제하시겠습니까?"), true);
        f->bbtDelete->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    QCOMPARE(save(*f), QStringList{});
    QCOMPARE(sentColumn("AEDITSTATUS"), QStringList{"3"});
    QCOMPARE(sentColumn("ABILL_NO"), QStringList{"T0001"});
    QCOMPARE(db().count("HA030MS", "BILL_NO = 'T0001'"), 0);
    const MemGridModel* mem = f->rgrGrid->memModel();
    QCOMPARE(mem->rowCount(), 1);
    QVERIFY(f->IsNewRow(0));
    QCOMPARE(f->edtBillNo->text(), QString());
    QCOMPARE(f->edtTempLockerNo->text(), QString());
    QCOMPARE(f->wlbSaveGubun->text(), QString());
    for (QWidget* w : keyControls(*f))
        QVERIFY(w->isEnabled());
}

void TestHai040::newLineDeletedTouchesNoOther_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<bool>("filled");
    QTest::newRow("F9 on an empty new line") << true << false;
    QTest::newRow("button on an empty new line") << false << false;
    QTest::newRow("F9 on a filled new line") << true << true;
}

// F9 on a line added and not saved: that line goes, the loaded ones stay,
// nothing is logged and the save sends nothing.
void TestHai040::newLineDeletedTouchesNoOther()
{
    QFETCH(bool, byKey);
    QFETCH(bool, filled);
    addLine(db(), "T0001", "999", "", 8800);
    addLine(db(), "T0002", "999", "", 4400);
    const auto f = openLines();
    searchList(*f, kOnTemp);
    f->bbtAdd->click();
    if (filled) {
        hai010::typeInto(f->edtUpjangCode, "2004");
        hai010::typeInto(f->wneSaleAmt, "100");
    }
    QCOMPARE(f->rgrGrid->memModel()->rowCount(), 3);
    {
        ScriptScope script;
        script->expectYesNo(QStringLiteral("현재 자료를 삭제하시겠습니까?"), true);
        if (byKey)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
        else
            f->bbtDelete->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    QCOMPARE(bills(*f), (QStringList{"T0001", "T0002"}));
    QCOMPARE(f->rgrGrid->memModel()->rowCount(), 2);
    QCOMPARE(f->ChangeLog->rowCount(), 0);
    QVERIFY(!f->HasUnsavedChanges());
    QCOMPARE(save(*f), QStringList{});
    QVERIFY(m_rec.calls.isEmpty());
}

// ---- the date -----------------------------------------------------------------------------------

void TestHai040::dateChecks_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "" << "영업일자을(를) 먼저 입력하십시오.";
    QTest::newRow("no such day") << "20260230" << "영업일자을(를) 정확히 입력하십시오.";
}

// The exact text, the focus back on the date, still in search mode, nothing read.
void TestHai040::dateChecks()
{
    QFETCH(QString, date);
    QFETCH(QString, text);
    addLine(db(), "T0001", "999", "", 8800);
    const auto f = openLines();
    f->mdtWorkDate->setValue(date);
    QCOMPARE(f->wlbYoil->text(), QString());
    f->cboLockerGubun->setValue(kOnTemp);
    f->cboLockerGubun->setFocus();
    {
        ScriptScope script;
        script->expectInfo(text);
        f->bbtSearch->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->mdtWorkDate));
    QVERIFY(f->inSearchMode());
    QCOMPARE(f->rgrGrid->memModel()->rowCount(), 0);
    QVERIFY(!f->qryQuery.isOpen());
    // the right date searches
    f->mdtWorkDate->setValue(kDay);
    searchList(*f, kOnTemp);
    QCOMPARE(bills(*f), QStringList{"T0001"});
}

// ---- the demo ----------------------------------------------------------------------------------

// The demo's today: "임시락카" lists its two "999" lines; a checked-in
// visit's locker entered on both (the golf hotel's, the lounge's moved from
// the event player) and F2: both name that visit; its settlement, loaded
// before, refuses the payment, and loaded again counts the lounge under
// "업장후불" and the golf hotel in the entrance; voided, the lounge's drops out.
void TestHai040::demoDay()
{
    m_clerk.reset();
    DemoDay demo(QTime(14, 0));
    QString error;
    QVERIFY2(demo.build(QStringLiteral("post-pay-test-key"), &error), qPrintable(error));
    const QString onTemp = demo.scalar(
        "SELECT COUNT(*) FROM HA030MS WHERE SALE_DATE = :D AND TEMP_LOCKER_NO = '999'", {{"D", kDay}});
    QCOMPARE(onTemp, QStringLiteral("2"));
    // a visit of today with deferred lines, alone on its locker, outside the event
    const QString locker = demo.scalar(
        "SELECT H.LOCKER_NO FROM HA010MS H WHERE H.SALE_DATE = :D AND H.PAY_YN = 'N' AND H.EVENT_NO IS NULL"
        " AND (SELECT COUNT(*) FROM HA010MS O WHERE O.SALE_DATE = H.SALE_DATE AND O.LOCKER_NO = H.LOCKER_NO) = 1"
        " AND EXISTS (SELECT L.LINE_SEQ FROM HA020MS L WHERE L.SALE_DATE = H.SALE_DATE AND L.LOCKER_NO = H.LOCKER_NO"
        " AND L.LOCKER_SEQ = H.LOCKER_SEQ AND L.PREPAY_GUBUN = 'D')"
        " ORDER BY H.COME_TIME, H.LOCKER_NO LIMIT 1",
        {{"D", kDay}});
    QVERIFY(!locker.isEmpty());
    const QString visitSeq = demo.scalar("SELECT LOCKER_SEQ FROM HA010MS WHERE SALE_DATE = :D AND LOCKER_NO = :L",
                                         {{"D", kDay}, {"L", locker}});

    const auto st = settlementOf(locker);
    const MemGridModel* sums = st->rgrGrid->memModel();
    QVERIFY(rowOf(*st, locker) >= 0);
    const qint64 owedBefore = rgParseInt64(sums->cell(rowOf(*st, locker), TfrmHAI030::colPayHublAmt));
    const qint64 entranceBefore = rgParseInt64(sums->cell(rowOf(*st, locker), TfrmHAI030::colPayEntrAmt));
    QVERIFY(st->IsPostPayApplied());

    const auto f = openLines();
    searchList(*f, kOnTemp);
    const MemGridModel* mem = f->rgrGrid->memModel();
    QCOMPARE(mem->rowCount(), 2);
    QCOMPARE(mem->cell(0, L::colUpjangCode) + u':' + mem->cell(1, L::colUpjangCode), QStringLiteral("1901:2002"));
    for (int r = 0; r < 2; ++r) {
        QVERIFY(f->rgrGrid->setCurrentRow(r));
        hai010::typeInto(f->edtDeciLockerNo, locker);
    }
    QCOMPARE(save(*f, true), QStringList{});
    QCOMPARE(sentColumn("ADECI_LOCKER_NO"), (QStringList{locker, locker}));
    QCOMPARE(demo.scalar("SELECT COUNT(*) FROM HA030MS WHERE SALE_DATE = :D AND TEMP_LOCKER_NO = '999'"
                         " AND DECI_LOCKER_NO = :L AND DECI_LOCKER_SEQ = :S",
                         {{"D", kDay}, {"L", locker}, {"S", visitSeq}}),
             QStringLiteral("2"));
    QCOMPARE(mem->rowCount(), 2);
    QCOMPARE(f->edtDeciLockerSeq->text(), visitSeq);

    postPayRefusedUntilReloaded(*st);
    QCOMPARE(rgParseInt64(sums->cell(rowOf(*st, locker), TfrmHAI030::colPayHublAmt)), owedBefore + 24000);
    QCOMPARE(rgParseInt64(sums->cell(rowOf(*st, locker), TfrmHAI030::colPayEntrAmt)), entranceBefore + 20000);
    QVERIFY(st->IsPostPayApplied());

    // the lounge's line voided
    QVERIFY(f->rgrGrid->setCurrentRow(1));
    choose(f->cboSaleYn, "N");
    QCOMPARE(save(*f), QStringList{});
    QCOMPARE(demo.scalar("SELECT SALE_YN FROM HA030MS WHERE SALE_DATE = :D AND UPJANG_CODE = '2002'"
                         " AND BILL_NO = '0004'", {{"D", kDay}}),
             QStringLiteral("N"));
    ScriptScope script;
    QVERIFY(st->LoadPayUnit());
    QCOMPARE(rgParseInt64(sums->cell(rowOf(*st, locker), TfrmHAI030::colPayHublAmt)), owedBefore);
    QVERIFY(st->IsPostPayApplied());
}

QTEST_MAIN(TestHai040)
#include "tst_hai040.moc"
