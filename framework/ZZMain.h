#pragma once
#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QStringList>

class LocalMessenger;
class QAction;
class QFrame;
class QMenu;
class QStackedWidget;
class QTabWidget;
class QWidget;
class SerialPort;

// The framework's main window: the menu built once from the database and the
// employee's rights, one tab per open program, window messages to and from
// the hosted screens, the RFID reader on a serial port.
//
// A hosted screen closes through its own close protocol: it refuses the
// close event and sends WM_SCREEN_CLOSE here; the tab goes at once and the
// screen is freed with its tab page once its close request has returned.
class TfrmZZMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmZZMain(QWidget* parent = nullptr);
    ~TfrmZZMain() override;

    virtual void formCreate();

    void LoadSettings();
    void BuildMenu();
    // Activates the program's tab, or opens a new one with the program's
    // screen. True when a new screen was hosted.
    bool OpenProgram(const QString& caption, const QString& code);
    // The program's screen for a code, created without a parent (OpenProgram
    // hosts it), or nullptr when the code has no screen.
    virtual QWidget* createProgram(const QString& code);
    // Puts a new screen on the newest tab page, borderless, filling the page,
    // shown, with the focus on its first control.
    QWidget* HostScreen(QWidget* screen);
    // Menu and window-menu items: OpenProgram with the item's text and code.
    void MenuProgramClick(QAction* item);
    // Markers: image 1 on the active tab and its window item, 0 elsewhere.
    void pgcTabsChange();
    // Every screen gets WM_SCREEN_RESIZE with its tab's size.
    void FormResize();
    // WM_SCREEN_CLOSE: the active tab and its window item go at once.
    void CloseActiveTab();
    // The close request: the active screen asked first, then the next one
    // active, until one stays open; canClose only when no tab is left. The
    // launcher is told at the end of every request.
    virtual void FormCloseQuery(bool& canClose);

    int programCount() const { return m_programCount; }
    int rfidPort() const { return m_rfidPort; }
    // Program codes the menu offers, in menu order.
    const QStringList& permittedPrograms() const { return m_permitted; }
    bool showOnStart() const { return m_showOnStart; }

    int tabCount() const;
    QWidget* screenAt(int index) const;      // nullptr once the screen is gone
    QString programCodeAt(int index) const;
    QWidget* activeScreen() const;
    // Window-menu items, one per tab in tab order.
    const QList<QAction*>& windowItems() const { return m_windowItems; }

    // Who is told WM_MODULE_CLOSED ("TfrmTrellis").
    void setLauncherClass(const QString& windowClass) { m_launcherClass = windowClass; }
    QString launcherClass() const { return m_launcherClass; }
    // The channel WM_OPEN_PROGRAM arrives on; empty: the class name
    // ("TfrmH0Main"). Listening starts in formCreate(); a change afterwards
    // moves to the new name.
    void setMessengerName(const QString& name);
    QString messengerName() const;
    bool isListening() const;

    SerialPort* comRF15693 = nullptr;   // the RFID reader, while its port is open

    QMenu* mmuMenuWindow = nullptr;
    QAction* mmuMenuWindowClose = nullptr;
    QStackedWidget* stack = nullptr;
    QFrame* panTabs = nullptr;
    QTabWidget* pgcTabs = nullptr;
    // imlMenuImages: 0 inactive, 1 active.
    QIcon imlMenuImages[2];

    static QString projectId();

public slots:
    // "종료" (F12), also called by a hosted screen's close button: asks the
    // active screen to close.
    virtual void mmuMenuWindowCloseClick();
    // Keep the design's name for the same thing.
    void closeActiveScreen() { mmuMenuWindowCloseClick(); }
    // Bytes from the RFID reader (comRF15693RxChar).
    void rfidDataReceived(const QByteArray& data);

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void openRfidPort();
    void startListening();
    void messengerReceived(int id, const QStringList& texts);
    void removeTab(int index);
    void tellLauncher();

    int m_programCount = 10;
    int m_rfidPort = 0;
    bool m_showOnStart = false;
    QStringList m_permitted;
    QList<QAction*> m_windowItems;
    QString m_rfidBuffer;
    QString m_launcherClass = QStringLiteral("TfrmTrellis");
    QString m_messengerName;
    LocalMessenger* m_messenger = nullptr;
    bool m_created = false;
};
