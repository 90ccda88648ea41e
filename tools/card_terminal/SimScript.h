#pragma once

// The stand-in's script: one action per request, in order; when the script
// is used up, every request gets Auto. One action per line:
//
//   auto                       approve, except amounts ending in 999/998/997
//   approve
//   decline CODE LINE1|LINE2   a refusal with a four-character code
//   cancel                     customer cancel at the terminal: a short reply
//   noreply                    read the request, hang up without answering
//   refuse                     reset the connection before reading anything
//   hang                       read the request, never answer
//   delay MS [ACTION]          wait MS milliseconds, then ACTION (default auto)
//   cut N                      the approval reply cut (or blank-padded) to N bytes
//   zero N                     the approval reply with a zero byte at position N
//   garbage N                  N bytes: the echoed header, then junk
//   junk N                     N bytes of junk, nothing echoed
//   mismatch [kind]            an approval for another terminal id (or kind)
//   drop N                     approve, send the first N bytes of the reply's
//                              frame, hang up (an approval whose answer is lost)
//
// Blank lines and lines starting with '#' are skipped.

#include <QByteArray>
#include <QList>
#include <QString>

namespace cardsim {

struct SimAction {
    enum Kind { Auto, Approve, Decline, Cancel, NoReply, Refuse, Hang, Cut, Zero, Garbage, Junk, Mismatch, Drop };
    Kind kind = Auto;
    int delayMs = 0;
    QByteArray code;        // Decline: four characters
    QString line1, line2;   // Decline
    int n = 0;              // Cut, Zero, Garbage, Junk, Drop
    bool otherKind = false; // Mismatch: the kind, not the terminal id
};

bool parseAction(const QString& line, SimAction* action, QString* error);

// The whole script; an error names the line.
bool parseScript(const QString& text, QList<SimAction>* actions, QString* error);

QString describe(const SimAction& action);

} // namespace cardsim
