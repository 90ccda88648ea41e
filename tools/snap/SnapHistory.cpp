// Pictures of the visit-history inquiries for golf-snap, filled from the demo database.
#include "FormCatalog.h"

#include "DataModule.h"
#include "Errors.h"
#include "FormSupport.h"
#include "HAS110.h"
#include "HAS120.h"
#include "SnapFill.h"
#include "rg/RgMaskEdit.h"
#include <QLineEdit>

namespace {

// The locker used on the most business days (the lowest number among equals).
const char kBusiestLockerSql[] =
    "SELECT LOCKER_NO FROM HA010MS"
    " GROUP BY LOCKER_NO"
    " ORDER BY COUNT(DISTINCT SALE_DATE) DESC, LOCKER_NO"
    " LIMIT 1";

} // namespace

using snapfill::searched;
using snapfill::shownScreen;

void registerSnapHistory()
{
    // A locker's history over all days, as the front office looks one up:
    // no dates, the locker alone.
    FormCatalog::addWidget(QStringLiteral("HAS110"), [] {
        auto* f = shownScreen<TfrmHAS110>();
        f->mdtWorkDateTo->setValue(QString());
        f->edtLockerNo->setText(lookupText(QString::fromLatin1(kBusiestLockerSql), {}, QStringLiteral("LOCKER_NO")));
        return searched(f);
    });
    // The demo's member family over all days: the number typed and left, searched.
    FormCatalog::addWidget(QStringLiteral("HAS120"), [] {
        auto* f = shownScreen<TfrmHAS120>();
        f->mdtWorkDateTo->setValue(QString());
        f->edtMemberNo->setFocus(Qt::TabFocusReason);
        f->edtMemberNo->setText(QStringLiteral("0010010001"));
        f->mdtWorkDate->setFocus(Qt::TabFocusReason);   // the field left
        return searched(f);
    });
}
