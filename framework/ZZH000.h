#pragma once
#include <QDialog>
#include <functional>
#include <memory>

class HotkeyMenu;
class QAbstractButton;
class QFrame;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace Ui {
class frmZZH000;
}

// Every dialog: OK and close buttons, F10 and F12. Created by its caller with
// createForm(), filled through public fields, shown with showModal(), read
// back and freed by the caller.
class TfrmZZH000 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmZZH000(QWidget* parent = nullptr);
    ~TfrmZZH000() override;

    virtual void adoptUi();
    virtual void formCreate();

    virtual void bbtOKClick();
    virtual void bbtCloseClick();
    virtual void edtEnter(QWidget* control);
    virtual void edtExit(QWidget* control);

    int showModal();
    QString programCode() const { return objectName().mid(3); }

    // Esc goes through the close button's rules.
    void reject() override;

    HotkeyMenu* popHotkey = nullptr;
    QFrame* panMain = nullptr;
    QFrame* panButtons = nullptr;
    QPushButton* bbtOK = nullptr;
    QPushButton* bbtClose = nullptr;

protected:
    // Runs once, when the dialog is first shown: a dialog loads here, never
    // again on a later show (shown again, restored after minimising).
    virtual void firstShow() {}
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void onClick(QAbstractButton* button, std::function<void()> handler);
    void addBarButton(QWidget* button);
    void installBaseFilter(QWidget* container);
    QVBoxLayout* rootLayout() const;

private:
    std::unique_ptr<Ui::frmZZH000> ui;
    int m_barButtons = 0;
    bool m_shown = false;
};
