/*
 * Builds the SQL text of the loading queries at compile time: adjacent string literals join into
 * one statement, so whatever fills a macro slot must itself be a literal. A pay-unit sum starts at
 * the searched visit, spreads to the visits of its unit, joins their grouped sales lines and
 * outlet post-pay as subselects, and adds up the totals in an outer select. Stored settlements
 * take a second path, read by pay number into the same column layout. The pieces fit together only
 * through the fixed table aliases and named parameters, so renaming one means changing every
 * fragment that mentions it.
 */
#pragma once
// The shape of the settlement's loading queries, shared by the fee
// settlement and the settlement inquiry: the same unit, lines and outlet
// sums, with what the two screens read differently as parameters.

// The visits of the unit: V is the searched visit, H each visit of its unit.
#define HAI030_UNIT_TEAM "H.COME_COURSE = V.COME_COURSE AND H.COME_TIME = V.COME_TIME"
// Both columns must match, since the locker number alone does not identify the group. The date is
// not tested here: each query that takes a unit condition puts H.SALE_DATE = V.SALE_DATE in front
// of it. SQL equality is not true for NULL, so a visit without a pay-locker group does not match
// even itself, and the query then returns no rows rather than the visit alone.
#define HAI030_UNIT_JIBUL "H.JIBUL_LOCKER_NO = V.JIBUL_LOCKER_NO AND H.JIBUL_LOCKER_SEQ = V.JIBUL_LOCKER_SEQ"
// Works on the same aliases as the other two units, so the three can be swapped in one slot. The
// date test beside it in the join keeps the visits of other dates out, even if they carry the same
// event number. A visit whose EVENT_NO is NULL matches nothing, itself included.
#define HAI030_UNIT_EVENT "H.EVENT_NO = V.EVENT_NO"
// Narrows V to the one searched visit and leaves H alone, which is how the rest of the unit stays
// in the result. It opens the WHERE clause, so it has to come after the last join, and conditions
// added behind it start with AND. The leading space matters: it directly follows a unit condition
// in HAI030_CHARGE, where "V.EVENT_NO" and "WHERE" would otherwise run together as
// "V.EVENT_NOWHERE".
#define HAI030_VISIT " WHERE V.SALE_DATE = :SALE_DATE AND V.LOCKER_NO = :LOCKER_NO AND V.LOCKER_SEQ = :LOCKER_SEQ"

