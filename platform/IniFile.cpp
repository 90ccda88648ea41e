/*
 * Keeps an INI file as a list of parsed lines, each holding its raw text beside what was
 * recognised in it, so a save can put untouched lines back as they were. Reads look only at the
 * cached m_lines and see outside changes after reload() or a write. Writes load a fresh list from
 * disk, edit that and hand it to save(), which replaces the cache once the file is committed.
 * Lookups return an index into the list they were given, and inserting or removing lines makes
 * such an index stale.
 */
#include "IniFile.h"

#include "Cp949.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <climits>

namespace {

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Windows drops one pair of matching quotes around a value.
QString unquote(const QString& v)
{
    // A lone quote must stay, since it would count as both first and last character. "a" gives a,
    // an empty pair gives an empty string, and "a' comes back unchanged.
    if (v.size() >= 2) {
        const QChar first = v.front();
        if ((first == u'"' || first == u'\'') && v.back() == first)
            return v.mid(1, v.size() - 2);
    }
    return v;
}

bool hasLineBreak(const QString& s)
{
    return s.contains(u'\n') || s.contains(u'\r');
}

} // namespace

IniFile::IniFile(const QString& path)
    : m_path(path)
{
    reload();
}

bool IniFile::exists() const
{
    return QFileInfo::exists(m_path);
}

QString IniFile::path() const
{
    return m_path;
}

void IniFile::reload()
{
    m_lines = load(m_path);
}

QList<IniFile::Line> IniFile::load(const QString& path)
{
    QList<Line> lines;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return lines;
    const QString text = cp949::toUnicode(f.readAll());
    // Splitting at LF and chopping a CR accepts both line endings. "a\r\nb\r\n" splits into three
    // pieces, the last one empty; dropping it keeps each save from adding a blank line. An empty
    // file ends up with no lines the same way.
    QStringList raw = text.split(u'\n');
    if (!raw.isEmpty() && raw.back().isEmpty())
        raw.removeLast(); // the break after the last line
    lines.reserve(raw.size());
    for (QString& r : raw) {
        if (r.endsWith(u'\r'))
            r.chop(1);
        lines.append(parseLine(r));
    }
    return lines;
}

// A line that is neither header nor key stays Other: it keeps its text for saving, but lookups
// pass over it. Matching works on the trimmed text, so indented headers and keys count too.
IniFile::Line IniFile::parseLine(const QString& text)
{
    Line line;
    line.text = text;
    const QString t = text.trimmed();
    if (t.isEmpty() || t.startsWith(u';'))
        return line;
    if (t.startsWith(u'[')) {
        // Without a closing bracket the rest of the line is the name. For "[ab] x" close is 3, so
        // mid(1, 2) gives "ab" and the tail survives only in text.
        const qsizetype close = t.indexOf(u']');
        line.kind = Line::Section;
        line.name = (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
        return line;
    }
    // The first '=' splits, so "a=b=c" is key a with value b=c. An '=' at index 0 leaves no name,
    // and the line stays Other.
    const qsizetype eq = t.indexOf(u'=');
    if (eq <= 0)
        return line;
    const QString name = t.left(eq).trimmed();
    if (name.isEmpty())
        return line;
    line.kind = Line::Key;
    line.name = name;
    line.value = unquote(t.mid(eq + 1).trimmed());
    return line;
}

// Each line gets CRLF, also in a file that came with bare LF. QSaveFile replaces the old file only
// at commit(), and m_lines follows after that, so a failed save leaves both the file and the cache
// as they were.
bool IniFile::save(const QList<Line>& lines)
{
    QString text;
    for (const Line& l : lines) {
        text += l.text;
        text += QLatin1String("\r\n");
    }
    QSaveFile f(m_path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = cp949::fromUnicode(text);
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return false;
    }
    if (!f.commit())
        return false;
    m_lines = lines;
    return true;
}

qsizetype IniFile::findSection(const QList<Line>& lines, const QString& section)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].kind == Line::Section && sameName(lines[i].name, section))
            return i;
    }
    return -1;
}

qsizetype IniFile::sectionEnd(const QList<Line>& lines, qsizetype sec)
{
    qsizetype i = sec + 1;
    while (i < lines.size() && lines[i].kind != Line::Section)
        ++i;
    return i;
}

