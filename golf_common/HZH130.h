#pragma once
#include "SqlQuery.h"
#include "StoredProc.h"
#include "ZZH000.h"
#include "rg/DatasetModel.h"
#include <memory>

class QLabel;
class QLineEdit;
class RgGrid;

namespace Ui {
class frmHZH130;
}

// Caddie and cart assignment of one tee slot: the places the front desk
// created are filled with a caddie and a cart each and written back in one
// transaction. OK stays disabled until the places have been read, so the
// dialog can never report a save of places it did not see.
class TfrmHZH130 : public TfrmZZH000 {
    Q_OBJECT
public:
    explicit TfrmHZH130(QWidget* parent = nullptr);
    ~TfrmHZH130() override;

    void formCreate() override;
    void bbtOKClick() override;

    virtual void FormShow();
    virtual void bbtCadySearchClick();
    virtual void bbtCartSearchClick();
    // Enter in the search result: the chosen one goes to the current place.
    virtual void rgrCadyEnter();
    virtual void rgrCartEnter();

    // The slot, set by the caller.
    QString PostDate;
    QString PostCourse;
    QString PostTime;

    RgGrid* rgrCadyPost = nullptr;
    RgGrid* rgrCartPost = nullptr;
    RgGrid* rgrCady = nullptr;
    RgGrid* rgrCart = nullptr;
    QLineEdit* edtCadyNo = nullptr;
    QLineEdit* edtCadyName = nullptr;
    QLineEdit* edtCartNo = nullptr;
    QLineEdit* edtCartName = nullptr;
    QPushButton* bbtCadySearch = nullptr;
    QPushButton* bbtCartSearch = nullptr;
    QLabel* lblCadyPost = nullptr;
    QLabel* lblCartPost = nullptr;

    SqlQuery qryCadyPost;
    SqlQuery qryCartPost;
    SqlQuery qryCady;
    SqlQuery qryCart;
    // The search results; each a child of its grid, so it lives exactly as long as the grid.
    DatasetModel& cdsCady;
    DatasetModel& cdsCart;
    StoredProc prcSave;

    // The posting grid whose current place is marked (the last one focused).
    RgGrid* activePostGrid() const { return m_activePost; }

    static const QColor kActiveRowBackground;   // red 232, green 206, blue 159
    static const QColor kActiveRowForeground;   // red 43, green 33, blue 214

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void firstShow() override;

private:
    bool loadPlaces(RgGrid* grid, SqlQuery& query, const QString& sql, const QStringList& fields);
    void setActivePost(RgGrid* grid);
    void savePlaces();

    std::unique_ptr<Ui::frmHZH130> ui;
    RgGrid* m_activePost = nullptr;
};
