/*
 * Turns a report definition and its records into pages of items placed in millimetres. prepare()
 * runs one Engine over a copy of the definition and shows the result to a watcher if one is set.
 * Inside, run() sends the detail and summary bands through placeFlowing(), which opens further
 * pages with startPage(); both put bands down with place(), which has emitLabel() turn labels into
 * items. These steps share the position m_y, the next record and the list of open page totals, so
 * order matters: totals and footers come last, once the pages are counted.
 */
#include "ReportEngine.h"
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace {
// Tolerance in millimetres for sums of band heights, so that a band that exactly fills the page is
// not pushed off it by rounding.
constexpr double kEps = 1e-6;
// Text is measured on a large font and scaled down: small pixel sizes are
// hinted and their widths do not scale with the size.
constexpr int kMeasurePixels = 100;
// A text set smaller to fit its box fills at most this share of it: a
// device rounds the font to whole pixels and may come out a little wider.
constexpr double kFitShare = 0.96;

// The longest beginning of a text that fits a width with "…" after it, cut
// between characters (never inside one) and without blanks before the "…".
QString elidedToWidth(const QFont& font, const QString& text, double widthMm)
{
    const QChar ellipsis(0x2026);
    // The places between characters inside the text, without its start and end: five plain letters
    // give 1, 2, 3, 4.
    QVector<int> cuts;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype at = finder.toNextBoundary(); at > 0 && at < text.size(); at = finder.toNextBoundary())
        cuts.append(int(at));
    // n is the number of characters kept; 0 leaves the mark alone.
    const auto cutAt = [&](int n) { return n == 0 ? QString(ellipsis) : text.left(cuts[n - 1]).trimmed() + ellipsis; };
    // the width grows with the beginning kept
    int fits = 0, tooWide = int(cuts.size()) + 1;
    // Halving search between a beginning that fits and one that does not. The two starting values
    // are not measured: the mark alone is returned even where it is wider than the box, and the
    // caller handles that. With four cuts the search starts from 0 and 5 and tries 2 first.
    while (tooWide - fits > 1) {
        const int n = (fits + tooWide) / 2;
        if (reportTextWidthMm(font, cutAt(n)) <= widthMm)
            fits = n;
        else
            tooWide = n;
    }
    return cutAt(fits);
}

// A page total printed before the number of pages is known: its items are
// built again in the second pass.
struct Pending {
    // The page index counts from 0; the items to replace are the count entries of that page from
    // index first on.
    int page;
    int first;
    int count;
    // A copy, as a later before-print hook may change the label in the band.
    std::shared_ptr<ReportElement> label;
    QPointF origin;
    QFont font;
};

// Lays out one report in one run. The model, the open totals and the positions build up in the
// members and are not reset, so another run needs a new Engine. Definition and data are held by
// reference and must outlive it.
class Engine {
public:
    Engine(ReportDefinition& def, const ReportDataset& data, const QDateTime& now)
        : m_def(def), m_data(data), m_now(now)
    {
    }

    PageModel run();

private:
    double mm(double v) const { return m_def.toMm(v); }
    QFont fontOf(const ReportLabel& l) const;
    bool runHook(ReportBand& band, int row);
    bool printsOnPage(const ReportBand& band, int page, int total) const;
    void startPage();
    void placeFlowing(ReportBand& band, int row);
    void place(ReportBand& band, int row, double y, int pageIndex, int total);
    QString textOf(const ReportLabel& l, int row, int pageNo, int total) const;
    void emitLabel(QVector<PageItem>& out, const ReportLabel& l, const QFont& font, const QPointF& origin,
                   const QString& text) const;

    ReportDefinition& m_def;
    const ReportDataset& m_data;
    QDateTime m_now;
    PageModel m_model;
    QVector<Pending> m_pending;
    // One entry per page: the last record flowed onto it, or the record that was next when the
    // page began. The footer prints with this record.
    QVector<int> m_lastRowOfPage;
    // Positions on the paper: m_bottom is where the bottom margin begins, m_limit how far down
    // flowing bands may reach.
    double m_top = 0, m_left = 0, m_bottom = 0, m_limit = 0;
    double m_y = 0;
    // Where the body of the current page starts, below its headers. While m_y is still here,
    // nothing has flowed onto the page.
    double m_flowStart = 0;
    int m_nextRow = -1;   // the record about to print, for bands above the details
};

