#pragma once

#include <QComboBox>
#include <QStringList>

// Combo of names with a parallel list of codes: the screen reads and sends
// the code, the user sees the name.
//
// - value() is the current item's code. After setValue() with a code that is
//   not in the list nothing is selected (itemIndex() -1) but value() still
//   returns that code, so a record read and saved unchanged sends its code
//   back as it was; it never turns into the first code.
// - Adding items keeps the selection as it was (a fresh combo stays at -1),
//   unlike QComboBox, which selects the first item added; an item whose
//   code is the pending one from setValue() becomes selected.
// - Change handlers connect to activated (user choice only): a programmatic
//   setItemIndex()/setValue() fires no handler, so call it where needed.
// The codes are kept as item data, so QComboBox::clear()/removeItem() keep
// names and codes together.
class RgCodeCombo : public QComboBox
{
    Q_OBJECT
    Q_PROPERTY(QString value READ value WRITE setValue USER true)

public:
    explicit RgCodeCombo(QWidget* parent = nullptr);

    void addItem(const QString& name, const QString& code);
    // Replaces the lists; codes empty = the names are the codes. Keeps the
    // value when it is still in the list (or pending).
    void setItems(const QStringList& names, const QStringList& codes = {});
    QStringList items() const;
    QStringList values() const;

    QString value() const;
    void setValue(const QString& code);
    int itemIndex() const { return currentIndex(); }
    void setItemIndex(int index); // -1 = no selection, value() ""
    int indexOfValue(const QString& code) const;

private:
    void onIndexChanged(int index);

    QString m_pending; // the code shown as no selection
    bool m_internal = false;
};
