/*
 * Tests the editable-grid form TfrmZZI080 through small screens derived from it, with scripted
 * answers to its boxes. Edits in a grid are posted as rows of a change grid, and a save passes
 * those rows to a stored procedure, replaced here by one that logs each call in a Recorder and
 * writes ZX010MS. The tests therefore compare grid rows, change rows, recorded calls and table
 * contents with each other. The Recorder and its procedure must be set up before a save, and a
 * search must have run before there are rows to edit.
 */
#include "DataModule.h"
#include "Errors.h"
#include "FormSupport.h"
#include "ProcedureRegistry.h"
#include "SaveProtocol.h"
#include "WaitCursor.h"
#include "Routines.h"
#include "Runtime.h"
#include "ZZI080.h"
#include "rg/RgCodeCombo.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "rg/RgNumEdit.h"
#include "rg/TColor.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"
#include "support/TestUi.h"
#include <QApplication>
#include <QGuiApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The select list fixes the column numbers in Col, so both must change together. ORDER BY DETAIL
// puts D1 to D4 of fillCodes on rows 0 to 3, which the tests rely on when they address a row by
// number.
const char* kSql = "SELECT DETAIL, DETAIL_NAME, ITEM1, ITEM2, ITEM3, ITEM4, SORT_SEQ FROM ZX010MS "
                   "WHERE HEAD = :HEAD ORDER BY DETAIL";

// grid columns, in the query's order
enum Col { Detail, Name, Kind, Item2, Item3, Item4, Seq, RowId };

// Follows the order of kSql; the form adds the RowID column itself on the first search. Required
// makes DETAIL act as the key: it can be typed on a new row, is locked on a loaded one, and must
// be filled before a save. ITEM4 is read-only and has no matching parameter in sampleProcedure.
QList<ColumnSpec> sampleColumns()
{
    return {
        {"DETAIL", "코드", 60, Qt::AlignCenter, Required},
        {"DETAIL_NAME", "코드명", 120},
        ColumnSpec{"ITEM1", "구분", 60, Qt::AlignCenter}.withPickList({"가", "나"}, {"A", "B"}),
        {"ITEM2", "항목2", 70},
        {"ITEM3", "항목3", 70},
        {"ITEM4", "항목4", 70, Qt::AlignLeft, ReadOnly},
        ColumnSpec{"SORT_SEQ", "순서", 110, Qt::AlignRight}.withFooter(FooterKind::Sum),
    };
}

// Adds four codes under one group. The two values of 2000000000 fit an int32 one by one, but their
// sum does not, which footerShowsSumsPastInt32 needs. A second call with another head repeats the
// same DETAIL keys in a separate group.
void fillCodes(TestDb& db, const QString& head = QStringLiteral("H0001"))
{
    const QList<QStringList> rows = {
        {"D1", "Alpha", "Z", "a2", "a3", "a4", "2000000000"},   // "Z": a code the pick list lacks
        {"D2", "Bravo", "A", "b2", "b3", "b4", "2000000000"},
        {"D3", "Charlie", "B", "c2", "c3", "c4", "30"},
        {"D4", "Delta", "A", "d2", "d3", "d4", "4"},
    };
    for (const QStringList& r : rows)
        db.insert(QStringLiteral("ZX010MS"), {{"HEAD", head}, {"DETAIL", r[0]}, {"DETAIL_NAME", r[1]}, {"ITEM1", r[2]},
                                              {"ITEM2", r[3]}, {"ITEM3", r[4]}, {"ITEM4", r[5]}, {"SORT_SEQ", r[6]}});
}

// The save procedure of the sample screens: records every call and writes
// ZX010MS by the edit status; fails on a chosen name.
struct Recorder {
    // One hash of parameter name to text per call, in call order. The failing call is in it too,
    // because the body appends before it does anything else.
    QList<QHash<QString, QString>> calls;
    // The ADETAIL_NAME value that makes a call fail; empty turns this fault off.
    QString failOn;
    bool refuse = false;   // fail by answering a refusal instead of an error
    // When false, the body returns right after logging, so the table stays as it was and none of
    // the faults is raised.
    bool write = true;
    int failAtCall = 0;        // the n-th call (1-based, counted in calls) fails after writing
    bool breakCommit = false;  // each call leaves a row the commit refuses (see addCommitCheck)

    // Gives one entry per call, in order. A parameter that was not passed gives an empty string,
    // so the list is as long as the number of calls.
    QStringList column(const QString& param) const
    {
        QStringList out;
        for (const auto& c : calls)
            out << c.value(param);
        return out;
    }
};

// Binds empty text as a NULL of string type, so a cleared cell is stored as NULL and not as an
// empty string.
void bindText(QSqlQuery& q, const QString& name, const QString& value)
{
    q.bindValue(name, value.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(value));
}

// The body keeps a reference to rec, so the Recorder must outlive every registration of the
// returned definition. The body works on the connection it is handed, which puts its writes into
// the caller's transaction. It reports failure in one of two ways: a DbError, or a text in
// AERR_MSG with a normal return.
ProcedureDef sampleProcedure(Recorder& rec, const QString& name)
{
    ProcedureDef def;
    def.name = name;
    for (const char* p : {"AHEAD", "ADETAIL", "ADETAIL_NAME", "AITEM1", "AITEM2", "AITEM3", "ASORT_SEQ", "AEDITSTATUS",
                          "AU_EMP_NO", "AU_IP"})
        def.params.append({QString::fromLatin1(p), ProcParamDir::In});
    def.params.append({QStringLiteral("AERR_MSG"), ProcParamDir::Out});
    def.body = [&rec](QSqlDatabase& db, const QHash<QString, QString>& in, QHash<QString, QString>& out) {
        // Logged before any return or throw. The failAtCall test below depends on it: during the
        // second call calls.size() is already 2.
        rec.calls.append(in);
        if (!rec.write)
            return;
        // The edit status picks the statement: "2" inserts, "1" updates and "3" deletes. Anything
        // else raises an error, so a wrongly mapped row state can't pass unnoticed.
        const QString status = in.value(QStringLiteral("AEDITSTATUS"));
        QSqlQuery q(db);
        if (status == QLatin1String("2"))
            q.prepare(QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM1, ITEM2, ITEM3, SORT_SEQ, "
                                     "I_EMP_NO, I_IP) VALUES (:HEAD, :DETAIL, :NAME, :ITEM1, :ITEM2, :ITEM3, :SEQ, :EMP, :IP)"));
        else if (status == QLatin1String("1"))
            q.prepare(QStringLiteral("UPDATE ZX010MS SET DETAIL_NAME = :NAME, ITEM1 = :ITEM1, ITEM2 = :ITEM2, ITEM3 = :ITEM3, "
                                     "SORT_SEQ = :SEQ, U_EMP_NO = :EMP, U_IP = :IP WHERE HEAD = :HEAD AND DETAIL = :DETAIL"));
        else if (status == QLatin1String("3"))
            q.prepare(QStringLiteral("DELETE FROM ZX010MS WHERE HEAD = :HEAD AND DETAIL = :DETAIL"));
        else
            throw DbError(QStringLiteral("알 수 없는 상태: ") + status);
        bindText(q, QStringLiteral(":HEAD"), in.value(QStringLiteral("AHEAD")));
        bindText(q, QStringLiteral(":DETAIL"), in.value(QStringLiteral("ADETAIL")));
        // The DELETE has no placeholders beyond :HEAD and :DETAIL. The INSERT and the UPDATE name
        // all nine, so the other seven are bound for those two statuses.
        if (status != QLatin1String("3")) {
            bindText(q, QStringLiteral(":NAME"), in.value(QStringLiteral("ADETAIL_NAME")));
            bindText(q, QStringLiteral(":ITEM1"), in.value(QStringLiteral("AITEM1")));
            bindText(q, QStringLiteral(":ITEM2"), in.value(QStringLiteral("AITEM2")));
            bindText(q, QStringLiteral(":ITEM3"), in.value(QStringLiteral("AITEM3")));
            bindText(q, QStringLiteral(":SEQ"), in.value(QStringLiteral("ASORT_SEQ")));
            bindText(q, QStringLiteral(":EMP"), in.value(QStringLiteral("AU_EMP_NO")));
            bindText(q, QStringLiteral(":IP"), in.value(QStringLiteral("AU_IP")));
        }
        if (!q.exec())
            throw DbError(q.lastError().text());
        // T_PARENT is empty, so 'none' points nowhere. The insert itself succeeds because the
        // foreign key is deferred, and the error comes at COMMIT, after all calls have returned
        // normally. This needs the tables from addCommitCheck.
        if (rec.breakCommit) {
            QSqlQuery orphan(db);
            if (!orphan.exec(QStringLiteral("INSERT INTO T_CHILD (PARENT_ID) VALUES ('none')")))
                throw DbError(orphan.lastError().text());
        }
        // the failing call has written its row already: the save must undo it
        if (rec.failAtCall > 0 && rec.calls.size() == rec.failAtCall)
            throw DbError(QStringLiteral("테스트 실패"));
        // Checked after the row has been written. With refuse set the body returns as if all went
        // well, so the save has to notice the text in AERR_MSG and roll back on its own.
        if (!rec.failOn.isEmpty() && in.value(QStringLiteral("ADETAIL_NAME")) == rec.failOn) {
            if (rec.refuse)
                out[QStringLiteral("AERR_MSG")] = QStringLiteral("사용할 수 없는 코드명입니다.");
            else
                throw DbError(QStringLiteral("테스트 실패"));
        }
    };
    return def;
}

// A table whose foreign key is checked only at COMMIT: a row pointing
// nowhere lets every call succeed and the commit fail.
// (Run unprepared: PostgreSQL prepares no CREATE.)
void addCommitCheck(TestDb& db)
{
    // T_PARENT comes first because T_CHILD refers to it. No row is ever put into it, so whatever
    // non-null PARENT_ID a call inserts breaks the constraint at commit.
    QSqlQuery q(db.dm().connection());
    for (const char* sql : {"CREATE TABLE T_PARENT (ID TEXT PRIMARY KEY)",
                            "CREATE TABLE T_CHILD (PARENT_ID TEXT REFERENCES T_PARENT (ID) DEFERRABLE INITIALLY DEFERRED)"})
        if (!q.exec(QString::fromLatin1(sql)))
            throw DbError(q.lastError().text());
}

// The codes table as the user would see it, in key order.
QString codesTable(TestDb& db)
{
    // COALESCE is needed because joining with a NULL name would turn the whole line into NULL.
    // After fillCodes the result begins "H0001:D1:Alpha|H0001:D2:Bravo", so a single comparison
    // covers keys and names of the whole table.
    QSqlQuery q(db.dm().connection());
    if (!q.exec(QStringLiteral("SELECT HEAD || ':' || DETAIL || ':' || COALESCE(DETAIL_NAME, '') FROM ZX010MS "
                               "ORDER BY HEAD, DETAIL")))
        throw DbError(q.lastError().text());
    QStringList rows;
    while (q.next())
        rows << q.value(0).toString();
    return rows.join(u'|');
}

