/*
 * Paints the cells of a grid and carries an edit from cell to editor and back. Colours, block
 * marks and current row are read from the grid on each paint, so the delegate keeps no state
 * beyond its grid pointer. createEditor picks a widget from the column's ColumnSpec and registers
 * it with the grid; setEditorData and setModelData then move plain text under Qt::EditRole,
 * telling the editors apart by cast. Key events on an open editor are offered to the grid first,
 * the rest go to the Qt base class.
 */
#include "RgGridDelegate.h"

#include "RgCodeCombo.h"
#include "RgGrid.h"
#include "RgMaskEdit.h"
#include "RgTableModel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

RgGridDelegate::RgGridDelegate(RgGrid* grid)
    : QStyledItemDelegate(grid)
    , m_grid(grid)
{
}

void RgGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const int row = index.row();
    const int column = index.column();
    const QPalette& pal = opt.palette;

    // Colours are layered and the later one wins: model background or Base, current row,
    // drawCellHook, block mark. A foreground role of the model arrives through the palette's Text,
    // which initStyleOption sets.
    QColor bg = opt.backgroundBrush.style() != Qt::NoBrush ? opt.backgroundBrush.color() : pal.color(QPalette::Base);
    QColor fg = pal.color(QPalette::Text);
    const bool current = row == m_grid->currentRow();
    if (current && m_grid->highlightCurrentRow()) {
        // The Active group is named explicitly so the current row looks the same when the grid
        // loses focus.
        bg = m_grid->currentRowBackground().isValid() ? m_grid->currentRowBackground()
                                                      : pal.color(QPalette::Active, QPalette::Highlight);
        fg = m_grid->currentRowForeground().isValid() ? m_grid->currentRowForeground()
                                                      : pal.color(QPalette::Active, QPalette::HighlightedText);
    }
    if (m_grid->drawCellHook)
        m_grid->drawCellHook(row, column, current, fg, bg);
    if (m_grid->isInBlock(row, column)) {
        bg = pal.color(QPalette::Active, QPalette::Highlight);
        fg = pal.color(QPalette::Active, QPalette::HighlightedText);
    }

    painter->save();
    const QRect r = opt.rect;
    painter->fillRect(r, bg);
    const QRect textRect = r.adjusted(4, 0, -4, -1);
    painter->setFont(opt.font);
    painter->setPen(fg);
    const QString text = opt.fontMetrics.elidedText(opt.text, Qt::ElideRight, textRect.width());
    painter->drawText(textRect, int(opt.displayAlignment | Qt::AlignVCenter), text);

    painter->setPen(m_grid->lineColor());
    painter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());

    if (index == m_grid->currentIndex() && (opt.state & QStyle::State_HasFocus)) {
        QPen pen(fg);
        pen.setStyle(Qt::DotLine);
        painter->setPen(pen);
        // A one-pixel pen paints one pixel beyond the rectangle's size. In a cell 18 high the
        // frame ends on pixel row 16, leaving row 17 to the grey line.
        painter->drawRect(r.adjusted(0, 0, -1, -2));
    }
    painter->restore();
}

QWidget* RgGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const RgTableModel* model = m_grid->gridModel();
    // A null editor makes the view open none.
    if (!model || index.column() >= model->columnCount())
        return nullptr;
    const ColumnSpec& colSpec = model->column(index.column());
    const Qt::Alignment align = (colSpec.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
    QWidget* editor = nullptr;
    if (colSpec.isPickList()) {
        auto* combo = new RgCodeCombo(parent);
        combo->setItems(colSpec.items, colSpec.values);
        // the cell shows the new name at once; the row is posted later
        connect(combo, &QComboBox::activated, this, [this, combo] { emit const_cast<RgGridDelegate*>(this)->commitData(combo); });
        editor = combo;
    } else if (!colSpec.inputMask.isEmpty()) {
        auto* edit = new RgMaskEdit(colSpec.inputMask, parent);
        edit->setFrame(false);
        edit->setAlignment(align);
        editor = edit;
    } else {
        auto* edit = new QLineEdit(parent);
        edit->setFrame(false);
        edit->setAlignment(align);
        editor = edit;
    }
    editor->setAutoFillBackground(true);
    // The grid needs the widget and its index to commit or close the edit itself.
    m_grid->editorCreated(editor, index);
    return editor;
}

void RgGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QString text = index.data(Qt::EditRole).toString();
    if (auto* combo = qobject_cast<RgCodeCombo*>(editor)) {
        // RgMaskEdit is a QLineEdit too, so it must be tested before the plain line edit, here and
        // in setModelData.
        combo->setValue(text);
    } else if (auto* mask = qobject_cast<RgMaskEdit*>(editor)) {
        // Equal text is not set again, since setText would drop the selection, the undo history
        // and the cursor position.
        if (mask->value() != text)
            mask->setValue(text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        if (edit->text() != text)
            edit->setText(text);
    }
}

void RgGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    QString text;
    if (auto* combo = qobject_cast<RgCodeCombo*>(editor))
        text = combo->value();
    else if (auto* mask = qobject_cast<RgMaskEdit*>(editor))
        text = mask->isBlank() ? QString() : mask->value(); // an untouched date stays an empty cell
    else if (auto* edit = qobject_cast<QLineEdit*>(editor))
        text = edit->text();
    else
        return;
    const QString old = index.data(Qt::EditRole).toString();
    // Opening and leaving a cell unchanged causes no setData call.
    if (old != text)
        model->setData(index, text, Qt::EditRole);
}

void RgGridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // The bottom pixel row stays free for the row line drawn by paint().
    editor->setGeometry(option.rect.adjusted(0, 0, 0, -1));
}

bool RgGridDelegate::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        // Grid keys first: the editor would take Up/Down (combo),
        // Ctrl+Left/Right (line edit) and Enter/Tab/Esc for itself.
        return m_grid->editorKeyPress(static_cast<QKeyEvent*>(event));
    }
    if (event->type() == QEvent::KeyRelease)
        return m_grid->editorKeyRelease(static_cast<QKeyEvent*>(event));
    // The base commits and closes the editor on focus loss, so other events must still reach it.
    return QStyledItemDelegate::eventFilter(object, event);
}
