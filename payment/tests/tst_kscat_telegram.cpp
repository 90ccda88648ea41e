/*
 * Checks the byte layout of KSCAT request telegrams and the reading of the replies, with both
 * sides written out by hand. Requests from card() or cash(), turned into cancellations by
 * cancelled(), go through BuildKscatTelegram, which must give the expected 456 bytes or refuse
 * with a message naming the field. Replies laid out by reply() or whole() go to ReadKscatReply
 * together with a call result, and the tables fix which mixes of result, length and content count
 * as approved, refused or unknown. Positions in the field lists count from 1, while QByteArray
 * indexes count from 0.
 */
#include "KscatTelegram.h"

#include "Cp949.h"
#include "cardterm/CardTermClient.h"

#include <QTest>

// Blank runs of the telegram, by hand.
#define SP10 "          "
#define SP4 "    "
#define SP18 SP10 "        "
#define SP37 SP10 SP10 SP10 "       "
#define SP40 SP10 SP10 SP10 SP10
#define SP72 SP10 SP10 SP10 SP10 SP10 SP10 SP10 "  "
// 16 tens and 3 blanks. With the fields before it, this run covers positions 291 to 453, so the
// signature flag lands at 454, ETX at 455 and CR at 456.
#define SP163 SP10 SP10 SP10 SP10 SP10 SP10 SP10 SP10 SP10 SP10 SP10 SP10 SP10 SP10 SP10 SP10 "   "

namespace {

// N is deduced from the literal and includes its closing zero byte, hence N - 1. A row with a
// miscounted blank run therefore stops the build instead of failing later as a shifted field.
template <size_t N>
QByteArray bytes(const char (&literal)[N])
{
    static_assert(N - 1 == 456, "a request telegram is 456 bytes");
    return QByteArray(literal, N - 1);
}

// 2024-03-05 14:07:09.123 -> "030514070912"
const QDateTime kAt(QDate(2024, 3, 5), QTime(14, 7, 9, 123));

// Approve is left at its default, for which the rows expect "0200" at position 10. Passing the
// request through cancelled() is what turns it into a "0420" telegram.
TKscatRequest card(qint64 amount, qint64 vat, int months)
{
    TKscatRequest r;
    r.Kind = TKscatRequest::Card;
    r.TerminalId = QStringLiteral("1234567890");
    r.Amount = amount;
    r.Vat = vat;
    r.InstalOrUsage = months;
    return r;
}

TKscatRequest cash(const QString& identity, qint64 amount, qint64 vat, int usage)
{
    TKscatRequest r;
    r.Kind = TKscatRequest::Cash;
    r.TerminalId = QStringLiteral("1234567890");
    r.InputText = identity;
    // Anything shorter than 14 characters counts as typed. That includes an empty identity, so the
    // row without identity also has Keyed set, yet expects a blank and not "9" at position 82.
    r.Keyed = identity.size() < 14;
    r.Amount = amount;
    r.Vat = vat;
    r.InstalOrUsage = usage;
    return r;
}

// Takes the request by value, so the caller's copy stays an approval. The date is given with eight
// digits, and the telegram carries the last six: "20240304" goes out as "240304".
TKscatRequest cancelled(TKscatRequest r, const QString& no, const QString& date)
{
    r.Approve = false;
    r.CancelApprovalNo = no;
    r.CancelApprovalDate = date;
    return r;
}

// A reply of the given length: blanks with the fields at their positions.
QByteArray reply(int length, const QList<QPair<int, QByteArray>>& fields)
{
    // Each field overwrites the blanks at its position without moving what follows, because the
    // replaced length equals the length put in. A field at 41 starts at index 40.
    QByteArray t(length, ' ');
    for (const auto& [pos, b] : fields)
        t.replace(pos - 1, b.size(), b);
    // A field that runs over the end makes the array grow, so it is cut back to the length asked
    // for.
    return t.left(length);
}

// A whole reply telegram: the length of what follows at 1-4, STX, the
// fields, ETX CR at the end.
QByteArray whole(int length, const QList<QPair<int, QByteArray>>& fields)
{
    QByteArray t = reply(length, fields);
    // The length does not count its own four digits: a 400-byte telegram says "0396", a 96-byte
    // one "0092". This must come after reply(), which leaves blanks there, and those blanks are
    // what the "no length field" row relies on.
    t.replace(0, 4, QByteArray::number(length - 4).rightJustified(4, '0'));
    t[4] = '\x02';
    // The end marks are written last and overwrite whatever a field left in the last two bytes. In
    // the 47-byte reply the code "CNCL" takes positions 42 to 45, just clear of ETX at 46 and CR
    // at 47.
    t[length - 2] = '\x03';
    t[length - 1] = '\r';
    return t;
}

} // namespace

