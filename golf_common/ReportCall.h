#pragma once

// How a window opens a report that the resort's report server renders: the
// server settings, the report's address, the parameter string, and the
// viewer window every report of the program opens in.

#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

class ReportViewer;

// Which server a report lives on. Most reports: the main server at its
// report port; a few at the server's default port; one on the second server.
enum class ReportServer { Main, MainDefaultPort, Second };

// Installation settings, kept in the golf settings file (Noru_H.ini),
// section [REPORT]: SERVER, PORT (default 8080), SERVER2 (default: SERVER).
struct ReportServerSettings {
    QString mainHost;
    QString mainPort;
    QString secondHost;
};
inline constexpr char kReportIniSection[] = "REPORT";
inline constexpr char kReportPath[] = "/REPORT/골프관리/";
ReportServerSettings ReadReportServerSettings();

// "http://" + host [+ ":" + port] + "/REPORT/골프관리/" + reportFile.
QString ReportAddress(const ReportServerSettings& settings, const QString& reportFile,
                      ReportServer server = ReportServer::Main);
QString ReportAddress(const QString& reportFile, ReportServer server = ReportServer::Main);

// The parameter string has no escape: a bracket inside a value would end it
// early and shift every value after it, so such a value is refused.
inline const QString kReportParamRefusal =
    QStringLiteral("출력 조건에는 대괄호([ ])를 사용할 수 없습니다.");
bool IsReportParamValue(const QString& value);
// "/rp [v1] [v2] …"; nothing when a value holds "[" or "]".
std::optional<QString> TryReportParams(const QStringList& values);
// The same; a refused value shows kReportParamRefusal and ends the handler (SilentAbort).
QString BuildReportParams(const QStringList& values);

// A window holding only the viewer, filling it. The caller creates it without
// an owner, puts the parameter string into ReportParams and calls
// ShowReportWindow(); on its first show the window sets the viewer (AutoAdjust, then
// ZoomRatio) and opens the report. It frees itself when closed.
class TReportWindow : public QWidget {
    Q_OBJECT
public:
    TReportWindow(const QString& reportFile, ReportServer server = ReportServer::Main, QWidget* parent = nullptr);

    QString reportFile() const { return m_reportFile; }
    ReportServer server() const { return m_server; }

    QString ReportParams;
    int AutoAdjust = 0;     // the viewer's page adjusting mode
    int ZoomRatio = 90;     // per cent
    ReportViewer* Rdviewer401 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    QString m_reportFile;
    ReportServer m_server;
    bool m_opened = false;
};

// Shows the window without waiting.
void ShowReportWindow(TReportWindow* window);
