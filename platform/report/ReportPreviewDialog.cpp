/*
 * Previews a prepared report on screen: a bar of buttons and a zoom list above a scroll area,
 * whose page view draws the current page with the shared paint(). The dialog holds the state,
 * which is its own copy of the pages, the current index and the zoom, and the view reads it
 * through its owner pointer. Page buttons, page keys and the zoom list end in setCurrentPage() or
 * setZoom(), which store the new state and call refresh() to bring label, buttons and view size in
 * line with it.
 */
#include "ReportPreviewDialog.h"
#include <QBoxLayout>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace {
constexpr double kPixelsPerMm = 96.0 / 25.4;
// what a window manager's frame takes at the top and the sides
constexpr int kFrameTop = 40;
constexpr int kFrameSide = 8;
// the page view's grey edge, the scroll bar and the dialog's margins
constexpr int kPageChrome = 70;
const int kZoomSteps[] = {0, 50, 75, 100, 125, 150, 200};
} // namespace

// The sheet: white page with a thin border, painted like the printer does.
class ReportPreviewDialog::PageView : public QWidget {
public:
    explicit PageView(ReportPreviewDialog* owner) : QWidget(nullptr), m_owner(owner)
    {
        setObjectName(QStringLiteral("ReportPageView"));
    }

    // The scroll area takes its range from this widget's size, so the size must follow page and
    // scale. A4 at 100 % (about 3.78 pixels per mm) gives 794 + 24 by 1123 + 24 pixels.
    void updateSize()
    {
        const Page* page = current();
        const QSizeF mm = page ? page->size() : QSizeF(210, 297);
        const double s = m_owner->scale();
        setFixedSize(int(std::ceil(mm.width() * s)) + 2 * kMargin, int(std::ceil(mm.height() * s)) + 2 * kMargin);
        // Turning to a page of equal size changes no geometry, so the repaint has to be asked for.
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Dark));
        const Page* page = current();
        if (!page)
            return;
        const double s = m_owner->scale();
        const QRectF sheet(kMargin, kMargin, page->size().width() * s, page->size().height() * s);
        p.fillRect(sheet, Qt::white);
        p.setPen(Qt::black);
        p.drawRect(sheet.adjusted(-1, -1, 0, 0));
        ::paint(p, *page, sheet);
    }

private:
    static constexpr int kMargin = 12;
    const Page* current() const
    {
        const PageModel& m = m_owner->pages();
        return m.isEmpty() ? nullptr : &m.page(m_owner->currentPage());
    }
    ReportPreviewDialog* m_owner;
};

ReportPreviewDialog::ReportPreviewDialog(const PageModel& pages, QWidget* parent)
    : QDialog(parent), m_pages(pages)
{
    setObjectName(QStringLiteral("ReportPreviewDialog"));
    setWindowTitle(pages.documentName().isEmpty() ? QStringLiteral("미리보기")
                                                  : QStringLiteral("미리보기 - ") + pages.documentName());
    setModal(true);

    auto makeButton = [this](const QString& name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        // Push buttons in a dialog are auto-default otherwise, and Enter would press one of them.
        b->setAutoDefault(false);
        return b;
    };
    m_first = makeButton(QStringLiteral("btnFirst"), QStringLiteral("처음"));
    m_prior = makeButton(QStringLiteral("btnPrior"), QStringLiteral("이전"));
    m_next = makeButton(QStringLiteral("btnNext"), QStringLiteral("다음"));
    m_last = makeButton(QStringLiteral("btnLast"), QStringLiteral("마지막"));
    m_print = makeButton(QStringLiteral("btnPrint"), QStringLiteral("인쇄"));
    QPushButton* close = makeButton(QStringLiteral("btnClose"), QStringLiteral("닫기"));

    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("lblPage"));
    m_pageLabel->setMinimumWidth(70);
    m_pageLabel->setAlignment(Qt::AlignCenter);

    m_zoomBox = new QComboBox(this);
    m_zoomBox->setObjectName(QStringLiteral("cmbZoom"));
    for (int z : kZoomSteps)
        m_zoomBox->addItem(z == 0 ? QStringLiteral("폭 맞춤") : QString::number(z) + u'%', z);

    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("lblMessage"));

    auto* bar = new QHBoxLayout;
    bar->addWidget(m_first);
    bar->addWidget(m_prior);
    bar->addWidget(m_pageLabel);
    bar->addWidget(m_next);
    bar->addWidget(m_last);
    bar->addSpacing(12);
    bar->addWidget(m_zoomBox);
    bar->addSpacing(12);
    bar->addWidget(m_print);
    bar->addWidget(m_message, 1);
    bar->addWidget(close);

    m_view = new PageView(this);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scrPage"));
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    // The view was made without a parent; the scroll area owns it from here.
    m_scroll->setWidget(m_view);

    auto* box = new QVBoxLayout(this);
    box->addLayout(bar);
    box->addWidget(m_scroll, 1);

    connect(m_first, &QPushButton::clicked, this, &ReportPreviewDialog::firstPage);
    connect(m_prior, &QPushButton::clicked, this, &ReportPreviewDialog::priorPage);
    connect(m_next, &QPushButton::clicked, this, &ReportPreviewDialog::nextPage);
    connect(m_last, &QPushButton::clicked, this, &ReportPreviewDialog::lastPage);
    connect(m_print, &QPushButton::clicked, this, &ReportPreviewDialog::printReport);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // activated comes from the user's choice, not from setCurrentIndex(), so setZoom() can set the
    // box without being called again.
    connect(m_zoomBox, &QComboBox::activated, this,
            [this](int index) { setZoom(m_zoomBox->itemData(index).toInt()); });

    m_zoomBox->setCurrentIndex(m_zoomBox->findData(m_zoom));
    // Needs the finished layout, whose size hint it reads.
    fitToScreen();
    refresh();
}

