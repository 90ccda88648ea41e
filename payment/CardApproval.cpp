/*
 * Turns the payment dialogs' approve and cancel calls into one engine call each and puts the
 * answer back into the caller's card or cash record. The public routines choose the direction;
 * requestCard and requestCash check the number texts, call the engine and sort the outcome into
 * approved, refused with a box, or an exception recorded without one. ParseCardNumber fills the
 * company fields from the code tables, and an approved answer later overwrites them with the
 * terminal's own. The globals gCardTid, gExePath and gSignPadPort must be set before a request is
 * made.
 */
#include "CardApproval.h"

#include "CardEngine.h"
#include "KscatLayout.h"
#include "KscatTelegram.h"

#include "DataModule.h"
#include "Errors.h"
#include "GolfLookups.h"
#include "GolfRuntime.h"
#include "Messages.h"
#include "Runtime.h"

#include <QList>

#include <climits>
#include <stdexcept>

const QString kPayTrackFailedMessage = QStringLiteral(
    "승인은 완료되었으나 승인 내역을 PayTrack.ini 파일에 기록하지 못했습니다.\r"
    "다른 프로그램은 이전 승인 내역을 읽게 됩니다.\r\r에러내용:\r");

const QString kCardAlreadyCancelledMessage = QStringLiteral(
    "단말기에서 이미 취소된 승인입니다. 취소 내역으로 기록합니다.\r\r");

namespace {

// A whole number written as text, as the routines' callers must give it.
qint64 wholeNumber(const QString& text)
{
    // Empty text and text such as "12.5" throw, while " 12 " gives 12. The request routines call
    // this inside their try, so a bad number ends there before anything is sent.
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw std::runtime_error(QStringLiteral("'%1'은(는) 올바른 정수가 아닙니다.").arg(text).toStdString());
    return n;
}

// After an approval: "PayTrack.ini" still holds the previous one.
void showPayTrackError(const QString& error)
{
    if (!error.isEmpty())
        MsgError(kPayTrackFailedMessage + error);
}

int lockerNumber(const QString& text)
{
    // The range is checked before narrowing: 2147483648 parses as a qint64 but does not fit an
    // int.
    const qint64 n = wholeNumber(text);
    if (n < INT_MIN || n > INT_MAX)
        throw std::runtime_error(QStringLiteral("'%1'은(는) 올바른 정수가 아닙니다.").arg(text).toStdString());
    return int(n);
}


// Both directions take the amount from card.SaleAmt. The card input goes out empty and as not
// keyed; the number the answer brings lands in ReplyCardNo and leaves card.CardNo alone. True
// tells the caller to record the transaction.
bool requestCard(bool approve, const QString& lockerNo, const QString& lockerSeq, const QString& businessDate,
                 TCardInfo& card)
{
    // Declared outside the try because the refusal handling after it needs them when the engine's
    // answer is already gone.
    QString code, message;
    try {
        const int locker = lockerNumber(lockerNo);
        const int seq = lockerNumber(lockerSeq);
        const qint64 amount = card.SaleAmt;
        // The approval being cancelled is named by its own date when the
        // record knows it; the business date is only the fallback.
        const QString originalDate =
            !approve && IsValidDate8(card.AgreeDate) ? card.AgreeDate.trimmed() : businessDate;

        TCardApprovalAnswer a;
        if (ApprovalCard(approve, businessDate, kGolfUpjangCode, kGolfPosCode, locker, seq, QString(), false, amount,
                         CardVat(amount), 0, card.HalbuMonth, originalDate, card.OrgAgreeNo, gCardTid, gExePath,
                         kNetworkKscat, a)) {
            // From here the record describes this transaction. On a cancellation AgreeDate is
            // overwritten, so originalDate had to be taken before the call.
            card.AgreeDate = a.ApprovalDate.trimmed();
            card.AgreeNo = a.ApprovalNo.trimmed();
            card.AgreeAmt = a.ApprovedAmount;
            card.CardCompanyCode = a.CompanyCode.trimmed();
            card.CardCompanyName = a.CompanyName.trimmed();
            card.IssueCompanyCode = a.IssueCode.trimmed();
            card.IssueCompanyName = a.IssueName.trimmed();
            card.CardJoinNo = a.JoinNo.trimmed();
            card.ResultCode = a.ResultCode.trimmed();
            card.ResultMsg = a.Message.trimmed();
            card.ReplyCardNo = a.CardNo.trimmed();
            // Without a signature pad the field keeps what it held; with one it is cleared when no
            // picture came. The engine returns a bare file name, so gExePath must end in a
            // separator.
            if (gSignPadPort != 0)
                card.SignFileName = a.SignFileName.trimmed().isEmpty() ? QString() : gExePath + a.SignFileName.trimmed();
            showPayTrackError(a.PayTrackError);
            return true;
        }
        code = a.ResultCode;
        message = a.Message;
    } catch (const std::exception& e) {
        // A telegram the engine could not build ends here too, as it throws instead of returning a
        // refusal.
        card.ResultCode = QString::fromLatin1(kCardCodeException);
        card.ResultMsg = exceptionText(e);
        return false;
    }
    // An earlier cancellation went through (its answer was lost): the card
    // is refunded, and the caller records it so. Its number never came back.
    if (!approve && code == QLatin1String(kscat::kAlreadyCancelledCode)) {
        MsgInfo(kCardAlreadyCancelledMessage + code + u'\r' + message);
        // A number left in the record would otherwise be saved as this cancellation's number.
        card.AgreeNo.clear();
        card.ResultCode = code;
        card.ResultMsg = message;
        return true;
    }
    MsgError(code + u'\r' + message);
    card.ResultCode = code;
    card.ResultMsg = message;
    return false;
}

// Works like requestCard, but amount and VAT arrive as text and the original approval as separate
// arguments. The original date is passed on unchecked; the engine replaces an empty one with the
// business date.
bool requestCash(bool approve, const QString& lockerNo, const QString& lockerSeq, const QString& businessDate,
                 const QString& orgAgreeNo, const QString& orgAgreeDate, TCashInfo& cash)
{
    QString message;
    bool unknown = false;
    try {
        const int locker = lockerNumber(lockerNo);
        const int seq = lockerNumber(lockerSeq);
        // Both conversions run before the engine is built, so an empty VAT ends the routine with
        // nothing sent.
        const qint64 amount = wholeNumber(cash.AgreeAmt);
        const qint64 vat = wholeNumber(cash.Vat);
        TCashApprovalAnswer a;
        if (ApprovalCash(approve, businessDate, kGolfUpjangCode, kGolfPosCode, locker, seq, cash.IdNo, amount, vat,
                         cash.IndividualFlag != 0, orgAgreeDate, orgAgreeNo, gCardTid, gExePath, kNetworkKscat, a)) {
            cash.AgreeDate = a.ApprovalDate.trimmed();
            cash.AgreeNo = a.ApprovalNo.trimmed();
            cash.ResultCode = a.ResultCode.trimmed();
            cash.ResultMsg = a.Message.trimmed();
            cash.ReplyIdNo = a.CardNo.trimmed();
            showPayTrackError(a.PayTrackError);
            return true;
        }
        message = a.Message.trimmed();
        unknown = a.ResultCode == QLatin1String(kKscatUnknownCode);
    } catch (const std::exception& e) {
        cash.ResultCode = QString::fromLatin1(kCardCodeException);
        cash.ResultMsg = exceptionText(e);
        return false;
    }
    // A lost answer is no failure: it may have been issued.
    if (unknown)
        MsgError(message);
    else
        MsgError((approve ? QStringLiteral("현금영수증 승인 실패 하였습니다.\r")
                          : QStringLiteral("현금영수증 취소승인 실패 하였습니다.\r"))
                 + message);
    return false;
}

} // namespace

