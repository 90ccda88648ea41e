// Pure routines shared by the database functions, the procedures and the demo loader.

#include "ResortDb.h"

#include <QCryptographicHash>
#include <QDate>
#include <QMessageAuthenticationCode>

namespace resort_db {

namespace {

// The prefix is part of the stored data: with another one, unprotectText() would take the values
// already stored for plain text and return them still protected.
const QLatin1String kProtectPrefix("E1:");
const QLatin1String kPasswordPrefix("P1:");

// Fixed byte order, whatever the machine's own, so that a value stored on one machine reads on
// another: 258 gives the bytes 0, 0, 1, 2.
QByteArray bigEndian32(quint32 i)
{
    QByteArray b(4, '\0');
    b[0] = char((i >> 24) & 0xff);
    b[1] = char((i >> 16) & 0xff);
    b[2] = char((i >> 8) & 0xff);
    b[3] = char(i & 0xff);
    return b;
}

// Block i of the keystream is SHA-256(key || salt || i); the salt is the tag for
// protected columns and empty for passwords.
QByteArray keystream(const QByteArray& key, const QByteArray& salt, qsizetype length)
{
    QByteArray out;
    // Room for the overshoot of the last block: a length of 40 takes two blocks of 32 bytes, and
    // the 64 are then cut to 40.
    out.reserve(length + 32);
    for (quint32 i = 0; out.size() < length; ++i)
        out += QCryptographicHash::hash(key + salt + bigEndian32(i), QCryptographicHash::Sha256);
    out.truncate(length);
    return out;
}

// XOR undoes itself, so the same call hides and restores. `stream` must be at least as long as
// `data`.
QByteArray xorBytes(const QByteArray& data, const QByteArray& stream)
{
    QByteArray out(data.size(), '\0');
    for (qsizetype i = 0; i < data.size(); ++i)
        out[i] = char(data[i] ^ stream[i]);
    return out;
}

QByteArray hmacTag(const QByteArray& key, const QByteArray& data, int length)
{
    // Qt takes the message first and the key second, the reverse of this function's own order.
    return QMessageAuthenticationCode::hash(data, key, QCryptographicHash::Sha256).left(length);
}

bool decodeHex(QStringView hex, QByteArray* out)
{
    // QByteArray::fromHex skips characters that are not hexadecimal, so damaged text has to be
    // refused before it. Empty text passes and gives no bytes; the callers test the length they
    // need.
    if (hex.size() % 2 != 0)
        return false;
    for (QChar c : hex) {
        const bool ok = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        if (!ok)
            return false;
    }
    *out = QByteArray::fromHex(hex.toLatin1());
    return true;
}

// Equal-time comparison: the tag check should not tell how many bytes matched.
bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    // Differences are gathered over the whole length instead of leaving at the first one.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

void setOk(bool* ok, bool value)
{
    if (ok)
        *ok = value;
}

}  // namespace

QString protectText(const QString& plain, const QString& key)
{
    if (plain.isEmpty())
        return QString();
    const QByteArray k = key.toUtf8();
    const QByteArray bytes = plain.toUtf8();
    // The tag is made from the plain text and also salts the keystream, so different texts get
    // different streams while equal ones still match. A text of 5 bytes gives 8 + 5 = 13 bytes,
    // stored as 26 digits after the prefix.
    const QByteArray tag = hmacTag(k, bytes, 8);
    const QByteArray body = tag + xorBytes(bytes, keystream(k, tag, bytes.size()));
    return kProtectPrefix + QString::fromLatin1(body.toHex());
}

QString protectKeyCheck(const QString& key)
{
    if (key.isEmpty())
        return QString();
    // The label and the full 32 bytes are part of every recorded check value; changing either
    // would make a fitting key look wrong.
    return QString::fromLatin1(hmacTag(key.toUtf8(), QByteArrayLiteral("golf-protect-key-check"), 32).toHex());
}

QString unprotectText(const QString& stored, const QString& key, bool* ok)
{
    if (!stored.startsWith(kProtectPrefix)) {
        setOk(ok, true);
        return stored;
    }
    QByteArray body;
    // The 8 bytes are the tag alone, so anything shorter cannot be split below.
    if (!decodeHex(QStringView(stored).mid(kProtectPrefix.size()), &body) || body.size() < 8) {
        setOk(ok, false);
        return QString();
    }
    const QByteArray k = key.toUtf8();
    const QByteArray tag = body.left(8);
    const QByteArray cipher = body.mid(8);
    const QByteArray bytes = xorBytes(cipher, keystream(k, tag, cipher.size()));
    // The tag covers the plain text, so it can be tested only after decoding. A wrong key yields
    // other bytes, whose tag does not match, and those bytes are not handed out.
    if (!sameBytes(hmacTag(k, bytes, 8), tag)) {
        setOk(ok, false);
        return QString();
    }
    setOk(ok, true);
    return QString::fromUtf8(bytes);
}

QString encodePassword(const QString& password, const QString& key4)
{
    const QByteArray k = key4.toUtf8();
    const QByteArray bytes = password.toUtf8();
    // An empty password is encoded too, as the tag alone: the prefix and 8 digits.
    // decodePassword() returns it as empty text with ok = true, so only `ok` tells it from a
    // failure.
    const QByteArray body = hmacTag(k, bytes, 4) + xorBytes(bytes, keystream(k, {}, bytes.size()));
    return kPasswordPrefix + QString::fromLatin1(body.toHex());
}

QString decodePassword(const QString& code, const QString& key4, bool* ok)
{
    QByteArray body;
    // Unlike unprotectText(), a code without the prefix is a failure and is not returned as
    // readable text.
    if (!code.startsWith(kPasswordPrefix)
        || !decodeHex(QStringView(code).mid(kPasswordPrefix.size()), &body) || body.size() < 4) {
        setOk(ok, false);
        return QString();
    }
    const QByteArray k = key4.toUtf8();
    const QByteArray cipher = body.mid(4);
    const QByteArray bytes = xorBytes(cipher, keystream(k, {}, cipher.size()));
    if (!sameBytes(hmacTag(k, bytes, 4), body.left(4))) {
        setOk(ok, false);
        return QString();
    }
    setOk(ok, true);
    return QString::fromUtf8(bytes);
}

QString dayName(const QString& yyyymmdd)
{
    // Called once per row of a calendar query: the eight digits are read
    // here, without a date parser.
    if (yyyymmdd.size() != 8)
        return QString();
    int digit[8];
    for (int i = 0; i < 8; ++i) {
        const char16_t c = yyyymmdd[i].unicode();
        // Only ASCII digits pass; full-width digits, for example, give an empty name.
        if (c < u'0' || c > u'9')
            return QString();
        digit[i] = c - u'0';
    }
    const int year = digit[0] * 1000 + digit[1] * 100 + digit[2] * 10 + digit[3];
    const int month = digit[4] * 10 + digit[5];
    const int day = digit[6] * 10 + digit[7];
    static const int monthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The month is tested before it indexes monthDays. The bool adds one day in a leap February,
    // so 20240229 passes and 19000229 does not.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > monthDays[month - 1] + (month == 2 && leap))
        return QString();
    // Weekday of the (proleptic) Gregorian calendar, 0 = Sunday.
    static const int monthOffset[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count with the year before, which puts the leap day at the end of the
    // counted year. For 20240229, y is 2023 and 2023 + 505 - 20 + 5 + 3 + 29 = 2545, which leaves
    // 4 when divided by 7: Thursday.
    const int y = month < 3 ? year - 1 : year;
    const int weekday = (y + y / 4 - y / 100 + y / 400 + monthOffset[month - 1] + day) % 7;
    static const QString names[7] = {QStringLiteral("일요일"), QStringLiteral("월요일"), QStringLiteral("화요일"),
                                     QStringLiteral("수요일"), QStringLiteral("목요일"), QStringLiteral("금요일"),
                                     QStringLiteral("토요일")};
    return names[weekday];
}

QString formatAmount(qint64 n)
{
    // via the unsigned magnitude so that the smallest qint64 formats too
    const bool negative = n < 0;
    quint64 magnitude = negative ? quint64(0) - quint64(n) : quint64(n);
    const QString digits = QString::number(magnitude);
    QString out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (negative)
        out += u'-';
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A comma goes where the digits left are a multiple of three: 1234567 gets one before the
        // 2 and one before the 5. The i > 0 test keeps 123456 from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += u',';
        out += digits.at(i);
    }
    return out;
}

}  // namespace resort_db