// The sales lines of each visit of the date: prepaid ('P') and deferred
// ('D') green fee, cart fee and rental (the deferred rental counts menu
// kind "20" too), the deferred green-fee lines' receipt figures (several
// such lines add up) and the card discount.
#define HAI030_LINES(D_RENT)                                                                                               \
    "SELECT L.LOCKER_NO, L.LOCKER_SEQ,"                                                                               \
    "       SUM(CASE WHEN L.PREPAY_GUBUN = 'P' AND L.MENU_GUBUN = :CCD_MENU_GUBUN_GREEN_FEE THEN L.SALE_AMT ELSE 0 END)" \
    "         AS P_GREEN,"                                                                                                \
    "       SUM(CASE WHEN L.PREPAY_GUBUN = 'P' AND L.MENU_GUBUN = :CCD_MENU_GUBUN_CART_FEE THEN L.SALE_AMT ELSE 0 END)"  \
    "         AS P_CART,"                                                                                                 \
    "       SUM(CASE WHEN L.PREPAY_GUBUN = 'P' AND L.MENU_GUBUN = :CCD_MENU_GUBUN_RENT_FEE THEN L.SALE_AMT ELSE 0 END)"  \
    "         AS P_RENT,"                                                                                                 \
    "       SUM(CASE WHEN L.PREPAY_GUBUN = 'D' AND L.MENU_GUBUN = :CCD_MENU_GUBUN_GREEN_FEE THEN L.SALE_AMT ELSE 0 END)" \
    "         AS D_GREEN,"                                                                                                \
    "       SUM(CASE WHEN L.PREPAY_GUBUN = 'D' AND L.MENU_GUBUN = :CCD_MENU_GUBUN_CART_FEE THEN L.SALE_AMT ELSE 0 END)"  \
    "         AS D_CART,"                                                                                                 \
    "       SUM(CASE WHEN L.PREPAY_GUBUN = 'D' AND (L.MENU_GUBUN = :CCD_MENU_GUBUN_RENT_FEE" D_RENT ")"     \
    "                THEN L.SALE_AMT ELSE 0 END) AS D_RENT,"                                                             \
    "       SUM(CASE WHEN L.PREPAY_GUBUN = 'D' AND L.MENU_GUBUN = :CCD_MENU_GUBUN_GREEN_FEE THEN 1 ELSE 0 END)"          \
    "         AS R_LINES,"                                                                                                \
    "       SUM(CASE WHEN L.PREPAY_GUBUN = 'D' AND L.MENU_GUBUN = :CCD_MENU_GUBUN_GREEN_FEE THEN L.SALE_QTY ELSE 0 END)" \
    "         AS R_QTY,"                                                                                                  \
    "       SUM(CASE WHEN L.PREPAY_GUBUN = 'D' AND L.MENU_GUBUN = :CCD_MENU_GUBUN_GREEN_FEE THEN L.NET_AMT ELSE 0 END)"  \
    "         AS R_NET,"                                                                                                  \
    "       SUM(CASE WHEN L.PREPAY_GUBUN = 'D' AND L.MENU_GUBUN = :CCD_MENU_GUBUN_GREEN_FEE THEN L.VAT_AMT ELSE 0 END)"  \
    "         AS R_VAT,"                                                                                                  \
    "       SUM(CASE WHEN L.PREPAY_GUBUN = 'D' AND L.MENU_GUBUN = :CCD_MENU_GUBUN_GREEN_FEE THEN L.EXCISE_AMT ELSE 0 END)" \
    "         AS R_EXCISE,"                                                                                               \
    "       SUM(CASE WHEN L.PREPAY_GUBUN = 'D' AND L.MENU_GUBUN = :CCD_MENU_GUBUN_GREEN_FEE THEN L.EDU_AMT ELSE 0 END)"  \
    "         AS R_EDU,"                                                                                                  \
    "       SUM(CASE WHEN L.PREPAY_GUBUN = 'D' AND L.MENU_GUBUN = :CCD_MENU_GUBUN_GREEN_FEE THEN L.VILLAGE_AMT ELSE 0 END)" \
    "         AS R_VILLAGE,"                                                                                              \
    "       SUM(CASE WHEN L.PREPAY_GUBUN = 'D' AND L.MENU_GUBUN = :CCD_MENU_GUBUN_GREEN_FEE THEN L.SPORTS_AMT ELSE 0 END)" \
    "         AS R_SPORTS,"                                                                                               \
    "       SUM(CASE WHEN L.MENU_GUBUN = :CCD_MENU_GUBUN_RENT_FEE AND L.MENU_CODE = '2001210001'"                       \
    "                THEN L.SALE_AMT ELSE 0 END) AS DC_AMT"                                                               \
    "  FROM HA020MS L"                                                                                                    \
    " WHERE L.SALE_DATE = :SALE_DATE"                                                                                     \
    " GROUP BY L.LOCKER_NO, L.LOCKER_SEQ"