// Null while no widget of the application has the focus, so tests that send keys through it call
// showActive first.
QWidget* focused()
{
    return QApplication::focusWidget();
}

// Plain key events to the focus: QTest would press and release Ctrl around every key.
void sendKey(QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers mods)
{
    // The focus is looked up for each event, because a key can close one cell editor and open
    // another. sendEvent delivers at once and does not take ownership, so the event can live on
    // the stack.
    QKeyEvent e(type, key, mods);
    QApplication::sendEvent(focused(), &e);
}
// ctrlDown, then any number of ctrlKey calls, then ctrlUp make up one gesture with Ctrl held
// throughout. Each arrow key has to carry the modifier itself, since a hand-made event does not
// take it over from the earlier press.
void ctrlDown()
{
    sendKey(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
}
void ctrlKey(Qt::Key key)
{
    sendKey(QEvent::KeyPress, key, Qt::ControlModifier);
    sendKey(QEvent::KeyRelease, key, Qt::ControlModifier);
}
void ctrlUp()
{
    sendKey(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
}

// Copies the state and the cells of each row, in row order. Comparing two snapshots shows whether
// a failed save changed, dropped or reordered anything in a model.
QList<QPair<int, QStringList>> snapshot(const MemGridModel& m)
{
    QList<QPair<int, QStringList>> out;
    for (int r = 0; r < m.rowCount(); ++r)
        out.append({m.rowState(r), m.rowCells(r)});
    return out;
}
} // namespace

// The sample editable-grid screen: the codes of one group.
class TfrmTSI080 : public TfrmZZI080 {
    Q_OBJECT
public:
    // Nothing here connects mdtWorkDate to its label wlbWorkDate, or F1 to sbtWorkDate, yet
    // editControls sees both react. The form pairs them by the part of the object name after the
    // prefix, so these names must be kept in step.
    TfrmTSI080()
    {
        setWindowTitle(QStringLiteral("코드 편집"));
        auto* search = new QFrame(this);
        search->setObjectName(QStringLiteral("panSearch"));
        auto* sl = new QHBoxLayout(search);
        auto* caption = new QLabel(QStringLiteral("코드 그룹"), search);
        edtHead = new QLineEdit(QStringLiteral("H0001"), search);
        edtHead->setObjectName(QStringLiteral("edtHead"));
        // Values go in as bare digits, for example 20240131; the dashes belong to the mask.
        mdtWorkDate = new RgMaskEdit(QStringLiteral("9999-99-99;0; "), search);
        mdtWorkDate->setObjectName(QStringLiteral("mdtWorkDate"));
        wlbWorkDate = new QLabel(search);
        wlbWorkDate->setObjectName(QStringLiteral("wlbWorkDate"));
        mdtCode = new RgMaskEdit(QStringLiteral("cccccc;0; "), search);
        mdtCode->setObjectName(QStringLiteral("mdtCode"));
        sbtWorkDate = new QToolButton(search);
        sbtWorkDate->setObjectName(QStringLiteral("sbtWorkDate"));
        sl->addWidget(caption);
        sl->addWidget(edtHead);
        sl->addWidget(mdtWorkDate);
        sl->addWidget(wlbWorkDate);
        sl->addWidget(sbtWorkDate);
        sl->addWidget(mdtCode);
        sl->addStretch(1);
        rgrGrid->setColumns(sampleColumns());
        qryQuery.setSql(QString::fromLatin1(kSql));
        // The only effect of the look-up button here: a counter that shows how often F1 reached
        // it.
        connect(sbtWorkDate, &QToolButton::clicked, this, [this] { ++lookups; });
    }
    void formCreate() override
    {
        TfrmZZI080::formCreate();
        prcProc.setProcName(QStringLiteral("PR_TSI080_01"));
    }
    void bbtSearchClick() override
    {
        // searchWithoutSqlOrRows empties the SQL, and then there is no HEAD parameter to set. The
        // check lets the call go on to the base search, which reports the missing SQL.
        if (qryQuery.hasParam(QStringLiteral("HEAD")))
            qryQuery.setParam(QStringLiteral("HEAD"), edtHead->text());
        TfrmZZI080::bbtSearchClick();
    }
    void SaveData() override
    {
        // AHEAD is not a grid column, so no change row can supply it. It is set before the base
        // sends the rows and keeps its value over all calls of the save.
        prcProc.setParam(QStringLiteral("AHEAD"), edtHead->text());
        TfrmZZI080::SaveData();
    }
    MemGridModel* grid() const { return rgrGrid->memModel(); }

    QLineEdit* edtHead;
    RgMaskEdit* mdtWorkDate;
    RgMaskEdit* mdtCode;
    QLabel* wlbWorkDate;
    QToolButton* sbtWorkDate;
    int lookups = 0;
};

// A screen with a second editable grid saved by a procedure of its own.
class TfrmTSI081 : public TfrmTSI080 {
    Q_OBJECT
public:
    TfrmTSI081()
    {
        auto* master = new QFrame(this);
        master->setObjectName(QStringLiteral("panMaster"));
        auto* l = new QVBoxLayout(master);
        rgrDetail = new RgGrid(master);
        rgrDetail->setObjectName(QStringLiteral("rgrDetail"));
        rgrDetail->setColumns(sampleColumns());
        rgrDetail->setEditing(true);
        l->addWidget(rgrDetail);
        // Ties the second grid to its own change model, so its edits are collected apart from
        // those in ChangeGrid. The reference member is already initialized here, because default
        // member initializers run before the constructor body.
        AttachGrid(rgrDetail, &DetailChange);
    }
    void formCreate() override
    {
        TfrmTSI080::formCreate();
        prcDetail.setProcName(QStringLiteral("PR_TSI080_02"));
    }
    void bbtSearchClick() override
    {
        // The base search loads rgrGrid first, so its rows take the lower RowIDs and the rows of
        // rgrDetail carry on from there.
        TfrmTSI080::bbtSearchClick();
        qryTemp.setSql(QString::fromLatin1(kSql));
        qryTemp.setParam(QStringLiteral("HEAD"), QStringLiteral("H0002"));
        LoadGrid(rgrDetail, qryTemp);
    }
    void SaveData() override
    {
        // The first grid's changes go out before the second grid's. The second procedure needs its
        // own AHEAD, because its rows belong to H0002 and not to the group in edtHead.
        TfrmTSI080::SaveData();
        prcDetail.setParam(QStringLiteral("AHEAD"), QStringLiteral("H0002"));
        SaveGrid(rgrDetail, DetailChange, prcDetail);
    }
    RgGrid* rgrDetail;
    // Allocated with the form as its parent instead of held by value. A value member would be
    // destroyed before QWidget deletes the child grids, while those may still refer to it; as a
    // child object the model goes in the same pass as the widgets.
    MemGridModel& DetailChange = *new MemGridModel(this);
    StoredProc prcDetail;
};

// A screen with data labels over its grid whose cancel empties the working
// area, as the golf copy does.
class TfrmTSI082 : public TfrmTSI080 {
    Q_OBJECT
public:
    // Holds the kinds of widget a reset treats differently: a plain caption, two data labels that
    // are emptied but stay enabled, and an edit and a button that are disabled.
    TfrmTSI082()
    {
        auto* master = new QFrame(this);
        master->setObjectName(QStringLiteral("panMaster"));
        auto* l = new QHBoxLayout(master);
        auto* caption = new QLabel(QStringLiteral("합계"), master);
        caption->setObjectName(QStringLiteral("lblTotalCaption"));
        lblName = new RgLabel(QStringLiteral("이름"), master);
        lblName->setObjectName(QStringLiteral("lblName"));
        wnlTotal = new RgNumLabel(master);
        wnlTotal->setObjectName(QStringLiteral("wnlTotal"));
        edtNote = new QLineEdit(master);
        edtNote->setObjectName(QStringLiteral("edtNote"));
        sbtNote = new QToolButton(master);
        sbtNote->setObjectName(QStringLiteral("sbtNote"));
        for (QWidget* w : std::initializer_list<QWidget*>{caption, lblName, wnlTotal, edtNote, sbtNote})
            l->addWidget(w);
    }
    // Selects the cancel that also empties and disables the working area. TfrmTSI080 keeps the
    // base's answer, and cancelEmptiesWithoutAsking shows that its cancel puts no question even
    // with changes pending.
    bool CancelAsksAndResets() const override { return true; }
    RgLabel* lblName;
    RgNumLabel* wnlTotal;
    QLineEdit* edtNote;
    QToolButton* sbtNote;
};

class TestZZI080 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void formAndFirstSearch();
    void searchWithoutSqlOrRows();
    void saveSendsOneCallPerChange();
    void editStatusOfEachState();
    void saveAsksFirst();
    void requiredCellRefusesTheSave();
    void failedSaveKeepsEverything_data();
    void failedSaveKeepsEverything();
    void faultAtEachStepLeavesNothing_data();
    void faultAtEachStepLeavesNothing();
    void failedReconnectShowsOneBox();
    void searchEmptiesTheChangeGrid();
    void modelsGoWithTheScreen();
    void postingTwiceKeepsOneChangeRow();
    void emptyNewRowsAreNeverSent();
    void deletedRows_data();
    void deletedRows();
    void keyColumnEditableOnlyOnNewRows();
    void blockCopyDown_data();
    void blockCopyDown();
    void blockCopyIntoUnpostedRowCopiesNothing();
    void sortByTitleKeepsRowIdAndState();
    void footerShowsSumsPastInt32();
    void cancelEmptiesWithoutAsking();
    void closeAsksWhileChanged_data();
    void closeAsksWhileChanged();
    void addDeleteAndRecordButtons();
    void secondGridSavesWithItsOwnProcedure();
    void enablePanel_data();
    void enablePanel();
    void searchAfterResetEnablesEverything();
    void errFocusStopsSilently();
    void editControls();

private:
    // Member order matters. The procedure in proc refers to rec, so rec is declared first; members
    // are destroyed in reverse, so the registration goes before the recorder, and the database
    // goes last. Tests create the Fixture before the form, which makes the form disappear before
    // all of this.
    struct Fixture {
        TestDb db;
        TestRuntime rt;
        Recorder rec;
        ProcedureRegistry::Override proc{sampleProcedure(rec, QStringLiteral("PR_TSI080_01"))};
    };
};

