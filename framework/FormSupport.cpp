/*
 * Helpers for Qt forms: they apply fonts, gather a form's controls into its panels, find a form by
 * an id and check typed text for control characters. The adopt functions find panels by object
 * name among the form's direct children, so those names are part of the contract.
 * controlCharacterRefusal walks the form's editable controls, tests their text with
 * hasControlCharacter and stops at the first hit, with the focus moved there and a message naming
 * the field returned; an empty result means no hit.
 */
#include "FormSupport.h"
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QLabel>
#include <QBoxLayout>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

bool isEditLike(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w)
           || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QPlainTextEdit*>(w)
           || qobject_cast<const QTextEdit*>(w);
}

void applyPixelSizes(QWidget* root)
{
    auto apply = [](QWidget* w) {
        // A dynamic property set on the widget; widgets without it, or with zero or less, keep
        // their font.
        const QVariant px = w->property("pixelSize");
        if (px.isValid() && px.toInt() > 0) {
            // Starts from the widget's present font so that family and weight survive the change
            // of size.
            QFont f = w->font();
            f.setPixelSize(px.toInt());
            w->setFont(f);
        }
    };
    // findChildren leaves out the root itself, so it is handled separately.
    apply(root);
    for (QWidget* w : root->findChildren<QWidget*>())
        apply(w);
}

void installFontSubstitutions()
{
    // Qt turns to a substitute only when the named family is not installed, so forms can go on
    // naming the original fonts. The fixed-width 굴림체 gets a fixed-width substitute, which keeps
    // text columns aligned.
    QFont::insertSubstitutions(QStringLiteral("굴림"), {QStringLiteral("NanumGothic")});
    QFont::insertSubstitutions(QStringLiteral("돋움"), {QStringLiteral("NanumGothic")});
    QFont::insertSubstitutions(QStringLiteral("굴림체"), {QStringLiteral("NanumGothicCoding")});
    QFont::insertSubstitutions(QStringLiteral("바탕"), {QStringLiteral("NanumMyeongjo")});
    QFont::insertSubstitutions(QStringLiteral("HY견고딕"), {QStringLiteral("NanumSquare")});
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), {QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("DejaVu Sans")});
}

QFrame* adoptPanel(QWidget* form, const QString& name)
{
    // Only a direct child counts; a panel of the same name nested deeper is not taken. A new panel
    // belongs to the form but is not placed in any layout here.
    auto* pan = form->findChild<QFrame*>(name, Qt::FindDirectChildrenOnly);
    if (!pan) {
        pan = new QFrame(form);
        pan->setObjectName(name);
    }
    return pan;
}

QFrame* adoptSearchPanel(QWidget* form, QPushButton* searchButton)
{
    QFrame* pan = adoptPanel(form, QStringLiteral("panSearch"));
    pan->setFrameShape(QFrame::StyledPanel);
    pan->setMinimumHeight(40);
    // In a dialog, Enter pressed in a field could otherwise trigger this button as the
    // auto-default one.
    searchButton->setAutoDefault(false);
    // A layout the panel already has is kept; a new one begins with a stretch, which pushes the
    // button to the right edge.
    if (!pan->layout()) {
        auto* box = new QHBoxLayout(pan);
        box->setContentsMargins(6, 4, 6, 4);
        box->addStretch(1);
    }
    if (auto* box = qobject_cast<QBoxLayout*>(pan->layout())) {
        box->addWidget(searchButton);
    } else if (auto* grid = qobject_cast<QGridLayout*>(pan->layout())) {
        // a grid of search fields: the button goes right of it
        grid->addWidget(searchButton, 0, grid->columnCount());
    }
    // The search button is the panel's last tab stop, so Enter on the last field reaches it.
    QWidget* last = nullptr;
    // The focus chain is a ring, so one round from the form back to itself meets each widget once,
    // and the last match is the panel's final tab stop. The button itself is skipped, since it
    // cannot be placed after itself.
    QWidget* w = form;
    do {
        if (w != searchButton && pan->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus))
            last = w;
        w = w->nextInFocusChain();
    } while (w && w != form);
    if (last)
        QWidget::setTabOrder(last, searchButton);
    return pan;
}

void adoptExtraButtons(QWidget* form, const std::function<void(QWidget*)>& add)
{
    auto* extra = form->findChild<QWidget*>(QStringLiteral("panButtonsExtra"), Qt::FindDirectChildrenOnly);
    if (!extra)
        return;
    // The list is completed before add is called, because moving a widget out of the layout during
    // the loop would shift the indexes and skip some. Layout order is kept, and spacers, which
    // have no widget, drop out.
    QList<QWidget*> widgets;
    if (QLayout* l = extra->layout()) {
        for (int i = 0; i < l->count(); ++i)
            if (QWidget* w = l->itemAt(i)->widget())
                widgets.append(w);
    } else {
        widgets = extra->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    }
    for (QWidget* w : widgets)
        add(w);
    // Hidden at once, deleted later from the event loop. Any widget that add has not given another
    // parent is destroyed with the panel.
    extra->hide();
    extra->deleteLater();
}