// The outlet post-pay of each visit of the date, voided lines left out: the
// post-pay total (the two golf outlets that count into the entrance left
// out), its parts by outlet, those two golf outlets' sums left to settle
// and what of them the prepayment collected.
#define HAI030_POSTPAY(SHOP)                                                                                             \
    "SELECT P.DECI_LOCKER_NO, P.DECI_LOCKER_SEQ,"                                                                     \
    "       SUM(CASE WHEN P.UPJANG_CODE NOT IN (:TCC_GOLF_ETCSALE, :TCC_GOLF_VIRTUALENTR) THEN P.SALE_AMT ELSE 0 END)"  \
    "         AS HUBL_AMT,"                                                                                               \
    "       SUM(CASE WHEN P.UPJANG_CODE = :TCC_GOLF_LOUNGE THEN P.SALE_AMT ELSE 0 END) AS LOUNGE_AMT,"                   \
    "       SUM(CASE WHEN P.UPJANG_CODE = :TCC_SHADE_HOUSE_1T THEN P.SALE_AMT ELSE 0 END) AS SHADE_HOUSE1T_AMT,"         \
    "       SUM(CASE WHEN P.UPJANG_CODE = :TCC_SHADE_HOUSE_5T THEN P.SALE_AMT ELSE 0 END) AS SHADE_HOUSE5T_AMT,"         \
    "       SUM(CASE WHEN P.UPJANG_CODE = :TCC_SHADE_HOUSE_15T THEN P.SALE_AMT ELSE 0 END) AS SHADE_HOUSE15T_AMT,"       \
    "       SUM(CASE WHEN P.UPJANG_CODE = :TCC_GOLF_SHOP THEN P.SALE_AMT ELSE 0 END) AS GOLF_SHOP,"                      \
    "       SUM(CASE WHEN P.UPJANG_CODE NOT IN (:TCC_GOLF_LOUNGE, :TCC_SHADE_HOUSE_1T, :TCC_SHADE_HOUSE_5T,"             \
    "                                           :TCC_SHADE_HOUSE_15T, " SHOP ":TCC_GOLF_ETCSALE,"                \
    "                                           :TCC_GOLF_VIRTUALENTR)"                                                   \
    "                THEN P.SALE_AMT ELSE 0 END) AS ETC_AMT,"                                                             \
    "       SUM(CASE WHEN P.UPJANG_CODE = :TCC_GOLF_ETCSALE AND P.PREPAY_YN = 'N' THEN P.SALE_AMT ELSE 0 END)"           \
    "         AS ETCSALE_FEE,"                                                                                            \
    "       SUM(CASE WHEN P.UPJANG_CODE = :TCC_GOLF_VIRTUALENTR AND P.PREPAY_YN = 'N' THEN P.SALE_AMT ELSE 0 END)"       \
    "         AS VIRTUALENTR_FEE,"                                                                                        \
    "       SUM(CASE WHEN P.UPJANG_CODE IN (:TCC_GOLF_ETCSALE, :TCC_GOLF_VIRTUALENTR) AND P.PREPAY_YN = 'Y'"             \
    "                THEN P.SALE_AMT ELSE 0 END) AS PREPAID_GOLF"                                                        \
    "  FROM HA030MS P"                                                                                                    \
    " WHERE P.SALE_DATE = :SALE_DATE AND P.SALE_YN = 'Y' AND P.DECI_LOCKER_NO IS NOT NULL"                                \
    " GROUP BY P.DECI_LOCKER_NO, P.DECI_LOCKER_SEQ"