// Works in two stages. Before any search it checks captions, layout and names. Then F3 runs the
// first search, and the test checks what that adds: the field names, the hidden RowID column, the
// titles of the change grid and the loaded rows.
void TestZZI080::formAndFirstSearch()
{
    Fixture f;
    fillCodes(f.db);
    std::unique_ptr<TfrmTSI080> s(createForm<TfrmTSI080>());
    QCOMPARE(s->objectName(), QStringLiteral("frmTSI080"));
    QCOMPARE(s->bbtAdd->text(), QStringLiteral("New(F4)"));
    QCOMPARE(s->bbtDelete->text(), QStringLiteral("Delete(F9)"));
    QCOMPARE(s->bbtClose->text(), QStringLiteral("Close(F12)"));
    QCOMPARE(s->bbtSave->text(), QStringLiteral("Save(F2)"));
    QCOMPARE(s->bbtCancel->text(), QStringLiteral("Cancel(F8)"));
    QCOMPARE(s->bbtSearch->text(), QStringLiteral("Search(F3)"));
    QCOMPARE(s->sbtFirst->toolTip(), QStringLiteral("처음 자료"));
    QCOMPARE(s->sbtPrior->toolTip(), QStringLiteral("앞 자료"));
    QCOMPARE(s->sbtNext->toolTip(), QStringLiteral("다음 자료"));
    QCOMPARE(s->sbtLast->toolTip(), QStringLiteral("마지막 자료"));
    QCOMPARE(s->bbtAdd->parentWidget(), s->panButtons);
    QCOMPARE(s->sbtFirst->parentWidget(), s->panButtons);
    QVERIFY(s->panMain->isAncestorOf(s->panMaster) && s->panMaster->isHidden());
    QVERIFY(s->Panel1->isAncestorOf(s->rgrGrid));
    QVERIFY(s->rgrGrid->isEditing() && s->rgrGrid->allowInsert() && s->rgrGrid->allowDelete());
    QCOMPARE(s->rgrGrid->headerLevelHeight(), 30);
    QCOMPARE(s->rgrGrid->baseRowHeight(), 25);
    QSet<QString> names;
    // Object names must be unique within the form, because controls are found through them.
    // Unnamed objects and those with the "qt_" prefix, which Qt gives to its own inner widgets,
    // are left out.
    for (QObject* o : s->findChildren<QObject*>()) {
        if (o->objectName().isEmpty() || o->objectName().startsWith(QLatin1String("qt_")))
            continue;
        QVERIFY2(!names.contains(o->objectName()), qPrintable(o->objectName()));
        names.insert(o->objectName());
    }
    QVERIFY(s->fieldNames(s->rgrGrid).isEmpty());   // not prepared before the first search

    ScriptScope script;
    showActive(s.get(), kScreenSize);
    QTest::keyClick(s.get(), Qt::Key_F3);
    QCOMPARE(s->fieldNames(s->rgrGrid),
             (QStringList{"DETAIL", "DETAIL_NAME", "ITEM1", "ITEM2", "ITEM3", "ITEM4", "SORT_SEQ"}));
    MemGridModel* m = s->grid();
    // Seven fields of the query plus the RowID column that the form appends.
    QCOMPARE(m->columnCount(), 8);
    QCOMPARE(s->rowIdColumn(s->rgrGrid), int(RowId));
    QCOMPARE(m->column(RowId).field, QStringLiteral("RowID"));
    QVERIFY(s->rgrGrid->isColumnHidden(RowId));
    QCOMPARE(m->column(Item4).background, fromTColor(0xECECEC));   // read-only columns are grey
    QVERIFY(!m->column(Name).background.isValid());
    QStringList titles;
    // A change column's title is the letter A before the field name, which is how a cell finds its
    // procedure parameter: DETAIL goes to ADETAIL. RowID gets no prefix, as it serves to match
    // rows and is no parameter.
    for (int c = 0; c < s->ChangeGrid.columnCount(); ++c)
        titles << s->ChangeGrid.column(c).title;
    QCOMPARE(titles, (QStringList{"ADETAIL", "ADETAIL_NAME", "AITEM1", "AITEM2", "AITEM3", "AITEM4", "ASORT_SEQ", "RowID"}));
    QCOMPARE(s->ChangeGrid.column(0).width, 80);
    QCOMPARE(m->rowCount(), 4);
    for (int r = 0; r < 4; ++r) {
        QCOMPARE(m->rowState(r), int(MemGridModel::RowLoaded));
        QCOMPARE(m->cell(r, RowId), QString::number(r + 1));
    }
    QCOMPARE(m->cell(0, Kind), QStringLiteral("Z"));
    QCOMPARE(s->RowCounter(), 4);
    QVERIFY(!s->Modified);
    QVERIFY(s->rgrGrid->isAncestorOf(focused()) || focused() == s->rgrGrid);
    QCOMPARE(s->statusMsg(), QString());
    // The query is closed once the rows are in the model, so later edits and sorts work on the
    // grid's own copy.
    QVERIFY(!s->qryQuery.isOpen());
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

// Covers two searches that bring nothing. Without SQL the user gets an error box. With valid SQL
// but no matching row, since fillCodes is not called here, there is just a message in the status
// line.
void TestZZI080::searchWithoutSqlOrRows()
{
    Fixture f;
    std::unique_ptr<TfrmTSI080> s(createForm<TfrmTSI080>());
    ScriptScope script;
    script->expectError(QStringLiteral("qryQuery의 쿼리문이 없습니다."));
    s->qryQuery.setSql(QString());
    s->Modified = true;
    {
        // The box must come up without the hourglass even though an outer scope has set one, and
        // after that scope ends no override cursor may be left over.
        WaitCursor derived;   // a screen that works under its own hourglass before the base search
        s->bbtSearch->click();
    }
    QVERIFY(!script->transcript().isEmpty() && !script->transcript().last().underWaitCursor);
    QVERIFY(!QGuiApplication::overrideCursor());
    QVERIFY(!s->Modified);   // cleared also when the search stopped
    QVERIFY(s->fieldNames(s->rgrGrid).isEmpty());
    QVERIFY2(script->verify(), qPrintable(script->problems()));

    s->bbtCancel->click();
    s->qryQuery.setSql(QString::fromLatin1(kSql));
    s->bbtSearch->click();
    QCOMPARE(s->grid()->rowCount(), 0);
    QCOMPARE(s->statusMsg(), QStringLiteral("조회할 내용이 없습니다."));
}

// Makes one change of each kind, on D1, a new D9 and D2, and follows them through the change grid,
// the recorded calls and the table. The calls go out in the order in which the changes were
// posted, not in grid order, which is why D2 comes last.
void TestZZI080::saveSendsOneCallPerChange()
{
    Fixture f;
    fillCodes(f.db);
    std::unique_ptr<TfrmTSI080> s(createForm<TfrmTSI080>());
    ScriptScope script;
    showActive(s.get(), kScreenSize);
    s->bbtSearch->click();
    RgGrid* g = s->rgrGrid;
    MemGridModel* m = s->grid();

    typeCell(g, 0, Name, QStringLiteral("Alpha2"));
    // Opening and leaving the combo must not put a listed code in place of "Z". The stored value
    // has to survive a pass through the cell, or merely moving along a row would alter data.
    QVERIFY(g->setCurrentCell(0, Kind));   // through the code cell whose code the list lacks
    QVERIFY(qobject_cast<RgCodeCombo*>(g->indexWidget(g->currentIndex())));
    QVERIFY(g->setCurrentCell(0, Item2));
    QCOMPARE(m->cell(0, Kind), QStringLiteral("Z"));

    QVERIFY(g->setCurrentCell(3, Name));
    QTest::keyClick(focused(), Qt::Key_Down);   // Down on the last row appends one
    QCOMPARE(m->rowCount(), 5);
    QCOMPARE(m->rowState(4), int(MemGridModel::RowInserting));
    typeCell(g, 4, Detail, QStringLiteral("D9"));
    typeCell(g, 4, Name, QStringLiteral("Echo"));
    typeCell(g, 4, Seq, QStringLiteral("7"));
    QVERIFY(g->setCurrentCell(1, Name));   // leaving the new row posts it
    QCOMPARE(m->rowState(4), int(MemGridModel::RowNew));
    QCOMPARE(m->cell(4, RowId), QStringLiteral("5"));

    script->expectYesNo(QStringLiteral("현재 자료를 삭제하시겠습니까?"), true);
    // Acts on the current row, which is row 1 (D2) since the cell change above. The grid drops the
    // row, while the change grid keeps it as the third change so that the save can send the
    // deletion.
    QTest::keyClick(focused(), Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(m->rowCount(), 4);
    QCOMPARE(s->ChangeGrid.rowCount(), 3);
    QVERIFY(s->Modified);

    script->expectYesNo(QStringLiteral("저장 하시겠습니까?"), true);
    QTest::keyClick(s.get(), Qt::Key_F2);
    QVERIFY2(script->verify(), qPrintable(script->problems()));

    const Recorder& rec = f.rec;
    QCOMPARE(rec.column("ADETAIL"), (QStringList{"D1", "D9", "D2"}));
    QCOMPARE(rec.column("AEDITSTATUS"), (QStringList{"1", "2", "3"}));
    QCOMPARE(rec.calls[0].value("ADETAIL_NAME"), QStringLiteral("Alpha2"));
    QCOMPARE(rec.calls[0].value("AITEM1"), QStringLiteral("Z"));   // sent back as it was stored
    QCOMPARE(rec.calls[0].value("AITEM2"), QStringLiteral("a2"));
    QCOMPARE(rec.calls[1].value("ADETAIL_NAME"), QStringLiteral("Echo"));
    QCOMPARE(rec.calls[1].value("ASORT_SEQ"), QStringLiteral("7"));
    // The group comes from SaveData. The employee number and the address are set by neither the
    // screen nor the test, so the save itself must add them to each call.
    for (const auto& call : rec.calls) {
        QCOMPARE(call.value("AHEAD"), QStringLiteral("H0001"));
        QCOMPARE(call.value("AU_EMP_NO"), QStringLiteral("T0001"));
        QCOMPARE(call.value("AU_IP"), QStringLiteral("10.1.2.3"));
    }
    // After the log, the table is checked as well, to show that the transaction was committed and
    // not just that the calls were made.
    QCOMPARE(f.db.scalar("SELECT DETAIL_NAME FROM ZX010MS WHERE DETAIL = 'D1'"), QStringLiteral("Alpha2"));
    QCOMPARE(f.db.scalar("SELECT ITEM1 FROM ZX010MS WHERE DETAIL = 'D1'"), QStringLiteral("Z"));
    QCOMPARE(f.db.count("ZX010MS", "DETAIL = 'D2'"), 0);
    QCOMPARE(f.db.scalar("SELECT DETAIL_NAME FROM ZX010MS WHERE DETAIL = 'D9'"), QStringLiteral("Echo"));
    QVERIFY(!f.db.dm().inTransaction());

    QCOMPARE(s->statusMsg(), QStringLiteral("자료를 저장했습니다."));
    QVERIFY(!s->Modified);
    QCOMPARE(s->ChangeGrid.rowCount(), 0);
    QCOMPARE(m->rowCount(), 4);   // the grid keeps its rows
    for (int r = 0; r < m->rowCount(); ++r)
        QCOMPARE(m->rowState(r), int(MemGridModel::RowLoaded));
    QVERIFY(!(m->flags(m->index(3, Detail)) & Qt::ItemIsEditable));   // the saved new row's key is fixed now
}

// Fills the change grid by hand and calls SaveGrid directly, to pin down the mapping from row
// state to edit status. Inserting and new rows give "2", loaded rows "1" and deleted rows "3". The
// fifth row holds nothing but a RowID and is not sent. With write off, these invented keys never
// reach the table.
void TestZZI080::editStatusOfEachState()
{
    Fixture f;
    f.rec.write = false;
    fillCodes(f.db);
    std::unique_ptr<TfrmTSI080> s(createForm<TfrmTSI080>());
    s->bbtSearch->click();
    MemGridModel& change = s->ChangeGrid;
    const QList<int> states = {MemGridModel::RowInserting, MemGridModel::RowLoaded, MemGridModel::RowNew,
                               MemGridModel::RowDeleted};
    for (int i = 0; i < states.size(); ++i)
        change.appendRow({QStringLiteral("S%1").arg(i), QStringLiteral("n"), "", "", "", "", "", QString::number(10 + i)},
                         states[i]);
    change.appendRow({"", "", "", "", "", "", "", "99"}, MemGridModel::RowNew);   // a new row with nothing in it
    // SaveData, which normally sets the group, is bypassed here, so AHEAD has to be given by the
    // test.
    s->prcProc.setParam(QStringLiteral("AHEAD"), QStringLiteral("H0001"));
    s->SaveGrid(s->rgrGrid, change, s->prcProc);
    QCOMPARE(f.rec.column("ADETAIL"), (QStringList{"S0", "S1", "S2", "S3"}));
    QCOMPARE(f.rec.column("AEDITSTATUS"), (QStringList{"2", "1", "2", "3"}));
    QCOMPARE(f.rec.column("AHEAD"), (QStringList{"H0001", "H0001", "H0001", "H0001"}));
    QCOMPARE(change.rowCount(), 0);
}

// Three uses of F2: with no change it shows an error and asks nothing; with a cell still being
// edited it posts the row and then asks; with the save button disabled it does nothing. Answering
// no must keep the change row and the Modified flag, so that the user can save later.
void TestZZI080::saveAsksFirst()
{
    Fixture f;
    fillCodes(f.db);
    std::unique_ptr<TfrmTSI080> s(createForm<TfrmTSI080>());
    ScriptScope script;
    showActive(s.get(), kScreenSize);
    s->bbtSearch->click();
    script->expectError(QStringLiteral("변경된 데이타가 존재하지 않습니다."));
    QTest::keyClick(s.get(), Qt::Key_F2);
    typeCell(s->rgrGrid, 1, Name, QStringLiteral("B"));
    script->expectYesNo(QStringLiteral("저장 하시겠습니까?"), false);
    QTest::keyClick(s.get(), Qt::Key_F2);   // posts the row, then asks
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(f.rec.calls.isEmpty());
    QCOMPARE(s->ChangeGrid.rowCount(), 1);
    QVERIFY(s->Modified);
    s->bbtSave->setEnabled(false);
    QTest::keyClick(s.get(), Qt::Key_F2);   // a disabled button's key does nothing
    QVERIFY(f.rec.calls.isEmpty());
}

// A new row without its key is refused before any question or call. The box text starts with the
// title of the column, here 코드, and the current cell moves to the empty key so that it can be
// typed at once.
void TestZZI080::requiredCellRefusesTheSave()
{
    Fixture f;
    fillCodes(f.db);
    std::unique_ptr<TfrmTSI080> s(createForm<TfrmTSI080>());
    ScriptScope script;
    showActive(s.get(), kScreenSize);
    s->bbtSearch->click();
    s->bbtAdd->click();
    QCOMPARE(s->grid()->rowCount(), 5);
    typeCell(s->rgrGrid, 4, Name, QStringLiteral("Nokey"));
    script->expectError(QStringLiteral("코드을(를) 먼저 입력하십시오."));
    QTest::keyClick(s.get(), Qt::Key_F2);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(f.rec.calls.isEmpty());
    QCOMPARE(s->rgrGrid->currentColumn(), int(Detail));
}

// Both ways a procedure can fail, an exception and a refusal text, must end the same way for the
// user; the rows differ just in the reason shown.
void TestZZI080::failedSaveKeepsEverything_data()
{
    QTest::addColumn<bool>("refuse");
    QTest::addColumn<QString>("reason");
    QTest::newRow("error") << false << "테스트 실패";
    QTest::newRow("refusal") << true << "사용할 수 없는 코드명입니다.";
}

// Posts three changes, D1, D2 and a new D9, where the name of D2 makes its call fail. The save
// stops there, so D9 is not sent, and D1 is rolled back although its call succeeded. Grid, change
// grid and Modified must be as before, so that the user can correct D2 and save again.
void TestZZI080::failedSaveKeepsEverything()
{
    QFETCH(bool, refuse);
    QFETCH(QString, reason);
    Fixture f;
    f.rec.failOn = QStringLiteral("FAIL");
    f.rec.refuse = refuse;
    fillCodes(f.db);
    std::unique_ptr<TfrmTSI080> s(createForm<TfrmTSI080>());
    ScriptScope script;
    showActive(s.get(), kScreenSize);
    s->bbtSearch->click();
    RgGrid* g = s->rgrGrid;
    MemGridModel* m = s->grid();
    typeCell(g, 0, Name, QStringLiteral("Alpha2"));
    typeCell(g, 1, Name, QStringLiteral("FAIL"));
    s->bbtAdd->click();
    typeCell(g, 4, Detail, QStringLiteral("D9"));
    typeCell(g, 4, Name, QStringLiteral("Echo"));
    QVERIFY(g->setCurrentCell(2, Name));
    // Taken after the cell change above, which posts the new row; otherwise the save would post it
    // and the snapshots would differ for that reason alone.
    const auto changesBefore = snapshot(s->ChangeGrid);
    const auto rowsBefore = snapshot(*m);
    QCOMPARE(changesBefore.size(), 3);

    script->expectYesNo(QStringLiteral("저장 하시겠습니까?"), true)
        .expectError(QStringLiteral("자료를 저장하지 못했습니다.\r\r에러내용:\r") + reason);
    QTest::keyClick(s.get(), Qt::Key_F2);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(f.rec.column("ADETAIL"), (QStringList{"D1", "D2"}));
    // rolled back whole: the first call's write is gone too
    QCOMPARE(f.db.scalar("SELECT DETAIL_NAME FROM ZX010MS WHERE DETAIL = 'D1'"), QStringLiteral("Alpha"));
    QCOMPARE(f.db.scalar("SELECT DETAIL_NAME FROM ZX010MS WHERE DETAIL = 'D2'"), QStringLiteral("Bravo"));
    QVERIFY(!f.db.dm().inTransaction());
    QCOMPARE(snapshot(s->ChangeGrid), changesBefore);
    QCOMPARE(snapshot(*m), rowsBefore);
    QVERIFY(s->Modified);
    QCOMPARE(s->statusMsg(), QString());

    // The new name no longer equals failOn, so the retry gets through without touching the fault
    // setting.
    typeCell(g, 1, Name, QStringLiteral("Bravo2"));
    QVERIFY(g->setCurrentCell(2, Name));
    QCOMPARE(s->ChangeGrid.rowCount(), 3);   // the corrected row is updated in place
    // Drops the log of the failed save, so the columns compared below hold the retry alone.
    f.rec.calls.clear();
    script->expectYesNo(QStringLiteral("저장 하시겠습니까?"), true);
    QTest::keyClick(s.get(), Qt::Key_F2);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(f.rec.column("ADETAIL"), (QStringList{"D1", "D2", "D9"}));
    QCOMPARE(f.rec.column("AEDITSTATUS"), (QStringList{"1", "1", "2"}));
    QCOMPARE(f.db.scalar("SELECT DETAIL_NAME FROM ZX010MS WHERE DETAIL = 'D1'"), QStringLiteral("Alpha2"));
    QCOMPARE(f.db.scalar("SELECT DETAIL_NAME FROM ZX010MS WHERE DETAIL = 'D2'"), QStringLiteral("Bravo2"));
    QCOMPARE(f.db.count("ZX010MS", "DETAIL = 'D9'"), 1);
    QCOMPARE(s->ChangeGrid.rowCount(), 0);
    QCOMPARE(s->statusMsg(), QStringLiteral("자료를 저장했습니다."));
}

// The changes are posted in the order change, new row, deletion, so the call number also picks the
// kind of statement that fails.
void TestZZI080::faultAtEachStepLeavesNothing_data()
{
    QTest::addColumn<int>("failAtCall");   // 0: every call succeeds and the commit fails
    QTest::newRow("first call (a change)") << 1;
    QTest::newRow("second call (a new row)") << 2;
    QTest::newRow("third call (a deletion)") << 3;
    QTest::newRow("commit") << 0;
}

// Makes the save fail at each call in turn and finally at the commit, and requires the same result
// each time: one box, an untouched table, unchanged models and no open transaction. A retry
// without the fault must then send D1, D9 and D3 once each.
void TestZZI080::faultAtEachStepLeavesNothing()
{
    QFETCH(int, failAtCall);
    Fixture f;
    fillCodes(f.db);
    addCommitCheck(f.db);
    f.rec.failAtCall = failAtCall;
    f.rec.breakCommit = failAtCall == 0;
    std::unique_ptr<TfrmTSI080> s(createForm<TfrmTSI080>());
    ScriptScope script;
    showActive(s.get(), kScreenSize);
    s->bbtSearch->click();
    RgGrid* g = s->rgrGrid;
    MemGridModel* m = s->grid();
    typeCell(g, 0, Name, QStringLiteral("Alpha2"));
    s->bbtAdd->click();
    typeCell(g, 4, Detail, QStringLiteral("D9"));
    typeCell(g, 4, Name, QStringLiteral("Echo"));
    // Leaving row 4 posts the new row, and D3 becomes the current row for the deletion that
    // follows.
    QVERIFY(g->setCurrentCell(2, Name));
    script->expectYesNo(QStringLiteral("현재 자료를 삭제하시겠습니까?"), true);
    s->bbtDelete->click();
    const QString tableBefore = codesTable(f.db);
    const auto changesBefore = snapshot(s->ChangeGrid);
    const auto rowsBefore = snapshot(*m);
    QCOMPARE(changesBefore.size(), 3);

    script->expectYesNo(QStringLiteral("저장 하시겠습니까?"), true).allow(QStringLiteral("error"));
    QTest::keyClick(s.get(), Qt::Key_F2);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    const QStringList boxes = script->texts(QStringLiteral("error"));
    QCOMPARE(boxes.size(), 1);   // said once
    // The test chose the reason for a failing call, so the whole text can be compared. At commit
    // the reason comes from the database driver, so the check is for the fixed beginning with
    // something after it.
    if (failAtCall > 0)
        QCOMPARE(boxes.first(), saveFailedText(QStringLiteral("테스트 실패")));
    else
        QVERIFY2(boxes.first().startsWith(saveFailedText(QString())) && boxes.first().size() > saveFailedText(QString()).size(),
                 qPrintable(boxes.first()));
    QVERIFY(!script->transcript().last().underWaitCursor);
    QVERIFY(!QGuiApplication::overrideCursor());
    // The save stops at the failing call, so a fault at call 2 leaves two log entries. A failing
    // commit comes after all three.
    QCOMPARE(f.rec.calls.size(), failAtCall > 0 ? failAtCall : 3);
    QCOMPARE(codesTable(f.db), tableBefore);   // nothing written
    // The orphan rows belong to the same transaction and must be gone after the rollback as well;
    // one left behind would mean that part of the save had been committed.
    QCOMPARE(f.db.count(QStringLiteral("T_CHILD")), 0);
    QVERIFY(!f.db.dm().inTransaction());
    QCOMPARE(snapshot(s->ChangeGrid), changesBefore);
    QCOMPARE(snapshot(*m), rowsBefore);
    QVERIFY(s->Modified);
    QCOMPARE(s->statusMsg(), QString());

    // the fault gone, a retry sends each change exactly once
    f.rec = Recorder();
    // Assigning a fresh Recorder changes the object in place. The procedure still refers to it, so
    // log and faults are cleared without registering the procedure again.
    script->expectYesNo(QStringLiteral("저장 하시겠습니까?"), true);
    QTest::keyClick(s.get(), Qt::Key_F2);
    // Still one: the transcript covers the whole test, so this is the box from the failed save and
    // the retry has added none.
    QCOMPARE(script->texts(QStringLiteral("error")).size(), 1);
    QCOMPARE(f.rec.column("ADETAIL"), (QStringList{"D1", "D9", "D3"}));
    QCOMPARE(f.rec.column("AEDITSTATUS"), (QStringList{"1", "2", "3"}));
    QCOMPARE(f.db.scalar("SELECT DETAIL_NAME FROM ZX010MS WHERE DETAIL = 'D1'"), QStringLiteral("Alpha2"));
    QCOMPARE(f.db.scalar("SELECT DETAIL_NAME FROM ZX010MS WHERE DETAIL = 'D9'"), QStringLiteral("Echo"));
    QCOMPARE(f.db.count(QStringLiteral("ZX010MS"), QStringLiteral("DETAIL = 'D3'")), 0);
    QCOMPARE(s->ChangeGrid.rowCount(), 0);
    QVERIFY(!s->Modified);
    QCOMPARE(s->statusMsg(), QStringLiteral("자료를 저장했습니다."));
}

// When the connection itself can't be restored, its own error box has already told the user, so
// the save must not add a second one. No call is made, and the change row and Modified stay for a
// later attempt.
void TestZZI080::failedReconnectShowsOneBox()
{
    Fixture f;
    fillCodes(f.db);
    std::unique_ptr<TfrmTSI080> s(createForm<TfrmTSI080>());
    ScriptScope script;
    showActive(s.get(), kScreenSize);
    s->bbtSearch->click();
    typeCell(s->rgrGrid, 0, Name, QStringLiteral("Alpha2"));
    // the connection is gone and cannot come back
    f.db.dm().DisconnectDB();
    // Points the data module at a database file that does not exist, so the reconnect that the
    // save triggers has to fail.
    f.db.dm().setDatabase(f.db.folder() + QStringLiteral("gone.db"), QStringLiteral("golf"), QStringLiteral("golf"));
    script->expectYesNo(QStringLiteral("저장 하시겠습니까?"), true).allow(QStringLiteral("error"));
    QTest::keyClick(s.get(), Qt::Key_F2);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    const QStringList boxes = script->texts(QStringLiteral("error"));
    QCOMPARE(boxes.size(), 1);   // the connection's own box, no save box after it
    QVERIFY2(!boxes.first().startsWith(saveFailedText(QString())), qPrintable(boxes.first()));
    QVERIFY(f.rec.calls.isEmpty());
    QCOMPARE(s->ChangeGrid.rowCount(), 1);
    QVERIFY(s->Modified);
    QVERIFY(!QGuiApplication::overrideCursor());
}

// A new search replaces the grid's rows, so change rows made against the old ones must go too.
// Otherwise the next save would write edits the user no longer sees.
void TestZZI080::searchEmptiesTheChangeGrid()
{
    Fixture f;
    fillCodes(f.db);
    std::unique_ptr<TfrmTSI080> s(createForm<TfrmTSI080>());
    ScriptScope script;
    showActive(s.get(), kScreenSize);
    s->bbtSearch->click();
    typeCell(s->rgrGrid, 1, Name, QStringLiteral("Bravo2"));
    QVERIFY(s->rgrGrid->setCurrentCell(0, Name));
    QCOMPARE(s->ChangeGrid.rowCount(), 1);
    // a screen whose search stays available searches again over its changes
    s->panSearch->setEnabled(true);
    // A search leaves these controls disabled, and click() on a disabled button does nothing, so
    // both have to be enabled before searching again.
    s->bbtSearch->setEnabled(true);
    s->bbtSearch->click();
    QCOMPARE(s->ChangeGrid.rowCount(), 0);   // changes to rows that are gone are not sent
    QCOMPARE(s->grid()->cell(1, Name), QStringLiteral("Bravo"));
    QVERIFY(!s->Modified);
    script->expectError(QStringLiteral("변경된 데이타가 존재하지 않습니다."));
    QTest::keyClick(s.get(), Qt::Key_F2);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(f.rec.calls.isEmpty());
}

// Destroys the form with a posted change and an open cell editor. Widgets and models must go
// together, with no save call and no question on the way.
void TestZZI080::modelsGoWithTheScreen()
{
    Fixture f;
    Recorder detailRec;
    ProcedureRegistry::Override detailProc(sampleProcedure(detailRec, QStringLiteral("PR_TSI080_02")));
    fillCodes(f.db);
    std::unique_ptr<TfrmTSI081> s(createForm<TfrmTSI081>());
    ScriptScope script;
    showActive(s.get(), kScreenSize);
    s->bbtSearch->click();
    typeCell(s->rgrGrid, 1, Name, QStringLiteral("Bravo2"));
    QVERIFY(s->rgrGrid->setCurrentCell(0, Name));
    typeCell(s->rgrGrid, 0, Name, QStringLiteral("open edit"));   // still in its editor, not posted
    // A QPointer turns null when its object is destroyed, so these can be checked after the form
    // is gone without touching freed memory.
    QPointer<QAbstractItemModel> gridModel(s->rgrGrid->model());
    QPointer<MemGridModel> change(&s->ChangeGrid);
    QPointer<MemGridModel> detailChange(&s->DetailChange);
    QPointer<RgGrid> grid(s->rgrGrid);
    QCOMPARE(s->ChangeGrid.rowCount(), 1);
    // owned through Qt's parent rule, never by a member the form destroys before its widgets
    QCOMPARE(s->ChangeGrid.parent(), s.get());
    QCOMPARE(s->DetailChange.parent(), s.get());
    QCOMPARE(gridModel->parent(), s->rgrGrid);
    s.reset();   // the form takes its widgets and models with it, in Qt's order
    QVERIFY(grid.isNull() && gridModel.isNull() && change.isNull() && detailChange.isNull());
    QVERIFY(f.rec.calls.isEmpty() && detailRec.calls.isEmpty());
    QVERIFY2(script->verify(), qPrintable(script->problems()));   // and asks nothing on the way
}

// Posts the same row twice. The change row is found again by its RowID, 3 for grid row 2, and
// overwritten, so "X1" is replaced by "X2". Its state stays RowLoaded, so a save would send a
// single update with the final values.
void TestZZI080::postingTwiceKeepsOneChangeRow()
{
    Fixture f;
    fillCodes(f.db);
    std::unique_ptr<TfrmTSI080> s(createForm<TfrmTSI080>());
    showActive(s.get(), kScreenSize);
    s->bbtSearch->click();
    RgGrid* g = s->rgrGrid;
    typeCell(g, 2, Name, QStringLiteral("X1"));
    QVERIFY(g->setCurrentCell(1, Name));
    typeCell(g, 2, Name, QStringLiteral("X2"));
    typeCell(g, 2, Item3, QStringLiteral("c3x"));
    QVERIFY(g->setCurrentCell(0, Name));
    QCOMPARE(s->ChangeGrid.rowCount(), 1);
    QCOMPARE(s->ChangeGrid.cell(0, Name), QStringLiteral("X2"));
    QCOMPARE(s->ChangeGrid.cell(0, Item3), QStringLiteral("c3x"));
    QCOMPARE(s->ChangeGrid.cell(0, RowId), QStringLiteral("3"));
    QCOMPARE(s->ChangeGrid.rowState(0), int(MemGridModel::RowLoaded));
}

// Three ways to end up with a blank new row: never typed into, typed and erased before posting,
// and emptied after it had been posted. Each time leaving the row removes it from the grid, and in
// the last case its change row goes as well.
void TestZZI080::emptyNewRowsAreNeverSent()
{
    Fixture f;
    fillCodes(f.db);
    std::unique_ptr<TfrmTSI080> s(createForm<TfrmTSI080>());
    ScriptScope script;
    showActive(s.get(), kScreenSize);
    s->bbtSearch->click();
    RgGrid* g = s->rgrGrid;
    MemGridModel* m = s->grid();

    // appended and left untouched
    QVERIFY(g->setCurrentCell(3, Name));
    QTest::keyClick(focused(), Qt::Key_Down);
    QCOMPARE(m->rowCount(), 5);
    QTest::keyClick(focused(), Qt::Key_Up);
    QCOMPARE(m->rowCount(), 4);

    // typed into, then erased again
    s->bbtAdd->click();
    typeCell(g, 4, Name, QStringLiteral("x"));
    typeCell(g, 4, Name, QString());
    QVERIFY(g->setCurrentCell(0, Name));
    QCOMPARE(m->rowCount(), 4);

    // posted with values, then emptied and posted again (a grid without key columns)
    QList<ColumnSpec> columns = m->columns();
    // With DETAIL still required, a posted row could not be left with an empty key, so the flag is
    // lifted to reach the third case.
    columns[Detail].setRequired(false);
    m->setColumns(columns);
    s->bbtAdd->click();
    typeCell(g, 4, Detail, QStringLiteral("D9"));
    typeCell(g, 4, Name, QStringLiteral("Echo"));
    QVERIFY(g->setCurrentCell(0, Name));
    QCOMPARE(s->ChangeGrid.rowCount(), 1);
    typeCell(g, 4, Detail, QString());
    typeCell(g, 4, Name, QString());
    QVERIFY(g->setCurrentCell(0, Name));
    QCOMPARE(m->rowCount(), 4);
    QCOMPARE(s->ChangeGrid.rowCount(), 0);

    // The save still asks, although the change grid is empty again, but answering yes leads to no
    // call at all.
    script->expectYesNo(QStringLiteral("저장 하시겠습니까?"), true);
    QTest::keyClick(s.get(), Qt::Key_F2);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(f.rec.calls.isEmpty());
    QCOMPARE(f.db.count("ZX010MS"), 4);
}

// A row the database knows has to be sent as deleted exactly once, even if it was changed before.
// A row the database has never seen needs no call, whether it was posted or not.
void TestZZI080::deletedRows_data()
{
    QTest::addColumn<bool>("newRow");
    QTest::addColumn<bool>("edited");   // loaded row: changed first; new row: posted first
    QTest::addColumn<int>("changeRows");
    QTest::newRow("loaded row: sent once as deleted") << false << false << 1;
    QTest::newRow("changed loaded row: sent once as deleted") << false << true << 1;
    QTest::newRow("posted new row: never sent") << true << true << 0;
    QTest::newRow("unposted new row: never sent") << true << false << 0;
}

void TestZZI080::deletedRows()
{
    QFETCH(bool, newRow);
    QFETCH(bool, edited);
    QFETCH(int, changeRows);
    Fixture f;
    fillCodes(f.db);
    std::unique_ptr<TfrmTSI080> s(createForm<TfrmTSI080>());
    ScriptScope script;
    showActive(s.get(), kScreenSize);
    s->bbtSearch->click();
    RgGrid* g = s->rgrGrid;
    int row = 1;
    QVERIFY(g->setCurrentCell(row, Name));
    if (newRow) {
        s->bbtAdd->click();
        row = 4;
        typeCell(g, row, Detail, QStringLiteral("D9"));
        typeCell(g, row, Name, QStringLiteral("Echo"));
    } else if (edited) {
        typeCell(g, row, Name, QStringLiteral("Bravo2"));
    }
    // Moving to another row posts the edit. Without this step a new row is deleted while it is
    // still unposted, which is the last data row.
    if (edited)
        QVERIFY(g->setCurrentCell(0, Name));
    QVERIFY(g->setCurrentCell(row, Name));
    script->expectYesNo(QStringLiteral("현재 자료를 삭제하시겠습니까?"), true);
    QTest::keyClick(focused(), Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(s->grid()->rowCount(), newRow ? 4 : 3);
    QCOMPARE(s->ChangeGrid.rowCount(), changeRows);

    // The question also comes for the new rows, whose deletion leaves nothing to send; the check
    // below then finds no call.
    script->expectYesNo(QStringLiteral("저장 하시겠습니까?"), true);
    QTest::keyClick(s.get(), Qt::Key_F2);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    if (newRow) {
        QVERIFY(f.rec.calls.isEmpty());
        QCOMPARE(f.db.count("ZX010MS"), 4);
    } else {
        QCOMPARE(f.rec.column("ADETAIL"), QStringList{"D2"});
        QCOMPARE(f.rec.column("AEDITSTATUS"), QStringList{"3"});
        QCOMPARE(f.db.count("ZX010MS"), 3);
    }
}

// The key is locked on loaded rows because the procedure finds its row by DETAIL; a changed key
// would update or delete a different row or none. A new row keeps its key open, even after
// posting, until a save turns it into a loaded one.
void TestZZI080::keyColumnEditableOnlyOnNewRows()
{
    Fixture f;
    fillCodes(f.db);
    std::unique_ptr<TfrmTSI080> s(createForm<TfrmTSI080>());
    ScriptScope script;
    showActive(s.get(), kScreenSize);
    s->bbtSearch->click();
    RgGrid* g = s->rgrGrid;
    MemGridModel* m = s->grid();
    QVERIFY(g->setCurrentCell(0, Detail));
    QVERIFY(!g->indexWidget(g->currentIndex()));   // no editor on a loaded row's key
    QTest::keyClicks(focused(), "X");
    QCOMPARE(m->cell(0, Detail), QStringLiteral("D1"));
    QVERIFY(m->flags(m->index(0, Name)) & Qt::ItemIsEditable);
    QVERIFY(!(m->flags(m->index(0, Item4)) & Qt::ItemIsEditable));

    s->bbtAdd->click();
    typeCell(g, 4, Detail, QStringLiteral("D9"));   // a new row takes its key
    typeCell(g, 4, Name, QStringLiteral("Echo"));
    QVERIFY(g->setCurrentCell(0, Name));
    QVERIFY(m->flags(m->index(4, Detail)) & Qt::ItemIsEditable);   // still new: still editable
    QCOMPARE(m->cell(4, Detail), QStringLiteral("D9"));
    script->expectYesNo(QStringLiteral("저장 하시겠습니까?"), true);
    QTest::keyClick(s.get(), Qt::Key_F2);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(!(m->flags(m->index(4, Detail)) & Qt::ItemIsEditable));
}

// Column numbers from Col: "copied" must take the values of row 0 on each target row, and "kept"
// must stay as it was. From Item3 a single step right is expected to reach Seq, because the
// read-only Item4 between them is passed over.
void TestZZI080::blockCopyDown_data()
{
    QTest::addColumn<int>("startColumn");
    QTest::addColumn<int>("rights");
    QTest::addColumn<int>("downs");
    QTest::addColumn<QList<int>>("copied");
    QTest::addColumn<QList<int>>("kept");
    QTest::newRow("two rights from column 2, three downs") << int(Kind) << 2 << 3 << QList<int>{Kind, Item2, Item3}
                                                           << QList<int>{Name, Item4, Seq};
    QTest::newRow("read-only column inside the block") << int(Item3) << 1 << 2 << QList<int>{Item3, Seq}
                                                       << QList<int>{Item4, Item2};
    QTest::newRow("down alone copies one cell") << int(Name) << 0 << 2 << QList<int>{Name} << QList<int>{Kind, Item2};
    QTest::newRow("a loaded row's key is never copied") << int(Detail) << 1 << 1 << QList<int>{Name}
                                                        << QList<int>{Detail, Kind};
}

// Ctrl with Right widens the block, and Ctrl with Down carries the cells of the first row into
// each row it reaches. In the first data row the block runs from column 2 to 4 and the cursor ends
// on row 3, so rows 1 to 3 receive the ITEM1, ITEM2 and ITEM3 of row 0.
void TestZZI080::blockCopyDown()
{
    QFETCH(int, startColumn);
    QFETCH(int, rights);
    QFETCH(int, downs);
    QFETCH(QList<int>, copied);
    QFETCH(QList<int>, kept);
    Fixture f;
    f.rec.write = false;
    fillCodes(f.db);
    std::unique_ptr<TfrmTSI080> s(createForm<TfrmTSI080>());
    ScriptScope script;
    showActive(s.get(), kScreenSize);
    s->bbtSearch->click();
    RgGrid* g = s->rgrGrid;
    MemGridModel* m = s->grid();
    QList<QStringList> before;
    for (int r = 0; r < m->rowCount(); ++r)
        before << m->rowCells(r);

    QVERIFY(g->setCurrentCell(0, startColumn));
    // Puts a text into the status line first, so that the check after the Down keys can see it
    // being cleared.
    s->SetStatusMsg(QStringLiteral("이전 메시지"));
    ctrlDown();
    for (int i = 0; i < rights; ++i)
        ctrlKey(Qt::Key_Right);
    for (int i = 0; i < downs; ++i)
        ctrlKey(Qt::Key_Down);
    QCOMPARE(g->currentRow(), downs);
    QCOMPARE(s->statusMsg(), QString());   // Down clears the message
    QVERIFY(g->isInBlock(0, startColumn) && g->isInBlock(downs, g->currentColumn()));
    ctrlUp();
    QVERIFY(!g->hasBlockMark());

    for (int r = 1; r <= downs; ++r) {
        for (int c : copied)
            QCOMPARE(m->cell(r, c), before[0][c]);
        for (int c : kept)
            QCOMPARE(m->cell(r, c), before[r][c]);
        QCOMPARE(m->rowState(r), int(MemGridModel::RowLoaded));
    }
    // The row below the block must be untouched. With three downs the block ends on the last of
    // four rows, so there is no such row to compare.
    if (downs + 1 < m->rowCount())
        QCOMPARE(m->rowCells(downs + 1), before[downs + 1]);
    QVERIFY(s->Modified);
    // Each target row is posted as one change, however many of its cells were copied. Row 0 is
    // just the source and is not among them.
    QCOMPARE(s->ChangeGrid.rowCount(), downs);

    script->expectYesNo(QStringLiteral("저장 하시겠습니까?"), true);
    QTest::keyClick(s.get(), Qt::Key_F2);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QStringList ids, statuses;
    // Grid row r holds the code D(r+1), so three downs expect D2, D3 and D4, each with status "1".
    for (int r = 1; r <= downs; ++r) {
        ids << QStringLiteral("D%1").arg(r + 1);
        statuses << QStringLiteral("1");
    }
    QCOMPARE(f.rec.column("ADETAIL"), ids);   // each target row sent as changed
    QCOMPARE(f.rec.column("AEDITSTATUS"), statuses);
}

// Ctrl+Down on the last row appends a row instead of reaching an existing one. Change rows are
// matched by RowID, which this row lacks until it is posted, so it must stay blank and record no
// change. Being blank, it disappears again on the way up.
void TestZZI080::blockCopyIntoUnpostedRowCopiesNothing()
{
    Fixture f;
    fillCodes(f.db);
    std::unique_ptr<TfrmTSI080> s(createForm<TfrmTSI080>());
    showActive(s.get(), kScreenSize);
    s->bbtSearch->click();
    RgGrid* g = s->rgrGrid;
    MemGridModel* m = s->grid();
    QVERIFY(g->setCurrentCell(3, Name));
    ctrlDown();
    ctrlKey(Qt::Key_Down);   // appends a row that has no RowID yet
    ctrlUp();
    QCOMPARE(m->rowCount(), 5);
    QVERIFY(m->isRowEmpty(4));
    QCOMPARE(s->ChangeGrid.rowCount(), 0);
    QVERIFY(!s->Modified);
    QTest::keyClick(focused(), Qt::Key_Up);
    QCOMPARE(m->rowCount(), 4);
}

// Sorting moves rows while a change is pending, so the change row must be tied to its grid row by
// RowID and not by position. After two sorts by name and one by number, the save must still send
// D3 alone.
void TestZZI080::sortByTitleKeepsRowIdAndState()
{
    Fixture f;
    fillCodes(f.db);
    std::unique_ptr<TfrmTSI080> s(createForm<TfrmTSI080>());
    ScriptScope script;
    showActive(s.get(), kScreenSize);
    s->bbtSearch->click();
    RgGrid* g = s->rgrGrid;
    MemGridModel* m = s->grid();
    typeCell(g, 2, Name, QStringLiteral("Aardvark"));
    QVERIFY(g->setCurrentCell(0, Name));
    QHeaderView* header = g->horizontalHeader();
    // Clicks ten pixels in from the left edge of the title, away from the border where a click
    // would grab the column for resizing.
    auto clickTitle = [&](int column) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 10, header->height() / 2));
    };
    // One text per row made of code, RowID and state, so "D3:3:1" is D3 with RowID 3, loaded. This
    // shows at a glance whether the three have stayed together.
    auto order = [&] {
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->cell(r, Detail) + u':' + m->cell(r, RowId) + u':' + QString::number(m->rowState(r));
        return out;
    };
    // Row D3 is now called Aardvark and comes before Alpha, Bravo and Delta; the second click on
    // the same title reverses the order.
    clickTitle(Name);
    QCOMPARE(order(), (QStringList{"D3:3:1", "D1:1:1", "D2:2:1", "D4:4:1"}));
    QCOMPARE(header->sortIndicatorSection(), int(Name));
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
    clickTitle(Name);
    QCOMPARE(order(), (QStringList{"D4:4:1", "D2:2:1", "D1:1:1", "D3:3:1"}));
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    clickTitle(Seq);   // another column starts ascending; the other mark goes
    QCOMPARE(g->sortColumn(), int(Seq));
    QCOMPARE(g->sortOrder(), Qt::AscendingOrder);
    // D4 has the value 4, the smallest. Compared as text, "2000000000" would come first, so this
    // also shows that the column sorts by number.
    QCOMPARE(m->cell(0, Detail), QStringLiteral("D4"));

    script->expectYesNo(QStringLiteral("저장 하시겠습니까?"), true);
    QTest::keyClick(s.get(), Qt::Key_F2);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(f.rec.column("ADETAIL"), QStringList{"D3"});
    QCOMPARE(f.db.scalar("SELECT DETAIL_NAME FROM ZX010MS WHERE DETAIL = 'D3'"), QStringLiteral("Aardvark"));
    s->bbtCancel->click();
    QCOMPARE(g->sortColumn(), -1);
}

