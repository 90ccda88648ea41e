#pragma once
#include "ZZH010.h"
#include "rg/DatasetModel.h"

class QLabel;
class QToolButton;
class RgGrid;

namespace Ui {
class frmZZH020;
}

// Grid search dialogs: the result in a grid; double-click or Enter on a
// row with a first field presses OK.
class TfrmZZH020 : public TfrmZZH010 {
    Q_OBJECT
public:
    explicit TfrmZZH020(QWidget* parent = nullptr);
    ~TfrmZZH020() override;

    void adoptUi() override;
    void formCreate() override;

    void bbtSearchClick() override;
    void bbtOKClick() override;
    void bbtCloseClick() override;
    virtual void rgrGridDblClick();

    void openDataset();
    void SetStatusMsg(const QString& text);
    QString statusMsg() const;
    QString statusPanel(int i) const;

    // The grid's dataset; a child of rgrGrid, so it lives exactly as long as its grid.
    DatasetModel& cdsQuery;
    RgGrid* rgrGrid = nullptr;
    QFrame* stbMessage = nullptr;
    QToolButton* sbtFirst = nullptr;
    QToolButton* sbtPrior = nullptr;
    QToolButton* sbtNext = nullptr;
    QToolButton* sbtLast = nullptr;

private:
    std::unique_ptr<Ui::frmZZH020> ui;
};