// One shape for the six pay-unit sums: the unit's visits, their paid flag,
// whether a deferred green-fee line is required, the order. Each "1901" and
// "7901" line counts into one entrance: the prepaid one when the visit's
// prepayment collected it (PREPAY_YN, set by PR_HAI020_01), else the one to
// settle (and columns 28 and 29 hold that part).
#define HAI030_SUMS(COLUMNS, UNIT, PAY_YN, PAY_NO, D_RENT, SHOP, RECEIPT, ORDER)                                                              \
    "SELECT " COLUMNS                                                                                     \
    "  FROM (SELECT H.LOCKER_NO, H.LOCKER_SEQ, H.COME_NAME, H.MEMBER_NO, H.COME_COURSE AS IO_GUBUN, H.COME_TIME,"     \
    "               CAST(S.P_GREEN + COALESCE(O.PREPAID_GOLF, 0) AS BIGINT) AS PREPAY_ENTR_AMT,"                    \
    "               CAST(S.P_CART AS BIGINT) AS PREPAY_CART_AMT,"                                                     \
    "               CAST(S.P_RENT AS BIGINT) AS PREPAY_RENT_AMT,"                                                     \
    "               CAST(S.D_GREEN + COALESCE(O.ETCSALE_FEE, 0) + COALESCE(O.VIRTUALENTR_FEE, 0)"                  \
    "                    AS BIGINT) AS PAY_ENTR_AMT,"                                                                 \
    "               CAST(S.D_CART AS BIGINT) AS PAY_CART_AMT,"                                                        \
    "               CAST(S.D_RENT AS BIGINT) AS PAY_RENT_AMT,"                                                        \
    "               CAST(COALESCE(O.HUBL_AMT, 0) AS BIGINT) AS PAY_HUBL_AMT,"                                         \
    "               " PAY_YN " AS PAY_YN,"                                                                            \
    "               " PAY_NO " AS PAY_NO,"                                                 \
    "               CAST(COALESCE(O.LOUNGE_AMT, 0) AS BIGINT) AS LOUNGE_AMT,"                                         \
    "               CAST(COALESCE(O.SHADE_HOUSE1T_AMT, 0) AS BIGINT) AS SHADE_HOUSE1T_AMT,"                           \
    "               CAST(COALESCE(O.SHADE_HOUSE5T_AMT, 0) AS BIGINT) AS SHADE_HOUSE5T_AMT,"                           \
    "               CAST(COALESCE(O.SHADE_HOUSE15T_AMT, 0) AS BIGINT) AS SHADE_HOUSE15T_AMT,"                         \
    "               CAST(COALESCE(O.ETC_AMT, 0) AS BIGINT) AS ETC_AMT,"                                               \
    "               CAST(S.R_QTY AS BIGINT) AS SALE_QTY,"                                                             \
    "               CAST(S.R_NET AS BIGINT) AS NET_AMT,"                                                              \
    "               CAST(S.R_VAT AS BIGINT) AS VAT_AMT,"                                                              \
    "               CAST(S.R_EXCISE AS BIGINT) AS EXCISE_AMT,"                                                        \
    "               CAST(S.R_EDU AS BIGINT) AS EDU_AMT,"                                                              \
    "               CAST(S.R_VILLAGE AS BIGINT) AS VILLAGE_AMT,"                                                      \
    "               CAST(S.R_SPORTS AS BIGINT) AS SPORTS_AMT,"                                                        \
    "               CAST(COALESCE(O.ETCSALE_FEE, 0) AS BIGINT) AS ETCSALE_FEE,"                                       \
    "               CAST(COALESCE(O.VIRTUALENTR_FEE, 0) AS BIGINT) AS VIRTUALENTR_FEE,"                               \
    "               CAST(COALESCE(O.GOLF_SHOP, 0) AS BIGINT) AS GOLF_SHOP,"                                           \
    "               M.REMARKS,"                                                                                       \
    "               CASE WHEN S.DC_AMT <> 0 THEN 'Y' END AS DC_YN"                                                    \
    "          FROM HA010MS V"                                                                                        \
    "          JOIN HA010MS H ON H.SALE_DATE = V.SALE_DATE AND " UNIT                                                 \
    "          JOIN (" HAI030_LINES(D_RENT) ") S ON S.LOCKER_NO = H.LOCKER_NO AND S.LOCKER_SEQ = H.LOCKER_SEQ"                 \
    "          LEFT JOIN (" HAI030_POSTPAY(SHOP) ") O"                                                                      \
    "                 ON O.DECI_LOCKER_NO = H.LOCKER_NO AND O.DECI_LOCKER_SEQ = H.LOCKER_SEQ"                         \
    "          LEFT JOIN HA070MS M"                                                                                   \
    "                 ON M.SALE_DATE = H.SALE_DATE AND M.LOCKER_NO = H.LOCKER_NO AND M.LOCKER_SEQ = H.LOCKER_SEQ"     \
    HAI030_VISIT RECEIPT ") X" ORDER

