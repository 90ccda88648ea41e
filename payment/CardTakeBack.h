#pragma once
#include "StoredProc.h"

#include <QString>
#include <QStringList>

class TfamHZF000;
struct TCardInfo;

// What a payment dialog does with its own cards when its save has failed:
// each card row of the frame is cancelled at the terminal and the
// cancellation recorded (PR_HZI010_03 "2", the customer's refund slip), so
// that a retry does not charge twice. An approval that stays live (the
// terminal declined, or refunded but the record failed) is named in one box
// and listed for the card-cancel dialog; so is one whose cancellation's
// answer was lost (refunded or not: the terminal's journal tells, and a
// second cancellation there brings the record in line).
class CardTakeBack {
public:
    CardTakeBack(TfamHZF000& frame, const QString& saleDate, const QString& lockerNo, const QString& lockerSeq);

    // Every card row, last first; a row taken back leaves the grid.
    void TakeBackCards();
    // Something else of the payment that stays live (its line in the box,
    // its name in LiveLeft).
    void AddLeft(const QString& boxLine, const QString& liveName);
    // The one box naming what stays live; none when everything went back.
    void ReportLeft() const;

    QStringList LiveLeft() const { return m_liveLeft; }

    StoredProc prcCardCancel;   // PR_HZI010_03

private:
    bool takeBackCard(int row);
    void printCancelSlip(const TCardInfo& answer, const QStringList& row);

    TfamHZF000& m_frame;
    QString m_saleDate, m_lockerNo, m_lockerSeq;
    QStringList m_failures;
    QStringList m_liveLeft;
    bool m_outcomeUnknown = false;   // a cancellation's answer was lost
};
