#pragma once
// The day a prepaid-settlement test needs: a team of three (a member with
// "1901" and "7901" lines and a voided "1901" line, a visitor with cart,
// a visitor with rental), a pay-locker group that spans two tee slots, an
// event group over two teams with a visit outside it, a visit without
// lines, and a settled team; helpers that drive the screen as a clerk does.
#include "FormSupport.h"
#include "HAI020.h"
#include "HZF000.h"
#include "HZH090.h"
#include "Hai010Fixture.h"
#include "Routines.h"
#include "Runtime.h"
#include "rg/MemGridModel.h"
#include "rg/RgCodeCombo.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"
#include "support/TestUi.h"
#include "hai030_fixture.h"
#include "payment/tests/support/PayFrame.h"
#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace hai020 {

using hai010::addCode;
using hai030::addLine;
using hai030::addPostPay;
using hai030::addSettlementRow;
using hai030::addVisit;
using hai030::gridLockers;
using hai030::rowOf;
using hai030::showOnDay;
using hai030::greenFee;
using hai030::kDay;
using hai030::kEmp;
using hai030::kEvent;
using hai030::kIp;
using hai030::Line;
using hai030::VisitRow;

// The day (see the top of this file):
//   IN 0800   301 member: green 150,000 + "1901" 3,000 + "7901" 2,000 (a voided
//             "1901" 9,999), cart 25,000, rental 10,000;
//             302 green 150,000, cart 25,000; 303 green 130,000, rental 7,000
//   OUT 0810  311 green 120,000, cart 20,000; 312 green 120,000 paid for by 311;
//             314 green 90,000; 315 without lines
//   OUT 0817  313 green 100,000 paid for by 311
//   IN 0824   event: 321 green 110,000, cart 22,000
//   OUT 0831  event: 322 green 110,000; 323 green 80,000 outside the event
//   IN 0838   331 settled (pay number 1) green 130,000; 332 green 130,000
// Pay units of 311: team 311, 312, 314; pay locker 311, 312, 313.
inline void fill(TestDb& db)
{
    hai030::addScreenCodes(db);
    int n = 1;
    for (const char* code : {"110", "120", "130", "150", "160", "170", "440"})
        addCode(db, "Z0016", code, QString::fromLatin1(code), n++);

    addVisit(db, {"301", "IC", "0800", "1", "김선불", "0010010301", "00", "R31"}, 1);
    addVisit(db, {"302", "IC", "0800", "1", "이선불", "", "10", "R31"}, 2);
    addVisit(db, {"303", "IC", "0800", "1", "박선불", "", "10", "R31"}, 3);
    addVisit(db, {"311", "OC", "0810", "1", "최지불", "", "10", "R32"}, 1);
    addVisit(db, {"312", "OC", "0810", "1", "정지불", "", "10", "R32", "", "311", "1"}, 2);
    addVisit(db, {"314", "OC", "0810", "1", "강팀원", "", "10", "R32"}, 3);
    addVisit(db, {"315", "OC", "0810", "1", "조무매출", "", "10", "R32"}, 4);
    addVisit(db, {"313", "OC", "0817", "1", "윤지불", "", "10", "R33", "", "311", "1"}, 1);
    addVisit(db, {"321", "IC", "0824", "1", "단체가", "", "20", "R34", kEvent}, 1);
    addVisit(db, {"322", "OC", "0831", "1", "단체나", "", "20", "R35", kEvent}, 1);
    addVisit(db, {"323", "OC", "0831", "1", "개인다", "", "10", "R35"}, 2);
    addVisit(db, {"331", "IC", "0838", "1", "정산됨", "", "10", "R36"}, 1);
    addVisit(db, {"332", "IC", "0838", "1", "정산안됨", "", "10", "R36"}, 2);

    addLine(db, greenFee("301", "D", 150000));
    addLine(db, {"301", "22", "2001220100", "D", 25000});
    addLine(db, {"301", "23", "2001230001", "D", 10000});
    addPostPay(db, "1901", "E3001", "301", 3000);
    addPostPay(db, "7901", "V3001", "301", 2000);
    addPostPay(db, "1901", "E3002", "301", 9999, "N");   // voided
    addPostPay(db, "2002", "L3001", "301", 12000);       // lounge: not prepaid
    addLine(db, greenFee("302", "D", 150000));
    addLine(db, {"302", "22", "2001220100", "D", 25000});
    addLine(db, greenFee("303", "D", 130000));
    addLine(db, {"303", "23", "2001230001", "D", 7000});

    addLine(db, greenFee("311", "D", 120000));
    addLine(db, {"311", "22", "2001220100", "D", 20000});
    addLine(db, greenFee("312", "D", 120000));
    addLine(db, greenFee("314", "D", 90000));
    addLine(db, greenFee("313", "D", 100000));

    addLine(db, greenFee("321", "D", 110000));
    addLine(db, {"321", "22", "2001220100", "D", 22000});
    addLine(db, greenFee("322", "D", 110000));
    addLine(db, greenFee("323", "D", 80000));

    addLine(db, greenFee("331", "D", 130000));
    addLine(db, greenFee("332", "D", 130000));
    addSettlementRow(db, "331", "1", "Y", "A", 130000);
}

// A desk clerk's session on the day.
struct Clerk : hai030::Clerk {
    Clerk()
        : hai030::Clerk(QTime(7, 30), [](TestDb& db) {
              // card numbers are stored scrambled with the installation's key
              db.setSetting(QStringLiteral("PROTECT_KEY"), QStringLiteral("pay-key"));
              fill(db);
          })
    {
    }
};

inline TfrmHAI020* openScreen()
{
    return showOnDay<TfrmHAI020>("prepaid screen", kDay);
}

// The kinds ticked: "E" entrance, "C" cart, "R" rental.
inline void tickKinds(TfrmHAI020& f, const QString& kinds)
{
    f.ckbEntrAmt->setChecked(kinds.contains(u'E'));
    f.ckbCartAmt->setChecked(kinds.contains(u'C'));
    f.ckbRentAmt->setChecked(kinds.contains(u'R'));
}

// The locker typed and left, the pay unit (its position) and the kinds
// chosen, as a clerk does.
inline void chooseLocker(TfrmHAI020& f, const QString& locker, int payUnit = 0,
                         const QString& kinds = QStringLiteral("ECR"))
{
    hai010::typeInto(f.edtLockerNo, locker);
    hai010::tabOut();
    f.cboPayUnit->setItemIndex(payUnit);
    tickKinds(f, kinds);
}

inline void search(TfrmHAI020& f, const QString& locker, int payUnit = 0,
                   const QString& kinds = QStringLiteral("ECR"))
{
    chooseLocker(f, locker, payUnit, kinds);
    f.bbtSearch->click();
}

// A column of every grid row, joined by ",".
inline QString gridColumn(const TfrmHAI020& f, int column)
{
    QStringList out;
    const MemGridModel* mem = f.rgrGrid->memModel();
    for (int r = 0; r < mem->rowCount(); ++r)
        out << mem->cell(r, column);
    return out.join(u',');
}

// The prepayment dialog paid whole by one card as a clerk pays it; the
// approval number the terminal gave in `approval`.
inline int payWholeByCard(QDialog& dlg, QString& approval)
{
    auto& d = static_cast<TfrmHZH090&>(dlg);
    d.show();
    TfamHZF000& fr = *d.famIpgum;
    fr.sbtCard->click();
    approval = paytest::approveCard(fr, fr.wnlPayTotAmt->value());
    d.bbtOK->click();
    return d.result();
}

} // namespace hai020
