/*
 * A line edit driven by a Delphi edit mask. toQtMask translates that mask into Qt's syntax, and
 * layoutOf reads the Qt mask back into one entry per shown position: a null character for an input
 * position, otherwise the literal itself. value(), isBlank() and buildShown() walk this layout to
 * convert between the shown text and the stored value. Whether literals belong to the stored value
 * is decided by the mask's second field, kept in m_saveLiterals. formatValue() runs the same
 * conversion for display without touching the widget's state.
 */
#include "RgMaskEdit.h"

namespace {

const QString kQtMeta = QStringLiteral("AaNnXx90Dd#HhBb><![]{}\\;");

// Splits at semicolons that are not escaped. The backslash stays in the part because toQtMask
// resolves it later: "a\;b;1;_" gives "a\;b", "1" and "_".
QStringList splitDelphiMask(const QString& mask)
{
    QStringList parts;
    QString cur;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        if (c == QLatin1Char('\\') && i + 1 < mask.size()) {
            cur += c;
            cur += mask.at(++i);
        } else if (c == QLatin1Char(';')) {
            parts << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    parts << cur;
    return parts;
}

void addLiteral(QString& out, QChar c)
{
    if (kQtMeta.contains(c))
        out += QLatin1Char('\\');
    out += c;
}

} // namespace

RgMaskEdit::RgMaskEdit(QWidget* parent)
    : QLineEdit(parent)
{
}

RgMaskEdit::RgMaskEdit(const QString& delphiMask, QWidget* parent)
    : QLineEdit(parent)
{
    setEditMask(delphiMask);
}

// "9999/99/99;1;_" becomes "0000-00-00;_" with saveLiterals true. With two fields the last one is
// the literals field and the blank stays '_'; with one field saveLiterals is false.
QString RgMaskEdit::toQtMask(const QString& delphiMask, bool* saveLiterals)
{
    if (saveLiterals)
        *saveLiterals = false;
    if (delphiMask.isEmpty())
        return QString();
    QStringList parts = splitDelphiMask(delphiMask);
    QChar blank = QLatin1Char('_');
    // Delphi reads the optional fields from the end: ...;literals;blank
    if (parts.size() >= 3) {
        const QString b = parts.takeLast();
        blank = b.isEmpty() ? QLatin1Char(' ') : b.at(0);
    }
    if (parts.size() >= 2) {
        const QString lit = parts.takeLast().trimmed();
        if (saveLiterals)
            *saveLiterals = lit != QLatin1String("0");
    }
    // Surplus fields belong to the mask itself; their semicolons are escaped as literals in the
    // loop below.
    const QString mask = parts.join(QLatin1Char(';'));

    QString out;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        switch (c.unicode()) {
        case '\\':
            if (i + 1 < mask.size())
                addLiteral(out, mask.at(++i));
            break;
        case '!': break; // trim leading blanks: no Qt counterpart, harmless to drop
        case '<':
            if (i + 1 < mask.size() && mask.at(i + 1) == QLatin1Char('>')) {
                // "<>" ends case conversion in Delphi; Qt writes that as '!'.
                out += QLatin1Char('!');
                ++i;
            } else {
                out += c;
            }
            break;
        case '>': out += c; break;
        case 'L': out += QLatin1Char('A'); break;
        case 'l': out += QLatin1Char('a'); break;
        case 'A': out += QLatin1Char('N'); break;
        case 'a': out += QLatin1Char('n'); break;
        case 'C': out += QLatin1Char('X'); break;
        case 'c': out += QLatin1Char('x'); break;
        // The two syntaxes swap these digits: a required digit is 0 in Delphi and 9 in Qt.
        case '0': out += QLatin1Char('9'); break;
        case '9': out += QLatin1Char('0'); break;
        case '#': out += QLatin1Char('#'); break;
        case '/': out += QLatin1Char('-'); break; // the Korean date separator
        case '_': out += QLatin1Char(' '); break;
        // Letters such as H or D are plain text in Delphi but input characters in Qt, so
        // addLiteral escapes them.
        default: addLiteral(out, c); break;
        }
    }
    out += QLatin1Char(';');
    out += blank;
    return out;
}

