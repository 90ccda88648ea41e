#include "FormCatalog.h"
#include "FormSupport.h"
#include "ZZH010.h"
#include "ZZI010.h"
#include "ZZS010.h"
#include <QHash>
#include <QImage>
#include <QWidget>

namespace {
QHash<QString, FormCatalog::WidgetFactory>& widgets()
{
    static QHash<QString, FormCatalog::WidgetFactory> t;
    return t;
}
QHash<QString, FormCatalog::PageFactory>& pages()
{
    static QHash<QString, FormCatalog::PageFactory> t;
    return t;
}
} // namespace

void FormCatalog::addWidget(const QString& className, WidgetFactory f) { widgets().insert(className, std::move(f)); }
void FormCatalog::addPage(const QString& className, PageFactory f) { pages().insert(className, std::move(f)); }

QWidget* FormCatalog::createWidget(const QString& className)
{
    const auto it = widgets().constFind(className);
    return it == widgets().constEnd() ? nullptr : (*it)();
}

bool FormCatalog::hasPage(const QString& className) { return pages().contains(className); }

QImage FormCatalog::page(const QString& className)
{
    const auto it = pages().constFind(className);
    return it == pages().constEnd() ? QImage() : (*it)();
}

QStringList FormCatalog::classNames()
{
    QStringList names = widgets().keys();
    names += pages().keys();
    names.sort();
    return names;
}

void registerGolfForms()
{
    // The bare bases, to look at their skeletons.
    FormCatalog::addWidget(QStringLiteral("TfrmZZI010"), [] { return createForm<TfrmZZI010>(); });
    FormCatalog::addWidget(QStringLiteral("TfrmZZS010"), [] { return createForm<TfrmZZS010>(); });
    FormCatalog::addWidget(QStringLiteral("TfrmZZH010"), [] { return createForm<TfrmZZH010>(); });
}
