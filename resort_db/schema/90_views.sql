-- Views over the tables of every family (created last).

-- Group charges for the group accounting: a payment's "150" rows, whose
-- MEMBER_NO is the event, per date and event. A settlement cancel removes
-- the rows and so the charge.
CREATE VIEW FA020VE AS
SELECT SALE_DATE, MEMBER_NO AS EVENT_NO, CAST(SUM(PAY_AMT) AS BIGINT) AS DEFERED_AMT
  FROM HA050MS
 WHERE PAY_CODE = '150'
 GROUP BY SALE_DATE, MEMBER_NO;
