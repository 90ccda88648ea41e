/*
 * Works out where a report lives, packs its parameters into one string and opens it in a viewer
 * window. The address is built from the settings file when the window is first shown, not when it
 * is created. Until then the caller can still change the parameters, zoom and adjusting mode.
 */
#include "ReportCall.h"
#include "Errors.h"
#include "GolfIni.h"
#include "Messages.h"
#include "report/ReportViewer.h"
#include <QShowEvent>
#include <QVBoxLayout>
#include <utility>

ReportServerSettings ReadReportServerSettings()
{
    const QString section = QString::fromLatin1(kReportIniSection);
    ReportServerSettings s;
    s.mainHost = ReadGolfIni(section, QStringLiteral("SERVER"), QStringLiteral("localhost")).trimmed();
    s.mainPort = ReadGolfIni(section, QStringLiteral("PORT"), QStringLiteral("8080")).trimmed();
    // Without a SERVER2 entry, the second server is the main host, already trimmed.
    s.secondHost = ReadGolfIni(section, QStringLiteral("SERVER2"), s.mainHost).trimmed();
    return s;
}

QString ReportAddress(const ReportServerSettings& settings, const QString& reportFile, ReportServer server)
{
    QString host;
    switch (server) {
    case ReportServer::Main:
        host = settings.mainHost;
        // An empty PORT entry leaves out the colon too, which gives the same address as
        // MainDefaultPort.
        if (!settings.mainPort.isEmpty())
            host += QLatin1Char(':') + settings.mainPort;
        break;
    case ReportServer::MainDefaultPort:
        host = settings.mainHost;
        break;
    case ReportServer::Second:
        host = settings.secondHost;
        break;
    }
    return QStringLiteral("http://") + host + QString::fromUtf8(kReportPath) + reportFile;
}

QString ReportAddress(const QString& reportFile, ReportServer server)
{
    return ReportAddress(ReadReportServerSettings(), reportFile, server);
}

bool IsReportParamValue(const QString& value)
{
    return !value.contains(QLatin1Char('[')) && !value.contains(QLatin1Char(']'));
}

std::optional<QString> TryReportParams(const QStringList& values)
{
    // Values are told apart by position, so an empty one still gets its brackets: "A" and "" give
    // "/rp [A] []". An empty list gives "/rp" alone.
    QString params = QStringLiteral("/rp");
    for (const QString& v : values) {
        if (!IsReportParamValue(v))
            return std::nullopt;
        params += QStringLiteral(" [") + v + QLatin1Char(']');
    }
    return params;
}

QString BuildReportParams(const QStringList& values)
{
    const std::optional<QString> params = TryReportParams(values);
    if (!params) {
        // The message comes first, because the throw leaves the handler at once.
        MsgInfo(kReportParamRefusal);
        throw SilentAbort();
    }
    return *params;
}

// Qt::Window makes this a window of its own even when it has a parent.
TReportWindow::TReportWindow(const QString& reportFile, ReportServer server, QWidget* parent)
    : QWidget(parent, Qt::Window), m_reportFile(reportFile), m_server(server)
{
    Rdviewer401 = new ReportViewer(this);
    Rdviewer401->setObjectName(QStringLiteral("Rdviewer401"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(Rdviewer401);
    resize(800, 600);
}

void TReportWindow::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // the report is opened once: a restore or a re-show keeps what the viewer shows
    if (std::exchange(m_opened, true))
        return;
    // The opened flag is already set here, so a report that fails to open is not tried again at
    // the next show.
    guard([this] {
        // the stand-in viewer knows only on and off for the adjusting mode
        Rdviewer401->setAutoAdjust(AutoAdjust);
        Rdviewer401->setZoomRatio(ZoomRatio);
        Rdviewer401->open(ReportAddress(m_reportFile, m_server), ReportParams);
    });
}

void ShowReportWindow(TReportWindow* window)
{
    // The window deletes itself on closing, so it must be created with new, and the pointer must
    // not be used afterwards.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}
