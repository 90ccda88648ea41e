// Pictures of HCI040 for golf-snap, filled from the demo database.
#include "FormCatalog.h"

#include "Errors.h"
#include "HCI040.h"
#include "Routines.h"
#include "SnapFill.h"
#include "SqlQuery.h"
#include "rg/MemGridModel.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "rg/RgNumEdit.h"
#include <QApplication>
#include <QLineEdit>

namespace {

// The past tournament with the most score rows (the later one on a tie).
const char kPastGameSql[] =
    "SELECT M.GAME_NAME, M.GAME_DATE FROM HD030MS M"
    " WHERE M.GAME_DATE < :TODAY"
    " ORDER BY (SELECT COUNT(D.SEQ_NO) FROM HD030DT D"
    "            WHERE D.GAME_NAME = M.GAME_NAME AND D.GAME_DATE = M.GAME_DATE) DESC, M.GAME_DATE DESC";

// A participant typed as the clerk types one (nothing is saved).
void typePlayer(TfrmHCI040* f, const QString& name, const int (&inHoles)[9], const int (&outHoles)[9])
{
    f->edtPlayName->setText(name);
    for (int h = 0; h < 9; ++h) {
        f->in.strokes[std::size_t(h)]->setValue(inHoles[h]);
        f->edtValueChange(f->in.strokes[std::size_t(h)]);
        f->out.strokes[std::size_t(h)]->setValue(outHoles[h]);
        f->edtValueChange(f->out.strokes[std::size_t(h)]);
    }
}

TfrmHCI040* searchedPastTournament()
{
    auto* f = snapfill::shownScreen<TfrmHCI040>();
    SqlQuery q;
    q.setSql(QString::fromLatin1(kPastGameSql));
    q.setParam(QStringLiteral("TODAY"), TodayText());
    guard([&] { q.open(); });
    if (q.eof())
        return f;
    f->edtGameName->setText(q.field(QStringLiteral("GAME_NAME")));
    f->mdtWorkDate->setValue(q.field(QStringLiteral("GAME_DATE")));
    q.close();
    snapfill::searched(f);

    MemGridModel* mem = f->rgrGrid->memModel();
    if (mem->rowCount() == 1 && f->IsNewRow(0)) {
        // a tournament without score rows yet: three typed for the picture
        guard([f] {
            typePlayer(f, QStringLiteral("김민준"), {4, 5, 3, 4, 4, 6, 4, 3, 5}, {4, 4, 5, 3, 4, 4, 5, 4, 4});
            f->bbtAddClick();
            typePlayer(f, QStringLiteral("이서연"), {5, 5, 4, 4, 5, 5, 3, 4, 5}, {4, 5, 4, 3, 5, 4, 5, 4, 5});
            f->bbtAddClick();
            typePlayer(f, QStringLiteral("박지훈"), {4, 4, 4, 3, 5, 4, 4, 3, 4}, {3, 4, 4, 4, 4, 5, 4, 3, 4});
        });
    } else if (mem->rowCount() > 1) {
        f->rgrGrid->setCurrentRow(1);
    }
    QApplication::processEvents();
    return f;
}

} // namespace

void registerSnapTournament()
{
    FormCatalog::addWidget(QStringLiteral("HCI040"), [] { return searchedPastTournament(); });
}
