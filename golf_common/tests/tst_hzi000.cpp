/*
 * Drives a sample single-record edit screen, built on TfrmHZI000, the way a user would, and checks
 * what reaches the database. A Fixture seeds a test database, registers a save procedure that
 * records its calls, and builds the screen. A test then searches, types or picks values, and
 * clicks buttons or presses hot keys. Results are compared in three places: the calls the
 * procedure received, the rows stored, and the screen's own grid and ChangeLog. Message boxes are
 * answered by a ScriptScope, so an expected box is announced before the click that raises it, and
 * verify() is called after that click.
 */
#include "DataModule.h"
#include "Errors.h"
#include "FormSupport.h"
#include "HZH999.h"
#include "HZI000.h"
#include "HotkeyMenu.h"
#include "ProcedureRegistry.h"
#include "Routines.h"
#include "Runtime.h"
#include "ZZMain.h"
#include "rg/MemGridModel.h"
#include "rg/RgCodeCombo.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "rg/RgNumEdit.h"
#include "rg/TColor.h"
#include "support/MenuFixture.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"
#include "support/TestUi.h"
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>

namespace {
const QString kHead = QStringLiteral("T0001");    // the code group the sample screen edits
const QString kKinds = QStringLiteral("T0002");   // pick list of its ITEM1
const QString kProc = QStringLiteral("PR_TSI000_01");
// HEAD is the one parameter and is bound at search time by the sample screen. The order by DETAIL
// fixes the row numbers the tests rely on: with the default codes, 01 is row 0 and 02 is row 1,
// and an added row becomes row 2.
const char* kRowsSql = "SELECT DETAIL, DETAIL_NAME, ITEM1, SORT_SEQ FROM ZX010MS WHERE HEAD = :HEAD ORDER BY DETAIL";

// The questions are handed to the script as the expected box texts and kSaved is compared with the
// status line, so a changed wording on the screen has to be changed here as well.
const QString kSaveQuestion = QStringLiteral("저장 하시겠습니까?");
const QString kDeleteQuestion = QStringLiteral("현재 자료를 삭제하시겠습니까?");
const QString kSaved = QStringLiteral("자료를 저장했습니다.");

// Procedure parameters arrive as strings, where empty means no value. An invalid QVariant is bound
// as NULL, so an order of "" ends up as NULL in SORT_SEQ and not as text the column would have to
// convert.
QVariant orNull(const QString& s)
{
    return s.isEmpty() ? QVariant() : QVariant(s);
}

// The stand-in save procedure: records each call, writes the code row, and
// fails for the name held in *failName and at the call numbered *failAt
// (1-based; 0 = none).
ProcedureDef saveProcedure(const QString& name, bool withStatus, QList<QHash<QString, QString>>* calls,
                           const QString* failName, const int* failAt = nullptr)
{
    ProcedureDef def;
    def.name = name;
    // The status parameter is optional, so the same body can serve a procedure that declares it
    // and one that does not.
    if (withStatus)
        def.params.append({QStringLiteral("AEDITSTATUS")});
    for (const char* p : {"ADETAIL", "ADETAIL_NAME", "AITEM1", "ASORT_SEQ", "AU_EMP_NO", "AU_IP"})
        def.params.append({QString::fromLatin1(p)});
    // The body keeps the pointers, not copies. The list, the name and the counter must therefore
    // outlive the registration, and a test can change failName or failAt after the fixture is
    // built and still affect the next call.
    def.body = [calls, failName, failAt, withStatus](QSqlDatabase& db, const QHash<QString, QString>& in,
                                                     QHash<QString, QString>&) {
        // Recorded before the failure checks, so a call that fails is in the list too. It also
        // makes calls->size() the 1-based number of the current call: with failAt 2 the second
        // call finds size 2 and throws, while failAt 0 can never match.
        calls->append(in);
        // The empty test is needed because a row may have no name. Without it an unset failName
        // would equal the empty name of a call such as "2:05::A:0" and fail it.
        if (!failName->isEmpty() && in.value(QStringLiteral("ADETAIL_NAME")) == *failName)
            throw DbError(QStringLiteral("잘못된 코드명입니다"));
        if (failAt && calls->size() == *failAt)
            throw DbError(QStringLiteral("연결이 끊어졌습니다"));
        // Status 2 inserts, 3 deletes and anything else updates. A procedure declared without the
        // status parameter is treated as 1, so it can change existing rows but not add or remove
        // them.
        const QString status = withStatus ? in.value(QStringLiteral("AEDITSTATUS")) : QStringLiteral("1");
        QSqlQuery q(db);
        if (status == QLatin1String("2")) {
            q.prepare(QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM1, SORT_SEQ, I_EMP_NO, I_IP)"
                                     " VALUES (?, ?, ?, ?, ?, ?, ?)"));
            // Positional binding: the values must stay in the order of the column list above. HEAD
            // is no parameter of the procedure, so the group is fixed to kHead here.
            for (const QString& v : {kHead, in.value("ADETAIL"), in.value("ADETAIL_NAME"), in.value("AITEM1"),
                                     in.value("ASORT_SEQ"), in.value("AU_EMP_NO"), in.value("AU_IP")})
                q.addBindValue(orNull(v));
        } else if (status == QLatin1String("3")) {
            q.prepare(QStringLiteral("DELETE FROM ZX010MS WHERE HEAD = ? AND DETAIL = ?"));
            q.addBindValue(kHead);
            q.addBindValue(in.value("ADETAIL"));
        } else {
            q.prepare(QStringLiteral("UPDATE ZX010MS SET DETAIL_NAME = ?, ITEM1 = ?, SORT_SEQ = ?, U_EMP_NO = ?, U_IP = ?"
                                     " WHERE HEAD = ? AND DETAIL = ?"));
            // Group and key come last because their placeholders stand in the WHERE clause, after
            // those of the SET list.
            for (const QString& v : {in.value("ADETAIL_NAME"), in.value("AITEM1"), in.value("ASORT_SEQ"),
                                     in.value("AU_EMP_NO"), in.value("AU_IP"), kHead, in.value("ADETAIL")})
                q.addBindValue(orNull(v));
        }
        // An SQL error leaves as DbError, the same way as the two deliberate failures, so the
        // screen sees one kind of failure. An update or delete that matches no row is not an error
        // here.
        if (!q.exec())
            throw DbError(q.lastError().text());
    };
    return def;
}

// "status:key:name:kind:order" of a recorded call.
QString callText(const QHash<QString, QString>& in)
{
    // There are five parts whatever the call holds, since a missing parameter reads as an empty
    // string. A new row with key 05 and no name gives "2:05::A:0", the two colons in a row marking
    // the empty name.
    return QStringList{in.value("AEDITSTATUS"), in.value("ADETAIL"), in.value("ADETAIL_NAME"), in.value("AITEM1"),
                       in.value("ASORT_SEQ")}
        .join(QLatin1Char(':'));
}
} // namespace

