#pragma once

#include <QColor>
#include <QFlags>
#include <QString>
#include <QStringList>
#include <Qt>

enum ColumnFlag {
    NoColumnFlags = 0x0,
    ReadOnly = 0x1,
    Hidden = 0x2,
    Required = 0x4,
    // Shown blank where it equals the row above (a list grouped by its
    // first columns); the worksheet and the cell keep the value. Nested: a
    // cell shows again wherever an earlier such column of its row changed.
    BlankRepeats = 0x8,
};
Q_DECLARE_FLAGS(ColumnFlags, ColumnFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(ColumnFlags)

enum class FooterKind {
    None, // no footer cell
    Sum, // 64-bit sum of the column's cells, "#,##0"
    Text, // whatever the screen puts there (RgGrid::setFooterText)
};

// One grid column. The first five members come first so that screens can
// write their column tables as
//     static const ColumnSpec kGrid[] = {{"LOCKER_NO", "락카번호", 60, Qt::AlignCenter, ReadOnly}, ...};
// and add the rest with the with...() copies.
struct ColumnSpec
{
    QString field = {}; // model field name; looked up case-insensitively
    QString title = {};
    int width = 80;
    Qt::Alignment alignment = Qt::AlignLeft;
    ColumnFlags flags = {};
    QString group = {}; // header group title; consecutive columns with the same title form a band; empty = none
    // Pick list: the cell holds the code, the grid shows the name. With no
    // codes the names are the codes.
    QStringList items = {}; // names
    QStringList values = {}; // codes, parallel to items
    FooterKind footer = FooterKind::None;
    QString format = {}; // display format: "#,##0", "0,", "#,##0.00" (a ',' groups thousands)
    QString inputMask = {}; // Delphi edit mask, e.g. "9999-99-99;0; " (see RgMaskEdit)
    QColor foreground = {}; // invalid = the grid's default
    QColor background = {};

    bool readOnly() const { return flags.testFlag(ReadOnly); }
    bool hidden() const { return flags.testFlag(Hidden); }
    bool required() const { return flags.testFlag(Required); }
    bool blankRepeats() const { return flags.testFlag(BlankRepeats); }
    void setReadOnly(bool on) { flags.setFlag(ReadOnly, on); }
    void setHidden(bool on) { flags.setFlag(Hidden, on); }
    void setRequired(bool on) { flags.setFlag(Required, on); }

    bool isPickList() const { return !items.isEmpty(); }
    QString pickCode(int index) const; // empty when out of range
    int pickIndex(const QString& code) const; // -1 when the code is not in the list
    QString pickName(const QString& code) const; // empty when the code is not in the list

    // The text a cell shows: the pick-list name, the value formatted by
    // format, or by the input mask (literals put in), else the text itself.
    QString displayText(const QString& cell) const;

    ColumnSpec withGroup(const QString& g) const;
    ColumnSpec withPickList(const QStringList& names, const QStringList& codes = {}) const;
    ColumnSpec withFooter(FooterKind kind) const;
    ColumnSpec withFormat(const QString& f) const;
    ColumnSpec withMask(const QString& delphiMask) const;
    ColumnSpec withColors(const QColor& fg, const QColor& bg) const;
    ColumnSpec withFlags(ColumnFlags f) const;

    // A hidden text column ("RowID", "TEMP"): not shown, not editable.
    static ColumnSpec hiddenColumn(const QString& field, int width = 1);
};

// Number formatting shared by the grid, the footer and the numeric edits.
// A ',' anywhere in the format groups thousands; '0'/'#' after a '.' give
// the decimals ('0' always shown, '#' only when not zero). A text that is
// not a number comes back unchanged; an empty one stays empty.
QString rgFormatNumber(const QString& text, const QString& format);
// qint64 with thousands separators ("#,##0").
QString rgFormatInt64(qint64 value);
// Reads "1,234", " -12 ", "12.6" (rounded): what a summed cell may hold.
// Anything else gives 0 and *ok false.
qint64 rgParseInt64(const QString& text, bool* ok = nullptr);
