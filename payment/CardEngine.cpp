/*
 * Sends one card or cash-receipt request to the terminal service, reads the reply into answer
 * fields and leaves its traces in the daily log and PayTrack.ini. ApprovalCard and ApprovalCash
 * build a TPOSCard for a single request; its constructor reads the settings, starts the service if
 * it isn't running, and leaves a ResultCode that blocks the request if that failed. The request
 * then runs through ProcessApproval to ApproveKscat, which builds the telegram, blocks on the call
 * and reads the reply. FailureLogText is meaningful only after a failed request, since it reads
 * the state that request left. The entry slot is shared by all engines, so an override affects
 * each request made while it lives.
 */
#include "CardEngine.h"

#include "KscatLayout.h"
#include "KscatTelegram.h"

#include "Cp949.h"
#include "Interaction.h"
#include "Runtime.h"
#include "cardterm/CardTermClient.h"
#include "cardterm/CardTermStart.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QSaveFile>
#include <QWidget>

#include <stdexcept>
#include <vector>

const QString kCardMsgNoStart = QStringLiteral("KSNET CAT 프로그램을 실행할 수 없습니다.");

QString CardMsgNoFile(const QString& programFile)
{
    return programFile + QStringLiteral(" 파일이 없습니다.");
}

namespace {

// A signature whose file time lies this far before the request still counts
// as the request's: file times are coarser than the clock (2 s on some file
// systems). A previous customer's picture is older than that by a whole
// payment, and the engine deletes it before every request anyway.
constexpr int kSignatureSlackSeconds = 2;

// An empty slot means the real client. Being a function-local static, it exists at its first use,
// whatever the order of static initialisation; the reference lets the override move entries in and
// out.
KscatApprovalEntry& entrySlot()
{
    static KscatApprovalEntry entry;
    return entry;
}

// Blocks until a reply, a failure or the timeout. A positive result is the number of reply bytes;
// zero or less is a code that cardterm::failureText puts into words.
int callService(char* reply, const char* address, int port, const char* telegram, int length, int timeoutMs)
{
    if (entrySlot())
        return entrySlot()(reply, address, port, telegram, length, 0, timeoutMs);
    return cardterm::KSCATApproval(reply, address, port, telegram, length, 0, timeoutMs);
}

// After the blocking call the program's window comes back to the front
// (the terminal service may have shown its own).
void raiseApplicationWindow()
{
    // Without a QApplication there are no widgets to touch, as in a console program; a missing
    // application object ends here too.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    // This is null when another program's window has the focus, which is the case to repair; the
    // first visible main window is taken then.
    QWidget* w = QApplication::activeWindow();
    if (!w) {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->isVisible() && qobject_cast<QMainWindow*>(top)) {
                w = top;
                break;
            }
        }
    }
    if (w) {
        w->raise();
        w->activateWindow();
    }
}

// A line break inside a value would end its line in PayTrack.ini and let the rest read as another
// key. "A\r\nB" becomes "A" and "B" with two spaces between.
QString iniValue(QString v)
{
    v.replace(u'\r', u' ');
    v.replace(u'\n', u' ');
    return v;
}

// A relative folder is resolved against the working directory once, so a later change of that
// directory does not move the engine's files.
QString absoluteFolder(const QString& folder)
{
    QString f = folder;
    if (!f.isEmpty() && !QDir::isAbsolutePath(f))
        f = QDir(f).absolutePath();
    return WithTrailingSeparator(f);
}

// The daily log's words: a cancellation never reads as an approval.
QString requestLogText(bool approve)
{
    return approve ? QStringLiteral("승인 요청 전") : QStringLiteral("취소 요청 전");
}

QString successLogText(bool approve)
{
    return approve ? QStringLiteral("승인 성공") : QStringLiteral("취소 성공");
}

} // namespace

// Overrides may nest, each putting back the entry it found. They must therefore end in the reverse
// order of their creation.
KscatEntryOverride::KscatEntryOverride(KscatApprovalEntry entry) : m_previous(std::move(entrySlot()))
{
    entrySlot() = std::move(entry);
}

KscatEntryOverride::~KscatEntryOverride()
{
    entrySlot() = std::move(m_previous);
}

