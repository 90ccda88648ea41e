/*
 * Holds the row handling that record editor screens share, and the layout of their entry panel.
 * Leaving a row, adding one and saving pass through TfrmRecordEditor, which deals with blank rows
 * and calls CheckRecordRow before handing over to TfrmHZI000. TfrmDayRecords adds a working day: a
 * search stores it in WorkDate, and saving sends that stored day. RecordBody fills a panel line by
 * line, with m_row and m_pair marking the next free place, and wants finish() as its last call.
 */
#include "RecordRows.h"
#include "HZI000.h"
#include "SimKeys.h"
#include "HotkeyMenu.h"
#include "rg/MemGridModel.h"
#include "rg/RgGrid.h"
#include "rg/RgGridDelegate.h"
#include "rg/RgNumEdit.h"
#include "rg/RgMaskEdit.h"
#include <QBoxLayout>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QFrame>
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVariant>

namespace records {

// Cuts whatever goes beyond maxChars off the end, even when the typing was in the middle.
// setPlainText fires textChanged again; that inner call finds the text at its limit and returns,
// so it doesn't loop.
void limitMemo(QPlainTextEdit* memo, int maxChars)
{
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo, maxChars] {
        const QString text = memo->toPlainText();
        if (text.size() <= maxChars)
            return;
        // Read before setPlainText, which sends the cursor to the start. With a limit of 5 and the
        // cursor at 7 it lands on 5, the end of the shortened text.
        const int at = qMin(memo->textCursor().position(), maxChars);
        memo->setPlainText(text.left(maxChars));
        QTextCursor c = memo->textCursor();
        c.setPosition(at);
        memo->setTextCursor(c);
    });
}

QString shownMemo(QString stored)
{
    // Pairs go first: replacing single '\r' before them would turn "a\r\nb" into "a\n\nb", with an
    // extra empty line.
    stored.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    stored.replace(u'\r', u'\n');
    return stored;
}


namespace {
// A focused child counts as its parent, null entries are skipped, and with no focus at all the
// answer is false.
bool focusIsOn(std::initializer_list<const QWidget*> widgets)
{
    const QWidget* f = QApplication::focusWidget();
    for (const QWidget* w : widgets)
        if (f && w && (f == w || w->isAncestorOf(f)))
            return true;
    return false;
}

// Paints like every grid cell, with the number masked.
class MaskedIdDelegate : public RgGridDelegate {
public:
    using RgGridDelegate::RgGridDelegate;
    // Only the painted text is masked; the model keeps the value as it was loaded.
    QString displayText(const QVariant& value, const QLocale&) const override
    {
        return maskedIdNo(value.toString());
    }
};
} // namespace

// True means the row exit needs nothing more. That holds when the focus has gone to cancel, delete
// or save, when there is no current row, and when the row is blank, which is dropped here.
bool rowExitHandled(TfrmHZI000& screen)
{
    if (focusIsOn({screen.bbtCancel, screen.bbtDelete, screen.bbtSave}))
        return true;
    MemGridModel* mem = screen.rgrGrid->memModel();
    const int row = screen.rgrGrid->currentRow();
    if (row < 0 || row >= mem->rowCount())
        return true;
    if (!screen.IsBlankRow(row))
        return false;
    // Cleared before the removal, so that anything the removal sets off finds no pending change
    // for a row that is going away.
    screen.Modified = false;
    mem->removeRow(row);
    return true;
}

bool onBlankRow(const TfrmHZI000& screen)
{
    const int row = screen.rgrGrid->currentRow();
    return row >= 0 && screen.IsBlankRow(row);
}

// Does nothing while the grid has rows. The body is cleared before the new row is appended, and
// the keys are enabled before the focus moves past the grid into the first field.
void offerEmptyRow(TfrmHZI000& screen)
{
    if (screen.rgrGrid->memModel()->rowCount() > 0)
        return;
    screen.ClearBody();
    screen.rgrGrid->appendRow();
    screen.EnableKeys(true);
    screen.ShowRow();
    if (QWidget* w = nextTabStop(screen.rgrGrid))
        w->setFocus(Qt::TabFocusReason);
}

// Long texts then show their beginning. The edit with the focus is left alone, or the caret would
// jump under the user's hands.
void showEditsFromStart(TfrmHZI000& screen)
{
    if (!screen.panBody)
        return;
    for (QLineEdit* e : screen.panBody->findChildren<QLineEdit*>())
        if (!e->hasFocus())
            e->setCursorPosition(0);
}

QString maskedIdNo(const QString& idNo)
{
    QString digits;
    for (const QChar c : idNo)
        if (c.isDigit())
            digits.append(c);
    // Up to seven digits nothing is hidden: "9001" stays as it is, "9001011" becomes "900101-1".
    if (digits.size() <= 7)
        return digits.size() <= 6 ? digits : digits.left(6) + u'-' + digits.mid(6);
    // One star per digit after the seventh: 13 digits give 13 - 7 = 6, so "900101-1234567" shows
    // as "900101-1******".
    return digits.left(6) + u'-' + digits.mid(6, 1) + QString(digits.size() - 7, u'*');
}

void maskIdColumn(RgGrid* grid, int column)
{
    // The grid is the delegate's parent because a Qt view does not take ownership of its
    // delegates.
    grid->setItemDelegateForColumn(column, new MaskedIdDelegate(grid));
}