// Sample single-record screen: the codes of one code group. The key field
// is placed by hand; the other controls come from the field table.
class TfrmTSI000 : public TfrmHZI000 {
    Q_OBJECT
public:
    // The object names set here matter as much as the widgets: control() finds widgets by name,
    // and the tests reach the hand-placed ones through the members. Controls for DETAIL_NAME,
    // ITEM1 and SORT_SEQ are not placed here, as they are generated from the field table.
    TfrmTSI000()
    {
        setWindowTitle(QStringLiteral("코드 관리"));
        auto* search = new QFrame(this);
        search->setObjectName(QStringLiteral("panSearch"));
        auto* sl = new QHBoxLayout(search);
        auto* lblHead = new QLabel(QStringLiteral("코드그룹"), search);
        lblHead->setObjectName(QStringLiteral("lblHead"));
        edtHead = new QLineEdit(kHead, search);
        edtHead->setObjectName(QStringLiteral("edtHead"));
        // No signal is connected here between this edit and wlbYoil. The weekday label is expected
        // to follow the date through the base class, which workDateShowsItsWeekday checks with
        // values set as plain digits, such as 20240102.
        mdtWorkDate = new RgMaskEdit(QStringLiteral("9999-99-99;0; "), search);
        mdtWorkDate->setObjectName(QStringLiteral("mdtWorkDate"));
        wlbYoil = new RgLabel(search);
        wlbYoil->setObjectName(QStringLiteral("wlbYoil"));
        sl->addWidget(lblHead);
        sl->addWidget(edtHead);
        sl->addWidget(mdtWorkDate);
        sl->addWidget(wlbYoil);
        sl->addStretch(1);

        auto* body = new QFrame(this);
        body->setObjectName(QStringLiteral("panBody"));
        auto* grid = new QGridLayout(body);
        auto* lblDetail = new QLabel(QStringLiteral("코드"), body);
        lblDetail->setObjectName(QStringLiteral("lblDetail"));
        edtDetail = new QLineEdit(body);
        edtDetail->setObjectName(QStringLiteral("edtDetail"));
        // The hint equals the caption of DETAIL in the field table.
        // fieldTableGeneratesMissingControlsOnly counts line edits with this hint and expects
        // exactly one, which proves that no second key edit was generated.
        edtDetail->setProperty("hint", QStringLiteral("코드"));
        wlbKind = new RgLabel(body);
        wlbKind->setObjectName(QStringLiteral("wlbKind"));
        // The hint equals the caption of ITEM1, the field this label is expected to display. After
        // a search it shows the kind's name and not its code: 일반 for A.
        wlbKind->setProperty("hint", QStringLiteral("구분"));
        // These widths and the stretch of column 3 take part in the layout of panBody, whose width
        // is checked as 514. A change here can move that number.
        edtDetail->setMaximumWidth(60);
        wlbKind->setMinimumWidth(80);
        grid->setColumnStretch(3, 1);
        grid->addWidget(lblDetail, 0, 0);
        grid->addWidget(edtDetail, 0, 1);
        grid->addWidget(wlbKind, 0, 2);

        // The order counts: it is the order of the grid columns, and TfrmTSI001 changes the key by
        // taking entry 0. The 40 of DETAIL_NAME comes out as the edit's maxBytes property. The
        // label of SORT_SEQ shows the longer 정렬순서, while DETAIL_NAME, which gives no such text, is
        // labelled with its caption.
        setFields({
            {QStringLiteral("DETAIL"), QStringLiteral("코드"), FieldControl::Edit, 5, QString(), Required},
            {QStringLiteral("DETAIL_NAME"), QStringLiteral("코드명"), FieldControl::Edit, 40},
            {QStringLiteral("ITEM1"), QStringLiteral("구분"), FieldControl::Combo, 2, QString(), {}, 70, kKinds},
            {QStringLiteral("SORT_SEQ"), QStringLiteral("순서"), FieldControl::Number, 0, QStringLiteral("정렬순서"),
             {}, 50},
        });
    }
    void formCreate() override
    {
        // Only the statement and the procedure name are set at creation. HEAD stays unbound until
        // a search, so that the group typed at that moment is used.
        TfrmHZI000::formCreate();
        qryQuery.setSql(QString::fromLatin1(kRowsSql));
        prcSaveData.setProcName(kProc);
    }
    void bbtSearchClick() override
    {
        // Bound before the base class runs the query, from whatever edtHead holds at the click.
        // That lets a test search the group T9999 by changing the text, and with bindHead off the
        // base class meets a query without its parameter.
        if (bindHead)
            qryQuery.setParam(QStringLiteral("HEAD"), edtHead->text());
        TfrmHZI000::bbtSearchClick();
    }
    bool SaveData() override
    {
        // Two ways to refuse a save. Here nothing has been written yet; further down the base
        // class has already called the procedure when false is returned, so only the caller's
        // rollback can keep the database unchanged.
        if (refuseSave)
            return false;
        if (refuseAfterWriting) {
            TfrmHZI000::SaveData();
            return false;
        }
        return TfrmHZI000::SaveData();
    }
    // A screen's own default: a new row starts with the next free code.
    void ShowRow() override
    {
        // The default is put into the grid cell before the base class shows the row, so it is part
        // of the row by then. The conditions keep existing keys: no current row, a loaded row, or
        // a new row that already has a key is left alone. The last one matters because a row is
        // shown again when the user returns to it.
        const int row = rgrGrid->currentRow();
        if (!defaultKey.isEmpty() && row >= 0 && IsNewRow(row) && rows()->cell(row, QStringLiteral("DETAIL")).isEmpty())
            rows()->setCell(row, QStringLiteral("DETAIL"), defaultKey);
        TfrmHZI000::ShowRow();
    }
    bool AfterSave() override
    {
        // Counted before the base class runs, so the number tells how often the save got this far,
        // even if the reload that follows fails. Tests expect 0 after a failed or refused save and
        // 1 after a good one.
        ++afterSaves;
        if (breakReload)
            qryQuery.setSql(QString::fromLatin1(kRowsSql));   // the reload then lacks its parameter
        return TfrmHZI000::AfterSave();
    }

