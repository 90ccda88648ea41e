/*
 * Puts a length header before a payload and takes such frames off a growing receive buffer again.
 */
#include "CardTermFrame.h"

#include <QtEndian>

namespace cardterm {

QByteArray frame(const QByteArray& payload)
{
    QByteArray out(kFrameHeaderSize, '\0');
    // A 24-byte payload gets the header 00 00 00 18.
    qToBigEndian<quint32>(static_cast<quint32>(payload.size()), out.data());
    out += payload;
    return out;
}

FrameState takeFrame(QByteArray& buffer, int maxPayload, QByteArray* payload)
{
    if (buffer.size() < kFrameHeaderSize)
        return FrameState::NeedMore;
    const quint32 length = qFromBigEndian<quint32>(buffer.constData());
    // Compared unsigned, so a huge length can't pass as a negative number.
    if (length > static_cast<quint32>(maxPayload))
        return FrameState::TooLong;
    const qsizetype total = kFrameHeaderSize + static_cast<qsizetype>(length);
    if (buffer.size() < total)
        return FrameState::NeedMore;
    if (payload)
        *payload = buffer.mid(kFrameHeaderSize, static_cast<qsizetype>(length));
    // Bytes after the frame stay in the buffer.
    buffer.remove(0, total);
    return FrameState::Complete;
}

} // namespace cardterm
