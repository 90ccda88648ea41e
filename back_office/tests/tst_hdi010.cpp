// Caddie profiles: the columns and code lists, a new caddie on the demo
// numbered by the procedure and its personal data shown whole after the
// reload, the number searched anywhere, the empty name refused, the last
// caddie deleted, a save failing at a call or at the commit and its retry,
// the address lines 1 shown only.
#include "DataModule.h"
#include "Demo.h"
#include "Errors.h"
#include "FormSupport.h"
#include "HDI010.h"
#include "HZH999.h"
#include "ProcedureRegistry.h"
#include "Runtime.h"
#include "rg/MemGridModel.h"
#include "rg/RgCodeCombo.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "rg/RgNumEdit.h"
#include "support/ScriptedInteraction.h"
#include "support/StandIns.h"
#include "support/TestDb.h"
#include "support/TestUi.h"
#include "support/editor_faults.h"
#include "resort_db/ProtectKey.h"
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStyledItemDelegate>
#include <QTest>
#include <QTextCursor>

namespace {

using namespace editor_faults;
using S = TfrmHDI010;

// Seeding in addCaddy and the recorder both use this one name, so seed calls and the form's own
// saves run through the same procedure.
const QString kProc = QStringLiteral("PR_HDI010_01");
// The refusal is compared exactly: the box must read kSaveFailed followed directly by this text.
const QString kNoName = QStringLiteral("캐디명을(를) 먼저 입력하십시오.");


// The code heads of the thirteen combos, two or three codes each.
void addCodes(TestDb& db)
{
    // Eleven heads serve the thirteen combos. H0025 is the one head with codes 1, 2 and 3, the
    // list expected in cboSkillGd, cboEngLevel and cboJapLevel alike.
    const QList<QStringList> codes{
        {"Z0003", "1", "양력"},   {"Z0003", "2", "음력"},   {"H0020", "004", "국민은행"}, {"H0020", "011", "농협은행"},
        {"H0009", "C", "재직"},   {"H0009", "H", "퇴사"},   {"H0024", "01", "기숙사"},    {"H0024", "02", "자택"},
        {"H0021", "01", "서울"},  {"H0021", "02", "경기"},  {"H0025", "1", "상"},         {"H0025", "2", "중"},
        {"H0025", "3", "하"},     {"H0010", "01", "선임"},  {"H0010", "02", "일반"},      {"H0011", "01", "양친"},
        {"H0011", "02", "편부"},  {"H0012", "01", "회사원"}, {"H0012", "02", "자영업"},   {"H0014", "01", "동계근무"},
        {"H0014", "02", "동계휴무"}, {"H0026", "01", "미혼"}, {"H0026", "02", "기혼"},
    };
    // The sequence runs on across all heads, which still keeps each head's codes in the order
    // written: H0025 gets 11, 12 and 13 for its codes 1, 2 and 3.
    int sort = 0;
    for (const QStringList& c : codes)
        db.insert("ZX010MS", {{"HEAD", c[0]}, {"DETAIL", c[1]}, {"DETAIL_NAME", c[2]}, {"SORT_SEQ", QString::number(++sort)}});
}

// Every row of HE010MS, every column, as stored.
QStringList wholeTable(TestDb& db)
{
    // Tests compare this list before and after a save, so the order has to be fixed; otherwise the
    // same rows in another order would look like a change.
    return rowsOf(db, QStringLiteral("SELECT * FROM HE010MS ORDER BY CADY_NO"));
}

// Number, name and the readable personal data of every caddie.
QStringList caddies(TestDb& db)
{
    // FN_ZA010MS_04 turns the stored form back into readable text. Fields come joined by a bar and
    // empty ones stay in place: "00003|박하린|9202022345678|||" has no account, mobile or team.
    return rowsOf(db, QStringLiteral("SELECT CADY_NO, CADY_NAME, FN_ZA010MS_04(ID_NO), FN_ZA010MS_04(ACCT_NO),"
                                     " FN_ZA010MS_04(MOBILE_NO), TEAM FROM HE010MS ORDER BY CADY_NO"));
}

// A script that also looks at the database when an error box comes.
class WatchedScript : public ScriptedInteraction {
public:
    // Optional hook, run before the base class handles the text, so it sees the state that holds
    // at the moment the box comes up.
    std::function<void()> onError;
    void error(const QString& text) override
    {
        // Calling an empty std::function throws, so a script without a hook has to skip it.
        if (onError)
            onError();
        // The base class still gets the text; the test reads it back afterwards with
        // texts("error").
        ScriptedInteraction::error(text);
    }
};

// Installs a WatchedScript for one block and puts the former interaction back at its end, also
// when a failing QVERIFY or QCOMPARE returns from the test early.
class WatchedScope {
public:
    WatchedScope() : m_script(new WatchedScript), m_previous(setInteraction(std::unique_ptr<Interaction>(m_script))) {}
    ~WatchedScope() { setInteraction(std::move(m_previous)); }
    WatchedScript* operator->() { return m_script; }

private:
    // Not owned here: the unique_ptr handed to setInteraction owns the script. This member must
    // stay declared before m_previous, because members are initialised in declaration order and
    // m_previous's initialiser already uses the pointer.
    WatchedScript* m_script;
    std::unique_ptr<Interaction> m_previous;
};

// Numbers come in grid order, so comparing them checks the sorting as well as which caddies were
// found.
QStringList numbersIn(const MemGridModel& m)
{
    QStringList out;
    for (int r = 0; r < m.rowCount(); ++r)
        out << m.cell(r, S::colCadyNo);
    return out;
}

} // namespace

