#pragma once

#include "ColumnSpec.h"

#include <QVector>
#include <QWidget>

class QHeaderView;

// The footer row under a grid's cells, one cell per column lined up with
// the horizontal header (it follows resizing, moving and scrolling through
// the header's positions). RgGrid places it in the bottom viewport margin
// and fills the texts; on its own it only paints.
class FooterBar : public QWidget
{
    Q_OBJECT

public:
    FooterBar(QHeaderView* header, QWidget* parent);

    void setColumnCount(int count);
    int columnCount() const { return int(m_texts.size()); }
    void setText(int column, const QString& text);
    QString text(int column) const;
    void setKind(int column, FooterKind kind);
    void setAlignment(int column, Qt::Alignment alignment);
    // Text colour of computed (Sum) cells.
    void setSumColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QHeaderView* m_header;
    QVector<QString> m_texts;
    QVector<FooterKind> m_kinds;
    QVector<Qt::Alignment> m_alignments;
    QColor m_sumColor = Qt::blue;
};
