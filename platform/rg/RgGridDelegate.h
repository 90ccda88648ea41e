#pragma once

#include <QStyledItemDelegate>

class RgGrid;

// Paints RgGrid cells (colours, block marks, grey row line, focus
// rectangle) and makes their editors: RgCodeCombo for pick lists,
// RgMaskEdit for masked columns, a QLineEdit otherwise. Its event filter on
// the editor hands the grid keys (Up/Down, Enter, Tab, Esc, Ctrl+Del,
// Ctrl+arrows) to the grid before the editor can eat them.
class RgGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit RgGridDelegate(RgGrid* grid);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    RgGrid* m_grid;
};