bool hasControlCharacter(const QString& text, bool multiLine)
{
    for (const QChar c : text) {
        // This category covers U+0000 to U+001F and U+007F to U+009F. Tab and line breaks pass
        // only in multi-line text; in a single-line field they count as a hit.
        if (c.category() != QChar::Other_Control)
            continue;
        if (multiLine && (c == u'\t' || c == u'\r' || c == u'\n'))
            continue;
        return true;
    }
    return false;
}

QWidget* formOfTransaction(const QString& transactionId)
{
    // Widgets exist only under a QApplication; with a plain QCoreApplication the cast gives null
    // and there is nothing to search.
    if (transactionId.isEmpty() || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return nullptr;
    for (QWidget* w : QApplication::allWidgets()) {
        // internalWinId: asking winId() would make every widget native
        if (w->objectName() == transactionId
            || (w->internalWinId() && QString::number(quintptr(w->internalWinId())) == transactionId))
            return w;
    }
    return nullptr;
}

namespace {
QString plainLabel(QString text)
{
    // For example "&성명 :" loses the mnemonic mark, then the colon, then the space before it,
    // leaving "성명". A label of only colons becomes empty, which labelOf treats as no label.
    text.remove(u'&');
    text = text.trimmed();
    while (text.endsWith(u':'))
        text.chop(1);
    return text.trimmed();
}

// What the clerk reads beside a field: its buddy label, else the nearest
// label on its left on the same line (the forms place them so).
QString labelOf(QWidget* field, QWidget* form)
{
    QWidget* anchor = field;
    if (auto* combo = qobject_cast<QComboBox*>(field->parentWidget()))
        anchor = combo;   // an editable combo's own line edit
    const auto labels = form->findChildren<QLabel*>();
    for (QLabel* l : labels)
        if (l->buddy() == anchor && !plainLabel(l->text()).isEmpty())
            return plainLabel(l->text());
    const QRect box(anchor->mapTo(form, QPoint(0, 0)), anchor->size());
    QLabel* best = nullptr;
    int bestGap = 0;
    for (QLabel* l : labels) {
        if (plainLabel(l->text()).isEmpty())
            continue;
        const QRect r(l->mapTo(form, QPoint(0, 0)), l->size());
        // A label at x 10 and 50 wide has its right edge at 59, so a field at x 70 gives a gap of
        // 11. A negative gap means the label overlaps the field or lies to its right. The vertical
        // ranges need only touch to count as the same line.
        const int gap = box.left() - r.right();
        if (gap < 0 || r.bottom() < box.top() || r.top() > box.bottom())
            continue;
        if (!best || gap < bestGap) {
            best = l;
            bestGap = gap;
        }
    }
    if (best)
        return plainLabel(best->text());
    if (!anchor->accessibleName().isEmpty())
        return anchor->accessibleName();
    return anchor->objectName();
}

QString refusalText(const QString& label)
{
    return QStringLiteral("%1 항목에 사용할 수 없는 문자(제어 문자)가 있습니다.\r"
                          "그 문자를 지우고 다시 입력하십시오.")
        .arg(label);
}
} // namespace

QString controlCharacterRefusal(QWidget* form)
{
    if (!form)
        return QString();
    // This also reaches the line edit inside an editable combo, which is why labelOf looks at the
    // parent.
    for (QWidget* w : form->findChildren<QWidget*>()) {
        QString text;
        bool multiLine = false;
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            if (edit->isReadOnly())
                continue;
            text = edit->text();
        } else if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
            if (memo->isReadOnly())
                continue;
            text = memo->toPlainText();
            multiLine = true;
        } else if (auto* rich = qobject_cast<QTextEdit*>(w)) {
            if (rich->isReadOnly())
                continue;
            text = rich->toPlainText();
            multiLine = true;
        } else if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
            // a grid the clerk types into: its text cells go to the save
            // (a memo's copy in a hidden column keeps its line breaks)
            QAbstractItemModel* model = view->model();
            if (!model || view->editTriggers() == QAbstractItemView::NoEditTriggers)
                continue;
            for (int r = 0; r < model->rowCount(); ++r) {
                for (int c = 0; c < model->columnCount(); ++c) {
                    // Only string cells are tested; numbers and dates cannot hold such a
                    // character.
                    const QVariant v = model->index(r, c).data(Qt::EditRole);
                    if (v.typeId() != QMetaType::QString || !hasControlCharacter(v.toString(), true))
                        continue;
                    QString column = plainLabel(model->headerData(c, Qt::Horizontal).toString());
                    // Without header text the position is named, counted from 1: index 2 becomes
                    // "3열", and row index 4 shows as 5행.
                    if (column.isEmpty())
                        column = QString::number(c + 1) + QStringLiteral("열");
                    // The cell is made current before the view takes the focus, so the clerk lands
                    // on the cell the message names.
                    view->setCurrentIndex(model->index(r, c));
                    view->setFocus();
                    return refusalText(QStringLiteral("%1(%2행)").arg(column).arg(r + 1));
                }
            }
            continue;
        } else {
            continue;
        }
        if (!hasControlCharacter(text, multiLine))
            continue;
        w->setFocus();
        return refusalText(labelOf(w, form));
    }
    return QString();
}
