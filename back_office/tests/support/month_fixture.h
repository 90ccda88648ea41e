#pragma once
// The rows the monthly statistics by fee kind and by outlet line read, and
// how their tests drive a screen and read its grid, footer and print.
#include "FormSupport.h"
#include "MonthStats.h"
#include "front_desk/tests/support/printed_rows.h"
#include "report/PageModel.h"
#include "rg/RgCodeCombo.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "support/TestDb.h"
#include <QCheckBox>
#include <QMap>
#include <QPushButton>
#include <memory>

namespace month_fixture {

inline const char kToday[] = "20240515";

// Fee kinds "00" 정회원 and "10" 비회원; round kinds 9홀, 18홀 ("A2"), 6홀 in this order.
inline void codes(TestDb& db)
{
    db.insert("ZX010MS", {{"HEAD", "B0003"}, {"DETAIL", "00"}, {"DETAIL_NAME", "정회원"}, {"SORT_SEQ", "1"}});
    db.insert("ZX010MS", {{"HEAD", "B0003"}, {"DETAIL", "10"}, {"DETAIL_NAME", "비회원"}, {"SORT_SEQ", "2"}});
    db.insert("ZX010MS", {{"HEAD", "H0002"}, {"DETAIL", "A1"}, {"DETAIL_NAME", "9홀"}, {"SORT_SEQ", "1"}});
    db.insert("ZX010MS", {{"HEAD", "H0002"}, {"DETAIL", "A2"}, {"DETAIL_NAME", "18홀"}, {"SORT_SEQ", "2"}});
    db.insert("ZX010MS", {{"HEAD", "H0002"}, {"DETAIL", "B1"}, {"DETAIL_NAME", "6홀"}, {"SORT_SEQ", "3"}});
}

inline void teeTime(TestDb& db, const QString& date, const QString& course, const QString& time, const QString& bu)
{
    db.insert("CX032MS", {{"USE_DATE", date}, {"COURSE_CODE", course}, {"TEE_TIME", time}, {"STATUS_CODE", "RV"},
                          {"BU_CODE", bu}});
}

// A visit: the player's place in his group, the tee time, fee and round kind.
inline void visit(TestDb& db, const QString& date, const QString& locker, int comeSeq, const QString& time,
                  const QString& charge, const QString& round)
{
    db.insert("HA010MS", {{"SALE_DATE", date}, {"LOCKER_NO", locker}, {"LOCKER_SEQ", "1"}, {"COME_COURSE", "IC"},
                          {"COME_TIME", time}, {"COME_SEQ", QString::number(comeSeq)}, {"COME_NAME", QStringLiteral("손님") + locker},
                          {"CHARGE_GUBUN", charge}, {"ROUND_GUBUN", round}, {"PAY_YN", "Y"}});
}

// A group of `players` on one tee time, lockers from `firstLocker` on.
inline void team(TestDb& db, const QString& date, int firstLocker, int players, const QString& time,
                 const QString& charge, const QString& round)
{
    for (int p = 1; p <= players; ++p)
        visit(db, date, QString::number(firstLocker + p - 1), p, time, charge, round);
}

// A front-desk sales line of fee kind `charge` and round kind `round`; the
// difference of the two amounts is its VAT.
inline void salesLine(TestDb& db, const QString& date, const QString& locker, int lineSeq, const QString& charge,
                      const QString& round, qint64 sale, qint64 net)
{
    db.insert("HA020MS", {{"SALE_DATE", date}, {"LOCKER_NO", locker}, {"LOCKER_SEQ", "1"},
                          {"LINE_SEQ", QString::number(lineSeq)}, {"MENU_GUBUN", "21"}, {"MENU_CODE", "2001210100"},
                          {"MENU_ITEM1", charge}, {"MENU_ITEM4", round}, {"SALE_QTY", "1"},
                          {"UNIT_AMT", QString::number(sale)}, {"SALE_AMT", QString::number(sale)},
                          {"NET_AMT", QString::number(net)}, {"VAT_AMT", QString::number(sale - net)}});
}

// A line of an outlet's point of sale; saleYn "N" a void one.
inline void outletLine(TestDb& db, const QString& date, const QString& outlet, const QString& bill, int seq,
                       const QString& menu, qint64 sale, qint64 net, const QString& saleYn = QStringLiteral("Y"))
{
    db.insert("IA010MS", {{"SALE_DATE", date}, {"UPJANG_CODE", outlet}, {"POS_NO", "01"}, {"BILL_NO", bill},
                          {"BILL_SEQ", QString::number(seq)}, {"SALE_YN", saleYn}, {"MENU_CODE", menu},
                          {"SALE_QTY", "1"}, {"UNIT_AMT", QString::number(sale)}, {"SALE_AMT", QString::number(sale)},
                          {"NET_AMT", QString::number(net)}});
}

// A row as the tests compare it: the leading cells, the 31 days ("0" where
// none is given) and the total, joined by "|".
inline QString cells(const QString& head, const QMap<int, QString>& days, const QString& total)
{
    QStringList out{head};
    for (int d = 1; d <= 31; ++d)
        out << days.value(d, QStringLiteral("0"));
    out << total;
    return out.join(u'|');
}

// The fields of such a row.
inline QStringList fields(const QStringList& head, const QString& total)
{
    return head + monthstats::DayFields() << total;
}

template <class Form>
struct Screen {
    std::unique_ptr<Form> form;

    Screen() : form(createForm<Form>()) {}
    // A screen created by its caller (one of several of a base).
    explicit Screen(Form* created) : form(created) {}

    Form* operator->() const { return form.get(); }
    void search(const QString& month)
    {
        form->mdtWorkDate->setValue(month);
        form->bbtSearch->click();
    }
    int rows() const { return form->cdsQuery.isOpen() ? form->cdsQuery.recordCount() : 0; }
    QStringList shown(const QStringList& fields) const
    {
        QStringList out;
        for (int r = 0; r < rows(); ++r) {
            QStringList row;
            for (const QString& f : fields)
                row << form->cdsQuery.value(r, f);
            out << row.join(u'|');
        }
        return out;
    }
    // The footer row under the day columns and "합계", joined by "|".
    QString footer() const
    {
        QStringList out;
        const QStringList cells = monthstats::DayFields() << form->TotalField();
        for (const QString& f : cells)
            out << form->rgrGrid->footerText(form->rgrGrid->fieldColumn(f));
        return out.join(u'|');
    }
};

// The summary band of a print's last page: the 31 day totals and the total.
inline QString printedSums(const PageModel& pages)
{
    QStringList out;
    const Page& last = pages.page(pages.pageCount() - 1);
    for (const QString& label : TfrmMonthPrint::SumLabels())
        out << last.textOf(label);
    return out.join(u'|');
}

// A footer as cells() writes a row without its head.
inline QString footerOf(const QMap<int, QString>& days, const QString& total)
{
    return cells(QString(), days, total).mid(1);
}

} // namespace month_fixture
