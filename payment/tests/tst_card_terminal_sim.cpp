// The stand-in terminal service's logic, in-process: request checking,
// journal, replies (read back by our own reply reader), signature picture.
#include "KscatTelegram.h"

#include "SimTerminal.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

using namespace cardsim;

namespace {

// One fixed moment feeds both the request's time stamp and the terminal's clock, so expected
// values can be written out: approval date 20240305, time 140709. In the telegram the date and
// time start at position 29 with a two-digit year.
const QDateTime kAt(QDate(2024, 3, 5), QTime(14, 7, 9, 123));

// Kind and Approve stay at their defaults, which make this a card approval. The VAT is the
// included eleventh rounded down: 15000 / 11 gives 1363.
TKscatRequest card(qint64 amount)
{
    TKscatRequest r;
    r.TerminalId = QStringLiteral("1234567890");
    r.Amount = amount;
    r.Vat = amount / 11;
    return r;
}

// The supply amount is rounded down here and the VAT takes the rest, so the two add up to the
// amount. For 60000 the supply is 54545 and the VAT 5455, where card() would give 5454.
TKscatRequest cash(const QString& identity, qint64 amount, int usage)
{
    TKscatRequest r;
    r.Kind = TKscatRequest::Cash;
    r.TerminalId = QStringLiteral("1234567890");
    r.InputText = identity;
    r.Amount = amount;
    r.Vat = amount - (10 * amount) / 11;
    r.InstalOrUsage = usage;
    return r;
}

// Takes the request by value, so the approval it is built from stays as it was. The amount,
// terminal id and identity are carried over, because a cancellation repeats them beside the number
// and the eight-digit date of the approval.
TKscatRequest cancelOf(TKscatRequest r, const QString& no, const QString& date8)
{
    r.Approve = false;
    r.CancelApprovalNo = no;
    r.CancelApprovalDate = date8;
    return r;
}

// Built by the program's own telegram builder, so the simulator is checked against what the client
// really sends. A build error ends the whole run through qFatal: QVERIFY returns without a value
// and cannot be used in a function that has one.
QByteArray telegram(const TKscatRequest& r)
{
    QString error;
    const QByteArray t = BuildKscatTelegram(r, kAt, &error);
    if (!error.isEmpty())
        qFatal("%s", qPrintable(error));
    return t;
}

// One full round trip: build the telegram, let the terminal answer it, read the reply with the
// client's reader. With Auto the last digits of the amount choose the outcome, so an amount ending
// in 999 is declined here. The now argument moves the terminal's clock but not the time inside the
// telegram, which stays kAt.
TKscatReply ask(SimTerminal& terminal, const TKscatRequest& r, SimAction::Kind kind = SimAction::Auto,
                const QDateTime& now = kAt)
{
    SimAction a;
    a.kind = kind;
    const SimTerminal::Answer answer = terminal.answer(telegram(r), a, now);
    return ReadKscatReply(static_cast<int>(answer.reply.size()), answer.reply);
}

} // namespace

// Lets a whole request be a column of test data, as signatureOnlyAbove50000_data needs. The macro
// has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(TKscatRequest)

class TestCardTerminalSim : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this before each test function and again before each data row.
    void init();
    void wellFormedRequestsPass_data();
    void wellFormedRequestsPass();
    void firstBadPosition_data();
    void firstBadPosition();
    void badRequestIsRefusedNamingThePosition();
    void approvalCarriesTheSimulatorMarks();
    void cashReceiptShowsAMaskedIdentity();
    void autoByAmount_data();
    void autoByAmount();
    void cancellationMustMatchALiveApproval();
    void journalSurvivesAReload();
    void earlierApprovalCanBeCancelled();
    void unwritableJournalRefusesTheApproval();
    void signatureOnlyAbove50000_data();
    void signatureOnlyAbove50000();
    void script_data();
    void script();

