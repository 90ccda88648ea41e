-- Views of the usage statistics: teams of the front desk, its sales and the
-- golf outlets' sales by day and business kind. Each groups by SALE_DATE at
-- its top, so a reader's SALE_DATE range reaches the tables' keys; the
-- indexes below let a month or a year be summed from the index alone.

-- The teams' make-up and the players by sex, read in date order.
CREATE INDEX IX_HA010MS_USAGE ON HA010MS (SALE_DATE, COME_COURSE, COME_TIME, MEMBER_NO, BUSINESS_GUBUN, SEX_GUBUN);
CREATE INDEX IX_HA010MS_USAGE_SEX ON HA010MS (SALE_DATE, BUSINESS_GUBUN, SEX_GUBUN);
-- The desk's lines by business kind (the views) and by tee slot (the day part).
CREATE INDEX IX_HA020MS_USAGE ON HA020MS (SALE_DATE, MENU_ITEM3, MENU_GUBUN, SALE_AMT, NET_AMT);
CREATE INDEX IX_HA020MS_USAGE_SLOT ON HA020MS (SALE_DATE, COME_COURSE, COME_TIME, MENU_GUBUN, SALE_AMT, NET_AMT);
-- An outlet's sales of a period with their entry time (and net, so that the
-- monthly outlet statistics read this index alone as well).
CREATE INDEX IX_IA010MS_USAGE ON IA010MS (UPJANG_CODE, SALE_DATE, SALE_YN, U_DATE, SALE_AMT, NET_AMT);

-- One row per team (date, course, tee time) of the visits. A member is a
-- visit whose number begins "00" or "10" (group accounts "41..." and visits
-- without a number are guests); the team's business kind is its highest.
CREATE VIEW HA010VE AS
SELECT SALE_DATE, COME_COURSE, COME_TIME,
       CAST(COUNT(*) AS BIGINT) AS TEAM_TOT_COUNT,
       CAST(SUM(CASE WHEN SUBSTR(MEMBER_NO, 1, 2) IN ('00', '10') THEN 1 ELSE 0 END) AS BIGINT) AS MEMBER_COUNT,
       CAST(COUNT(*) - SUM(CASE WHEN SUBSTR(MEMBER_NO, 1, 2) IN ('00', '10') THEN 1 ELSE 0 END) AS BIGINT) AS GUEST_COUNT,
       MAX(BUSINESS_GUBUN) AS BUSINESS_GUBUN
  FROM HA010MS
 GROUP BY SALE_DATE, COME_COURSE, COME_TIME;

-- Every front-desk sales line by date and business kind (MENU_ITEM3): "21"
-- green fee, "22" cart fee, any other kind rental.
CREATE VIEW HA020VE AS
SELECT SALE_DATE, MENU_ITEM3 AS BUSI_CODE,
       CAST(SUM(CASE WHEN MENU_GUBUN = '21' THEN SALE_AMT ELSE 0 END) AS BIGINT) AS GREEN_FEE,
       CAST(SUM(CASE WHEN MENU_GUBUN = '22' THEN SALE_AMT ELSE 0 END) AS BIGINT) AS CART_FEE,
       CAST(SUM(SALE_AMT) - SUM(CASE WHEN MENU_GUBUN = '21' THEN SALE_AMT ELSE 0 END)
            - SUM(CASE WHEN MENU_GUBUN = '22' THEN SALE_AMT ELSE 0 END) AS BIGINT) AS RENT_FEE
  FROM HA020MS
 GROUP BY SALE_DATE, MENU_ITEM3;

-- The same lines: net, the seven taxes and levies together, and the amount.
-- A line's amount is its net plus those seven (the table's check), so the
-- taxes are the amounts less the nets.
CREATE VIEW HA021VE AS
SELECT SALE_DATE, MENU_ITEM3 AS BUSI_CODE,
       CAST(SUM(NET_AMT) AS BIGINT) AS NET_AMT,
       CAST(SUM(SALE_AMT) - SUM(NET_AMT) AS BIGINT) AS TAX_AMT,
       CAST(SUM(SALE_AMT) AS BIGINT) AS SALE_AMT
  FROM HA020MS
 GROUP BY SALE_DATE, MENU_ITEM3;

