#pragma once
#include <QBrush>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QPen>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVector>

// One thing to draw on a page. Coordinates and pen widths are millimetres
// from the paper's top-left corner; fonts carry a point size.
struct PageItem {
    enum class Kind { Text, Line, Rect, Ellipse, Image };

    Kind kind = Kind::Text;
    QString name;           // the element it came from (a label's fill and frame: name + ".fill", ".frame")
    QRectF rect;            // text box, shape, image box
    QLineF line;            // lines only
    QString text;
    QFont font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = false;
    QColor color = Qt::black;   // text
    QPen pen = Qt::NoPen;       // lines and shapes; width in mm
    QBrush brush;               // shapes
    QImage image;
    bool keepAspect = true;
};

class Page {
public:
    Page() = default;
    explicit Page(const QSizeF& sizeMm) : m_size(sizeMm) {}

    QSizeF size() const { return m_size; }
    const QVector<PageItem>& items() const { return m_items; }
    QVector<PageItem>& items() { return m_items; }
    void add(const PageItem& item) { m_items.append(item); }

    // Every text in paint order.
    QStringList texts() const;
    // Some text item reads exactly this.
    bool contains(const QString& text) const;
    // The text painted last whose box holds the point (mm); empty when none.
    QString textAt(const QPointF& mm) const;
    // Texts whose box crosses the height y (mm), left to right, joined by one blank.
    QString lineAt(double yMm) const;
    // The n-th item printed for an element on this page (detail labels repeat).
    const PageItem* find(const QString& name, int n = 0) const;
    QString textOf(const QString& name, int n = 0) const;
    int countOf(const QString& name) const;

private:
    QSizeF m_size;
    QVector<PageItem> m_items;
};

// A prepared report: the pages as they print, independent of any device.
class PageModel {
public:
    int pageCount() const { return int(m_pages.size()); }
    bool isEmpty() const { return m_pages.isEmpty(); }
    const Page& page(int i) const { return m_pages.at(i); }
    Page& page(int i) { return m_pages[i]; }
    const QVector<Page>& pages() const { return m_pages; }
    Page& addPage(const QSizeF& sizeMm);

    // Print job and PDF title.
    const QString& documentName() const { return m_documentName; }
    void setDocumentName(const QString& name) { m_documentName = name; }
    // The layout the pages came from ("HAR033"): layouts that share a print
    // job name still tell their files apart.
    const QString& layoutName() const { return m_layoutName; }
    void setLayoutName(const QString& name) { m_layoutName = name; }

private:
    QVector<Page> m_pages;
    QString m_documentName;
    QString m_layoutName;
};
