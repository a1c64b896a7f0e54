-- {{3|)}} the balances
SELECT '-- 2. not a comment', 'TODO' FROM T;  -- TODO: the view
/* As {{Pa|rt}} 2
   of the view */
-- Rows as the {{sp|ecification}} lists them.
