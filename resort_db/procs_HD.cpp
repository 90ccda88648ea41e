// Play records of the desk's record screens: scorecards, golf records,
// accident records, tournaments and member notes. Every column is written from
// the parameter "A" + its name; new records are numbered highest + 1 of their key
// inside the call; identity numbers are stored protected.

#include "FrontDesk.h"
#include "Procedures.h"
#include "RecordProcs.h"
#include "SqlUtil.h"

namespace resort_db::procs {
namespace {

using namespace records;
using desk::arg;
using desk::In;
using Out = QHash<QString, QString>;

// Gives nine names for one side, so "IN" yields IN_HOLE_1 to IN_HOLE_9. tournamentRow rebuilds the
// same names to add up its totals, so the pattern has to change in both places.
QList<Column> holeColumns(const char* side)
{
    QList<Column> out;
    for (int i = 1; i <= 9; ++i)
        out.append({QStringLiteral("%1_HOLE_%2").arg(QLatin1String(side)).arg(i), Kind::Strokes});
    return out;
}

// A record of a date numbered per date ("2"), changed ("1") or deleted ("3").
struct DatedRecord {
    // Table and column names are read as Latin-1 and end up in SQL text; the two labels are read
    // as UTF-8 and appear only in messages. These are bare pointers, so they must point to text
    // that outlives the record, as string literals do.
    const char* table;
    const char* dateColumn;
    const char* dateLabel;
    // This column must also be listed in columns: saveDatedRecord checks it for being filled, but
    // stores only what that list holds.
    const char* nameColumn;
    const char* nameLabel;
    // The key is left out because saveDatedRecord puts the date into the bound values itself, and
    // because an UPDATE sets every column listed here.
    QList<Column> columns;   // without the date and SEQ_NO
};

// Common path of the golf and accident records. The map p starts with the date, gains the rest of
// the key, then the column values and the audit values, and finally serves as the bindings of
// either the UPDATE or the numbered insert.
void saveDatedRecord(QSqlDatabase& db, const In& in, const DatedRecord& r)
{
    const QString s = status(in, {"1", "2", "3"});
    const QString dateCol = QString::fromLatin1(r.dateColumn);
    const QString date = in.value(u'A' + dateCol);
    // Checked ahead of the delete branch too, since the date is half of the key for all three
    // statuses.
    if (!isDate8(date))
        raise(QString::fromUtf8(r.dateLabel) + QStringLiteral("을(를) 정확히 입력하십시오."));
    const QString table = QString::fromLatin1(r.table);
    const QStringList key{dateCol, QStringLiteral("SEQ_NO")};
    QVariantMap p{{dateCol, date}};

    // Has to come before the existence check: p holds only the date up to here, while the check
    // and the UPDATE need SEQ_NO as well. A delete ends here, so it needs no name and no other
    // column.
    if (numberedRowDeleted(db, in, s, table, key, p))
        return;
    // An UPDATE that matches no row is not an error in SQL, so without this check a change to a
    // record deleted meanwhile would look saved.
    if (s == QLatin1String("1") && !rowExists(db, table, key, p))
        raise(QStringLiteral("저장된 기록이 없습니다. 다시 조회하십시오."));
    if (in.value(u'A' + QString::fromLatin1(r.nameColumn)).isEmpty())
        raise(QString::fromUtf8(r.nameLabel) + QStringLiteral("을(를) 먼저 입력하십시오."));

    const QStringList cols = names(r.columns);
    // Points to the stored row by table and key. It is handed to values() only for a change,
    // because a new record has no stored row yet.
    const ChangedRow changed{table, p};
    const QVariantMap v = values(db, in, r.columns, s == QLatin1String("1") ? &changed : nullptr);
    // insert() replaces an entry of the same name, so a key column among r.columns would overwrite
    // the key value already in p.
    for (auto it = v.begin(); it != v.end(); ++it)
        p.insert(it.key(), it.value());
    addAudit(p, in);
    if (s == QLatin1String("1")) {
        // The SET list holds no key column, so a change cannot move a record to another date or
        // give it another number.
        exec(db, QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + setList(cols) + whereKey(key), p);
        return;
    }
    insertNumbered(db, table, key, cols, p);
}

// ---- PR_HCI020_01: scorecard --------------------------------------------

QList<Column> scorecardColumns()
{
    // The list serves twice: as the columns to write and, through familyHD, as the parameter list
    // of PR_HCI020_01. Reordering it therefore reorders the parameters. The two key columns are
    // included because the upsert has to write them for a new card.
    QList<Column> cols{{QStringLiteral("GAME_DATE")}, {QStringLiteral("MEMBER_NO")}, {QStringLiteral("MEMBER_NAME")},
                       {QStringLiteral("IN_COURSE_GUBUN")}};
    cols += holeColumns("IN");
    cols.append({QStringLiteral("OUT_COURSE_GUBUN")});
    cols += holeColumns("OUT");
    cols.append({QStringLiteral("SCORE_REMARK")});
    return cols;
}

// A member has one card per date. Status "1" covers both a first save and a later one, since the
// upsert decides by the key; "3" deletes.
void scorecard(QSqlDatabase& db, const In& in, Out&)
{
    const QString s = status(in, {"1", "3"});
    if (!isDate8(arg(in, "AGAME_DATE")))
        raise(QStringLiteral("영업일자을(를) 정확히 입력하십시오."));
    // Both key parts are required before the status is looked at, so the delete below always binds
    // a complete key.
    if (arg(in, "AMEMBER_NO").isEmpty())
        raise(QStringLiteral("회원번호을(를) 먼저 입력하십시오."));
    const QStringList key{QStringLiteral("GAME_DATE"), QStringLiteral("MEMBER_NO")};
    if (s == QLatin1String("3")) {
        exec(db, QStringLiteral("DELETE FROM HD010MS") + whereKey(key),
             {{QStringLiteral("GAME_DATE"), arg(in, "AGAME_DATE")}, {QStringLiteral("MEMBER_NO"), arg(in, "AMEMBER_NO")}});
        return;
    }
    const QList<Column> cols = scorecardColumns();
    QVariantMap p = values(db, in, cols);
    addAudit(p, in);
    upsert(db, QStringLiteral("HD010MS"), key, names(cols), p);
}

// ---- PR_HCI030_01 / PR_HCI060_01: golf and accident records ---------------

const DatedRecord& golfRecord()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid for familyHD and for each save.
    static const DatedRecord r{
        "HD020MS", "GAME_DATE", "기록일자", "MEMBER_NAME", "내장객명",
        {{QStringLiteral("MEMBER_NAME")}, {QStringLiteral("MEMBER_NO")}, {QStringLiteral("RECORD_GUBUN")},
         {QStringLiteral("RECORD_COURSE")}, {QStringLiteral("RECORD_HOLE")}, {QStringLiteral("RECORD_TIME")},
         {QStringLiteral("RECORD_ROAD"), Kind::Number}, {QStringLiteral("RECORD_WEATHER")},
         {QStringLiteral("ID_NO"), Kind::Protected}, {QStringLiteral("TEL_NO")}, {QStringLiteral("ZIP_CODE")},
         {QStringLiteral("ADDR1")}, {QStringLiteral("ADDR2")}, {QStringLiteral("CADY_NAME1")}, {QStringLiteral("CADY_NAME2")},
         {QStringLiteral("CADY_NAME3")}, {QStringLiteral("CADY_NAME4")}, {QStringLiteral("COME_NAME1")},
         {QStringLiteral("COME_NAME2")}, {QStringLiteral("COME_NAME3")}, {QStringLiteral("USE_BALL")},
         {QStringLiteral("USE_CLUB")}, {QStringLiteral("RECORD_DETAIL")}, {QStringLiteral("ISSUE_YN")},
         {QStringLiteral("RECORD_REMARK")}}};
    return r;
}

void golfRecordSave(QSqlDatabase& db, const In& in, Out&)
{
    const QString issued = arg(in, "AISSUE_YN");
    // Empty is accepted as well as Y and N. The check runs before the status is read, so a delete
    // carrying another value is refused too.
    if (!issued.isEmpty() && issued != QLatin1String("Y") && issued != QLatin1String("N"))
        raise(QStringLiteral("증명서발급여부가 올바르지 않습니다: ") + issued);
    saveDatedRecord(db, in, golfRecord());
}

// person("LOSS") gives LOSS_NAME, LOSS_JOB and so on to LOSS_ADDR2, seven columns in all. Only the
// _ID_NO column gets the protected kind.
QList<Column> person(const char* side)
{
    QList<Column> out;
    for (const char* c : {"_NAME", "_JOB", "_TEL_NO", "_ID_NO", "_ZIP_CODE", "_ADDR1", "_ADDR2"})
        out.append({QLatin1String(side) + QLatin1String(c),
                    QLatin1String(c) == QLatin1String("_ID_NO") ? Kind::Protected : Kind::Text});
    return out;
}

const DatedRecord& accidentRecord()
{
    // The lambda lets the list be put together in steps and still initialise a static once: 6
    // columns of the accident, 7 for each of the two persons and 6 closing ones make 26.
    static const DatedRecord r = [] {
        QList<Column> cols{{QStringLiteral("TROB_NAME")},   {QStringLiteral("TROB_TIME")},  {QStringLiteral("TROB_COURSE")},
                           {QStringLiteral("TROB_HOLE")},   {QStringLiteral("TROB_PLACE")}, {QStringLiteral("CADY_NAME")}};
        cols += person("LOSS");
        cols += person("OFFENSE");
        for (const char* c : {"TROB_REMARK", "TROB_INJURY", "TROB_AFTER", "COME_NAME1", "COME_NAME2", "COME_NAME3"})
            cols.append({QString::fromLatin1(c)});
        return DatedRecord{"HD050MS", "TROB_DATE", "사고일자", "TROB_NAME", "사고명", cols};
    }();
    return r;
}

void accidentRecordSave(QSqlDatabase& db, const In& in, Out&)
{
    saveDatedRecord(db, in, accidentRecord());
}

// ---- PR_HCI040_01 / _02: tournaments ------------------------------------

void tournamentHead(QSqlDatabase& db, const In& in, Out&)
{
    if (arg(in, "AGAME_NAME").isEmpty())
        raise(QStringLiteral("대회명을(를) 먼저 입력하십시오."));
    if (!isDate8(arg(in, "AGAME_DATE")))
        raise(QStringLiteral("대회일자을(를) 정확히 입력하십시오."));
    // Name and date are the key, so only the two course columns can change on an existing head.
    // Saving under another name or date writes a separate head.
    const QList<Column> cols{{QStringLiteral("GAME_NAME")},
                             {QStringLiteral("GAME_DATE")},
                             {QStringLiteral("IN_COURSE_GUBUN")},
                             {QStringLiteral("OUT_COURSE_GUBUN")}};
    QVariantMap p = values(db, in, cols);
    addAudit(p, in);
    upsert(db, QStringLiteral("HD030MS"), {QStringLiteral("GAME_NAME"), QStringLiteral("GAME_DATE")}, names(cols), p);
}

void tournamentRow(QSqlDatabase& db, const In& in, Out&)
{
    const QString s = status(in, {"1", "2", "3"});
    const QStringList key{QStringLiteral("GAME_NAME"), QStringLiteral("GAME_DATE"), QStringLiteral("SEQ_NO")};
    QVariantMap p{{QStringLiteral("GAME_NAME"), arg(in, "AGAME_NAME")}, {QStringLiteral("GAME_DATE"), arg(in, "AGAME_DATE")}};
    // Placed before the lookup of the tournament, so a player's row can be deleted even when its
    // head no longer exists.
    if (numberedRowDeleted(db, in, s, QStringLiteral("HD030DT"), key, p))
        return;
    // The query selects a constant, so an empty result can only mean that no head has this name
    // and date.
    if (scalarText(db, QStringLiteral("SELECT 'Y' FROM HD030MS WHERE GAME_NAME = :N AND GAME_DATE = :D"),
                   {{QStringLiteral("N"), arg(in, "AGAME_NAME")}, {QStringLiteral("D"), arg(in, "AGAME_DATE")}})
            .isEmpty())
        raise(QStringLiteral("대회 정보가 없습니다. 대회를 먼저 저장하십시오."));
    if (s == QLatin1String("1") && !rowExists(db, QStringLiteral("HD030DT"), key, p))
        raise(QStringLiteral("저장된 기록이 없습니다. 다시 조회하십시오."));
    if (s == QLatin1String("2") && arg(in, "APLAY_NAME").isEmpty())
        raise(QStringLiteral("참가자을(를) 먼저 입력하십시오."));

    // The three totals are missing on purpose: values() gets only the name and the holes, and the
    // passed totals are never read.
    QList<Column> cols{{QStringLiteral("PLAY_NAME")}};
    cols += holeColumns("IN");
    cols += holeColumns("OUT");
    const QVariantMap v = values(db, in, cols);
    for (auto it = v.begin(); it != v.end(); ++it)
        p.insert(it.key(), it.value());
    // the totals are the holes' sums, whatever was passed: the views can never disagree
    qint64 inTot = 0;
    qint64 outTot = 0;
    // A hole without a value counts as 0. Nine holes of 5 in and nine of 4 out give 45 and 36, and
    // HOLE_TOT becomes 81.
    for (int i = 1; i <= 9; ++i) {
        inTot += v.value(QStringLiteral("IN_HOLE_%1").arg(i)).toLongLong();
        outTot += v.value(QStringLiteral("OUT_HOLE_%1").arg(i)).toLongLong();
    }
    p.insert(QStringLiteral("IN_HOLE_TOT"), inTot);
    p.insert(QStringLiteral("OUT_HOLE_TOT"), outTot);
    p.insert(QStringLiteral("HOLE_TOT"), inTot + outTot);
    addAudit(p, in);
    // The totals are in p but not in cols, so their names must be added here or neither the UPDATE
    // nor the insert would store them.
    QStringList written = names(cols);
    written << QStringLiteral("IN_HOLE_TOT") << QStringLiteral("OUT_HOLE_TOT") << QStringLiteral("HOLE_TOT");
    if (s == QLatin1String("1")) {
        exec(db, QStringLiteral("UPDATE HD030DT SET ") + setList(written) + whereKey(key), p);
        return;
    }
    insertNumbered(db, QStringLiteral("HD030DT"), key, written, p);
}

// ---- PR_HCI050_01: member notes -----------------------------------------

QList<Column> memberNoteColumns()
{
    // The groups follow the parameter order of PR_HCI050_01, which familyHD takes from this list;
    // a column moved to join others of its kind would shift the parameters.
    QList<Column> cols;
    for (const char* c : {"MEMBER_NO", "MEMBER_NAME", "CAR_NO", "EVENT_NAME", "DRIVER_1", "DRIVER_2", "DRIVER_3", "IRON_1",
                          "IRON_2", "IRON_3", "PUTTER_1", "PUTTER_2", "PUTTER_3"})
        cols.append({QString::fromLatin1(c)});
    cols.append({QStringLiteral("DRIVER_ROAD_1"), Kind::Number});
    cols.append({QStringLiteral("DRIVER_ROAD_2"), Kind::Number});
    for (const char* c : {"IRON_ROAD", "APPROACH_ROAD", "USE_WEDGE", "USE_CADYBAG", "USE_BALL", "CHARACTER_GUBUN",
                          "SPEED_GUBUN", "ROUNDING_GUBUN", "CALL_CADYNAME", "CADY_CARE_GUBUN", "LANG_USE_GUBUN"})
        cols.append({QString::fromLatin1(c)});
    for (const char* c : {"ROUNDING_ATMO", "CADY_SERV_GUBUN", "MEMBER_REMARK"})
        cols.append({QString::fromLatin1(c), Kind::Memo});
    return cols;
}

// A member has one note, keyed by the member number alone. Status "1" therefore serves for new and
// changed notes alike, through the upsert.
void memberNote(QSqlDatabase& db, const In& in, Out&)
{
    const QString s = status(in, {"1", "2"});
    if (arg(in, "AMEMBER_NO").isEmpty())
        raise(QStringLiteral("회원번호을(를) 먼저 입력하십시오."));
    if (s == QLatin1String("2")) {   // in this family "2" deletes
        exec(db, QStringLiteral("DELETE FROM HD040MS WHERE MEMBER_NO = :M"), {{QStringLiteral("M"), arg(in, "AMEMBER_NO")}});
        return;
    }
    const QList<Column> cols = memberNoteColumns();
    QVariantMap p = values(db, in, cols);
    addAudit(p, in);
    upsert(db, QStringLiteral("HD040MS"), {QStringLiteral("MEMBER_NO")}, names(cols), p);
}

}  // namespace

