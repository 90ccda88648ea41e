/*
 * Turns a card or cash-receipt request into a fixed 456-byte telegram, and a terminal reply into
 * an approval, a refusal or an unknown outcome. Building checks the whole request first, then
 * writes each value over a blank buffer at the positions of the shared layout table, so a bad
 * request yields an empty array and an error text rather than a partial telegram. Reading goes
 * from the call's result to the approval mark, then to the framing, and only then to a refusal.
 * That order keeps a payment that may have gone through from being reported as a plain failure.
 */
#include "KscatTelegram.h"

#include "KscatLayout.h"

#include "Cp949.h"
#include "cardterm/CardTermClient.h"

using namespace kscat;

const QString kKscatNoAnswerMessage = QStringLiteral(
    "KSCAT 프로그램이 실행(서비스 시작)되지 않았거나, IC리더가 연결되지 않았습니다(전산실에 문의).");
const QString kKscatCancelMessage = QStringLiteral("기타 오류(사용자 취소 또는 KSNET 거절 등)");
const QString kKscatUnknownMessage = QStringLiteral(
    "단말기 응답을 받지 못했습니다. 승인 여부를 알 수 없습니다.\r"
    "이미 승인되었을 수 있으니 다시 시도하기 전에 단말기의 거래 내역을 확인하십시오.");
// ReadKscatReply is not told which kind of request was sent and sets the approval wording above;
// this text describes the same outcome for a cancellation.
const QString kKscatUnknownCancelMessage = QStringLiteral(
    "단말기 응답을 받지 못했습니다. 취소 여부를 알 수 없습니다.\r"
    "이미 취소되었을 수 있으니 다시 시도하기 전에 단말기의 거래 내역을 확인하십시오.");

namespace {

// The amount fields are 12 wide and putNumber does not shorten a longer number, so this limit is
// what keeps a value inside its field.
constexpr qint64 kMaxAmount = 999999999999LL; // 12 digits

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

bool isPrintableAscii(const QString& s)
{
    for (const QChar c : s) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    }
    return true;
}

// Overwrites a field in place, turning its 1-based position into an offset. The bytes must be
// exactly as wide as the field: replace() would otherwise change the telegram's length and shift
// every later field. The assertion checks this in debug builds only.
void put(QByteArray& t, Field f, const QByteArray& bytes)
{
    Q_ASSERT(bytes.size() == f.width);
    t.replace(f.offset(), f.width, bytes);
}

// Left-justified, blank-padded, cut to the width. Callers pass checked ASCII.
void putText(QByteArray& t, Field f, const QString& s)
{
    QByteArray b = s.toLatin1().left(f.width);
    b.append(QByteArray(f.width - b.size(), ' '));
    put(t, f, b);
}

// Zero-padded on the left, so 11000 becomes 000000011000. A negative number would carry its minus
// sign in among the zeros; callers check the range first.
void putNumber(QByteArray& t, Field f, qint64 n)
{
    put(t, f, QByteArray::number(n).rightJustified(f.width, '0'));
}

QByteArray twoDigits(int n)
{
    return QByteArray::number(n).rightJustified(2, '0');
}

// Bytes [f.pos, f.end] of t, or what of them t has.
QByteArray field(const QByteArray& t, Field f)
{
    return t.mid(f.offset(), f.width);
}

// Blanks around a text, as the service pads its fields (anything up to
// a space counts, like the original's trimming).
QString trimBlanks(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b).unicode() <= 0x20)
        ++b;
    while (e > b && s.at(e - 1).unicode() <= 0x20)
        --e;
    return s.mid(b, e - b);
}

// One text field; a character cut at the field's end is dropped, and a
// control character becomes a blank (it would show in the clerk's box).
QString text(const QByteArray& t, Field f, bool trim = true)
{
    QString s = cp949::toUnicode(field(t, f));
    // Done before trimming, so that control characters at either end are trimmed away as blanks
    // too.
    for (QChar& c : s)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = u' ';
    return trim ? trimBlanks(s) : s;
}

} // namespace

QByteArray BuildKscatTelegram(const TKscatRequest& request, QString* error)
{
    return BuildKscatTelegram(request, QDateTime::currentDateTime(), error);
}

