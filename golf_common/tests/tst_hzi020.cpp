/*
 * Checks where a screen built on TfrmHZI020 differs from the same screen built on TfrmZZI080: the
 * text when there is nothing to save, the question before a cancel, footer formatting, weekday
 * labels and a save repeated after a failure. buildSample gives both bases the same widgets,
 * columns and SQL, and makeScreen picks a base by the golf flag of the data row. Message boxes are
 * scripted before the key that opens them, and afterwards the tests compare the grid, the pending
 * changes and the table ZX010MS. Saves go to a procedure registered for the test, which writes to
 * that table and logs its calls in a Recorder.
 */
#include "Errors.h"
#include "FormSupport.h"
#include "GolfLookups.h"
#include "GolfTypes.h"
#include "HZI020.h"
#include "ProcedureRegistry.h"
#include "Routines.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"
#include "support/TestUi.h"
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace {
// ORDER BY DETAIL puts D1, D2 and D3 in grid rows 0, 1 and 2, and the tests address the codes by
// those numbers.
const char* kSql = "SELECT DETAIL, DETAIL_NAME, SORT_SEQ, ITEM1, ITEM2 FROM ZX010MS WHERE HEAD = 'H0001' ORDER BY DETAIL";
// Follows the SELECT list of kSql and must change with it. RowId is index 5, the sixth column,
// which the model adds behind the five selected ones.
enum Col { Detail, Name, Seq, Item1, Item2, RowId };

// The calls the procedure received, in order: details[i] and statuses[i] come from the same call.
// A name equal to failOn makes its call fail.
struct Recorder {
    QStringList details;
    QStringList statuses;
    QString failOn;
};

// Writes the name of a code (status "1") or adds one ("2"); fails on a chosen name.
ProcedureDef saveProcedure(Recorder& rec)
{
    ProcedureDef def;
    def.name = QStringLiteral("PR_TSI020_01");
    // The body does not read AU_EMP_NO and AU_IP; they are declared along with the three
    // parameters it uses.
    for (const char* p : {"ADETAIL", "ADETAIL_NAME", "AEDITSTATUS", "AU_EMP_NO", "AU_IP"})
        def.params.append({QString::fromLatin1(p), ProcParamDir::In});
    // rec is captured by reference, so the Recorder has to live as long as this definition is
    // registered.
    def.body = [&rec](QSqlDatabase& db, const QHash<QString, QString>& in, QHash<QString, QString>&) {
        // Logged before the SQL runs, so a call that fails is in the lists too.
        rec.details << in.value(QStringLiteral("ADETAIL"));
        rec.statuses << in.value(QStringLiteral("AEDITSTATUS"));
        QSqlQuery q(db);
        if (in.value(QStringLiteral("AEDITSTATUS")) == QLatin1String("2"))
            q.prepare(QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('H0001', :DETAIL, :NAME)"));
        else
            q.prepare(QStringLiteral("UPDATE ZX010MS SET DETAIL_NAME = :NAME WHERE HEAD = 'H0001' AND DETAIL = :DETAIL"));
        q.bindValue(QStringLiteral(":DETAIL"), in.value(QStringLiteral("ADETAIL")));
        q.bindValue(QStringLiteral(":NAME"), in.value(QStringLiteral("ADETAIL_NAME")));
        if (!q.exec())
            throw DbError(q.lastError().text());
        // Tested after exec() on purpose of order: the row is already changed when the error is
        // thrown, so the old name comes back only if the caller rolls the write back.
        if (in.value(QStringLiteral("ADETAIL_NAME")) == rec.failOn)
            throw DbError(QStringLiteral("저장 실패"));
    };
    return def;
}

void fillCodes(TestDb& db)
{
    // The sort values add up to 4,000,000,005, which is above 2,147,483,647, so a footer summed in
    // a signed 32-bit integer could not show the right total.
    const QList<QStringList> rows = {{"D1", "Alpha", "2000000000"}, {"D2", "Bravo", "2000000000"}, {"D3", "Charlie", "5"}};
    for (const QStringList& r : rows)
        db.insert(QStringLiteral("ZX010MS"),
                  {{"HEAD", "H0001"}, {"DETAIL", r[0]}, {"DETAIL_NAME", r[1]}, {"SORT_SEQ", r[2]}});
}

// The same sample screen on either base: a date with its weekday label in
// the search panel, a note in the master area, the codes in the grid.
template <class Screen>
void buildSample(Screen* s)
{
    // The screen classes call this from their constructors, when the base and its rgrGrid already
    // exist. The object names matter: the tests look the date, the label and the note up by them.
    auto* search = new QFrame(s);
    search->setObjectName(QStringLiteral("panSearch"));
    auto* sl = new QHBoxLayout(search);
    auto* date = new RgMaskEdit(QStringLiteral("9999-99-99;0; "), search);
    date->setObjectName(QStringLiteral("mdtWorkDate"));
    auto* weekday = new QLabel(search);
    weekday->setObjectName(QStringLiteral("wlbWorkDate"));
    sl->addWidget(date);
    sl->addWidget(weekday);
    auto* master = new QFrame(s);
    master->setObjectName(QStringLiteral("panMaster"));
    auto* ml = new QHBoxLayout(master);
    auto* note = new QLineEdit(master);
    note->setObjectName(QStringLiteral("edtNote"));
    ml->addWidget(note);
    // Same order as Col without RowId, so SORT_SEQ with its summing footer is column 2.
    s->rgrGrid->setColumns({
        {"DETAIL", "코드", 60, Qt::AlignCenter, Required},
        {"DETAIL_NAME", "코드명", 120},
        ColumnSpec{"SORT_SEQ", "순서", 110, Qt::AlignRight}.withFooter(FooterKind::Sum),
        {"ITEM1", "항목1", 60},
        {"ITEM2", "항목2", 60},
    });
    s->qryQuery.setSql(QString::fromLatin1(kSql));
}

} // namespace

// The sample screen on the golf base. It adds no behaviour of its own, so what differs from
// TfrmTSJ080 comes from the bases.
class TfrmTSI020 : public TfrmHZI020 {
    Q_OBJECT
public:
    TfrmTSI020() { buildSample(this); }
    void formCreate() override
    {
        // The base sets itself up first, then the procedure is named. The name must equal the one
        // in saveProcedure, or a save would not reach the Recorder.
        TfrmHZI020::formCreate();
        prcProc.setProcName(QStringLiteral("PR_TSI020_01"));
    }
};

// The framework's base with the same content, to set the differences side by side.
class TfrmTSJ080 : public TfrmZZI080 {
    Q_OBJECT
public:
    TfrmTSJ080() { buildSample(this); }
    void formCreate() override
    {
        TfrmZZI080::formCreate();
        prcProc.setProcName(QStringLiteral("PR_TSI020_01"));
    }
};

namespace {
// Both screens are returned as TfrmZZI080, so one test body serves both and the differences show
// through the common interface.
std::unique_ptr<TfrmZZI080> makeScreen(bool golf)
{
    if (golf)
        return std::unique_ptr<TfrmZZI080>(createForm<TfrmTSI020>());
    return std::unique_ptr<TfrmZZI080>(createForm<TfrmTSJ080>());
}

} // namespace

// Qt Test runs the private slots in the order declared here, and a slot with a _data partner once
// per data row.
class TestHZI020 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void nothingChangedText_data();
    void nothingChangedText();
    void cancel_data();
    void cancel();
    void footerColumns_data();
    void footerColumns();
    void weekdayLabel_data();
    void weekdayLabel();
    void golfSaveRetriesExactlyOnce();

private:
    // Members are built from top to bottom and destroyed in reverse. rec must stand before proc,
    // whose definition refers to it, so that the override goes away before the Recorder does.
    struct Fixture {
        TestDb db;
        TestRuntime rt;
        Recorder rec;
        ProcedureRegistry::Override proc{saveProcedure(rec)};
    };
};

