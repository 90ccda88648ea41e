// The card-cancel dialog against the stand-in terminal service and a fresh
// database: the bill's live approvals listed masked and cancelled one after
// the other on the first show only, each cancellation recorded so that it
// pairs with its approval, two slips each, and what is left live reported.
#include "support/StandIns.h"
#include "HZH110.h"

#include "CardApproval.h"
#include "CardEngine.h"
#include "KscatLayout.h"

#include "support/CardCancel.h"
#include "support/CardTerminalFixture.h"
#include "support/PrintFolder.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"

#include "DataModule.h"
#include "Errors.h"
#include "FormSupport.h"
#include "GolfQueries.h"
#include "GolfRuntime.h"
#include "ProcedureRegistry.h"
#include "ResortDb.h"
#include "Runtime.h"
#include "StoredProc.h"
#include "cardterm/CardTermClient.h"
#include "rg/MemGridModel.h"
#include "rg/RgGrid.h"

#include <QLabel>
#include <QTest>

#include <functional>
#include <memory>

using namespace cardtest;

namespace {

const QString kDay = QStringLiteral("20260506");
const QString kPrepare = QStringLiteral(" 카드를 준비해 주세요.");
const QString kCardA = QStringLiteral("4579721234567890");
const QString kCardB = QStringLiteral("5409871234560002");
// The first six and last four digits stay and the six between are starred, so 457972 123456 7890
// is shown as 457972******7890.
const QString kMaskedA = QStringLiteral("457972******7890");
const QString kMaskedB = QStringLiteral("540987******0002");
// The terminal script's form of a refusal: a code, then two message lines split by a bar. The
// dialog's box is expected to show the three parts joined by carriage returns, as in kDeclineBox.
const QString kDecline = QStringLiteral("decline 7001 취소 거절|원승인 없음");
const QString kDeclineBox = QStringLiteral("7001\r취소 거절\r원승인 없음");
// Just the start of the box. The approval number and amount follow it, so the test matches this
// with startsWith and looks for the rest separately.
const QString kNotRecorded = QStringLiteral("신용카드 취소승인은 완료되었으나 취소 내역을 저장하지 못했습니다.");

QByteArray field(const QByteArray& telegram, kscat::Field f)
{
    // Cuts by position and keeps the padding, so an expected value must be padded to the field's
    // width too. On a telegram that is too short, mid returns fewer bytes or none and the
    // comparison simply fails.
    return telegram.mid(f.offset(), f.width);
}

// The card-row procedure recording its calls; the call numbered failAt fails before it writes.
struct CardRowProc {
    QList<QHash<QString, QString>> calls;
    // Counted from 1. With 0 no call fails, because the list already holds the current call when
    // the two are compared.
    int failAt = 0;
    // Declared last so that it is built after, and destroyed before, the two fields its lambda
    // reaches through this. For the same reason a CardRowProc must stay where it was created and
    // not be copied or moved.
    ProcedureRegistry::Override scope{wrap()};

