#pragma once

// What the stand-in has approved, kept in a small text file so that a
// cancellation must name a live approval of the same terminal, approval
// number and date, also after the service was restarted. No card or
// identity numbers are kept.

#include <QDateTime>
#include <QList>
#include <QString>

namespace cardsim {

class SimJournal
{
public:
    struct Entry {
        QString number;       // approval number given
        QString terminalId;
        QString kind;         // "IC" card, "HK" cash receipt
        QString date;         // yyMMdd
        QString time;         // hhmmss
        qint64 amount = 0;
        char state = 'L';     // 'L' live approval, 'C' cancelled approval, 'X' a cancellation
        QString original;     // of a cancellation: the approval it cancelled
    };

    explicit SimJournal(const QString& path);

    // A missing file is an empty journal; unreadable lines are skipped.
    bool load(QString* error = nullptr);

    enum class Match { Live, AlreadyCancelled, NotFound };
    Match find(const QString& terminalId, const QString& number, const QString& date) const;

    // Both write the whole file before returning; on failure nothing changes.
    bool recordApproval(const QString& terminalId, const QString& kind, qint64 amount,
                        const QDateTime& when, QString* number, QString* error = nullptr);
    bool recordCancellation(const QString& terminalId, const QString& kind, qint64 amount,
                            const QString& original, const QString& originalDate,
                            const QDateTime& when, QString* number, QString* error = nullptr);

    // A live approval the terminal gave before this journal knew of it (the
    // demo's settled bill): kept under its own number and date, so that it
    // can be cancelled. Nothing changes when the journal holds it already.
    bool recordEarlierApproval(const QString& terminalId, const QString& kind, qint64 amount,
                               const QString& number, const QString& date, const QString& time,
                               QString* error = nullptr);

    const QList<Entry>& entries() const { return m_entries; }
    const QString& path() const { return m_path; }

private:
    QString nextNumber() const;
    bool save(const QList<Entry>& entries, QString* error) const;
    int indexOf(const QString& terminalId, const QString& number, const QString& date) const;

    QString m_path;
    QList<Entry> m_entries;
};

} // namespace cardsim
