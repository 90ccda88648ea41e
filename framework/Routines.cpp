/*
 * Works on dates, numbers and digits held as text, and fetches today's date and the workstation
 * address. A date is checked in stages: length, digits, then the calendar. Text that fails comes
 * back unchanged from the two date converters, as empty text from the weekday look-up and as 0
 * from the number parser, so callers get no exception.
 */
#include "Routines.h"
#include "Runtime.h"
#include "SysInfo.h"
#include <QDate>

bool isCalendarDate(int year, int month, int day)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1)
        return false;
    // The month's own length settles leap years: February has 29 days in 2024 and 28 in 2023.
    return day <= QDate(year, month, 1).daysInMonth();
}

namespace {

bool allDigits(QStringView s)
{
    // Compares with the ASCII digits, since QChar::isDigit also accepts those of other scripts.
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return !s.isEmpty();
}

// "yyyymmdd" of a real date
bool isDate8(const QString& d)
{
    if (d.size() != 8 || !allDigits(d))
        return false;
    return isCalendarDate(d.left(4).toInt(), d.mid(4, 2).toInt(), d.mid(6, 2).toInt());
}

// "yyyy-mm-dd" of a real date
bool isDashed10(const QString& d)
{
    // The length test comes first, so that positions 4 and 7 exist when they are read.
    if (d.size() != 10 || d[4] != u'-' || d[7] != u'-')
        return false;
    return isDate8(d.left(4) + d.mid(5, 2) + d.mid(8, 2));
}

} // namespace

QString TodayText()
{
    return appclock::now().date().toString(QStringLiteral("yyyyMMdd"));
}

QString DashDate(const QString& text)
{
    // Separators drop out first: "2024/02/09" becomes "20240209", then "2024-02-09". A leading
    // minus stays, makes nine characters and so fails.
    const QString d = DigitsOnly(text);
    if (!isDate8(d))
        return text;
    return d.left(4) + u'-' + d.mid(4, 2) + u'-' + d.mid(6, 2);
}

QString UndashDate(const QString& text)
{
    if (!isDashed10(text))
        return text;
    return text.left(4) + text.mid(5, 2) + text.mid(8, 2);
}

// DashDate hands back any text it cannot read unchanged, so a length test
// alone would accept "2024-02-30"; the dashed result must be a real date.
bool IsValidDate(const QString& text)
{
    return isDashed10(DashDate(text));
}

QString DayOfWeekName(const QString& text)
{
    if (!isDate8(text))
        return QString();
    const QDate d(text.left(4).toInt(), text.mid(4, 2).toInt(), text.mid(6, 2).toInt());
    // Qt counts Monday as 1 and Sunday as 7; 7 % 7 = 0 picks the Sunday entry at the front.
    return kWeekdayNames[d.dayOfWeek() % 7];
}

QString DigitsOnly(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // "-1,234" gives "-1234", while "12-3" gives "123".
        if ((c >= u'0' && c <= u'9') || (i == 0 && c == u'-'))
            out.append(c);
    }
    return out;
}

qint64 StrToInt64Safe(const QString& text)
{
    if (text.trimmed().isEmpty())
        return 0;
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    QStringView rest = QStringView(text).mid(i);
    QStringView digits = rest;
    if (!rest.isEmpty() && (rest[0] == u'-' || rest[0] == u'+'))
        digits = rest.mid(1);
    // Leading blanks were skipped, but a trailing one fails here: " 12" gives 12, "12 " gives 0.
    if (!allDigits(digits))
        return 0;
    bool ok = false;
    const qint64 v = rest.toLongLong(&ok);
    // A number beyond 64 bits also ends as 0.
    return ok ? v : 0;
}

QString Int64ToStrDef(qint64 value)
{
    return QString::number(value);
}

QString GetLocalIP()
{
    return sysinfo::localIPv4();
}
