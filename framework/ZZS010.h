#pragma once
#include "ZZI000.h"

namespace Ui {
class frmZZS010;
}

enum class PrintTarget { Printer, Preview };

// Inquiry screens: search panel, print and preview.
class TfrmZZS010 : public TfrmZZI000 {
    Q_OBJECT
public:
    explicit TfrmZZS010(QWidget* parent = nullptr);
    ~TfrmZZS010() override;

    void adoptUi() override;
    void formCreate() override;

    virtual void bbtSearchClick();
    // Print and preview share one handler; the target says which button.
    virtual void bbtPrintClick(PrintTarget target);
    void bbtPreviewClick() { bbtPrintClick(PrintTarget::Preview); }

    QFrame* panSearch = nullptr;
    QPushButton* bbtSearch = nullptr;
    QPushButton* bbtPrint = nullptr;
    QPushButton* bbtPreview = nullptr;

protected:
    QPushButton* printButton(PrintTarget target) const { return target == PrintTarget::Preview ? bbtPreview : bbtPrint; }

private:
    std::unique_ptr<Ui::frmZZS010> ui;
};