    ProcedureDef wrap()
    {
        ProcedureDef def = standins::procedure(QStringLiteral("PR_HZI010_03"));
        def.body = [this, body = def.body](QSqlDatabase& db, const QHash<QString, QString>& in,
                                           QHash<QString, QString>& out) {
            // Recorded before the failure check, so a failed call still counts. With failAt 1 the
            // first call is kept in the list and throws before the body writes a row, and a second
            // call would go through.
            calls.append(in);
            if (calls.size() == failAt)
                throw DbError(QStringLiteral("연결이 끊어졌습니다"));
            body(db, in, out);
        };
        return def;
    }
};

// Prints that fail at chosen calls: refused with the printer's box, or thrown.
struct Printer : ScriptedInteraction {
    // Numbers of the print calls that fail, from 1. With {1} the desk copy of the first card fails
    // and calls 2 to 4 print.
    QList<int> failing;
    bool throws = false;
    int calls = 0;
    bool print(const PageModel& pages, const PrintOptions& options) override
    {
        // The counter goes up for each attempt, failed or not, while prints() gets just those
        // handed on to the base class. Comparing the two shows that a print was tried and failed
        // rather than left out.
        if (failing.contains(++calls)) {
            if (throws)
                throw DbError(QStringLiteral("프린터 오류"));
            // Raised through the script's own error box, so a test has to expect it like a box
            // from the dialog.
            error(QStringLiteral("출력할 수 없습니다."));
            return false;
        }
        return ScriptedInteraction::print(pages, options);
    }
};
struct PrinterScope {
    // Plain pointer for access only: ownership passes to setInteraction in the next initialiser.
    // It must stay declared before previous, whose initialiser reads it. The destructor puts the
    // earlier interaction back.
    Printer* script = new Printer;
    std::unique_ptr<Interaction> previous = setInteraction(std::unique_ptr<Interaction>(script));
    ~PrinterScope() { setInteraction(std::move(previous)); }
    Printer* operator->() { return script; }
};

// The pair the terminal needs to find an approval again when it is cancelled. Both are empty when
// the approval was refused.
struct Approval {
    QString agreeNo;
    QString agreeDate;
};

// Locker 101 sequence 1, its settlement bill, the program folder with the terminal.
struct Desk {
    TestRuntime runtime;
    TestDb db;
    ProgramFolder folder;
    // Every telegram in the order sent, approvals included. After two approvals the first
    // cancellation is therefore sent[2].
    QList<QByteArray> sent;
    // Runs after each answer, as the terminal's own work (a signature pad's picture).
    std::function<void(const QByteArray&)> afterAnswer;
    KscatEntryOverride recorder{[this](char* reply, const char* address, int port, const char* telegram, int length,
                                       int reserved, int timeoutMs) {
        // Kept before the call is passed on, so a request the terminal declines is counted as
        // well. The length is given because the telegram is a block of bytes and need not end at a
        // zero.
        sent.append(QByteArray(telegram, length));
        const int n = cardterm::KSCATApproval(reply, address, port, telegram, length, reserved, timeoutMs);
        if (afterAnswer)
            afterAnswer(sent.last());
        return n;
    }};
    // Declared last, so the terminal goes away before the program folder and the recorder it works
    // with.
    std::unique_ptr<Terminal> terminal;

    explicit Desk(const QStringList& actions)
    {
        // The globals are set before the terminal is started in this folder. The sign pad port
        // stays 0, so approvals run without a pad until a test sets it.
        gExePath = folder.path();
        gCardTid = QStringLiteral("DEMO0001");
        gSignPadPort = 0;
        gReceiptRemark1 = QStringLiteral("하늬골프클럽 대표 홍길동");
        db.setSetting(QStringLiteral("PROTECT_KEY"), QStringLiteral("cancel-key"));
        terminal = std::make_unique<Terminal>(folder, actions);
    }
    ~Desk()
    {
        gCardTid.clear();
        gReceiptRemark1.clear();
    }

