#pragma once

#include <QByteArray>
#include <QString>

// Client side of the card terminal service. The card engine makes exactly
// one call per request, shaped like the terminal's own client library:
// the caller's zero-filled reply buffer, the service address and port, the
// request telegram and its length, and a reserved 0. The call blocks the
// calling (user-interface) thread until the service answers or the reply
// timeout runs out; no events are processed meanwhile.
//
// Result above 0: the reply length in bytes; the reply is in the buffer,
// zero-terminated (the caller reads it as text up to its first zero byte,
// which may come earlier). 0 or below: no answer; the buffer starts with a
// zero byte.
//
// Only loopback addresses are ever connected to, and a reply is accepted
// only when it echoes the request's kind (bytes 6-7) and terminal id
// (bytes 15-24): an answer meant for another request is no answer.
namespace cardterm {

constexpr int kReplyBufferSize = 1025;
constexpr int kMaxReply = kReplyBufferSize - 1;
constexpr int kDefaultPort = 27016;
inline constexpr char kDefaultAddress[] = "127.0.0.1";

constexpr int kConnectTimeoutMs = 3000;
// Longer than the clerk and the card network usually need at the terminal,
// and longer than the stand-in's 30-second slow answer.
constexpr int kDefaultReplyTimeoutMs = 90000;

// Where the echoed parts of a request sit (0-based byte offsets).
constexpr int kKindOffset = 5;
constexpr int kKindWidth = 2;
constexpr int kTerminalIdOffset = 14;
constexpr int kTerminalIdWidth = 10;
constexpr int kEchoLength = kTerminalIdOffset + kTerminalIdWidth;

// Results of no answer.
enum Failure : int {
    NoService = -1,          // nothing listens on the port (or the connect timed out)
    BadCall = -2,            // no buffer, no telegram, too short or too long, bad port, not loopback
    SendFailed = -3,
    ClosedWithoutReply = -4, // the service hung up before a whole reply
    ReplyTimeout = -5,
    MalformedReply = -6,     // a reply frame longer than the buffer holds
    NotOurReply = -7,        // kind or terminal id not echoed
};

// replyBuffer must hold kReplyBufferSize bytes; it is zero-filled first.
// A negative replyTimeoutMs waits for ever, as the terminal library does.
int KSCATApproval(char* replyBuffer, const char* address, int port,
                  const char* telegram, int length, int reserved,
                  int replyTimeoutMs = kDefaultReplyTimeoutMs);

// Whether a call that failed had handed the whole request to the service
// before the answer was lost (closed without a whole reply, no reply in
// time, a reply too long or not ours): the service may have carried it out,
// a card may have been charged. Nothing listening, a refused call and a
// send that broke off mean the request never arrived whole.
bool requestMayHaveArrived(int result);

// A literal IPv4 or IPv6 loopback address ("127.0.0.1", "127.x.y.z", "::1").
// Names, even "localhost", are refused: they could resolve elsewhere.
bool isLoopbackAddress(const char* address);

// Whether reply echoes request's kind and terminal id.
bool answersRequest(const QByteArray& request, const QByteArray& reply);

// A short text for a result of 0 or below, for logs.
QString failureText(int result);

} // namespace cardterm