// Twelve-hour clock with the half of the day in front: 00:05 reads "오전 12:05", 12:30 "오후 12:30"
// and 13:07 "오후 01:07".
QString DailyLogTime(const QDateTime& t)
{
    const int hour = t.time().hour();
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    return t.date().toString(QStringLiteral("yyyy-MM-dd")) + u' '
           + (hour < 12 ? QStringLiteral("오전") : QStringLiteral("오후")) + u' '
           + QStringLiteral("%1:%2").arg(hour12, 2, 10, QLatin1Char('0')).arg(t.time().minute(), 2, 10, QLatin1Char('0'));
}

// An empty ResultCode afterwards means a request may be sent. The constructor never throws for a
// missing or unstartable service itself; it leaves the code and message for the request to return.
TPOSCard::TPOSCard(const QString& terminalId, const QString& businessDate, const QString& outlet,
                   const QString& posNo, int lockerNo, int lockerSeq, const QString& programFolder,
                   int networkType)
    : NetworkType(networkType),
      TerminalId(terminalId),
      BusinessDate(businessDate.isEmpty() ? appclock::now().toString(QStringLiteral("yyyyMMdd")) : businessDate),
      Outlet(outlet),
      PosNo(posNo),
      LockerNo(lockerNo),
      LockerSeq(lockerSeq),
      ProgramFolder(absoluteFolder(programFolder))
{
    // Must come first: the settings name the program to look for and later give the port and the
    // reply timeout.
    m_settings = ReadCardServiceSettings(ProgramFolder);
    if (IsProcessRunning(m_settings.ProgramFile))
        return;
    // Started like the real service: from the program folder, nothing waits
    // for it to get ready (the first request comes much later).
    const QString program = ProgramFolder + m_settings.ProgramFile;
    // Checked apart from the start, so that a missing file and a failed start give different codes
    // and messages.
    if (!QFileInfo(program).isFile()) {
        ResultCode = QString::fromLatin1(kCardCodeNoFile);
        Message = CardMsgNoFile(m_settings.ProgramFile);
    } else {
        // It outlives its caller: a pipe of ours it held would never end.
        cardterm::keepDescriptorsFromChildren();
        if (!interaction().startProcess(program, {})) {
            ResultCode = QString::fromLatin1(kCardCodeNoStart);
            Message = kCardMsgNoStart;
        }
    }
}

// Resets the answer but not the request fields. ResultCode goes too, so whatever the constructor
// left there must be looked at before this runs.
void TPOSCard::clearAnswer()
{
    ResultCode.clear();
    CompanyCode.clear();
    CompanyName.clear();
    IssueCode.clear();
    IssueName.clear();
    ApprovalNo.clear();
    ApprovedAmount = 0;
    Message.clear();
    JoinNo.clear();
    ApprovalDate.clear();
    ApprovalTime.clear();
    SignFileName.clear();
    CardNo.clear();
    PayTrackError.clear();
}

// Instalments start at two months: 0 and 1 both go out as 0, 3 stays 3.
bool TPOSCard::RequestCard(bool approve, const QString& cardInput, bool keyed, qint64 amount, qint64 vat,
                           qint64 serviceCharge, int instalmentMonths, const QString& cancelDate,
                           const QString& cancelNo)
{
    Kind = KindCard;
    return ProcessApproval(approve, cardInput, keyed, amount, vat, serviceCharge,
                           instalmentMonths < 2 ? 0 : instalmentMonths, cancelDate, cancelNo);
}

// The last number of the request has two meanings: months for a card, and here the usage, 0 for
// personal and 1 otherwise. An identity under 14 characters is marked as typed, though
// ApproveKscat passes that mark on for cards only.
bool TPOSCard::RequestCash(bool approve, const QString& identity, qint64 amount, qint64 vat, bool personal,
                           const QString& cancelDate, const QString& cancelNo)
{
    Kind = KindCash;
    return ProcessApproval(approve, identity, identity.size() < 14, amount, vat, 0, personal ? 0 : 1, cancelDate,
                           cancelNo);
}

