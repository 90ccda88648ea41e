/*
 * Loads Qt's Korean texts at construction and catches exceptions that escape event handling, so
 * that they do not pass on into Qt's event loop.
 */
#include "GolfApplication.h"
#include "Errors.h"
#include "Messages.h"
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool installQtTranslations()
{
    // Set on success alone, so a failed load is tried again at the next call.
    static QTranslator* qtbase = nullptr;
    if (qtbase)
        return true;
    auto* t = new QTranslator(qApp);
    if (!t->load(QLocale(QLocale::Korean, QLocale::SouthKorea), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    qtbase = t;
    return true;
}

GolfApplication::GolfApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // the program speaks Korean whatever the machine's locale
    installQtTranslations();
}

bool GolfApplication::notify(QObject* receiver, QEvent* event)
{
    // The three named types end without a box here; they stand before std::exception, whose
    // handler shows one.
    try {
        return QApplication::notify(receiver, event);
    } catch (const SilentAbort&) {
    } catch (const ConnectionLost&) {   // its box has been shown
    } catch (const StartupAbort&) {
    } catch (const std::exception& e) {
        MsgError(exceptionText(e));
    }
    return false;
}
