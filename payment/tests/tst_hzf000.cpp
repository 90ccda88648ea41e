// The payment-entry frame in a dialog of its own, against the stand-in
// terminal service in the program folder and a fresh database: card
// approvals with their rows and signatures, refusals, cancellations with
// their slip, an approval the database does not take, and the entries of
// the other kinds.
#include "support/StandIns.h"
#include "HZF000.h"

#include "CardEngine.h"
#include "KscatLayout.h"

#include "support/CardTerminalFixture.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"

#include "Cp949.h"
#include "DataModule.h"
#include "Errors.h"
#include "GolfQueries.h"
#include "GolfRuntime.h"
#include "ProcedureRegistry.h"
#include "ResortDb.h"
#include "Runtime.h"
#include "cardterm/CardTermClient.h"
#include "rg/MemGridModel.h"
#include "rg/RgCodeCombo.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "rg/RgNumEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace cardtest;
using PayKind = TfamHZF000::PayKind;

namespace {

const QString kDay = QStringLiteral("20260506");
// Locker 101, sequence 1 and bill kind D, the values FrameDesk puts into the frame, joined into
// one number.
const QString kBill = QStringLiteral("1011D");
const QString kCancelQuestion = QStringLiteral("선택하신 신용카드건을 승인취소 하시겠습니까?");
const QString kApprovalSignWarning =
    QStringLiteral("주의\r\r\r\r신용카드 승인 후 전자서명 자료를 등록하지 못했습니다.\r\r고객에게 서명받으세요.");


// The card-row procedure, recording its calls; the call numbered failAt
// fails before it writes, `after` runs once it has written.
struct CardRowProc {
    QList<QHash<QString, QString>> calls;
    // Counted from 1. At 0 no call fails, because a call is recorded before the comparison and the
    // size is then at least 1.
    int failAt = 0;
    // Runs inside the procedure, so the frame has not yet learned that its row was stored.
    std::function<void()> after;
    // Has to stay the last member: wrap() hands out a lambda that uses the members above, and the
    // override must be gone before they are. The lambda keeps this, so the struct must not be
    // copied or moved.
    ProcedureRegistry::Override scope{wrap()};

    // Puts a recording body around the registered one. The inner body is copied into the capture
    // first, so the new body calls the old one and not itself.
    ProcedureDef wrap()
    {
        ProcedureDef def = standins::procedure(QStringLiteral("PR_HZI010_03"));
        def.body = [this, body = def.body](QSqlDatabase& db, const QHash<QString, QString>& in,
                                           QHash<QString, QString>& out) {
            calls.append(in);
            if (calls.size() == failAt)
                throw DbError(QStringLiteral("연결이 끊어졌습니다"));
            body(db, in, out);
            if (after)
                after();
        };
        return def;
    }
};

// Cuts one field out of a telegram by the position and width of the layout. The result keeps its
// padding, so callers compare with zeros or spaces included, or trim it.
QByteArray field(const QByteArray& telegram, kscat::Field f)
{
    return telegram.mid(f.offset(), f.width);
}

// The frame in a dialog with a default button that Enter and Esc must never reach.
struct FrameDesk {
    // Members go in reverse order, so the dialog, and the frame it owns, is destroyed while the
    // database, the folder and the recorder still exist.
    TestRuntime runtime;
    TestDb db;
    ProgramFolder folder;
    QList<QByteArray> sent;
    // Stands in front of the terminal call: it keeps a copy of the telegram and passes the call on
    // unchanged, so the terminal still gives the answer. The tests read from sent what really went
    // out and how often.
    KscatEntryOverride recorder{[this](char* reply, const char* address, int port, const char* telegram, int length,
                                       int reserved, int timeoutMs) {
        // Copies length bytes at once, because the buffer belongs to the caller and may be used
        // again after the call.
        sent.append(QByteArray(telegram, length));
        return cardterm::KSCATApproval(reply, address, port, telegram, length, reserved, timeoutMs);
    }};
    QDialog host;
    QPushButton* ok = nullptr;
    int okClicks = 0;
    TfamHZF000* frame = nullptr;

    // Sets the globals before the frame is built, then shows the dialog and gives the frame a
    // visit with 100,000 to pay. The sums in the tests count down from that amount.
    FrameDesk()
    {
        gExePath = folder.path();
        gCardTid = QStringLiteral("DEMO0001");
        // No pad by default. A test that wants a signature sets the port to 1 after building the
        // desk, since this line would undo an earlier setting.
        gSignPadPort = 0;
        gReceiptRemark1 = QStringLiteral("하늬골프클럽 대표 홍길동");
        db.setSetting(QStringLiteral("PROTECT_KEY"), QStringLiteral("frame-key"));
        auto* layout = new QVBoxLayout(&host);
        frame = new TfamHZF000(&host);
        layout->addWidget(frame);
        ok = new QPushButton(QStringLiteral("확인"), &host);
        // In a QDialog an Enter that no widget takes clicks the default button. okClicks therefore
        // shows whether the frame let a key through.
        ok->setDefault(true);
        layout->addWidget(ok);
        QObject::connect(ok, &QPushButton::clicked, [this] { ++okClicks; });
        host.resize(900, 520);
        host.show();
        host.activateWindow();
        // The tests compare QApplication::focusWidget(), which needs an active window. A desktop
        // that does not activate the dialog shows up as failed focus checks, and this warning
        // tells why.
        if (!QTest::qWaitForWindowActive(&host))
            qWarning("the dialog did not become active");
        frame->SaleDate = kDay;
        frame->LockerNo = QStringLiteral("101");
        frame->LockerSeq = QStringLiteral("1");
        frame->BillKind = QStringLiteral("D");
        frame->SetPayAmounts(100000, 0);
    }
    // These globals outlast the desk, so they are put back for the next test.
    ~FrameDesk()
    {
        gCardTid.clear();
        gSignPadPort = 0;
        gReceiptRemark1.clear();
    }

