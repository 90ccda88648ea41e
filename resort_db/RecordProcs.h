#pragma once

// Column-table helpers of the record procedures (the back office's editors):
// each column is written from the parameter "A" + its name, with its kind
// deciding how the text is stored.

#include "FrontDesk.h"
#include "ResortDb.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <initializer_list>

namespace resort_db::procs::records {

// Text as sent; Number empty = NULL; Strokes empty = 0; Protected through the
// protect routine; Memo with CR LF between its lines.
enum class Kind { Text, Number, Strokes, Protected, Memo };

struct Column {
    QString name;
    Kind kind = Kind::Text;
};

[[noreturn]] void raise(const QString& text);
bool isDate8(const QString& date);

// AEDITSTATUS when it is one of `handled`, else a refusal.
QString status(const desk::In& in, std::initializer_list<const char*> handled);

// The row a save changes: its table and its key's values. Without it the
// save makes a new row.
struct ChangedRow {
    QString table;
    QVariantMap key;
};

// The stored value of every column from its parameter. A protected column
// the clerk left empty while the key does not fit keeps the changed row's
// value (protectedColumnValue).
QVariantMap values(QSqlDatabase& db, const desk::In& in, const QList<Column>& cols,
                   const ChangedRow* changed = nullptr);
QStringList names(const QList<Column>& cols);

// :AU_EMP and :AU_IP of the audit columns the statements below write.
void addAudit(QVariantMap& p, const desk::In& in);

QString insertSql(const QString& table, const QStringList& cols);
QString setList(const QStringList& cols);
QString whereKey(const QStringList& key);

// Insert, or replace the row of the same key (its insert audit kept).
void upsert(QSqlDatabase& db, const QString& table, const QStringList& key, const QStringList& cols, QVariantMap p);

// A new row numbered SEQ_NO = highest + 1 under the rest of its key (`p`
// holds that rest); a number taken by another desk at the same moment is
// drawn once more.
void insertNumbered(QSqlDatabase& db, const QString& table, const QStringList& key, const QStringList& cols,
                    QVariantMap p);

// A numbered row changed ("1") or deleted ("3"): SEQ_NO bound from ASEQ_NO
// into `p` (which holds the rest of the key); a deleted row is gone when this
// answers true. A new row ("2") binds nothing and answers false.
bool numberedRowDeleted(QSqlDatabase& db, const desk::In& in, const QString& status, const QString& table,
                        const QStringList& key, QVariantMap& p);

// True when `table` holds the row of `key` (its values in `p`).
bool rowExists(QSqlDatabase& db, const QString& table, const QStringList& key, const QVariantMap& p);

// The parameter list `first`, "A" + each column, then `last`, all in.
QList<ProcParam> paramsOf(const QStringList& first, const QList<Column>& cols, const QStringList& last);

// AU_EMP_NO, AU_IP, AEDITSTATUS: the tail of every editor's procedure.
const QStringList& auditStatus();

}  // namespace resort_db::procs::records
