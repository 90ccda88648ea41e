#include "DeskCommon.h"

#include "DataModule.h"
#include "SaveProtocol.h"
#include "SqlQuery.h"
#include "StoredProc.h"

#include <QApplication>
#include <QWidget>

namespace desk {

QVector<QStringList> readAll(SqlQuery& q)
{
    q.open();
    QueryCloser closer(q);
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

bool focusIsOn(std::initializer_list<const QWidget*> widgets)
{
    const QWidget* f = QApplication::focusWidget();
    for (const QWidget* w : widgets)
        if (f && w && (f == w || w->isAncestorOf(f)))
            return true;
    return false;
}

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
    return ColumnSpec{QString::fromUtf8(field), QString::fromUtf8(title), width, Qt::AlignRight, flags | ReadOnly}
        .withFormat(QStringLiteral("#,##0"));
}

ColumnSpec textColumn(const char* field, const char* title, int width, Qt::Alignment align, ColumnFlags flags)
{
    return ColumnSpec{QString::fromUtf8(field), QString::fromUtf8(title), width, align, flags | ReadOnly};
}

StoredProc& beginProc(StoredProc& p, const char* name)
{
    p.setProcName(QString::fromLatin1(name));
    setAuditParams(p, true);
    return p;
}

} // namespace desk
