/*
 * Answers questions about a laid-out page by scanning its items in paint order: by text, by
 * position or by element name. Nothing is cached, so changes made through items() show at once.
 */
#include "PageModel.h"
#include <algorithm>

QStringList Page::texts() const
{
    QStringList out;
    for (const PageItem& it : m_items)
        if (it.kind == PageItem::Kind::Text)
            out.append(it.text);
    return out;
}

bool Page::contains(const QString& text) const
{
    return std::any_of(m_items.cbegin(), m_items.cend(), [&](const PageItem& it) {
        return it.kind == PageItem::Kind::Text && it.text == text;
    });
}

QString Page::textAt(const QPointF& mm) const
{
    // Backwards, because the item painted last lies on top.
    for (auto it = m_items.crbegin(); it != m_items.crend(); ++it)
        if (it->kind == PageItem::Kind::Text && it->rect.contains(mm))
            return it->text;
    return QString();
}

QString Page::lineAt(double yMm) const
{
    QVector<const PageItem*> hits;
    // The bottom edge is excluded: where two rows touch, that height belongs to the lower one
    // alone.
    for (const PageItem& it : m_items)
        if (it.kind == PageItem::Kind::Text && !it.text.isEmpty() && it.rect.top() <= yMm
            && yMm < it.rect.bottom())
            hits.append(&it);
    // Stable, so texts with the same left edge keep their paint order.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const PageItem* a, const PageItem* b) { return a->rect.left() < b->rect.left(); });
    QStringList parts;
    for (const PageItem* it : hits)
        parts.append(it->text);
    return parts.join(u' ');
}

const PageItem* Page::find(const QString& name, int n) const
{
    // n counts down on matching names only: n = 1 gives the second match.
    for (const PageItem& it : m_items)
        if (it.name == name && n-- == 0)
            return &it;
    return nullptr;
}

QString Page::textOf(const QString& name, int n) const
{
    // Counts text items only, so n may pick another item than find() does.
    for (const PageItem& it : m_items)
        if (it.kind == PageItem::Kind::Text && it.name == name && n-- == 0)
            return it.text;
    return QString();
}

int Page::countOf(const QString& name) const
{
    return int(std::count_if(m_items.cbegin(), m_items.cend(), [&](const PageItem& it) { return it.name == name; }));
}

Page& PageModel::addPage(const QSizeF& sizeMm)
{
    // The returned reference holds only until the next page is added, which may move the pages.
    m_pages.append(Page(sizeMm));
    return m_pages.last();
}
