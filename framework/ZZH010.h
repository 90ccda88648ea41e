/*
 * Layers a search step onto the base dialog: derived dialogs override the virtual click handler,
 * and adoptUi() must set panSearch before formCreate() uses it.
 */
#pragma once
#include "SqlQuery.h"
#include "ZZH000.h"

namespace Ui {
class frmZZH010;
}

// Search dialogs: search panel and query.
class TfrmZZH010 : public TfrmZZH000 {
    Q_OBJECT
public:
    explicit TfrmZZH010(QWidget* parent = nullptr);
    ~TfrmZZH010() override;

    void adoptUi() override;
    void formCreate() override;
    virtual void bbtSearchClick();

    SqlQuery qryQuery;
    QFrame* panSearch = nullptr;
    QPushButton* bbtSearch = nullptr;

private:
    std::unique_ptr<Ui::frmZZH010> ui;
};
