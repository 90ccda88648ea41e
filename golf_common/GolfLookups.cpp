/*
 * Answers questions about codes, members, employees and the card terminal from the database. The
 * single-value questions go through lookupText; the others open the shared query through
 * lookupQuery and see to its closing themselves. Code questions build their optional conditions
 * with filterSql and the matching values with filterParams, which must stay in step. Errors while
 * opening pass to the caller, while several functions turn an error in reading a row into an empty
 * or false answer.
 */
#include "GolfLookups.h"

#include "DataModule.h"
#include "Errors.h"
#include "GolfRuntime.h"
#include "IniFile.h"
#include "PasswordScramble.h"
#include "Routines.h"
#include "Runtime.h"
#include "rg/ColumnSpec.h"
#include "rg/RgCodeCombo.h"
#include "rg/RgTableModel.h"

namespace {

// " AND ITEMn = :ITEMn" for every non-empty filter value. Only the fixed
// column names go into the text; the values are bound.
QString filterSql(const CodeFilter& filter)
{
    // Throws before any SQL is built, so a longer filter is refused rather than cut short.
    if (filter.size() > kMaxCodeFilters)
        throw DbError(QStringLiteral("코드 조건은 %1개까지만 줄 수 있습니다.").arg(kMaxCodeFilters));
    QString sql;
    // The position in the list picks the column, so empty values still count: {"", "A"} gives "
    // AND ITEM2 = :ITEM2" and nothing for ITEM1.
    for (int i = 0; i < filter.size(); ++i)
        if (!filter[i].isEmpty())
            sql += QStringLiteral(" AND ITEM%1 = :ITEM%1").arg(i + 1);
    return sql;
}

// The bound values of filterSql's conditions.
LookupParams filterParams(const CodeFilter& filter)
{
    LookupParams params;
    // Has to skip the same values as filterSql, or a placeholder would be left without its value.
    for (int i = 0; i < filter.size(); ++i)
        if (!filter[i].isEmpty())
            params.append({QStringLiteral("ITEM%1").arg(i + 1), filter[i]});
    return params;
}

// Active members: the condition GetActiveMemberCount and GetActiveMemberNo share.
const QString kActiveMemberWhere = QStringLiteral(
    " WHERE MEMBER_NAME = :MEMBER_NAME"
    "   AND SUBSTR(MEMBER_NO, 1, 2) IN ('00', '10')"
    "   AND USE_DATE_TO > FN_TODAY()"
    "   AND CANCEL_DATE IS NULL");

} // namespace

QString GetWeekdayName(const QString& date)
{
    return DayOfWeekName(date);
}

bool IsValidDate8(const QString& text)
{
    // Blanks go wherever they stand: "2024 01 05" becomes "20240105" and can pass, while "2024 1
    // 5" becomes "202415" and fails on its length.
    QString s = text;
    s.remove(u' ');
    if (s.size() != 8)
        return false;
    bool okYear = false, okMonth = false, okDay = false;
    const int year = s.left(4).toInt(&okYear, 10);
    const int month = s.mid(4, 2).toInt(&okMonth, 10);
    const int day = s.mid(6, 2).toInt(&okDay, 10);
    if (!okYear || !okMonth || !okDay)
        return false;
    // The digits alone are not enough: "20230229" parses as 2023, 2 and 29 but is no calendar
    // date.
    return isCalendarDate(year, month, day);
}

bool ReadCodeList(const QString& codeGroup, QStringList& items, QStringList& values, const CodeFilter& filter)
{
    // NULL sort keys last on both engines (SQLite would put them first).
    SqlQuery& q = lookupQuery(
        QStringLiteral("SELECT TRIM(DETAIL) AS DETAIL, DETAIL_NAME"
                       "  FROM ZX010MS"
                       " WHERE HEAD = :HEAD"
                       "   AND NULLIF(TRIM(DETAIL), '') IS NOT NULL")
        + filterSql(filter)
        + QStringLiteral(" ORDER BY CASE WHEN SORT_SEQ IS NULL THEN 1 ELSE 0 END, SORT_SEQ, DETAIL"),
        LookupParams{{QStringLiteral("HEAD"), codeGroup}} + filterParams(filter));
    QueryCloser closer(q);
    q.open();
    // Covers reading and stepping only; open stands outside, so its errors reach the caller
    // instead of becoming false.
    try {
        for (; !q.eof(); q.next()) {
            // Both fields are read before either list grows, so a failure between them cannot
            // leave a name without its code.
            const QString name = lookupField(q, QStringLiteral("DETAIL_NAME")) + u' ';
            const QString code = lookupField(q, QStringLiteral("DETAIL"));
            items.append(name);
            values.append(code);
        }
    } catch (const DbError&) {
        return false;
    }
    return true;
}

