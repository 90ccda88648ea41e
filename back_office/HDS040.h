#pragma once
#include "HZS000.h"

class QLabel;
class QLineEdit;
class TfrmHDP040;

namespace Ui {
class frmHDS040;
}

// What the two caddie profile lists (HDS040, HDS050) share: the select list
// over HE010MS, the names of its codes, the grid's columns.
namespace caddy {

// The profiles of the caddies `where` picks (a condition on HE010MS A),
// ordered by number. Identity numbers come masked after the seventh digit
// ("900101-2******"), telephones readable, dates "yyyy-mm-dd" (an empty
// date stays empty).
QString ProfileSql(const QString& where);
// The code heads the select list names (rank, employment, dormitory, skill).
void BindProfileCodes(SqlQuery& query);
// The fourteen grid columns; the eighth, the employment status, titled
// `statusTitle`.
QList<ColumnSpec> ProfileColumns(const char* statusTitle);

} // namespace caddy

// "캐디 신상현황 조회": every caddie between two numbers (texts compared, an
// empty bound open), retired ones too. Prints on TfrmHDP040.
class TfrmHDS040 : public TfrmHZS000 {
    Q_OBJECT
public:
    explicit TfrmHDS040(QWidget* parent = nullptr);
    ~TfrmHDS040() override;

    void bbtSearchClick() override;
    void bbtCancelClick() override;
    // Print and preview: the rows the grid shows under the searched numbers.
    void bbtPrintClick(PrintTarget target) override;
    void FillPrint(TfrmHDP040& layout) const;

    QLabel* lblCadyNo = nullptr;
    QLineEdit* edtCadyFrom = nullptr;
    QLineEdit* edtCadyNoTo = nullptr;

private:
    QString m_condition;   // of the search the grid shows
    std::unique_ptr<Ui::frmHDS040> ui;
};
