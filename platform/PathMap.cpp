/*
 * Maps a drive-letter path by text work alone; the disk is not consulted, so the result need not
 * exist. The constructor strips the root's trailing slashes, and map() relies on that when it
 * joins the parts.
 */
#include "PathMap.h"

#include <QStringList>

PathMap::PathMap(const QString& root)
    : m_root(root)
{
    // Stops at one character, so a root of "/" survives.
    while (m_root.size() > 1 && m_root.endsWith(u'/'))
        m_root.chop(1);
}

QString PathMap::map(const QString& windowsPath) const
{
    QString p = windowsPath.trimmed();
    p.replace(u'\\', u'/');
    if (p.size() < 2 || p.at(1) != u':')
        return QString();
    const QChar drive = p.at(0).toUpper();
    if (drive < u'A' || drive > u'Z')
        return QString();
    const QString rest = p.mid(2);
    const bool trailingSlash = rest.endsWith(u'/');

    QStringList parts;
    const QStringList segments = rest.split(u'/', Qt::SkipEmptyParts);
    for (const QString& seg : segments) {
        if (seg == u".")
            continue;
        // ".." could climb out of the root; ':' would be a second drive or
        // a Windows stream name.
        if (seg == u".." || seg.contains(u':'))
            return QString();
        parts.append(seg);
    }
    // Root "/" is dropped here, else drive C would give "//C". Under "/srv", "d:\a\\.\b\" becomes
    // "/srv/D/a/b/".
    QString out = (m_root == u"/" ? QString() : m_root) + u'/' + drive;
    if (!parts.isEmpty())
        out += u'/' + parts.join(u'/');
    if (trailingSlash)
        out += u'/';
    return out;
}