// Tests of the form against a database that init() sets up before each test function and each data
// row. The usual path is addCaddy() to store a caddie through the procedure, open() to show the
// form and search, typing into its edits, then save(). The outcome is read in three places: the
// boxes save() returns, the parameters m_rec recorded and the rows in HE010MS.
class TestHdi010 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void init();
    void cleanup();

    void createdWithColumnsAndCodes();
    void newCaddyOnTheDemoShownWholeAfterTheReload();
    void numberSearchedAnywhere_data();
    void numberSearchedAnywhere();
    void storedCaddyShownAndSentUnchanged();
    void emptyNameRefused();
    void blankRowLeftIsDropped();
    void lastCaddyDeletedLeavesOneEmptyRow();
    void failedSaveLeavesEverything_data();
    void failedSaveLeavesEverything();
    void addressOneShownOnly();
    void changeLogWindowShowsThePersonalDataWhole();
    void withoutAFittingKeyNothingProtectedChanges_data();
    void withoutAFittingKeyNothingProtectedChanges();

private:
    EditorCase m_case;
    // Records the parameters of each call to the procedure and can also make a chosen call fail.
    // It lives as long as the test object, so calls have to be cleared wherever a test counts
    // them.
    ProcRecorder m_rec{kProc};
    // Dereferences the case's pointer, so it may be used only after init() has started the case.
    TestDb& db() { return *m_case.db; }

    std::unique_ptr<S> open(const QString& text = QString());
    void search(S& f, const QString& text);
    QStringList save(S& f);
    // A stored caddie through the procedure itself (empty number: numbered).
    void addCaddy(const QString& no, const QString& name, const Params& more = {});
};

// The case must be started first, since db() reaches into it. The test name is wrapped in a
// QByteArray so that the text is compared and not two pointers.
void TestHdi010::init()
{
    m_case.start();
    m_case.standIn(m_rec);
    // the demo test builds its own database
    if (QByteArray(QTest::currentTestFunction()) != "newCaddyOnTheDemoShownWholeAfterTheReload") {
        // The key has to be set before a test calls addCaddy(), because the procedure stores the
        // personal fields protected with it.
        db().setSetting("PROTECT_KEY", "golf-test-key");
        addCodes(db());
    }
}

void TestHdi010::cleanup()
{
    m_case.cleanup();
}

// With no text the search finds every caddie. The caller owns the form, which goes away at the end
// of the test.
std::unique_ptr<S> TestHdi010::open(const QString& text)
{
    std::unique_ptr<S> f = shownForm<S>();
    search(*f, text);
    return f;
}

void TestHdi010::search(S& f, const QString& text)
{
    searchFor(f, [&] { f.edtCadyNo->setText(text); });
}

// Saves by F2 and returns the boxes that came, each with its kind in front, as in "error:" plus
// the text. An empty list means that no such box appeared.
QStringList TestHdi010::save(S& f)
{
    return saveBoxes([&] { QTest::keyClick(&f, Qt::Key_F2); });
}

void TestHdi010::addCaddy(const QString& no, const QString& name, const Params& more)
{
    StoredProc p(&db().dm());
    p.setProcName(kProc);
    // With an empty number the procedure picks one: 10001 in an empty table, 00002 when 00001 is
    // the only caddie, 00023 after the demo's 00022.
    p.setParam(QStringLiteral("ACADY_NO"), no);
    p.setParam(QStringLiteral("ACADY_NAME"), name);
    p.setParam(QStringLiteral("AJAEJIK_GUBUN"), QStringLiteral("C"));
    for (auto it = more.begin(); it != more.end(); ++it)
        p.setParam(it.key(), it.value());
    p.setParam(QStringLiteral("AU_EMP_NO"), QStringLiteral("SEED"));
    p.setParam(QStringLiteral("AU_IP"), QStringLiteral("10.0.0.1"));
    // The status tells the procedure what to do with the row: "2" stores a new one, "1" changes
    // one and "3" deletes one.
    p.setParam(QStringLiteral("AEDITSTATUS"), QStringLiteral("2"));
    p.exec();
    // Seeding passes through the recorder too. Without this, m_rec.sent() would list the seed's
    // values beside those sent by the form.
    m_rec.calls.clear();
}

