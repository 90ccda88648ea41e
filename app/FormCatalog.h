#pragma once
#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// Forms that can be opened by class name for a look (golf-snap): dialogs,
// bare bases, print layouts drawn as pages. Screens are opened by program code.
class FormCatalog {
public:
    using WidgetFactory = std::function<QWidget*()>;
    // A print layout: returns the picture of its first page.
    using PageFactory = std::function<QImage()>;

    static void addWidget(const QString& className, WidgetFactory f);
    static void addPage(const QString& className, PageFactory f);
    static QWidget* createWidget(const QString& className);   // nullptr when unknown
    static bool hasPage(const QString& className);
    static QImage page(const QString& className);
    static QStringList classNames();
};

// Fills the catalogue with every form built so far.
void registerGolfForms();