bool FillComboFromCode(RgCodeCombo& combo, const QString& codeGroup, const CodeFilter& filter)
{
    QStringList items, values;
    const bool ok = ReadCodeList(codeGroup, items, values, filter);
    // Runs also after a failed read, so the combo gets the codes that came before the failure and
    // the caller still learns of it.
    for (int i = 0; i < items.size(); ++i)
        combo.addItem(items[i], values[i]);
    return ok;
}

bool FillGridComboFromCode(ColumnSpec& column, const QString& codeGroup, const CodeFilter& filter)
{
    // A pick list without codes uses its names as codes: pad with the names
    // so the two lists stay parallel when codes are appended.
    while (column.values.size() < column.items.size())
        column.values.append(column.items[column.values.size()]);
    return ReadCodeList(codeGroup, column.items, column.values, filter);
}

bool FillGridComboFromCode(RgTableModel& grid, int column, const QString& codeGroup, const CodeFilter& filter)
{
    // Works on a copy of the columns, which takes effect only with setColumns below. That call is
    // made after a failed read too, so the codes already read are shown.
    QList<ColumnSpec> columns = grid.columns();
    if (column < 0 || column >= columns.size())
        return false;
    const bool ok = FillGridComboFromCode(columns[column], codeGroup, filter);
    grid.setColumns(columns);
    return ok;
}

QString GetCodeName(const QString& codeGroup, const QString& code, const CodeFilter& filter)
{
    // Only the stored DETAIL is trimmed, so a code passed with blanks around it finds nothing.
    return lookupText(QStringLiteral("SELECT DETAIL_NAME FROM ZX010MS"
                                     " WHERE HEAD = :HEAD AND TRIM(DETAIL) = :DETAIL")
                          + filterSql(filter),
                      LookupParams{{QStringLiteral("HEAD"), codeGroup}, {QStringLiteral("DETAIL"), code}}
                          + filterParams(filter),
                      QStringLiteral("DETAIL_NAME"));
}

int GetActiveMemberCount(const QString& memberName)
{
    const QString n = lookupText(QStringLiteral("SELECT COUNT(*) AS CNT FROM BB010VE") + kActiveMemberWhere,
                                {{QStringLiteral("MEMBER_NAME"), memberName}}, QStringLiteral("CNT"));
    // An answer that is no number, such as the empty text of an unreadable one, counts as 0.
    bool ok = false;
    const int count = n.toInt(&ok);
    return ok ? count : 0;
}

QString GetActiveMemberNo(const QString& memberName)
{
    return lookupText(QStringLiteral("SELECT MEMBER_NO FROM BB010VE") + kActiveMemberWhere + QStringLiteral(" LIMIT 1"),
                     {{QStringLiteral("MEMBER_NAME"), memberName}}, QStringLiteral("MEMBER_NO"));
}

QString GetMemberName(const QString& memberNo)
{
    return lookupText(QStringLiteral("SELECT MEMBER_NAME FROM BB010VE"
                                    " WHERE MEMBER_NO = :MEMBER_NO AND CANCEL_DATE IS NULL"),
                     {{QStringLiteral("MEMBER_NO"), memberNo}}, QStringLiteral("MEMBER_NAME"));
}

QString GetEmpName(const QString& empNo)
{
    return lookupText(QStringLiteral("SELECT EMP_NAME FROM ZA010MS WHERE EMP_NO = :EMP_NO"),
                     {{QStringLiteral("EMP_NO"), empNo}}, QStringLiteral("EMP_NAME"));
}