// Taking the time as an argument makes the result depend on the arguments alone. An empty array
// means the request was refused, with the reason in error, which may be null and is cleared at the
// start.
QByteArray BuildKscatTelegram(const TKscatRequest& r, const QDateTime& now, QString* error)
{
    setError(error, QString());
    const bool card = r.Kind == TKscatRequest::Card;
    if (r.Kind != TKscatRequest::Card && r.Kind != TKscatRequest::Cash) {
        setError(error, QStringLiteral("알 수 없는 승인 종류입니다: %1").arg(r.Kind));
        return {};
    }

    const struct {
        const QString& value;
        const char* name;
    } texts[] = {
        {r.TerminalId, "단말기 번호"},
        {r.InputText, card ? "카드번호" : "현금영수증 식별번호"},
        {r.CancelApprovalNo, "취소할 승인번호"},
        {r.CancelApprovalDate, "취소할 승인일자"},
    };
    // This must precede the building: putText converts to Latin-1, which would lose a character
    // such as Hangul. It also means the digit test on the cancel date below meets only ASCII
    // digits.
    for (const auto& t : texts) {
        if (!isPrintableAscii(t.value)) {
            setError(error, QStringLiteral("%1에 쓸 수 없는 글자가 있습니다(영문, 숫자, 기호만 됩니다): %2")
                                .arg(QString::fromUtf8(t.name), t.value));
            return {};
        }
    }

    const struct {
        qint64 value;
        const char* name;
    } amounts[] = {{r.Amount, "금액"}, {r.ServiceCharge, "봉사료"}, {r.Vat, "부가세"}};
    for (const auto& a : amounts) {
        if (a.value < 0 || a.value > kMaxAmount) {
            setError(error, QStringLiteral("%1은(는) 0에서 999,999,999,999 사이여야 합니다: %2")
                                .arg(QString::fromUtf8(a.name))
                                .arg(a.value));
            return {};
        }
    }
    // For 11,000 with a VAT of 1,000 and no service charge this gives 10,000. A card request may
    // go below zero here, because its supply field is sent as 0.
    const qint64 supply = r.Amount - r.ServiceCharge - r.Vat;
    if (!card && supply < 0) {
        setError(error, QStringLiteral("공급가액(금액 - 봉사료 - 부가세)이 0보다 작습니다: %1").arg(supply));
        return {};
    }
    // Three digits would not fit the two-byte instalment field.
    if (card && (r.InstalOrUsage < 0 || r.InstalOrUsage > 99)) {
        setError(error, QStringLiteral("할부 개월은 0에서 99 사이여야 합니다: %1").arg(r.InstalOrUsage));
        return {};
    }
    if (!card && r.InstalOrUsage != 0 && r.InstalOrUsage != 1) {
        setError(error, QStringLiteral("현금영수증 용도는 0(개인) 또는 1(사업자)이어야 합니다: %1")
                            .arg(r.InstalOrUsage));
        return {};
    }
    if (!r.Approve) {
        if (trimBlanks(r.CancelApprovalNo).isEmpty()) {
            setError(error, QStringLiteral("취소할 승인번호가 없습니다."));
            return {};
        }
        const QString& d = r.CancelApprovalDate;
        bool digits = d.size() == 8;
        for (const QChar c : d)
            digits = digits && c.isDigit();
        if (!digits) {
            setError(error, QStringLiteral("취소할 승인일자는 여덟 자리(yyyymmdd)여야 합니다: %1").arg(d));
            return {};
        }
    }

    // Starting from blanks means fields that do not apply, such as the cancel number and date of
    // an approval, need no writing.
    QByteArray t(kRequestLength, ' ');
    put(t, ReqLength, QByteArray::number(kRequestBodyLength).rightJustified(4, '0'));
    put(t, ReqStx, QByteArray(1, STX));
    put(t, ReqKind, card ? "IC" : "HK");
    put(t, ReqVersion, "01");
    put(t, ReqType, r.Approve ? "0200" : "0420");
    put(t, ReqFlagN, "N");
    putText(t, ReqTerminalId, r.TerminalId);

    const QDate d = now.date();
    const QTime tm = now.time();
    put(t, ReqTime, twoDigits(d.month()) + twoDigits(d.day()) + twoDigits(tm.hour()) + twoDigits(tm.minute())
                        + twoDigits(tm.second()) + twoDigits(tm.msec() / 10));

    if (card && r.Keyed)
        put(t, ReqKeyed, "K");
    if (!card && !r.InputText.isEmpty())
        put(t, ReqIdentity, "9");
    putText(t, ReqInput, r.InputText);
    put(t, ReqFs, QByteArray(1, FS));

    // For a card, 0 and 1 month both go out as 00, and 3 months as 03. For a cash receipt, a
    // personal approval is 00 and a business cancellation is 11.
    if (card)
        put(t, ReqInstalment, twoDigits(r.InstalOrUsage < 2 ? 0 : r.InstalOrUsage));
    else
        put(t, ReqInstalment, QByteArray(r.Approve ? "0" : "1") + (r.InstalOrUsage == 0 ? "0" : "1"));

    putNumber(t, ReqAmount, r.Amount);
    putNumber(t, ReqServiceCharge, r.ServiceCharge);
    putNumber(t, ReqVat, r.Vat);
    putNumber(t, ReqSupply, card ? 0 : supply);
    putNumber(t, ReqZero243, 0);

    if (!r.Approve) {
        putText(t, ReqCancelNo, r.CancelApprovalNo);
        // Drops the century: 20240315 is sent as 240315.
        put(t, ReqCancelDate, r.CancelApprovalDate.mid(2, 6).toLatin1());
    }

    // The limit itself still counts as below: 50,000 sends X and 50,001 sends F.
    if (card)
        put(t, ReqSignature, r.Amount > kSignatureAbove ? "F" : "X");
    put(t, ReqEtx, QByteArray(1, ETX));
    put(t, ReqCr, QByteArray(1, CR));
    return t;
}