// 2,000,000,000 twice plus 30 and 4 gives 4,000,000,034, above the int32 limit of 2,147,483,647,
// so the sum needs a wider type. The expected text also fixes the thousands separators.
void TestZZI080::footerShowsSumsPastInt32()
{
    Fixture f;
    fillCodes(f.db);
    std::unique_ptr<TfrmTSI080> s(createForm<TfrmTSI080>());
    s->bbtSearch->click();
    QVERIFY(s->rgrGrid->footerVisible());
    QCOMPARE(s->rgrGrid->footerText(Seq), QStringLiteral("4,000,000,034"));
}

// F8 drops a posted change without a question and returns to search mode with both models empty
// and the row counter at 0. The next search numbers its rows from 1 again, but must not add the
// RowID column a second time, hence the check for 8 columns.
void TestZZI080::cancelEmptiesWithoutAsking()
{
    Fixture f;
    fillCodes(f.db);
    std::unique_ptr<TfrmTSI080> s(createForm<TfrmTSI080>());
    ScriptScope script;
    showActive(s.get(), kScreenSize);
    s->bbtSearch->click();
    typeCell(s->rgrGrid, 0, Name, QStringLiteral("Alpha2"));
    QVERIFY(s->rgrGrid->setCurrentCell(1, Name));
    QVERIFY(s->Modified);
    QTest::keyClick(s.get(), Qt::Key_F8);
    QVERIFY2(script->verify(), qPrintable(script->problems()));   // no question
    QVERIFY(s->inSearchMode());
    QCOMPARE(s->grid()->rowCount(), 0);
    QCOMPARE(s->ChangeGrid.rowCount(), 0);
    QCOMPARE(s->RowCounter(), 0);
    QVERIFY(!s->Modified);
    s->bbtSearch->click();   // RowIDs start again from 1
    QCOMPARE(s->grid()->cell(0, RowId), QStringLiteral("1"));
    QCOMPARE(s->grid()->columnCount(), 8);   // prepared once
}

