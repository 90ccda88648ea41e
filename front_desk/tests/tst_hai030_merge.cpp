// The settlement screen's merge and 1/N: the rows they compute, the settlement
// rows they store under one pay number, a search that reloads them, and
// saves that fail at a call or at the commit leaving grid and database as
// they were.
#include "DataModule.h"
#include "Errors.h"
#include "HZH140.h"
#include "HotkeyMenu.h"
#include "support/hai030_fixture.h"
#include <QCheckBox>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>

using namespace hai030;

namespace {

using Rows = TfrmHAI030::Rows;
using G = TfrmHAI030;

const QString kSaveFailed = QStringLiteral("자료를 저장하지 못했습니다.\r\r에러내용:\r");
const QString kOneUnpaid = QStringLiteral("정산되지 않은 락카가 한개밖에 남지않아 합산을 할수 없습니다.");
const QString kPaidCurrent = QStringLiteral("정산되어 있는 락카입니다. 정산되어있지 않은 락카번호를 선택하세요.");
const QString kPostPay = QStringLiteral("정산 적용이 안된 락카후불 매출이 존재합니다. 확인하시기 바랍니다.");

// The columns the merge adds up, and the footer's columns.
const QList<int> kSummed = {7, 8, 9, 10, 11, 21, 16, 17, 18, 19, 20, 23, 27, 28, 29, 31};
const QList<int> kFooters = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 16, 17, 18, 19, 20, 21, 23, 27, 28, 29, 31};

// A stand-in procedure that records its calls into a shared log; the call
// numbered failAt (1-based, over its life) fails before it writes.
struct Spy {
    QString name;
    QStringList* log = nullptr;
    QList<QHash<QString, QString>> calls;
    int failAt = 0;
    std::function<void(QSqlDatabase&)> after;

    ProcedureDef wrap()
    {
        ProcedureDef def = standins::procedure(name);
        def.body = [this, body = def.body](QSqlDatabase& db, const QHash<QString, QString>& in,
                                           QHash<QString, QString>& out) {
            calls.append(in);
            if (log)
                *log << name.right(2) + u':' + in.value(QStringLiteral("ALOCKER_NO"));
            if (calls.size() == failAt)
                throw DbError(QStringLiteral("연결이 끊어졌습니다"));
            body(db, in, out);
            if (after)
                after(db);
        };
        return def;
    }
};

qint64 num(const QString& cell)
{
    return cell.trimmed().isEmpty() ? 0 : cell.toLongLong();
}

// What a failed save must leave: the settlement rows and the visits' paid flags.
QString dbState(TestDb& db)
{
    QStringList out;
    QSqlQuery q(db.dm().connection());
    q.exec(QStringLiteral("SELECT LOCKER_NO, PAY_NO, PAY_YN, PAY_TOT_AMT, LOCKER_NO_PLUS FROM HA070MS"
                          " ORDER BY LOCKER_NO"));
    while (q.next())
        out << QStringLiteral("070 %1 %2 %3 %4 %5")
                   .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                        q.value(4).toString());
    q.exec(QStringLiteral("SELECT LOCKER_NO, PAY_YN FROM HA010MS ORDER BY LOCKER_NO"));
    while (q.next())
        out << QStringLiteral("010 %1 %2").arg(q.value(0).toString(), q.value(1).toString());
    return out.join(u'\n');
}

QStringList footers(TfrmHAI030& f)
{
    QStringList out;
    for (int c : kFooters)
        out << QString::number(rgParseInt64(f.rgrGrid->footerText(c)));
    return out;
}

QStringList column(const Rows& rows, int c)
{
    QStringList out;
    for (const QStringList& r : rows)
        out << r.value(c);
    return out;
}

TfrmHZH140& dialogOf(QDialog& d)
{
    return static_cast<TfrmHZH140&>(d);
}

} // namespace

class TestHai030Merge : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        installFontSubstitutions();
        registerStandIns();
    }
    void init();
    void cleanup();

    void mergeComputesWhole();
    void mergesTheUnpaidRowsOntoTheCurrentOne_data();
    void mergesTheUnpaidRowsOntoTheCurrentOne();
    void oneUnpaidRowIsNotMerged();
    void paidCurrentRowStoresTheGridUnchanged();
    void postPayGuardRefusesMergeAnd1N();
    void failedSaveLeavesGridAndDatabase_data();
    void failedSaveLeavesGridAndDatabase();
    void payNumberIsDrawnInsideTheTransaction();
    void buttonsFollowTheLoad();

    void splitIsWrittenBackAndStored_data();
    void splitIsWrittenBackAndStored();
    void splitKeepsPaidRowsAndRefusesOtherColumns();
    void rowSplitToZeroIsStoredPaid();
    void cancelledSplitStoresTheGridUnchanged();
    void unitWithAStoredRowKeepsItsNumber();
    void splitThatDoesNotMatchStoresNothing();