    // Sends the text key by key, so the edit's own handling of typed input runs, which setText
    // would skip. A line edit is emptied first; any other widget gets the keys added to what it
    // holds.
    void typeInto(QWidget* w, const QString& text)
    {
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->clear();
        QTest::keyClicks(w, text);
    }
    void enter(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }
    // The clerk's way: card kind, amount, Enter, instalment, Enter.
    void payByCard(const QString& amount, const QString& months = QStringLiteral("0"))
    {
        // The Enter in the amount moves on to the instalment; the Enter there sends the request to
        // the terminal. When this returns, the approval, the stored row and any boxes are over and
        // done.
        frame->SelectKind(PayKind::Card);
        typeInto(frame->wneCardAmt, amount);
        enter(frame->wneCardAmt);
        typeInto(frame->wneCardHalbuMonth, months);
        enter(frame->wneCardHalbuMonth);
    }
    // Counts rows, not payments: a cancellation is a row of its own, so an approval taken back
    // counts 2 here and 0 in liveApprovals().
    int cardRows() { return db.count(QStringLiteral("IA030MS")); }
    int liveApprovals()
    {
        return GetCardApprovalCount(kDay, QStringLiteral("101"), QStringLiteral("1"), QStringLiteral("D"));
    }
    QString journal() const { return folder.file(QStringLiteral("journal")); }
    // The log is named after the day of the program's clock, not after kDay, and is written in
    // CP949, so it is decoded before a search.
    QString dayLog() const
    {
        return cp949::toUnicode(
            readFile(folder.file(u"log/"_qs + appclock::now().toString(u"yyyyMMdd"_qs) + u".log"_qs)));
    }
};

// Two rooms of one building: A101 with a guest in house and A102 already checked out. The tests
// choose building A and type 101 or 102, so the building letter and the typed number together must
// find the room.
void addHotel(TestDb& db)
{
    db.insert("JA010MS", {{"UPJANG_CODE", "3001"}, {"UPJANG_NAME", "하늬호텔"}});
    db.insert("DZ021MS", {{"UPJANG_CODE", "3001"}, {"DONG_GUBUN", "A"}, {"EXIST_ROOM", "Y"}, {"DONG_NAME", "본관"}});
    for (const auto& [rsv, room, out] : {std::tuple{"R0001", "A101", "N"}, std::tuple{"R0002", "A102", "Y"}})
        db.insert("DA010MS", {{"UPJANG_CODE", "3001"}, {"RSV_NO", rsv}, {"MANAGE_NO", "01"}, {"ROOM_NO", room},
                              {"OUT_YN", out}, {"MEMBER_NO", "1000012301"}, {"MEMBER_NAME", "김회원"},
                              {"GUEST_NAME", "이투숙"}, {"CHECKIN_DATE", "20260505"}, {"CHECKOUT_DATE", "20260507"},
                              {"MOBILE_TEL", "010-1234-5678"}});
    // Charges of R0001 for this menu go to another reservation, R9001. The frame has to pick that
    // up as RoomInfo.ToRsvNo.
    db.insert("DA050DT", {{"UPJANG_CODE", "3001"}, {"RSV_NO", "R0001"}, {"MANAGE_NO", "01"}, {"MENU_CODE", "2001"},
                          {"TO_UPJANG_CODE", "3001"}, {"TO_RSV_NO", "R9001"}, {"TO_MANAGE_NO", "02"}});
}

// ITEM2 sorts the two kinds by gubun: 201 is listed under the one the frame starts with, 101 under
// "Y". For 201, ITEM6 is the 50,000 the frame fills in as amount and ITEM7 the number it shows.
void addVouchers(TestDb& db)
{
    db.insert("ZX010MS", {{"HEAD", "K0006"}, {"DETAIL", "201"}, {"DETAIL_NAME", "제휴 골프상품권"}, {"SORT_SEQ", "1"},
                          {"ITEM1", "Y"}, {"ITEM2", "N"}, {"ITEM6", "50000"}, {"ITEM7", "2010000000"}});
    db.insert("ZX010MS", {{"HEAD", "K0006"}, {"DETAIL", "101"}, {"DETAIL_NAME", "하늬 그린피상품권"},
                          {"SORT_SEQ", "2"}, {"ITEM1", "Y"}, {"ITEM2", "Y"}, {"ITEM6", "200000"}, {"ITEM7", "101"}});
}

// A script that runs a look whenever an error box comes, installed for the scope.
struct Watching : ScriptedInteraction {
    // Called before the box is recorded, so a test can look at the frame exactly as it is when the
    // clerk would see the message.
    std::function<void()> onError;
    void error(const QString& text) override
    {
        if (onError)
            onError();
        ScriptedInteraction::error(text);
    }
};
struct WatchingScope {
    // Has to come before previous, whose initialiser uses it. The unique_ptr given to
    // setInteraction owns the object; this pointer is for access and ends with the scope.
    Watching* script = new Watching;
    std::unique_ptr<Interaction> previous = setInteraction(std::unique_ptr<Interaction>(script));
    // Putting the earlier interaction back also returns the Watching object, which is destroyed
    // here as the unused result.
    ~WatchingScope() { setInteraction(std::move(previous)); }
};

} // namespace

// Each test builds a FrameDesk and drives the frame through its widgets. Card tests start a
// Terminal with the answers it shall give, then compare the telegrams, the rows in the database,
// the grid and the boxes. The script is set up before the desk, so it is already in place when the
// frame is built.
class TestHzf000 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void approvalWithPadRecordsCardAndSignature();
    void rowComesBeforeTheSignature();
    void declineThenEnterAsksAgain();
    void cancelSendsItAndPrintsTheCustomerCopy();
    void refusedCancellationChangesNothing();
    void unrecordedApprovalIsTakenBack_data();
    void unrecordedApprovalIsTakenBack();
    void entryCases_data();
    void entryCases();
    void markersDeleteAfterYesOnly();
    void keysMoveThroughTheKinds();
    void hiddenKindsAreSkipped();
};

void TestHzf000::initTestCase()
{
    // When this fails, Qt Test runs none of the tests, which leaves one clear message instead of a
    // series of failed connections.
    QVERIFY2(QFile::exists(standInProgram()), qPrintable(standInProgram() + QStringLiteral(" is not built")));
    ProcedureRegistry::add(standins::procedure(QStringLiteral("PR_HZI010_03")));
}