QString ReadPasswordDecodeKey()
{
    const QString ini = gExePath + QStringLiteral("GTUpdate.ini");
    const QString stored = IniFile(ini).readString(QStringLiteral("PROGRAM"), QStringLiteral("EMP_PASS_KEY"));
    // Nothing stored means nothing to decode; GetEmpPassword then asks the database with an empty
    // key.
    if (stored.isEmpty())
        return QString();
    return DecodeText(stored, passKeyFromIni(ini));
}

QString GetEmpPassword(const QString& empNo)
{
    // Not const, because Forget overwrites it at the end.
    QString key = ReadPasswordDecodeKey();
    SqlQuery& q = lookupQuery(QStringLiteral("SELECT FN_ZA010MS_02(PASSWORD_CODE, :PASS_KEY) AS PASS"
                                             "  FROM ZA010MS WHERE EMP_NO = :EMP_NO"),
                              {{QStringLiteral("PASS_KEY"), key}, {QStringLiteral("EMP_NO"), empNo}});
    // Drops the rows and the bound key with the SQL once the answer is read.
    struct Forget {
        // Holds references, so its destructor acts on the real query and key. It runs on each way
        // out, also when open throws, and after the returned text has been made.
        SqlQuery& q;
        QString& key;
        ~Forget()
        {
            // The query is cleared before the key is overwritten: a QString whose text is still
            // shared detaches on fill, and the shared text would stay as it was.
            q.clear();
            key.fill(u'\0');
        }
    } forget{q, key};
    q.open();
    try {
        return q.eof() ? QString() : lookupField(q, QStringLiteral("PASS"));
    } catch (const DbError&) {
        return QString();
    }
}

bool IsEmpPassword(const QString& empNo, const QString& typed)
{
    QString password = GetEmpPassword(empNo);
    // Without the test for empty, an empty typed text would match an employee whose password can't
    // be decoded.
    const bool same = !password.isEmpty() && password == typed;
    // Overwrites this copy only; `typed` stays with the caller.
    password.fill(u'\0');
    return same;
}

QString GetDbDayName(const QString& date)
{
    return lookupText(QStringLiteral("SELECT FN_DAY_NAME(:INPUT_DATE) AS DAY_NAME FROM DUAL"),
                     {{QStringLiteral("INPUT_DATE"), date}}, QStringLiteral("DAY_NAME"));
}

bool ProtectKeyFits()
{
    // With no stored check value COALESCE falls back to the function's own answer, which equals
    // itself and gives 'Y'. If the function answers NULL, the comparison is not true in either
    // case and ELSE gives 'N'.
    SqlQuery& q = lookupQuery(QStringLiteral("SELECT CASE WHEN FN_PROTECT_KEY_CHECK() = COALESCE("
                                             "  (SELECT SETTING_VALUE FROM ZX090MS WHERE SETTING_KEY = 'PROTECT_KEY_CHECK'),"
                                             "  FN_PROTECT_KEY_CHECK()) THEN 'Y' ELSE 'N' END AS FITS FROM DUAL"),
                              {});
    QueryCloser closer(q);
    q.open();
    return !q.eof() && lookupField(q, QStringLiteral("FITS")) == QLatin1String("Y");
}

void GetCardTerminalInfo(QString& receiptRemark, QString& terminalId)
{
    // Cleared first, so a missing row or an exception from open cannot leave the caller's earlier
    // values standing.
    receiptRemark.clear();
    terminalId.clear();
    SqlQuery& q = lookupQuery(QStringLiteral("SELECT CARD_TID, RECEIPT_REMARK1 FROM JA010DT"
                                             " WHERE UPJANG_CODE = :UPJANG_CODE AND POS_NO = :POS_NO"),
                              {{QStringLiteral("UPJANG_CODE"), kGolfUpjangCode}, {QStringLiteral("POS_NO"), kGolfPosCode}});
    QueryCloser closer(q);
    q.open();
    if (q.eof())
        return;
    try {
        // Read into locals first, so the two results are set together or not at all.
        const QString tid = lookupField(q, QStringLiteral("CARD_TID"));
        const QString remark = lookupField(q, QStringLiteral("RECEIPT_REMARK1"));
        terminalId = tid;
        receiptRemark = remark;
    } catch (const DbError&) {
        terminalId.clear();
        receiptRemark.clear();
    }
}
