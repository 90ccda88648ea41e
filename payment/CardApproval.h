#pragma once

// Card and cash-receipt approval routines: what the payment dialogs call.
// They add the golf desk's outlet and point of sale (kGolfUpjangCode and
// kGolfPosCode of GolfRuntime.h), the terminal id gCardTid, the signature
// pad gSignPadPort and the program folder gExePath, the VAT rule and the
// failure boxes, and hand the request to the card engine (CardEngine.h).
//
// The locker number and sequence must be whole numbers written as text;
// the engine carries them but never sends them. Any exception on the way
// (one of those not being a number included) ends the routine with
// ResultCode "9999" and the exception's text in ResultMsg, without a box.

#include "GolfTypes.h"

#include <QString>

inline constexpr char kCardCodeException[] = "9999";
// Shown after an approval whose "PayTrack.ini" could not be written, before
// the error's text; the approval stands.
extern const QString kPayTrackFailedMessage;

// Card approval of card.SaleAmt with card.HalbuMonth months (VAT = amount
// div 11). Approved: the answer's fields go into the record, trimmed, and
// true. Refused: the box "<code>\r<message>", ResultCode/ResultMsg set,
// false. An answer lost after the request went out is refused the same way
// with kKscatUnknownCode and kKscatUnknownMessage (it may have been charged).
bool ApproveCard(const QString& lockerNo, const QString& lockerSeq, const QString& businessDate, TCardInfo& card);

// Cancels the approval card.OrgAgreeNo of card.SaleAmt. The approval's own
// date goes to the terminal when the record holds it (card.AgreeDate, as
// loaded with the approval row); the business date only when it doesn't,
// so that a cancellation after midnight or of an earlier day names the
// right approval. A successful cancellation fills the same fields as an
// approval (AgreeDate becomes the cancellation's date). A lost answer is
// refused with kKscatUnknownCode and kKscatUnknownCancelMessage. A
// cancellation the terminal refuses because the approval is already
// cancelled (kscat::kAlreadyCancelledCode: an earlier one whose answer was
// lost) counts as done: the box kCardAlreadyCancelledMessage + code and
// message, true, AgreeNo empty (that cancellation's number is not known),
// the other fields as they were.
extern const QString kCardAlreadyCancelledMessage;
bool CancelCard(const QString& lockerNo, const QString& lockerSeq, const QString& businessDate, TCardInfo& card);

// Cash receipt of cash.AgreeAmt with VAT cash.Vat (both whole numbers as
// text) for the identity cash.IdNo; personal when cash.IndividualFlag is
// set. Refused: the box "현금영수증 승인 실패 하였습니다.\r" + the message; the
// record's result fields stay as they were. A lost answer shows
// kKscatUnknownMessage alone.
bool ApproveCashReceipt(const QString& lockerNo, const QString& lockerSeq, const QString& businessDate,
                        TCashInfo& cash);
// Cancels the receipt orgAgreeNo of orgAgreeDate (empty: the business date).
bool CancelCashReceipt(const QString& lockerNo, const QString& lockerSeq, const QString& businessDate,
                       const QString& orgAgreeNo, const QString& orgAgreeDate, TCashInfo& cash);

// Splits a card input (SplitCardInput) and finds the card company, issuer
// and merchant number from the card-number prefixes ('Z0023'): the longest
// prefix that starts the number and whose card length is the number's
// wins; none gives "999" "기타". False only for an empty input (nothing
// changed). A database error while opening the prefixes passes on; one
// while reading them leaves the defaults.
bool ParseCardNumber(const QString& input, TCardInfo& card);

// Merchant number (ITEM2 of 'Z0021') of a card company; empty when none.
QString GetCardJoinNo(const QString& companyCode);

// The identity typed or swiped into the cash-receipt dialog: the text after
// the first "*" up to the first "+" (to the end without "+", from the start
// without "*", empty when "+" comes before "*").
QString ExtractTrackData(const QString& input);
// The text before the first "=" (all of it without one).
QString TrackCardNo(const QString& text);
// True when typed rather than swiped (no "=").
bool IsKeyedTrack(const QString& input);
