/*
 * Checks a masked edit, a number edit with its label and a code combo, comparing what each shows
 * with the value it hands back. Values are set by program or typed with simulated keys, and signal
 * spies tell which of the two emits. Tests that depend on focus put the widget into a Window, show
 * it and move the focus between it and a second edit; the others use a bare widget. Each test
 * makes its own widgets, so no state passes between them.
 */
#include "rg/RgCodeCombo.h"
#include "rg/RgMaskEdit.h"
#include "rg/RgNumEdit.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <concepts>

namespace {

// QLineEdit::text() on a masked edit reads "2024-01-" for an incomplete
// date; the class deletes it so that the mistake does not compile.
template <typename T>
concept HasText = requires(const T& t) { t.text(); };
static_assert(!HasText<RgMaskEdit>, "RgMaskEdit::text() must stay deleted");
// Proves that the concept can be true at all; a mistake in it would otherwise let the check above
// pass for any class.
static_assert(HasText<QLineEdit>);

// Hosts the widget under test beside a plain edit that can take the focus away. Call add() first
// and show() afterwards, since show() puts the plain edit last and waits for activation.
struct Window
{
    // Must stay the first member: the initializers of the next two use it as their parent.
    QWidget window;
    QVBoxLayout* layout = new QVBoxLayout(&window);
    QLineEdit* other = new QLineEdit(&window);

    template <typename W>
    W* add(W* w)
    {
        // The layout makes the window the widget's parent, so the window deletes it and tests must
        // not.
        layout->addWidget(w);
        return w;
    }

    void show()
    {
        layout->addWidget(other);
        window.show();
        // Focus changes reach a widget only in the active window, and the number edit's display
        // depends on them.
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
};

} // namespace

class TestRgEdits : public QObject
{
    Q_OBJECT

private slots:
    void maskTranslation_data();
    void maskTranslation();
    void maskTypedDate_data();
    void maskTypedDate();
    void maskSetValue_data();
    void maskSetValue();
    void maskFormatValue();

    void numSeparatorsOnlyWithoutFocus();
    void numRangeRefusesTyping();
    void numRaisedToMinimumWhenEditingEnds();
    void numValueChangedOnUserInputOnly();
    void numDecimalsScaled();
    void numLabel();

    void comboAddKeepsNoSelection();
    void comboMissingCodeKept();
    void comboPendingCodeSelectedWhenAdded();
    void comboUserChoiceSignals();
    void comboClearKeepsListsTogether();
};

// The source mask has up to three parts: mask, literal flag and blank character. The digit codes
// trade places, 9 (optional) becoming 0 and 0 (required) becoming 9. Without the last two parts
// the blank is "_" and literals are not saved.
void TestRgEdits::maskTranslation_data()
{
    QTest::addColumn<QString>("delphi");
    QTest::addColumn<QString>("qt");
    QTest::addColumn<bool>("saveLiterals");
    QTest::newRow("date") << "9999-99-99;0; " << "0000-00-00; " << false;
    QTest::newRow("required digits, literals kept") << "000-0000;1;_" << "999-9999;_" << true;
    QTest::newRow("no options: blank _") << "99:99" << "00:00;_" << false;
    QTest::newRow("letters and case") << ">LL<ll;0; " << ">AA<aa; " << false;
    QTest::newRow("alnum, any char, no case") << "Aa<>Cc;0;*" << "Nn!Xx;*" << false;
    // B and x mean something in a Qt mask but are plain text in the source mask, so they gain a
    // backslash; the 9 was escaped already and stays so.
    QTest::newRow("Qt meta literal escaped") << "B-\\9-x;0; " << "\\B-\\9-\\x; " << false;
    QTest::newRow("date separator, space") << "99/99_99;0; " << "00-00 00; " << false;
    QTest::newRow("empty") << "" << "" << false;
}

void TestRgEdits::maskTranslation()
{
    QFETCH(QString, delphi);
    QFETCH(QString, qt);
    QFETCH(bool, saveLiterals);
    // Starts as the opposite of the expected flag, so a translation that leaves it unset fails.
    bool save = !saveLiterals;
    QCOMPARE(RgMaskEdit::toQtMask(delphi, &save), qt);
    QCOMPARE(save, saveLiterals);
}

// The value always has eight characters here, one for each mask position without the literals:
// "202401" leaves two blanks at the end.
void TestRgEdits::maskTypedDate_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("editText");
    QTest::newRow("complete") << "20240131" << "20240131" << "2024-01-31";
    QTest::newRow("incomplete") << "202401" << "202401  " << "2024-01-  ";
    QTest::newRow("nothing") << "" << "        " << "    -  -  ";
}

