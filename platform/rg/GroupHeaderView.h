#pragma once

#include <QHeaderView>
#include <QList>
#include <QString>

struct HeaderGroup
{
    int first = 0; // first logical column
    int span = 1; // number of columns
    QString title;
};

// Horizontal header with one level of column groups: a group's title is
// painted as a band over its columns, the column titles below it; columns
// outside groups use the full height. With groups the header is twice the
// row height. Columns can be moved, but only within their group: a move
// that would split a group is undone.
class GroupHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    explicit GroupHeaderView(QWidget* parent = nullptr);

    void setGroups(const QList<HeaderGroup>& groups);
    QList<HeaderGroup> groups() const { return m_groups; }
    bool hasGroups() const { return !m_groups.isEmpty(); }
    // Index into groups() of the group holding a logical column, or -1.
    int groupOf(int logical) const;
    // The band's rectangle in viewport coordinates (empty when all its
    // columns are hidden).
    QRect groupRect(int group) const;

    // Height of one header level (21 pixels).
    void setLevelHeight(int pixels);
    int levelHeight() const { return m_levelHeight; }

    // Invalid colours = the style's.
    void setTitleColors(const QColor& foreground, const QColor& background);

    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void paintEvent(QPaintEvent* e) override;

private:
    bool groupsContiguous() const;
    void onSectionMoved(int logical, int oldVisual, int newVisual);

    QList<HeaderGroup> m_groups;
    int m_levelHeight = 21;
    bool m_undoingMove = false;
};