private:
    // One folder serves the whole run, so files written by one test are still there for the next
    // unless init() removes them.
    QTemporaryDir m_dir;
    QString journalPath() const { return m_dir.filePath(QStringLiteral("journal")); }
};

void TestCardTerminalSim::init()
{
    QVERIFY(m_dir.isValid());
    // Without this, approval numbers would go on from the test before and the checks for 00000001
    // would fail. A file that is not there makes remove() return false, which does not matter
    // here.
    QFile::remove(journalPath());
    // The signature test asks whether this file exists, so a picture left by the 50,001 row would
    // make the cash row after it fail.
    QFile::remove(m_dir.filePath(QStringLiteral("sign.bmp")));
}

void TestCardTerminalSim::wellFormedRequestsPass_data()
{
    QTest::addColumn<QByteArray>("request");
    TKscatRequest months = card(15000);
    months.InstalOrUsage = 12;
    TKscatRequest keyed = card(15000);
    // A typed card carries its number and expiry in the identity field and needs Keyed with it.
    // firstBadPosition_data shows that either one without the other is refused at position 41.
    keyed.InputText = QStringLiteral("9410123456789012=2712");
    keyed.Keyed = true;
    QTest::newRow("card") << telegram(card(15000));
    QTest::newRow("card 50,001") << telegram(card(50001));
    QTest::newRow("card 12 months") << telegram(months);
    QTest::newRow("typed card") << telegram(keyed);
    QTest::newRow("card cancel") << telegram(cancelOf(card(15000), u"00000001"_qs, u"20240305"_qs));
    QTest::newRow("cash personal") << telegram(cash(u"01012345678"_qs, 11000, 0));
    QTest::newRow("cash business") << telegram(cash(u"1234567890"_qs, 33000, 1));
    QTest::newRow("cash no identity") << telegram(cash(QString(), 110, 0));
    // 29 February exists in 2024, so this date must pass. The 30 February row among the bad
    // requests is its counterpart.
    QTest::newRow("cash cancel") << telegram(cancelOf(cash(u"1234567890"_qs, 33000, 1), u"00000002"_qs, u"20240229"_qs));
}

void TestCardTerminalSim::wellFormedRequestsPass()
{
    QFETCH(QByteArray, request);
    const CheckResult c = checkRequest(request);
    QVERIFY2(c.ok(), qPrintable(c.reason));
}

