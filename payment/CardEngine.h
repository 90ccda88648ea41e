#pragma once

// The card engine: one card or cash-receipt approval or cancellation through
// the card terminal service. It starts the service when it isn't running,
// sends one request telegram, reads the reply, hands a successful request to
// other programs through "PayTrack.ini" in the program folder and keeps the
// daily approval log in its "log" folder. Screens never call it: the
// approval routines (CardApproval.h) do, and add the boxes.
//
// Everything runs on the user-interface thread; the service call blocks it
// until the service answers. One request at a time.

#include "CardService.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <functional>

// The only way to the terminal the program has: the terminal service.
inline constexpr int kNetworkKscat = 3;

// Result codes the engine gives itself (the service's own codes and the
// call's negative results come from the reply reader).
inline constexpr char kCardCodeNoFile[] = "eFIL";
inline constexpr char kCardCodeNoStart[] = "eEXE";
extern const QString kCardMsgNoStart;   // "KSNET CAT 프로그램을 실행할 수 없습니다."
// "KSCAT.exe 파일이 없습니다." for the default program file.
QString CardMsgNoFile(const QString& programFile);

inline constexpr char kSignatureFile[] = "sign.bmp";
inline constexpr char kPayTrackFile[] = "PayTrack.ini";
inline constexpr qint64 kSignatureAboveAmount = 50000;

// The entry of the client call, shaped like the terminal library's
// KSCATApproval (reply buffer, address, port, telegram, length, reserved).
// The engine calls cardterm::KSCATApproval; tests may put a recording
// wrapper in front of it for the scope of a KscatEntryOverride.
using KscatApprovalEntry = std::function<int(char* reply, const char* address, int port, const char* telegram,
                                             int length, int reserved, int replyTimeoutMs)>;
class KscatEntryOverride {
public:
    explicit KscatEntryOverride(KscatApprovalEntry entry);
    ~KscatEntryOverride();
    KscatEntryOverride(const KscatEntryOverride&) = delete;
    KscatEntryOverride& operator=(const KscatEntryOverride&) = delete;

private:
    KscatApprovalEntry m_previous;
};

// One request: created, asked once and freed. Creating it finds the service
// (and starts it from the program folder when it isn't running); a missing
// or unstartable service stays in ResultCode and fails the request at once.
class TPOSCard {
public:
    TPOSCard(const QString& terminalId, const QString& businessDate, const QString& outlet, const QString& posNo,
             int lockerNo, int lockerSeq, const QString& programFolder, int networkType = kNetworkKscat);

    enum : quint8 { KindCard = 0, KindCash = 1 };

    // Set at creation.
    int NetworkType = kNetworkKscat;
    QString TerminalId;
    QString BusinessDate;     // "yyyymmdd"; empty became today
    QString Outlet;
    QString PosNo;
    int LockerNo = 0;         // carried, never sent
    int LockerSeq = 0;
    QString ProgramFolder;    // with a trailing separator

    // Set per request.
    quint8 Kind = KindCard;
    bool Approve = true;
    QString InputText;        // cash receipt identity; empty for a card
    bool Keyed = false;
    qint64 Amount = 0;
    qint64 Vat = 0;
    qint64 ServiceCharge = 0;
    int InstalOrUsage = 0;    // card: months (below 2 stored as 0); cash: 0 personal, 1 business
    QString CancelApprovalDate;
    QString CancelApprovalNo;

    // The answer, emptied before every request.
    QString ResultCode;
    QString CompanyCode, CompanyName;   // acquiring card company
    QString IssueCode, IssueName;
    QString ApprovalNo;
    qint64 ApprovedAmount = 0;
    QString Message;
    QString JoinNo;           // merchant number
    QString ApprovalDate;     // "yyyymmdd"
    QString ApprovalTime;     // "hhmmss"
    QString SignFileName;     // "sign.bmp" or empty
    QString CardNo;           // request: input before "="; approval: the reply's (masked)
    QString PayTrackError;    // approval: why "PayTrack.ini" could not be written; empty when it was

