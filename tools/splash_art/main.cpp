// Draws the splash picture and its window mask and writes the resource
// list for the picture bundle:  golf-splash-art <folder>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {
// The outline drives both pictures: splash() fills it with the painted card, mask() fills the same
// path in black on white. Because each gets the path from outline(), a change to the shape reaches
// both. The program saves the two PNGs first and then writes the list that names them. It returns
// 2 for a wrong argument count, 1 when an image can't be saved or the list can't be opened, and 0
// otherwise.
constexpr int kW = 537;
constexpr int kH = 284;

QPainterPath outline()
{
    // A card with rounded corners and a notch for the flag, so the mask matters.
    QPainterPath p;
    p.addRoundedRect(QRectF(0, 14, kW, kH - 14), 26, 26);
    QPainterPath flag;
    // The tab spans y 0 to 40 and the card starts at y 14, so they overlap and unite into one
    // shape.
    flag.addRoundedRect(QRectF(38, 0, 70, 40), 10, 10);
    return p.united(flag);
}

QImage splash()
{
    QImage img(kW, kH, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, kH);
    sky.setColorAt(0, QColor(18, 66, 44));
    sky.setColorAt(0.55, QColor(36, 112, 64));
    sky.setColorAt(1, QColor(92, 160, 72));
    // Only this fill follows the outline. The hills are not clipped to it, so they also colour the
    // bottom corners, which stay white in the mask.
    p.fillPath(outline(), sky);
    // fairway hills
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 184, 88));
    p.drawEllipse(QRectF(-120, 200, 520, 180));
    p.setBrush(QColor(146, 200, 104));
    p.drawEllipse(QRectF(220, 222, 460, 150));
    // flag
    p.setPen(QPen(QColor(240, 240, 230), 3));
    // x 73 is the middle of the tab, which runs from 38 to 108.
    p.drawLine(QPointF(73, 30), QPointF(73, 250));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(214, 48, 48));
    QPolygonF pennant;
    pennant << QPointF(75, 30) << QPointF(128, 48) << QPointF(75, 66);
    p.drawPolygon(pennant);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(120, 246), 9, 9);
    // the family name
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(40);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(236, 244, 224));
    p.drawText(QRectF(150, 60, 340, 60), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Noru Trellis"));
    f.setPixelSize(13);
    f.setBold(false);
    p.setFont(f);
    p.setPen(QColor(20, 30, 80));
    p.drawText(QRectF(150, 262, 360, 16), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("resort front desk & back office"));
    return img;
}

QImage mask()
{
    QImage img(kW, kH, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    // Without antialiasing the mask holds pure black and white, with no grey edge pixels.
    p.fillPath(outline(), Qt::black);
    return img;
}
} // namespace

int main(int argc, char** argv)
{
    // Drawing text, even into an image, needs the application object first.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: golf-splash-art <folder>\n");
        return 2;
    }
    QDir dir(QString::fromLocal8Bit(argv[1]));
    dir.mkpath(QStringLiteral("."));
    if (!splash().save(dir.filePath(QStringLiteral("SPLASH.png"))) || !mask().save(dir.filePath(QStringLiteral("SMASK.png"))))
        return 1;
    QFile qrc(dir.filePath(QStringLiteral("TrellisArt.qrc")));
    if (!qrc.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    qrc.write("<RCC>\n <qresource prefix=\"/\">\n"
              "  <file alias=\"SPLASH\">SPLASH.png</file>\n"
              "  <file alias=\"SMASK\">SMASK.png</file>\n"
              " </qresource>\n</RCC>\n");
    return 0;
}