// The nearest font wins: the label's own, then its band's, then the report's.
QFont Engine::fontOf(const ReportLabel& l) const
{
    if (l.font())
        return l.font()->toQFont();
    if (l.band() && l.band()->font())
        return l.band()->font()->toQFont();
    return m_def.font().toQFont();
}

// Tells whether a band prints for this record, after its hook had the chance to change it. A hook
// that returns false skips this one print. A hook that hides the band stops the later ones too,
// since the first test then fails before the hook is called.
bool Engine::runHook(ReportBand& band, int row)
{
    if (!band.isVisible())
        return false;
    if (band.beforePrint() && !band.beforePrint()(band, row))
        return false;
    return band.isVisible();
}

// Pages count from 0. A total of -1 means the pages are not counted yet, and the last-page test is
// then left out. Of three pages, the last is page 2.
bool Engine::printsOnPage(const ReportBand& band, int page, int total) const
{
    if (band.firstPageOnly() && page != 0)
        return false;
    if (band.lastPageOnly() && total >= 0 && page != total - 1)
        return false;
    return true;
}

void Engine::startPage()
{
    m_model.addPage(m_def.pageSize());
    // A starting value for a page that gets no flowing band; placeFlowing() replaces it.
    m_lastRowOfPage.append(m_nextRow);
    const int page = m_model.pageCount() - 1;
    m_y = m_top;
    // the page header stays on top; the title follows it on the first page
    for (BandKind kind : {BandKind::PageHeader, BandKind::Title, BandKind::ColumnHeader}) {
        ReportBand* band = m_def.bandOf(kind);
        // The hooks see the record about to print, so a column header can show a value of the
        // first record below it. A skipped band takes no room and the next one moves up.
        if (!band || !printsOnPage(*band, page, -1) || !runHook(*band, m_nextRow))
            continue;
        place(*band, m_nextRow, m_y, page, -1);
        m_y += mm(band->height());
    }
    m_flowStart = m_y;
}

// Prints a band below the previous one, on a new page if it does not fit. With a body from 30 to
// 270 mm, three bands of 80 mm end exactly at 270 and the fourth opens a page. The band's hook
// runs before those of the new page's headers.
void Engine::placeFlowing(ReportBand& band, int row)
{
    if (!runHook(band, row))
        return;
    // Read after the hook, which may have changed the height.
    const double h = mm(band.height());
    // A band taller than the whole body prints anyway on a page of its own.
    if (m_y + h > m_limit + kEps && m_y > m_flowStart + kEps)
        startPage();
    place(band, row, m_y, m_model.pageCount() - 1, -1);
    m_y += h;
    m_lastRowOfPage.last() = row;
}

QString Engine::textOf(const ReportLabel& l, int row, int pageNo, int total) const
{
    switch (l.source()) {
    case ReportLabel::Source::Text:
        return l.text();
    case ReportLabel::Source::Field:
        return applyNumberMask(m_data.value(row, l.field()), l.format());
    case ReportLabel::Source::Date:
        return m_now.toString(l.format().isEmpty() ? QStringLiteral("yyyy-MM-dd") : l.format());
    case ReportLabel::Source::Time:
        return m_now.toString(l.format().isEmpty() ? QStringLiteral("hh:mm:ss") : l.format());
    case ReportLabel::Source::DateTime:
        return m_now.toString(l.format().isEmpty() ? QStringLiteral("yyyy-MM-dd hh:mm:ss") : l.format());
    case ReportLabel::Source::PageNumber:
        return QString::number(pageNo);
    case ReportLabel::Source::PageTotal:
        // In the first pass the label is laid out without text, and place() notes it for the
        // second.
        return total < 0 ? QString() : QString::number(total);
    }
    return QString();
}

