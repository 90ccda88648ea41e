#pragma once
#include <QColor>
#include <QFont>
#include <QImage>
#include <QMarginsF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Rows of text under field names, as a query delivers them. Names are found
// in any case; an unknown name or a row out of range reads as empty.
struct ReportDataset {
    QStringList fields;
    QVector<QStringList> rows;

    int fieldIndex(const QString& name) const;
    QString value(int row, const QString& field) const;
    int rowCount() const { return int(rows.size()); }
};

// A font by family name (the program maps the names onto installed fonts)
// and a size in 96-dpi pixels or in points.
struct ReportFont {
    enum class Unit { Pixels, Points };

    QString family = QStringLiteral("굴림");
    double size = 13;
    Unit unit = Unit::Pixels;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    static ReportFont pixels(const QString& family, double px);
    static ReportFont points(const QString& family, double pt);
    ReportFont bolded(bool on = true) const;

    double pointSize() const;
    // Point size set: whoever paints picks the device pixels.
    QFont toQFont() const;
    bool operator==(const ReportFont&) const = default;
};

// Positions and sizes of bands and elements are in this unit; paper size and
// margins are always millimetres.
enum class ReportUnit { Pixels96, Millimetres };

enum class BandKind { Title, PageHeader, ColumnHeader, Detail, Summary, PageFooter };

class ReportBand;
class ReportDefinition;

class ReportElement {
public:
    enum class Kind { Label, Shape, Line, Image };

    virtual ~ReportElement() = default;
    virtual std::unique_ptr<ReportElement> clone() const = 0;

    Kind kind() const { return m_kind; }
    const QString& name() const { return m_name; }
    ReportBand* band() const { return m_band; }

    // Relative to the band's top-left corner, in the definition's unit.
    double left() const { return m_left; }
    double top() const { return m_top; }
    double width() const { return m_width; }
    double height() const { return m_height; }
    void setGeometry(double left, double top, double width, double height);
    void setLeft(double v) { m_left = v; }
    void setTop(double v) { m_top = v; }
    void setWidth(double v) { m_width = v; }
    void setHeight(double v) { m_height = v; }

    // An element that is not visible is not printed.
    bool isVisible() const { return m_visible; }
    void setVisible(bool on) { m_visible = on; }

protected:
    ReportElement(Kind kind, const QString& name) : m_kind(kind), m_name(name) {}
    ReportElement(const ReportElement&) = default;

private:
    friend class ReportBand;
    friend class ReportDefinition;
    Kind m_kind;
    QString m_name;
    ReportBand* m_band = nullptr;
    double m_left = 0, m_top = 0, m_width = 0, m_height = 0;
    bool m_visible = true;
};

class ReportLabel : public ReportElement {
public:
    // What the label prints: its text, a field of the current record, or a
    // value the engine supplies.
    enum class Source { Text, Field, Date, Time, DateTime, PageNumber, PageTotal };

    explicit ReportLabel(const QString& name) : ReportElement(Kind::Label, name) {}
    std::unique_ptr<ReportElement> clone() const override;

    const QString& text() const { return m_text; }
    ReportLabel& setText(const QString& text);          // also makes the source Text
    const QString& field() const { return m_field; }
    ReportLabel& setField(const QString& field);        // also makes the source Field
    Source source() const { return m_source; }
    ReportLabel& setSource(Source source);
    // Date and time: a QDateTime format. Field: a number mask ("#,##0",
    // "#,##0.00"); a value that is no number prints as it is.
    const QString& format() const { return m_format; }
    ReportLabel& setFormat(const QString& format);