    // A card approved at the terminal and recorded as the payment records
    // it, under the readable number given (the stand-in answers a masked one).
    Approval approve(qint64 amount, const QString& cardNo, int months = 0)
    {
        // Two steps, as in a payment: the terminal fills in the approval's number and date, then
        // the row is written. A refusal returns an empty Approval and writes no row, which is why
        // tests check agreeNo before going on.
        TCardInfo c;
        c.SaleAmt = amount;
        c.HalbuMonth = months;
        if (!ApproveCard(QStringLiteral("101"), QStringLiteral("1"), kDay, c))
            return {};
        record(QStringLiteral("1"), c, cardNo, amount, c.AgreeNo, QString());
        return {c.AgreeNo, c.AgreeDate};
    }
    // A cancellation recorded elsewhere (no terminal).
    void recordCancel(const Approval& a, const QString& cardNo, qint64 amount)
    {
        // No telegram is sent, so this does not show in cancellations(). The cancellation's own
        // number is the approval's with a C in front, and orgAgreeNo names the approval it pairs
        // with.
        TCardInfo c;
        c.AgreeDate = a.agreeDate;
        record(QStringLiteral("2"), c, cardNo, amount, QStringLiteral("C") + a.agreeNo, a.agreeNo);
    }
    void record(const QString& status, const TCardInfo& c, const QString& cardNo, qint64 amount,
                const QString& agreeNo, const QString& orgAgreeNo)
    {
        // Status 1 writes an approval and 2 a cancellation, which turns the sale and approval
        // flags to N. The amount is passed as a positive number in both cases; the stored
        // cancellation row is negative.
        const bool cancel = status == QStringLiteral("2");
        StoredProc p;
        p.setProcName(QStringLiteral("PR_HZI010_03"));
        // The bill number 1011D is locker 101, sequence 1 and D run together, the same three
        // values that dialog() and live() pass. Changing one place without the others leaves the
        // dialog with nothing to list.
        const QList<std::pair<const char*, QString>> values = {
            {"ASALE_DATE", kDay}, {"AUPJANG_CODE", "2001"}, {"APOS_NO", "01"}, {"ABILL_NO", "1011D"},
            {"ASALE_YN", cancel ? "N" : "Y"}, {"AAGREE_YN", cancel ? "N" : "Y"},
            {"ASALE_AMT", QString::number(amount)}, {"ACARD_NO", cardNo}, {"AVALID_THRU", "2812"},
            {"AHALBU_MONTH", QString::number(c.HalbuMonth)}, {"AAGREE_NO", agreeNo}, {"AORG_AGREE_NO", orgAgreeNo},
            {"ACARD_COMPANY_CODE", "99"}, {"ACARD_COMPANY_NAME", "시뮬레이터매입사"},
            {"AISSUE_COMPANY_CODE", "99"}, {"AISSUE_COMPANY_NAME", "시뮬레이터카드"},
            {"ACARD_JOIN_NO", "SIMULATOR"}, {"AAGREE_DATE", c.AgreeDate}, {"ANORMAL_AGREE_YN", "Y"},
            {"ATRACK_TWO", ""}, {"AU_EMP_NO", gEmpNo}, {"AU_IP", gLocalIP}, {"AEDITSTATUS", status},
        };
        for (const auto& [name, value] : values)
            p.setParam(QString::fromLatin1(name), value);
        p.exec();
    }
    void addVisit(const QString& date)
    {
        // The date is the caller's because the tests file the visit under the approval's own date,
        // which the terminal gives and which need not be kDay. The cancel slip is expected to show
        // this visit's course, time and name.
        db.insert("HA010MS", {{"SALE_DATE", date}, {"LOCKER_NO", "101"}, {"LOCKER_SEQ", "1"}, {"COME_COURSE", "IC"},
                              {"COME_TIME", "0712"}, {"COME_NAME", "김고객"}, {"PAY_YN", "Y"}});
    }
    std::unique_ptr<TfrmHZH110> dialog()
    {
        // Builds the dialog without showing it. The whole pass runs inside the first show(), so a
        // test must set its expected boxes and failures before that call and may check the results
        // straight after it.
        return paytest::cardCancelDialog(kDay, QStringLiteral("101"), QStringLiteral("1"), QStringLiteral("D"),
                                         QStringLiteral("김고객"));
    }
    // Counts by the database rows alone. A card refunded at the terminal whose cancellation was
    // not recorded still counts as live here, though the journal says otherwise.
    int live() { return GetCardApprovalCount(kDay, QStringLiteral("101"), QStringLiteral("1"), QStringLiteral("D")); }
    // Counts cancellation requests sent, not refunds made: a declined one is included.
    int cancellations() { return int(sentOfType("0420")); }
    qsizetype sentOfType(const char* type) const
    {
        return std::count_if(sent.begin(), sent.end(),
                             [&](const QByteArray& t) { return field(t, kscat::ReqType) == QByteArray(type); });
    }
    QString journal() const { return folder.file(QStringLiteral("journal")); }
};

QString column(const TfrmHZH110& d, int row, int column)
{
    return d.rgrGrid->memModel()->cell(row, column);
}

} // namespace

// Qt Test runs initTestCase first, once, and calls a function ending in _data to fill the rows for
// the function of the same name. Each test builds its own Desk, so no approval or row is carried
// from one to the next.
class TestHzh110 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void twoApprovalsTheSecondDeclined();
    void oneLiveApprovalAsksForNoCard();
    void cancelSlipsAreTwoFilesOnADeskWithoutPrinter();
    void laterShowsAndPaintsDoNothing();
    void slipThatFailsStopsNoCancellation_data();
    void slipThatFailsStopsNoCancellation();
    void unrecordedCancellationEndsThePass();
    void cancellationSignatureKeepsTheMaskedNumber();
    void billWithoutApprovalsDoesNothing();
    void openTransactionCancelsNothing();
};

void TestHzh110::initTestCase()
{
    // A failure here makes Qt Test skip the remaining tests, so a missing terminal program gives
    // one clear message instead of a failure in each test.
    QVERIFY2(QFile::exists(standInProgram()), qPrintable(standInProgram() + QStringLiteral(" is not built")));
    ProcedureRegistry::add(standins::procedure(QStringLiteral("PR_HZI010_03")));
}

