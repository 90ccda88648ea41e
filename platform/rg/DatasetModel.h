#pragma once

#include "RgTableModel.h"

#include <QStringList>
#include <QVector>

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
class DatasetModel : public RgTableModel
{
    Q_OBJECT

public:
    explicit DatasetModel(QObject* parent = nullptr);

    void setResult(const QStringList& fieldNames, const QVector<QStringList>& rows);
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

Q_SIGNALS:
    // The current record moved (also to -1 on close or an empty result).
    void currentRowChanged(int row);

private:
    void moveTo(int row);
    void rebuildColumnMap();
    int sourceField(int column) const;

    QStringList m_fields;
    QHash<QString, int> m_fieldNumbers;
    QVector<QStringList> m_rows;
    QVector<int> m_columnField; // column -> result field, with specs
    bool m_open = false;
    bool m_autoColumns = true;
    int m_current = -1;
    bool m_bof = true;
    bool m_eof = true;
};
