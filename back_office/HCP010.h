#pragma once
#include "ZZP010.h"
#include <QStringList>

// The team sheet handed to the caddies of a tee slot: date, course and tee
// time, and for at most four rows the player (name, member number, locker),
// the caddie (number, name) and the cart number. Label paper 105 x 100 mm
// without margins, printed without captions or frames.
class TfrmHCP010 : public TfrmZZP010 {
    Q_OBJECT
public:
    static constexpr int kRows = 4;

    explicit TfrmHCP010(QObject* parent = nullptr);
    ~TfrmHCP010() override;

    // The six label arrays, in print order left to right:
    // qrlComeName, qrlMemberNo, qrlLockerNo, qrlCadyNo, qrlCadyName, qrlCartNo.
    static const QStringList& RowColumns();
    // Row label `row` (0..3) of a column; anything else is a layout bug (throws).
    ReportLabel& RowLabel(const QString& column, int row);
    // Empties all 24 row labels.
    void ClearRows();
};