void TestHzh110::twoApprovalsTheSecondDeclined()
{
    ScriptScope script;
    // One action is used for each request, in order: approve 60,000, approve 25,000, accept the
    // first cancellation, decline the second. The cancellation from the second dialog comes after
    // the list has run out and is expected to be accepted.
    Desk desk({QStringLiteral("approve"), QStringLiteral("approve"), QStringLiteral("approve"), kDecline});
    QVERIFY(desk.terminal->port() > 0);
    const Approval a = desk.approve(60000, kCardA, 3);
    const Approval b = desk.approve(25000, kCardB);
    QVERIFY(!a.agreeNo.isEmpty() && !b.agreeNo.isEmpty());
    desk.addVisit(a.agreeDate);
    QCOMPARE(desk.live(), 2);
    CardRowProc proc;
    // With more than one card on the bill the clerk is told which one to present, before each
    // request. The refusal box comes last because the second card is the one declined.
    script->expectInfo(kMaskedA + kPrepare);
    script->expectInfo(kMaskedB + kPrepare);
    script->expectError(kDeclineBox);

    auto d = desk.dialog();
    d->show();
    QVERIFY2(script->verify(), qPrintable(script->problems()));

    // Listed masked, in approval order; the readable number is nowhere in the grid.
    const MemGridModel* grid = d->rgrGrid->memModel();
    QCOMPARE(grid->rowCount(), 2);
    QCOMPARE(column(*d, 0, TfrmHZH110::colCardNo), kMaskedA);
    QCOMPARE(column(*d, 1, TfrmHZH110::colCardNo), kMaskedB);
    for (int r = 0; r < 2; ++r)
        for (const QString& cell : grid->rowCells(r))
            QVERIFY(cell != kCardA && cell != kCardB);
    // A cancelled row gets this mark and a declined one stays empty, so the column tells the clerk
    // what has been refunded.
    QCOMPARE(column(*d, 0, TfrmHZH110::colCancelled), QStringLiteral("정상"));
    QCOMPARE(column(*d, 1, TfrmHZH110::colCancelled), QString());
    // The total of what was listed, 60,000 and 25,000, with the declined row still in it.
    QCOMPARE(d->rgrGrid->footerText(TfrmHZH110::colSaleAmt), QStringLiteral("85,000"));

    // Both asked at the terminal, each by its own number and date.
    QCOMPARE(desk.cancellations(), 2);
    // The number is filled with spaces to 12 characters, so the expected value is too.
    QCOMPARE(field(desk.sent[2], kscat::ReqCancelNo), a.agreeNo.toLatin1().leftJustified(12, ' '));
    // The telegram carries the year in two digits: 20260506 goes out as 260506.
    QCOMPARE(field(desk.sent[2], kscat::ReqCancelDate), a.agreeDate.mid(2).toLatin1());
    // Twelve digits with leading zeros and no sign, though this is a refund; the request type is
    // what makes it a cancellation.
    QCOMPARE(field(desk.sent[2], kscat::ReqAmount), QByteArray("000000060000"));
    QCOMPARE(field(desk.sent[3], kscat::ReqCancelNo), b.agreeNo.toLatin1().leftJustified(12, ' '));
    // In the journal C stands for a cancelled approval and L for one still live.
    QCOMPARE(journalStates(desk.journal()).value(a.agreeNo), QChar(u'C'));
    QCOMPARE(journalStates(desk.journal()).value(b.agreeNo), QChar(u'L'));

    // One record, with the readable number: it pairs with the approval.
    QCOMPARE(proc.calls.size(), 1);
    const QHash<QString, QString>& call = proc.calls[0];
    QCOMPARE(call.value("AEDITSTATUS"), QStringLiteral("2"));
    QCOMPARE(call.value("ACARD_NO"), kCardA);
    QCOMPARE(call.value("AORG_AGREE_NO"), a.agreeNo);
    // The cancellation has a number of its own. The approval's number goes into AORG_AGREE_NO, and
    // pairing relies on that field.
    QVERIFY(!call.value("AAGREE_NO").isEmpty() && call.value("AAGREE_NO") != a.agreeNo);
    QCOMPARE(call.value("ASALE_AMT"), QStringLiteral("60000"));
    QCOMPARE(call.value("AVALID_THRU"), QStringLiteral("2812"));
    QCOMPARE(call.value("AHALBU_MONTH"), QStringLiteral("3"));
    QCOMPARE(call.value("AAGREE_DATE"), a.agreeDate);
    QCOMPARE(call.value("ABILL_NO"), QStringLiteral("1011D"));
    QCOMPARE(desk.live(), 1);
    // The procedure was given 60000 and stores it as -60000, so the bill's card rows add up to
    // what was really taken.
    QCOMPARE(desk.db.scalar(QStringLiteral("SELECT SALE_AMT FROM IA030MS WHERE ORG_AGREE_NO = :A"), {{"A", a.agreeNo}})
                 .toLongLong(),
             -60000);

    // Two slips of row 1: the desk's copy, then the customer's.
    QCOMPARE(script->prints().size(), 2);
    const QStringList copies = {QStringLiteral("제출용"), QStringLiteral("고객용")};
    for (int i = 0; i < 2; ++i) {
        const Page& slip = script->prints()[i].page(0);
        const QString texts = slip.texts().join(u'|');
        QVERIFY2(slip.contains(copies[i]), qPrintable(texts));
        // 1 - i is the other copy's label: a slip bearing both, or the two printed in the wrong
        // order, fails here.
        QVERIFY(!slip.contains(copies[1 - i]));
        QVERIFY(slip.contains(QStringLiteral("신용카드 취소전표")));
        QVERIFY2(slip.contains(kMaskedA), qPrintable(texts));
        QVERIFY(!texts.contains(kCardA));
        QVERIFY2(slip.contains(a.agreeNo), qPrintable(texts));
        QVERIFY(slip.contains(a.agreeDate));
        QVERIFY(slip.contains(QStringLiteral("60,000")));
        QVERIFY(slip.contains(QStringLiteral("3")));
        for (const QString& visit : {QStringLiteral("IC"), QStringLiteral("07:12"), QStringLiteral("101"),
                                     QStringLiteral("김고객")})
            QVERIFY2(slip.contains(visit), qPrintable(visit + u' ' + texts));
    }

    // The declined one is reported live to the caller.
    QCOMPARE(d->LiveLeft().size(), 1);
    QCOMPARE(d->LiveLeft()[0].AgreeNo, b.agreeNo);
    QCOMPARE(d->LiveLeft()[0].CardNo, kMaskedB);
    QCOMPARE(d->LiveLeft()[0].SaleAmt, 25000);
    // False because the terminal refused, so the customer has not been refunded and the caller may
    // try again.
    QVERIFY(!d->LiveLeft()[0].CancelledAtTerminal);
    QVERIFY(d->ListedAll());
    d.reset();

    // Opened again: only the second is listed, and with one card no box.
    ScriptScope again;
    auto second = desk.dialog();
    second->show();
    QVERIFY2(again->verify(), qPrintable(again->problems()));
    QCOMPARE(second->rgrGrid->memModel()->rowCount(), 1);
    QCOMPARE(column(*second, 0, TfrmHZH110::colAgreeNo), b.agreeNo);
    QCOMPARE(column(*second, 0, TfrmHZH110::colCancelled), QStringLiteral("정상"));
    // The same recorder covers both dialogs, so the second dialog added one call and its data is
    // at index 1.
    QCOMPARE(proc.calls.size(), 2);
    QCOMPARE(proc.calls[1].value("ACARD_NO"), kCardB);
    QVERIFY(second->LiveLeft().isEmpty());
    QCOMPARE(desk.live(), 0);
    QCOMPARE(again->prints().size(), 2);
}