// Common path of both kinds: stores the request, clears the old answer, makes the call and, after
// an approval, writes PayTrack.ini.
bool TPOSCard::ProcessApproval(bool approve, const QString& input, bool keyed, qint64 amount, qint64 vat,
                               qint64 serviceCharge, int instalOrUsage, const QString& cancelDate,
                               const QString& cancelNo)
{
    // The service was not found or would not start: nothing is sent.
    Approve = approve;
    // Also stops a second request on an engine whose first one left a code; build a new engine for
    // each request.
    if (!ResultCode.isEmpty()) {
        // Makes FailureLogText say that the request could not be made, not that it was refused.
        m_notSent = true;
        return false;
    }

    InputText = input;
    Keyed = keyed;
    Amount = amount;
    Vat = vat;
    ServiceCharge = serviceCharge;
    InstalOrUsage = instalOrUsage;
    // An approval drops the original date and number even if the caller gave them, so neither can
    // reach its telegram.
    CancelApprovalDate = approve ? QString() : (cancelDate.isEmpty() ? BusinessDate : cancelDate);
    CancelApprovalNo = approve ? QString() : cancelNo;
    clearAnswer();
    // Provisional number, set after clearAnswer because that empties it: the input up to "=". An
    // approval replaces it with the reply's; a refusal leaves it.
    const qsizetype eq = input.indexOf(u'=');
    CardNo = eq < 0 ? input : input.left(eq);

    const bool ok = ApproveKscat();
    if (ok) {
        // Other programs would go on reading the previous approval: the
        // clerk is told (by the approval routines) and the log keeps it.
        PayTrackError = WritePayTrack();
        // A failed file does not change ok, because the terminal has already carried out the
        // transaction.
        if (!PayTrackError.isEmpty())
            WriteDailyLog(QStringLiteral("PayTrack"),
                          QStringLiteral("PayTrack.ini 기록 실패: %1\r\n다른 프로그램은 이전 승인 내역을 읽게 됩니다.")
                              .arg(PayTrackError));
    }
    return ok;
}

bool TPOSCard::OutcomeUnknown() const
{
    return ResultCode == QLatin1String(kKscatUnknownCode);
}

// The special cases come before the plain refusal, which is the last resort. The three-argument
// arg call fills all places in one pass, so a "%1" inside the terminal's message is not taken for
// a place.
QString TPOSCard::FailureLogText() const
{
    if (OutcomeUnknown())
        return LostAnswerLogText();
    if (m_notSent)
        return QStringLiteral("%1 요청 못함(%2): %3")
            .arg(Approve ? QStringLiteral("승인") : QStringLiteral("취소"), ResultCode, QString(Message).replace(u'\r', u' '));
    // The terminal's journal says this approval was refunded before.
    if (!Approve && ResultCode == QLatin1String(kscat::kAlreadyCancelledCode))
        return QStringLiteral("이미 취소된 승인(%1): 앞선 취소가 단말기에서 처리됨").arg(ResultCode);
    return Approve ? QStringLiteral("승인 거절") : QStringLiteral("취소 거절");
}

QString TPOSCard::LostAnswerLogText() const
{
    // Each single arg fills the lowest place still open, so the order of the calls matters: call
    // result %3, its explanation %4, amount %5, terminal %6. A positive call result here means a
    // reply that was cut short.
    return QStringLiteral("%1 결과 모름(%2): 요청은 단말기에 전달되었으나 응답을 받지 못함(%3 %4)\r\n"
                          "금액 %5, 단말기 %6 - 다시 시도하기 전에 단말기 거래 내역 확인")
        .arg(Approve ? QStringLiteral("승인") : QStringLiteral("취소"), ResultCode)
        .arg(m_callResult)
        .arg(m_callResult > 0 ? QStringLiteral("bytes, the reply ends before its telegram does")
                              : cardterm::failureText(m_callResult))
        .arg(Amount)
        .arg(TerminalId);
}

