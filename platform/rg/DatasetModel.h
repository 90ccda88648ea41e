#pragma once

#include "RgTableModel.h"

#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

// A read-only query result held in memory (the framework's query reads all
// rows when it opens and hands them over), with a current record the way a
// client dataset has one.
//
// Field names are upper case (databases may answer in lower case; controls,
// parameters and cells bind by the upper-case names). A SQL NULL is a null
// QString in the rows: fieldIsNull() tells it from an empty text.
//
// Columns: without setColumns() one column per field, titled by its name;
// with a ColumnSpec list the columns are the specs, each showing the field
// it names (an unknown field shows empty).
//
// Record moves follow the dataset rules: first() sets bof(), last() sets
// eof(), next() on the last record and prior() on the first only set the
// flag, any move that lands clears both; an empty or closed result is bof()
// and eof() at once. recNo() is 1-based like RecNo (0 = no record);
// currentRow() is the 0-based row.
//
// A paged result (setPagedResult) holds only the rows read so far, a page
// at a time: the first at once, the next when a view scrolls to the end
// (canFetchMore/fetchMore) or next() passes the last row read; last() reads
// the rest. recordCount() counts the rows read. Each later page is read with
// the row before it; when that row is no longer the one held, rows came or
// went in between and the rows held are read again first, so the result
// never shows a row twice or skips one.
class DatasetModel : public RgTableModel
{
    Q_OBJECT

public:
    explicit DatasetModel(QObject* parent = nullptr);

    void setResult(const QStringList& fieldNames, const QVector<QStringList>& rows);
    // At most `count` rows of the result from `offset` on (count -1: all that
    // are left), each one text per field in the order of the field names.
    // Nothing when the read failed (the reader has told the user: it runs
    // under Qt's frames, where nothing may be thrown); the model then keeps
    // what it holds and reads no more.
    using PageReader = std::function<std::optional<QVector<QStringList>>(int offset, int count)>;
    // The first page as read; a page shorter than pageRows was the whole result.
    void setPagedResult(const QStringList& fieldNames, const QVector<QStringList>& firstPage, PageReader readLater,
                        int pageRows);
    // Every row of the result read (always so for setResult).
    bool fetchedAll() const { return !m_read; }
    void fetchAll();
    void close();
    // An empty list goes back to one column per field.
    void setColumns(const QList<ColumnSpec>& columns) override;
    bool isOpen() const { return m_open; }

    QStringList fieldNames() const { return m_fields; }
    int fieldNumber(const QString& name) const; // position in the result, -1 unknown
    bool hasField(const QString& name) const { return fieldNumber(name) >= 0; }
    int recordCount() const { return int(m_rows.size()); }

    int currentRow() const { return m_current; }
    void setCurrentRow(int row);
    int recNo() const { return m_current + 1; }
    void setRecNo(int recNo) { setCurrentRow(recNo - 1); }
    void first();
    void prior();
    void next();
    void last();
    bool bof() const { return m_bof; }
    bool eof() const { return m_eof; }

    // The current record's field; null for an unknown field or no record.
    QString field(const QString& name) const;
    bool fieldIsNull(const QString& name) const;
    QString value(int row, const QString& name) const;
    QStringList record(int row) const;

    QString cellText(int row, int column) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool canFetchMore(const QModelIndex& parent = QModelIndex()) const override;
    void fetchMore(const QModelIndex& parent = QModelIndex()) override;

Q_SIGNALS:
    // The current record moved (also to -1 on close or an empty result).
    void currentRowChanged(int row);

private:
    void moveTo(int row);
    void setFields(const QStringList& fieldNames);
    void finishOpen();
    // Reads `count` more rows (-1: the rest) and appends them.
    void readMore(int count);
    void rebuildColumnMap();
    int sourceField(int column) const;

    QStringList m_fields;
    QHash<QString, int> m_fieldNumbers;
    QVector<QStringList> m_rows;
    QVector<int> m_columnField; // column -> result field, with specs
    PageReader m_read; // set while rows are left to read
    int m_pageRows = 0;
    bool m_reading = false; // a read's box may let a view ask for more meanwhile
    bool m_open = false;
    bool m_autoColumns = true;
    int m_current = -1;
    bool m_bof = true;
    bool m_eof = true;
};
