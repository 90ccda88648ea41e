#pragma once
#include <QString>
#include <QStringList>
#include <array>

// Weekday names, Sunday first.
inline const std::array<QString, 7> kWeekdayNames = {
    QStringLiteral("일요일"), QStringLiteral("월요일"), QStringLiteral("화요일"), QStringLiteral("수요일"),
    QStringLiteral("목요일"), QStringLiteral("금요일"), QStringLiteral("토요일")};

// Edit-status texts indexed by a grid row's state 0 to 3.
inline const std::array<QString, 4> kEditStatusText = {
    QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};

QString TodayText();
QString DashDate(const QString& text);
QString UndashDate(const QString& text);
bool IsValidDate(const QString& text);
inline bool IsDateText(const QString& text) { return IsValidDate(text); }
QString DayOfWeekName(const QString& text);
QString DigitsOnly(const QString& text);
qint64 StrToInt64Safe(const QString& text);
QString Int64ToStrDef(qint64 value);
QString GetLocalIP();

// A real calendar date given as numbers (year 1 to 9999).
bool isCalendarDate(int year, int month, int day);
