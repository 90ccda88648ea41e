#include "FormSupport.h"
#include <QAbstractSpinBox>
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
        const QVariant px = w->property("pixelSize");
        if (px.isValid() && px.toInt() > 0) {
            QFont f = w->font();
            f.setPixelSize(px.toInt());
            w->setFont(f);
        }
    };
    apply(root);
    for (QWidget* w : root->findChildren<QWidget*>())
        apply(w);
}

void installFontSubstitutions()
{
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
    searchButton->setAutoDefault(false);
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
    extra->hide();
    extra->deleteLater();
}
