// Every print layout that golf-snap draws, on the demo: no text leaves its
// box or touches its cell's border, and no two texts of a page run into
// each other.
#include "DatabaseWiring.h"
#include "Demo.h"
#include "FormCatalog.h"
#include "FormSupport.h"
#include "SnapForms.h"
#include "report/ReportEngine.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"
#include "rg/RgGrid.h"
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QTest>

namespace {

constexpr double kSlackMm = 0.05;
// What a text keeps clear of its cell's border at either side.
constexpr double kClearMm = 0.7;

bool isText(const PageItem& it)
{
    return it.kind == PageItem::Kind::Text && !it.text.trimmed().isEmpty();
}

// The width a text's ink takes: one line, or the widest line a wrapped text
// breaks into within its box (a word longer than the box stays whole).
double inkWidthMm(const PageItem& it)
{
    return reportTextWidthMm(it.font, it.text, it.wordWrap ? it.rect.width() : 0);
}

// Where the text's ink lies across the page: its width placed in its box
// by its alignment.
std::pair<double, double> inkOf(const PageItem& it)
{
    const double w = inkWidthMm(it);
    if (it.alignment & Qt::AlignRight)
        return {it.rect.right() - w, it.rect.right()};
    if (it.alignment & Qt::AlignHCenter)
        return {it.rect.center().x() - w / 2, it.rect.center().x() + w / 2};
    return {it.rect.left(), it.rect.left() + w};
}

QString describe(const PageItem& it)
{
    return QStringLiteral("%1 \"%2\"").arg(it.name, it.text.left(30));
}

// The faults of one page: texts wider than their boxes, texts too near their
// cell's border, texts whose ink overlaps another's on the same line.
QStringList faultsOf(const Page& page)
{
    QStringList faults;
    QVector<const PageItem*> texts;
    for (const PageItem& it : page.items()) {
        if (!isText(it))
            continue;
        texts.append(&it);
        if (inkWidthMm(it) > it.rect.width() + kSlackMm)
            faults << QStringLiteral("wider than its box: ") + describe(it);
    }
    for (const PageItem* t : texts) {
        // the smallest box drawn around the text: its cell
        const auto [left, right] = inkOf(*t);
        const QPointF middle((left + right) / 2, t->rect.center().y());
        const PageItem* cell = nullptr;
        for (const PageItem& it : page.items())
            if (it.kind == PageItem::Kind::Rect && it.pen.style() != Qt::NoPen && it.rect.contains(middle)
                && (!cell || it.rect.width() < cell->rect.width()))
                cell = &it;
        const double clear = cell ? std::min(left - cell->rect.left(), cell->rect.right() - right) : kClearMm;
        if (clear < kClearMm)
            faults << QStringLiteral("touches the border of its cell: %1 (%2 mm clear)").arg(describe(*t)).arg(clear, 0, 'f', 2);
    }
    for (int i = 0; i < texts.size(); ++i) {
        for (int j = i + 1; j < texts.size(); ++j) {
            const PageItem& a = *texts[i];
            const PageItem& b = *texts[j];
            const double top = std::max(a.rect.top(), b.rect.top());
            const double bottom = std::min(a.rect.bottom(), b.rect.bottom());
            const double lower = std::min(a.rect.height(), b.rect.height());
            if (bottom - top < lower / 2)
                continue;   // not on one line
            const auto [al, ar] = inkOf(a);
            const auto [bl, br] = inkOf(b);
            if (std::min(ar, br) - std::max(al, bl) > kSlackMm)
                faults << QStringLiteral("runs into each other: ") + describe(a) + QStringLiteral(" / ") + describe(b);
        }
    }
    return faults;
}

// What a screen shows cut: a list column narrower than its title or one of
// its values, an edit narrower than its text, a control that reaches past
// its frame.
QStringList cutTextsOf(QWidget* screen)
{
    QStringList faults;
    for (RgGrid* grid : screen->findChildren<RgGrid*>()) {
        if (!grid->isVisible())
            continue;
        QAbstractItemModel* model = grid->model();
        const QFontMetrics cells(grid->font());
        const QFontMetrics titles(grid->horizontalHeader()->font());
        for (int c = 0; c < model->columnCount(); ++c) {
            if (grid->isColumnHidden(c) || grid->columnWidth(c) <= 1)
                continue;
            const int width = grid->columnWidth(c);
            const QString title = model->headerData(c, Qt::Horizontal).toString();
            const int titleNeeds = titles.horizontalAdvance(title) + 6;
            if (titleNeeds > width)
                faults << QStringLiteral("%1 column \"%2\": title wider than %3 (needs %4)")
                              .arg(grid->objectName(), title)
                              .arg(width)
                              .arg(titleNeeds);
            for (int r = 0; r < model->rowCount(); ++r) {
                const QString text = model->data(model->index(r, c)).toString();
                const int needs = cells.horizontalAdvance(text) + 8;
                if (needs > width) {
                    faults << QStringLiteral("%1 column \"%2\": \"%3\" wider than %4 (needs %5)")
                                  .arg(grid->objectName(), title, text)
                                  .arg(width)
                                  .arg(needs);
                    break;
                }
            }
        }
    }
    for (QLineEdit* edit : screen->findChildren<QLineEdit*>()) {
        if (!edit->isVisible() || edit->text().isEmpty() || qobject_cast<QAbstractItemView*>(edit->parentWidget()))
            continue;
        const int room = edit->contentsRect().width() - 6;
        const int needs = edit->fontMetrics().horizontalAdvance(edit->displayText());
        if (needs > room)
            faults << QStringLiteral("%1: \"%2\" wider than its edit (%3 more)")
                          .arg(edit->objectName(), edit->displayText())
                          .arg(needs - room);
    }
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        QWidget* frame = w->parentWidget();
        if (!w->isVisible() || w->isWindow() || !frame || !qobject_cast<QFrame*>(frame) || w->objectName().isEmpty()
            || w->objectName().startsWith(QLatin1String("qt_")) || qobject_cast<QAbstractScrollArea*>(frame)
            || qobject_cast<QAbstractScrollArea*>(frame->parentWidget()))
            continue;
        if (!frame->contentsRect().contains(w->geometry()))
            faults << QStringLiteral("%1 reaches past %2").arg(w->objectName(), frame->objectName());
    }
    // A panel whose last column is a spacer keeps its controls to the left:
    // only a whole line (a title, a list) goes on to the frame's edge.
    for (QFrame* frame : screen->findChildren<QFrame*>()) {
        auto* grid = qobject_cast<QGridLayout*>(frame->layout());
        if (!frame->isVisible() || !grid || grid->columnCount() < 2)
            continue;
        const int last = grid->columnCount() - 1;
        bool spacerOnly = false;
        for (int r = 0; r < grid->rowCount(); ++r) {
            int row = 0, column = 0, rows = 0, columns = 0;
            QLayoutItem* item = grid->itemAtPosition(r, last);
            if (!item)
                continue;
            grid->getItemPosition(grid->indexOf(item), &row, &column, &rows, &columns);
            if (column == last)
                spacerOnly = item->spacerItem() != nullptr;
            if (column == last && !spacerOnly)
                break;
        }
        if (!spacerOnly)
            continue;
        for (int i = 0; i < grid->count(); ++i) {
            int row = 0, column = 0, rows = 0, columns = 0;
            grid->getItemPosition(i, &row, &column, &rows, &columns);
            QWidget* w = grid->itemAt(i)->widget();
            if (w && w->isVisible() && column > 0 && column + columns - 1 == last)
                faults << QStringLiteral("%1 stretches to the edge of %2").arg(w->objectName(), frame->objectName());
        }
    }
    return faults;
}

} // namespace