void TestCardTerminalSim::firstBadPosition_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("firstBad");

    const QByteArray good = telegram(card(15000));
    // Positions count from 1, as in the telegram's layout, hence pos - 1. The telegram comes in by
    // value, so each row spoils one byte of a fresh copy and the good one stays whole.
    const auto at = [](QByteArray t, int pos, char c) {
        t[pos - 1] = c;
        return t;
    };
    QTest::newRow("length") << at(good, 1, '1') << 1;
    QTest::newRow("STX") << at(good, 5, ' ') << 5;
    // The number expected is where the field starts, not the byte that was changed: position 7 is
    // spoiled, but the field begins at 6.
    QTest::newRow("kind") << at(good, 7, 'X') << 6;
    QTest::newRow("01") << at(good, 9, '2') << 8;
    QTest::newRow("type") << at(good, 11, '3') << 10;
    QTest::newRow("N") << at(good, 14, 'Y') << 14;
    QTest::newRow("terminal id not left-justified") << at(good, 15, ' ') << 15;
    QTest::newRow("terminal id not ASCII") << at(good, 20, '\xb0') << 15;
    QTest::newRow("blank 25-28") << at(good, 26, 'x') << 25;
    // The stamp at 29 reads 240305140709, so position 33 is the first digit of the hour. Changing
    // it to 3 turns 14 into 34, and the whole stamp is reported from its start.
    QTest::newRow("hour 34") << at(good, 33, '3') << 29;
    QTest::newRow("K without a typed card") << at(good, 41, 'K') << 41;
    QTest::newRow("typed card without K") << at(good, 155, '9') << 41;
    QTest::newRow("blank 42-81") << at(good, 60, 'x') << 42;
    QTest::newRow("identity flag on a card") << at(good, 82, '9') << 82;
    QTest::newRow("blank 83-154") << at(good, 154, 'x') << 83;
    QTest::newRow("FS") << at(good, 192, ' ') << 192;
    // The instalment field at 193 goes from 00 to 01. A single month is not an instalment plan,
    // while 12 passes above.
    QTest::newRow("one month") << at(good, 194, '1') << 193;
    QTest::newRow("amount not digits") << at(good, 200, 'A') << 195;
    // The digit at 210 makes the service charge 100,000,000 against an amount of 15,000. The
    // refusal is expected at 219, where the VAT field starts, the same place as for a VAT that is
    // too large.
    QTest::newRow("service charge above amount") << at(good, 210, '1') << 219;
    QTest::newRow("VAT above amount") << at(good, 225, '9') << 219;
    QTest::newRow("supply on a card") << at(good, 242, '1') << 231;
    QTest::newRow("zeros 243-254") << at(good, 250, '1') << 243;
    QTest::newRow("blank 255-272") << at(good, 260, 'x') << 255;
    QTest::newRow("cancel fields on an approval") << at(good, 280, '1') << 273;
    QTest::newRow("blank 291-453") << at(good, 453, 'x') << 291;
    QTest::newRow("signature flag for 15,000") << at(good, 454, 'F') << 454;
    QTest::newRow("ETX") << at(good, 455, ' ') << 455;
    QTest::newRow("CR") << at(good, 456, '\n') << 456;
    // The telegram stops inside the blank stretch 291-453, so the refusal names the start of that
    // field and not 301, the first missing byte.
    QTest::newRow("cut after 300") << good.left(300) << 291;
    // A good telegram is 456 bytes long, so the surplus byte is at 457.
    QTest::newRow("one byte too many") << good + ' ' << 457;
    QTest::newRow("empty") << QByteArray() << 1;

    // 50,001 is the first amount that needs a signature, so here the flag that the 15,000 telegram
    // must not have becomes required.
    const QByteArray big = telegram(card(50001));
    QTest::newRow("no signature for 50,001") << at(big, 454, 'X') << 454;

    // Cash receipts follow other rules for the same positions: 82 must hold the 9 that a card may
    // not have, and the supply at 231 must be filled in correctly, where a card leaves it at zero.
    const QByteArray cashGood = telegram(cash(u"01012345678"_qs, 11000, 0));
    QTest::newRow("cash identity without 9") << at(cashGood, 82, ' ') << 82;
    QTest::newRow("cash approval marked as cancel") << at(cashGood, 193, '1') << 193;
    QTest::newRow("cash usage 2") << at(cashGood, 194, '2') << 193;
    QTest::newRow("cash supply wrong") << at(cashGood, 242, '1') << 231;
    QTest::newRow("cash with signature flag") << at(cashGood, 454, 'X') << 454;
    QTest::newRow("cash K") << at(cashGood, 41, 'K') << 41;

    const QByteArray cancel = telegram(cancelOf(card(15000), u"00000001"_qs, u"20240305"_qs));
    // The approval number takes the twelve positions 273-284. They are blanked with the length
    // kept, so that the number is at fault and not the size.
    QTest::newRow("cancel no approval number") << cancel.left(272) + QByteArray(12, ' ') + cancel.mid(284) << 273;
    // The date at 285-290 has six digits, yyMMdd. It is checked against the calendar, not just for
    // being digits.
    QTest::newRow("cancel 30 February") << cancel.left(284) + "240230" + cancel.mid(290) << 285;
}