void TestZZI080::closeAsksWhileChanged_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("asks");
    QTest::newRow("a posted change") << "posted" << true;
    QTest::newRow("a deleted row") << "deleted" << true;
    QTest::newRow("an edit still in its cell") << "open edit" << true;
    QTest::newRow("saved") << "saved" << false;
    QTest::newRow("searched only") << "" << false;
}

// Tries both ways out, the window's own close and the close button. Answering no must keep the
// form open with its changes intact; answering yes closes it without saving, so no call is
// recorded unless the case saved beforehand.
void TestZZI080::closeAsksWhileChanged()
{
    QFETCH(QString, change);
    QFETCH(bool, asks);
    const QString question = QStringLiteral("변경된 자료가 있습니다.\r정말 종료하시겠습니까?");
    Fixture f;
    fillCodes(f.db);
    std::unique_ptr<TfrmTSI080> s(createForm<TfrmTSI080>());
    ScriptScope script;
    showActive(s.get(), kScreenSize);
    s->bbtSearch->click();
    RgGrid* g = s->rgrGrid;
    if (change == QLatin1String("deleted")) {
        QVERIFY(g->setCurrentCell(1, Name));
        script->expectYesNo(QStringLiteral("현재 자료를 삭제하시겠습니까?"), true);
        s->bbtDelete->click();
    } else if (!change.isEmpty()) {
        typeCell(g, 1, Name, QStringLiteral("Bravo2"));
        if (change != QLatin1String("open edit"))
            QVERIFY(g->setCurrentCell(0, Name));
        if (change == QLatin1String("saved")) {
            script->expectYesNo(QStringLiteral("저장 하시겠습니까?"), true);
            QTest::keyClick(s.get(), Qt::Key_F2);
        }
    }
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // An edit still in its cell editor does not count as a change yet. Closing posts it first,
    // which is why that case is asked about all the same and reports unsaved changes after the
    // first answer.
    QCOMPARE(s->HasUnsavedChanges(), asks && change != QLatin1String("open edit"));

    if (asks) {
        script->expectYesNo(question, false);
        QVERIFY(!s->close());   // the window's own close
        QVERIFY2(script->verify(), qPrintable(script->problems()));
        QVERIFY(s->isVisible());
        QVERIFY(s->HasUnsavedChanges());
        script->expectYesNo(question, true);
    }
    s->bbtClose->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(!s->isVisible());
    QVERIFY(f.rec.calls.size() == (change == QLatin1String("saved") ? 1 : 0));
}

