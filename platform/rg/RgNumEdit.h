#pragma once

#include <QLabel>
#include <QLineEdit>

// Numeric edit over a 64-bit value (not QSpinBox: an int, and amounts and
// their sums pass 2^31). Right-aligned; shows thousands separators while it
// has no focus and the plain number while it is edited.
//
// With decimals > 0 the value is kept as a qint64 scaled by 10^decimals
// (exact, no binary fractions): value() is the integer part (truncated),
// doubleValue() the full value, scaledValue() the raw integer.
//
// Typing beyond the range is refused; a value below the minimum (possible
// while typing) is raised to it when editing ends. valueChanged fires on
// user input only (typing, editing finished with a corrected value), never
// on setValue(): call the handler explicitly where a fill must run it.
// Read the value with value(), not text(): text() has the separators.
class RgNumEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(qint64 value READ value WRITE setValue NOTIFY valueChanged USER true)
    Q_PROPERTY(int decimals READ decimals WRITE setDecimals)

public:
    explicit RgNumEdit(QWidget* parent = nullptr);

    qint64 value() const;
    void setValue(qint64 value);
    double doubleValue() const;
    void setDoubleValue(double value);
    qint64 scaledValue() const { return m_scaled; }
    // The value as a cell stores it: "1234", "-12.50".
    QString valueText() const;
    // Sets from a cell text; empty or not a number gives 0.
    void setValueText(const QString& text);

    void setRange(qint64 minimum, qint64 maximum); // in whole units
    qint64 minimum() const { return m_min; }
    qint64 maximum() const { return m_max; }
    void setDecimals(int decimals); // 0..6
    int decimals() const { return m_decimals; }

    // The separators form, as shown without focus.
    QString formattedText() const;

Q_SIGNALS:
    void valueChanged(qint64 value);

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    friend class RgNumValidator;
    qint64 scale() const;
    bool parse(const QString& text, qint64* scaled) const;
    QString plainText() const;
    void showValue();
    void onTextEdited(const QString& text);
    void finishEditing();

    qint64 m_scaled = 0;
    qint64 m_min;
    qint64 m_max;
    int m_decimals = 0;
};

// A read-only number with thousands separators, right-aligned.
class RgNumLabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(qint64 value READ value WRITE setValue)

public:
    explicit RgNumLabel(QWidget* parent = nullptr);
    qint64 value() const { return m_value; }
    void setValue(qint64 value);

private:
    qint64 m_value = 0;
};

// A plain label; a class of its own so that code binding controls by kind
// can tell a data label from a caption.
class RgLabel : public QLabel
{
    Q_OBJECT

public:
    explicit RgLabel(QWidget* parent = nullptr)
        : QLabel(parent)
    {
    }
    explicit RgLabel(const QString& text, QWidget* parent = nullptr)
        : QLabel(text, parent)
    {
    }
};
