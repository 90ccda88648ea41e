#pragma once
#include "SqlQuery.h"
#include <QColor>
#include <QWidget>
#include <memory>

class HotkeyMenu;
class QAbstractButton;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace Ui {
class frmZZI000;
}

// Every hosted screen: button bar, status bar, the close protocol with the
// main window. Created by createForm(): constructor, adoptUi(), formCreate().
class TfrmZZI000 : public QWidget {
    Q_OBJECT
public:
    explicit TfrmZZI000(QWidget* parent = nullptr);
    ~TfrmZZI000() override;

    // Moves the screen's own containers (panSearch, panMain, panButtonsExtra)
    // into the skeleton; creates the ones a screen lacks.
    virtual void adoptUi();
    virtual void formCreate();

    virtual void FormResize();
    // Sets canClose; a hosted screen refuses and asks the main window to
    // remove its tab. Screens that may lose changes ask first, then call this.
    virtual void FormCloseQuery(bool& canClose);
    // Changes not saved yet: every close (its button, F12, the main window
    // shutting down, a standalone window's close) asks before they are lost.
    virtual bool HasUnsavedChanges() const { return false; }
    virtual void bbtCloseClick();
    virtual void edtEnter(QWidget* control);
    virtual void edtExit(QWidget* control);

    void SetStatusMsg(const QString& text);
    QString statusMsg() const;
    QString statusPanel(int i) const;

    bool isHosted() const { return parentWidget() != nullptr; }
    QString programCode() const { return objectName().mid(3); }

    // A screen shown modally in a window of its own, ended by setModalResult().
    int showModal();
    void setModalResult(int result);
    int modalResult() const { return m_modalResult; }

    // A control's focus colour: grey when read-only, else the given colour.
    // A plain combo shows it on its face too (white there: the style's face).
    static void ColorFocus(QWidget* control, const QColor& color);
    // Around the enter and exit handlers of the bases: a control left still
    // in the colour it got on entering loses it, whatever the screen's exit
    // handler did, so that only the focused control shows the focus.
    static void focusEntered(QWidget* control);
    static void focusLeft(QWidget* control);
    static const QColor clInfoBk;

    // Queries closed by the close protocol (qryQuery is registered).
    void registerQuery(SqlQuery* q) { m_queries.append(q); }

    SqlQuery qryQuery;
    HotkeyMenu* popHotkey = nullptr;
    QFrame* panMain = nullptr;
    QFrame* panButtons = nullptr;
    QFrame* stbMessage = nullptr;
    QPushButton* bbtClose = nullptr;

signals:
    void modalFinished(int result);

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

    // Connects a button's click to a handler run under guard().
    void onClick(QAbstractButton* button, std::function<void()> handler);
    // Adds a button of a base to the button bar, left of the close button.
    void addBarButton(QWidget* button);
    // The screen's panSearch (or a new one) at the top, with the base's search button at its end.
    QFrame* adoptSearchPanel(QPushButton* searchButton);
    // Enter moves on like Tab; focus colours (opt-out: property "noBaseFilter").
    void installBaseFilter(QWidget* container);
    virtual bool enterMovesOn(QWidget* from);

    QVBoxLayout* rootLayout() const;
    QHBoxLayout* buttonLayout() const;
    QLabel* panel(int i) const;

private:
    void readRole();

    std::unique_ptr<Ui::frmZZI000> ui;
    QList<SqlQuery*> m_queries;
    int m_modalResult = 0;
    int m_barButtons = 0;
};