// An SQL literal for the PAY_YN slot of HAI030_SUMS. The inner quotes are part of the SQL; without
// them N would be read as a column name. Each summed row then reports unpaid, whatever its HA070MS
// row says, so paid visits have to be recognised separately, with HAI030_UNIT_SETTLED or the
// SETTLED column of HAI030_HUBL.
#define HAI030_UNPAID "'N'"
// Goes right behind HAI030_VISIT, inside the subselect where S is still in scope. R_LINES counts
// deferred green-fee lines instead of adding their amounts, so a visit with two such lines of
// +50,000 and -50,000 has R_LINES 2 and stays, while one with only a cart fee has 0 and drops out.
// It does not fit the RECEIPT slot of HAI030_HUBL: that one sits inside an EXISTS over HA020MS,
// knows no S, and needs a condition on L.
#define HAI030_RECEIPT_REQUIRED " AND S.R_LINES > 0"
// Whichever receipt choice is passed, the inner join to S still applies: a visit without a sales
// line of the date has no S row and is left out, even when it has outlet post-pay. A visit that
// has lines, but none of the kinds summed, does have an S row, with zeros in its sales-line sums.
#define HAI030_RECEIPT_OPTIONAL ""
// Sorts outside the subselect, so it uses the X names and can sort by COME_TIME even when the
// 30-column list does not return it. A team shares one course and tee time, so there the locker
// number decides the order; in the other units, visits of different courses mix by time.
#define HAI030_BY_TIME " ORDER BY X.COME_TIME, X.LOCKER_NO, X.LOCKER_SEQ"
// Keeps each course together before looking at the time: an 08:00 visit on the first course comes
// before a 07:10 visit on the second, where HAI030_BY_TIME would put 07:10 first.
// HAI030_SETTLED_BY_COURSE uses the same sequence of keys, so summed and stored rows line up
// alike; change the two together.
#define HAI030_BY_COURSE " ORDER BY X.IO_GUBUN, X.COME_TIME, X.LOCKER_NO, X.LOCKER_SEQ"
// LOCKER_SEQ tells apart visits that used the same locker number on one date, so locker 25 with
// sequence 1 comes before locker 25 with sequence 2. Without it the order of those two rows could
// differ from one load to the next.
#define HAI030_BY_LOCKER " ORDER BY X.LOCKER_NO, X.LOCKER_SEQ"
// The order is applied after all joins and filters, so this choice changes neither which visits
// appear nor their amounts. SQL promises no sequence without a sort: code reading such a result
// has to find a visit by LOCKER_NO and LOCKER_SEQ, not by its row position.
#define HAI030_UNORDERED ""

// The rows of a stored settlement, the columns as stored.
#define HAI030_SETTLED(COLUMNS, ORDER)                                                                                     \
    "SELECT " COLUMNS                                                                                     \
    "  FROM HA070MS M"                                                                                                \
    " WHERE M.SALE_DATE = :SALE_DATE"                                                                                 \
    "   AND M.PAY_NO IN (SELECT P.PAY_NO FROM HA070MS P"                                                              \
    "                     WHERE P.SALE_DATE = :SALE_DATE AND P.LOCKER_NO = :LOCKER_NO AND P.LOCKER_SEQ = :LOCKER_SEQ)" ORDER

// What each screen reads from the sums and how. The settlement: its 36
// columns, the pay number of the visit's settlement row, the deferred rental
// with menu kind "20", the golf shop apart from the other outlets. The
// inquiry: the first 30 columns, always a blank pay number, menu kind "23"
// only, the golf shop among the other outlets.
#define HAI030_SUM_COLUMNS_30 \
    "X.LOCKER_NO, X.COME_NAME," \
    "       X.PREPAY_ENTR_AMT + X.PREPAY_CART_AMT + X.PREPAY_RENT_AMT" \
    "         + X.PAY_ENTR_AMT + X.PAY_CART_AMT + X.PAY_RENT_AMT + X.PAY_HUBL_AMT AS SALE_TOT_AMT," \
    "       X.PREPAY_ENTR_AMT, X.PREPAY_CART_AMT, X.PREPAY_RENT_AMT," \
    "       X.PREPAY_ENTR_AMT + X.PREPAY_CART_AMT + X.PREPAY_RENT_AMT AS PREPAY_TOT_AMT," \
    "       X.PAY_ENTR_AMT, X.PAY_CART_AMT, X.PAY_RENT_AMT, X.PAY_HUBL_AMT," \
    "       X.PAY_ENTR_AMT + X.PAY_CART_AMT + X.PAY_RENT_AMT + X.PAY_HUBL_AMT AS PAY_TOT_AMT," \
    "       X.PAY_YN, X.LOCKER_SEQ, X.MEMBER_NO, X.PAY_NO," \
    "       X.LOUNGE_AMT, X.SHADE_HOUSE1T_AMT, X.SHADE_HOUSE5T_AMT, X.SHADE_HOUSE15T_AMT, X.ETC_AMT," \
    "       X.SALE_QTY, X.NET_AMT, X.VAT_AMT, X.EXCISE_AMT, X.EDU_AMT, X.VILLAGE_AMT, X.SPORTS_AMT," \
    "       X.ETCSALE_FEE, X.VIRTUALENTR_FEE"