void TestCardTerminalSim::firstBadPosition()
{
    QFETCH(QByteArray, request);
    QFETCH(int, firstBad);
    const CheckResult c = checkRequest(request);
    QVERIFY(!c.ok());
    QVERIFY2(c.firstBad == firstBad, qPrintable(QStringLiteral("%1 (%2)").arg(c.firstBad).arg(c.reason)));
    QVERIFY(c.lastBad >= c.firstBad);
}

void TestCardTerminalSim::badRequestIsRefusedNamingThePosition()
{
    SimTerminal terminal(journalPath(), m_dir.path());
    QByteArray t = telegram(card(15000));
    // Index 81 is position 82, the identity flag. The action is a forced approval, which shows
    // that the request is checked before the action counts.
    t[81] = '9';
    SimAction approve;
    approve.kind = SimAction::Approve;
    const SimTerminal::Answer a = terminal.answer(t, approve, kAt);
    const TKscatReply r = ReadKscatReply(static_cast<int>(a.reply.size()), a.reply);
    QVERIFY(!r.Approved);
    // The code is E and the position in three digits. The carriage return in the message parts its
    // two display lines.
    QCOMPARE(r.ResultCode, u"E082"_qs);
    QCOMPARE(r.Message, u"요청전문 오류\r위치 82"_qs);

    t = telegram(cash(u"01012345678"_qs, 11000, 0));
    // Index 160 is position 161, inside the identity field 155-191. The code gives the start of
    // the field and the message its whole range.
    t[160] = '\xb0';
    const SimTerminal::Answer wide = terminal.answer(t, approve, kAt);
    const TKscatReply w = ReadKscatReply(static_cast<int>(wide.reply.size()), wide.reply);
    QCOMPARE(w.ResultCode, u"E155"_qs);
    QCOMPARE(w.Message, u"요청전문 오류\r위치 155-191"_qs);
    // Neither refused request may leave an entry, or it would use up an approval number.
    QVERIFY(terminal.journal().entries().isEmpty());
}

void TestCardTerminalSim::approvalCarriesTheSimulatorMarks()
{
    SimTerminal terminal(journalPath(), m_dir.path());
    const TKscatReply r = ask(terminal, card(15000));
    QVERIFY(r.Approved);
    QCOMPARE(r.ApprovalNo, u"00000001"_qs);
    QCOMPARE(r.ApprovalDate, u"20240305"_qs);
    QCOMPARE(r.ApprovalTime, u"140709"_qs);
    QCOMPARE(r.Message, u"정상승인"_qs);
    QCOMPARE(r.JoinNo, u"SIMULATOR"_qs);
    QCOMPARE(r.IssueName, u"시뮬레이터카드"_qs);
    QCOMPARE(r.CompanyName, u"시뮬레이터매입사"_qs);
    QCOMPARE(r.CardNo, u"9999-99**-****-0001"_qs);
    // Echoed for the client: kind and terminal id.
    SimAction a;
    const QByteArray req = telegram(card(15000));
    const QByteArray reply = terminal.answer(req, a, kAt).reply;
    // Offsets count from 0 here: 5 is position 6, the kind, and 14 is position 15, the
    // ten-character terminal id.
    QCOMPARE(reply.mid(5, 2), req.mid(5, 2));
    QCOMPARE(reply.mid(14, 10), req.mid(14, 10));
    QCOMPARE(reply.size(), kFullReplyLength);
}

void TestCardTerminalSim::cashReceiptShowsAMaskedIdentity()
{
    SimTerminal terminal(journalPath(), m_dir.path());
    const TKscatReply r = ask(terminal, cash(u"01012345678"_qs, 11000, 0));
    QVERIFY(r.Approved);
    // The first three and last four digits stay, and the four between them become stars.
    QCOMPARE(r.CardNo, u"010****5678"_qs);
    // Nor does the journal keep it.
    QFile f(journalPath());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(!f.readAll().contains("01012345678"));
}