private:
    std::unique_ptr<Clerk> m_clerk;
    QStringList m_log;
    Spy m_mark{QStringLiteral("PR_HAI030_06")};
    Spy m_row{QStringLiteral("PR_HAI030_02")};
    Spy m_visit{QStringLiteral("PR_HAI030_01")};
    std::vector<std::unique_ptr<ProcedureRegistry::Override>> m_overrides;
    TestDb& db() { return *m_clerk->db; }
    std::unique_ptr<TfrmHAI030> loaded(const QString& locker, int unit = 0);
    void clearCalls();
};

void TestHai030Merge::init()
{
    m_clerk = std::make_unique<Clerk>();
    m_log.clear();
    for (Spy* s : {&m_mark, &m_row, &m_visit}) {
        s->calls.clear();
        s->failAt = 0;
        s->after = nullptr;
        s->log = s == &m_mark ? nullptr : &m_log;
        m_overrides.push_back(std::make_unique<ProcedureRegistry::Override>(s->wrap()));
    }
}

void TestHai030Merge::cleanup()
{
    setLookupReadFault(nullptr);
    m_overrides.clear();
    m_clerk.reset();
}

void TestHai030Merge::clearCalls()
{
    m_log.clear();
    m_row.calls.clear();
    m_visit.calls.clear();
}

std::unique_ptr<TfrmHAI030> TestHai030Merge::loaded(const QString& locker, int unit)
{
    std::unique_ptr<TfrmHAI030> f(openScreen());
    ScriptScope script;
    search(*f, locker, unit);
    if (!script->verify())
        qWarning("%s", qPrintable(script->problems()));
    return f;
}

// ---- merge ---------------------------------------------------------------------

// The merge is computed on rows, never on the grid: the grid is untouched
// until the rows are stored.
void TestHai030Merge::mergeComputesWhole()
{
    std::unique_ptr<TfrmHAI030> f(loaded("101"));
    const Rows before = f->GridRows();
    const Rows merged = TfrmHAI030::MergeRows(before, 1);
    QCOMPARE(f->GridRows(), before);
    QCOMPARE(merged.size(), before.size());
    QCOMPARE(merged[1][G::colPayTotAmt], QStringLiteral("305500"));   // 77,000 + 57,000 + 171,500
    QCOMPARE(merged[0][G::colPayYn], QStringLiteral("Y"));
    // a row given out of range merges nothing
    QCOMPARE(TfrmHAI030::MergeRows(before, 3), before);
}

void TestHai030Merge::mergesTheUnpaidRowsOntoTheCurrentOne_data()
{
    QTest::addColumn<bool>("withPaidRow");
    QTest::addColumn<QStringList>("lockers");
    // 150 holds pay number 1 of the day: the first settlement draws 2
    QTest::newRow("a fresh team") << false << QStringList{"101", "102", "103"};
    QTest::newRow("a stored settlement with a paid row") << true << QStringList{"101", "102", "103", "104"};
}

