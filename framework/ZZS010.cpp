/*
 * Adds search, print and preview to the screen base. Each button and its hotkey lead to the same
 * virtual handler, so one override serves both; the handlers here clear the status message and
 * check the button. adoptUi() has to run before formCreate(), which uses the panSearch it sets.
 */
#include "ZZS010.h"
#include "HotkeyMenu.h"
#include "ui_ZZS010.h"
#include <QFrame>
#include <QPushButton>

TfrmZZS010::TfrmZZS010(QWidget* parent) : TfrmZZI000(parent), ui(std::make_unique<Ui::frmZZS010>())
{
    ui->setupUi(this);
    // setupUi() names a form only when it has no name yet, so the name is cleared for a derived
    // class's setupUi() to set its own.
    setObjectName(QString());
    bbtSearch = ui->bbtSearch;
    bbtPrint = ui->bbtPrint;
    bbtPreview = ui->bbtPreview;
    onClick(bbtSearch, [this] { bbtSearchClick(); });
    onClick(bbtPrint, [this] { bbtPrintClick(PrintTarget::Printer); });
    onClick(bbtPreview, [this] { bbtPrintClick(PrintTarget::Preview); });
    popHotkey->add(QStringLiteral("popHotkeySearch"), QStringLiteral("조회"), Qt::Key_F3, [this] { bbtSearchClick(); });
    popHotkey->add(QStringLiteral("popHotkeyPrint"), QStringLiteral("출력"), Qt::Key_F11,
                   [this] { bbtPrintClick(PrintTarget::Printer); });
    popHotkey->add(QStringLiteral("popHotkeyPreview"), QStringLiteral("미리보기"), QKeySequence(Qt::SHIFT | Qt::Key_F11),
                   [this] { bbtPrintClick(PrintTarget::Preview); });
}

TfrmZZS010::~TfrmZZS010() = default;

void TfrmZZS010::adoptUi()
{
    TfrmZZI000::adoptUi();
    panSearch = adoptSearchPanel(bbtSearch);
    addBarButton(bbtPrint);
    addBarButton(bbtPreview);
}

void TfrmZZS010::formCreate()
{
    TfrmZZI000::formCreate();
    installBaseFilter(panSearch);
}

void TfrmZZS010::bbtSearchClick()
{
    SetStatusMsg(QString());
    checkButton(bbtSearch);
}

void TfrmZZS010::bbtPrintClick(PrintTarget target)
{
    SetStatusMsg(QString());
    checkButton(printButton(target));
}