// "0000-00-00;_" gives ten entries, with '-' at indexes 4 and 7, and the blank '_'. Case marks and
// brackets take no position.
RgMaskEdit::Layout RgMaskEdit::layoutOf(const QString& qtMask)
{
    Layout l;
    static const QString inputChars = QStringLiteral("AaNnXx90Dd#HhBb");
    for (qsizetype i = 0; i < qtMask.size(); ++i) {
        const QChar c = qtMask.at(i);
        if (c == QLatin1Char('\\')) {
            if (i + 1 < qtMask.size())
                l.literals += qtMask.at(++i);
        } else if (c == QLatin1Char(';')) {
            if (i + 1 < qtMask.size())
                l.blank = qtMask.at(i + 1);
            break;
        } else if (c == QLatin1Char('>') || c == QLatin1Char('<') || c == QLatin1Char('!') || c == QLatin1Char('[')
                   || c == QLatin1Char(']') || c == QLatin1Char('{') || c == QLatin1Char('}')) {
            continue;
        } else if (inputChars.contains(c)) {
            l.literals += QChar(0);
        } else {
            l.literals += c;
        }
    }
    return l;
}

void RgMaskEdit::setEditMask(const QString& delphiMask)
{
    m_editMask = delphiMask;
    bool save = false;
    setInputMask(toQtMask(delphiMask, &save));
    m_saveLiterals = save;
}

// Reads displayText() because text() strips the blanks and would shift later characters. The width
// is fixed: "2024-1_-__" gives "20241" plus three spaces, or "2024-1 -" plus two spaces when
// literals are saved.
QString RgMaskEdit::value() const
{
    if (inputMask().isEmpty())
        return displayText();
    const Layout l = layoutOf(inputMask());
    const QString shown = displayText();
    QString out;
    for (qsizetype i = 0; i < l.literals.size(); ++i) {
        const bool literal = !l.literals.at(i).isNull();
        if (literal && !m_saveLiterals)
            continue;
        const QChar c = i < shown.size() ? shown.at(i) : l.blank;
        out += (!literal && c == l.blank) ? QLatin1Char(' ') : c;
    }
    return out;
}

bool RgMaskEdit::isBlank() const
{
    if (inputMask().isEmpty())
        return displayText().trimmed().isEmpty();
    const Layout l = layoutOf(inputMask());
    const QString shown = displayText();
    for (qsizetype i = 0; i < l.literals.size() && i < shown.size(); ++i) {
        // Literals do not count as content, so "____-__-__" is blank.
        if (l.literals.at(i).isNull() && shown.at(i) != l.blank && shown.at(i) != QLatin1Char(' '))
            return false;
    }
    return true;
}

// Lays the value out over the mask positions; v is the read position in value. Missing characters
// become blank and surplus ones are ignored. With withLiterals, value must hold a character for
// each literal, which is skipped without comparison.
QString RgMaskEdit::buildShown(const Layout& l, const QString& value, bool withLiterals, QChar blank)
{
    // A value already in the shown form (literals in place) is read as such.
    bool shownForm = !withLiterals && value.size() == l.literals.size();
    if (shownForm) {
        bool anyLiteral = false;
        for (qsizetype i = 0; i < l.literals.size(); ++i) {
            if (!l.literals.at(i).isNull()) {
                anyLiteral = true;
                if (value.at(i) != l.literals.at(i)) {
                    shownForm = false;
                    break;
                }
            }
        }
        // For a ten-position date mask, "2024-01-05" matches in length and at both dashes, so its
        // dashes are skipped; "20240105" is read as bare input. Both come out as "2024-01-05".
        shownForm = shownForm && anyLiteral;
    }
    const bool consumeLiterals = withLiterals || shownForm;

    QString out;
    qsizetype v = 0;
    for (qsizetype i = 0; i < l.literals.size(); ++i) {
        const QChar lit = l.literals.at(i);
        if (!lit.isNull()) {
            out += lit;
            if (consumeLiterals)
                ++v;
            continue;
        }
        QChar c = v < value.size() ? value.at(v) : QLatin1Char(' ');
        ++v;
        if (c == QLatin1Char(' ') || c == l.blank)
            c = blank;
        out += c;
    }
    return out;
}

void RgMaskEdit::setValue(const QString& value)
{
    if (inputMask().isEmpty()) {
        QLineEdit::setText(value);
        return;
    }
    const Layout l = layoutOf(inputMask());
    QLineEdit::setText(buildShown(l, value, m_saveLiterals, l.blank));
}

QString RgMaskEdit::formatValue(const QString& delphiMask, const QString& value)
{
    // An empty value stays empty instead of showing bare separators.
    if (value.trimmed().isEmpty())
        return QString();
    bool save = false;
    const QString qtMask = toQtMask(delphiMask, &save);
    if (qtMask.isEmpty())
        return value;
    const Layout l = layoutOf(qtMask);
    // Unfilled positions become spaces here, whereas setValue() passes the mask's blank so the
    // editor shows its placeholders.
    return buildShown(l, value, save, QLatin1Char(' '));
}
