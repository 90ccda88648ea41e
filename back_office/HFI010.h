#pragma once
#include "RecordRows.h"
#include <QString>

class QLabel;
class QLineEdit;
class QTabWidget;
class RgCodeCombo;
class RgNumEdit;

// Course data ("코스제원등록"): the holes of the course chosen in the search
// area, one row of HF010MS each, with par, length, the areas of green, tees,
// fairway, rough, bunkers and pond and the counts of the course's
// facilities. The grid lists the hole numbers only; the page "제원" edits
// the current hole. A hole's number is typed only on a new row: the
// procedure finds a saved hole by the number it was read with.
//
// Every saved row goes under the course the combo shows at save time.
class TfrmHFI010 : public TfrmRecordEditor {
    Q_OBJECT
public:
    explicit TfrmHFI010(QWidget* parent = nullptr);
    ~TfrmHFI010() override;

    void formCreate() override;
    bool SaveData() override;
    void bbtSearchClick() override;

    // The numeric edit bound to a field of HF010MS ("PAR", "TEE_YDS1"), or null.
    RgNumEdit* HoleEdit(const QString& field) const;

    QLabel* lblCourse = nullptr;
    RgCodeCombo* cboCourse = nullptr;
    QTabWidget* pgcHole = nullptr;
    QLineEdit* edtHoll = nullptr;
};
