/*
 * Shows and saves the attendance of all caddies for one day. A search notes the date, has a
 * procedure create the day's rows if there are none yet, and then loads the roster through the
 * record editor base. While the rows are being created, a panel with a small file-copy animation
 * covers the screen. The date noted by the search is shared by creation, query and save, so a
 * search has to come before a save.
 */
#include "HDI020.h"
#include "Errors.h"
#include "FormSupport.h"
#include "GolfQueries.h"
#include "HotkeyMenu.h"
#include "SaveProtocol.h"
#include "rg/MemGridModel.h"
#include "rg/RgCodeCombo.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "rg/RgNumEdit.h"
#include "ui_HDI020.h"
#include <QBoxLayout>
#include <QEventLoop>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>

namespace {

// The day's attendance of the caddies still in the master; the rank by its
// name. Ordered by number, so that the reload after a save comes back to the
// caddie that was current.
const char kRosterSql[] =
    "SELECT A.CADY_NO, C.CADY_NAME, C.TEAM, K.DETAIL_NAME AS CADY_GUBUN_NAME, A.WORK_GUBUN, A.REMARK"
    "  FROM HE020MS A"
    "  JOIN HE010MS C ON C.CADY_NO = A.CADY_NO"
    "  LEFT JOIN ZX010MS K ON K.HEAD = :CCH_CADY_GUBUN AND K.DETAIL = C.CADY_GUBUN"
    " WHERE A.WORK_DATE = :WORK_DATE"
    " ORDER BY A.CADY_NO";

// At 60 ms a frame, one flight of the sheet takes 16 * 60 = 960 ms.
constexpr int kFrames = 16;

// A folder of the file-copy picture, its opening to the top.
void drawFolder(QPainter& p, const QRectF& r)
{
    // The tab begins 5 above the folder and is 8 high; the body is drawn after it and covers the
    // lower 3, so the two look joined.
    QPainterPath tab;
    tab.addRoundedRect(QRectF(r.left(), r.top() - 5, r.width() * 0.4, 8), 2, 2);
    p.setPen(QColor(0x9a, 0x7b, 0x1c));
    p.setBrush(QColor(0xe8, 0xc0, 0x4a));
    p.drawPath(tab);
    p.setBrush(QColor(0xf6, 0xd3, 0x65));
    p.drawRoundedRect(r, 2, 2);
}

} // namespace

// ---- the progress animation ----------------------------------------------------

TProgressAnimate::TProgressAnimate(QWidget* parent) : QWidget(parent), m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("antProgress"));
    setFixedSize(sizeHint());
    m_timer->setInterval(60);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_frame = (m_frame + 1) % kFrames;
        update();
    });
}

void TProgressAnimate::setActive(bool on)
{
    // Switching on twice must not throw a flight in progress back to its start.
    if (on == active())
        return;
    m_frame = 0;
    if (on)
        m_timer->start();
    else
        m_timer->stop();
    update();
}

bool TProgressAnimate::active() const
{
    return m_timer->isActive();
}

void TProgressAnimate::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF from(8, height() - 30, 48, 26);
    const QRectF to(width() - 56, height() - 30, 48, 26);
    drawFolder(p, from);
    drawFolder(p, to);
    // At rest the picture is the two folders without the sheet.
    if (!active())
        return;
    // the sheet flies in an arc from the left folder to the right one
    const double t = double(m_frame) / (kFrames - 1);
    const double x = from.center().x() + t * (to.center().x() - from.center().x());
    // 4t(1-t) is 0 at both ends and 1 in the middle. The sheet starts and lands at height()-34 and
    // at t = 0.5 would be at height()-34-(height()-40) = 6, just below the top edge whatever the
    // height.
    const double y = from.top() - 4 - 4 * (height() - 40) * t * (1 - t);
    p.save();
    p.translate(x, y);
    // Turns from -30 to 30 degrees, upright halfway.
    p.rotate(-30 + 60 * t);
    p.setPen(QColor(0x60, 0x60, 0x60));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(-9, -11, 18, 22));
    for (int i = 0; i < 4; ++i)
        p.drawLine(QPointF(-6, -6 + 4 * i), QPointF(6, -6 + 4 * i));
    p.restore();
}

// ---- the screen -------------------------------------------------------------------

