// Pictures of HCS110 and HCS120 for golf-snap, filled from the demo database.
#include "FormCatalog.h"

#include "DataModule.h"
#include "HCP110.h"
#include "HCP120.h"
#include "HCS110.h"
#include "HCS120.h"
#include "SnapFill.h"
#include "rg/RgMaskEdit.h"
#include <QLabel>
#include <QLineEdit>

namespace {

// The member with the most visit notes, chosen as the member search would
// (number and name), all visit dates.
TfrmHCS110* searchedNotes()
{
    auto* f = snapfill::shownScreen<TfrmHCS110>();
    const QString sql = QStringLiteral(
        "SELECT MEMBER_NO, MAX(MEMBER_NAME) AS MEMBER_NAME FROM HD010MS"
        " WHERE SCORE_REMARK IS NOT NULL GROUP BY MEMBER_NO ORDER BY COUNT(*) DESC, MEMBER_NO LIMIT 1");
    f->edtMemberNo->setText(lookupText(sql, {}, QStringLiteral("MEMBER_NO")));
    f->wlbMemberName->setText(lookupText(sql, {}, QStringLiteral("MEMBER_NAME")));
    f->mdtWorkDate->setValue(QString());
    f->mdtWorkDateTo->setValue(QString());
    return snapfill::searched(f);
}

// Every accident: both bounds open.
TfrmHCS120* searchedAccidents()
{
    auto* f = snapfill::shownScreen<TfrmHCS120>();
    f->mdtWorkDate->setValue(QString());
    f->mdtWorkDateTo->setValue(QString());
    return snapfill::searched(f);
}

} // namespace

void registerSnapNoteAccidentLists()
{
    FormCatalog::addWidget(QStringLiteral("HCS110"), [] { return searchedNotes(); });
    FormCatalog::addWidget(QStringLiteral("HCS120"), [] { return searchedAccidents(); });
    FormCatalog::addPage(QStringLiteral("TfrmHCP110"),
                         [] { return snapfill::firstPrintPage<TfrmHCP110>(searchedNotes(), 200); });
    FormCatalog::addPage(QStringLiteral("TfrmHCP120"),
                         [] { return snapfill::firstPrintPage<TfrmHCP120>(searchedAccidents(), 200); });
}
