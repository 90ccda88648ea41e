#pragma once
// The day a settlement test needs: a team of three (a member with post-pay
// and a "1901" line, a prepaid visitor with a "7901" line and a deferred
// rental "20", a visitor with two deferred green fees and both golf
// outlets), a visit paid for by the member's locker in the next team with
// a visit without lines, and an event over two teams with a visit settled
// on its own; helpers that drive the settlement screen as a clerk does.
#include "FormSupport.h"
#include "HAI030.h"
#include "Hai010Fixture.h"
#include "ProcedureRegistry.h"
#include "Routines.h"
#include "Runtime.h"
#include "StoredProc.h"
#include "rg/MemGridModel.h"
#include "rg/RgCodeCombo.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"
#include "support/TestUi.h"
#include <QCheckBox>
#include <QSqlQuery>
#include <QTest>
#include <memory>

namespace hai030 {

using hai010::addCode;
using hai010::Recorder;
using hai010::standIn;

inline const QString kDay = QStringLiteral("20260506");
inline const QString kEvent = QStringLiteral("4100000001");
inline const QString kEmp = QStringLiteral("G1002");
inline const QString kIp = QStringLiteral("10.1.2.4");
inline const QString kOtherEmp = QStringLiteral("G2001");
inline const QString kOtherIp = QStringLiteral("10.1.9.9");

// Every procedure the settlement screen calls, from the stand-in.
inline void registerStandIns()
{
    ProcedureRegistry::add(standIn(QStringLiteral("PR_HAI030_06")));
}

struct VisitRow {
    QString locker = {}, course = {}, time = {}, seq = QStringLiteral("1"), name = {}, member = {},
            charge = QStringLiteral("10"), rsv = {}, event = {}, jibul = {}, jibulSeq = {}, payYn = QStringLiteral("N");
};

inline void addVisit(TestDb& db, const VisitRow& v, int comeSeq)
{
    db.insert("HA010MS", {{"SALE_DATE", kDay}, {"LOCKER_NO", v.locker}, {"LOCKER_SEQ", v.seq},
                          {"COME_COURSE", v.course}, {"COME_TIME", v.time}, {"COME_SEQ", QString::number(comeSeq)},
                          {"COME_NAME", v.name}, {"MEMBER_NO", v.member}, {"EVENT_NO", v.event}, {"RSV_NO", v.rsv},
                          {"JIBUL_LOCKER_NO", v.jibul.isEmpty() ? v.locker : v.jibul},
                          {"JIBUL_LOCKER_SEQ", v.jibulSeq.isEmpty() ? v.seq : v.jibulSeq},
                          {"CHARGE_GUBUN", v.charge}, {"RATE_GUBUN", "00"}, {"ROUND_GUBUN", "A2"},
                          {"CHECKIN_TIME", "0630"}, {"PAY_YN", v.payYn}});
}

// A sales line with its tax split: the levies as given, the rest net and VAT.
struct Line {
    QString locker, menu, code, prepay;
    qint64 amount;
    qint64 qty = 1;
    qint64 excise = 0, edu = 0, village = 0, sports = 0;
    QString seq = QStringLiteral("1");
};

inline void addLine(TestDb& db, const Line& l)
{
    const int lineSeq =
        db.scalar("SELECT COALESCE(MAX(LINE_SEQ), 0) + 1 FROM HA020MS WHERE SALE_DATE = :D AND LOCKER_NO = :L"
                  " AND LOCKER_SEQ = :S",
                  {{"D", kDay}, {"L", l.locker}, {"S", l.seq}})
            .toInt();
    const qint64 taxed = l.amount - l.excise - l.edu - l.village - l.sports;
    const qint64 vat = taxed / 11;
    const QString course = db.scalar("SELECT COME_COURSE FROM HA010MS WHERE SALE_DATE = :D AND LOCKER_NO = :L AND LOCKER_SEQ = :S",
                                     {{"D", kDay}, {"L", l.locker}, {"S", l.seq}});
    const QString time = db.scalar("SELECT COME_TIME FROM HA010MS WHERE SALE_DATE = :D AND LOCKER_NO = :L AND LOCKER_SEQ = :S",
                                   {{"D", kDay}, {"L", l.locker}, {"S", l.seq}});
    db.insert("HA020MS", {{"SALE_DATE", kDay}, {"LOCKER_NO", l.locker}, {"LOCKER_SEQ", l.seq},
                          {"LINE_SEQ", QString::number(lineSeq)}, {"COME_COURSE", course}, {"COME_TIME", time},
                          {"MENU_GUBUN", l.menu}, {"MENU_CODE", l.code}, {"PREPAY_GUBUN", l.prepay},
                          {"UNIT_AMT", QString::number(l.amount)}, {"SALE_QTY", QString::number(l.qty)},
                          {"SALE_AMT", QString::number(l.amount)}, {"NET_AMT", QString::number(taxed - vat)},
                          {"VAT_AMT", QString::number(vat)}, {"EXCISE_AMT", QString::number(l.excise)},
                          {"EDU_AMT", QString::number(l.edu)}, {"VILLAGE_AMT", QString::number(l.village)},
                          {"SPORTS_AMT", QString::number(l.sports)}});
}

inline Line greenFee(const QString& locker, const QString& prepay, qint64 amount)
{
    return {locker, "21", "2001210100", prepay, amount, 1, 12000, 3600, 3600, 3000};
}

// An outlet bill line charged to a visit (voided when `saleYn` is "N").
inline void addPostPay(TestDb& db, const QString& outlet, const QString& bill, const QString& locker, qint64 amount,
                       const QString& saleYn = QStringLiteral("Y"), const QString& seq = QStringLiteral("1"))
{
    const int n = db.count("HA030MS") + 1;
    db.insert("HA030MS", {{"SALE_DATE", kDay}, {"UPJANG_CODE", outlet}, {"POS_NO", "01"}, {"BILL_NO", bill},
                          {"SEQ_NO", QString::number(n)}, {"SALE_YN", saleYn}, {"SALE_AMT", QString::number(amount)},
                          {"TEMP_LOCKER_NO", locker}, {"TEMP_LOCKER_SEQ", seq}, {"DECI_LOCKER_NO", locker},
                          {"DECI_LOCKER_SEQ", seq}});
}

// A stored settlement row (the other columns 0), the visit's paid flag with it.
inline void addSettlementRow(TestDb& db, const QString& locker, const QString& payNo, const QString& payYn,
                             const QString& unit, qint64 total, const QString& seq = QStringLiteral("1"))
{
    const QString course = db.scalar("SELECT COME_COURSE FROM HA010MS WHERE SALE_DATE = :D AND LOCKER_NO = :L AND LOCKER_SEQ = :S",
                                     {{"D", kDay}, {"L", locker}, {"S", seq}});
    const QString time = db.scalar("SELECT COME_TIME FROM HA010MS WHERE SALE_DATE = :D AND LOCKER_NO = :L AND LOCKER_SEQ = :S",
                                   {{"D", kDay}, {"L", locker}, {"S", seq}});
    db.insert("HA070MS", {{"SALE_DATE", kDay}, {"LOCKER_NO", locker}, {"LOCKER_SEQ", seq}, {"PAY_NO", payNo},
                          {"COME_NAME", locker + QStringLiteral("번")}, {"PAY_UNIT", unit},
                          {"SALE_TOT_AMT", QString::number(total)}, {"PAY_ENTR_AMT", QString::number(total)},
                          {"PAY_TOT_AMT", QString::number(total)}, {"PAY_YN", payYn}, {"SALE_QTY", "1"},
                          {"NET_AMT", "100000"}, {"LOCKER_NO_PLUS", locker}, {"IO_GUBUN", course}, {"COME_TIME", time},
                          {"REMARKS", "저장된 비고"}});
    db.exec("UPDATE HA010MS SET PAY_YN = :Y WHERE SALE_DATE = :D AND LOCKER_NO = :L AND LOCKER_SEQ = :S",
            {{"Y", payYn}, {"D", kDay}, {"L", locker}, {"S", seq}});
}

// A cash receipt of a bill (locker + sequence), or its cancellation (negative).
inline void addReceipt(TestDb& db, const QString& bill, qint64 amount, int paySeq)
{
    db.insert("IA035MS", {{"SALE_DATE", kDay}, {"UPJANG_CODE", "2001"}, {"POS_NO", "01"}, {"BILL_NO", bill},
                          {"PAY_SEQ", QString::number(paySeq)}, {"SALE_YN", "Y"}, {"AGREE_YN", amount > 0 ? "Y" : "N"},
                          {"INDIVIDUAL_YN", "Y"}, {"CARD_NO", "0100001234"}, {"AGREE_AMT", QString::number(amount)},
                          {"AGREE_NO", QStringLiteral("R%1").arg(paySeq)}, {"AGREE_DATE", kDay}});
}

inline void addMark(TestDb& db, const QString& locker, const QString& emp, const QString& ip,
                    const QString& seq = QStringLiteral("1"))
{
    db.insert("HA090MS", {{"SALE_DATE", kDay}, {"LOCKER_NO", locker}, {"LOCKER_SEQ", seq}, {"U_EMP_NO", emp},
                          {"U_IP", ip}, {"U_DATE", "20260506090000"}});
}

// The marks, "locker:seq:employee", by locker.
inline QStringList marks(TestDb& db)
{
    QStringList out;
    QSqlQuery q(db.dm().connection());
    q.exec(QStringLiteral("SELECT LOCKER_NO, LOCKER_SEQ, U_EMP_NO FROM HA090MS ORDER BY LOCKER_NO, LOCKER_SEQ"));
    while (q.next())
        out << q.value(0).toString() + u':' + q.value(1).toString() + u':' + q.value(2).toString();
    return out;
}

// A live card approval on a bill, as the payment frame records it; its pay sequence.
inline QString recordCardApproval(const QString& bill, const QString& agreeNo, const QString& cardNo, qint64 amount,
                                  const QString& agreeDate = kDay)
{
    StoredProc p;
    p.setProcName(QStringLiteral("PR_HZI010_03"));
    const QList<std::pair<const char*, QString>> values = {
        {"ASALE_DATE", kDay}, {"AUPJANG_CODE", "2001"}, {"APOS_NO", "01"}, {"ABILL_NO", bill},
        {"ASALE_YN", "Y"}, {"AAGREE_YN", "Y"}, {"ASALE_AMT", QString::number(amount)}, {"ACARD_NO", cardNo},
        {"AVALID_THRU", "2812"}, {"AHALBU_MONTH", "0"}, {"AAGREE_NO", agreeNo}, {"AORG_AGREE_NO", ""},
        {"ACARD_COMPANY_CODE", "99"}, {"ACARD_COMPANY_NAME", "시뮬레이터매입사"},
        {"AISSUE_COMPANY_CODE", "99"}, {"AISSUE_COMPANY_NAME", "시뮬레이터카드"},
        {"ACARD_JOIN_NO", "SIMULATOR"}, {"AAGREE_DATE", agreeDate}, {"ANORMAL_AGREE_YN", "Y"},
        {"ATRACK_TWO", ""}, {"AU_EMP_NO", gEmpNo}, {"AU_IP", gLocalIP}, {"AEDITSTATUS", "1"},
    };
    for (const auto& [name, value] : values)
        p.setParam(QString::fromLatin1(name), value);
    p.exec();
    return p.out(QStringLiteral("APAYSEQ"));
}

// The day (see the top of this file):
//   IN 0700   101 member, post-pay, "1901", card discount; 102 prepaid, "7901",
//             rental "20", paid for by 101; 103 two deferred green fees, "1901" and "7901"
//   IN 0707   098 paid for by 101; 105 without lines
//   OUT 0714  event: 201 with a lounge bill, 202 with a cart fee
//   OUT 0721  event: 150 settled on its own (stored row, pay number 1); 204 prepaid only
// The codes the settlement screens read (member kinds, courses, pay units)
// and the day's event.
inline void addScreenCodes(TestDb& db)
{
    addCode(db, "B0003", "00", "정회원", 1);
    addCode(db, "B0003", "10", "비회원", 2);
    addCode(db, "B0003", "20", "단체", 3);
    addCode(db, "B0021", "00", "해당없음", 1);
    addCode(db, "C0101", "IC", "IN", 1);
    addCode(db, "C0101", "OC", "OUT", 2);
    addCode(db, "H0004", "A", "팀", 1);
    addCode(db, "H0004", "B", "지불락카", 2);
    addCode(db, "H0004", "C", "단체", 3);
    db.insert("FA010MS", {{"EVENT_NO", kEvent}, {"EVENT_NAME", "봄 친선대회"}, {"DATE_FROM", kDay}, {"DATE_TO", kDay}});
}

inline void fill(TestDb& db)
{
    addScreenCodes(db);

    addVisit(db, {"101", "IC", "0700", "1", "김민준", "0010010001", "00", "R1"}, 1);
    addVisit(db, {"102", "IC", "0700", "1", "이도윤", "", "10", "R1", "", "101", "1"}, 2);
    addVisit(db, {"103", "IC", "0700", "1", "박서준", "", "10", "R1"}, 3);
    addVisit(db, {"098", "IC", "0707", "1", "최하은", "", "10", "R2", "", "101", "1"}, 1);
    addVisit(db, {"105", "IC", "0707", "1", "정우진", "", "10", "R2"}, 2);
    addVisit(db, {"201", "OC", "0714", "1", "단체하나", "", "20", "R3", kEvent}, 1);
    addVisit(db, {"202", "OC", "0714", "1", "단체둘", "", "20", "R3", kEvent}, 2);
    addVisit(db, {"150", "OC", "0721", "1", "단체셋", "", "20", "R5", kEvent}, 1);
    addVisit(db, {"204", "OC", "0721", "1", "단체넷", "", "20", "R4", kEvent}, 2);

    addLine(db, greenFee("101", "D", 30000));
    addLine(db, {"101", "22", "2001220100", "D", 25000});
    addLine(db, {"101", "23", "2001230001", "D", 10000});
    addLine(db, {"101", "23", "2001210001", "D", -8000});   // the card discount
    addPostPay(db, "2002", "L0001", "101", 12000);
    addPostPay(db, "2003", "S0001", "101", 5000);
    addPostPay(db, "1901", "E0001", "101", 3000);
    addPostPay(db, "2002", "L0002", "101", 9999, "N");      // voided

    addLine(db, greenFee("102", "P", 150000));
    addLine(db, {"102", "22", "2001220100", "P", 25000});
    addLine(db, {"102", "23", "2001230001", "P", 7000});
    addLine(db, {"102", "20", "2001200001", "D", 5000});
    addPostPay(db, "7901", "V0001", "102", 2000);
    addPostPay(db, "2006", "G0001", "102", 40000);
    addPostPay(db, "2004", "S0002", "102", 3000);
    addPostPay(db, "2005", "S0003", "102", 1000);
    addPostPay(db, "3001", "H0001", "102", 6000);

    addLine(db, greenFee("103", "D", 150000));
    addLine(db, {"103", "21", "2001210100", "D", 20000});
    addPostPay(db, "1901", "E0002", "103", 1000);
    addPostPay(db, "7901", "V0002", "103", 500);

    addLine(db, greenFee("098", "D", 130000));

    addLine(db, greenFee("201", "D", 130000));
    addPostPay(db, "2002", "L0003", "201", 20000);
    addLine(db, greenFee("202", "D", 130000));
    addLine(db, {"202", "22", "2001220100", "D", 25000});
    addLine(db, greenFee("150", "D", 130000));
    addSettlementRow(db, "150", "1", "Y", "A", 130000);
    addLine(db, greenFee("204", "P", 130000));
}

// A desk clerk's session on the day.
struct Clerk {
    std::unique_ptr<TestRuntime> rt;
    std::unique_ptr<TestDb> db;

