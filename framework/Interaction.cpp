/*
 * Puts messages, questions, dialogs, file choice, printing and program starts behind one
 * replaceable object. Callers reach it through interaction(), which creates it on first use and
 * keeps it in hookSlot(); setInteraction() swaps it. QtInteraction shows real boxes through box(),
 * which also hands the activation back afterwards, while MessageLogInteraction replaces the four
 * message methods with log lines and inherits the rest.
 */
#include "Interaction.h"
#include "Runtime.h"
#include "ZZI000.h"
#include "report/PageModel.h"
#include "report/ReportOutput.h"
#include "report/ReportPreviewDialog.h"
#include <QEventLoop>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QUrl>
#include <cstdio>

namespace {
std::unique_ptr<Interaction>& hookSlot()
{
    static std::unique_ptr<Interaction> hook;
    return hook;
}

QWidget* boxParent()
{
    return QApplication::activeWindow();
}

// When a box closes, the activation comes back to the window under it, and
// with it the focus to that window's control: the one that had it, or the
// field the refusal named before the box. The desktop may hand it to no
// window at all, and the clerk's next key would go nowhere.
class FocusComesBack {
public:
    FocusComesBack() : m_window(QApplication::activeWindow()) {}
    ~FocusComesBack()
    {
        // Activation is requested only when the old window still exists, is visible and is not
        // active, and when no other modal window is open that would block it.
        QWidget* modal = QApplication::activeModalWidget();
        if (m_window && m_window->isVisible() && QApplication::activeWindow() != m_window
            && (!modal || modal == m_window))
            m_window->activateWindow();
    }

private:
    QPointer<QWidget> m_window;
};

QMessageBox::StandardButton box(QMessageBox::Icon icon, const QString& caption, const QString& text,
                                QMessageBox::StandardButtons buttons, QMessageBox::StandardButton def)
{
    // Declared before the message box so that it is destroyed after it: the box is gone when the
    // window is activated again.
    FocusComesBack back;
    QMessageBox mb(icon, caption, displayText(text), buttons, boxParent());
    mb.setDefaultButton(def);
    return static_cast<QMessageBox::StandardButton>(mb.exec());
}
} // namespace

QString displayText(const QString& text)
{
    QString t = text;
    // The pair goes first, otherwise a CR LF would become two line breaks.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    return t;
}

Interaction& interaction()
{
    auto& h = hookSlot();
    // The environment is read at the first use, or the first after a null hook was set, not at
    // program start.
    if (!h)
        h = defaultInteraction();
    return *h;
}

// The result is null when no hook was in place yet; setting null makes the next interaction()
// build the default one.
std::unique_ptr<Interaction> setInteraction(std::unique_ptr<Interaction> hook)
{
    auto old = std::move(hookSlot());
    hookSlot() = std::move(hook);
    return old;
}

std::unique_ptr<Interaction> defaultInteraction()
{
    const QString log = qEnvironmentVariable("GOLF_MESSAGE_LOG");
    if (!log.isEmpty())
        return std::make_unique<MessageLogInteraction>(log);
    return std::make_unique<QtInteraction>();
}

void QtInteraction::info(const QString& text)
{
    box(QMessageBox::Information, gAppTitle, text, QMessageBox::Ok, QMessageBox::Ok);
}

