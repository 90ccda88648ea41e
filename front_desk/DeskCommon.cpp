/*
 * Gathers the small steps that the desk's screens repeat around queries, grids, slips and
 * procedures. Query and grid contents leave here as rows of texts, which callers address by
 * position and turn into amounts with wholeWon. The column builders force their columns read-only,
 * and the event and focus helpers only classify, leaving the action to the caller. Nothing is kept
 * between calls: each function works on the object it is handed, apart from reads of
 * application-wide values such as the focus widget and the receipt remark.
 */
#include "DeskCommon.h"

#include "DataModule.h"
#include "GolfRuntime.h"
#include "GolfTypes.h"
#include "HZI000.h"
#include "Routines.h"
#include "ZZP010.h"
#include "rg/MemGridModel.h"
#include "rg/RgGrid.h"
#include "SaveProtocol.h"
#include "SqlQuery.h"
#include "StoredProc.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>

namespace desk {

QVector<QStringList> readAll(SqlQuery& q)
{
    q.open();
    QueryCloser closer(q);
    // The names are taken once, so the cells of each row stand in the same order and callers can
    // address them by index. An empty result gives an empty vector, so test it before taking the
    // first row.
    const QStringList fields = q.fieldNames();
    QVector<QStringList> rows;
    for (q.first(); !q.eof(); q.next()) {
        QStringList row;
        row.reserve(fields.size());
        for (const QString& f : fields)
            row << lookupField(q, f);
        rows.append(row);
    }
    return rows;
}

void bindVisit(SqlQuery& q, const QString& date, const QString& lockerNo, const QString& lockerSeq)
{
    q.setParam(QStringLiteral("SALE_DATE"), date);
    q.setParam(QStringLiteral("LOCKER_NO"), lockerNo);
    q.setParam(QStringLiteral("LOCKER_SEQ"), lockerSeq);
}

// The result is one of the three pointers passed in, not a copy, so it lives as long as the
// caller's text. Check for nullptr before building a query from it.
const char* byPayUnit(const QString& payUnit, const char* team, const char* jibul, const char* event)
{
    if (payUnit == QLatin1String("A"))
        return team;
    if (payUnit == QLatin1String("B"))
        return jibul;
    if (payUnit == QLatin1String("C"))
        return event;
    return nullptr;
}

void bindSaleKinds(SqlQuery& q)
{
    q.setParam(QStringLiteral("CCD_MENU_GUBUN_GREEN_FEE"), QStringLiteral("21"));
    q.setParam(QStringLiteral("CCD_MENU_GUBUN_CART_FEE"), QStringLiteral("22"));
    q.setParam(QStringLiteral("CCD_MENU_GUBUN_RENT_FEE"), QStringLiteral("23"));
    q.setParam(QStringLiteral("TCC_GOLF_ETCSALE"), QStringLiteral("1901"));
    q.setParam(QStringLiteral("TCC_GOLF_VIRTUALENTR"), QStringLiteral("7901"));
}

QVector<QStringList> modelRows(const MemGridModel& mem)
{
    QVector<QStringList> rows;
    rows.reserve(mem.rowCount());
    for (int r = 0; r < mem.rowCount(); ++r)
        rows.append(mem.rowCells(r));
    return rows;
}

LockerFieldEvent lockerFieldEvent(const QObject* watched, const QEvent* e, const QObject* lockerField)
{
    if (watched == lockerField && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<const QKeyEvent*>(e);
        // F1 with Shift, Ctrl or another modifier is not taken as a search and goes on to the
        // base.
        if (k->key() == Qt::Key_F1 && k->modifiers() == Qt::NoModifier)
            return LockerFieldEvent::LockerSearch;
    }
    // This test covers focus lost by whichever object is watched, not just the locker field. Tab
    // or a mouse click carries another reason and so still counts as leaving the field.
    if (e->type() == QEvent::FocusOut) {
        const auto reason = static_cast<const QFocusEvent*>(e)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return LockerFieldEvent::NotLeft;
    }
    return LockerFieldEvent::ToBase;
}

bool focusIsOn(std::initializer_list<const QWidget*> widgets)
{
    const QWidget* f = QApplication::focusWidget();
    // Null entries, and no focus widget at all, simply do not match, so callers may pass widgets
    // that were never created.
    for (const QWidget* w : widgets)
        if (f && w && (f == w || w->isAncestorOf(f)))
            return true;
    return false;
}

bool dropLeftBlankRow(TfrmHZI000& screen)
{
    MemGridModel* mem = screen.rgrGrid->memModel();
    const int row = screen.rgrGrid->currentRow();
    if (row < 0 || row >= mem->rowCount())
        return true;
    // False means the row holds something: it stays in place and the caller still has its own
    // checks to make.
    if (!screen.IsBlankRow(row))
        return false;
    screen.Modified = false;
    mem->removeRow(row);
    return true;
}

// "1,234,000" gives 1234000 and "-1,500" gives -1500. "12.50" is not a whole number, so it gives 0
// and is not rounded; a value too large for 64 bits gives 0 as well.
qint64 wholeWon(const QString& cell)
{
    QString t = cell.trimmed();
    t.remove(u',');
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    return ok ? n : 0;
}

QString won(qint64 n)
{
    return QString::number(n);
}

ColumnSpec amountColumn(const char* field, const char* title, int width, ColumnFlags flags)
{
    // ReadOnly is added to whatever flags the caller gives, so they can't make the column
    // editable.
    return ColumnSpec{QString::fromUtf8(field), QString::fromUtf8(title), width, Qt::AlignRight, flags | ReadOnly}
        .withFormat(QStringLiteral("#,##0"));
}

ColumnSpec textColumn(const char* field, const char* title, int width, Qt::Alignment align, ColumnFlags flags)
{
    return ColumnSpec{QString::fromUtf8(field), QString::fromUtf8(title), width, align, flags | ReadOnly};
}

ColumnSpec inquiryColumn(const char* field, const char* title, int width, Qt::Alignment align)
{
    return textColumn(field, title, width, align);
}

void fillSlipVisit(TfrmZZP010& slip, const QString& saleDate, const QString& comeName, const QString& course,
                   const QString& comeTime, const QString& lockerNo)
{
    slip.label(QStringLiteral("qrlComeDate")).setText(DashDate(saleDate));
    slip.label(QStringLiteral("qrlComeName")).setText(comeName);
    slip.label(QStringLiteral("qrlComeCourse")).setText(course);
    slip.label(QStringLiteral("qrlComeTime")).setText(comeTime);
    slip.label(QStringLiteral("qrlLockerNo")).setText(lockerNo);
    slip.label(QStringLiteral("qrlCEO")).setText(gReceiptRemark1);
}

// A null card still writes each of the five labels, so text left by an earlier fill does not stay
// on the slip.
void fillSlipCardLines(TfrmZZP010& slip, const TCardInfo* card)
{
    const auto set = [&slip](const char* name, const QString& text) {
        slip.label(QString::fromLatin1(name)).setText(text);
    };
    set("qrlCardCompanyName", card ? card->CardCompanyName : QString());
    set("qrlCardJoinNo", card ? card->CardJoinNo : QString());
    set("qrlCardNo", card ? card->CardNo : QString());
    set("qrlAgreeNo", card ? card->AgreeNo : QString());
    set("qrlValidThru", card ? card->ValidThru : QString());
}

// Hands back the same object it was given, so the caller can go on setting parameters in one
// chain.
StoredProc& beginProc(StoredProc& p, const char* name)
{
    p.setProcName(QString::fromLatin1(name));
    setAuditParams(p, true);
    return p;
}

} // namespace desk