QList<ProcedureDef> familyHD()
{
    // Parameter order of a tournament row, each side's total following its holes. The totals
    // remain parameters although tournamentRow computes its own, and its column order may differ
    // because it picks values by name.
    QList<Column> rowCols{{QStringLiteral("PLAY_NAME")}};
    rowCols += holeColumns("IN");
    rowCols.append({QStringLiteral("IN_HOLE_TOT")});
    rowCols += holeColumns("OUT");
    rowCols.append({QStringLiteral("OUT_HOLE_TOT")});
    rowCols.append({QStringLiteral("HOLE_TOT")});
    // Each entry ties a procedure name to its parameters and its handler. Names in the first list
    // are complete, with their "A"; the column lists carry none. The tournament head spells out
    // its audit parameters and has no status, as tournamentHead reads none.
    return {
        {QStringLiteral("PR_HCI020_01"), paramsOf({}, scorecardColumns(), auditStatus()), scorecard},
        {QStringLiteral("PR_HCI030_01"),
         paramsOf({QStringLiteral("AGAME_DATE"), QStringLiteral("ASEQ_NO")}, golfRecord().columns, auditStatus()), golfRecordSave},
        {QStringLiteral("PR_HCI060_01"),
         paramsOf({QStringLiteral("ATROB_DATE"), QStringLiteral("ASEQ_NO")}, accidentRecord().columns, auditStatus()),
         accidentRecordSave},
        {QStringLiteral("PR_HCI040_01"),
         paramsOf({QStringLiteral("AGAME_NAME"), QStringLiteral("AGAME_DATE"), QStringLiteral("AIN_COURSE_GUBUN"),
                   QStringLiteral("AOUT_COURSE_GUBUN"), QStringLiteral("AU_EMP_NO"), QStringLiteral("AU_IP")},
                  {}, {}),
         tournamentHead},
        {QStringLiteral("PR_HCI040_02"),
         paramsOf({QStringLiteral("AGAME_NAME"), QStringLiteral("AGAME_DATE"), QStringLiteral("ASEQ_NO")}, rowCols, auditStatus()),
         tournamentRow},
        {QStringLiteral("PR_HCI050_01"), paramsOf({}, memberNoteColumns(), auditStatus()), memberNote},
    };
}

}  // namespace resort_db::procs
