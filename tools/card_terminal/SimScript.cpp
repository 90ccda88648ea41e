/*
 * Turns script text into SimAction values and back into text for display. parseScript splits the
 * text into lines and hands each one that is not blank or a comment to parseAction, which picks
 * the action by its first word and checks the arguments that word takes. The parsers build their
 * result in a local value and store it through the out pointer only on success, so a failed parse
 * leaves the caller's value as it was.
 */
#include "SimScript.h"

#include <QRegularExpression>
#include <QStringList>

namespace cardsim {

namespace {

// Both bounds are inclusive, and *out is written only when the number is accepted.
bool number(const QString& s, int min, int max, int* out)
{
    bool ok = false;
    const int n = s.toInt(&ok);
    if (!ok || n < min || n > max)
        return false;
    *out = n;
    return true;
}

} // namespace

bool parseAction(const QString& line, SimAction* action, QString* error)
{
    const QString text = line.trimmed();
    const qsizetype space = text.indexOf(QRegularExpression(QStringLiteral("\\s")));
    // Only the action word is lowered, so DECLINE works while the customer's message lines keep
    // their case.
    const QString word = (space < 0 ? text : text.left(space)).toLower();
    const QString rest = space < 0 ? QString() : text.mid(space).trimmed();
    const QStringList args = rest.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    // Returns false so that a check can report its reason and leave in one statement. The error
    // pointer may be null.
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };

    SimAction a;
    if (word == u"auto" || word == u"approve" || word == u"cancel" || word == u"noreply"
        || word == u"refuse" || word == u"hang") {
        if (!args.isEmpty())
            return fail(QStringLiteral("'%1' takes no arguments").arg(word));
        a.kind = word == u"auto"       ? SimAction::Auto
               : word == u"approve"    ? SimAction::Approve
               : word == u"cancel"     ? SimAction::Cancel
               : word == u"noreply"    ? SimAction::NoReply
               : word == u"refuse"     ? SimAction::Refuse
                                       : SimAction::Hang;
    } else if (word == u"decline") {
        if (args.isEmpty())
            return fail(QStringLiteral("decline needs a code: decline CODE LINE1|LINE2"));
        const QString code = args.first();
        // The two encodings agree only for ASCII: a Latin-1 letter such as é is one byte in one
        // and two in the other, and a character outside Latin-1 becomes '?'. The code has to fill
        // a four-byte field of the reply.
        if (code.size() != 4 || code.toLatin1().size() != 4 || code.toLatin1() != code.toUtf8())
            return fail(QStringLiteral("decline code must be four ASCII characters: %1").arg(code));
        a.kind = SimAction::Decline;
        a.code = code.toLatin1();
        // Cut from rest rather than joined from args, so spaces inside the messages survive:
        // "decline 1234 NO FUNDS|CALL BANK" gives the lines "NO FUNDS" and "CALL BANK". Without a
        // bar the second line is empty, and a second bar stays part of line2.
        const QString lines = rest.mid(code.size()).trimmed();
        const qsizetype bar = lines.indexOf(QLatin1Char('|'));
        a.line1 = (bar < 0 ? lines : lines.left(bar)).trimmed();
        a.line2 = bar < 0 ? QString() : lines.mid(bar + 1).trimmed();
    } else if (word == u"delay") {
        int ms = 0;
        // The upper bound is one day, 86400000 ms, which fits an int.
        if (args.isEmpty() || !number(args.first(), 0, 24 * 3600 * 1000, &ms))
            return fail(QStringLiteral("delay needs milliseconds: delay MS [ACTION]"));
        // What follows the number is parsed as an action of its own, so delays may be chained and
        // add up: "delay 500 delay 250 approve" gives approve with 750 ms. With nothing after the
        // number, a keeps its default kind, Auto.
        const QString then = rest.mid(args.first().size()).trimmed();
        if (!then.isEmpty() && !parseAction(then, &a, error))
            return false;
        if (a.kind == SimAction::Refuse)
            return fail(QStringLiteral("refuse happens before any request: it cannot be delayed"));
        a.delayMs += ms;
    } else if (word == u"cut" || word == u"zero" || word == u"garbage" || word == u"junk" || word == u"drop") {
        int n = 0;
        // zero counts positions from 1, because the byte is written at index N - 1; the other
        // actions take a byte count, where 0 makes sense.
        const int min = word == u"zero" ? 1 : 0;
        if (args.size() != 1 || !number(args.first(), min, 65536, &n))
            return fail(QStringLiteral("%1 needs one number").arg(word));
        a.kind = word == u"cut"      ? SimAction::Cut
               : word == u"zero"     ? SimAction::Zero
               : word == u"garbage"  ? SimAction::Garbage
               : word == u"drop"     ? SimAction::Drop
                                     : SimAction::Junk;
        a.n = n;
    } else if (word == u"mismatch") {
        if (args.size() > 1 || (args.size() == 1 && args.first().toLower() != u"kind"))
            return fail(QStringLiteral("mismatch takes nothing or 'kind'"));
        a.kind = SimAction::Mismatch;
        a.otherKind = args.size() == 1;
    } else {
        return fail(QStringLiteral("unknown action: %1").arg(word));
    }
    *action = a;
    return true;
}

bool parseScript(const QString& text, QList<SimAction>* actions, QString* error)
{
    QList<SimAction> out;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        // Trimming also removes the carriage return of files with Windows line ends.
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        SimAction a;
        QString why;
        if (!parseAction(line, &a, &why)) {
            if (error)
                *error = QStringLiteral("line %1: %2").arg(i + 1).arg(why);
            return false;
        }
        out.append(a);
    }
    *actions = out;
    return true;
}

// Writes the action in the script's own notation, with chained delays as their sum: "delay 500
// delay 250 approve" comes back as "delay 750 approve".
QString describe(const SimAction& a)
{
    QString s;
    switch (a.kind) {
    case SimAction::Auto: s = QStringLiteral("auto"); break;
    case SimAction::Approve: s = QStringLiteral("approve"); break;
    case SimAction::Decline:
        // The three texts go in through one arg call, so a %1 inside a message is not taken for a
        // placeholder.
        s = QStringLiteral("decline %1 %2|%3").arg(QString::fromLatin1(a.code), a.line1, a.line2);
        break;
    case SimAction::Cancel: s = QStringLiteral("cancel"); break;
    case SimAction::NoReply: s = QStringLiteral("noreply"); break;
    case SimAction::Refuse: s = QStringLiteral("refuse"); break;
    case SimAction::Hang: s = QStringLiteral("hang"); break;
    case SimAction::Cut: s = QStringLiteral("cut %1").arg(a.n); break;
    case SimAction::Zero: s = QStringLiteral("zero %1").arg(a.n); break;
    case SimAction::Garbage: s = QStringLiteral("garbage %1").arg(a.n); break;
    case SimAction::Junk: s = QStringLiteral("junk %1").arg(a.n); break;
    case SimAction::Drop: s = QStringLiteral("drop %1").arg(a.n); break;
    case SimAction::Mismatch: s = a.otherKind ? QStringLiteral("mismatch kind") : QStringLiteral("mismatch"); break;
    }
    return a.delayMs > 0 ? QStringLiteral("delay %1 %2").arg(a.delayMs).arg(s) : s;
}

} // namespace cardsim