void TestHzh110::oneLiveApprovalAsksForNoCard()
{
    ScriptScope script;
    // Two actions for the two approvals. The cancellation recorded elsewhere uses none, as it
    // never reaches the terminal.
    Desk desk({QStringLiteral("approve"), QStringLiteral("approve")});
    QVERIFY(desk.terminal->port() > 0);
    const Approval gone = desk.approve(30000, kCardA);
    const Approval kept = desk.approve(40000, kCardB, 2);
    // The first was cancelled elsewhere; an EasyCheck row is no approval to cancel.
    desk.recordCancel(gone, kCardA, 30000);
    // Same bill and the same Y flags as a live card approval; NORMAL_AGREE_YN = N is what keeps it
    // out. If that test were dropped from the query, the count below would be 2 and the dialog
    // would try to cancel E0001.
    desk.db.insert("IA030MS", {{"SALE_DATE", kDay}, {"UPJANG_CODE", "2001"}, {"POS_NO", "01"}, {"BILL_NO", "1011D"},
                               {"PAY_SEQ", "9"}, {"SALE_YN", "Y"}, {"AGREE_YN", "Y"}, {"SALE_AMT", "5000"},
                               {"AGREE_NO", "E0001"}, {"NORMAL_AGREE_YN", "N"}});
    QCOMPARE(desk.live(), 1);
    desk.addVisit(kept.agreeDate);

    auto d = desk.dialog();
    d->show();
    QVERIFY2(script->verify(), qPrintable(script->problems()));   // no "준비" box
    QCOMPARE(d->rgrGrid->memModel()->rowCount(), 1);
    QCOMPARE(column(*d, 0, TfrmHZH110::colAgreeNo), kept.agreeNo);
    QCOMPARE(column(*d, 0, TfrmHZH110::colCardNo), kMaskedB);
    QCOMPARE(column(*d, 0, TfrmHZH110::colCancelled), QStringLiteral("정상"));
    QCOMPARE(desk.cancellations(), 1);
    QCOMPARE(desk.live(), 0);
    QVERIFY(d->LiveLeft().isEmpty());
    QCOMPARE(script->prints().size(), 2);
    QVERIFY(script->prints()[0].page(0).contains(QStringLiteral("2")));   // instalment months
}