    // Without a font of its own the label takes its band's, else the report's.
    const std::optional<ReportFont>& font() const { return m_font; }
    ReportLabel& setFont(const ReportFont& font);
    Qt::Alignment alignment() const { return m_alignment; }
    ReportLabel& setAlignment(Qt::Alignment alignment);
    // The width follows the text, anchored at the left, right or centre as aligned.
    bool autoSize() const { return m_autoSize; }
    ReportLabel& setAutoSize(bool on);
    bool wordWrap() const { return m_wordWrap; }
    ReportLabel& setWordWrap(bool on);
    // Never ends past the frame's right edge, whatever font stands in: a box
    // that would moves left (its text then right-aligned in it), and a text
    // wider than the whole band is set smaller.
    bool keepInFrame() const { return m_keepInFrame; }
    ReportLabel& setKeepInFrame(bool on);
    // Points a single-line text wider than its fixed box is set smaller to,
    // at the least (0: no limit); what does not fit at that size is cut
    // with "…". For free texts only: an amount or a code must print whole.
    double minimumFontSize() const { return m_minimumFontSize; }
    ReportLabel& setMinimumFontSize(double points);
    const QColor& color() const { return m_color; }
    ReportLabel& setColor(const QColor& color);
    // Invalid or transparent: no fill.
    const QColor& background() const { return m_background; }
    ReportLabel& setBackground(const QColor& color);
    Qt::Edges frameEdges() const { return m_frameEdges; }
    const QColor& frameColor() const { return m_frameColor; }
    double frameWidth() const { return m_frameWidth; }
    ReportLabel& setFrame(Qt::Edges edges, const QColor& color = Qt::black, double width = 1);

private:
    QString m_text;
    QString m_field;
    Source m_source = Source::Text;
    QString m_format;
    std::optional<ReportFont> m_font;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    bool m_autoSize = false;
    bool m_wordWrap = false;
    bool m_keepInFrame = false;
    double m_minimumFontSize = 0;
    QColor m_color = Qt::black;
    QColor m_background;
    Qt::Edges m_frameEdges;
    QColor m_frameColor = Qt::black;
    double m_frameWidth = 1;
};

class ReportShape : public ReportElement {
public:
    enum class Form { Rectangle, Ellipse };

    explicit ReportShape(const QString& name) : ReportElement(Kind::Shape, name) {}
    std::unique_ptr<ReportElement> clone() const override;

    Form form() const { return m_form; }
    ReportShape& setForm(Form form);
    // Pen width in the definition's unit; Qt::NoPen for none.
    const QColor& penColor() const { return m_penColor; }
    double penWidth() const { return m_penWidth; }
    Qt::PenStyle penStyle() const { return m_penStyle; }
    ReportShape& setPen(const QColor& color, double width = 1, Qt::PenStyle style = Qt::SolidLine);
    const QColor& brushColor() const { return m_brushColor; }
    Qt::BrushStyle brushStyle() const { return m_brushStyle; }
    ReportShape& setBrush(const QColor& color, Qt::BrushStyle style = Qt::SolidPattern);

private:
    Form m_form = Form::Rectangle;
    QColor m_penColor = Qt::black;
    double m_penWidth = 1;
    Qt::PenStyle m_penStyle = Qt::SolidLine;
    QColor m_brushColor = Qt::white;
    Qt::BrushStyle m_brushStyle = Qt::NoBrush;
};

class ReportLine : public ReportElement {
public:
    explicit ReportLine(const QString& name) : ReportElement(Kind::Line, name) {}
    std::unique_ptr<ReportElement> clone() const override;

    // End points relative to the band; the geometry is their bounding box.
    double x1() const { return m_x1; }
    double y1() const { return m_y1; }
    double x2() const { return m_x2; }
    double y2() const { return m_y2; }
    ReportLine& setPoints(double x1, double y1, double x2, double y2);
    const QColor& penColor() const { return m_penColor; }
    double penWidth() const { return m_penWidth; }
    Qt::PenStyle penStyle() const { return m_penStyle; }
    ReportLine& setPen(const QColor& color, double width = 1, Qt::PenStyle style = Qt::SolidLine);

private:
    double m_x1 = 0, m_y1 = 0, m_x2 = 0, m_y2 = 0;
    QColor m_penColor = Qt::black;
    double m_penWidth = 1;
    Qt::PenStyle m_penStyle = Qt::SolidLine;
};

class ReportImage : public ReportElement {
public:
    explicit ReportImage(const QString& name) : ReportElement(Kind::Image, name) {}
    std::unique_ptr<ReportElement> clone() const override;

    const QImage& image() const { return m_image; }
    ReportImage& setImage(const QImage& image);
    // Scaled into the element's box, keeping its proportions.
    bool keepAspect() const { return m_keepAspect; }
    ReportImage& setKeepAspect(bool on);

private:
    QImage m_image;
    bool m_keepAspect = true;
};

class ReportBand {
public:
    // Runs before the band prints, on the engine's working copy of the
    // definition: it may change the band's elements (texts, visibility) and
    // returns false to leave the band out. row: the dataset row the band
    // prints (detail), the current row (others), -1 when there is none.
    using BeforePrint = std::function<bool(ReportBand& band, int row)>;

    BandKind kind() const { return m_kind; }
    const QString& name() const { return m_name; }
    ReportDefinition* report() const { return m_report; }

