#pragma once
#include "HZS000.h"
#include <QHash>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TfrmHCP120;

namespace Ui {
class frmHCS120;
}

// "골프사고 기록현황 조회": the accidents (HD050MS) of a date range by their
// sequence numbers alone (dates mixed), numbers and names in the grid and
// the whole record of the current row in read-only edits beside it.
// Identity numbers come masked after the seventh digit from the query, so
// grid, edits, print and worksheet show the same. Prints on TfrmHCP120.
class TfrmHCS120 : public TfrmHZS000 {
    Q_OBJECT
public:
    explicit TfrmHCS120(QWidget* parent = nullptr);
    ~TfrmHCS120() override;

    void bbtSearchClick() override;
    // The base's cancel, then the accidents, their edits and the searched
    // condition dropped.
    void bbtCancelClick() override;
    // Only a searched result prints, under the dates of that search.
    void bbtPrintClick(PrintTarget target) override;

    void FillPrint(TfrmHCP120& layout) const;

    // The read-only edit bound to a field of the current row; null for none.
    QWidget* detailEdit(const QString& field) const;
    // Its text (a memo's plain text).
    QString detailText(const QString& field) const;
    // Fields shown in the edits, in their order.
    static QStringList DetailFields();

    QLabel* lblWorkDate = nullptr;

private:
    void ShowCurrentRow();
    void BuildDetailPanel();

    QHash<QString, QWidget*> m_edits;
    QString m_dateCondition;
    std::unique_ptr<Ui::frmHCS120> ui;
};
