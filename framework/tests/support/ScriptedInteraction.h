#pragma once
#include "Interaction.h"
#include "report/PageModel.h"
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TfrmZZI000;

// Answers message boxes and dialogs from a script, in order, and records
// what was shown. An unexpected box is recorded, answered No / rejected and
// makes verify() fail, as does an expectation never met.
class ScriptedInteraction : public Interaction {
public:
    struct Shown {
        QString kind;   // "info", "error", "yesno", "confirm", "dialog", "save", "open", "process"
        QString text;
        // The hourglass was up while the box was shown (a box must come with the normal cursor).
        bool underWaitCursor = false;
    };

    ScriptedInteraction& expectInfo(const QString& text);
    ScriptedInteraction& expectError(const QString& text);
    ScriptedInteraction& expectYesNo(const QString& text, bool answer);
    ScriptedInteraction& expectConfirmDlg(const QString& text, bool answer);
    // The callback gets the dialog created and filled by its caller; it returns the result code.
    ScriptedInteraction& onDialog(const QString& objectName, std::function<int(QDialog&)> fn);
    // A screen shown modally: the callback drives it and returns its modal result.
    ScriptedInteraction& onScreen(const QString& objectName, std::function<int(TfrmZZI000&)> fn);
    ScriptedInteraction& expectSaveFileName(const QString& answer);
    // Any box of a kind may come, any number of times, and is only recorded.
    ScriptedInteraction& allow(const QString& kind);

    void info(const QString& text) override;
    void error(const QString& text) override;
    bool yesNo(const QString& text) override;
    bool confirmDlg(const QString& text) override;
    int execDialog(QDialog& dlg) override;
    int execModalScreen(TfrmZZI000& screen) override;
    QString saveFileName(QWidget* parent, const QString& preset, const QString& filter) override;
    void openWithShell(const QString& path) override;
    bool startProcess(const QString& program, const QStringList& args) override;
    // Prints and previews are kept as page models.
    void preview(const PageModel& pages) override;
    bool print(const PageModel& pages, const PrintOptions& options) override;
    const QList<PageModel>& previews() const { return m_previews; }
    const QList<PageModel>& prints() const { return m_prints; }

    const QList<Shown>& transcript() const { return m_transcript; }
    QStringList texts(const QString& kind) const;
    // Empty when every expectation was met in order and nothing unexpected came.
    QString problems() const;
    bool verify() const { return problems().isEmpty(); }

private:
    struct Step {
        QString kind;
        QString text;
        bool answer = false;
        std::function<int(QDialog&)> dialog;
        std::function<int(TfrmZZI000&)> screen;
        QString saveAnswer;
    };
    const Step* take(const QString& kind, const QString& text);

    QList<Step> m_steps;
    int m_next = 0;
    QStringList m_allowed;
    QList<Shown> m_transcript;
    QList<PageModel> m_previews;
    QList<PageModel> m_prints;
    QStringList m_problems;
};

// Installs a script for the scope and puts the previous hook back.
class ScriptScope {
public:
    ScriptScope();
    ~ScriptScope();
    ScriptedInteraction& operator*() { return *m_script; }
    ScriptedInteraction* operator->() { return m_script; }

private:
    ScriptedInteraction* m_script;
    std::unique_ptr<Interaction> m_previous;
};