// ---- creation ---------------------------------------------------------------------

void TestHdi010::createdWithColumnsAndCodes()
{
    const auto f = open();
    QCOMPARE(f->objectName(), QStringLiteral("frmHDI010"));
    QCOMPARE(f->windowTitle(), QStringLiteral("캐디신상 등록"));
    QCOMPARE(f->lblCadyNo->text(), QStringLiteral("캐디번호"));
    // Numbers have five digits, so the box holds only part of one; the search matches that part at
    // any position.
    QCOMPARE(f->edtCadyNo->maxLength(), 4);
    QCOMPARE(f->grpBasic->title(), QStringLiteral(" 1. 기본사항"));
    QCOMPARE(f->lblAcctNote->text(), QStringLiteral("(계좌번호 입력시 \"-\" 입력)"));

    // the 44 columns in the order of the procedure's parameters, then TEMP
    const MemGridModel* mem = f->rgrGrid->memModel();
    QStringList fields;
    // Indexes 0 to 43 are the table's columns. kColumnCount itself is the index of TEMP, which is
    // why the loop stops before it.
    for (int c = 0; c < S::kColumnCount; ++c)
        fields << mem->column(c).field;
    QCOMPARE(fields.size(), 44);
    QCOMPARE(fields.first(), QStringLiteral("CADY_NO"));
    QCOMPARE(fields.mid(20, 5), (QStringList{"HOME_ZIP_CODE", "HOME_ADDR1", "HOME_ADDR2", "TEL_NO", "MOBILE_NO"}));
    QCOMPARE(fields.last(), QStringLiteral("CHIME"));
    QCOMPARE(mem->column(S::kColumnCount).field, QStringLiteral("TEMP"));
    QCOMPARE(mem->column(S::colEyesightLeft).title, QStringLiteral("시력(좌)"));

    // every column has its control in the body
    QList<int> bound;
    for (QWidget* w : f->panBody->findChildren<QWidget*>()) {
        // Widgets without a column, such as labels, give a negative number. Columns are counted
        // once each, as more than one widget may report the same one.
        const int c = f->BoundColumn(w);
        if (c >= 0 && !bound.contains(c))
            bound << c;
    }
    QCOMPARE(bound.size(), 44);

    // each combo with its head's codes, its column with the same lists
    const QList<std::pair<RgCodeCombo*, QStringList>> combos{
        {f->cboBirthDay, {"1", "2"}},     {f->cboBankCode, {"004", "011"}}, {f->cboJaejik, {"C", "H"}},
        {f->cboGisuk, {"01", "02"}},      {f->cboChulArea, {"01", "02"}},   {f->cboSkillGd, {"1", "2", "3"}},
        {f->cboCady, {"01", "02"}},       {f->cboParentStat, {"01", "02"}}, {f->cboParentJob, {"01", "02"}},
        {f->cboWinterWork, {"01", "02"}}, {f->cboWeddingYn, {"01", "02"}},  {f->cboEngLevel, {"1", "2", "3"}},
        {f->cboJapLevel, {"1", "2", "3"}},
    };
    // The edit takes its names from the combo and the list from the column's own lists. If the two
    // differed, one code would show under two names.
    for (const auto& [combo, codes] : combos) {
        QCOMPARE(combo->values(), codes);
        const ColumnSpec& column = mem->column(f->BoundColumn(combo));
        QVERIFY2(column.isPickList(), qPrintable(combo->objectName()));
        QCOMPARE(column.values, combo->values());
        QCOMPARE(column.items, combo->items());
    }
    // Trimmed, so that the check does not depend on blanks around the name.
    QCOMPARE(f->cboBankCode->items().value(1).trimmed(), QStringLiteral("농협은행"));
}

// ---- the demo ---------------------------------------------------------------------

