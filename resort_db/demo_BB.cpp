// Demo rows of the member family: membership accounts and members, with the
// cases the member look-ups tell apart (two active members of one name,
// family members, a corporate bearer membership, an expired one, one ending
// today, a cancelled one and a number that is no active kind), and photos:
// JPEG (JFIF) portraits, one bitmap the desk must not show, members without;
// and the credit register of the finance system.

#include "DemoLoader.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPainter>

namespace resort_db::demo_detail {

namespace {

enum class Use { Active, Expired, EndsToday, Cancelled };

struct Member {
    const char* memberNo;
    const char* name;
    const char* mainMemberNo;  // empty: the member is the main member
    const char* group;         // B0001
    const char* sex;           // Z0008
    const char* golfCode;      // B0003
    const char* buying;        // 'C' with HAVE_NAME_CHECK 'U': corporate bearer
    const char* nameCheck;
    Use use;
    const char* idNo;
    const char* homeTel;
    const char* homeAddress1;
    const char* homeAddress2;
    const char* officeTel;
    const char* mobileTel;
    const char* officeName;  // office address, stored as given
};

const Member kMembers[] = {
    {"0010010001", "김민준", "", "01", "1", "00", "", "", Use::Active, "7203151234567", "0312345678",
     "경기도 성남시 분당구 정자로 12", "101동 1203호", "0225551234", "01023456789", "서울시 중구 세종대로 110"},
    {"0010010002", "김서연", "0010010001", "03", "2", "01", "", "", Use::Active, "7508222345678", "0312345678",
     "경기도 성남시 분당구 정자로 12", "101동 1203호", "", "01034567890", ""},
    {"1020030001", "김민준", "", "01", "1", "03", "", "", Use::Active, "8011091234567", "0519876543",
     "부산시 해운대구 마린시티로 45", "", "0517771234", "01045678901", "부산시 연제구 중앙대로 1001"},
    {"0010010003", "김하준", "0010010001", "01", "1", "01", "", "", Use::Active, "0503153456789", "", "", "", "",
     "01012340003", ""},
    {"0010010004", "김지우", "0010010001", "01", "2", "01", "", "", Use::Active, "0807214567890", "", "", "", "",
     "", ""},
    // a corporate membership: its identity is the business number
    {"1020040001", "이도윤", "", "02", "1", "02", "C", "U", Use::Active, "2208112345", "", "", "",
     "0263331000", "01056789012", "서울시 강남구 테헤란로 231"},
    {"0010080001", "윤서준", "", "01", "1", "05", "", "", Use::Active, "8807071234567", "0337654321",
     "강원도 춘천시 중앙로 67", "3층", "", "01067890123", ""},
    {"0010050001", "박지호", "", "01", "1", "00", "", "", Use::Expired, "7001011234567", "0421234567",
     "대전시 서구 둔산로 100", "", "", "01078901234", ""},
    {"0010070001", "정하은", "", "01", "2", "00", "", "", Use::EndsToday, "8503032345678", "", "", "", "",
     "01089012345", ""},
    {"0010060001", "최예린", "", "01", "2", "00", "", "", Use::Cancelled, "7912122345678", "0623456789",
     "광주시 동구 금남로 88", "", "", "01090123456", ""},
    {"2030010001", "한지민", "", "04", "2", "10", "", "", Use::Active, "9002022345678", "", "", "", "",
     "01001234567", ""},
};

QString text(const char* s)
{
    return QString::fromUtf8(s);
}

// A plain drawn portrait (no text: fonts need a running GUI).
QImage portrait(const QColor& background, const QColor& clothes)
{
    QImage img(120, 128, QImage::Format_RGB32);
    img.fill(background);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(clothes);
    p.drawEllipse(QRect(14, 84, 92, 80));
    p.setBrush(QColor(241, 200, 170));
    p.drawEllipse(QRect(34, 22, 52, 62));
    p.setBrush(QColor(50, 40, 35));
    p.drawChord(QRect(32, 16, 56, 44), 0, 180 * 16);
    p.end();
    return img;
}

QByteArray encoded(const QImage& img, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!img.save(&buffer, format, 85))
        throw SqlError(QStringLiteral("데모 사진을 만들 수 없습니다: ") + QString::fromLatin1(format));
    return bytes;
}

}  // namespace

