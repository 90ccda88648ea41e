// Pictures of the daily work report for golf-snap, filled from the demo database.
#include "FormCatalog.h"

#include "Errors.h"
#include "FormSupport.h"
#include "HBP030.h"
#include "HBS030.h"
#include "SnapFill.h"
#include "report/ReportOutput.h"
#include "rg/MemGridModel.h"
#include "rg/RgGrid.h"
#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QToolButton>
#include <memory>

namespace {

// Today searched, the staff counts, two weathers and a remark entered.
TfrmHBS030* filledToday()
{
    auto* f = snapfill::searched(snapfill::shownScreen<TfrmHBS030>());
    MemGridModel* mem = f->rgrGrid->memModel();
    // With fewer than three rows the staff cells are skipped, while the weathers and the remark
    // are still entered.
    if (mem->rowCount() >= 3) {
        const char* const total[] = {"10", "5", "2", "40"};
        const char* const accident[] = {"1", "", "", "3"};
        for (int c = 0; c < 4; ++c) {
            // The four counts fill adjacent columns starting at colRegular: c = 0 writes "10" and
            // "1", c = 3 writes "40" and "3". Both arrays must keep as many entries as the loop
            // has steps.
            mem->setCell(TfrmHBS030::rowTotal, TfrmHBS030::colRegular + c, QString::fromLatin1(total[c]));
            mem->setCell(TfrmHBS030::rowAccident, TfrmHBS030::colRegular + c, QString::fromLatin1(accident[c]));
        }
        mem->setCell(TfrmHBS030::rowAccident, TfrmHBS030::colRemark, QStringLiteral("캐디 3명 병가(독감), 정직 1명 안전교육 참석으로 오후 근무 제외"));
    }
    for (const QString& weather : {QStringLiteral("흐림"), QStringLiteral("비")}) {
        const QList<QListWidgetItem*> found = f->lbxWeatherFrom->findItems(weather, Qt::MatchExactly);
        if (found.isEmpty())
            continue;
        // The item is made current first because the add handler is called without an argument and
        // has no other word of which weather is meant.
        f->lbxWeatherFrom->setCurrentItem(found.first());
        guard([f] { f->sbtAddClick(); });
    }
    f->memRemark->setPlainText(QStringLiteral("오후 2시경 소나기로 30분간 경기 중단\nIN 7번 홀 배수로 정비 완료"));
    QApplication::processEvents();
    return f;
}

} // namespace

void registerSnapWorkReport()
{
    FormCatalog::addWidget(QStringLiteral("HBS030"), [] { return filledToday(); });
    // The sheet the preview shows for the same entries.
    FormCatalog::addPage(QStringLiteral("TfrmHBP030"), [] {
        std::unique_ptr<TfrmHBS030> s(filledToday());
        std::unique_ptr<TfrmHBP030> p(createForm<TfrmHBP030>());
        // A null image is the answer both when FillReport() declines and when the layout yields no
        // page; main() then reports that it cannot write the file and ends with 1.
        if (!s->FillReport(*p))
            return QImage();
        const PageModel pages = p->prepare();
        return pages.pageCount() > 0 ? renderPage(pages.page(0), 200) : QImage();
    });
}
