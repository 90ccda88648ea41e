#pragma once

#include <QString>

// Windows paths of the original installation ("C:\Kicc\KiccDSC") mapped
// under a root folder: "<root>/C/Kicc/KiccDSC".
class PathMap
{
public:
    explicit PathMap(const QString& root);

    // Empty text for what can't be mapped safely: no drive letter, a UNC
    // path, ".." or a ':' inside the path. A trailing separator is kept.
    QString map(const QString& windowsPath) const;

    QString root() const { return m_root; }

private:
    QString m_root;
};
