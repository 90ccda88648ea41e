/*
 * Reads the family of one member and shows it as a scrolling column of picture and text pairs. The
 * constructor builds a fixed set of hidden pairs once; FormShow hides them all again, runs the
 * query, then fills and reveals one pair per row read. MemberNo has to be set before the dialog is
 * shown, because firstShow starts the query straight away.
 */
#include "HZH020.h"
#include "DataModule.h"
#include "Errors.h"
#include "HZH010.h"
#include "ui_HZH020.h"
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>

namespace {

// The family is the members whose main member is the given member's main
// member; a main member may store its own number or nothing as its main
// member, so both count as "itself".
const QString kFamilySql = QStringLiteral(
    "SELECT B.MEMBER_NO, B.MEMBER_NAME,"
    "       FN_GET_CODE_NAME('B0003', B.GOLF_CODE) AS CHARGE_GUBUN_NAME,"
    "       FN_GET_CODE_NAME('B0021', B.GOLF_RATE_CODE) AS RATE_GUBUN_NAME,"
    "       FN_ZA010MS_04(B.ID_NO) AS ID_NO,"
    "       P.MEMBER_PHOTO"
    "  FROM BB010MS B"
    "  LEFT JOIN BX010MS P ON P.MEMBER_NO = B.MEMBER_NO"
    " WHERE B.MAIN_MEMBER_NO = (SELECT COALESCE(M.MAIN_MEMBER_NO, M.MEMBER_NO) FROM BB010MS M"
    "                            WHERE M.MEMBER_NO = :MEMBER_NO)"
    "   AND B.MEMBER_NO <> B.MAIN_MEMBER_NO"
    "   AND B.CANCEL_DATE IS NULL");

}  // namespace

TfrmHZH020::TfrmHZH020(QWidget* parent) : TfrmZZH000(parent), ui(std::make_unique<Ui::frmHZH020>())
{
    ui->setupUi(this);
    setObjectName(QString());
    scbMain = ui->scbMain;
    QWidget* box = ui->scbMainContents;
    imgNoPhoto = new QLabel(box);
    imgNoPhoto->setObjectName(QStringLiteral("imgNoPhoto"));
    imgNoPhoto->setPixmap(NoPhotoPicture());
    imgNoPhoto->hide();
    for (int i = 0; i < kSlots; ++i) {
        // Pictures are 128 high and placed 136 apart, which leaves a gap of 8 pixels; slot 2
        // starts at 8 + 136 * 2 = 280.
        const int top = 8 + kRowPitch * i;
        auto* img = new QLabel(box);
        img->setObjectName(QStringLiteral("imgPhoto%1").arg(i + 1, 2, 10, QLatin1Char('0')));
        img->setGeometry(8, top, 120, 128);
        img->setScaledContents(true);
        img->hide();
        auto* mem = new QPlainTextEdit(box);
        mem->setObjectName(QStringLiteral("memInfo%1").arg(i + 1, 2, 10, QLatin1Char('0')));
        mem->setGeometry(134, top, 180, 128);
        mem->setFrameShape(QFrame::NoFrame);
        mem->setReadOnly(true);
        mem->setProperty("noBaseFilter", true);
        mem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        mem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        QPalette flat = mem->palette();
        // Painting the text background in the window colour makes the read-only memo look like a
        // label on the scroll area.
        flat.setColor(QPalette::Base, box->palette().color(QPalette::Window));
        mem->setPalette(flat);
        mem->hide();
        imgPhotos.append(img);
        memInfos.append(mem);
    }
    box->resize(322, 8);
}

TfrmHZH020::~TfrmHZH020() = default;

// Hyphens go first, so a number stored with or without them is judged by the same length. Only the
// length chooses the format: "1234567890" has 10 characters and becomes "123-45-67890".
QString TfrmHZH020::IdNoText(const QString& idNo)
{
    QString digits = idNo;
    digits.remove(QLatin1Char('-'));
    if (digits.size() == 13)
        return MaskResidentNo(digits);
    if (digits.size() == 10)
        return digits.left(3) + QLatin1Char('-') + digits.mid(3, 2) + QLatin1Char('-') + digits.mid(5);
    return QString();
}

void TfrmHZH020::firstShow()
{
    TfrmZZH000::firstShow();
    FormShow();
}

void TfrmHZH020::FormShow()
{
    // Every slot is hidden first; otherwise a second run that finds fewer members would leave
    // pairs of the earlier one visible.
    for (int i = 0; i < kSlots; ++i) {
        imgPhotos[i]->hide();
        memInfos[i]->hide();
    }
    m_rows = 0;
    ui->scbMainContents->resize(322, 8);

    SqlQuery q;
    q.setSql(kFamilySql);
    q.setParam(QStringLiteral("MEMBER_NO"), MemberNo);
    q.open();
    // Only kSlots places: members past them are not shown.
    for (; m_rows < kSlots && !q.eof(); q.next()) {
        const int i = m_rows;
        ShowMemberPhoto(imgPhotos[i], imgNoPhoto, q.fieldBytes(QStringLiteral("MEMBER_PHOTO")));
        // The empty first entry pushes the text one line down from the top edge of the picture.
        const QStringList lines = {
            QString(),
            QStringLiteral("회원번호: ") + q.field(QStringLiteral("MEMBER_NO")),
            QStringLiteral("회원명  : ") + q.field(QStringLiteral("MEMBER_NAME")),
            QStringLiteral("요금구분: ") + q.field(QStringLiteral("CHARGE_GUBUN_NAME")),
            QStringLiteral("제약할인: ") + q.field(QStringLiteral("RATE_GUBUN_NAME")),
            QStringLiteral("주민번호: ") + IdNoText(q.field(QStringLiteral("ID_NO"))),
        };
        memInfos[i]->setPlainText(lines.join(QLatin1Char('\n')));
        imgPhotos[i]->show();
        memInfos[i]->show();
        // Counted only after the pair is filled and visible, so RowCount does not include a row
        // whose reading threw.
        ++m_rows;
        // The contents grow with each row so that the scroll range ends at the last pair: three
        // rows give 8 + 136 * 3 = 416, which is 8 pixels below the third picture's bottom edge at
        // 408.
        ui->scbMainContents->resize(322, 8 + kRowPitch * m_rows);
    }
}