    template <class T = QLineEdit>
    T* control(const char* name) const
    {
        // The search runs anew at each call, so the result is right even after controls were
        // generated again. A missing name ends the test program with that name in the message,
        // which is easier to trace than a null pointer used later.
        T* w = findChild<T*>(QString::fromLatin1(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    // The names are built from a prefix for the kind of control and the field name in mixed case:
    // DETAIL_NAME as an edit is edtDetailName, ITEM1 as a combo is cmbItem1, SORT_SEQ as a number
    // is wneSortSeq. Renaming a field in the table breaks these lookups.
    QLineEdit* edtDetailName() const { return control("edtDetailName"); }
    RgCodeCombo* cmbItem1() const { return control<RgCodeCombo>("cmbItem1"); }
    RgNumEdit* wneSortSeq() const { return control<RgNumEdit>("wneSortSeq"); }
    MemGridModel* rows() const { return rgrGrid->memModel(); }

    // These pointers own nothing. The widgets have Qt parents inside this form and are destroyed
    // with it.
    QLineEdit* edtHead;
    QLineEdit* edtDetail;
    RgMaskEdit* mdtWorkDate;
    RgLabel* wlbYoil;
    RgLabel* wlbKind;
    // Switches a test sets on the finished screen. They are read while the click is handled, so
    // they must be set before it; with the values given here the overrides just pass on to the
    // base class.
    bool bindHead = true;
    bool refuseSave = false;
    bool refuseAfterWriting = false;
    bool breakReload = false;
    // While empty, a new row gets no default key. It must be set before the new row is shown,
    // since ShowRow fills it in.
    QString defaultKey;
    int afterSaves = 0;
};

// The same screen with the key picked from the kinds: a new row then holds
// nothing but defaults (first kind twice, order 0) and may be a real row.
class TfrmTSI001 : public TfrmTSI000 {
    Q_OBJECT
public:
    TfrmTSI001()
    {
        // The base constructor has already placed an edit and a label for the key. The hint is
        // cleared and the label renamed before the fields are set again, so that neither passes
        // for the control or the caption of DETAIL, which is now to be a combo.
        edtDetail->setProperty("hint", QString());
        edtDetail->hide();
        auto* caption = findChild<QLabel*>(QStringLiteral("lblDetail"));
        caption->setObjectName(QStringLiteral("lblKeyUnused"));
        caption->hide();
        // Works on a copy of the table and hands it back through setFields. Entry 0 is DETAIL and
        // keeps its Required flag. As a combo it starts a new row with the first kind, which is
        // why such a row is sent as "2:A::A:0".
        QList<FieldSpec> f = fields();
        f[0].control = FieldControl::Combo;
        f[0].codeGroup = kKinds;
        setFields(f);
    }
    RgCodeCombo* cmbDetail() const { return control<RgCodeCombo>("cmbDetail"); }
};

// The main window hosting the sample screen as program P01.
class HostMain : public TfrmZZMain {
    Q_OBJECT
public:
    QWidget* createProgram(const QString& code) override
    {
        // Same creation helper as in Fixture, so the hosted screen is built like the free-standing
        // one. Any other program code gives no screen.
        return code == QLatin1String("P01") ? createForm<TfrmTSI000>() : nullptr;
    }
};

// A database with two kinds and the given code rows, the recording
// procedure, and the sample screen on top.
struct Fixture {
    struct Code {
        QString detail, name, kind, order;
    };
    // Builds everything a test needs in one step. The default codes are chosen for their
    // differences: 01 has a value in each column, while 02 has no order, which shows how an empty
    // number is treated.
    explicit Fixture(const QList<Code>& codes = {{"01", "가", "A", "1"}, {"02", "나", "B", ""}},
                     bool keyPicked = false, bool withScreen = true)
        : proc(saveProcedure(kProc, true, &calls, &failName, &failAt))
    {
        // The kinds live in the same table as the codes, under their own group. They are in place
        // before the screen is created, because the tests read the pick list without a search.
        // Their order puts A at index 0, which makes it the default kind of a new row.
        db.insert(QStringLiteral("ZX010MS"), {{"HEAD", kKinds}, {"DETAIL", "A"}, {"DETAIL_NAME", "일반"}, {"SORT_SEQ", "1"}});
        db.insert(QStringLiteral("ZX010MS"), {{"HEAD", kKinds}, {"DETAIL", "B"}, {"DETAIL_NAME", "특별"}, {"SORT_SEQ", "2"}});
        for (const Code& c : codes)
            db.insert(QStringLiteral("ZX010MS"), {{"HEAD", kHead}, {"DETAIL", c.detail}, {"DETAIL_NAME", c.name},
                                                  {"ITEM1", c.kind}, {"SORT_SEQ", c.order}});
        // The screen pointer stays null in this case, so search() and log() must not be called. It
        // serves the test in which the main window creates the screen itself.
        if (!withScreen)
            return;
        if (keyPicked)
            s.reset(createForm<TfrmTSI001>());
        else
            s.reset(createForm<TfrmTSI000>());
        // A fixed size gives the layout the same room in each run; the check of panBody's width
        // belongs to this size.
        s->resize(1006, 688);
    }
    void search() { s->bbtSearch->click(); }
    // Lists calls in the order they arrived, including failed ones and ones rolled back later. It
    // tells what the screen tried, and stored() tells what remained.
    QStringList sent() const
    {
        QStringList out;
        for (const auto& c : calls)
            out.append(callText(c));
        return out;
    }
    // "key:name:kind:order" of the group's rows in the database.
    QStringList stored()
    {
        // Reads through the data module's own connection, so rows of a transaction still open
        // would show up as well. That is why tests check inTransaction() next to this list.
        QSqlQuery q(db.dm().connection());
        q.prepare(QStringLiteral("SELECT DETAIL, DETAIL_NAME, ITEM1, SORT_SEQ FROM ZX010MS WHERE HEAD = ? ORDER BY DETAIL"));
        q.addBindValue(kHead);
        if (!q.exec())
            qFatal("%s", qPrintable(q.lastError().text()));
        QStringList out;
        // a NULL number reads as 0 from PostgreSQL
        const auto text = [&q](int c) { return q.isNull(c) ? QString() : q.value(c).toString(); };
        while (q.next())
            out.append(QStringList{text(0), text(1), text(2), text(3)}.join(QLatin1Char(':')));
        return out;
    }
    // Returns copies of the cells, so a list taken before a save can be compared with the log
    // after it.
    QVector<QStringList> log() const
    {
        QVector<QStringList> out;
        for (int r = 0; r < s->ChangeLog->rowCount(); ++r)
            out.append(s->ChangeLog->rowCells(r));
        return out;
    }

    // The declaration order is needed. proc is initialised with the addresses of calls, failName
    // and failAt, so they stand before it. Destruction runs backwards: the screen goes first, then
    // the registration, then the data its body points to, and the database last.
    TestDb db;
    TestRuntime rt;
    QList<QHash<QString, QString>> calls;
    QString failName;
    int failAt = 0;
    ProcedureRegistry::Override proc;
    std::unique_ptr<TfrmTSI000> s;
};

namespace {
void typeInto(QLineEdit* e, const QString& text)
{
    // The selection makes the first key replace the old text. An empty text sends no character at
    // all, so it needs the Delete key to clear the field.
    e->setFocus();
    e->selectAll();
    if (text.isEmpty())
        QTest::keyClick(e, Qt::Key_Delete);
    for (const QChar ch : text)   // typed key by key, Hangul included
        QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// The user picks a code in the combo.
void choose(RgCodeCombo* c, const QString& code)
{
    // Setting the index in code does not count as a choice by the user, so the activated signal is
    // sent by hand. It is sent even when the code is the one already shown, which is how a test
    // touches a row without changing its values.
    const int i = c->indexOfValue(code);
    c->setItemIndex(i);
    emit c->activated(i);
}
} // namespace

// Qt Test runs the private slots one after another, and a slot ending in _data supplies the rows
// for the slot of the same name. The tests build their own Fixture, so rows and recorded calls do
// not carry over from one to the next.
class TestHzi000 : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the other slots, so the substitutions are in place before the first widget
    // is created.
    void initTestCase() { installFontSubstitutions(); }
    void searchShowsRowsInBoundControls();
    void fieldTableGeneratesMissingControlsOnly();
    void saveSendsEachLoggedChange_data();
    void saveSendsEachLoggedChange();
    void procedureWithoutStatusGetsTheOtherParameters();
    void failedSaveRollsBackAndRetrySendsEachRowOnce();
    void saveFailsAtEachCall_data();
    void saveFailsAtEachCall();
    void refusedSaveDataWritesNothing_data();
    void refusedSaveDataWritesNothing();
    void saveStopsWithoutProcedureOrAnswer();
    void reloadFailureAfterSave();
    void missingParameterStopsTheSearch();
    void keyColumnsEditableOnlyOnNewRows();
    void missingCodeIsKeptAndSentBack();
    void newButtonOnBlankRowAddsNothing();
    void newRowCountsWhenTouched_data();
    void newRowCountsWhenTouched();
    void newRowWithoutKeyIsRefused();
    void cancelAndCloseAskForUnsavedChanges_data();
    void cancelAndCloseAskForUnsavedChanges();
    void closingThroughTheMainWindowAsks_data();
    void closingThroughTheMainWindowAsks();
    void hotKeysFollowTheirButtons();
    void changeLogWindowOnCtrlF2();
    void upAndDownInDetailControlsMoveRows();
    void workDateShowsItsWeekday();
    void gridColours();
};

// Checks the path from the query into the grid and on into the controls, and that moving between
// rows leaves no trace: neither Modified nor ChangeLog may react to a row merely being shown.
void TestHzi000::searchShowsRowsInBoundControls()
{
    Fixture f;
    showActive(f.s.get());
    f.search();
    TfrmTSI000& s = *f.s;
    QVERIFY(!s.inSearchMode());
    QCOMPARE(s.rows()->rowCount(), 2);
    // TEMP is the hidden column after those of the field table. A row read from the database
    // carries Y there.
    QCOMPARE(s.rows()->cell(0, QStringLiteral("TEMP")), QStringLiteral("Y"));
    QCOMPARE(s.rgrGrid->currentRow(), 0);
    QCOMPARE(s.edtDetail->text(), QStringLiteral("01"));
    QCOMPARE(s.edtDetailName()->text(), QStringLiteral("가"));
    QCOMPARE(s.cmbItem1()->value(), QStringLiteral("A"));
    QCOMPARE(s.wneSortSeq()->value(), 1);
    QCOMPARE(s.wlbKind->text().trimmed(), QStringLiteral("일반"));   // a label shows the cell as the grid does
    QVERIFY(!s.edtDetail->isEnabled());                               // keys of loaded rows stay as read
    QVERIFY(s.edtDetailName()->isEnabled());
    QVERIFY(s.ChangeLog->rowCount() == 0 && !s.Modified);

    s.sbtNext->click();
    QCOMPARE(s.edtDetail->text(), QStringLiteral("02"));
    QCOMPARE(s.cmbItem1()->value(), QStringLiteral("B"));
    // Row 02 was seeded without an order. Showing it writes 0 into the cell without marking a
    // change, so if nothing else is edited the database keeps its empty value, "02:나:B:". Once the
    // row is edited or deleted, the 0 goes out with it, as in "3:02:나나:B:0".
    QCOMPARE(s.wneSortSeq()->value(), 0);   // an empty number shows 0 ...
    QCOMPARE(s.rows()->cell(1, QStringLiteral("SORT_SEQ")), QStringLiteral("0"));   // ... and holds it
    QVERIFY(!s.Modified);                   // showing a row is no change
    QCOMPARE(s.ChangeLog->rowCount(), 0);

    s.sbtFirst->click();
    QCOMPARE(s.rgrGrid->currentRow(), 0);
    s.sbtLast->click();
    QCOMPARE(s.rgrGrid->currentRow(), 1);
    s.sbtPrior->click();
    QCOMPARE(s.rgrGrid->currentRow(), 0);
}

// Runs without a search and without showing the screen, so what it checks must come from the field
// table and the hand-placed controls alone.
void TestHzi000::fieldTableGeneratesMissingControlsOnly()
{
    Fixture f;
    TfrmTSI000& s = *f.s;
    // grid columns in the table's order, then the hidden "TEMP"
    const QList<ColumnSpec> cols = s.rgrGrid->columns();
    QStringList fields;
    for (const ColumnSpec& c : cols)
        fields.append(c.field);
    QCOMPARE(fields, (QStringList{"DETAIL", "DETAIL_NAME", "ITEM1", "SORT_SEQ", "TEMP"}));
    QVERIFY(cols[0].required());
    QVERIFY(cols[4].hidden());
    QVERIFY(cols[2].isPickList());   // the grid shows the kind's name
    QCOMPARE(cols[2].displayText("B").trimmed(), QStringLiteral("특별"));

    // The key edit the form places is used, not duplicated; the label beside it is no edit.
    int keyEdits = 0;
    // The comparison yields 0 or 1, so the sum is the number of matching edits.
    for (QLineEdit* e : s.findChildren<QLineEdit*>())
        keyEdits += e->property("hint").toString() == QStringLiteral("코드");
    QCOMPARE(keyEdits, 1);
    QCOMPARE(s.edtDetailName()->property("hint").toString(), QStringLiteral("코드명"));
    QCOMPARE(s.edtDetailName()->property("maxBytes").toInt(), 40);
    QCOMPARE(s.cmbItem1()->count(), 2);
    QCOMPARE(s.cmbItem1()->values(), (QStringList{"A", "B"}));
    QCOMPARE(s.findChild<QLabel*>(QStringLiteral("lblSortSeq"))->text(), QStringLiteral("정렬순서"));
    QCOMPARE(s.findChild<QLabel*>(QStringLiteral("lblDetailName"))->text(), QStringLiteral("코드명"));
    QVERIFY(s.panBody->isAncestorOf(s.wneSortSeq()));
    QCOMPARE(s.panBody->width(), 514);
    // The change log: one column per field, EDITSTATUS last.
    QCOMPARE(s.ChangeLog->columnCount(), 5);
    QCOMPARE(s.ChangeLog->column(4).title, QStringLiteral("EDITSTATUS"));
}

namespace {
// Travels through the data table as an int and is told apart again by the switch in
// saveSendsEachLoggedChange. A new scenario needs an entry in both places.
enum Scenario {
    EditTwice,
    TwoEditsOneVisit,
    NewRowFilled,
    NewRowDeleted,
    LoadedRowEditedThenDeleted,
    BlankNewRow,
    EmptySearch,
};
}

// Expected calls are written as "status:key:name:kind:order" and stored rows as the same without
// the status. The first list shows what is sent, the second what the group holds afterwards, so a
// change sent twice is noticed even if the stored result looks right.
void TestHzi000::saveSendsEachLoggedChange_data()
{
    QTest::addColumn<int>("scenario");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QStringList>("stored");
    QTest::newRow("a row edited on two visits is sent twice, in order")
        << int(EditTwice) << QStringList{"1:01:가1:A:1", "1:01:가2:A:1"} << QStringList{"01:가2:A:1", "02:나:B:"};
    QTest::newRow("edits in one visit are one change")
        << int(TwoEditsOneVisit) << QStringList{"1:01:가가:B:5"} << QStringList{"01:가가:B:5", "02:나:B:"};
    QTest::newRow("a new row is sent as 2")
        << int(NewRowFilled) << QStringList{"2:03:다:B:3"} << QStringList{"01:가:A:1", "02:나:B:", "03:다:B:3"};
    QTest::newRow("a new row deleted before saving is never sent")
        << int(NewRowDeleted) << QStringList{} << QStringList{"01:가:A:1", "02:나:B:"};
    // The name typed before the deletion is not sent as a change of its own; it only appears among
    // the last values of the deletion. The order is 0 because showing the row had already put 0
    // into the empty cell.
    QTest::newRow("a loaded row deleted is sent once as 3 with its last values")
        << int(LoadedRowEditedThenDeleted) << QStringList{"3:02:나나:B:0"} << QStringList{"01:가:A:1"};
    QTest::newRow("a blank new row with its shown defaults is never sent")
        << int(BlankNewRow) << QStringList{} << QStringList{"01:가:A:1", "02:나:B:"};
    QTest::newRow("the blank row of an empty search is never sent")
        << int(EmptySearch) << QStringList{} << QStringList{"01:가:A:1", "02:나:B:"};
}

void TestHzi000::saveSendsEachLoggedChange()
{
    QFETCH(int, scenario);
    QFETCH(QStringList, calls);
    QFETCH(QStringList, stored);
    Fixture f;
    TfrmTSI000& s = *f.s;
    showActive(&s);
    ScriptScope script;
    // Must come before the search, as the group is read from the edit at the click. T9999 has no
    // codes, so the result is empty while the rows of T0001 stay as they are.
    if (scenario == EmptySearch)
        s.edtHead->setText(QStringLiteral("T9999"));
    f.search();

    switch (scenario) {
    case EditTwice:
        typeInto(s.edtDetailName(), QStringLiteral("가1"));
        s.sbtNext->click();
        s.sbtPrior->click();
        typeInto(s.edtDetailName(), QStringLiteral("가2"));
        s.sbtNext->click();
        // Leaving the row logs the change, and coming back starts a new one. The log is checked
        // before saving because the save itself also posts the current row.
        QCOMPARE(s.ChangeLog->rowCount(), 2);
        break;
    case TwoEditsOneVisit:
        typeInto(s.edtDetailName(), QStringLiteral("가가"));
        choose(s.cmbItem1(), QStringLiteral("B"));
        typeInto(s.wneSortSeq(), QStringLiteral("5"));
        // The cell follows the typing at once, whereas the log entry waits until the row is left
        // or saved. That is why three edits in one visit become one call.
        QCOMPARE(s.rows()->cell(0, QStringLiteral("SORT_SEQ")), QStringLiteral("5"));
        break;
    case NewRowFilled:
    case NewRowDeleted:
        s.bbtAdd->click();
        QCOMPARE(s.rows()->rowCount(), 3);
        QCOMPARE(s.rgrGrid->currentRow(), 2);
        QVERIFY(s.edtDetail->isEnabled());
        typeInto(s.edtDetail, QStringLiteral("03"));
        typeInto(s.edtDetailName(), QStringLiteral("다"));
        choose(s.cmbItem1(), QStringLiteral("B"));
        typeInto(s.wneSortSeq(), QStringLiteral("3"));
        // The row exists only on the screen, so deleting it must leave nothing in the log. An
        // entry with status 3 would ask the database to delete a key it never had.
        if (scenario == NewRowDeleted) {
            script->expectYesNo(kDeleteQuestion, true);
            s.bbtDelete->click();
            QCOMPARE(s.rows()->rowCount(), 2);
            QCOMPARE(s.ChangeLog->rowCount(), 0);
        }
        break;
    case LoadedRowEditedThenDeleted:
        s.sbtNext->click();
        typeInto(s.edtDetailName(), QStringLiteral("나나"));
        script->expectYesNo(kDeleteQuestion, true);
        s.bbtDelete->click();
        QCOMPARE(s.rows()->rowCount(), 1);
        break;
    case BlankNewRow:
        s.bbtAdd->click();
        QCOMPARE(s.cmbItem1()->itemIndex(), 0);   // defaults shown in the blank row
        QCOMPARE(s.wneSortSeq()->value(), 0);
        QCOMPARE(s.rows()->cell(2, QStringLiteral("ITEM1")), QStringLiteral("A"));
        // The kind A and the order 0 are in the cells by now, yet the row still counts as blank:
        // defaults the screen filled in are not input.
        QVERIFY(s.IsBlankRow(2));
        break;
    case EmptySearch:
        QCOMPARE(s.rows()->rowCount(), 1);   // one blank row, keys open
        QVERIFY(s.edtDetail->isEnabled());
        QVERIFY(s.IsBlankRow(0));
        break;
    }

    script->expectYesNo(kSaveQuestion, true);
    s.bbtSave->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(f.sent(), calls);
    // User and address are no fields of the screen. They are expected from the program's globals
    // in each call, whatever its status.
    for (const auto& c : std::as_const(f.calls)) {
        QCOMPARE(c.value("AU_EMP_NO"), gEmpNo);
        QCOMPARE(c.value("AU_IP"), gLocalIP);
    }
    QCOMPARE(f.stored(), stored);
    QCOMPARE(s.statusMsg(), kSaved);
    QCOMPARE(s.ChangeLog->rowCount(), 0);
    QVERIFY(!s.Modified);
    QVERIFY(!f.db.dm().inTransaction());
    QCOMPARE(s.afterSaves, 1);
    // reloaded: every row is a saved one now
    QCOMPARE(s.rows()->rowCount(), scenario == EmptySearch ? 0 : stored.size());
    for (int r = 0; r < s.rows()->rowCount(); ++r)
        QVERIFY(!s.IsNewRow(r));
}

void TestHzi000::procedureWithoutStatusGetsTheOtherParameters()
{
    Fixture f;
    // Registers a second procedure that records into the same list. The screen is pointed at it by
    // name before the save.
    ProcedureRegistry::Override plain(saveProcedure(QStringLiteral("PR_TSI000_02"), false, &f.calls, &f.failName));
    TfrmTSI000& s = *f.s;
    s.prcSaveData.setProcName(QStringLiteral("PR_TSI000_02"));
    showActive(&s);
    f.search();
    typeInto(s.edtDetailName(), QStringLiteral("가나다"));
    ScriptScope script;
    script->expectYesNo(kSaveQuestion, true);
    s.bbtSave->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(f.calls.size(), 1);
    // The call carries just the parameters the procedure declares. The status is left out here,
    // though the log still has it.
    QVERIFY(!f.calls[0].contains("AEDITSTATUS"));
    QCOMPARE(f.calls[0].value("ADETAIL"), QStringLiteral("01"));
    QCOMPARE(f.calls[0].value("ADETAIL_NAME"), QStringLiteral("가나다"));
    QCOMPARE(f.calls[0].value("AITEM1"), QStringLiteral("A"));
    QCOMPARE(f.calls[0].value("ASORT_SEQ"), QStringLiteral("1"));
}

// Follows one save that fails halfway and the retry after it. The first call succeeds and must be
// undone in the database, while on the screen the user's input must survive.
void TestHzi000::failedSaveRollsBackAndRetrySendsEachRowOnce()
{
    Fixture f;
    TfrmTSI000& s = *f.s;
    showActive(&s);
    f.search();
    typeInto(s.edtDetailName(), QStringLiteral("가가"));   // logged when the row is left
    s.bbtAdd->click();
    typeInto(s.edtDetail, QStringLiteral("03"));
    typeInto(s.edtDetailName(), QStringLiteral("틀림"));
    f.failName = QStringLiteral("틀림");
    const QVector<QStringList> logBefore = f.log();
    // One entry only: the change of row 0 was logged when the new row was added, but the new row
    // is still the current one. The save posts it and then fails, so the log must shrink back to
    // one entry; otherwise the retry would send the new row twice.
    QCOMPARE(logBefore.size(), 1);

    {
        ScriptScope script;
        // The box joins a fixed heading and the text of the DbError thrown by the procedure. The
        // line breaks are part of the compared text.
        script->expectYesNo(kSaveQuestion, true)
            .expectError(QStringLiteral("자료를 저장하지 못했습니다.\r\r에러내용:\r잘못된 코드명입니다"));
        s.bbtSave->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    // The first call went through, the second failed: nothing of either is stored.
    QCOMPARE(f.sent(), (QStringList{"1:01:가가:A:1", "2:03:틀림:A:0"}));
    QCOMPARE(f.stored(), (QStringList{"01:가:A:1", "02:나:B:"}));
    QVERIFY(!f.db.dm().inTransaction());
    // The screen keeps its rows and exactly the log it had.
    QCOMPARE(f.log(), logBefore);
    QCOMPARE(s.rows()->rowCount(), 3);
    QCOMPARE(s.rows()->cell(0, QStringLiteral("DETAIL_NAME")), QStringLiteral("가가"));
    QCOMPARE(s.rows()->cell(2, QStringLiteral("DETAIL_NAME")), QStringLiteral("틀림"));
    QCOMPARE(s.afterSaves, 0);

    // Corrected and saved again: each row is written exactly once.
    f.calls.clear();
    QCOMPARE(s.rgrGrid->currentRow(), 2);
    typeInto(s.edtDetailName(), QStringLiteral("다"));
    ScriptScope script;
    script->expectYesNo(kSaveQuestion, true);
    s.bbtSave->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(f.sent(), (QStringList{"1:01:가가:A:1", "2:03:다:A:0"}));
    QCOMPARE(f.stored(), (QStringList{"01:가가:A:1", "02:나:B:", "03:다:A:0"}));
    QCOMPARE(s.ChangeLog->rowCount(), 0);
}

void TestHzi000::saveFailsAtEachCall_data()
{
    QTest::addColumn<int>("failAt");
    // The numbers are positions in the order of saving: the logged change of 01 first, then the
    // logged deletion of 02, and last the new row 03, which is posted by the save itself.
    QTest::newRow("the change fails") << 1;
    QTest::newRow("the deletion fails") << 2;
    QTest::newRow("the new row fails") << 3;
}

// Whichever call fails: one box with the normal cursor, nothing stored, the
// screen as before; the retry sends each change once.
void TestHzi000::saveFailsAtEachCall()
{
    QFETCH(int, failAt);
    Fixture f;
    TfrmTSI000& s = *f.s;
    showActive(&s);
    f.search();
    typeInto(s.edtDetailName(), QStringLiteral("가가"));
    s.sbtNext->click();
    {
        ScriptScope script;
        script->expectYesNo(kDeleteQuestion, true);
        s.bbtDelete->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    s.bbtAdd->click();
    typeInto(s.edtDetail, QStringLiteral("03"));
    typeInto(s.edtDetailName(), QStringLiteral("다"));
    const QVector<QStringList> logBefore = f.log();
    // The change of 01 and the deletion of 02 are logged. The new row is still being edited and
    // joins them only when the save posts it, which makes three calls in all.
    QCOMPARE(logBefore.size(), 2);
    const QStringList all{"1:01:가가:A:1", "3:02:나:B:0", "2:03:다:A:0"};
    const QStringList storedBefore = f.stored();

    // Set after the edits and before the save. No call has been recorded up to here, so the
    // numbering starts at 1 with this save.
    f.failAt = failAt;
    {
        ScriptScope script;
        script->expectYesNo(kSaveQuestion, true)
            .expectError(QStringLiteral("자료를 저장하지 못했습니다.\r\r에러내용:\r연결이 끊어졌습니다"));
        s.bbtSave->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
        // Two boxes: the question and then the error. Entry 1 is the error, and it must appear
        // after the hourglass is gone.
        QCOMPARE(script->transcript().size(), 2);
        QVERIFY2(!script->transcript().at(1).underWaitCursor, "the box came under the hourglass");
    }
    // No override cursor may remain either; one left on the stack would keep the hourglass for the
    // whole program.
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    // The failing call is recorded as well, so failAt 2 gives the first two entries. Nothing may
    // be sent after it.
    QCOMPARE(f.sent(), all.mid(0, failAt));
    QCOMPARE(f.stored(), storedBefore);
    QVERIFY(!f.db.dm().inTransaction());
    QCOMPARE(f.log(), logBefore);
    QCOMPARE(s.rows()->rowCount(), 2);
    QCOMPARE(s.rows()->cell(0, QStringLiteral("DETAIL_NAME")), QStringLiteral("가가"));
    QCOMPARE(s.rows()->cell(1, QStringLiteral("DETAIL")), QStringLiteral("03"));
    // The row must still count as new. If the failed save had turned it into a loaded one, the
    // retry would send it as a change with status 1, which finds no row to update.
    QVERIFY(s.IsNewRow(1));
    QCOMPARE(s.afterSaves, 0);
    QVERIFY(s.statusMsg() != kSaved);

    f.failAt = 0;
    // Needed for the comparison with the full list below, which is to contain the calls of the
    // retry alone.
    f.calls.clear();
    ScriptScope script;
    script->expectYesNo(kSaveQuestion, true);
    s.bbtSave->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(f.sent(), all);
    QCOMPARE(f.stored(), (QStringList{"01:가가:A:1", "03:다:A:0"}));
    QCOMPARE(s.afterSaves, 1);
    QCOMPARE(s.ChangeLog->rowCount(), 0);
}

void TestHzi000::refusedSaveDataWritesNothing_data()
{
    QTest::addColumn<bool>("afterWriting");
    QTest::newRow("refused before writing") << false;
    QTest::newRow("refused after writing") << true;
}

// SaveData answering false ends the save silently: rolled back, the log as before.
void TestHzi000::refusedSaveDataWritesNothing()
{
    QFETCH(bool, afterWriting);
    Fixture f;
    TfrmTSI000& s = *f.s;
    showActive(&s);
    f.search();
    typeInto(s.edtDetailName(), QStringLiteral("가가"));
    s.sbtNext->click();
    (afterWriting ? s.refuseAfterWriting : s.refuseSave) = true;
    // Row 0 was left just before, so its change is already logged. The refused save has to end
    // with exactly this log.
    const QVector<QStringList> logBefore = f.log();
    const QStringList storedBefore = f.stored();
    ScriptScope script;
    script->expectYesNo(kSaveQuestion, true);   // and nothing after it
    s.bbtSave->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // Refused after writing, the call has been made and its update undone by the rollback. Refused
    // before, the procedure is never reached.
    QCOMPARE(f.sent(), afterWriting ? QStringList{"1:01:가가:A:1"} : QStringList{});
    QCOMPARE(f.stored(), storedBefore);
    QVERIFY(!f.db.dm().inTransaction());
    QCOMPARE(f.log(), logBefore);
    QCOMPARE(s.rows()->cell(0, QStringLiteral("DETAIL_NAME")), QStringLiteral("가가"));
    QVERIFY(s.statusMsg().isEmpty());
    QCOMPARE(s.afterSaves, 0);
}

void TestHzi000::saveStopsWithoutProcedureOrAnswer()
{
    Fixture f;
    TfrmTSI000& s = *f.s;
    showActive(&s);
    f.search();
    typeInto(s.edtDetailName(), QStringLiteral("가가"));
    {
        ScriptScope script;
        script->expectYesNo(kSaveQuestion, false);
        s.bbtSave->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
        QVERIFY(f.calls.isEmpty());
        QCOMPARE(s.ChangeLog->rowCount(), 1);   // the current row was posted before the question
    }
    // An empty StoredProc has no name. The question is still asked first; the missing name is then
    // reported in the status line and not in a box, and no transaction stays open.
    s.prcSaveData = StoredProc();
    ScriptScope script;
    script->expectYesNo(kSaveQuestion, true);
    s.bbtSave->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(s.statusMsg(), QStringLiteral("스토어드 프로시져가 지정되지 않았습니다."));
    QVERIFY(f.calls.isEmpty());
    QVERIFY(!f.db.dm().inTransaction());
}

void TestHzi000::reloadFailureAfterSave()
{
    Fixture f;
    TfrmTSI000& s = *f.s;
    showActive(&s);
    f.search();
    typeInto(s.edtDetailName(), QStringLiteral("가가"));
    // Makes AfterSave set the statement again, which loses the bound group. The rows are already
    // written by then, so only the reload fails, and the user gets a notice instead of a save
    // error.
    s.breakReload = true;
    ScriptScope script;
    script->expectYesNo(kSaveQuestion, true)
        .expectInfo(QStringLiteral("자료를 불러오는중에 문제가 발생했습니다. 취소후 다시 조회하십시요"));
    s.bbtSave->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(f.stored(), (QStringList{"01:가가:A:1", "02:나:B:"}));   // saved all the same
}

void TestHzi000::missingParameterStopsTheSearch()
{
    Fixture f;
    TfrmTSI000& s = *f.s;
    s.bindHead = false;
    // Nothing is announced to the script, so the search has to end without a box. The message
    // belongs in the status line, and the screen stays in search mode with no rows.
    ScriptScope script;
    f.search();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(s.statusMsg(), QStringLiteral("HEAD 파라미터가 없습니다."));
    QVERIFY(s.inSearchMode());
    QCOMPARE(s.rows()->rowCount(), 0);
}

void TestHzi000::keyColumnsEditableOnlyOnNewRows()
{
    Fixture f;
    TfrmTSI000& s = *f.s;
    showActive(&s);
    f.search();
    QVERIFY(!s.edtDetail->isEnabled());
    // Even a key control a screen opens by mistake cannot change a saved row's key.
    s.edtDetail->setEnabled(true);
    // The edit accepts the text, but the cell keeps 01. The call checked at the end also goes out
    // with key 01, so the row is still found by its WHERE clause.
    typeInto(s.edtDetail, QStringLiteral("99"));
    typeInto(s.edtDetailName(), QStringLiteral("가가"));
    QCOMPARE(s.rows()->cell(0, QStringLiteral("DETAIL")), QStringLiteral("01"));

    s.bbtAdd->click();   // leaves row 0 (logged) for a new row
    QVERIFY(s.edtDetail->isEnabled());
    typeInto(s.edtDetail, QStringLiteral("05"));
    QCOMPARE(s.rows()->cell(2, QStringLiteral("DETAIL")), QStringLiteral("05"));
    s.sbtFirst->click();
    QVERIFY(!s.edtDetail->isEnabled());
    s.sbtLast->click();   // back on the unsaved row: its key is still open
    QVERIFY(s.edtDetail->isEnabled());

    ScriptScope script;
    script->expectYesNo(kSaveQuestion, true);
    s.bbtSave->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // The new row has only its key typed. Its name is empty, and A and 0 are the defaults it was
    // shown with.
    QCOMPARE(f.sent(), (QStringList{"1:01:가가:A:1", "2:05::A:0"}));
}

void TestHzi000::missingCodeIsKeptAndSentBack()
{
    // Kind Z is not among the seeded kinds A and B, so the combo has no entry for it.
    Fixture f({{"01", "가", "A", "1"}, {"02", "나", "Z", "2"}});
    TfrmTSI000& s = *f.s;
    showActive(&s);
    f.search();
    s.sbtNext->click();
    QCOMPARE(s.cmbItem1()->itemIndex(), -1);   // shown as no selection
    // Index and value differ on purpose. If the value were derived from the index, editing just
    // the name would send an empty kind and wipe Z from the row.
    QCOMPARE(s.cmbItem1()->value(), QStringLiteral("Z"));
    QCOMPARE(s.rows()->cell(1, QStringLiteral("ITEM1")), QStringLiteral("Z"));
    QVERIFY(s.wlbKind->text().isEmpty());
    typeInto(s.edtDetailName(), QStringLiteral("나나"));
    ScriptScope script;
    script->expectYesNo(kSaveQuestion, true);
    s.bbtSave->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(f.sent(), (QStringList{"1:02:나나:Z:2"}));
    QCOMPARE(f.stored(), (QStringList{"01:가:A:1", "02:나나:Z:2"}));
}

void TestHzi000::newButtonOnBlankRowAddsNothing()
{
    Fixture f;
    TfrmTSI000& s = *f.s;
    showActive(&s);
    f.search();
    s.bbtAdd->click();
    QCOMPARE(s.rows()->rowCount(), 3);
    s.bbtAdd->click();   // still blank (only the shown defaults): nothing added
    QCOMPARE(s.rows()->rowCount(), 3);
    // A typed key is the user's input, so the row is no longer blank and the next click adds
    // another: two loaded rows and two new ones make four.
    typeInto(s.edtDetail, QStringLiteral("07"));
    s.bbtAdd->click();
    QCOMPARE(s.rows()->rowCount(), 4);
    QCOMPARE(s.rgrGrid->currentRow(), 3);
    QVERIFY(!s.NewRow);   // consumed when the row was entered
}

void TestHzi000::newRowCountsWhenTouched_data()
{
    QTest::addColumn<bool>("keyPicked");
    QTest::addColumn<QString>("defaultKey");
    QTest::addColumn<bool>("touched");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QString>("storedRow");
    // With the picked key a new row reads "A::A:0": the first kind as key, no name, the first kind
    // again and order 0. Touched and untouched rows hold the same values, so the contents cannot
    // tell them apart; only the user's action can.
    QTest::newRow("only the base's defaults, touched: saved")
        << true << QString() << true << QStringList{"2:A::A:0"} << "A::A:0";
    QTest::newRow("only the base's defaults, untouched: not sent") << true << QString() << false << QStringList{} << "";
    QTest::newRow("the screen's default key, untouched: not sent")
        << false << "03" << false << QStringList{} << "";
    QTest::newRow("the screen's default key, touched: saved")
        << false << "03" << true << QStringList{"2:03::A:0"} << "03::A:0";
}

// A new row is the user's once a control of it was changed, whatever it holds.
void TestHzi000::newRowCountsWhenTouched()
{
    QFETCH(bool, keyPicked);
    QFETCH(QString, defaultKey);
    QFETCH(bool, touched);
    QFETCH(QStringList, sent);
    QFETCH(QString, storedRow);
    Fixture f({{"01", "가", "A", "1"}, {"02", "나", "B", ""}}, keyPicked);
    TfrmTSI000& s = *f.s;
    // Set before the new row is added, because the key is filled in while the row is being shown.
    s.defaultKey = defaultKey;
    showActive(&s);
    f.search();
    s.bbtAdd->click();
    QCOMPARE(s.rows()->rowCount(), 3);
    QCOMPARE(s.rows()->cell(2, QStringLiteral("DETAIL")), keyPicked ? QStringLiteral("A") : defaultKey);
    QCOMPARE(s.rows()->cell(2, QStringLiteral("ITEM1")), QStringLiteral("A"));
    if (touched)
        choose(s.cmbItem1(), QStringLiteral("A"));   // the value it already shows
    QCOMPARE(s.HasUnsavedChanges(), touched);
    // In the touched case this leaves a second new row behind the first. It is blank and must not
    // be sent, so the expected list still has one call.
    s.bbtAdd->click();   // a filled row gets a row after it; a blank one none
    QCOMPARE(s.rows()->rowCount(), touched ? 4 : 3);

    ScriptScope script;
    script->expectYesNo(kSaveQuestion, true);
    s.bbtSave->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(f.sent(), sent);
    // Appending is enough to keep the list in order, as both possible keys, 03 and A, sort after
    // 02.
    QStringList stored{"01:가:A:1", "02:나:B:"};
    if (!storedRow.isEmpty())
        stored.append(storedRow);
    QCOMPARE(f.stored(), stored);
}

void TestHzi000::newRowWithoutKeyIsRefused()
{
    Fixture f;
    TfrmTSI000& s = *f.s;
    showActive(&s);
    f.search();
    s.bbtAdd->click();
    typeInto(s.edtDetailName(), QStringLiteral("다"));
    // The text starts with the caption of DETAIL in the field table, so changing that caption
    // changes the message.
    const QString refusal = QStringLiteral("코드을(를) 먼저 입력하십시오.");
    ScriptScope script;
    // The refusal is expected once for leaving the row and once more for saving. Both leave the
    // row current, and the first is also checked to put the focus on the key, where the input is
    // missing.
    script->expectInfo(refusal);
    s.sbtFirst->click();   // the row cannot be left without its key
    QCOMPARE(s.rgrGrid->currentRow(), 2);
    QCOMPARE(QApplication::focusWidget(), s.edtDetail);
    script->expectInfo(refusal);
    s.bbtSave->click();    // nor saved: no question, nothing sent
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(f.calls.isEmpty());
}

namespace {
// Ways to leave a searched screen, shared by the two tests about unsaved changes. asks() decides
// which of them call for a question, so a new entry needs a decision there and a step in
// makeChange.
enum Change {
    NoChange,
    LoggedChange,      // a loaded row changed and left
    UnpostedEdit,      // a change still in the detail controls
    FilledNewRow,      // a new row whose shown defaults the user chose again
    UntouchedNewRow,   // a new row nobody touched
    LeftNewRow,        // a new row filled and left
};

// Makes the change on a searched screen; checks what it left in the grid.
void makeChange(TfrmTSI000& s, int change)
{
    // A failed check in this helper returns from the helper only. The test is marked as failed but
    // carries on with its next steps.
    switch (change) {
    case LoggedChange:
        typeInto(s.edtDetailName(), QStringLiteral("가가"));
        s.sbtNext->click();
        QCOMPARE(s.ChangeLog->rowCount(), 1);
        break;
    case UnpostedEdit:
        typeInto(s.edtDetailName(), QStringLiteral("가가"));
        // The edit is not in the log yet, so the question about unsaved changes cannot depend on
        // the log alone.
        QCOMPARE(s.ChangeLog->rowCount(), 0);
        break;
    case FilledNewRow:
        s.bbtAdd->click();
        choose(s.cmbItem1(), QStringLiteral("A"));
        break;
    case UntouchedNewRow:
        s.bbtAdd->click();
        break;
    case LeftNewRow:
        s.bbtAdd->click();
        typeInto(s.edtDetail, QStringLiteral("03"));
        s.sbtFirst->click();
        QCOMPARE(s.rgrGrid->currentRow(), 0);
        // A filled new row that was left is neither in the log nor marked by Modified. It must
        // still be asked about, so the screen has to look at its new rows as well.
        QVERIFY(!s.Modified);
        QCOMPARE(s.ChangeLog->rowCount(), 0);
        break;
    default: break;
    }
}

bool asks(int change)
{
    // A new row nobody touched counts as no change, since its contents are defaults and would not
    // be saved either.
    return change != NoChange && change != UntouchedNewRow;
}
} // namespace

void TestHzi000::cancelAndCloseAskForUnsavedChanges_data()
{
    QTest::addColumn<bool>("close");
    QTest::addColumn<int>("change");
    QTest::addColumn<bool>("answer");
    const struct {
        const char* name;
        Change change;
    } changes[] = {{"nothing changed", NoChange},      {"a logged change", LoggedChange},
                   {"an edit not posted", UnpostedEdit}, {"a new row with its defaults chosen", FilledNewRow},
                   {"an untouched new row", UntouchedNewRow}, {"a filled new row left", LeftNewRow}};
    // Two of the six changes raise no question and get one row, the other four get one for No and
    // one for Yes. That makes 10 rows for cancel and 10 for close. The answer given for the silent
    // ones is not used.
    for (bool close : {false, true}) {
        for (const auto& c : changes) {
            const QByteArray what = QByteArray(close ? "close, " : "cancel, ") + c.name;
            if (!asks(c.change)) {
                QTest::newRow(what.constData()) << close << int(c.change) << false;
                continue;
            }
            QTest::newRow((what + ", no").constData()) << close << int(c.change) << false;
            QTest::newRow((what + ", yes").constData()) << close << int(c.change) << true;
        }
    }
}

void TestHzi000::cancelAndCloseAskForUnsavedChanges()
{
    QFETCH(bool, close);
    QFETCH(int, change);
    QFETCH(bool, answer);
    // Whether the screen is expected to go ahead: without a question it does so at once, otherwise
    // only on Yes.
    const bool done = !asks(change) || answer;
    Fixture f;
    TfrmTSI000& s = *f.s;
    showActive(&s);
    f.search();
    makeChange(s, change);
    // Taken before the click, to prove that answering No changes nothing. For the unposted edit
    // the log must stay at 0, so the question may not post the row.
    const int rows = s.rows()->rowCount();
    const int logged = s.ChangeLog->rowCount();
    ScriptScope script;
    if (asks(change))
        script->expectYesNo(close ? QStringLiteral("변경된 자료가 있습니다.\r정말 종료하시겠습니까?")
                                  : QStringLiteral("변경된 자료가 있습니다.\r정말 취소하시겠습니까?"),
                            answer);
    (close ? s.bbtClose : s.bbtCancel)->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(script->transcript().size(), asks(change) ? 1 : 0);   // asked once, by one of them
    if (close) {
        // Hidden but not destroyed: the Fixture still owns the screen, so it can be asked for its
        // state here.
        QCOMPARE(s.isVisible(), !done);
        return;
    }
    QCOMPARE(s.inSearchMode(), done);
    QCOMPARE(s.rows()->rowCount(), done ? 0 : rows);
    QCOMPARE(s.ChangeLog->rowCount(), done ? 0 : logged);
    if (done) {
        QVERIFY(s.edtDetail->text().isEmpty() && s.edtDetailName()->text().isEmpty());
        QCOMPARE(s.cmbItem1()->itemIndex(), -1);
        QCOMPARE(s.wneSortSeq()->value(), 0);
        QVERIFY(s.wlbKind->text().isEmpty());
        QVERIFY(!s.HasUnsavedChanges());
    } else if (change == UnpostedEdit) {
        QCOMPARE(s.edtDetailName()->text(), QStringLiteral("가가"));   // the edit is still there
    }
}

namespace {
enum CloseWay { F12Key, MainWindowClose, CloseButton };
}

void TestHzi000::closingThroughTheMainWindowAsks_data()
{
    QTest::addColumn<int>("way");
    QTest::addColumn<int>("change");
    const struct {
        const char* name;
        CloseWay way;
    } ways[] = {{"F12", F12Key}, {"main window closed", MainWindowClose}, {"close button", CloseButton}};
    const struct {
        const char* name;
        Change change;
    } changes[] = {{"nothing changed", NoChange},
                   {"a logged change", LoggedChange},
                   {"an edit not posted", UnpostedEdit},
                   {"a filled new row left", LeftNewRow}};
    // Three ways of closing times four changes give 12 rows.
    for (const auto& w : ways)
        for (const auto& c : changes)
            QTest::newRow((QByteArray(w.name) + ", " + c.name).constData()) << int(w.way) << int(c.change);
}

// Hosted on the main window: every way of closing asks once about unsaved
// changes; No keeps the screen (and, on shut-down, the main window).
void TestHzi000::closingThroughTheMainWindowAsks()
{
    QFETCH(int, way);
    QFETCH(int, change);
    // No screen from the Fixture, since the main window creates its own through createProgram.
    Fixture f({{"01", "가", "A", "1"}, {"02", "나", "B", ""}}, false, false);
    // Set before the menu rows are written, as they are made for this user.
    gEmpNo = QStringLiteral("G1001");
    fillMenuFixture(f.db, gEmpNo);
    // Declared before the main window and so destroyed after it. A box raised while the window is
    // being created or torn down would still reach the script.
    ScriptScope script;
    std::unique_ptr<HostMain> main(createForm<HostMain>());
    // The process number keeps the launcher and messenger names apart from those of another run at
    // the same time.
    const QString pid = QString::number(QCoreApplication::applicationPid());
    main->setLauncherClass(QStringLiteral("TestHzi000Launcher-") + pid);
    main->setMessengerName(QStringLiteral("TestHzi000Main-") + pid);
    showActive(main.get(), QSize(1100, 800));
    QVERIFY(main->OpenProgram(QStringLiteral("프로그램 P01"), QStringLiteral("P01")));
    // The main window deletes the screen on closing. The QPointer then turns null, which is how
    // the test sees that the screen is gone.
    QPointer<TfrmTSI000> s = qobject_cast<TfrmTSI000*>(main->activeScreen());
    QVERIFY(s && s->isHosted());
    s->bbtSearch->click();
    makeChange(*s, change);

    auto closeScreen = [&] {
        switch (way) {
        case F12Key: QTest::keyClick(main.get(), Qt::Key_F12); break;
        case MainWindowClose: main->close(); break;
        case CloseButton: s->bbtClose->click(); break;
        }
        // deleteLater() takes effect in the event loop, which the test does not return to in
        // between. The pending deletions are carried out here, otherwise the screen would still
        // exist when the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    const QString question = QStringLiteral("변경된 자료가 있습니다.\r정말 종료하시겠습니까?");
    if (change != NoChange) {
        // The first attempt is answered No and must leave screen, tab and main window as they
        // were. The same way of closing is then repeated with Yes, so the pointer used by the
        // close button is still valid the second time.
        script->expectYesNo(question, false);
        closeScreen();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
        QCOMPARE(script->transcript().size(), 1);
        QVERIFY(s);
        QCOMPARE(main->tabCount(), 1);
        QVERIFY(main->isVisible());
        QVERIFY(s->HasUnsavedChanges());
        script->expectYesNo(question, true);
    }
    closeScreen();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // Counts over both attempts: one box each, or none at all if nothing was changed. More would
    // mean that screen and main window both asked.
    QCOMPARE(script->transcript().size(), change != NoChange ? 2 : 0);
    QCOMPARE(main->tabCount(), 0);
    QVERIFY(s.isNull());
    // Closing the main window hides it; the other two ways close the screen alone.
    QCOMPARE(main->isVisible(), way != MainWindowClose);
    QVERIFY(f.calls.isEmpty());
}

void TestHzi000::hotKeysFollowTheirButtons()
{
    Fixture f;
    TfrmTSI000& s = *f.s;
    showActive(&s);
    {
        // In search mode save, cancel, new and delete do nothing at all.
        ScriptScope script;
        // Nothing is announced to the script, so a question raised by one of these keys would show
        // up in the transcript.
        for (Qt::Key k : {Qt::Key_F2, Qt::Key_F8, Qt::Key_F4, Qt::Key_F9})
            QTest::keyClick(&s, k);
        QVERIFY2(script->transcript().isEmpty(), qPrintable(script->problems()));
        QCOMPARE(s.rows()->rowCount(), 0);
    }
    f.search();
    QTest::keyClick(&s, Qt::Key_F4);
    QCOMPARE(s.rows()->rowCount(), 3);
    // The typed key makes the row count as filled. On a blank row F4 would add nothing anyway, and
    // the check with the hidden button below would prove nothing.
    typeInto(s.edtDetail, QStringLiteral("08"));
    {
        ScriptScope script;
        script->expectYesNo(kDeleteQuestion, false);
        QTest::keyClick(&s, Qt::Key_F9);
        QVERIFY2(script->verify(), qPrintable(script->problems()));
        QCOMPARE(s.rows()->rowCount(), 3);
    }
    // A hidden or disabled button must silence its key too, so a screen that takes a button away
    // does not leave the function open through the keyboard.
    s.bbtAdd->hide();
    QTest::keyClick(&s, Qt::Key_F4);
    QCOMPARE(s.rows()->rowCount(), 3);
    s.bbtDelete->setEnabled(false);
    ScriptScope script;
    QTest::keyClick(&s, Qt::Key_F9);
    QVERIFY(script->transcript().isEmpty());
}

void TestHzi000::changeLogWindowOnCtrlF2()
{
    Fixture f;
    TfrmTSI000& s = *f.s;
    showActive(&s);
    f.search();
    typeInto(s.edtDetailName(), QStringLiteral("가가"));
    // Leaving the row logs the change, so the window has one row to show.
    s.sbtNext->click();
    ScriptScope script;
    int rows = -1;
    QString params, cell, title;
    // The handler copies what it needs into the variables above, as the dialog is open only while
    // the key press is handled. The cast relies on the object name frmHZH999 belonging to a
    // TfrmHZH999.
    script->onDialog(QStringLiteral("frmHZH999"), [&](QDialog& d) {
        auto& w = static_cast<TfrmHZH999&>(d);
        title = w.windowTitle();
        rows = w.rgrGrid->memModel()->rowCount();
        cell = w.rgrGrid->memModel()->cell(0, QStringLiteral("DETAIL_NAME"));
        params = w.memParam->toPlainText();
        return int(QDialog::Accepted);
    });
    QTest::keyClick(&s, Qt::Key_F2, Qt::ControlModifier);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(title, QStringLiteral("GridBack DisPlay"));
    QCOMPARE(rows, 1);
    QCOMPARE(cell, QStringLiteral("가가"));
    // One line per log column with an A in front, DETAIL giving ADETAIL. The order is that of the
    // log, so AEDITSTATUS comes last here although the procedure declares it first, and the user
    // and address parameters are absent.
    QCOMPARE(params, QStringLiteral("ADETAIL\nADETAIL_NAME\nAITEM1\nASORT_SEQ\nAEDITSTATUS"));
}

void TestHzi000::upAndDownInDetailControlsMoveRows()
{
    // The kinds are swapped on purpose: the first row shows B, the second entry of the combo. If
    // the combo handled Up itself, it would move to A, whereas with A shown there would be nowhere
    // to go and the check would prove nothing.
    Fixture f({{"01", "가", "B", "1"}, {"02", "나", "A", "2"}});
    TfrmTSI000& s = *f.s;
    showActive(&s);
    f.search();
    s.edtDetailName()->setFocus();
    QTest::keyClick(s.edtDetailName(), Qt::Key_Down);
    QCOMPARE(s.rgrGrid->currentRow(), 1);
    s.edtDetailName()->setFocus();
    QTest::keyClick(s.edtDetailName(), Qt::Key_Up);
    QCOMPARE(s.rgrGrid->currentRow(), 0);
    // On the first row Up has no row to go to, and the combo keeps its code.
    s.cmbItem1()->setFocus();
    QTest::keyClick(s.cmbItem1(), Qt::Key_Up);
    QCOMPARE(s.rgrGrid->currentRow(), 0);
    QCOMPARE(s.cmbItem1()->value(), QStringLiteral("B"));
    QVERIFY(!s.Modified);
}

void TestHzi000::workDateShowsItsWeekday()
{
    // The clock is fixed before the screen is built, because the screen takes its first work date
    // from it. January 1, 2024 was a Monday.
    appclock::setFixed(QDateTime(QDate(2024, 1, 1), QTime(9, 0)));
    Fixture f;
    TfrmTSI000& s = *f.s;
    QCOMPARE(s.WorkDate, QStringLiteral("20240101"));
    QCOMPARE(s.wlbYoil->text(), QStringLiteral("월요일"));
    s.mdtWorkDate->setValue(QStringLiteral("20240102"));
    QCOMPARE(s.WorkDate, QStringLiteral("20240102"));
    QCOMPARE(s.wlbYoil->text(), QStringLiteral("화요일"));
    // Six digits are no complete date, so the weekday is cleared and the old one does not stay
    // beside it.
    s.mdtWorkDate->setValue(QStringLiteral("202401"));
    QVERIFY(s.wlbYoil->text().isEmpty());
}

void TestHzi000::gridColours()
{
    Fixture f;
    TfrmTSI000& s = *f.s;
    for (const ColumnSpec& c : s.rgrGrid->columns())
        QCOMPARE(c.background, fromTColor(0xFFCCCC));
    QColor fg, bg;
    // The colours come back through the last two arguments. They are separate from the grid's
    // palette, whose highlight is a lighter blue.
    s.rgrGridDrawRow(0, 0, true, fg, bg);
    QCOMPARE(fg, QColor(Qt::white));
    QCOMPARE(bg, QColor(0, 0, 255));
    QCOMPARE(s.rgrGrid->palette().color(QPalette::Highlight), QColor(136, 136, 255));
}

// Provides main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT classes are defined in a .cpp and not in a header.
QTEST_MAIN(TestHzi000)
#include "tst_hzi000.moc"
