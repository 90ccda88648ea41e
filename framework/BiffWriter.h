#pragma once
#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The few worksheet records the Excel export needs, built in memory:
// beginning of file, code page, text cells, number cells, end of file. Every
// word is 16-bit little-endian; texts go out in code page 949. The code-page
// record names it: without it each reader guesses from its own locale
// (Korean turns to garbage elsewhere, a strict reader refuses the file).
class BiffWriter {
public:
    enum Record : quint16 {
        Bof = 0x0809,
        Codepage = 0x0042,
        Text = 0x0204,
        Number = 0x0203,
        Eof = 0x000A,
    };

    // The record length is a word and a text cell spends 8 bytes on its own
    // fields, so longer texts are cut (never inside a character).
    static constexpr int maxTextBytes = 0xFFFF - 8;
    static constexpr quint16 codepage = 949;

    void begin();
    void text(quint16 row, quint16 col, const QString& text);
    void number(quint16 row, quint16 col, double value);
    void end();

    const QByteArray& bytes() const { return m_out; }

private:
    void word(quint16 w);
    void header(Record type, quint16 length);
    QByteArray m_out;
};
