/*
 * Writes a grid's records to an .xls file chosen by the user. ExcelClick runs ExportExcel under a
 * wait cursor; that checks the sheet, asks for a name, confirms a replacement, has ExcelWorksheet
 * build the bytes in memory and passes them to writeWhole. An empty path stands for nothing
 * written, so ExcelClick offers to open the file only when the path is not empty. Boxes and the
 * file dialog are shown inside a NormalCursor scope.
 */
#include "ExcelExport.h"
#include "WaitCursor.h"
#include "BiffWriter.h"
#include "Interaction.h"
#include "Messages.h"
#include "Routines.h"
#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QSaveFile>

namespace {

void showStatus(const ExcelScreen& screen, const QString& text)
{
    // The callback is optional, and calling an empty std::function would throw.
    if (screen.status)
        screen.status(text);
}

// Through a temporary file renamed over the target at the end: a failed
// write leaves no half worksheet and keeps the file it was to replace.
bool writeWhole(const QString& name, const QByteArray& bytes)
{
    const QFileInfo fi(name);
    // The rename would replace a read-only file too; its owner meant otherwise.
    if (fi.exists() && !fi.isDir() && !fi.isWritable())
        return false;
    QSaveFile f(name);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // commit() overlooks an error met while flushing its buffer (a full disk
    // taking only part of the bytes), so the flush is checked here.
    if (f.write(bytes) != bytes.size() || !f.flush()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

} // namespace

QString QtFileFilter(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList out;
    // Steps over description and pattern pairs; a last part without patterns is passed on as a
    // bare description.
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        QString desc = parts[i].trimmed();
        if (i + 1 >= parts.size()) {
            out.append(desc);
            break;
        }
        const QString patterns = parts[i + 1].trimmed().replace(u';', u' ');
        const QString tail = u'(' + patterns + u')';
        // Patterns already standing in the description are cut first, or the dialog would show
        // them twice.
        if (desc.endsWith(tail)) {
            desc.chop(tail.size());
            desc = desc.trimmed();
        }
        out.append(desc + u' ' + tail);
    }
    return out.join(QStringLiteral(";;"));
}

QString ExcelFileName(const QString& name)
{
    static const QString ext = QStringLiteral(".xls");
    const qsizetype slash = name.lastIndexOf(u'/');
    const qsizetype dot = name.lastIndexOf(u'.');
    // A dot before the last slash belongs to a folder: "/a.b/list" becomes "/a.b/list.xls", while
    // "report.v2" becomes "report.xls".
    if (dot > slash) {
        if (name.mid(dot).toLower() == ext)
            return name;
        return name.left(dot) + ext;
    }
    return name + ext;
}

bool IsExcelNumber(const QString& text, bool rightAligned)
{
    // A left-aligned code such as "00123" stays text and so keeps its leading zeros.
    return rightAligned && text == DigitsOnly(text);
}

QByteArray ExcelWorksheet(const ExcelSheet& sheet)
{
    Q_ASSERT(sheet.rows.size() <= kExcelMaxRecords);

    // Names are upper-cased here and at the lookup. If two fields differ only in case, the later
    // index replaces the earlier.
    QHash<QString, qsizetype> fieldIndex;
    for (qsizetype i = 0; i < sheet.fields.size(); ++i)
        fieldIndex.insert(sheet.fields[i].toUpper(), i);
    // Holds one record index per grid column, looked up once before the rows; -1 marks a column
    // whose field is unknown.
    QList<qsizetype> source;
    for (const ExcelColumn& c : sheet.columns)
        source.append(fieldIndex.value(c.field.toUpper(), -1));

    BiffWriter w;
    w.begin();
    w.text(0, 0, sheet.caption);
    for (qsizetype i = 0; i < sheet.columns.size(); ++i)
        w.text(2, quint16(i), sheet.columns[i].title);

    // The assertion above can be compiled out, so the count is capped here as well: with 65,533
    // records the last row is 3 + 65,532 = 65,535, the highest a quint16 holds.
    const qsizetype records = qMin<qsizetype>(sheet.rows.size(), kExcelMaxRecords);
    for (qsizetype n = 0; n < records; ++n) {
        const QStringList& rec = sheet.rows[n];
        const auto row = quint16(3 + n);
        for (qsizetype i = 0; i < sheet.columns.size(); ++i) {
            const qsizetype f = source[i];
            // A column without a dataset field shows nothing.
            if (f < 0) {
                w.text(row, quint16(i), QString());
                continue;
            }
            // A record shorter than the field list reads as empty in its missing fields, which a
            // right-aligned column then writes as 0.
            const QString text = f < rec.size() ? rec[f] : QString();
            if (IsExcelNumber(text, sheet.columns[i].rightAligned))
                w.number(row, quint16(i), text.toDouble()); // "" and "-" read 0
            else
                w.text(row, quint16(i), text);
        }
    }
    w.end();
    return w.bytes();
}

QString ExportExcel(const ExcelSheet& sheet, const ExcelScreen& screen)
{
    if (!sheet.open) {
        showStatus(screen, kExcelNoResult);
        return {};
    }
    // Refused before anything is asked: rows past 65,535 cannot be addressed
    // and a wrapped sheet would overwrite its own first rows.
    if (sheet.rows.size() > kExcelMaxRecords) {
        NormalCursor normal;
        MsgError(kExcelTooMany);
        return {};
    }

    QString name;
    {
        NormalCursor normal;
        name = interaction().saveFileName(screen.parent, screen.programCode, QtFileFilter(kExcelFilter));
    }
    if (name.isEmpty()) {
        showStatus(screen, kExcelNoFileName);
        return {};
    }
    name = ExcelFileName(name);

    // Tested on the final name: a typed "list" has become "list.xls" by now, and that is the file
    // that would be replaced.
    if (QFileInfo::exists(name)) {
        NormalCursor normal;
        if (!MsgYesNo(kExcelOverwrite))
            return {};
    }

    if (!writeWhole(name, ExcelWorksheet(sheet))) {
        NormalCursor normal;
        MsgError(kExcelWriteFailed);
        return {};
    }
    return name;
}

QString ExcelOpenQuestion(const QString& path)
{
    return QStringLiteral("저장한 파일(") + QFileInfo(path).fileName() + QStringLiteral(")을 Excel로 불러올까요?");
}

QString ExcelClick(const ExcelSheet& sheet, const ExcelScreen& screen)
{
    showStatus(screen, QString());
    if (!screen.available)
        return {};

    WaitCursor wait;
    const QString path = ExportExcel(sheet, screen);
    if (!path.isEmpty()) {
        NormalCursor normal;
        if (MsgYesNo(ExcelOpenQuestion(path)))
            interaction().openWithShell(path);
    }
    return path;
}
