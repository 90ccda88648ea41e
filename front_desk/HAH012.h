#pragma once
#include "ZZP010.h"

// The locker tag handed to a visitor at check-in: name and date, course and
// tee-off time, the locker in large print, the lock's instructions and the
// resort's logo, on a tag of 78.1 x 91.3 mm.
class TfrmHAH012 : public TfrmZZP010 {
    Q_OBJECT
public:
    explicit TfrmHAH012(QObject* parent = nullptr);
    ~TfrmHAH012() override;

    // Fills the labels for one visitor; the locker's letter group is read
    // from HA200MS. workDate "yyyymmdd", comeTime "hhmm".
    void FillTag(const QString& workDate, const QString& name, const QString& lockerNo, bool inCourse,
                 const QString& comeTime);

    // "남" above locker "100" (compared as text), else "여".
    static QString SexWord(const QString& lockerNo);
    // The logo kept with the layout.
    static QImage Logo();
};

// One tag, printed at once without a preview; nothing for an empty locker.
// inCourse: the IN course's tee sheet is the active one.
void PrintLockerTag(const QString& workDate, const QString& name, const QString& lockerNo, bool inCourse,
                    const QString& comeTime);
