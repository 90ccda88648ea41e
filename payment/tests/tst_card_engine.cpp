// The card engine end to end: the stand-in terminal service is copied into
// a program folder under the service's file name and started by the test on
// a free loopback port; the engine finds it in the process list and talks
// to it as it would to the real one.
#include "CardEngine.h"
#include "CardService.h"
#include "KscatLayout.h"
#include "KscatTelegram.h"

#include "support/CardTerminalFixture.h"
#include "support/ScriptedInteraction.h"

#include "Cp949.h"
#include "Interaction.h"
#include "Runtime.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QLocale>
#include <QTest>

using namespace cardtest;

namespace {

const QString kTid = QStringLiteral("DEMO0001");
const QString kDate = QStringLiteral("20250301");

// Calls ApprovalCard with no typed card number and a tax of an eleventh of the amount, rounded
// down: 30000 / 11 gives 2727. With approve false it asks for a cancellation, which is identified
// by cancelNo and, if given, cancelDate.
bool card(const ProgramFolder& folder, qint64 amount, TCardApprovalAnswer& a, bool approve = true,
          const QString& businessDate = kDate, const QString& cancelDate = QString(),
          const QString& cancelNo = QString())
{
    return ApprovalCard(approve, businessDate, QStringLiteral("2001"), QStringLiteral("01"), 101, 1, QString(), false,
                        amount, amount / 11, 0, 0, cancelDate, cancelNo, kTid, folder.path(), kNetworkKscat, a);
}

// Cash counterpart of card(). Mind the last two parameters: here the cancel number comes before
// the date, in card() the date comes first, and as both are strings a swap still compiles. The tax
// is the amount less ten elevenths: 11000 - 110000 / 11 gives 1000.
bool cash(const ProgramFolder& folder, bool approve, const QString& identity, qint64 amount,
          TCashApprovalAnswer& a, const QString& cancelNo = QString(), const QString& cancelDate = QString())
{
    return ApprovalCash(approve, kDate, QStringLiteral("2001"), QStringLiteral("01"), 101, 1, identity, amount,
                        amount - 10 * amount / 11, true, cancelDate, cancelNo, kTid, folder.path(), kNetworkKscat, a);
}

// The keys of "PayTrack.ini" in file order, with their values.
QList<QPair<QString, QString>> payTrack(const ProgramFolder& folder)
{
    // A list of pairs rather than a map keeps the file's order, which approvalHandsItOnAndLogsIt
    // compares as a whole.
    QList<QPair<QString, QString>> keys;
    const QString text = cp949::toUnicode(readFile(folder.file(QStringLiteral("PayTrack.ini"))));
    const QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        const qsizetype eq = line.indexOf(u'=');
        // "Type=1" has its sign at 4 and becomes the pair Type and 1; a further '=' would stay in
        // the value. A line without one, such as the section header "[Approval]", becomes a key
        // with an empty value.
        if (eq > 0)
            keys.append({line.left(eq), line.mid(eq + 1)});
        else
            keys.append({line, QString()});
    }
    return keys;
}

// Gives the first match. The marker for an absent key differs from an empty value, so a check that
// CardNo is empty fails if the CardNo line is gone altogether.
QString value(const QList<QPair<QString, QString>>& keys, const QString& key)
{
    for (const auto& [k, v] : keys)
        if (k == key)
            return v;
    return QStringLiteral("<missing>");
}

// Picks the file by the application clock, so it must be called while the same fixed time, if
// there is one, is still in force as when the engine wrote its entry.
QString todaysLog(const ProgramFolder& folder)
{
    return cp949::toUnicode(readFile(folder.file(QStringLiteral("log/")
                                                 + appclock::now().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".log"))));
}

