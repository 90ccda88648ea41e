#pragma once

// The payment frame driven as the clerk drives it, and the save's stand-in
// procedures watched call by call, for the tests of the dialogs that carry
// the frame and of the screens that open them.

#include "HZF000.h"
#include "CardTerminalFixture.h"

#include "Errors.h"
#include "GolfRuntime.h"
#include "Runtime.h"
#include "ProcedureRegistry.h"
#include "rg/MemGridModel.h"
#include "rg/RgGrid.h"
#include "rg/RgNumEdit.h"
#include "support/StandIns.h"
#include "support/TestDb.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace paytest {

// A runtime of its own and a fresh database; first of a desk's parts, so
// that what the others set is not reset by the runtime.
struct FreshDesk {
    TestRuntime runtime;
    TestDb db;
};

// The stand-in terminal in a program folder of its own and the engine
// pointed at it (no signature pad), until this goes.
struct Till {
    cardtest::ProgramFolder folder;
    std::unique_ptr<cardtest::Terminal> terminal;

    explicit Till(const QStringList& actions = {})
    {
        gExePath = folder.path();
        gCardTid = QStringLiteral("DEMO0001");
        gSignPadPort = 0;
        terminal = std::make_unique<cardtest::Terminal>(folder, actions);
    }
    ~Till() { gCardTid.clear(); }
    QString journalPath() const { return folder.file(QStringLiteral("journal")); }
    // Approval number -> 'L' live, 'C' cancelled, 'X' a cancellation.
    QHash<QString, QChar> journal() const { return cardtest::journalStates(journalPath()); }
};

// Typed as the clerk types it: the frame follows edits, not setValue.
inline void typeAmount(RgNumEdit* edit, qint64 value)
{
    edit->selectAll();
    QTest::keyClicks(edit, QString::number(value));
}

// The card part typed (no instalments) and approved at the terminal; the
// approval number of the card grid's last row, empty when there is none.
inline QString approveCard(TfamHZF000& f, qint64 amount)
{
    typeAmount(f.wneCardAmt, amount);
    typeAmount(f.wneCardHalbuMonth, 0);
    f.ApproveCard();
    const MemGridModel* cards = f.rgrCard->memModel();
    return cards->rowCount() ? cards->cell(cards->rowCount() - 1, TfamHZF000::colAgreeNo) : QString();
}

// An EasyCheck row as the frame adds one (approval "E7001").
inline void addEasyCheckRow(TfamHZF000& f, const QString& day, qint64 amount, const QString& validThru = QString())
{
    QStringList row(TfamHZF000::kCardColumnCount);
    row[TfamHZF000::colCardNo] = QStringLiteral("4518441234567890");
    row[TfamHZF000::colCardCompanyName] = QStringLiteral("기타");
    row[TfamHZF000::colValidThru] = validThru;
    row[TfamHZF000::colSaleAmt] = QString::number(amount);
    row[TfamHZF000::colAgreeNo] = QStringLiteral("E7001");
    row[TfamHZF000::colSaleYn] = QStringLiteral("Y");
    row[TfamHZF000::colAgreeYn] = QStringLiteral("Y");
    row[TfamHZF000::colCardCompanyCode] = QStringLiteral("999");
    row[TfamHZF000::colAgreeDate] = day;
    row[TfamHZF000::colNormalAgreeYn] = QStringLiteral("N");
    f.rgrEasyCheck->memModel()->appendRow(row, MemGridModel::RowNew);
    f.rgrEasyCheck->recalcFooters();
}

// The stand-in's procedures of a save, recording every call in order; the
// call numbered failAt (1-based, over all of them) fails before it writes;
// `after` runs after each call has written.
struct SaveRecorder {
    QList<std::pair<QString, QHash<QString, QString>>> calls;
    int failAt = 0;
    std::function<void(QSqlDatabase&)> after;
    std::vector<std::unique_ptr<ProcedureRegistry::Override>> scopes;

    explicit SaveRecorder(const QStringList& procs)
    {
        for (const QString& name : procs)
            scopes.push_back(std::make_unique<ProcedureRegistry::Override>(wrap(name)));
    }

    ProcedureDef wrap(const QString& name)
    {
        ProcedureDef def = standins::procedure(name);
        def.body = [this, name, body = def.body](QSqlDatabase& db, const QHash<QString, QString>& in,
                                                 QHash<QString, QString>& out) {
            calls.append({name, in});
            if (calls.size() == failAt)
                throw DbError(QStringLiteral("연결이 끊어졌습니다"));
            body(db, in, out);
            if (after)
                after(db);
        };
        return def;
    }

    QStringList names() const
    {
        QStringList n;
        for (const auto& c : calls)
            n << c.first;
        return n;
    }
    QList<QHash<QString, QString>> of(const QString& name) const
    {
        QList<QHash<QString, QString>> out;
        for (const auto& c : calls)
            if (c.first == name)
                out << c.second;
        return out;
    }
};

// The save made to fail at its commit: call number `lastCall` writes a row
// only the commit checks (a deferred reference to nobody).
inline void failAtTheCommit(TestDb& db, SaveRecorder& rec, int lastCall)
{
    db.exec("CREATE TABLE PAY_PARENT (ID TEXT PRIMARY KEY)");
    db.exec("CREATE TABLE PAY_CHILD (PARENT_ID TEXT REFERENCES PAY_PARENT (ID) DEFERRABLE INITIALLY DEFERRED)");
    rec.after = [&rec, lastCall](QSqlDatabase& conn) {
        if (rec.calls.size() != lastCall)
            return;
        QSqlQuery q(conn);
        if (!q.exec(QStringLiteral("INSERT INTO PAY_CHILD (PARENT_ID) VALUES ('nobody')")))
            throw DbError(q.lastError().text());
    };
}

// The payment rows of a table, "code:amount[:remarks]" in pay order.
inline QStringList payRows(TestDb& db, const char* table)
{
    QStringList out;
    QSqlQuery q(db.dm().connection());
    q.exec(QStringLiteral("SELECT PAY_CODE, PAY_AMT, REMARKS FROM %1 ORDER BY PAY_SEQ").arg(QLatin1String(table)));
    while (q.next())
        out << q.value(0).toString() + u':' + q.value(1).toString()
                   + (q.value(2).toString().isEmpty() ? QString() : u':' + q.value(2).toString());
    return out;
}

} // namespace paytest
