#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;

// What start-up needs from outside, injectable for tests.
struct StartupEnv {
    QStringList args;                     // launch arguments, program name excluded
    QString exePath;                      // program folder ending in "/"; empty: the program file's
    QString lockDir;                      // single-instance lock folder; empty: the system's temp folder
    QString instanceName = QStringLiteral("Noru_H");
    std::function<QWidget*()> createMainWindow;    // creates and runs the main window's create handler
    std::function<void(QWidget*)> mainWindowUp;    // called once the main window is shown (or built, without a loop)
};

// Start-up, message loop and shut-down in the program's fixed order.
// Returns the exit code: 0 also for a second copy that handed over.
int runStartup(StartupEnv& env, bool runLoop);