// Returns false for a refusal or a failed call, but throws when the telegram can't be built. That
// exception passes through ApprovalCard and ApprovalCash, so the log then holds only the line
// written before the request.
bool TPOSCard::ApproveKscat()
{
    ResultCode.clear();
    Message.clear();
    QFile::remove(signaturePath());

    TKscatRequest r;
    r.Kind = Kind == KindCard ? TKscatRequest::Card : TKscatRequest::Cash;
    r.Approve = Approve;
    r.TerminalId = TerminalId;
    r.InputText = InputText;
    r.Keyed = Kind == KindCard && Keyed;
    r.Amount = Amount;
    r.ServiceCharge = ServiceCharge;
    r.Vat = Vat;
    r.InstalOrUsage = InstalOrUsage;
    r.CancelApprovalDate = CancelApprovalDate;
    r.CancelApprovalNo = CancelApprovalNo;

    // One moment serves twice: it goes into the telegram and is the lower limit for the
    // signature's file time.
    m_requestStart = appclock::now();
    QString error;
    const QByteArray telegram = BuildKscatTelegram(r, m_requestStart, &error);
    if (telegram.isEmpty())
        throw std::runtime_error(error.toStdString());

    // Zero-filled, so the bytes behind a short reply are zeros; the reader gets the whole buffer
    // together with the call result.
    std::vector<char> buffer(cardterm::kReplyBufferSize, '\0');
    // The raw result is kept because the log text of a lost answer needs it after this method has
    // returned.
    const int result = m_callResult = callService(buffer.data(), cardterm::kDefaultAddress, m_settings.Port, telegram.constData(),
                                   int(telegram.size()), m_settings.ReplyTimeoutMs);
    raiseApplicationWindow();

    const TKscatReply reply = ReadKscatReply(result, QByteArray(buffer.data(), int(buffer.size())));
    if (!reply.Approved) {
        ResultCode = reply.ResultCode;
        Message = reply.Message;
        // What is unknown is whether the refund was made.
        if (OutcomeUnknown() && !Approve)
            Message = kKscatUnknownCancelMessage;
        // Without reply bytes and without the unknown code, the request counts as not made. A
        // positive result is a reply, so its refusal is the terminal's.
        m_notSent = result <= 0 && !OutcomeUnknown();
        return false;
    }
    ResultCode = reply.ResultCode;
    Message = reply.Message;
    ApprovalDate = reply.ApprovalDate;
    ApprovalTime = reply.ApprovalTime;
    ApprovalNo = reply.ApprovalNo;
    JoinNo = reply.JoinNo;
    IssueCode = reply.IssueCode;
    IssueName = reply.IssueName;
    CompanyCode = reply.CompanyCode;
    CompanyName = reply.CompanyName;
    CardNo = reply.CardNo;
    // The amount asked for, not one read from the reply.
    ApprovedAmount = Amount;

    // Only a picture written for this request goes with it.
    const QFileInfo sign(signaturePath());
    // With a request started at 10:00:05, a file time of 10:00:03 still counts and 10:00:02 does
    // not. This also holds back an old picture that could not be deleted. Only the bare name is
    // stored; the caller adds the folder.
    if (ApprovedAmount > kSignatureAboveAmount && sign.isFile()
        && sign.lastModified() >= m_requestStart.addSecs(-kSignatureSlackSeconds))
        SignFileName = QString::fromLatin1(kSignatureFile);
    return true;
}

// Returns an empty text on success, otherwise the reason for the failure. It reads the answer
// fields, so it belongs after an approved request.
QString TPOSCard::WritePayTrack() const
{
    // Read by other programs of the workstation: the keys in this order.
    const QList<std::pair<const char*, QString>> keys = {
        {"LastTime", appclock::now().toString(QStringLiteral("yyyyMMddHHmmss"))},
        {"Approval", Approve ? QStringLiteral("1") : QStringLiteral("0")},
        {"Type", Kind == KindCard ? QStringLiteral("1") : QStringLiteral("2")},
        // A card's input could be a typed card number: it never goes into
        // a file. A cash receipt's identity is what other programs read.
        {"CardNo", Kind == KindCash ? InputText : QString()},
        {"Upjang", Outlet},
        {"PosNo", PosNo},
        {"Amt", QString::number(Amount)},
        {"CompanyCode", CompanyCode},
        {"CompanyName", CompanyName},
        {"IssueCode", IssueCode},
        {"IssueName", IssueName},
        {"ApprovalNo", ApprovalNo},
        {"JoinNo", JoinNo},
        {"ApprovalDate", ApprovalDate},
        {"ApprovalTime", ApprovalTime},
        {"SignFileName", SignFileName},
    };
    QString text = QStringLiteral("[Approval]\r\n");
    for (const auto& [key, value] : keys)
        text += QString::fromLatin1(key) + u'=' + iniValue(value) + QStringLiteral("\r\n");

    // QSaveFile writes beside the target and replaces it on commit, so readers find either the
    // whole previous file or the whole new one.
    QSaveFile f(ProgramFolder + QString::fromLatin1(kPayTrackFile));
    if (!f.open(QIODevice::WriteOnly))
        return f.errorString();
    // Converted first, as the write is checked in bytes: a Hangul syllable is one QChar but two
    // bytes in CP949.
    const QByteArray bytes = cp949::fromUnicode(text);
    if (f.write(bytes) != bytes.size()) {
        // Taken before the writing is cancelled, so that the reason reported is that of the failed
        // write.
        const QString error = f.errorString();
        f.cancelWriting();
        return error;
    }
    if (!f.commit())
        return f.errorString();
    return QString();
}