void QtInteraction::error(const QString& text)
{
    box(QMessageBox::Critical, gAppTitle, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool QtInteraction::yesNo(const QString& text)
{
    return box(QMessageBox::Question, gAppTitle, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
           == QMessageBox::Yes;
}

bool QtInteraction::confirmDlg(const QString& text)
{
    return box(QMessageBox::Question, gAppTitle, text, QMessageBox::Yes | QMessageBox::No,
               QMessageBox::Yes)
           == QMessageBox::Yes;
}

int QtInteraction::execDialog(QDialog& dlg)
{
    return dlg.exec();
}

// Blocks in a local event loop until the screen emits modalFinished. The screen is hidden, not
// destroyed, so its result can still be read and the caller keeps it.
int QtInteraction::execModalScreen(TfrmZZI000& screen)
{
    QEventLoop loop;
    QObject::connect(&screen, &TfrmZZI000::modalFinished, &loop, &QEventLoop::quit);
    // Qt ignores a change of modality on a visible window, so it is set before show().
    screen.setWindowModality(Qt::ApplicationModal);
    screen.show();
    loop.exec();
    screen.hide();
    return screen.modalResult();
}

QString QtInteraction::saveFileName(QWidget* parent, const QString& preset, const QString& filter)
{
    // Empty when the dialog is cancelled.
    return QFileDialog::getSaveFileName(parent, QString(), preset, filter, nullptr,
                                        QFileDialog::DontUseNativeDialog);
}

void QtInteraction::openWithShell(const QString& path)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool QtInteraction::startProcess(const QString& program, const QStringList& args)
{
    // Detached from our handles: a service outlives the desk, and would keep
    // its caller's output open (a pipe would not end) and write into it. No
    // input; its output and errors go to <program's base name>.log beside it.
    QProcess p;
    p.setProgram(program);
    p.setArguments(args);
    p.setStandardInputFile(QProcess::nullDevice());
    const QFileInfo file(program);
    // Only the last suffix is dropped: "a.b.exe" logs to "a.b.log" in the same directory.
    const QString log = file.absolutePath() + u'/' + file.completeBaseName() + QStringLiteral(".log");
    QFile probe(log);
    // Opening for append creates the log if needed and keeps its content; where it cannot be
    // opened, the output goes to the null device instead.
    const QString out = probe.open(QIODevice::WriteOnly | QIODevice::Append) ? log : QProcess::nullDevice();
    probe.close();
    p.setStandardOutputFile(out, QIODevice::Append);
    p.setStandardErrorFile(out, QIODevice::Append);
    // True tells only that the process started, not how it ended.
    return p.startDetached();
}

MessageLogInteraction::MessageLogInteraction(const QString& logFile) : m_file(logFile) {}

QString MessageLogInteraction::logLine(const QString& kind, const QString& text)
{
    QString t = text;
    t.replace(u'\r', QStringLiteral("\\r"));
    t.replace(u'\n', QStringLiteral("\\n"));
    return kind + u'\t' + t;
}

// The file is opened and closed for each message, so no handle stays open between them; if it
// cannot be opened, the message is dropped.
void MessageLogInteraction::append(const QString& kind, const QString& text)
{
    if (m_file == QLatin1String("-")) {
        std::fprintf(stderr, "%s\n", logLine(kind, text).toUtf8().constData());
        return;
    }
    QFile f(m_file);
    if (f.open(QIODevice::WriteOnly | QIODevice::Append))
        f.write((logLine(kind, text) + u'\n').toUtf8());
}

void MessageLogInteraction::info(const QString& text) { append(QStringLiteral("INFO"), text); }
void MessageLogInteraction::error(const QString& text) { append(QStringLiteral("ERROR"), text); }

bool MessageLogInteraction::yesNo(const QString& text)
{
    append(QStringLiteral("YESNO"), text);
    return true;  // Yes is the default button
}

bool MessageLogInteraction::confirmDlg(const QString& text)
{
    append(QStringLiteral("CONFIRM"), text);
    return true;
}

void QtInteraction::preview(const PageModel& pages)
{
    ReportPreviewDialog dlg(pages, boxParent());
    dlg.exec();
}

bool QtInteraction::print(const PageModel& pages, const PrintOptions& options)
{
    // printPages() itself honours the print folder, as the preview's button does
    QString error;
    if (!printPages(pages, options, &error)) {
        // The local string hides the method of the same name, hence this->; the call is virtual,
        // so a logging hook records the failure instead of showing a box.
        this->error(error.isEmpty() ? QStringLiteral("출력할 수 없습니다.") : error);
        return false;
    }
    return true;
}