// Walks through the record buttons, then adding and deleting. A second click on New while the last
// row is still blank must not stack up another blank row, and moving away from that row removes
// it.
void TestZZI080::addDeleteAndRecordButtons()
{
    Fixture f;
    fillCodes(f.db);
    std::unique_ptr<TfrmTSI080> s(createForm<TfrmTSI080>());
    ScriptScope script;
    showActive(s.get(), kScreenSize);
    QVERIFY(!s->bbtAdd->isEnabled());   // search mode
    s->bbtSearch->click();
    RgGrid* g = s->rgrGrid;
    s->sbtLast->click();
    QCOMPARE(g->currentRow(), 3);
    s->sbtPrior->click();
    QCOMPARE(g->currentRow(), 2);
    s->sbtFirst->click();
    s->sbtNext->click();
    QCOMPARE(g->currentRow(), 1);
    s->sbtPrior->click();
    s->sbtPrior->click();   // stays on the first row
    QCOMPARE(g->currentRow(), 0);

    s->bbtAdd->click();
    QCOMPARE(s->grid()->rowCount(), 5);
    QCOMPARE(g->currentRow(), 4);
    s->bbtAdd->click();   // already on a blank new last row
    QCOMPARE(s->grid()->rowCount(), 5);
    s->sbtFirst->click();
    QCOMPARE(s->grid()->rowCount(), 4);

    QVERIFY(g->setCurrentCell(2, Name));
    // The answers are used in order: the first deletion is declined and leaves all four rows, the
    // second is confirmed and removes D3.
    script->expectYesNo(QStringLiteral("현재 자료를 삭제하시겠습니까?"), false)
        .expectYesNo(QStringLiteral("현재 자료를 삭제하시겠습니까?"), true);
    s->bbtDelete->click();
    QCOMPARE(s->grid()->rowCount(), 4);
    s->bbtDelete->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(s->grid()->rowCount(), 3);
    QCOMPARE(s->ChangeGrid.rowCount(), 1);
    QCOMPARE(s->ChangeGrid.cell(0, Detail), QStringLiteral("D3"));
    QCOMPARE(s->ChangeGrid.rowState(0), int(MemGridModel::RowDeleted));
}

