#pragma once

#include <QLineEdit>

// Masked edit for dates, times, card and phone numbers.
//
// The forms give Delphi edit masks ("9999-99-99;0; "): mask;save-literals;
// blank. setEditMask() turns them into a Qt inputMask: Delphi's optional
// digit '9' is Qt's '0' and its required digit '0' is Qt's '9'; L/l, A/a,
// C/c become A/a, N/n, X/x; "<>" becomes '!'; '/' is the date separator
// ('-' here) and '_' a space. Save-literals "0" (the usual) means value()
// holds the typed positions only.
//
// Read the edit with value() or editText(), never with QLineEdit::text():
// that one keeps the literals and drops the blanks ("2024-01-" for an
// incomplete date), so a check of eight digits would pass on garbage. It is
// not virtual, so it is deleted here: calling it on an RgMaskEdit does not
// compile (through a QLineEdit pointer it still can: don't).
//
//   value()    "20240101" complete, "202401  " incomplete (a blank per
//              unfilled position), "        " empty
//   editText() "2024-01-01", "2024-01-  " (what is shown)
//
// textChanged fires on setValue()/setText() too, like OnChange.
class RgMaskEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QString editMask READ editMask WRITE setEditMask)
    Q_PROPERTY(QString value READ value WRITE setValue USER true)

public:
    explicit RgMaskEdit(QWidget* parent = nullptr);
    explicit RgMaskEdit(const QString& delphiMask, QWidget* parent = nullptr);

    void setEditMask(const QString& delphiMask);
    QString editMask() const { return m_editMask; }
    bool saveLiterals() const { return m_saveLiterals; }
    void setSaveLiterals(bool on) { m_saveLiterals = on; }

    QString value() const;
    // Takes the form value() gives (without literals unless saveLiterals);
    // missing positions stay blank. A text in the shown form (with the
    // literals) is accepted as well.
    void setValue(const QString& value);
    QString editText() const { return displayText(); }
    // True when no position is filled.
    bool isBlank() const;

    QString text() const = delete;

    static QString toQtMask(const QString& delphiMask, bool* saveLiterals = nullptr);
    // The shown form of a stored value for a Delphi mask, with blanks as
    // spaces; an all-blank value gives "".
    static QString formatValue(const QString& delphiMask, const QString& value);

private:
    struct Layout
    {
        QString literals; // the literal character per position, QChar(0) where input goes
        QChar blank = QLatin1Char(' ');
    };
    static Layout layoutOf(const QString& qtMask);
    static QString buildShown(const Layout& layout, const QString& value, bool withLiterals, QChar blank);

    QString m_editMask;
    bool m_saveLiterals = false;
};
