/*
 * Switches an input screen between searching and editing by enabling one group of controls and
 * disabling the other. Search, save and cancel clear the status line and check their button first;
 * search then enters edit mode and cancel returns to search mode. Clicks and hotkeys call the same
 * virtual handlers, so an override serves both. The constructor makes the buttons, adoptUi()
 * places them, and formCreate() sets the first mode.
 */
#include "ZZI010.h"
#include "HotkeyMenu.h"
#include "SimKeys.h"
#include "ui_ZZI010.h"
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QFrame>
#include <QPushButton>
#include <QTabWidget>

TfrmZZI010::TfrmZZI010(QWidget* parent) : TfrmZZI000(parent), ui(std::make_unique<Ui::frmZZI010>())
{
    ui->setupUi(this);
    // uic's setupUi() names a form only while its name is empty, so clearing it leaves the name
    // free for a derived screen's own setupUi().
    setObjectName(QString());
    bbtSearch = ui->bbtSearch;
    bbtSave = ui->bbtSave;
    bbtCancel = ui->bbtCancel;
    onClick(bbtSearch, [this] { bbtSearchClick(); });
    onClick(bbtSave, [this] { bbtSaveClick(); });
    onClick(bbtCancel, [this] { bbtCancelClick(); });
    popHotkey->add(QStringLiteral("popHotkeySearch"), QStringLiteral("조회"), Qt::Key_F3, [this] { bbtSearchClick(); });
    popHotkey->add(QStringLiteral("popHotkeySave"), QStringLiteral("저장"), Qt::Key_F2, [this] { bbtSaveClick(); });
    popHotkey->add(QStringLiteral("popHotkeyCancel"), QStringLiteral("취소"), Qt::Key_F8, [this] { bbtCancelClick(); });
}

TfrmZZI010::~TfrmZZI010() = default;

void TfrmZZI010::adoptUi()
{
    TfrmZZI000::adoptUi();
    panSearch = adoptSearchPanel(bbtSearch);
    addBarButton(bbtSave);
    addBarButton(bbtCancel);
}

void TfrmZZI010::formCreate()
{
    TfrmZZI000::formCreate();
    installBaseFilter(panSearch);
    SetSearchMode(true);
}

void TfrmZZI010::bbtSearchClick()
{
    SetStatusMsg(QString());
    checkButton(bbtSearch);
    EnterEditMode();
}

void TfrmZZI010::bbtSaveClick()
{
    SetStatusMsg(QString());
    checkButton(bbtSave);
}

void TfrmZZI010::bbtCancelClick()
{
    SetStatusMsg(QString());
    checkButton(bbtCancel);
    SetSearchMode(true);
}

namespace {
// Named controls only: never a composite's own parts (viewports, headers,
// a combo's editor) and never plain labels.
bool isModeControl(const QWidget* w)
{
    const QString name = w->objectName();
    if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || qobject_cast<const QLabel*>(w))
        return false;
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w)
           || qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
           || qobject_cast<const QFrame*>(w) || qobject_cast<const QGroupBox*>(w)
           || qobject_cast<const QTabWidget*>(w);
}
} // namespace

void TfrmZZI010::SetSearchMode(bool on)
{
    m_searchMode = on;
    const QList<QWidget*> all = findChildren<QWidget*>();
    for (QWidget* w : all) {
        if (!isModeControl(w) || w == stbMessage || stbMessage->isAncestorOf(w))
            continue;
        // In search mode a field in panMain is disabled and one in panSearch enabled; edit mode
        // swaps them.
        const bool working = panMain->isAncestorOf(w) || w->parentWidget() == panButtons;
        w->setEnabled(working ? !on : on);
    }
    // The loop turns a named control off in one of the two modes. A disabled panel would disable
    // its children too, so these three are put back on.
    bbtClose->setEnabled(true);
    panMain->setEnabled(true);
    panButtons->setEnabled(true);
    // formCreate() can run before the screen is shown; focus is left alone then.
    if (on && isVisible())
        focusNextTabStop(panSearch);
}

void TfrmZZI010::EnterEditMode()
{
    SetSearchMode(false);
    panMain->setFocusPolicy(Qt::ClickFocus);
    panMain->setFocus();
}