TfrmHDI020::TfrmHDI020(QWidget* parent) : TfrmRecordEditor(parent), ui(std::make_unique<Ui::frmHDI020>())
{
    ui->setupUi(this);
    setObjectName(QString());
    // These members are shortcuts to the form's widgets, which stay owned by their Qt parents.
    lblWorkDate = ui->lblWorkDate;
    mdtWorkDate = ui->mdtWorkDate;
    wlbYoil = ui->wlbYoil;
    wlbCadyNo = ui->wlbCadyNo;
    wlbCadyName = ui->wlbCadyName;
    wlbTeam = ui->wlbTeam;
    wlbCadyGubun = ui->wlbCadyGubun;
    cboWork = ui->cboWork;
    edtRemark = ui->edtRemark;
    panInfo = ui->panInfo;
    lblInfo = ui->lblInfo;
    antProgress = new TProgressAnimate(panInfo);
    ui->layInfo->addWidget(antProgress, 0, Qt::AlignHCenter);
    panInfo->hide();

    // The same code head as in the WORK_GUBUN entry below; keep the two equal.
    cboWork->setProperty("codeGroup", QStringLiteral("H0013"));
    // In the order of the select list of kRosterSql.
    setFields({
        {"CADY_NO", "캐디번호", FieldControl::Label, 6, {}, {}, 70},
        {"CADY_NAME", "캐디명", FieldControl::Label, 30, {}, {}, 90},
        {"TEAM", "조", FieldControl::Label, 2, {}, {}, 50},
        {"CADY_GUBUN_NAME", "캐디구분", FieldControl::Label, 20, {}, {}, 80},
        {"WORK_GUBUN", "근태구분", FieldControl::Combo, 0, {}, {}, 80, "H0013"},
        {"REMARK", "비고", FieldControl::Edit, 60, {}, {}, 290},
    });
}

TfrmHDI020::~TfrmHDI020() = default;

void TfrmHDI020::adoptUi()
{
    TfrmRecordEditor::adoptUi();
    // New and delete stay the base's (F4, F9) but leave the bar: the bar
    // shows save, cancel and close.
    for (QPushButton* b : {bbtAdd, bbtDelete}) {
        buttonLayout()->removeWidget(b);
        // Out of the layout, the button needs a place of its own. It is moved off the left edge
        // and not hidden, because Qt doesn't fire the shortcut of a hidden button.
        b->setGeometry(-200, 0, b->sizeHint().width(), b->sizeHint().height());
    }
}

void TfrmHDI020::formCreate()
{
    TfrmRecordEditor::formCreate();
    prcSaveData.setProcName(QStringLiteral("PR_HDI020_02"));
    prcNewCreate.setProcName(QStringLiteral("PR_HDI020_01"));
    qryQuery.setSql(QString::fromLatin1(kRosterSql));

    MemGridModel* mem = rgrGrid->memModel();
    QList<ColumnSpec> columns = mem->columns();
    for (int c : {colCadyNo, colTeam, colWorkGubun})
        columns[c].alignment = Qt::AlignCenter;
    mem->setColumns(columns);
}

void TfrmHDI020::ShowRow()
{
    TfrmRecordEditor::ShowRow();
    records::showEditsFromStart(*this);
}

void TfrmHDI020::ShowProgress(bool on)
{
    if (on) {
        // Centred across, and 100 above the middle.
        panInfo->move((width() - panInfo->width()) / 2, (height() - panInfo->height()) / 2 - 100);
        panInfo->setEnabled(true);   // not one of the search or working controls
        panInfo->raise();
        panInfo->show();
        antProgress->setActive(true);
        // Paints at once; the search goes straight on to create the rows, without returning to the
        // event loop first.
        panInfo->repaint();
    } else {
        antProgress->setActive(false);
        panInfo->hide();
    }
}

void TfrmHDI020::CreateDayRows()
{
    prcNewCreate.setParam(QStringLiteral("AWORK_DATE"), WorkDate);
    setAuditParams(prcNewCreate, true);
    runSave(
        objectName(),
        [this] {
            // A refusal comes back from the procedure as text. Throwing it as DbError makes it
            // fail like a database error, so the rows are not kept.
            prcNewCreate.exec();
            const QString refusal = prcNewCreate.refusal();
            if (!refusal.isEmpty())
                throw DbError(refusal);
        },
        // the box comes after the rollback, the panel gone
        [this] { ShowProgress(false); });
}

void TfrmHDI020::bbtSearchClick()
{
    SetStatusMsg(QString());
    checkButton(bbtSearch);
    // Kept apart from the edit: if the user changes the date after the search, SaveData still
    // saves the rows shown under the day they were loaded for.
    WorkDate = mdtWorkDate->value();
    if (IsCaddyScheduleEmpty(WorkDate)) {
        ShowProgress(true);
        try {
            CreateDayRows();
        } catch (...) {
            // Takes the panel down on any failure; the rethrow then skips the query. Hiding it a
            // second time does no harm.
            ShowProgress(false);
            throw;
        }
        // Keeps the panel up for a moment even when creation was quick. The local loop lets the
        // animation's timer run, while clicks and keys are held back until it ends.
        if (CreateWaitMs > 0) {
            QEventLoop wait;
            QTimer::singleShot(CreateWaitMs, &wait, &QEventLoop::quit);
            wait.exec(QEventLoop::ExcludeUserInputEvents);
        }
        ShowProgress(false);
    }
    qryQuery.setParam(QStringLiteral("WORK_DATE"), WorkDate);
    // The head under which the query looks up the names of the caddie ranks; a rank without a name
    // still keeps its row through the left join.
    qryQuery.setParam(QStringLiteral("CCH_CADY_GUBUN"), QStringLiteral("H0010"));
    TfrmRecordEditor::bbtSearchClick();
}

bool TfrmHDI020::SaveData()
{
    // Adds the day to the save, since the date is not one of the grid's columns.
    prcSaveData.setParam(QStringLiteral("AWORK_DATE"), WorkDate);
    return TfrmRecordEditor::SaveData();
}
