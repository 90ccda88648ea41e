#pragma once
#include "ZZH000.h"
#include <QList>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QScrollArea;

namespace Ui {
class frmHZH020;
}

// The photos of the family members of a member (not the main member
// itself, not the cancelled ones), each with its number, name, charge and
// discount kind and identity number.
class TfrmHZH020 : public TfrmZZH000 {
    Q_OBJECT
public:
    explicit TfrmHZH020(QWidget* parent = nullptr);
    ~TfrmHZH020() override;

    // Fills the rows; runs when the dialog is shown.
    virtual void FormShow();

    // The identity number as the memo shows it: a resident number masked
    // ("900101-1******"), a business number as 3-2-5, anything else empty.
    static QString IdNoText(const QString& idNo);

    static constexpr int kSlots = 21;
    static constexpr int kRowPitch = 136;

    QString MemberNo;   // in

    QScrollArea* scbMain = nullptr;
    QList<QLabel*> imgPhotos;          // kSlots pictures, hidden while unused
    QList<QPlainTextEdit*> memInfos;   // kSlots memos
    QLabel* imgNoPhoto = nullptr;      // the placeholder picture, never shown itself
    int RowCount() const { return m_rows; }

protected:
    void firstShow() override;

private:
    std::unique_ptr<Ui::frmHZH020> ui;
    int m_rows = 0;
};
