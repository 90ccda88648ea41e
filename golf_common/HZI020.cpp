/*
 * Gives the golf module's grid screens their own answers where the base class asks for them: the
 * nothing-changed text, footers for columns 0 to columnCount - 1, the cancel behaviour and the
 * weekday lookup.
 */
#include "HZI020.h"
#include "GolfLookups.h"
#include "ui_HZI020.h"

TfrmHZI020::TfrmHZI020(QWidget* parent) : TfrmZZI080(parent), ui(std::make_unique<Ui::frmHZI020>())
{
    ui->setupUi(this);
    setObjectName(QString());
}

TfrmHZI020::~TfrmHZI020() = default;

QString TfrmHZI020::NothingChangedText() const
{
    return QStringLiteral("변경된 자료가 없습니다.");
}

bool TfrmHZI020::FooterFormatsColumn(int column, int columnCount) const
{
    return column >= 0 && column < columnCount;
}

bool TfrmHZI020::CancelAsksAndResets() const
{
    return true;
}

QString TfrmHZI020::WeekdayName(const QString& date) const
{
    return GetWeekdayName(date);
}
