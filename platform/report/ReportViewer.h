#pragma once
#include <QWidget>

class QLabel;

// Stands where the screens embed the report server's viewer. The server is
// outside this program: the widget shows the address and the parameter
// string it was asked to open, and keeps them.
class ReportViewer : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int ZoomRatio READ zoomRatio WRITE setZoomRatio)
    Q_PROPERTY(int AutoAdjust READ autoAdjust WRITE setAutoAdjust)
public:
    explicit ReportViewer(QWidget* parent = nullptr);

    int zoomRatio() const { return m_zoomRatio; }
    void setZoomRatio(int percent) { m_zoomRatio = percent; }
    // the page adjusting mode: 0 none, other values the viewer's modes (2: fit)
    int autoAdjust() const { return m_autoAdjust; }
    void setAutoAdjust(int mode) { m_autoAdjust = mode; }

    void open(const QString& address, const QString& params);
    QString address() const { return m_address; }
    QString params() const { return m_params; }

signals:
    void opened(const QString& address, const QString& params);

private:
    int m_zoomRatio = 100;
    int m_autoAdjust = 0;
    QString m_address;
    QString m_params;
    QLabel* m_addressLabel;
    QLabel* m_paramsLabel;
};
