#pragma once

// Code-table, member and employee look-ups: one database question each.
//
// Every database look-up here runs on the data module's shared qryQuery
// (lookupQuery and lookupText of DataModule.h): it reconnects first when the
// connection is closed (ConnectDB reports its own failure; the look-up then
// throws ConnectionLost, a DbError), binds every value as text and refuses a
// parameter left unset, lets a database error while opening pass to the
// caller (the query closed), gives its failure value when the answer can't
// be read, and closes the query in every case. UI thread only; never keep
// qryQuery open across a call.

#include <QString>
#include <QStringList>

class RgCodeCombo;
class RgTableModel;
struct ColumnSpec;

// Filter values of a code question: the n-th value (up to 15) narrows to
// rows whose ITEMn equals it; an empty value asks nothing.
using CodeFilter = QStringList;
inline constexpr int kMaxCodeFilters = 15;

// Korean weekday name of an 8-character valid date ("일요일" ..), else empty.
QString GetWeekdayName(const QString& date);

// Blanks removed, exactly "yyyymmdd" of a real date (year 1..9999).
bool IsValidDate8(const QString& text);

// The codes of a code group, in the database's order (SORT_SEQ, then DETAIL),
// appended: names + one blank to items, trimmed codes to values. Rows with a
// blank DETAIL are left out. False when reading a row failed (what came
// before stays).
bool ReadCodeList(const QString& codeGroup, QStringList& items, QStringList& values,
                  const CodeFilter& filter = {});

// Appends the codes to a code combo; neither empties it nor changes its index.
bool FillComboFromCode(RgCodeCombo& combo, const QString& codeGroup, const CodeFilter& filter = {});

// Appends the codes to a grid column's pick list (items and values).
bool FillGridComboFromCode(ColumnSpec& column, const QString& codeGroup, const CodeFilter& filter = {});
// The same for column `column` of a grid model (its columns are set again,
// rows kept). False also when there is no such column.
bool FillGridComboFromCode(RgTableModel& grid, int column, const QString& codeGroup,
                           const CodeFilter& filter = {});

// DETAIL_NAME of the code (DETAIL trimmed), narrowed by the filter; else empty.
QString GetCodeName(const QString& codeGroup, const QString& code, const CodeFilter& filter = {});

// Active members of that exact name: number beginning "00" or "10", use
// ending after the database's today, not cancelled. 0 when unreadable.
int GetActiveMemberCount(const QString& memberName);
// Number of one such member (no order: use it only when the count is 0 or 1).
QString GetActiveMemberNo(const QString& memberName);
// Name of the member, when not cancelled.
QString GetMemberName(const QString& memberNo);

QString GetEmpName(const QString& empNo);

// The employee's password, decoded by the database with the installation's
// decode key (empty when the key doesn't match). For an immediate comparison
// only: never log, show or keep it. Prefer IsEmpPassword.
QString GetEmpPassword(const QString& empNo);
// True when `typed` is the employee's password; an undecodable (empty)
// password never matches. The decoded text is wiped before returning.
bool IsEmpPassword(const QString& empNo, const QString& typed);
// The installation's password decode key: gExePath + "GTUpdate.ini",
// [PROGRAM] EMP_PASS_KEY, scrambled like the database password (EncodeText
// with the file's PASSKEY). Empty when not configured.
QString ReadPasswordDecodeKey();

// The database's weekday name of the date (empty for an invalid one).
QString GetDbDayName(const QString& date);

// CARD_TID and RECEIPT_REMARK1 of the golf front's point of sale
// ("2001"/"01"); both empty when there is no row or it can't be read.
void GetCardTerminalInfo(QString& receiptRemark, QString& terminalId);

// Whether the database's protection key is there and fits (its check value
// in ZX090MS, or none written yet): without it the protected columns read
// empty and their fields take nothing.
bool ProtectKeyFits();