// The six extra columns go behind the shared 30, so positions 0 to 29 mean the same in both lists
// and the extras take 30 to 35. HAI030_SETTLED_COLUMNS_ALL has to keep the same order, because
// stored rows take the place of summed ones. LOCKER_NO_PLUS is simply the visit's own locker here.
// GOLF_SHOP is already part of PAY_HUBL_AMT and must not be added to a total again. REMARKS is
// NULL for a visit without a stored row, and DC_YN is "Y" or NULL, not "N".
#define HAI030_SUM_COLUMNS_ALL HAI030_SUM_COLUMNS_30 \
    ", X.LOCKER_NO AS LOCKER_NO_PLUS, X.GOLF_SHOP, X.REMARKS, X.IO_GUBUN, X.COME_TIME, X.DC_YN"
// M is the left-joined HA070MS row, so PAY_NO is NULL for a visit not yet stored, and a single
// blank is returned instead. The cast comes first so that both arguments of COALESCE are text: pay
// number 1024 gives "1024", no stored row gives " ". The join counts on at most one stored row per
// visit; a second one would list the visit, with its amounts, twice.
#define HAI030_OWN_PAY_NO "COALESCE(CAST(M.PAY_NO AS TEXT), ' ')"
// The same single blank that HAI030_OWN_PAY_NO falls back on, so the column stays text and keeps
// its place (15, counted from zero). An existing settlement number is therefore not visible in
// such a row, and a blank does not prove that the visit has no HA070MS row.
#define HAI030_BLANK_PAY_NO "' '"
// Extends the menu-kind test inside the parentheses of D_RENT. Those parentheses are needed: AND
// binds tighter than OR, so without them prepaid lines of kind "20" would count as deferred rental
// too. With a deferred rental of 20,000 and a deferred kind "20" line of 5,000, PAY_RENT_AMT is
// 25,000, and PAY_TOT_AMT and SALE_TOT_AMT grow with it. The prepaid rental has no such slot.
#define HAI030_RENT_WITH_20 " OR L.MENU_GUBUN = '20'"
// The rental kind itself still comes from the bound :CCD_MENU_GUBUN_RENT_FEE. In the example above
// PAY_RENT_AMT is 20,000 here, so the two screens can show different deferred totals for one visit
// holding kind "20" lines. The choice affects amounts only, because HAI030_LINES groups the lines
// of a visit whatever their kind.
#define HAI030_RENT_23_ONLY ""
// Fills a gap in the NOT IN list of ETC_AMT, between two other outlets, so the trailing comma
// belongs to the fragment. With the shop taken out, the outlet parts add up to PAY_HUBL_AMT only
// when GOLF_SHOP is included: lounge 10,000, shop 30,000 and another outlet 5,000 give 45,000 in
// all, with ETC_AMT at 5,000.
#define HAI030_SHOP_APART ":TCC_GOLF_SHOP, "
// For the same visit ETC_AMT is 35,000, and lounge, shade houses and ETC_AMT reach the 45,000
// without a separate shop column, which the 30-column list does not have. HAI030_POSTPAY still
// computes GOLF_SHOP in this case, so :TCC_GOLF_SHOP has to be bound for either choice.
#define HAI030_SHOP_IN_ETC ""

// The stored columns of a settlement row: the first 30, or all with the
// card-discount flag.
#define HAI030_SETTLED_COLUMNS_30 \
    "M.LOCKER_NO, M.COME_NAME, M.SALE_TOT_AMT," \
    "       M.PREPAY_ENTR_AMT, M.PREPAY_CART_AMT, M.PREPAY_RENT_AMT, M.PREPAY_TOT_AMT," \
    "       M.PAY_ENTR_AMT, M.PAY_CART_AMT, M.PAY_RENT_AMT, M.PAY_HUBL_AMT, M.PAY_TOT_AMT," \
    "       M.PAY_YN, M.LOCKER_SEQ, M.MEMBER_NO, CAST(M.PAY_NO AS TEXT) AS PAY_NO," \
    "       M.LOUNGE_AMT, M.SHADE_HOUSE1T_AMT, M.SHADE_HOUSE5T_AMT, M.SHADE_HOUSE15T_AMT, M.ETC_AMT," \
    "       M.SALE_QTY, M.NET_AMT, M.VAT_AMT, M.EXCISE_AMT, M.EDU_AMT, M.VILLAGE_AMT, M.SPORTS_AMT," \
    "       M.ETCSALE_FEE, M.VIRTUALENTR_FEE"