bool ApproveCard(const QString& lockerNo, const QString& lockerSeq, const QString& businessDate, TCardInfo& card)
{
    return requestCard(true, lockerNo, lockerSeq, businessDate, card);
}

bool CancelCard(const QString& lockerNo, const QString& lockerSeq, const QString& businessDate, TCardInfo& card)
{
    return requestCard(false, lockerNo, lockerSeq, businessDate, card);
}

bool ApproveCashReceipt(const QString& lockerNo, const QString& lockerSeq, const QString& businessDate,
                        TCashInfo& cash)
{
    // An approval has no original; the engine drops both values for this direction anyway.
    return requestCash(true, lockerNo, lockerSeq, businessDate, QString(), QString(), cash);
}

bool CancelCashReceipt(const QString& lockerNo, const QString& lockerSeq, const QString& businessDate,
                       const QString& orgAgreeNo, const QString& orgAgreeDate, TCashInfo& cash)
{
    return requestCash(false, lockerNo, lockerSeq, businessDate, orgAgreeNo, orgAgreeDate, cash);
}

bool ParseCardNumber(const QString& input, TCardInfo& card)
{
    if (!SplitCardInput(input, card))
        return false;

    // Used twice: before the search, and to undo a match whose merchant number could not be looked
    // up.
    auto setDefaults = [&card] {
        card.CardCompanyCode = QStringLiteral("999");
        card.CardCompanyName = QStringLiteral("기타");
        card.IssueCompanyCode.clear();
        card.IssueCompanyName.clear();
        card.CardJoinNo.clear();
    };
    setDefaults();

    struct Prefix {
        QString prefix, companyCode, companyName, issueCode, issueName, cardLength;
    };
    // The rows are copied out first, so that the block's query is finished with before
    // GetCardJoinNo runs its own look-up.
    QList<Prefix> prefixes;
    {
        // The order makes the first fitting row the right one: longest prefix first (9410 before
        // 94), a NULL prefix counted as length 0, then rows with a sort sequence before those
        // without.
        SqlQuery& q = lookupQuery(QStringLiteral(
            "SELECT ITEM1 AS PREFIX, ITEM2 AS COMPANY_CODE, FN_GET_CODE_NAME(:COMPANY_HEAD, ITEM2) AS COMPANY_NAME,"
            " ITEM3 AS ISSUE_CODE, FN_GET_CODE_NAME(:ISSUE_HEAD, ITEM3) AS ISSUE_NAME, ITEM4 AS CARD_LEN"
            " FROM ZX010MS WHERE HEAD = :HEAD AND TRIM(DETAIL) <> ''"
            " ORDER BY COALESCE(LENGTH(ITEM1), 0) DESC, CASE WHEN SORT_SEQ IS NULL THEN 1 ELSE 0 END, SORT_SEQ, DETAIL"));
        QueryCloser closer(q);
        q.setParam(QStringLiteral("COMPANY_HEAD"), QStringLiteral("Z0021"));
        q.setParam(QStringLiteral("ISSUE_HEAD"), QStringLiteral("Z0022"));
        q.setParam(QStringLiteral("HEAD"), QStringLiteral("Z0023"));
        // If this throws, the card already holds the split input and the defaults.
        q.open();
        try {
            for (; !q.eof(); q.next())
                prefixes.append({q.field(QStringLiteral("PREFIX")), q.field(QStringLiteral("COMPANY_CODE")),
                                 q.field(QStringLiteral("COMPANY_NAME")), q.field(QStringLiteral("ISSUE_CODE")),
                                 q.field(QStringLiteral("ISSUE_NAME")), q.field(QStringLiteral("CARD_LEN"))});
        } catch (const DbError&) {
            return true;   // the defaults stand
        }
    }

    for (const Prefix& p : prefixes) {
        bool ok = false;
        // A row whose length is no number is skipped. One with an empty prefix fits every number
        // of its length and, being sorted last, serves as a fallback.
        const int length = p.cardLength.trimmed().toInt(&ok);
        if (!ok || length != card.CardNo.size() || !card.CardNo.startsWith(p.prefix))
            continue;
        card.CardCompanyCode = p.companyCode;
        card.CardCompanyName = p.companyName;
        card.IssueCompanyCode = p.issueCode;
        card.IssueCompanyName = p.issueName;
        try {
            card.CardJoinNo = GetCardJoinNo(p.companyCode);
        } catch (const DbError&) {
            // GetCardJoinNo passes on an error from opening its query. The match is then dropped
            // whole, so a company never stands without its look-up having worked.
            setDefaults();
        }
        // The search ends at the first fit even when the defaults were put back; a shorter prefix
        // is not tried instead.
        break;
    }
    return true;
}

