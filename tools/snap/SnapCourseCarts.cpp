// Pictures of HFI010, HGI010, HGS020 and its print for golf-snap, filled from
// the demo database.
#include "FormCatalog.h"

#include "HFI010.h"
#include "HGI010.h"
#include "HGP020.h"
#include "HGS020.h"
#include "SnapFill.h"
#include "rg/MemGridModel.h"
#include "rg/RgCodeCombo.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"

namespace {

// The holes of "IC", the first one on the page.
TfrmHFI010* courseHoles()
{
    auto* f = snapfill::shownScreen<TfrmHFI010>();
    f->cboCourse->setValue(QStringLiteral("IC"));
    return snapfill::searched(f);
}

// Every cart, one of those in the workshop current (not running, a remark).
TfrmHGI010* carts()
{
    auto* f = snapfill::searched(snapfill::shownScreen<TfrmHGI010>());
    const MemGridModel* mem = f->rgrGrid->memModel();
    for (int r = 0; r < mem->rowCount(); ++r)
        if (mem->cell(r, TfrmHGI010::colRunYn) == QLatin1String("N")) {
            f->rgrGrid->setCurrentRow(r);
            break;
        }
    QApplication::processEvents();
    return f;
}

// The dates of the demo's cart postings, first to last.
TfrmHGS020* cartRuns()
{
    auto* f = snapfill::shownScreen<TfrmHGS020>();
    const char* const sql = "SELECT MIN(POST_DATE) AS FIRST_DATE, MAX(POST_DATE) AS LAST_DATE FROM HA012MS"
                            " WHERE CART_NO IS NOT NULL";
    f->mdtWorkDateFrom->setValue(lookupText(QString::fromLatin1(sql), {}, QStringLiteral("FIRST_DATE")));
    f->mdtWorkDateTo->setValue(lookupText(QString::fromLatin1(sql), {}, QStringLiteral("LAST_DATE")));
    return snapfill::searched(f);
}

} // namespace

void registerSnapCourseCarts()
{
    FormCatalog::addWidget(QStringLiteral("HFI010"), [] { return courseHoles(); });
    FormCatalog::addWidget(QStringLiteral("HGI010"), [] { return carts(); });
    FormCatalog::addWidget(QStringLiteral("HGS020"), [] { return cartRuns(); });
    FormCatalog::addPage(QStringLiteral("TfrmHGP020"),
                         [] { return snapfill::firstPrintPage<TfrmHGP020>(cartRuns(), 200); });
}
