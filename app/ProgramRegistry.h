#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// Program code → screen. Codes compare exactly ("hai010" is no code).
class ProgramRegistry {
public:
    using Factory = std::function<QWidget*()>;
    static void registerProgram(const QString& code, Factory factory);
    static QWidget* create(const QString& code);   // nullptr for a code without a screen
    static bool contains(const QString& code);
    static QStringList codes();
};

// Fills the table with every screen built so far.
void registerGolfPrograms();