// Appends a label as an optional fill, its text and one line per framed edge. How many items there
// are and in which order depends on the label's settings, not on its text, so run() can build a
// page total again and replace its items one for one.
void Engine::emitLabel(QVector<PageItem>& out, const ReportLabel& l, const QFont& givenFont, const QPointF& origin,
                       const QString& givenText) const
{
    QFont font = givenFont;
    QString text = givenText;
    QRectF r(origin.x() + mm(l.left()), origin.y() + mm(l.top()), mm(l.width()), mm(l.height()));
    Qt::Alignment h = l.alignment() & Qt::AlignHorizontal_Mask;
    Qt::Alignment v = l.alignment() & Qt::AlignVertical_Mask;
    if (!v)
        v = Qt::AlignTop;
    if (l.autoSize()) {
        double w = reportTextWidthMm(font, text);
        const double band = mm(m_def.bandWidth());
        // Text wider than the whole band is scaled to the band: 250 mm at 10 pt in a band of 200
        // mm becomes 8 pt. It is measured again because the box takes the new width.
        if (l.keepInFrame() && w > band && font.pointSizeF() > 0) {
            font.setPointSizeF(font.pointSizeF() * band / w);
            w = reportTextWidthMm(font, text);
        }
        // The box grows or shrinks away from its anchor: a right-aligned label keeps its right
        // edge, a centred one its middle, others their left edge.
        if (h & Qt::AlignRight) {
            r.setLeft(r.right() - w);
        } else if (h & Qt::AlignHCenter) {
            // Taken before setLeft(), which moves the centre.
            const double c = r.center().x();
            r.setLeft(c - w / 2);
            r.setWidth(w);
        } else {
            r.setWidth(w);
        }
    } else if (r.width() > 0 && font.pointSizeF() > 0) {
        // a text wider than its box is set smaller, never over its neighbours;
        // a wrapped one where a word is longer than the box
        const double w = reportTextWidthMm(font, text, l.wordWrap() ? r.width() : 0);
        if (w > r.width()) {
            // Width grows in step with the font size: 10 pt text of 60 mm in a box of 50 mm gets
            // 10 * 50 * 0.96 / 60 = 8 pt.
            const double fitting = font.pointSizeF() * r.width() * kFitShare / w;
            // A free text stays legible: no smaller than its least size (a
            // font already smaller stays as it is), the rest cut off.
            const double least = std::min(font.pointSizeF(), l.minimumFontSize());
            if (!l.wordWrap() && fitting < least) {
                font.setPointSizeF(least);
                // Lines are shortened one by one, so a long line does not cost a short one its
                // end.
                QStringList lines = text.split(u'\n');
                for (QString& line : lines)
                    if (reportTextWidthMm(font, line) > r.width() * kFitShare)
                        line = elidedToWidth(font, line, r.width() * kFitShare);
                text = lines.join(u'\n');
                // a box too narrow even for the "…" alone: the mark smaller
                const double cut = reportTextWidthMm(font, text);
                // Scaled down from the least size, the one place where text ends up below it.
                if (cut > r.width())
                    font.setPointSizeF(least * r.width() * kFitShare / cut);
            } else {
                font.setPointSizeF(fitting);
            }
        }
    }
    // Positions are made for the fonts the layout names; a wider stand-in
    // would otherwise run past the margin, even off the paper.
    if (l.keepInFrame()) {
        // The right edge of the band on the paper. With the left margin at 10 and a band of 190
        // mm, a box from 150 to 210 moves to 140 to 200; one wider than the band is narrowed to
        // it.
        const double frameRight = origin.x() + mm(m_def.bandWidth());
        if (r.right() > frameRight) {
            r.moveRight(frameRight);
            if (r.left() < origin.x())
                r.setLeft(origin.x());
            // Anchored at the edge: a device whose glyphs come out a little
            // wider than measured still ends there.
            h = Qt::AlignRight;
        }
    }
    // Added before the text, as items are painted in list order and the fill would cover it
    // otherwise.
    if (l.background().isValid() && l.background().alpha() > 0) {
        PageItem fill;
        fill.kind = PageItem::Kind::Rect;
        fill.name = l.name() + QStringLiteral(".fill");
        fill.rect = r;
        fill.brush = QBrush(l.background());
        out.append(fill);
    }
    PageItem t;
    t.kind = PageItem::Kind::Text;
    t.name = l.name();
    t.rect = r;
    t.text = text;
    t.font = font;
    t.alignment = (h ? h : Qt::AlignLeft) | v;
    t.wordWrap = l.wordWrap();
    t.color = l.color();
    out.append(t);
    const Qt::Edges edges = l.frameEdges();
    // Taken from the final box, so the frame follows a label that was resized or moved above.
    const std::pair<Qt::Edge, QLineF> sides[] = {
        {Qt::TopEdge, QLineF(r.topLeft(), r.topRight())},
        {Qt::BottomEdge, QLineF(r.bottomLeft(), r.bottomRight())},
        {Qt::LeftEdge, QLineF(r.topLeft(), r.bottomLeft())},
        {Qt::RightEdge, QLineF(r.topRight(), r.bottomRight())},
    };
    for (const auto& [edge, line] : sides) {
        if (!(edges & edge))
            continue;
        PageItem f;
        f.kind = PageItem::Kind::Line;
        f.name = l.name() + QStringLiteral(".frame");
        f.line = line;
        f.rect = QRectF(line.p1(), line.p2()).normalized();
        f.pen = QPen(l.frameColor(), mm(l.frameWidth()));
        out.append(f);
    }
}