// A start of the service that fails, as a shell start of a broken file would.
class FailingStart : public ScriptedInteraction {
public:
    bool startProcess(const QString& program, const QStringList& args) override
    {
        // The base class still handles the call as for any other start; only its outcome is
        // replaced, which is what makes the engine report eEXE in failedStart.
        ScriptedInteraction::startProcess(program, args);
        return false;
    }
};

} // namespace

// Qt Test runs the slots in the order declared here and calls a test once for each row of its
// _data slot. The tests build their own ProgramFolder, and where a Terminal is used it is declared
// after its folder, so the service ends before the folder goes.
class TestCardEngine : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void approvalHandsItOnAndLogsIt();
    void refusals_data();
    void refusals();
    void noServiceListening();
    void missingServiceFailsAtOnce();
    void serviceIsStartedFromTheProgramFolder();
    void failedStart();
    void cancellationNamesTheApprovalsDate();
    void lostCancellationAnswer();
    void signature_data();
    void signature();
    void logTime_data();
    void logTime();
    void cashReceipt();
    void typedCardNumberStaysOutOfFiles();
    void processList();
    void simulatorMark();
};

void TestCardEngine::initTestCase()
{
    QVERIFY2(QFile::exists(standInProgram()), qPrintable(standInProgram() + QStringLiteral(" is not built")));
}

// Runs after every test and data row, also when a check failed and left the test early. It undoes
// the fixed clock of signature and logTime and the English locale of logTime, which would
// otherwise leak into the tests that follow.
void TestCardEngine::cleanup()
{
    appclock::setFixed(QDateTime());
    QLocale::setDefault(QLocale::system());
}