// Both groups contain a D4, so a save that mixed up the grids, their change models or their AHEAD
// values would change the wrong row. The test edits the second grid alone and checks that its
// procedure is the one called and that the first group's D4 keeps its name.
void TestZZI080::secondGridSavesWithItsOwnProcedure()
{
    Fixture f;
    Recorder detailRec;
    ProcedureRegistry::Override detailProc(sampleProcedure(detailRec, QStringLiteral("PR_TSI080_02")));
    fillCodes(f.db);
    fillCodes(f.db, QStringLiteral("H0002"));
    std::unique_ptr<TfrmTSI081> s(createForm<TfrmTSI081>());
    ScriptScope script;
    showActive(s.get(), kScreenSize);
    s->bbtSearch->click();
    QCOMPARE(s->rgrDetail->memModel()->rowCount(), 4);
    QCOMPARE(s->DetailChange.column(Name).title, QStringLiteral("ADETAIL_NAME"));
    // The first grid's four rows took 1 to 4, so the second grid starts at 5.
    QCOMPARE(s->rgrDetail->memModel()->cell(0, RowId), QStringLiteral("5"));   // one counter for all grids
    s->rgrDetail->setFocus();
    typeCell(s->rgrDetail, 3, Name, QStringLiteral("Delta2"));
    QVERIFY(s->rgrDetail->setCurrentCell(0, Name));
    QCOMPARE(s->DetailChange.rowCount(), 1);
    QCOMPARE(s->ChangeGrid.rowCount(), 0);
    QVERIFY(s->Modified);

    script->expectYesNo(QStringLiteral("저장 하시겠습니까?"), true);
    QTest::keyClick(s.get(), Qt::Key_F2);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(f.rec.calls.isEmpty());
    QCOMPARE(detailRec.column("ADETAIL"), QStringList{"D4"});
    QCOMPARE(f.db.scalar("SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = 'H0002' AND DETAIL = 'D4'"),
             QStringLiteral("Delta2"));
    QCOMPARE(f.db.scalar("SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = 'H0001' AND DETAIL = 'D4'"),
             QStringLiteral("Delta"));
    QCOMPARE(s->DetailChange.rowCount(), 0);
}

void TestZZI080::enablePanel_data()
{
    QTest::addColumn<bool>("enable");
    QTest::addColumn<bool>("colour");
    QTest::addColumn<bool>("clear");
    QTest::newRow("disable and clear") << false << false << true;
    QTest::newRow("disable with colours") << false << true << false;
    QTest::newRow("enable with colours") << true << true << false;
}

