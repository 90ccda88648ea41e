// Draws what one screen, dialog, print layout or the main window shows into
// a PNG, on the offscreen platform:
//   golf-snap --db FILE|pg://host[:port]/db --open CODE_OR_CLASS --out FILE.png [--user U --emp NO --name NAME]
#include "DataModule.h"
#include "DbDialect.h"
#include "DatabaseWiring.h"
#include "FormCatalog.h"
#include "FormSupport.h"
#include "GolfApplication.h"
#include "GolfStartChecks.h"
#include "H0Main.h"
#include "HAI010.h"
#include "ProgramRegistry.h"
#include "SnapForms.h"
#include "Runtime.h"
#include "SysInfo.h"
#include "rg/RgGrid.h"
#include <QCommandLineParser>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <cstdio>

namespace {
// Check-in as a clerk sees it: today's tee sheets, the first booked IN tee
// time chosen and its booker filled in (Enter) and priced; nothing saved.
void showCheckIn(QWidget* main)
{
    // The screen is looked up among the main window's children, so OpenProgram() must have run
    // before; if it produced no such screen, nothing is done.
    auto* screen = main->findChild<TfrmHAI010*>();
    if (!screen)
        return;
    main->resize(1280, 860);
    main->show();
    main->activateWindow();
    // Lets the show and activation events arrive before the search, since keyboard focus only
    // takes effect in an active window.
    QApplication::processEvents();
    screen->bbtSearch->click();
    RgGrid* in = screen->rgrInCourse;
    const RgTableModel* tee = in->gridModel();
    // Stops at the first row with a booker's name. If no tee time is booked, the picture simply
    // shows the search result.
    for (int r = 0; r < tee->rowCount(); ++r) {
        if (tee->cellText(r, TfrmHAI010::teeRsvName).isEmpty())
            continue;
        in->setFocus();
        in->setCurrentRow(r);
        // The event may live on the stack because sendEvent() delivers it before returning and
        // does not take ownership; postEvent() would need one from the heap.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(in, &enter);
        break;
    }
}

QImage shoot(QWidget* w, const QSize& size)
{
    w->resize(size);
    w->show();
    // Pending layout and show events are handled before the grab, so the picture has the final
    // geometry.
    QApplication::processEvents();
    return w->grab().toImage();
}
} // namespace

int main(int argc, char** argv)
{
    // Qt reads the platform when the application object is built, so this has to stand before it.
    // A value already set in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("GOLF_MESSAGE_LOG"))
        qputenv("GOLF_MESSAGE_LOG", "-");
    GolfApplication app(argc, argv);
    QCommandLineParser cli;
    cli.addHelpOption();
    cli.addOption({QStringLiteral("db"), QStringLiteral("database file or pg://host[:port]/db"), QStringLiteral("name")});
    cli.addOption({QStringLiteral("open"), QStringLiteral("program code or class name"), QStringLiteral("what")});
    cli.addOption({QStringLiteral("out"), QStringLiteral("PNG to write"), QStringLiteral("png")});
    cli.addOption({QStringLiteral("user"), QStringLiteral("database user"), QStringLiteral("user"), QStringLiteral("golf")});
    cli.addOption({QStringLiteral("emp"), QStringLiteral("employee number"), QStringLiteral("no"), QStringLiteral("G1001")});
    cli.addOption({QStringLiteral("name"), QStringLiteral("employee name"), QStringLiteral("name"), QStringLiteral("김하늘")});
    cli.addOption({QStringLiteral("key-file"),
                   QStringLiteral("SQLite: the protection key's file (default: the program folder's, as the program)"),
                   QStringLiteral("file")});
    cli.addOption({QStringLiteral("project"), QStringLiteral("menu project id"), QStringLiteral("id"), QStringLiteral("GOLF")});
    // Handles --help and unknown options itself by ending the program, so the code below sees only
    // parsed input.
    cli.process(app);
    const QString what = cli.value(QStringLiteral("open"));
    const QString out = cli.value(QStringLiteral("out"));
    // Exit code 2 is kept for missing arguments; the later failures return 1.
    if (cli.value(QStringLiteral("db")).isEmpty() || what.isEmpty() || out.isEmpty()) {
        std::fprintf(stderr, "usage: golf-snap --db FILE|pg://host[:port]/db --open CODE_OR_CLASS --out FILE.png\n");
        return 2;
    }

    installFontSubstitutions();
    wireResortDatabase();
    registerGolfPrograms();
    registerGolfForms();
    registerSnapPictures();
    gExePath = sysinfo::exePath();
    // The path is made absolute, so it no longer depends on the current folder. Without the option
    // the default location stays in force.
    if (cli.isSet(QStringLiteral("key-file")))
        setProtectKeyFile(QFileInfo(cli.value(QStringLiteral("key-file"))).absoluteFilePath());
    gProjectId = cli.value(QStringLiteral("project"));
    // A picture needs no card terminal: nothing may be left listening.
    SetStartCardTerminal(false);

    // Declared ahead of the windows and the image, so it is destroyed after them and outlives the
    // forms that use the database.
    TfrmZZD000 dm;
    try {
        const QString db = cli.value(QStringLiteral("db"));
        dm.formCreate({DbDialect::isPostgresName(db) ? db : QFileInfo(db).absoluteFilePath(), cli.value(QStringLiteral("user")),
                       cli.value(QStringLiteral("emp")), cli.value(QStringLiteral("name"))});
    } catch (const std::exception&) {
        return 1;
    }
    // Covers the case where formCreate() returns without throwing but leaves no connection.
    if (!dm.isConnected())
        return 1;

    QImage image;
    // The name is tried as a print page, then as a registered widget, and last as a program inside
    // the main window. A name registered in the catalog therefore wins over a program of the same
    // code.
    if (FormCatalog::hasPage(what)) {
        image = FormCatalog::page(what);
    } else if (QWidget* form = FormCatalog::createWidget(what)) {
        std::unique_ptr<QWidget> owner(form);
        // Grows each dimension on its own: a 300 x 500 form is drawn at 400 x 500.
        image = shoot(form, form->size().expandedTo(QSize(400, 200)));
    } else {
        std::unique_ptr<TfrmH0Main> main;
        try {
            main.reset(createForm<TfrmH0Main>());
        } catch (const std::exception&) {
            return 1;
        }
        if (what != QLatin1String("TfrmH0Main")) {
            // Checked before opening, so a mistyped name ends with a message instead of a picture
            // of the bare main window.
            if (!ProgramRegistry::contains(what)) {
                std::fprintf(stderr, "golf-snap: no screen, dialog or layout named %s\n", qPrintable(what));
                return 1;
            }
            main->OpenProgram(what, what);
            if (what == QLatin1String("HAI010"))
                showCheckIn(main.get());
        }
        image = shoot(main.get(), QSize(1280, 860));
    }
    // A null image means that a page could not be produced or a grab came out empty. save() picks
    // the format from the file suffix, so an unsupported suffix fails here too.
    if (image.isNull() || !image.save(out)) {
        std::fprintf(stderr, "golf-snap: cannot write %s\n", qPrintable(out));
        return 1;
    }
    // The path goes to standard output only on success; messages about failures go to standard
    // error.
    std::printf("%s\n", qPrintable(out));
    return 0;
}