void TestRgEdits::maskTypedDate()
{
    QFETCH(QString, typed);
    QFETCH(QString, value);
    QFETCH(QString, editText);
    Window w;
    auto* edit = w.add(new RgMaskEdit(QStringLiteral("9999-99-99;0; ")));
    w.show();
    edit->setFocus();
    // Typing into a masked edit starts at the cursor, so it has to stand on the first position.
    edit->setCursorPosition(0);
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->value(), value);
    QCOMPARE(edit->editText(), editText);
    QCOMPARE(edit->isBlank(), typed.isEmpty());
    // what the deleted text() would have said for the incomplete date
    if (typed == QLatin1String("202401"))
        QCOMPARE(static_cast<QLineEdit*>(edit)->text(), QStringLiteral("2024-01-"));
}

void TestRgEdits::maskSetValue_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("editText");
    QTest::newRow("date") << "9999-99-99;0; " << "20240229" << "20240229" << "2024-02-29";
    QTest::newRow("incomplete date") << "9999-99-99;0; " << "202402  " << "202402  " << "2024-02-  ";
    // A short value is filled up with blanks on the right, not refused.
    QTest::newRow("short value") << "9999-99-99;0; " << "2024" << "2024    " << "2024-  -  ";
    QTest::newRow("shown form accepted") << "9999-99-99;0; " << "2024-03-01" << "20240301" << "2024-03-01";
    QTest::newRow("literals saved") << "000-0000;1;_" << "123-4567" << "123-4567" << "123-4567";
    // The value uses spaces for open positions although the edit shows the mask's own blank, "_".
    QTest::newRow("literals saved, incomplete") << "000-0000;1;_" << "12" << "12 -    " << "12_-____";
}

void TestRgEdits::maskSetValue()
{
    QFETCH(QString, mask);
    QFETCH(QString, set);
    QFETCH(QString, value);
    QFETCH(QString, editText);
    RgMaskEdit edit(mask);
    // Attached after construction, so setting the mask is not counted. A single signal also means
    // setValue() shows no intermediate text to its listeners.
    QSignalSpy changed(&edit, &QLineEdit::textChanged);
    edit.setValue(set);
    QCOMPARE(edit.value(), value);
    QCOMPARE(edit.editText(), editText);
    QCOMPARE(changed.count(), 1); // fires on programmatic changes, like OnChange
}

void TestRgEdits::maskFormatValue()
{
    const QString mask = QStringLiteral("9999-99-99;0; ");
    QCOMPARE(RgMaskEdit::formatValue(mask, QStringLiteral("20240131")), QStringLiteral("2024-01-31"));
    QCOMPARE(RgMaskEdit::formatValue(mask, QStringLiteral("202401")), QStringLiteral("2024-01-  "));
    // An empty or all-blank value formats to nothing rather than to bare dashes.
    QCOMPARE(RgMaskEdit::formatValue(mask, QString()), QString());
    QCOMPARE(RgMaskEdit::formatValue(mask, QStringLiteral("        ")), QString());
}

void TestRgEdits::numSeparatorsOnlyWithoutFocus()
{
    Window w;
    auto* edit = w.add(new RgNumEdit);
    w.show();
    w.other->setFocus();
    // Larger than a 32-bit integer can hold (2,147,483,647), so the whole path has to be 64 bits
    // wide.
    edit->setValue(3000000000LL);
    QCOMPARE(edit->value(), 3000000000LL);
    QCOMPARE(edit->text(), QStringLiteral("3,000,000,000"));
    QVERIFY(edit->alignment() & Qt::AlignRight);
    edit->setFocus();
    QCOMPARE(edit->text(), QStringLiteral("3000000000"));
    // With everything selected the first key replaces the old number instead of adding to it.
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("-1234567"));
    QCOMPARE(edit->value(), -1234567LL);
    w.other->setFocus();
    QCOMPARE(edit->text(), QStringLiteral("-1,234,567"));
    QCOMPARE(edit->valueText(), QStringLiteral("-1234567"));
}

