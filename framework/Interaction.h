#pragma once
#include <QString>
#include <QStringList>
#include <memory>

class QDialog;
class QWidget;
class TfrmZZI000;
class PageModel;
struct PrintOptions;

// Everything that asks the person at the desk something goes through here,
// so tests can answer from a script and unattended runs can log instead.
class Interaction {
public:
    virtual ~Interaction() = default;
    virtual void info(const QString& text) = 0;          // MsgInfo
    virtual void error(const QString& text) = 0;         // MsgError, MsgAlert, the standard handler
    virtual bool yesNo(const QString& text) = 0;         // MsgYesNo, MsgConfirm
    virtual bool confirmDlg(const QString& text) = 0;    // MsgConfirmDlg
    virtual int execDialog(QDialog& dlg) = 0;            // every modal dialog
    virtual int execModalScreen(TfrmZZI000& screen) = 0; // a screen shown modally in its own window
    virtual QString saveFileName(QWidget* parent, const QString& preset, const QString& filter) = 0;
    virtual void openWithShell(const QString& path) = 0;
    virtual bool startProcess(const QString& program, const QStringList& args) = 0;
    virtual void preview(const PageModel& pages) = 0;                        // modal preview
    virtual bool print(const PageModel& pages, const PrintOptions& options) = 0;
};

Interaction& interaction();
// Replaces the hook; returns the previous one (tests put it back).
std::unique_ptr<Interaction> setInteraction(std::unique_ptr<Interaction> hook);

// The hook of the program: real boxes captioned with the application title.
class QtInteraction : public Interaction {
public:
    void info(const QString& text) override;
    void error(const QString& text) override;
    bool yesNo(const QString& text) override;
    bool confirmDlg(const QString& text) override;
    int execDialog(QDialog& dlg) override;
    int execModalScreen(TfrmZZI000& screen) override;
    QString saveFileName(QWidget* parent, const QString& preset, const QString& filter) override;
    void openWithShell(const QString& path) override;
    bool startProcess(const QString& program, const QStringList& args) override;
    void preview(const PageModel& pages) override;
    bool print(const PageModel& pages, const PrintOptions& options) override;
};

// Unattended runs (GOLF_MESSAGE_LOG): each box takes its default button
// unseen and is appended to the log as "<KIND>\t<text>" ("-": standard error).
class MessageLogInteraction : public QtInteraction {
public:
    explicit MessageLogInteraction(const QString& logFile);
    void info(const QString& text) override;
    void error(const QString& text) override;
    bool yesNo(const QString& text) override;
    bool confirmDlg(const QString& text) override;

    // One log line: "\r" and "\n" written as the two characters "\r", "\n".
    static QString logLine(const QString& kind, const QString& text);

private:
    void append(const QString& kind, const QString& text);
    QString m_file;
};

// Picks the hook from the environment: GOLF_MESSAGE_LOG set → the log, else Qt boxes.
std::unique_ptr<Interaction> defaultInteraction();

// Texts keep "\r" as written; a box shows it as a line break.
QString displayText(const QString& text);
