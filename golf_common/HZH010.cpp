/*
 * Finds members by name or number and shows the current row's contact details and photo under the
 * grid. A search runs kMemberSql, masks ID_NO in a copy of the rows and hands them to cdsQuery,
 * whose currentRowChanged signal makes showCurrentRow fill the edits and read the photo. OK copies
 * the chosen row into the public result fields before the base class finishes the dialog. The free
 * functions for masking and photos do not depend on the dialog.
 */
#include "HZH010.h"
#include "DataModule.h"
#include "Errors.h"
#include "HotkeyMenu.h"
#include <QPushButton>
#include "Messages.h"
#include "rg/RgGrid.h"
#include "ui_HZH010.h"
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

namespace {

const QString kNothingFound = QStringLiteral("조회할 내용이 없습니다.");

// Protected columns come back readable; ID_NO is masked before it reaches the grid.
const QString kMemberSql = QStringLiteral(
    "SELECT V.MEMBER_NO, V.MEMBER_NAME, V.BUYING_CODE, V.HAVE_NAME_CHECK,"
    "       FN_ZA010MS_04(V.ID_NO) AS ID_NO,"
    "       FN_GET_CODE_NAME(:GC_MEMBER_GROUP_CODE, V.MEMBER_GROUP_CODE) AS MEMBER_GROUP_NAME,"
    "       FN_GET_CODE_NAME(:GC_SEX_CODE, V.SEX_CODE) AS SEX_NAME,"
    "       V.CANCEL_DATE, V.MAIN_MEMBER_NAME, V.MEMBER_INFO,"
    "       FN_ZA010MS_04(V.HOME_TEL) AS HOME_TEL, V.HOME_POST,"
    "       FN_ZA010MS_04(V.HOME_ADDRESS1) AS HOME_ADDRESS1, FN_ZA010MS_04(V.HOME_ADDRESS2) AS HOME_ADDRESS2,"
    "       FN_ZA010MS_04(V.OFFICE_TEL) AS OFFICE_TEL, V.OFFICE_POST, V.OFFICE_ADDRESS1, V.OFFICE_ADDRESS2,"
    "       FN_ZA010MS_04(V.MOBILE_TEL) AS MOBILE_TEL,"
    "       (SELECT MAX(C.LIMIT_END_DATE) FROM CC060MS C"
    "         WHERE SUBSTR(C.MEMBER_NO, 1, 8) = SUBSTR(V.MEMBER_NO, 1, 8)"
    "           AND C.LIMIT_END_DATE >= FN_TODAY()) AS RESERVE_YN"
    "  FROM BB010VE V"
    " WHERE (V.MEMBER_NO LIKE '10%' OR V.MEMBER_NO LIKE '00%')"
    "   AND (V.MEMBER_NAME LIKE :MEMBER_NAME OR V.MEMBER_NO LIKE :MEMBER_NO)"
    "   AND V.USE_DATE_TO > FN_TODAY()"
    "   AND V.CANCEL_DATE IS NULL"
    " ORDER BY CASE V.MEMBER_GROUP_CODE WHEN '03' THEN 1 WHEN '01' THEN 2 WHEN '02' THEN 3 ELSE 4 END,"
    "          ID_NO, V.OFFICE_FAX DESC");

}  // namespace

QString MaskResidentNo(const QString& idNo)
{
    QString digits = idNo;
    digits.remove(QLatin1Char('-'));
    // Counted without hyphens, so both ways of writing the number pass; idNo itself is returned
    // when a test fails, with its hyphens as they were.
    if (digits.size() != 13)
        return idNo;
    for (QChar c : digits)
        if (!c.isDigit())
            return idNo;
    // "9001011234567" becomes "900101-1******": the first seven digits stay, the last six are
    // replaced.
    return digits.left(6) + QLatin1Char('-') + digits.mid(6, 1) + QStringLiteral("******");
}

bool IsJfifPicture(const QByteArray& bytes)
{
    // Offsets 6 to 9 need at least ten bytes. A JPEG that opens with an Exif segment has other
    // bytes there and is treated as having no usable photo.
    return bytes.size() >= 10 && bytes.mid(6, 4) == "JFIF";
}

QByteArray ReadMemberPhoto(const QString& memberNo)
{
    // a query of its own: the caller may be reading the shared one
    SqlQuery q;
    q.setSql(QStringLiteral("SELECT MEMBER_PHOTO FROM BX010MS WHERE MEMBER_NO = :MEMBER_NO"));
    q.setParam(QStringLiteral("MEMBER_NO"), memberNo);
    q.open();
    return q.fieldBytes(QStringLiteral("MEMBER_PHOTO"));
}

