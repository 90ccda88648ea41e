#pragma once
#include "ZZH020.h"
#include <QColor>
#include <memory>

class QKeyEvent;

namespace Ui {
class frmHZH000;
}

// Golf grid search dialogs: the golf grid colours, and Enter in a search
// field moving on to the next field or pressing the search button.
class TfrmHZH000 : public TfrmZZH020 {
    Q_OBJECT
public:
    explicit TfrmHZH000(QWidget* parent = nullptr);
    ~TfrmHZH000() override;

    void formCreate() override;

    // Enter in a search field (the edits of panSearch): swallowed; the focus
    // moves to the next control in tab order, passing over buttons other
    // than bbtSearch, which is pressed when reached. True when used up.
    virtual bool edtKeyPress(QWidget* control, QKeyEvent* e);
    // Once the dialog is first shown and active: a search dialog that came
    // with its search text searches at once.
    virtual void FormActivate() {}

    static const QColor kSelectedRowColor;   // red 136, green 136, blue 255
    static const QColor kTitleColor;         // red 102, green 102, blue 255
    static const QColor kColumnColor;        // red 204, green 204, blue 255

protected:
    void firstShow() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    std::unique_ptr<Ui::frmHZH000> ui;
};
