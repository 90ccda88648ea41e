/*
 * Turns the text of grid cells into what is shown, following the column's description, and reads
 * numbers back from text. displayText() picks one way: pick-list name, number format, input mask
 * or the bare text. The with...() methods change a copy and return it, so calls can be chained and
 * a shared column table stays as it is. The number functions at the end need no column;
 * cleanNumber() and groupDigits() are their common steps for reading and writing.
 */
#include "ColumnSpec.h"

#include "RgMaskEdit.h"

#include <cmath>
#include <limits>

QString ColumnSpec::pickCode(int index) const
{
    const QStringList& codes = values.isEmpty() ? items : values;
    return index >= 0 && index < codes.size() ? codes.at(index) : QString();
}

int ColumnSpec::pickIndex(const QString& code) const
{
    const QStringList& codes = values.isEmpty() ? items : values;
    return codes.indexOf(code);
}

// With names "Yes", "No" and codes "Y", "N", the code "N" has index 1 and gives "No". A code
// beyond the end of the names gives an empty text.
QString ColumnSpec::pickName(const QString& code) const
{
    const int i = pickIndex(code);
    return i >= 0 && i < items.size() ? items.at(i) : QString();
}

// The order decides: a pick list overrides a format, and a format overrides a mask. A code outside
// the list shows blank, not the code itself.
QString ColumnSpec::displayText(const QString& cell) const
{
    if (isPickList())
        return pickName(cell);
    if (!format.isEmpty())
        return rgFormatNumber(cell, format);
    if (!inputMask.isEmpty())
        return RgMaskEdit::formatValue(inputMask, cell);
    return cell;
}

ColumnSpec ColumnSpec::withGroup(const QString& g) const
{
    ColumnSpec c = *this;
    c.group = g;
    return c;
}

ColumnSpec ColumnSpec::withPickList(const QStringList& names, const QStringList& codes) const
{
    ColumnSpec c = *this;
    c.items = names;
    c.values = codes;
    return c;
}

ColumnSpec ColumnSpec::withFooter(FooterKind kind) const
{
    ColumnSpec c = *this;
    c.footer = kind;
    return c;
}

ColumnSpec ColumnSpec::withFormat(const QString& f) const
{
    ColumnSpec c = *this;
    c.format = f;
    return c;
}

ColumnSpec ColumnSpec::withMask(const QString& delphiMask) const
{
    ColumnSpec c = *this;
    c.inputMask = delphiMask;
    return c;
}

ColumnSpec ColumnSpec::withColors(const QColor& fg, const QColor& bg) const
{
    ColumnSpec c = *this;
    c.foreground = fg;
    c.background = bg;
    return c;
}

// Replaces the whole set: flags set before are lost unless passed again.
ColumnSpec ColumnSpec::withFlags(ColumnFlags f) const
{
    ColumnSpec c = *this;
    c.flags = f;
    return c;
}

ColumnSpec ColumnSpec::hiddenColumn(const QString& field, int width)
{
    ColumnSpec c;
    c.field = field;
    c.title = field;
    c.width = width;
    c.flags = ReadOnly | Hidden;
    return c;
}

namespace {

// Expects bare digits without a sign. A comma goes in where the count of digits left is a multiple
// of three: in 1234567 before the 2 and the 5.
QString groupDigits(const QString& digits)
{
    QString out;
    const qsizetype n = digits.size();
    out.reserve(n + n / 3);
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits.at(i);
    }
    return out;
}

QString cleanNumber(const QString& text)
{
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    return t;
}

} // namespace

QString rgFormatInt64(qint64 value)
{
    // Its positive counterpart does not fit in qint64, so negating it below would overflow.
    if (value == std::numeric_limits<qint64>::min())
        return QStringLiteral("-9,223,372,036,854,775,808");
    const bool negative = value < 0;
    const QString digits = QString::number(negative ? -value : value);
    return negative ? QLatin1Char('-') + groupDigits(digits) : groupDigits(digits);
}

QString rgFormatNumber(const QString& text, const QString& format)
{
    if (format.isEmpty())
        return text;
    const QString t = cleanNumber(text);
    if (t.isEmpty())
        return QString();

    const bool grouping = format.contains(QLatin1Char(','));
    int fixedDecimals = 0;
    int maxDecimals = 0;
    const qsizetype dot = format.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        // "0.0#" gives 1 fixed decimal and 2 at most; any other character ends the count.
        for (qsizetype i = dot + 1; i < format.size(); ++i) {
            if (format.at(i) == QLatin1Char('0')) {
                ++fixedDecimals;
                ++maxDecimals;
            } else if (format.at(i) == QLatin1Char('#')) {
                ++maxDecimals;
            } else {
                break;
            }
        }
    }

    QString sign;
    QString intPart;
    QString fracPart;
    bool ok = false;
    // Whole numbers that fit go past double, which cannot hold all integers above 2^53 exactly.
    const qint64 asInt = t.toLongLong(&ok);
    if (ok) {
        if (asInt < 0)
            sign = QStringLiteral("-");
        intPart = QString::number(asInt).remove(QLatin1Char('-'));
        fracPart = QString(fixedDecimals, QLatin1Char('0'));
    } else {
        const double d = t.toDouble(&ok);
        if (!ok || !std::isfinite(d))
            return text;
        QString s = QString::number(std::fabs(d), 'f', maxDecimals);
        const qsizetype p = s.indexOf(QLatin1Char('.'));
        intPart = p >= 0 ? s.left(p) : s;
        fracPart = p >= 0 ? s.mid(p + 1) : QString();
        // With "#,##0.0#", 1234.5 is first written as 1234.50, then loses the last 0 and shows as
        // 1,234.5.
        while (fracPart.size() > fixedDecimals && fracPart.endsWith(QLatin1Char('0')))
            fracPart.chop(1);
        // "-0" after rounding is shown as "0"
        const bool zero = intPart.count(QLatin1Char('0')) == intPart.size()
                          && fracPart.count(QLatin1Char('0')) == fracPart.size();
        if (d < 0 && !zero)
            sign = QStringLiteral("-");
    }
    QString out = sign + (grouping ? groupDigits(intPart) : intPart);
    if (!fracPart.isEmpty())
        out += QLatin1Char('.') + fracPart;
    return out;
}

qint64 rgParseInt64(const QString& text, bool* ok)
{
    const QString t = cleanNumber(text);
    bool good = false;
    qint64 v = t.toLongLong(&good);
    if (!good) {
        const double d = t.toDouble(&good);
        // The bound stays below the qint64 limit of about 9.22e18, so llround() cannot overflow.
        // Halves round away from zero: "-12.5" gives -13.
        if (good && std::isfinite(d) && std::fabs(d) < 9.2e18)
            v = std::llround(d);
        else
            good = false, v = 0;
    }
    if (ok)
        *ok = good;
    return v;
}
