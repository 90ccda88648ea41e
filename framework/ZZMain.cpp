#include "ZZMain.h"
#include "DataModule.h"
#include "Errors.h"
#include "FocusKeeper.h"
#include "IniFile.h"
#include "LocalMessenger.h"
#include "Messages.h"
#include "Runtime.h"
#include "SerialPort.h"
#include "SimKeys.h"
#include "WinMsg.h"
#include <QAction>
#include <QCloseEvent>
#include <QDebug>
#include <QDir>
#include <QFrame>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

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

const char* kProgramCodeProperty = "programCode";
const char* kScreenProperty = "screen";

constexpr int kRfidBaud = 19200;
constexpr int kRfidTagLength = 10;

// The tab and window-menu markers: a hollow grey dot for an inactive
// program, a filled green one for the active program.
QIcon markerIcon(bool active)
{
    QPixmap pm(12, 12);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    if (active) {
        p.setPen(QPen(QColor(0, 110, 40), 1));
        p.setBrush(QColor(40, 180, 70));
    } else {
        p.setPen(QPen(QColor(140, 140, 140), 1.5));
        p.setBrush(Qt::NoBrush);
    }
    p.drawEllipse(QRectF(1.5, 1.5, 9, 9));
    p.end();
    return QIcon(pm);
}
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
    stack->setCurrentWidget(panTabs);   // no tab yet
    setCentralWidget(stack);

    imlMenuImages[0] = markerIcon(false);
    imlMenuImages[1] = markerIcon(true);
    connect(pgcTabs, &QTabWidget::currentChanged, this, [this] { guard([this] { pgcTabsChange(); }); });

    mmuMenuWindow = menuBar()->addMenu(QStringLiteral("창(&W)"));
    mmuMenuWindow->setObjectName(QStringLiteral("mmuMenuWindow"));

    // On the window and in no menu: the key must work while nobody sees the
    // item, and an invisible action's shortcut never fires.
    mmuMenuWindowClose = new QAction(QStringLiteral("종료"), this);
    mmuMenuWindowClose->setObjectName(QStringLiteral("mmuMenuWindowClose"));
    mmuMenuWindowClose->setShortcut(QKeySequence(Qt::Key_F12));
    mmuMenuWindowClose->setShortcutContext(Qt::WindowShortcut);
    addAction(mmuMenuWindowClose);
    connect(mmuMenuWindowClose, &QAction::triggered, this, [this] { guard([this] { mmuMenuWindowCloseClick(); }); });

    QFont f(QStringLiteral("굴림체"));
    f.setPixelSize(12);
    setFont(f);
}

TfrmZZMain::~TfrmZZMain()
{
    if (comRF15693 && comRF15693->isOpen())
        comRF15693->close();
}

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
    openRfidPort();
    m_created = true;
    startListening();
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
            QAction* item = menu->addAction(programs.field(QStringLiteral("PROGRAM_NAME")));
            item->setData(code);
            m_permitted.append(code);
            connect(item, &QAction::triggered, this, [this, item] { guard([&] { MenuProgramClick(item); }); });
        }
    }
}

void TfrmZZMain::openRfidPort()
{
    if (m_rfidPort <= 0)
        return;
    const IniFile settings(gExePath + programBaseName() + QStringLiteral(".ini"));
    auto* port = new SerialPort(this);
    if (!port->open(SerialPort::deviceForComPort(m_rfidPort, settings), kRfidBaud)) {
        delete port;
        MsgError(QStringLiteral("RFID리더 포트(COM%1)를 열 수 없습니다.\r"
                                "해당 포트를 다른 장치나 프로그램에서 사용중일 수 있습니다.")
                     .arg(m_rfidPort));
        return;   // the program goes on without the reader
    }
    comRF15693 = port;
    connect(comRF15693, &SerialPort::dataReceived, this, &TfrmZZMain::rfidDataReceived);
}

void TfrmZZMain::setMessengerName(const QString& name)
{
    m_messengerName = name;
    if (m_created)
        startListening();
}

QString TfrmZZMain::messengerName() const
{
    return m_messengerName.isEmpty() ? QString::fromLatin1(metaObject()->className()) : m_messengerName;
}

bool TfrmZZMain::isListening() const
{
    return m_messenger && m_messenger->isListening();
}

void TfrmZZMain::startListening()
{
    if (!m_messenger) {
        m_messenger = new LocalMessenger(this);
        connect(m_messenger, &LocalMessenger::messageReceived, this, &TfrmZZMain::messengerReceived);
    }
    // Another copy of the module already listening keeps its channel.
    if (!m_messenger->listen(messengerName())) {
#ifndef NDEBUG
        qDebug().noquote() << "main window: channel" << messengerName() << "is taken";
#endif
    }
}

