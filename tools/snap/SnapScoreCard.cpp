// Pictures of HCI020 for golf-snap, filled from the demo database.
#include "FormCatalog.h"

#include "DataModule.h"
#include "Errors.h"
#include "HCI020.h"
#include "Routines.h"
#include "SnapFill.h"
#include "rg/RgMaskEdit.h"
#include "rg/RgNumEdit.h"
#include <QApplication>
#include <QLineEdit>

namespace {

// The latest card of the demo, a card on another IN course than the first
// of the list first ("date|member"); empty when the demo has none.
const char kDemoCardSql[] =
    "SELECT S.GAME_DATE || '|' || S.MEMBER_NO AS CARD_KEY FROM HD010MS S"
    " ORDER BY CASE WHEN S.IN_COURSE_GUBUN = (SELECT MIN(Z.DETAIL) FROM ZX010MS Z WHERE Z.HEAD = 'C0101')"
    "               THEN 1 ELSE 0 END, S.GAME_DATE DESC, S.MEMBER_NO";

// A member among today's visitors, for a card typed on the screen.
const char kTodayMemberSql[] =
    "SELECT H.MEMBER_NO FROM HA010MS H WHERE H.SALE_DATE = :SALE_DATE AND H.MEMBER_NO IS NOT NULL"
    " ORDER BY H.COME_TIME, H.LOCKER_NO";

// Strokes of a plausible round, typed when no card is stored.
constexpr int kTyped[2][TfrmHCI020::kHoles] = {{5, 4, 4, 6, 3, 5, 4, 5, 4}, {4, 5, 3, 4, 6, 4, 5, 3, 5}};

TfrmHCI020* searchedCard()
{
    auto* f = snapfill::shownScreen<TfrmHCI020>();
    QString key;
    guard([&] { key = lookupText(QString::fromLatin1(kDemoCardSql), {}, QStringLiteral("CARD_KEY")); });
    const bool stored = key.contains(u'|');
    QString date = stored ? key.section(u'|', 0, 0) : TodayText();
    QString member = stored ? key.section(u'|', 1) : QString();
    if (!stored)
        guard([&] {
            member = lookupText(QString::fromLatin1(kTodayMemberSql), {{QStringLiteral("SALE_DATE"), date}},
                                QStringLiteral("MEMBER_NO"));
        });
    f->mdtWorkDate->setValue(date);
    f->edtMemberNo->setFocus(Qt::TabFocusReason);
    f->edtMemberNo->setText(member);
    snapfill::searched(f);
    if (!stored) {
        for (TfrmHCI020::Nine n : {TfrmHCI020::InNine, TfrmHCI020::OutNine})
            for (int h = 0; h < TfrmHCI020::kHoles; ++h) {
                f->nine(n).strokes[std::size_t(h)]->setValue(kTyped[n][h]);
                guard([&] { f->wnlChange(n, h); });
            }
        f->edtScoreRemark->setText(QStringLiteral("버디 1개, 3번홀 OB"));
    }
    f->nine(TfrmHCI020::InNine).strokes[0]->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    return f;
}

} // namespace

void registerSnapScoreCard()
{
    FormCatalog::addWidget(QStringLiteral("HCI020"), [] { return searchedCard(); });
}
