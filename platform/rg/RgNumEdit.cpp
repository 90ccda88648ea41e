/*
 * Holds the number as one scaled integer, m_scaled, and builds the shown text from it. Typed text
 * passes the validator, then onTextEdited() parses it into m_scaled without touching the text;
 * finishEditing() clamps the result to the range and writes the text anew. The setters change
 * m_scaled and end in showValue(), which picks the plain or the separated form by focus. setText()
 * raises no textEdited, so these rewrites don't come back as user input.
 */
#include "RgNumEdit.h"

#include "ColumnSpec.h"

#include <QValidator>

#include <limits>

class RgNumValidator : public QValidator
{
public:
    explicit RgNumValidator(RgNumEdit* edit)
        : QValidator(edit)
        , m_edit(edit)
    {
    }

    State validate(QString& input, int&) const override
    {
        const QString t = input.trimmed();
        if (t.isEmpty() || t == QLatin1String("-"))
            return m_edit->m_min < 0 || t.isEmpty() ? Intermediate : Invalid;
        qint64 scaled = 0;
        if (!m_edit->parse(t, &scaled))
            return Invalid;
        const qint64 s = m_edit->scale();
        if (scaled > m_edit->m_max * s)
            return Invalid;
        if (scaled < m_edit->m_min * s)
            return scaled < 0 ? Invalid : Intermediate; // "5" may still become "50"
        return Acceptable;
    }

private:
    RgNumEdit* m_edit;
};

namespace {
constexpr qint64 kPow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
}

// Dividing the limits by 1000000, the largest scale, leaves room for m_min * scale() and m_max *
// scale() at any number of decimals.
RgNumEdit::RgNumEdit(QWidget* parent)
    : QLineEdit(parent)
    , m_min(std::numeric_limits<qint64>::min() / 1000000)
    , m_max(std::numeric_limits<qint64>::max() / 1000000)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new RgNumValidator(this));
    connect(this, &QLineEdit::textEdited, this, &RgNumEdit::onTextEdited);
    connect(this, &QLineEdit::editingFinished, this, &RgNumEdit::finishEditing);
    showValue();
}

qint64 RgNumEdit::scale() const
{
    return kPow10[m_decimals];
}

bool RgNumEdit::parse(const QString& text, qint64* scaled) const
{
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    bool negative = false;
    if (t.startsWith(QLatin1Char('-'))) {
        negative = true;
        t.remove(0, 1);
    }
    QString intPart = t;
    QString frac;
    const qsizetype dot = t.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        if (m_decimals == 0)
            return false;
        intPart = t.left(dot);
        frac = t.mid(dot + 1);
        if (frac.size() > m_decimals)
            return false;
    }
    if (intPart.isEmpty() && frac.isEmpty())
        return false;
    for (QChar c : intPart + frac) {
        // isDigit() also takes digits of other scripts, hence the upper bound. A second dot or an
        // inner minus sign that gets this far fails here too.
        if (!c.isDigit() || c.unicode() > '9')
            return false;
    }
    if (intPart.size() > 18)
        return false;
    const qint64 whole = intPart.isEmpty() ? 0 : intPart.toLongLong();
    // Fills up the missing decimals: with two decimals "12.5" gives 5 * 10 = 50, then 12 * 100 +
    // 50 = 1250.
    qint64 fraction = frac.isEmpty() ? 0 : frac.toLongLong() * kPow10[m_decimals - frac.size()];
    if (whole > std::numeric_limits<qint64>::max() / scale())
        return false;
    const qint64 v = whole * scale() + fraction;
    *scaled = negative ? -v : v;
    return true;
}

qint64 RgNumEdit::value() const
{
    return m_scaled / scale();
}

void RgNumEdit::setValue(qint64 value)
{
    value = qBound(m_min, value, m_max);
    m_scaled = value * scale();
    showValue();
}

double RgNumEdit::doubleValue() const
{
    return double(m_scaled) / double(scale());
}