// On the demo's 22 caddies a new one is numbered "00023" by the procedure;
// after the reload it is current, its identity, account and mobile shown as
// typed, while HE010MS holds none of them readable.
void TestHdi010::newCaddyOnTheDemoShownWholeAfterTheReload()
{
    {
        // The inner block drops this connection handle before the form opens.
        QSqlDatabase conn = db().dm().connection();
        resort_db::DemoOptions options;
        // A fixed day keeps the demo's data independent of the day the test runs.
        options.today = QDate(2026, 5, 6);
        QString error;
        QVERIFY2(resort_db::buildDemo(conn, options, &error), qPrintable(error));
    }
    const auto f = open();
    const MemGridModel* mem = f->rgrGrid->memModel();
    QCOMPARE(mem->rowCount(), 22);
    QCOMPARE(mem->cell(21, S::colCadyNo), QStringLiteral("00022"));

    QTest::keyClick(f.get(), Qt::Key_F4);
    QCOMPARE(mem->rowCount(), 23);
    type(f->edtCadyName, QStringLiteral("한가람"));
    type(f->mdtLossIdNo, QStringLiteral("9001012345678"));
    type(f->edtAcctNo, QStringLiteral("1002-300131"));
    type(f->edtMobileNo, QStringLiteral("01012345678"));
    QCOMPARE(save(*f), QStringList{});

    QCOMPARE(m_rec.sent("AEDITSTATUS"), QStringList{"2"});
    // The form sends no number of its own for a new row; it learns 00023 only from the reload
    // after the save.
    QCOMPARE(m_rec.sent("ACADY_NO"), QStringList{""});
    QCOMPARE(m_rec.sent("AID_NO"), QStringList{"9001012345678"});
    QCOMPARE(m_rec.sent("AACCT_NO"), QStringList{"1002-300131"});
    QCOMPARE(m_rec.sent("AMOBILE_NO"), QStringList{"01012345678"});

    QCOMPARE(mem->rowCount(), 23);
    // Rows count from 0, so 22 is the 23rd row. The reload has to find the new caddie by a number
    // the form did not know before.
    QCOMPARE(f->rgrGrid->currentRow(), 22);
    QCOMPARE(f->wlbCadyNo->text(), QStringLiteral("00023"));
    QCOMPARE(f->edtCadyName->text(), QStringLiteral("한가람"));
    // value() gives the bare 13 digits that are sent, while editText() gives the display form with
    // the hyphen after the sixth.
    QCOMPARE(f->mdtLossIdNo->value(), QStringLiteral("9001012345678"));
    QCOMPARE(f->mdtLossIdNo->editText(), QStringLiteral("900101-2345678"));
    QCOMPARE(f->edtAcctNo->text(), QStringLiteral("1002-300131"));
    QCOMPARE(f->edtMobileNo->text(), QStringLiteral("01012345678"));
    // the list shows it whole too, in its edit's form
    QCOMPARE(shown(f->rgrGrid, 22, S::colIdNo), QStringLiteral("900101-2345678"));
    QCOMPARE(shown(f->rgrGrid, 22, S::colAcctNo), QStringLiteral("1002-300131"));
    QVERIFY(!f->HasUnsavedChanges());

    // Every column of every row is searched, so a readable copy left in some other column would
    // fail as well.
    for (const QString& row : wholeTable(db()))
        for (const char* plain : {"9001012345678", "1002-300131", "01012345678"})
            QVERIFY2(!row.contains(QLatin1String(plain)), qPrintable(row));
    QCOMPARE(caddies(db()).last(), QStringLiteral("00023|한가람|9001012345678|1002-300131|01012345678|"));
}

// ---- search -----------------------------------------------------------------------

void TestHdi010::numberSearchedAnywhere_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("nothing typed: every caddie") << "" << QStringList{"00012", "10201", "13579", "20001"};
    QTest::newRow("at the start, in the middle, at the end") << "2" << QStringList{"00012", "10201", "20001"};
    // "01" lies inside 00012 and at the end of 10201 and 20001; 13579 does not contain it.
    QTest::newRow("two digits anywhere") << "01" << QStringList{"00012", "10201", "20001"};
    QTest::newRow("at the end only") << "79" << QStringList{"13579"};
}

void TestHdi010::numberSearchedAnywhere()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, found);
    // Stored out of order on purpose, so that the sorted result cannot come from the order of
    // insertion.
    for (const char* no : {"20001", "10201", "00012", "13579"})
        addCaddy(QString::fromLatin1(no), QStringLiteral("캐디") + QLatin1String(no));
    const auto f = open(typed);
    QCOMPARE(numbersIn(*f->rgrGrid->memModel()), found);
    // After a search the first caddie found is the current one, and the edits show that row.
    QCOMPARE(f->wlbCadyNo->text(), found.first());
    QCOMPARE(f->edtCadyName->text(), QStringLiteral("캐디") + found.first());
}