class TestSnapLayouts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void textsStayInTheirBoxes_data();
    void textsStayInTheirBoxes();
    void screenTextsFit_data();
    void screenTextsFit();

private:
    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<TestRuntime> m_rt;
};

void TestSnapLayouts::initTestCase()
{
    installFontSubstitutions();
    wireResortDatabase();
    registerGolfForms();
    registerSnapPictures();
    m_rt = std::make_unique<TestRuntime>();
    m_db = std::make_unique<TestDb>();
    QSqlDatabase c = m_db->dm().connection();
    resort_db::DemoOptions opt;
    opt.today = QDate::currentDate();
    QString error;
    QVERIFY2(resort_db::buildDemo(c, opt, &error), qPrintable(error));
}

void TestSnapLayouts::cleanupTestCase()
{
    m_db.reset();
    m_rt.reset();
}

void TestSnapLayouts::textsStayInTheirBoxes_data()
{
    QTest::addColumn<QString>("className");
    for (const QString& name : FormCatalog::classNames())
        if (FormCatalog::hasPage(name))
            QTest::newRow(qPrintable(name)) << name;
}

void TestSnapLayouts::textsStayInTheirBoxes()
{
    QFETCH(QString, className);
    ScriptScope script;
    QStringList faults;
    int pages = 0;
    {
        PrepareWatch watch([&](const PageModel& model) {
            for (const Page& page : model.pages()) {
                ++pages;
                faults << faultsOf(page);
            }
        });
        QVERIFY(!FormCatalog::page(className).isNull());
    }
    QVERIFY(pages > 0);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void TestSnapLayouts::screenTextsFit_data()
{
    QTest::addColumn<QString>("name");
    for (const char* name : {"HDI010", "HDS060", "HCI010", "HCI030", "HCI060", "TfamHZF000"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// The demo's values and the titles are whole on the screens that showed them cut.
void TestSnapLayouts::screenTextsFit()
{
    QFETCH(QString, name);
    ScriptScope script;
    std::unique_ptr<QWidget> screen(FormCatalog::createWidget(name));
    QVERIFY(screen);
    screen->resize(screen->size().expandedTo(QSize(1280, 800)));
    screen->show();
    QApplication::processEvents();
    const QStringList faults = cutTextsOf(screen.get());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

QTEST_MAIN(TestSnapLayouts)
#include "tst_snaplayouts.moc"
