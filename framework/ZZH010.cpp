/*
 * Extends the base dialog with a search button, F3 and a search panel placed above panMain; both
 * triggers reach the virtual bbtSearchClick(), which here only checks the button.
 */
#include "ZZH010.h"
#include "FormSupport.h"
#include "HotkeyMenu.h"
#include "ui_ZZH010.h"
#include <QBoxLayout>
#include <QFrame>
#include <QPushButton>

TfrmZZH010::TfrmZZH010(QWidget* parent) : TfrmZZH000(parent), ui(std::make_unique<Ui::frmZZH010>())
{
    ui->setupUi(this);
    setObjectName(QString());
    bbtSearch = ui->bbtSearch;
    onClick(bbtSearch, [this] { bbtSearchClick(); });
    popHotkey->add(QStringLiteral("popHotkeySearch"), QStringLiteral("조회"), Qt::Key_F3, [this] { bbtSearchClick(); });
}

TfrmZZH010::~TfrmZZH010() = default;

void TfrmZZH010::adoptUi()
{
    TfrmZZH000::adoptUi();
    panSearch = adoptSearchPanel(this, bbtSearch);
    rootLayout()->insertWidget(0, panSearch);
}

void TfrmZZH010::formCreate()
{
    TfrmZZH000::formCreate();
    // The base call covers the fields in panMain only, so the search fields need their own filter.
    installBaseFilter(panSearch);
}

void TfrmZZH010::bbtSearchClick()
{
    checkButton(bbtSearch);
}
