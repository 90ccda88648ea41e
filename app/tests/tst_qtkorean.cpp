// Qt's own dialogs and buttons speak Korean, as the rest of the program:
// the translations Qt ships are loaded at start.
#include "GolfApplication.h"
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>
#include <QTest>

class TestQtKorean : public QObject {
    Q_OBJECT
private slots:
    void standardTextsAreKorean();
};

void TestQtKorean::standardTextsAreKorean()
{
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    QVERIFY2(installQtTranslations(), "qtbase_ko.qm not found (Debian qt6-translations-l10n)");
    QVERIFY(installQtTranslations());   // once is enough; a second call changes nothing
    QDialogButtonBox buttons(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("취소"));
    QVERIFY(buttons.button(QDialogButtonBox::Save)->text().contains(QStringLiteral("저장")));
    // the file dialog's own words
    for (const char* english : {"Look in:", "Save As", "File &name:"})
        QVERIFY2(QCoreApplication::translate("QFileDialog", english) != QLatin1String(english), english);
}

QTEST_MAIN(TestQtKorean)
#include "tst_qtkorean.moc"