void TestHzf000::approvalWithPadRecordsCardAndSignature()
{
    ScriptScope script;
    FrameDesk desk;
    // One answer per request, in the order the requests come in.
    Terminal terminal(desk.folder, {QStringLiteral("approve")});
    QVERIFY(terminal.port() > 0);
    gSignPadPort = 1;

    desk.payByCard(QStringLiteral("60000"), QStringLiteral("3"));
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(desk.sent.size(), 1);
    // Amounts go out as twelve digits with leading zeros, instalments as two: 60000 becomes
    // 000000060000 and 3 becomes 03.
    QCOMPARE(field(desk.sent[0], kscat::ReqAmount), QByteArray("000000060000"));
    QCOMPARE(field(desk.sent[0], kscat::ReqInstalment), QByteArray("03"));

    // The card row, committed at once, and its picture.
    auto other = desk.db.openAnotherDesk();
    SqlQuery q(other.get());
    // The picture row shares date, shop, desk, bill and pay sequence with the card row. One joined
    // row therefore proves that both were stored and belong together, and the second connection
    // shows that they are committed.
    q.setSql(QStringLiteral("SELECT M.PAY_SEQ, M.SALE_AMT, M.AGREE_NO, M.HALBU_MONTH, M.NORMAL_AGREE_YN,"
                            " FN_ZA010MS_04(M.CARD_NO) AS CARD_NO, D.SIGN_IMAGE, D.CARD_NO AS SIGN_CARD_NO"
                            " FROM IA030MS M JOIN IA030DT D ON D.SALE_DATE = M.SALE_DATE"
                            " AND D.UPJANG_CODE = M.UPJANG_CODE AND D.POS_NO = M.POS_NO AND D.BILL_NO = M.BILL_NO"
                            " AND D.PAY_SEQ = M.PAY_SEQ"
                            " WHERE M.SALE_DATE = :D AND M.BILL_NO = :B AND D.SALE_YN = 'Y'"));
    q.setParam(QStringLiteral("D"), kDay);
    q.setParam(QStringLiteral("B"), kBill);
    q.open();
    QCOMPARE(q.recordCount(), 1);
    QCOMPARE(q.field(QStringLiteral("SALE_AMT")).toLongLong(), 60000);
    QCOMPARE(q.field(QStringLiteral("HALBU_MONTH")), QStringLiteral("3"));
    QCOMPARE(q.field(QStringLiteral("NORMAL_AGREE_YN")), QStringLiteral("Y"));
    // "BM" are the first two bytes of a bitmap file, so the picture itself was stored and not its
    // name.
    QVERIFY(q.fieldBytes(QStringLiteral("SIGN_IMAGE")).startsWith("BM"));
    const QString cardNo = q.field(QStringLiteral("CARD_NO"));
    const QString agreeNo = q.field(QStringLiteral("AGREE_NO"));
    // The picture row carries the card number in plain comparison with the decoded one of the card
    // row, so the two cannot belong to different cards.
    QCOMPARE(q.field(QStringLiteral("SIGN_CARD_NO")), cardNo);
    q.close();
    QVERIFY2(!QFile::exists(desk.folder.file(QStringLiteral("sign.bmp"))), "stored pictures are deleted");

    // The row as the saves read it, and the totals.
    const MemGridModel* cards = desk.frame->rgrCard->memModel();
    QCOMPARE(cards->rowCount(), 1);
    QCOMPARE(cards->cell(0, TfamHZF000::colCardNo), cardNo);
    // The number is masked already when it reaches the grid and the database.
    QVERIFY(cardNo.startsWith(QStringLiteral("9999-99**")));
    QCOMPARE(cards->cell(0, TfamHZF000::colSaleAmt), QStringLiteral("60000"));
    QCOMPARE(cards->cell(0, TfamHZF000::colHalbuMonth), QStringLiteral("3"));
    QCOMPARE(cards->cell(0, TfamHZF000::colAgreeNo), agreeNo);
    QCOMPARE(cards->cell(0, TfamHZF000::colCardJoinNo), QStringLiteral("SIMULATOR"));
    QCOMPARE(cards->cell(0, TfamHZF000::colNormalAgreeYn), QStringLiteral("Y"));
    QCOMPARE(cards->cell(0, TfamHZF000::colAgreeDate).size(), 8);
    // Empty for an approval; a cancellation names here the approval it takes back.
    QCOMPARE(cards->cell(0, TfamHZF000::colOrgAgreeNo), QString());
    QCOMPARE(desk.frame->wnlCardAmt->value(), 60000);
    QCOMPARE(desk.frame->wnlPayIpgumAmt->value(), 60000);
    // 100,000 due less 60,000 paid leaves 40,000 open.
    QCOMPARE(desk.frame->wnlPayNoAmt->value(), 40000);
    QCOMPARE(desk.frame->rgrCard->footerText(TfamHZF000::colSaleAmt), QStringLiteral("60,000"));
    QVERIFY(desk.frame->HasApprovedCards());
    QCOMPARE(desk.liveApprovals(), 1);
    // Ready for the next card.
    QCOMPARE(desk.frame->CardInfo.SaleAmt, 0);
    QCOMPARE(desk.frame->CardInfo.AgreeNo, QString());
    QCOMPARE(desk.frame->wneCardAmt->value(), 0);
    QCOMPARE(QApplication::focusWidget(), desk.frame->wneCardAmt);
    QCOMPARE(desk.okClicks, 0);
    // Not even the masked number may appear in the log.
    QVERIFY(!desk.dayLog().contains(cardNo));
}

void TestHzf000::rowComesBeforeTheSignature()
{
    // A plain script could only tell that the warning came. This one also looks at the grid at
    // that moment, which is what the order of steps is judged by.
    WatchingScope watching;
    Watching* script = watching.script;
    script->expectError(kApprovalSignWarning);
    FrameDesk desk;
    Terminal terminal(desk.folder, {QStringLiteral("approve")});
    QVERIFY(terminal.port() > 0);
    gSignPadPort = 1;
    // The picture goes missing once the card row is written: its insert fails.
    CardRowProc proc;
    // -1 is a count the grid never gives, so it shows if a hook did not run.
    int rowsAtRecord = -1;
    int rowsAtWarning = -1;
    // Runs when the card row is written but the frame is still waiting for the procedure. The grid
    // must be empty at this point, and the picture is taken away before the frame comes to store
    // it.
    proc.after = [&] {
        rowsAtRecord = desk.frame->rgrCard->memModel()->rowCount();
        QFile::remove(desk.folder.file(QStringLiteral("sign.bmp")));
    };
    script->onError = [&] { rowsAtWarning = desk.frame->rgrCard->memModel()->rowCount(); };

    desk.payByCard(QStringLiteral("60000"));
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // Recorded first, then the row, then the signature's warning; the approval stands.
    QCOMPARE(rowsAtRecord, 0);
    // The row stands in the grid before the warning opens, so the clerk sees the payment behind
    // the box.
    QCOMPARE(rowsAtWarning, 1);
    QCOMPARE(desk.frame->rgrCard->memModel()->rowCount(), 1);
    QCOMPARE(desk.cardRows(), 1);
    // A lost signature does not undo the payment: the card row stays, no picture row exists, and
    // the amount counts as paid.
    QCOMPARE(desk.db.count(QStringLiteral("IA030DT")), 0);
    QCOMPARE(desk.frame->wnlCardAmt->value(), 60000);
}

