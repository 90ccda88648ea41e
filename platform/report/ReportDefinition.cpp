/*
 * Builds and copies the description of a banded report and looks up its parts by name. A
 * definition owns its bands and a band owns its elements, each through a unique_ptr, with plain
 * pointers leading back up to the owner. The add methods check each new name against the whole
 * definition, so a lookup by name has at most one answer. The find methods return null for an
 * unknown name, while the methods that return references throw. Copying clones the whole tree and
 * points the back pointers at the new owners.
 */
#include "ReportDefinition.h"
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {
// 25.4 mm to the inch over 96 pixels, about 0.2646 mm each.
constexpr double kMmPerPixel = 25.4 / 96.0;

[[noreturn]] void fail(const QString& what, const QString& name)
{
    throw std::invalid_argument((what + QStringLiteral(": ") + name).toStdString());
}

// The kind tag is checked before the static_cast, which checks nothing itself: a label asked for
// as a shape throws instead of being read as the wrong class. A null element throws first, with a
// message of its own.
template <class E>
E& as(ReportElement* e, ReportElement::Kind kind, const QString& name)
{
    if (!e)
        fail(QStringLiteral("no report element"), name);
    if (e->kind() != kind)
        fail(QStringLiteral("report element of another kind"), name);
    return static_cast<E&>(*e);
}
} // namespace

// --- dataset ---------------------------------------------------------------

int ReportDataset::fieldIndex(const QString& name) const
{
    // The first match wins when two fields differ only in case.
    for (int i = 0; i < fields.size(); ++i)
        if (fields.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString ReportDataset::value(int row, const QString& field) const
{
    const int col = fieldIndex(field);
    if (col < 0 || row < 0 || row >= rows.size())
        return QString();
    const QStringList& r = rows.at(row);
    // A row may be shorter than the field list; its missing columns read as empty.
    return col < r.size() ? r.at(col) : QString();
}

// --- font ------------------------------------------------------------------

ReportFont ReportFont::pixels(const QString& family, double px)
{
    ReportFont f;
    f.family = family;
    f.size = px;
    f.unit = Unit::Pixels;
    return f;
}

ReportFont ReportFont::points(const QString& family, double pt)
{
    ReportFont f;
    f.family = family;
    f.size = pt;
    f.unit = Unit::Points;
    return f;
}

ReportFont ReportFont::bolded(bool on) const
{
    ReportFont f = *this;
    f.bold = on;
    return f;
}

double ReportFont::pointSize() const
{
    // 72 points and 96 pixels to the inch: the default 13 pixels make 9.75 points.
    return unit == Unit::Points ? size : size * 72.0 / 96.0;
}

QFont ReportFont::toQFont() const
{
    QFont f(family);
    f.setPointSizeF(pointSize());
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    return f;
}

// --- elements --------------------------------------------------------------

void ReportElement::setGeometry(double left, double top, double width, double height)
{
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
}

// The copy still carries the source's band pointer, as do the other elements' clones. Whoever
// clones must set it to the new owner, as copyFrom does.
std::unique_ptr<ReportElement> ReportLabel::clone() const
{
    return std::make_unique<ReportLabel>(*this);
}

ReportLabel& ReportLabel::setText(const QString& text)
{
    m_text = text;
    m_source = Source::Text;
    return *this;
}

// The fixed text is kept, so setSource(Source::Text) brings it back.
ReportLabel& ReportLabel::setField(const QString& field)
{
    m_field = field;
    m_source = Source::Field;
    return *this;
}

ReportLabel& ReportLabel::setSource(Source source)
{
    m_source = source;
    return *this;
}

ReportLabel& ReportLabel::setFormat(const QString& format)
{
    m_format = format;
    return *this;
}

ReportLabel& ReportLabel::setFont(const ReportFont& font)
{
    m_font = font;
    return *this;
}

ReportLabel& ReportLabel::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    return *this;
}

ReportLabel& ReportLabel::setAutoSize(bool on)
{
    m_autoSize = on;
    return *this;
}

ReportLabel& ReportLabel::setWordWrap(bool on)
{
    m_wordWrap = on;
    return *this;
}

ReportLabel& ReportLabel::setKeepInFrame(bool on)
{
    m_keepInFrame = on;
    return *this;
}

ReportLabel& ReportLabel::setMinimumFontSize(double points)
{
    m_minimumFontSize = points;
    return *this;
}

ReportLabel& ReportLabel::setColor(const QColor& color)
{
    m_color = color;
    return *this;
}

ReportLabel& ReportLabel::setBackground(const QColor& color)
{
    m_background = color;
    return *this;
}

ReportLabel& ReportLabel::setFrame(Qt::Edges edges, const QColor& color, double width)
{
    m_frameEdges = edges;
    m_frameColor = color;
    m_frameWidth = width;
    return *this;
}

std::unique_ptr<ReportElement> ReportShape::clone() const
{
    return std::make_unique<ReportShape>(*this);
}

ReportShape& ReportShape::setForm(Form form)
{
    m_form = form;
    return *this;
}

ReportShape& ReportShape::setPen(const QColor& color, double width, Qt::PenStyle style)
{
    m_penColor = color;
    m_penWidth = width;
    m_penStyle = style;
    return *this;
}

ReportShape& ReportShape::setBrush(const QColor& color, Qt::BrushStyle style)
{
    m_brushColor = color;
    m_brushStyle = style;
    return *this;
}

std::unique_ptr<ReportElement> ReportLine::clone() const
{
    return std::make_unique<ReportLine>(*this);
}

ReportLine& ReportLine::setPoints(double x1, double y1, double x2, double y2)
{
    m_x1 = x1;
    m_y1 = y1;
    m_x2 = x2;
    m_y2 = y2;
    // The box is normalised whatever the direction: from (10, 5) to (2, 5) gives left 2, top 5,
    // width 8, height 0. It is derived one way only, so a later setLeft or setGeometry moves the
    // box but not the end points.
    setGeometry(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1));
    return *this;
}