    Clerk() : Clerk(QTime(14, 0), fill) {}
    ~Clerk()
    {
        db.reset();
        rt.reset();
        appclock::setFixed(QDateTime());
    }

protected:
    // The session from `at` on the day, the database filled by `fillDay`.
    Clerk(QTime at, void (*fillDay)(TestDb&))
    {
        rt = std::make_unique<TestRuntime>();
        appclock::setFixed(QDateTime(QDate(2026, 5, 6), at));
        db = std::make_unique<TestDb>();
        gEmpNo = kEmp;
        gLocalIP = kIp;
        fillDay(*db);
    }
};

// A clerk's day on which payments are taken: the pay codes and the card key.
struct PayClerk : Clerk {
    PayClerk()
    {
        db->setSetting(QStringLiteral("PROTECT_KEY"), QStringLiteral("pay-key"));
        int n = 1;
        for (const char* code : {"110", "120", "130", "150", "160", "170", "440"})
            addCode(*db, "Z0016", code, QString::fromLatin1(code), n++);
    }
};

using hai010::showOnDay;

inline TfrmHAI030* openScreen()
{
    return showOnDay<TfrmHAI030>("settlement screen", kDay);
}

// The locker typed and left, the pay unit (its position) chosen, as a clerk does.
inline void chooseLocker(TfrmHAI030& f, const QString& locker, int payUnit = 0, bool byLocker = false)
{
    hai010::typeInto(f.edtLockerNo, locker);
    hai010::tabOut();
    if (f.cboPayUnit->isEnabled())
        f.cboPayUnit->setItemIndex(payUnit);
    f.chkArray->setChecked(byLocker);
}

inline void search(TfrmHAI030& f, const QString& locker, int payUnit = 0, bool byLocker = false)
{
    chooseLocker(f, locker, payUnit, byLocker);
    f.bbtSearch->click();
}

// The lockers of the grid in row order (any screen whose grid has colLockerNo).
template <class Form>
QStringList gridLockers(const Form& f)
{
    QStringList out;
    const MemGridModel* mem = f.rgrGrid->memModel();
    for (int r = 0; r < mem->rowCount(); ++r)
        out << mem->cell(r, Form::colLockerNo);
    return out;
}

template <class Form>
int rowOf(const Form& f, const QString& locker)
{
    return int(gridLockers(f).indexOf(locker));
}

// The unit of `locker` loaded (its information boxes let through) and the
// row of `current` made current.
inline std::unique_ptr<TfrmHAI030> loadedUnit(const QString& locker, const QString& current, int payUnit = 0)
{
    std::unique_ptr<TfrmHAI030> f(openScreen());
    ScriptScope script;
    script->allow(QStringLiteral("info"));
    search(*f, locker, payUnit);
    if (!f->HeldVisits().isEmpty())
        f->rgrGrid->setCurrentCell(rowOf(*f, current), TfrmHAI030::colLockerNo);
    return f;
}

} // namespace hai030
