#pragma once
#include "RecordRows.h"
#include "StoredProc.h"
#include <QString>
#include <QWidget>
#include <memory>

class QFrame;
class QLabel;
class QLineEdit;
class QTimer;
class RgCodeCombo;
class RgLabel;
class RgMaskEdit;

namespace Ui {
class frmHDI020;
}

// The file-copy animation of a progress panel: a sheet flying from one
// folder to the other while it runs.
class TProgressAnimate : public QWidget {
public:
    explicit TProgressAnimate(QWidget* parent = nullptr);

    void setActive(bool on);
    bool active() const;
    int frame() const { return m_frame; }

    QSize sizeHint() const override { return {240, 56}; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QTimer* m_timer;
    int m_frame = 0;
};

// Caddie attendance of a work date ("캐디근태 등록"): one HE020MS row per
// caddie, its attendance kind and a remark. The roster is not typed: the
// first search of a date without rows has the database make it
// (PR_HDI020_01, committed on its own, so it stays whatever the clerk does
// next). Name, team and rank come from the caddie master; a row whose caddie
// left the master is not listed.
class TfrmHDI020 : public TfrmRecordEditor {
    Q_OBJECT
public:
    explicit TfrmHDI020(QWidget* parent = nullptr);
    ~TfrmHDI020() override;

    void adoptUi() override;
    void formCreate() override;

    bool SaveData() override;
    void ShowRow() override;
    void bbtSearchClick() override;

    // The panel "신규자료를 생성중입니다. . . . . " centred, 100 pixels above
    // the middle, its animation running; or both away.
    virtual void ShowProgress(bool on);
    // PR_HDI020_01 for WorkDate in a transaction of its own; a failure has
    // shown its box and ends the search (SilentAbort).
    virtual void CreateDayRows();

    // Grid columns, in the order of the roster query.
    enum Column { colCadyNo, colCadyName, colTeam, colCadyGubunName, colWorkGubun, colRemark };

    // How long the made roster's panel stays up (the desk's one second).
    int CreateWaitMs = 1000;

    QLabel* lblWorkDate = nullptr;
    RgMaskEdit* mdtWorkDate = nullptr;
    RgLabel* wlbYoil = nullptr;
    RgLabel* wlbCadyNo = nullptr;
    RgLabel* wlbCadyName = nullptr;
    RgLabel* wlbTeam = nullptr;
    RgLabel* wlbCadyGubun = nullptr;
    RgCodeCombo* cboWork = nullptr;
    QLineEdit* edtRemark = nullptr;
    QFrame* panInfo = nullptr;
    QLabel* lblInfo = nullptr;
    TProgressAnimate* antProgress = nullptr;
    StoredProc prcNewCreate;

private:
    std::unique_ptr<Ui::frmHDI020> ui;
};