// Adds the band's visible elements to a page, its top at y, in the order the band holds them,
// which is also the order they are painted. Hooks must have run already. A total of -1 marks the
// first pass.
void Engine::place(ReportBand& band, int row, double y, int pageIndex, int total)
{
    Page& page = m_model.page(pageIndex);
    const QPointF origin(m_left, y);
    for (const auto& e : band.elements()) {
        if (!e->isVisible())
            continue;
        switch (e->kind()) {
        case ReportElement::Kind::Label: {
            const auto& l = static_cast<const ReportLabel&>(*e);
            const QFont font = fontOf(l);
            // The label's items begin here; the difference in size after emitLabel() is how many
            // it added.
            const int first = int(page.items().size());
            emitLabel(page.items(), l, font, origin, textOf(l, row, pageIndex + 1, total));
            // Footers are placed with a known total, so they leave nothing pending.
            if (l.source() == ReportLabel::Source::PageTotal && total < 0)
                m_pending.append({pageIndex, first, int(page.items().size()) - first,
                                  std::shared_ptr<ReportElement>(l.clone()), origin, font});
            break;
        }
        case ReportElement::Kind::Shape: {
            const auto& s = static_cast<const ReportShape&>(*e);
            PageItem it;
            it.kind = s.form() == ReportShape::Form::Ellipse ? PageItem::Kind::Ellipse : PageItem::Kind::Rect;
            it.name = s.name();
            it.rect = QRectF(origin.x() + mm(s.left()), origin.y() + mm(s.top()), mm(s.width()), mm(s.height()));
            it.pen = s.penStyle() == Qt::NoPen ? QPen(Qt::NoPen) : QPen(s.penColor(), mm(s.penWidth()), s.penStyle());
            it.brush = QBrush(s.brushColor(), s.brushStyle());
            page.add(it);
            break;
        }
        case ReportElement::Kind::Line: {
            const auto& l = static_cast<const ReportLine&>(*e);
            PageItem it;
            it.kind = PageItem::Kind::Line;
            it.name = l.name();
            it.line = QLineF(origin.x() + mm(l.x1()), origin.y() + mm(l.y1()), origin.x() + mm(l.x2()),
                             origin.y() + mm(l.y2()));
            it.rect = QRectF(it.line.p1(), it.line.p2()).normalized();
            it.pen = QPen(l.penColor(), mm(l.penWidth()), l.penStyle());
            page.add(it);
            break;
        }
        case ReportElement::Kind::Image: {
            const auto& im = static_cast<const ReportImage&>(*e);
            PageItem it;
            it.kind = PageItem::Kind::Image;
            it.name = im.name();
            it.rect = QRectF(origin.x() + mm(im.left()), origin.y() + mm(im.top()), mm(im.width()), mm(im.height()));
            it.image = im.image();
            it.keepAspect = im.keepAspect();
            page.add(it);
            break;
        }
        }
    }
}

