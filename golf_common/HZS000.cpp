/*
 * Runs the search, cancel and print cycle that the golf inquiry screens share. A search clears the
 * footers and the remembered dates, reopens the result and only then records the dates it was made
 * with. Printing and the condition line depend on that result being open, so cancelling, which
 * closes it, leaves them nothing to show. WorkDate and WorkDateTo follow the edits at every
 * change, while the remembered dates stay as they were at the search.
 */
#include "HZS000.h"
#include "Errors.h"
#include "GolfLookups.h"
#include "HotkeyMenu.h"
#include "Messages.h"
#include "Routines.h"
#include "SimKeys.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "rg/TColor.h"
#include "ui_HZS000.h"
#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

TfrmHZS000::TfrmHZS000(QWidget* parent) : TfrmZZS020(parent), qryFooter(nullptr), ui(std::make_unique<Ui::frmHZS000>())
{
    ui->setupUi(this);
    setObjectName(QString());
    bbtCancel = ui->bbtCancel;
    registerQuery(&qryFooter);
    onClick(bbtCancel, [this] { bbtCancelClick(); });
    popHotkey->add(QStringLiteral("popHotkeyCencel"), QStringLiteral("취소"), Qt::Key_F8,
                   [this] { popHotkeyCencelClick(); });
}

TfrmHZS000::~TfrmHZS000() = default;

void TfrmHZS000::adoptUi()
{
    TfrmZZS020::adoptUi();
    // right-anchored, left of the close button
    bbtCancel->setParent(panButtons);
    // The index count() - 1 puts the button before the last item of the layout.
    buttonLayout()->insertWidget(buttonLayout()->count() - 1, bbtCancel);
    // In a dialog, an auto-default button could be pressed by Enter.
    bbtCancel->setAutoDefault(false);
}

void TfrmHZS000::formCreate()
{
    TfrmZZS020::formCreate();

    QPalette p = rgrGrid->palette();
    p.setColor(QPalette::Base, Qt::white);
    rgrGrid->setPalette(p);
    rgrGrid->setCurrentRowColors(Qt::white, fromTColor(0xFF8888));
    rgrGrid->setTitleColors(Qt::white, fromTColor(0xFF6666));
    QList<ColumnSpec> columns = rgrGrid->columns();
    if (!columns.isEmpty()) {
        // Only columns without a background of their own are filled. The list is a copy, so it has
        // to be handed back with setColumns().
        for (ColumnSpec& c : columns)
            if (!c.background.isValid())
                c.background = fromTColor(0xFFCCCC);
        rgrGrid->setColumns(columns);
    }

    // Looked up by name because the fields belong to the derived screen's form. A screen may lack
    // any of them, so the pointers are tested before use.
    wlbYoil = findChild<QLabel*>(QStringLiteral("wlbYoil"));
    wlbYoilTo = findChild<QLabel*>(QStringLiteral("wlbYoilTo"));
    mdtWorkDate = findChild<RgMaskEdit*>(QStringLiteral("mdtWorkDate"));
    mdtWorkDateTo = findChild<RgMaskEdit*>(QStringLiteral("mdtWorkDateTo"));
    bindDateEdit(mdtWorkDate, &TfrmHZS000::mdtWorkDateChange);
    bindDateEdit(mdtWorkDateTo, &TfrmHZS000::mdtWorkDateToChange);
}

void TfrmHZS000::bindDateEdit(RgMaskEdit* edit, void (TfrmHZS000::*handler)())
{
    if (!edit)
        return;
    // A mask set in the screen's form is kept.
    if (edit->editMask().isEmpty())
        edit->setEditMask(kDateMask);
    // The value is set before the signal is connected, so the handler runs once, through the
    // direct call below, and not a second time for this change.
    edit->setValue(TodayText());
    connect(edit, &QLineEdit::textChanged, this, [this, handler] { guard([&] { (this->*handler)(); }); });
    (this->*handler)();   // WorkDate and the weekday from the start
}

void TfrmHZS000::showWeekday(QLabel* label, const QString& date)
{
    if (!label)
        return;
    // While a date is still being typed it is not valid, and the label stays empty.
    label->setText(IsValidDate8(date) ? GetDbDayName(date) : QString());
}

void TfrmHZS000::mdtWorkDateChange()
{
    if (!mdtWorkDate)
        return;
    // Takes the text as it stands, even half typed. A search therefore has to call CheckDate
    // before it uses WorkDate as a parameter.
    WorkDate = mdtWorkDate->value();
    showWeekday(wlbYoil, WorkDate);
}

