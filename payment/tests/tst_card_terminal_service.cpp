// End to end: our telegrams through the card terminal client to the real
// stand-in program (build/bin/golf-card-terminal) on a free loopback port.
#include "platform/tests/support/QuietPort.h"
#include "KscatTelegram.h"

#include "SimTerminal.h"
#include "cardterm/CardTermClient.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Relative to the folder of the test program, not to the current directory, so the test can be
// started from anywhere.
QString programPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(u"../bin/golf-card-terminal"_qs);
}

// One run of the stand-in, ended when this goes.
class Service
{
public:
    Service(const QString& folder, const QStringList& actions)
    {
        QStringList args{u"--port"_qs, u"0"_qs, u"--journal"_qs, QDir(folder).filePath(u"journal"_qs),
                         u"--sign-dir"_qs, folder};
        for (const QString& a : actions)
            args << u"--action"_qs << a;
        m_process.setProgram(programPath());
        m_process.setArguments(args);
        m_process.start();
        QByteArray out;
        static const QRegularExpression ready(u"listening on 127\\.0\\.0\\.1:(\\d+)"_qs);
        // Waits up to ten seconds for each piece of output. The loop also ends when the program
        // exits, and then m_port is still 0.
        while (m_process.waitForReadyRead(10000)) {
            out += m_process.readAllStandardOutput();
            const auto m = ready.match(QString::fromUtf8(out));
            if (m.hasMatch()) {
                m_port = m.captured(1).toInt();
                break;
            }
        }
        // A constructor cannot fail the test, so it only warns; a test notices through port().
        if (m_port == 0)
            qWarning("stand-in did not start: %s %s", out.constData(), m_process.readAllStandardError().constData());
    }
    ~Service()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    int port() const { return m_port; }

private:
    QProcess m_process;
    int m_port = 0;
};

// An approval request with the tax contained in the amount, rounded down: 15000 / 11 gives 1363.
TKscatRequest card(qint64 amount)
{
    TKscatRequest r;
    r.TerminalId = QStringLiteral("DEMO000001");
    r.Amount = amount;
    r.Vat = amount / 11;
    return r;
}

// Takes the approval's request by value and turns the copy into its cancellation, keeping terminal
// and amount, which belong to the approval being cancelled.
TKscatRequest cancelOf(TKscatRequest r, const QString& no, const QString& date8)
{
    r.Approve = false;
    r.CancelApprovalNo = no;
    r.CancelApprovalDate = date8;
    return r;
}

// The client's result, a byte count if positive and otherwise an error code, next to what the
// reader made of it. Tests need both, since a positive result may still be a refusal or an unknown
// outcome.
struct Outcome {
    int result = 0;
    TKscatReply reply;
};

// Sends the bytes as they are, so a test can damage a telegram first. The reader gets the whole
// buffer together with the result, which tells it how much of the buffer is answer.
Outcome callBytes(int port, const QByteArray& telegram, int timeoutMs = 10000)
{
    char buffer[cardterm::kReplyBufferSize];
    Outcome o;
    o.result = cardterm::KSCATApproval(buffer, cardterm::kDefaultAddress, port, telegram.constData(),
                                       static_cast<int>(telegram.size()), 0, timeoutMs);
    o.reply = ReadKscatReply(o.result, QByteArray(buffer, sizeof buffer));
    return o;
}

Outcome call(int port, const TKscatRequest& r, int timeoutMs = 10000)
{
    QString error;
    const QByteArray t = BuildKscatTelegram(r, &error);
    // A request that cannot be built is a mistake in the test itself, so the run is ended instead
    // of recording a failure of the service.
    if (!error.isEmpty())
        qFatal("%s", qPrintable(error));
    return callBytes(port, t, timeoutMs);
}

} // namespace

class TestCardTerminalService : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void approval();
    void declineScripted();
    void declineByAmount();
    void customerCancel_data();
    void customerCancel();
    void noServiceRunning();
    void noAnswer_data();
    void noAnswer();
    void scriptIsConsumedInOrder();
    void boundaries_data();
    void boundaries();
    void badRequestIsRefused();
    void cancellationMustMatchALiveApproval();
    void journalKeepsApprovalsAcrossRestarts();
    void signatureAbove50000();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    // Valid from init() on, which Qt Test calls before each test and data row.
    QString folder() const { return m_dir->path(); }
};

void TestCardTerminalService::initTestCase()
{
    QVERIFY2(QFile::exists(programPath()), qPrintable(programPath() + u" is not built"_qs));
}