// Each pair takes two grid columns, caption at 2p and control at 2p + 1. Only the control columns
// stretch: 1 and 3 for two pairs.
RecordBody::RecordBody(QWidget* panel, int pairs) : m_panel(panel), m_grid(new QGridLayout(panel)), m_pairs(pairs)
{
    m_grid->setContentsMargins(8, 8, 8, 8);
    m_grid->setHorizontalSpacing(6);
    m_grid->setVerticalSpacing(4);
    for (int p = 0; p < pairs; ++p)
        m_grid->setColumnStretch(2 * p + 1, 1);
}

// A wide control gets a line to itself: with two pairs it starts in column 1 and spans 3. Setting
// m_pair to m_pairs marks the line full, so the next control opens a new one. The label's name
// swaps the three-letter prefix, "edtName" giving "lblName", so names need such a prefix.
void RecordBody::place(QWidget* control, const QString& name, const QString& title, const QString& caption, bool wide)
{
    if (wide || m_pair >= m_pairs)
        newLine();
    control->setObjectName(name);
    control->setProperty("hint", title);
    auto* label = new QLabel(caption.isEmpty() ? title : caption, m_panel);
    label->setObjectName(QStringLiteral("lbl") + name.mid(3));
    label->setBuddy(control);
    m_grid->addWidget(label, m_row, 2 * m_pair);
    m_grid->addWidget(control, m_row, 2 * m_pair + 1, 1, wide ? 2 * m_pairs - 1 : 1);
    m_pair = wide ? m_pairs : m_pair + 1;
}

void RecordBody::addLine(QWidget* widget)
{
    newLine();
    m_grid->addWidget(widget, m_row, 0, 1, 2 * m_pairs);
    m_pair = m_pairs;
}

void RecordBody::addCell(QWidget* widget)
{
    if (m_pair >= m_pairs)
        newLine();
    m_grid->addWidget(widget, m_row, 2 * m_pair, 1, 2);
    ++m_pair;
}

// Moves down only if the current line holds something, so calling it twice leaves no empty row.
void RecordBody::newLine()
{
    if (m_pair > 0)
        ++m_row;
    m_pair = 0;
}

// The first unused row takes the spare height and keeps the lines together at the top.
void RecordBody::finish()
{
    newLine();
    m_grid->setRowStretch(m_row, 1);
}

} // namespace records

void TfrmRecordEditor::rgrGridRowExit()
{
    if (records::rowExitHandled(*this))
        return;
    QString message;
    CheckRecordRow(message);
    TfrmHZI000::rgrGridRowExit();
}

void TfrmRecordEditor::bbtAddClick()
{
    // Adding from a blank row is ignored, so repeated presses don't pile up blank rows.
    if (records::onBlankRow(*this))
        return;
    QString message;
    CheckRecordRow(message);
    TfrmHZI000::bbtAddClick();
}

void TfrmRecordEditor::bbtSaveClick()
{
    // An empty grid has no row to check but is still saved, for instance after its rows were
    // removed.
    if (rgrGrid->memModel()->rowCount() > 0) {
        QString message;
        CheckRecordRow(message);
    }
    TfrmHZI000::bbtSaveClick();
    records::offerEmptyRow(*this);
}

// Accepts every row. The callers here go on once it returns, so an override stops them only by
// throwing.
bool TfrmRecordEditor::CheckRecordRow(QString& message) const
{
    message.clear();
    return true;
}

TfrmDayRecords::TfrmDayRecords(QWidget* parent, const QString& dateParam, const QString& procDateParam)
    : TfrmRecordEditor(parent), m_dateParam(dateParam), m_procDateParam(procDateParam)
{
}

// Creates the mdtWorkDate that bbtSearchClick reads, so it has to run before the first search. The
// caller places the returned frame in its layout.
QFrame* TfrmDayRecords::DateSearch(const QString& caption)
{
    auto* panSearch = new QFrame(this);
    panSearch->setObjectName(QStringLiteral("panSearch"));
    auto* search = new QHBoxLayout(panSearch);
    search->setContentsMargins(6, 4, 6, 4);
    search->setSpacing(4);
    lblWorkDate = new QLabel(caption, panSearch);
    lblWorkDate->setObjectName(QStringLiteral("lblWorkDate"));
    mdtWorkDate = new RgMaskEdit(QStringLiteral("9999-99-99;0; "), panSearch);
    mdtWorkDate->setObjectName(QStringLiteral("mdtWorkDate"));
    mdtWorkDate->setFixedWidth(90);
    lblWorkDate->setBuddy(mdtWorkDate);
    wlbYoil = new RgLabel(panSearch);
    wlbYoil->setObjectName(QStringLiteral("wlbYoil"));
    wlbYoil->setMinimumSize(60, 22);
    wlbYoil->setFrameShape(QFrame::Panel);
    wlbYoil->setFrameShadow(QFrame::Sunken);
    wlbYoil->setAlignment(Qt::AlignCenter);
    search->addWidget(lblWorkDate);
    search->addWidget(mdtWorkDate);
    search->addWidget(wlbYoil);
    search->addStretch(1);
    return panSearch;
}

void TfrmDayRecords::bbtSearchClick()
{
    SetStatusMsg(QString());
    checkButton(bbtSearch);
    // Kept apart from the edit: a date typed after the search must not move the rows shown to
    // another day when they are saved.
    WorkDate = mdtWorkDate->value();
    qryQuery.setParam(m_dateParam, WorkDate);
    TfrmHZI000::bbtSearchClick();
}

void TfrmDayRecords::ShowRow()
{
    // The base fills the edits first; setting their text leaves each cursor at the end.
    TfrmHZI000::ShowRow();
    records::showEditsFromStart(*this);
}

bool TfrmDayRecords::SaveData()
{
    prcSaveData.setParam(m_procDateParam, WorkDate);
    return TfrmHZI000::SaveData();
}
