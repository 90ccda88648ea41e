#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

class MemGridModel;
class StoredProc;
class TfamHZF000;

// What the golf desk's payment dialogs (the settlement's TfrmHZH120 and the
// prepayment's TfrmHZH090) write alike when they save.
namespace paysave {

// The OK refused: what the kinds take is not the amount due.
extern const QString kPayNotExactMsg;

// The dialog's close (button, F12, Esc, close box) refused while the frame
// holds approved cards (they would stay charged with nothing stored); true
// after its box.
bool refuseCloseWithCards(const TfamHZF000& frame);
// The OK refused while a card row's cancellation has an unknown outcome (the
// card may be refunded): the row must be cancelled again first. True after
// its box.
bool refuseOkWithUncertainCards(const TfamHZF000& frame);

QString num(qint64 v);
// The procedure's parameters by name.
void setParams(StoredProc& proc, const QList<std::pair<const char*, QString>>& values);

// The grid's rows, each padded to `columns` texts.
QList<QStringList> paddedRows(const QList<QStringList>& grid, int columns);
// Every row's column `payNoCol` is `payNo` (a short row grows to it).
void setPayNoOnAll(QList<QStringList>& grid, int payNoCol, const QString& payNo);
// One save of a payment's rows: the number `storedPayNo`, or when it is
// empty the one `draw` gives inside the transaction (none: `noNumber` is
// the error), then `write` with it. A failure shows its box once, runs
// `takeBack` (guarded) and throws SilentAbort. The number stored.
QString storeRows(const QString& transactionId, const QString& storedPayNo, const std::function<QString()>& draw,
                  const QString& noNumber, const std::function<void(const QString& payNo)>& write,
                  const std::function<void()>& takeBack);
// The model's rows handed to `save` as texts; when it returns, every row's
// paid flag and number are written back (a throw leaves the model as it was).
void saveOnModel(MemGridModel& grid, int payYnCol, int payNoCol, const std::function<void(QList<QStringList>&)>& save);

// One payment row per card of the frame, then per EasyCheck (remark
// "이지체크"), each by `pay` with its amount and, for a card, its approval
// number (the row's line links that approval and no other; empty for an
// EasyCheck).
void payCardRows(const TfamHZF000& frame,
                 const std::function<void(qint64 amount, const QString& remarks, const QString& agreeNo)>& pay);
// The frame's EasyCheck rows into PR_HZI010_04 under `billNo`; the
// valid-thru as entered or empty; no track.
void writeEasyCheckRows(StoredProc& proc, const TfamHZF000& frame, const QString& saleDate, const QString& billNo,
                        bool keepValidThru);

} // namespace paysave