// Keeps the order of HAI030_SUM_COLUMNS_ALL. Five of the extra columns come from the stored row;
// DC_YN is worked out again from the visit's current sales lines, so it can change after the
// settlement was stored. SUM over no lines is NULL, which COALESCE turns into 0, and the test is
// for not zero, so a discount of -5,000 gives "Y" while +5,000 and -5,000 together give NULL. The
// menu kind is written out here rather than bound, so HAI030_SETTLED needs no parameters beyond
// the visit's three.
#define HAI030_SETTLED_COLUMNS_ALL HAI030_SETTLED_COLUMNS_30 \
    ", M.LOCKER_NO_PLUS, M.GOLF_SHOP, M.REMARKS, M.IO_GUBUN, M.COME_TIME," \
    "       CASE WHEN COALESCE((SELECT SUM(L.SALE_AMT) FROM HA020MS L" \
    "                            WHERE L.SALE_DATE = M.SALE_DATE AND L.LOCKER_NO = M.LOCKER_NO" \
    "                              AND L.LOCKER_SEQ = M.LOCKER_SEQ AND L.MENU_GUBUN = '23'" \
    "                              AND L.MENU_CODE = '2001210001'), 0) <> 0 THEN 'Y' END AS DC_YN"
// HAI030_SETTLED has no subselect X, so its orders use M and the X ones cannot be passed to it.
// Course and tee time are those stored with the settlement row, not read again from HA010MS.
// Locker number and sequence come last to give visits of one tee slot a fixed order.
#define HAI030_SETTLED_BY_COURSE " ORDER BY M.IO_GUBUN, M.COME_TIME, M.LOCKER_NO, M.LOCKER_SEQ"
// Orders the rows of the whole settlement, which can hold visits from outside the searched visit's
// unit, since HAI030_SETTLED selects by shared pay number alone.
#define HAI030_SETTLED_BY_LOCKER " ORDER BY M.LOCKER_NO, M.LOCKER_SEQ"

// Counts the visits of the unit per pair of charge and rate code. V must be a single row, because
// each further match would count the whole unit again. Grouping is by code, not by name, so two
// codes with the same name stay on separate rows. No sales line is asked for, unlike in
// HAI030_SUMS: in a team of four where one visit has no lines yet, the counts add up to 4 while
// the sums show 3 rows. Besides the visit, the two :CCH_ code heads have to be bound.
#define HAI030_CHARGE(UNIT)                                                                                           \
    "SELECT FN_GET_CODE_NAME(:CCH_CHARGE_GUBUN, H.CHARGE_GUBUN) AS CHARGE_GUBUN_NAME,"                                \
    "       FN_GET_CODE_NAME(:CCH_RATE_GUBUN, H.RATE_GUBUN) AS RATE_GUBUN_NAME,"                                      \
    "       COUNT(*) AS PERSON_CNT"                                                                                   \
    "  FROM HA010MS V"                                                                                                \
    "  JOIN HA010MS H ON H.SALE_DATE = V.SALE_DATE AND " UNIT HAI030_VISIT                                            \
    " GROUP BY H.CHARGE_GUBUN, H.RATE_GUBUN"                                                                          \
    " ORDER BY H.CHARGE_GUBUN, H.RATE_GUBUN"

// A stored settlement row M that stands for money taken: paid, and either
// paid with payments of its own or of a settlement with no row left unpaid
// (a row merged away onto a row not yet paid is not paid yet).
#define HAI030_SETTLED_PAID(M)                                                                                        \
    M ".PAY_YN = 'Y' AND (EXISTS (SELECT PP.PAY_SEQ FROM HA050MS PP WHERE PP.SALE_DATE = " M ".SALE_DATE"            \
    "   AND PP.LOCKER_NO = " M ".LOCKER_NO AND PP.LOCKER_SEQ = " M ".LOCKER_SEQ)"                                    \
    " OR NOT EXISTS (SELECT UU.LOCKER_NO FROM HA070MS UU WHERE UU.SALE_DATE = " M ".SALE_DATE"                        \
    "   AND UU.PAY_NO = " M ".PAY_NO AND UU.PAY_YN = 'N'))"

