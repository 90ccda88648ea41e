#pragma once

#include <QString>
#include <QStringList>

// An INI file read and written the way the Windows profile routines do it:
// names compare case-insensitively, a key present with an empty value reads
// as empty (not as the default), other lines and comments stay as they are,
// and the text on disk is code page 949.
//
// Not QSettings: in Qt 6 it reads and writes UTF-8 only, escapes non-ASCII
// key names and rewrites the whole file in its own layout.
class IniFile
{
public:
    explicit IniFile(const QString& path);

    bool exists() const;
    QString path() const;

    // Loads the file again (the constructor loads it once).
    void reload();

    QString readString(const QString& section, const QString& key, const QString& def = QString()) const;
    // Decimal with optional sign, or hex as "0x1F" / "$1F"; anything else
    // (also an empty value or an overflow) gives def.
    int readInteger(const QString& section, const QString& key, int def) const;

    bool hasSection(const QString& section) const;
    bool hasKey(const QString& section, const QString& key) const;
    QStringList sections() const;
    QStringList keys(const QString& section) const;

    // Each write reloads the file, changes it and saves it at once through a
    // QSaveFile. False when the names are unusable or the file can't be saved;
    // nothing changes then.
    bool writeString(const QString& section, const QString& key, const QString& value);
    bool writeInteger(const QString& section, const QString& key, int value);
    bool eraseSection(const QString& section);
    bool deleteKey(const QString& section, const QString& key);

    // Parses an integer value the way readInteger does.
    static bool parseInteger(const QString& text, int* value);

private:
    struct Line
    {
        enum Kind { Other, Section, Key };
        QString text; // the line as in the file
        Kind kind = Other;
        QString name; // section or key name, trimmed, case kept
        QString value; // key value, trimmed, quotes removed
    };

    static QList<Line> load(const QString& path);
    static Line parseLine(const QString& text);
    bool save(const QList<Line>& lines);

    // Index of the first section line named section, or -1.
    static qsizetype findSection(const QList<Line>& lines, const QString& section);
    // End (exclusive) of the section whose header is at index sec.
    static qsizetype sectionEnd(const QList<Line>& lines, qsizetype sec);
    static qsizetype findKey(const QList<Line>& lines, const QString& section, const QString& key);

    QString m_path;
    QList<Line> m_lines;
};
