// Pictures of the game-progress forms for golf-snap, filled from the demo database.
#include "FormCatalog.h"

#include "DataModule.h"
#include "Errors.h"
#include "FormSupport.h"
#include "HCI010.h"
#include "HCP010.h"
#include "Routines.h"
#include "SnapFill.h"
#include "rg/MemGridModel.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"

#include <QTimer>

namespace {

// Today's team whose caddies are assigned, else any team of today with places.
const QString kAssignedSlotSql = QStringLiteral(
    "SELECT POST_COURSE, POST_TIME FROM HA011MS"
    " WHERE POST_DATE = FN_TODAY()"
    " ORDER BY CASE WHEN CADY_NO IS NULL THEN 1 ELSE 0 END, POST_COURSE, POST_TIME LIMIT 1");

} // namespace

void registerSnapGame()
{
    // Today's boards as the starter sees them, the assigned team current.
    FormCatalog::addWidget(QStringLiteral("HCI010"), [] {
        auto* f = snapfill::shownScreen<TfrmHCI010>();
        f->mdtWorkDate->setValue(TodayText());
        guard([f] { f->bbtSearchClick(); });
        f->tmeAutoSearch->stop();   // a picture does not refresh
        const QString course = lookupText(kAssignedSlotSql, {}, QStringLiteral("POST_COURSE"));
        const QString time = lookupText(kAssignedSlotSql, {}, QStringLiteral("POST_TIME"));
        if (!course.isEmpty()) {
            RgGrid* board = f->courseBoard(course);
            guard([&] {
                board->setFocus(Qt::OtherFocusReason);
                const int row = board->memModel()->findRow(QStringLiteral("TEE_TIME"), time);
                if (row >= 0)
                    board->setCurrentRow(row);
            });
        }
        QApplication::processEvents();
        return f;
    });
    // A sample sheet of a team of four, as F10 prints it.
    FormCatalog::addPage(QStringLiteral("TfrmHCP010"), [] {
        std::unique_ptr<TfrmHCP010> sheet(createForm<TfrmHCP010>());
        sheet->label(QStringLiteral("qrlComeDate")).setText(DashDate(TodayText()));
        sheet->label(QStringLiteral("qrlComeCourse")).setText(QStringLiteral("IN코스"));
        sheet->label(QStringLiteral("qrlComeTime")).setText(QStringLiteral("07:14"));
        sheet->ClearRows();
        const char* rows[4][6] = {{"김민준", "0010010001", "101", "00001", "김하나", "01"},
                                  {"이서연", "0010020001", "102", "00002", "이보람", "02"},
                                  {"박지호", "", "103", "00012", "최다인", ""},
                                  {"최유나", "", "104", "00015", "정소라", ""}};
        for (int r = 0; r < TfrmHCP010::kRows; ++r)
            for (int c = 0; c < TfrmHCP010::RowColumns().size(); ++c)
                sheet->RowLabel(TfrmHCP010::RowColumns().at(c), r).setText(QString::fromUtf8(rows[r][c]));
        const PageModel pages = sheet->prepare();
        return pages.pageCount() > 0 ? renderPage(pages.page(0), 200) : QImage();
    });
}
