#pragma once
#include "HZH000.h"
#include <QByteArray>
#include <QPixmap>
#include <QString>
#include <memory>

class QLabel;
class QLineEdit;

namespace Ui {
class frmHZH010;
}

// Member search: active, uncancelled members by name or number, with their
// contact details and photo. A bearer corporate membership needs the name
// of the person using it.
class TfrmHZH010 : public TfrmHZH000 {
    Q_OBJECT
public:
    explicit TfrmHZH010(QWidget* parent = nullptr);
    ~TfrmHZH010() override;

    void adoptUi() override;
    void formCreate() override;
    void bbtSearchClick() override;
    void bbtOKClick() override;
    // Searches at once when a search text came with the dialog.
    void FormActivate() override;

    // Out, after OK.
    QString MemberNo;
    QString MemberName;
    QString BearerName;   // empty unless the member is a bearer corporate membership

    QLineEdit* edtMemberName = nullptr;
    QLineEdit* edtBuyingRealName = nullptr;
    QLabel* lblBuyingRealName = nullptr;
    QLabel* imgMemberPhoto = nullptr;
    QLabel* imgNoPhoto = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void showCurrentRow();

    std::unique_ptr<Ui::frmHZH010> ui;
};

// --- Shared by the member dialogs ---------------------------------------

// A resident registration number (13 digits, with or without its hyphen) as
// lists show it: "900101-1******". Anything else (a business number, an
// incomplete text) comes back unchanged.
QString MaskResidentNo(const QString& idNo);

// The photo bytes carry "JFIF" at offsets 6 to 9 (a JPEG in its common form).
bool IsJfifPicture(const QByteArray& bytes);

// The member's BX010MS photo, empty when there is none. Read as bytes with a
// query of its own; a database error passes as DbError.
QByteArray ReadMemberPhoto(const QString& memberNo);

// Shows the photo in `target` when it passes the JFIF test and decodes as a
// JPEG; else the placeholder's picture. True when the photo was shown.
bool ShowMemberPhoto(QLabel* target, const QLabel* placeholder, const QByteArray& bytes);

// The picture of a member without a usable photo.
QPixmap NoPhotoPicture();