void TestHZI020::nothingChangedText_data()
{
    QTest::addColumn<bool>("golf");
    QTest::addColumn<QString>("text");
    QTest::newRow("framework") << false << "변경된 데이타가 존재하지 않습니다.";
    QTest::newRow("golf") << true << "변경된 자료가 없습니다.";
}

void TestHZI020::nothingChangedText()
{
    QFETCH(bool, golf);
    QFETCH(QString, text);
    Fixture f;
    fillCodes(f.db);
    auto s = makeScreen(golf);
    ScriptScope script;
    showActive(s.get(), kScreenSize);
    s->bbtSearch->click();
    // Scripted before the key is sent, because the box opens while keyClick is still running.
    script->expectError(text);
    QTest::keyClick(s.get(), Qt::Key_F2);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // The save stopped before the procedure: not one call was logged.
    QVERIFY(f.rec.details.isEmpty());
}

void TestHZI020::cancel_data()
{
    QTest::addColumn<bool>("golf");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("answer");   // -1: no question
    QTest::addColumn<bool>("cancelled");
    QTest::newRow("framework, changed: no question") << false << true << -1 << true;
    QTest::newRow("golf, changed, No: stays") << true << true << 0 << false;
    QTest::newRow("golf, changed, Yes: reset") << true << true << 1 << true;
    QTest::newRow("golf, unchanged: no question") << true << false << -1 << true;
}