// Makes the request a meta type, which addColumn() and QFETCH need to carry it in a data table.
// The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(TKscatRequest)

class TestKscatTelegram : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs the private slots as test functions. A slot ending in _data is not a test
    // itself: it fills the rows for the slot of the same name, which then runs once per row.
    void golden_data();
    void golden();
    void clockIsReadWhenNotGiven();
    void refused_data();
    void refused();
    void decision_data();
    void decision();
    void approvalFields();
    void approvalDateIsNotTrimmed_data();
    void approvalDateIsNotTrimmed();
    void fieldsCutInsideACharacter();
};

// Each expected telegram is spelled out in full and not computed, so a mistake in the builder
// cannot repeat itself here. The literals are split after "\x1C" because a hex escape takes in
// every hex digit that follows: "\x1C00" in one piece would be a single, oversized character.
void TestKscatTelegram::golden_data()
{
    QTest::addColumn<TKscatRequest>("request");
    QTest::addColumn<QDateTime>("at");
    QTest::addColumn<QByteArray>("telegram");

    // The five amounts of twelve digits start at position 195: total, zeros, VAT, then a field
    // that stays zero for cards, then zeros. The last byte before ETX is "X" here because 15000 is
    // under the signature limit.
    QTest::newRow("card approval, single payment")
        << card(15000, 1363, 0) << kAt
        << bytes("0452" "\x02" "IC" "01" "0200" "N" "1234567890" SP4 "030514070912"
                 " " SP40 " " SP72 SP37 "\x1C" "00"
                 "000000015000" "000000000000" "000000001363" "000000000000" "000000000000"
                 SP18 SP18 SP163 "X" "\x03" "\r");
    // One month means the same as a single payment, so both 0 and 1 give "00" at position 193.
    // Real instalments from 2 upwards are sent as they are.
    QTest::newRow("instalment 1 is sent as 00")
        << card(15000, 1363, 1) << kAt
        << bytes("0452" "\x02" "IC" "01" "0200" "N" "1234567890" SP4 "030514070912"
                 " " SP40 " " SP72 SP37 "\x1C" "00"
                 "000000015000" "000000000000" "000000001363" "000000000000" "000000000000"
                 SP18 SP18 SP163 "X" "\x03" "\r");
    QTest::newRow("instalment 2")
        << card(15000, 1363, 2) << kAt
        << bytes("0452" "\x02" "IC" "01" "0200" "N" "1234567890" SP4 "030514070912"
                 " " SP40 " " SP72 SP37 "\x1C" "02"
                 "000000015000" "000000000000" "000000001363" "000000000000" "000000000000"
                 SP18 SP18 SP163 "X" "\x03" "\r");
    QTest::newRow("instalment 12")
        << card(15000, 1363, 12) << kAt
        << bytes("0452" "\x02" "IC" "01" "0200" "N" "1234567890" SP4 "030514070912"
                 " " SP40 " " SP72 SP37 "\x1C" "12"
                 "000000015000" "000000000000" "000000001363" "000000000000" "000000000000"
                 SP18 SP18 SP163 "X" "\x03" "\r");
    QTest::newRow("50,000 needs no signature")
        << card(50000, 4545, 0) << kAt
        << bytes("0452" "\x02" "IC" "01" "0200" "N" "1234567890" SP4 "030514070912"
                 " " SP40 " " SP72 SP37 "\x1C" "00"
                 "000000050000" "000000000000" "000000004545" "000000000000" "000000000000"
                 SP18 SP18 SP163 "X" "\x03" "\r");
    // Together with the row before it, this pins the limit: 50,000 still gives "X" at position
    // 454, and 50,001 is the first amount to give "F".
    QTest::newRow("50,001 needs a signature")
        << card(50001, 4545, 0) << kAt
        << bytes("0452" "\x02" "IC" "01" "0200" "N" "1234567890" SP4 "030514070912"
                 " " SP40 " " SP72 SP37 "\x1C" "00"
                 "000000050001" "000000000000" "000000004545" "000000000000" "000000000000"
                 SP18 SP18 SP163 "F" "\x03" "\r");
    // A cancellation fills the 18 bytes from position 273: the approval number padded to twelve,
    // then the date as yyMMdd. The amount, the instalments and the signature flag are sent just as
    // for an approval of 50,001.
    QTest::newRow("card cancellation")
        << cancelled(card(50001, 4545, 3), QStringLiteral("12345678"), QStringLiteral("20240304")) << kAt
        << bytes("0452" "\x02" "IC" "01" "0420" "N" "1234567890" SP4 "030514070912"
                 " " SP40 " " SP72 SP37 "\x1C" "03"
                 "000000050001" "000000000000" "000000004545" "000000000000" "000000000000"
                 SP18 "12345678    " "240304" SP163 "F" "\x03" "\r");
    // Cash telegrams start with "HK" and mark a typed identity with "9" at position 82, where a
    // typed card has "K" at 41. The fourth amount is the total less VAT, 11000 - 1000 = 10000, and
    // the signature flag stays blank.
    QTest::newRow("cash receipt, personal")
        << cash(QStringLiteral("01012345678"), 11000, 1000, 0) << kAt
        << bytes("0452" "\x02" "HK" "01" "0200" "N" "1234567890" SP4 "030514070912"
                 " " SP40 "9" SP72 "01012345678" SP10 SP10 "      " "\x1C" "00"
                 "000000011000" "000000000000" "000000001000" "000000010000" "000000000000"
                 SP18 SP18 SP163 " " "\x03" "\r");
    QTest::newRow("cash receipt, business")
        << cash(QStringLiteral("1234567890"), 33000, 3000, 1) << kAt
        << bytes("0452" "\x02" "HK" "01" "0200" "N" "1234567890" SP4 "030514070912"
                 " " SP40 "9" SP72 "1234567890" SP10 SP10 "       " "\x1C" "01"
                 "000000033000" "000000000000" "000000003000" "000000030000" "000000000000"
                 SP18 SP18 SP163 " " "\x03" "\r");
    // The usage keeps its last digit and gets a leading 1 when cancelled, so business usage 1 goes
    // out as "11" and not "01".
    QTest::newRow("cash receipt cancellation, business")
        << cancelled(cash(QStringLiteral("1234567890"), 33000, 3000, 1), QStringLiteral("87654321"),
                     QStringLiteral("20240229"))
        << kAt
        << bytes("0452" "\x02" "HK" "01" "0420" "N" "1234567890" SP4 "030514070912"
                 " " SP40 "9" SP72 "1234567890" SP10 SP10 "       " "\x1C" "11"
                 "000000033000" "000000000000" "000000003000" "000000030000" "000000000000"
                 SP18 "87654321    " "240229" SP163 " " "\x03" "\r");
    QTest::newRow("cash receipt without identity")
        << cash(QString(), 55, 5, 0) << kAt
        << bytes("0452" "\x02" "HK" "01" "0200" "N" "1234567890" SP4 "030514070912"
                 " " SP40 " " SP72 SP37 "\x1C" "00"
                 "000000000055" "000000000000" "000000000005" "000000000050" "000000000000"
                 SP18 SP18 SP163 " " "\x03" "\r");

    // The terminal id field takes ten characters and is followed by four fixed blanks. Fourteen
    // characters given must not spill into those blanks, so "12345678901234" is sent as
    // "1234567890".
    TKscatRequest longTid = card(15000, 1363, 0);
    longTid.TerminalId = QStringLiteral("12345678901234");
    QTest::newRow("terminal id cut to ten")
        << longTid << kAt
        << bytes("0452" "\x02" "IC" "01" "0200" "N" "1234567890" SP4 "030514070912"
                 " " SP40 " " SP72 SP37 "\x1C" "00"
                 "000000015000" "000000000000" "000000001363" "000000000000" "000000000000"
                 SP18 SP18 SP163 "X" "\x03" "\r");
    TKscatRequest shortTid = card(15000, 1363, 0);
    shortTid.TerminalId = QStringLiteral("DEMO01");
    // The milliseconds are cut to hundredths, not rounded: 987 gives 98. Rounding up could reach
    // 100 at 995 and more, which needs a third digit.
    QTest::newRow("short terminal id padded, late clock")
        << shortTid << QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59, 987))
        << bytes("0452" "\x02" "IC" "01" "0200" "N" "DEMO01    " SP4 "123123595998"
                 " " SP40 " " SP72 SP37 "\x1C" "00"
                 "000000015000" "000000000000" "000000001363" "000000000000" "000000000000"
                 SP18 SP18 SP163 "X" "\x03" "\r");
    TKscatRequest keyed = card(15000, 1363, 0);
    keyed.InputText = QStringLiteral("9410123456789012=2712");
    keyed.Keyed = true;
    // 6 milliseconds give "00", so the hundredths keep both digits. The typed number and expiry
    // take 21 of the 37 bytes from position 155, and blanks fill the other 16.
    QTest::newRow("typed card number")
        << keyed << QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5, 6))
        << bytes("0452" "\x02" "IC" "01" "0200" "N" "1234567890" SP4 "010203040500"
                 "K" SP40 " " SP72 "9410123456789012=2712" SP10 "      " "\x1C" "00"
                 "000000015000" "000000000000" "000000001363" "000000000000" "000000000000"
                 SP18 SP18 SP163 "X" "\x03" "\r");
}