void TestCardTerminalService::init()
{
    // A new folder for each test and row means an empty journal, so approval numbers start over at
    // 00000001. The assignment deletes the folder before it.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestCardTerminalService::approval()
{
    Service s(folder(), {});
    QVERIFY(s.port() > 0);
    // The date is taken before and after the call, and either is accepted, so a run across
    // midnight does not fail.
    const QString before = QDate::currentDate().toString(u"yyyyMMdd"_qs);
    const Outcome o = call(s.port(), card(15000));
    const QString after = QDate::currentDate().toString(u"yyyyMMdd"_qs);
    QVERIFY(o.result > 0);
    QVERIFY(o.reply.Approved);
    QCOMPARE(o.reply.ResultCode, QString());
    QCOMPARE(o.reply.ApprovalNo, u"00000001"_qs);
    QVERIFY(o.reply.ApprovalDate == before || o.reply.ApprovalDate == after);
    QCOMPARE(o.reply.ApprovalTime.size(), 6);
    QCOMPARE(o.reply.Message, u"정상승인"_qs);
    QCOMPARE(o.reply.JoinNo, u"SIMULATOR"_qs);
    QCOMPARE(o.reply.CompanyName, u"시뮬레이터매입사"_qs);
    QCOMPARE(o.reply.IssueName, u"시뮬레이터카드"_qs);
    QCOMPARE(o.reply.CardNo, u"9999-99**-****-0001"_qs);
}

void TestCardTerminalService::declineScripted()
{
    Service s(folder(), {u"decline 8011 한도초과|카드사 문의요망"_qs});
    const Outcome o = call(s.port(), card(15000));
    QVERIFY(o.result > 0);
    QVERIFY(!o.reply.Approved);
    QCOMPARE(o.reply.ResultCode, u"8011"_qs);
    QCOMPARE(o.reply.Message, u"한도초과\r카드사 문의요망"_qs);
}

// With no script the last three digits of the amount decide: 15999 ends in 999 and is declined.
void TestCardTerminalService::declineByAmount()
{
    Service s(folder(), {});
    const Outcome o = call(s.port(), card(15999));
    QCOMPARE(o.reply.ResultCode, u"8999"_qs);
    QCOMPARE(o.reply.Message, u"승인 거절\r시험: 끝자리 999"_qs);
}

void TestCardTerminalService::customerCancel_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<qint64>("amount");
    QTest::newRow("scripted") << QStringList{u"cancel"_qs} << qint64(15000);
    QTest::newRow("amount ending in 998") << QStringList() << qint64(15998);
}

void TestCardTerminalService::customerCancel()
{
    QFETCH(QStringList, actions);
    QFETCH(qint64, amount);
    Service s(folder(), actions);
    const Outcome o = call(s.port(), card(amount));
    // The result is positive as for an approval. It is the short reply that makes this a cancel by
    // the customer, with a code apart from the unknown outcome.
    QCOMPARE(o.result, cardsim::kShortReplyLength);
    QVERIFY(!o.reply.Approved);
    QCOMPARE(o.reply.ResultCode, u"eCAN"_qs);
    QCOMPARE(o.reply.Message, u"기타 오류(사용자 취소 또는 KSNET 거절 등)"_qs);
}

void TestCardTerminalService::noServiceRunning()
{
    const int port = testports::quietPort();
    QVERIFY(port > 0);
    const Outcome o = call(port, card(15000));
    QVERIFY(o.result <= 0);
    // No request went out, so the client's number itself becomes the code, and the message points
    // to the service and not to the payment.
    QCOMPARE(o.reply.ResultCode, QString::number(o.result));
    QCOMPARE(o.reply.Message,
             u"KSCAT 프로그램이 실행(서비스 시작)되지 않았거나, IC리더가 연결되지 않았습니다(전산실에 문의)."_qs);
}

void TestCardTerminalService::noAnswer_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<QList<int>>("results"); // any of these
    QTest::addColumn<int>("journalled");     // the approval in the stand-in's journal: 1 yes, 0 no, -1 not yet known
    const int waitLong = 10000;
    QTest::newRow("no reply") << u"noreply"_qs << waitLong << QList<int>{cardterm::ClosedWithoutReply} << 0;
    // The reset may come before or after the request is on its way.
    QTest::newRow("refused connection")
        << u"refuse"_qs << waitLong << QList<int>{cardterm::ClosedWithoutReply, cardterm::SendFailed} << 0;
    QTest::newRow("hang") << u"hang"_qs << 300 << QList<int>{cardterm::ReplyTimeout} << 0;
    QTest::newRow("delay past the timeout") << u"delay 5000"_qs << 300 << QList<int>{cardterm::ReplyTimeout} << -1;
    QTest::newRow("junk") << u"junk 400"_qs << waitLong << QList<int>{cardterm::NotOurReply} << 0;
    QTest::newRow("other terminal") << u"mismatch"_qs << waitLong << QList<int>{cardterm::NotOurReply} << 1;
    QTest::newRow("other kind") << u"mismatch kind"_qs << waitLong << QList<int>{cardterm::NotOurReply} << 1;
    QTest::newRow("longer than the buffer") << u"cut 1025"_qs << waitLong << QList<int>{cardterm::MalformedReply}
                                            << 1;
    // Approved, and the line goes down while the answer is under way.
    QTest::newRow("dropped in the length") << u"drop 2"_qs << waitLong << QList<int>{cardterm::ClosedWithoutReply}
                                           << 1;
    QTest::newRow("dropped in the reply") << u"drop 200"_qs << waitLong << QList<int>{cardterm::ClosedWithoutReply}
                                          << 1;
}

