#pragma once

// The request telegram to the card terminal service and the reading of its
// reply. Bytes in, bytes out: the request is single-byte text (ASCII only,
// since one wider character would shift every later field); the reply's
// texts are code page 949.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QtGlobal>

// What the card engine asks for in one request.
struct TKscatRequest {
    enum : quint8 { Card = 0, Cash = 1 };

    quint8 Kind = Card;
    bool Approve = true;          // false: cancellation
    QString TerminalId;           // cut to 10
    QString InputText;            // cash receipt identity; empty for a card (the service reads it)
    bool Keyed = false;           // card: a typed card number in InputText
    qint64 Amount = 0;
    qint64 ServiceCharge = 0;
    qint64 Vat = 0;
    int InstalOrUsage = 0;        // card: months (below 2 sent as 0); cash: 0 personal, 1 business
    QString CancelApprovalDate;   // cancellation: "yyyymmdd" of the approval being cancelled
    QString CancelApprovalNo;     // cancellation: its approval number
};

// The 456-byte request. Reads the clock once (positions 29-40) unless given
// the time. Refuses (empty result, *error set) a text that is not printable
// ASCII, an amount that does not fit its 12 digits, a negative supply value,
// a usage other than 0/1, and a cancellation without an approval number or
// an eight-digit approval date.
QByteArray BuildKscatTelegram(const TKscatRequest& request, QString* error = nullptr);
QByteArray BuildKscatTelegram(const TKscatRequest& request, const QDateTime& now,
                              QString* error = nullptr);

// What a reply says.
struct TKscatReply {
    bool Approved = false;
    QString ResultCode;     // refusal or failure: "eCAN", "eUNK", the reply's code, or the call's result
    QString Message;        // approval: first line; refusal: both lines joined by CR
    QString ApprovalDate;   // "20" + the reply's yyMMdd, not trimmed
    QString ApprovalTime;   // hhmmss
    QString ApprovalNo;
    QString JoinNo;         // merchant number
    QString IssueCode, IssueName;
    QString CompanyCode, CompanyName; // acquiring card company
    QString CardNo;         // as the service shows it (masked)
};

inline constexpr char kKscatCancelCode[] = "eCAN";
// The request reached the service but its answer was lost: approved or not
// is unknown (cardterm::requestMayHaveArrived).
inline constexpr char kKscatUnknownCode[] = "eUNK";
extern const QString kKscatNoAnswerMessage;   // no connection: the service isn't running
extern const QString kKscatCancelMessage;
extern const QString kKscatUnknownMessage;         // an approval's answer lost
extern const QString kKscatUnknownCancelMessage;   // a cancellation's answer lost

// Reads the answer of one service call: result is the call's integer result,
// buffer the reply buffer (read up to its first zero byte). A result of 0 or
// below is the result as the code with the not-running message, except an
// answer lost after the request went out: kKscatUnknownCode with
// kKscatUnknownMessage. A reply that is not an approval and stops before
// its telegram ends (see kscat::RepLength), an empty one included, is such
// a lost answer too: the terminal may have approved. The reply's texts come
// without control characters.
TKscatReply ReadKscatReply(int result, const QByteArray& buffer);

// Whether t is a whole reply telegram: its length field, then as many bytes
// ending in ETX CR (more may follow).
bool IsWholeKscatReply(const QByteArray& t);
