// Two prepaid-settlement desks, two processes on one database and one
// stand-in terminal, both with the same team on the screen: the first to
// pay stores its prepayment; the second is refused by the prepayment rows
// ("이미 선불정산된 락카번호입니다. 다시 조회하십시오."), stores nothing and has
// its own card taken back at the terminal, the first desk's card staying live.
#include "GolfQueries.h"
#include "GolfRuntime.h"
#include "HZF000.h"
#include "HZH090.h"
#include "payment/tests/support/CardTerminalFixture.h"
#include "payment/tests/support/PayFrame.h"
#include "rg/RgNumEdit.h"
#include "support/DeskProcess.h"
#include "support/StandIns.h"
#include "support/TestDesk.h"
#include "support/hai020_desk_lines.h"
#include "support/hai020_fixture.h"
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>

using namespace hai020;
using namespace cardtest;
using namespace paytest;

namespace {

using G = TfrmHAI020;

const QString kDesk = QStringLiteral(GOLF_HAI020_DESK);
const QString kRefused = QStringLiteral("자료를 저장하지 못했습니다.\r\r에러내용:\r"
                                        "이미 선불정산된 락카번호입니다. 다시 조회하십시오.");

} // namespace

class TestHai020Desks : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(QFile::exists(standInProgram()), qPrintable(standInProgram() + QStringLiteral(" is not built")));
        installFontSubstitutions();
        standins::registerAll();
    }
    void secondDeskRefusedAndItsCardTakenBack_data();
    void secondDeskRefusedAndItsCardTakenBack();
};

void TestHai020Desks::secondDeskRefusedAndItsCardTakenBack_data()
{
    QTest::addColumn<bool>("thisDeskFirst");
    QTest::newRow("the other desk second") << true;
    QTest::newRow("this desk second") << false;
}

void TestHai020Desks::secondDeskRefusedAndItsCardTakenBack()
{
    QFETCH(bool, thisDeskFirst);
    Clerk clerk;
    TestDb& db = *clerk.db;
    db.setSetting(QStringLiteral("PROTECT_KEY"), QStringLiteral("desk-key"));
    Till till;
    QVERIFY(till.terminal->port() > 0);
    const auto cleanup = qScopeGuard([] { qunsetenv("GOLF_HAI020_DESK_FOLDER"); });
    qputenv("GOLF_HAI020_DESK_FOLDER", till.folder.path().toUtf8());

    // both desks show the team of 301, nothing stored
    std::unique_ptr<TfrmHAI020> f(openScreen());
    {
        ScriptScope script;
        search(*f, "301");
        QVERIFY2(script->verify(), qPrintable(script->problems()));
    }
    const QString fresh = QStringLiteral("301:1:N:,302:1:N:,303:1:N:");
    QCOMPARE(rowsText(*f), fresh);
    const TfrmHAI020::Rows grid = f->GridRows();
    DeskProcess other(kDesk, db, QStringLiteral("desk 2"));
    other.send(QStringLiteral("load"), {kDay, "301", "0"});
    DeskProcess::Result r = other.result();
    QVERIFY2(r.saved, qPrintable(r.text));
    QCOMPARE(r.text, fresh);

    // this desk pays 301's share with one card
    QString mine;
    QStringList boxes;
    const auto payHere = [&] {
        ScriptScope script;
        for (const char* kind : {"info", "error"})
            script->allow(QString::fromLatin1(kind));
        script->onDialog("frmHZH090", [&](QDialog& dlg) { return payWholeByCard(dlg, mine); });
        f->rgrGrid->setCurrentCell(0, G::colLockerNo);
        f->bbtIpgum->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
        boxes = script->texts(QStringLiteral("error"));
    };
    QString theirs;
    const auto payThere = [&] {
        other.send(QStringLiteral("pay"), {"0", "card"});
        r = other.result();
    };

    if (thisDeskFirst) {
        payHere();
        QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join(u'|')));
        QCOMPARE(rowsText(*f), QStringLiteral("301:1:Y:1,302:1:N:1,303:1:N:1"));
        payThere();
        QVERIFY(!r.saved);
        QVERIFY2(r.text.split(u'\n').contains(kRefused), qPrintable(r.text));
    } else {
        payThere();
        QVERIFY2(r.saved, qPrintable(r.text));
        const QStringList words = r.text.split(u' ');
        QCOMPARE(words.value(0), QStringLiteral("301:1:Y:1,302:1:N:1,303:1:N:1"));
        theirs = words.value(1);
        payHere();
        QCOMPARE(boxes.value(0), kRefused);
        QCOMPARE(f->GridRows(), grid);
        QVERIFY(!f->bbtPayCancel->isEnabled());
    }

    // one prepayment, the first desk's; its card alone is live on the bill
    const QString firstEmp = thisDeskFirst ? kEmp : QStringLiteral("DESK2");
    QCOMPARE(db.count("HA060MS"), 3);
    QCOMPARE(db.count("HA060MS", "PAY_NO = 1 AND U_EMP_NO = :E", {{"E", firstEmp}}), 3);
    QCOMPARE(db.count("HA040MS"), 1);
    QCOMPARE(db.scalar("SELECT PAY_AMT FROM HA040MS WHERE LOCKER_NO = '301'").toLongLong(), 190000);
    QCOMPARE(db.count("IA030MS", "BILL_NO = '3011P' AND SALE_AMT > 0"), 2);
    QCOMPARE(GetCardApprovalCount(kDay, "301", "1", "P"), 1);
    const QHash<QString, QChar> states = till.journal();
    QCOMPARE(states.size(), 3);   // two approvals and the take-back of the second
    const QString first = thisDeskFirst ? mine : theirs;
    QVERIFY(!first.isEmpty());
    QCOMPARE(states.value(first), QChar(u'L'));
    QCOMPARE(std::count(states.begin(), states.end(), QChar(u'C')), 1);
    QCOMPARE(db.scalar("SELECT AGREE_NO FROM IA030MS WHERE BILL_NO = '3011P' AND SALE_AMT > 0"
                       " AND AGREE_NO NOT IN (SELECT ORG_AGREE_NO FROM IA030MS WHERE SALE_AMT < 0)"),
             first);

    // a new search of the refused desk shows the stored prepayment
    const QString stored = QStringLiteral("301:1:Y:1,302:1:N:1,303:1:N:1");
    if (thisDeskFirst) {
        other.send(QStringLiteral("load"), {kDay, "302", "0"});
        r = other.result();
        QVERIFY2(r.saved, qPrintable(r.text));
        QCOMPARE(r.text, stored);
    } else {
        ScriptScope script;
        f->bbtCancel->click();
        search(*f, "302");
        QCOMPARE(rowsText(*f), stored);
    }
    other.send(QStringLiteral("close"), {});
    QVERIFY(other.result().saved);
}

QTEST_MAIN(TestHai020Desks)
#include "tst_hai020_desks.moc"