// Calls EnablePanel on a panel built for the test, with one control of each kind. It checks three
// independent effects: the enabled flag, the colours and the clearing of values.
void TestZZI080::enablePanel()
{
    QFETCH(bool, enable);
    QFETCH(bool, colour);
    QFETCH(bool, clear);
    Fixture f;
    std::unique_ptr<TfrmTSI080> s(createForm<TfrmTSI080>());
    auto panel = std::make_unique<QFrame>();
    QFrame* pan = panel.get();
    pan->setObjectName(QStringLiteral("panTest"));
    auto* l = new QVBoxLayout(pan);
    // Starts each control in the state opposite to the one asked for, so a control that
    // EnablePanel skips shows up as a failure.
    auto add = [&](auto* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        l->addWidget(w);
        w->setEnabled(!enable);
        return w;
    };
    auto* edt = add(new QLineEdit(QStringLiteral("x")), "edtText");
    auto* mdt = add(new RgMaskEdit(QStringLiteral("9999-99-99;0; ")), "mdtDate");
    mdt->setValue(QStringLiteral("20240131"));
    auto* memo = add(new QPlainTextEdit(QStringLiteral("memo")), "memNote");
    auto* chk = add(new QCheckBox(), "chkFlag");
    chk->setChecked(true);
    auto* rdo = add(new QRadioButton(), "rdoOne");
    rdo->setChecked(true);
    auto* wne = add(new RgNumEdit(), "wneAmount");
    wne->setValue(1234);
    auto* wnl = add(new RgNumLabel(), "wnlTotal");
    wnl->setValue(99);
    auto* lbl = add(new RgLabel(QStringLiteral("data")), "lblData");
    auto* cbo = add(new QComboBox(), "cboKind");
    cbo->addItems({"a", "b", "c"});
    cbo->setCurrentIndex(2);
    auto* code = add(new RgCodeCombo(), "cboCode");
    code->addItem(QStringLiteral("가"), QStringLiteral("A"));
    code->addItem(QStringLiteral("나"), QStringLiteral("B"));
    code->setValue(QStringLiteral("B"));
    auto* grd = add(new RgGrid(), "rgrSmall");
    grd->setColumns({{"A", "가"}});
    grd->memModel()->appendRow({"1"}, MemGridModel::RowLoaded);
    auto* caption = add(new QLabel(QStringLiteral("제목")), "lblCaption");
    // add() has just set the opposite state here too. The caption is put back to enabled, so that
    // the check below can tell that EnablePanel left it alone.
    caption->setEnabled(true);
    auto* sbt = add(new QToolButton(), "sbtLookup");
    // six levels below the panel: out of reach
    QWidget* parent = pan;
    // Five nested frames put edtDeep on the sixth level under the panel, one further than
    // EnablePanel goes.
    for (int i = 0; i < 5; ++i) {
        auto* box = new QFrame(parent);
        box->setObjectName(QStringLiteral("panLevel%1").arg(i));
        parent = box;
    }
    auto* deep = new QLineEdit(QStringLiteral("deep"), parent);
    deep->setObjectName(QStringLiteral("edtDeep"));
    deep->setEnabled(!enable);

    s->EnablePanel(pan, enable, colour, clear);
    QCOMPARE(pan->isEnabled(), enable);
    // isEnabledTo(pan) looks at the flags below the panel and ignores the panel's own. Plain
    // isEnabled() would be false for every child as soon as the panel is disabled, whether or not
    // the child itself was handled.
    for (QWidget* w : std::initializer_list<QWidget*>{edt, mdt, memo, chk, rdo, wne, cbo, code, grd, sbt})
        QVERIFY2(w->isEnabledTo(pan) == enable, qPrintable(w->objectName()));
    // labels are not controls: their own flag stays as it was
    QVERIFY(caption->isEnabledTo(pan));
    QCOMPARE(lbl->isEnabledTo(pan), !enable);
    QCOMPARE(wnl->isEnabledTo(pan), !enable);
    // Qt sets this attribute on an explicit setEnabled(false), not when a parent is disabled. It
    // therefore shows the field's own flag regardless of the frames above it: set when the test
    // disabled it for the enable case, unset otherwise.
    QCOMPARE(deep->testAttribute(Qt::WA_ForceDisabled), enable);   // its own flag untouched
    QCOMPARE(deep->text(), QStringLiteral("deep"));
    QCOMPARE(edt->text().isEmpty(), clear);
    QCOMPARE(mdt->isBlank(), clear);
    QCOMPARE(memo->toPlainText().isEmpty(), clear);
    QCOMPARE(chk->isChecked(), !clear);
    QCOMPARE(rdo->isChecked(), !clear);
    QCOMPARE(wne->value(), clear ? 0 : 1234);
    QCOMPARE(wnl->value(), clear ? 0 : 99);
    QCOMPARE(lbl->text().isEmpty(), clear);
    // Clearing a combo selects its first entry instead of leaving it without one, so the code
    // combo reads "A" afterwards.
    QCOMPARE(cbo->currentIndex(), clear ? 0 : 2);
    QCOMPARE(code->value(), clear ? QStringLiteral("A") : QStringLiteral("B"));
    QCOMPARE(grd->memModel()->rowCount(), clear ? 0 : 1);
    // Input fields turn to the window colour when enabled and to the button face colour when
    // disabled. The check box and the label have the button face colour in both cases.
    if (colour) {
        const QColor expected = fromTColor(enable ? clWindow : clBtnFace);
        QCOMPARE(edt->palette().color(QPalette::Base), expected);
        QCOMPARE(cbo->palette().color(QPalette::Base), expected);
        QCOMPARE(wne->palette().color(QPalette::Base), expected);
        QCOMPARE(chk->palette().color(QPalette::Window), fromTColor(clBtnFace));
        QCOMPARE(lbl->palette().color(QPalette::Window), fromTColor(clBtnFace));
    }
}

// A reset disables controls one by one, so the next search has to enable each of them again and
// not just their panel. The loop visits every named widget under panMain, because a single one
// left disabled would be easy to miss on screen.
void TestZZI080::searchAfterResetEnablesEverything()
{
    Fixture f;
    fillCodes(f.db);
    std::unique_ptr<TfrmTSI082> s(createForm<TfrmTSI082>());
    ScriptScope script;
    showActive(s.get(), kScreenSize);
    s->bbtSearch->click();
    s->lblName->setText(QStringLiteral("Alpha"));
    s->wnlTotal->setValue(4);
    s->bbtCancel->click();   // nothing changed: no question
    QVERIFY(s->inSearchMode());
    QVERIFY(!s->edtNote->isEnabled() && !s->sbtNote->isEnabled() && !s->rgrGrid->isEnabled());
    QCOMPARE(s->lblName->text(), QString());   // emptied, not greyed
    QCOMPARE(s->wnlTotal->value(), 0);

    s->bbtSearch->click();
    QVERIFY(!s->inSearchMode());
    QCOMPARE(s->grid()->rowCount(), 4);
    for (QWidget* w : s->panMain->findChildren<QWidget*>()) {
        if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
    }
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

// ErrFocus moves to a cell and then stops the running action: it does not return to its caller,
// and guard() answers false without showing a box. The row stays the current one, 2, and just the
// column changes. A column of -1 leaves the cell where it is but stops the action all the same.
void TestZZI080::errFocusStopsSilently()
{
    Fixture f;
    fillCodes(f.db);
    std::unique_ptr<TfrmTSI080> s(createForm<TfrmTSI080>());
    ScriptScope script;
    showActive(s.get(), kScreenSize);
    s->bbtSearch->click();
    QVERIFY(s->rgrGrid->setCurrentCell(2, Name));
    s->edtHead->setEnabled(true);
    s->edtHead->setFocus();
    bool after = false;
    QVERIFY(!guard([&] {
        s->ErrFocus(s->rgrGrid, Item3);
        after = true;
    }));
    QVERIFY(!after);
    QCOMPARE(s->rgrGrid->currentRow(), 2);
    QCOMPARE(s->rgrGrid->currentColumn(), int(Item3));
    QVERIFY(s->rgrGrid->isAncestorOf(focused()) || focused() == s->rgrGrid);
    QVERIFY(!guard([&] { s->ErrFocus(s->rgrGrid, -1); }));
    QCOMPARE(s->rgrGrid->currentColumn(), int(Item3));
    QVERIFY2(script->verify(), qPrintable(script->problems()));   // no box
}

// Checks what the form adds to plain edit fields: the weekday beside a date, the colour of the
// focused field, the filter on typed characters and F1 as a shortcut to the look-up button.
void TestZZI080::editControls()
{
    Fixture f;
    std::unique_ptr<TfrmTSI080> s(createForm<TfrmTSI080>());
    showActive(s.get(), kScreenSize);
    s->mdtWorkDate->setValue(QStringLiteral("20240131"));
    QCOMPARE(s->wlbWorkDate->text(), DayOfWeekName(QStringLiteral("20240131")));
    // January 31, 2024 was a Wednesday. The fixed name is compared as well, so an error in
    // DayOfWeekName can't hide behind the comparison above.
    QCOMPARE(s->wlbWorkDate->text(), QStringLiteral("수요일"));
    s->mdtWorkDate->setValue(QStringLiteral("202401"));   // incomplete: no weekday
    QCOMPARE(s->wlbWorkDate->text(), QString());

    s->mdtWorkDate->setFocus();
    QCOMPARE(s->mdtWorkDate->palette().color(QPalette::Base), fromTColor(0xCCFFFF));
    s->mdtCode->setFocus();
    s->mdtCode->home(false);
    // Of the six characters typed, the letters a, b and c are refused, while the digit, the minus
    // sign and the point stay. Home followed by Delete then removes the leading 1 and leaves "-.".
    QTest::keyClicks(s->mdtCode, "1a-b.c");   // a masked edit takes numbers only
    QCOMPARE(s->mdtCode->value().trimmed(), QStringLiteral("1-."));
    QTest::keyClick(s->mdtCode, Qt::Key_Home);
    // editing keys still work, also when the platform gives Delete its control character
    QTest::sendKeyEvent(QTest::Click, s->mdtCode, Qt::Key_Delete, QString(QChar(0x7f)), Qt::NoModifier);
    QCOMPARE(s->mdtCode->value().trimmed(), QStringLiteral("-."));
    s->mdtWorkDate->setFocus();
    QTest::keyClick(s->mdtWorkDate, Qt::Key_F1);   // the field's look-up button
    QCOMPARE(s->lookups, 1);
    s->edtHead->setFocus();
    // Losing the focus must give the field its normal background back, or several fields would
    // look active at once.
    QCOMPARE(s->mdtWorkDate->palette().color(QPalette::Base), fromTColor(clWindow));
    QCOMPARE(s->edtHead->palette().color(QPalette::Base), fromTColor(0xCCFFFF));
    QTest::keyClick(s->edtHead, Qt::Key_F1);   // no look-up button of that name: nothing
    QCOMPARE(s->lookups, 1);
}

QTEST_MAIN(TestZZI080)
#include "tst_zzi080.moc"