void TestCardTerminalSim::autoByAmount_data()
{
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("delayMs");
    QTest::newRow("15000") << qint64(15000) << int(SimAction::Approve) << 0;
    QTest::newRow("15999") << qint64(15999) << int(SimAction::Decline) << 0;
    QTest::newRow("15998") << qint64(15998) << int(SimAction::Cancel) << 0;
    QTest::newRow("15997") << qint64(15997) << int(SimAction::Approve) << kSlowAnswerMs;
    // The last three digits decide, not a particular amount: 1999 and 15999 both end in 999.
    QTest::newRow("1999 is 999 too") << qint64(1999) << int(SimAction::Decline) << 0;
}

void TestCardTerminalSim::autoByAmount()
{
    QFETCH(qint64, amount);
    QFETCH(int, kind);
    QFETCH(int, delayMs);
    const SimAction a = resolveAuto(telegram(card(amount)));
    QCOMPARE(int(a.kind), kind);
    QCOMPARE(a.delayMs, delayMs);

    SimTerminal terminal(journalPath(), m_dir.path());
    SimAction answered = a;
    // The delay has been compared already, so the request is answered without it.
    answered.delayMs = 0;
    const SimTerminal::Answer reply = terminal.answer(telegram(card(amount)), answered, kAt);
    const TKscatReply r = ReadKscatReply(static_cast<int>(reply.reply.size()), reply.reply);
    if (kind == SimAction::Decline) {
        QCOMPARE(r.ResultCode, u"8999"_qs);
        QCOMPARE(r.Message, u"승인 거절\r시험: 끝자리 999"_qs);
    } else if (kind == SimAction::Cancel) {
        QCOMPARE(r.ResultCode, u"eCAN"_qs);
        QCOMPARE(reply.reply.size(), kShortReplyLength);
    } else {
        QVERIFY(r.Approved);
    }
}

void TestCardTerminalSim::cancellationMustMatchALiveApproval()
{
    SimTerminal terminal(journalPath(), m_dir.path());
    const TKscatReply approval = ask(terminal, card(70000));
    QVERIFY(approval.Approved);
    const QString no = approval.ApprovalNo;

    // This and the next two requests each differ from the approval in one thing: its number, its
    // date, its terminal id. The same code 7001 answers all three.
    QCOMPARE(ask(terminal, cancelOf(card(70000), u"99999999"_qs, u"20240305"_qs)).ResultCode, u"7001"_qs);
    QCOMPARE(ask(terminal, cancelOf(card(70000), no, u"20240304"_qs)).ResultCode, u"7001"_qs);
    TKscatRequest otherTid = cancelOf(card(70000), no, u"20240305"_qs);
    otherTid.TerminalId = u"9999999999"_qs;
    QCOMPARE(ask(terminal, otherTid).ResultCode, u"7001"_qs);

    // The clock moves on a day, so the cancellation is dated 20240306 while it still names the
    // approval's own date, 20240305. The last check below needs that later date, so that its
    // refusal does not come from a wrong date.
    const TKscatReply cancelled = ask(terminal, cancelOf(card(70000), no, u"20240305"_qs), SimAction::Auto,
                                      kAt.addDays(1));
    QVERIFY(cancelled.Approved);
    QCOMPARE(cancelled.Message, u"취소승인"_qs);
    QVERIFY(cancelled.ApprovalNo != no);

    // A repeated cancellation gets 7002, apart from the 7001 for an approval not found, so the
    // client can tell that nothing is left to cancel.
    const TKscatReply again = ask(terminal, cancelOf(card(70000), no, u"20240305"_qs));
    QCOMPARE(again.ResultCode, u"7002"_qs);
    QCOMPARE(again.Message, u"취소 거절\r이미 취소된 승인"_qs);
    // The cancellation itself cannot be cancelled.
    QCOMPARE(ask(terminal, cancelOf(card(70000), cancelled.ApprovalNo, u"20240306"_qs)).ResultCode, u"7001"_qs);
}