void TestKscatTelegram::golden()
{
    QFETCH(TKscatRequest, request);
    QFETCH(QDateTime, at);
    QFETCH(QByteArray, telegram);
    // Starts with a text so that the comparison below proves that a successful build clears the
    // caller's error and does not merely leave it alone.
    QString error = QStringLiteral("untouched");
    const QByteArray built = BuildKscatTelegram(request, at, &error);
    QCOMPARE(error, QString());
    // Positions first: a mismatch names the field, not just "differs".
    for (int i = 0; i < qMin(built.size(), telegram.size()); ++i) {
        if (built.at(i) != telegram.at(i))
            QFAIL(qPrintable(QStringLiteral("position %1: got 0x%2, want 0x%3")
                                 .arg(i + 1)
                                 .arg(quint8(built.at(i)), 2, 16, QLatin1Char('0'))
                                 .arg(quint8(telegram.at(i)), 2, 16, QLatin1Char('0'))));
    }
    // The loop above covers only the bytes both sides have; this catches a telegram that is too
    // short or too long but agrees as far as it goes.
    QCOMPARE(built, telegram);
}

void TestKscatTelegram::clockIsReadWhenNotGiven()
{
    // Repeats the telegram's time format, MMddHHmmss and two digits for the hundredths, so that
    // the stamps can be compared directly with the bytes sent.
    const auto stamp = [](const QDateTime& t) {
        return t.toString(QStringLiteral("MMddHHmmss")).toLatin1() + QByteArray::number(t.time().msec() / 10).rightJustified(2, '0');
    };
    const QByteArray before = stamp(QDateTime::currentDateTime());
    const QByteArray built = BuildKscatTelegram(card(1000, 90, 0));
    const QByteArray after = stamp(QDateTime::currentDateTime());
    // Index 28 is position 29, after the length, STX, the type fields and the 14 bytes for the
    // terminal id. Fixed-width digits with the larger units first sort as text in time order
    // within a year, so the sent time has to lie between the two stamps.
    const QByteArray at = built.mid(28, 12);
    QVERIFY2(before <= at && at <= after, at.constData());
}

