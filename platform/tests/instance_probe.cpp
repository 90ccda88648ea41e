// A second copy of the program for the single-instance tests.
//   crash <lockDir> [name]  take the lock and die without releasing it
//   hold <lockDir> [name]   take the lock, print "ready", wait for a
//                           come-forward request, print "raised" and exit 0
//                           (exit 2 after 10 s)
// name defaults to the program's own, "Noru_H".
#include "SingleInstance.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>

#include <unistd.h>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3 || args.size() > 4)
        return 64;
    const QString mode = args.at(1);
    const QString name = args.size() > 3 ? args.at(3) : QStringLiteral("Noru_H");
    SingleInstance instance(name, args.at(2));
    if (!instance.tryAcquire()) {
        std::puts("busy");
        std::fflush(stdout);
        return 1;
    }
    if (mode == QLatin1String("crash")) {
        std::puts("locked");
        std::fflush(stdout);
        _exit(3); // no destructors: the lock file and the socket stay behind
    }
    if (mode != QLatin1String("hold"))
        return 64;

    QWidget window;
    window.show();
    instance.setActivationTarget(&window);
    QObject::connect(&instance, &SingleInstance::raiseRequested, &app, [] {
        std::puts("raised");
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    QTimer::singleShot(10000, &app, [] { QCoreApplication::exit(2); });
    std::puts("ready");
    std::fflush(stdout);
    return app.exec();
}
