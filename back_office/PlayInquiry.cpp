/*
 * Equips inquiry screens with date edits, range limits, condition lines and boxed print tables.
 * CheckDateRange or CheckOpenDate has to come before BindDateRange, which itself checks nothing;
 * it fills the :FROM_DATE and :TO_DATE that OpenDateRange writes into the query text. DateOf links
 * the two sides: a blank edit becomes an empty text, which the SQL reads as an open bound. The
 * same edits, with the weekday labels BindWeekday keeps in step, feed the condition line. Apart
 * from the one-shot show filter nothing here keeps state; edits, labels, query and report stay
 * with the caller.
 */
#include "PlayInquiry.h"
#include "Errors.h"
#include "GolfLookups.h"
#include "Messages.h"
#include "Routines.h"
#include "SqlQuery.h"
#include "report/ReportDefinition.h"
#include "rg/RgCodeCombo.h"
#include "rg/RgMaskEdit.h"
#include <QEvent>
#include <QLabel>
#include <QPointer>

namespace play {

namespace {

// The date is tested before the database is asked, so a half-typed one costs no lookup and empties
// the label instead of leaving the previous weekday beside it.
void showWeekday(const RgMaskEdit* edit, QLabel* label)
{
    const QString date = edit->value();
    label->setText(IsValidDate(date) ? GetDbDayName(date) : QString());
}

// Sets the date once, on the screen's first Show, then leaves.
class TodayOnShow : public QObject {
public:
    // The screen is the parent, so a filter whose screen is never shown is deleted along with it.
    // The edit is held weakly because it may be gone before the first Show.
    TodayOnShow(QWidget* screen, RgMaskEdit* edit) : QObject(screen), m_edit(edit) {}

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Show && watched == parent()) {
            // Removed before the date is set: a second Show, after a hide for instance, must not
            // overwrite the date the user has chosen since.
            watched->removeEventFilter(this);
            if (m_edit)
                guard([this] { m_edit->setValue(TodayText()); });
            // Deferred, because this object's own eventFilter is still running.
            deleteLater();
        }
        return false;
    }

private:
    QPointer<RgMaskEdit> m_edit;
};

// Does not return: the throw also ends the caller's search. The focus is set after the message, so
// that the user is left in the edit to correct.
void refuse(RgMaskEdit* edit, const QString& text)
{
    MsgInfo(text);
    edit->setFocus();
    throw SilentAbort();
}

const QColor kHeaderFill(0xE0, 0xE0, 0xE0);
const QColor kGrid(0x80, 0x80, 0x80);
constexpr double kHeadTop = 4;
constexpr double kHeadRow = 20;

} // namespace

void BindWeekday(QWidget* screen, RgMaskEdit* edit, QLabel* label)
{
    // The screen is the connection's context, so the link ends with it. The edit and label are
    // captured as plain pointers, and the label must live as long as the edit can still change.
    QObject::connect(edit, &QLineEdit::textChanged, screen, [edit, label] { guard([&] { showWeekday(edit, label); }); });
    // textChanged reports only later changes; a date already in the edit needs this first call.
    showWeekday(edit, label);
}

void TodayOnFirstShow(QWidget* screen, RgMaskEdit* edit)
{
    screen->installEventFilter(new TodayOnShow(screen, edit));
}

// The from-date is tested first and its refusal throws, so two wrong dates give one message, not
// two.
void CheckDateRange(RgMaskEdit* from, RgMaskEdit* to, const QString& caption)
{
    if (!from->isBlank() && !IsValidDate8(from->value()))
        refuse(from, caption + QStringLiteral("을(를) 먼저 입력하십시오."));
    if (!to->isBlank() && !IsValidDate8(to->value()))
        refuse(to, caption + QStringLiteral("을(를) 정확히 입력하십시오."));
}

void CheckOpenDate(RgMaskEdit* edit, const QString& caption)
{
    if (!edit->isBlank() && !IsValidDate8(edit->value()))
        refuse(edit, caption + QStringLiteral("을(를) 정확히 입력하십시오."));
}

// With :FROM_DATE NULL and :TO_DATE '20240131' the range runs from '00000000' to '20240131'.
// Comparing as text works because the dates have eight digits, year first. A row whose column is
// NULL fails BETWEEN even when both bounds are open.
QString OpenDateRange(const QString& column)
{
    return column
           + QStringLiteral(" BETWEEN COALESCE(CAST(:FROM_DATE AS TEXT), '00000000')"
                            " AND COALESCE(CAST(:TO_DATE AS TEXT), '99999999')");
}

// Needs numbers padded to ten digits: as text "999" sorts above "1000000000".
QString OpenMemberRange(const QString& column)
{
    return column
           + QStringLiteral(" BETWEEN COALESCE(CAST(:FROM_MEMBER_NO AS TEXT), '0000000000')"
                            " AND COALESCE(CAST(:TO_MEMBER_NO AS TEXT), '9999999999')");
}

QString DateOf(const RgMaskEdit* edit)
{
    return edit->isBlank() ? QString() : edit->value();
}

void BindDateRange(SqlQuery& query, const RgMaskEdit* from, const RgMaskEdit* to)
{
    query.setParam(QStringLiteral("FROM_DATE"), DateOf(from));
    query.setParam(QStringLiteral("TO_DATE"), DateOf(to));
}

QString Condition(const QString& caption, const QString& text)
{
    return caption + QStringLiteral(" ") + QStringLiteral(": ") + QStringLiteral(" ") + text;
}

