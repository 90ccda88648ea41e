// Procedures of the caddie master: PR_HDI010_01 writes one caddie of the
// profile screen. The personal columns arrive readable and are stored through
// the protect routine; a new caddie without a number gets the next one.

#include "FrontDesk.h"
#include "Procedures.h"
#include "RecordProcs.h"
#include "SqlUtil.h"

#include <QRegularExpression>

namespace resort_db::procs {
namespace {

using namespace records;
using desk::arg;
using desk::In;
using Out = QHash<QString, QString>;

const QString kTable = QStringLiteral("HE010MS");
const QString kKey = QStringLiteral("CADY_NO");

// The columns in the order of the screen's grid and of the parameters.
// The eyesight columns pass as text here: they are checked and written
// by eyesight() below.
const QList<Column>& caddyColumns()
{
    static const QList<Column> cols = [] {
        QList<Column> c;
        const auto add = [&c](const char* name, Kind kind = Kind::Text) { c.append({QString::fromLatin1(name), kind}); };
        add("CADY_NO");
        add("CADY_NAME");
        add("ID_NO", Kind::Protected);
        add("BIRTHDAY");
        add("BIRTHDAY_GUBUN");
        add("BANK_CODE");
        add("ACCT_NO", Kind::Protected);
        add("JAEJIK_GUBUN");
        add("IPSA_DATE");
        add("TOISA_DATE");
        add("GISUK_GUBUN");
        add("GISUK_HOSIL");
        add("CAR_NO");
        add("GISUK_IPSO_DATE");
        add("GISUK_TOISO_DATE");
        add("CHUL_AREA");
        add("SKILL_GD");
        add("RIDER");
        add("TEAM");
        add("CADY_GUBUN");
        add("HOME_ZIP_CODE");
        add("HOME_ADDR1", Kind::Protected);
        add("HOME_ADDR2", Kind::Protected);
        add("TEL_NO", Kind::Protected);
        add("MOBILE_NO", Kind::Protected);
        add("HOME_LIST");
        add("PARENT_STAT");
        add("PARENT_JOB_GUBUN");
        add("PARENT_ZIP_CODE");
        add("PARENT_ADDR1");
        add("PARENT_ADDR2");
        add("WINTER_WORK_GUBUN");
        add("CAREER", Kind::Memo);
        add("LAST_SCHOOL");
        add("JUNGONG");
        add("HEIGHT", Kind::Number);
        add("WEIGHT", Kind::Number);
        add("EYESIGHT_LEFT");
        add("EYESIGHT_RIGHT");
        add("WEDDING_YN");
        add("ENG_LEVEL");
        add("JAP_LEVEL");
        add("TEUKGI");
        add("CHIME");
        return c;
    }();
    return cols;
}

// An eyesight as NUMERIC(3,1) holds it on both engines: up to two digits and
// one decimal ("1.2", "0.8", "1"); empty is none. Bound as a number, so the
// column reads back alike on SQLite (NUMERIC affinity) and PostgreSQL.
QVariant eyesight(const In& in, const char* param, const char* label)
{
    const QString v = arg(in, param).trimmed();
    if (v.isEmpty())
        return QVariant(QString());
    static const QRegularExpression form(QStringLiteral("^\\d{1,2}(\\.\\d?)?$|^\\.\\d$"));
    if (!form.match(v).hasMatch())
        raise(QString::fromUtf8(label) + QStringLiteral("을(를) 정확히 입력하십시오."));
    // tenths as an integer: no binary fraction reaches the column
    const qsizetype dot = v.indexOf(u'.');
    const qint64 whole = dot == 0 ? 0 : v.left(dot < 0 ? v.size() : dot).toLongLong();
    const qint64 tenth = dot >= 0 && dot + 1 < v.size() ? v.mid(dot + 1, 1).toLongLong() : 0;
    const qint64 tenths = whole * 10 + tenth;
    if (tenths % 10 == 0)
        return QVariant(tenths / 10);
    return QVariant(double(tenths) / 10.0);
}

// The highest all-digit number + 1 as five digits; "10001" when there is none.
QString nextCaddyNo(QSqlDatabase& db)
{
    qint64 highest = -1;
    QSqlQuery q = exec(db, QStringLiteral("SELECT CADY_NO FROM HE010MS"));
    while (q.next()) {
        const QString no = q.value(0).toString().trimmed();
        bool digits = !no.isEmpty();
        for (const QChar ch : no)
            digits = digits && ch >= u'0' && ch <= u'9';
        if (digits)
            highest = qMax(highest, no.toLongLong());
    }
    return highest < 0 ? QStringLiteral("10001") : QStringLiteral("%1").arg(highest + 1, 5, 10, QLatin1Char('0'));
}

void caddySave(QSqlDatabase& db, const In& in, Out&)
{
    const QString s = status(in, {"1", "2", "3"});
    const QString no = arg(in, "ACADY_NO").trimmed();
    const QVariantMap key{{kKey, no}};
    if (s == QLatin1String("3")) {
        // attendance, penalties and postings stay: their readers join the master
        exec(db, QStringLiteral("DELETE FROM HE010MS") + whereKey({kKey}), key);
        return;
    }
    if (s == QLatin1String("1")
        && (no.isEmpty() || scalarText(db, QStringLiteral("SELECT 'Y' FROM HE010MS") + whereKey({kKey}), key).isEmpty()))
        raise(QStringLiteral("저장된 캐디 정보가 없습니다. 다시 조회하십시오."));
    if (arg(in, "ACADY_NAME").trimmed().isEmpty())
        raise(QStringLiteral("캐디명을(를) 먼저 입력하십시오."));

    const ChangedRow changed{kTable, key};
    QVariantMap p = values(db, in, caddyColumns(), s == QLatin1String("1") ? &changed : nullptr);
    p.insert(QStringLiteral("EYESIGHT_LEFT"), eyesight(in, "AEYESIGHT_LEFT", "시력(좌)"));
    p.insert(QStringLiteral("EYESIGHT_RIGHT"), eyesight(in, "AEYESIGHT_RIGHT", "시력(우)"));
    p.insert(kKey, no);
    addAudit(p, in);
    QStringList cols = names(caddyColumns());
    if (s == QLatin1String("1")) {
        cols.removeAll(kKey);
        exec(db, QStringLiteral("UPDATE HE010MS SET ") + setList(cols) + whereKey({kKey}), p);
        return;
    }
    if (!no.isEmpty()) {   // a number of the clerk's: a taken one fails on the key
        exec(db, insertSql(kTable, cols), p);
        return;
    }
    // A desk that took the number at the same moment wins: on PostgreSQL the
    // insert waits for its commit and writes nothing, and the number is drawn
    // once more.
    const QString insert = insertSql(kTable, cols) + QStringLiteral(" ON CONFLICT (CADY_NO) DO NOTHING");
    for (int attempt = 0; attempt < 3; ++attempt) {
        p.insert(kKey, nextCaddyNo(db));
        if (exec(db, insert, p).numRowsAffected() == 1)
            return;
    }
    throw SqlError(QStringLiteral("캐디번호가 다른 작업과 겹쳤습니다. 다시 저장하십시오."), true);
}

}  // namespace

QList<ProcedureDef> familyHE010()
{
    return {
        {QStringLiteral("PR_HDI010_01"), paramsOf({}, caddyColumns(), auditStatus()), caddySave},
    };
}

}  // namespace resort_db::procs