void TestKscatTelegram::refused_data()
{
    QTest::addColumn<TKscatRequest>("request");
    QTest::addColumn<QString>("mentions");

    TKscatRequest r = card(15000, 1363, 0);
    r.TerminalId = QStringLiteral("단말12");
    QTest::newRow("hangul terminal id") << r << QStringLiteral("단말기 번호");
    // Streaming into the row has already copied the request, so the variable can be filled again
    // for the next one.
    r = card(15000, 1363, 0);
    r.TerminalId = QStringLiteral("1234\t5678");
    QTest::newRow("control character") << r << QStringLiteral("단말기 번호");
    // One byte in Latin-1, two in code page 949: it would shift the fields.
    QTest::newRow("latin letter in identity") << cash(QStringLiteral("0101234567é"), 11000, 1000, 0)
                                              << QStringLiteral("현금영수증 식별번호");
    QTest::newRow("hangul approval number")
        << cancelled(card(15000, 1363, 0), QStringLiteral("승인1"), QStringLiteral("20240304"))
        << QStringLiteral("취소할 승인번호");
    QTest::newRow("negative amount") << card(-1, 0, 0) << QStringLiteral("금액");
    // 1,000,000,000,000 is the smallest amount that no longer fits the twelve-digit field. Sent
    // anyway, it would push every later field one byte to the right.
    QTest::newRow("thirteen digits") << card(1000000000000LL, 0, 0) << QStringLiteral("금액");
    QTest::newRow("negative VAT") << card(1000, -1, 0) << QStringLiteral("부가세");
    // A cash receipt carries the total less VAT, and 100 - 101 would be -1 there. The message
    // therefore names the supply value and not the VAT.
    QTest::newRow("VAT above a cash amount") << cash(QString(), 100, 101, 0) << QStringLiteral("공급가액");
    QTest::newRow("usage 2") << cash(QString(), 110, 10, 2) << QStringLiteral("용도");
    QTest::newRow("100 months") << card(15000, 1363, 100) << QStringLiteral("할부");
    // Blanks alone count as no approval number.
    QTest::newRow("cancel without number")
        << cancelled(card(15000, 1363, 0), QStringLiteral("  "), QStringLiteral("20240304"))
        << QStringLiteral("승인번호");
    QTest::newRow("cancel with six-digit date")
        << cancelled(card(15000, 1363, 0), QStringLiteral("12345678"), QStringLiteral("240304"))
        << QStringLiteral("승인일자");
    // "2024-3-4" has eight characters like a valid date, so a check of the length alone would let
    // it through.
    QTest::newRow("cancel with dashed date")
        << cancelled(card(15000, 1363, 0), QStringLiteral("12345678"), QStringLiteral("2024-3-4"))
        << QStringLiteral("승인일자");
}

