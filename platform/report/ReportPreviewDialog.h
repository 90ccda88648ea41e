#pragma once
#include "PageModel.h"
#include "ReportOutput.h"
#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;

// Shows one page of a prepared report at a time (as it prints), with page
// navigation, zoom and a print button. Object name "ReportPreviewDialog".
// The buttons: btnFirst, btnPrior, btnNext, btnLast, btnPrint, btnClose;
// the zoom list cmbZoom, the page text lblPage ("2 / 5"), the message line
// lblMessage; PgUp/PgDown, Home/End move through the pages.
class ReportPreviewDialog : public QDialog {
    Q_OBJECT
public:
    explicit ReportPreviewDialog(const PageModel& pages, QWidget* parent = nullptr);
    ~ReportPreviewDialog() override;

    const PageModel& pages() const { return m_pages; }
    int pageCount() const { return m_pages.pageCount(); }
    int currentPage() const { return m_current; }   // from 0
    void setCurrentPage(int index);
    QString pageText() const;

    // Percent of the page at 96 dpi; 0 = page width fits the window. The
    // first show opens at 100 %, or fitted to the width when the page is
    // wider than the window, unless a zoom was set before.
    int zoom() const { return m_zoom; }
    void setZoom(int percent);
    double scale() const;   // device pixels per mm as shown now

    // What the print button does: by default printPages() with these options.
    void setPrintOptions(const PrintOptions& options) { m_options = options; }
    using PrintHandler = std::function<bool(const PageModel&, QString* error)>;
    void setPrintHandler(PrintHandler handler) { m_printHandler = std::move(handler); }

public slots:
    void firstPage() { setCurrentPage(0); }
    void priorPage() { setCurrentPage(m_current - 1); }
    void nextPage() { setCurrentPage(m_current + 1); }
    void lastPage() { setCurrentPage(pageCount() - 1); }
    bool printReport();

signals:
    void printed(bool ok);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    class PageView;
    void refresh();
    // As large as the first page at 100 %, within the screen's free area, centred on it.
    void fitToScreen();
    double fitWidthRoom() const;   // pixels a page fitted to the width may take

    PageModel m_pages;
    int m_current = 0;
    int m_zoom = 100;
    bool m_zoomChosen = false;   // set by setZoom(); else the first show picks 100 % or the width
    PrintOptions m_options;
    PrintHandler m_printHandler;
    PageView* m_view = nullptr;
    QScrollArea* m_scroll = nullptr;
    QPushButton* m_first = nullptr;
    QPushButton* m_prior = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_last = nullptr;
    QPushButton* m_print = nullptr;
    QComboBox* m_zoomBox = nullptr;
    QLabel* m_pageLabel = nullptr;
    QLabel* m_message = nullptr;
};