void TestHzf000::declineThenEnterAsksAgain()
{
    ScriptScope script;
    script->expectError(QStringLiteral("8001\r한도초과\r잔액부족"));
    FrameDesk desk;
    // The answer's parts become the lines of the box: 8001 and the two texts split at the bar,
    // joined by carriage returns.
    Terminal terminal(desk.folder, {QStringLiteral("decline 8001 한도초과|잔액부족"), QStringLiteral("approve")});
    QVERIFY(terminal.port() > 0);

    desk.payByCard(QStringLiteral("30000"), QStringLiteral("2"));
    QCOMPARE(desk.sent.size(), 1);
    QCOMPARE(desk.cardRows(), 0);
    QCOMPARE(desk.frame->rgrCard->memModel()->rowCount(), 0);
    QCOMPARE(desk.frame->wnlCardAmt->value(), 0);
    QCOMPARE(desk.frame->wnlPayNoAmt->value(), 100000);
    // The instalment is cleared and keeps the focus; the amount stays.
    QCOMPARE(desk.frame->wneCardHalbuMonth->value(), 0);
    QCOMPARE(QApplication::focusWidget(), desk.frame->wneCardHalbuMonth);
    QCOMPARE(desk.frame->CardInfo.SaleAmt, 30000);

    // One Enter is enough to ask again. The amount comes from the entry kept in CardInfo, so the
    // second telegram carries the 30,000 without new typing.
    desk.enter(desk.frame->wneCardHalbuMonth);
    QCOMPARE(desk.sent.size(), 2);
    // 0200 is the type of an approval request; a cancellation goes out as 0420.
    QCOMPARE(field(desk.sent[1], kscat::ReqType), QByteArray("0200"));
    QCOMPARE(field(desk.sent[1], kscat::ReqAmount), QByteArray("000000030000"));
    QCOMPARE(desk.cardRows(), 1);
    QCOMPARE(desk.frame->rgrCard->memModel()->rowCount(), 1);
    QCOMPARE(desk.frame->wnlPayNoAmt->value(), 70000);
    QCOMPARE(desk.okClicks, 0);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

void TestHzf000::cancelSendsItAndPrintsTheCustomerCopy()
{
    ScriptScope script;
    script->expectYesNo(kCancelQuestion, true);
    FrameDesk desk;
    // With no answers listed the terminal approves, here both the payment and its cancellation.
    Terminal terminal(desk.folder, {});
    QVERIFY(terminal.port() > 0);
    desk.payByCard(QStringLiteral("60000"));
    const MemGridModel* cards = desk.frame->rgrCard->memModel();
    QCOMPARE(cards->rowCount(), 1);
    // Number, date and card are read now, because the cancellation removes the row from the grid.
    const QString agreeNo = cards->cell(0, TfamHZF000::colAgreeNo);
    const QString agreeDate = cards->cell(0, TfamHZF000::colAgreeDate);
    const QString cardNo = cards->cell(0, TfamHZF000::colCardNo);

    // The row marker, as the clerk clicks it.
    QHeaderView* markers = desk.frame->rgrCard->verticalHeader();
    QVERIFY(markers->isVisible());
    QCOMPARE(cards->headerData(0, Qt::Vertical).toString(), QStringLiteral("취소"));
    // Raises the header's signal directly, which runs the same connected code as a click on the
    // marker of row 0.
    emit markers->sectionClicked(0);
    QVERIFY2(script->verify(), qPrintable(script->problems()));

    QCOMPARE(desk.sent.size(), 2);
    QCOMPARE(field(desk.sent[1], kscat::ReqType), QByteArray("0420"));
    // The approval number is filled up with spaces to twelve characters.
    QCOMPARE(field(desk.sent[1], kscat::ReqCancelNo), agreeNo.toLatin1().leftJustified(12, ' '));
    // The terminal takes the date without the century: 20260506 would go out as 260506.
    QCOMPARE(field(desk.sent[1], kscat::ReqCancelDate), agreeDate.mid(2).toLatin1());
    QCOMPARE(field(desk.sent[1], kscat::ReqAmount), QByteArray("000000060000"));
    const QHash<QString, QChar> states = journalStates(desk.journal());
    // The terminal's journal has C for an approval taken back and L for one that still stands.
    QCOMPARE(states.value(agreeNo), QChar(u'C'));

    // The negative row pairs with the approval: nothing live is left.
    QCOMPARE(desk.cardRows(), 2);
    // The telegram carries the amount as positive, the stored row as -60,000. The row is found by
    // the approval number it names in ORG_AGREE_NO.
    QCOMPARE(desk.db.scalar(QStringLiteral("SELECT SALE_AMT FROM IA030MS WHERE ORG_AGREE_NO = :A"), {{"A", agreeNo}})
                 .toLongLong(),
             -60000);
    QCOMPARE(desk.liveApprovals(), 0);
    QCOMPARE(cards->rowCount(), 0);
    QVERIFY(!desk.frame->HasApprovedCards());
    QCOMPARE(desk.frame->wnlCardAmt->value(), 0);
    QCOMPARE(desk.frame->wnlPayNoAmt->value(), 100000);
    QCOMPARE(QApplication::focusWidget(), desk.frame->wneCardAmt);

    // The customer's copy of the cancel slip.
    QCOMPARE(script->prints().size(), 1);
    const Page& slip = script->prints().first().page(0);
    QVERIFY(slip.contains(QStringLiteral("고객용")));
    QVERIFY(slip.contains(QStringLiteral("신용카드 취소전표")));
    QVERIFY2(slip.contains(cardNo), qPrintable(slip.texts().join(u'|')));
    QVERIFY(slip.contains(QStringLiteral("60,000")));
    QVERIFY(slip.contains(QStringLiteral("SIMULATOR")));
    // Only the customer's copy is printed; the copy to be handed in must not be on it.
    QVERIFY(!slip.contains(QStringLiteral("제출용")));
}

void TestHzf000::refusedCancellationChangesNothing()
{
    ScriptScope script;
    FrameDesk desk;
    Terminal terminal(desk.folder, {QStringLiteral("approve"), QStringLiteral("decline 7001 취소 거절|원승인 없음")});
    QVERIFY(terminal.port() > 0);
    desk.payByCard(QStringLiteral("20000"));
    // Set after the payment, which asks nothing. The answers are used in this order: No for the
    // first call, Yes for the second.
    script->expectYesNo(kCancelQuestion, false);
    script->expectYesNo(kCancelQuestion, true);
    script->expectError(QStringLiteral("7001\r취소 거절\r원승인 없음"));

    desk.frame->CancelCardRow(0);   // No: the terminal is not asked
    QCOMPARE(desk.sent.size(), 1);
    desk.frame->CancelCardRow(0);   // Yes, refused there
    QCOMPARE(desk.sent.size(), 2);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // The approval still stands at the terminal, so row, count and amount must stay and no slip
    // may be printed. Removing the row here would lose a payment the customer has been charged
    // for.
    QCOMPARE(desk.frame->rgrCard->memModel()->rowCount(), 1);
    QCOMPARE(desk.cardRows(), 1);
    QCOMPARE(desk.liveApprovals(), 1);
    QCOMPARE(desk.frame->wnlCardAmt->value(), 20000);
    QVERIFY(script->prints().isEmpty());
}

void TestHzf000::unrecordedApprovalIsTakenBack_data()
{
    // Two ways for an approval to stay without a row: the procedure raises an error, or a
    // transaction of the caller is open, in which the row could not be committed at once.
    QTest::addColumn<QString>("fault");        // "procedure" fails, or a "transaction" is open
    QTest::addColumn<QString>("cancellation"); // the terminal's answer to it
    QTest::newRow("record fails, taken back") << "procedure" << "approve";
    QTest::newRow("inside a transaction, taken back") << "transaction" << "approve";
    QTest::newRow("record fails, take-back refused") << "procedure" << "decline 7001 취소 거절|원승인 없음";
}

void TestHzf000::unrecordedApprovalIsTakenBack()
{
    QFETCH(QString, fault);
    QFETCH(QString, cancellation);
    const bool takenBack = cancellation == QStringLiteral("approve");
    ScriptScope script;
    // The number of boxes depends on the case, so errors are let through here and their texts are
    // checked one by one at the end.
    script->allow(QStringLiteral("error"));
    FrameDesk desk;
    Terminal terminal(desk.folder, {QStringLiteral("approve"), cancellation});
    QVERIFY(terminal.port() > 0);
    CardRowProc proc;
    // failAt 1 hits the first call, the one for the approval. In the other case the procedure
    // would work, and the open transaction is the obstacle.
    if (fault == QStringLiteral("procedure"))
        proc.failAt = 1;
    else
        desk.db.dm().startTransaction(QStringLiteral("host"));

    desk.payByCard(QStringLiteral("30000"));
    // The transaction is ended before the rows are counted; in the procedure case none is open.
    if (desk.db.dm().inTransaction())
        desk.db.dm().rollback();

    // Asked to take it back at once, by its own number and date.
    QCOMPARE(desk.sent.size(), 2);
    QCOMPARE(field(desk.sent[1], kscat::ReqType), QByteArray("0420"));
    // The frame no longer holds the approval number, so it is taken from the cancellation
    // telegram, without its padding. It is then the key for the journal and for the text of the
    // box.
    const QString agreeNo = QString::fromLatin1(field(desk.sent[1], kscat::ReqCancelNo)).trimmed();
    QVERIFY(!agreeNo.isEmpty());
    QCOMPARE(field(desk.sent[1], kscat::ReqAmount), QByteArray("000000030000"));
    // Nothing in the frame or the database stands for it.
    QCOMPARE(desk.frame->rgrCard->memModel()->rowCount(), 0);
    QCOMPARE(desk.cardRows(), 0);
    QCOMPARE(desk.frame->wnlCardAmt->value(), 0);
    // The entry is cleared even when the terminal refuses, so the next Enter cannot carry the old
    // approval along.
    QCOMPARE(desk.frame->CardInfo.AgreeNo, QString());
    QCOMPARE(desk.frame->wneCardAmt->value(), 0);

    const QStringList boxes = script->texts(QStringLiteral("error"));
    // A refused take-back leaves the approval live at the terminal, although nothing here stands
    // for it. That is why the second box has to name its number and amount.
    QCOMPARE(journalStates(desk.journal()).value(agreeNo), takenBack ? QChar(u'C') : QChar(u'L'));
    if (takenBack) {
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes[0].startsWith(QStringLiteral("신용카드 승인 내역을 저장하지 못하여 단말기 승인을 취소하였습니다.")),
                 qPrintable(boxes[0]));
    } else {
        // The terminal's refusal, then the approval the clerk must take back by hand.
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes[0], QStringLiteral("7001\r취소 거절\r원승인 없음"));
        QVERIFY2(boxes[1].contains(QStringLiteral("승인번호 : ") + agreeNo), qPrintable(boxes[1]));
        QVERIFY2(boxes[1].contains(QStringLiteral("승인금액 : 30,000원")), qPrintable(boxes[1]));
    }
    // 9999-99 is how the terminal's card number begins; no part of it may show in a box.
    for (const QString& box : boxes)
        QVERIFY(!box.contains(QStringLiteral("9999-99")));
}