// Printing into a folder: the desk's copy, then the customer's, each a file
// of its own (the two copies share their layout and print job name).
void TestHzh110::cancelSlipsAreTwoFilesOnADeskWithoutPrinter()
{
    PrintFolderScope printer;
    Desk desk({QStringLiteral("approve"), QStringLiteral("approve")});
    QVERIFY(desk.terminal->port() > 0);
    const Approval a = desk.approve(30000, kCardA);
    desk.addVisit(a.agreeDate);
    auto d = desk.dialog();
    d->show();
    QVERIFY2(printer->verify(), qPrintable(printer->problems()));
    QCOMPARE(desk.cancellations(), 1);
    QVERIFY2(printer.failures().isEmpty(), qPrintable(printer.failures().join(u'|')));
    const QStringList files = printer.files();
    // Both names end alike, so two files here prove that the second copy did not overwrite the
    // first.
    QCOMPARE(files.size(), 2);
    // Read back without spaces, which is why the slip's title is matched below as one word, unlike
    // in the tests that read the page model.
    const QStringList texts = printer.compactTexts();
    const QStringList copies{QStringLiteral("제출용"), QStringLiteral("고객용")};
    for (int i = 0; i < 2; ++i) {
        QVERIFY2(files[i].endsWith(QStringLiteral("-HAR110.pdf")), qPrintable(files.join(u' ')));
        QVERIFY2(texts[i].contains(QStringLiteral("신용카드취소전표")), qPrintable(texts[i]));
        QVERIFY2(texts[i].contains(copies[i]) && !texts[i].contains(copies[1 - i]), qPrintable(texts[i]));
        QVERIFY2(texts[i].contains(a.agreeNo), qPrintable(texts[i]));
    }
}