ReportLine& ReportLine::setPen(const QColor& color, double width, Qt::PenStyle style)
{
    m_penColor = color;
    m_penWidth = width;
    m_penStyle = style;
    return *this;
}

std::unique_ptr<ReportElement> ReportImage::clone() const
{
    return std::make_unique<ReportImage>(*this);
}

ReportImage& ReportImage::setImage(const QImage& image)
{
    m_image = image;
    return *this;
}

ReportImage& ReportImage::setKeepAspect(bool on)
{
    m_keepAspect = on;
    return *this;
}

// --- band ------------------------------------------------------------------

ReportBand::ReportBand(ReportDefinition* report, BandKind kind, const QString& name, double height)
    : m_report(report), m_kind(kind), m_name(name), m_height(height),
      m_firstPageOnly(kind == BandKind::Title)
{
}

// Common path of the four add methods. The name is checked before anything is stored, so a
// repeated name throws and leaves the band as it was.
template <class E>
E& ReportBand::add(std::unique_ptr<E> e, double left, double top, double width, double height)
{
    m_report->checkNewName(e->name());
    e->m_band = this;
    // A line's box comes from its end points, which addLine sets afterwards; the zeros it passes
    // here are not used.
    if (e->kind() != ReportElement::Kind::Line)
        e->setGeometry(left, top, width, height);
    // Taken before the move empties e. The element itself stays where it is on the heap, so the
    // reference remains valid while the vector grows.
    E& ref = *e;
    m_elements.push_back(std::move(e));
    return ref;
}

ReportLabel& ReportBand::addLabel(const QString& name, double left, double top, double width, double height,
                                  const QString& text)
{
    ReportLabel& l = add(std::make_unique<ReportLabel>(name), left, top, width, height);
    l.setText(text);
    return l;
}

ReportShape& ReportBand::addShape(const QString& name, double left, double top, double width, double height)
{
    return add(std::make_unique<ReportShape>(name), left, top, width, height);
}

ReportLine& ReportBand::addLine(const QString& name, double x1, double y1, double x2, double y2)
{
    ReportLine& l = add(std::make_unique<ReportLine>(name), 0, 0, 0, 0);
    l.setPoints(x1, y1, x2, y2);
    return l;
}

ReportImage& ReportBand::addImage(const QString& name, double left, double top, double width, double height)
{
    return add(std::make_unique<ReportImage>(name), left, top, width, height);
}

ReportElement* ReportBand::find(const QString& name) const
{
    // Case matters here, unlike for dataset fields, and only this band is searched.
    for (const auto& e : m_elements)
        if (e->name() == name)
            return e.get();
    return nullptr;
}

ReportElement& ReportBand::element(const QString& name) const
{
    ReportElement* e = find(name);
    if (!e)
        fail(QStringLiteral("no report element in band ") + m_name, name);
    return *e;
}

ReportLabel& ReportBand::label(const QString& name) const
{
    return as<ReportLabel>(find(name), ReportElement::Kind::Label, name);
}

// --- definition ------------------------------------------------------------

ReportDefinition::ReportDefinition() = default;
ReportDefinition::~ReportDefinition() = default;

ReportDefinition::ReportDefinition(const ReportDefinition& other)
{
    copyFrom(other);
}

ReportDefinition& ReportDefinition::operator=(const ReportDefinition& other)
{
    // copyFrom clears the own bands before it reads the other's, so assigning a definition to
    // itself would lose them all.
    if (this != &other)
        copyFrom(other);
    return *this;
}

