/*
 * Two stacked labels show the last address and parameter string; open() stores both and updates
 * the labels before it signals, so a slot already reads the new values.
 */
#include "ReportViewer.h"
#include <QBoxLayout>
#include <QLabel>

ReportViewer::ReportViewer(QWidget* parent) : QWidget(parent)
{
    m_addressLabel = new QLabel(this);
    m_addressLabel->setObjectName(QStringLiteral("lblAddress"));
    m_paramsLabel = new QLabel(this);
    m_paramsLabel->setObjectName(QStringLiteral("lblParams"));
    for (QLabel* l : {m_addressLabel, m_paramsLabel}) {
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        l->setWordWrap(true);
        // Plain text keeps Qt from taking characters such as < in a parameter string for markup.
        l->setTextFormat(Qt::PlainText);
    }
    auto* box = new QVBoxLayout(this);
    box->addWidget(m_addressLabel);
    box->addWidget(m_paramsLabel);
    box->addStretch(1);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

void ReportViewer::open(const QString& address, const QString& params)
{
    m_address = address;
    m_params = params;
    m_addressLabel->setText(address);
    m_paramsLabel->setText(params);
    emit opened(address, params);
}
