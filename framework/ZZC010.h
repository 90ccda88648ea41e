#pragma once
#include <QImage>
#include <QRegion>
#include <QWidget>
#include <memory>

namespace Ui {
class frmZZC010;
}

// The shaped splash window shown while the data module and the main window
// are created.
class TfrmZZC010 : public QWidget {
    Q_OBJECT
public:
    explicit TfrmZZC010(QWidget* parent = nullptr);
    ~TfrmZZC010() override;

    // Loads the pictures from the bundle in the program folder, shapes the
    // window, fills the labels.
    void formCreate(const QString& programFolder);

    const QRegion& maskRegion() const { return m_region; }
    bool hasPicture() const { return !m_picture.isNull(); }

    // Black pixels are inside the window, white outside; the width is widened
    // to a multiple of 16 with white columns; one rectangle per run of a row.
    static QRegion BuildMaskRegion(const QImage& mask);
    static QString GetVersionText();

    // File name of the picture bundle, and its two pictures.
    static constexpr const char* kArtBundle = "TrellisArt.rcc";

private:
    std::unique_ptr<Ui::frmZZC010> ui;
    QImage m_picture;
    QImage m_mask;
    QRegion m_region;
};
