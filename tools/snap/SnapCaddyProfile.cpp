// The caddie profile screen for golf-snap, searched on the demo database.
#include "FormCatalog.h"

#include "HDI010.h"
#include "SnapFill.h"
#include "rg/RgGrid.h"

void registerSnapCaddyProfile()
{
    // every caddie listed, the second one (a bank, a dormitory room of its
    // own) in the body
    FormCatalog::addWidget(QStringLiteral("HDI010"), [] {
        auto* f = snapfill::shownScreen<TfrmHDI010>();
        snapfill::searched(f);
        f->rgrGrid->setCurrentRow(1);
        QApplication::processEvents();
        return f;
    });
}
