// A second check-in desk for the race tests (the line protocol of
// TestDesk.h): the check-in screen of its own process saves a team, its
// writes running inside the desk's save as the screen's own save runs them.
//
//   team [@point...] <date> <course> <tee time> <locker>...
//
// One visitor per locker, priced as non-members; each locker still vacant
// is marked "M" by this desk first, one already "M" is taken as this desk's
// mark (as when another desk freed it on the board and this one took it).
// "AT filled" comes before the save's writes; then "OK saved" or
// "REFUSED <text of the failure box>".
#include "support/StandIns.h"
#include "DataModule.h"
#include "Errors.h"
#include "FormSupport.h"
#include "GolfLockers.h"
#include "GolfQueries.h"
#include "HAI010.h"
#include "ProcedureRegistry.h"
#include "Runtime.h"
#include "resort_db/ResortDb.h"
#include "rg/MemGridModel.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "support/TestDesk.h"
#include <memory>

namespace {

void registerProcedures()
{
    standins::registerAll();
}

QString team(TestDesk& desk, const QStringList& args)
{
    if (args.size() < 4)
        throw DbError(QStringLiteral("arguments: <date> <course> <tee time> <locker>..."));
    const QString date = args[0], course = args[1], time = args[2];
    const QStringList lockers = args.mid(3);
    gEmpNo = QStringLiteral("DESK2");
    gLocalIP = QStringLiteral("10.9.9.9");

    std::unique_ptr<TfrmHAI010> f(createForm<TfrmHAI010>());
    f->mdtWorkDate->setValue(date);
    f->WorkDate = date;
    if (!f->LoadTeeSheets())
        throw DbError(QStringLiteral("no tee sheet"));
    RgGrid* grid = f->courseGrid(course);
    const int row = grid->memModel()->findRow(QStringLiteral("TEE_TIME"), time);
    if (row < 0)
        throw DbError(QStringLiteral("no tee time ") + time);
    grid->setCurrentRow(row);
    f->SelectTeeSlot(grid);

    MemGridModel* rows = f->rgrGrid->memModel();
    for (int i = 0; i < lockers.size(); ++i) {
        const QString& locker = lockers[i];
        if (GetLockerStat(locker) == QLatin1String(kLockerVacant))
            SetLockerStat(locker, QString::fromLatin1(kLockerVacant), QString::fromLatin1(kLockerMarked), true);
        f->MemData_Lock.append(locker);
        if (i > 0)
            rows->appendRow(MemGridModel::RowNew);   // filled by the desk, not typed: no row check
        const QString seq = GetNextLockerSeq(date, locker);
        rows->setCell(i, TfrmHAI010::colComeName, QStringLiteral("둘째데스크") + QString::number(i + 1));
        rows->setCell(i, TfrmHAI010::colLockerNo, locker);
        rows->setCell(i, TfrmHAI010::colLockerSeq, seq);
        rows->setCell(i, TfrmHAI010::colJibulLockerNo, locker);
        rows->setCell(i, TfrmHAI010::colJibulLockerSeq, seq);
        rows->setCell(i, TfrmHAI010::colChargeGubun, QStringLiteral("10"));
        rows->setCell(i, TfrmHAI010::colRateGubun, QStringLiteral("00"));
        rows->setCell(i, TfrmHAI010::colRoundGubun, QStringLiteral("A2"));
        rows->setCell(i, TfrmHAI010::colDomeGubun, QStringLiteral("1"));
        rows->setCell(i, TfrmHAI010::colSexGubun, QStringLiteral("1"));
        rows->setCell(i, TfrmHAI010::colComeSeq, QString::number(i + 1));
        rows->setRowState(i, MemGridModel::RowNew);
    }
    desk.point(QStringLiteral("filled"));
    f->SaveData();
    // the screen goes without giving its marks back: the desk's save commits them next
    f->MemData_Lock.clear();
    return QStringLiteral("saved");
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    registerProcedures();
    return runTestDesk(argc, argv, {{QStringLiteral("team"), team}});
}
