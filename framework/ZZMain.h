#pragma once
#include <QMainWindow>
#include <QStringList>

class QMenu;
class QStackedWidget;
class QTabWidget;
class QFrame;
class QWidget;

// The framework's main window: the menu built once from the database and the
// employee's rights, one tab per open program.
class TfrmZZMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmZZMain(QWidget* parent = nullptr);
    ~TfrmZZMain() override;

    virtual void formCreate();

    void LoadSettings();
    void BuildMenu();
    bool OpenProgram(const QString& caption, const QString& code);
    // The program's screen for a code, or nullptr when it has none.
    virtual QWidget* createProgram(const QString& code);

    int programCount() const { return m_programCount; }
    int rfidPort() const { return m_rfidPort; }
    // Program codes the menu offers, in menu order.
    const QStringList& permittedPrograms() const { return m_permitted; }
    bool showOnStart() const { return m_showOnStart; }

    QMenu* mmuMenuWindow = nullptr;
    QStackedWidget* stack = nullptr;
    QFrame* panTabs = nullptr;
    QTabWidget* pgcTabs = nullptr;

    static QString projectId();

private:
    int m_programCount = 10;
    int m_rfidPort = 0;
    bool m_showOnStart = false;
    QStringList m_permitted;
};
