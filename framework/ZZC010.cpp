/*
 * Builds a frameless splash window cut to the shape of a black-and-white picture. formCreate()
 * loads the two pictures, turns the mask into a region through BuildMaskRegion(), applies it, then
 * colours and fills the labels and centres the window. When the bundle is absent or does not
 * register, both images stay null and the region empty, but the labels are still filled.
 */
#include "ZZC010.h"
#include "FormSupport.h"
#include "Runtime.h"
#include "SysInfo.h"
#include "ui_ZZC010.h"
#include <QFile>
#include <QResource>
#include <QScreen>

TfrmZZC010::TfrmZZC010(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::frmZZC010>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setFixedSize(537, 284);
    applyPixelSizes(this);
}

TfrmZZC010::~TfrmZZC010() = default;

void TfrmZZC010::formCreate(const QString& programFolder)
{
    const QString bundle = programFolder + QLatin1String(kArtBundle);
    const QString root = QStringLiteral("/trellisart");
    if (QFile::exists(bundle) && QResource::registerResource(bundle, root)) {
        m_picture.load(QStringLiteral(":/trellisart/SPLASH"));
        m_mask.load(QStringLiteral(":/trellisart/SMASK"));
        // The images hold their decoded pixels, so the bundle can go once both are loaded; root
        // must match the one given at registration.
        QResource::unregisterResource(bundle, root);
    }
    ui->imgImage->setPixmap(QPixmap::fromImage(m_picture));

    m_region = BuildMaskRegion(m_mask);
    setMask(m_region);

    QPalette shadow = ui->lblProjectNameShadow->palette();
    shadow.setColor(QPalette::WindowText, QColor(0x80, 0x80, 0x00));   // olive
    ui->lblProjectNameShadow->setPalette(shadow);
    QPalette title = ui->lblProjectName->palette();
    title.setColor(QPalette::WindowText, Qt::yellow);
    ui->lblProjectName->setPalette(title);
    QPalette version = ui->lblVersion->palette();
    version.setColor(QPalette::WindowText, Qt::white);
    ui->lblVersion->setPalette(version);

    ui->lblProjectName->setText(gAppTitle);
    ui->lblProjectNameShadow->setText(gAppTitle);
    ui->lblVersion->setText(GetVersionText());

    if (QScreen* s = screen())
        move(s->geometry().center() - rect().center());
}

QRegion TfrmZZC010::BuildMaskRegion(const QImage& mask)
{
    QRegion region;
    if (mask.isNull())
        return region;
    const int origW = mask.width();
    const int h = mask.height();
    // Rounded up to a multiple of 16: 537 has remainder 9, so it becomes 537 - 9 + 16 = 544, while
    // 544 stays as it is.
    const int w = (origW % 16 == 0) ? origW : origW - origW % 16 + 16;
    const QImage img = mask.convertToFormat(QImage::Format_RGB32);

    // One bit per pixel, most significant bit leftmost; set = white = outside.
    QByteArray bits(qMax(1, (w * h) / 8), char(0xFF));
    for (int y = 0; y < h; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < origW; ++x) {
            if (qGray(line[x]) < 128) {
                const int i = y * w + x;
                // Pixel x = 10 of row 0 is bit 5 of byte 1; clearing it marks the pixel as inside.
                bits[i / 8] = char(quint8(bits[i / 8]) & ~(1u << (7 - i % 8)));
            }
        }
    }
    auto inside = [&](int x, int y) {
        // x == w must answer false, because the scan below asks for that column to end an open
        // run.
        if (x < 0 || y < 0 || x > w - 1)
            return false;
        const int i = y * w + x;
        return (quint8(bits[i / 8]) & (1u << (7 - i % 8))) == 0;
    };

    for (int y = 0; y < h; ++y) {
        int start = -1;
        // One step past the last column closes a run that reaches the edge.
        for (int x = 0; x <= w; ++x) {
            const bool in = inside(x, y);
            if (in && start < 0) {
                start = x;
            } else if (!in && start >= 0) {
                // x is the first column outside: a run from 3 that ends at x = 7 covers columns 3
                // to 6, width 4.
                region += QRect(start, y, x - start, 1);
                start = -1;
            }
        }
    }
    return region;
}

QString TfrmZZC010::GetVersionText()
{
    return sysinfo::versionText();
}