void TestHzf000::entryCases_data()
{
    QTest::addColumn<QString>("entry");
    // The part before the tab chooses between an error box and an information box, the part after
    // it is the text.
    QTest::addColumn<QString>("box");        // "kind\ttext", empty: no box
    QTest::addColumn<int>("rows");           // rows of the kind's grid
    QTest::addColumn<qint64>("kindAmount");  // the kind's amount label
    QTest::addColumn<qint64>("open");        // wnlPayNoAmt (100,000 due)
    // 3 x 50,000 = 150,000 against 100,000 due. Paying too much is not stopped at entry; the open
    // amount just goes to -50,000.
    QTest::newRow("three vouchers") << "vouchers" << "" << 3 << qint64(150000) << qint64(-50000);
    QTest::newRow("overpaying in cash") << "cash" << "" << 0 << qint64(120000) << qint64(-20000);
    // 50,000 from the card and 20,000 in cash beside it both count as cash: 70,000.
    QTest::newRow("prepaid card, 16 characters") << "prepaid16" << "" << 0 << qint64(70000) << qint64(30000);
    QTest::newRow("prepaid card, 15 characters")
        << "prepaid15" << "error\t선불카드 번호가 올바르지 않습니다. 확인바랍니다" << 0 << qint64(0) << qint64(100000);
    QTest::newRow("EasyCheck") << "easycheck" << "" << 1 << qint64(20000) << qint64(80000);
    QTest::newRow("EasyCheck without valid-thru")
        << "easycheck-no-thru" << "error\t유효기간을(를) 먼저 입력하십시오." << 0 << qint64(0) << qint64(100000);
    QTest::newRow("EasyCheck without approval number")
        << "easycheck-no-agree" << "error\t승인번호을(를) 먼저 입력하십시오." << 0 << qint64(0) << qint64(100000);
    QTest::newRow("room in house") << "room-in" << "" << 0 << qint64(40000) << qint64(60000);
    // The room is refused but the 40,000 typed before it stays in the sum, so the clerk need only
    // correct the room.
    QTest::newRow("room checked out")
        << "room-out" << "info\t선택하신 객실은 재실중이 아닙니다" << 0 << qint64(40000) << qint64(60000);
    QTest::newRow("voucher without amount")
        << "own-voucher" << "info\t발행금액이 존재하지 않습니다" << 0 << qint64(0) << qint64(100000);
}