void TestHZI020::cancel()
{
    QFETCH(bool, golf);
    QFETCH(bool, modified);
    QFETCH(int, answer);
    QFETCH(bool, cancelled);
    Fixture f;
    fillCodes(f.db);
    auto s = makeScreen(golf);
    auto* note = s->findChild<QLineEdit*>(QStringLiteral("edtNote"));
    ScriptScope script;
    showActive(s.get(), kScreenSize);
    s->bbtSearch->click();
    // Setting the text from code does not count as a change, since the unchanged golf row fills
    // the note too and still expects no question. The text is there to show whether a cancel
    // empties the field.
    note->setText(QStringLiteral("메모"));
    if (modified)
        typeCell(s->rgrGrid, 0, Name, QStringLiteral("Alpha2"));   // still in the open cell
    // With -1 nothing is scripted; 0 answers No and 1 answers Yes.
    if (answer >= 0)
        script->expectYesNo(QStringLiteral("변경된 자료가 있습니다. 정말 취소하시겠습니까?"), answer == 1);
    QTest::keyClick(s.get(), Qt::Key_F8);
    QVERIFY2(script->verify(), qPrintable(script->problems()));

    QCOMPARE(s->inSearchMode(), cancelled);
    if (!cancelled) {
        // After No the three codes and the pending change are still there, so the user can go on
        // editing.
        QCOMPARE(s->rgrGrid->memModel()->rowCount(), 3);
        QVERIFY(s->Modified);
        return;
    }
    QCOMPARE(s->rgrGrid->memModel()->rowCount(), 0);
    QCOMPARE(s->ChangeGrid.rowCount(), 0);
    QCOMPARE(s->RowCounter(), 0);
    QVERIFY(!s->Modified);
    // the golf copy also disables and empties everything in the working area
    QCOMPARE(note->text().isEmpty(), golf);
    QCOMPARE(s->panMain->isEnabled(), !golf);

    s->bbtSearch->click();   // and a new search brings it all back
    QVERIFY(s->panMain->isEnabled() && note->isEnabled() && s->rgrGrid->isEnabled());
    // The row ids start from 1 again after the new search.
    QCOMPARE(s->rgrGrid->memModel()->cell(0, RowId), QStringLiteral("1"));
}

void TestHZI020::footerColumns_data()
{
    QTest::addColumn<bool>("golf");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("formats");
    // The framework rows fit the rule column < columns - 3. With six columns 0 and 2 pass while 3
    // and 5 do not; with three columns even 0 fails, as 0 < 0 is false. The golf rows expect true
    // in both cases.
    QTest::newRow("framework, first column") << false << 6 << 0 << true;
    QTest::newRow("framework, fourth from the end") << false << 6 << 2 << true;
    QTest::newRow("framework, third from the end") << false << 6 << 3 << false;
    QTest::newRow("framework, last column") << false << 6 << 5 << false;
    QTest::newRow("framework, three columns") << false << 3 << 0 << false;
    QTest::newRow("golf, last column") << true << 6 << 5 << true;
    QTest::newRow("golf, three columns") << true << 3 << 0 << true;
}

void TestHZI020::footerColumns()
{
    QFETCH(bool, golf);
    QFETCH(int, columns);
    QFETCH(int, column);
    QFETCH(bool, formats);
    Fixture f;
    fillCodes(f.db);
    auto s = makeScreen(golf);
    QCOMPARE(s->FooterFormatsColumn(column, columns), formats);
    // SORT_SEQ is the third of six columns (RowID included): summed past 2^31 on both
    s->bbtSearch->click();
    QCOMPARE(s->rgrGrid->memModel()->columnCount(), 6);
    // Column 2 of six meets the framework's rule as well (2 < 3), so the separators appear on both
    // bases.
    QCOMPARE(s->rgrGrid->footerText(Seq), QStringLiteral("4,000,000,005"));
}

void TestHZI020::weekdayLabel_data()
{
    QTest::addColumn<bool>("golf");
    QTest::addColumn<QString>("date");
    for (bool golf : {false, true}) {
        // A plain Wednesday, a leap day that exists, the same day in a year without one, and a
        // date with no day part.
        for (const char* d : {"20240131", "20240229", "20230229", "202401"}) {
            QTest::addRow("%s %s", golf ? "golf" : "framework", d) << golf << QString::fromLatin1(d);
        }
    }
}

