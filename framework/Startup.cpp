#include "Startup.h"
#include "DataModule.h"
#include "Errors.h"
#include "FormSupport.h"
#include "Messages.h"
#include "Runtime.h"
#include "SingleInstance.h"
#include "SysInfo.h"
#include "ZZC010.h"
#include <QApplication>
#include <QTimer>
#include <QWidget>

int runStartup(StartupEnv& env, bool runLoop)
{
    // 1. one copy per workstation: a second one hands over and ends silently
    SingleInstance instance(env.instanceName, env.lockDir);
    if (!instance.tryAcquire())
        return 0;

    // 2. title
    gAppTitle = QStringLiteral("골프 관리");
    installFontSubstitutions();
    gExePath = env.exePath.isEmpty() ? sysinfo::exePath() : env.exePath;

    // 3. splash, painted at once
    auto splash = std::make_unique<TfrmZZC010>();
    splash->formCreate(gExePath);
    if (!splash->maskRegion().isEmpty()) {
        splash->show();
        splash->repaint();
        QApplication::processEvents();
    }

    int exitCode = 0;
    std::unique_ptr<TfrmZZD000> dm;
    std::unique_ptr<QWidget> mainWindow;
    try {
        // 4. data module: run-time values, argument check, connection
        dm = std::make_unique<TfrmZZD000>();
        dm->formCreate(env.args);

        // 5. main window
        if (env.createMainWindow)
            mainWindow.reset(env.createMainWindow());
        // Without a loop to report through later, a damaged file ends the
        // start here.
        if (!runLoop && !dm->awaitFileCheck())
            throw ConnectionLost();
    } catch (const StartupAbort& abort) {
        exitCode = abort.exitCode();
    } catch (const ConnectionLost&) {
        exitCode = 1;   // its box has been shown
    } catch (const DbError& e) {
        // Tables the start reads that cannot be read (a damaged file, an
        // empty database): as unusable as one that does not open.
        MsgError(TfrmZZD000::connectionFailureText(e.text()));
        exitCode = 1;
    }
    if (exitCode != 0)
        mainWindow.reset();

    // 6. splash gone
    splash.reset();

    if (mainWindow) {
        instance.setActivationTarget(mainWindow.get());
        if (runLoop) {
            mainWindow->showMaximized();
            if (env.mainWindowUp)
                env.mainWindowUp(mainWindow.get());
            // A year's file takes a second or more to check, far more than
            // the start's own work: its verdict comes while the desk begins
            // (every write waits for it), and a damaged file ends the program
            // after its box.
            QTimer verdict;
            verdict.setInterval(100);
            QObject::connect(&verdict, &QTimer::timeout, [&] {
                if (!dm->fileCheckDone())
                    return;
                verdict.stop();
                if (!dm->awaitFileCheck())
                    QApplication::exit(1);
            });
            verdict.start();
            // 7. the only message loop
            exitCode = QApplication::exec();
        } else if (env.mainWindowUp) {
            env.mainWindowUp(mainWindow.get());
        }
    }

    // 8. lock released, then the main window, then the connection
    instance.setActivationTarget(nullptr);
    instance.release();
    mainWindow.reset();
    dm.reset();
    return exitCode;
}
