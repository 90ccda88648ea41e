// Writes a database password scrambled into "GTUpdate.ini", as the family's
// updater would:  golf-gtupdate-pass <program folder> <password>
#include "IniFile.h"
#include "PasswordScramble.h"
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: golf-gtupdate-pass <program folder> <password>\n");
        return 2;
    }
    const QString ini = QDir(args[1]).filePath(QStringLiteral("GTUpdate.ini"));
    IniFile file(ini);
    const QString stored = EncodeText(args[2], passKeyFromIni(ini));
    if (!file.writeString(QStringLiteral("PROGRAM"), QStringLiteral("PASS"), stored)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(ini));
        return 1;
    }
    std::printf("password written to %s\n", qPrintable(ini));
    return 0;
}
