/*
 * Gives a dialog its button bar, hotkeys, focus colours and one-time loading. The constructor ties
 * buttons and hotkeys to the same virtual handlers, so overrides in derived dialogs serve both.
 * adoptUi() has to come before formCreate(), because the latter installs the event filter on the
 * fields inside panMain. After that showEvent() calls firstShow() once, and eventFilter() passes
 * focus changes to edtEnter() and edtExit().
 */
#include "ZZH000.h"
#include "Errors.h"
#include "ButtonKeys.h"
#include "FocusKeeper.h"
#include "FormSupport.h"
#include "HotkeyMenu.h"
#include "Interaction.h"
#include "ZZI000.h"
#include "ui_ZZH000.h"
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <utility>

TfrmZZH000::TfrmZZH000(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmZZH000>())
{
    ui->setupUi(this);
    // setupUi() names the form only when its name is empty; clearing it lets the derived form's
    // setupUi() set its own, from which programCode() drops the first three characters.
    setObjectName(QString());
    panButtons = ui->panButtons;
    bbtOK = ui->bbtOK;
    bbtClose = ui->bbtClose;
    popHotkey = new HotkeyMenu(this);
    keepFocusInForm(this);
    pressFocusedButtonOnEnter();
    onClick(bbtOK, [this] { bbtOKClick(); });
    onClick(bbtClose, [this] { bbtCloseClick(); });
    popHotkey->add(QStringLiteral("popHotkeyOK"), QStringLiteral("확인"), Qt::Key_F10, [this] { bbtOKClick(); });
    popHotkey->add(QStringLiteral("popHotkeyClose"), QStringLiteral("종료"), Qt::Key_F12, [this] { bbtCloseClick(); });
}

TfrmZZH000::~TfrmZZH000() = default;

QVBoxLayout* TfrmZZH000::rootLayout() const { return ui->layRoot; }

void TfrmZZH000::onClick(QAbstractButton* button, std::function<void()> handler)
{
    connect(button, &QAbstractButton::clicked, this, [handler = std::move(handler)] { guard(handler); });
}

void TfrmZZH000::addBarButton(QWidget* button)
{
    button->setParent(panButtons);
    // The running index keeps added buttons in call order, ahead of the items already in the
    // layout.
    ui->layButtons->insertWidget(m_barButtons++, button);
}

void TfrmZZH000::adoptUi()
{
    panMain = adoptPanel(this, QStringLiteral("panMain"));
    ui->layRoot->insertWidget(0, panMain, 1);
    adoptExtraButtons(this, [this](QWidget* w) { addBarButton(w); });
}

void TfrmZZH000::formCreate()
{
    applyPixelSizes(this);
    // Qt makes every push button of a dialog a default candidate; only OK is one here.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
    bbtOK->setDefault(true);
    installBaseFilter(panMain);
}

void TfrmZZH000::bbtOKClick()
{
    checkButton(bbtOK);
    accept();
}

void TfrmZZH000::bbtCloseClick()
{
    checkButton(bbtClose);
    // The qualified call matters: this class's own reject() leads back here, so a virtual call
    // would recurse without end.
    QDialog::reject();
}

void TfrmZZH000::reject()
{
    guard([this] { bbtCloseClick(); });
}

void TfrmZZH000::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The flag is set before firstShow() runs, so a load that fails is not repeated on the next
    // show.
    if (std::exchange(m_shown, true))
        return;
    guard([this] { firstShow(); });
    // Typing goes into the first field; Qt would take the first tab stop,
    // which is the bar's close button (the bases' widgets come first).
    focusFirstField(this, panButtons);
}

int TfrmZZH000::showModal()
{
    return interaction().execDialog(*this);
}

void TfrmZZH000::edtEnter(QWidget* control)
{
    TfrmZZI000::ColorFocus(control, TfrmZZI000::clInfoBk);
}

void TfrmZZH000::edtExit(QWidget* control)
{
    TfrmZZI000::ColorFocus(control, Qt::white);
}

void TfrmZZH000::installBaseFilter(QWidget* container)
{
    if (!container)
        return;
    QList<QWidget*> all = container->findChildren<QWidget*>();
    // findChildren() leaves out the container itself, which may be a field too.
    all.prepend(container);
    for (QWidget* w : all) {
        // Unnamed widgets and Qt's internal ones, such as the line edit inside a spin box, get no
        // filter.
        if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))
            || w->property("noBaseFilter").toBool())
            continue;
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w)
            || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w))
            w->installEventFilter(this);
    }
}

bool TfrmZZH000::eventFilter(QObject* watched, QEvent* e)
{
    if (auto* w = qobject_cast<QWidget*>(watched)) {
        if (e->type() == QEvent::FocusIn) {
            guard([&] { edtEnter(w); });
            // Has to follow edtEnter(), so that the colour remembered is the one that handler
            // painted.
            TfrmZZI000::focusEntered(w);
        } else if (e->type() == QEvent::FocusOut) {
            guard([&] { edtExit(w); });
            TfrmZZI000::focusLeft(w);
        }
    }
    return QDialog::eventFilter(watched, e);
}