// Three unpaid rows, the middle one current (a "1901" line on the first:
// the guard compares like with like): the current row gets the sums, the
// unit prices and the lockers joined in grid order; the others 0, empty
// taxes and "Y"; a paid row and the footers stay; every row is stored under
// one pay number, PR_HAI030_02 then PR_HAI030_01 per row; a search after a
// cancel reloads every column as the grid shows it.
void TestHai030Merge::mergesTheUnpaidRowsOntoTheCurrentOne()
{
    QFETCH(bool, withPaidRow);
    QFETCH(QStringList, lockers);
    if (withPaidRow) {
        // the team stored once (as a cancelled 1/N leaves it), then 104 paid on its own
        addVisit(db(), {"104", "IC", "0700", "1", "한지호", "", "10", "R1"}, 4);
        addLine(db(), greenFee("104", "D", 130000));
        std::unique_ptr<TfrmHAI030> first(loaded("101"));
        first->SaveSettlementGrid();
        // paid on its own: under a number of its own (one number, one settlement)
        db().exec("UPDATE HA070MS SET PAY_YN = 'Y', PAY_NO = 99 WHERE LOCKER_NO = '104'");
        db().exec("UPDATE HA010MS SET PAY_YN = 'Y' WHERE LOCKER_NO = '104'");
        first->bbtCancel->click();
        clearCalls();
    }
    std::unique_ptr<TfrmHAI030> f(loaded("102"));
    QCOMPARE(gridLockers(*f), lockers);
    QVERIFY(f->bbtHapsan->isEnabled());
    f->rgrGrid->setCurrentRow(1);
    const Rows before = f->GridRows();
    const QStringList footersBefore = footers(*f);
    const QString dbBefore = dbState(db());

    ScriptScope script;
    QTest::keyClick(f->rgrGrid, Qt::Key_F4);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    const Rows after = f->GridRows();

    // the current row carries the three unpaid rows
    const QStringList& b = after[1];
    for (int c : kSummed) {
        qint64 sum = 0;
        for (int r = 0; r < 3; ++r)
            sum += num(before[r][c]);
        QCOMPARE(b[c], QString::number(sum));
    }
    QCOMPARE(b[G::colPayTotAmt], QStringLiteral("305500"));   // 102's "7901" bill of 2,000 with it
    QCOMPARE(b[G::colEtcsaleFee], QStringLiteral("4000"));   // the "1901" lines of 101 and 103
    QCOMPARE(b[G::colLockerNoPlus], QStringLiteral("101,102,103"));
    QCOMPARE(b[G::colNetAmt], QStringList({before[0][22], before[1][22], before[2][22]}).join(u','));
    QCOMPARE(b[G::colPayYn], QStringLiteral("N"));
    for (int c : {1, 2, 3, 4, 5, 6, 13, 14, 24, 25, 26, 32, 33, 34, 35})
        QCOMPARE(b[c], before[1][c]);
    // the other two: nothing left to pay, taxes emptied, the rest as it was
    for (int r : {0, 2}) {
        for (int c : kSummed)
            QCOMPARE(after[r][c], QStringLiteral("0"));
        for (int c : {22, 24, 25, 26})
            QVERIFY(after[r][c].isEmpty());
        QCOMPARE(after[r][G::colPayYn], QStringLiteral("Y"));
        for (int c : {0, 1, 2, 3, 4, 5, 6, 13, 14, 30, 32, 33, 34, 35})
            QCOMPARE(after[r][c], before[r][c]);
    }
    if (withPaidRow)
        QCOMPARE(after[3], before[3]);
    QCOMPARE(footers(*f), footersBefore);

    // one pay number on every row and in the database
    // (a paid row keeps its own number and is never stored again)
    const QString payNo = QStringLiteral("2");
    QStringList payNos;
    QStringList order;
    for (const QString& l : lockers) {
        payNos << (l == u"104" ? QStringLiteral("99") : payNo);
        if (l != u"104")
            order << "02:" + l << "01:" + l;
    }
    QCOMPARE(column(after, G::colPayNo), payNos);
    QCOMPARE(db().count("HA070MS", "PAY_NO = 2"), 3);
    QCOMPARE(db().count("HA070MS"), lockers.size() + 1);
    QVERIFY(dbState(db()) != dbBefore);
    QCOMPARE(m_log, order);
    for (const auto& call : std::as_const(m_row.calls)) {
        QCOMPARE(call.value("APAY_NO"), payNo);
        QCOMPARE(call.value("APAY_UNIT"), QStringLiteral("A"));
        QCOMPARE(call.value("AEDITSTATUS"), QStringLiteral("1"));
        QCOMPARE(call.value("AU_EMP_NO"), kEmp);
    }
    QCOMPARE(m_row.calls[1].value("ALOCKER_NO_PLUS"), QStringLiteral("101,102,103"));
    QCOMPARE(db().scalar("SELECT PAY_YN FROM HA010MS WHERE LOCKER_NO = '103'"), QStringLiteral("Y"));
    QCOMPARE(db().scalar("SELECT PAY_YN FROM HA010MS WHERE LOCKER_NO = '102'"), QStringLiteral("N"));

    // nothing paid yet: a search loads the unit afresh
    f->bbtCancel->click();
    ScriptScope reload;
    search(*f, "102");
    QVERIFY2(reload->verify(), qPrintable(reload->problems()));
    Rows fresh = before;   // its rows keep the number they are stored under
    for (int r = 0; r < fresh.size(); ++r)
        fresh[r][G::colPayNo] = payNos[r];
    QCOMPARE(f->GridRows(), fresh);
}

