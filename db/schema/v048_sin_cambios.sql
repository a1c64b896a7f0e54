-- A version that changes nothing: its number is kept for a change made beside this one.
SELECT 1 AS NADA
