#pragma once
#include "SqlQuery.h"
#include "BusinessDay.h"
#include <QString>
#include <functional>
#include <memory>

class QAbstractButton;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class RgGrid;
class RgLabel;
class RgMaskEdit;
class TfrmHBP030;

namespace Ui {
class frmHBS030;
}

// The golf operations team's daily work report ("일일업무보고서 출력"): the
// clerk types the staff counts, the remarks of the day before and the
// weather; print and preview read the rest from the database (the day
// before, the year up to it and the business day) into TfrmHBP030. Nothing
// is saved.
//
// A report query that fails prints nothing: the box tells to search again and
// the entries stay, so a sheet missing figures never passes for complete.
class TfrmHBS030 : public TfrmBusinessDay {
    Q_OBJECT
public:
    explicit TfrmHBS030(QWidget* parent = nullptr);
    ~TfrmHBS030() override;


    // Handlers.
    void bbtSearchClick() override;
    void rgrGridCalcColumns();
    void sbtAddClick();
    void sbtDeleteClick();
    void bbtCancelClick() override;
    // Serves both buttons: bbtPrint prints at once, bbtPreview previews.
    void bbtPreviewClick(QAbstractButton* sender);

    // Fills the whole sheet; false (nothing further filled) when a query failed.
    bool FillReport(TfrmHBP030& report);

    // The day before the business date and the first day of its year ("yyyymmdd").
    static QString DayBefore(const QString& workDate);
    static QString YearStart(const QString& day);
    // One protocol-guest line: course, time, applicant and guest right-aligned
    // in 3, 6, 24 and 23 bytes of code page 949, joined without separators; a
    // longer value widens its field.
    static QString GuestLine(const QString& course, const QString& time, const QString& applicant,
                             const QString& guest);
    // Left-pads with blanks to `bytes` bytes of code page 949.
    static QString PadBytes(const QString& text, int bytes);

    // Runs before each report query opens, with the query's name and date;
    // throwing DbError there makes that query fail. For tests; null in the
    // program. Returns the previous hook.
    using ReportQueryHook = std::function<void(const QString& query, const QString& date)>;
    static ReportQueryHook setReportQueryHook(ReportQueryHook hook);

    static const QString kLoadFailedMsg;
    static const QString kNoSelectionMsg;

    enum StaffRow { rowTotal = 0, rowAccident = 1, rowCurrent = 2 };
    enum StaffColumn { colGubun = 0, colRegular, colContract, colAB, colCady, colSum, colRemark };

    RgGrid* rgrGrid = nullptr;
    QPlainTextEdit* memRemark = nullptr;
    QListWidget* lbxWeatherFrom = nullptr;
    QListWidget* lbxWeatherTo = nullptr;
    QToolButton* sbtAdd = nullptr;
    QToolButton* sbtDelete = nullptr;
    QPushButton* bbtPrint = nullptr;
    QPushButton* bbtPreview = nullptr;

    // qryQuery (the base's): reserved teams by day part.
    SqlQuery qryComeCountDay;
    SqlQuery qryComeCountTot;
    SqlQuery qryGreenFee;
    SqlQuery qryCartFee;
    SqlQuery qryEtcSale;
    SqlQuery qryVirtualEntr;
    SqlQuery qryLounge;
    SqlQuery qryHouse1T;
    SqlQuery qryHouse5T;
    SqlQuery qryHouse15T;
    SqlQuery qryChargeSpecial;

private:
    void FillWeatherChoices();
    void moveSelected(QListWidget* from, QListWidget* to);
    void openReportQuery(SqlQuery& q, const QString& name, const QString& date);

    std::unique_ptr<Ui::frmHBS030> ui;
    bool m_calculating = false;
};