void TestKscatTelegram::refused()
{
    QFETCH(TKscatRequest, request);
    QFETCH(QString, mentions);
    QString error;
    // A refusal gives an empty array and never a partly built telegram. The message has to name
    // the offending field, so a refusal for some other reason fails the row as well.
    QCOMPARE(BuildKscatTelegram(request, kAt, &error), QByteArray());
    QVERIFY2(error.contains(mentions), qPrintable(error));
}

void TestKscatTelegram::decision_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<QByteArray>("buffer");
    QTest::addColumn<bool>("approved");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");

    const QString noAnswer = kKscatNoAnswerMessage;
    const QString eCan = kKscatCancelMessage;
    // An approval as the service would send it, in a chosen length. The rows that use it differ
    // only in the call result, the length or a zero byte, so the outcome depends on those alone.
    const auto withO = [](int length) {
        return whole(length, {{41, "O"}, {42, "0000"}, {63, cp949::fromUnicode(QStringLiteral("정상승인"))},
                              {79, "LINE TWO"}});
    };

    // The buffer holds a complete approval, but a result of 0 decides before the buffer is looked
    // at. The result itself becomes the code.
    QTest::newRow("result 0") << 0 << withO(400) << false << u"0"_qs << noAnswer;
    QTest::newRow("result -1") << -1 << QByteArray() << false << u"-1"_qs << noAnswer;
    // Never sent whole: nothing can have been charged.
    QTest::newRow("bad call") << int(cardterm::BadCall) << QByteArray() << false << u"-2"_qs << noAnswer;
    QTest::newRow("send failed") << int(cardterm::SendFailed) << QByteArray() << false << u"-3"_qs << noAnswer;
    // Sent, and the answer lost: the service may have approved it.
    const QString unknown = kKscatUnknownMessage;
    QTest::newRow("closed without a reply") << int(cardterm::ClosedWithoutReply) << QByteArray() << false
                                            << u"eUNK"_qs << unknown;
    QTest::newRow("no reply in time") << int(cardterm::ReplyTimeout) << QByteArray() << false << u"eUNK"_qs
                                      << unknown;
    QTest::newRow("reply too long") << int(cardterm::MalformedReply) << QByteArray() << false << u"eUNK"_qs
                                    << unknown;
    // Even a whole approval in the buffer is not believed when the call says that the reply
    // belongs to something else. The payment is then reported as unknown, neither approved nor
    // refused.
    QTest::newRow("not our reply") << int(cardterm::NotOurReply) << withO(400) << false << u"eUNK"_qs << unknown;
    // Something came back: a whole telegram counts by its length, one that
    // stops short may be an approval cut off.
    QTest::newRow("empty reply") << 1 << QByteArray(1025, '\0') << false << u"eUNK"_qs << unknown;
    QTest::newRow("whole short reply") << 47 << whole(47, {{41, "X"}, {42, "CNCL"}}) << false << u"eCAN"_qs << eCan;
    // A whole telegram under 96 bytes is a cancellation whatever stands at 41. From 96 on, the
    // code at 42 and the two message lines are read.
    QTest::newRow("95 with O") << 95 << withO(95) << false << u"eCAN"_qs << eCan;
    QTest::newRow("96 with O") << 96 << withO(96) << false << u"0000"_qs << u"정상승인\rLINE TWO"_qs;
    QTest::newRow("96 refusal")
        << 96 << whole(96, {{41, "X"}, {42, "8011"}, {63, "  LIMIT  "}, {79, cp949::fromUnicode(u" 카드사 문의 "_qs)}})
        << false << u"8011"_qs << u"LIMIT\r카드사 문의"_qs;
    QTest::newRow("367 with O") << 367 << withO(367) << false << u"0000"_qs << u"정상승인\rLINE TWO"_qs;
    // 368 bytes is the shortest approval; one byte less with the same "O" is a refusal. An
    // approval leaves the result code empty and uses only the first message line.
    QTest::newRow("368 with O") << 368 << withO(368) << true << QString() << u"정상승인"_qs;
    // Only a capital "O" at 41 approves. Both message lines are blank here, which leaves just the
    // CR that joins them.
    QTest::newRow("368 without O") << 368 << whole(368, {{41, "o"}, {42, "1234"}}) << false << u"1234"_qs
                                   << u"\r"_qs;
    QTest::newRow("code is not trimmed") << 200 << whole(200, {{41, "X"}, {42, " 12 "}}) << false << u" 12 "_qs
                                         << u"\r"_qs;
    // Control characters become blanks before trimming. So "\x01LIMIT\x1b!" gives "LIMIT !", the
    // second line vanishes, and the untrimmed code keeps its inner blank as "1 2 ".
    QTest::newRow("control characters")
        << 200 << whole(200, {{41, "X"}, {42, "1\x07" "2 "}, {63, "\x01LIMIT\x1b!"}, {79, "\x7f"}}) << false
        << u"1 2 "_qs << u"LIMIT !\r"_qs;
    // An approval whose reply was cut anywhere short of its end.
    for (int n : {24, 41, 95, 96, 367})
        QTest::newRow(qPrintable(QStringLiteral("approval cut to %1").arg(n)))
            << n << withO(400).left(n) << false << u"eUNK"_qs << unknown;
    QTest::newRow("no length field") << 200 << reply(200, {{41, "X"}, {42, "8011"}}) << false << u"eUNK"_qs
                                     << unknown;
    QByteArray longer = whole(200, {{41, "X"}, {42, "8011"}});
    // The telegram announces 4 + 396 = 400 bytes while 200 are there, so the refusal in it is not
    // taken as final.
    longer.replace(0, 4, "0396");
    QTest::newRow("length says more") << 200 << longer << false << u"eUNK"_qs << unknown;
    // The text ends at the first zero byte, whatever the call's result said.
    QByteArray z = withO(400);
    z[367] = '\0';
    QTest::newRow("zero at 368 of 400") << 400 << z << false << u"eUNK"_qs << unknown;
    z = withO(400);
    z[368] = '\0';
    // 368 bytes are left before the zero, enough for an approval, so it stands although the length
    // field announces 400. The row before has one byte less and falls to unknown.
    QTest::newRow("zero at 369 of 400") << 400 << z << true << QString() << u"정상승인"_qs;
    z = withO(400);
    z[95] = '\0';
    // 95 bytes are left. A whole telegram of that size would be a cancellation, but this one
    // announces 400 and is therefore unknown.
    QTest::newRow("zero at 96 of 400") << 400 << z << false << u"eUNK"_qs << unknown;
    z = withO(400);
    z[96] = '\0';
    QTest::newRow("zero at 97 of 400") << 400 << z << false << u"eUNK"_qs << unknown;
}

