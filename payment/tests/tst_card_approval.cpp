// The approval routines against the stand-in terminal service in the
// program folder, with the telegrams they send recorded on the way, their
// boxes, their look-ups of the card-number prefixes, and the card rows the
// payment frame records after them.
#include "support/StandIns.h"
#include "CardApproval.h"
#include "CardEngine.h"
#include "KscatLayout.h"
#include "KscatTelegram.h"

#include "support/CardTerminalFixture.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"

#include "Cp949.h"
#include "DataModule.h"
#include "GolfRuntime.h"
#include "ProcedureRegistry.h"
#include "ResortDb.h"
#include "Runtime.h"
#include "cardterm/CardTermClient.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>

using namespace cardtest;

namespace {

// The business date handed to the routines and stored in the card rows. The cancellation tests
// pass 20000102 instead where they must tell the business date from the approval's own date.
const QString kDate = QStringLiteral("20250301");

// The resort database's procedures under their names.
void registerProcedures()
{
    // Done once for the whole run, from initTestCase. The card-row test needs it, because
    // recordCardRow calls PR_HZI010_03 by name.
    standins::registerAll();
}

// Cuts one field out of a recorded telegram by its byte offset and width, padding included, so
// expected values must be written at full width: a VAT of 9 is "000000000009". QByteArray::mid
// returns fewer bytes when the telegram ends early, so a telegram that is too short fails the
// comparison too.
QByteArray field(const QByteArray& telegram, kscat::Field f)
{
    return telegram.mid(f.offset(), f.width);
}

// Program folder = gExePath, the stand-in in it, the telegrams recorded.
struct Desk {
    // Members are built in this order and destroyed in reverse. The runtime comes first, so it is
    // in place before the folder exists and is still there when the folder goes.
    TestRuntime runtime;
    ProgramFolder folder;
    // Declared before the recorder, whose lambda appends to it. The list therefore exists before
    // the first call can arrive and outlives the override.
    QList<QByteArray> sent;
    // Stands in the way of the terminal entry point for as long as the desk lives. The lambda
    // holds this desk's address, so a Desk has to stay where it was built and must not be copied
    // or moved.
    KscatEntryOverride recorder{[this](char* reply, const char* address, int port, const char* telegram, int length,
                                       int reserved, int timeoutMs) {
        // Copies exactly `length` bytes, so the record doesn't depend on a terminating zero or on
        // the caller's buffer surviving the call. It is taken before the request is passed on, so
        // a request that then fails or gets no answer is still counted.
        sent.append(QByteArray(telegram, length));
        return cardterm::KSCATApproval(reply, address, port, telegram, length, reserved, timeoutMs);
    }};
    Desk()
    {
        // File names are joined straight onto this path, as in gExePath + "sign.bmp".
        gExePath = folder.path();
        gCardTid = QStringLiteral("DEMO0001");
        // 0 means no signature pad. A test that wants one sets the port after building the desk,
        // as approveCard does.
        gSignPadPort = 0;
    }
    ~Desk()
    {
        // These are globals shared by the tests in this program, so they are put back for the next
        // test, also when a failed check returns early.
        gCardTid.clear();
        gSignPadPort = 0;
    }
};

// A sale request as it stands before the terminal is asked: no card number, no approval number, no
// signature file name. Both 0 and 1 month go out as instalment "00".
TCardInfo cardOf(qint64 amount, int months = 0)
{
    TCardInfo c;
    c.SaleAmt = amount;
    c.HalbuMonth = months;
    c.SaleYn = QStringLiteral("Y");
    c.AgreeYn = QStringLiteral("Y");
    c.NormalAgreeYn = QStringLiteral("Y");
    return c;
}

// The request that cancels the approval, as the card-cancel dialog loads it.
TCardInfo cancellationOf(const TCardInfo& approved)
{
    // Starts from a fresh request and not from a copy, so the approval's reply fields don't travel
    // along. The old number goes into OrgAgreeNo and AgreeNo stays empty for the cancellation's
    // own number. AgreeDate carries the approval's date, which the cancel telegram names.
    TCardInfo c = cardOf(approved.SaleAmt, approved.HalbuMonth);
    c.OrgAgreeNo = approved.AgreeNo;
    c.AgreeDate = approved.AgreeDate;
    return c;
}

// A cash receipt request with its VAT already worked out from the amount: 110 gives a VAT of 10,
// and the telegram then carries a supply of 100. The amount must be a plain number here, since
// toLongLong gives 0 for text such as "1,000". IndividualFlag 1 is a personal receipt, 0 a
// business one.
TCashInfo cashOf(const QString& amount, const QString& identity = QStringLiteral("01012345678"))
{
    TCashInfo c;
    c.IdNo = identity;
    c.AgreeAmt = amount;
    c.Vat = QString::number(CashReceiptVat(amount.toLongLong()));
    c.IndividualFlag = 1;
    return c;
}

// The payment frame's call after an approval (status "1") or a
// cancellation ("2"); no transaction is open, so the row commits at once.
QString recordCardRow(const TCardInfo& c, const QString& status, const QString& cardNo)
{
    TfrmZZD000* dm = frmZZD000();
    // With a transaction open the row would wait for someone else's commit, and the second
    // connection in cardRowsOfApprovalAndCancellation would not see it. qFatal ends the run,
    // because this would be an error in the test and not a result to report.
    if (dm->inTransaction())
        qFatal("card rows are recorded outside any transaction");
    StoredProc& p = dm->prcProc;
    p.setProcName(QStringLiteral("PR_HZI010_03"));
    // A cancellation is recorded with both flags "N" and with the number of the approval it
    // undoes. The amount is passed with its sign unchanged; the stored cancellation row is
    // nevertheless expected to be negative, -55000 for 55000.
    const bool cancel = status == QStringLiteral("2");
    const QList<std::pair<const char*, QString>> values = {
        {"ASALE_DATE", kDate},
        {"AUPJANG_CODE", QStringLiteral("2001")},
        {"APOS_NO", QStringLiteral("01")},
        {"ABILL_NO", QStringLiteral("1011D")},
        {"ASALE_YN", cancel ? QStringLiteral("N") : QStringLiteral("Y")},
        {"AAGREE_YN", cancel ? QStringLiteral("N") : QStringLiteral("Y")},
        {"ASALE_AMT", QString::number(c.SaleAmt)},
        {"ACARD_NO", cardNo},
        {"AHALBU_MONTH", QString::number(c.HalbuMonth)},
        {"AAGREE_NO", c.AgreeNo},
        {"AORG_AGREE_NO", cancel ? c.OrgAgreeNo : QString()},
        {"ACARD_COMPANY_CODE", c.CardCompanyCode},
        {"ACARD_COMPANY_NAME", c.CardCompanyName},
        {"AISSUE_COMPANY_CODE", c.IssueCompanyCode},
        {"AISSUE_COMPANY_NAME", c.IssueCompanyName},
        {"ACARD_JOIN_NO", c.CardJoinNo},
        {"AAGREE_DATE", c.AgreeDate},
        {"ANORMAL_AGREE_YN", QStringLiteral("Y")},
        {"AU_EMP_NO", gEmpNo},
        {"AU_IP", gLocalIP},
        {"AEDITSTATUS", status},
    };
    for (const auto& [name, value] : values)
        p.setParam(QString::fromLatin1(name), value);
    p.exec();
    // The pay sequence the procedure gave the row, as text: "1" for the first row of the bill and
    // "2" for the cancellation after it.
    return p.out(QStringLiteral("APAYSEQ"));
}

// A code row; items are ITEM1 (prefix), ITEM2, ITEM3, ITEM4 (card length).
void addCode(TestDb& db, const QString& head, const QString& detail, const QString& name,
             const QString& item1 = QString(), const QString& item2 = QString(), const QString& item3 = QString(),
             const QString& item4 = QString())
{
    // What the items mean depends on HEAD. Under Z0021, ITEM2 is the merchant number of a card
    // company. Under Z0023, ITEM1 is the card-number prefix, ITEM2 the company code, ITEM3 the
    // issuer code and ITEM4 the card length. Items left out are null strings.
    db.insert(QStringLiteral("ZX010MS"), {{"HEAD", head},
                                          {"DETAIL", detail},
                                          {"DETAIL_NAME", name},
                                          {"ITEM1", item1},
                                          {"ITEM2", item2},
                                          {"ITEM3", item3},
                                          {"ITEM4", item4}});
}

// The code rows behind parseCardNumber_data. A Z0023 row picks the company and issuer codes, then
// Z0021 gives the company's name and merchant number and Z0022 the issuer's name. Changing a row
// here changes the expected values there.
void addCardCodes(TestDb& db)
{
    addCode(db, "Z0021", "01", "비씨카드", "", "701234561");
    addCode(db, "Z0021", "03", "신한카드", "", "703456783");
    // Has no merchant number, so a card that leads here keeps its company but gets an empty
    // CardJoinNo.
    addCode(db, "Z0021", "09", "가맹번호없음");
    addCode(db, "Z0022", "01", "비씨");
    addCode(db, "Z0022", "03", "신한");
    addCode(db, "Z0022", "08", "NH농협");
    // Overlaps with 9490 in the next row on purpose. 9490123412341234 fits both and must take the
    // longer prefix, with issuer 08; 9412123412341234 fits only this one, with issuer 01.
    addCode(db, "Z0023", "0001", "비씨", "94", "01", "01", "16");
    addCode(db, "Z0023", "0002", "비씨(NH농협)", "9490", "01", "08", "16");
    addCode(db, "Z0023", "0003", "신한", "4518", "03", "03", "16");
    // Same prefix as row 0002 but for numbers of 6 digits, so the length alone decides between
    // them: 949012 comes here.
    addCode(db, "Z0023", "0004", "이지체크(NH농협)", "9490", "01", "08", "6");
    addCode(db, "Z0023", "0005", "가맹번호없음", "77", "09", "01", "16");
    // A blank code is no code.
    addCode(db, "Z0023", " ", "공백", "12", "03", "03", "5");
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and runs a test once for each row
// of the slot with the same name plus _data. The terminal tests build a ScriptScope, a Desk and
// mostly a Terminal as locals, in that order, so that the terminal goes before its folder.
// Expected boxes have to be scripted before the call that shows them, and verify() settles them at
// the end.
class TestCardApproval : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void approveCard_data();
    void approveCard();
    void refusedCardShowsItsBox_data();
    void refusedCardShowsItsBox();
    void failedPayTrackIsShownAndTheApprovalStands();
    void lostAnswerIsNoRefusal_data();
    void lostAnswerIsNoRefusal();
    void noConnectionIsAServiceNotRunning();
    void exceptionsAreRecordedWithoutABox_data();
    void exceptionsAreRecordedWithoutABox();
    void cancelCardNamesTheApprovalsOwnDate();
    void lostCancellationIsUnknownThenFoundDone();
    void cardRowsOfApprovalAndCancellation();
    void cashReceipt();
    void dailyLogNamesApprovalsAndCancellations();
    void refusedCashReceiptShowsItsBox_data();
    void refusedCashReceiptShowsItsBox();
    void parseCardNumber_data();
    void parseCardNumber();
    void trackHelpers_data();
    void trackHelpers();
};

void TestCardApproval::initTestCase()
{
    QVERIFY2(QFile::exists(standInProgram()), qPrintable(standInProgram() + QStringLiteral(" is not built")));
    registerProcedures();
}

// The VAT is an eleventh of the amount with the fraction dropped: 30,000 / 11 = 2727.27 gives
// 2727, and 60,000 / 11 = 5454.55 gives 5454, where rounding would give 5455. The pad rows show
// that an approval at 30,000 brings no signature picture and one at 60,000 does.
void TestCardApproval::approveCard_data()
{
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<int>("months");
    QTest::addColumn<int>("padPort");
    QTest::addColumn<QString>("vat");
    QTest::addColumn<QString>("instalment");
    QTest::addColumn<bool>("withSign");   // SignFileName = program folder + "sign.bmp"
    QTest::addColumn<bool>("kept");     // SignFileName left as it was
    // One month is no instalment plan and goes out as "00", just as 0 months does in the last row.
    QTest::newRow("100, lump sum") << qint64(100) << 1 << 1 << "000000000009" << "00" << false << false;
    QTest::newRow("30,000, pad, no picture") << qint64(30000) << 2 << 1 << "000000002727" << "02" << false << false;
    QTest::newRow("60,000, pad, picture") << qint64(60000) << 12 << 1 << "000000005454" << "12" << true << false;
    // Without a pad the routine leaves SignFileName alone. With a pad it sets the name or empties
    // it.
    QTest::newRow("60,000, no pad") << qint64(60000) << 0 << 0 << "000000005454" << "00" << false << true;
}

void TestCardApproval::approveCard()
{
    QFETCH(qint64, amount);
    QFETCH(int, months);
    QFETCH(int, padPort);
    QFETCH(QString, vat);
    QFETCH(QString, instalment);
    QFETCH(bool, withSign);
    QFETCH(bool, kept);
    ScriptScope script;
    Desk desk;
    Terminal terminal(desk.folder, {QStringLiteral("approve")});
    QVERIFY(terminal.port() > 0);
    // Has to follow the Desk, whose constructor sets the port to 0, and come before ApproveCard.
    gSignPadPort = padPort;

    TCardInfo c = cardOf(amount, months);
    // A marker that tells three outcomes apart: replaced by the picture's path, emptied because no
    // picture came, or left as it was.
    c.SignFileName = QStringLiteral("as before");
    QVERIFY(ApproveCard(QStringLiteral("101"), QStringLiteral("1"), kDate, c));
    // Exactly one request for one approval. A silent second try would show up here as a second
    // telegram.
    QCOMPARE(desk.sent.size(), 1);
    // Refers into desk.sent, so it holds only while nothing more is sent; another append could
    // move the elements.
    const QByteArray& t = desk.sent.first();
    QCOMPARE(field(t, kscat::ReqVat), vat.toLatin1());
    QCOMPARE(field(t, kscat::ReqInstalment), instalment.toLatin1());
    QCOMPARE(field(t, kscat::ReqInput), QByteArray(37, ' '));   // the terminal reads the card itself
    // Blank in an approval. A cancellation puts the number of the approval it undoes here.
    QCOMPARE(field(t, kscat::ReqCancelNo), QByteArray(12, ' '));

    QCOMPARE(c.AgreeAmt, amount);
    QCOMPARE(c.CardJoinNo, QStringLiteral("SIMULATOR"));
    QCOMPARE(c.CardCompanyName, QStringLiteral("시뮬레이터매입사"));
    QCOMPARE(c.IssueCompanyName, QStringLiteral("시뮬레이터카드"));
    // Reply fields have a fixed width, so the padding must be gone before the number is stored or
    // sent back in a cancellation.
    QCOMPARE(c.AgreeNo, c.AgreeNo.trimmed());
    QVERIFY(!c.AgreeNo.isEmpty());
    QVERIFY(c.ReplyCardNo.startsWith(QStringLiteral("9999-99**")));
    // A full yyyyMMdd date, while the cancel telegram takes six digits. That is why the
    // cancellation tests compare with AgreeDate.mid(2).
    QCOMPARE(c.AgreeDate.size(), 8);
    if (kept)
        QCOMPARE(c.SignFileName, QStringLiteral("as before"));
    else
        QCOMPARE(c.SignFileName, withSign ? gExePath + QStringLiteral("sign.bmp") : QString());
    if (withSign)
        QVERIFY(QFile::exists(c.SignFileName));
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

void TestCardApproval::refusedCardShowsItsBox_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("box");
    // The action names the code and the two message lines, parted by "|". The box shows the same
    // three pieces, each after a carriage return.
    QTest::newRow("decline") << "decline 8001 한도초과|잔액부족" << QStringLiteral("8001\r한도초과\r잔액부족");
    QTest::newRow("customer cancel") << "cancel" << QStringLiteral("eCAN\r기타 오류(사용자 취소 또는 KSNET 거절 등)");
}

void TestCardApproval::refusedCardShowsItsBox()
{
    QFETCH(QString, action);
    QFETCH(QString, box);
    ScriptScope script;
    script->expectError(box);
    Desk desk;
    Terminal terminal(desk.folder, {action});
    QVERIFY(terminal.port() > 0);

    TCardInfo c = cardOf(30000);
    QVERIFY(!ApproveCard(QStringLiteral("101"), QStringLiteral("1"), kDate, c));
    // The box is the code, a carriage return and the message, which has carriage returns of its
    // own. Splitting at the first one gives "8001" and "한도초과\r잔액부족".
    const qsizetype cr = box.indexOf(u'\r');
    QCOMPARE(c.ResultCode, box.left(cr));
    QCOMPARE(c.ResultMsg, box.mid(cr + 1));
    // A refusal must leave no approval number, or the caller could record a payment that was never
    // made.
    QCOMPARE(c.AgreeNo, QString());
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

void TestCardApproval::failedPayTrackIsShownAndTheApprovalStands()
{
    ScriptScope script;
    // Allowed and not expected word for word, because the boxes end in an error text that isn't
    // known beforehand. The texts are collected and checked below.
    script->allow(u"error"_qs);
    Desk desk;
    Terminal terminal(desk.folder, {});
    QVERIFY(terminal.port() > 0);
    // Something in the way that not even an administrator writes over.
    QVERIFY(QDir().mkpath(desk.folder.file(u"PayTrack.ini/in the way"_qs)));

    TCardInfo c = cardOf(30000);
    // The approval must report success although its record could not be written: the card is
    // already charged, and a false here would invite a second charge.
    QVERIFY(ApproveCard(QStringLiteral("101"), QStringLiteral("1"), kDate, c));
    QVERIFY(!c.AgreeNo.isEmpty());
    TCashInfo cash = cashOf(QStringLiteral("11000"));
    QVERIFY(ApproveCashReceipt(QStringLiteral("101"), QStringLiteral("1"), kDate, cash));
    QVERIFY(!cash.AgreeNo.isEmpty());

    const QStringList boxes = script->texts(u"error"_qs);
    // One box for the card and one for the cash receipt.
    QCOMPARE(boxes.size(), 2);
    for (const QString& box : boxes) {
        QVERIFY2(box.startsWith(u"승인은 완료되었으나 승인 내역을 PayTrack.ini 파일에 기록하지 못했습니다.\r"
                                "다른 프로그램은 이전 승인 내역을 읽게 됩니다.\r\r에러내용:\r"_qs),
                 qPrintable(box));
        // Longer than the fixed message, so the cause of the failure really follows it.
        QVERIFY(box.size() > kPayTrackFailedMessage.size());
    }
    // The day's log is named after the application clock's date and written in code page 949, so
    // it is decoded before it is searched.
    const QString log = cp949::toUnicode(readFile(desk.folder.file(
        u"log/"_qs + appclock::now().toString(u"yyyyMMdd"_qs) + u".log"_qs)));
    QCOMPARE(log.count(u" PayTrack]\r\nPayTrack.ini 기록 실패: "_qs), 2);
    QVERIFY(log.contains(u"\r\n다른 프로그램은 이전 승인 내역을 읽게 됩니다.\r\n\r\n"_qs));
    // the cash receipt's entry, then its outcome: the approval stands
    QVERIFY(log.contains(u"PayTrack]\r\nPayTrack.ini 기록 실패: "_qs + boxes.last().mid(kPayTrackFailedMessage.size())
                         + u"\r\n다른 프로그램은 이전 승인 내역을 읽게 됩니다.\r\n\r\n["_qs));
    // The outcome is logged after the PayTrack failure, so the last entry still reads as an
    // approval.
    QVERIFY2(log.endsWith(u" 현금영수증 2]\r\n승인 성공\r\n\r\n"_qs), qPrintable(log));
}

// Cases in which the request reached the terminal but no usable answer came back. The number is
// what the log must show in brackets: one of the client's failure results or, for the reply cut to
// 95, the 95 itself.
void TestCardApproval::lostAnswerIsNoRefusal_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("failure");   // the client's result, as the log gives it
    QTest::newRow("approved, then the line dropped") << "drop 200" << int(cardterm::ClosedWithoutReply);
    QTest::newRow("answered past the timeout") << "delay 3000 approve" << int(cardterm::ReplyTimeout);
    QTest::newRow("answered another request") << "mismatch" << int(cardterm::NotOurReply);
    // Approved, and the reply stops before its telegram ends: no refusal.
    QTest::newRow("approved, the reply cut to 95") << "cut 95" << 95;
    QTest::newRow("approved, nothing before a zero byte") << "zero 1" << 400;
}

void TestCardApproval::lostAnswerIsNoRefusal()
{
    QFETCH(QString, action);
    QFETCH(int, failure);
    ScriptScope script;
    // Never "the service isn't running": a second try could charge twice.
    script->expectError(u"eUNK\r"_qs + kKscatUnknownMessage);
    // The cash receipt's box has the message without the code, unlike the card's. The two are
    // scripted in the order of the calls below.
    script->expectError(kKscatUnknownMessage);
    Desk desk;
    // The action is given twice, once for the card and once for the cash receipt.
    Terminal terminal(desk.folder, {action, action});
    QVERIFY(terminal.port() > 0);
    // Needs the port the terminal came up on, so it follows the check of that port.
    desk.folder.configure(terminal.port(), QString::fromLatin1(kCardServiceProgram), 1);

    TCardInfo c = cardOf(30000);
    QVERIFY(!ApproveCard(QStringLiteral("101"), QStringLiteral("1"), kDate, c));
    QCOMPARE(c.ResultCode, u"eUNK"_qs);
    QCOMPARE(c.ResultMsg, kKscatUnknownMessage);
    // The terminal may well have approved, but without a readable reply there is no number to pass
    // on, and none may be made up.
    QCOMPARE(c.AgreeNo, QString());

    TCashInfo cash = cashOf(QStringLiteral("11000"));
    QVERIFY(!ApproveCashReceipt(QStringLiteral("101"), QStringLiteral("1"), kDate, cash));
    QCOMPARE(cash.AgreeNo, QString());
    QVERIFY2(script->verify(), qPrintable(script->problems()));

    // Both attempts are in the day's log, what was asked, never the identity.
    const QString log = cp949::toUnicode(readFile(desk.folder.file(
        u"log/"_qs + appclock::now().toString(u"yyyyMMdd"_qs) + u".log"_qs)));
    // The blank after %1 closes the number, so a search for 95 can't be met by 950.
    const QString lost = u"]\r\n승인 결과 모름(eUNK): 요청은 단말기에 전달되었으나 응답을 받지 못함(%1 "_qs.arg(failure);
    QVERIFY2(log.contains(u" 카드 2"_qs + lost), qPrintable(log));
    QVERIFY2(log.contains(u" 현금영수증 2"_qs + lost), qPrintable(log));
    // Amount and terminal are what the clerk needs to look the payment up at the terminal when its
    // outcome is unknown.
    QVERIFY(log.contains(u"금액 30000, 단말기 DEMO0001"_qs));
    QVERIFY(log.contains(u"금액 11000, 단말기 DEMO0001"_qs));
    QVERIFY(!log.contains(cash.IdNo));
    // An unknown outcome must not write the file from which other programs read an approval.
    QVERIFY(!QFile::exists(desk.folder.file(u"PayTrack.ini"_qs)));
}

// The counterpart of lostAnswerIsNoRefusal. Here no connection is made, so nothing can have been
// charged, and the result is "-1" with the no-answer message in place of eUNK.
void TestCardApproval::noConnectionIsAServiceNotRunning()
{
    ScriptScope script;   // answers the start of the service without starting it
    script->expectError(u"-1\r"_qs + kKscatNoAnswerMessage);
    // The cash receipt's box opens with its own failure line where the card's opens with the code.
    script->expectError(u"현금영수증 승인 실패 하였습니다.\r"_qs + kKscatNoAnswerMessage);
    Desk desk;
    // The program is put into the folder but no Terminal is started, and the configuration then
    // names a free port, so the connection finds nobody listening.
    QVERIFY(desk.folder.installStandIn());
    desk.folder.configure(freePort());

    TCardInfo c = cardOf(30000);
    QVERIFY(!ApproveCard(QStringLiteral("101"), QStringLiteral("1"), kDate, c));
    QCOMPARE(c.ResultCode, u"-1"_qs);
    TCashInfo cash = cashOf(QStringLiteral("11000"));
    QVERIFY(!ApproveCashReceipt(QStringLiteral("101"), QStringLiteral("1"), kDate, cash));
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

// Inputs that can't be turned into a telegram. The message has to quote the offending text, as in
// 'A01'. The row with the non-ASCII identity leaves it empty, since only the presence of some
// message is checked there.
void TestCardApproval::exceptionsAreRecordedWithoutABox_data()
{
    QTest::addColumn<QString>("lockerNo");
    QTest::addColumn<QString>("amount");     // of the cash receipt
    QTest::addColumn<QString>("identity");   // of the cash receipt
    QTest::addColumn<QString>("message");    // part of ResultMsg
    QTest::newRow("locker not a number") << "A01" << "1000" << "01012345678" << "'A01'";
    QTest::newRow("locker empty") << "" << "1000" << "01012345678" << "''";
    QTest::newRow("amount not a number") << "101" << "1,000" << "01012345678" << "'1,000'";
    // Would shift every later field of the telegram: refused before sending.
    QTest::newRow("identity not ASCII") << "101" << "1000" << "010한글" << "";
}

void TestCardApproval::exceptionsAreRecordedWithoutABox()
{
    QFETCH(QString, lockerNo);
    QFETCH(QString, amount);
    QFETCH(QString, identity);
    QFETCH(QString, message);
    ScriptScope script;
    Desk desk;
    Terminal terminal(desk.folder, {QStringLiteral("approve")});
    QVERIFY(terminal.port() > 0);

    // Only the locker rows concern the card. A card request has no identity here and its amount is
    // already a number, so with locker 101 nothing would be wrong with it.
    if (lockerNo != QStringLiteral("101")) {
        TCardInfo c = cardOf(1000);
        QVERIFY(!ApproveCard(lockerNo, QStringLiteral("1"), kDate, c));
        QCOMPARE(c.ResultCode, QStringLiteral("9999"));
        QVERIFY2(c.ResultMsg.contains(message), qPrintable(c.ResultMsg));
    }
    TCashInfo cash = cashOf(QStringLiteral("1000"), identity);
    // Set after cashOf, so that the VAT comes from a valid 1000 and the amount is the one bad
    // value.
    cash.AgreeAmt = amount;
    QVERIFY(!ApproveCashReceipt(lockerNo, QStringLiteral("1"), kDate, cash));
    QCOMPARE(cash.ResultCode, QStringLiteral("9999"));
    // Any text contains an empty string, so the check for a non-empty message is what tests the
    // row without an expected part.
    QVERIFY2(!cash.ResultMsg.isEmpty() && cash.ResultMsg.contains(message), qPrintable(cash.ResultMsg));
    // The failure comes before anything is sent, so "9999" here means that nothing was asked of
    // the terminal.
    QVERIFY(desk.sent.isEmpty());
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

void TestCardApproval::cancelCardNamesTheApprovalsOwnDate()
{
    ScriptScope script;
    // Belongs to the last cancellation of the test, the one sent without the approval's date.
    script->expectError(QStringLiteral("7001\r취소 거절\r원승인 내역 없음"));
    Desk desk;
    Terminal terminal(desk.folder, {});
    QVERIFY(terminal.port() > 0);

    TCardInfo approved = cardOf(20000);
    QVERIFY(ApproveCard(QStringLiteral("101"), QStringLiteral("1"), kDate, approved));

    // The card-cancel dialog loads the approval row: its number and date.
    TCardInfo c = cardOf(20000);
    c.OrgAgreeNo = approved.AgreeNo;
    c.AgreeDate = approved.AgreeDate;
    // An earlier business day (or one before midnight): not the approval's date.
    QVERIFY(CancelCard(QStringLiteral("101"), QStringLiteral("1"), QStringLiteral("20000102"), c));
    // The telegram type of a cancellation.
    QCOMPARE(field(desk.sent.last(), kscat::ReqType), QByteArray("0420"));
    QCOMPARE(field(desk.sent.last(), kscat::ReqCancelNo), approved.AgreeNo.toLatin1().leftJustified(12, ' '));
    // The date without its century, so 20250301 would go out as "250301". The business date passed
    // in is 20000102, so the two can't be mistaken for each other.
    QCOMPARE(field(desk.sent.last(), kscat::ReqCancelDate), approved.AgreeDate.mid(2).toLatin1());
    // A cancellation gets a number of its own, which replaces whatever AgreeNo held, while
    // OrgAgreeNo names the approval.
    QVERIFY(c.AgreeNo != approved.AgreeNo);

    // Without the approval's date the business date is all there is.
    TCardInfo second = cardOf(20000);
    // A new approval is needed, because the first is cancelled by now and would be refused as such
    // with 7002 instead of 7001.
    QVERIFY(ApproveCard(QStringLiteral("101"), QStringLiteral("1"), kDate, second));
    TCardInfo blind = cardOf(20000);
    blind.OrgAgreeNo = second.AgreeNo;
    // AgreeDate is empty, so the business date 20000102 is sent as "000102". The terminal has no
    // such approval on that day and refuses.
    QVERIFY(!CancelCard(QStringLiteral("101"), QStringLiteral("1"), QStringLiteral("20000102"), blind));
    QCOMPARE(field(desk.sent.last(), kscat::ReqCancelDate), QByteArray("000102"));
    QCOMPARE(blind.ResultCode, QStringLiteral("7001"));
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

// The terminal refunds and the answer is cut: the box says the cancellation's
// outcome is unknown (a card and a cash receipt alike). Asked again, the
// terminal refuses it as already cancelled: that cancellation counts as done.
void TestCardApproval::lostCancellationIsUnknownThenFoundDone()
{
    ScriptScope script;
    script->expectError(u"eUNK\r"_qs + kKscatUnknownCancelMessage);
    // An information box and not an error, since the money has already gone back. It quotes the
    // terminal's refusal after the message.
    script->expectInfo(kCardAlreadyCancelledMessage + u"7002\r취소 거절\r이미 취소된 승인"_qs);
    script->expectError(kKscatUnknownCancelMessage);
    Desk desk;
    // One action for each request, in order: card approval, its cancellation with the answer cut,
    // the second try answered by the terminal's own state, cash receipt approval, and its
    // cancellation with the answer cut.
    Terminal terminal(desk.folder, {u"approve"_qs, u"drop 60"_qs, u"auto"_qs, u"approve"_qs, u"drop 60"_qs});
    QVERIFY(terminal.port() > 0);

    TCardInfo approved = cardOf(230000);
    QVERIFY(ApproveCard(QStringLiteral("101"), QStringLiteral("1"), kDate, approved));
    TCardInfo c = cardOf(230000);
    c.OrgAgreeNo = approved.AgreeNo;
    c.AgreeDate = approved.AgreeDate;
    QVERIFY(!CancelCard(QStringLiteral("101"), QStringLiteral("1"), kDate, c));
    QCOMPARE(c.ResultCode, u"eUNK"_qs);
    QCOMPARE(c.ResultMsg, kKscatUnknownCancelMessage);

    TCardInfo again = cardOf(230000);
    again.OrgAgreeNo = approved.AgreeNo;
    // Filled in on purpose. The check further down that AgreeNo ends up empty would prove nothing
    // if it had been empty from the start.
    again.AgreeNo = approved.AgreeNo;
    again.AgreeDate = approved.AgreeDate;
    // Returns true although the terminal refused: 7002 says the approval is already cancelled,
    // which is what was asked for.
    QVERIFY(CancelCard(QStringLiteral("101"), QStringLiteral("1"), kDate, again));
    QCOMPARE(again.ResultCode, QString::fromLatin1(kscat::kAlreadyCancelledCode));
    QCOMPARE(again.AgreeNo, QString());   // the earlier cancellation's number never came
    // With no new reply to take a date from, the approval's own date stays in place.
    QCOMPARE(again.AgreeDate, approved.AgreeDate);

    TCashInfo cash = cashOf(QStringLiteral("11000"));
    QVERIFY(ApproveCashReceipt(QStringLiteral("101"), QStringLiteral("1"), kDate, cash));
    TCashInfo undo = cashOf(QStringLiteral("11000"));
    QVERIFY(!CancelCashReceipt(QStringLiteral("101"), QStringLiteral("1"), kDate, cash.AgreeNo, cash.AgreeDate, undo));
    QVERIFY2(script->verify(), qPrintable(script->problems()));

    const QString log = cp949::toUnicode(readFile(desk.folder.file(
        u"log/"_qs + appclock::now().toString(u"yyyyMMdd"_qs) + u".log"_qs)));
    // The first try stays in the log as unknown and the second gets an entry of its own, so the
    // log shows both.
    QVERIFY2(log.contains(u" 카드 2]\r\n취소 결과 모름(eUNK): "_qs), qPrintable(log));
    QVERIFY2(log.contains(u" 카드 2]\r\n이미 취소된 승인(7002): "_qs), qPrintable(log));
    QVERIFY2(log.contains(u" 현금영수증 2]\r\n취소 결과 모름(eUNK): "_qs), qPrintable(log));
}

void TestCardApproval::cardRowsOfApprovalAndCancellation()
{
    ScriptScope script;
    TestDb db;
    // Set before the first card row, because the procedure protects the card number as it stores
    // it and FN_ZA010MS_04 has to read it back.
    db.setSetting(QStringLiteral("PROTECT_KEY"), QStringLiteral("test-key"));
    Desk desk;
    Terminal terminal(desk.folder, {});
    QVERIFY(terminal.port() > 0);

    TCardInfo c = cardOf(55000, 3);
    QVERIFY(ApproveCard(QStringLiteral("101"), QStringLiteral("1"), kDate, c));
    // Kept apart, because both rows are recorded with the number the approval replied with,
    // whatever the cancellation's reply puts into its own request.
    const QString cardNo = c.ReplyCardNo;
    QCOMPARE(recordCardRow(c, QStringLiteral("1"), cardNo), QStringLiteral("1"));

    TCardInfo cancel = c;   // as loaded back from the row
    cancel.OrgAgreeNo = c.AgreeNo;
    QVERIFY(CancelCard(QStringLiteral("101"), QStringLiteral("1"), kDate, cancel));
    QCOMPARE(recordCardRow(cancel, QStringLiteral("2"), cardNo), QStringLiteral("2"));

    // Committed at once: another desk sees both rows.
    auto other = db.openAnotherDesk();
    QSqlQuery q(other->connection());
    QVERIFY(q.exec(QStringLiteral("SELECT SALE_YN, AGREE_YN, SALE_AMT, CARD_NO, AGREE_NO, ORG_AGREE_NO, "
                                  "FN_ZA010MS_04(CARD_NO), HALBU_MONTH FROM IA030MS ORDER BY PAY_SEQ")));
    QVERIFY(q.next());
    const QString stored = q.value(3).toString();
    QCOMPARE(q.value(2).toLongLong(), qint64(55000));
    QCOMPARE(q.value(4).toString(), c.AgreeNo);
    // recordCardRow passes an empty text for an approval, and it must be read back as NULL.
    QVERIFY(q.value(5).isNull());
    QCOMPARE(q.value(6).toString(), cardNo);
    QVERIFY2(stored != cardNo, "the card number is stored protected");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("N"));
    QCOMPARE(q.value(1).toString(), QStringLiteral("N"));
    // Negative, so the two rows of the bill add up to 0.
    QCOMPARE(q.value(2).toLongLong(), qint64(-55000));
    // The same card number is stored as the same protected text in both rows, so rows can be
    // matched without reading the number back.
    QCOMPARE(q.value(3).toString(), stored);
    QCOMPARE(q.value(4).toString(), cancel.AgreeNo);
    QCOMPARE(q.value(5).toString(), c.AgreeNo);
    // Two rows and no more: the cancellation adds a row and doesn't replace the approval's.
    QVERIFY(!q.next());
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

void TestCardApproval::cashReceipt()
{
    ScriptScope script;
    Desk desk;
    Terminal terminal(desk.folder, {});
    QVERIFY(terminal.port() > 0);

    // 110 divides evenly into a supply of 100 and a VAT of 10, so no rounding blurs the two fields
    // checked below.
    TCashInfo cash = cashOf(QStringLiteral("110"));
    QCOMPARE(cash.Vat, QStringLiteral("10"));
    QVERIFY(ApproveCashReceipt(QStringLiteral("101"), QStringLiteral("1"), kDate, cash));
    // Refers into desk.sent and is read for the last time before the cancellation, whose append
    // may move the elements.
    const QByteArray& t = desk.sent.last();
    QCOMPARE(field(t, kscat::ReqKind), QByteArray("HK"));
    QCOMPARE(field(t, kscat::ReqVat), QByteArray("000000000010"));
    QCOMPARE(field(t, kscat::ReqSupply), QByteArray("000000000100"));
    // For a cash receipt the instalment field tells what kind of request it is and whose: "00"
    // here, "11" for the business cancellation below.
    QCOMPARE(field(t, kscat::ReqInstalment), QByteArray("00"));   // approval, personal
    QVERIFY(!cash.AgreeNo.isEmpty());
    QCOMPARE(cash.AgreeDate.size(), 8);
    QVERIFY(!cash.ReplyIdNo.isEmpty());
    QVERIFY(cash.ReplyIdNo != cash.IdNo);   // the terminal shows it masked

    TCashInfo cancel = cashOf(QStringLiteral("110"));
    cancel.IndividualFlag = 0;
    QVERIFY(CancelCashReceipt(QStringLiteral("101"), QStringLiteral("1"), QStringLiteral("20000102"), cash.AgreeNo,
                              cash.AgreeDate, cancel));
    QCOMPARE(field(desk.sent.last(), kscat::ReqInstalment), QByteArray("11"));   // cancellation, business
    // The approval's own date goes out, not the business date 20000102 passed as an argument.
    QCOMPARE(field(desk.sent.last(), kscat::ReqCancelDate), cash.AgreeDate.mid(2).toLatin1());
    QVERIFY(!cancel.AgreeNo.isEmpty());
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

// Each request is in the day's log under what it was: a cancellation never
// reads as an approval, and cash receipts are logged as cards are.
void TestCardApproval::dailyLogNamesApprovalsAndCancellations()
{
    ScriptScope script;
    script->expectError(u"8001\r한도초과\r잔액부족"_qs);
    script->expectError(u"현금영수증 취소승인 실패 하였습니다.\r한도초과\r잔액부족"_qs);
    Desk desk;
    // Six actions for six requests in the order made: card approval, cancellation and refused
    // cancellation, then the same three for the cash receipt. A request added between them shifts
    // the answers of those that follow.
    Terminal terminal(desk.folder, {u"approve"_qs, u"approve"_qs, u"decline 8001 한도초과|잔액부족"_qs, u"approve"_qs,
                                    u"approve"_qs, u"decline 8001 한도초과|잔액부족"_qs});
    QVERIFY(terminal.port() > 0);

    TCardInfo approved = cardOf(30000);
    QVERIFY(ApproveCard(QStringLiteral("101"), QStringLiteral("1"), kDate, approved));
    TCardInfo cancel = cancellationOf(approved);
    QVERIFY(CancelCard(QStringLiteral("101"), QStringLiteral("1"), kDate, cancel));
    // The same approval a second time. The scripted 8001 answers it, so it is logged as a plain
    // refusal and not as already cancelled.
    TCardInfo refused = cancellationOf(approved);
    QVERIFY(!CancelCard(QStringLiteral("101"), QStringLiteral("1"), kDate, refused));

    TCashInfo cash = cashOf(QStringLiteral("11000"));
    QVERIFY(ApproveCashReceipt(QStringLiteral("101"), QStringLiteral("1"), kDate, cash));
    TCashInfo undo = cashOf(QStringLiteral("11000"));
    QVERIFY(CancelCashReceipt(QStringLiteral("101"), QStringLiteral("1"), kDate, cash.AgreeNo, cash.AgreeDate, undo));
    TCashInfo undoRefused = cashOf(QStringLiteral("11000"));
    QVERIFY(!CancelCashReceipt(QStringLiteral("101"), QStringLiteral("1"), kDate, cash.AgreeNo, cash.AgreeDate,
                               undoRefused));
    QVERIFY2(script->verify(), qPrintable(script->problems()));

    const QString log = cp949::toUnicode(readFile(desk.folder.file(
        u"log/"_qs + appclock::now().toString(u"yyyyMMdd"_qs) + u".log"_qs)));
    // A title line is a bracketed date, one word, a time and the name. The capture takes what
    // follows the time, such as "카드 2", so the entries can be compared without their clock times.
    static const QRegularExpression title(u"^\\[\\d{4}-\\d\\d-\\d\\d \\S+ \\d\\d:\\d\\d ([^\\]]+)\\]$"_qs);
    QStringList entries;
    const QStringList lines = log.split(u"\r\n"_qs);
    // Stops one line short of the end, because each title is paired with the line after it.
    // Further lines of an entry don't match the pattern and are passed over.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const auto m = title.match(lines[i]);
        if (m.hasMatch())
            entries << m.captured(1) + u": "_qs + lines[i + 1];
    }
    // Two entries for each request, 1 before it is sent and 2 with its outcome, so the six
    // requests give twelve. The order counts: an outcome has to follow its own request.
    const QStringList expected{
        u"카드 1: 승인 요청 전"_qs,         u"카드 2: 승인 성공"_qs,
        u"카드 1: 취소 요청 전"_qs,         u"카드 2: 취소 성공"_qs,
        u"카드 1: 취소 요청 전"_qs,         u"카드 2: 취소 거절"_qs,
        u"현금영수증 1: 승인 요청 전"_qs,   u"현금영수증 2: 승인 성공"_qs,
        u"현금영수증 1: 취소 요청 전"_qs,   u"현금영수증 2: 취소 성공"_qs,
        u"현금영수증 1: 취소 요청 전"_qs,   u"현금영수증 2: 취소 거절"_qs,
    };
    QCOMPARE(entries, expected);
    QVERIFY(!log.contains(cash.IdNo));
}

void TestCardApproval::refusedCashReceiptShowsItsBox_data()
{
    QTest::addColumn<bool>("approve");
    QTest::addColumn<QString>("box");
    QTest::newRow("approval") << true << QStringLiteral("현금영수증 승인 실패 하였습니다.\r한도초과\r잔액부족");
    QTest::newRow("cancellation") << false << QStringLiteral("현금영수증 취소승인 실패 하였습니다.\r한도초과\r잔액부족");
}

void TestCardApproval::refusedCashReceiptShowsItsBox()
{
    QFETCH(bool, approve);
    QFETCH(QString, box);
    ScriptScope script;
    script->expectError(box);
    Desk desk;
    Terminal terminal(desk.folder, {QStringLiteral("decline 8002 한도초과|잔액부족")});
    QVERIFY(terminal.port() > 0);

    TCashInfo cash = cashOf(QStringLiteral("5000"));
    // A marker. When the terminal refuses a cash receipt, ResultCode is left as it was, unlike a
    // card's, and the refusal shows in the box and the return value. The code 8002 therefore
    // appears in neither.
    cash.ResultCode = QStringLiteral("before");
    const bool ok = approve ? ApproveCashReceipt(QStringLiteral("101"), QStringLiteral("1"), kDate, cash)
                            : CancelCashReceipt(QStringLiteral("101"), QStringLiteral("1"), kDate,
                                                QStringLiteral("00000001"), QString(), cash);
    QVERIFY(!ok);
    QCOMPARE(cash.ResultCode, QStringLiteral("before"));
    // CancelCashReceipt was given an empty approval date, so it falls back on the business date:
    // 20250301 goes out as "250301".
    if (!approve)   // no date given: the business date
        QCOMPARE(field(desk.sent.last(), kscat::ReqCancelDate), kDate.mid(2).toLatin1());
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

// Company and issuer are written as code, blank, name. A number that matches no row gets company
// "999 기타" and an issuer that is a lone blank, that is, an empty code and an empty name.
void TestCardApproval::parseCardNumber_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("cardNo");
    QTest::addColumn<QString>("validThru");
    QTest::addColumn<int>("keyed");
    QTest::addColumn<QString>("company");   // code name
    QTest::addColumn<QString>("issuer");
    QTest::addColumn<QString>("joinNo");
    QTest::newRow("longest prefix wins") << "9490123412341234" << "9490123412341234" << "" << 1
                                         << "01 비씨카드" << "08 NH농협" << "701234561";
    QTest::newRow("shorter prefix") << "9412123412341234" << "9412123412341234" << "" << 1 << "01 비씨카드"
                                    << "01 비씨" << "701234561";
    // Prefix 9490 fits, but the number has 14 digits and the rows for that prefix want 16 or 6, so
    // nothing matches.
    QTest::newRow("length differs") << "94901234123412" << "94901234123412" << "" << 1 << "999 기타" << " " << "";
    // An "=" marks a swiped card. The part before it is the number, and the four characters after
    // it are the expiry, so "=2912101" gives 2912.
    QTest::newRow("swiped") << "4518123412341234=2912101" << "4518123412341234" << "2912" << 0 << "03 신한카드"
                            << "03 신한" << "703456783";
    QTest::newRow("EasyCheck") << "949012" << "949012" << "" << 1 << "01 비씨카드" << "08 NH농협" << "701234561";
    QTest::newRow("company without merchant number")
        << "7712123412341234" << "7712123412341234" << "" << 1 << "09 가맹번호없음" << "01 비씨" << "";
    QTest::newRow("five digits swiped") << "12345=6789" << "12345" << "6789" << 0 << "999 기타" << " " << "";
    // 12345 would fit the prefix 12 and length 5 of the row with the blank code. Getting 999 shows
    // that this row is passed over.
    QTest::newRow("five digits typed, blank code ignored") << "12345" << "12345" << "" << 1 << "999 기타" << " " << "";
}

void TestCardApproval::parseCardNumber()
{
    QFETCH(QString, input);
    QFETCH(QString, cardNo);
    QFETCH(QString, validThru);
    QFETCH(int, keyed);
    QFETCH(QString, company);
    QFETCH(QString, issuer);
    QFETCH(QString, joinNo);
    TestDb db;
    addCardCodes(db);

    TCardInfo c;
    // A leftover from an earlier card. The rows without a match expect an empty issuer, so the
    // parse must clear it and not merely leave it unset.
    c.IssueCompanyCode = QStringLiteral("old");
    QVERIFY(ParseCardNumber(input, c));
    QCOMPARE(c.CardNo, cardNo);
    QCOMPARE(c.ValidThru, validThru);
    QCOMPARE(int(c.KeyedFlag), keyed);
    // The whole input is kept as track data when the card was swiped, and nothing when it was
    // typed.
    QCOMPARE(c.TrackTwo, keyed ? QString() : input);
    QCOMPARE(c.CardCompanyCode + u' ' + c.CardCompanyName, company);
    QCOMPARE(c.IssueCompanyCode + u' ' + c.IssueCompanyName, issuer);
    QCOMPARE(c.CardJoinNo, joinNo);

    TCardInfo untouched;
    untouched.CardNo = QStringLiteral("keep");
    // Empty input is refused before any field is touched, so a card parsed earlier stays as it
    // was.
    QVERIFY(!ParseCardNumber(QString(), untouched));
    QCOMPARE(untouched.CardNo, QStringLiteral("keep"));
    QCOMPARE(untouched.CardCompanyCode, QString());
}

// The data lies between "*" and "+", and either mark may be missing: without "*" it begins at the
// start, without "+" it runs to the end. In "12+3*4" the "+" comes before the "*", so nothing lies
// between them and the result is empty.
void TestCardApproval::trackHelpers_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("extracted");
    QTest::newRow("between * and +") << "ab*1234+cd" << "1234";
    QTest::newRow("no +") << "*1234" << "1234";
    QTest::newRow("neither") << "1234" << "1234";
    QTest::newRow("no *") << "12+34" << "12";
    QTest::newRow("+ before *") << "12+3*4" << "";
    QTest::newRow("empty") << "" << "";
}

void TestCardApproval::trackHelpers()
{
    QFETCH(QString, input);
    QFETCH(QString, extracted);
    QCOMPARE(ExtractTrackData(input), extracted);
    // These checks don't use the row and run again with each one. The card number ends at the "=",
    // and a track without "=" counts as typed.
    QCOMPARE(TrackCardNo(QStringLiteral("01012345678=1234")), QStringLiteral("01012345678"));
    QCOMPARE(TrackCardNo(QStringLiteral("01012345678")), QStringLiteral("01012345678"));
    QVERIFY(IsKeyedTrack(QStringLiteral("01012345678")));
    QVERIFY(!IsKeyedTrack(QStringLiteral("0101=1234")));
}

// The test class is declared in a .cpp file, so the moc output has to be included after it;
// without that include its meta-object code would be missing when linking.
QTEST_MAIN(TestCardApproval)
#include "tst_card_approval.moc"
