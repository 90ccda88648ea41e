#pragma once
#include "ZZI000.h"

namespace Ui {
class frmZZI010;
}

// Input screens: search panel, save and cancel, search and edit modes.
class TfrmZZI010 : public TfrmZZI000 {
    Q_OBJECT
public:
    explicit TfrmZZI010(QWidget* parent = nullptr);
    ~TfrmZZI010() override;

    void adoptUi() override;
    void formCreate() override;

    virtual void bbtSearchClick();
    virtual void bbtSaveClick();
    virtual void bbtCancelClick();

    // Search mode: search fields on, working area and action buttons off;
    // edit mode the reverse; the close button works in both.
    void SetSearchMode(bool on);
    void EnterEditMode();
    bool inSearchMode() const { return m_searchMode; }

    QFrame* panSearch = nullptr;
    QPushButton* bbtSearch = nullptr;
    QPushButton* bbtSave = nullptr;
    QPushButton* bbtCancel = nullptr;

private:
    std::unique_ptr<Ui::frmZZI010> ui;
    bool m_searchMode = true;
};
