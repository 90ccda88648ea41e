// Pictures of the monthly viewer reports (HHS260, HHS270) and the fee test
// (HXS010) for golf-snap, filled from the demo database.
#include "FormCatalog.h"

#include "DataModule.h"
#include "HHS260.h"
#include "HHS270.h"
#include "HXS010.h"
#include "Routines.h"
#include "SnapFill.h"
#include "rg/RgCodeCombo.h"
#include "rg/RgMaskEdit.h"
#include <QRadioButton>
#include <QToolButton>

using snapfill::searched;
using snapfill::shownScreen;

namespace {

// The fee test after a call for a member of the demo on today's first tee
// time of the morning on the course the screen chose.
TfrmHXS010* calledFeeTest()
{
    auto* f = shownScreen<TfrmHXS010>();
    guard([f] {
        const QString today = TodayText();
        const QString member = lookupText(
            QStringLiteral("SELECT MIN(MEMBER_NO) AS MEMBER_NO FROM BB010MS"
                           " WHERE CANCEL_DATE IS NULL AND MEMBER_NO LIKE '00%' AND GOLF_CODE IS NOT NULL"),
            {}, QStringLiteral("MEMBER_NO"));
        const QString time = lookupText(
            QStringLiteral("SELECT MIN(TEE_TIME) AS TEE_TIME FROM CX032MS"
                           " WHERE USE_DATE = :TODAY AND COURSE_CODE = :COURSE AND TEE_TIME < '1200'"),
            {{QStringLiteral("TODAY"), today}, {QStringLiteral("COURSE"), f->cboCourseGubun->value()}},
            QStringLiteral("TEE_TIME"));
        f->mdtSaleDate->setValue(today);
        f->edtMemberNo->setText(member);
        f->mdtComeTime->setValue(time.isEmpty() ? QStringLiteral("0800") : time);
    });
    guard([f] { f->bbtCallClick(); });
    QApplication::processEvents();
    return f;
}

} // namespace

void registerSnapViewerReports()
{
    // The sales by time slot of last month, as the desk asks for them.
    FormCatalog::addWidget(QStringLiteral("HHS260"), [] {
        auto* f = shownScreen<TfrmHHS260>();
        f->RB_sale->click();
        f->btnMinus->click();
        return searched(f);
    });
    // This month's locker report (the first show's month), opened.
    FormCatalog::addWidget(QStringLiteral("HHS270"), [] { return searched(shownScreen<TfrmHHS270>()); });
    FormCatalog::addWidget(QStringLiteral("HXS010"), [] { return calledFeeTest(); });
}
