#pragma once

#include "HZI000.h"
#include <QString>

class QGridLayout;
class QLabel;
class QWidget;
class RgGrid;
class QFrame;
class RgLabel;
class RgMaskEdit;

// What the record editors of the back office (golf records, accidents,
// tournament rows) do alike with the row grid of TfrmHZI000: a new row the
// clerk left untouched never reaches the change log, F4 on it adds no second
// one, and a date left without rows by a save offers one empty row to type on.
class QPlainTextEdit;

namespace records {

// First step of leaving a row (rgrGridRowExit): true when the base's row exit
// must not follow. That is while the cancel, delete or save button has the
// focus (they deal with the current row themselves), and for a blank new row
// (TfrmHZI000::IsBlankRow), which is removed from the grid without being logged.
bool rowExitHandled(TfrmHZI000& screen);

// F4 (bbtAddClick): true when the current row is a blank new row, so that
// nothing is added.
bool onBlankRow(const TfrmHZI000& screen);

// After a save (bbtSaveClick): when the grid has no rows left, the body is
// cleared and one empty row is appended and shown with its key fields open,
// the focus on the first control after the grid. Nothing when rows remain.
void offerEmptyRow(TfrmHZI000& screen);

// After ShowRow: every edit of the body shows the start of its text (a
// text longer than its edit is otherwise shown from its end).
void showEditsFromStart(TfrmHZI000& screen);

// A resident registration number as a list shows it: the first seven digits,
// then an asterisk for each further one ("900101-1******"). Anything but
// digits is left out first; seven digits or fewer show unmasked.
QString maskedIdNo(const QString& idNo);

// The grid column shows its numbers masked (maskedIdNo); the cells keep
// every digit, so what is saved is whole.
void maskIdColumn(RgGrid* grid, int column);

// A memo takes no more than its column's characters; what a paste brings
// beyond them is cut off.
void limitMemo(QPlainTextEdit* memo, int maxChars);

// Memo lines are stored with CR LF between them; the memo shows each as one line.
QString shownMemo(QString stored);

// Lays out a record body: captions and controls in pairs, `pairs` pairs to a
// line, filled left to right. Each control gets its object name and its hint
// (the grid column's title, which binds it); the caption is the title unless
// told.
class RecordBody {
public:
    RecordBody(QWidget* panel, int pairs);

    template <class W>
    W* add(W* control, const QString& name, const QString& title, const QString& caption = {})
    {
        place(control, name, title, caption, false);
        return control;
    }
    // The pair takes a whole line.
    template <class W>
    W* addWide(W* control, const QString& name, const QString& title, const QString& caption = {})
    {
        place(control, name, title, caption, true);
        return control;
    }
    // A widget of its own (a group box) on a whole line.
    void addLine(QWidget* widget);
    // A widget of its own in the next pair's place (a group box beside another).
    void addCell(QWidget* widget);
    void newLine();
    // What is left of the panel's height stays below the last line.
    void finish();
    QWidget* panel() const { return m_panel; }

private:
    void place(QWidget* control, const QString& name, const QString& title, const QString& caption, bool wide);

    QWidget* m_panel;
    QGridLayout* m_grid;
    int m_pairs;
    int m_row = 0;
    int m_pair = 0;
};

} // namespace records

// A record editor on TfrmHZI000 (golf records, accidents, tournament rows):
// the row grid behaves as told in `records` above, and the row check of the
// desk refuses nothing (the procedures check the records).
class TfrmRecordEditor : public TfrmHZI000 {
    Q_OBJECT
public:
    using TfrmHZI000::TfrmHZI000;

    void rgrGridRowExit() override;
    void bbtAddClick() override;
    void bbtSaveClick() override;

protected:
    virtual bool CheckRecordRow(QString& message) const;
};

// The records of one date (golf records, accidents): the search area holds
// the date; the query reads the rows of `WorkDate` under `dateParam`, and the
// save hands `WorkDate` to the procedure as `procDateParam`.
class TfrmDayRecords : public TfrmRecordEditor {
    Q_OBJECT
public:
    TfrmDayRecords(QWidget* parent, const QString& dateParam, const QString& procDateParam);

    bool SaveData() override;
    void ShowRow() override;
    void bbtSearchClick() override;

    QLabel* lblWorkDate = nullptr;
    RgMaskEdit* mdtWorkDate = nullptr;
    RgLabel* wlbYoil = nullptr;

protected:
    // The search area "panSearch": the date under `caption` and its weekday.
    QFrame* DateSearch(const QString& caption);

private:
    QString m_dateParam;
    QString m_procDateParam;
};