// Follows one approval to the three places it ends up: the answer structure, PayTrack.ini and the
// daily log. The amount stays below the signature limit, so no picture name is expected in the
// answer.
void TestCardEngine::approvalHandsItOnAndLogsIt()
{
    ScriptScope script;
    ProgramFolder folder;
    Terminal terminal(folder, {QStringLiteral("approve")});
    QVERIFY(terminal.port() > 0);

    TCardApprovalAnswer a;
    QVERIFY(card(folder, 30000, a));
    QCOMPARE(a.ApprovedAmount, qint64(30000));
    QCOMPARE(a.JoinNo, QStringLiteral("SIMULATOR"));
    QCOMPARE(a.CompanyCode, QStringLiteral("99"));
    QVERIFY2(a.ApprovalDate.size() == 8 && a.ApprovalDate.startsWith(QStringLiteral("20")), qPrintable(a.ApprovalDate));
    QVERIFY(!a.ApprovalNo.isEmpty());
    // The number arrives masked, with its last four digits in clear. That is why the log is
    // searched for just those four further down: the masked form alone would miss them.
    QVERIFY2(a.CardNo.startsWith(QStringLiteral("9999-99**")), qPrintable(a.CardNo));
    QCOMPARE(a.SignFileName, QString());

    const auto keys = payTrack(folder);
    QStringList order;
    for (const auto& [k, v] : keys)
        order << k;
    // Pins the order of the lines as well as their names. "[Approval]" is the section header and
    // "Approval" a key inside it, so the two are looked up separately.
    QCOMPARE(order, (QStringList{"[Approval]", "LastTime", "Approval", "Type", "CardNo", "Upjang", "PosNo", "Amt",
                                 "CompanyCode", "CompanyName", "IssueCode", "IssueName", "ApprovalNo", "JoinNo",
                                 "ApprovalDate", "ApprovalTime", "SignFileName"}));
    QCOMPARE(value(keys, "Approval"), QStringLiteral("1"));
    QCOMPARE(value(keys, "Type"), QStringLiteral("1"));
    // Stays empty for a card payment, although the answer holds a masked number; a cash receipt
    // does write its identity here.
    QCOMPARE(value(keys, "CardNo"), QString());
    QCOMPARE(value(keys, "Upjang"), QStringLiteral("2001"));
    QCOMPARE(value(keys, "PosNo"), QStringLiteral("01"));
    QCOMPARE(value(keys, "Amt"), QStringLiteral("30000"));
    QCOMPARE(value(keys, "CompanyName"), QStringLiteral("시뮬레이터매입사"));
    QCOMPARE(value(keys, "IssueName"), QStringLiteral("시뮬레이터카드"));
    QCOMPARE(value(keys, "ApprovalNo"), a.ApprovalNo);
    QCOMPARE(value(keys, "JoinNo"), QStringLiteral("SIMULATOR"));
    QCOMPARE(value(keys, "ApprovalDate"), a.ApprovalDate);
    // Six digits are hours, minutes and seconds; LastTime puts the eight digits of the date before
    // them, which makes 14, as in 20250228120000.
    QCOMPARE(value(keys, "ApprovalTime").size(), 6);
    QCOMPARE(value(keys, "LastTime").size(), 14);

    const QString log = todaysLog(folder);
    // An operation writes two entries: number 1 before the request goes out and number 2 with its
    // outcome. A log that ends in entry 1 thus shows a payment that was interrupted.
    QVERIFY2(log.contains(QStringLiteral(" 카드 1]\r\n승인 요청 전\r\n\r\n[")), qPrintable(log));
    QVERIFY2(log.endsWith(QStringLiteral(" 카드 2]\r\n승인 성공\r\n\r\n")), qPrintable(log));
    // The card number stays out of the files the engine writes.
    QVERIFY(!log.contains(a.CardNo.right(4)));
    QVERIFY(!cp949::toUnicode(readFile(folder.file(QStringLiteral("PayTrack.ini")))).contains(a.CardNo));
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

void TestCardEngine::refusals_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("logged");
    const QString refused = QStringLiteral("승인 거절");
    // The bar in the action separates the two message lines of the terminal; they reach the caller
    // joined by a carriage return.
    QTest::newRow("decline") << "decline 8001 한도초과|잔액부족" << "8001" << QStringLiteral("한도초과\r잔액부족")
                             << refused;
    QTest::newRow("customer cancel") << "cancel" << "eCAN" << kKscatCancelMessage << refused;
    // The request went out and its answer was lost: approved or not is
    // unknown, and the log says what was asked.
    const QString lost = QStringLiteral("승인 결과 모름(eUNK): 요청은 단말기에 전달되었으나 응답을 받지 못함(%1 ");
    // The number put into the text is the result of the terminal call. The blank after it ends the
    // number, so that -4 cannot match the beginning of a longer one.
    QTest::newRow("no reply") << "noreply" << "eUNK" << kKscatUnknownMessage << lost.arg(-4);
    QTest::newRow("approved, line dropped") << "drop 100" << "eUNK" << kKscatUnknownMessage << lost.arg(-4);
    // An approval for another terminal is no answer to this request.
    QTest::newRow("not our reply") << "mismatch" << "eUNK" << kKscatUnknownMessage << lost.arg(-7);
    // Approved, and less of the reply came than its telegram holds.
    QTest::newRow("approved, reply cut to 95") << "cut 95" << "eUNK" << kKscatUnknownMessage << lost.arg(95);
    // Here the result is the count of bytes received. It is positive, yet the telegram is
    // incomplete: a positive result alone does not prove that the payment was settled.
    QTest::newRow("approved, reply cut to 200") << "cut 200" << "eUNK" << kKscatUnknownMessage << lost.arg(200);
    // All 400 bytes arrive, but a zero in first place leaves no text to read, so the length being
    // right does not help either.
    QTest::newRow("approved, no text") << "zero 1" << "eUNK" << kKscatUnknownMessage << lost.arg(400);
}