// Sorts the losses by one question, whether the request had left. Only a failed send is reported
// as no service; everything after it must come out as unknown.
void TestCardTerminalService::noAnswer()
{
    QFETCH(QString, action);
    QFETCH(int, timeoutMs);
    QFETCH(QList<int>, results);
    QFETCH(int, journalled);
    Service s(folder(), {action});
    const Outcome o = call(s.port(), card(15000), timeoutMs);
    QVERIFY2(results.contains(o.result), qPrintable(QString::number(o.result)));
    QVERIFY(!o.reply.Approved);
    // Once the request is out, a lost answer may hide an approval.
    if (o.result == cardterm::SendFailed) {
        QCOMPARE(o.reply.ResultCode, u"-3"_qs);
        QCOMPARE(o.reply.Message, kKscatNoAnswerMessage);
    } else {
        QCOMPARE(o.reply.ResultCode, u"eUNK"_qs);
        QCOMPARE(o.reply.Message, kKscatUnknownMessage);
    }
    if (journalled >= 0) {
        QFile journal(QDir(folder()).filePath(u"journal"_qs));
        int entries = 0;
        if (journal.open(QIODevice::ReadOnly)) {
            // Counts approvals as lines that are neither blank nor comments. A comment line, one
            // entry and the final line break split into three pieces and count as 1; a journal
            // that was not created counts as 0.
            for (const QByteArray& line : journal.readAll().split('\n'))
                entries += !line.isEmpty() && !line.startsWith('#');
        }
        QCOMPARE(entries, journalled);
    }
}

void TestCardTerminalService::scriptIsConsumedInOrder()
{
    // The refused connection uses up the first action, the delay and the decline together are the
    // second, and the third approves an amount that would be declined without a script.
    Service s(folder(), {u"refuse"_qs, u"delay 20 decline 1234 A|B"_qs, u"approve"_qs});
    QVERIFY(call(s.port(), card(15000)).result <= 0);
    QCOMPARE(call(s.port(), card(15000)).reply.ResultCode, u"1234"_qs);
    QVERIFY(call(s.port(), card(15999)).reply.Approved); // scripted, not by amount
    QCOMPARE(call(s.port(), card(15999)).reply.ResultCode, u"8999"_qs); // script used up: by amount
}

// The reader needs 368 bytes of text: 367 are too few, 368 are enough. A zero ends the text at its
// position, counted from 1, so one at 368 leaves 367 bytes and one at 369 leaves the 368 needed.
void TestCardTerminalService::boundaries_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("approved");
    QTest::addColumn<QString>("code");
    // The stand-in approved each: a reply that stops before its telegram
    // ends may hide that, and is no refusal.
    QTest::newRow("95 bytes") << u"cut 95"_qs << false << u"eUNK"_qs;
    QTest::newRow("96 bytes") << u"cut 96"_qs << false << u"eUNK"_qs;
    QTest::newRow("367 bytes") << u"cut 367"_qs << false << u"eUNK"_qs;
    QTest::newRow("368 bytes") << u"cut 368"_qs << true << QString();
    QTest::newRow("zero at 1") << u"zero 1"_qs << false << u"eUNK"_qs;
    QTest::newRow("zero at 96") << u"zero 96"_qs << false << u"eUNK"_qs;
    QTest::newRow("zero at 97") << u"zero 97"_qs << false << u"eUNK"_qs;
    QTest::newRow("zero at 368") << u"zero 368"_qs << false << u"eUNK"_qs;
    QTest::newRow("zero at 369") << u"zero 369"_qs << true << QString();
    QTest::newRow("garbage of 95") << u"garbage 95"_qs << false << u"eUNK"_qs;
    QTest::newRow("garbage of 600") << u"garbage 600"_qs << false << u"eUNK"_qs;
}

