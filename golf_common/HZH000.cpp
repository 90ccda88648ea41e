/*
 * Gives the golf search dialogs their grid colours and their Enter key handling. formCreate
 * recolours the grid once the base class has set it up, and firstShow queues FormActivate for
 * after the show. Key presses in the search panel's input fields pass through eventFilter to
 * edtKeyPress, which walks the tab order.
 */
#include "HZH000.h"
#include "Errors.h"
#include "SimKeys.h"
#include "rg/RgGrid.h"
#include "ui_HZH000.h"
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

const QColor TfrmHZH000::kSelectedRowColor = QColor(136, 136, 255);
const QColor TfrmHZH000::kTitleColor = QColor(102, 102, 255);
const QColor TfrmHZH000::kColumnColor = QColor(204, 204, 255);

TfrmHZH000::TfrmHZH000(QWidget* parent) : TfrmZZH020(parent), ui(std::make_unique<Ui::frmHZH000>())
{
    ui->setupUi(this);
    // setupUi names the widget only while its name is empty, so clearing it lets a derived
    // dialog's own setupUi set a name.
    setObjectName(QString());
}

TfrmHZH000::~TfrmHZH000() = default;

void TfrmHZH000::formCreate()
{
    TfrmZZH020::formCreate();
    rgrGrid->setCurrentRowColors(Qt::white, kSelectedRowColor);
    rgrGrid->setTitleColors(Qt::white, kTitleColor);
    QList<ColumnSpec> columns = rgrGrid->columns();
    for (ColumnSpec& c : columns)
        c.background = kColumnColor;
    // The loop changed a copy of the list; the colours reach the grid only by setting it again.
    rgrGrid->setColumns(columns);
    // Columns a dialog sets up later look the same.
    QPalette pal = rgrGrid->palette();
    pal.setColor(QPalette::Base, kColumnColor);
    pal.setColor(QPalette::Highlight, kSelectedRowColor);
    pal.setColor(QPalette::HighlightedText, Qt::white);
    rgrGrid->setPalette(pal);
}

void TfrmHZH000::firstShow()
{
    TfrmZZH020::firstShow();
    // after the show has finished, with the dialog active
    QTimer::singleShot(0, this, [this] { guard([this] { FormActivate(); }); });
}

bool TfrmHZH000::edtKeyPress(QWidget* control, QKeyEvent* e)
{
    if ((e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) || e->modifiers() != Qt::NoModifier)
        return false;
    QWidget* next = nextTabStop(control);
    // Buttons on the way are passed over, except the search button.
    for (int i = 0; next && next != bbtSearch && qobject_cast<QAbstractButton*>(next) && i < 100; ++i) {
        QWidget* after = nextTabStop(next);
        // Ends the walk at a dead end or after a full round. The limit of 100 stops a ring of
        // buttons that never comes back to control.
        if (after == next || after == control)
            break;
        next = after;
    }
    // With nowhere to go the key still counts as used, so Enter goes no further.
    if (!next || next == control)
        return true;
    // Focus moves before the click, so a search that sets the focus itself has the last word.
    next->setFocus(Qt::TabFocusReason);
    if (next == bbtSearch)
        bbtSearch->click();
    return true;
}

bool TfrmHZH000::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(watched);
        const bool searchField = w && panSearch && panSearch->isAncestorOf(w)
                                 && (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)
                                     || qobject_cast<QAbstractSpinBox*>(w));
        if (searchField) {
            // Stays false unless edtKeyPress took the key; the base filter then gets it.
            bool used = false;
            guard([&] { used = edtKeyPress(w, static_cast<QKeyEvent*>(e)); });
            if (used)
                return true;
        }
    }
    return TfrmZZH020::eventFilter(watched, e);
}