void TfrmZZMain::messengerReceived(int id, const QStringList& texts)
{
    // From another process the only message taken is "open a program"; it
    // goes the way the window message did.
    if (id == WM_OPEN_PROGRAM)
        sendWinMsg(this, WM_OPEN_PROGRAM, 0, 0, texts);
}

int TfrmZZMain::tabCount() const
{
    return pgcTabs->count();
}

QWidget* TfrmZZMain::screenAt(int index) const
{
    QWidget* page = pgcTabs->widget(index);
    return page ? page->property(kScreenProperty).value<QPointer<QWidget>>().data() : nullptr;
}

QString TfrmZZMain::programCodeAt(int index) const
{
    QWidget* page = pgcTabs->widget(index);
    return page ? page->property(kProgramCodeProperty).toString() : QString();
}

QWidget* TfrmZZMain::activeScreen() const
{
    return screenAt(pgcTabs->currentIndex());
}

void TfrmZZMain::MenuProgramClick(QAction* item)
{
    if (item)
        OpenProgram(item->text(), item->data().toString());
}

bool TfrmZZMain::OpenProgram(const QString& caption, const QString& code)
{
    for (int i = 0; i < pgcTabs->count(); ++i) {
        if (programCodeAt(i) == code) {
            pgcTabs->setCurrentIndex(i);
            pgcTabsChange();
            return false;
        }
    }
    if (pgcTabs->count() >= m_programCount) {
        MsgAlert(QStringLiteral("최대 %1개의 프로그램만 동시에 실행할 수 있습니다.").arg(m_programCount));
        return false;
    }

    QString tabCaption = caption;
    const qsizetype accel = tabCaption.indexOf(QStringLiteral("(&"));
    if (accel >= 0)
        tabCaption.truncate(accel);

    auto* page = new QWidget;
    page->setProperty(kProgramCodeProperty, code);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    stack->setCurrentWidget(pgcTabs);
    pgcTabs->setCurrentIndex(pgcTabs->addTab(page, tabCaption));

    QWidget* screen = nullptr;
    try {
        screen = createProgram(code);
        if (screen)
            HostScreen(screen);
    } catch (...) {
        delete screen;
        removeTab(pgcTabs->indexOf(page));
        throw;
    }
    if (!screen) {
        // A code without a screen: no tab, no message.
        removeTab(pgcTabs->indexOf(page));
        return false;
    }

    QAction* item = mmuMenuWindow->addAction(tabCaption);
    item->setData(code);
    connect(item, &QAction::triggered, this, [this, item] { guard([&] { MenuProgramClick(item); }); });
    m_windowItems.append(item);
    pgcTabsChange();
    return true;
}

QWidget* TfrmZZMain::createProgram(const QString&)
{
    return nullptr;
}

QWidget* TfrmZZMain::HostScreen(QWidget* screen)
{
    if (!screen || pgcTabs->count() == 0)
        return screen;
    QWidget* page = pgcTabs->widget(pgcTabs->count() - 1);
    if (screen->parentWidget() != page) {
        // A child of the page: no frame of its own, and the page's layout
        // keeps it filling the tab.
        screen->setParent(page, Qt::Widget);
        page->layout()->addWidget(screen);
    }
    page->setProperty(kScreenProperty, QVariant::fromValue(QPointer<QWidget>(screen)));
    screen->show();
    // One Tab from the screen itself: the focus lands on its first control,
    // wherever it was before; typing starts in its first field, not on the
    // button bar that comes first in the chain.
    focusNextTabStop(screen);
    focusFirstField(screen, screen->findChild<QWidget*>(QStringLiteral("panButtons"), Qt::FindDirectChildrenOnly));
    return screen;
}

void TfrmZZMain::pgcTabsChange()
{
    for (int i = 0; i < pgcTabs->count(); ++i)
        pgcTabs->setTabIcon(i, imlMenuImages[0]);
    for (QAction* item : std::as_const(m_windowItems))
        item->setIcon(imlMenuImages[0]);
    const int active = pgcTabs->currentIndex();
    if (active < 0)
        return;
    pgcTabs->setTabIcon(active, imlMenuImages[1]);
    if (active < m_windowItems.size())
        m_windowItems[active]->setIcon(imlMenuImages[1]);
}

