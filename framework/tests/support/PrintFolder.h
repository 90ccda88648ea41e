#pragma once
// Boxes and dialogs answered from a script while every print goes out the
// program's own way (QtInteraction::print) into a print folder of the
// test's own: what a desk without a printer finds there, file by file.
#include "Interaction.h"
#include "report/ReportOutput.h"
#include "support/ScriptedInteraction.h"
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

class PrintFolderScope {
public:
    PrintFolderScope()
        : m_hadFolder(qEnvironmentVariableIsSet(kVariable)), m_oldFolder(qgetenv(kVariable)),
          m_script(new Script), m_previous(setInteraction(std::unique_ptr<Interaction>(m_script)))
    {
        qputenv(kVariable, folder().toLocal8Bit());
    }
    ~PrintFolderScope()
    {
        if (m_hadFolder)
            qputenv(kVariable, m_oldFolder);
        else
            qunsetenv(kVariable);
        setInteraction(std::move(m_previous));
    }
    PrintFolderScope(const PrintFolderScope&) = delete;
    PrintFolderScope& operator=(const PrintFolderScope&) = delete;

    ScriptedInteraction* operator->() { return m_script; }
    // What the program's print reported as failed (its error boxes).
    QStringList failures() const { return m_script->failures; }

    QString folder() const { return m_dir.filePath(QStringLiteral("prints")); }
    // The files of the folder in name order, which is the order they printed in.
    QStringList files() const
    {
        return QDir(folder()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    }
    // A file's text as an independent reader sees it (pdftotext, poppler-utils);
    // "(no pdftotext)" when the tool is missing.
    QString text(const QString& file) const
    {
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (tool.isEmpty())
            return QStringLiteral("(no pdftotext)");
        QProcess p;
        p.start(tool, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QDir(folder()).filePath(file), QStringLiteral("-")});
        if (!p.waitForFinished(60000) || p.exitCode() != 0)
            return QStringLiteral("(pdftotext failed)");
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // The texts of all files, in print order, each with its blanks and line breaks taken out.
    QStringList compactTexts() const
    {
        QStringList out;
        for (const QString& f : files())
            out << text(f).remove(QRegularExpression(QStringLiteral("\\s+")));
        return out;
    }

private:
    static constexpr const char* kVariable = "GOLF_PRINT_TO_PDF";

    struct Script : ScriptedInteraction {
        QStringList failures;
        bool print(const PageModel& pages, const PrintOptions& options) override
        {
            ScriptedInteraction::print(pages, options);
            // the program's own hook, its error box caught instead of shown
            struct Program : QtInteraction {
                QStringList* failures = nullptr;
                void error(const QString& text) override { failures->append(text); }
            } program;
            program.failures = &failures;
            return program.print(pages, options);
        }
    };

    QTemporaryDir m_dir;
    bool m_hadFolder;
    QByteArray m_oldFolder;
    Script* m_script;
    std::unique_ptr<Interaction> m_previous;
};