void TestHZI020::weekdayLabel()
{
    QFETCH(bool, golf);
    QFETCH(QString, date);
    Fixture f;
    auto s = makeScreen(golf);
    auto* edit = s->findChild<RgMaskEdit*>(QStringLiteral("mdtWorkDate"));
    auto* label = s->findChild<QLabel*>(QStringLiteral("wlbWorkDate"));
    edit->setValue(date);
    // Each base has its own weekday function, and the label has to agree with the one that belongs
    // to it.
    QCOMPARE(label->text(), golf ? GetWeekdayName(edit->value()) : DayOfWeekName(edit->value()));
    QCOMPARE(s->WeekdayName(edit->value()), label->text());
    // A fixed expected text, because the comparisons above would also pass if label and function
    // were wrong in the same way.
    if (date == QLatin1String("20240131"))
        QCOMPARE(label->text(), QStringLiteral("수요일"));
    if (date == QLatin1String("202401") || date == QLatin1String("20230229"))
        QCOMPARE(label->text(), QString());
}

void TestHZI020::golfSaveRetriesExactlyOnce()
{
    Fixture f;
    // The name FAIL makes the second code fail after the first one has been written, which is the
    // case a rollback has to handle.
    f.rec.failOn = QStringLiteral("FAIL");
    fillCodes(f.db);
    std::unique_ptr<TfrmTSI020> s(createForm<TfrmTSI020>());
    ScriptScope script;
    showActive(s.get(), kScreenSize);
    s->bbtSearch->click();
    RgGrid* g = s->rgrGrid;
    typeCell(g, 0, Name, QStringLiteral("Alpha2"));
    typeCell(g, 1, Name, QStringLiteral("FAIL"));
    s->bbtAdd->click();
    typeCell(g, 3, Detail, QStringLiteral("D9"));
    typeCell(g, 3, Name, QStringLiteral("Echo"));
    // Moving to another cell closes the open editor, so the last typed name is in the row before
    // the save.
    QVERIFY(g->setCurrentCell(2, Name));
    script->expectYesNo(QStringLiteral("저장 하시겠습니까?"), true)
        .expectError(QStringLiteral("자료를 저장하지 못했습니다.\r\r에러내용:\r저장 실패"));
    QTest::keyClick(s.get(), Qt::Key_F2);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // D1 had been updated to Alpha2 before D2 failed; finding Alpha shows that the whole save was
    // undone.
    QCOMPARE(f.db.scalar("SELECT DETAIL_NAME FROM ZX010MS WHERE DETAIL = 'D1'"), QStringLiteral("Alpha"));
    // Two edited codes and one added code are still waiting, and the added row still counts as
    // new, so a second save can send them again.
    QCOMPARE(s->ChangeGrid.rowCount(), 3);
    QCOMPARE(g->memModel()->rowState(3), int(MemGridModel::RowNew));

    typeCell(g, 1, Name, QStringLiteral("Bravo2"));
    QVERIFY(g->setCurrentCell(2, Name));
    // Emptied so that the lists compared below hold the calls of the second save alone.
    f.rec.details.clear();
    f.rec.statuses.clear();
    script->expectYesNo(QStringLiteral("저장 하시겠습니까?"), true);
    QTest::keyClick(s.get(), Qt::Key_F2);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // One call per code, although D2 was edited twice and D1 had already been sent once: the
    // failed save left no duplicates among the changes.
    QCOMPARE(f.rec.details, (QStringList{"D1", "D2", "D9"}));
    // the golf edit-status table holds the framework's texts
    QCOMPARE(f.rec.statuses, (QStringList{GolfEditStatus[1], GolfEditStatus[1], GolfEditStatus[2]}));
    QCOMPARE(GolfEditStatus, kEditStatusText);
    // Exactly one D9, so the repeated save did not insert the new code twice.
    QCOMPARE(f.db.count("ZX010MS", "DETAIL = 'D9'"), 1);
    QCOMPARE(f.db.scalar("SELECT DETAIL_NAME FROM ZX010MS WHERE DETAIL = 'D2'"), QStringLiteral("Bravo2"));
    // After a successful save the new and the edited rows count as loaded, so they are no longer
    // pending.
    for (int r = 0; r < g->memModel()->rowCount(); ++r)
        QCOMPARE(g->memModel()->rowState(r), int(MemGridModel::RowLoaded));
    QCOMPARE(s->statusMsg(), QStringLiteral("자료를 저장했습니다."));
}

// The Q_OBJECT classes are declared in this .cpp, so the moc output has to be included at its end.
QTEST_MAIN(TestHZI020)
#include "tst_hzi020.moc"
