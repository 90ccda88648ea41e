/*
 * Fills the caddie and cart places of one tee slot and saves them. The first show reads both place
 * grids for PostDate, PostCourse and PostTime, so the caller has to set these before. A search
 * fills a result grid; Enter there copies the chosen record into the current row of the matching
 * place grid and gives the focus back to it. Until OK the choices exist only as grid cells. OK
 * looks for empty places, then sends the rows of both grids through the one shared prcSave.
 */
#include "HZH130.h"
#include "DataModule.h"
#include "Errors.h"
#include "HotkeyMenu.h"
#include "Messages.h"
#include "SaveProtocol.h"
#include "rg/MemGridModel.h"
#include "rg/RgGrid.h"
#include "ui_HZH130.h"
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

const QColor TfrmHZH130::kActiveRowBackground = QColor(232, 206, 159);
const QColor TfrmHZH130::kActiveRowForeground = QColor(43, 33, 214);

namespace {

// The field names have to agree with the lists FormShow() passes to loadPlaces(). SEQ_NO
// identifies the place and goes back unchanged as ASEQ_NO when saving.
const QString kCadyPostSql = QStringLiteral(
    "SELECT SEQ_NO, CADY_NO, CADY_NAME, CADY_AMT FROM HA011MS"
    " WHERE POST_DATE = :POST_DATE AND POST_COURSE = :POST_COURSE AND POST_TIME = :POST_TIME"
    " ORDER BY SEQ_NO");
const QString kCartPostSql = QStringLiteral(
    "SELECT SEQ_NO, CART_NO, CART_NAME FROM HA012MS"
    " WHERE POST_DATE = :POST_DATE AND POST_COURSE = :POST_COURSE AND POST_TIME = :POST_TIME"
    " ORDER BY SEQ_NO");
// Only caddies in service are offered.
const QString kCadySql = QStringLiteral(
    "SELECT CADY_NO, CADY_NAME, RIDER, TEAM, FN_GET_CODE_NAME(:CCH_CADY_GUBUN, CADY_GUBUN) AS CADY_GUBUN_NAME"
    " FROM HE010MS"
    " WHERE CADY_NO LIKE :CADY_NO AND CADY_NAME LIKE :CADY_NAME AND JAEJIK_GUBUN = :CCD_JAEJIK_CODE"
    " ORDER BY CADY_NO");
// Unlike the caddie search this one has no status condition: RUN_YN is just displayed, so a cart
// is listed whatever it holds.
const QString kCartSql = QStringLiteral(
    "SELECT CART_NO, CART_NAME, RUN_YN, REMARK FROM HG010MS"
    " WHERE CART_NO LIKE :CART_NO AND CART_NAME LIKE :CART_NAME"
    " ORDER BY CART_NO");

// CADY_AMT is shown and sent back on save, but the caddie search does not select it, so choosing a
// caddie leaves the loaded amount as it is.
const QList<ColumnSpec> kCadyPostColumns = {
    {"SEQ_NO", "순번", 40, Qt::AlignCenter, ReadOnly},
    {"CADY_NO", "캐디번호", 70, Qt::AlignCenter, ReadOnly},
    {"CADY_NAME", "캐디명", 100, Qt::AlignLeft, ReadOnly},
    ColumnSpec{"CADY_AMT", "캐디금액", 90, Qt::AlignRight, ReadOnly}.withFormat("#,##0"),
};
const QList<ColumnSpec> kCartPostColumns = {
    {"SEQ_NO", "순번", 40, Qt::AlignCenter, ReadOnly},
    {"CART_NO", "카트번호", 70, Qt::AlignCenter, ReadOnly},
    {"CART_NAME", "카트명", 120, Qt::AlignLeft, ReadOnly},
};
const QList<ColumnSpec> kCadyColumns = {
    {"CADY_NO", "캐디번호", 70, Qt::AlignCenter, ReadOnly},
    {"CADY_NAME", "캐디명", 90, Qt::AlignLeft, ReadOnly},
    {"RIDER", "기수", 45, Qt::AlignCenter, ReadOnly},
    {"TEAM", "조", 45, Qt::AlignCenter, ReadOnly},
    {"CADY_GUBUN_NAME", "직급", 80, Qt::AlignLeft, ReadOnly},
};
const QList<ColumnSpec> kCartColumns = {
    {"CART_NO", "카트번호", 70, Qt::AlignCenter, ReadOnly},
    {"CART_NAME", "카트명", 100, Qt::AlignLeft, ReadOnly},
    {"RUN_YN", "운행여부", 60, Qt::AlignCenter, ReadOnly},
    {"REMARK", "비고", 120, Qt::AlignLeft, ReadOnly},
};

// Makes a "contains" pattern: "12" becomes "%12%". An empty field becomes "%", so it does not
// narrow the search, though LIKE still leaves out rows where the column is NULL.
QString likeText(const QString& typed)
{
    return typed.isEmpty() ? QStringLiteral("%") : QStringLiteral("%") + typed + QStringLiteral("%");
}

// The type is tested before the cast because the filter sees events of many kinds. Enter together
// with Shift, Ctrl or Alt does not count and goes on to the normal handling.
bool isEnter(QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    auto* k = static_cast<QKeyEvent*>(e);
    return (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier;
}

// Runs a search into its dataset; a failure leaves the list empty and says nothing.
void openSearch(SqlQuery& query, DatasetModel& result)
{
    try {
        // Declared before open(), so its destructor also runs when open() or setResult() throws.
        QueryCloser closer(query);
        query.open();
        result.setResult(query.fieldNames(), query.rows());
    } catch (const std::exception&) {
        result.close();
    }
}

} // namespace

// The datasets are reference members and so have to be bound here, before the grids exist. They
// start as children of the form, which owns them until the body passes each one to its grid.
TfrmHZH130::TfrmHZH130(QWidget* parent)
    : TfrmZZH000(parent),
      cdsCady(*new DatasetModel(this)),
      cdsCart(*new DatasetModel(this)),
      ui(std::make_unique<Ui::frmHZH130>())
{
    ui->setupUi(this);
    setObjectName(QString());
    rgrCadyPost = ui->rgrCadyPost;
    rgrCartPost = ui->rgrCartPost;
    rgrCady = ui->rgrCady;
    rgrCart = ui->rgrCart;
    edtCadyNo = ui->edtCadyNo;
    edtCadyName = ui->edtCadyName;
    edtCartNo = ui->edtCartNo;
    edtCartName = ui->edtCartName;
    bbtCadySearch = ui->bbtCadySearch;
    bbtCartSearch = ui->bbtCartSearch;
    lblCadyPost = ui->lblCadyPost;
    lblCartPost = ui->lblCartPost;

    // The place grids keep their memModel(), whose cells are changed one by one; the search grids
    // show a dataset that each search replaces as a whole.
    rgrCadyPost->setColumns(kCadyPostColumns);
    rgrCartPost->setColumns(kCartPostColumns);
    cdsCady.setParent(rgrCady);
    cdsCart.setParent(rgrCart);
    rgrCady->setModel(&cdsCady);
    rgrCart->setModel(&cdsCart);
    rgrCady->setColumns(kCadyColumns);
    rgrCart->setColumns(kCartColumns);
    // Nothing is typed into these grids. Enter must not move between cells, as it chooses a record
    // in a search grid and starts a search from a place grid.
    for (RgGrid* g : {rgrCadyPost, rgrCartPost, rgrCady, rgrCart}) {
        g->setEditing(false);
        g->setEnterMovesLikeTab(false);
    }
    onClick(bbtCadySearch, [this] { bbtCadySearchClick(); });
    onClick(bbtCartSearch, [this] { bbtCartSearchClick(); });
    connect(rgrCady, &RgGrid::enterPressed, this, [this](int) { guard([this] { rgrCadyEnter(); }); });
    connect(rgrCart, &RgGrid::enterPressed, this, [this](int) { guard([this] { rgrCartEnter(); }); });
    // Enter on a place leads to the number field of its search. The place remains the grid's
    // current row, and that is where the chosen record will be written.
    connect(rgrCadyPost, &RgGrid::enterPressed, this, [this](int) { edtCadyNo->setFocus(Qt::OtherFocusReason); });
    connect(rgrCartPost, &RgGrid::enterPressed, this, [this](int) { edtCartNo->setFocus(Qt::OtherFocusReason); });
    // The captions are taken from the labels, so a changed label text also changes the hotkey
    // entry.
    popHotkey->add(QStringLiteral("popHotkeyCadyPost"), lblCadyPost->text().trimmed(), Qt::Key_F5,
                   [this] { rgrCadyPost->setFocus(Qt::ShortcutFocusReason); });
    popHotkey->add(QStringLiteral("popHotkeyCartPost"), lblCartPost->text().trimmed(), Qt::Key_F6,
                   [this] { rgrCartPost->setFocus(Qt::ShortcutFocusReason); });
}

TfrmHZH130::~TfrmHZH130() = default;

// The base setup runs first, so the settings made here for bbtOK are the last ones applied.
void TfrmHZH130::formCreate()
{
    TfrmZZH000::formCreate();
    bbtOK->setText(QStringLiteral("배치(F10)"));
    bbtOK->setEnabled(false);   // until the places are loaded
    bbtOK->setDefault(false);   // Enter belongs to the grids and search fields
    // The place grids are watched for focus, the four fields for Enter. The search grids need no
    // filter, since they report Enter through enterPressed.
    for (QWidget* w : {static_cast<QWidget*>(rgrCadyPost), static_cast<QWidget*>(rgrCartPost),
                       static_cast<QWidget*>(edtCadyNo), static_cast<QWidget*>(edtCadyName),
                       static_cast<QWidget*>(edtCartNo), static_cast<QWidget*>(edtCartName)})
        w->installEventFilter(this);
    for (RgGrid* g : {rgrCadyPost, rgrCartPost})
        g->setHighlightCurrentRow(false);
    setActivePost(rgrCadyPost);
}

void TfrmHZH130::firstShow()
{
    TfrmZZH000::firstShow();
    FormShow();
}

// Replaces the grid's rows with one row per record, the cells in the order of fields, which
// therefore has to follow the grid's columns. Returns false on a std::exception; rows appended
// before the failure may then remain, so a caller must not take a filled grid for a complete one.
bool TfrmHZH130::loadPlaces(RgGrid* grid, SqlQuery& query, const QString& sql, const QStringList& fields)
{
    MemGridModel* mem = grid->memModel();
    mem->clear();
    try {
        QueryCloser closer(query);
        query.setSql(sql);
        query.setParam(QStringLiteral("POST_DATE"), PostDate);
        query.setParam(QStringLiteral("POST_COURSE"), PostCourse);
        query.setParam(QStringLiteral("POST_TIME"), PostTime);
        query.open();
        mem->beginUpdate();
        for (; !query.eof(); query.next()) {
            QStringList cells;
            for (const QString& f : fields)
                cells.append(query.field(f));
            mem->appendRow(cells, MemGridModel::RowLoaded);
        }
        mem->endUpdate();
        return true;
    } catch (const std::exception&) {
        // A throw while reading rows leaves beginUpdate() without its end, a throw in open() comes
        // before it. Asking isUpdating() covers both cases.
        while (mem->isUpdating())
            mem->endUpdate();
        return false;
    }
}

// Loads or reloads both grids. The two results are kept apart instead of joined in one &&
// expression, so the carts are read even when the caddies fail, and one message covers both.
void TfrmHZH130::FormShow()
{
    // Needed for a repeated call: OK may still be enabled from the last load while the grids are
    // emptied and refilled.
    bbtOK->setEnabled(false);
    const bool cadies = loadPlaces(rgrCadyPost, qryCadyPost, kCadyPostSql,
                                   {"SEQ_NO", "CADY_NO", "CADY_NAME", "CADY_AMT"});
    const bool carts = loadPlaces(rgrCartPost, qryCartPost, kCartPostSql, {"SEQ_NO", "CART_NO", "CART_NAME"});
    if (!cadies || !carts)
        MsgInfo(QStringLiteral("기본배치정보를 불러오는중에 문제가 발생했습니다. 다시 조회하십시요"));
    // Saving places that were never read would report an assignment that did not happen.
    bbtOK->setEnabled(cadies && carts);
    rgrCadyPost->setFocus(Qt::OtherFocusReason);
    // Set directly as well, because no FocusIn arrives when the grid already has the focus.
    setActivePost(rgrCadyPost);
}

// Both patterns have to match: number "12" with an empty name gives "%12%" and "%", so just the
// number narrows the list.
void TfrmHZH130::bbtCadySearchClick()
{
    checkButton(bbtCadySearch);
    qryCady.setSql(kCadySql);
    qryCady.setParam(QStringLiteral("CADY_NO"), likeText(edtCadyNo->text()));
    qryCady.setParam(QStringLiteral("CADY_NAME"), likeText(edtCadyName->text()));
    qryCady.setParam(QStringLiteral("CCH_CADY_GUBUN"), QStringLiteral("H0010"));
    qryCady.setParam(QStringLiteral("CCD_JAEJIK_CODE"), QStringLiteral("C"));
    openSearch(qryCady, cdsCady);
    // The focus moves on even when the search failed or found nothing; rgrCadyEnter() then copies
    // nothing and returns to the places.
    rgrCady->setFocus(Qt::OtherFocusReason);
}

void TfrmHZH130::bbtCartSearchClick()
{
    checkButton(bbtCartSearch);
    qryCart.setSql(kCartSql);
    qryCart.setParam(QStringLiteral("CART_NO"), likeText(edtCartNo->text()));
    qryCart.setParam(QStringLiteral("CART_NAME"), likeText(edtCartName->text()));
    openSearch(qryCart, cdsCart);
    rgrCart->setFocus(Qt::OtherFocusReason);
}

// Overwrites the number and name of the current place, so choosing again replaces an earlier
// choice; SEQ_NO and CADY_AMT stay as loaded. Without a result, a chosen record or a place it
// merely returns the focus.
void TfrmHZH130::rgrCadyEnter()
{
    const int place = rgrCadyPost->currentRow();
    if (cdsCady.recordCount() > 0 && cdsCady.currentRow() >= 0 && place >= 0) {
        MemGridModel* mem = rgrCadyPost->memModel();
        mem->setCell(place, QStringLiteral("CADY_NO"), cdsCady.field(QStringLiteral("CADY_NO")));
        mem->setCell(place, QStringLiteral("CADY_NAME"), cdsCady.field(QStringLiteral("CADY_NAME")));
    }
    rgrCadyPost->setFocus(Qt::OtherFocusReason);
}

// Two different current rows meet here: place is the row to write in the place grid, while field()
// takes no row and reads the dataset's own current record. Mixing them up would write to the wrong
// place.
void TfrmHZH130::rgrCartEnter()
{
    const int place = rgrCartPost->currentRow();
    if (cdsCart.recordCount() > 0 && cdsCart.currentRow() >= 0 && place >= 0) {
        MemGridModel* mem = rgrCartPost->memModel();
        mem->setCell(place, QStringLiteral("CART_NO"), cdsCart.field(QStringLiteral("CART_NO")));
        mem->setCell(place, QStringLiteral("CART_NAME"), cdsCart.field(QStringLiteral("CART_NAME")));
    }
    rgrCartPost->setFocus(Qt::OtherFocusReason);
}

// Moves the mark to one of the two place grids. Both are updated on each call, so the old mark
// goes when the new one appears; a grid other than these two would leave neither marked.
void TfrmHZH130::setActivePost(RgGrid* grid)
{
    m_activePost = grid;
    for (RgGrid* g : {rgrCadyPost, rgrCartPost}) {
        const bool active = g == grid;
        g->setCurrentRowColors(kActiveRowForeground, kActiveRowBackground);
        g->setHighlightCurrentRow(active);
        // The rows are drawn on the viewport, so that is the widget to repaint.
        g->viewport()->update();
    }
}

// FocusIn is only observed and still goes on to the base class, so the grid takes the focus as
// usual. Enter steps from a number field to its name field, and from there runs the search;
// returning true ends the key there, so it triggers nothing else in the dialog.
bool TfrmHZH130::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::FocusIn && (watched == rgrCadyPost || watched == rgrCartPost))
        setActivePost(static_cast<RgGrid*>(watched));
    if (isEnter(e)) {
        if (watched == edtCadyNo) {
            edtCadyName->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (watched == edtCartNo) {
            edtCartName->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (watched == edtCadyName) {
            guard([this] { bbtCadySearchClick(); });
            return true;
        }
        if (watched == edtCartName) {
            guard([this] { bbtCartSearchClick(); });
            return true;
        }
    }
    return TfrmZZH000::eventFilter(watched, e);
}

// Looks through the caddie places first, then the carts, and stops at the first empty one. With
// places 1 and 3 filled and 2 empty, row index 1 is selected and SilentAbort leaves before
// anything is saved. Grids without rows pass both checks.
void TfrmHZH130::bbtOKClick()
{
    checkButton(bbtOK);
    const MemGridModel* cadies = rgrCadyPost->memModel();
    const MemGridModel* carts = rgrCartPost->memModel();
    for (int r = 0; r < cadies->rowCount(); ++r) {
        if (cadies->cell(r, QStringLiteral("CADY_NO")).isEmpty()) {
            MsgInfo(QStringLiteral("배치되지 않은 캐디가 존재합니다"));
            rgrCadyPost->setCurrentRow(r);
            rgrCadyPost->setFocus(Qt::OtherFocusReason);
            throw SilentAbort();
        }
    }
    for (int r = 0; r < carts->rowCount(); ++r) {
        if (carts->cell(r, QStringLiteral("CART_NO")).isEmpty()) {
            MsgInfo(QStringLiteral("배치되지 않은 카트가 존재합니다"));
            rgrCartPost->setCurrentRow(r);
            rgrCartPost->setFocus(Qt::OtherFocusReason);
            throw SilentAbort();
        }
    }
    // Saving comes before the base handler: an exception from it skips that handler, so OK is not
    // completed for places that were not stored.
    savePlaces();
    TfrmZZH000::bbtOKClick();
}

// The grids are only read, so a failed save leaves the places as typed:
// nothing to put back.
void TfrmHZH130::savePlaces()
{
    // Both loops belong to one runSave() call. Two separate calls could store the caddies while
    // the carts fail.
    runSave(QString::number(winId()), [this] {
        const MemGridModel* cadies = rgrCadyPost->memModel();
        for (int r = 0; r < cadies->rowCount(); ++r) {
            // a fresh call each time: nothing carries over from the previous place
            prcSave.setProcName(QStringLiteral("PR_HCI010_01"));
            prcSave.setParam(QStringLiteral("APOST_DATE"), PostDate);
            prcSave.setParam(QStringLiteral("APOST_COURSE"), PostCourse);
            prcSave.setParam(QStringLiteral("APOST_TIME"), PostTime);
            // Taken from the row, not from the loop index, so gaps survive: places 1, 2 and 4 are
            // saved as 1, 2 and 4, not as 1, 2 and 3.
            prcSave.setParam(QStringLiteral("ASEQ_NO"), cadies->cell(r, QStringLiteral("SEQ_NO")));
            prcSave.setParam(QStringLiteral("ACADY_NO"), cadies->cell(r, QStringLiteral("CADY_NO")));
            prcSave.setParam(QStringLiteral("ACADY_NAME"), cadies->cell(r, QStringLiteral("CADY_NAME")));
            prcSave.setParam(QStringLiteral("ACADY_AMT"), cadies->cell(r, QStringLiteral("CADY_AMT")));
            // Has to follow setProcName(), which starts a new call and would drop audit values set
            // earlier.
            setAuditParams(prcSave);
            prcSave.setParam(QStringLiteral("AEDITSTATUS"), QStringLiteral("1"));
            prcSave.exec();
        }
        const MemGridModel* carts = rgrCartPost->memModel();
        for (int r = 0; r < carts->rowCount(); ++r) {
            // The same object now changes to the cart procedure; the fresh call also keeps caddie
            // parameters such as ACADY_AMT out of it.
            prcSave.setProcName(QStringLiteral("PR_HCI010_02"));
            prcSave.setParam(QStringLiteral("APOST_DATE"), PostDate);
            prcSave.setParam(QStringLiteral("APOST_COURSE"), PostCourse);
            prcSave.setParam(QStringLiteral("APOST_TIME"), PostTime);
            prcSave.setParam(QStringLiteral("ASEQ_NO"), carts->cell(r, QStringLiteral("SEQ_NO")));
            prcSave.setParam(QStringLiteral("ACART_NO"), carts->cell(r, QStringLiteral("CART_NO")));
            prcSave.setParam(QStringLiteral("ACART_NAME"), carts->cell(r, QStringLiteral("CART_NAME")));
            setAuditParams(prcSave);
            prcSave.setParam(QStringLiteral("AEDITSTATUS"), QStringLiteral("1"));
            prcSave.exec();
        }
    });
}