QPixmap NoPhotoPicture()
{
    QPixmap pm(120, 128);
    pm.fill(QColor(236, 236, 236));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(190, 190, 190));
    p.drawEllipse(QRect(40, 30, 40, 46));
    // The shoulders reach down to 82 + 76 = 158, past the picture's 128, so only their upper part
    // shows.
    p.drawEllipse(QRect(20, 82, 80, 76));
    p.setPen(QColor(110, 110, 110));
    QFont f(QStringLiteral("굴림"));
    f.setPixelSize(12);
    p.setFont(f);
    p.drawText(QRect(0, 6, 120, 20), Qt::AlignCenter, QStringLiteral("사진 없음"));
    return pm;
}

bool ShowMemberPhoto(QLabel* target, const QLabel* placeholder, const QByteArray& bytes)
{
    QImage img;
    // The cheap signature test comes first, and bytes that fail it are never decoded. Bytes that
    // pass but do not decode also end at the placeholder; with no placeholder label the picture is
    // drawn anew.
    const bool shown = IsJfifPicture(bytes) && img.loadFromData(bytes, "JPEG");
    if (shown)
        target->setPixmap(QPixmap::fromImage(img));
    else
        target->setPixmap(placeholder ? placeholder->pixmap() : NoPhotoPicture());
    // Photo and placeholder are both just pixmaps on the label, so the property records which of
    // them it holds.
    target->setProperty("photoShown", shown);
    return shown;
}

TfrmHZH010::TfrmHZH010(QWidget* parent) : TfrmHZH000(parent), ui(std::make_unique<Ui::frmHZH010>())
{
    ui->setupUi(this);
    setObjectName(QString());
    // These public pointers let a caller reach the form's widgets, for instance to fill in the
    // name before the dialog is shown, which FormActivate looks for.
    edtMemberName = ui->edtMemberName;
    edtBuyingRealName = ui->edtBuyingRealName;
    lblBuyingRealName = ui->lblBuyingRealName;
    imgMemberPhoto = ui->imgMemberPhoto;
    imgNoPhoto = ui->imgNoPhoto;
    // Drawn once here, then reused by formCreate and by each row without a photo.
    imgNoPhoto->setPixmap(NoPhotoPicture());
    rgrGrid->setColumns({
        {"MEMBER_NO", "회원번호", 96, Qt::AlignCenter},
        {"MEMBER_NAME", "회원명", 90},
        {"ID_NO", "주민/사업번호", 110, Qt::AlignCenter},
        {"MEMBER_GROUP_NAME", "회원구분", 80},
        {"SEX_NAME", "성별", 50, Qt::AlignCenter},
        {"CANCEL_DATE", "해약일자", 80, Qt::AlignCenter},
        {"RESERVE_YN", "예약제한 만료일자", 110, Qt::AlignCenter},
    });
    // Runs on each change of row, and each row with a member number costs a photo query.
    connect(&cdsQuery, &DatasetModel::currentRowChanged, this, [this] { guard([this] { showCurrentRow(); }); });
    edtBuyingRealName->installEventFilter(this);
}

TfrmHZH010::~TfrmHZH010() = default;

void TfrmHZH010::adoptUi()
{
    TfrmHZH000::adoptUi();
    // The grid goes above the details of its row.
    if (auto* box = qobject_cast<QBoxLayout*>(panMain->layout())) {
        // Taking the panel out and adding it again puts it last in the layout, after the grid. The
        // stretch then gives the grid the spare room.
        box->removeWidget(ui->panDetail);
        box->addWidget(ui->panDetail);
        box->setStretchFactor(rgrGrid, 1);
    }
}

void TfrmHZH010::formCreate()
{
    TfrmHZH000::formCreate();
    imgMemberPhoto->setPixmap(imgNoPhoto->pixmap());
}

void TfrmHZH010::FormActivate()
{
    if (!edtMemberName->text().isEmpty())
        bbtSearch->click();
}

bool TfrmHZH010::eventFilter(QObject* watched, QEvent* e)
{
    // Handled before the base filter, so Enter in this field means OK and does not move the focus
    // on. click() does nothing while the button is disabled.
    if (watched == edtBuyingRealName && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            bbtOK->click();
            return true;
        }
    }
    return TfrmHZH000::eventFilter(watched, e);
}