void RgNumEdit::setDoubleValue(double value)
{
    double v = value * double(scale());
    v = qBound(double(m_min) * double(scale()), v, double(m_max) * double(scale()));
    // The cast truncates towards zero, so half a unit is added away from zero first: -2.6 becomes
    // -3.1, then -3.
    m_scaled = qint64(v < 0 ? v - 0.5 : v + 0.5);
    showValue();
}

QString RgNumEdit::valueText() const
{
    return plainText();
}

void RgNumEdit::setValueText(const QString& text)
{
    qint64 scaled = 0;
    if (!parse(text, &scaled)) {
        bool ok = false;
        // Takes what parse() refuses but a double can hold, such as "1e3" or more digits than are
        // kept: at two decimals "12.346" is rounded to 12.35.
        const double d = QString(text).remove(QLatin1Char(',')).trimmed().toDouble(&ok);
        if (ok) {
            setDoubleValue(d);
            return;
        }
        scaled = 0;
    }
    m_scaled = qBound(m_min * scale(), scaled, m_max * scale());
    showValue();
}

void RgNumEdit::setRange(qint64 minimum, qint64 maximum)
{
    const qint64 lim = std::numeric_limits<qint64>::max() / 1000000;
    m_min = qBound(-lim, minimum, lim);
    m_max = qBound(m_min, maximum, lim);
    m_scaled = qBound(m_min * scale(), m_scaled, m_max * scale());
    showValue();
}

void RgNumEdit::setDecimals(int decimals)
{
    decimals = qBound(0, decimals, 6);
    if (decimals == m_decimals)
        return;
    // Taken before m_decimals changes, because scale() depends on it. The fraction is not carried
    // over: 1275 at two decimals becomes 120 at one.
    const qint64 whole = m_scaled / scale();
    m_decimals = decimals;
    m_scaled = whole * scale();
    showValue();
}

QString RgNumEdit::plainText() const
{
    const qint64 s = scale();
    // The sign is split off because the quotient can lose it: -50 at two decimals has a whole part
    // of 0 and still reads "-0.50".
    const bool negative = m_scaled < 0;
    const qint64 a = negative ? -m_scaled : m_scaled;
    QString out = QString::number(a / s);
    if (m_decimals > 0)
        out += QLatin1Char('.') + QString::number(a % s).rightJustified(m_decimals, QLatin1Char('0'));
    return negative ? QLatin1Char('-') + out : out;
}

QString RgNumEdit::formattedText() const
{
    QString fmt = QStringLiteral("#,##0");
    if (m_decimals > 0)
        fmt += QLatin1Char('.') + QString(m_decimals, QLatin1Char('0'));
    return rgFormatNumber(plainText(), fmt);
}

void RgNumEdit::showValue()
{
    QLineEdit::setText(hasFocus() ? plainText() : formattedText());
}

void RgNumEdit::onTextEdited(const QString& text)
{
    qint64 scaled = 0;
    // Half-typed text such as "" or "-" counts as 0.
    if (!parse(text, &scaled))
        scaled = 0;
    if (scaled == m_scaled)
        return;
    m_scaled = scaled;
    emit valueChanged(value());
}

void RgNumEdit::finishEditing()
{
    const qint64 before = m_scaled;
    m_scaled = qBound(m_min * scale(), m_scaled, m_max * scale());
    showValue();
    if (m_scaled != before)
        emit valueChanged(value());
}

void RgNumEdit::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    QLineEdit::setText(plainText());
    selectAll();
}

void RgNumEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e); // emits editingFinished when the text was changed
    // editingFinished stays out while the validator finds the text not acceptable, so the clamp is
    // called directly: with a range of 10..99 a typed 5 becomes 10 here. After the signal, a
    // second run finds nothing to correct and emits nothing.
    finishEditing();
}

RgNumLabel::RgNumLabel(QWidget* parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setText(QStringLiteral("0"));
}

void RgNumLabel::setValue(qint64 value)
{
    m_value = value;
    setText(rgFormatInt64(value));
}
