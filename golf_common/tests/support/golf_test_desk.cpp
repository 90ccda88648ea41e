// A second golf desk for the race tests (see TestDesk.h): the golf number
// draws and the rows a save writes with them.
#include "DataModule.h"
#include "Errors.h"
#include "GolfQueries.h"
#include "StoredProc.h"
#include "support/StandIns.h"
#include "support/TestDesk.h"

namespace {
QString need(const QStringList& args, int n, const char* usage)
{
    if (args.size() < n)
        throw DbError(QStringLiteral("arguments: ") + QLatin1String(usage));
    return args[n - 1];
}

void insertVisit(TfrmZZD000& dm, const QString& day, const QString& locker, const QString& seq, const QString& who)
{
    SqlQuery& q = dm.qryTemp;
    q.setSql(QStringLiteral("INSERT INTO HA010MS (SALE_DATE, LOCKER_NO, LOCKER_SEQ, PAY_YN, I_EMP_NO)"
                            " VALUES (:SALE_DATE, :LOCKER_NO, :LOCKER_SEQ, 'N', :WHO)"));
    q.setParam(QStringLiteral("SALE_DATE"), day);
    q.setParam(QStringLiteral("LOCKER_NO"), locker);
    q.setParam(QStringLiteral("LOCKER_SEQ"), seq);
    q.setParam(QStringLiteral("WHO"), who);
    q.execSql();
}

// check-in <day> <locker> <who>: the locker's next visit, drawn inside the save.
QString checkIn(TestDesk& desk, const QStringList& args)
{
    const char* usage = "<day> <locker> <who>";
    const QString day = need(args, 1, usage), locker = need(args, 2, usage), who = need(args, 3, usage);
    const QString seq = GetNextLockerSeq(day, locker);
    if (seq.isEmpty())
        throw DbError(QStringLiteral("no locker sequence"));
    desk.point(QStringLiteral("drawn"), seq);
    insertVisit(desk.dm(), day, locker, seq, who);
    return seq;
}

// visit <day> <locker> <seq> <who>: a visit of a given key.
QString visit(TestDesk& desk, const QStringList& args)
{
    const char* usage = "<day> <locker> <seq> <who>";
    insertVisit(desk.dm(), need(args, 1, usage), need(args, 2, usage), need(args, 3, usage), need(args, 4, usage));
    return args[2];
}

// prepay <day> <who> <locker>...: one prepayment of the first visits of the
// lockers; its rows share the number drawn, and each visit is marked.
QString prepay(TestDesk& desk, const QStringList& args)
{
    const char* usage = "<day> <who> <locker>...";
    const QString day = need(args, 1, usage), who = need(args, 2, usage);
    need(args, 3, usage);
    const QString payNo = GetNextPrepayNo(day);
    if (payNo.isEmpty())
        throw DbError(QStringLiteral("no prepayment number"));
    desk.point(QStringLiteral("drawn"), payNo);
    SqlQuery& q = desk.dm().qryTemp;
    for (const QString& locker : args.mid(2)) {
        q.setSql(QStringLiteral("INSERT INTO HA060MS (SALE_DATE, LOCKER_NO, LOCKER_SEQ, PAY_NO, PAY_YN, I_EMP_NO)"
                                " VALUES (:SALE_DATE, :LOCKER_NO, 1, :PAY_NO, 'N', :WHO)"));
        q.setParam(QStringLiteral("SALE_DATE"), day);
        q.setParam(QStringLiteral("LOCKER_NO"), locker);
        q.setParam(QStringLiteral("PAY_NO"), payNo);
        q.setParam(QStringLiteral("WHO"), who);
        q.execSql();
        q.setSql(QStringLiteral("UPDATE HA010MS SET PREPAY_TIME = '0700', U_EMP_NO = :WHO"
                                " WHERE SALE_DATE = :SALE_DATE AND LOCKER_NO = :LOCKER_NO AND LOCKER_SEQ = 1"));
        q.setParam(QStringLiteral("WHO"), who);
        q.setParam(QStringLiteral("SALE_DATE"), day);
        q.setParam(QStringLiteral("LOCKER_NO"), locker);
        if (q.execSql() != 1)
            throw DbError(QStringLiteral("no visit ") + locker);
    }
    return payNo;
}
// close <day>: the day's closing (PR_HBI010_01); its refusal refuses the save.
QString closeDay(TestDesk& desk, const QStringList& args)
{
    const QString day = need(args, 1, "<day>");
    StoredProc proc(&desk.dm());
    proc.setProcName(QStringLiteral("PR_HBI010_01"));
    proc.setParam(QStringLiteral("ASALE_DATE"), day);
    proc.setParam(QStringLiteral("AU_EMP_NO"), QStringLiteral("DESK2"));
    proc.setParam(QStringLiteral("AU_IP"), QStringLiteral("10.9.9.9"));
    proc.exec();
    const QString refusal = proc.out(QStringLiteral("AERR_MSG"));
    if (!refusal.isEmpty())
        throw DbError(refusal);
    return day;
}
// golf-record <day> <name>: a new golf record of the day (PR_HCI030_01), its
// number drawn by the procedure; the answer is that number.
QString golfRecord(TestDesk& desk, const QStringList& args)
{
    const char* usage = "<day> <name>";
    const QString day = need(args, 1, usage), name = need(args, 2, usage);
    StoredProc proc(&desk.dm());
    proc.setProcName(QStringLiteral("PR_HCI030_01"));
    proc.setParam(QStringLiteral("AGAME_DATE"), day);
    proc.setParam(QStringLiteral("ASEQ_NO"), QString());
    proc.setParam(QStringLiteral("AMEMBER_NAME"), name);
    proc.setParam(QStringLiteral("AU_EMP_NO"), QStringLiteral("DESK2"));
    proc.setParam(QStringLiteral("AU_IP"), QStringLiteral("10.9.9.9"));
    proc.setParam(QStringLiteral("AEDITSTATUS"), QStringLiteral("2"));
    proc.exec();
    SqlQuery& q = desk.dm().qryTemp;
    q.setSql(QStringLiteral("SELECT MAX(SEQ_NO) FROM HD020MS WHERE GAME_DATE = :D AND MEMBER_NAME = :N"));
    q.setParam(QStringLiteral("D"), day);
    q.setParam(QStringLiteral("N"), name);
    q.open();
    const QString seq = q.rows().value(0).value(0);
    q.close();
    return seq;
}
// roster <day>: the day's caddie roster (PR_HDI020_01) in this desk's own
// transaction; the answer is the number of the day's rows after it.
QString roster(TestDesk& desk, const QStringList& args)
{
    const QString day = need(args, 1, "<day>");
    StoredProc proc(&desk.dm());
    proc.setProcName(QStringLiteral("PR_HDI020_01"));
    proc.setParam(QStringLiteral("AWORK_DATE"), day);
    proc.setParam(QStringLiteral("AU_EMP_NO"), QStringLiteral("DESK2"));
    proc.setParam(QStringLiteral("AU_IP"), QStringLiteral("10.9.9.9"));
    proc.exec();
    SqlQuery& q = desk.dm().qryTemp;
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM HE020MS WHERE WORK_DATE = :D"));
    q.setParam(QStringLiteral("D"), day);
    q.open();
    const QString count = q.rows().value(0).value(0);
    q.close();
    return count;
}
} // namespace

int main(int argc, char** argv)
{
    standins::registerProcedures(
        {QStringLiteral("PR_HBI010_01"), QStringLiteral("PR_HCI030_01"), QStringLiteral("PR_HDI020_01")});
    return runTestDesk(argc, argv,
                       {{QStringLiteral("check-in"), checkIn},
                        {QStringLiteral("visit"), visit},
                        {QStringLiteral("prepay"), prepay},
                        {QStringLiteral("close"), closeDay},
                        {QStringLiteral("golf-record"), golfRecord},
                        {QStringLiteral("roster"), roster}});
}
