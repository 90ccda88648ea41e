/*
 * Paints a row of footer cells under the sections of a header view. The setters fill lists indexed
 * by logical column and ask for a repaint; paintEvent combines them with the header's current
 * positions, so no geometry is stored. The bar does not listen to the header itself: after a
 * resize or scroll the repaint has to be triggered from outside. The header must stay alive as
 * long as the bar can be painted.
 */
#include "FooterBar.h"

#include <QHeaderView>
#include <QPainter>

FooterBar::FooterBar(QHeaderView* header, QWidget* parent)
    : QWidget(parent)
    , m_header(header)
{
    setAutoFillBackground(false);
}

void FooterBar::setColumnCount(int count)
{
    // The three lists change size together, because paintEvent checks a column against m_texts
    // only. New columns start as None and stay unpainted until setKind changes that.
    m_texts.resize(count);
    m_kinds.resize(count, FooterKind::None);
    m_alignments.resize(count, Qt::AlignLeft);
    update();
}

void FooterBar::setText(int column, const QString& text)
{
    if (column < 0 || column >= m_texts.size() || m_texts.at(column) == text)
        return;
    m_texts[column] = text;
    update();
}

QString FooterBar::text(int column) const
{
    return column >= 0 && column < m_texts.size() ? m_texts.at(column) : QString();
}

void FooterBar::setKind(int column, FooterKind kind)
{
    if (column >= 0 && column < m_kinds.size())
        m_kinds[column] = kind;
    update();
}

void FooterBar::setAlignment(int column, Qt::Alignment alignment)
{
    if (column >= 0 && column < m_alignments.size())
        m_alignments[column] = alignment;
    update();
}

void FooterBar::setSumColor(const QColor& color)
{
    m_sumColor = color;
    update();
}

void FooterBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPalette& pal = palette();
    p.fillRect(rect(), pal.color(QPalette::Button));
    p.setPen(pal.color(QPalette::Mid));
    p.drawLine(0, 0, width(), 0);
    // The header may have more or fewer sections than the bar has columns; only those known to
    // both are drawn.
    const int n = qMin(int(m_texts.size()), m_header->count());
    for (int c = 0; c < n; ++c) {
        if (m_header->isSectionHidden(c) || m_kinds.at(c) == FooterKind::None)
            continue;
        const int x = m_header->sectionViewportPosition(c);
        const int w = m_header->sectionSize(c);
        if (x + w < 0 || x > width())
            continue;
        // A section at x 100, 80 wide, in a bar 20 high gives a cell from x 101 to 178 and y 2 to
        // 18, clear of the line along the top.
        const QRect cellRect(x + 1, 2, w - 2, height() - 3);
        // a sunken cell, like the footer cells of the original grids
        p.fillRect(cellRect, pal.color(QPalette::Base));
        p.setPen(pal.color(QPalette::Dark));
        p.drawLine(cellRect.topLeft(), cellRect.topRight());
        p.drawLine(cellRect.topLeft(), cellRect.bottomLeft());
        p.setPen(pal.color(QPalette::Light));
        p.drawLine(cellRect.bottomLeft(), cellRect.bottomRight());
        p.drawLine(cellRect.topRight(), cellRect.bottomRight());
        p.setPen(m_kinds.at(c) == FooterKind::Sum ? m_sumColor : pal.color(QPalette::Text));
        const QRect textRect = cellRect.adjusted(3, 0, -3, 0);
        const QString t = p.fontMetrics().elidedText(m_texts.at(c), Qt::ElideRight, textRect.width());
        // Sums go to the right whatever setAlignment was given. For other kinds the vertical bits
        // are masked out so that they cannot clash with AlignVCenter below.
        const Qt::Alignment a = m_kinds.at(c) == FooterKind::Sum ? Qt::Alignment(Qt::AlignRight)
                                                                 : (m_alignments.at(c) & Qt::AlignHorizontal_Mask);
        p.drawText(textRect, int(a | Qt::AlignVCenter), t);
    }
}