// Errors are swallowed here: a log that can't be written must not disturb a payment.
void TPOSCard::WriteDailyLog(const QString& title, const QString& text) const
{
    if (text.isEmpty())
        return;
    // Read once, so that the file name and the entry's time agree even at midnight. The file is
    // named by the clock's day, not the business date.
    const QDateTime now = appclock::now();
    // The "log" folder is made at start; without it nothing is written.
    QFile f(ProgramFolder + QStringLiteral("log/") + now.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".log"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    const QString entry = u'[' + DailyLogTime(now) + u' ' + title + QStringLiteral("]\r\n") + text
                          + QStringLiteral("\r\n\r\n");
    f.write(cp949::fromUnicode(entry));
}

// Built only for what its constructor does, starting the service early. A failure is dropped here;
// the next engine tries again and its request returns the code.
void InitCardTerminal(const QString& programFolder, int networkType)
{
    TPOSCard engine(QString(), QString(), QString(), QString(), 0, 0, programFolder, networkType);
}

bool ApprovalCard(bool approve, const QString& businessDate, const QString& outlet, const QString& posNo,
                  int lockerNo, int lockerSeq, const QString& cardInput, bool keyed, qint64 amount, qint64 vat,
                  qint64 serviceCharge, int instalmentMonths, const QString& cancelDate, const QString& cancelNo,
                  const QString& terminalId, const QString& programFolder, int networkType,
                  TCardApprovalAnswer& answer)
{
    TPOSCard engine(terminalId, businessDate, outlet, posNo, lockerNo, lockerSeq, programFolder, networkType);
    // Written before the blocking call, so a trace remains even if the program ends during it.
    engine.WriteDailyLog(QStringLiteral("카드 1"), requestLogText(approve));
    const bool ok = engine.RequestCard(approve, cardInput, keyed, amount, vat, serviceCharge, instalmentMonths,
                                       cancelDate, cancelNo);
    engine.WriteDailyLog(QStringLiteral("카드 2"), ok ? successLogText(approve) : engine.FailureLogText());
    answer.ResultCode = engine.ResultCode;
    answer.Message = engine.Message;
    // On failure only the code and message are handed over; the rest of the caller's answer stays
    // untouched.
    if (!ok)
        return false;
    answer.ApprovalDate = engine.ApprovalDate;
    answer.ApprovalNo = engine.ApprovalNo;
    answer.CompanyCode = engine.CompanyCode;
    answer.CompanyName = engine.CompanyName;
    answer.IssueCode = engine.IssueCode;
    answer.IssueName = engine.IssueName;
    answer.ApprovedAmount = engine.ApprovedAmount;
    answer.JoinNo = engine.JoinNo;
    answer.SignFileName = engine.SignFileName;
    answer.CardNo = engine.CardNo;
    answer.PayTrackError = engine.PayTrackError;
    return true;
}

bool ApprovalCash(bool approve, const QString& businessDate, const QString& outlet, const QString& posNo,
                  int lockerNo, int lockerSeq, const QString& identity, qint64 amount, qint64 vat, bool personal,
                  const QString& cancelDate, const QString& cancelNo, const QString& terminalId,
                  const QString& programFolder, int networkType, TCashApprovalAnswer& answer)
{
    TPOSCard engine(terminalId, businessDate, outlet, posNo, lockerNo, lockerSeq, programFolder, networkType);
    engine.WriteDailyLog(QStringLiteral("현금영수증 1"), requestLogText(approve));
    const bool ok = engine.RequestCash(approve, identity, amount, vat, personal, cancelDate, cancelNo);
    engine.WriteDailyLog(QStringLiteral("현금영수증 2"), ok ? successLogText(approve) : engine.FailureLogText());
    // Unlike ApprovalCard, the fields are copied after a failure as well. The approval date and
    // number are empty then, while CardNo can hold the identity that was given.
    answer.PayTrackError = engine.PayTrackError;
    answer.ApprovalDate = engine.ApprovalDate;
    answer.ApprovalNo = engine.ApprovalNo;
    answer.ResultCode = engine.ResultCode;
    answer.Message = engine.Message;
    answer.CardNo = engine.CardNo;
    return ok;
}