// A stored caddie: codes shown by name, numbers in their edits; a change
// of the team sends every column back as it was read, the number kept.
void TestHdi010::storedCaddyShownAndSentUnchanged()
{
    addCaddy(QString(), QStringLiteral("김유나"),
             {{"ABANK_CODE", "011"}, {"ASKILL_GD", "2"}, {"AHEIGHT", "165"}, {"AEYESIGHT_LEFT", "1.2"},
              {"AEYESIGHT_RIGHT", "0.8"}, {"ABIRTHDAY", "19900101"}, {"AHOME_ADDR1", "강원도 평창군"},
              {"ACAREER", "골프장 2년\n리조트 1년"}, {"ATEL_NO", "033-330-1234"}, {"ATEAM", "1조"}});
    const auto f = open();
    QCOMPARE(f->wlbCadyNo->text(), QStringLiteral("10001"));
    QCOMPARE(f->cboBankCode->currentText().trimmed(), QStringLiteral("농협은행"));
    QCOMPARE(shown(f->rgrGrid, 0, S::colBankCode).trimmed(), QStringLiteral("농협은행"));
    QCOMPARE(f->cboSkillGd->value(), QStringLiteral("2"));
    QCOMPARE(f->wneHeight->value(), 165);
    // Compared as text, which avoids testing floating-point values for equality.
    QCOMPARE(f->wneEyesightLeft->valueText(), QStringLiteral("1.2"));
    QCOMPARE(f->wneEyesightRight->valueText(), QStringLiteral("0.8"));
    QCOMPARE(f->mdtBirthDay->editText(), QStringLiteral("1990-01-01"));
    QCOMPARE(f->edtHomeAddr1->text(), QStringLiteral("강원도 평창군"));
    QCOMPARE(f->edtTelNo->text(), QStringLiteral("033-330-1234"));
    // stored with CR LF, shown one line each
    QCOMPARE(f->memCareer->toPlainText(), QStringLiteral("골프장 2년\n리조트 1년"));

    // Only the team is typed, yet the save sends the other columns too. Any of them sent empty or
    // reformatted would overwrite good data, hence the checks on what was sent.
    type(f->edtTeam, QStringLiteral("3조"));
    QCOMPARE(save(*f), QStringList{});
    QCOMPARE(m_rec.sent("AEDITSTATUS"), QStringList{"1"});
    QCOMPARE(m_rec.sent("ACADY_NO"), QStringList{"10001"});
    QCOMPARE(m_rec.sent("ABANK_CODE"), QStringList{"011"});
    QCOMPARE(m_rec.sent("AEYESIGHT_LEFT"), QStringList{"1.2"});
    QCOMPARE(m_rec.sent("AHOME_ADDR1"), QStringList{"강원도 평창군"});
    QCOMPARE(m_rec.sent("ATEL_NO"), QStringList{"033-330-1234"});
    // The form's own user, not the SEED that addCaddy() passes, so this call surely came from the
    // form.
    QCOMPARE(m_rec.sent("AU_EMP_NO"), QStringList{"G1001"});
    QCOMPARE(db().scalar("SELECT TEAM FROM HE010MS"), QStringLiteral("3조"));
    QCOMPARE(db().scalar("SELECT EYESIGHT_RIGHT FROM HE010MS"), QStringLiteral("0.8"));
    QCOMPARE(db().scalar("SELECT FN_ZA010MS_04(HOME_ADDR1) FROM HE010MS"), QStringLiteral("강원도 평창군"));

    // a third line typed: the memo stops at the column's 120 characters
    f->memCareer->setFocus();
    // insertPlainText writes at the cursor, so the cursor must first go behind the stored text.
    f->memCareer->moveCursor(QTextCursor::End);
    f->memCareer->insertPlainText(QStringLiteral("\n") + QString(130, u'가'));
    // The stored text counts 13 characters with its line break, and the new break makes 14, so 106
    // of the 130 typed characters fit.
    QCOMPARE(f->memCareer->toPlainText().size(), 120);
    QCOMPARE(f->rgrGrid->memModel()->cell(0, S::colCareer), f->memCareer->toPlainText());
    QCOMPARE(save(*f), QStringList{});
    // Each line break is two characters in the table and one in the memo: 6+2+6+2+2 gives 18 here,
    // 6+1+6+1+2 gives 16 below.
    QCOMPARE(db().scalar("SELECT CAREER FROM HE010MS").left(18), QStringLiteral("골프장 2년\r\n리조트 1년\r\n가가"));
    QCOMPARE(f->memCareer->toPlainText().left(16), QStringLiteral("골프장 2년\n리조트 1년\n가가"));
}

// ---- refusals and rows --------------------------------------------------------------

// A new caddie typed without a name: the procedure's refusal after the save
// text, nothing stored, the row kept as typed.
void TestHdi010::emptyNameRefused()
{
    addCaddy(QString(), QStringLiteral("김유나"));
    const auto f = open();
    QTest::keyClick(f.get(), Qt::Key_F4);
    // An entry other than the name keeps the row from being blank. A blank row would be dropped
    // and the procedure never asked.
    type(f->edtAcctNo, QStringLiteral("1002-300131"));
    const QStringList before = wholeTable(db());
    QCOMPARE(save(*f), QStringList{"error:" + kSaveFailed + kNoName});
    QCOMPARE(m_rec.sent("AEDITSTATUS"), QStringList{"2"});
    QCOMPARE(wholeTable(db()), before);
    QCOMPARE(f->rgrGrid->memModel()->rowCount(), 2);
    QCOMPARE(f->edtAcctNo->text(), QStringLiteral("1002-300131"));
    QVERIFY(f->HasUnsavedChanges());
}