void TestCardTerminalService::boundaries()
{
    QFETCH(QString, action);
    QFETCH(bool, approved);
    QFETCH(QString, code);
    Service s(folder(), {action});
    const Outcome o = call(s.port(), card(15000));
    // Positive in every row, the unknown ones included, so the code has to come from the content
    // of the reply.
    QVERIFY(o.result > 0);
    QCOMPARE(o.reply.Approved, approved);
    QCOMPARE(o.reply.ResultCode, code);
    if (approved)
        QCOMPARE(o.reply.CardNo, u"9999-99**-****-0001"_qs); // the whole card number field arrived
    if (code == u"eUNK"_qs)
        QCOMPARE(o.reply.Message, kKscatUnknownMessage);
}

void TestCardTerminalService::badRequestIsRefused()
{
    Service s(folder(), {});
    QByteArray t = BuildKscatTelegram(card(50001));
    t[453] = 'X'; // a signature is due above 50,000
    const Outcome o = callBytes(s.port(), t);
    QCOMPARE(o.reply.ResultCode, u"E454"_qs);
    QCOMPARE(o.reply.Message, u"요청전문 오류\r위치 454"_qs);

    // Garbage after a correct header still gets an answer the reader survives.
    Service g(folder(), {u"garbage 600"_qs});
    const Outcome junk = call(g.port(), card(15000));
    QCOMPARE(junk.result, 600);
    QVERIFY(!junk.reply.Approved);
    QCOMPARE(junk.reply.ResultCode.size() <= 4, true);
    // Code and message are meant for people to read, so whatever bytes came in, only the line
    // separator may remain of the control characters.
    for (const QChar c : junk.reply.ResultCode + junk.reply.Message)
        QVERIFY2(c == u'\r' || (c.unicode() >= 0x20 && c.unicode() != 0x7F), qPrintable(junk.reply.Message));
}

void TestCardTerminalService::cancellationMustMatchALiveApproval()
{
    Service s(folder(), {});
    const Outcome a = call(s.port(), card(70000));
    QVERIFY(a.reply.Approved);
    const QString no = a.reply.ApprovalNo;
    const QString date = a.reply.ApprovalDate;

    // Number, date and terminal must all match. Each of the three attempts gets one of them wrong
    // and is refused with 7001, and the cancellation that succeeds afterwards shows they left the
    // approval untouched.
    QCOMPARE(call(s.port(), cancelOf(card(70000), u"99999999"_qs, date)).reply.ResultCode, u"7001"_qs);
    QCOMPARE(call(s.port(), cancelOf(card(70000), no, QDate::fromString(date, u"yyyyMMdd"_qs).addDays(-1).toString(u"yyyyMMdd"_qs)))
                 .reply.ResultCode,
             u"7001"_qs);
    TKscatRequest other = cancelOf(card(70000), no, date);
    other.TerminalId = u"OTHER00001"_qs;
    QCOMPARE(call(s.port(), other).reply.ResultCode, u"7001"_qs);

    const Outcome c = call(s.port(), cancelOf(card(70000), no, date));
    QVERIFY(c.reply.Approved);
    QCOMPARE(c.reply.Message, u"취소승인"_qs);
    const Outcome again = call(s.port(), cancelOf(card(70000), no, date));
    // A code of its own: 7002 tells an approval already cancelled from one that was not found.
    QCOMPARE(again.reply.ResultCode, u"7002"_qs);
}

void TestCardTerminalService::journalKeepsApprovalsAcrossRestarts()
{
    QString no, date;
    {
        // The block ends the first service before the second one opens the same journal; number
        // and date are kept outside it for the cancellation.
        Service s(folder(), {});
        const Outcome a = call(s.port(), card(15000));
        QVERIFY(a.reply.Approved);
        no = a.reply.ApprovalNo;
        date = a.reply.ApprovalDate;
    }
    Service s(folder(), {});
    QVERIFY(call(s.port(), cancelOf(card(15000), no, date)).reply.Approved);
}

void TestCardTerminalService::signatureAbove50000()
{
    Service s(folder(), {});
    const QString sign = QDir(folder()).filePath(u"sign.bmp"_qs);
    // The smaller amount has to come first: once a picture is in the folder, its absence can no
    // longer be checked.
    QVERIFY(call(s.port(), card(50000)).reply.Approved);
    QVERIFY(!QFile::exists(sign));
    QVERIFY(call(s.port(), card(50001)).reply.Approved);
    QVERIFY(QFile::exists(sign));
    QImageReader reader(sign);
    QCOMPARE(reader.format(), QByteArray("bmp"));
    // Decoding the picture shows that the file is complete, which its name and format alone would
    // not.
    QVERIFY(!reader.read().isNull());
}

QTEST_GUILESS_MAIN(TestCardTerminalService)
#include "tst_card_terminal_service.moc"
