#pragma once
#include <QApplication>

// Qt's own Korean texts (file dialogs, standard buttons), from the
// translations Qt ships; false when they are not installed.
bool installQtTranslations();

// The last net: an exception that escapes an event handler is shown by the
// standard handler instead of ending the program.
class GolfApplication : public QApplication {
public:
    GolfApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
