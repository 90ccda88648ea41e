// Pictures for golf-snap, filled from the demo database.
#include "FormCatalog.h"

#include "Errors.h"
#include "FormSupport.h"
#include "HAI040.h"
#include "SnapFill.h"
#include "rg/RgCodeCombo.h"
#include "rg/RgGrid.h"
#include <QPushButton>

void registerSnapOutletLines()
{
    // Today's lines on the temporary locker "999", as the desk corrects them.
    FormCatalog::addWidget(QStringLiteral("HAI040"), [] {
        auto* f = snapfill::shownScreen<TfrmHAI040>();
        f->cboLockerGubun->setValue(TfrmHAI040::kTempLockers);
        return snapfill::searched(f);
    });
}
