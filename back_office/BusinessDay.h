#pragma once
#include "ZZI010.h"
#include <QString>

class QLabel;
class RgLabel;
class RgMaskEdit;
class RgGrid;
class RgNumLabel;
class SqlQuery;

// The four counters of a business day ("내장총인원", "내장팀", "정산팀",
// "미정산팀"); clear() sets them to 0.
struct DayCounters {
    RgNumLabel* comeCount = nullptr;
    RgNumLabel* comeTeamCount = nullptr;
    RgNumLabel* payTeamCount = nullptr;
    RgNumLabel* noPayTeamCount = nullptr;

    void fill(const QString& saleDate) const;
    void clear() const;
};

// Fills a grid of a day from its query, row by row in the query's field
// order, then its footers: false when the query cannot be opened (the grid
// stays as it was) or read (the rows read so far stay); emptied once the
// query has opened.
bool LoadDayGrid(RgGrid& grid, SqlQuery& q);

// A back-office screen of one business day: the date edit "영업일자" (today
// at creation) with its weekday, kept equal to WorkDate. The screens write
// nothing through the base's save, so it is hidden.
class TfrmBusinessDay : public TfrmZZI010 {
    Q_OBJECT
public:
    using TfrmZZI010::TfrmZZI010;

    void adoptUi() override;
    void formCreate() override;

    // The edit's 8 digits into WorkDate and the weekday the database gives
    // for a valid date into wlbYoil (else nothing).
    void mdtWorkDateChange();

    QString WorkDate;   // "yyyymmdd", kept equal to mdtWorkDate

    QLabel* lblWorkDate = nullptr;
    RgMaskEdit* mdtWorkDate = nullptr;
    RgLabel* wlbYoil = nullptr;

protected:
    // Once after setupUi: the date's widgets of the screen's form.
    void bindWorkDate(QLabel* label, RgMaskEdit* edit, RgLabel* yoil);
};
