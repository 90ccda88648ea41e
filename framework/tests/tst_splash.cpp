/*
 * Checks how the splash window turns a mask image into a window region, and what it shows when its
 * picture is missing. Small images go through BuildMaskRegion, where black pixels become part of
 * the region and white ones do not. area() counts the pixels of the result, which reveals extra or
 * lost ones that a bounding rectangle would hide.
 */
#include "ZZC010.h"
#include "Runtime.h"
#include <QLabel>
#include <QTest>

namespace {
QImage filled(int w, int h, QColor c)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

int area(const QRegion& r)
{
    // The rectangles of a QRegion do not overlap, so their areas add up to the exact number of
    // pixels.
    int a = 0;
    for (const QRect& rect : r)
        a += rect.width() * rect.height();
    return a;
}
} // namespace

class TestSplash : public QObject {
    Q_OBJECT
private slots:
    void whiteMaskIsEmpty();
    void blackMaskOfOddWidthKeepsItsWidth();
    void widthMultipleOf16UsedUnchanged();
    void runsPerRow();
    void missingBundleGivesInvisibleSplash();
};

void TestSplash::whiteMaskIsEmpty()
{
    QVERIFY(TfrmZZC010::BuildMaskRegion(filled(537, 284, Qt::white)).isEmpty());
    // A null image gives an empty region, like a white one.
    QVERIFY(TfrmZZC010::BuildMaskRegion(QImage()).isEmpty());
}

void TestSplash::blackMaskOfOddWidthKeepsItsWidth()
{
    // The next multiple of 16 above 537 is 544, hence 7 added columns.
    const QRegion r = TfrmZZC010::BuildMaskRegion(filled(537, 3, Qt::black));
    QCOMPARE(r.boundingRect(), QRect(0, 0, 537, 3));   // the 7 added columns are outside
    QCOMPARE(area(r), 537 * 3);
}

void TestSplash::widthMultipleOf16UsedUnchanged()
{
    // A run reaching the last column is part of the window.
    const QRegion r = TfrmZZC010::BuildMaskRegion(filled(32, 2, Qt::black));
    QCOMPARE(r.boundingRect(), QRect(0, 0, 32, 2));
    QCOMPARE(area(r), 64);
}

void TestSplash::runsPerRow()
{
    QImage m = filled(20, 2, Qt::white);
    for (int x : {2, 3, 4, 10})
        m.setPixelColor(x, 0, Qt::black);
    m.setPixelColor(19, 1, Qt::black);   // last real column, widened to 32
    const QRegion r = TfrmZZC010::BuildMaskRegion(m);
    QVERIFY(r.contains(QPoint(2, 0)) && r.contains(QPoint(4, 0)) && r.contains(QPoint(10, 0)));
    QVERIFY(!r.contains(QPoint(5, 0)) && !r.contains(QPoint(1, 0)));
    QVERIFY(r.contains(QPoint(19, 1)) && !r.contains(QPoint(20, 1)));
    // Three pixels and one in row 0, plus one in row 1.
    QCOMPARE(area(r), 5);
}

void TestSplash::missingBundleGivesInvisibleSplash()
{
    TfrmZZC010 splash;
    splash.formCreate(QStringLiteral("/nonexistent/"));
    QVERIFY(!splash.hasPicture());
    QVERIFY(splash.maskRegion().isEmpty());
    // The texts are filled in even though no picture was found.
    QCOMPARE(splash.findChild<QLabel*>(QStringLiteral("lblProjectName"))->text(), gAppTitle);
    QCOMPARE(splash.findChild<QLabel*>(QStringLiteral("lblVersion"))->text(), TfrmZZC010::GetVersionText());
}

QTEST_MAIN(TestSplash)
#include "tst_splash.moc"
