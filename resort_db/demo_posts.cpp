// Demo caddie and cart postings of past days, for the turn-out inquiries:
// two days of this month before the played days and four days of earlier
// months, each slot confirmed by the desk and filled on the board through
// the stand-in procedures. Only the places are written (no visits): these
// days have no team to settle, so the closing of the past week still
// passes. One caddie goes out twice on one day; a caddie who has left since
// went out before he left.

#include "DemoTeams.h"

namespace resort_db::demo_detail {

namespace {

const QString kBoardIp = QStringLiteral("192.168.10.31");

struct Post {
    const char* course;
    int timeIndex;
    QList<const char*> caddies;   // one per caddie place
    QList<const char*> carts;     // one per cart place
};

struct PostDay {
    QDate date;
    QList<Post> posts;
};

QHash<QString, QString> call(DemoLoader& d, const char* name, QHash<QString, QString> in)
{
    in.insert(QStringLiteral("AU_EMP_NO"), demo::kEmpNo2);
    in.insert(QStringLiteral("AU_IP"), kBoardIp);
    const QHash<QString, QString> out = callDemoProcedure(d, QString::fromLatin1(name), in);
    if (!out.value(QStringLiteral("AMSG")).isEmpty())
        throw SqlError(QStringLiteral("데모 %1: %2").arg(QString::fromLatin1(name), out.value(QStringLiteral("AMSG"))));
    return out;
}

QString nameOf(DemoLoader& d, const char* table, const char* noColumn, const char* nameColumn, const QString& no)
{
    return scalarText(d.db(),
                      QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :N")
                          .arg(QLatin1String(nameColumn), QLatin1String(table), QLatin1String(noColumn)),
                      {{QStringLiteral("N"), no}});
}

// The desk's confirmation creates the places; the board's assignment dialog
// fills them, the caddies first, then the carts.
void post(DemoLoader& d, const QString& date, const Post& p)
{
    const QHash<QString, QString> slot{{QStringLiteral("APOST_DATE"), date},
                                       {QStringLiteral("APOST_COURSE"), QString::fromLatin1(p.course)},
                                       {QStringLiteral("APOST_TIME"), demoTeeTime(p.timeIndex)}};
    QHash<QString, QString> confirm = slot;
    confirm.insert(QStringLiteral("APOST_CADY_CNT"), QString::number(p.caddies.size()));
    confirm.insert(QStringLiteral("APOST_CART_CNT"), QString::number(p.carts.size()));
    confirm.insert(QStringLiteral("APOST_STATUS"), QStringLiteral("2"));
    call(d, "PR_HAI010_04", confirm);
    for (int i = 0; i < p.caddies.size(); ++i) {
        const QString no = QString::fromLatin1(p.caddies.at(i));
        QHash<QString, QString> place = slot;
        place.insert(QStringLiteral("ASEQ_NO"), QString::number(i + 1));
        place.insert(QStringLiteral("ACADY_NO"), no);
        place.insert(QStringLiteral("ACADY_NAME"), nameOf(d, "HE010MS", "CADY_NO", "CADY_NAME", no));
        place.insert(QStringLiteral("AEDITSTATUS"), QStringLiteral("1"));
        call(d, "PR_HCI010_01", place);
    }
    for (int i = 0; i < p.carts.size(); ++i) {
        const QString no = QString::fromLatin1(p.carts.at(i));
        QHash<QString, QString> place = slot;
        place.insert(QStringLiteral("ASEQ_NO"), QString::number(i + 1));
        place.insert(QStringLiteral("ACART_NO"), no);
        place.insert(QStringLiteral("ACART_NAME"), nameOf(d, "HG010MS", "CART_NO", "CART_NAME", no));
        place.insert(QStringLiteral("AEDITSTATUS"), QStringLiteral("1"));
        call(d, "PR_HCI010_02", place);
    }
}

// The days and their slots; `today` the demo's.
QList<PostDay> postDays(const QDate& today)
{
    const QDate lastMonth = today.addMonths(-1);
    const QDate twoBack = today.addMonths(-2);
    const QDate threeBack = today.addMonths(-3);
    return {
        // 00007 goes out with the early team and again in the afternoon
        {today.addDays(-5),
         {{"IC", 3, {"00007", "00014"}, {"01", "02"}},
          {"OC", 7, {"00015"}, {"03"}},
          {"IC", 44, {"00007"}, {"04"}}}},
        {today.addDays(-4), {{"OC", 4, {"00016", "00017"}, {"05", "06"}}, {"IC", 12, {"00018"}, {}}}},
        {QDate(lastMonth.year(), lastMonth.month(), 8),
         {{"IC", 2, {"00001", "00002"}, {"01", "02"}}, {"OC", 9, {"00003"}, {"08"}}}},
        {QDate(lastMonth.year(), lastMonth.month(), 21), {{"OC", 5, {"00004"}, {"09"}}, {"IC", 40, {"00001"}, {"10"}}}},
        {QDate(twoBack.year(), twoBack.month(), 14), {{"IC", 6, {"00005", "00019"}, {"11", "12"}}}},
        // before he left (two months ago)
        {QDate(threeBack.year(), threeBack.month(), 10), {{"OC", 3, {"00022", "00020"}, {"13"}}}},
    };
}

}  // namespace

QList<QDate> demoPostingDays(const QDate& today)
{
    QList<QDate> dates;
    for (const PostDay& day : postDays(today))
        dates << day.date;
    return dates;
}

void loadPostings(DemoLoader& d)
{
    for (const PostDay& day : postDays(d.today())) {
        const QString date = day.date.toString(QStringLiteral("yyyyMMdd"));
        d.setClock(date + QStringLiteral("063000"));
        for (const Post& p : day.posts)
            post(d, date, p);
    }
    d.clearClock();
}

}  // namespace resort_db::demo_detail