void loadBB(DemoLoader& d)
{
    const QString key = d.options().protectKey;
    const auto dateText = [](const QDate& date) { return date.toString(QStringLiteral("yyyyMMdd")); };
    const QString farFuture = dateText(d.today().addYears(20));

    QStringList accounts;
    for (const Member& m : kMembers) {
        const QString memberNo = text(m.memberNo);
        QString useDateTo = farFuture;
        QString cancelDate;
        switch (m.use) {
        case Use::Active:
            break;
        case Use::Expired:
            useDateTo = dateText(d.today().addDays(-1));
            break;
        case Use::EndsToday:
            useDateTo = d.todayText();
            break;
        case Use::Cancelled:
            cancelDate = dateText(d.today().addMonths(-2));
            break;
        }
        d.insert(QStringLiteral("BB010MS"),
                 {{QStringLiteral("MEMBER_NO"), memberNo},
                  {QStringLiteral("MEMBER_NAME"), text(m.name)},
                  {QStringLiteral("MAIN_MEMBER_NO"), text(m.mainMemberNo)},
                  {QStringLiteral("MEMBER_GROUP_CODE"), text(m.group)},
                  {QStringLiteral("SEX_CODE"), text(m.sex)},
                  {QStringLiteral("BUYING_CODE"), text(m.buying)},
                  {QStringLiteral("HAVE_NAME_CHECK"), text(m.nameCheck)},
                  {QStringLiteral("GOLF_CODE"), text(m.golfCode)},
                  {QStringLiteral("GOLF_RATE_CODE"), QStringLiteral("00")},
                  {QStringLiteral("ID_NO"), protectText(text(m.idNo), key)},
                  {QStringLiteral("HOME_TEL"), protectText(text(m.homeTel), key)},
                  {QStringLiteral("HOME_ADDRESS1"), protectText(text(m.homeAddress1), key)},
                  {QStringLiteral("HOME_ADDRESS2"), protectText(text(m.homeAddress2), key)},
                  {QStringLiteral("OFFICE_TEL"), protectText(text(m.officeTel), key)},
                  {QStringLiteral("MOBILE_TEL"), protectText(text(m.mobileTel), key)},
                  {QStringLiteral("OFFICE_ADDRESS1"), text(m.officeName)},
                  {QStringLiteral("USE_DATE_TO"), useDateTo},
                  {QStringLiteral("CANCEL_DATE"), cancelDate}});

        const QString account = memberNo.left(8);
        if (!accounts.contains(account)) {
            accounts << account;
            d.insert(QStringLiteral("AA010MS"), {{QStringLiteral("MEMBER_NO"), account},
                                                {QStringLiteral("SALEINLOT_CNT"),
                                                 QStringLiteral("%1차").arg(accounts.size())}});
        }
    }

    // The finance system's credit register: the corporate member may pay later, the
    // other corporate account's trust ran out yesterday.
    const struct {
        const char* memberNo;
        int fromDays, toDays;
    } credits[] = {{"1020040001", -365, 365}, {"1020030001", -365, -1}};
    for (const auto& c : credits)
        d.insert(QStringLiteral("KB010MS"), {{QStringLiteral("MEMBER_NO"), text(c.memberNo)},
                                            {QStringLiteral("DATE_FROM"), dateText(d.today().addDays(c.fromDays))},
                                            {QStringLiteral("DATE_TO"), dateText(d.today().addDays(c.toDays))},
                                            {QStringLiteral("TRUST_YN"), QStringLiteral("Y")}});

    // Photos: the family of 0010010001 has two portraits, a bitmap and one without.
    const struct {
        const char* memberNo;
        QByteArray bytes;
    } photos[] = {
        {"0010010001", encoded(portrait(QColor(205, 220, 240), QColor(40, 60, 110)), "JPEG")},
        {"0010010002", encoded(portrait(QColor(240, 225, 205), QColor(150, 40, 70)), "JPEG")},
        {"0010010003", encoded(portrait(QColor(220, 240, 210), QColor(40, 110, 60)), "BMP")},
        {"1020030001", encoded(portrait(QColor(230, 230, 230), QColor(90, 90, 90)), "JPEG")},
    };
    for (const auto& ph : photos)
        d.insert(QStringLiteral("BX010MS"),
                 {{QStringLiteral("MEMBER_NO"), text(ph.memberNo)}, {QStringLiteral("MEMBER_PHOTO"), ph.bytes}});
}

}  // namespace resort_db::demo_detail