void TestCardTerminalSim::journalSurvivesAReload()
{
    QString no;
    {
        SimTerminal first(journalPath(), m_dir.path());
        // init() has removed the journal, so this also shows that a missing file loads as an empty
        // journal and is no error.
        QVERIFY(first.load(nullptr));
        no = ask(first, card(15000)).ApprovalNo;
        QCOMPARE(ask(first, card(16000)).ApprovalNo, u"00000002"_qs);
    }
    SimTerminal second(journalPath(), m_dir.path());
    QString error;
    QVERIFY2(second.load(&error), qPrintable(error));
    QCOMPARE(second.journal().entries().size(), 2);
    QVERIFY(ask(second, cancelOf(card(15000), no, u"20240305"_qs)).Approved);
    // A cancellation is an entry of its own and takes the next number, 00000003. It does not
    // replace the approval it cancels.
    QCOMPARE(second.journal().entries().size(), 3);
    QCOMPARE(second.journal().entries().last().number, u"00000003"_qs);

    // A third terminal reads the file afresh, which proves that the cancellation was written and
    // not just remembered by the second. find() takes the date in six digits.
    SimTerminal third(journalPath(), m_dir.path());
    QVERIFY(third.load(nullptr));
    QCOMPARE(third.journal().find(u"1234567890"_qs, no, u"240305"_qs), SimJournal::Match::AlreadyCancelled);
    QCOMPARE(third.journal().find(u"1234567890"_qs, u"00000002"_qs, u"240305"_qs), SimJournal::Match::Live);
}

// An approval given before the journal knew of it (the demo's settled bill)
// is kept under its own number once, and cancelled like any other.
void TestCardTerminalSim::earlierApprovalCanBeCancelled()
{
    {
        SimJournal journal(journalPath());
        QVERIFY(journal.load(nullptr));
        QString error;
        // The second pass must succeed as well but add nothing, so recording the same approval
        // again does no harm.
        for (int i = 0; i < 2; ++i)
            QVERIFY2(journal.recordEarlierApproval(u"1234567890"_qs, u"IC"_qs, 400000, u"30012345"_qs, u"240301"_qs,
                                                   u"104200"_qs, &error),
                     qPrintable(error));
        QCOMPARE(journal.entries().size(), 1);
        // Refused for its date: the journal takes six digits, 240301, and this one has eight. The
        // entry count stays at 1.
        QVERIFY(!journal.recordEarlierApproval(u"1234567890"_qs, u"IC"_qs, 1000, u"30012399"_qs, u"20240301"_qs,
                                               u"104200"_qs));
        QCOMPARE(journal.entries().size(), 1);
    }
    SimTerminal terminal(journalPath(), m_dir.path());
    QVERIFY(terminal.load(nullptr));
    QCOMPARE(terminal.journal().find(u"1234567890"_qs, u"30012345"_qs, u"240301"_qs), SimJournal::Match::Live);
    // The request names the date in eight digits and the journal holds six, yet the two must
    // match.
    const TKscatReply cancelled = ask(terminal, cancelOf(card(400000), u"30012345"_qs, u"20240301"_qs));
    QVERIFY(cancelled.Approved);
    QCOMPARE(terminal.journal().find(u"1234567890"_qs, u"30012345"_qs, u"240301"_qs),
             SimJournal::Match::AlreadyCancelled);
    // later numbers follow the highest one
    QCOMPARE(cancelled.ApprovalNo, u"30012346"_qs);
}

void TestCardTerminalSim::unwritableJournalRefusesTheApproval()
{
    // The folders in this path do not exist, so the journal file cannot be created. An approval
    // that cannot be written down is refused, and no entry stays in memory either.
    SimTerminal terminal(m_dir.filePath(u"missing/folder/journal"_qs), m_dir.path());
    const TKscatReply r = ask(terminal, card(15000));
    QVERIFY(!r.Approved);
    QCOMPARE(r.ResultCode, QString::fromLatin1(kCodeJournal));
    QVERIFY(terminal.journal().entries().isEmpty());
}