void TestHzf000::entryCases()
{
    QFETCH(QString, entry);
    QFETCH(QString, box);
    QFETCH(int, rows);
    QFETCH(qint64, kindAmount);
    QFETCH(qint64, open);
    ScriptScope script;
    // section() from field 1 on returns everything behind the first tab.
    if (box.startsWith(QStringLiteral("error\t")))
        script->expectError(box.section(u'\t', 1));
    else if (box.startsWith(QStringLiteral("info\t")))
        script->expectInfo(box.section(u'\t', 1));
    FrameDesk desk;
    addHotel(desk.db);
    addVouchers(desk.db);
    TfamHZF000* f = desk.frame;
    // Stays null for the kinds without a grid, and the row count is then not checked.
    RgGrid* grid = nullptr;
    RgNumLabel* amount = nullptr;
    QWidget* focusAfter = nullptr;

    if (entry == QStringLiteral("vouchers") || entry == QStringLiteral("own-voucher")) {
        grid = f->rgrTiket;
        amount = f->wnlTiketAmt;
        f->SelectKind(PayKind::Tiket);
        QCOMPARE(QApplication::focusWidget(), f->cboTiketGubun);
        if (entry == QStringLiteral("own-voucher")) {
            // The value is set by code and the change handler is called by hand afterwards, as a
            // choice made by the clerk would do. Without that call the list of voucher kinds would
            // not follow the new gubun.
            f->cboTiketGubun->setValue(QStringLiteral("Y"));
            f->cboTiketGubunChange();
            QVERIFY(!f->edtTiketNo->isReadOnly());
        }
        const int index = f->cboTiketKind->indexOfValue(entry == QStringLiteral("vouchers") ? QStringLiteral("201")
                                                                                             : QStringLiteral("101"));
        QVERIFY(index >= 0);
        QCOMPARE(f->cboTiketKind->count(), 1);   // only the kinds of the gubun
        f->cboTiketKind->setItemIndex(index);
        f->cboTiketKindChange();
        if (entry == QStringLiteral("vouchers")) {
            // A kind of this gubun has one fixed number, filled in and locked. For gubun "Y" the
            // clerk types the number of the single voucher, so the field is open.
            QVERIFY(f->edtTiketNo->isReadOnly());
            QCOMPARE(f->edtTiketNo->text(), QStringLiteral("2010000000"));
            QCOMPARE(f->wnlTiketPubAmt->value(), 50000);
            QCOMPARE(f->wneTiketUseAmt->value(), 50000);
            desk.typeInto(f->wneTiketCount, QStringLiteral("3"));
            focusAfter = f->cboTiketGubun;
        } else {
            // No issue amount exists for this number in the tables, so Enter brings the
            // information box, adds no row and returns the focus to the number.
            desk.typeInto(f->edtTiketNo, QStringLiteral("1010000001"));
            focusAfter = f->edtTiketNo;
        }
        desk.enter(f->wneTiketCount);
        if (rows == 3) {
            // A count of 3 makes three rows of 50,000 each, not one row of 150,000. A single
            // voucher can then be deleted later by its marker.
            for (int r = 0; r < 3; ++r)
                QCOMPARE(grid->memModel()->rowCells(r),
                         QStringList({"제휴 골프상품권", "2010000000", "50000", "50000", "50000"}));
            QCOMPARE(f->edtTiketNo->text(), QString());
            QCOMPARE(f->wneTiketCount->value(), 1);
        }
    } else if (entry == QStringLiteral("cash")) {
        amount = f->wnlCashAmt;
        f->SelectKind(PayKind::Cash);
        QCOMPARE(QApplication::focusWidget(), f->wneCashAmt);
        // Cash counts as soon as it is typed; no Enter follows.
        desk.typeInto(f->wneCashAmt, QStringLiteral("120000"));
    } else if (entry.startsWith(QStringLiteral("prepaid"))) {
        amount = f->wnlCashAmt;
        f->SelectKind(PayKind::Cash);
        // The click is aimed at the box itself near the left edge, since a check box reacts only
        // within its drawn contents and not across its full width.
        QTest::mouseClick(f->chkSunbulCardNo, Qt::LeftButton, {}, QPoint(6, f->chkSunbulCardNo->height() / 2));
        QVERIFY(f->chkSunbulCardNo->isChecked());
        QCOMPARE(QApplication::focusWidget(), f->edtSunbulCardNo);
        desk.typeInto(f->edtSunbulCardNo,
                      entry == QStringLiteral("prepaid16") ? QStringLiteral("9410123412341234")
                                                           : QStringLiteral("941012341234123"));
        desk.enter(f->edtSunbulCardNo);
        // Enter passes the number on whatever its length. The length is judged when an amount is
        // entered, so 15 characters get this far as well.
        QCOMPARE(QApplication::focusWidget(), f->wneSunbulAmt);
        if (entry == QStringLiteral("prepaid16")) {
            desk.typeInto(f->wneSunbulAmt, QStringLiteral("50000"));
            desk.enter(f->wneSunbulAmt);
            desk.typeInto(f->wneSunbulCashAmt, QStringLiteral("20000"));
        } else {
            // The first digit is enough: the box appears, the amount does not count and the focus
            // goes back to the card number.
            desk.typeInto(f->wneSunbulAmt, QStringLiteral("5"));
            focusAfter = f->edtSunbulCardNo;
        }
    } else if (entry.startsWith(QStringLiteral("easycheck"))) {
        grid = f->rgrEasyCheck;
        amount = f->wnlEasyCheckAmt;
        f->SelectKind(PayKind::EasyCheck);
        desk.typeInto(f->wneEasyCheckAmt, QStringLiteral("20000"));
        desk.enter(f->wneEasyCheckAmt);
        QCOMPARE(QApplication::focusWidget(), f->edtEasyCheckCardNo);
        desk.typeInto(f->edtEasyCheckCardNo, QStringLiteral("949012"));
        desk.enter(f->edtEasyCheckCardNo);
        // A typed number goes on to the valid-thru.
        QCOMPARE(QApplication::focusWidget(), f->mdtEasyCheckValidThru);
        // 949012 belongs to no known company here, so the name falls back to the general entry and
        // the row later gets company code 999.
        QCOMPARE(f->wlbEasyCheckCardCompanyName->text(), QStringLiteral("기타"));
        if (entry != QStringLiteral("easycheck-no-thru")) {
            desk.typeInto(f->mdtEasyCheckValidThru, QStringLiteral("2912"));
            desk.enter(f->mdtEasyCheckValidThru);
        }
        desk.typeInto(f->wneEasyCheckHalbuMonth, QStringLiteral("2"));
        desk.enter(f->wneEasyCheckHalbuMonth);
        if (entry != QStringLiteral("easycheck-no-agree"))
            desk.typeInto(f->edtEasyCheckAgreeNo, QStringLiteral("12345678"));
        // Enter in the approval number closes the entry. The checks run here, so a valid-thru left
        // out earlier is reported now and the focus moves back to it.
        desk.enter(f->edtEasyCheckAgreeNo);
        if (entry == QStringLiteral("easycheck")) {
            const QStringList row = grid->memModel()->rowCells(0);
            QCOMPARE(row[TfamHZF000::colCardNo], QStringLiteral("949012"));
            QCOMPARE(row[TfamHZF000::colValidThru], QStringLiteral("2912"));
            QCOMPARE(row[TfamHZF000::colHalbuMonth], QStringLiteral("2"));
            QCOMPARE(row[TfamHZF000::colSaleAmt], QStringLiteral("20000"));
            QCOMPARE(row[TfamHZF000::colAgreeNo], QStringLiteral("12345678"));
            QCOMPARE(row[TfamHZF000::colCardCompanyCode], QStringLiteral("999"));
            QCOMPARE(row[TfamHZF000::colAgreeDate], kDay);
            // N, because the approval was made on another device and typed in; rows approved
            // through the terminal have Y. Approval date is the sale date, and the card table
            // stays empty until the frame's owner saves.
            QCOMPARE(row[TfamHZF000::colNormalAgreeYn], QStringLiteral("N"));
            QCOMPARE(row[TfamHZF000::colTrackTwo], QString());
            // Cleared for the next one; nothing written.
            QCOMPARE(f->edtEasyCheckCardNo->text(), QString());
            QCOMPARE(f->wneEasyCheckAmt->value(), 0);
            QCOMPARE(desk.cardRows(), 0);
            focusAfter = f->wneEasyCheckAmt;
        } else {
            // The two edits are of different classes, so one is cast to give the conditional a
            // common type.
            focusAfter = entry == QStringLiteral("easycheck-no-thru") ? static_cast<QWidget*>(f->mdtEasyCheckValidThru)
                                                                       : f->edtEasyCheckAgreeNo;
        }
    } else if (entry.startsWith(QStringLiteral("room"))) {
        amount = f->wnlRoomAmt;
        f->SelectKind(PayKind::Room);
        QCOMPARE(f->cboHotelGubun->values(), QStringList({"3001"}));
        desk.typeInto(f->wneRoomAmt, QStringLiteral("40000"));
        desk.enter(f->wneRoomAmt);
        QCOMPARE(QApplication::focusWidget(), f->cboHotelGubun);
        f->cboHotelGubun->setItemIndex(0);
        // Loads the buildings of the chosen hotel; the list is checked before one is picked.
        f->cboHotelGubunChange();
        QCOMPARE(f->cboDongGubun->values(), QStringList({"A"}));
        f->cboDongGubun->setItemIndex(0);
        desk.enter(f->cboHotelGubun);
        desk.enter(f->cboDongGubun);
        // With building A chosen, 101 finds room A101 in house, and 102 finds A102, which is
        // checked out.
        desk.typeInto(f->edtRoomNo, entry == QStringLiteral("room-in") ? QStringLiteral("101") : QStringLiteral("102"));
        desk.enter(f->edtRoomNo);
        if (entry == QStringLiteral("room-in")) {
            QCOMPARE(f->wlbRoomGuestName->text(), QStringLiteral("이투숙"));
            QCOMPARE(f->wlbRoomRsvNo->text(), QStringLiteral("R0001"));
            QCOMPARE(f->wlbRoomCheckInDate->text(), QStringLiteral("2026-05-05"));
            QCOMPARE(f->RoomInfo.ToRsvNo, QStringLiteral("R9001"));
            focusAfter = f->wneRoomAmt;
        } else {
            // A refused room leaves neither name nor reservation behind, so no charge can go to a
            // guest who has left.
            QCOMPARE(f->wlbRoomGuestName->text(), QString());
            QCOMPARE(f->RoomInfo.RsvNo, QString());
            focusAfter = f->edtRoomNo;
        }
    } else {
        // Catches a case in the table whose name has no branch, before amount is used as a null
        // pointer.
        QFAIL("unknown entry");
    }

    QVERIFY2(script->verify(), qPrintable(script->problems()));
    if (grid)
        QCOMPARE(grid->memModel()->rowCount(), rows);
    QCOMPARE(amount->value(), kindAmount);
    // One kind is used per case, so the total paid must equal that kind's amount.
    QCOMPARE(f->wnlPayIpgumAmt->value(), kindAmount);
    QCOMPARE(f->wnlPayNoAmt->value(), open);
    if (focusAfter)
        QCOMPARE(QApplication::focusWidget(), focusAfter);
    QCOMPARE(desk.okClicks, 0);
}

