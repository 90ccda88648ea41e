/*
 * Keeps two tables from class name to factory, one for widgets and one for print layouts drawn as
 * images. registerGolfForms() fills them with lambdas, and a form is built when createWidget() or
 * page() runs its factory. The page entries go through samplePage(), which puts a small program
 * list on a layout, prepares it against the database and renders the first page. Registration has
 * to come before the lookups, since an unknown name gives a null result and no error.
 */
#include "FormCatalog.h"
#include "FormSupport.h"
#include "HZH010.h"
#include "HZH011.h"
#include "HZH020.h"
#include "HZH030.h"
#include "HZH040.h"
#include "HZH050.h"
#include "HZH060.h"
#include "HZH130.h"
#include "HZH150.h"
#include "HZH170.h"
#include "HZH999.h"
#include "HZP000.h"
#include "HZP010.h"
#include "ZZH010.h"
#include "ZZH020.h"
#include "ZZS020.h"
#include "report/ReportOutput.h"
#include "ZZI010.h"
#include "ZZS010.h"
#include <QHash>
#include <memory>
#include <QImage>
#include <QWidget>

namespace {
QHash<QString, FormCatalog::WidgetFactory>& widgets()
{
    // A static inside the function exists from the first call on, so entries can be added without
    // regard to the order in which globals are set up.
    static QHash<QString, FormCatalog::WidgetFactory> t;
    return t;
}
QHash<QString, FormCatalog::PageFactory>& pages()
{
    static QHash<QString, FormCatalog::PageFactory> t;
    return t;
}
} // namespace

// Adding a class name again replaces its earlier factory.
void FormCatalog::addWidget(const QString& className, WidgetFactory f) { widgets().insert(className, std::move(f)); }
void FormCatalog::addPage(const QString& className, PageFactory f) { pages().insert(className, std::move(f)); }

QWidget* FormCatalog::createWidget(const QString& className)
{
    // Each call runs the factory again and keeps no copy of the pointer. The caller owns the
    // widget, as catalogDialogs() does with its unique_ptr.
    const auto it = widgets().constFind(className);
    return it == widgets().constEnd() ? nullptr : (*it)();
}

bool FormCatalog::hasPage(const QString& className) { return pages().contains(className); }

QImage FormCatalog::page(const QString& className)
{
    const auto it = pages().constFind(className);
    // A null image stands for an unknown name and also for a layout that came out with no pages;
    // hasPage() tells the two apart.
    return it == pages().constEnd() ? QImage() : (*it)();
}

QStringList FormCatalog::classNames()
{
    QStringList names = widgets().keys();
    names += pages().keys();
    // The hash gives its keys in no fixed order, so the joined list is sorted. A name held in both
    // tables would appear twice.
    names.sort();
    return names;
}

namespace {
// A list of the menu's programs on a golf layout, to look at the page frame.
template <class Layout>
QImage samplePage()
{
    // The layout lives until the return; the picture is a value of its own and outlasts it. A
    // layout used here needs the labels and bands named below.
    std::unique_ptr<Layout> layout(createForm<Layout>());
    layout->label(QStringLiteral("qrlTitle")).setText(QStringLiteral("프로그램 목록"));
    layout->label(QStringLiteral("qrlCondition1")).setText(QStringLiteral("메뉴 : 전체"));
    layout->label(QStringLiteral("qrlCondition")).setText(QStringLiteral("출력 예시"));
    ReportBand& head = layout->report().band(QStringLiteral("qrbColumnHeader"));
    ReportBand& detail = layout->report().band(QStringLiteral("qrbDetail"));
    // Left edge and width leave a gap of 10 between columns: 10 + 60 ends at 70 and the next
    // starts at 80, 80 + 90 ends at 170 and the next starts at 180.
    const struct { const char* field; const char* title; double left, width; } cols[] = {
        {"MENU_ID", "메뉴", 10, 60}, {"PROGRAM_ID", "프로그램", 80, 90}, {"PROGRAM_NAME", "프로그램명", 180, 300}};
    for (const auto& c : cols) {
        // The title and its value share left edge and width, so they line up. For MENU_ID the
        // labels are qrhMENU_ID in the header and qrdMENU_ID in the detail band. The Korean titles
        // need fromUtf8; the field names are plain ASCII.
        head.addLabel(QStringLiteral("qrh") + QString::fromLatin1(c.field), c.left, 8, c.width, 16)
            .setText(QString::fromUtf8(c.title));
        detail.addLabel(QStringLiteral("qrd") + QString::fromLatin1(c.field), c.left, 2, c.width, 16)
            .setField(QString::fromLatin1(c.field));
    }
    // The selected columns must carry the field names set on the detail labels, and the text has
    // to be set before prepare().
    layout->qryQuery.setSql(QStringLiteral("SELECT MENU_ID, PROGRAM_ID, PROGRAM_NAME FROM ZA050MS ORDER BY DISPLAY_SEQ"));
    const PageModel pages = layout->prepare();
    return pages.pageCount() > 0 ? renderPage(pages.page(0)) : QImage();
}
} // namespace

void registerGolfForms()
{
    // Registering builds no form, so it needs no database yet.
    FormCatalog::addWidget(QStringLiteral("TfrmZZS020"), [] { return createForm<TfrmZZS020>(); });
    FormCatalog::addWidget(QStringLiteral("TfrmZZH020"), [] { return createForm<TfrmZZH020>(); });
    FormCatalog::addPage(QStringLiteral("TfrmHZP000"), [] { return samplePage<TfrmHZP000>(); });
    // the shared golf dialogs, as their callers create them
    FormCatalog::addWidget(QStringLiteral("TfrmHZH010"), [] { return createForm<TfrmHZH010>(); });
    FormCatalog::addWidget(QStringLiteral("TfrmHZH011"), [] { return createForm<TfrmHZH011>(); });
    FormCatalog::addWidget(QStringLiteral("TfrmHZH020"), [] { return createForm<TfrmHZH020>(); });
    FormCatalog::addWidget(QStringLiteral("TfrmHZH030"), [] { return createForm<TfrmHZH030>(); });
    FormCatalog::addWidget(QStringLiteral("TfrmHZH040"), [] { return createForm<TfrmHZH040>(); });
    FormCatalog::addWidget(QStringLiteral("TfrmHZH050"), [] { return createForm<TfrmHZH050>(); });
    FormCatalog::addWidget(QStringLiteral("TfrmHZH060"), [] { return createForm<TfrmHZH060>(); });
    FormCatalog::addWidget(QStringLiteral("TfrmHZH130"), [] { return createForm<TfrmHZH130>(); });
    FormCatalog::addWidget(QStringLiteral("TfrmHZH150"), [] { return createForm<TfrmHZH150>(); });
    FormCatalog::addWidget(QStringLiteral("TfrmHZH170"), [] { return createForm<TfrmHZH170>(); });
    FormCatalog::addWidget(QStringLiteral("TfrmHZH999"), [] { return createForm<TfrmHZH999>(); });
    FormCatalog::addPage(QStringLiteral("TfrmHZP010"), [] { return samplePage<TfrmHZP010>(); });
    // The bare bases, to look at their skeletons.
    FormCatalog::addWidget(QStringLiteral("TfrmZZI010"), [] { return createForm<TfrmZZI010>(); });
    FormCatalog::addWidget(QStringLiteral("TfrmZZS010"), [] { return createForm<TfrmZZS010>(); });
    FormCatalog::addWidget(QStringLiteral("TfrmZZH010"), [] { return createForm<TfrmZZH010>(); });
}
