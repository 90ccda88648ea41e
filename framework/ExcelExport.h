#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// One grid column as the worksheet sees it.
struct ExcelColumn {
    QString field;             // dataset field shown by the column
    QString title;             // header text
    bool rightAligned = false; // only right-aligned plain digits become numbers
    bool hidden = false;       // hidden in the grid; written all the same
};

// What an inquiry screen shows: its caption, its grid's columns in order
// (hidden ones too) and a copy of its dataset's records as texts.
struct ExcelSheet {
    bool open = false;        // the dataset has been queried
    QString caption;
    QList<ExcelColumn> columns;
    QStringList fields;       // dataset field names; matched without regard to case
    QList<QStringList> rows;  // one text per field, in the order of fields
};

// The screen that exports.
struct ExcelScreen {
    QWidget* parent = nullptr;                   // owns the save dialog
    QString programCode;                         // preset file name (status panel 0)
    std::function<void(const QString&)> status;  // the screen's SetStatusMsg
    bool available = true;                       // the Excel button is visible and enabled
};

// Texts of the export, as the user sees them.
inline const QString kExcelFilter = QStringLiteral("Excel 파일(*.xls)|*.xls");
inline const QString kExcelNoResult = QStringLiteral("조회 결과가 없습니다. 조회를 먼저 하십시오.");
inline const QString kExcelNoFileName = QStringLiteral("저장할 파일 이름을 지정하지 않았습니다.");
inline const QString kExcelOverwrite = QStringLiteral("이미 존재하는 파일입니다.\r새 내용으로 덮어쓸까요?");
inline const QString kExcelWriteFailed = QStringLiteral("Excel 파일로 저장할 수 없습니다.");
inline const QString kExcelTooMany =
    QStringLiteral("자료가 너무 많아 Excel 파일로 저장할 수 없습니다. (최대 65,533건)\r조회 조건을 좁혀 다시 조회하십시오.");

// Rows are words and three rows come before the records.
inline constexpr int kExcelMaxRecords = 0xFFFF + 1 - 3;

// "Excel 파일(*.xls)|*.xls" → "Excel 파일 (*.xls)": pairs of description and
// patterns become the form the Qt file dialog reads.
QString QtFileFilter(const QString& filter);

// The name with its extension made ".xls" unless it already is, in any case.
QString ExcelFileName(const QString& name);

// A cell becomes a number when the column is right-aligned and the text is
// plain digits with at most a leading minus (the empty text counts: 0).
bool IsExcelNumber(const QString& text, bool rightAligned);

// The whole worksheet: caption at row 0, titles at row 2, records from row 3.
// The sheet must hold at most kExcelMaxRecords records.
QByteArray ExcelWorksheet(const ExcelSheet& sheet);

// Asks for a file name and writes the worksheet to it. Returns the written
// file's name, or the empty text when nothing was written (the reason is in
// the status bar or was shown in a box). An existing file is replaced only
// once the new one is complete.
QString ExportExcel(const ExcelSheet& sheet, const ExcelScreen& screen);

// The Excel button: clears the status, exports under the wait cursor and
// offers to open the written file. Returns what ExportExcel returned.
QString ExcelClick(const ExcelSheet& sheet, const ExcelScreen& screen);

// "저장한 파일(<name without folder>)을 Excel로 불러올까요?"
QString ExcelOpenQuestion(const QString& path);
