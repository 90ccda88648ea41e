// Demo rows of the HZ family: a green-fee tariff for every charge kind of the
// demo codes, so that any kind the desk can choose or the check-in can remap
// to is priced. The 18-hole fees of the kinds of today's visits match the
// lines their visits carry.

#include "DemoLoader.h"

namespace resort_db::demo_detail {

namespace {

struct KindFee {
    const char* chargeGubun;
    qint64 fee;        // 18 holes, any day
    qint64 weekend;    // 18 holes on weekends and holidays; 0 = same as any day
};

const KindFee kKinds[] = {
    {"00", 30000, 0},   {"01", 60000, 0},   {"02", 80000, 0},   {"03", 70000, 0},    {"04", 90000, 0},
    {"05", 80000, 0},   {"10", 180000, 220000}, {"20", 130000, 0}, {"21", 120000, 0}, {"22", 150000, 0},
    {"30", 160000, 0},  {"40", 100000, 0},  {"41", 100000, 0},  {"42", 100000, 0},   {"43", 100000, 0},
    {"88", 120000, 150000}, {"94", 140000, 170000}, {"95", 150000, 0},
};

const char* const kWeekendKinds[] = {"11", "12", "13", "21", "22", "23"};

const qint64 kExcise = 12000, kEdu = 3600, kVillage = 3600, kSports = 3000;

}  // namespace

void loadHZ(DemoLoader& d)
{
    qint64 seq = 0;
    auto row = [&](const char* charge, const QString& rate, const QString& business, const QString& round,
                   qint64 fee) {
        d.insert(QStringLiteral("HZ010MS"), {{QStringLiteral("TARIFF_SEQ"), ++seq},
                                             {QStringLiteral("CHARGE_GUBUN"), QString::fromLatin1(charge)},
                                             {QStringLiteral("RATE_GUBUN"), rate},
                                             {QStringLiteral("BUSINESS_GUBUN"), business},
                                             {QStringLiteral("ROUND_GUBUN"), round},
                                             {QStringLiteral("GREEN_FEE"), fee},
                                             {QStringLiteral("EXCISE_AMT"), kExcise},
                                             {QStringLiteral("EDU_AMT"), kEdu},
                                             {QStringLiteral("VILLAGE_AMT"), kVillage},
                                             {QStringLiteral("SPORTS_AMT"), kSports},
                                             {QStringLiteral("TOUR_AMT"), qint64(0)},
                                             {QStringLiteral("ASSOC_AMT"), qint64(0)}});
    };
    for (const KindFee& k : kKinds) {
        row(k.chargeGubun, QString(), QString(), QString(), k.fee);
        // nine holes: six tenths, never below the levies it carries
        row(k.chargeGubun, QString(), QString(), QStringLiteral("A1"), qMax<qint64>(k.fee * 6 / 10, 25000));
        if (k.weekend > 0)
            for (const char* business : kWeekendKinds)
                row(k.chargeGubun, QString(), QString::fromLatin1(business), QString(), k.weekend);
    }
    // the seniors' discount of a visitor without membership
    row("10", QStringLiteral("01"), QString(), QString(), 150000);
}

}  // namespace resort_db::demo_detail