void TestRgEdits::numRangeRefusesTyping()
{
    Window w;
    auto* edit = w.add(new RgNumEdit);
    edit->setRange(0, 500);
    w.show();
    edit->setFocus();
    edit->selectAll();
    // 4, 49 and 499 lie within the range, 4999 does not, so just the last key is dropped.
    QTest::keyClicks(edit, QStringLiteral("4999"));
    QCOMPARE(edit->value(), 499LL); // the last 9 would pass the maximum
    QTest::keyClicks(edit, QStringLiteral("-"));
    QCOMPARE(edit->value(), 499LL); // no minus below a minimum of 0
    edit->setValue(9999);
    QCOMPARE(edit->value(), 500LL); // setValue clamps
}

void TestRgEdits::numRaisedToMinimumWhenEditingEnds()
{
    Window w;
    auto* edit = w.add(new RgNumEdit);
    edit->setRange(10, 99);
    edit->setValue(50);
    w.show();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("5")); // may still become 5x
    QCOMPARE(edit->value(), 5LL);
    // Attached after the typing, so the one signal counted is the rise from 5 to 10 when the focus
    // leaves.
    QSignalSpy changed(edit, &RgNumEdit::valueChanged);
    w.other->setFocus();
    QCOMPARE(edit->value(), 10LL);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toLongLong(), 10LL);
}

void TestRgEdits::numValueChangedOnUserInputOnly()
{
    Window w;
    auto* edit = w.add(new RgNumEdit);
    w.show();
    QSignalSpy changed(edit, &RgNumEdit::valueChanged);
    edit->setValue(77);
    // Text with thousands separators is accepted: "1,200" becomes 1200.
    edit->setValueText(QStringLiteral("1,200"));
    QCOMPARE(edit->value(), 1200LL);
    QCOMPARE(changed.count(), 0);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("12"));
    // One signal for each key, with values 1 and 12; replacing the selection adds none for an
    // emptied field.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.last().at(0).toLongLong(), 12LL);
}

void TestRgEdits::numDecimalsScaled()
{
    Window w;
    auto* edit = w.add(new RgNumEdit);
    edit->setDecimals(2);
    w.show();
    w.other->setFocus();
    edit->setValueText(QStringLiteral("1234.5"));
    // The scaled value counts hundredths with two decimals: 1234.5 becomes 123450, while value()
    // drops the fraction and gives 1234.
    QCOMPARE(edit->scaledValue(), 123450LL);
    QCOMPARE(edit->value(), 1234LL);
    QCOMPARE(edit->valueText(), QStringLiteral("1234.50"));
    QCOMPARE(edit->text(), QStringLiteral("1,234.50"));
    edit->setFocus();
    edit->selectAll();
    // Typing passes through "-", "-0" and "-0.", which must survive although they amount to zero,
    // or the sign would be lost.
    QTest::keyClicks(edit, QStringLiteral("-0.055"));
    QCOMPARE(edit->valueText(), QStringLiteral("-0.05")); // a third decimal is refused
    QCOMPARE(edit->doubleValue(), -0.05);
}

void TestRgEdits::numLabel()
{
    RgNumLabel label;
    QCOMPARE(label.text(), QStringLiteral("0"));
    label.setValue(-9876543210LL);
    QCOMPARE(label.text(), QStringLiteral("-9,876,543,210"));
    QCOMPARE(label.value(), -9876543210LL);
    QVERIFY(label.alignment() & Qt::AlignRight);
}