    // card: instalment months; the rest of the request as the data says.
    bool RequestCard(bool approve, const QString& cardInput, bool keyed, qint64 amount, qint64 vat,
                     qint64 serviceCharge, int instalmentMonths, const QString& cancelDate, const QString& cancelNo);
    bool RequestCash(bool approve, const QString& identity, qint64 amount, qint64 vat, bool personal,
                     const QString& cancelDate, const QString& cancelNo);

    // One entry of the daily log; nothing for an empty text. Never fails.
    void WriteDailyLog(const QString& title, const QString& text) const;

    // The request reached the service and its answer was lost: it may have
    // been carried out (ResultCode kKscatUnknownCode).
    bool OutcomeUnknown() const;
    // The daily log's text for such a request: what was asked and how the
    // answer was lost, never a card or identity number.
    QString LostAnswerLogText() const;
    // Whether the request never reached the terminal (the service missing,
    // not started or not listening): nothing was approved or refused.
    bool NotSent() const { return m_notSent; }
    // The daily log's text of a request that was not approved: "승인 거절"
    // for the terminal's refusal, what happened otherwise.
    QString FailureLogText() const;

    QString signaturePath() const { return ProgramFolder + QString::fromLatin1(kSignatureFile); }
    const TCardServiceSettings& settings() const { return m_settings; }

private:
    bool ProcessApproval(bool approve, const QString& input, bool keyed, qint64 amount, qint64 vat,
                         qint64 serviceCharge, int instalOrUsage, const QString& cancelDate,
                         const QString& cancelNo);
    bool ApproveKscat();
    QString WritePayTrack() const;   // the error, or empty
    void clearAnswer();

    TCardServiceSettings m_settings;
    QDateTime m_requestStart;
    int m_callResult = 0;
    bool m_notSent = false;
};

// Starts the service (when it isn't running) and forgets the outcome: a
// missing or unstartable service shows up at the first payment.
void InitCardTerminal(const QString& programFolder, int networkType = kNetworkKscat);

// What a card request gives back. On a refusal only ResultCode and Message.
struct TCardApprovalAnswer {
    QString ApprovalDate;
    QString ApprovalNo;
    QString CompanyCode, CompanyName;
    QString IssueCode, IssueName;
    qint64 ApprovedAmount = 0;
    QString JoinNo;
    QString ResultCode;
    QString Message;
    QString SignFileName;
    QString CardNo;
    QString PayTrackError;   // approved, but "PayTrack.ini" was not written
};

// True when approved (an approval, or a cancellation the service accepted).
// An answer lost after the request went out is logged as such.
bool ApprovalCard(bool approve, const QString& businessDate, const QString& outlet, const QString& posNo,
                  int lockerNo, int lockerSeq, const QString& cardInput, bool keyed, qint64 amount, qint64 vat,
                  qint64 serviceCharge, int instalmentMonths, const QString& cancelDate, const QString& cancelNo,
                  const QString& terminalId, const QString& programFolder, int networkType,
                  TCardApprovalAnswer& answer);

// What a cash-receipt request gives back, in both cases.
struct TCashApprovalAnswer {
    QString ApprovalDate;
    QString ApprovalNo;
    QString ResultCode;
    QString Message;
    QString CardNo;
    QString PayTrackError;   // approved, but "PayTrack.ini" was not written
};

// Cash receipts are not logged, except an answer lost after the request
// went out.
bool ApprovalCash(bool approve, const QString& businessDate, const QString& outlet, const QString& posNo,
                  int lockerNo, int lockerSeq, const QString& identity, qint64 amount, qint64 vat, bool personal,
                  const QString& cancelDate, const QString& cancelNo, const QString& terminalId,
                  const QString& programFolder, int networkType, TCashApprovalAnswer& answer);

// "yyyy-mm-dd 오전 hh:nn" with a 12-hour hour: the daily log's time stamp,
// Korean whatever the system's locale.
QString DailyLogTime(const QDateTime& t);