void TfrmHZH010::bbtSearchClick()
{
    TfrmHZH000::bbtSearchClick();
    const QString text = edtMemberName->text();
    cdsQuery.close();
    // A membership whose USE_DATE_TO is today is already left out, as the date must lie after
    // today. RESERVE_YN holds a date, not a flag: the latest restriction end that has not passed,
    // matched on the first eight characters of the member number, or null. Group "03" sorts first,
    // then "01", "02" and the rest.
    qryQuery.setSql(kMemberSql);
    // The name may match anywhere, the number only from its start and by at most eight characters:
    // "1012345678" binds "%1012345678%" and "10123456%". An empty text binds "%%" and "%", which
    // lets through all members that meet the other conditions.
    qryQuery.setParam(QStringLiteral("MEMBER_NAME"), QStringLiteral("%") + text + QStringLiteral("%"));
    qryQuery.setParam(QStringLiteral("MEMBER_NO"), text.left(8) + QStringLiteral("%"));
    qryQuery.setParam(QStringLiteral("GC_MEMBER_GROUP_CODE"), QStringLiteral("B0001"));
    qryQuery.setParam(QStringLiteral("GC_SEX_CODE"), QStringLiteral("Z0008"));
    {
        QueryCloser closer(qryQuery);
        qryQuery.open();
        // A copy, so the numbers can be masked before cdsQuery receives the rows.
        QVector<QStringList> rows = qryQuery.rows();
        // indexOf gives -1 when the column is absent, which is why the loop checks id before using
        // it.
        const int id = qryQuery.fieldNames().indexOf(QStringLiteral("ID_NO"));
        for (QStringList& r : rows)
            if (id >= 0 && id < r.size())
                r[id] = MaskResidentNo(r[id]);
        cdsQuery.setResult(qryQuery.fieldNames(), rows);
    }
    if (cdsQuery.recordCount() == 0) {
        MsgInfo(kNothingFound);
        edtMemberName->setFocus();
    } else {
        rgrGrid->setFocus();
    }
}

void TfrmHZH010::showCurrentRow()
{
    // Pairs each detail edit with its dataset field; a new detail needs a line here and a column
    // of that name in kMemberSql.
    const struct {
        QLineEdit* edit;
        const char* field;
    } fields[] = {
        {ui->edtMainMemberName, "MAIN_MEMBER_NAME"}, {ui->edtMemberInfo, "MEMBER_INFO"},
        {ui->edtHomeTel, "HOME_TEL"},                {ui->edtHomePost, "HOME_POST"},
        {ui->edtHomeAddress1, "HOME_ADDRESS1"},      {ui->edtHomeAddress2, "HOME_ADDRESS2"},
        {ui->edtOfficePost, "OFFICE_POST"},          {ui->edtOfficeAddress1, "OFFICE_ADDRESS1"},
        {ui->edtOfficeAddress2, "OFFICE_ADDRESS2"},  {ui->edtOfficeTel, "OFFICE_TEL"},
        {ui->edtMobileTel, "MOBILE_TEL"},
    };
    for (const auto& f : fields)
        f.edit->setText(cdsQuery.field(QString::fromLatin1(f.field)));
    const QString memberNo = cdsQuery.field(QStringLiteral("MEMBER_NO"));
    // Without a member number the photo query is spared: the empty bytes fail the JFIF test and
    // bring up the placeholder.
    if (memberNo.isEmpty())
        ShowMemberPhoto(imgMemberPhoto, imgNoPhoto, QByteArray());
    else
        ShowMemberPhoto(imgMemberPhoto, imgNoPhoto, ReadMemberPhoto(memberNo));
}

void TfrmHZH010::bbtOKClick()
{
    checkButton(bbtOK);
    // With no row chosen OK does nothing, and the result fields keep their values.
    if (!cdsQuery.isOpen() || cdsQuery.recordCount() == 0 || cdsQuery.currentRow() < 0)
        return;
    // Both codes must match; a row with "C" but another name check needs no user name.
    const bool bearer = cdsQuery.field(QStringLiteral("BUYING_CODE")) == QLatin1String("C")
                        && cdsQuery.field(QStringLiteral("HAVE_NAME_CHECK")) == QLatin1String("U");
    // Blanks alone count as no name. The return leaves the dialog open with the focus on the
    // missing entry.
    if (bearer && edtBuyingRealName->text().trimmed().isEmpty()) {
        MsgInfo(lblBuyingRealName->text() + QStringLiteral("을(를) 먼저 입력하십시오."));
        edtBuyingRealName->setFocus();
        return;
    }
    MemberNo = cdsQuery.field(QStringLiteral("MEMBER_NO"));
    MemberName = cdsQuery.field(QStringLiteral("MEMBER_NAME"));
    // A name typed while another kind of member is chosen is dropped, not passed on.
    BearerName = bearer ? edtBuyingRealName->text() : QString();
    // Called last, so the results are in place before the base class acts on OK.
    TfrmHZH000::bbtOKClick();
}
