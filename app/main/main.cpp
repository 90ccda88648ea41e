#include "DatabaseWiring.h"
#include "FormSupport.h"
#include "GolfApplication.h"
#include "H0Main.h"
#include "ProgramRegistry.h"
#include "Startup.h"
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv)
{
    GolfApplication app(argc, argv);
    wireResortDatabase();
    registerGolfPrograms();

    StartupEnv env;
    env.args = app.arguments().mid(1);
    env.createMainWindow = [] { return createForm<TfrmH0Main>(); };
    // For people on a machine without a display: a picture of the main window.
    const QString shot = qEnvironmentVariable("GOLF_SCREENSHOT");
    if (!shot.isEmpty()) {
        env.mainWindowUp = [shot](QWidget* w) {
            QTimer::singleShot(1500, w, [w, shot] { w->grab().save(shot); });
        };
    }
    return runStartup(env, true);
}
