/*
 * Turns a stored password text into plain text and back. Encoding takes the CP949 bytes through an
 * XOR with the high byte of a running key, then a table subtraction, to upper-case hex; decoding
 * undoes these steps in reverse order. Both need the same starting key, which passKeyFromIni reads
 * from the settings.
 */
#include "PasswordScramble.h"
#include "Cp949.h"
#include "IniFile.h"

namespace {
constexpr quint8 kTable[32] = {0x3A, 0x91, 0x5C, 0x07, 0xE2, 0x48, 0xB6, 0x1D, 0x73, 0xCF, 0x29, 0x84,
                               0x5E, 0xF0, 0x16, 0xA9, 0x62, 0x0B, 0xD7, 0x35, 0x9C, 0x4E, 0xE8, 0x21,
                               0x7F, 0xB3, 0x58, 0xC4, 0x0E, 0x96, 0x6A, 0xD1};
constexpr quint16 kMul = 40503;
constexpr quint16 kAdd = 11213;
} // namespace

QString DecodeText(const QString& stored, quint16 key)
{
    const QByteArray hex = stored.trimmed().toLatin1();
    if (hex.size() % 2 != 0)
        return QString();
    // fromHex() skips characters that are not hex digits, so a damaged text must be refused before
    // it gets there.
    for (char c : hex)
        if (!isxdigit(static_cast<unsigned char>(c)))
            return QString();
    QByteArray bytes = QByteArray::fromHex(hex);
    // The table has 32 entries; bytes from the 33rd on carry only the key step.
    for (int i = 0; i < bytes.size() && i < 32; ++i)
        bytes[i] = char(quint8(bytes[i]) + kTable[i]);
    QByteArray plain(bytes.size(), '\0');
    quint16 k = key;
    for (int i = 0; i < bytes.size(); ++i) {
        const quint8 b = quint8(bytes[i]);
        plain[i] = char(b ^ quint8(k >> 8));
        // The key advances by the scrambled byte, not the plain one; EncodeText feeds it the same
        // byte, which keeps both key sequences in step.
        k = quint16((k + b) * kMul + kAdd);
    }
    return cp949::toUnicode(plain);
}

QString EncodeText(const QString& plain, quint16 key)
{
    const QByteArray in = cp949::fromUnicode(plain);
    QByteArray bytes(in.size(), '\0');
    quint16 k = key;
    for (int i = 0; i < in.size(); ++i) {
        const quint8 b = quint8(quint8(in[i]) ^ quint8(k >> 8));
        bytes[i] = char(b);
        k = quint16((k + b) * kMul + kAdd);
    }
    for (int i = 0; i < bytes.size() && i < 32; ++i)
        bytes[i] = char(quint8(bytes[i]) - kTable[i]);
    return QString::fromLatin1(bytes.toHex().toUpper());
}

quint16 passKeyFromIni(const QString& gtUpdateIniPath)
{
    const int v = IniFile(gtUpdateIniPath).readInteger(QStringLiteral("PROGRAM"), QStringLiteral("PASSKEY"),
                                                       kDefaultPassKey);
    // A value beyond 16 bits would be cut down to a different key, 65537 to 1, so the default is
    // taken instead.
    return (v >= 0 && v <= 0xFFFF) ? quint16(v) : kDefaultPassKey;
}