// Only the first section of that name is searched, and the first matching key in it wins. Keys
// above the first header or in a later section of the same name are not found.
qsizetype IniFile::findKey(const QList<Line>& lines, const QString& section, const QString& key)
{
    const qsizetype sec = findSection(lines, section);
    if (sec < 0)
        return -1;
    const qsizetype end = sectionEnd(lines, sec);
    for (qsizetype i = sec + 1; i < end; ++i) {
        if (lines[i].kind == Line::Key && sameName(lines[i].name, key))
            return i;
    }
    return -1;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const
{
    const qsizetype i = findKey(m_lines, section, key);
    return i < 0 ? def : m_lines[i].value;
}

// Takes the sign first, then the base prefix, then the digits, so "-0x10" is -16 but "0x-10"
// fails. value may be null and is written only on success.
bool IniFile::parseInteger(const QString& text, int* value)
{
    QStringView t = QStringView(text).trimmed();
    bool negative = false;
    if (t.startsWith(u'+') || t.startsWith(u'-')) {
        negative = t.front() == u'-';
        t = t.mid(1);
    }
    int base = 10;
    if (t.startsWith(u"0x", Qt::CaseInsensitive)) {
        base = 16;
        t = t.mid(2);
    } else if (t.startsWith(u'$')) {
        base = 16;
        t = t.mid(1);
    }
    if (t.isEmpty())
        return false;
    for (QChar c : t) {
        // toLongLong would also take blanks and a second sign.
        const char16_t u = c.unicode();
        const bool digit = (u >= u'0' && u <= u'9')
            || (base == 16 && ((u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F')));
        if (!digit)
            return false;
    }
    bool ok = false;
    // Fails when the digits need more than 64 bits; the 32-bit limits are checked separately for
    // each base.
    const qulonglong magnitude = t.toULongLong(&ok, base);
    if (!ok)
        return false;
    qint64 v;
    if (base == 16) {
        // Hex is a 32-bit pattern: $FFFFFFFF is -1.
        if (magnitude > 0xFFFFFFFFull)
            return false;
        v = static_cast<qint32>(static_cast<quint32>(magnitude));
        // The sign applies after the pattern is read, so "-$FFFFFFFF" is 1. "-$80000000" comes to
        // 2147483648, which int cannot hold; v is 64 bits wide so that the range check can see it.
        if (negative)
            v = -v;
        if (v < INT_MIN || v > INT_MAX)
            return false;
    } else {
        // 2147483648 passes here because it is valid with a minus sign; without one the INT_MAX
        // test turns it down.
        if (magnitude > 0x80000000ull)
            return false;
        v = negative ? -static_cast<qint64>(magnitude) : static_cast<qint64>(magnitude);
        if (v > INT_MAX)
            return false;
    }
    if (value)
        *value = static_cast<int>(v);
    return true;
}

int IniFile::readInteger(const QString& section, const QString& key, int def) const
{
    const qsizetype i = findKey(m_lines, section, key);
    if (i < 0)
        return def;
    int v = 0;
    return parseInteger(m_lines[i].value, &v) ? v : def;
}

bool IniFile::hasSection(const QString& section) const
{
    return findSection(m_lines, section) >= 0;
}

bool IniFile::hasKey(const QString& section, const QString& key) const
{
    return findKey(m_lines, section, key) >= 0;
}

QStringList IniFile::sections() const
{
    QStringList out;
    for (const Line& l : m_lines) {
        // Sections that share a name are listed once, in the spelling met first.
        if (l.kind == Line::Section && !out.contains(l.name, Qt::CaseInsensitive))
            out.append(l.name);
    }
    return out;
}

QStringList IniFile::keys(const QString& section) const
{
    QStringList out;
    // Stays within the first section of that name, so the list matches what findKey can reach.
    const qsizetype sec = findSection(m_lines, section);
    if (sec < 0)
        return out;
    const qsizetype end = sectionEnd(m_lines, sec);
    for (qsizetype i = sec + 1; i < end; ++i) {
        if (m_lines[i].kind == Line::Key && !out.contains(m_lines[i].name, Qt::CaseInsensitive))
            out.append(m_lines[i].name);
    }
    return out;
}

bool IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    const QString sec = section.trimmed();
    const QString k = key.trimmed();
    // These tests protect the later parse: ']' would end the section name early, '=' would split
    // the key too soon, a leading ';' or '[' would make the key a comment or a header, and a line
    // break would spill into a line of its own.
    if (sec.isEmpty() || k.isEmpty() || sec.contains(u']') || k.contains(u'=') || k.startsWith(u';')
        || k.startsWith(u'[') || hasLineBreak(sec) || hasLineBreak(k) || hasLineBreak(value))
        return false;

    QList<Line> lines = load(m_path);
    const qsizetype existing = findKey(lines, sec, k);
    // The line is built anew, so spacing around '=' is lost. parseLine fills in the value as a
    // load would, trimmed and unquoted.
    if (existing >= 0) {
        // Keep the name as the file spells it.
        lines[existing] = parseLine(lines[existing].name + u'=' + value);
        return save(lines);
    }
    const Line newKey = parseLine(k + u'=' + value);
    const qsizetype s = findSection(lines, sec);
    if (s >= 0) {
        // The new key goes behind the last one, so blank lines and comments before the next header
        // stay there: with the header at 2, keys at 3 and 4 and a blank at 5, at becomes 5. A
        // section without keys gets it right below the header.
        qsizetype at = s + 1;
        const qsizetype end = sectionEnd(lines, s);
        for (qsizetype i = s + 1; i < end; ++i) {
            if (lines[i].kind == Line::Key)
                at = i + 1;
        }
        lines.insert(at, newKey);
        return save(lines);
    }
    // A blank line sets the new section apart, unless the file is empty or already ends in one.
    if (!lines.isEmpty() && !lines.back().text.trimmed().isEmpty())
        lines.append(parseLine(QString()));
    lines.append(parseLine(u'[' + sec + u']'));
    lines.append(newKey);
    return save(lines);
}

bool IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    return writeString(section, key, QString::number(value));
}

bool IniFile::eraseSection(const QString& section)
{
    QList<Line> lines = load(m_path);
    bool changed = false;
    // Removal shifts the indexes, so each round searches afresh until no section of that name is
    // left. The range runs up to the next header and takes the comments in between along.
    for (qsizetype s = findSection(lines, section); s >= 0; s = findSection(lines, section)) {
        lines.remove(s, sectionEnd(lines, s) - s);
        changed = true;
    }
    // Nothing to remove counts as success: the file is not written, but the fresh list still
    // replaces the cache.
    if (!changed) {
        m_lines = lines;
        return true;
    }
    return save(lines);
}

bool IniFile::deleteKey(const QString& section, const QString& key)
{
    QList<Line> lines = load(m_path);
    bool changed = false;
    // Repeats of the key must go too, or the next one down would become the value that reads
    // return.
    for (qsizetype i = findKey(lines, section, key); i >= 0; i = findKey(lines, section, key)) {
        lines.removeAt(i);
        changed = true;
    }
    if (!changed) {
        m_lines = lines;
        return true;
    }
    return save(lines);
}