void ReportPreviewDialog::fitToScreen()
{
    QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        resize(900, 1000);
        return;
    }
    // the window's frame is not known before it shows: room for a title bar
    const QRect room = screen->availableGeometry().adjusted(kFrameSide, kFrameTop, -kFrameSide, -kFrameSide);
    const QSizeF mm = m_pages.isEmpty() ? QSizeF(210, 297) : m_pages.page(0).size();
    const QSize page(int(std::ceil(mm.width() * kPixelsPerMm)), int(std::ceil(mm.height() * kPixelsPerMm)));
    const QSize bar = layout()->sizeHint();
    // For A4 that is 794 + 70 = 864 pixels wide unless the layout asks for more; on a low screen
    // the height is cut and the page scrolls.
    const QSize wanted(std::max(bar.width(), page.width() + kPageChrome), bar.height() + page.height() + kPageChrome);
    const QSize size = wanted.boundedTo(room.size());
    resize(size);
    move(room.x() + (room.width() - size.width()) / 2, room.y() + (room.height() - size.height()) / 2);
}

// Picks the opening zoom here and not in the constructor, because by now the viewport has its
// laid-out width. The flag is set on the first show, so later shows keep the zoom.
void ReportPreviewDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_zoomChosen)
        return;
    m_zoomChosen = true;
    // a page wider than the window opens fitted to its width, never cut at the right
    if (!m_pages.isEmpty() && m_pages.page(m_current).size().width() * kPixelsPerMm > fitWidthRoom())
        setZoom(0);
}

ReportPreviewDialog::~ReportPreviewDialog() = default;

// Accepts indexes out of range: priorPage() on the first page passes -1 and stays there. An empty
// report is handled apart, since clamp would get the bounds 0 and -1, which it does not allow.
void ReportPreviewDialog::setCurrentPage(int index)
{
    if (m_pages.isEmpty())
        index = 0;
    else
        index = std::clamp(index, 0, pageCount() - 1);
    if (index != m_current) {
        m_current = index;
        m_scroll->verticalScrollBar()->setValue(0);
    }
    refresh();
}

QString ReportPreviewDialog::pageText() const
{
    return m_pages.isEmpty() ? QStringLiteral("0 / 0")
                             : QStringLiteral("%1 / %2").arg(m_current + 1).arg(pageCount());
}

// Zero or less means fit to width; other values are held to 10..400, so 5 becomes 10 and 1000
// becomes 400.
void ReportPreviewDialog::setZoom(int percent)
{
    m_zoomChosen = true;
    m_zoom = percent <= 0 ? 0 : std::clamp(percent, 10, 400);
    // A percent the list lacks, such as 110, gives -1 and the box keeps its former entry.
    const int at = m_zoomBox->findData(m_zoom);
    if (at >= 0)
        m_zoomBox->setCurrentIndex(at);
    refresh();
}

// At 150 % this is 3.78 * 1.5 = 5.67. Fitted, 840 free pixels over a 210 mm page give 4.0, and the
// floor of 0.5 keeps the scale positive in a very narrow window. An empty report in fit mode
// counts as 100 %.
double ReportPreviewDialog::scale() const
{
    if (m_zoom > 0 || m_pages.isEmpty())
        return kPixelsPerMm * (m_zoom > 0 ? m_zoom : 100) / 100.0;
    return std::max(0.5, fitWidthRoom() / m_pages.page(m_current).size().width());
}

// The 24 is the view's margin of 12 on both sides and must change with kMargin. The scroll bar's
// width comes off even while it is hidden, leaving room for it to appear.
double ReportPreviewDialog::fitWidthRoom() const
{
    return m_scroll->viewport()->width() - 24 - m_scroll->verticalScrollBar()->sizeHint().width();
}

// A handler set by the caller replaces printPages() and the stored options. The result is shown
// and signalled on failure too, and the dialog stays open.
bool ReportPreviewDialog::printReport()
{
    QString error;
    const bool ok = m_printHandler ? m_printHandler(m_pages, &error) : printPages(m_pages, m_options, &error);
    m_message->setText(ok ? QStringLiteral("인쇄했습니다.") : error);
    emit printed(ok);
    return ok;
}

void ReportPreviewDialog::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_PageDown:
        nextPage();
        return;
    case Qt::Key_PageUp:
        priorPage();
        return;
    case Qt::Key_Home:
        firstPage();
        return;
    case Qt::Key_End:
        lastPage();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

// Only the fitted zoom depends on the window width; a fixed percent needs no new size.
void ReportPreviewDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (m_zoom == 0)
        refresh();
}

void ReportPreviewDialog::refresh()
{
    m_pageLabel->setText(pageText());
    const bool many = pageCount() > 1;
    m_first->setEnabled(many && m_current > 0);
    m_prior->setEnabled(many && m_current > 0);
    m_next->setEnabled(many && m_current < pageCount() - 1);
    m_last->setEnabled(many && m_current < pageCount() - 1);
    m_print->setEnabled(!m_pages.isEmpty());
    m_view->updateSize();
}
