#include <QAbstractButton>
#include "DatabaseWiring.h"
#include "Demo.h"
#include "FocusKeeper.h"
#include "FormCatalog.h"
#include "CatalogDialogs.h"
#include "FormSupport.h"
#include "ResortDb.h"
#include "Runtime.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"
#include <QDate>
#include <QSet>
#include <QSqlDatabase>
#include <QTest>
#include <QDialog>
#include <QWidget>
#include <memory>

// Every form that can be opened by class name is created as its caller
// creates it: named "frm" + code, its component names unique, no box shown.
class TestFormCatalog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyFormCreates_data();
    void everyFormCreates();
    void samplePagesRender();
    void everyDialogOpensInItsFirstField_data();
    void everyDialogOpensInItsFirstField();
};

void TestFormCatalog::initTestCase()
{
    installFontSubstitutions();
    wireResortDatabase();
    registerGolfForms();
}

void TestFormCatalog::everyFormCreates_data()
{
    QTest::addColumn<QString>("className");
    for (const QString& name : FormCatalog::classNames())
        if (!FormCatalog::hasPage(name))
            QTest::newRow(qPrintable(name)) << name;
}

void TestFormCatalog::everyFormCreates()
{
    QFETCH(QString, className);
    TestDb db;
    TestRuntime rt;
    ScriptScope script;
    std::unique_ptr<QWidget> form(FormCatalog::createWidget(className));
    QVERIFY(form);
    QCOMPARE(form->objectName(), className.mid(1));
    QCOMPARE(QString::fromLatin1(form->metaObject()->className()), className);
    QSet<QString> names;
    for (QObject* o : form->findChildren<QObject*>()) {
        const QString n = o->objectName();
        if (n.isEmpty() || n.startsWith(QLatin1String("qt_")))
            continue;
        QVERIFY2(!names.contains(n), qPrintable(className + u' ' + n));
        names.insert(n);
    }
    QVERIFY(!form->grab().isNull());
    QVERIFY2(script->transcript().isEmpty(), qPrintable(script->problems()));
}

void TestFormCatalog::samplePagesRender()
{
    TestDb db;
    TestRuntime rt;
    for (const QString& name : FormCatalog::classNames())
        if (FormCatalog::hasPage(name))
            QVERIFY2(!FormCatalog::page(name).isNull(), qPrintable(name));
}

namespace {

// The first of them in the dialog's tab order that can take the focus.
QWidget* firstField(QWidget* dialog)
{
    for (QWidget* w = dialog->nextInFocusChain(); w && w != dialog; w = w->nextInFocusChain())
        if (dialog->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)
            && isInputControl(w))
            return w;
    return nullptr;
}

} // namespace

void TestFormCatalog::everyDialogOpensInItsFirstField_data()
{
    QTest::addColumn<QString>("className");
    TestDb db;
    TestRuntime rt;
    ScriptScope script;
    for (const QString& name : catalogDialogs())
        QTest::newRow(qPrintable(name)) << name;
}

// What the clerk types goes into the dialog's first field at once.
void TestFormCatalog::everyDialogOpensInItsFirstField()
{
    QFETCH(QString, className);
    TestDb db;
    TestRuntime rt;
    ScriptScope script;
    std::unique_ptr<QWidget> form(FormCatalog::createWidget(className));
    form->show();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QWidget* first = firstField(form.get());
    QWidget* focus = QApplication::focusWidget();
    if (!first) {
        QVERIFY(focus && form->isAncestorOf(focus));   // nothing to type: the dialog has the keys
        return;
    }
    // a dialog may choose its own starting control (the assignment dialog its
    // posting grid); never a button, never nothing
    const bool own = focus && focus != first && form->isAncestorOf(focus) && !qobject_cast<QAbstractButton*>(focus);
    QVERIFY2(focus == first || own, qPrintable(QStringLiteral("focus on %1, first field %2")
                                                   .arg(focus ? focus->objectName() : QStringLiteral("nothing"),
                                                        first->objectName())));
}

QTEST_MAIN(TestFormCatalog)
#include "tst_formcatalog.moc"
