#pragma once

// The stand-in card terminal service's pure logic: checking a request field
// by field, the approval journal, the replies and the signature picture. The
// program (SimService, main.cpp) adds the socket and the script; the tests
// use this part in-process too.

#include "SimJournal.h"
#include "payment/KscatLayout.h"
#include "SimScript.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace cardsim {

// A request that passed the check, in its own terms.
struct SimRequest {
    bool card = true;
    bool approve = true;
    QString terminalId;       // trimmed
    bool keyed = false;
    QString input;            // trimmed; card input or cash-receipt identity
    int instalment = 0;       // card
    int usage = 0;            // cash receipt: 0 personal, 1 business
    qint64 amount = 0;
    qint64 serviceCharge = 0;
    qint64 vat = 0;
    QString cancelNo;         // trimmed
    QString cancelDate;       // yyMMdd
    bool signature = false;   // card "F"
};

struct CheckResult {
    int firstBad = 0;         // first position of the first bad field; 0 when all is well
    int lastBad = 0;          // last position of that field
    QString reason;           // for the console
    SimRequest request;
    bool ok() const { return firstBad == 0; }
};

CheckResult checkRequest(const QByteArray& telegram);

// Marks of the stand-in in every answer it gives, so that nobody takes a
// simulated approval for money.
inline constexpr char kMerchantNo[] = "SIMULATOR";
extern const QString kIssuerName;
extern const QString kAcquirerName;
inline constexpr char kIssuerCode[] = "99";
inline constexpr char kAcquirerCode[] = "99";

constexpr int kFullReplyLength = 400;
constexpr int kShortReplyLength = 47;

// Reply codes of the stand-in's own refusals.
inline constexpr char kCodeNoOriginal[] = "7001";   // no approval to cancel
inline constexpr const char* kCodeCancelled = kscat::kAlreadyCancelledCode;   // "7002"
inline constexpr char kCodeJournal[] = "9998";      // journal could not be written
inline constexpr char kCodeAutoDecline[] = "8999";  // amount ending in 999

// Replies to a request (its header is echoed as far as it goes).
QByteArray approvalReply(const QByteArray& request, const SimRequest& r, const QString& approvalNo,
                         const QDateTime& when);
QByteArray refusalReply(const QByteArray& request, const QByteArray& code, const QString& line1,
                        const QString& line2, const QDateTime& when);
QByteArray badRequestReply(const QByteArray& request, const CheckResult& check, const QDateTime& when);
QByteArray shortCancelReply(const QByteArray& request);

// The card or identity number as the terminal shows it: masked.
QString shownNumber(const SimRequest& r, const QString& approvalNo);

// A small 1-bit BMP with a scribble and "SIM", written whole or not at all.
bool writeSignature(const QString& path, const QString& approvalNo, QString* error = nullptr);

// The whole terminal: one answer per request.
class SimTerminal
{
public:
    SimTerminal(const QString& journalPath, const QString& signDir);

    bool load(QString* error);

    struct Answer {
        enum Transport { Reply, NoReply, Hang } transport = Reply;
        QByteArray reply;
        int sendOnly = -1;    // Reply: bytes of the frame sent before hanging up; -1 all
        QString log;          // one line for the console
    };

    // Answers with the action already resolved (no Auto, delay already waited).
    Answer answer(const QByteArray& request, const SimAction& action,
                  const QDateTime& now = QDateTime::currentDateTime());

    QString signaturePath() const;
    const SimJournal& journal() const { return m_journal; }

private:
    Answer approveOrCancel(const QByteArray& request, const SimRequest& r, const QDateTime& now,
                           QString* approvalNo);

    SimJournal m_journal;
    QString m_signDir;
};

// What Auto means for a request: amounts ending in 999 are declined, 998
// cancelled by the customer, 997 approved after 30 seconds; the rest approved.
SimAction resolveAuto(const QByteArray& request);

constexpr int kSlowAnswerMs = 30000;

} // namespace cardsim
