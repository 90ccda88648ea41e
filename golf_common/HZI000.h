#pragma once
#include "StoredProc.h"
#include "ZZI010.h"
#include "rg/ColumnSpec.h"
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

class MemGridModel;
class QKeyEvent;
class QToolButton;
class RgGrid;

namespace Ui {
class frmHZI000;
}

// Kind of detail control a FieldSpec row generates.
enum class FieldControl {
    None,       // grid column only
    Edit,       // QLineEdit
    Memo,       // QPlainTextEdit
    Mask,       // RgMaskEdit (FieldSpec::mask)
    Combo,      // RgCodeCombo (FieldSpec::codeGroup)
    Number,     // RgNumEdit
    NumLabel,   // RgNumLabel
    Label,      // RgLabel
};

// One field of a single-record screen: its grid column and, unless the
// screen's form already holds a control with this hint, a bound control
// with a caption in panBody. The first five members are how the screens
// are described: {"DETAIL", "코드", FieldControl::Edit, 5, "코드"}.
struct FieldSpec {
    QString field;
    QString title;                          // column title = the control's hint
    FieldControl control = FieldControl::Edit;
    int length = 0;                         // CP949 bytes of the database column (maxBytes)
    QString label = {};                     // caption left of the control; empty: the title
    ColumnFlags flags = {};                 // Required = key; Hidden = not shown in the row grid
    int width = 0;                          // grid column pixels; 0: from the length
    QString codeGroup = {};                 // Combo: code group filling combo and pick list
    QString mask = {};                      // Mask: Delphi edit mask
};

// Golf single-record input base: a read-only row grid on the left, detail
// controls bound to its columns by hint on the right (panBody), every
// change logged and sent to the screen's save procedure row by row inside
// one transaction.
//
// A detail control is bound to the grid column whose title equals its
// dynamic property "hint": edits and memos by text, a masked edit by its
// value, RgCodeCombo by code (a code missing from the list shows no
// selection and is kept), RgNumEdit and RgNumLabel by integer (an empty cell
// becomes 0), RgLabel by the cell's shown text.
class TfrmHZI000 : public TfrmZZI010 {
    Q_OBJECT
public:
    explicit TfrmHZI000(QWidget* parent = nullptr);
    ~TfrmHZI000() override;

    void adoptUi() override;
    void formCreate() override;

    // Overridable steps, in the order of the base's slots.
    virtual bool SaveData();
    // After the save question, before the transaction opens: the place for a
    // screen's own questions (none is asked while the transaction is open).
    // False ends the save silently, writing nothing.
    virtual bool BeforeSaveTransaction() { return true; }
    virtual bool AfterSave();
    virtual void ShowRow();
    virtual void ControlChanged(QWidget* control);

    // Handlers.
    virtual void mdtWorkDateChange();
    virtual void edtChange(QWidget* control);
    virtual void edtValueChange(QWidget* control);
    // Up/Down in a detail control move the row; true when the key is used up.
    virtual bool edtKeyDown(QWidget* control, QKeyEvent* e);
    void bbtSearchClick() override;
    void bbtSaveClick() override;
    void bbtCancelClick() override;
    void bbtCloseClick() override;
    virtual void bbtAddClick();
    virtual void bbtDeleteClick();
    virtual void sbtFirstClick();
    virtual void sbtPriorClick();
    virtual void sbtNextClick();
    virtual void sbtLastClick();
    virtual void rgrGridRowChange();
    virtual void rgrGridAfterPost();
    virtual void rgrGridRowEnter();
    virtual void rgrGridRowExit();
    virtual void rgrGridDrawRow(int row, int column, bool current, QColor& foreground, QColor& background);
    virtual void rgrGridInputRefused(const QString& text, int row, int column);
    virtual void popHotkeyAddClick();
    virtual void popHotkeyDeleteClick();
    virtual void rgrGridBackDisPlay();

    // Runs qryQuery into the grid and starts a fresh change log; false (and
    // the parameter named in the status bar) when a parameter has no value.
    bool LoadGrid();
    // Logs a grid row (-1: the current one) with an edit status ("1", "2",
    // "3"); a change or deletion of a row not yet saved logs nothing.
    void LogRow(const QString& status, int row = -1);
    // Enables or disables the controls bound to required (key) columns.
    void EnableKeys(bool enabled);
    // The controls of these fields (protected columns, read decoded) take
    // nothing while the protection key does not fit: they show nothing
    // then, and the save keeps the stored values.
    void ProtectedFields(const QStringList& fields);
    void ClearBody();
    void ClearGrid();
    bool ClearChangeLog();
    // Posts the current row (logs it when it was loaded); false when refused.
    bool PostRow();

    // A row added on this screen and not saved yet ("TEMP" not "Y").
    bool IsNewRow(int row) const;
    // A new row the user has not filled: no control of it was changed (what
    // ShowRow put into it does not count), or every cell is empty. A row a
    // screen adds itself counts as filled once it has the state RowNew
    // (given by PostRow).
    virtual bool IsBlankRow(int row) const;
    // Logged changes, an edit not yet posted, a filled new row.
    bool HasUnsavedChanges() const override;
    // A row added on the grid and filled in (not the blank row).
    bool HasFilledNewRow() const;
    // The grid column a control is bound to, or -1.
    int BoundColumn(const QWidget* control) const;
    // The grid row as the change log holds it, with the status last.
    QStringList LogEntry(int row, const QString& status) const;

    // Status texts of the change log.
    static const QString kChanged;   // "1"
    static const QString kNew;       // "2"
    static const QString kDeleted;   // "3"

    QString WorkDate;
    bool Modified = false;
    bool NewRow = false;
    bool Loading = false;
    MemGridModel* ChangeLog = nullptr;   // one row per change; last column EDITSTATUS
    StoredProc prcSaveData;

    QFrame* panHead = nullptr;
    QFrame* panSubMain = nullptr;
    QFrame* panGrid = nullptr;
    QFrame* panBody = nullptr;
    RgGrid* rgrGrid = nullptr;
    QToolButton* sbtFirst = nullptr;
    QToolButton* sbtPrior = nullptr;
    QToolButton* sbtNext = nullptr;
    QToolButton* sbtLast = nullptr;
    QPushButton* bbtAdd = nullptr;
    QPushButton* bbtDelete = nullptr;

protected:
    // The screen's field table; call in the constructor. Grid columns come
    // from it, and controls for the fields the form does not place.
    void setFields(const QList<FieldSpec>& fields) { m_fields = fields; }
    const QList<FieldSpec>& fields() const { return m_fields; }

    bool eventFilter(QObject* watched, QEvent* e) override;
    // Connects the change handlers of bound controls not yet connected
    // (done at creation; call after creating bound controls later).
    void connectBoundControls();

private:
    struct Bound {
        QWidget* control;
        int column;
    };
    QList<Bound> boundControls() const;
    QString controlCell(QWidget* control) const;
    // A change of the user's in a new row makes it a filled one (RowNew).
    void touchCurrentRow();
    void generateFields();
    void fillFieldCodes();
    void ensureTempColumn();
    int tempColumn() const;
    void rebuildChangeLog(const QStringList& fields);
    QStringList gridFields() const;
    void focusAfterGrid();
    QVector<QStringList> changeLogRows() const;
    void restoreChangeLog(const QVector<QStringList>& rows);

    std::unique_ptr<Ui::frmHZI000> ui;
    QList<FieldSpec> m_fields;
    QList<QWidget*> m_connected;
};