void TestHzh110::laterShowsAndPaintsDoNothing()
{
    ScriptScope script;
    Desk desk({QStringLiteral("approve"), QStringLiteral("approve")});
    QVERIFY(desk.terminal->port() > 0);
    desk.approve(30000, kCardA);
    auto d = desk.dialog();
    d->show();
    QCOMPARE(desk.cancellations(), 1);
    QCOMPARE(script->prints().size(), 2);

    // A window moved over it, minimised and restored, hidden and shown again.
    d->repaint();
    // Lets the waiting paint events be delivered; without it the repaint path might not run before
    // the counts are checked.
    QTest::qWait(0);
    d->showMinimized();
    d->showNormal();
    // Hiding and showing again gives the dialog a second show event, the case in which a pass not
    // limited to the first show would cancel and print again.
    d->hide();
    d->show();
    d->update();
    QCoreApplication::processEvents();
    QCOMPARE(desk.cancellations(), 1);
    QCOMPARE(script->prints().size(), 2);
    QCOMPARE(d->rgrGrid->memModel()->rowCount(), 1);
    QCOMPARE(column(*d, 0, TfrmHZH110::colCancelled), QStringLiteral("정상"));
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

void TestHzh110::slipThatFailsStopsNoCancellation_data()
{
    QTest::addColumn<bool>("throws");
    QTest::addColumn<QList<int>>("failing");   // print calls that fail, 1-based
    QTest::newRow("desk copy of the first refused") << false << QList<int>{1};
    QTest::newRow("every slip of the first throws") << true << QList<int>{1, 2};
}

void TestHzh110::slipThatFailsStopsNoCancellation()
{
    QFETCH(bool, throws);
    QFETCH(QList<int>, failing);
    PrinterScope printer;
    printer->failing = failing;
    printer->throws = throws;
    printer->expectInfo(kMaskedA + kPrepare);
    // One box for each failing print, all before the second card's box: the trouble stays with the
    // first card. A refused print raises the box in Printer itself, while a thrown one has to be
    // caught and shown by the code under test.
    for (int i = 0; i < failing.size(); ++i)
        printer->expectError(throws ? QStringLiteral("프린터 오류") : QStringLiteral("출력할 수 없습니다."));
    printer->expectInfo(kMaskedB + kPrepare);
    Desk desk({QStringLiteral("approve"), QStringLiteral("approve")});
    QVERIFY(desk.terminal->port() > 0);
    desk.approve(30000, kCardA);
    desk.approve(20000, kCardB);

    auto d = desk.dialog();
    d->show();
    QVERIFY2(printer->verify(), qPrintable(printer->problems()));
    QCOMPARE(desk.cancellations(), 2);
    QCOMPARE(desk.live(), 0);
    QVERIFY(d->LiveLeft().isEmpty());
    QCOMPARE(column(*d, 0, TfrmHZH110::colCancelled), QStringLiteral("정상"));
    QCOMPARE(column(*d, 1, TfrmHZH110::colCancelled), QStringLiteral("정상"));
    // Two slips for each of two cards, tried even when one failed. If the first exception skipped
    // the customer's copy, this would be 3. Of the 4, 3 are printed in the first row and 2 in the
    // second.
    QCOMPARE(printer->calls, 4);
    QCOMPARE(printer->prints().size(), 4 - failing.size());
}

void TestHzh110::unrecordedCancellationEndsThePass()
{
    ScriptScope script;
    // No box is expected for the second card, so a pass that went on to it would fail verify().
    script->expectInfo(kMaskedA + kPrepare);
    // Allowed rather than expected word for word, because the text holds an approval number that
    // is not known yet. Its parts are checked below.
    script->allow(QStringLiteral("error"));
    Desk desk({QStringLiteral("approve"), QStringLiteral("approve")});
    QVERIFY(desk.terminal->port() > 0);
    const Approval a = desk.approve(30000, kCardA);
    const Approval b = desk.approve(20000, kCardB);
    CardRowProc proc;
    // The approvals are already recorded, so call 1 is the cancellation of the first card.
    proc.failAt = 1;

    auto d = desk.dialog();
    d->show();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    const QStringList boxes = script->texts(QStringLiteral("error"));
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes[0].startsWith(kNotRecorded), qPrintable(boxes[0]));
    QVERIFY(boxes[0].contains(a.agreeNo));
    QVERIFY(boxes[0].contains(QStringLiteral("30,000")));
    QVERIFY(!boxes[0].contains(kCardA));

    // Refunded at the terminal, but nothing more is tried; both reported live.
    QCOMPARE(desk.cancellations(), 1);
    QCOMPARE(journalStates(desk.journal()).value(a.agreeNo), QChar(u'C'));
    QCOMPARE(desk.live(), 2);
    QVERIFY(script->prints().isEmpty());
    QCOMPARE(d->LiveLeft().size(), 2);
    QCOMPARE(d->LiveLeft()[0].AgreeNo, a.agreeNo);
    // This flag separates the two cases left live: the first card is refunded and lacks its
    // record, the second was never asked for.
    QVERIFY(d->LiveLeft()[0].CancelledAtTerminal);
    QCOMPARE(d->LiveLeft()[1].AgreeNo, b.agreeNo);
    QVERIFY(!d->LiveLeft()[1].CancelledAtTerminal);
    QCOMPARE(column(*d, 0, TfrmHZH110::colCancelled), QString());
}