bool IsWholeKscatReply(const QByteArray& t)
{
    const QByteArray length = field(t, RepLength);
    if (length.size() != RepLength.width)
        return false;
    for (const char c : length)
        if (c < '0' || c > '9')
            return false;
    // The length excludes its own four digits: 0452 puts the end at 456, with ETX and CR as the
    // last two bytes. The minimum of two keeps those marks from being looked for inside the length
    // digits. Bytes beyond the end are tolerated.
    const qsizetype end = RepLength.width + length.toInt();
    return end >= RepLength.width + 2 && t.size() >= end && t.at(end - 2) == ETX && t.at(end - 1) == CR;
}

TKscatReply ReadKscatReply(int result, const QByteArray& buffer)
{
    TKscatReply a;
    if (result <= 0) {
        // An answer lost after the request went out is not a service that
        // isn't running: the card may have been charged, and a second try
        // would charge it again.
        if (cardterm::requestMayHaveArrived(result)) {
            a.ResultCode = QString::fromLatin1(kKscatUnknownCode);
            a.Message = kKscatUnknownMessage;
        } else {
            a.ResultCode = QString::number(result);
            a.Message = kKscatNoAnswerMessage;
        }
        return a;
    }

    // The reply ends at the first zero byte, and the length tests below must count only what
    // precedes it.
    const qsizetype zero = buffer.indexOf('\0');
    const QByteArray t = zero < 0 ? buffer : buffer.left(zero);

    // Tested before the framing, so an approval that lacks only its closing bytes still counts as
    // one. The last field read, the card number, ends at position 366, so this length covers every
    // field taken here.
    if (t.size() > kApprovalAbove && t.at(RepApproved.offset()) == 'O') {
        a.Approved = true;
        // Left untrimmed and given its century, 240315 becomes 20240315, the eight-digit form a
        // later cancellation request requires.
        a.ApprovalDate = QStringLiteral("20") + text(t, RepDate, false);
        a.ApprovalTime = text(t, RepTime);
        a.Message = text(t, RepMessage1);
        a.ApprovalNo = text(t, RepApprovalNo);
        a.JoinNo = text(t, RepJoinNo);
        a.IssueCode = text(t, RepIssueCode);
        a.IssueName = text(t, RepIssueName);
        a.CompanyCode = text(t, RepCompanyCode);
        a.CompanyName = text(t, RepCompanyName);
        a.CardNo = text(t, RepCardNo);
        return a;
    }
    // The terminal sent less than it meant to: an approval may be what was
    // cut off, and a card charged.
    if (!IsWholeKscatReply(t)) {
        a.ResultCode = QString::fromLatin1(kKscatUnknownCode);
        a.Message = kKscatUnknownMessage;
        return a;
    }
    // The second message ends at position 94, so both lines are present at this length.
    if (t.size() > kRefusalAbove) {
        a.ResultCode = text(t, RepCode, false);
        a.Message = text(t, RepMessage1) + QLatin1Char('\r') + text(t, RepMessage2);
        return a;
    }
    // A complete reply too short to hold a code and message of its own gets the general
    // cancel-or-refusal text.
    a.ResultCode = QString::fromLatin1(kKscatCancelCode);
    a.Message = kKscatCancelMessage;
    return a;
}
