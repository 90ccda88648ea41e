/*
 * Lists the visits of one business day, narrowed by visitor name and locker number, and hands the
 * chosen one back in LockerInfo. SaleDate must be set before a search; if the caller also filled
 * one of the edits, FormActivate starts the search itself. bbtSearchClick builds the query from
 * the filled edits, and bbtOKClick turns the current row into a TLockerInfo before the dialog is
 * accepted.
 */
#include "HZH060.h"
#include "Errors.h"
#include "HotkeyMenu.h"
#include <QPushButton>
#include "GolfQueries.h"
#include "Messages.h"
#include "rg/RgGrid.h"
#include "ui_HZH060.h"
#include <QLineEdit>

TfrmHZH060::TfrmHZH060(QWidget* parent) : TfrmHZH000(parent), ui(std::make_unique<Ui::frmHZH060>())
{
    ui->setupUi(this);
    setObjectName(QString());
    edtComeName = ui->edtComeName;
    edtLockerNo = ui->edtLockerNo;
    rgrGrid->setColumns({
        {"LOCKER_NO", "락카번호", 60, Qt::AlignCenter},
        {"COME_NAME", "내장객명", 90},
        {"MEMBER_NO", "회원번호", 96, Qt::AlignCenter},
        {"EVENT_NO", "단체번호", 96, Qt::AlignCenter},
        {"EVENT_NAME", "단체명", 120},
        {"CHARGE_GUBUN_NAME", "요금구분", 80},
        {"COME_COURSE_NAME", "내장코스", 70, Qt::AlignCenter},
        {"DSP_COME_TIME", "티업시간", 60, Qt::AlignCenter},
        {"PREPAY_TIME", "선불정산시간", 90, Qt::AlignCenter},
        {"PAY_YN", "정산여부", 60, Qt::AlignCenter},
    });
}

TfrmHZH060::~TfrmHZH060() = default;

void TfrmHZH060::FormActivate()
{
    // Going through the button means that a disabled search button starts nothing.
    if (!edtComeName->text().isEmpty() || !edtLockerNo->text().isEmpty())
        bbtSearch->click();
}

void TfrmHZH060::bbtSearchClick()
{
    TfrmHZH000::bbtSearchClick();
    const QString name = edtComeName->text();
    const QString lockerNo = edtLockerNo->text();
    // Conditions are appended with AND, so the base text must already hold a WHERE clause. With
    // both edits filled they are joined by OR: "Kim" and locker 12 list visits matching either
    // one. With both empty no condition is added.
    QString sql = LockerVisitSql();
    if (!name.isEmpty() && !lockerNo.isEmpty())
        sql += QStringLiteral(" AND (H.COME_NAME LIKE :COME_NAME OR H.LOCKER_NO = :LOCKER_NO)");
    else if (!name.isEmpty())
        sql += QStringLiteral(" AND H.COME_NAME LIKE :COME_NAME");
    else if (!lockerNo.isEmpty())
        sql += QStringLiteral(" AND H.LOCKER_NO = :LOCKER_NO");
    cdsQuery.close();
    qryQuery.setSql(sql);
    qryQuery.setParam(QStringLiteral("SALE_DATE"), SaleDate);
    // COME_NAME and LOCKER_NO depend on the branch taken above, so each is set only if the
    // finished query contains it.
    if (qryQuery.hasParam(QStringLiteral("COME_NAME")))
        qryQuery.setParam(QStringLiteral("COME_NAME"), QStringLiteral("%") + name + QStringLiteral("%"));
    if (qryQuery.hasParam(QStringLiteral("LOCKER_NO")))
        qryQuery.setParam(QStringLiteral("LOCKER_NO"), lockerNo);
    openDataset();
    if (cdsQuery.recordCount() == 0) {
        MsgInfo(QStringLiteral("조회할 내용이 없습니다."));
        edtComeName->setFocus();
    } else {
        rgrGrid->setFocus();
    }
}

void TfrmHZH060::bbtOKClick()
{
    checkButton(bbtOK);
    // Without a current row the dialog simply stays open, as the base class's OK is not reached.
    if (!cdsQuery.isOpen() || cdsQuery.recordCount() == 0 || cdsQuery.currentRow() < 0)
        return;
    // By column name: the list's column order is free to change.
    const auto field = [this](const QString& column) {
        if (!cdsQuery.hasField(column))
            throw DbError(column + QStringLiteral(" 항목이 조회 결과에 없습니다."));
        return cdsQuery.field(column);
    };
    // The row is read into a local first, so a failed read leaves LockerInfo as it was.
    TLockerInfo info;
    if (!ReadLockerInfo(field, info))
        throw DbError(QStringLiteral("선택한 락카의 내장 정보를 읽을 수 없습니다."));
    LockerInfo = info;
    TfrmHZH000::bbtOKClick();
}