void TestHzf000::markersDeleteAfterYesOnly()
{
    ScriptScope script;
    FrameDesk desk;
    addVouchers(desk.db);
    TfamHZF000* f = desk.frame;
    f->SelectKind(PayKind::Tiket);
    f->cboTiketKind->setItemIndex(0);
    f->cboTiketKindChange();
    desk.typeInto(f->wneTiketCount, QStringLiteral("2"));
    desk.enter(f->wneTiketCount);
    f->SelectKind(PayKind::EasyCheck);
    desk.typeInto(f->wneEasyCheckAmt, QStringLiteral("10000"));
    desk.typeInto(f->edtEasyCheckCardNo, QStringLiteral("949012"));
    desk.typeInto(f->mdtEasyCheckValidThru, QStringLiteral("2912"));
    desk.typeInto(f->edtEasyCheckAgreeNo, QStringLiteral("00001111"));
    desk.enter(f->edtEasyCheckAgreeNo);
    // Two vouchers of 50,000 and 10,000 by EasyCheck against 100,000 due leave -10,000.
    QCOMPARE(f->wnlPayNoAmt->value(), 100000 - 100000 - 10000);

    // The answers are used in order: No and Yes for the voucher, Yes for the EasyCheck row.
    script->expectYesNo(QStringLiteral("선택하신 상품권을 삭제하시겠습니까?"), false);
    script->expectYesNo(QStringLiteral("선택하신 상품권을 삭제하시겠습니까?"), true);
    script->expectYesNo(QStringLiteral("선택하신 이지체크 카드건을 삭제하시겠습니까?"), true);
    QCOMPARE(f->rgrTiket->gridModel()->headerData(0, Qt::Vertical).toString(), QStringLiteral("삭제"));
    // The first click is answered No and leaves two rows; the second, on the same row, is answered
    // Yes and leaves one.
    emit f->rgrTiket->verticalHeader()->sectionClicked(1);
    QCOMPARE(f->rgrTiket->memModel()->rowCount(), 2);
    emit f->rgrTiket->verticalHeader()->sectionClicked(1);
    QCOMPARE(f->rgrTiket->memModel()->rowCount(), 1);
    emit f->rgrEasyCheck->verticalHeader()->sectionClicked(0);
    QCOMPARE(f->rgrEasyCheck->memModel()->rowCount(), 0);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(f->wnlTiketAmt->value(), 50000);
    QCOMPARE(f->wnlEasyCheckAmt->value(), 0);
    // One voucher of 50,000 is left, so 100,000 - 50,000 is open again. The sums have to follow a
    // deletion just as they follow an entry.
    QCOMPARE(f->wnlPayNoAmt->value(), 50000);
}