void ReportDefinition::copyFrom(const ReportDefinition& other)
{
    m_paper = other.m_paper;
    m_orientation = other.m_orientation;
    m_margins = other.m_margins;
    m_unit = other.m_unit;
    m_font = other.m_font;
    m_printIfEmpty = other.m_printIfEmpty;
    m_title = other.m_title;
    // Destroys the old bands with their elements; pointers and references to them that a caller
    // still holds are dead after an assignment.
    m_bands.clear();
    for (const auto& b : other.m_bands) {
        // The constructor is private, which rules out make_unique. The names need no check, as
        // they were already unique in the source.
        std::unique_ptr<ReportBand> copy(new ReportBand(this, b->m_kind, b->m_name, b->m_height));
        copy->m_visible = b->m_visible;
        copy->m_firstPageOnly = b->m_firstPageOnly;
        copy->m_lastPageOnly = b->m_lastPageOnly;
        copy->m_font = b->m_font;
        // The hook is copied with whatever it captured. A captured pointer to an element still
        // leads into the source definition, so a hook should reach elements through the band it is
        // handed.
        copy->m_beforePrint = b->m_beforePrint;
        for (const auto& e : b->m_elements) {
            std::unique_ptr<ReportElement> ec = e->clone();
            // Without this the clone would keep pointing at the source's band.
            ec->m_band = copy.get();
            copy->m_elements.push_back(std::move(ec));
        }
        m_bands.push_back(std::move(copy));
    }
}

QSizeF ReportDefinition::pageSize() const
{
    // A4 in landscape comes out as 297 x 210. The margins are not turned with the paper.
    return m_orientation == Orientation::Landscape ? m_paper.transposed() : m_paper;
}

double ReportDefinition::toMm(double value) const
{
    return m_unit == ReportUnit::Pixels96 ? value * kMmPerPixel : value;
}

double ReportDefinition::fromMm(double mm) const
{
    return m_unit == ReportUnit::Pixels96 ? mm / kMmPerPixel : mm;
}

double ReportDefinition::bandWidth() const
{
    // Default A4 upright with 10 mm margins gives 210 - 10 - 10 = 190 mm, or about 718 in pixel
    // units.
    return fromMm(pageSize().width() - m_margins.left() - m_margins.right());
}

void ReportDefinition::checkNewName(const QString& name) const
{
    if (name.isEmpty())
        fail(QStringLiteral("report element without a name"), name);
    // Bands and elements share one set of names, so an element can't be called like a band either.
    if (findElement(name) || findBand(name))
        fail(QStringLiteral("report name used twice"), name);
}

ReportBand& ReportDefinition::addBand(BandKind kind, const QString& name, double height)
{
    // Both checks come before the band is stored, so a throw changes nothing. Bands stay in the
    // order they were added, not in the order of BandKind.
    if (bandOf(kind))
        fail(QStringLiteral("second band of one kind"), name);
    checkNewName(name);
    m_bands.push_back(std::unique_ptr<ReportBand>(new ReportBand(this, kind, name, height)));
    return *m_bands.back();
}

ReportBand* ReportDefinition::findBand(const QString& name) const
{
    for (const auto& b : m_bands)
        if (b->name() == name)
            return b.get();
    return nullptr;
}

ReportBand* ReportDefinition::bandOf(BandKind kind) const
{
    // addBand admits one band of each kind, so the first match is the only one.
    for (const auto& b : m_bands)
        if (b->kind() == kind)
            return b.get();
    return nullptr;
}

ReportBand& ReportDefinition::band(const QString& name) const
{
    ReportBand* b = findBand(name);
    if (!b)
        fail(QStringLiteral("no report band"), name);
    return *b;
}

ReportElement* ReportDefinition::findElement(const QString& name) const
{
    // Searches band by band; names are unique across them, so the order of the bands doesn't
    // affect the result.
    for (const auto& b : m_bands)
        if (ReportElement* e = b->find(name))
            return e;
    return nullptr;
}

ReportElement& ReportDefinition::element(const QString& name) const
{
    ReportElement* e = findElement(name);
    if (!e)
        fail(QStringLiteral("no report element"), name);
    return *e;
}

ReportLabel& ReportDefinition::label(const QString& name) const
{
    // An unknown name reaches as() as null and throws there, as in the three lookups below.
    return as<ReportLabel>(findElement(name), ReportElement::Kind::Label, name);
}

ReportShape& ReportDefinition::shape(const QString& name) const
{
    return as<ReportShape>(findElement(name), ReportElement::Kind::Shape, name);
}

ReportLine& ReportDefinition::line(const QString& name) const
{
    return as<ReportLine>(findElement(name), ReportElement::Kind::Line, name);
}

ReportImage& ReportDefinition::image(const QString& name) const
{
    return as<ReportImage>(findElement(name), ReportElement::Kind::Image, name);
}
