/*
 * Stores each code as item data beside its name and keeps a code that no item carries in
 * m_pending, which value() returns while the index is -1. The methods that change the index raise
 * m_internal meanwhile; onIndexChanged() takes a change to an item without that flag as a new
 * choice and drops the pending code.
 */
#include "RgCodeCombo.h"

#include <QSignalBlocker>

RgCodeCombo::RgCodeCombo(QWidget* parent)
    : QComboBox(parent)
{
    connect(this, &QComboBox::currentIndexChanged, this, &RgCodeCombo::onIndexChanged);
}

void RgCodeCombo::onIndexChanged(int index)
{
    // A selection made any other way than setValue() replaces a pending code.
    if (!m_internal && index >= 0)
        m_pending.clear();
}

void RgCodeCombo::addItem(const QString& name, const QString& code)
{
    const int before = currentIndex();
    {
        QSignalBlocker block(this);
        m_internal = true;
        QComboBox::addItem(name, code);
        if (before < 0)
            setCurrentIndex(-1);
        m_internal = false;
    }
    // Runs after the blocker is gone, so listeners do get currentIndexChanged: setValue("7") on an
    // empty list, then an item with code 7, selects index 0.
    if (before < 0 && !m_pending.isEmpty() && code == m_pending) {
        m_internal = true;
        setCurrentIndex(count() - 1);
        m_internal = false;
        m_pending.clear();
    }
}

void RgCodeCombo::setItems(const QStringList& names, const QStringList& codes)
{
    const QString keep = value();
    {
        QSignalBlocker block(this);
        m_internal = true;
        QComboBox::clear();
        // Names beyond the end of codes serve as their own code: names A, B, C with codes 1, 2
        // give 1, 2, C.
        for (qsizetype i = 0; i < names.size(); ++i)
            QComboBox::addItem(names.at(i), i < codes.size() && !codes.isEmpty() ? codes.at(i) : names.at(i));
        setCurrentIndex(-1);
        m_internal = false;
    }
    m_pending.clear();
    if (!keep.isEmpty())
        setValue(keep);
}

QStringList RgCodeCombo::items() const
{
    QStringList out;
    for (int i = 0; i < count(); ++i)
        out << itemText(i);
    return out;
}

QStringList RgCodeCombo::values() const
{
    QStringList out;
    for (int i = 0; i < count(); ++i)
        out << itemData(i).toString();
    return out;
}

int RgCodeCombo::indexOfValue(const QString& code) const
{
    // The comparison is exact, and of duplicate codes the first item wins.
    for (int i = 0; i < count(); ++i) {
        if (itemData(i).toString() == code)
            return i;
    }
    return -1;
}

QString RgCodeCombo::value() const
{
    const int i = currentIndex();
    return i >= 0 ? itemData(i).toString() : m_pending;
}

void RgCodeCombo::setValue(const QString& code)
{
    const int i = indexOfValue(code);
    m_internal = true;
    setCurrentIndex(i);
    m_internal = false;
    m_pending = i >= 0 ? QString() : code;
}

void RgCodeCombo::setItemIndex(int index)
{
    m_pending.clear();
    m_internal = true;
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
    m_internal = false;
}
