-- Amounts of 10.5 % and 27 %.
INSERT INTO T VALUES ('1. ', '-- {{Pa|rt}} 3 it''s', ''); -- the rows
SELECT "a -- b" FROM T WHERE A = '' -- 2019-04-01: a date