void TestKscatTelegram::decision()
{
    QFETCH(int, result);
    QFETCH(QByteArray, buffer);
    QFETCH(bool, approved);
    QFETCH(QString, code);
    QFETCH(QString, message);
    const TKscatReply a = ReadKscatReply(result, buffer);
    QCOMPARE(a.Approved, approved);
    QCOMPARE(a.ResultCode, code);
    QCOMPARE(a.Message, message);
    // An outcome that is not an approval must not hand on an approval number, whatever bytes stood
    // in the reply.
    if (!approved)
        QCOMPARE(a.ApprovalNo, QString());
}

void TestKscatTelegram::approvalFields()
{
    // Built with reply(), so positions 1 to 4 are blank: an "O" with 368 bytes or more is accepted
    // without a length field. "NOT READ" and "TAIL" sit in places that must not leak into the
    // message or the card number.
    const QByteArray t = reply(400, {
        {41, "O"},
        {42, "0000"},
        {50, "240305"},
        {56, "141516"},
        {63, cp949::fromUnicode(u" 정상승인"_qs)},
        {79, "NOT READ"},
        {95, "  12345678  "},
        {127, "SIMULATOR      "},
        {142, "01"},
        {144, cp949::fromUnicode(u"신한카드"_qs)},
        {160, "02"},
        {162, cp949::fromUnicode(u"국민카드"_qs)},
        {337, "9410-12**-****-3456"},
        {367, "TAIL"},
    });
    const TKscatReply a = ReadKscatReply(400, t);
    QVERIFY(a.Approved);
    QCOMPARE(a.ResultCode, QString());
    // The telegram has a two-digit year at position 50, and the reader puts "20" in front of it.
    QCOMPARE(a.ApprovalDate, u"20240305"_qs);
    QCOMPARE(a.ApprovalTime, u"141516"_qs);
    QCOMPARE(a.Message, u"정상승인"_qs);
    QCOMPARE(a.ApprovalNo, u"12345678"_qs);
    QCOMPARE(a.JoinNo, u"SIMULATOR"_qs);
    QCOMPARE(a.IssueCode, u"01"_qs);
    QCOMPARE(a.IssueName, u"신한카드"_qs);
    QCOMPARE(a.CompanyCode, u"02"_qs);
    QCOMPARE(a.CompanyName, u"국민카드"_qs);
    QCOMPARE(a.CardNo, u"9410-12**-****-3456"_qs);
}

