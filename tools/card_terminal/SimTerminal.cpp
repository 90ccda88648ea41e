/*
 * Plays the card terminal: checks a request telegram field by field, decides by the scripted
 * action and the journal, and builds the reply bytes. SimTerminal::answer leads: it settles the
 * actions that need no valid request, runs checkRequest, then has approveOrCancel record the
 * outcome and build the reply, which some actions spoil afterwards. Replies start as a blank
 * telegram of fixed length from header, whose fields are then overwritten in place. The journal
 * carries the state from one request to the next, so load has to run before the first answer.
 */
#include "SimTerminal.h"

#include "payment/KscatLayout.h"

#include "Cp949.h"

#include <QDate>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>

#include <cmath>

namespace cardsim {

using namespace kscat;

const QString kIssuerName = QStringLiteral("시뮬레이터카드");
const QString kAcquirerName = QStringLiteral("시뮬레이터매입사");

namespace {

// Our choice for the reply header: the request's own header with the reply
// type, so that the client can see which request it answers.
constexpr int kHeaderLength = 40;
// These two fields sit at the same positions in request and reply, which is what lets copyInto
// echo them with one Field.
constexpr Field RepTerminalId = ReqTerminalId;
constexpr Field RepKind = ReqKind;

bool isPrintable(const QByteArray& b)
{
    for (const char c : b) {
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E)
            return false;
    }
    return true;
}

// An empty value is no number, so a conversion guarded by this test has at least one digit to
// read.
bool allDigits(const QByteArray& b)
{
    if (b.isEmpty())
        return false;
    for (const char c : b) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// Reads fields of one request and keeps the first failure. After that get refuses to read, so
// later checks do nothing and the reported position is that of the first check to fail. It holds a
// reference, so the request must outlive it.
class Checker
{
public:
    explicit Checker(const QByteArray& t) : m_t(t) {}

    CheckResult result;

    bool failed() const { return result.firstBad != 0; }

    // Returns false so that a check can end with it. Positions are counted from 1 and the end is
    // inclusive, as in the messages.
    bool fail(Field f, const QString& why)
    {
        if (!failed()) {
            result.firstBad = f.pos;
            result.lastBad = f.end();
            result.reason = f.width == 1 ? QStringLiteral("position %1: %2").arg(f.pos).arg(why)
                                         : QStringLiteral("positions %1-%2: %3").arg(f.pos).arg(f.end()).arg(why);
        }
        return false;
    }

    bool get(Field f, QByteArray* out)
    {
        if (failed())
            return false;
        // f.end() is the field's last position, so a field at 155-191 needs a request of at least
        // 191 bytes.
        if (m_t.size() < f.end())
            return fail(f, QStringLiteral("missing, the request ends after %1 bytes").arg(m_t.size()));
        *out = m_t.mid(f.offset(), f.width);
        return true;
    }

    // What a later field holds, for flags that must agree with it (empty when absent).
    QByteArray peek(Field f) const { return m_t.mid(f.offset(), f.width); }

    bool equals(Field f, const QByteArray& want, const QString& what)
    {
        QByteArray b;
        if (!get(f, &b))
            return false;
        // Both texts go in with one arg call, so a percent sign in the request's bytes is not
        // taken for a placeholder.
        return b == want || fail(f, QStringLiteral("%1 expected, got '%2'").arg(what, printable(b)));
    }

    bool blank(Field f) { return equals(f, QByteArray(f.width, ' '), QStringLiteral("blanks")); }

    // Every byte must be a digit, so numbers are padded with zeros and not blanks: "00001000"
    // reads as 1000, "    1000" is refused.
    bool number(Field f, qint64* out)
    {
        QByteArray b;
        if (!get(f, &b))
            return false;
        if (!allDigits(b))
            return fail(f, QStringLiteral("%1 digits expected, got '%2'").arg(f.width).arg(printable(b)));
        *out = b.toLongLong();
        return true;
    }

    // Left-justified printable ASCII padded with blanks.
    bool text(Field f, bool required, QString* out)
    {
        QByteArray b;
        if (!get(f, &b))
            return false;
        if (!isPrintable(b))
            return fail(f, QStringLiteral("not printable ASCII"));
        const QByteArray v = b.trimmed();
        // "AB  " gives AB and "  AB" is refused. A field of blanks passes this test and gives an
        // empty text, unless it is required.
        if (!v.isEmpty() && b.startsWith(' '))
            return fail(f, QStringLiteral("not left-justified: '%1'").arg(printable(b)));
        if (required && v.isEmpty())
            return fail(f, QStringLiteral("empty"));
        *out = QString::fromLatin1(v);
        return true;
    }

    // Makes any bytes fit for a message or the log: a byte 0x03 is shown as \x03.
    static QString printable(const QByteArray& b)
    {
        QString s;
        for (const char c : b) {
            const auto u = static_cast<unsigned char>(c);
            s += u >= 0x20 && u < 0x7F ? QString(QLatin1Char(c)) : QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
        }
        return s;
    }

private:
    const QByteArray& m_t;
};

void copyInto(QByteArray& to, const QByteArray& from, Field f)
{
    // A short request may end before or inside the field: with 30 bytes and a field of width 10 at
    // offset 28, n is 2, and the rest of the target keeps its blanks. Signed arithmetic keeps the
    // difference from wrapping when the request ends earlier.
    const int n = qMin<qsizetype>(f.width, qMax<qsizetype>(0, from.size() - f.offset()));
    if (n > 0 && to.size() >= f.end())
        to.replace(f.offset(), n, from.mid(f.offset(), n));
}

// Cuts or blank-pads the value to exactly the field's width, so the telegram's length and the
// fields after it stay where they are. The telegram must already reach over the field.
void put(QByteArray& t, Field f, const QByteArray& b)
{
    QByteArray v = b.left(f.width);
    v.append(QByteArray(f.width - v.size(), ' '));
    t.replace(f.offset(), f.width, v);
}

// A text in code page 949, never cut inside a character.
void putText(QByteArray& t, Field f, const QString& s)
{
    // Shortened before the conversion, because the byte cut in put knows nothing of two-byte
    // characters.
    put(t, f, cp949::fromUnicode(cp949::truncateToBytes(s, f.width)));
}

// The blank telegram of the given total length with its first fields filled, mostly echoed from
// the request. A length under kHeaderLength has no room for them and gives blanks only, so callers
// who want a header must ask for at least that much.
QByteArray header(const QByteArray& request, int length)
{
    QByteArray h(length, ' ');
    if (length < kHeaderLength)
        return h;
    // The figure leaves out the length field itself, as in the request, where 456 bytes are
    // announced as 0452.
    put(h, ReqLength, QByteArray::number(length - ReqLength.width).rightJustified(4, '0'));
    h[ReqStx.offset()] = STX;
    copyInto(h, request, RepKind);
    put(h, ReqVersion, "01");
    const QByteArray type = request.mid(ReqType.offset(), ReqType.width);
    // An approval request 0200 is answered as 0210 and a cancellation 0420 as 0430; an unknown
    // type is sent back as it came.
    put(h, ReqType, type == "0200" ? "0210" : type == "0420" ? "0430" : type);
    put(h, ReqFlagN, "N");
    copyInto(h, request, RepTerminalId);
    copyInto(h, request, ReqTime);
    return h;
}

// The common ground of approvals and refusals. Fields that nobody fills afterwards stay blank, and
// ETX and CR take the last two bytes.
QByteArray fullReply(const QByteArray& request, char approved, const QByteArray& code, const QDateTime& when)
{
    QByteArray t = header(request, kFullReplyLength);
    t[RepApproved.offset()] = approved;
    put(t, RepCode, code);
    put(t, RepDate, when.toString(QStringLiteral("yyMMdd")).toLatin1());
    put(t, RepTime, when.toString(QStringLiteral("HHmmss")).toLatin1());
    t[kFullReplyLength - 2] = ETX;
    t[kFullReplyLength - 1] = CR;
    return t;
}

// Deterministic junk without zero bytes (the reply must stay as long as it is).
QByteArray junkBytes(int n, quint32 seed)
{
    QByteArray b(n, '\x01');
    quint32 x = seed * 2654435761u + 12345u;
    for (int i = 0; i < n; ++i) {
        x = x * 1664525u + 1013904223u;
        // The top byte modulo 255 lies in 0 to 254, so adding 1 gives 1 to 255 and never a zero
        // byte.
        b[i] = static_cast<char>(1 + (x >> 24) % 255);
    }
    return b;
}

QString mask(const QString& s)
{
    const int n = static_cast<int>(s.size());
    if (n <= 4)
        return QString(n, QLatin1Char('*'));
    // Capped at n - 4 so that head and tail cannot overlap and the count of stars is not negative.
    // With 16 digits, 1234567890123456 becomes 123*********3456.
    const int head = qMin(3, n - 4);
    return s.left(head) + QString(n - head - 4, QLatin1Char('*')) + s.right(4);
}

} // namespace

// Checks the fields mostly in the order they stand in the telegram, since the first failure is the
// one reported. Kind and type come early because they steer what later fields must hold. After a
// failure the returned request is filled only as far as the checks got, so its other values are
// defaults.
CheckResult checkRequest(const QByteArray& t)
{
    Checker c(t);
    SimRequest& r = c.result.request;
    QByteArray b;

    c.equals(ReqLength, "0452", QStringLiteral("body length 0452"));
    c.equals(ReqStx, QByteArray(1, STX), QStringLiteral("STX"));
    if (c.get(ReqKind, &b)) {
        if (b == "IC" || b == "HK")
            r.card = b == "IC";
        else
            c.fail(ReqKind, QStringLiteral("IC or HK expected, got '%1'").arg(Checker::printable(b)));
    }
    c.equals(ReqVersion, "01", QStringLiteral("01"));
    if (c.get(ReqType, &b)) {
        if (b == "0200" || b == "0420")
            r.approve = b == "0200";
        else
            c.fail(ReqType, QStringLiteral("0200 or 0420 expected, got '%1'").arg(Checker::printable(b)));
    }
    c.equals(ReqFlagN, "N", QStringLiteral("N"));
    c.text(ReqTerminalId, true, &r.terminalId);
    c.blank(ReqBlank25);
    if (c.get(ReqTime, &b)) {
        const auto two = [&](int i) { return b.mid(i, 2).toInt(); };
        // The request carries no year; 2000 is a leap year, so 29 February passes. The last two
        // bytes only have to be digits.
        if (!allDigits(b) || !QDate(2000, two(0), two(2)).isValid() || two(4) > 23 || two(6) > 59 || two(8) > 59)
            c.fail(ReqTime, QStringLiteral("MMddhhmmss and two digits expected, got '%1'").arg(Checker::printable(b)));
    }

    // Looked up ahead of its turn, because the flags before the input field must agree with
    // whether it is filled. A mismatch is then reported at the flag.
    const bool inputGiven = !c.peek(ReqInput).trimmed().isEmpty();
    if (c.get(ReqKeyed, &b)) {
        if (!r.card && b != " ")
            c.fail(ReqKeyed, QStringLiteral("a cash receipt has a blank here"));
        else if (r.card && b != " " && b != "K")
            c.fail(ReqKeyed, QStringLiteral("K or blank expected"));
        else if (r.card && (b == "K") != inputGiven)
            c.fail(ReqKeyed, QStringLiteral("K exactly when a card number is typed in 155-191"));
        r.keyed = b == "K";
    }
    c.blank(ReqBlank42);
    if (c.get(ReqIdentity, &b)) {
        if (r.card && b != " ")
            c.fail(ReqIdentity, QStringLiteral("a card request has a blank here"));
        else if (!r.card && b != (inputGiven ? "9" : " "))
            c.fail(ReqIdentity, QStringLiteral("9 exactly when an identity is given in 155-191"));
    }
    c.blank(ReqBlank83);
    c.text(ReqInput, false, &r.input);
    c.equals(ReqFs, QByteArray(1, FS), QStringLiteral("FS"));
    if (c.get(ReqInstalment, &b)) {
        if (r.card) {
            const int months = b.toInt();
            // toInt gives 0 for text that is no number, which would pass as 00 without the digit
            // test. 01 is refused.
            if (!allDigits(b) || months == 1)
                c.fail(ReqInstalment, QStringLiteral("instalment months 00 or 02-99 expected, got '%1'")
                                          .arg(Checker::printable(b)));
            r.instalment = months;
        } else {
            // For a cash receipt the first digit repeats approval (0) or cancellation (1) and the
            // second is the usage: an approval with usage 1 is "01", a cancellation with usage 0
            // is "10".
            if (b.size() != 2 || b.at(0) != (r.approve ? '0' : '1') || (b.at(1) != '0' && b.at(1) != '1'))
                c.fail(ReqInstalment, QStringLiteral("%1 then usage 0 or 1 expected, got '%2'")
                                          .arg(r.approve ? u'0' : u'1')
                                          .arg(Checker::printable(b)));
            r.usage = b.size() == 2 && b.at(1) == '1' ? 1 : 0;
        }
    }
    // The minus side cannot occur, as number takes digits only; what this refuses is an amount of
    // zeros.
    if (c.number(ReqAmount, &r.amount) && r.amount <= 0)
        c.fail(ReqAmount, QStringLiteral("amount must be above 0"));
    c.number(ReqServiceCharge, &r.serviceCharge);
    if (c.number(ReqVat, &r.vat) && r.vat + r.serviceCharge > r.amount)
        c.fail(ReqVat, QStringLiteral("VAT and service charge above the amount"));
    qint64 supply = -1;
    if (c.number(ReqSupply, &supply)) {
        // A card request leaves the supply value at zero, while a receipt must add up: amount
        // 11000 with VAT 1000 and no service charge needs 10000.
        const qint64 want = r.card ? 0 : r.amount - r.serviceCharge - r.vat;
        if (supply != want)
            c.fail(ReqSupply, QStringLiteral("%1 expected, got %2").arg(want).arg(supply));
    }
    c.equals(ReqZero243, QByteArray(ReqZero243.width, '0'), QStringLiteral("zeros"));
    c.blank(ReqBlank255);
    if (r.approve) {
        // An approval has no original to name, so both fields must be blank; a cancellation must
        // fill both, as they are the key the journal is searched by.
        c.blank(ReqCancelNo);
        c.blank(ReqCancelDate);
    } else {
        c.text(ReqCancelNo, true, &r.cancelNo);
        if (c.get(ReqCancelDate, &b)) {
            // The century is put in front because Qt reads a bare yy as 19yy by default: 000229
            // exists in 2000 but not in 1900.
            if (!QDate::fromString(QStringLiteral("20") + QString::fromLatin1(b), QStringLiteral("yyyyMMdd")).isValid())
                c.fail(ReqCancelDate, QStringLiteral("approval date yyMMdd expected, got '%1'").arg(Checker::printable(b)));
            r.cancelDate = QString::fromLatin1(b);
        }
    }
    c.blank(ReqBlank291);
    if (c.get(ReqSignature, &b)) {
        // The limit itself still needs no signature: only a card amount strictly above
        // kSignatureAbove asks for F. The rule holds for approvals and cancellations alike.
        const QByteArray want = !r.card ? " " : r.amount > kSignatureAbove ? "F" : "X";
        if (b != want)
            c.fail(ReqSignature, QStringLiteral("'%1' expected for this amount, got '%2'")
                                     .arg(QString::fromLatin1(want), Checker::printable(b)));
        r.signature = b == "F";
    }
    c.equals(ReqEtx, QByteArray(1, ETX), QStringLiteral("ETX"));
    c.equals(ReqCr, QByteArray(1, CR), QStringLiteral("CR"));
    // Requests that are too short have already failed in get, so what is left is surplus bytes,
    // reported at the first position past the end, 457.
    if (!c.failed() && t.size() > kRequestLength)
        c.fail(Field{kRequestLength + 1, 1}, QStringLiteral("the request is %1 bytes, 456 expected").arg(t.size()));
    return c.result;
}

QString shownNumber(const SimRequest& r, const QString& approvalNo)
{
    // What stands before the first '=' is taken as the number, and it is masked before it goes
    // into a reply.
    if (!r.input.isEmpty())
        return mask(r.input.section(QLatin1Char('='), 0, 0));
    if (!r.card)
        return QString();
    // The card the stand-in pretends to have read.
    return QStringLiteral("9999-99**-****-") + approvalNo.right(4).rightJustified(4, QLatin1Char('0'));
}

// Serves cancellations too, which differ in the first message; approvalNo is then the
// cancellation's own number, not the original's. The 'O' set here is what answer later tests to
// tell an approval from a refusal.
QByteArray approvalReply(const QByteArray& request, const SimRequest& r, const QString& approvalNo,
                         const QDateTime& when)
{
    QByteArray t = fullReply(request, 'O', "0000", when);
    putText(t, RepMessage1, r.approve ? QStringLiteral("정상승인") : QStringLiteral("취소승인"));
    putText(t, RepMessage2, QStringLiteral("시뮬레이터"));
    put(t, RepApprovalNo, approvalNo.toLatin1());
    put(t, RepJoinNo, kMerchantNo);
    put(t, RepIssueCode, kIssuerCode);
    putText(t, RepIssueName, kIssuerName);
    put(t, RepCompanyCode, kAcquirerCode);
    putText(t, RepCompanyName, kAcquirerName);
    put(t, RepCardNo, shownNumber(r, approvalNo).toLatin1());
    return t;
}

// The approval number, card number, issuer and acquirer are left blank, since nothing was
// approved.
QByteArray refusalReply(const QByteArray& request, const QByteArray& code, const QString& line1,
                        const QString& line2, const QDateTime& when)
{
    QByteArray t = fullReply(request, 'X', code, when);
    putText(t, RepMessage1, line1);
    putText(t, RepMessage2, line2);
    put(t, RepJoinNo, kMerchantNo);
    return t;
}

QByteArray badRequestReply(const QByteArray& request, const CheckResult& check, const QDateTime& when)
{
    // Three digits behind the E fill the four-character code: a first bad position of 155 gives
    // E155, one of 5 gives E005.
    const QByteArray code = "E" + QByteArray::number(check.firstBad).rightJustified(3, '0');
    const QString where = check.lastBad > check.firstBad
        ? QStringLiteral("위치 %1-%2").arg(check.firstBad).arg(check.lastBad)
        : QStringLiteral("위치 %1").arg(check.firstBad);
    return refusalReply(request, code, QStringLiteral("요청전문 오류"), where, when);
}

// Beyond the header it holds just the refusal flag, the code and the two closing bytes: no date,
// no messages.
QByteArray shortCancelReply(const QByteArray& request)
{
    QByteArray t = header(request, kShortReplyLength);
    t[RepApproved.offset()] = 'X';
    put(t, RepCode, "CNCL");
    t[kShortReplyLength - 2] = ETX;
    t[kShortReplyLength - 1] = CR;
    return t;
}

bool writeSignature(const QString& path, const QString& approvalNo, QString* error)
{
    QImage img(128, 64, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // image is converted and saved.
        QPainter p(&img);
        p.setPen(QPen(Qt::black, 1));
        p.drawRect(0, 0, img.width() - 1, img.height() - 1);
        // A scribble that differs from approval to approval.
        const quint32 seed = qHash(approvalNo);
        QPainterPath path(QPointF(10, 36));
        for (int x = 12; x <= 92; x += 4) {
            // The product of sine and cosine stays within 1, so y runs between 20 and 48, inside
            // the frame, and x stops at 92, clear of the letters that begin at 100.
            const double y = 34 + 14 * std::sin(x * 0.13 + (seed % 7)) * std::cos(x * 0.05 + (seed % 5));
            path.lineTo(x, y);
        }
        p.setPen(QPen(Qt::black, 2));
        p.drawPath(path);
        // "SIM" in strokes, bottom right: no fonts needed.
        p.setPen(QPen(Qt::black, 1));
        const QLineF strokes[] = {
            {100, 46, 106, 46}, {100, 46, 100, 51}, {100, 51, 106, 51}, {106, 51, 106, 56}, {106, 56, 100, 56},
            {109, 46, 109, 56},
            {112, 56, 112, 46}, {112, 46, 115, 51}, {115, 51, 118, 46}, {118, 46, 118, 56},
        };
        p.drawLines(strokes, int(std::size(strokes)));
    }
    QSaveFile f(path);
    // The picture is saved with one bit per pixel, and an existing file is replaced only by a
    // successful commit, so a reader does not meet half a picture.
    if (!f.open(QIODevice::WriteOnly) || !img.convertToFormat(QImage::Format_Mono).save(&f, "BMP") || !f.commit()) {
        if (error)
            *error = QStringLiteral("cannot write %1: %2").arg(path, f.errorString());
        return false;
    }
    return true;
}

// Chooses by the last three digits of the amount: 15999 is declined, 15998 is cancelled by the
// customer, 15997 is approved after kSlowAnswerMs, and 15000 is approved at once. The delay is
// only noted in the action; waiting is up to the caller.
SimAction resolveAuto(const QByteArray& request)
{
    SimAction a;
    a.kind = SimAction::Approve;
    const CheckResult c = checkRequest(request);
    if (!c.ok())
        return a; // refused when answered
    switch (c.request.amount % 1000) {
    case 999:
        a.kind = SimAction::Decline;
        a.code = kCodeAutoDecline;
        a.line1 = QStringLiteral("승인 거절");
        a.line2 = QStringLiteral("시험: 끝자리 999");
        break;
    case 998: a.kind = SimAction::Cancel; break;
    case 997: a.delayMs = kSlowAnswerMs; break;
    default: break;
    }
    return a;
}

SimTerminal::SimTerminal(const QString& journalPath, const QString& signDir)
    : m_journal(journalPath), m_signDir(signDir)
{
}

bool SimTerminal::load(QString* error)
{
    return m_journal.load(error);
}

// One fixed name, so each signed approval replaces the picture of the one before.
QString SimTerminal::signaturePath() const
{
    return QDir(m_signDir).filePath(QStringLiteral("sign.bmp"));
}

// Changes the journal first and builds the reply from the result, so an approval is never reported
// that the journal could not store. approvalNo is set only when the entry was recorded.
SimTerminal::Answer SimTerminal::approveOrCancel(const QByteArray& request, const SimRequest& r,
                                                 const QDateTime& now, QString* approvalNo)
{
    Answer a;
    const QString kind = r.card ? QStringLiteral("IC") : QStringLiteral("HK");
    QString error;
    if (r.approve) {
        if (!m_journal.recordApproval(r.terminalId, kind, r.amount, now, approvalNo, &error)) {
            a.reply = refusalReply(request, kCodeJournal, QStringLiteral("기록 실패"), QStringLiteral("단말기 점검"), now);
            a.log = QStringLiteral("refused %1: %2").arg(QLatin1String(kCodeJournal), error);
            return a;
        }
        a.reply = approvalReply(request, r, *approvalNo, now);
        a.log = QStringLiteral("approved %1").arg(*approvalNo);
        if (r.card && r.signature) {
            // The approval is already in the journal here, so a picture that cannot be written is
            // noted in the log and does not turn the approval into a refusal.
            if (writeSignature(signaturePath(), *approvalNo, &error))
                a.log += QStringLiteral(", signature %1").arg(signaturePath());
            else
                a.log += QStringLiteral(", no signature: %1").arg(error);
        }
        return a;
    }

    // Asked first so that the two reasons for refusing get codes of their own; recordCancellation
    // alone would report both the same way.
    switch (m_journal.find(r.terminalId, r.cancelNo, r.cancelDate)) {
    case SimJournal::Match::NotFound:
        a.reply = refusalReply(request, kCodeNoOriginal, QStringLiteral("취소 거절"), QStringLiteral("원승인 내역 없음"), now);
        a.log = QStringLiteral("refused %1: no approval %2 of %3").arg(QLatin1String(kCodeNoOriginal), r.cancelNo, r.cancelDate);
        return a;
    case SimJournal::Match::AlreadyCancelled:
        a.reply = refusalReply(request, kCodeCancelled, QStringLiteral("취소 거절"), QStringLiteral("이미 취소된 승인"), now);
        a.log = QStringLiteral("refused %1: %2 already cancelled").arg(QLatin1String(kCodeCancelled), r.cancelNo);
        return a;
    case SimJournal::Match::Live: break;
    }
    if (!m_journal.recordCancellation(r.terminalId, kind, r.amount, r.cancelNo, r.cancelDate, now, approvalNo, &error)) {
        a.reply = refusalReply(request, kCodeJournal, QStringLiteral("기록 실패"), QStringLiteral("단말기 점검"), now);
        a.log = QStringLiteral("refused %1: %2").arg(QLatin1String(kCodeJournal), error);
        return a;
    }
    a.reply = approvalReply(request, r, *approvalNo, now);
    a.log = QStringLiteral("cancelled %1 as %2").arg(r.cancelNo, *approvalNo);
    return a;
}

// The order matters: actions that ignore the request's content come first, then the check, then
// refusals that record nothing, and last the journal. The action's delay is not looked at, as the
// caller has already waited.
SimTerminal::Answer SimTerminal::answer(const QByteArray& request, const SimAction& given, const QDateTime& now)
{
    SimAction action = given;
    if (action.kind == SimAction::Auto)
        action = resolveAuto(request);

    Answer a;
    switch (action.kind) {
    case SimAction::NoReply:
    // Refuse gets this far when another action headed the script as the connection came in, for
    // instance with two callers connected before either sent its request. The request has been
    // read by then, so it is treated as noreply.
    case SimAction::Refuse:
        a.transport = Answer::NoReply;
        a.log = QStringLiteral("no reply");
        return a;
    case SimAction::Hang:
        a.transport = Answer::Hang;
        a.log = QStringLiteral("hanging");
        return a;
    case SimAction::Junk:
        // The count doubles as the seed, so the same N gives the same bytes on each run.
        a.reply = junkBytes(action.n, static_cast<quint32>(action.n));
        a.log = QStringLiteral("junk, %1 bytes").arg(action.n);
        return a;
    case SimAction::Garbage: {
        // The header is built at no less than kHeaderLength, as header gives only blanks below
        // that, and then cut: garbage 10 sends the first 10 header bytes, garbage 100 sends 40
        // header bytes and 60 of junk.
        a.reply = header(request, qMax(action.n, kHeaderLength)).left(qMin(action.n, kHeaderLength))
                + junkBytes(qMax(0, action.n - kHeaderLength), static_cast<quint32>(action.n));
        // Junk might by chance put the approval mark in its place, and the reply must not pass for
        // an approval.
        if (a.reply.size() > RepApproved.offset() && a.reply.at(RepApproved.offset()) == 'O')
            a.reply[RepApproved.offset()] = 'o';
        a.log = QStringLiteral("garbage, %1 bytes").arg(action.n);
        return a;
    }
    default: break;
    }

    // Checked before the remaining actions, so a malformed request gets the reply naming its bad
    // position even when the script says approve or decline.
    const CheckResult c = checkRequest(request);
    // Kind and type are taken from the raw bytes, as the check may have stopped before reaching
    // them; the terminal id and amount are then empty and 0.
    const QString what = QStringLiteral("%1 %2 %3 amount %4: ")
                             .arg(Checker::printable(request.mid(ReqKind.offset(), ReqKind.width)),
                                  Checker::printable(request.mid(ReqType.offset(), ReqType.width)),
                                  c.request.terminalId)
                             .arg(c.request.amount);
    if (!c.ok()) {
        a.reply = badRequestReply(request, c, now);
        a.log = what + QStringLiteral("refused, ") + c.reason;
        return a;
    }
    const SimRequest& r = c.request;
    switch (action.kind) {
    case SimAction::Decline:
        a.reply = refusalReply(request, action.code, action.line1, action.line2, now);
        a.log = what + QStringLiteral("declined %1").arg(QString::fromLatin1(action.code));
        return a;
    case SimAction::Cancel:
        a.reply = shortCancelReply(request);
        a.log = what + QStringLiteral("cancelled by the customer");
        return a;
    default: break;
    }

    QString approvalNo;
    // The journal is changed here, before the reply is spoiled below: with cut, zero, mismatch or
    // drop the approval stands although the client cannot read it properly or never gets it whole.
    a = approveOrCancel(request, r, now, &approvalNo);
    a.log = what + a.log;
    // A refusal goes out as it is; the actions below distort approvals only.
    if (a.reply.at(RepApproved.offset()) != 'O')
        return a;
    switch (action.kind) {
    case SimAction::Cut:
        if (action.n < a.reply.size())
            a.reply.truncate(action.n);
        else
            a.reply.append(QByteArray(action.n - a.reply.size(), ' '));
        a.log += QStringLiteral(", reply cut to %1 bytes").arg(action.n);
        break;
    case SimAction::Zero:
        if (action.n > a.reply.size())
            a.reply.append(QByteArray(action.n - a.reply.size(), ' '));
        // Positions count from 1, and the script parser lets no N below 1 through, so the index
        // cannot be negative. A shorter reply was padded just above to reach it.
        a.reply[action.n - 1] = '\0';
        a.log += QStringLiteral(", zero byte at %1").arg(action.n);
        break;
    case SimAction::Mismatch:
        if (action.otherKind) {
            put(a.reply, RepKind, r.card ? "HK" : "IC");
        } else {
            // Two ids are kept ready so that the answer differs even when the request itself comes
            // from SIMOTHER00.
            const QByteArray other = r.terminalId == u"SIMOTHER00" ? "SIMOTHER01" : "SIMOTHER00";
            put(a.reply, RepTerminalId, other);
        }
        a.log += QStringLiteral(", answered as for another request");
        break;
    case SimAction::Drop:
        // The reply stays whole here; the service cuts it after framing, so N counts the frame's
        // own bytes as well.
        a.sendOnly = action.n;
        a.log += QStringLiteral(", line dropped after %1 bytes of the reply").arg(action.n);
        break;
    default: break;
    }
    return a;
}

} // namespace cardsim
