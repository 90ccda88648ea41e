#include "Cp949.h"

#include <iconv.h>

#include <cerrno>

namespace {

// One iconv descriptor per direction and thread: opening one per call costs
// more than the conversions we do (mostly short field values).
class Iconv
{
public:
    Iconv(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~Iconv()
    {
        if (valid())
            iconv_close(m_cd);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    void reset() { iconv(m_cd, nullptr, nullptr, nullptr, nullptr); }

    // Converts as much as possible; returns 0 or the errno that stopped it.
    int convert(const char*& in, size_t& inLeft, QByteArray& out)
    {
        char buf[1024];
        while (inLeft > 0) {
            char* inp = const_cast<char*>(in);
            char* outp = buf;
            size_t outLeft = sizeof buf;
            const size_t r = iconv(m_cd, &inp, &inLeft, &outp, &outLeft);
            const int err = errno;
            in = inp;
            out.append(buf, static_cast<qsizetype>(outp - buf));
            if (r != static_cast<size_t>(-1))
                continue;
            if (err != E2BIG)
                return err;
        }
        return 0;
    }

private:
    iconv_t m_cd;
};

Iconv& encoder()
{
    thread_local Iconv cd("CP949", "UTF-8");
    return cd;
}

Iconv& decoder()
{
    thread_local Iconv cd("UTF-8", "CP949");
    return cd;
}

// Length of the UTF-8 sequence starting with lead byte c (our input comes
// from QString::toUtf8, so it is well formed).
int utf8Length(unsigned char c)
{
    if (c < 0x80)
        return 1;
    if ((c & 0xE0) == 0xC0)
        return 2;
    if ((c & 0xF0) == 0xE0)
        return 3;
    if ((c & 0xF8) == 0xF0)
        return 4;
    return 1;
}

void setOk(bool* ok, bool value)
{
    if (ok)
        *ok = value;
}

} // namespace

namespace cp949 {

QByteArray fromUnicode(const QString& s, bool* ok)
{
    setOk(ok, true);
    const QByteArray utf8 = s.toUtf8();
    Iconv& cd = encoder();
    QByteArray out;
    if (!cd.valid()) {
        setOk(ok, false);
        return out;
    }
    cd.reset();
    out.reserve(utf8.size());
    const char* in = utf8.constData();
    size_t left = static_cast<size_t>(utf8.size());
    while (left > 0) {
        const int err = cd.convert(in, left, out);
        if (err == 0)
            break;
        // Unmappable (EILSEQ) or, defensively, incomplete input: one '?' per
        // character, like the ANSI conversion of Windows.
        setOk(ok, false);
        out.append('?');
        const size_t skip = qMin(left, size_t(utf8Length(static_cast<unsigned char>(*in))));
        in += skip;
        left -= skip;
        cd.reset();
    }
    return out;
}

QString toUnicode(const QByteArray& b, bool* ok)
{
    setOk(ok, true);
    Iconv& cd = decoder();
    if (!cd.valid()) {
        setOk(ok, false);
        return QString();
    }
    cd.reset();
    QByteArray utf8;
    utf8.reserve(b.size() * 3 / 2);
    const char* in = b.constData();
    size_t left = static_cast<size_t>(b.size());
    while (left > 0) {
        const int err = cd.convert(in, left, utf8);
        if (err == 0)
            break;
        setOk(ok, false);
        if (err == EINVAL) {
            // The input ends inside a character: keep what came before it.
            break;
        }
        // Invalid byte: mark it and resync on the next byte, which may well
        // be a valid character of its own.
        utf8.append("\xEF\xBF\xBD");
        ++in;
        --left;
        cd.reset();
    }
    return QString::fromUtf8(utf8);
}

int byteLength(const QString& s)
{
    return static_cast<int>(fromUnicode(s).size());
}

QString truncateToBytes(const QString& s, int maxBytes)
{
    if (maxBytes <= 0)
        return QString();
    // Cheap path: every character takes at least one byte.
    if (s.size() <= maxBytes && byteLength(s) <= maxBytes)
        return s;
    int used = 0;
    qsizetype i = 0;
    while (i < s.size()) {
        qsizetype len = 1;
        if (s.at(i).isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate())
            len = 2;
        const int bytes = byteLength(s.mid(i, len));
        if (used + bytes > maxBytes)
            break;
        used += bytes;
        i += len;
    }
    return s.left(i);
}

} // namespace cp949
