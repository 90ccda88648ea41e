#pragma once

// Internal: today's teams as the check-in leaves them (demo_HA.cpp), shared
// by the families that carry their day on (post-pay bills, settlement), and
// the desk's own steps of a whole day (demo_days.cpp), shared by the
// families that write played days.

#include "DemoLoader.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace resort_db::demo_detail {

struct DemoVisitor {
    QString locker;
    QString name;
    QString memberNo;
    QString chargeGubun;
    QString guestType;
    QString sex;
    QString checkinTime;
    qint64 lockerSeq = 1;
    QString payLocker;        // the visit that pays for this one; empty: itself
    qint64 payLockerSeq = 1;
};

struct DemoTeam {
    QString course;
    int timeIndex = 0;        // position in the prepared tee sheet (as the bookings use it)
    int event = 0;            // 0: none, else the demo event number
    int caddies = 0;          // caddie places of the confirmed game information (a cart place per cart); 0: not confirmed
    int carts = 0;
    QList<DemoVisitor> visitors;
};

// The tee time of a position of the prepared sheet ("0600", "0607" ..).
QString demoTeeTime(int timeIndex);

// The team's visits on the slot's reservation, each with its green-fee line
// priced by the tariff, its locker "I", the team's cart fee as the check-in
// save writes it, and the caddie and cart places when confirmed.
void checkInTeam(DemoLoader& d, const DemoTeam& team);

// A stand-in procedure called as the desk calls it, inside the demo's transaction.
QHash<QString, QString> callDemoProcedure(DemoLoader& d, const QString& name, const QHash<QString, QString>& in);

struct DemoPayment {
    QString code;      // "Z0016"
    qint64 amount = 0;
    QString remarks;   // "이지체크": an EasyCheck row goes with it
};

// The team of a slot settled at the desk through the stand-in procedures, as
// the fee settlement and its payment save leave it: merged onto its first
// player's row, paid there under `payNo` with `payments` and the rest in cash,
// in the payment save's order ("440", "110", cards, EasyChecks, ...); each
// card approved at the terminal first, with its signature.
void settleTeamAtDesk(DemoLoader& d, const QString& date, const QString& course, const QString& time, qint64 payNo,
                      const QList<DemoPayment>& payments);

// The team of a slot prepaid at the desk through the stand-in procedures, as
// the prepaid screen and its payment dialog leave it: the entrance of every
// visit (cart and rentals left for the settlement), merged onto its first
// player's row under prepayment `payNo`, paid with the rest in cash first,
// then `payments`; each EasyCheck with its row on bill L+S+"P".
void prepayTeamAtDesk(DemoLoader& d, const QString& date, const QString& course, const QString& time, qint64 payNo,
                      const QList<DemoPayment>& payments);

// A player as the check-in screen saves him.
struct DeskPlayer {
    QString locker;
    QString name;
    QString memberNo;
    QString charge;
    QString guestType;
    QString sex;
    QString dome = QStringLiteral("1");   // "H0003": "2" a foreigner
    QString rate = QStringLiteral("00");  // "B0021"
};

// A team of one tee slot at the desk.
struct DeskTeam {
    QString course;
    int timeIndex = 0;
    QList<DeskPlayer> players;
    int carts = 0;
    QStringList caddies;      // assigned caddie numbers, one per caddie place
    QStringList cartNos;      // assigned carts, one per cart place
    QString rental;           // a rental of the first player ("" none)
    QString round = QStringLiteral("A2");   // "H0002"
    QString eventNo{};        // a group event's team: its booking and visits carry the event
};

// The reservation system's booking of the team's slot, booked by its first
// player (or for its event). Returns the reservation number.
QString bookDeskTeam(DemoLoader& d, const QString& date, const DeskTeam& t);

// The check-in screen's save: each player on the slot's reservation, his
// locker marked "M" by the desk first and turned "I" after, then the team's
// cart fee and the first player's rental. A past day's lockers (`today`
// false) go back to what they show today.
void checkInAtDesk(DemoLoader& d, const QString& date, const DeskTeam& t, const QString& rsvNo, bool today);

}  // namespace resort_db::demo_detail
