// Pictures of HCS070 and HCS080 and HCS090 for golf-snap, filled from the demo database.
#include "FormCatalog.h"

#include "DataModule.h"
#include "HCP070.h"
#include "HCP080.h"
#include "HCP090.h"
#include "HCS070.h"
#include "HCS080.h"
#include "HCS090.h"
#include "Routines.h"
#include "SnapFill.h"
#include "rg/RgMaskEdit.h"
#include <QLineEdit>

namespace {

// Every record: both dates (and the member bounds) left open.
template <class Screen>
Screen* searchedOpen()
{
    auto* f = snapfill::shownScreen<Screen>();
    // Both bounds are emptied explicitly, so a date the shown screen may already hold cannot
    // narrow the search.
    f->mdtWorkDateFrom->setValue(QString());
    f->mdtWorkDateTo->setValue(QString());
    // The branch is compiled only for a screen that has edtMemberNoFrom. Just that name is tested,
    // so such a screen must have edtMemberNo as well or the build stops here.
    if constexpr (requires { f->edtMemberNoFrom; }) {
        f->edtMemberNoFrom->clear();
        f->edtMemberNo->clear();
    }
    return snapfill::searched(f);
}

// The latest past tournament with score rows (else the latest past one).
TfrmHCS090* searchedTournament()
{
    auto* f = snapfill::shownScreen<TfrmHCS090>();
    // The CASE sorts tournaments with score rows ahead of the date: one of 20240420 with scores
    // comes before one of 20240510 without. The strict comparison leaves out a tournament played
    // today.
    const char* const sql =
        "SELECT M.GAME_NAME, M.GAME_DATE FROM HD030MS M"
        " WHERE M.GAME_DATE < :TODAY"
        " ORDER BY CASE WHEN EXISTS (SELECT 1 FROM HD030DT R WHERE R.GAME_NAME = M.GAME_NAME"
        "                                                     AND R.GAME_DATE = M.GAME_DATE) THEN 0 ELSE 1 END,"
        "          M.GAME_DATE DESC, M.GAME_NAME";
    // The same statement runs twice with the same date, once for each field. Its order ends in
    // GAME_NAME so that two tournaments on one day sort the same way both times, and the name and
    // date shown belong together.
    const LookupParams today{{QStringLiteral("TODAY"), TodayText()}};
    f->edtGameName->setText(lookupText(QString::fromLatin1(sql), today, QStringLiteral("GAME_NAME")));
    f->mdtWorkDate->setValue(lookupText(QString::fromLatin1(sql), today, QStringLiteral("GAME_DATE")));
    return snapfill::searched(f);
}

} // namespace

void registerSnapPlayInquiries()
{
    FormCatalog::addWidget(QStringLiteral("HCS070"), [] { return searchedOpen<TfrmHCS070>(); });
    FormCatalog::addWidget(QStringLiteral("HCS080"), [] { return searchedOpen<TfrmHCS080>(); });
    FormCatalog::addWidget(QStringLiteral("HCS090"), [] { return searchedTournament(); });
    FormCatalog::addPage(QStringLiteral("TfrmHCP070"),
                         [] { return snapfill::firstPrintPage<TfrmHCP070>(searchedOpen<TfrmHCS070>(), 200); });
    FormCatalog::addPage(QStringLiteral("TfrmHCP080"),
                         [] { return snapfill::firstPrintPage<TfrmHCP080>(searchedOpen<TfrmHCS080>(), 200); });
    // The print needs the tournament search, since this screen is narrowed by one game's name and
    // date and not by a range.
    FormCatalog::addPage(QStringLiteral("TfrmHCP090"),
                         [] { return snapfill::firstPrintPage<TfrmHCP090>(searchedTournament(), 200); });
}