// F4 twice adds one row; moving back drops it unlogged; saving sends nothing.
void TestHdi010::blankRowLeftIsDropped()
{
    addCaddy(QString(), QStringLiteral("김유나"));
    const auto f = open();
    const MemGridModel* mem = f->rgrGrid->memModel();
    QTest::keyClick(f.get(), Qt::Key_F4);
    // The current row is still blank, so the second F4 adds nothing.
    QTest::keyClick(f.get(), Qt::Key_F4);
    QCOMPARE(mem->rowCount(), 2);
    QCOMPARE(f->wlbCadyNo->text(), QString());
    f->sbtPrior->click();
    QCOMPARE(mem->rowCount(), 1);
    QCOMPARE(f->ChangeLog->rowCount(), 0);
    QCOMPARE(f->edtCadyName->text(), QStringLiteral("김유나"));
    QCOMPARE(save(*f), QStringList{});
    // The dropped row left no log entry, and with an empty log the save makes no call at all.
    QVERIFY(m_rec.calls.isEmpty());
}

// The only caddie deleted and saved: one "3", an empty table, one empty row
// ready for input; F2 then sends nothing.
void TestHdi010::lastCaddyDeletedLeavesOneEmptyRow()
{
    addCaddy(QString(), QStringLiteral("김유나"));
    const auto f = open();
    {
        // The block ends this script before save() brings in its own handling of boxes.
        ScriptScope script;
        script->expectYesNo(kDeleteQuestion, true);
        QTest::keyClick(f.get(), Qt::Key_F9);
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    QCOMPARE(save(*f), QStringList{});
    QCOMPARE(m_rec.sent("AEDITSTATUS"), QStringList{"3"});
    QCOMPARE(m_rec.sent("ACADY_NO"), QStringList{"10001"});
    QCOMPARE(db().count("HE010MS"), 0);
    const MemGridModel* mem = f->rgrGrid->memModel();
    QCOMPARE(mem->rowCount(), 1);
    // The form keeps one row so that the edits have something to write to. Being blank, it does
    // not count as an unsaved change.
    QVERIFY(f->IsBlankRow(0));
    QCOMPARE(f->edtCadyName->text(), QString());
    QCOMPARE(f->wlbCadyNo->text(), QString());
    QVERIFY(f->edtCadyName->isEnabled());
    QVERIFY(!f->HasUnsavedChanges());

    // Forgets the delete's call, so that the check below sees only what the second F2 sends.
    m_rec.calls.clear();
    QCOMPARE(save(*f), QStringList{});
    QVERIFY(m_rec.calls.isEmpty());
    QCOMPARE(db().count("HE010MS"), 0);
    QCOMPARE(mem->rowCount(), 1);
}

// ---- a failed save ------------------------------------------------------------------

void TestHdi010::failedSaveLeavesEverything_data()
{
    addFailurePoints();
}

// One changed caddie and two new ones: nothing stored, the box once with the
// text after the rollback, the grid and the log as typed; the retry sends
// each call once.
void TestHdi010::failedSaveLeavesEverything()
{
    // Both columns come from addFailurePoints(). Either the call numbered failAt fails, or all
    // three calls pass and the commit is refused.
    QFETCH(int, failAt);
    QFETCH(bool, atCommit);
    addCaddy(QStringLiteral("00001"), QStringLiteral("김유나"));
    if (atCommit) {
        // Returns an empty text when the check was added, otherwise the reason why not.
        const QString refused = addCommitCheck(db());
        QVERIFY2(refused.isEmpty(), qPrintable(refused));
    }
    const QStringList before = wholeTable(db());
    const auto f = open();
    type(f->edtTeam, QStringLiteral("2조"));
    QTest::keyClick(f.get(), Qt::Key_F4);
    type(f->edtCadyName, QStringLiteral("이서아"));
    type(f->edtMobileNo, QStringLiteral("01022223333"));
    QTest::keyClick(f.get(), Qt::Key_F4);
    type(f->edtCadyName, QStringLiteral("박하린"));
    type(f->mdtLossIdNo, QStringLiteral("9202022345678"));
    f->sbtFirst->click();   // the last new row posted
    // Taken only after the move to the first row, because posting the last new row changes the
    // log. A snapshot taken earlier would differ without any fault in the save.
    const auto rowsBefore = snapshot(*f->rgrGrid->memModel());
    const auto logBefore = snapshot(*f->ChangeLog);
    QCOMPARE(rowsBefore.size(), 3);

    m_rec.failAt = failAt;
    if (atCommit)
        m_rec.after = orphanAtCommit();
    // Starts as true so that the test also fails if the error hook never ran.
    bool openAtBox = true;
    QStringList tableAtBox;
    {
        WatchedScope script;
        script->expectYesNo(kSaveQuestion, true);
        // Errors are allowed and not expected by text, because the commit's message comes from the
        // database; the checks after the click look at count and wording.
        script->allow(QStringLiteral("error"));
        // what the database holds while the box is up
        script->onError = [&] {
            // The transaction must be over before the box waits for the user, or it would stay
            // open for as long as nobody answers.
            openAtBox = frmZZD000()->inTransaction();
            tableAtBox = wholeTable(db());
        };
        f->bbtSave->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
        const QStringList errors = script->texts(QStringLiteral("error"));
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].startsWith(kSaveFailed), qPrintable(errors[0]));
        const QString text = errors[0].mid(kSaveFailed.size());
        QVERIFY(!text.isEmpty());
        // The save text may stand only once, at the front; a second copy would mean that two
        // layers had both added it.
        QVERIFY2(!text.contains(kSaveFailed), qPrintable(errors[0]));
        if (!atCommit)
            QCOMPARE(text, kFailText);
        QCOMPARE(errors[0].count(text), 1);
    }
    QVERIFY(!openAtBox);
    QCOMPARE(tableAtBox, before);
    // Sending stops at the failing call: with failAt 2 the first call passed, the second failed
    // and the third was not made. A refused commit comes after all three.
    QCOMPARE(m_rec.calls.size(), atCommit ? 3 : failAt);
    QCOMPARE(wholeTable(db()), before);
    // A wait cursor set for the save must be gone after a failure too.
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    QCOMPARE(snapshot(*f->rgrGrid->memModel()), rowsBefore);
    QCOMPARE(snapshot(*f->ChangeLog), logBefore);
    QVERIFY(f->HasUnsavedChanges());

    // Takes away the planned failure along with the recorded calls, so the retry can go through.
    m_rec.reset();
    QCOMPARE(save(*f), QStringList{});
    QCOMPARE(m_rec.sent("AEDITSTATUS"), (QStringList{"1", "2", "2"}));
    QCOMPARE(m_rec.sent("ACADY_NAME"), (QStringList{"김유나", "이서아", "박하린"}));
    // The new caddies become 00002 and 00003, so the rolled-back attempt used up no numbers.
    QCOMPARE(caddies(db()), (QStringList{"00001|김유나||||2조", "00002|이서아|||01022223333|",
                                         "00003|박하린|9202022345678|||"}));
    QCOMPARE(f->rgrGrid->memModel()->rowCount(), 3);
    QVERIFY(!f->HasUnsavedChanges());
}