    double height() const { return m_height; }
    void setHeight(double height) { m_height = height; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool on) { m_visible = on; }
    // Title and page header: on the first page only (a title band starts so).
    bool firstPageOnly() const { return m_firstPageOnly; }
    void setFirstPageOnly(bool on) { m_firstPageOnly = on; }
    // Page footer: on the last page only.
    bool lastPageOnly() const { return m_lastPageOnly; }
    void setLastPageOnly(bool on) { m_lastPageOnly = on; }
    const std::optional<ReportFont>& font() const { return m_font; }
    void setFont(const ReportFont& font) { m_font = font; }
    const BeforePrint& beforePrint() const { return m_beforePrint; }
    void setBeforePrint(BeforePrint hook) { m_beforePrint = std::move(hook); }

    // Names are unique in the whole definition (a repeated one throws).
    ReportLabel& addLabel(const QString& name, double left, double top, double width, double height,
                          const QString& text = QString());
    ReportShape& addShape(const QString& name, double left, double top, double width, double height);
    ReportLine& addLine(const QString& name, double x1, double y1, double x2, double y2);
    ReportImage& addImage(const QString& name, double left, double top, double width, double height);

    const std::vector<std::unique_ptr<ReportElement>>& elements() const { return m_elements; }
    ReportElement* find(const QString& name) const;
    // Unknown name or another kind: std::invalid_argument.
    ReportElement& element(const QString& name) const;
    ReportLabel& label(const QString& name) const;

private:
    friend class ReportDefinition;
    ReportBand(ReportDefinition* report, BandKind kind, const QString& name, double height);
    template <class E>
    E& add(std::unique_ptr<E> e, double left, double top, double width, double height);

    ReportDefinition* m_report;
    BandKind m_kind;
    QString m_name;
    double m_height;
    bool m_visible = true;
    bool m_firstPageOnly = false;
    bool m_lastPageOnly = false;
    std::optional<ReportFont> m_font;
    BeforePrint m_beforePrint;
    std::vector<std::unique_ptr<ReportElement>> m_elements;
};

// A banded report: paper, margins, unit, report font and at most one band
// of each kind. Copies are deep.
class ReportDefinition {
public:
    enum class Orientation { Portrait, Landscape };

    ReportDefinition();
    ~ReportDefinition();
    ReportDefinition(const ReportDefinition& other);
    ReportDefinition& operator=(const ReportDefinition& other);

    static QSizeF a4() { return {210.0, 297.0}; }
    // Paper as held upright, in mm (A4 by default).
    QSizeF paperSize() const { return m_paper; }
    void setPaperSize(const QSizeF& mm) { m_paper = mm; }
    Orientation orientation() const { return m_orientation; }
    void setOrientation(Orientation o) { m_orientation = o; }
    // The page as printed: paper turned for landscape.
    QSizeF pageSize() const;
    QMarginsF margins() const { return m_margins; }
    void setMargins(const QMarginsF& mm) { m_margins = mm; }

    ReportUnit unit() const { return m_unit; }
    void setUnit(ReportUnit unit) { m_unit = unit; }
    double toMm(double value) const;
    double fromMm(double mm) const;
    // Width between the margins, in the definition's unit.
    double bandWidth() const;

    const ReportFont& font() const { return m_font; }
    void setFont(const ReportFont& font) { m_font = font; }
    // With no records the bands other than detail still print (the default).
    bool printIfEmpty() const { return m_printIfEmpty; }
    void setPrintIfEmpty(bool on) { m_printIfEmpty = on; }
    // Name of the print job and of the PDF.
    const QString& title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }

    // A second band of a kind, or a repeated name, throws std::invalid_argument.
    ReportBand& addBand(BandKind kind, const QString& name, double height);
    const std::vector<std::unique_ptr<ReportBand>>& bands() const { return m_bands; }
    ReportBand* findBand(const QString& name) const;
    ReportBand* bandOf(BandKind kind) const;
    ReportBand& band(const QString& name) const;   // unknown: std::invalid_argument

    ReportElement* findElement(const QString& name) const;
    // Unknown name or another kind: std::invalid_argument.
    ReportElement& element(const QString& name) const;
    ReportLabel& label(const QString& name) const;
    ReportShape& shape(const QString& name) const;
    ReportLine& line(const QString& name) const;
    ReportImage& image(const QString& name) const;

private:
    friend class ReportBand;
    void checkNewName(const QString& name) const;
    void copyFrom(const ReportDefinition& other);

    QSizeF m_paper = a4();
    Orientation m_orientation = Orientation::Portrait;
    QMarginsF m_margins{10, 10, 10, 10};
    ReportUnit m_unit = ReportUnit::Millimetres;
    ReportFont m_font;
    bool m_printIfEmpty = true;
    QString m_title;
    std::vector<std::unique_ptr<ReportBand>> m_bands;
};