-- The outlets' sales that are sales (a line voided at the till is none) by
-- date and business kind: the day kind of the date ("2" a holiday of the
-- calendar, "1" Saturday or Sunday, "0" otherwise) followed by the day part
-- of the entry ("1" when the hour of U_DATE is 06 to 11, else "2"). The
-- weekday is reckoned from the date's digits (Sakamoto: 0 Sunday, 6
-- Saturday), so a date missing from the calendar still has its kind. The
-- two views differ only in their outlets.
-- HA022VE: the hotel's other sales at the golf course (outlet "1901").
CREATE VIEW HA022VE AS
SELECT G.SALE_DATE,
       CASE WHEN Z.HOLIDAY_YN = 'Y' THEN '2'
            WHEN (G.Y + G.Y / 4 - G.Y / 100 + G.Y / 400 + G.MONTH_KEY + G.DAY_NO) % 7 IN (0, 6) THEN '1'
            ELSE '0' END || G.BU_CODE AS BUSI_CODE,
       G.SALE_AMT
  FROM (SELECT SALE_DATE,
               CASE WHEN SUBSTR(U_DATE, 9, 2) IN ('06', '07', '08', '09', '10', '11') THEN '1' ELSE '2' END AS BU_CODE,
               CAST(SUBSTR(SALE_DATE, 1, 4) AS INTEGER) - CASE WHEN SUBSTR(SALE_DATE, 5, 2) < '03' THEN 1 ELSE 0 END AS Y,
               CASE SUBSTR(SALE_DATE, 5, 2) WHEN '01' THEN 0 WHEN '02' THEN 3 WHEN '03' THEN 2 WHEN '04' THEN 5
                    WHEN '05' THEN 0 WHEN '06' THEN 3 WHEN '07' THEN 5 WHEN '08' THEN 1 WHEN '09' THEN 4
                    WHEN '10' THEN 6 WHEN '11' THEN 2 ELSE 4 END AS MONTH_KEY,
               CAST(SUBSTR(SALE_DATE, 7, 2) AS INTEGER) AS DAY_NO,
               CAST(SUM(SALE_AMT) AS BIGINT) AS SALE_AMT
          FROM IA010MS
         WHERE UPJANG_CODE = '1901' AND SALE_YN = 'Y'
         GROUP BY SALE_DATE,
                  CASE WHEN SUBSTR(U_DATE, 9, 2) IN ('06', '07', '08', '09', '10', '11') THEN '1' ELSE '2' END) G
  LEFT JOIN ZX020MS Z ON Z.CALN_DATE = G.SALE_DATE;

-- HA023VE: the golf outlets' sales (the lounge, the shade houses, the golf shop).
CREATE VIEW HA023VE AS
SELECT G.SALE_DATE,
       CASE WHEN Z.HOLIDAY_YN = 'Y' THEN '2'
            WHEN (G.Y + G.Y / 4 - G.Y / 100 + G.Y / 400 + G.MONTH_KEY + G.DAY_NO) % 7 IN (0, 6) THEN '1'
            ELSE '0' END || G.BU_CODE AS BUSI_CODE,
       G.SALE_AMT
  FROM (SELECT SALE_DATE,
               CASE WHEN SUBSTR(U_DATE, 9, 2) IN ('06', '07', '08', '09', '10', '11') THEN '1' ELSE '2' END AS BU_CODE,
               CAST(SUBSTR(SALE_DATE, 1, 4) AS INTEGER) - CASE WHEN SUBSTR(SALE_DATE, 5, 2) < '03' THEN 1 ELSE 0 END AS Y,
               CASE SUBSTR(SALE_DATE, 5, 2) WHEN '01' THEN 0 WHEN '02' THEN 3 WHEN '03' THEN 2 WHEN '04' THEN 5
                    WHEN '05' THEN 0 WHEN '06' THEN 3 WHEN '07' THEN 5 WHEN '08' THEN 1 WHEN '09' THEN 4
                    WHEN '10' THEN 6 WHEN '11' THEN 2 ELSE 4 END AS MONTH_KEY,
               CAST(SUBSTR(SALE_DATE, 7, 2) AS INTEGER) AS DAY_NO,
               CAST(SUM(SALE_AMT) AS BIGINT) AS SALE_AMT
          FROM IA010MS
         WHERE UPJANG_CODE IN ('2002', '2003', '2004', '2005', '2006') AND SALE_YN = 'Y'
         GROUP BY SALE_DATE,
                  CASE WHEN SUBSTR(U_DATE, 9, 2) IN ('06', '07', '08', '09', '10', '11') THEN '1' ELSE '2' END) G
  LEFT JOIN ZX020MS Z ON Z.CALN_DATE = G.SALE_DATE;