// A plain QComboBox selects the first item added to an empty list. Here adding must leave the
// selection alone, whether it is none or an existing item.
void TestRgEdits::comboAddKeepsNoSelection()
{
    RgCodeCombo combo;
    combo.addItem(QStringLiteral("정회원"), QStringLiteral("01"));
    combo.addItem(QStringLiteral("주중회원"), QStringLiteral("02"));
    QCOMPARE(combo.itemIndex(), -1);
    QCOMPARE(combo.value(), QString());
    combo.setItemIndex(1);
    combo.addItem(QStringLiteral("비회원"), QStringLiteral("09"));
    QCOMPARE(combo.itemIndex(), 1);
    QCOMPARE(combo.value(), QStringLiteral("02"));
    QCOMPARE(combo.values(), (QStringList{"01", "02", "09"}));
    QCOMPARE(combo.items(), (QStringList{"정회원", "주중회원", "비회원"}));
}

void TestRgEdits::comboMissingCodeKept()
{
    RgCodeCombo combo;
    // Texts and codes are paired by position.
    combo.setItems({QStringLiteral("남"), QStringLiteral("여")}, {QStringLiteral("M"), QStringLiteral("F")});
    combo.setValue(QStringLiteral("F"));
    QCOMPARE(combo.itemIndex(), 1);
    combo.setValue(QStringLiteral("X"));
    QCOMPARE(combo.itemIndex(), -1);
    QCOMPARE(combo.value(), QStringLiteral("X")); // sent back unchanged, never "M"
    QCOMPARE(combo.currentText(), QString());
    combo.setItemIndex(-1);
    QCOMPARE(combo.value(), QString()); // an explicit "no selection" forgets it
    combo.setValue(QStringLiteral("X"));
    combo.setItemIndex(0);
    QCOMPARE(combo.value(), QStringLiteral("M"));
}

// A code set before its item exists is kept while other items arrive, and gets selected once its
// own is added.
void TestRgEdits::comboPendingCodeSelectedWhenAdded()
{
    RgCodeCombo combo;
    combo.setValue(QStringLiteral("B")); // value before the list is filled
    combo.addItem(QStringLiteral("가"), QStringLiteral("A"));
    QCOMPARE(combo.itemIndex(), -1);
    QCOMPARE(combo.value(), QStringLiteral("B"));
    combo.addItem(QStringLiteral("나"), QStringLiteral("B"));
    QCOMPARE(combo.itemIndex(), 1);
    QCOMPARE(combo.value(), QStringLiteral("B"));
}

void TestRgEdits::comboUserChoiceSignals()
{
    Window w;
    auto* combo = w.add(new RgCodeCombo);
    combo->setItems({QStringLiteral("가"), QStringLiteral("나"), QStringLiteral("다")},
                    {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    w.show();
    QSignalSpy activated(combo, &QComboBox::activated);
    combo->setValue(QStringLiteral("1"));
    combo->setItemIndex(2);
    QCOMPARE(activated.count(), 0); // handlers run on user choices only
    combo->setValue(QStringLiteral("Z"));
    combo->setFocus();
    // From no selection, Down goes to the first item. The user's choice replaces the unlisted "Z",
    // so the value becomes "1".
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(activated.count(), 1);
    QCOMPARE(combo->value(), QStringLiteral("1"));
}

void TestRgEdits::comboClearKeepsListsTogether()
{
    RgCodeCombo combo;
    combo.setItems({QStringLiteral("가"), QStringLiteral("나")}, {QStringLiteral("1"), QStringLiteral("2")});
    // The code has to go together with its text; if it stayed behind, "2" would be found at index
    // 1 instead of 0.
    combo.removeItem(0);
    combo.setValue(QStringLiteral("2"));
    QCOMPARE(combo.itemIndex(), 0);
    combo.clear();
    QCOMPARE(combo.values(), QStringList());
    combo.addItem(QStringLiteral("다"), QStringLiteral("3"));
    // After clear() neither the old selection nor the first new item is chosen.
    QCOMPARE(combo.itemIndex(), -1);
    combo.setValue(QStringLiteral("3"));
    QCOMPARE(combo.value(), QStringLiteral("3"));
}

QTEST_MAIN(TestRgEdits)
#include "tst_rg_edits.moc"
