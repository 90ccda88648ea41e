// Pictures of HCI050 and HCS100 for golf-snap, filled from the demo database.
#include "FormCatalog.h"

#include "DataModule.h"
#include "Errors.h"
#include "FormSupport.h"
#include "GolfLookups.h"
#include "HCI050.h"
#include "HCP100.h"
#include "HCS100.h"
#include "SnapFill.h"
#include <QApplication>
#include <QLabel>
#include <QLineEdit>

namespace {

// The member whose card has the most visits (then the longest memos).
QString memberWithCard()
{
    return lookupText(QStringLiteral(
                          "SELECT C.MEMBER_NO FROM HD040MS C"
                          " ORDER BY (SELECT COUNT(*) FROM HD040DT D WHERE D.MEMBER_NO = C.MEMBER_NO) DESC,"
                          "          LENGTH(COALESCE(C.ROUNDING_ATMO, '') || COALESCE(C.MEMBER_REMARK, '')) DESC,"
                          "          C.MEMBER_NO"
                          " LIMIT 1"),
                      {}, QStringLiteral("MEMBER_NO"));
}

// The member number typed and left (its name shown), then searched.
template <class Screen>
Screen* searchedMember()
{
    auto* f = snapfill::shownScreen<Screen>();
    f->edtMemberNo->setFocus(Qt::TabFocusReason);
    f->edtMemberNo->setText(memberWithCard());
    f->edtExit(f->edtMemberNo);
    QApplication::processEvents();
    return snapfill::searched(f);
}

} // namespace

void registerSnapMemberNotes()
{
    FormCatalog::addWidget(QStringLiteral("HCI050"), [] { return searchedMember<TfrmHCI050>(); });
    FormCatalog::addWidget(QStringLiteral("HCS100"), [] { return searchedMember<TfrmHCS100>(); });
    // The first page as HCS100 prints that member: the card over the visits.
    FormCatalog::addPage(QStringLiteral("TfrmHCP100"),
                         [] { return snapfill::firstPrintPage<TfrmHCP100>(searchedMember<TfrmHCS100>(), 200); });
}