// The unit's visits settled and paid (their stored rows replace the sums).
#define HAI030_UNIT_SETTLED(UNIT)                                                                                     \
    "SELECT H.LOCKER_NO, H.LOCKER_SEQ"                                                                                \
    "  FROM HA010MS V"                                                                                                \
    "  JOIN HA010MS H ON H.SALE_DATE = V.SALE_DATE AND " UNIT                                                         \
    "  JOIN HA070MS M ON M.SALE_DATE = H.SALE_DATE AND M.LOCKER_NO = H.LOCKER_NO AND M.LOCKER_SEQ = H.LOCKER_SEQ"     \
    HAI030_VISIT " AND " HAI030_SETTLED_PAID("M")

// What the unit's grid holds, asked again per visit the sums show (a sales
// line of the date; in "B" and "C" a deferred green-fee line): its outlet
// post-pay (column 10), its "1901" and "7901" lines left to settle (columns
// 28 and 29), whether it is settled and paid (then its stored row stands on
// the grid instead), and what its prepayment has collected (column 6).
#define HAI030_HUBL(UNIT, RECEIPT)                                                                                    \
    "SELECT H.LOCKER_NO, H.LOCKER_SEQ,"                                                                               \
    "       CAST(COALESCE(SUM(CASE WHEN P.UPJANG_CODE NOT IN (:TCC_GOLF_ETCSALE, :TCC_GOLF_VIRTUALENTR)"              \
    "                              THEN P.SALE_AMT END), 0) AS BIGINT) AS HUBL_AMT,"                                  \
    "       CAST(COALESCE(SUM(CASE WHEN P.UPJANG_CODE IN (:TCC_GOLF_ETCSALE, :TCC_GOLF_VIRTUALENTR)"                  \
    "                               AND P.PREPAY_YN = 'N' THEN P.SALE_AMT END), 0) AS BIGINT) AS GOLF_AMT,"          \
    "       CASE WHEN EXISTS (SELECT M.PAY_NO FROM HA070MS M WHERE M.SALE_DATE = H.SALE_DATE"                        \
    "                            AND M.LOCKER_NO = H.LOCKER_NO AND M.LOCKER_SEQ = H.LOCKER_SEQ"                       \
    "                            AND " HAI030_SETTLED_PAID("M") ") THEN 'Y' ELSE 'N' END AS SETTLED,"               \
    "       CAST(COALESCE(SUM(CASE WHEN P.UPJANG_CODE IN (:TCC_GOLF_ETCSALE, :TCC_GOLF_VIRTUALENTR)"                  \
    "                               AND P.PREPAY_YN = 'Y' THEN P.SALE_AMT END), 0)"                                   \
    "            + COALESCE((SELECT SUM(L.SALE_AMT) FROM HA020MS L WHERE L.SALE_DATE = H.SALE_DATE"                   \
    "                           AND L.LOCKER_NO = H.LOCKER_NO AND L.LOCKER_SEQ = H.LOCKER_SEQ"                         \
    "                           AND L.PREPAY_GUBUN = 'P' AND L.MENU_GUBUN IN ('21', '22', '23')), 0)"                \
    "            AS BIGINT) AS PREPAY_AMT"                                                                            \
    "  FROM HA010MS V"                                                                                                \
    "  JOIN HA010MS H ON H.SALE_DATE = V.SALE_DATE AND " UNIT                                                         \
    "  LEFT JOIN HA030MS P ON P.SALE_DATE = H.SALE_DATE AND P.DECI_LOCKER_NO = H.LOCKER_NO"                           \
    "                     AND P.DECI_LOCKER_SEQ = H.LOCKER_SEQ AND P.SALE_YN = 'Y'" HAI030_VISIT                     \
    "   AND EXISTS (SELECT L.LINE_SEQ FROM HA020MS L"                                                                 \
    "                WHERE L.SALE_DATE = H.SALE_DATE AND L.LOCKER_NO = H.LOCKER_NO"                                   \
    "                  AND L.LOCKER_SEQ = H.LOCKER_SEQ" RECEIPT ")"                                                   \
    " GROUP BY H.SALE_DATE, H.LOCKER_NO, H.LOCKER_SEQ"
