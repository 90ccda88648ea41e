#include "BiffWriter.h"
#include "Cp949.h"
#include <QtEndian>
#include <cstring>

void BiffWriter::word(quint16 w)
{
    const char b[2] = {char(w & 0xFF), char(w >> 8)};
    m_out.append(b, 2);
}

void BiffWriter::header(Record type, quint16 length)
{
    word(type);
    word(length);
}

void BiffWriter::begin()
{
    header(Bof, 8);
    word(0x0000);
    word(0x0010); // worksheet
    word(0x0000);
    word(0x0000);
    // Version 0 above reads as the oldest worksheet format; the code-page
    // record exists from that one on, with the same two-byte body in all.
    header(Codepage, 2);
    word(codepage);
}

void BiffWriter::text(quint16 row, quint16 col, const QString& text)
{
    QByteArray b = cp949::fromUnicode(text);
    if (b.size() > maxTextBytes)
        b = cp949::fromUnicode(cp949::truncateToBytes(text, maxTextBytes));
    const auto len = quint16(b.size());
    header(Text, quint16(8 + len));
    word(row);
    word(col);
    word(0); // cell format
    word(len);
    m_out.append(b);
}

void BiffWriter::number(quint16 row, quint16 col, double value)
{
    header(Number, 14);
    word(row);
    word(col);
    word(0); // cell format
    quint64 bits;
    static_assert(sizeof bits == sizeof value);
    std::memcpy(&bits, &value, sizeof bits);
    char le[8];
    qToLittleEndian(bits, le);
    m_out.append(le, 8);
}

void BiffWriter::end()
{
    header(Eof, 0);
}
