#pragma once
#include "SqlQuery.h"
#include "report/PageModel.h"
#include "report/ReportDefinition.h"
#include <QObject>

// Every print layout: A4 portrait, positions in 96-dpi pixels, the title
// band (title box, title, condition line) on the first page and the page
// footer (date, "n / total", program id, company) on every page. Never shown
// itself: prepare() gives the pages and the caller hands them to the print
// or preview hook. Made by createForm() for one print and freed after it.
class TfrmZZP010 : public QObject {
    Q_OBJECT
public:
    explicit TfrmZZP010(QObject* parent = nullptr);
    ~TfrmZZP010() override;

    // Names the layout after its class ("frmHZP000") and puts the program
    // code into qrlProgramID. Derived layouts add their labels here, after
    // calling the base.
    virtual void formCreate();
    // Runs before the layout is laid out; derived layouts add their own.
    virtual void qrpReportBeforePrint();

    // Reopens qryQuery when it has SQL (the caller copied the screen's),
    // lays the report out over its rows and returns the pages.
    PageModel prepare();

    ReportDefinition& report() { return qrpReport; }
    const ReportDefinition& report() const { return qrpReport; }
    ReportLabel& label(const QString& name) { return qrpReport.label(name); }
    // The rows of the last prepare(), for before-print hooks.
    const ReportDataset& dataset() const { return m_dataset; }

    SqlQuery qryQuery;

protected:
    ReportDefinition qrpReport;

private:
    ReportDataset m_dataset;
};