QString DateRangeCondition(const QString& caption, const QString& from, const QString& fromWeekday,
                           const QString& to, const QString& toWeekday)
{
    return Condition(caption, DashDate(from) + QStringLiteral(" ") + fromWeekday + QStringLiteral(" ~ ")
                                  + DashDate(to) + QStringLiteral(" ") + toWeekday);
}

QString DateRangeCondition(const QString& caption, const QString& from, const QString& to)
{
    // A bound that is empty or no day skips the database lookup and gets no weekday; the dashed
    // line itself is put together by the overload taking both weekdays.
    const auto day = [](const QString& d) { return IsValidDate8(d) ? GetDbDayName(d) : QString(); };
    return DateRangeCondition(caption, from, day(from), to, day(to));
}

// One arg() call fills all three %1, so '20240131' comes out as '2024-01-31'.
QString DashedDateSql(const QString& column)
{
    return QStringLiteral("SUBSTR(%1, 1, 4) || '-' || SUBSTR(%1, 5, 2) || '-' || SUBSTR(%1, 7, 2)").arg(column);
}

// The dash is stripped first so that position 7 is the seventh digit: '900101-1234567' becomes
// '9001011234567', then '900101-1******'. The six stars are fixed, whatever the length. The whole
// FN_ZA010MS_04 expression is written into the text three times, once for the empty test and twice
// for the parts.
QString MaskedIdSql(const QString& column)
{
    const QString id = QStringLiteral("REPLACE(FN_ZA010MS_04(%1), '-', '')").arg(column);
    return QStringLiteral("CASE WHEN COALESCE(%1, '') = '' THEN NULL"
                          " ELSE SUBSTR(%1, 1, 6) || '-' || SUBSTR(%1, 7, 1) || '******' END")
        .arg(id);
}

// Takes the weekdays as the labels show them, without asking the database again.
QString DateRangeCondition(const QString& caption, const RgMaskEdit* from, const QLabel* fromWeekday,
                           const RgMaskEdit* to, const QLabel* toWeekday)
{
    return DateRangeCondition(caption, DateOf(from), fromWeekday->text(), DateOf(to), toWeekday->text());
}

void FillScoreMethods(RgCodeCombo& combo)
{
    FillComboFromCode(combo, kScoreMethodHead);
    // An empty code list leaves the combo without a selection.
    if (combo.count() > 0)
        combo.setItemIndex(0);
}

ColumnSpec Column(const char* field, const char* title, int width, Qt::Alignment align, const char* group)
{
    // Vertical centring is added here, so callers pass the horizontal alignment alone.
    return ColumnSpec{QString::fromLatin1(field), QString::fromUtf8(title), width, align | Qt::AlignVCenter,
                      ColumnFlags(ReadOnly)}
        .withGroup(QString::fromUtf8(group));
}

// The detail band's height is read, not set: give it its final height before this call, or the
// cell boxes won't fill it. The header band's height is overwritten with 4 + 2 * 20 + 4 = 48.
void AddPrintColumns(ReportDefinition& report, std::span<const PrintColumn> columns)
{
    ReportBand& head = report.band(QStringLiteral("qrbColumnHeader"));
    ReportBand& detail = report.band(QStringLiteral("qrbDetail"));
    head.setHeight(kHeadTop + 2 * kHeadRow + 4);
    const double rowHeight = detail.height();

    double left = 0;
    int groups = 0;
    for (size_t i = 0; i < columns.size(); ++i) {
        const PrintColumn& c = columns[i];
        const QString group = QString::fromUtf8(c.group);
        const bool grouped = !group.isEmpty();
        // a group's box once, over all its columns
        if (grouped && (i == 0 || group != QString::fromUtf8(columns[i - 1].group))) {
            // Runs ahead to the end of the group: columns 50, 60 and 40 wide share one box of 150,
            // drawn at the first one's left edge. Only neighbours are compared, so a group name
            // that returns after another column gets a box and number of its own.
            double width = 0;
            for (size_t j = i; j < columns.size() && QString::fromUtf8(columns[j].group) == group; ++j)
                width += columns[j].width;
            const QString n = QString::number(++groups);
            head.addShape(QStringLiteral("qrsGroup") + n, left, kHeadTop, width, kHeadRow)
                .setPen(Qt::black, 1)
                .setBrush(kHeaderFill);
            head.addLabel(QStringLiteral("qrhGroup") + n, left + 2, kHeadTop, width - 4, kHeadRow, group)
                .setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        }
        const QString field = QString::fromLatin1(c.field);
        // A grouped heading takes the lower row, top 24 and height 20; an ungrouped one takes
        // both, top 4 and height 40. Both end at 44, which keeps the bottom edge level.
        const double top = grouped ? kHeadTop + kHeadRow : kHeadTop;
        const double height = grouped ? kHeadRow : 2 * kHeadRow;
        head.addShape(QStringLiteral("qrsHead") + field, left, top, c.width, height)
            .setPen(Qt::black, 1)
            .setBrush(kHeaderFill);
        head.addLabel(QStringLiteral("qrh") + field, left + 2, top, c.width - 4, height, QString::fromUtf8(c.title))
            .setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        detail.addShape(QStringLiteral("qrsCell") + field, left, 0, c.width, rowHeight).setPen(kGrid, 1);
        // Three units of air on each side keep the text off the cell's frame, hence the width less
        // 6.
        detail.addLabel(QStringLiteral("qrd") + field, left + 3, 0, c.width - 6, rowHeight)
            .setField(field)
            .setAlignment(c.align | Qt::AlignVCenter);
        left += c.width;
    }
}

} // namespace play
