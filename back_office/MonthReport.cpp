/*
 * Supplies the month arithmetic and the common behaviour of screens that open a report for one
 * month. A month travels as six-digit text: the step buttons pass it through ShiftMonth, and a
 * search passes it through CheckMonth, which throws when it is unusable. adoptUi moves the month
 * controls and the viewer into the base form's panels.
 */
#include "MonthReport.h"
#include "Errors.h"
#include "Messages.h"
#include "ReportCall.h"
#include "Routines.h"
#include "report/ReportViewer.h"
#include "rg/RgMaskEdit.h"
#include "ui_MonthReport.h"
#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <utility>

bool IsValidMonth(const QString& month)
{
    if (month.size() != 6)
        return false;
    // Checked digit by digit because toInt would also accept a sign or surrounding blanks.
    for (const QChar c : month)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    const int year = month.left(4).toInt();
    const int m = month.mid(4, 2).toInt();
    return year >= 1 && m >= 1 && m <= 12;
}

QString ShiftMonth(const QString& month, int delta, const QString& today)
{
    const QString from = IsValidMonth(month) ? month : today.left(6);
    // Reached with a bad value only when today's text is unusable as well; it is then handed back
    // unchanged.
    if (!IsValidMonth(from))
        return from;
    // months counted from year 0, so a step over a year end is plain division
    const int index = from.left(4).toInt() * 12 + from.mid(4, 2).toInt() - 1 + delta;
    // For 202401 and -1 the index is 2024 * 12 + 0 - 1 = 24287, giving year 2023 and remainder 11,
    // so 202312. One step back from 000101 gives index 11 and year 0, which is refused below.
    const int year = index / 12;
    if (index < 0 || year < 1 || year > 9999)
        return from;
    return QStringLiteral("%1%2").arg(year, 4, 10, QLatin1Char('0')).arg(index % 12 + 1, 2, 10, QLatin1Char('0'));
}

TfrmMonthReport::TfrmMonthReport(QWidget* parent) : TfrmZZS010(parent), ui(std::make_unique<Ui::frmMonthReport>())
{
    ui->setupUi(this);
    // setupUi names a widget only while its name is empty. Emptying it again lets a derived
    // screen's own setupUi set the name.
    setObjectName(QString());
    lblMonth = ui->lblMonth;
    medMonth = ui->medMonth;
    btnMinus = ui->btnMinus;
    btnPlus = ui->btnPlus;
    Rdviewer401 = ui->Rdviewer401;
    onClick(btnMinus, [this] { btnMinusClick(); });
    onClick(btnPlus, [this] { btnPlusClick(); });
}

TfrmMonthReport::~TfrmMonthReport() = default;

void TfrmMonthReport::adoptUi()
{
    TfrmZZS010::adoptUi();
    // the month leads the search panel, before the screen's own fields
    auto* box = qobject_cast<QBoxLayout*>(panSearch->layout());
    Q_ASSERT(box);
    int at = 0;
    for (QWidget* w : {static_cast<QWidget*>(lblMonth), static_cast<QWidget*>(medMonth),
                       static_cast<QWidget*>(btnMinus), static_cast<QWidget*>(btnPlus)}) {
        w->setParent(panSearch);
        box->insertWidget(at++, w);
    }
    box->insertSpacing(at, 8);
    if (!panMain->layout()) {
        auto* l = new QVBoxLayout(panMain);
        l->setContentsMargins(0, 0, 0, 0);
    }
    Rdviewer401->setParent(panMain);
    panMain->layout()->addWidget(Rdviewer401);

    // Enter on the panel's last field reaches the search button
    QWidget* last = medMonth;
    // The focus chain is a ring, so the walk ends when it comes back to medMonth. The last field
    // found in chain order wins, which takes in a derived screen's fields already placed in the
    // panel.
    for (QWidget* w = medMonth->nextInFocusChain(); w && w != medMonth; w = w->nextInFocusChain())
        if (w != bbtSearch && panSearch->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus))
            last = w;
    QWidget::setTabOrder(last, bbtSearch);
}

void TfrmMonthReport::formCreate()
{
    TfrmZZS010::formCreate();
    bbtPrint->hide();
    bbtPreview->hide();
}

void TfrmMonthReport::showEvent(QShowEvent* e)
{
    TfrmZZS010::showEvent(e);
    // Show events repeat; exchange sets the flag and tells in one step whether it was set before.
    if (std::exchange(m_shown, true))
        return;
    guard([this] { FormShow(); });
}

void TfrmMonthReport::FormShow()
{
    medMonth->setValue(TodayText().left(6));
}

void TfrmMonthReport::stepMonth(int delta)
{
    medMonth->setValue(ShiftMonth(Month(), delta, TodayText()));
}

void TfrmMonthReport::btnMinusClick()
{
    stepMonth(-1);
}

void TfrmMonthReport::btnPlusClick()
{
    stepMonth(1);
}

void TfrmMonthReport::bbtSearchClick()
{
    // A derived search that calls this first gets past it only with a valid month.
    TfrmZZS010::bbtSearchClick();
    CheckMonth(medMonth, Month(), lblMonth->text());
}

void CheckMonth(RgMaskEdit* edit, const QString& month, const QString& caption)
{
    if (IsValidMonth(month))
        return;
    MsgInfo(caption + (month.trimmed().isEmpty() ? QStringLiteral("을(를) 먼저 입력하십시오.")
                                                 : QStringLiteral("을(를) 정확히 입력하십시오.")));
    edit->setFocus();
    throw SilentAbort();
}

QString TfrmMonthReport::Month() const
{
    return medMonth->value().trimmed();
}

void TfrmMonthReport::OpenReport(const QString& reportFile, const QString& params)
{
    ReportParams = params;
    Rdviewer401->open(ReportAddress(reportFile), params);
}
