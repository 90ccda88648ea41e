#pragma once

#include <QList>
#include <QPair>
#include <QString>

// What the original wrote into the Windows registry, kept as "key=value"
// lines in a UTF-8 text file. Keys compare case-insensitively, like
// registry names; a key keeps the spelling it was first written with.
class RegistryStore
{
public:
    explicit RegistryStore(const QString& file);

    QString value(const QString& key) const;
    bool hasKey(const QString& key) const;
    // Saved at once through a QSaveFile. False for an empty key, a key with
    // '=' or a line break, a value with a line break, or when saving fails
    // (nothing changes then).
    bool setValue(const QString& key, const QString& value);
    // True also when the key was not there.
    bool remove(const QString& key);

    QString file() const { return m_file; }

private:
    qsizetype indexOf(const QString& key) const;
    bool save(const QList<QPair<QString, QString>>& entries);

    QString m_file;
    QList<QPair<QString, QString>> m_entries;
};
