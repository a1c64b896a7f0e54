-- The optional codes of the demo's payment accounts in the codes' stored form, as the card and
-- dollar accounts already had them ("   7", "   8"): one form for all, so they sort and compare
-- as one list.
UPDATE MA_CUENTAS SET CODIGOOPCIONAL = RIGHT(SPACE(4) + LTRIM(RTRIM(CODIGOOPCIONAL)), 4)
WHERE CODIGOOPCIONAL IN ('1', '2', '3', '4', '5', '6')
