/*
 * Keeps the whole file in memory as an ordered list of pairs, read once by the constructor and
 * searched from the front. A change is made on a copy, the complete file is rewritten from it, and
 * the copy replaces the list only after the commit. Edits made to the file by others after loading
 * are not seen, and the next save overwrites them.
 */
#include "RegistryStore.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

RegistryStore::RegistryStore(const QString& file)
    : m_file(file)
{
    QFile f(m_file);
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    for (QString line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        const qsizetype eq = line.indexOf(u'=');
        // Lines without '=' or with nothing before it are skipped, so the next save drops them
        // from the file.
        if (eq <= 0)
            continue;
        const QString key = line.left(eq);
        // The first of two equal keys wins: "Port=1" before "PORT=2" reads as 1. Only the first
        // '=' splits, so "a=b=c" is key "a" with value "b=c".
        if (indexOf(key) < 0)
            m_entries.append({key, line.mid(eq + 1)});
    }
}

qsizetype RegistryStore::indexOf(const QString& key) const
{
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].first.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString RegistryStore::value(const QString& key) const
{
    const qsizetype i = indexOf(key);
    return i < 0 ? QString() : m_entries[i].second;
}

bool RegistryStore::hasKey(const QString& key) const
{
    return indexOf(key) >= 0;
}

bool RegistryStore::setValue(const QString& key, const QString& value)
{
    auto breaks = [](const QString& s) { return s.contains(u'\n') || s.contains(u'\r'); };
    if (key.isEmpty() || key.contains(u'=') || breaks(key) || breaks(value))
        return false;
    auto entries = m_entries;
    const qsizetype i = indexOf(key);
    if (i >= 0)
        entries[i].second = value;
    else
        entries.append({key, value});
    return save(entries);
}

bool RegistryStore::remove(const QString& key)
{
    const qsizetype i = indexOf(key);
    if (i < 0)
        return true;
    auto entries = m_entries;
    entries.removeAt(i);
    return save(entries);
}

bool RegistryStore::save(const QList<QPair<QString, QString>>& entries)
{
    QByteArray bytes;
    for (const auto& e : entries)
        bytes += (e.first + u'=' + e.second).toUtf8() + '\n';
    QSaveFile f(m_file);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return false;
    }
    if (!f.commit())
        return false;
    // Reached only after the commit, so a failed save leaves list and file as they were.
    m_entries = entries;
    return true;
}