void TestCardTerminalSim::signatureOnlyAbove50000_data()
{
    QTest::addColumn<TKscatRequest>("request");
    QTest::addColumn<bool>("signature");
    // The limit itself needs no signature: 50,000 is without, 50,001 with.
    QTest::newRow("card 50,000") << card(50000) << false;
    QTest::newRow("card 50,001") << card(50001) << true;
    QTest::newRow("cash 60,000") << cash(u"01012345678"_qs, 60000, 0) << false;
    // The amount is above the limit, but its ending 999 makes Auto decline it, and a declined sale
    // leaves no picture.
    QTest::newRow("declined 59,999") << card(59999) << false;
}

void TestCardTerminalSim::signatureOnlyAbove50000()
{
    QFETCH(TKscatRequest, request);
    QFETCH(bool, signature);
    SimTerminal terminal(journalPath(), m_dir.path());
    const QString sign = m_dir.filePath(u"sign.bmp"_qs);
    QCOMPARE(terminal.signaturePath(), sign);
    ask(terminal, request);
    QCOMPARE(QFile::exists(sign), signature);
    if (signature) {
        QImageReader reader(sign);
        QCOMPARE(reader.format(), QByteArray("bmp"));
        const QImage img = reader.read();
        QVERIFY(!img.isNull());
        QCOMPARE(img.size(), QSize(128, 64));
    }
}

void TestCardTerminalSim::script_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("described"); // empty: refused
    // The comment and the blank line give no action, and a bare "delay 50" comes back as "delay 50
    // auto". The plain string pieces take the u prefix and the _qs ending from the ones they are
    // joined to.
    QTest::newRow("everything")
        << u"# comment\n\napprove\ndecline 8011 한도 초과|카드사 문의\ncancel\nnoreply\nrefuse\nhang\n"
           "delay 50\ndelay 20 decline 1234 A|B\ncut 367\nzero 96\ngarbage 400\njunk 10\nmismatch\nmismatch kind\n"
           "drop 30\n"_qs
        << u"approve;decline 8011 한도 초과|카드사 문의;cancel;noreply;refuse;hang;delay 50 auto;"
           "delay 20 decline 1234 A|B;cut 367;zero 96;garbage 400;junk 10;mismatch;mismatch kind;drop 30"_qs;
    // One unreadable line refuses the whole script, even after a good one.
    QTest::newRow("unknown") << u"approve\nexplode\n"_qs << QString();
    QTest::newRow("code of three") << u"decline 801 x|y"_qs << QString();
    QTest::newRow("zero at 0") << u"zero 0"_qs << QString();
    QTest::newRow("delayed refusal") << u"delay 10 refuse"_qs << QString();
    QTest::newRow("cut without length") << u"cut"_qs << QString();
    QTest::newRow("drop without length") << u"drop"_qs << QString();
}

void TestCardTerminalSim::script()
{
    QFETCH(QString, text);
    QFETCH(QString, described);
    QList<SimAction> actions;
    QString error;
    const bool ok = parseScript(text, &actions, &error);
    QCOMPARE(ok, !described.isEmpty());
    if (!ok) {
        // The message must begin with the line at fault, so that whoever wrote the script can find
        // it.
        QVERIFY2(error.startsWith(u"line "_qs), qPrintable(error));
        return;
    }
    QStringList got;
    for (const SimAction& a : actions)
        got << describe(a);
    // The actions are compared as text, so a difference shows the readable script in the failure
    // message.
    QCOMPARE(got.join(u';'), described);
}

// No GUI application is needed: QImageReader and QImage work without one, so the test runs where
// there is no display.
QTEST_GUILESS_MAIN(TestCardTerminalSim)
#include "tst_card_terminal_sim.moc"
