/*
 * Plays the user for code that asks through the Interaction hook. The expect and on calls queue
 * steps in m_steps, and each box, dialog or file name request goes through take(), which compares
 * it with the step at m_next and hands that step back for its answer. Mismatches gather in
 * m_problems, and problems() adds the steps still waiting. Shell calls, processes, previews and
 * prints bypass the queue and are simply recorded. ScriptScope must be alive while the code under
 * test asks.
 */
#include "ScriptedInteraction.h"
#include "WaitCursor.h"
#include <QCursor>
#include <QGuiApplication>

namespace {
bool underWaitCursor()
{
    if (!hasGuiCursor())
        return false;
    // Null when no override cursor is set, which counts as the normal cursor.
    const QCursor* c = QGuiApplication::overrideCursor();
    return c && (c->shape() == Qt::WaitCursor || c->shape() == Qt::BusyCursor);
}
}  // namespace
#include "ZZI000.h"

ScriptedInteraction& ScriptedInteraction::expectInfo(const QString& text)
{
    m_steps.append({QStringLiteral("info"), text});
    return *this;
}

ScriptedInteraction& ScriptedInteraction::expectError(const QString& text)
{
    m_steps.append({QStringLiteral("error"), text});
    return *this;
}

ScriptedInteraction& ScriptedInteraction::expectYesNo(const QString& text, bool answer)
{
    m_steps.append({QStringLiteral("yesno"), text, answer});
    return *this;
}

ScriptedInteraction& ScriptedInteraction::expectConfirmDlg(const QString& text, bool answer)
{
    m_steps.append({QStringLiteral("confirm"), text, answer});
    return *this;
}

ScriptedInteraction& ScriptedInteraction::onDialog(const QString& objectName, std::function<int(QDialog&)> fn)
{
    Step s{QStringLiteral("dialog"), objectName};
    s.dialog = std::move(fn);
    m_steps.append(s);
    return *this;
}

ScriptedInteraction& ScriptedInteraction::onScreen(const QString& objectName, std::function<int(TfrmZZI000&)> fn)
{
    Step s{QStringLiteral("screen"), objectName};
    s.screen = std::move(fn);
    m_steps.append(s);
    return *this;
}

ScriptedInteraction& ScriptedInteraction::expectSaveFileName(const QString& answer)
{
    // The text stays empty because take() does not compare it for a save: the step accepts
    // whatever preset the caller offers.
    Step s{QStringLiteral("save"), QString()};
    s.saveAnswer = answer;
    m_steps.append(s);
    return *this;
}

ScriptedInteraction& ScriptedInteraction::allow(const QString& kind)
{
    m_allowed.append(kind);
    return *this;
}

// Looks at one step and leaves it in place on a mismatch. With info "A" then error "B" queued, an
// early "B" is a problem and m_next stays 0; "A" then matches, and problems() reports that "B"
// never came. The returned pointer points into m_steps, so it holds until that list changes.
const ScriptedInteraction::Step* ScriptedInteraction::take(const QString& kind, const QString& text)
{
    m_transcript.append({kind, text, underWaitCursor()});
    if (m_next < m_steps.size()) {
        const Step& s = m_steps[m_next];
        if (s.kind == kind && (s.text == text || kind == QLatin1String("save"))) {
            // Moves on before the callback runs, so a box opened from inside a dialog's callback
            // is matched against the following step.
            ++m_next;
            return &s;
        }
    }
    // Allowing a kind silences the problem but supplies no answer: the caller still gets null and
    // falls back to No, Rejected, 0 or an empty name.
    if (!m_allowed.contains(kind))
        m_problems.append(QStringLiteral("unexpected %1: \"%2\"").arg(kind, text));
    return nullptr;
}

void ScriptedInteraction::info(const QString& text) { take(QStringLiteral("info"), text); }
void ScriptedInteraction::error(const QString& text) { take(QStringLiteral("error"), text); }

bool ScriptedInteraction::yesNo(const QString& text)
{
    const Step* s = take(QStringLiteral("yesno"), text);
    return s && s->answer;
}

bool ScriptedInteraction::confirmDlg(const QString& text)
{
    const Step* s = take(QStringLiteral("confirm"), text);
    return s && s->answer;
}

int ScriptedInteraction::execDialog(QDialog& dlg)
{
    const Step* s = take(QStringLiteral("dialog"), dlg.objectName());
    if (!s || !s->dialog)
        return QDialog::Rejected;
    const int result = s->dialog(dlg);
    // Callers may read dlg.result() instead of the return value, so both must agree.
    dlg.setResult(result);
    return result;
}

int ScriptedInteraction::execModalScreen(TfrmZZI000& screen)
{
    const Step* s = take(QStringLiteral("screen"), screen.objectName());
    if (!s || !s->screen)
        return 0;
    const int result = s->screen(screen);
    screen.setModalResult(result);
    return result;
}

QString ScriptedInteraction::saveFileName(QWidget*, const QString& preset, const QString&)
{
    const Step* s = take(QStringLiteral("save"), preset);
    return s ? s->saveAnswer : QString();
}

void ScriptedInteraction::openWithShell(const QString& path)
{
    m_transcript.append({QStringLiteral("open"), path});
}

bool ScriptedInteraction::startProcess(const QString& program, const QStringList& args)
{
    // Arguments are joined with single spaces, so "a" with the one argument "b c" reads the same
    // as with "b" and "c".
    m_transcript.append({QStringLiteral("process"), program + u' ' + args.join(u' ')});
    return true;
}

QStringList ScriptedInteraction::texts(const QString& kind) const
{
    QStringList out;
    for (const Shown& s : m_transcript)
        if (s.kind == kind)
            out.append(s.text);
    return out;
}

QString ScriptedInteraction::problems() const
{
    // Works on a copy, so asking repeatedly does not pile up the unmet steps.
    QStringList all = m_problems;
    for (int i = m_next; i < m_steps.size(); ++i)
        all.append(QStringLiteral("expected %1 never came: \"%2\"").arg(m_steps[i].kind, m_steps[i].text));
    return all.join(u'\n');
}

ScriptScope::ScriptScope()
{
    auto script = std::make_unique<ScriptedInteraction>();
    // Taken before the move below gives the script away; the pointer is good while the script
    // stays installed. Nested scopes must end in reverse order to restore the right hook.
    m_script = script.get();
    m_previous = setInteraction(std::move(script));
}

ScriptScope::~ScriptScope()
{
    setInteraction(std::move(m_previous));
}

void ScriptedInteraction::preview(const PageModel& pages)
{
    // The transcript text is the page count, such as "3"; the pages themselves go to m_previews in
    // the same order.
    m_transcript.append({QStringLiteral("preview"), QString::number(pages.pageCount())});
    m_previews.append(pages);
}

bool ScriptedInteraction::print(const PageModel& pages, const PrintOptions&)
{
    m_transcript.append({QStringLiteral("print"), QString::number(pages.pageCount())});
    m_prints.append(pages);
    return true;
}