// ---- the body -----------------------------------------------------------------------

// Address lines 1 show what is stored and take no typing nor a tab stop;
// lines 2 are typed.
void TestHdi010::addressOneShownOnly()
{
    addCaddy(QString(), QStringLiteral("김유나"),
             {{"AHOME_ADDR1", "강원도 평창군"}, {"APARENT_ADDR1", "경기도 성남시"}, {"AHOME_ADDR2", "하늬빌라"}});
    const auto f = open();
    for (QLineEdit* e : {f->edtHomeAddr1, f->edtParentAddr1}) {
        QVERIFY2(e->isReadOnly(), qPrintable(e->objectName()));
        // Read-only alone would still let Tab stop at the edit, so the focus policy is checked
        // separately.
        QVERIFY2(!(e->focusPolicy() & Qt::TabFocus), qPrintable(e->objectName()));
    }
    type(f->edtHomeAddr1, QStringLiteral("바뀜"));
    type(f->edtParentAddr1, QStringLiteral("바뀜"));
    QCOMPARE(f->edtHomeAddr1->text(), QStringLiteral("강원도 평창군"));
    QCOMPARE(f->edtParentAddr1->text(), QStringLiteral("경기도 성남시"));
    QVERIFY(!f->HasUnsavedChanges());

    for (QLineEdit* e : {f->edtHomeAddr2, f->edtParentAddr2})
        QVERIFY2(!e->isReadOnly() && (e->focusPolicy() & Qt::TabFocus), qPrintable(e->objectName()));
    type(f->edtHomeAddr2, QStringLiteral("하늬빌라 203호"));
    type(f->edtParentAddr2, QStringLiteral("분당구 1번지"));
    QCOMPARE(f->rgrGrid->memModel()->cell(0, S::colHomeAddr2), QStringLiteral("하늬빌라 203호"));
    QCOMPARE(save(*f), QStringList{});
    // The line cannot be typed, but it is still sent with its stored value, so saving another
    // field does not empty it.
    QCOMPARE(m_rec.sent("AHOME_ADDR1"), QStringList{"강원도 평창군"});
    QCOMPARE(db().scalar("SELECT FN_ZA010MS_04(HOME_ADDR2) FROM HE010MS"), QStringLiteral("하늬빌라 203호"));
    // Read directly, without FN_ZA010MS_04: the parent's address is stored readable, unlike the
    // caddie's own.
    QCOMPARE(db().scalar("SELECT PARENT_ADDR2 FROM HE010MS"), QStringLiteral("분당구 1번지"));
}