void TfrmZZMain::FormResize()
{
    QWidget* page = pgcTabs->currentWidget();
    if (!page)
        return;
    // Only the shown page follows the tab control's size; every page has the
    // same area, so the hidden ones get the shown one's.
    const QSize size = page->size();
    for (int i = 0; i < pgcTabs->count(); ++i) {
        if (QWidget* screen = screenAt(i))
            sendWinMsg(screen, WM_SCREEN_RESIZE, size.width(), size.height());
    }
}

void TfrmZZMain::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    guard([this] { FormResize(); });
}

void TfrmZZMain::mmuMenuWindowCloseClick()
{
    const int index = pgcTabs->currentIndex();
    if (index < 0)
        return;
    QPointer<QWidget> page = pgcTabs->widget(index);
    QPointer<QWidget> screen = screenAt(index);
    if (!screen) {
        removeTab(index);   // its screen is gone already
        return;
    }
    // The screen's close protocol decides; a hosted screen that goes sends
    // WM_SCREEN_CLOSE from inside this call.
    const bool accepted = screen->close();
    // A screen that simply accepted would leave an empty tab behind.
    const int left = page ? pgcTabs->indexOf(page) : -1;
    if (left >= 0 && (accepted || !screen))
        removeTab(left);
}

void TfrmZZMain::CloseActiveTab()
{
    const int index = pgcTabs->currentIndex();
    if (index >= 0)
        removeTab(index);
}

void TfrmZZMain::removeTab(int index)
{
    QWidget* page = pgcTabs->widget(index);
    if (!page)
        return;
    // Item first: the tab control announces the new active tab while removing.
    if (index < m_windowItems.size())
        delete m_windowItems.takeAt(index);
    pgcTabs->removeTab(index);
    // The screen may be inside its own close request right now: it dies with
    // its page once that has returned to the event loop.
    page->hide();
    page->deleteLater();
    if (pgcTabs->count() == 0)
        stack->setCurrentWidget(panTabs);
    pgcTabsChange();
}

void TfrmZZMain::FormCloseQuery(bool& canClose)
{
    // The active screen first, then each that becomes active; the first one
    // that stays (its user kept its changes) ends the asking, so nobody is
    // asked twice and the window stays open.
    guard([&] {
        while (pgcTabs->count() > 0) {
            const int before = pgcTabs->count();
            mmuMenuWindowCloseClick();
            if (pgcTabs->count() >= before)
                break;
        }
    });
    canClose = pgcTabs->count() == 0;
    tellLauncher();
}

void TfrmZZMain::closeEvent(QCloseEvent* e)
{
    bool canClose = false;
    FormCloseQuery(canClose);
    e->setAccepted(canClose);
}

void TfrmZZMain::tellLauncher()
{
    // Nobody listening: nobody to tell.
    LocalMessenger::send(m_launcherClass, WM_MODULE_CLOSED);
}

bool TfrmZZMain::event(QEvent* e)
{
    if (WinMsgEvent::isWinMsg(e)) {
        auto* msg = static_cast<WinMsgEvent*>(e);
        switch (msg->id()) {
        case WM_SCREEN_CLOSE:
            guard([this] { CloseActiveTab(); });
            return true;
        case WM_OPEN_PROGRAM: {
            const QStringList& texts = msg->texts();
            const QString caption = texts.value(0);
            const QString code = texts.value(1);
            // Only what the menu offers this employee: a sender outside the
            // program must not open more.
            if (code.isEmpty() || !m_permitted.contains(code)) {
#ifndef NDEBUG
                qDebug().noquote() << "main window: program" << code << "is not offered; not opened";
#endif
                return true;
            }
            bool opened = false;
            guard([&] { opened = OpenProgram(caption, code); });
            msg->setResult(opened ? 1 : 0);
            return true;
        }
        default:
            break;
        }
    }
    return QMainWindow::event(e);
}

void TfrmZZMain::rfidDataReceived(const QByteArray& data)
{
    guard([&] {
        // Nobody to tell: whatever was read or gathered is dropped.
        if (pgcTabs->count() == 0) {
            m_rfidBuffer.clear();
            gRfidTag.clear();
            return;
        }
        // A tag may come in pieces: gather until it is complete; a part
        // stays readable in gRfidTag without being announced.
        m_rfidBuffer += QString::fromLatin1(data);
        if (m_rfidBuffer.size() < kRfidTagLength) {
            gRfidTag = m_rfidBuffer;
            return;
        }
        gRfidTag = m_rfidBuffer.left(kRfidTagLength);
        m_rfidBuffer.clear();
        if (QWidget* screen = activeScreen())
            sendWinMsg(screen, WM_RFID_TAG);
    });
}