void TestHzh110::cancellationSignatureKeepsTheMaskedNumber()
{
    ScriptScope script;
    Desk desk({QStringLiteral("approve"), QStringLiteral("approve")});
    QVERIFY(desk.terminal->port() > 0);
    const Approval a = desk.approve(60000, kCardA);
    // Set after the approval, so the pad takes part in the cancellation alone.
    gSignPadPort = 1;
    // The pad leaves the customer's signature of the cancellation in the program folder.
    const QString picture = desk.folder.file(QStringLiteral("sign.bmp"));
    // Runs after the terminal has answered but before the caller gets the result, so the picture
    // is in the folder by the time the dialog can look for it. Other request types leave no
    // picture.
    desk.afterAnswer = [&](const QByteArray& telegram) {
        if (field(telegram, kscat::ReqType) != QByteArray("0420"))
            return;
        QFile f(picture);
        if (f.open(QIODevice::WriteOnly))
            f.write(QByteArray("BM") + QByteArray(62, '\0'));
    };

    auto d = desk.dialog();
    d->show();
    gSignPadPort = 0;
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(column(*d, 0, TfrmHZH110::colCancelled), QStringLiteral("정상"));
    // Keyed to the cancellation's row, with the terminal's masked number.
    const QString paySeq = desk.db.scalar(
        QStringLiteral("SELECT PAY_SEQ FROM IA030MS WHERE ORG_AGREE_NO = :A AND SALE_AMT < 0"), {{"A", a.agreeNo}});
    // An empty sequence would make the count below look for a row that cannot match, hiding the
    // real cause: the cancellation row is missing.
    QVERIFY(!paySeq.isEmpty());
    QCOMPARE(desk.db.count(QStringLiteral("IA030DT")), 1);
    QCOMPARE(desk.db.count(QStringLiteral("IA030DT"), QStringLiteral("PAY_SEQ = :P AND SALE_YN = 'Y' AND BILL_NO = '1011D'"),
                           {{"P", paySeq}}),
             1);
    const QString signedCard = desk.db.scalar(QStringLiteral("SELECT CARD_NO FROM IA030DT"));
    QVERIFY2(signedCard.startsWith(QStringLiteral("9999-99**")), qPrintable(signedCard));
    // The picture is removed once stored, so it cannot be taken for the signature of the next
    // card.
    QVERIFY(!QFile::exists(picture));
}

void TestHzh110::billWithoutApprovalsDoesNothing()
{
    ScriptScope script;
    Desk desk({});
    QVERIFY(desk.terminal->port() > 0);
    auto d = desk.dialog();
    d->show();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(d->rgrGrid->memModel()->rowCount(), 0);
    // With no approvals on the bill nothing may go to the terminal, not even a request that it
    // would refuse.
    QVERIFY(desk.sent.isEmpty());
    QVERIFY(d->LiveLeft().isEmpty());
    QVERIFY(d->ListedAll());
    QVERIFY(script->prints().isEmpty());
    QCOMPARE(d->windowTitle(), QStringLiteral("신용카드 정보[승인취소]"));
    QCOMPARE(d->objectName(), QStringLiteral("frmHZH110"));
}

void TestHzh110::openTransactionCancelsNothing()
{
    ScriptScope script;
    script->expectError(QStringLiteral("카드 승인 내역은 트랜잭션 안에서 기록할 수 없습니다."));
    Desk desk({QStringLiteral("approve")});
    QVERIFY(desk.terminal->port() > 0);
    const Approval a = desk.approve(30000, kCardA);
    // Opened after the approval was recorded, so the approval's row is not part of it and outlives
    // the rollback.
    desk.db.dm().startTransaction(QStringLiteral("caller"));
    auto d = desk.dialog();
    d->show();
    // Done before the checks: a failing check returns at once and would otherwise leave the
    // transaction open while the desk is taken down.
    desk.db.dm().rollback();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // The refusal has to come before the telegram. A refund made first could not be recorded
    // inside the caller's transaction, and a rollback would lose its row while the money had gone
    // back.
    QCOMPARE(desk.cancellations(), 0);
    QCOMPARE(desk.live(), 1);
    QCOMPARE(d->LiveLeft().size(), 1);
    QCOMPARE(d->LiveLeft()[0].AgreeNo, a.agreeNo);
}

QTEST_MAIN(TestHzh110)
#include "tst_hzh110.moc"