void TestHzf000::keysMoveThroughTheKinds()
{
    ScriptScope script;
    FrameDesk desk;
    TfamHZF000* f = desk.frame;
    // The sequence the arrow keys follow. panels below lists the detail panels in the same order,
    // as the loop uses one index for both.
    const QList<PayKind> order = {PayKind::Cash,  PayKind::Card,  PayKind::EasyCheck, PayKind::Room,
                                  PayKind::Event, PayKind::Tiket, PayKind::Credit};
    const QList<QFrame*> panels = {f->panCashDetail,  f->panCardDetail,  f->panEasyCheckDetail, f->panRoomDetail,
                                   f->panEventDetail, f->panTiketDetail, f->panCreditDetail};
    f->summaryEdit(PayKind::Cash)->setFocus();
    // Down through all seven and round to cash; the prepaid group shows only on arrival at cash.
    for (int i = 1; i <= 7; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        // i runs from 1 to 7, so k goes 1 to 6 and then 0: the seventh Down leads from credit back
        // to cash.
        const int k = i % 7;
        QCOMPARE(QApplication::focusWidget(), f->summaryEdit(order[k]));
        QCOMPARE(f->panDetail->currentWidget(), panels[k]);
        // isHidden() tells whether the group itself was hidden, whatever its parents show;
        // isVisible() would also depend on them.
        QCOMPARE(f->gbxSunbulCard->isHidden(), k != 0);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), f->summaryEdit(PayKind::Credit));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), f->summaryEdit(PayKind::Tiket));
    // Enter goes to the first detail control, Esc back to the summary edit.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f->cboTiketGubun);
    // Esc must end in the frame. If it reached the dialog it would close it, which the check of
    // host.isVisible() further down would reveal.
    QTest::keyClick(f->cboTiketGubun, Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), f->summaryEdit(PayKind::Tiket));
    // A click on a summary edit chooses its kind.
    QTest::mouseClick(f->summaryEdit(PayKind::Credit), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), f->wneCreditAmt);
    QCOMPARE(f->panDetail->currentWidget(), f->panCreditDetail);
    // The chosen kind has a white summary edit and the others do not, so the clerk sees which
    // panel is open.
    QCOMPARE(f->summaryEdit(PayKind::Credit)->palette().color(QPalette::Base), QColor(Qt::white));
    QVERIFY(f->summaryEdit(PayKind::Cash)->palette().color(QPalette::Base) != QColor(Qt::white));
    QVERIFY(desk.host.isVisible());
    QCOMPARE(desk.okClicks, 0);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

void TestHzf000::hiddenKindsAreSkipped()
{
    ScriptScope script;
    FrameDesk desk;
    TfamHZF000* f = desk.frame;
    // Typed straight into the credit field, so that a kind about to be hidden already holds money:
    // 100,000 - 5,000 = 95,000.
    desk.typeInto(f->wneCreditAmt, QStringLiteral("5000"));
    QCOMPARE(f->wnlPayNoAmt->value(), 95000);
    // The prepayment's three kinds.
    f->SetKindsVisible({PayKind::Cash, PayKind::Card, PayKind::EasyCheck});
    for (PayKind k : {PayKind::Room, PayKind::Event, PayKind::Tiket, PayKind::Credit}) {
        QVERIFY(!f->IsKindVisible(k));
        // isVisibleTo(f) asks whether the button would show inside the frame, independent of the
        // windows around it.
        QVERIFY(!f->selectorButton(k)->isVisibleTo(f));
    }
    QVERIFY(f->selectorButton(PayKind::EasyCheck)->isVisibleTo(f));
    // A hidden kind's entry is no payment.
    QCOMPARE(f->wnlCreditAmt->value(), 0);
    // Hiding credit gives its 5,000 back to the open amount. Otherwise the clerk would have a
    // payment that can be neither seen nor changed.
    QCOMPARE(f->wnlPayNoAmt->value(), 100000);

    f->summaryEdit(PayKind::EasyCheck)->setFocus();
    // Down from EasyCheck passes over the four hidden kinds to cash, and Up from cash comes back
    // to EasyCheck.
    QTest::keyClick(f->summaryEdit(PayKind::EasyCheck), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), f->summaryEdit(PayKind::Cash));
    QTest::keyClick(f->summaryEdit(PayKind::Cash), Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), f->summaryEdit(PayKind::EasyCheck));
    // Choosing a hidden kind by code has no effect; the panel shown before stays.
    f->SelectKind(PayKind::Room);
    QCOMPARE(f->panDetail->currentWidget(), f->panEasyCheckDetail);

    // Takes away one more kind and leaves the rest as SetKindsVisible set them.
    f->HideKind(PayKind::EasyCheck);
    QVERIFY(!f->IsKindVisible(PayKind::EasyCheck));
    QVERIFY(f->IsKindVisible(PayKind::Cash));
    QVERIFY(f->IsKindVisible(PayKind::Card));
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

QTEST_MAIN(TestHzf000)
#include "tst_hzf000.moc"
