#include "SimJournal.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace cardsim {

namespace {

// The leading '#' makes load skip this line when the file is read back.
const char kHeader[] = "# golf-card-terminal journal: number\tterminal\tkind\tyyMMdd\thhmmss\tamount\tstate\toriginal\n";

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

} // namespace

SimJournal::SimJournal(const QString& path) : m_path(path) {}

bool SimJournal::load(QString* error)
{
    // Emptied before the file is looked at, so both a missing file and one that cannot be opened
    // leave no entries from an earlier load.
    m_entries.clear();
    QFile f(m_path);
    if (!f.exists())
        return true;
    if (!f.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("cannot read journal %1: %2").arg(m_path, f.errorString()));
        return false;
    }
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList p = line.split(QLatin1Char('\t'));
        // The length test on the state has to come before contains, because an empty string counts
        // as contained in any string.
        if (p.size() != 8 || p.at(6).size() != 1 || !QStringLiteral("LCX").contains(p.at(6)))
            continue;
        bool ok = false;
        Entry e;
        e.number = p.at(0);
        e.terminalId = p.at(1);
        e.kind = p.at(2);
        e.date = p.at(3);
        e.time = p.at(4);
        e.amount = p.at(5).toLongLong(&ok);
        e.state = p.at(6).at(0).toLatin1();
        e.original = p.at(7);
        if (ok && !e.number.isEmpty())
            m_entries.append(e);
    }
    return true;
}

// Entries in state 'X' are passed over: they are cancellations with numbers of their own, and a
// cancellation cannot be cancelled. The number is compared as text, so 42 does not find 00000042.
int SimJournal::indexOf(const QString& terminalId, const QString& number, const QString& date) const
{
    for (int i = 0; i < m_entries.size(); ++i) {
        const Entry& e = m_entries.at(i);
        if (e.state != 'X' && e.terminalId == terminalId && e.number == number && e.date == date)
            return i;
    }
    return -1;
}

SimJournal::Match SimJournal::find(const QString& terminalId, const QString& number, const QString& date) const
{
    const int i = indexOf(terminalId, number, date);
    if (i < 0)
        return Match::NotFound;
    // indexOf never returns an 'X' entry, so whatever is not 'L' here is 'C'.
    return m_entries.at(i).state == 'L' ? Match::Live : Match::AlreadyCancelled;
}

// One above the highest number held, cancellations and earlier approvals included, padded to eight
// digits: an empty journal gives 00000001, and after 00000041 comes 00000042. A number that is not
// numeric counts as 0.
QString SimJournal::nextNumber() const
{
    qint64 highest = 0;
    for (const Entry& e : m_entries)
        highest = qMax(highest, e.number.toLongLong());
    return QStringLiteral("%1").arg(highest + 1, 8, 10, QLatin1Char('0'));
}

// Writes the list it is given, not m_entries, so callers can store a change before adopting it.
// QSaveFile writes to a temporary file and replaces the journal on commit, so a failed write
// leaves the old file whole. Fields must hold no tab or line break, since load splits on both.
bool SimJournal::save(const QList<Entry>& entries, QString* error) const
{
    QByteArray text(kHeader);
    for (const Entry& e : entries) {
        text += QStringList{e.number, e.terminalId, e.kind, e.date, e.time, QString::number(e.amount),
                            QString(QLatin1Char(e.state)), e.original}
                    .join(QLatin1Char('\t'))
                    .toUtf8();
        text += '\n';
    }
    QSaveFile f(m_path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size() || !f.commit()) {
        setError(error, QStringLiteral("cannot write journal %1: %2").arg(m_path, f.errorString()));
        return false;
    }
    return true;
}

bool SimJournal::recordApproval(const QString& terminalId, const QString& kind, qint64 amount,
                                const QDateTime& when, QString* number, QString* error)
{
    Entry e;
    e.number = nextNumber();
    e.terminalId = terminalId;
    e.kind = kind;
    e.date = when.toString(QStringLiteral("yyMMdd"));
    e.time = when.toString(QStringLiteral("HHmmss"));
    e.amount = amount;
    // Work on a copy: if the save fails, memory still agrees with the file and the number is not
    // used up.
    QList<Entry> next = m_entries;
    next.append(e);
    if (!save(next, error))
        return false;
    m_entries = next;
    *number = e.number;
    return true;
}

bool SimJournal::recordEarlierApproval(const QString& terminalId, const QString& kind, qint64 amount,
                                       const QString& number, const QString& date, const QString& time,
                                       QString* error)
{
    if (number.isEmpty() || date.size() != 6) {
        setError(error, QStringLiteral("an earlier approval needs its number and a date yyMMdd"));
        return false;
    }
    // A known approval counts as success whether live or cancelled, so recording it again at a
    // restart does not bring a cancelled one back to life.
    if (indexOf(terminalId, number, date) >= 0)
        return true;
    Entry e;
    e.number = number;
    e.terminalId = terminalId;
    e.kind = kind;
    e.date = date;
    e.time = time;
    e.amount = amount;
    QList<Entry> next = m_entries;
    next.append(e);
    if (!save(next, error))
        return false;
    m_entries = next;
    return true;
}

bool SimJournal::recordCancellation(const QString& terminalId, const QString& kind, qint64 amount,
                                    const QString& original, const QString& originalDate,
                                    const QDateTime& when, QString* number, QString* error)
{
    const int i = indexOf(terminalId, original, originalDate);
    // Tested here as well as by find, so a second cancellation of the same approval fails even
    // when the caller did not ask first.
    if (i < 0 || m_entries.at(i).state != 'L') {
        setError(error, QStringLiteral("no live approval %1 of %2 for %3").arg(original, originalDate, terminalId));
        return false;
    }
    Entry e;
    e.number = nextNumber();
    e.terminalId = terminalId;
    e.kind = kind;
    e.date = when.toString(QStringLiteral("yyMMdd"));
    e.time = when.toString(QStringLiteral("HHmmss"));
    e.amount = amount;
    e.state = 'X';
    e.original = original;
    QList<Entry> next = m_entries;
    // The original's new state and the cancellation's own entry go out in one save, so the file
    // never shows one without the other.
    next[i].state = 'C';
    next.append(e);
    if (!save(next, error))
        return false;
    m_entries = next;
    *number = e.number;
    return true;
}

} // namespace cardsim
