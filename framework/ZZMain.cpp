#include "ZZMain.h"
#include "DataModule.h"
#include "Errors.h"
#include "IniFile.h"
#include "Runtime.h"
#include <QAction>
#include <QDir>
#include <QFrame>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTabWidget>

namespace {
const char* kMenuSql = "SELECT MENU_ID, MENU_NAME FROM ZA040MS WHERE PROJECT_ID = :P0 AND DISPLAY_SEQ > 0 "
                       "ORDER BY DISPLAY_SEQ";

// The employee's programs: level programs and personal additions, less
// personal removals (a removal wins over both).
const char* kProgramSql =
    "SELECT PROGRAM_ID, PROGRAM_NAME FROM ZA050MS "
    " WHERE PROJECT_ID = :P0 AND MENU_ID = :P1 AND DISPLAY_SEQ > 0 "
    "   AND PROGRAM_ID IN ("
    "       SELECT PROGRAM_ID FROM ZA140MS "
    "        WHERE PROJECT_ID = :P0 "
    "          AND PROJECT_LEVEL IN (SELECT PROJECT_LEVEL FROM ZA130MS WHERE EMP_NO = :P2 AND PROJECT_ID = :P0) "
    "       UNION "
    "       SELECT PROGRAM_ID FROM ZA150MS WHERE EMP_NO = :P2 AND PROJECT_ID = :P0 AND ADD_YN = 'Y' "
    "       EXCEPT "
    "       SELECT PROGRAM_ID FROM ZA150MS WHERE EMP_NO = :P2 AND PROJECT_ID = :P0 AND ADD_YN = 'N') "
    " ORDER BY DISPLAY_SEQ";

const char* kSiteSql = "SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = 'Z9999' AND DETAIL = :DB_USER";
} // namespace

TfrmZZMain::TfrmZZMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmZZMain"));
    setMinimumSize(1024, 746);
    stack = new QStackedWidget(this);
    panTabs = new QFrame(stack);
    panTabs->setObjectName(QStringLiteral("panTabs"));
    panTabs->setFrameShape(QFrame::Box);
    panTabs->setAutoFillBackground(true);
    panTabs->setBackgroundRole(QPalette::Dark);
    pgcTabs = new QTabWidget(stack);
    pgcTabs->setObjectName(QStringLiteral("pgcTabs"));
    stack->addWidget(panTabs);
    stack->addWidget(pgcTabs);
    setCentralWidget(stack);
    mmuMenuWindow = menuBar()->addMenu(QStringLiteral("창(&W)"));
    mmuMenuWindow->setObjectName(QStringLiteral("mmuMenuWindow"));
    QFont f(QStringLiteral("굴림체"));
    f.setPixelSize(12);
    setFont(f);
}

TfrmZZMain::~TfrmZZMain() = default;

QString TfrmZZMain::projectId()
{
    return gProjectId.isEmpty() ? programBaseName().toUpper() : gProjectId;
}

void TfrmZZMain::formCreate()
{
    QDir().mkpath(gExePath + QStringLiteral("log"));
    m_showOnStart = false;
    LoadSettings();
    BuildMenu();
    setWindowTitle(windowTitle() + QStringLiteral("(") + gSiteName + QStringLiteral(")"));
}

void TfrmZZMain::LoadSettings()
{
    m_programCount = IniFile(gExePath + QStringLiteral("Trellis.ini"))
                         .readInteger(QStringLiteral("MAIN"), QStringLiteral("PROGRAM_COUNT"), 10);
    m_rfidPort = IniFile(gExePath + programBaseName() + QStringLiteral(".ini"))
                     .readInteger(QStringLiteral("RF15693"), QStringLiteral("PORT"), 0);
}

void TfrmZZMain::BuildMenu()
{
    TfrmZZD000* dm = frmZZD000();
    // Without a connection the program ends; the failure has been shown.
    if (!dm || !dm->isConnected())
        throw StartupAbort(1);
    m_showOnStart = true;

    SqlQuery& site = dm->qryQuery;
    {
        QueryCloser closer(site);
        site.setSql(QString::fromLatin1(kSiteSql));
        site.setParam(QStringLiteral("DB_USER"), dm->userName().toUpper());
        site.open();
        gSiteName = site.eof() ? QString() : site.field(QStringLiteral("DETAIL_NAME"));
    }

    const QString project = projectId();
    m_permitted.clear();
    SqlQuery& menus = dm->qryQuery;
    SqlQuery& programs = dm->qryQuery2;
    QueryCloser closeMenus(menus);
    menus.setSql(QString::fromLatin1(kMenuSql));
    menus.setParam(QStringLiteral("P0"), project);
    menus.open();
    for (; !menus.eof(); menus.next()) {
        QueryCloser closePrograms(programs);
        programs.setSql(QString::fromLatin1(kProgramSql));
        programs.setParam(QStringLiteral("P0"), project);
        programs.setParam(QStringLiteral("P1"), menus.field(QStringLiteral("MENU_ID")));
        programs.setParam(QStringLiteral("P2"), gEmpNo);
        programs.open();
        if (programs.eof())
            continue;
        auto* menu = new QMenu(menus.field(QStringLiteral("MENU_NAME")), menuBar());
        menuBar()->insertMenu(mmuMenuWindow->menuAction(), menu);
        for (; !programs.eof(); programs.next()) {
            const QString code = programs.field(QStringLiteral("PROGRAM_ID"));
            const QString name = programs.field(QStringLiteral("PROGRAM_NAME"));
            QAction* item = menu->addAction(name);
            item->setData(code);
            m_permitted.append(code);
            connect(item, &QAction::triggered, this, [this, name, code] {
                guard([&] { OpenProgram(name, code); });
            });
        }
    }
}

bool TfrmZZMain::OpenProgram(const QString& caption, const QString& code)
{
    // Tabs and hosting come with the screens; a code without a screen opens nothing.
    Q_UNUSED(caption);
    return createProgram(code) != nullptr;
}

QWidget* TfrmZZMain::createProgram(const QString&)
{
    return nullptr;
}