// Ctrl+F2 lists the logged row with its identity and account whole.
void TestHdi010::changeLogWindowShowsThePersonalDataWhole()
{
    addCaddy(QString(), QStringLiteral("김유나"), {{"AID_NO", "9001012345678"}, {"AACCT_NO", "1002-300131"}});
    // The second caddie gives the Next button a row to move to; leaving the first row is what
    // posts its change.
    addCaddy(QString(), QStringLiteral("이서아"));
    const auto f = open();
    type(f->edtTeam, QStringLiteral("2조"));
    f->sbtNext->click();   // posted and logged
    QCOMPARE(f->ChangeLog->rowCount(), 1);
    QStringList cells;
    {
        ScriptScope script;
        // The cast relies on the dialog's name alone. The cells are copied out here because the
        // window is gone once the key click returns.
        script->onDialog(QStringLiteral("frmHZH999"), [&](QDialog& d) {
            auto* w = static_cast<TfrmHZH999*>(&d);
            const MemGridModel* log = w->rgrGrid->memModel();
            for (int c = 0; c < log->columnCount(); ++c)
                cells << shown(w->rgrGrid, 0, c);
            return 0;
        });
        QTest::keyClick(f.get(), Qt::Key_F2, Qt::ControlModifier);
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    // The log keeps the grid's column order, so the same column constants apply. Its identity
    // shows bare digits, without the hyphen seen in the form's list.
    QCOMPARE(cells.value(S::colCadyNo), QStringLiteral("10001"));
    QCOMPARE(cells.value(S::colIdNo), QStringLiteral("9001012345678"));
    QCOMPARE(cells.value(S::colAcctNo), QStringLiteral("1002-300131"));
    QCOMPARE(cells.value(S::colTeam), QStringLiteral("2조"));
    // The last column holds the edit status, "1" for a changed row.
    QCOMPARE(cells.last(), QStringLiteral("1"));
}

void TestHdi010::withoutAFittingKeyNothingProtectedChanges_data()
{
    QTest::addColumn<QString>("key");   // the desk's key after the caddie was stored
    QTest::newRow("another database's key") << "another-database-key";
    QTest::newRow("no key") << "";
}

// Caddie 00001 with a key that does not fit (or none): the personal fields
// empty and taking nothing, only the team changed and saved; the stored
// identity, account and phone stay as they are.
void TestHdi010::withoutAFittingKeyNothingProtectedChanges()
{
    QFETCH(QString, key);
    addCaddy(QStringLiteral("00001"), QStringLiteral("김유나"),
             {{"AID_NO", "9001012345678"}, {"AACCT_NO", "1002-300131"}, {"AMOBILE_NO", "01071234567"},
              {"ATEL_NO", "033-330-1234"}, {"ATEAM", "1조"}});
    QSqlDatabase conn = db().dm().connection();
    // The check must be recorded while the right key is still set; it is what a later key is
    // measured against.
    QCOMPARE(int(resort_db::recordProtectKeyCheck(conn)), int(resort_db::KeyFit::Fits));
    const QString personal = QStringLiteral("SELECT ID_NO, ACCT_NO, MOBILE_NO, TEL_NO FROM HE010MS WHERE CADY_NO = '00001'");
    const QStringList stored = rowsOf(db(), personal);
    // Makes sure the identity really is stored protected, since otherwise the comparison at the
    // end would prove little.
    QVERIFY(stored.value(0).startsWith("E1:"));
    // Changed before the form opens, so the form reads the row with the unfitting key from the
    // start.
    db().setSetting("PROTECT_KEY", key);

    const auto f = open();
    // The list's type is spelled out because its members have different pointer types, from which
    // none could be deduced.
    for (QLineEdit* e : std::initializer_list<QLineEdit*>{f->mdtLossIdNo, f->edtAcctNo, f->edtMobileNo, f->edtTelNo,
                                                         f->edtHomeAddr1, f->edtHomeAddr2}) {
        // A mask edit may show its separators even when empty, so hyphens and blanks are removed
        // first.
        QVERIFY2(e->text().remove(u'-').trimmed().isEmpty(), qPrintable(e->objectName() + ": " + e->text()));
        QVERIFY2(e->isReadOnly(), qPrintable(e->objectName()));
    }
    type(f->edtTeam, QStringLiteral("3조"));
    QCOMPARE(save(*f), QStringList{});
    QCOMPARE(db().scalar("SELECT TEAM FROM HE010MS WHERE CADY_NO = '00001'"), QStringLiteral("3조"));
    // The raw stored text is compared, not the readable one, so even writing the same values again
    // in a new protected form would show up.
    QCOMPARE(rowsOf(db(), personal), stored);
}

// Supplies main() with the application object. The .moc include after it is needed because a class
// with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(TestHdi010)
#include "tst_hdi010.moc"