// One unpaid row: refused, nothing stored, no pay number.
void TestHai030Merge::oneUnpaidRowIsNotMerged()
{
    std::unique_ptr<TfrmHAI030> f(loaded("098"));
    QCOMPARE(gridLockers(*f), QStringList{"098"});
    const Rows before = f->GridRows();
    const QString dbBefore = dbState(db());
    ScriptScope script;
    script->expectInfo(kOneUnpaid);
    f->bbtHapsan->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(m_row.calls.isEmpty() && m_visit.calls.isEmpty());
    QCOMPARE(f->GridRows(), before);
    QCOMPARE(before[0][G::colPayNo], QStringLiteral(" "));
    QCOMPARE(dbState(db()), dbBefore);
}

// A paid current row: the open rows are stored as they are under a new
// number; the paid row keeps its own and is not stored again.
void TestHai030Merge::paidCurrentRowStoresTheGridUnchanged()
{
    std::unique_ptr<TfrmHAI030> f(loaded("201", 2));
    QCOMPARE(gridLockers(*f), (QStringList{"201", "202", "150"}));
    f->rgrGrid->setCurrentRow(2);
    const Rows before = f->GridRows();
    ScriptScope script;
    script->expectInfo(kPaidCurrent);
    f->bbtHapsan->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    Rows expected = before;
    for (int r : {0, 1})
        expected[r][G::colPayNo] = QStringLiteral("2");
    QCOMPARE(f->GridRows(), expected);
    QCOMPARE(m_row.calls.size(), 2);
    QCOMPARE(db().count("HA070MS", "PAY_NO = 2"), 2);
    QCOMPARE(db().count("HA070MS", "PAY_NO = 1"), 1);
    QCOMPARE(db().scalar("SELECT PAY_TOT_AMT FROM HA070MS WHERE LOCKER_NO = '202'"), QStringLiteral("155000"));
    QCOMPARE(db().scalar("SELECT PAY_UNIT FROM HA070MS WHERE LOCKER_NO = '202'"), QStringLiteral("C"));
}

// An outlet bill posted after the load: merge and 1/N refuse, nothing stored.
void TestHai030Merge::postPayGuardRefusesMergeAnd1N()
{
    std::unique_ptr<TfrmHAI030> f(loaded("101"));
    addPostPay(db(), "2002", "L0009", "102", 7000);
    const Rows before = f->GridRows();
    ScriptScope script;
    script->expectError(kPostPay).expectError(kPostPay);
    f->bbtHapsan->click();
    f->bbt1aN->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(m_row.calls.isEmpty());
    QCOMPARE(f->GridRows(), before);
}

void TestHai030Merge::failedSaveLeavesGridAndDatabase_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("fault");
    QTest::newRow("merge: PR_HAI030_02 of row 2") << "merge" << "02";
    QTest::newRow("merge: PR_HAI030_01 of row 2") << "merge" << "01";
    QTest::newRow("merge: the commit") << "merge" << "commit";
    QTest::newRow("1/N: PR_HAI030_02 of row 2") << "1/N" << "02";
    QTest::newRow("1/N: the commit") << "1/N" << "commit";
}

