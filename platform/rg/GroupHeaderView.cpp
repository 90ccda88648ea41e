/*
 * Draws a horizontal header whose column groups get a title band in the upper half. The base class
 * paints the sections first, with paintSection pushing grouped ones into the lower half, and
 * paintEvent then lays the bands over the free space. Groups are ranges of logical columns, while
 * positions on screen follow the visual order, so groupRect works out each band anew from the
 * sections. onSectionMoved keeps the columns of a group next to each other, which a single band
 * per group depends on.
 */
#include "GroupHeaderView.h"

#include <QPainter>
#include <QPaintEvent>

GroupHeaderView::GroupHeaderView(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignCenter);
    setMinimumSectionSize(1);
    connect(this, &QHeaderView::sectionMoved, this, &GroupHeaderView::onSectionMoved);
}

void GroupHeaderView::setGroups(const QList<HeaderGroup>& groups)
{
    m_groups = groups;
    // The height hint doubles or halves when groups appear or vanish, so the layout has to ask for
    // it again.
    updateGeometry();
    viewport()->update();
}

int GroupHeaderView::groupOf(int logical) const
{
    for (int g = 0; g < m_groups.size(); ++g) {
        const HeaderGroup& h = m_groups.at(g);
        // The range is half open: first 2 and span 3 hold columns 2, 3 and 4. If groups overlap,
        // the first in the list wins.
        if (logical >= h.first && logical < h.first + h.span)
            return g;
    }
    return -1;
}

void GroupHeaderView::setLevelHeight(int pixels)
{
    m_levelHeight = qMax(1, pixels);
    updateGeometry();
}

void GroupHeaderView::setTitleColors(const QColor& foreground, const QColor& background)
{
    QPalette p = palette();
    // A default-constructed palette supplies the fallback, so an invalid colour also undoes one
    // set by an earlier call.
    const QPalette def = QPalette();
    p.setColor(QPalette::ButtonText, foreground.isValid() ? foreground : def.color(QPalette::ButtonText));
    p.setColor(QPalette::Button, background.isValid() ? background : def.color(QPalette::Button));
    p.setColor(QPalette::Window, background.isValid() ? background : def.color(QPalette::Window));
    setPalette(p);
}

QSize GroupHeaderView::sizeHint() const
{
    QSize s = QHeaderView::sizeHint();
    s.setHeight(m_levelHeight * (m_groups.isEmpty() ? 1 : 2));
    return s;
}

QRect GroupHeaderView::groupRect(int group) const
{
    if (group < 0 || group >= m_groups.size())
        return QRect();
    const HeaderGroup& h = m_groups.at(group);
    int left = INT_MAX;
    int right = INT_MIN;
    // Minimum and maximum are taken because moved columns need not stand in logical order.
    // Sections at x 100 and 150, 50 and 60 wide, give a band from 100 to 210. With no visible
    // column left stays above right, which yields the empty rectangle.
    for (int l = h.first; l < h.first + h.span && l < count(); ++l) {
        if (isSectionHidden(l))
            continue;
        const int x = sectionViewportPosition(l);
        left = qMin(left, x);
        right = qMax(right, x + sectionSize(l));
    }
    if (left > right)
        return QRect();
    return QRect(left, 0, right - left, height() / 2);
}

void GroupHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (groupOf(logicalIndex) >= 0)
        QHeaderView::paintSection(painter, rect.adjusted(0, rect.height() / 2, 0, 0), logicalIndex);
    else
        QHeaderView::paintSection(painter, rect, logicalIndex);
}

void GroupHeaderView::paintEvent(QPaintEvent* e)
{
    QHeaderView::paintEvent(e);
    if (m_groups.isEmpty())
        return;
    // Opened only after the base class has finished painting, since a band spans several sections
    // and would be painted over by them.
    QPainter p(viewport());
    for (int g = 0; g < m_groups.size(); ++g) {
        const QRect r = groupRect(g);
        if (r.isEmpty() || !r.intersects(e->rect()))
            continue;
        QStyleOptionHeader opt;
        initStyleOption(&opt);
        opt.rect = r;
        opt.section = m_groups.at(g).first;
        opt.text = m_groups.at(g).title;
        opt.textAlignment = Qt::AlignCenter;
        opt.position = QStyleOptionHeader::OnlyOneSection;
        opt.sortIndicator = QStyleOptionHeader::None;
        opt.state |= QStyle::State_Raised;
        if (isEnabled())
            opt.state |= QStyle::State_Enabled;
        style()->drawControl(QStyle::CE_Header, &opt, &p, this);
    }
}

bool GroupHeaderView::groupsContiguous() const
{
    for (const HeaderGroup& h : m_groups) {
        int lo = INT_MAX;
        int hi = INT_MIN;
        int n = 0;
        for (int l = h.first; l < h.first + h.span && l < count(); ++l) {
            const int v = visualIndex(l);
            lo = qMin(lo, v);
            hi = qMax(hi, v);
            ++n;
        }
        // Visual positions 3, 4 and 5 span 3 places for 3 columns and pass; 3, 4 and 6 span 4 and
        // fail. Hidden columns count as well, as they keep a visual index.
        if (n > 0 && hi - lo + 1 != n)
            return false;
    }
    return true;
}

void GroupHeaderView::onSectionMoved(int, int oldVisual, int newVisual)
{
    // moveSection emits sectionMoved again, and the flag keeps that nested call from reacting. An
    // ungrouped column dropped inside a group is sent back too.
    if (m_undoingMove || groupsContiguous())
        return;
    m_undoingMove = true;
    moveSection(newVisual, oldVisual);
    m_undoingMove = false;
}
