// Writes a secret scrambled into "GTUpdate.ini", as the family's updater
// would:  golf-gtupdate-pass <program folder> <text> [key]
// The key is PASS (the database password) unless given; EMP_PASS_KEY holds
// the installation's employee-password key.
#include "IniFile.h"
#include "PasswordScramble.h"
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 && args.size() != 4) {
        std::fprintf(stderr, "usage: golf-gtupdate-pass <program folder> <text> [PASS|EMP_PASS_KEY]\n");
        return 2;
    }
    const QString key = args.size() == 4 ? args[3] : QStringLiteral("PASS");
    if (key != QLatin1String("PASS") && key != QLatin1String("EMP_PASS_KEY")) {
        std::fprintf(stderr, "golf-gtupdate-pass: the key is PASS or EMP_PASS_KEY\n");
        return 2;
    }
    const QString ini = QDir(args[1]).filePath(QStringLiteral("GTUpdate.ini"));
    IniFile file(ini);
    if (!file.writeString(QStringLiteral("PROGRAM"), key, EncodeText(args[2], passKeyFromIni(ini)))) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(ini));
        return 1;
    }
    std::printf("%s written to %s\n", qPrintable(key), qPrintable(ini));
    return 0;
}