// A save that fails at a call or at the commit: one box, nothing stored, the
// grid as it was (no pay number, nothing merged or split); the retry draws
// the number again and stores every row once.
void TestHai030Merge::failedSaveLeavesGridAndDatabase()
{
    QFETCH(QString, step);
    QFETCH(QString, fault);
    std::unique_ptr<TfrmHAI030> f(loaded("101"));
    f->rgrGrid->setCurrentRow(1);
    const Rows before = f->GridRows();
    const QString dbBefore = dbState(db());
    if (fault == QLatin1String("02")) {
        m_row.failAt = 2;
    } else if (fault == QLatin1String("01")) {
        m_visit.failAt = 2;
    } else {
        // a row only the commit checks, written with the last call
        db().exec("CREATE TABLE HAI030_PARENT (ID TEXT PRIMARY KEY)");
        db().exec("CREATE TABLE HAI030_CHILD (PARENT_ID TEXT REFERENCES HAI030_PARENT (ID) DEFERRABLE INITIALLY DEFERRED)");
        m_visit.after = [this](QSqlDatabase& conn) {
            if (m_visit.calls.size() != 3)
                return;
            QSqlQuery q(conn);
            if (!q.exec(QStringLiteral("INSERT INTO HAI030_CHILD (PARENT_ID) VALUES ('nobody')")))
                throw DbError(q.lastError().text());
        };
    }
    // 1/N: the cart fee split over the three
    const auto splitCart = [](QDialog& d) {
        TfrmHZH140& dlg = dialogOf(d);
        dlg.bbt1aNExec->click();
        dlg.bbtOK->click();
        return dlg.result();
    };
    const auto run = [&](ScriptedInteraction& s) {
        if (step == QLatin1String("merge")) {
            f->bbtHapsan->click();
        } else {
            s.onDialog(QStringLiteral("frmHZH140"), splitCart);
            f->bbt1aN->click();
        }
    };

    {
        ScriptScope script;
        script->allow(QStringLiteral("error"));
        run(*script);
        QVERIFY2(script->verify(), qPrintable(script->problems()));
        const QStringList errors = script->texts(QStringLiteral("error"));
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].startsWith(kSaveFailed), qPrintable(errors[0]));
        QVERIFY(!script->transcript().last().underWaitCursor);
    }
    QVERIFY(!frmZZD000()->inTransaction());
    QCOMPARE(dbState(db()), dbBefore);
    QCOMPARE(f->GridRows(), before);
    QCOMPARE(column(f->GridRows(), G::colPayNo), QStringList(3, QStringLiteral(" ")));

    // the fault gone, one retry
    m_row.failAt = m_visit.failAt = 0;
    m_visit.after = nullptr;
    clearCalls();
    ScriptScope retry;
    run(*retry);
    QVERIFY2(retry->verify(), qPrintable(retry->problems()));
    QCOMPARE(m_row.calls.size(), 3);
    QCOMPARE(m_visit.calls.size(), 3);
    QCOMPARE(column(f->GridRows(), G::colPayNo), QStringList(3, QStringLiteral("2")));
    QCOMPARE(db().count("HA070MS", "PAY_NO = 2"), 3);
    if (step == QLatin1String("merge"))
        QCOMPARE(f->GridRows()[1][G::colPayTotAmt], QStringLiteral("305500"));
    else
        QCOMPARE(column(f->GridRows(), G::colPayCartAmt), (QStringList{"8300", "8300", "8400"}));
}

// The number comes from the database inside the writing transaction.
void TestHai030Merge::payNumberIsDrawnInsideTheTransaction()
{
    std::unique_ptr<TfrmHAI030> f(loaded("101"));
    f->rgrGrid->setCurrentRow(1);
    QList<bool> inTransaction;
    setLookupReadFault([&](const QString& column) {
        if (column == QLatin1String("NEXT_NO"))
            inTransaction << frmZZD000()->inTransaction();
    });
    // another desk settles a team meanwhile and takes number 2
    db().exec("UPDATE HA070MS SET PAY_NO = 2 WHERE LOCKER_NO = '150'");
    ScriptScope script;
    f->bbtHapsan->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(inTransaction, QList<bool>{true});
    QCOMPARE(m_row.calls.value(0).value("APAY_NO"), QStringLiteral("3"));
    QCOMPARE(f->GridRows()[0][G::colPayNo], QStringLiteral("3"));
}

