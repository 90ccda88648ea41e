#pragma once

#include <QByteArray>

// Our framing between the card terminal client and the terminal service:
// each message is a 4-byte big-endian length followed by that many bytes.
// One request and one reply per connection.
namespace cardterm {

constexpr int kFrameHeaderSize = 4;
// The service refuses larger requests; the client, larger replies than its
// caller's buffer holds.
constexpr int kMaxRequestFrame = 4096;

QByteArray frame(const QByteArray& payload);

enum class FrameState { NeedMore, Complete, TooLong };

// Takes one whole frame off the front of buffer into *payload. A length
// above maxPayload is TooLong at once, before its bytes arrive.
FrameState takeFrame(QByteArray& buffer, int maxPayload, QByteArray* payload);

} // namespace cardterm