void TfrmHZS000::mdtWorkDateToChange()
{
    if (!mdtWorkDateTo)
        return;
    WorkDateTo = mdtWorkDateTo->value();
    showWeekday(wlbYoilTo, WorkDateTo);
}

// Returns only when the date is valid or the screen has no such edit; otherwise it shows the
// message and throws, so the caller needs no result to test.
void TfrmHZS000::CheckDate(RgMaskEdit* edit, const QString& caption)
{
    if (!edit)
        return;
    QString text;
    if (edit->isBlank())
        text = caption + QStringLiteral("을(를) 먼저 입력하십시오.");
    else if (!IsValidDate8(edit->value()))
        text = caption + QStringLiteral("을(를) 정확히 입력하십시오.");
    else
        return;
    MsgInfo(text);
    edit->setFocus();
    throw SilentAbort();
}

void TfrmHZS000::ResetFooters()
{
    // A closed footer query also keeps old sums out of a later print.
    if (qryFooter.isOpen())
        qryFooter.close();
    if (!rgrGrid->footerVisible() || !rgrGrid->model())
        return;
    // Starts at 1: the footer of column 0 keeps its text.
    for (int c = 1; c < rgrGrid->model()->columnCount(); ++c)
        rgrGrid->setFooterText(c, QStringLiteral("0"));
}

void TfrmHZS000::WriteFooterFields(RgGrid& grid, const SqlQuery& footer)
{
    if (!footer.isOpen() || footer.eof())
        return;
    for (const QString& field : footer.fieldNames()) {
        const int column = grid.fieldColumn(field);
        if (column >= 0)
            grid.setFooterText(column, footer.field(field));
    }
}

void TfrmHZS000::ShowFooterSums()
{
    try {
        qryFooter.open();
        WriteFooterFields(*rgrGrid, qryFooter);
    } catch (...) {
        // Covers a failure while opening the query as well as one while writing the cells. The
        // error goes on to the caller after the result is closed.
        cdsQuery.close();
        throw;
    }
}

void TfrmHZS000::bbtSearchClick()
{
    // before anything is queried: a hidden search button searches nothing
    checkButton(bbtSearch);
    // Remembered before the grid can take the focus, as the starting point for moving on when no
    // rows are found.
    QWidget* from = focusWidget();
    ResetFooters();
    // Forgotten before the reopening: if openDataset() throws, no dates of an earlier search
    // remain.
    ForgetSearch();
    cdsQuery.close();
    openDataset();
    // Recorded only after the result has opened, so these dates belong to the rows in the grid.
    m_searchedDate = WorkDate;
    m_searchedDateTo = WorkDateTo;
    m_searchedYoil = IsValidDate8(WorkDate) ? GetDbDayName(WorkDate) : QString();
    if (cdsQuery.recordCount() > 0)
        rgrGrid->setFocus();
    else if (from && isAncestorOf(from))
        focusNextTabStop(from);
    TfrmZZS020::bbtSearchClick();
}

void TfrmHZS000::bbtCancelClick()
{
    SetStatusMsg(QString());
    checkButton(bbtCancel);
    if (cdsQuery.isOpen())
        cdsQuery.close();
    ResetFooters();
    ForgetSearch();
    // The panel is only the starting point; the next tab stop after it is the first search field.
    panSearch->setFocus();
    focusNextTabStop(panSearch);
}

void TfrmHZS000::popHotkeyCencelClick()
{
    checkButton(bbtCancel);
    bbtCancel->click();
}

void TfrmHZS000::ForgetSearch()
{
    m_searchedDate.clear();
    m_searchedDateTo.clear();
    m_searchedYoil.clear();
}

QString TfrmHZS000::SearchedCondition(const QString& caption) const
{
    // Tests the open result as well as the date, because ShowFooterSums can close the result
    // without clearing the dates.
    if (!cdsQuery.isOpen() || m_searchedDate.isEmpty())
        return QString();
    return DateConditionText(caption, m_searchedDate, m_searchedYoil);
}

PrintJob TfrmHZS000::printJob(const QList<SumLabel>& sums) const
{
    PrintJob job;
    const bool searched = cdsQuery.isOpen();
    // The job holds pointers to this screen's own queries, so it must not outlive the screen.
    job.query = searched ? &qryQuery : nullptr;
    job.footer = searched ? &qryFooter : nullptr;
    job.sums = sums;
    return job;
}