// Merge works once a unit is loaded; 1/N after a fresh load without a
// deposit; both off in search mode; F4 and F5 click them.
void TestHai030Merge::buttonsFollowTheLoad()
{
    std::unique_ptr<TfrmHAI030> f(openScreen());
    QVERIFY(!f->bbtHapsan->isEnabled() && !f->bbt1aN->isEnabled());
    {
        ScriptScope script;
        search(*f, "101");
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    QVERIFY(f->bbtHapsan->isEnabled() && f->bbt1aN->isEnabled());
    for (QWidget* w : std::initializer_list<QWidget*>{f->bbtPayCancel, f->bbtIpgum, f->bbtCash, f->bbtHubulDetailA,
                                                      f->bbtBillPrint, f->bbt_RemarkSave})
        QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
    {
        ScriptScope script;
        script->onDialog(QStringLiteral("frmHZH140"), [](QDialog&) { return int(QDialog::Rejected); });
        QTest::keyClick(f->rgrGrid, Qt::Key_F5);
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    QCOMPARE(m_row.calls.size(), 3);
    f->bbtCancel->click();
    QVERIFY(!f->bbtHapsan->isEnabled() && !f->bbt1aN->isEnabled());

    // stored rows: merge only
    {
        ScriptScope script;
        search(*f, "150");
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    QVERIFY(f->bbtHapsan->isEnabled());
    QVERIFY(!f->bbt1aN->isEnabled());
    f->bbtCancel->click();

    // a deposit: merge only
    db().insert("DZ030MS", {{"RSV_NO", "R1"}, {"DEPOSIT_SEQ", "1"}, {"DEPOSIT_AMT", "100000"}});
    {
        ScriptScope script;
        script->expectInfo(QStringLiteral("예약금이 존재한 팀입니다. 합산작업후 입금처리 하십시요"));
        chooseLocker(*f, "102");
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    QVERIFY(!f->inSearchMode());
    QVERIFY(f->bbtHapsan->isEnabled());
    QVERIFY(!f->bbt1aN->isEnabled());
}

// ---- 1/N ---------------------------------------------------------------------------

void TestHai030Merge::splitIsWrittenBackAndStored_data()
{
    QTest::addColumn<int>("unitItem");
    QTest::addColumn<QStringList>("entrance");
    QTest::addColumn<QStringList>("cart");
    // 206,500 (102's "7901" bill of 2,000 with it) and 25,000 over three rows
    QTest::newRow("unit 100") << 2 << QStringList{"68800", "68800", "68900"} << QStringList{"8300", "8300", "8400"};
    QTest::newRow("unit 1000") << 3 << QStringList{"68000", "68000", "70500"} << QStringList{"8000", "8000", "9000"};
    QTest::newRow("unit 1") << 0 << QStringList{"68833", "68833", "68834"} << QStringList{"8333", "8333", "8334"};
}

// The dialog gets one row per settlement row; after OK the amounts come
// back, the outlet post-pay and the total are added up again, and every row
// is stored under one new number.
void TestHai030Merge::splitIsWrittenBackAndStored()
{
    QFETCH(int, unitItem);
    QFETCH(QStringList, entrance);
    QFETCH(QStringList, cart);
    std::unique_ptr<TfrmHAI030> f(loaded("101"));
    const Rows before = f->GridRows();
    Rows shown, returned;
    ScriptScope script;
    script->onDialog(QStringLiteral("frmHZH140"), [&](QDialog& d) {
        TfrmHZH140& dlg = dialogOf(d);
        shown = dlg.Rows();
        dlg.chkEntrAmt->setChecked(true);
        dlg.SetUnitItem(unitItem);
        dlg.bbt1aNExec->click();
        returned = dlg.Rows();
        dlg.bbtOK->click();
        return dlg.result();
    });
    f->bbt1aN->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));

    // what the dialog was given
    QCOMPARE(shown.size(), 3);
    const QList<std::pair<int, int>> given = {{0, 0}, {1, 1}, {2, 7}, {3, 8}, {4, 9}, {5, 16}, {6, 17}, {7, 18},
                                               {8, 19}, {9, 20}, {10, 21}, {11, 22}, {12, 23}, {13, 24}, {14, 25},
                                               {15, 26}, {16, 27}, {17, 28}, {18, 29}, {19, 12}, {20, 31}, {21, 33},
                                               {22, 34}};
    for (int r = 0; r < 3; ++r)
        for (const auto& [d, s] : given)
            QCOMPARE(shown[r][d], before[r][s]);

    // what came back
    const Rows after = f->GridRows();
    QCOMPARE(column(after, G::colPayEntrAmt), entrance);
    QCOMPARE(column(after, G::colPayCartAmt), cart);
    for (int r = 0; r < 3; ++r) {
        for (const auto& [d, s] : given) {
            if (s == 0 || s == 1 || s == 12 || s == 33 || s == 34)
                QCOMPARE(after[r][s], before[r][s]);
            else
                QCOMPARE(after[r][s], returned[r][d]);
        }
        qint64 outlets = 0;
        for (int c : {16, 17, 18, 19, 20, 31})
            outlets += num(after[r][c]);
        QCOMPARE(num(after[r][10]), outlets);
        QCOMPARE(num(after[r][11]), outlets + num(after[r][7]) + num(after[r][8]) + num(after[r][9]));
        for (int c : {2, 3, 4, 5, 6, 13, 14, 30, 32, 35})
            QCOMPARE(after[r][c], before[r][c]);
    }
    // the team still owes what it owed
    QCOMPARE(rgParseInt64(f->rgrGrid->footerText(11)), qint64(305500));
    QCOMPARE(column(after, G::colPayNo), QStringList(3, QStringLiteral("2")));
    QCOMPARE(db().count("HA070MS", "PAY_NO = 2"), 3);
    QCOMPARE(db().scalar("SELECT PAY_ENTR_AMT FROM HA070MS WHERE LOCKER_NO = '103'"), entrance[2]);
    QCOMPARE(m_log, (QStringList{"02:101", "01:101", "02:102", "01:102", "02:103", "01:103"}));
}

// A paid row keeps its amounts and cannot be touched; an amount goes back
// only into its own column, and OK waits until it is put down.
void TestHai030Merge::splitKeepsPaidRowsAndRefusesOtherColumns()
{
    std::unique_ptr<TfrmHAI030> f(loaded("201", 2));
    QCOMPARE(gridLockers(*f), (QStringList{"201", "202", "150"}));
    const Rows before = f->GridRows();
    ScriptScope script;
    bool stayedOpen = false;
    script->onDialog(QStringLiteral("frmHZH140"), [&](QDialog& d) {
        TfrmHZH140& dlg = dialogOf(d);
        for (QCheckBox* c : dlg.findChildren<QCheckBox*>())
            c->setChecked(false);
        dlg.chkLoungeAmt->setChecked(true);
        dlg.bbt1aNExec->click();                        // 201's lounge bill over the two unpaid rows
        dlg.rgrGridDblClick(2, split::tcEntrAmt);       // the paid row
        dlg.rgrGridDblClick(1, split::tcCartAmt);       // 202's cart fee picked up
        dlg.rgrGridDblClick(0, split::tcRentAmt);       // not into the rental
        dlg.bbtOK->click();                             // still carried
        stayedOpen = dlg.result() != QDialog::Accepted;
        dlg.rgrGridDblClick(0, split::tcCartAmt);       // onto 201's cart fee
        dlg.bbtOK->click();
        return dlg.result();
    });
    script->expectInfo(split::kPaidRowText).expectInfo(split::kOtherColumnText).expectInfo(split::kCarriedOnOkText);
    // the paid row current: the open rows are settled under a new number
    f->rgrGrid->setCurrentRow(2);
    f->bbt1aN->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(stayedOpen);
    const Rows after = f->GridRows();
    QCOMPARE(after[2], before[2]);
    QCOMPARE(column(after, G::colLoungeAmt), (QStringList{"10000", "10000", "0"}));
    QCOMPARE(column(after, G::colPayHublAmt), (QStringList{"10000", "10000", "0"}));
    QCOMPARE(column(after, G::colPayCartAmt), (QStringList{"25000", "0", "0"}));
    QCOMPARE(column(after, G::colPayTotAmt), (QStringList{"165000", "140000", "130000"}));
    QCOMPARE(column(after, G::colPayYn), (QStringList{"N", "N", "Y"}));
    QCOMPARE(column(after, G::colPayNo), (QStringList{"2", "2", "1"}));
    QCOMPARE(db().scalar("SELECT PAY_TOT_AMT FROM HA070MS WHERE LOCKER_NO = '201'"), QStringLiteral("165000"));
}

// A row left with nothing to pay is stored paid.
void TestHai030Merge::rowSplitToZeroIsStoredPaid()
{
    std::unique_ptr<TfrmHAI030> f(loaded("101", 1));
    QCOMPARE(gridLockers(*f), (QStringList{"101", "098"}));
    ScriptScope script;
    script->onDialog(QStringLiteral("frmHZH140"), [&](QDialog& d) {
        TfrmHZH140& dlg = dialogOf(d);
        dlg.rgrGridDblClick(1, split::tcEntrAmt);   // 098's whole green fee
        dlg.rgrGridDblClick(0, split::tcEntrAmt);   // onto 101
        dlg.bbtOK->click();
        return dlg.result();
    });
    f->bbt1aN->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    const Rows after = f->GridRows();
    QCOMPARE(column(after, G::colPayTotAmt), (QStringList{"207000", "0"}));
    QCOMPARE(column(after, G::colPayYn), (QStringList{"N", "Y"}));
    QCOMPARE(db().scalar("SELECT PAY_YN FROM HA070MS WHERE LOCKER_NO = '098'"), QStringLiteral("Y"));
    QCOMPARE(db().scalar("SELECT PAY_YN FROM HA010MS WHERE LOCKER_NO = '098'"), QStringLiteral("Y"));
    QCOMPARE(db().scalar("SELECT PAY_UNIT FROM HA070MS WHERE LOCKER_NO = '098'"), QStringLiteral("B"));
}

// Closed without OK: the grid is stored as it was, with a new number.
void TestHai030Merge::cancelledSplitStoresTheGridUnchanged()
{
    std::unique_ptr<TfrmHAI030> f(loaded("101"));
    const Rows before = f->GridRows();
    ScriptScope script;
    script->onDialog(QStringLiteral("frmHZH140"), [](QDialog& d) {
        TfrmHZH140& dlg = dialogOf(d);
        dlg.bbt1aNExec->click();   // split, then closed
        return int(QDialog::Rejected);
    });
    f->bbt1aN->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    Rows expected = before;
    for (QStringList& r : expected)
        r[G::colPayNo] = QStringLiteral("2");
    QCOMPARE(f->GridRows(), expected);
    QCOMPARE(m_row.calls.size(), 3);
    for (int r = 0; r < 3; ++r)
        QCOMPARE(m_row.calls[r].value("APAY_TOT_AMT"), before[r][G::colPayTotAmt]);
    QCOMPARE(db().count("HA070MS", "PAY_NO = 2"), 3);
}

// A visit of the unit settled on its own keeps its number and is not stored
// again: the open rows are stored under a new one.
void TestHai030Merge::unitWithAStoredRowKeepsItsNumber()
{
    std::unique_ptr<TfrmHAI030> f(loaded("201", 2));
    QCOMPARE(gridLockers(*f), (QStringList{"201", "202", "150"}));
    QCOMPARE(f->rgrGrid->currentRow(), 0);
    ScriptScope script;
    script->onDialog(QStringLiteral("frmHZH140"), [](QDialog&) { return int(QDialog::Rejected); });
    f->bbt1aN->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(column(f->GridRows(), G::colPayNo), (QStringList{"2", "2", "1"}));
    QCOMPARE(m_row.calls.size(), 2);
    QCOMPARE(db().count("HA070MS", "PAY_NO = 1"), 1);
    QCOMPARE(db().count("HA070MS", "PAY_NO = 2"), 2);
    QCOMPARE(db().scalar("SELECT PAY_YN || COME_NAME FROM HA070MS WHERE LOCKER_NO = '150'"), QStringLiteral("Y150번"));
}

// Rows that come back not matching the grid are not taken: nothing stored.
void TestHai030Merge::splitThatDoesNotMatchStoresNothing()
{
    std::unique_ptr<TfrmHAI030> f(loaded("101"));
    const Rows before = f->GridRows();
    const QString dbBefore = dbState(db());
    ScriptScope script;
    script->allow(QStringLiteral("error"));
    script->onDialog(QStringLiteral("frmHZH140"), [](QDialog& d) {
        TfrmHZH140& dlg = dialogOf(d);
        dlg.bbt1aNExec->click();
        dlg.rgrGrid->memModel()->removeRow(2);
        dlg.bbtOK->click();
        return dlg.result();
    });
    f->bbt1aN->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(script->texts(QStringLiteral("error")).size(), 1);
    QVERIFY(m_row.calls.isEmpty());
    QCOMPARE(f->GridRows(), before);
    QCOMPARE(dbState(db()), dbBefore);

    // and the copy on its own leaves the settlement rows as they were
    Rows settlement = before;
    Rows dialog;
    TfrmHAI030::CopyTeamSplitGrid(1, settlement, dialog);
    dialog[1][split::tcLockerNo] = QStringLiteral("999");
    dialog[0][split::tcCartAmt] = QStringLiteral("1");
    QVERIFY_THROWS_EXCEPTION(DbError, TfrmHAI030::CopyTeamSplitGrid(2, settlement, dialog));
    QCOMPARE(settlement, before);
}

QTEST_MAIN(TestHai030Merge)
#include "tst_hai030_merge.moc"
