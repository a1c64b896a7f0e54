-- Stands for step 43, which another branch brings (schema/v043_*.sql): it changes nothing and is
-- removed when that step joins this one.
SELECT 1