void TestCardEngine::refusals()
{
    QFETCH(QString, action);
    QFETCH(QString, code);
    QFETCH(QString, message);
    QFETCH(QString, logged);
    ScriptScope script;
    ProgramFolder folder;
    Terminal terminal(folder, {action});
    QVERIFY(terminal.port() > 0);
    // The record of an earlier approval. It must survive byte for byte, because other programs
    // would take a half-changed file for the latest payment.
    const QByteArray previous("[Approval]\r\nLastTime=20250228120000\r\n");
    {
        // The inner block closes the file, and so writes it out, before the engine gets to work in
        // the same folder.
        QFile f(folder.file(QStringLiteral("PayTrack.ini")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(previous);
    }

    TCardApprovalAnswer a;
    QVERIFY(!card(folder, 30000, a));
    QCOMPARE(a.ResultCode, code);
    QCOMPARE(a.Message, message);
    // Empty for the lost answers too: a caller must not find a number there that looks like a
    // completed approval.
    QCOMPARE(a.ApprovalNo, QString());
    QCOMPARE(readFile(folder.file(QStringLiteral("PayTrack.ini"))), previous);
    const QString log = todaysLog(folder);
    // The marker is eight characters long, counting the blank, the two syllables and the line end,
    // so last + 8 is where the text of the entry begins. A missing marker gives -1 and fails the
    // check.
    const qsizetype last = log.lastIndexOf(QStringLiteral(" 카드 2]\r\n"));
    QVERIFY2(last > 0 && log.mid(last + 8).startsWith(logged), qPrintable(log));
    QVERIFY(log.endsWith(QStringLiteral("\r\n\r\n")));
}

// The program is in the folder, so the engine gets past the missing-file check and asks for a
// start; as that starts nothing, the connection fails. Nothing was sent, so the code is the plain
// result -1 and not eUNK, and the cashier may simply try again.
void TestCardEngine::noServiceListening()
{
    ScriptScope script;   // answers the start without starting anything
    ProgramFolder folder;
    QVERIFY(folder.installStandIn());
    folder.configure(freePort());

    TCardApprovalAnswer a;
    QVERIFY(!card(folder, 30000, a));
    QCOMPARE(a.ResultCode, QStringLiteral("-1"));
    QCOMPARE(a.Message, kKscatNoAnswerMessage);
    QVERIFY(!QFile::exists(folder.file(QStringLiteral("PayTrack.ini"))));
    // Nothing reached a terminal: no refusal either.
    const QString log = todaysLog(folder);
    QVERIFY2(log.endsWith(QStringLiteral("승인 요청 못함(-1): ") + kKscatNoAnswerMessage + QStringLiteral("\r\n\r\n")),
             qPrintable(log));
}

void TestCardEngine::missingServiceFailsAtOnce()
{
    QCOMPARE(CardMsgNoFile(QStringLiteral("KSCAT.exe")), QStringLiteral("KSCAT.exe 파일이 없습니다."));

    ScriptScope script;
    ProgramFolder folder;
    // A service that would approve is listening, but the configured one is
    // neither running nor in the folder: nothing may reach the terminal.
    Terminal terminal(folder, {QStringLiteral("approve")}, QStringLiteral("other-terminal"));
    QVERIFY(terminal.port() > 0);
    // The process id makes the name this run's own, so a service of the usual name on the same
    // machine cannot be taken for the configured one.
    const QString name = QStringLiteral("KSCAT-%1.exe").arg(QCoreApplication::applicationPid());
    folder.configure(terminal.port(), name);

    // A missing service is passed over silently at program start: no message and no attempt to
    // start it. It is reported when a payment is asked for.
    InitCardTerminal(folder.path());
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(script->transcript().isEmpty());

    TCardApprovalAnswer a;
    QVERIFY(!card(folder, 30000, a));
    QCOMPARE(a.ResultCode, QStringLiteral("eFIL"));
    QCOMPARE(a.Message, CardMsgNoFile(name));
    QVERIFY(!QFile::exists(folder.file(QStringLiteral("journal"))));
    QVERIFY(!QFile::exists(folder.file(QStringLiteral("PayTrack.ini"))));
    // The missing service is logged as what it is, not as a refusal.
    const QString log = todaysLog(folder);
    QVERIFY2(log.endsWith(QStringLiteral("승인 요청 못함(eFIL): ") + CardMsgNoFile(name) + QStringLiteral("\r\n\r\n")),
             qPrintable(log));
}

void TestCardEngine::serviceIsStartedFromTheProgramFolder()
{
    ScriptScope script;
    ProgramFolder folder;
    const QString name = QStringLiteral("KSCAT-%1.exe").arg(QCoreApplication::applicationPid());
    QVERIFY(folder.installStandIn(name));
    folder.configure(freePort(), name);

    InitCardTerminal(folder.path());
    // Exactly one start, with the full path. The blank separates the program from its arguments,
    // and nothing follows it as there are none.
    QCOMPARE(script->texts(QStringLiteral("process")), QStringList{folder.file(name) + u' '});
}

void TestCardEngine::failedStart()
{
    // The interaction is owned by the unique_ptr passed on the next line, so this pointer must not
    // be deleted here.
    auto* failing = new FailingStart;
    auto previous = setInteraction(std::unique_ptr<Interaction>(failing));
    ProgramFolder folder;
    const QString name = QStringLiteral("KSCAT-%1.exe").arg(QCoreApplication::applicationPid());
    QVERIFY(folder.installStandIn(name));
    folder.configure(freePort(), name);

    TCardApprovalAnswer a;
    const bool ok = card(folder, 30000, a);
    // Put back before the first check: a failing QVERIFY returns at once and would leave the
    // failing interaction in place for the remaining tests.
    setInteraction(std::move(previous));
    QVERIFY(!ok);
    QCOMPARE(a.ResultCode, QStringLiteral("eEXE"));
    QCOMPARE(a.Message, QStringLiteral("KSNET CAT 프로그램을 실행할 수 없습니다."));
}

void TestCardEngine::cancellationNamesTheApprovalsDate()
{
    ScriptScope script;
    ProgramFolder folder;
    Terminal terminal(folder, {});
    QVERIFY(terminal.port() > 0);

    TCardApprovalAnswer approval;
    QVERIFY(card(folder, 20000, approval));
    // A later business day: the approval's own date names it.
    TCardApprovalAnswer cancel;
    QVERIFY2(card(folder, 20000, cancel, false, QStringLiteral("20000102"), approval.ApprovalDate, approval.ApprovalNo),
             qPrintable(cancel.ResultCode + u' ' + cancel.Message));
    // A cancellation gets a number of its own; the one of the approval only serves to find it.
    QVERIFY(cancel.ApprovalNo != approval.ApprovalNo);
    QCOMPARE(value(payTrack(folder), "Approval"), QStringLiteral("0"));

    // Without a date the business date goes out, which names nothing here.
    TCardApprovalAnswer second;
    QVERIFY(card(folder, 20000, second));
    TCardApprovalAnswer wrong;
    // With an empty date the engine sends the business date in its place. No approval was made on
    // 2 January 2000, so the terminal finds no match and answers 7001, although the number is
    // right.
    QVERIFY(!card(folder, 20000, wrong, false, QStringLiteral("20000102"), QString(), second.ApprovalNo));
    QCOMPARE(wrong.ResultCode, QStringLiteral("7001"));
}

// The terminal refunds, the answer is cut: the outcome is unknown, said and
// logged as a cancellation's; asked again, the terminal refuses it as done.
void TestCardEngine::lostCancellationAnswer()
{
    ScriptScope script;
    ProgramFolder folder;
    // One action per request. The second cancels and closes the line after 60 bytes. The third
    // says approve, but the journal is consulted all the same and the repeated cancellation is
    // refused.
    Terminal terminal(folder, {QStringLiteral("approve"), QStringLiteral("drop 60"), QStringLiteral("approve")});
    QVERIFY(terminal.port() > 0);

    TCardApprovalAnswer approval;
    QVERIFY(card(folder, 230000, approval));
    TCardApprovalAnswer cancel;
    QVERIFY(!card(folder, 230000, cancel, false, kDate, approval.ApprovalDate, approval.ApprovalNo));
    QCOMPARE(cancel.ResultCode, QStringLiteral("eUNK"));
    QCOMPARE(cancel.Message, kKscatUnknownCancelMessage);
    // The proof that the money went back although the caller saw no answer: the journal has the
    // approval as cancelled.
    QCOMPARE(journalStates(folder.file(QStringLiteral("journal"))).value(approval.ApprovalNo), QChar(u'C'));
    const QString log = todaysLog(folder);
    const qsizetype last = log.lastIndexOf(QStringLiteral(" 카드 2]\r\n"));
    QVERIFY2(last > 0 && log.mid(last + 8).startsWith(QStringLiteral("취소 결과 모름(eUNK): ")), qPrintable(log));

    TCardApprovalAnswer again;
    QVERIFY(!card(folder, 230000, again, false, kDate, approval.ApprovalDate, approval.ApprovalNo));
    QCOMPARE(again.ResultCode, QString::fromLatin1(kscat::kAlreadyCancelledCode));
}

void TestCardEngine::signature_data()
{
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<int>("clockAheadS");   // the request's clock ahead of the file's
    QTest::addColumn<bool>("attached");
    // The limit itself needs no signature, one won more does. The last row has a new picture as
    // well, but one that the engine must not take for this request's.
    QTest::newRow("50,000") << qint64(50000) << 0 << false;
    QTest::newRow("50,001") << qint64(50001) << 0 << true;
    QTest::newRow("50,001, picture older than the request") << qint64(50001) << 3600 << false;
}

void TestCardEngine::signature()
{
    QFETCH(qint64, amount);
    QFETCH(int, clockAheadS);
    QFETCH(bool, attached);
    ScriptScope script;
    ProgramFolder folder;
    Terminal terminal(folder, {QStringLiteral("approve")});
    QVERIFY(terminal.port() > 0);
    // A previous customer's picture.
    const QString sign = folder.file(QStringLiteral("sign.bmp"));
    {
        QFile f(sign);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("previous customer");
    }
    // The picture gets the time of the real clock. With the engine an hour ahead, a request made
    // at 11:00 by its clock finds a picture of 10:00 and must treat it as somebody else's.
    if (clockAheadS)
        appclock::setFixed(QDateTime::currentDateTime().addSecs(clockAheadS));

    TCardApprovalAnswer a;
    QVERIFY(card(folder, amount, a));
    QCOMPARE(a.SignFileName, attached ? QStringLiteral("sign.bmp") : QString());
    QCOMPARE(value(payTrack(folder), "SignFileName"), a.SignFileName);
    QVERIFY2(readFile(sign) != "previous customer", "the old picture is deleted before the request");
    // Depends on the amount alone: in the row with the shifted clock the picture is there and is
    // still not attached.
    QCOMPARE(QFileInfo::exists(sign), amount > 50000);
}

void TestCardEngine::logTime_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("stamp");
    // Twelve-hour time with two digits: 00:05 is 12:05 in the morning half, 12:00 is 12:00 in the
    // afternoon half, and 13:07 becomes 01:07.
    QTest::newRow("midnight") << QTime(0, 5) << "2025-03-01 오전 12:05";
    QTest::newRow("morning") << QTime(9, 30) << "2025-03-01 오전 09:30";
    QTest::newRow("noon") << QTime(12, 0) << "2025-03-01 오후 12:00";
    QTest::newRow("afternoon") << QTime(13, 7) << "2025-03-01 오후 01:07";
    QTest::newRow("night") << QTime(23, 59) << "2025-03-01 오후 11:59";
}

void TestCardEngine::logTime()
{
    QFETCH(QTime, time);
    QFETCH(QString, stamp);
    // An English default locale would put AM and PM into the stamp if the engine took the words
    // from it; they have to be Korean on every machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // With the clock standing still both entries carry the same stamp, and the file name is known
    // beforehand, so the whole file can be compared.
    appclock::setFixed(QDateTime(QDate(2025, 3, 1), time));
    QCOMPARE(DailyLogTime(appclock::now()), stamp);

    ScriptScope script;
    ProgramFolder folder;
    folder.configure(freePort(), QStringLiteral("KSCAT-%1.exe").arg(QCoreApplication::applicationPid()));
    TCardApprovalAnswer a;
    QVERIFY(!card(folder, 1000, a));   // no service: both entries all the same
    const QString expected = u'[' + stamp + QStringLiteral(" 카드 1]\r\n승인 요청 전\r\n\r\n[") + stamp
                             + QStringLiteral(" 카드 2]\r\n승인 요청 못함(eFIL): ") + a.Message
                             + QStringLiteral("\r\n\r\n");
    // Compared as bytes, which also pins the encoding of the log to CP949 and its line ends to CR
    // LF.
    QCOMPARE(readFile(folder.file(QStringLiteral("log/20250301.log"))), cp949::fromUnicode(expected));

    // Without the log folder the payment goes on, unlogged.
    QVERIFY(QDir(folder.file(QStringLiteral("log"))).removeRecursively());
    QVERIFY(!card(folder, 1000, a));
    QCOMPARE(a.ResultCode, QStringLiteral("eFIL"));
    // The engine does not create the folder again, and the code of the payment is the same as with
    // logging.
    QVERIFY(!QFileInfo::exists(folder.file(QStringLiteral("log"))));
}

void TestCardEngine::cashReceipt()
{
    ScriptScope script;
    ProgramFolder folder;
    Terminal terminal(folder, {});
    QVERIFY(terminal.port() > 0);

    TCashApprovalAnswer a;
    QVERIFY2(cash(folder, true, QStringLiteral("01012345678"), 11000, a), qPrintable(a.ResultCode + u' ' + a.Message));
    QVERIFY(!a.ApprovalNo.isEmpty());
    auto keys = payTrack(folder);
    QCOMPARE(value(keys, "Approval"), QStringLiteral("1"));
    QCOMPARE(value(keys, "Type"), QStringLiteral("2"));
    // Other programs read the identity from here.
    QCOMPARE(value(keys, "CardNo"), QStringLiteral("01012345678"));
    QCOMPARE(value(keys, "Amt"), QStringLiteral("11000"));

    TCashApprovalAnswer c;
    // The same identity and amount as the receipt, with number before date as cash() wants them.
    QVERIFY(cash(folder, false, QStringLiteral("01012345678"), 11000, c, a.ApprovalNo, a.ApprovalDate));
    QCOMPARE(value(payTrack(folder), "Approval"), QStringLiteral("0"));
    // Logged as cards are, never with the identity.
    const QString log = todaysLog(folder);
    QCOMPARE(log.count(QStringLiteral(" 현금영수증 1]\r\n")), 2);
    QVERIFY2(log.contains(QStringLiteral(" 현금영수증 2]\r\n승인 성공\r\n")), qPrintable(log));
    QVERIFY2(log.endsWith(QStringLiteral(" 현금영수증 2]\r\n취소 성공\r\n\r\n")), qPrintable(log));
    QVERIFY(!log.contains(QStringLiteral("01012345678")));
}

// The files under the program folder that hold the text (as its bytes).
QStringList filesHolding(const ProgramFolder& folder, const QByteArray& text)
{
    QStringList found;
    // Qt leaves out hidden and system files unless asked for them; without these flags a number in
    // such a file would go unnoticed.
    QDirIterator it(folder.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (readFile(path).contains(text))
            found << path;
    }
    return found;
}

void TestCardEngine::typedCardNumberStaysOutOfFiles()
{
    ScriptScope script;
    ProgramFolder folder;
    Terminal terminal(folder, {});
    QVERIFY(terminal.port() > 0);
    const QString number = QStringLiteral("4579721234567890");

    TCardApprovalAnswer a;
    QVERIFY2(ApprovalCard(true, kDate, QStringLiteral("2001"), QStringLiteral("01"), 101, 1, number, true, 30000,
                          30000 / 11, 0, 0, QString(), QString(), kTid, folder.path(), kNetworkKscat, a),
             qPrintable(a.ResultCode + u' ' + a.Message));
    QCOMPARE(value(payTrack(folder), "CardNo"), QString());
    QCOMPARE(filesHolding(folder, number.toLatin1()), QStringList());

    TCardApprovalAnswer c;
    QVERIFY2(ApprovalCard(false, kDate, QStringLiteral("2001"), QStringLiteral("01"), 101, 1, number, true, 30000,
                          30000 / 11, 0, 0, a.ApprovalDate, a.ApprovalNo, kTid, folder.path(), kNetworkKscat, c),
             qPrintable(c.ResultCode + u' ' + c.Message));
    QCOMPARE(value(payTrack(folder), "Approval"), QStringLiteral("0"));
    QCOMPARE(filesHolding(folder, number.toLatin1()), QStringList());
    // The scan sees what the engine writes.
    QCOMPARE(filesHolding(folder, "[Approval]"), QStringList{folder.file(QStringLiteral("PayTrack.ini"))});
}

// The service lives as long as the inner block, so the name is looked up before, during and after
// its run. Case does not matter and a full path is accepted, but the name must match to its end:
// without its last letter it is not found.
void TestCardEngine::processList()
{
    ProgramFolder folder;
    const QString name = QStringLiteral("KSCAT-%1.exe").arg(QCoreApplication::applicationPid());
    QVERIFY(!IsProcessRunning(name));
    {
        Terminal terminal(folder, {}, name);
        QVERIFY(terminal.port() > 0);
        QVERIFY(IsProcessRunning(name));
        QVERIFY(IsProcessRunning(name.toLower()));
        QVERIFY(IsProcessRunning(folder.file(name)));
        // Canonical paths on both sides, as the system may report the program's place with links
        // resolved while the folder is named through one.
        QCOMPARE(QFileInfo(RunningProcessPath(name)).canonicalFilePath(), QFileInfo(folder.file(name)).canonicalFilePath());
        QVERIFY(!IsProcessRunning(name.left(name.size() - 1)));
    }
    QVERIFY(!IsProcessRunning(name));
}

void TestCardEngine::simulatorMark()
{
    // A name of its own: another test's service must not count here.
    const QString name = QStringLiteral("KSCAT-%1.exe").arg(QCoreApplication::applicationPid());
    ProgramFolder folder;
    folder.configure(freePort(), name);
    QVERIFY(!cardServiceIsSimulator(folder.path()));
    {
        QFile real(folder.file(name));
        QVERIFY(real.open(QIODevice::WriteOnly));
        real.write("MZ\x90\x00 not our program");
    }
    QVERIFY(!cardServiceIsSimulator(folder.path()));
    QVERIFY(folder.installStandIn(name));
    QVERIFY(cardServiceIsSimulator(folder.path()));

    // The stand-in running under that name counts too, wherever it lives.
    ProgramFolder empty;
    empty.configure(freePort(), name);
    // Checked before the terminal starts, so that the change of the answer below can come from the
    // running process alone; this folder stays without a program throughout.
    QVERIFY(!cardServiceIsSimulator(empty.path()));
    ProgramFolder other;
    Terminal terminal(other, {}, name);
    QVERIFY(terminal.port() > 0);
    QVERIFY(cardServiceIsSimulator(empty.path()));
}

QTEST_GUILESS_MAIN(TestCardEngine)
#include "tst_card_engine.moc"