// Runs both passes. The page model stays without pages if there are no records and the definition
// does not print empty reports.
PageModel Engine::run()
{
    m_model.setDocumentName(m_def.title());
    if (m_data.rows.isEmpty() && !m_def.printIfEmpty())
        return m_model;

    const QMarginsF margins = m_def.margins();
    m_top = margins.top();
    m_left = margins.left();
    // On paper 297 mm high with a bottom margin of 10 and a footer of 15, m_bottom is 287 and
    // m_limit 272.
    m_bottom = m_def.pageSize().height() - margins.bottom();
    ReportBand* footer = m_def.bandOf(BandKind::PageFooter);
    // Every page keeps room for the footer, also those that end up without one.
    m_limit = m_bottom - (footer && footer->isVisible() ? mm(footer->height()) : 0);

    const int rows = m_data.rowCount();
    // -1 stands for no record; the headers of an empty report print with it.
    m_nextRow = rows > 0 ? 0 : -1;
    startPage();
    if (ReportBand* detail = m_def.bandOf(BandKind::Detail)) {
        for (int r = 0; r < rows; ++r) {
            // Set before the band is placed, as startPage() hands it to the headers of a page this
            // record opens.
            m_nextRow = r;
            placeFlowing(*detail, r);
        }
    }
    // The summary, and the headers of a page it opens, print with the last record.
    m_nextRow = rows - 1;
    if (ReportBand* summary = m_def.bandOf(BandKind::Summary))
        placeFlowing(*summary, m_nextRow);

    // Counted after the summary, which may have opened one more page.
    const int total = m_model.pageCount();
    for (const Pending& p : m_pending) {
        const auto& l = static_cast<const ReportLabel&>(*p.label);
        QVector<PageItem> fresh;
        // Same label, place and font as in the first pass, now with the number; the new items take
        // the old slots, so the painting order stays.
        emitLabel(fresh, l, p.font, p.origin, QString::number(total));
        QVector<PageItem>& items = m_model.page(p.page).items();
        for (int i = 0; i < p.count && i < fresh.size(); ++i)
            items[p.first + i] = fresh.at(i);
    }

    if (footer) {
        const double y = m_bottom - mm(footer->height());
        for (int i = 0; i < total; ++i) {
            const int row = m_lastRowOfPage.value(i, -1);
            // The page test comes first, so the hook does not run for pages the footer skips.
            if (printsOnPage(*footer, i, total) && runHook(*footer, row))
                place(*footer, row, y, i, total);
        }
    }
    return m_model;
}
} // namespace

double reportTextWidthMm(const QFont& font, const QString& text, double wrapWidthMm)
{
    if (text.isEmpty())
        return 0;
    QFont f(font);
    // Millimetres per pixel of the measuring font: 10 pt is 3.53 mm high, so one of its 100 pixels
    // stands for 0.0353 mm and a text 1000 pixels wide takes 35.3 mm.
    const double mmPerPixel = font.pointSizeF() * 25.4 / 72.0 / kMeasurePixels;
    f.setPixelSize(kMeasurePixels);
    const QFontMetricsF fm(f);
    // The wrap width is turned into measuring pixels; the height is large enough not to matter.
    if (wrapWidthMm > 0 && mmPerPixel > 0)
        return fm.boundingRect(QRectF(0, 0, wrapWidthMm / mmPerPixel, 1e6), Qt::TextWordWrap, text).width() * mmPerPixel;
    return fm.boundingRect(QRectF(), 0, text).width() * mmPerPixel;
}

QString applyNumberMask(const QString& value, const QString& mask)
{
    if (mask.isEmpty())
        return value;
    bool ok = false;
    const double v = value.trimmed().toDouble(&ok);
    if (!ok)
        return value;
    const int dot = mask.indexOf(u'.');
    // "#,##0.00" has 8 characters and its point at index 5, which leaves 2 decimals.
    const int decimals = dot < 0 ? 0 : int(mask.size()) - dot - 1;
    QString digits = QString::number(std::abs(v), 'f', decimals);
    if (mask.contains(u',')) {
        const int point = digits.indexOf(u'.');
        // Works from right to left, so the positions still to come do not shift: 1234567.89 gets
        // commas at 4 and then 1, giving 1,234,567.89.
        for (int i = (point < 0 ? int(digits.size()) : point) - 3; i > 0; i -= 3)
            digits.insert(i, u',');
    }
    // The sign is kept only if a digit other than 0 is left after rounding: -0.004 with two
    // decimals prints as 0.00.
    const bool negative = v < 0 && digits.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return negative ? u'-' + digits : digits;
}

namespace {
// The one watcher of the program, made at first use; empty means nobody is watching.
std::function<void(const PageModel&)>& prepareWatcher()
{
    static std::function<void(const PageModel&)> watcher;
    return watcher;
}
} // namespace

// Takes the watcher's place and keeps the previous one for the destructor to put back, so nested
// watches must end in reverse order. Meanwhile the inner one alone is called.
PrepareWatch::PrepareWatch(std::function<void(const PageModel&)> seen)
    : m_previous(std::exchange(prepareWatcher(), std::move(seen)))
{
}

PrepareWatch::~PrepareWatch() { prepareWatcher() = std::move(m_previous); }

PageModel prepare(const ReportDefinition& definition, const ReportDataset& data, const QDateTime& printTime)
{
    // Declared before the engine, which refers to it during the run.
    ReportDefinition working(definition);
    Engine engine(working, data, printTime.isValid() ? printTime : QDateTime::currentDateTime());
    PageModel model = engine.run();
    if (const auto& seen = prepareWatcher())
        seen(model);
    return model;
}
