#pragma once
// What the green-fee statistics tests share: the code rows that name the
// kinds, visits with their green-fee and cart-fee lines (each line split
// into supply value, VAT and levies as the desk writes it), and the checks
// of the "기준일자" search and of the print buttons without a layout.
#include "FormSupport.h"
#include "TaxSplit.h"
#include "rg/RgMaskEdit.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"
#include "support/TestUi.h"
#include <QApplication>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <memory>

namespace feelines {

// The five kinds a line repeats from its visit.
struct Kinds {
    const char* charge = "00";     // B0003
    const char* rate = "00";       // B0021
    const char* business = "01";   // C0021
    const char* round = "A2";      // H0002
    const char* detail = "1";      // C0102
};

struct Levies {
    qint64 sports = 0;
    qint64 excise = 0;
    qint64 edu = 0;
    qint64 village = 0;
    qint64 sum() const { return sports + excise + edu + village; }
};

inline void codes(TestDb& db)
{
    const char* const rows[][3] = {
        {"H0002", "A2", "18홀"},   {"H0002", "A1", "9홀"},      {"C0021", "01", "주중1부"}, {"C0021", "02", "주중2부"},
        {"C0021", "11", "주말1부"}, {"C0021", "0", "주중"},      {"C0021", "1", "주말"},     {"B0003", "00", "정회원"},
        {"B0003", "10", "비회원"},  {"B0021", "00", "해당없음"}, {"B0021", "01", "경로"},    {"C0102", "1", "1부"},
        {"C0102", "2", "2부"},
    };
    for (const auto& r : rows)
        db.insert("ZX010MS", {{"HEAD", r[0]}, {"DETAIL", r[1]}, {"DETAIL_NAME", QString::fromUtf8(r[2])}});
}

inline void visit(TestDb& db, const QString& date, const QString& locker, int seq = 1)
{
    db.insert("HA010MS", {{"SALE_DATE", date}, {"LOCKER_NO", locker}, {"LOCKER_SEQ", QString::number(seq)},
                          {"COME_NAME", QStringLiteral("손님") + locker}, {"PAY_YN", "Y"}});
}

// A line of the visit: "21" green fee (with its levies) or "22" cart fee.
inline void line(TestDb& db, const QString& date, const QString& locker, int seq, const char* menu, qint64 amount,
                 const Kinds& k = {}, const Levies& levies = {})
{
    const QString where = QStringLiteral("SALE_DATE = :D AND LOCKER_NO = :L AND LOCKER_SEQ = :S");
    const int lineSeq =
        db.count(QStringLiteral("HA020MS"), where, {{"D", date}, {"L", locker}, {"S", QString::number(seq)}}) + 1;
    const TaxSplit split = taxSplit(amount, levies.sum());
    const auto n = [](qint64 v) { return QString::number(v); };
    db.insert("HA020MS",
              {{"SALE_DATE", date}, {"LOCKER_NO", locker}, {"LOCKER_SEQ", n(seq)}, {"LINE_SEQ", n(lineSeq)},
               {"MENU_GUBUN", menu}, {"MENU_CODE", QStringLiteral("2001%10100").arg(QLatin1String(menu))},
               {"MENU_ITEM1", k.charge}, {"MENU_ITEM2", k.rate}, {"MENU_ITEM3", k.business}, {"MENU_ITEM4", k.round},
               {"MENU_ITEM5", k.detail}, {"UNIT_AMT", n(amount)}, {"SALE_QTY", "1"}, {"SALE_AMT", n(amount)},
               {"NET_AMT", n(split.net)}, {"VAT_AMT", n(split.vat)}, {"EXCISE_AMT", n(levies.excise)},
               {"EDU_AMT", n(levies.edu)}, {"VILLAGE_AMT", n(levies.village)}, {"SPORTS_AMT", n(levies.sports)}});
}

// A visit with its green fee and, unless 0, its cart fee.
inline void visitor(TestDb& db, const QString& date, const QString& locker, qint64 greenFee, qint64 sports,
                    qint64 cartFee = 0, const Kinds& k = {})
{
    visit(db, date, locker);
    line(db, date, locker, 1, "21", greenFee, k, Levies{sports});
    if (cartFee)
        line(db, date, locker, 1, "22", cartFee, k);
}

// F3 on a fresh Form with the dates given: "기준일자을(를) 정확히
// 입력하십시오.", the focus back on the refused edit, nothing queried.
template <class Form>
void checkDateRefused(const QString& from, const QString& to, bool fromRefused)
{
    TestDb db;
    TestRuntime rt;
    codes(db);
    const std::unique_ptr<Form> s(createForm<Form>());
    showActive(s.get());
    s->mdtWorkDate->setValue(from);
    s->mdtWorkDateTo->setValue(to);
    s->bbtSearch->setFocus();
    ScriptScope script;
    script->expectInfo(QStringLiteral("기준일자을(를) 정확히 입력하십시오."));
    QTest::keyClick(s.get(), Qt::Key_F3);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(!s->cdsQuery.isOpen());
    QVERIFY(!s->qryFooter.isOpen());
    QCOMPARE(QApplication::focusWidget(), fromRefused ? s->mdtWorkDate : s->mdtWorkDateTo);
}

// No layout: on a Form searched over a day with a visitor, print, preview
// and their keys show and print nothing, and the result stays.
template <class Form>
void checkPrintShowsNothing()
{
    TestDb db;
    TestRuntime rt;
    codes(db);
    const QString day = QStringLiteral("20240108");
    visitor(db, day, QStringLiteral("101"), 100000, 3000, 25000);
    const std::unique_ptr<Form> s(createForm<Form>());
    showActive(s.get());
    s->mdtWorkDate->setValue(day);
    s->mdtWorkDateTo->setValue(day);
    s->bbtSearch->click();
    QCOMPARE(s->cdsQuery.recordCount(), 1);
    ScriptScope script;
    s->bbtPrint->click();
    s->bbtPreview->click();
    QTest::keyClick(s.get(), Qt::Key_F11);
    QTest::keyClick(s.get(), Qt::Key_F11, Qt::ShiftModifier);
    QVERIFY(script->transcript().isEmpty());
    QVERIFY(script->prints().isEmpty());
    QVERIFY(script->previews().isEmpty());
    QCOMPARE(s->cdsQuery.recordCount(), 1);
}

} // namespace feelines