void TestKscatTelegram::approvalDateIsNotTrimmed_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("date");
    QTest::newRow("plain") << QByteArray("991231") << u"20991231"_qs;
    // The six bytes are taken as they are, unlike the approval number and the names, which lose
    // their outer blanks. The result keeps its eight characters even when the date is blank.
    QTest::newRow("blanks kept") << QByteArray(" 40305") << u"20 40305"_qs;
    QTest::newRow("all blank") << QByteArray("      ") << u"20      "_qs;
}

void TestKscatTelegram::approvalDateIsNotTrimmed()
{
    QFETCH(QByteArray, field);
    QFETCH(QString, date);
    QCOMPARE(ReadKscatReply(368, reply(368, {{41, "O"}, {50, field}})).ApprovalDate, date);
}

void TestKscatTelegram::fieldsCutInsideACharacter()
{
    // 16-byte fields that end in the first byte of a two-byte character; the
    // field after each starts cleanly.
    const QByteArray sevenAndAHalf = cp949::fromUnicode(u"A가나다라마바사"_qs) + QByteArray("\xb0");
    // One letter and seven two-byte characters make 15 bytes, and the lone 0xB0 fills the
    // sixteenth. A wrong count here would move the half character out of the field's last byte.
    QCOMPARE(sevenAndAHalf.size(), 16);

    // The fields touch: 144 to 159, 160 to 161, then 162 to 177, with "X" at 178. Decoding the
    // reply as one text would pair each stray byte with the byte after it; cut first and decoded
    // singly, the fields only lose the half character.
    const TKscatReply approved = ReadKscatReply(400, reply(400, {{41, "O"}, {144, sevenAndAHalf}, {160, "02"},
                                                                  {162, sevenAndAHalf}, {178, "X"}}));
    QVERIFY(approved.Approved);
    QCOMPARE(approved.IssueName, u"A가나다라마바사"_qs);
    QCOMPARE(approved.CompanyCode, u"02"_qs);
    QCOMPARE(approved.CompanyName, u"A가나다라마바사"_qs);

    // The same for a refusal, where the first message line ends at 78 and the second starts at 79.
    // The stray byte must not eat into the second line.
    const TKscatReply refused = ReadKscatReply(
        200, whole(200, {{41, "X"}, {42, "7001"}, {63, sevenAndAHalf}, {79, cp949::fromUnicode(u"둘째 줄"_qs)}}));
    QCOMPARE(refused.ResultCode, u"7001"_qs);
    QCOMPARE(refused.Message, u"A가나다라마바사\r둘째 줄"_qs);
}

// A core application is enough, as nothing here opens a window. The moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestKscatTelegram)
#include "tst_kscat_telegram.moc"