// The code is compared as stored, without trimming. An error while opening passes to the caller,
// one while reading gives an empty number.
QString GetCardJoinNo(const QString& companyCode)
{
    SqlQuery& q = lookupQuery(QStringLiteral("SELECT ITEM2 FROM ZX010MS WHERE HEAD = :HEAD AND DETAIL = :DETAIL"));
    QueryCloser closer(q);
    q.setParam(QStringLiteral("HEAD"), QStringLiteral("Z0021"));
    q.setParam(QStringLiteral("DETAIL"), companyCode);
    q.open();
    try {
        return q.eof() ? QString() : q.field(QStringLiteral("ITEM2"));
    } catch (const DbError&) {
        return QString();
    }
}

QString ExtractTrackData(const QString& input)
{
    // Positions as the dialog's input counts them: 1-based, at most 255.
    const QString s = input.left(255);
    const qsizetype star = s.indexOf(u'*');   // -1: none
    const qsizetype plus = s.indexOf(u'+');
    // For "*1234+99" the star is at 0 and the plus at 5, so from is 1, to is 5 and the result is
    // "1234". Without a star, -1 + 1 starts at the first character.
    const qsizetype from = star + 1;           // 0-based start after the "*"
    const qsizetype to = plus < 0 ? 255 : plus; // exclusive
    // "12+34*56" gives from 6 and to 2, hence empty; so does "*+", where both are 1.
    if (to <= from)
        return QString();
    return s.mid(from, to - from);
}

// "1234=5678" gives "1234"; a text starting with "=" gives an empty one.
QString TrackCardNo(const QString& text)
{
    const qsizetype eq = text.indexOf(u'=');
    return eq < 0 ? text : text.left(eq);
}

// An empty input counts as typed.
bool IsKeyedTrack(const QString& input)
{
    return !input.contains(u'=');
}
