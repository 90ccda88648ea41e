#include "FormSupport.h"
#include "Runtime.h"
#include "ZZI010.h"
#include "ZZMain.h"
#include "support/MenuFixture.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// A real input screen on a tab of the real main window.
class TfrmTSI020 : public TfrmZZI010 {
    Q_OBJECT
public:
    TfrmTSI020()
    {
        auto* search = new QFrame(this);
        search->setObjectName(QStringLiteral("panSearch"));
        auto* l = new QHBoxLayout(search);
        edtKey = new QLineEdit(search);
        edtKey->setObjectName(QStringLiteral("edtKey"));
        l->addWidget(edtKey);
    }
    QLineEdit* edtKey;
};

class HostMain : public TfrmZZMain {
    Q_OBJECT
public:
    QWidget* createProgram(const QString& code) override
    {
        return code.startsWith(QLatin1String("P0")) ? createForm<TfrmTSI020>() : nullptr;
    }
};

class TestHosting : public QObject {
    Q_OBJECT
private slots:
    void f12AndCloseButtonCloseHostedScreens();
};

void TestHosting::f12AndCloseButtonCloseHostedScreens()
{
    TestDb db;
    TestRuntime rt;
    gEmpNo = QStringLiteral("G1001");
    fillMenuFixture(db, gEmpNo);
    ScriptScope script;
    std::unique_ptr<HostMain> main(createForm<HostMain>());
    main->setLauncherClass(QStringLiteral("TestHostingLauncher-%1").arg(QCoreApplication::applicationPid()));
    main->setMessengerName(QStringLiteral("TestHostingMain-%1").arg(QCoreApplication::applicationPid()));
    main->show();
    main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main.get()));

    QVERIFY(main->OpenProgram(QStringLiteral("프로그램 P01"), QStringLiteral("P01")));
    QVERIFY(main->OpenProgram(QStringLiteral("프로그램 P02"), QStringLiteral("P02")));
    QCOMPARE(main->tabCount(), 2);
    auto* screen = qobject_cast<TfrmTSI020*>(main->activeScreen());
    QVERIFY(screen && screen->isHosted());
    QCOMPARE(screen->statusPanel(0), QStringLiteral("TSI020"));

    // F12 closes the active screen through its close protocol.
    QPointer<QWidget> first = screen;
    QTest::keyClick(main.get(), Qt::Key_F12);
    QCOMPARE(main->tabCount(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first.isNull());

    // The close button works the same way.
    QPointer<QWidget> second = main->activeScreen();
    static_cast<TfrmTSI020*>(second.data())->bbtClose->click();
    QCOMPARE(main->tabCount(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(second.isNull());
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

QTEST_MAIN(TestHosting)
#include "tst_hosting.moc"
